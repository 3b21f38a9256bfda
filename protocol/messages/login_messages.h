#pragma once
// Login and connection upkeep: the game login after the account login, the
// developer's login, the login again after a dropped connection, the
// heartbeat, and the server's clock and kick pushes. Packets depend on the
// field order and the wire names: never reorder or rename.
#include <cstdint>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include <memory>
#include <vector>

#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/ads_config.h"
#include "model/config/island_battle.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/model_status_codes.h"
#include "model/guild/guild_records.h"
#include "model/pets/level_progress.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"

namespace Vavovi::Protocol {

// The client's version as the game login sends it.
inline constexpr const char* kClientVersion = "1.02";

// Request, answered by GameLoginResult; channel 1. Time and MD5 are the
// account server's login answer, copied unchanged: the client neither
// makes nor checks the digest.
struct GameLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString ClientVersion;
  Vessa::DateTime Time;
  Vessa::NullableString MD5;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &GameLogin::PlayerId), Field("ClientVersion", &GameLogin::ClientVersion),
                            Field("Time", &GameLogin::Time), Field("MD5", &GameLogin::MD5)};
  }
};

// Request, answered by GameLoginResult; channel 1. The development player
// id is a 32-bit value widened with its sign.
struct DebugLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString ClientVersion;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &DebugLogin::PlayerId), Field("ClientVersion", &DebugLogin::ClientVersion)};
  }
};

// Answer of GameLogin and DebugLogin: the player's whole state. Data must be
// present (the data cache refuses a missing save); the configuration records
// replace the configuration data's singletons when present.
struct GameLoginResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::GameData> Data;
  Vessa::NullableString PubId;
  Vessa::DateTime ServerTime;
  std::shared_ptr<::Vavovi::Model::PerfectProtectInfo> PerfectProtects;
  std::vector<std::shared_ptr<::Vavovi::Model::BattleNotifyItem>> BattleNotifyItems;
  std::vector<std::shared_ptr<::Vavovi::Model::PlayerLevelItem>> MainLevels;
  std::vector<std::shared_ptr<::Vavovi::Model::ResourceIslandBattleData>> ResourceIslands;
  Vessa::NullableString Notice;
  Vessa::NullableString GameResVersion;
  std::shared_ptr<::Vavovi::GuildModel::GuildData> Guild;
  std::shared_ptr<::Vavovi::Model::SocialConfig> Social;
  std::shared_ptr<::Vavovi::Model::ShopConfig> Shop;
  std::shared_ptr<::Vavovi::Model::AdsConfig> Ads;
  std::shared_ptr<::Vavovi::Model::TouTiaoConfig> TouTiao;
  std::shared_ptr<::Vavovi::Model::IronSourceConfig> IronSource;
  Vessa::NullableString GuildIP;
  std::int32_t GuildPort = 0;
  Vessa::NullableString GuildMD5;
  std::vector<std::shared_ptr<::Vavovi::Model::CardSupplyNotifyItem>> CardSupplies;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GameLoginResult;
    return Vessa::FieldList{Field("Data", &T::Data),
                            Field("PubId", &T::PubId),
                            Field("ServerTime", &T::ServerTime),
                            Field("PerfectProtects", &T::PerfectProtects),
                            Field("BattleNotifyItems", &T::BattleNotifyItems),
                            Field("MainLevels", &T::MainLevels),
                            Field("ResourceIslands", &T::ResourceIslands),
                            Field("Notice", &T::Notice),
                            Field("GameResVersion", &T::GameResVersion),
                            Field("Guild", &T::Guild),
                            Field("Social", &T::Social),
                            Field("Shop", &T::Shop),
                            Field("Ads", &T::Ads),
                            Field("TouTiao", &T::TouTiao),
                            Field("IronSource", &T::IronSource),
                            Field("GuildIP", &T::GuildIP),
                            Field("GuildPort", &T::GuildPort),
                            Field("GuildMD5", &T::GuildMD5),
                            Field("CardSupplies", &T::CardSupplies)};
  }
};

// Request, answered by ReLoginResult; channel 1: the Id of the save the
// data cache holds.
struct ReLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("PlayerId", &ReLogin::PlayerId)}; }
};

// Answer of ReLogin: the save again, which replaces the data cache's.
struct ReLoginResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::GameData> Data;
  Vessa::DateTime ServerTime;
  std::int32_t RestProtectTimeSpan = 0;
  std::vector<std::shared_ptr<::Vavovi::Model::BattleNotifyItem>> BattleNotifyItems;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ReLoginResult;
    return Vessa::FieldList{Field("Data", &T::Data),
                            Field("ServerTime", &T::ServerTime),
                            Field("RestProtectTimeSpan", &T::RestProtectTimeSpan),
                            Field("BattleNotifyItems", &T::BattleNotifyItems)};
  }
};

// Request, answered by HeartBeatResult; channel 3. Latency is the mean of
// the connection's ten latency slots, in seconds.
struct HeartBeat final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float Latency = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Latency", &HeartBeat::Latency)}; }
};

struct HeartBeatResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;
  Vessa::NullableString GameResVersion;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ServerTime", &HeartBeatResult::ServerTime),
                            Field("GameResVersion", &HeartBeatResult::GameResVersion)};
  }
};

// Push: re-anchors the server clock.
struct ServerTimeUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime Time;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Time", &ServerTimeUpdateNotify::Time)}; }
};

// Push: the server ends the session. An unknown reason name reads as None.
struct KickedNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::KickedReasons Reason{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reason", &KickedNotify::Reason)}; }
};

}  // namespace Vavovi::Protocol
