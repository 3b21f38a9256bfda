#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderDishKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
