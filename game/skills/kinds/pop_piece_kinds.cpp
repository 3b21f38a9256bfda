/*
 * Registers nothing: the builder table passed in comes back unchanged.
 */
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopPieceKinds(SkillKindBuilders &) {}

} // namespace Vavovi::Game
