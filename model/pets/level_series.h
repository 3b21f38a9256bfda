#pragma once
// Level series and challenge chapters, with the level keys rebuilt into them
// after each data load. Wire and data files depend on the field order, the
// wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct LevelSeries final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Icon;
  std::shared_ptr<RewardInfo> FixedReward;
  Vessa::NullableString ExtraReward;
  ::Vavovi::Model::ChestQuality ChestQuality{};
  std::vector<std::shared_ptr<RareRate>> NewCardRates;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Icon", &LevelSeries::Icon),
                      Field("FixedReward", &LevelSeries::FixedReward),
                      Field("ExtraReward", &LevelSeries::ExtraReward),
                      Field("ChestQuality", &LevelSeries::ChestQuality),
                      Field("NewCardRates", &LevelSeries::NewCardRates)};
  }

  template <class Target = ::Vavovi::Model::RewardPool>
  std::shared_ptr<Target> GetExtraRewardObject() const {
    return ModelData::GetObject<Target>(ExtraReward);
  }
  // Not serialised: the data ids of the levels of this series in store
  // order, rebuilt after each data load.
  std::vector<Vessa::NullableString> LevelCaches;
};

struct ChallengeChapterInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Star = 0;
  Vessa::NullableString FirstReward;
  std::int32_t InitialScore = 0;
  std::int32_t TowerLimit = 0;
  std::int32_t TowerStackMax = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Star", &ChallengeChapterInfo::Star),
                      Field("FirstReward", &ChallengeChapterInfo::FirstReward),
                      Field("InitialScore", &ChallengeChapterInfo::InitialScore),
                      Field("TowerLimit", &ChallengeChapterInfo::TowerLimit),
                      Field("TowerStackMax", &ChallengeChapterInfo::TowerStackMax)};
  }

  template <class Target = ::Vavovi::Model::RewardPoolEx>
  std::shared_ptr<Target> GetFirstRewardObject() const {
    return ModelData::GetObject<Target>(FirstReward);
  }
  // Not serialised: the levels of this chapter, its matchable levels and
  // their set, rebuilt after each data load.
  std::vector<Vessa::NullableString> LevelCaches;
  std::vector<Vessa::NullableString> MatchableLevelCaches;
  std::set<std::string> MatchableLevelCachesHash;
};

}  // namespace Vavovi::Model
