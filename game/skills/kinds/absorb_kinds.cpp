#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterAbsorbKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
