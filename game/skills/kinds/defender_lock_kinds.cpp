#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderLockKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
