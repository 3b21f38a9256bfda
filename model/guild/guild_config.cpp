#include "model/guild/guild_config.h"

#include <algorithm>
#include <limits>

#include "model/config/game_config.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(GuildLevelConfig, "Vavovi.GuildModel.GuildLevelConfig", nullptr)
VESSA_DEFINE_TYPE(GuildConfig, "Vavovi.GuildModel.GuildConfig", nullptr)

std::shared_ptr<Model::RewardPoolEx> GuildConfig::GetGuildWeeklyChestRewardPool(std::int32_t charLevel,
                                                                                std::int32_t guildLevel) const {
  const auto game = Model::DudodGameConfig::Default();
  if (!game) return nullptr;
  // The sum of two levels from the server can leave 32 bits; the pool index
  // is clamped into the list anyway, so clamping the level keeps the choice.
  const std::int64_t level = std::clamp<std::int64_t>(std::int64_t{charLevel} + guildLevel - 1,
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
  return game->GetRingChestRewardPool(static_cast<std::int32_t>(level));
}

}  // namespace Vavovi::GuildModel
