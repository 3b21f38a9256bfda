#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterBlastKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
