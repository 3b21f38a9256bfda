#pragma once
// The rarity of pets, cards, items and reward pools. Written by value name;
// wire and data files depend on the values: never renumber.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class RareValue : std::int32_t { Normal = 0, Rare = 1, Epic = 2, Legend = 3 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::RareValue)
