/*
 * Resolves the links of the global configuration and applies its rules for card levels, rewards,
 * durations and the challenge chest. Link getters look their key up in ModelData on each call; the
 * rules build on them or on the lists held in the record. Incomplete data gives a neutral result
 * instead of a failure: rules return null, 0 or scale 1, and levels beyond a list take its nearest
 * entry. No method changes the record.
 */
#include "model/config/game_config.h"

#include <cmath>

#include "framework/foundation/logs.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(CharacterLevelConfig, "Vavovi.Model.CharacterLevelConfig", nullptr)
VESSA_DEFINE_TYPE(ChallengeCatConfig, "Vavovi.Model.ChallengeCatConfig", nullptr)
VESSA_DEFINE_TYPE(DudodGameConfig, "Vavovi.Model.DudodGameConfig", nullptr)

namespace {

// Index into a list of n entries, clamped; n > 0. Taken in 64 bits, so that
// the lowest 32-bit level does not wrap to the last entry.
std::size_t ClampedIndex(std::int64_t index, std::size_t n) {
  // Level 0 arrives as index -1 and takes the first entry.
  if (index < 0) return 0;
  // The cast is exact because negative values have already returned. With three entries, level 5
  // arrives as index 4 and takes entry 2.
  if (static_cast<std::uint64_t>(index) >= n) return n - 1;
  return static_cast<std::size_t>(index);
}

}  // namespace

std::shared_ptr<CardLevelUpInfo> DudodGameConfig::GetCardLevelUpNormalObject() const {
  return ModelData::GetObject<CardLevelUpInfo>(CardLevelUpNormal);
}
std::shared_ptr<CardLevelUpInfo> DudodGameConfig::GetCardLevelUpRareObject() const {
  return ModelData::GetObject<CardLevelUpInfo>(CardLevelUpRare);
}
std::shared_ptr<CardLevelUpInfo> DudodGameConfig::GetCardLevelUpEpicObject() const {
  return ModelData::GetObject<CardLevelUpInfo>(CardLevelUpEpic);
}
std::shared_ptr<CardLevelUpInfo> DudodGameConfig::GetCardLevelUpLegendObject() const {
  return ModelData::GetObject<CardLevelUpInfo>(CardLevelUpLegend);
}
std::shared_ptr<RewardPool> DudodGameConfig::GetChallengeChestRewardObject() const {
  return ModelData::GetObject<RewardPool>(ChallengeChestReward);
}
std::shared_ptr<RewardPool> DudodGameConfig::GetTimerChestRewardObject() const {
  return ModelData::GetObject<RewardPool>(TimerChestReward);
}
std::shared_ptr<RewardPool> DudodGameConfig::GetGoldChestRewardObject() const {
  return ModelData::GetObject<RewardPool>(GoldChestReward);
}
std::shared_ptr<RewardPool> DudodGameConfig::GetLevelChestRewardObject() const {
  return ModelData::GetObject<RewardPool>(LevelChestReward);
}

std::shared_ptr<CardLevelUpInfo> DudodGameConfig::GetCardLevelUpInfo(RareValue rare) const {
  // Only the table of the requested rarity is looked up. Without a default label, compilers can
  // warn when a new rarity has no case.
  switch (rare) {
    case RareValue::Normal: return GetCardLevelUpNormalObject();
    case RareValue::Rare: return GetCardLevelUpRareObject();
    case RareValue::Epic: return GetCardLevelUpEpicObject();
    case RareValue::Legend: return GetCardLevelUpLegendObject();
  }
  // Reached by a value outside the enumerators, which an enum can still hold.
  return nullptr;
}

std::int32_t DudodGameConfig::GetHotpotPeriodic(RareValue rare) const {
  const auto info = GetCardLevelUpInfo(rare);
  return info ? info->HotpotPeriodic : 0;
}
std::int32_t DudodGameConfig::GetCardPeriodic(RareValue rare) const {
  const auto info = GetCardLevelUpInfo(rare);
  return info ? info->CardPeriodic : 0;
}
std::int32_t DudodGameConfig::GetCardHotpotPoints(RareValue rare) const {
  const auto info = GetCardLevelUpInfo(rare);
  return info ? info->CardHotpotPoints : 0;
}

std::shared_ptr<ShopCardStrengthenPrice> DudodGameConfig::GetCardStrengthenPrices(RareValue rare) const {
  // List order decides between two rows of one rarity: the first wins. Null entries are skipped
  // before Rare is read.
  for (const auto& row : MyCardStrengthen)
    if (row && row->Rare == rare) return row;
  return nullptr;
}

std::int32_t DudodGameConfig::GetStrengthenRing(RareValue rare, std::int32_t cardLv) const {
  const auto row = GetCardStrengthenPrices(rare);
  // ClampedIndex needs a non-empty list: for n = 0, n - 1 would wrap to a huge index.
  if (!row || row->Prices.empty()) return 0;
  return row->Prices[ClampedIndex(static_cast<std::int64_t>(cardLv) - 1, row->Prices.size())];
}

std::int32_t DudodGameConfig::GetStrengthenCD(RareValue rare) const {
  const auto row = GetCardStrengthenPrices(rare);
  return row ? row->CoolDown : 0;
}

std::int32_t DudodGameConfig::GetHotpotLostRemainGold(RareValue rare) const {
  const auto index = static_cast<std::int32_t>(rare);
  // Tested before the empty list, so an unknown rarity gets GoldClearLostHotpot even when the list
  // has no entries.
  if (index < 0 || index > 3) return GoldClearLostHotpot;
  if (HotpotLostRemainGold.empty()) return 0;
  // With two entries, index 3 takes entry 1.
  return HotpotLostRemainGold[ClampedIndex(index, HotpotLostRemainGold.size())];
}

std::shared_ptr<RewardPoolEx> DudodGameConfig::GetRingChestRewardPool(std::int32_t charLevel) const {
  if (RingChestRewards.empty()) return nullptr;
  const auto& key = RingChestRewards[ClampedIndex(static_cast<std::int64_t>(charLevel) - 1, RingChestRewards.size())];
  return ModelData::GetObject<RewardPoolEx>(key);
}

float DudodGameConfig::GetTimeScale() const {
  // isfinite also rejects infinity, which would pass the test above 0 and turn finite durations
  // into 0.
  if (std::isfinite(DebugTimeScale) && DebugTimeScale > 0) return DebugTimeScale;
  Vessa::Logs::LogWarning(Vessa::Boxed("DudodGameConfig: DebugTimeScale " + std::to_string(DebugTimeScale) +
                                       " is not a positive factor; times are taken as configured (scale 1)."));
  return 1.0f;
}

float DudodGameConfig::GetTimeSpan(float seconds) const {
  // Read once per call, since every call of GetTimeScale with an unusable factor logs a warning.
  const float scale = GetTimeScale();
  // The exact comparison is enough, as the fallback returns this very 1. At scale 10, 60 seconds
  // become 6.
  return scale == 1.0f ? seconds : seconds / scale;
}

Vessa::TimeSpan DudodGameConfig::GetTimeSpan(Vessa::TimeSpan span) const {
  const float scale = GetTimeScale();
  // Returns before the truncation below, so a span keeps its fraction of a second at scale 1.
  if (scale == 1.0f) return span;
  // Truncates toward zero: at scale 2, 5 seconds give 2 and -5 seconds give -2.
  const double seconds = std::trunc(span.TotalSeconds() / static_cast<double>(scale));
  // A tiny scale makes the seconds too many for a span: saturated in ticks,
  // since whole seconds that fit an int64 may still overflow once multiplied.
  constexpr std::int64_t kMaxSeconds = INT64_MAX / Vessa::TimeSpan::TicksPerSecond;
  // Both limits are tested while the value is still a double, because converting one that does not
  // fit an int64 is undefined.
  if (seconds >= static_cast<double>(kMaxSeconds)) return Vessa::TimeSpan(INT64_MAX);
  if (seconds <= -static_cast<double>(kMaxSeconds)) return Vessa::TimeSpan(INT64_MIN);
  return Vessa::TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds));
}

bool DudodGameConfig::CanOpenChallengeChest(std::int32_t stars) const { return stars >= ChallengeChestStar; }

float DudodGameConfig::GetChallengeChestProgress(std::int32_t stars) const {
  // Guards the division below, which would give infinity or NaN for 0.
  if (ChallengeChestStar <= 0) {
    Vessa::Logs::LogWarning(Vessa::Boxed("DudodGameConfig: ChallengeChestStar " + std::to_string(ChallengeChestStar) +
                                         " is not a positive number of stars; the challenge chest shows full."));
    return 1.0f;
  }
  // Not capped at 1: 14 stars against 5 give 2.8. The casts keep the fraction that integer
  // division would drop.
  return static_cast<float>(stars) / static_cast<float>(ChallengeChestStar);
}

std::string DudodGameConfig::GetChallengeChestCountText(std::int32_t stars) const {
  // Avoids an integer division by zero. Nothing is logged here; GetChallengeChestProgress warns
  // about the same value.
  if (ChallengeChestStar <= 0) return std::string();
  // Integer division drops the remainder: against 5, 14 stars give 2 and the text "x2", while 9
  // stars give 1 and no text.
  const std::int32_t whole = stars / ChallengeChestStar;
  return whole >= 2 ? "x" + std::to_string(whole) : std::string();
}

}  // namespace Vavovi::Model
