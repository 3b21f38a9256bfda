#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderPlacingKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
