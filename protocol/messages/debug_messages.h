#pragma once
// Statistics events, automatic error reports and the development debug
// window's requests. Each record's fields are its wire body: the binary
// encoding binds their order, JSON and BSON their names; never reorder or
// rename.
//
// The debug requests (DebugAddHotpot, DebugAddBattleNotify,
// DebugSetCurrency) are records only: nothing in a release build may send
// one. Their sender belongs to a development window that is not built yet;
// when it is, it must stay out of release builds.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/currency_records.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"

namespace Vavovi::Protocol {

// ---- statistics ----

// One entry of a statistics action's property map.
struct StatEventParameter final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString Value;  // the value's own text form; null for a null value

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &StatEventParameter::Name), Field("Value", &StatEventParameter::Value)};
  }
};

// Answered by the framework's EmptyResult.
struct AddStatEvent final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Channel;  // "default" for plain statistics actions
  Vessa::NullableString EventKey;
  std::vector<std::shared_ptr<StatEventParameter>> Parameters;  // in the property map's order

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AddStatEvent;
    return Vessa::FieldList{Field("Channel", &T::Channel), Field("EventKey", &T::EventKey),
                            Field("Parameters", &T::Parameters)};
  }
};

// ---- error reports ----

struct DebugClientError final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Operator;
  Vessa::NullableString AppVersion;
  Vessa::NullableString ResUrl;
  Vessa::NullableString Error;
  Vessa::NullableString Detial;  // the stack trace; the wire spells it so

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DebugClientError;
    return Vessa::FieldList{Field("Operator", &T::Operator), Field("AppVersion", &T::AppVersion),
                            Field("ResUrl", &T::ResUrl), Field("Error", &T::Error), Field("Detial", &T::Detial)};
  }
};

struct DebugClientErrorResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// ---- development debug window (never sent by a release build) ----

struct DebugAddHotpot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Hotpot;  // key of a HotpotInfo
  std::int32_t Duration = 0;     // cooking time in seconds

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Hotpot", &DebugAddHotpot::Hotpot), Field("Duration", &DebugAddHotpot::Duration)};
  }

  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotObject() const {
    return Model::ModelData::GetObject<Target>(Hotpot);
  }
};

struct DebugAddHotpotResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("ServerTime", &DebugAddHotpotResult::ServerTime)}; }
};

struct DebugAddBattleNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleNotifyItem> Notify;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Notify", &DebugAddBattleNotify::Notify)}; }
};

struct DebugAddBattleNotifyResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct DebugSetCurrency final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::CurrencyTypes Type{};
  std::int32_t Value = 0;  // the amount to set

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Type", &DebugSetCurrency::Type), Field("Value", &DebugSetCurrency::Value)};
  }
};

struct DebugSetCurrencyResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

}  // namespace Vavovi::Protocol
