/*
 * Keeps one program-wide, non-owning reference to the behaviour host: its owner must keep it
 * alive, or PieceBehaviourHost answers null.
 */
#include "game/tiles/logic/behaviour_host.h"

namespace Vavovi::Game::PieceLogic {

namespace {
std::weak_ptr<IPieceBehaviourHost>& Slot() {
  static std::weak_ptr<IPieceBehaviourHost> host;
  return host;
}
}  // namespace

void SetPieceBehaviourHost(const std::shared_ptr<IPieceBehaviourHost>& host) { Slot() = host; }
std::shared_ptr<IPieceBehaviourHost> PieceBehaviourHost() { return Slot().lock(); }

}  // namespace Vavovi::Game::PieceLogic
