/*
 * Turns the battle configuration's data into look-ups: which rank band a rank falls in, a random
 * level of that band, and how many stars a score earns. CreateCache must run first, since the rank
 * look-ups read only the _ranks table it builds, and the random pick reads the level lists it
 * refills in each band. GetRankIndex is the one place a rank is resolved, and the other rank
 * methods build on its answer. The star methods need no rebuild, as they read the star tables
 * directly. The static GetDefault methods forward to the default configuration and answer a fixed
 * fallback when there is none.
 */
#include "model/config/battle_config.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "model/config/default_or_warn.h"
#include "model/core/model_data.h"
#include "model/pets/level_series.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(BattleStarConfig, "Vavovi.Model.BattleStarConfig", nullptr)
VESSA_DEFINE_TYPE(RankConfig, "Vavovi.Model.RankConfig", nullptr)
VESSA_DEFINE_TYPE(BattleConfig, "Vavovi.Model.BattleConfig", nullptr)

std::shared_ptr<RewardPoolEx> RankConfig::GetStar3RewardObject() const {
  return ModelData::GetObject<RewardPoolEx>(Star3Reward);
}

void RankConfig::ClearCache() {
  LevelHashes.clear();
  LevelCaches.clear();
}

// Only appends, so ClearCache has to come first when the chapter's list has changed; otherwise
// levels the chapter dropped would stay. LevelHashes and LevelCaches must hold the same keys, one
// for look-up and the other for order and picking.
void RankConfig::FillCacheFromChapter() {
  const auto chapter = GetChapterObject();
  if (!chapter) return;
  for (const auto& key : chapter->LevelCaches) {
    if (Vessa::IsNullOrEmpty(key)) continue;
    // A key listed twice stays one entry, so the pick is not weighted by it.
    if (LevelHashes.insert(*key).second) LevelCaches.push_back(*key);
  }
}

Vessa::NullableString RankConfig::GetRandomLevel(Vessa::Helpers::SeededRandom& random) const {
  // Returns before drawing, so a band without levels leaves the generator's sequence untouched.
  if (LevelCaches.empty()) return std::nullopt;
  const auto count = static_cast<std::int32_t>(LevelCaches.size());
  // The generator's integer range can round up to its end for large counts.
  const std::int32_t pick = std::clamp(random.Range(0, count), 0, count - 1);
  return LevelCaches[static_cast<std::size_t>(pick)];
}

std::string RankConfig::ToString() const { return "RankConfig LevelCount : " + std::to_string(LevelCaches.size()); }

void BattleConfig::CreateCache() {
  // Without this, a second rebuild would find every Rank already taken and keep the old bands.
  _ranks.Clear();
  for (std::size_t i = 0; i < RankConfigs.size(); ++i) {
    const auto& entry = RankConfigs[i];
    if (!entry) {
      Vessa::Logs::LogError(Vessa::Boxed("BattleConfig: RankConfigs entry " + std::to_string(i) +
                                         " is null; it is left out of the rank table."));
      continue;
    }
    // Runs before the band is added, so a band rejected for a repeated Rank still has fresh levels
    // in RankConfigs.
    entry->ClearCache();
    entry->FillCacheFromChapter();
    try {
      _ranks.AddByLowValue(entry->Rank, entry);
    } catch (const Vessa::InvalidOperationException& e) {
      Vessa::Logs::LogError(Vessa::Boxed("BattleConfig: RankConfigs entry " + std::to_string(i) + " repeats Rank " +
                                         std::to_string(entry->Rank) + " (" + e.what() +
                                         "); the first band of that rank is kept."));
    }
  }
}

std::shared_ptr<RankConfig> BattleConfig::GetRankConfig(std::int32_t rank) const {
  const std::int32_t index = GetRankIndex(rank);
  return index < 0 ? nullptr : _ranks[index]->Value;
}

std::int32_t BattleConfig::GetRankIndex(std::int32_t rank) const {
  return Vessa::Collections::CollectionExtensions::FindIndexMinMax(_ranks, rank);
}

bool BattleConfig::FindRankConfigAndNext(std::int32_t rank, std::shared_ptr<RankConfig>& rankConfig,
                                         std::shared_ptr<RankConfig>& rankConfigNext) const {
  // Reset first so that a caller's earlier bands do not survive a false return.
  rankConfig = nullptr;
  rankConfigNext = nullptr;
  const std::int32_t index = GetRankIndex(rank);
  if (index < 0) return false;
  rankConfig = _ranks[index]->Value;
  // With three bands, index 2 gives min(3, 2) = 2, so the last band is its own next.
  rankConfigNext = _ranks[std::min(index + 1, _ranks.Count() - 1)]->Value;
  return true;
}

Vessa::NullableString BattleConfig::GetRandomLevel(std::int32_t rank, Vessa::Helpers::SeededRandom& random) const {
  const auto band = GetRankConfig(rank);
  return band ? band->GetRandomLevel(random) : std::nullopt;
}

std::shared_ptr<BattleStarConfig> BattleConfig::GetStarConfig(std::int32_t star) const {
  switch (star) {
    case 1: return Star1Config;
    case 2: return Star2Config;
    case 3: return Star3Config;
    default: return nullptr;
  }
}

std::int32_t BattleConfig::GetScoreStar(float score, float fullScore) const {
  // Runs from the top down so the first match is the highest. With rates 0.3, 0.6 and 0.9 and a
  // full score of 1000, a score of 700 fails 900, passes 600 and earns 2.
  for (std::int32_t star = 3; star >= 1; --star) {
    const auto table = GetStarConfig(star);
    if (!table) {
      Vessa::Logs::LogWarning(Vessa::Boxed("BattleConfig: Star" + std::to_string(star) +
                                           "Config is missing; that star count cannot be reached."));
      continue;
    }
    if (score > table->ScoreRate * fullScore) return star;
  }
  return 0;
}

std::int32_t BattleConfig::GetScoreByScoreStar(std::int32_t star, float fullScore) const {
  const auto table = GetStarConfig(star);
  return table ? Vessa::TruncateToInt32(table->ScoreRate * fullScore) : 0;
}

void BattleConfig::ReportMissingRankCurve(const Vessa::NullableString& key) {
  Vessa::Logs::LogError(Vessa::Boxed("BattleConfig: the rank curve \"" + key.value_or("") +
                                     "\" names no ValueLevelUpInfo; no rank points are won."));
}

std::int32_t BattleConfig::GetDefaultScoreStar(float score, float fullScore) {
  const auto config = DefaultOrWarn<BattleConfig>("no star is reached.");
  return config ? config->GetScoreStar(score, fullScore) : 0;
}

std::int32_t BattleConfig::GetDefaultScoreByScoreStar(std::int32_t star, float fullScore) {
  const auto config = DefaultOrWarn<BattleConfig>("star scores are 0.");
  return config ? config->GetScoreByScoreStar(star, fullScore) : 0;
}

std::int32_t BattleConfig::GetDefaultRankLevel(std::int32_t rank) {
  const auto config = DefaultOrWarn<BattleConfig>("the rank level is 0.");
  // The -1 of an empty table becomes 0; with bands at 0, 500 and 1200, rank 500 has index 1 and
  // level 2.
  return config ? config->GetRankIndex(rank) + 1 : 0;
}

float BattleConfig::GetDefaultStrengthenEffectRate() {
  const auto config = DefaultOrWarn<BattleConfig>("strengthening has no score effect.");
  // The 1 stands in only for a missing record; a record that leaves the rate unset yields the
  // field's own 0.
  return config ? config->StrengthenEffectRate : 1.0f;
}

}  // namespace Vavovi::Model
