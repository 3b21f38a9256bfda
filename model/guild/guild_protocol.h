#pragma once
// The messages of the guild-server connection: eight requests, two results
// and three pushes. Each is named on the wire by its full type name, the
// packet's key. Requests answered without data get the framework's
// EmptyResult. The guild server depends on the field order and the wire
// names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/guild/guild_messages.h"

namespace Vavovi::GuildProtocol {

// Sent after each connection and reconnection; answered by GuildLoginResult.
// The client sends PlayerName and ClientVersion null.
struct GuildLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  Vessa::NullableString GuildId;
  Vessa::NullableString ClientVersion;
  Vessa::DateTime Time;  // the server time delivered with the guild address
  Vessa::NullableString MD5;  // the login digest delivered with it

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildLogin;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),           Field("PlayerName", &T::PlayerName),
                            Field("GuildId", &T::GuildId),             Field("ClientVersion", &T::ClientVersion),
                            Field("Time", &T::Time),                   Field("MD5", &T::MD5)};
  }
};

// A login that joins a guild; never sent by this client.
struct GuildJoinLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString ClientVersion;
  Vessa::DateTime Time;
  Vessa::NullableString MD5;
  Vessa::NullableString GuildId;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildJoinLogin;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId), Field("ClientVersion", &T::ClientVersion),
                            Field("Time", &T::Time), Field("MD5", &T::MD5), Field("GuildId", &T::GuildId)};
  }
};

// A login that creates a guild; never sent by this client.
struct GuildCreateLogin final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString ClientVersion;
  Vessa::DateTime Time;
  Vessa::NullableString MD5;
  Vessa::NullableString GuildName;
  Vessa::NullableString GuildDescription;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildCreateLogin;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),   Field("ClientVersion", &T::ClientVersion),
                            Field("Time", &T::Time),           Field("MD5", &T::MD5),
                            Field("GuildName", &T::GuildName), Field("GuildDescription", &T::GuildDescription)};
  }
};

// The answer to the three logins: the guild's whole message list.
struct GuildLoginResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> Messages;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Messages", &GuildLoginResult::Messages)}; }
};

// Push: a new message, or one that replaces the held message with its Id.
struct GuildMessageAddedNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildMessageItem> Message;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Message", &GuildMessageAddedNotify::Message)}; }
};

// Push: the message with this Id was removed.
struct GuildMessageRemovedNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Id", &GuildMessageRemovedNotify::Id)}; }
};

struct AddGuildChatMessage final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Message;  // never empty from this client

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Message", &AddGuildChatMessage::Message)}; }
};

struct AddGuildReplayMessage final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ReplayStorageId;  // StorageId of the shared battle report

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("ReplayStorageId", &AddGuildReplayMessage::ReplayStorageId)};
  }
};

struct AddGuildCardRequestMessage final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString CardRequestId;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("CardRequestId", &AddGuildCardRequestMessage::CardRequestId)};
  }
};

struct RemoveGuildMessage final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Id", &RemoveGuildMessage::Id)}; }
};

// Every tenth second on channel 3 while connected.
struct GuildHeartBeat final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float Latency = 0;  // the game connection's average reply time in seconds

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Latency", &GuildHeartBeat::Latency)}; }
};

struct GuildHeartBeatResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;
  Vessa::NullableString GameResVersion;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("ServerTime", &GuildHeartBeatResult::ServerTime),
                            Vessa::Field("GameResVersion", &GuildHeartBeatResult::GameResVersion)};
  }
};

// Push without data: supplied cards wait to be collected from the game server.
struct GuildReceiveCardSupplyNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

}  // namespace Vavovi::GuildProtocol
