#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterBuffStickKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
