#pragma once
// Quests: the configuration of a quest with its condition items, and the
// player's state of a quest as the game server sends it. Stored data and
// packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/currency_records.h"
#include "model/core/reward_info.h"
#include "model/pets/fwd.h"
#include "model/pets/level_conditions.h"
#include "model/pets/record_enums.h"
#include "model/quests/fwd.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_enums.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model {
struct ClientTextInfo;
struct DialogHolderInfo;
}  // namespace Vavovi::Model

namespace Vavovi::QuestModel {

// One condition item of a quest: a target count, the game mode it counts
// in, and the conditions that advance it.
struct QuestConditionItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Title;  // key of a ClientTextInfo
  GameModeConditions GameMode{};
  bool DisplayGameModePrefix = false;
  std::int32_t ValueMax = 0;
  bool PercentMode = false;
  std::vector<std::shared_ptr<ServerQuestCondition>> ServerConditions;
  std::vector<std::shared_ptr<ClientQuestCondition>> ClientConditions;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = QuestConditionItem;
    return Vessa::FieldList{Field("Title", &T::Title),
                            Field("GameMode", &T::GameMode),
                            Field("DisplayGameModePrefix", &T::DisplayGameModePrefix),
                            Field("ValueMax", &T::ValueMax),
                            Field("PercentMode", &T::PercentMode),
                            Field("ServerConditions", &T::ServerConditions),
                            Field("ClientConditions", &T::ClientConditions)};
  }

  std::shared_ptr<Model::ClientTextInfo> GetTitleObject() const;
};

// The configuration of one quest, stored under the quest's key.
struct QuestInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  QuestTypes Type{};
  Vessa::NullableString SiteIntroDialog;  // key of a DialogHolderInfo
  Vessa::NullableString IntroDialog;      // key of a DialogHolderInfo
  Vessa::NullableString OutroDialog;      // key of a DialogHolderInfo
  Vessa::NullableString Text;             // key of a ClientTextInfo: name and description
  std::shared_ptr<QuestIcon> Icon;        // may be absent
  bool ShowTotalPercentage = false;
  bool ProgressNotice = false;
  bool HideInListView = false;
  Vessa::NullableString OwnerSite;         // key of a SiteInfo; empty for a quest of no site
  Vessa::NullableString BindingSideLevel;  // key of a SideLevelInfo
  Vessa::NullableString BindingLocation;   // locator on the level island page
  Model::LevelHeroMode HeroMode{};
  bool LocationMode = false;
  bool AutoClaim = false;  // carried for the server
  bool FinishClosePanel = false;
  bool GuideToChallenge = false;
  std::int32_t QuestStep = 0;  // below 1: no step in the name
  std::vector<std::shared_ptr<Model::LevelCondition>> PreConditions;
  std::vector<std::shared_ptr<QuestConditionItem>> Items;
  std::vector<std::shared_ptr<QuestCompletion>> Completions;
  std::vector<Vessa::NullableString> InputConditionQuests;  // carried for the server
  std::vector<Vessa::NullableString> NextQuests;            // carried for the server
  float TimeLimitDays = 0;  // above 0: time-limited
  std::vector<std::shared_ptr<Model::CurrencyValue>> Prices;
  std::shared_ptr<Model::RewardInfo> Reward;     // may be absent
  std::vector<Vessa::NullableString> RewardEx;   // keys of RewardStrategyInfo records
  float AdsAdditionalReward = 0;
  std::int32_t AdsButtonDelaySec = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = QuestInfo;
    return Vessa::FieldList{Field("Type", &T::Type),
                            Field("SiteIntroDialog", &T::SiteIntroDialog),
                            Field("IntroDialog", &T::IntroDialog),
                            Field("OutroDialog", &T::OutroDialog),
                            Field("Text", &T::Text),
                            Field("Icon", &T::Icon),
                            Field("ShowTotalPercentage", &T::ShowTotalPercentage),
                            Field("ProgressNotice", &T::ProgressNotice),
                            Field("HideInListView", &T::HideInListView),
                            Field("OwnerSite", &T::OwnerSite),
                            Field("BindingSideLevel", &T::BindingSideLevel),
                            Field("BindingLocation", &T::BindingLocation),
                            Field("HeroMode", &T::HeroMode),
                            Field("LocationMode", &T::LocationMode),
                            Field("AutoClaim", &T::AutoClaim),
                            Field("FinishClosePanel", &T::FinishClosePanel),
                            Field("GuideToChallenge", &T::GuideToChallenge),
                            Field("QuestStep", &T::QuestStep),
                            Field("PreConditions", &T::PreConditions),
                            Field("Items", &T::Items),
                            Field("Completions", &T::Completions),
                            Field("InputConditionQuests", &T::InputConditionQuests),
                            Field("NextQuests", &T::NextQuests),
                            Field("TimeLimitDays", &T::TimeLimitDays),
                            Field("Prices", &T::Prices),
                            Field("Reward", &T::Reward),
                            Field("RewardEx", &T::RewardEx),
                            Field("AdsAdditionalReward", &T::AdsAdditionalReward),
                            Field("AdsButtonDelaySec", &T::AdsButtonDelaySec)};
  }

  bool IsTimeLimited() const { return TimeLimitDays > 0; }
  bool IsOffer() const { return Type == QuestTypes::DailyOffer || Type == QuestTypes::WeeklyOffer; }
  bool ShouldStoreInCompletedList() const {
    return Type == QuestTypes::MainQuest || Type == QuestTypes::SideQuest || Type == QuestTypes::AchivementQuest;
  }

  // The text record's Text, followed by "(step)" when QuestStep is 1 or
  // more; "" without a text record.
  std::string GetQuestName() const;
  // The text record's Description; "" without a text record.
  std::string GetQuestDescription() const;

  std::shared_ptr<Model::ClientTextInfo> GetTextObject() const;
  std::shared_ptr<Model::DialogHolderInfo> GetSiteIntroDialogObject() const;
  std::shared_ptr<Model::DialogHolderInfo> GetIntroDialogObject() const;
  std::shared_ptr<Model::DialogHolderInfo> GetOutroDialogObject() const;
  std::shared_ptr<SiteInfo> GetOwnerSiteObject() const;
  std::shared_ptr<Model::SideLevelInfo> GetBindingSideLevelObject() const;

  // Rebuilds the daily-offer and weekly-offer pools from every QuestInfo of
  // the data store (the model's cache rebuild runs it after each load).
  static void CreateCache();
  // The data ids in a site's pool, in the order they were first added: a
  // live view of the pool, empty for a site without offers. A null site key
  // fails with an argument-null error when the sequence is walked.
  static Vessa::Collections::Enumerable<std::string> GetDailyOfferQuests(const Vessa::NullableString& siteKey);
  static Vessa::Collections::Enumerable<std::string> GetWeeklyOfferQuests(const Vessa::NullableString& siteKey);

  // One quest met by the pool rebuild: its data id and record.
  struct PoolEntry {
    Vessa::NullableString DataId;
    std::shared_ptr<QuestInfo> Quest;
  };
  // The rebuild over a given sequence of quests, in lookup order.
  static void CreateCache(const std::vector<PoolEntry>& quests);
};

// The count reached in one condition item, and whether it is complete.
struct PlayerQuestProgress final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Progress = 0;
  bool Completed = false;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Progress", &PlayerQuestProgress::Progress),
                            Vessa::Field("Completed", &PlayerQuestProgress::Completed)};
  }

  // This entry's fraction of `item`, between 0 and 1; 0 for a null item.
  float GetProgress(const QuestConditionItem* item) const;
};

// The player's state of one quest. Every rule resolves the quest's
// QuestInfo anew: a quest whose record is missing is not completed, out of
// time, not an offer, of type None, and every fraction is 0.
struct PlayerQuest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;             // key of the QuestInfo
  std::shared_ptr<SiteShopItem> ShopItem;  // present: the entry stands for this site offer
  Vessa::DateTime StartTime;
  Vessa::DateTime EndTime;  // 0 ticks for a quest without limit
  bool IsNew = false;
  std::vector<std::shared_ptr<PlayerQuestProgress>> Progress;  // one entry per condition item

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerQuest;
    return Vessa::FieldList{Field("Quest", &T::Quest),         Field("ShopItem", &T::ShopItem),
                            Field("StartTime", &T::StartTime), Field("EndTime", &T::EndTime),
                            Field("IsNew", &T::IsNew),         Field("Progress", &T::Progress)};
  }

  // A new state of quest `questKey`, started now on the device clock, with
  // one open entry per condition item. A key that names no QuestInfo is a
  // null-reference error "Side quest not found : <key>".
  static std::shared_ptr<PlayerQuest> Create(const Vessa::NullableString& questKey);

  // Repairs the progress list in place: an entry for every present item,
  // counts never negative, an entry that reached ValueMax completed, a
  // completed entry at least at ValueMax. Surplus entries stay.
  void EnsureProgressValid();
  // Completes (count 1) every item one of whose server conditions reports
  // completion. The progress list must be repaired first.
  void CheckStaticCondition(Model::GameDataCache* cache);

  std::shared_ptr<QuestInfo> GetQuestObject() const;
  // Time-limited and now after EndTime (ticks, kinds ignored); true without
  // a QuestInfo.
  bool GetIsOutOfTime(Vessa::DateTime now) const;
  bool GetIsOffer() const;
  // One item's fraction, not limited above 1 for an open entry.
  float GetProgress(std::int32_t index) const;
  // The mean of the items' fractions; 0 for a quest without items.
  float GetTotalProgress() const;
  bool GetIsCompleted() const;
  void DebugForceComplete();
  QuestTypes GetQuestType() const;
};

// A claimed quest, in the server-side account record; the client carries it.
struct PlayerClaimedQuest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;  // key of the QuestInfo
  Vessa::DateTime ClaimTime;
  float DurationHours = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Quest", &PlayerClaimedQuest::Quest),
                            Vessa::Field("ClaimTime", &PlayerClaimedQuest::ClaimTime),
                            Vessa::Field("DurationHours", &PlayerClaimedQuest::DurationHours)};
  }

  std::shared_ptr<QuestInfo> GetQuestObject() const;
};

}  // namespace Vavovi::QuestModel
