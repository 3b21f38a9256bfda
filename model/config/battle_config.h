#pragma once
// The battle configuration with its star tables and rank bands. Data files
// and messages depend on the field order and the wire names: never reorder
// or rename.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/collection_extensions.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"
#include "framework/foundation/range_collection.h"
#include "framework/foundation/seeded_random.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/activity_rewards.h"
#include "model/config/linked_config_records.h"
#include "model/core/configuration_default.h"
#include "model/core/reward_pool.h"

namespace Vavovi::Model {

// The rates of one star count (one, two or three stars).
struct BattleStarConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float ScoreRate = 0;  // reached when a score is strictly above ScoreRate × the full score
  float GoldRate = 0;
  float RingRate = 0;
  float RankRate = 0;
  std::int32_t ProtectingTime = 0;  // seconds

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = BattleStarConfig;
    return Vessa::FieldList{Field("ScoreRate", &T::ScoreRate), Field("GoldRate", &T::GoldRate),
                            Field("RingRate", &T::RingRate), Field("RankRate", &T::RankRate),
                            Field("ProtectingTime", &T::ProtectingTime)};
  }
};

// One band of the rank table: from Rank (inclusive) up to the next band's
// Rank minus 1; the highest band has no upper bound.
struct RankConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  // The band's level keys: the challenge levels of its Chapter, in that
  // chapter's order. Not data: never written, compared, cloned or
  // exchanged; refilled at every cache rebuild, after the chapters' own
  // caches were rebuilt. A band without a chapter, or whose chapter names
  // no record, has none.
  std::set<std::string> LevelHashes;
  std::vector<std::string> LevelCaches;

  std::int32_t Rank = 0;
  Vessa::NullableString Star3Reward;  // key of a RewardPoolEx
  Vessa::NullableString Chapter;      // key of a ChallengeChapterInfo
  std::int32_t NpcGoldMax = 0;
  std::int32_t NpcTowerMin = 0;
  std::int32_t NpcBattleTimes = 0;
  std::int32_t NpcBattleWinTimes = 0;
  std::int32_t NpcBattleWin3StarTimes = 0;
  std::int32_t NpcBattleProtectedTimes = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RankConfig;
    return Vessa::FieldList{Field("Rank", &T::Rank),
                            Field("Star3Reward", &T::Star3Reward),
                            Field("Chapter", &T::Chapter),
                            Field("NpcGoldMax", &T::NpcGoldMax),
                            Field("NpcTowerMin", &T::NpcTowerMin),
                            Field("NpcBattleTimes", &T::NpcBattleTimes),
                            Field("NpcBattleWinTimes", &T::NpcBattleWinTimes),
                            Field("NpcBattleWin3StarTimes", &T::NpcBattleWin3StarTimes),
                            Field("NpcBattleProtectedTimes", &T::NpcBattleProtectedTimes)};
  }

  std::shared_ptr<RewardPoolEx> GetStar3RewardObject() const;
  template <class Target = ::Vavovi::Model::ChallengeChapterInfo>
  std::shared_ptr<Target> GetChapterObject() const {
    return ModelData::GetObject<Target>(Chapter);
  }

  void ClearCache();
  // Appends the level keys of the band's chapter (its LevelCaches, in
  // order) that the band does not hold yet; nothing when Chapter names no
  // chapter.
  void FillCacheFromChapter();
  // A level key of the band at random; null while the band has none.
  Vessa::NullableString GetRandomLevel(Vessa::Helpers::SeededRandom& random) const;
  bool ContainsLevel(const std::string& level) const { return LevelHashes.contains(level); }
  const std::vector<std::string>& GetLevels() const { return LevelCaches; }
  std::string ToString() const;
};

// The battle configuration (singleton).
struct BattleConfig final : Vessa::RootObject, ConfigurationDefault<BattleConfig> {
  VESSA_DECLARE_TYPE()
  using RankTable = Vessa::Collections::RangeCollection<std::shared_ptr<RankConfig>>;

  Vessa::NullableString CoreRateConfig;  // key of a ValueLevelUpInfo
  std::shared_ptr<BattleStarConfig> Star1Config;
  std::shared_ptr<BattleStarConfig> Star2Config;
  std::shared_ptr<BattleStarConfig> Star3Config;
  std::vector<std::shared_ptr<RankConfig>> RankConfigs;  // ascending Rank; position + 1 is the rank level
  std::int32_t MaxRank = 0;
  std::int32_t HighRankResetAt = 0;
  std::int32_t DiamondPerRank100 = 0;
  std::int32_t ChapterRangeInRank = 0;
  std::int32_t LevelMaxScore = 0;
  std::int32_t RankRangeUp = 0;
  std::int32_t RankRangeDown = 0;
  Vessa::NullableString GoldLevelOffsetDown;  // key of a ValueLevelUpInfo
  Vessa::NullableString GoldLevelOffsetUp;    // key of a ValueLevelUpInfo
  Vessa::NullableString RingLevelOffsetDown;  // key of a ValueLevelUpInfo
  Vessa::NullableString RingLevelOffsetUp;    // key of a ValueLevelUpInfo
  Vessa::NullableString RankAddLevelDown;     // key of a ValueLevelUpInfo
  Vessa::NullableString RankAddLevelUp;       // key of a ValueLevelUpInfo
  float GoldProtectionRate = 0;
  float GoldProtectionRateMax = 0;
  float RingProtectionRate = 0;
  float RingProtectionRateMax = 0;
  bool GoldPickUpEnabled = false;
  bool RingPickUpEnabled = false;
  bool DisableTutorialProtection = false;
  bool DisableBattleProtectingTime = false;
  bool BoardPreview = false;
  bool ExDefendHpEnabled = false;
  std::int32_t ProtectedTimesInARow = 0;
  std::int32_t ProtectedInARowDiamond = 0;
  float ProtectedScoreDecreaseRate = 0;
  std::int32_t GamePlayTimeInitial = 0;    // seconds
  std::int32_t GamePlayTimeStep = 0;       // seconds
  std::int32_t GamePlayTimeStepExtra = 0;  // seconds
  std::int32_t RevengeTimeLimit = 0;
  float PetDefeatedScoreRate = 0;
  float StepBonusScoreRate = 0;
  float DefendScoreIncrRateA = 0;
  float DefendScoreIncrRateD = 0;
  float DefendStrengthenPetRingRate = 0;
  std::shared_ptr<LobsterRewardConfig> LobsterReward;
  float StrengthenEffectRate = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = BattleConfig;
    return Vessa::FieldList{Field("CoreRateConfig", &T::CoreRateConfig),
                            Field("Star1Config", &T::Star1Config),
                            Field("Star2Config", &T::Star2Config),
                            Field("Star3Config", &T::Star3Config),
                            Field("RankConfigs", &T::RankConfigs),
                            Field("MaxRank", &T::MaxRank),
                            Field("HighRankResetAt", &T::HighRankResetAt),
                            Field("DiamondPerRank100", &T::DiamondPerRank100),
                            Field("ChapterRangeInRank", &T::ChapterRangeInRank),
                            Field("LevelMaxScore", &T::LevelMaxScore),
                            Field("RankRangeUp", &T::RankRangeUp),
                            Field("RankRangeDown", &T::RankRangeDown),
                            Field("GoldLevelOffsetDown", &T::GoldLevelOffsetDown),
                            Field("GoldLevelOffsetUp", &T::GoldLevelOffsetUp),
                            Field("RingLevelOffsetDown", &T::RingLevelOffsetDown),
                            Field("RingLevelOffsetUp", &T::RingLevelOffsetUp),
                            Field("RankAddLevelDown", &T::RankAddLevelDown),
                            Field("RankAddLevelUp", &T::RankAddLevelUp),
                            Field("GoldProtectionRate", &T::GoldProtectionRate),
                            Field("GoldProtectionRateMax", &T::GoldProtectionRateMax),
                            Field("RingProtectionRate", &T::RingProtectionRate),
                            Field("RingProtectionRateMax", &T::RingProtectionRateMax),
                            Field("GoldPickUpEnabled", &T::GoldPickUpEnabled),
                            Field("RingPickUpEnabled", &T::RingPickUpEnabled),
                            Field("DisableTutorialProtection", &T::DisableTutorialProtection),
                            Field("DisableBattleProtectingTime", &T::DisableBattleProtectingTime),
                            Field("BoardPreview", &T::BoardPreview),
                            Field("ExDefendHpEnabled", &T::ExDefendHpEnabled),
                            Field("ProtectedTimesInARow", &T::ProtectedTimesInARow),
                            Field("ProtectedInARowDiamond", &T::ProtectedInARowDiamond),
                            Field("ProtectedScoreDecreaseRate", &T::ProtectedScoreDecreaseRate),
                            Field("GamePlayTimeInitial", &T::GamePlayTimeInitial),
                            Field("GamePlayTimeStep", &T::GamePlayTimeStep),
                            Field("GamePlayTimeStepExtra", &T::GamePlayTimeStepExtra),
                            Field("RevengeTimeLimit", &T::RevengeTimeLimit),
                            Field("PetDefeatedScoreRate", &T::PetDefeatedScoreRate),
                            Field("StepBonusScoreRate", &T::StepBonusScoreRate),
                            Field("DefendScoreIncrRateA", &T::DefendScoreIncrRateA),
                            Field("DefendScoreIncrRateD", &T::DefendScoreIncrRateD),
                            Field("DefendStrengthenPetRingRate", &T::DefendStrengthenPetRingRate),
                            Field("LobsterReward", &T::LobsterReward),
                            Field("StrengthenEffectRate", &T::StrengthenEffectRate)};
  }

  // ---- link getters ----
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetCoreRateConfigObject() const { return ModelData::GetObject<Target>(CoreRateConfig); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetGoldLevelOffsetDownObject() const {
    return ModelData::GetObject<Target>(GoldLevelOffsetDown);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetGoldLevelOffsetUpObject() const { return ModelData::GetObject<Target>(GoldLevelOffsetUp); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRingLevelOffsetDownObject() const {
    return ModelData::GetObject<Target>(RingLevelOffsetDown);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRingLevelOffsetUpObject() const { return ModelData::GetObject<Target>(RingLevelOffsetUp); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRankAddLevelDownObject() const { return ModelData::GetObject<Target>(RankAddLevelDown); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRankAddLevelUpObject() const { return ModelData::GetObject<Target>(RankAddLevelUp); }

  // ---- the rank table ----

  // Rebuilds the rank table from RankConfigs, in list order: each band's
  // level caches are emptied and refilled from its chapter, and the band is
  // added by its Rank as low bound, so the table is sorted whatever the list
  // order. A null entry and a Rank given twice are bad data: each is logged
  // as an error and skipped (the first band of a Rank stays), so that the
  // rest of the model cache rebuild still runs. Run by Model::CreateCache on
  // Default(), after the chapter caches.
  void CreateCache();
  const RankTable& Ranks() const { return _ranks; }

  // The band of a rank; null for an empty table. A rank below the lowest
  // band belongs to the lowest band, as GetRankIndex answers for it.
  std::shared_ptr<RankConfig> GetRankConfig(std::int32_t rank) const;
  // The band's position: -1 for an empty table, 0 up to the first band's
  // top, the last position from the last band's Rank up.
  std::int32_t GetRankIndex(std::int32_t rank) const;
  // The band and the one above it (the last band's next is itself); false,
  // both null, for an empty table.
  bool FindRankConfigAndNext(std::int32_t rank, std::shared_ptr<RankConfig>& rankConfig,
                             std::shared_ptr<RankConfig>& rankConfigNext) const;
  Vessa::NullableString GetRandomLevel(std::int32_t rank, Vessa::Helpers::SeededRandom& random) const;

  // ---- star tables ----

  // Star1Config, Star2Config or Star3Config for 1 to 3; null otherwise.
  std::shared_ptr<BattleStarConfig> GetStarConfig(std::int32_t star) const;
  // 3, 2, 1 or 0: the highest star count whose ScoreRate × fullScore the
  // score is strictly above, compared in float. A missing star table is a
  // count that cannot be reached (logged).
  std::int32_t GetScoreStar(float score, float fullScore) const;
  // ScoreRate × fullScore of that star count, truncated; 0 for another
  // count or a missing table.
  std::int32_t GetScoreByScoreStar(std::int32_t star, float fullScore) const;

  // Rank points won: with d = opponentLevel - myLevel, the RankAddLevelUp
  // curve at d when d >= 0, else the RankAddLevelDown curve at -d; times the
  // star table's RankRate for 1 to 3 stars; truncated. A curve key that names
  // no curve wins no points (logged): the data set lacks a curve it needs.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetRankWin(std::int32_t opponentLevel, std::int32_t myLevel, std::int32_t star) const {
    const std::int64_t d = static_cast<std::int64_t>(opponentLevel) - myLevel;
    const auto curve = d >= 0 ? GetRankAddLevelUpObject<Curve>() : GetRankAddLevelDownObject<Curve>();
    if (!curve) {
      ReportMissingRankCurve(d >= 0 ? RankAddLevelUp : RankAddLevelDown);
      return 0;
    }
    const std::int64_t index = d >= 0 ? d : -d;
    float v = curve->GetValue(index > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(index));
    if (star >= 1 && star <= 3) {
      if (const auto table = GetStarConfig(star)) v *= table->RankRate;
    }
    return Vessa::TruncateToInt32(v);
  }

  // ---- readers of Default() that must not fail without one (a warning
  // names the missing record) ----

  // GetScoreStar of Default(); 0 stars without one.
  static std::int32_t GetDefaultScoreStar(float score, float fullScore);
  // GetScoreByScoreStar of Default(); 0 without one.
  static std::int32_t GetDefaultScoreByScoreStar(std::int32_t star, float fullScore);
  // GetRankIndex of Default() plus 1 (the castle level); 0 without one, as
  // for an empty table.
  static std::int32_t GetDefaultRankLevel(std::int32_t rank);
  // StrengthenEffectRate of Default(); 1 (no effect) without one.
  static float GetDefaultStrengthenEffectRate();

private:
  static void ReportMissingRankCurve(const Vessa::NullableString& key);

  RankTable _ranks;
};

}  // namespace Vavovi::Model
