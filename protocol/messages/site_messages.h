#pragma once
// The game server's site and quest messages: the quest progress the client
// detects (batched), quest claims, site shop and offered-quest purchases,
// the new-mark and the ship's position, and the pushes of quests and sites.
// Quest progress in the cache changes only through QuestProgressNotify.
// Each record's fields are its wire body: the binary encoding binds their
// order, JSON and BSON their names; never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/quests/fwd.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Protocol {

// ---- pushes ----

struct SiteStatusNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString SiteId;  // key of a SiteInfo
  bool IsOpened = false;         // false: the site closes and its record goes

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("SiteId", &SiteStatusNotify::SiteId), Field("IsOpened", &SiteStatusNotify::IsOpened)};
  }
};

struct SiteItemNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<QuestModel::PlayerSiteItem> Site;
  bool IsOpened = false;  // true adds or replaces the record, false removes it

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Site", &SiteItemNotify::Site), Field("IsOpened", &SiteItemNotify::IsOpened)};
  }
};

struct QuestStatusNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<QuestModel::PlayerQuest> Quest;
  bool IsRemoved = false;  // true: only the quest's key counts

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Quest", &QuestStatusNotify::Quest), Field("IsRemoved", &QuestStatusNotify::IsRemoved)};
  }
};

struct QuestProgressNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;  // key of the QuestInfo
  std::int32_t ItemIndex = 0;   // from 0, into the quest's condition items
  std::int32_t Progress = 0;    // the item's total now, not an increment
  bool Completed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = QuestProgressNotify;
    return Vessa::FieldList{Field("Quest", &T::Quest), Field("ItemIndex", &T::ItemIndex), Field("Progress", &T::Progress),
                            Field("Completed", &T::Completed)};
  }

  template <class Target = ::Vavovi::QuestModel::QuestInfo>
  std::shared_ptr<Target> GetQuestObject() const {
    return Model::ModelData::GetObject<Target>(Quest);
  }
};

// ---- requests that record a change the client has made already ----

// The client only ever clears the mark (IsNew false).
struct UpdateQuestIsNew final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;
  bool IsNew = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Quest", &UpdateQuestIsNew::Quest), Field("IsNew", &UpdateQuestIsNew::IsNew)};
  }

  template <class Target = ::Vavovi::QuestModel::QuestInfo>
  std::shared_ptr<Target> GetQuestObject() const {
    return Model::ModelData::GetObject<Target>(Quest);
  }
};

struct UpdateShipPosition final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  QuestModel::ShipPositionTypes Type{};
  Vessa::NullableString Key;  // a level key for MainLineLevel, a site key for Site

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Type", &UpdateShipPosition::Type), Field("Key", &UpdateShipPosition::Key)};
  }
};

// ---- quest progress ----

// One increment of one condition item; several may name the same item.
struct ModifyQuestProgressItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;      // key of the QuestInfo
  std::int32_t ItemIndex = 0;       // from 0, into the quest's condition items
  std::int32_t ValueIncrement = 0;  // never 0 when the client builds it

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ModifyQuestProgressItem;
    return Vessa::FieldList{Field("Quest", &T::Quest), Field("ItemIndex", &T::ItemIndex),
                            Field("ValueIncrement", &T::ValueIncrement)};
  }

  template <class Target = ::Vavovi::QuestModel::QuestInfo>
  std::shared_ptr<Target> GetQuestObject() const {
    return Model::ModelData::GetObject<Target>(Quest);
  }
};

// A batch of increments in the order they were detected. Answered by
// EmptyResult.
struct ModifyQuestProgress final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<ModifyQuestProgressItem>> Items;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Items", &ModifyQuestProgress::Items)}; }
};

// ---- claims and purchases ----

struct ClaimQuestReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;
  bool Ads = false;  // true only after a rewarded advert watched to the end

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Quest", &ClaimQuestReward::Quest), Field("Ads", &ClaimQuestReward::Ads)};
  }

  template <class Target = ::Vavovi::QuestModel::QuestInfo>
  std::shared_ptr<Target> GetQuestObject() const {
    return Model::ModelData::GetObject<Target>(Quest);
  }
};

struct ClaimQuestRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Rewards;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rewards", &ClaimQuestRewardResult::Rewards)}; }
};

// Answered by EmptyResult; the bought quest arrives as a QuestStatusNotify.
struct BuyTimeLimitedQuest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;  // key of the offered quest

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Quest", &BuyTimeLimitedQuest::Quest)}; }

  template <class Target = ::Vavovi::QuestModel::QuestInfo>
  std::shared_ptr<Target> GetQuestObject() const {
    return Model::ModelData::GetObject<Target>(Quest);
  }
};

struct BuySiteShopItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;  // key of the SiteInfo whose shop is used
  Vessa::NullableString Key;   // key of one of the site's shop entries

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Site", &BuySiteShopItem::Site), Field("Key", &BuySiteShopItem::Key)};
  }

  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const {
    return Model::ModelData::GetObject<Target>(Site);
  }
};

struct BuySiteShopItemResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Rewards;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rewards", &BuySiteShopItemResult::Rewards)}; }
};

}  // namespace Vavovi::Protocol
