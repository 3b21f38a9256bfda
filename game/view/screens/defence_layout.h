#pragma once
// Whether the defence editor's layout differs from the one it was opened
// with.
#include <cstdint>
#include <utility>
#include <vector>

namespace Vavovi::Game {

using DefenceCell = std::pair<std::int32_t, std::int32_t>;  // (U, V)

// True when the setup requires towers; else when any editable piece stands
// on another cell than the one recorded at the same index. More pieces than
// recorded cells cannot match the recorded layout, so that counts as
// modified instead of reading past the recorded list.
bool DefenseTowersModified(bool requiresTowers, const std::vector<DefenceCell>& pieces,
                           const std::vector<DefenceCell>& recorded);

}  // namespace Vavovi::Game
