/*
 * Declares six message records, each pairing its data members with a static Fields() list of wire
 * names and member pointers. Generic code reads a message through that list, so a member left out
 * of it stays invisible there. The type macros here are matched by the definitions in
 * player_name_messages.cpp.
 */
#pragma once
// The player's name and brief, and the server's notices.
// Packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Protocol {

struct SetPlayerName final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;

  // Static and constexpr because the field count is taken from decltype(T::Fields()) at compile
  // time, without an object.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &SetPlayerName::Name)};
  }
};

// IsSuccessed starts as false, so a result that nobody filled in reads as not successful.
struct SetPlayerNameResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool IsSuccessed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("IsSuccessed", &SetPlayerNameResult::IsSuccessed)};
  }
};

struct PlayerNameUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString PubId;

  static constexpr auto Fields() {
    using Vessa::Field;
    // Name goes before PubId; swapping the entries changes the packet even if the members stay
    // where they are.
    return Vessa::FieldList{Field("Name", &PlayerNameUpdateNotify::Name),
                            Field("PubId", &PlayerNameUpdateNotify::PubId)};
  }
};

struct GameHeadlineMessageNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime Time;
  Vessa::NullableString Message;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Time", &GameHeadlineMessageNotify::Time),
                            Field("Message", &GameHeadlineMessageNotify::Message)};
  }
};

// Stats is null until assigned. It points to a model record, so the model types must be registered
// before this message is used.
struct PlayerBriefUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerBriefInfo> Stats;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Stats", &PlayerBriefUpdateNotify::Stats)};
  }
};

struct ServerHeadUpMessageNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Message;

  static constexpr auto Fields() {
    using Vessa::Field;
    // Carries text alone, unlike GameHeadlineMessageNotify, which puts a Time before its Message.
    return Vessa::FieldList{Field("Message", &ServerHeadUpMessageNotify::Message)};
  }
};

}  // namespace Vavovi::Protocol
