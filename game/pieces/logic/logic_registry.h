#pragma once
// Registers the factory of every piece behaviour of game/pieces for its kind.
// The board attaches behaviours from a piece's row only for kinds with a
// factory, so whatever starts a battle (the battle view, a headless harness,
// a tool) calls this once before the first board is filled. Calling it again
// registers the same factories again, which changes nothing.
namespace Vavovi::Game::PieceLogic {

void RegisterPieceLogics();

}  // namespace Vavovi::Game::PieceLogic
