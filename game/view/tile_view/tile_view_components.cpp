/*
 * Enters PieceComponent in the given registry, so that a lookup by that string creates one.
 */
#include "game/view/tile_view/tile_view_components.h"

#include "game/view/tile_view/tile_view.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {
void RegisterTileViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<PieceComponent>("PieceComponent");
}
}  // namespace Vavovi::Game
