#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterStickAttackKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
