#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopShapeKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
