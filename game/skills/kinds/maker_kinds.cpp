#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterMakerKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
