#include "game/view/screens/defence_layout.h"

namespace Vavovi::Game {

bool DefenseTowersModified(bool requiresTowers, const std::vector<DefenceCell>& pieces,
                           const std::vector<DefenceCell>& recorded) {
  if (requiresTowers) return true;
  if (pieces.size() > recorded.size()) return true;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i] != recorded[i]) return true;
  return false;
}

}  // namespace Vavovi::Game
