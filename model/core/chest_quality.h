#pragma once
// The quality of a chest or chest-like reward, which picks its picture.
// Written by value name; wire and data files depend on the values: never
// renumber.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class ChestQuality : std::int32_t {
  Quality1 = 0,
  Quality2 = 1,
  Quality3 = 2,
  Quality4 = 3,
  Quality5 = 4,
  Ring = 5,
  Gold = 6,
  Vitality = 7,
  Diamond = 8,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::ChestQuality)
