#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderSupportKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
