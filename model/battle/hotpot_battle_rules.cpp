/*
 * Builds battle hotpots along one path: draw a key, look up its cooking time, optionally shorten
 * it with a second draw, then stamp the finish time. The two overloads differ in how the key is
 * drawn and how far the time may shrink. The order of the draws decides the result for a given
 * random source, so it must stay.
 */
#include "model/battle/hotpot_battle_rules.h"

namespace Vavovi::Model::Internal {

std::optional<std::int32_t> CookingSecondsOf(const Vessa::NullableString& key) {
  if (!key) return std::nullopt;
  const auto info = ModelData::GetObject<HotpotInfo>(key);
  if (!info) return std::nullopt;
  return info->CookingDuration;
}

std::shared_ptr<HotpotBattleItem> MakeTimedHotpot(const Vessa::NullableString& key, std::int32_t seconds,
                                                  Vessa::DateTime now) {
  const auto config = DudodGameConfig::Default();
  const float game = static_cast<float>(seconds);
  const std::int32_t scaled = Vessa::TruncateToInt32(config ? config->GetTimeSpan(game) : game);
  auto item = std::make_shared<HotpotBattleItem>();
  item->Hotpot = key;
  // The flag must go with the time: the battle rules ignore FinishTime without it and would treat
  // the hotpot as never ending.
  item->HasFinishTime = true;
  item->FinishTime = now.AddSeconds(scaled);
  return item;
}

}  // namespace Vavovi::Model::Internal

namespace Vavovi::Model {

std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(IModelRandom& rnd, Vessa::DateTime now, bool randomDuration) {
  const auto key = GetRandomHotpotKey(rnd, HotpotCaches::Available());
  const auto duration = Internal::CookingSecondsOf(key);
  if (!duration) return nullptr;
  std::int32_t seconds = *duration;
  if (randomDuration) {
    // Integer division drops the odd second: 7 gives a half of 3, and so a time from 3 to 5.
    const std::int32_t half = seconds / 2;
    seconds = half + Vessa::TruncateToInt32(static_cast<double>(rnd.NextFloat()) * half);
  }
  return Internal::MakeTimedHotpot(key, seconds, now);
}

std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(IModelRandom& rnd, const HotpotRareConfig* npcHotpotConfig,
                                                     Vessa::DateTime now, bool randomDuration) {
  const auto key = GetRandomHotpotKey(rnd, npcHotpotConfig);
  const auto duration = Internal::CookingSecondsOf(key);
  if (!duration) return nullptr;
  std::int32_t seconds = *duration;
  if (randomDuration) {
    const double c = seconds;
    // For 100 seconds and a draw of 0.5 this is 80 + 10 = 90.
    seconds = Vessa::TruncateToInt32(c * 0.8 + c * 0.2 * static_cast<double>(rnd.NextFloat()));
  }
  return Internal::MakeTimedHotpot(key, seconds, now);
}

}  // namespace Vavovi::Model
