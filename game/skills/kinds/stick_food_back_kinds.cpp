#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterStickFoodBackKind(SkillKindBuilders &) {}

} // namespace Vavovi::Game
