#pragma once
// The guild configuration of the configuration data: guild size, level
// rows, flags, points, title limits and the card request and supply values.
// Configuration files depend on the field order and the wire names: never
// reorder or rename. Most fields are only carried for the servers; the
// client reads the member cap, the level rows, the flags, MaxPoint,
// PointVisibility, the title limits and the card values.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/configuration_default.h"
#include "model/core/reward_pool.h"
#include "model/guild/guild_enums.h"

namespace Vavovi::GuildModel {

// One guild level: the experience that completes the level's bar.
struct GuildLevelConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Experience = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Experience", &GuildLevelConfig::Experience)}; }
};

// The singleton guild configuration (Default: the first GuildConfig of the
// data, cached until the model cache rebuild resets it after a data load).
struct GuildConfig final : Vessa::RootObject, Model::ConfigurationDefault<GuildConfig> {
  VESSA_DECLARE_TYPE()
  std::int32_t GuildNameLengthMin = 0;
  std::int32_t GuildNameLengthMax = 0;
  std::int32_t GuildDescLengthMax = 0;
  std::int32_t MaxMember = 0;
  // Row L belongs to guild level L (counted from 0).
  std::vector<std::shared_ptr<GuildLevelConfig>> GuildLevelConfigs;
  // Flag keys offered when a guild is created or edited; empty entries are skipped.
  std::vector<Vessa::NullableString> GuildFlags;
  std::int32_t PointChallenge = 0;
  std::int32_t PointChallengeStar3 = 0;
  std::int32_t PointResIsland = 0;
  std::int32_t PointNormalLevel = 0;
  std::int32_t PointSoloAdventure = 0;
  std::int32_t PointBlackIronDefense = 0;
  std::int32_t PointDailyOffer = 0;
  std::int32_t PointWeeklyOffer = 0;
  // Full mark of each of the four reward bars.
  std::int32_t MaxPoint = 0;
  float GuildExpRate = 0;
  GuildVisibilityTypes PointVisibility{};
  std::int32_t TitleMaxViceCaptain = 0;
  std::int32_t TitleMaxManager = 0;
  std::int32_t ServerEvictTimeSpanM = 0;
  std::int32_t ServerReloadTimeSpanS = 0;
  std::int32_t ClientReloadTimeSpanS = 0;
  std::int32_t ChangeLeaderTimeSpanDay = 0;
  std::int32_t CardRequestTimesDaily = 0;
  float CardRequestNumRate = 0;
  std::int32_t CardRequestCleanUpDays = 0;
  // Share of a request one supply may cover.
  float MaxCardSupplyRate = 0;
  std::int32_t CardSupplyTimesDaily = 0;
  float CardSupplyExpMul = 0;
  // Lifetime of a card request in hours.
  std::int32_t CardSupplyTimeLimitH = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildConfig;
    return Vessa::FieldList{Field("GuildNameLengthMin", &T::GuildNameLengthMin),
                            Field("GuildNameLengthMax", &T::GuildNameLengthMax),
                            Field("GuildDescLengthMax", &T::GuildDescLengthMax),
                            Field("MaxMember", &T::MaxMember),
                            Field("GuildLevelConfigs", &T::GuildLevelConfigs),
                            Field("GuildFlags", &T::GuildFlags),
                            Field("PointChallenge", &T::PointChallenge),
                            Field("PointChallengeStar3", &T::PointChallengeStar3),
                            Field("PointResIsland", &T::PointResIsland),
                            Field("PointNormalLevel", &T::PointNormalLevel),
                            Field("PointSoloAdventure", &T::PointSoloAdventure),
                            Field("PointBlackIronDefense", &T::PointBlackIronDefense),
                            Field("PointDailyOffer", &T::PointDailyOffer),
                            Field("PointWeeklyOffer", &T::PointWeeklyOffer),
                            Field("MaxPoint", &T::MaxPoint),
                            Field("GuildExpRate", &T::GuildExpRate),
                            Field("PointVisibility", &T::PointVisibility),
                            Field("TitleMaxViceCaptain", &T::TitleMaxViceCaptain),
                            Field("TitleMaxManager", &T::TitleMaxManager),
                            Field("ServerEvictTimeSpanM", &T::ServerEvictTimeSpanM),
                            Field("ServerReloadTimeSpanS", &T::ServerReloadTimeSpanS),
                            Field("ClientReloadTimeSpanS", &T::ClientReloadTimeSpanS),
                            Field("ChangeLeaderTimeSpanDay", &T::ChangeLeaderTimeSpanDay),
                            Field("CardRequestTimesDaily", &T::CardRequestTimesDaily),
                            Field("CardRequestNumRate", &T::CardRequestNumRate),
                            Field("CardRequestCleanUpDays", &T::CardRequestCleanUpDays),
                            Field("MaxCardSupplyRate", &T::MaxCardSupplyRate),
                            Field("CardSupplyTimesDaily", &T::CardSupplyTimesDaily),
                            Field("CardSupplyExpMul", &T::CardSupplyExpMul),
                            Field("CardSupplyTimeLimitH", &T::CardSupplyTimeLimitH)};
  }

  // The guild chest's pool: the ring chest pool of the game configuration at
  // character level charLevel + guildLevel - 1 (the guild level shifts the
  // player's level). Reads nothing of this record; null without a game
  // configuration, with an empty ring chest list or a key the store lacks.
  std::shared_ptr<Model::RewardPoolEx> GetGuildWeeklyChestRewardPool(std::int32_t charLevel,
                                                                     std::int32_t guildLevel) const;
};

}  // namespace Vavovi::GuildModel
