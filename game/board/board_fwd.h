#pragma once
// Forward declarations of the board's widely used types.
namespace Vavovi::Game {
class DudodBoard;
class DudodPiece;
class BoardLayer;
class DudodPieceLogic;
class IDynamicPiece;
class IPieceView;
class IBoardView;
class ILevelGoal;
class GamePlayAbility;
class GamePlays;
}  // namespace Vavovi::Game

namespace Vavovi::GameSetups {
class DudodGameSetup;
}  // namespace Vavovi::GameSetups

namespace Vavovi::Game::PieceActions {
class PieceActionItem;
}  // namespace Vavovi::Game::PieceActions
