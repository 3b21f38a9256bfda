#include "game/view/tile_view/tile_view_seams.h"

namespace Vavovi::Game {
namespace {
std::weak_ptr<IPieceEffectActors>& ActorsSlot() {
  static std::weak_ptr<IPieceEffectActors> actors;
  return actors;
}
}  // namespace

void SetPieceEffectActors(const std::shared_ptr<IPieceEffectActors>& actors) { ActorsSlot() = actors; }
std::shared_ptr<IPieceEffectActors> PieceEffectActors() { return ActorsSlot().lock(); }

}  // namespace Vavovi::Game
