#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDishKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
