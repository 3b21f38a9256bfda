/*
 * Holds a level's settings as separate records: its basic rules and rewards, its challenge version
 * and chapter, its preset cards, its tutorial and a side-level record without content. Links to
 * other records are kept as string keys, which the Get...Object methods look up through ModelData,
 * while first-time rewards and preset cards are held directly by shared pointers. Each record's
 * Fields() pairs wire names with members.
 */
#pragma once
// The configuration records filed under a level's key. Wire and data files
// depend on the field order, the wire names and the enumerator values: never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/core/reward_info.h"
#include "model/pets/fwd.h"
#include "model/pets/model_random.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct LevelBasicInfo final : Vessa::RootObject {
  // Goes with the VESSA_DEFINE_TYPE line in level_records.cpp; a new record needs both.
  VESSA_DECLARE_TYPE()
  LevelTypes LevelType{};
  // The empty braces set an enum member to the value 0, so an unset field holds whichever
  // enumerator has that value.
  RareValue Rare{};
  // The wire name in Fields() has this same spelling and data files depend on it.
  LevelDifficulty Diffculty{};
  // A key, not the record itself; GetChapterObject looks it up. Series and MonsterConfig work the
  // same way.
  Vessa::NullableString Chapter;
  Vessa::NullableString Series;
  Vessa::NullableString Controller;
  Vessa::NullableString MonsterConfig;
  std::int32_t MonsterLevelIndex = 0;
  std::int32_t FixedSeed = 0;
  // The lowest scores for 1, 2 and 3 stars, each inclusive. GetStars does not check that they
  // rise: left at 0, all three are met by a score of 0, which then gives 3 stars.
  std::int32_t ScoreStar1 = 0;
  std::int32_t ScoreStar2 = 0;
  std::int32_t ScoreStar3 = 0;
  // This and the next three flags are negative, so the default false means not disabled.
  bool ReplayDisabled = false;
  bool StepShieldDisabled = false;
  bool VitaliltyDisabled = false;
  bool AdditionalHotpotDisabled = false;
  // Held in the level itself and null by default, so check it before use. FirstTimeExtraReward and
  // Rewards differ: they are keys that resolve to a RewardPool.
  std::shared_ptr<RewardInfo> FirstTimeRewards;
  std::int32_t FirstTimeRankReward = 0;
  ChestQuality FirstTimeChestQuality{};
  Vessa::NullableString FirstTimeExtraReward;
  Vessa::NullableString Rewards;
  bool Ads = false;
  std::int32_t AdsButtonDelaySec = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    // The strings are what stored data depends on, not the member names: renaming a member in C++
    // must leave its string as it is.
    return Vessa::FieldList{Field("LevelType", &LevelBasicInfo::LevelType),
                            Field("Rare", &LevelBasicInfo::Rare),
                            Field("Diffculty", &LevelBasicInfo::Diffculty),
                            Field("Chapter", &LevelBasicInfo::Chapter),
                            Field("Series", &LevelBasicInfo::Series),
                            Field("Controller", &LevelBasicInfo::Controller),
                            Field("MonsterConfig", &LevelBasicInfo::MonsterConfig),
                            Field("MonsterLevelIndex", &LevelBasicInfo::MonsterLevelIndex),
                            Field("FixedSeed", &LevelBasicInfo::FixedSeed),
                            Field("ScoreStar1", &LevelBasicInfo::ScoreStar1),
                            Field("ScoreStar2", &LevelBasicInfo::ScoreStar2),
                            Field("ScoreStar3", &LevelBasicInfo::ScoreStar3),
                            Field("ReplayDisabled", &LevelBasicInfo::ReplayDisabled),
                            Field("StepShieldDisabled", &LevelBasicInfo::StepShieldDisabled),
                            Field("VitaliltyDisabled", &LevelBasicInfo::VitaliltyDisabled),
                            Field("AdditionalHotpotDisabled", &LevelBasicInfo::AdditionalHotpotDisabled),
                            Field("FirstTimeRewards", &LevelBasicInfo::FirstTimeRewards),
                            Field("FirstTimeRankReward", &LevelBasicInfo::FirstTimeRankReward),
                            Field("FirstTimeChestQuality", &LevelBasicInfo::FirstTimeChestQuality),
                            Field("FirstTimeExtraReward", &LevelBasicInfo::FirstTimeExtraReward),
                            Field("Rewards", &LevelBasicInfo::Rewards),
                            Field("Ads", &LevelBasicInfo::Ads),
                            Field("AdsButtonDelaySec", &LevelBasicInfo::AdsButtonDelaySec)};
  }

  // As a template, the body is compiled only where it is called, so the default Target needs only
  // a declaration at this point. The key is looked up at each call and nothing is cached in this
  // record; the other lookups here follow the same pattern.
  template <class Target = ::Vavovi::Model::LevelSeries>
  std::shared_ptr<Target> GetSeriesObject() const {
    return ModelData::GetObject<Target>(Series);
  }

  template <class Target = ::Vavovi::Model::ChallengeChapterInfo>
  std::shared_ptr<Target> GetChapterObject() const {
    return ModelData::GetObject<Target>(Chapter);
  }

  template <class Target = ::Vavovi::Model::MonsterConfigInfo>
  std::shared_ptr<Target> GetMonsterConfigObject() const {
    return ModelData::GetObject<Target>(MonsterConfig);
  }

  template <class Target = ::Vavovi::Model::RewardPool>
  std::shared_ptr<Target> GetFirstTimeExtraRewardObject() const {
    return ModelData::GetObject<Target>(FirstTimeExtraReward);
  }

  template <class Target = ::Vavovi::Model::RewardPool>
  std::shared_ptr<Target> GetRewardsObject() const {
    return ModelData::GetObject<Target>(Rewards);
  }
  // Stars for `score`: 3 at ScoreStar3 or more, else 2 at ScoreStar2 or
  // more, else 1 at ScoreStar1 or more, else 0.
  std::int32_t GetStars(std::int32_t score) const;
  // This level's number within its series: the position of its data id in
  // the series' LevelCaches; -1 when the series does not resolve, the level
  // has no data id (the second form is given it) or is not listed.
  std::int32_t GetIndexInSeries() const;
  std::int32_t GetIndexInSeries(const Vessa::NullableString& dataId) const;
};

// Carries its own Chapter key, separate from the one in LevelBasicInfo; nothing here keeps the two
// equal, so a change to one leaves the other as it was.
struct LevelChallengeInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Version = 0;
  Vessa::NullableString Chapter;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Version", &LevelChallengeInfo::Version), Field("Chapter", &LevelChallengeInfo::Chapter)};
  }

  // Resolves this record's Chapter, not that of LevelBasicInfo.
  template <class Target = ::Vavovi::Model::ChallengeChapterInfo>
  std::shared_ptr<Target> GetChapterObject() const {
    return ModelData::GetObject<Target>(Chapter);
  }
  // The key names a LevelChallengeInfo.
  static bool ContainsLevelChallengeInfo(const Vessa::NullableString& level);
  // A starting score from half to one and a half times the chapter's
  // InitialScore (10000 without chapter), each bound a float product
  // truncated, the upper one excluded: one draw.
  std::int32_t GetInitialScore(IModelRandom& random) const;
};

// Two card setups side by side, one for the defender and one under the My names, each with a
// profession and a card list. The cards are whole PlayerPetItem records rather than keys, so they
// need no lookup.
struct LevelPetSetupInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  CardProfession DefenderProfession{};
  // Empty by default. The entries are shared pointers: one can be null, and copying the list
  // shares the cards instead of duplicating them, so a change through one copy shows in the other.
  std::vector<std::shared_ptr<PlayerPetItem>> DefendCards;
  bool DefenderEnergyBallDisabled = false;
  bool MyCardOverride = false;
  CardProfession MyProfession{};
  std::vector<std::shared_ptr<PlayerPetItem>> MyCards;
  bool HideDefenseCards = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("DefenderProfession", &LevelPetSetupInfo::DefenderProfession),
                            Field("DefendCards", &LevelPetSetupInfo::DefendCards),
                            Field("DefenderEnergyBallDisabled", &LevelPetSetupInfo::DefenderEnergyBallDisabled),
                            Field("MyCardOverride", &LevelPetSetupInfo::MyCardOverride),
                            Field("MyProfession", &LevelPetSetupInfo::MyProfession),
                            Field("MyCards", &LevelPetSetupInfo::MyCards),
                            Field("HideDefenseCards", &LevelPetSetupInfo::HideDefenseCards)};
  }
};

// PlayerLevelItem::IsInTutorial depends on this record: a level without one, or with an empty
// Tutorial, counts as having no tutorial script.
struct MainLevelInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Tutorial;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Tutorial", &MainLevelInfo::Tutorial)};
  }
};

// Has no fields, so one record cannot differ from another in content. It still has its own type
// entry, and its field list is spelled out as the empty FieldList<>.
struct SideLevelInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

}  // namespace Vavovi::Model
