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
#include "model/core/model_status_codes.h"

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
    return std::tuple{Field("PlayerId", &GameLogin::PlayerId), Field("ClientVersion", &GameLogin::ClientVersion),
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
    return std::tuple{Field("PlayerId", &DebugLogin::PlayerId), Field("ClientVersion", &DebugLogin::ClientVersion)};
  }
};

// Request, answered by ReLoginResult; channel 1: the Id of the save the
// data cache holds.
struct ReLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;

  static constexpr auto Fields() { return std::tuple{Vessa::Field("PlayerId", &ReLogin::PlayerId)}; }
};

// Request, answered by HeartBeatResult; channel 3. Latency is the mean of
// the connection's ten latency slots, in seconds.
struct HeartBeat final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float Latency = 0;

  static constexpr auto Fields() { return std::tuple{Vessa::Field("Latency", &HeartBeat::Latency)}; }
};

struct HeartBeatResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;
  Vessa::NullableString GameResVersion;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("ServerTime", &HeartBeatResult::ServerTime),
                      Field("GameResVersion", &HeartBeatResult::GameResVersion)};
  }
};

// Push: re-anchors the server clock.
struct ServerTimeUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime Time;

  static constexpr auto Fields() { return std::tuple{Vessa::Field("Time", &ServerTimeUpdateNotify::Time)}; }
};

// Push: the server ends the session. An unknown reason name reads as None.
struct KickedNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::KickedReasons Reason{};

  static constexpr auto Fields() { return std::tuple{Vessa::Field("Reason", &KickedNotify::Reason)}; }
};

}  // namespace Vavovi::Protocol
