/*
 * Keeps no copy: each call asks the global mapper, so later registrations are found.
 */
#include "game/view/tile_view/tile_view_seams.h"

#include "framework/reactive/rez_mapper.h"

namespace Vavovi::Game {

std::shared_ptr<IEffectActorManager> PieceEffectActors() {
  return Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>();
}

}  // namespace Vavovi::Game
