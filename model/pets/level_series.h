#pragma once
// Level series and challenge chapters, with the level keys rebuilt into them
// after each data load. Wire and data files depend on the field order, the
// wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/pets/fwd.h"
#include "model/pets/model_random.h"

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
    return Vessa::FieldList{Field("Icon", &LevelSeries::Icon),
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

  // Rebuilds every series' LevelCaches: the data ids of the stored
  // LevelBasicInfo records whose Series resolves, in the store's order. The
  // second form works on given series and (data id, level) pairs. Run by the
  // model's cache rebuild first of all.
  static void CreateCache();
  static void CreateCache(const std::vector<std::shared_ptr<LevelSeries>>& series,
                          const std::vector<std::pair<std::string, std::shared_ptr<LevelBasicInfo>>>& levels);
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
    return Vessa::FieldList{Field("Star", &ChallengeChapterInfo::Star),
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

  // Rebuilds every chapter's caches from the stored LevelChallengeInfo
  // records whose Chapter resolves, in the store's order: each is a level
  // and a matchable level of its chapter. The second form works on given
  // chapters and (data id, level) pairs. Run right after the series cache.
  static void CreateCache();
  static void CreateCache(const std::vector<std::shared_ptr<ChallengeChapterInfo>>& chapters,
                          const std::vector<std::pair<std::string, std::shared_ptr<LevelChallengeInfo>>>& levels);
  // Adds a non-empty key not yet matchable at the end; keys in order.
  void AddMatchableLevel(const Vessa::NullableString& key);
  void AddMatchableLevels(const std::vector<Vessa::NullableString>& keys);
  // One matchable level by random.Next(count), in list order; null, and no
  // draw, while there is none.
  Vessa::NullableString GetRandomLevel(IModelRandom& random) const;
  bool ContainsMatchableLevel(const Vessa::NullableString& key) const;
};

}  // namespace Vavovi::Model
