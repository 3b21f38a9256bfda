#pragma once
// The hotpot records that the core records hold: a hotpot as it sits in a
// cooking slot (granted hotpots are listed in this form) and the rarity
// rates of random hotpots. Wire and data files depend on the field order
// and the enumerator values: never reorder or renumber.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/linked_records.h"

namespace Vavovi::Model {

enum class HotpotSlotStates : std::int32_t { Empty = 0, SlotOpening = 1, HasHotpot = 2, HotpotLost = 3 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::HotpotSlotStates)

namespace Vavovi::Model {

struct HotpotSlotItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  HotpotSlotStates State{};
  Vessa::NullableString Hotpot;  // key of a HotpotInfo
  std::int32_t Rank = 0;
  std::int32_t Duration = 0;
  bool Protection = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("State", &HotpotSlotItem::State), Field("Hotpot", &HotpotSlotItem::Hotpot),
                            Field("Rank", &HotpotSlotItem::Rank), Field("Duration", &HotpotSlotItem::Duration),
                            Field("Protection", &HotpotSlotItem::Protection)};
  }

  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotObject() const {
    return ModelData::GetObject<Target>(Hotpot);
  }
};

struct HotpotRareConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float HotpotRate_N = 0;
  float HotpotRate_R = 0;
  float HotpotRate_SR = 0;
  float HotpotRate_SSR = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("HotpotRate_N", &HotpotRareConfig::HotpotRate_N),
                            Field("HotpotRate_R", &HotpotRareConfig::HotpotRate_R),
                            Field("HotpotRate_SR", &HotpotRareConfig::HotpotRate_SR),
                            Field("HotpotRate_SSR", &HotpotRareConfig::HotpotRate_SSR)};
  }
};

}  // namespace Vavovi::Model
