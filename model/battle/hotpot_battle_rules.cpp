#include "model/battle/hotpot_battle_rules.h"

namespace Vavovi::Model::Internal {

std::int32_t CookingSecondsOf(const Vessa::NullableString& key) {
  if (!key) return -1;
  const auto info = ModelData::GetObject<HotpotInfo>(key);
  return info ? info->CookingDuration : -1;
}

std::shared_ptr<HotpotBattleItem> MakeTimedHotpot(const Vessa::NullableString& key, std::int32_t seconds,
                                                  Vessa::DateTime now) {
  const auto config = DudodGameConfig::Default();
  const float game = static_cast<float>(seconds);
  const std::int32_t scaled = Vessa::TruncateToInt32(config ? config->GetTimeSpan(game) : game);
  auto item = std::make_shared<HotpotBattleItem>();
  item->Hotpot = key;
  item->HasFinishTime = true;
  item->FinishTime = now.AddSeconds(scaled);
  return item;
}

}  // namespace Vavovi::Model::Internal
