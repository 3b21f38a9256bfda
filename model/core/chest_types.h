#pragma once
// The player's chest kinds: which chest a chest request opens and which of
// the save's chests a chest push replaces. Written by value name; wire and
// data files depend on the numbers: never renumber or rename one.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class ChestTypes : std::int32_t {
  None = 0,
  Timer = 1,
  Challenge = 2,
  GoldBuying = 3,
  Ring = 4,
  Level = 5,
  Guild = 6,
  GuildAdventure = 7,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::ChestTypes)
