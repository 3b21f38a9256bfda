#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDishMovingKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
