#pragma once
// Whether a game system is enabled. Wire and data files depend on the field
// order, the wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct GameSystemConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  GameSystemEnum Type{};
  bool IsEnable = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Type", &GameSystemConfig::Type), Field("IsEnable", &GameSystemConfig::IsEnable)};
  }
};

}  // namespace Vavovi::Model
