#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterReplaceFoodKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
