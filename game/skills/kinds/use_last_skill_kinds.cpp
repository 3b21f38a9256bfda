#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterUseLastSkillKind(SkillKindBuilders &) {}

} // namespace Vavovi::Game
