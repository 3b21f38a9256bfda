#pragma once
// Why a rewarded advert is being watched. Nine values are declared without
// names, so they carry neutral names by number (see docs/model.md,
// "Choices"). Written by value name; data files depend on the values: never
// renumber.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class WatchAdIntent : std::int32_t {
  Intent0 = 0, Intent1 = 1, Intent2 = 2, Intent3 = 3, Intent4 = 4, Intent5 = 5, Intent6 = 6, Intent7 = 7,
  Intent8 = 8,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::WatchAdIntent)
