#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopPositionKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
