/*
 * Passes pops, goal collection, queued dishes, close-area scores, energy and placers on to a board
 * that may already have been destroyed. Each request first asks Board() for the board, which is
 * null once the life token has expired, and then checks for the part it needs: Sides for energy,
 * PieceActions for the rainbow, dish and timer placers, the handed-in functions for food and cell
 * search. A request that lacks one of these ends there, so callers need no checks of their own.
 */
#include "game/board/board_tile_ops.h"

#include <string>
#include <utility>

#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/origin_position_types.h"

namespace Vavovi::Game {

namespace {

// The close-area hand-overs fly from the stick on the player's side.
constexpr OriginPositionTypes kFrom = OriginPositionTypes::Stick;
constexpr Model::PlayerSides kSide = Model::PlayerSides::MySide;

}  // namespace

// Only a weak reference to the token is taken, so these ops never keep the board looking alive.
// The raw pointer beside it dangles after the board's end and must be read through Board() alone.
BoardPieceOps::BoardPieceOps(DudodBoard& board, FoodPlacer foodPlacer, CellFinder cellFinder)
    : board_(&board), alive_(board.AreasLifeToken), foodPlacer_(std::move(foodPlacer)),
      cellFinder_(std::move(cellFinder)) {}

std::shared_ptr<IBoardPieceOps> BoardPieceOps::Install(DudodBoard& board, FoodPlacer foodPlacer,
                                                       CellFinder cellFinder) {
  // When the board already has ops, the two functions passed in are dropped unused, even if the
  // existing ops were built without any.
  if (!board.PieceOps)
    board.PieceOps = std::make_shared<BoardPieceOps>(board, std::move(foodPlacer), std::move(cellFinder));
  return board.PieceOps;
}

DudodBoard* BoardPieceOps::Board() const { return alive_.expired() ? nullptr : board_; }

PopState BoardPieceOps::PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode,
                                 bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
  DudodBoard* board = Board();
  if (!board || !piece) return PopState::GetFailed();
  return board->PopPiece(piece, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
}

PopState BoardPieceOps::PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                                      PopSiblingMode siblingMode) {
  // The layer belongs to the board: once the board is gone it may be too.
  if (!Board()) return PopState::GetFailed();
  return layer.PopPiece(u, v, intent, siblingMode);
}

bool BoardPieceOps::CollectPiece(const PiecePtr& piece) {
  DudodBoard* board = Board();
  return board && board->CollectPiece(piece);
}

void BoardPieceOps::QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v,
                              Infos::DishTypes dishType, BlastOptions option, std::int32_t power) {
  if (DudodBoard* board = Board()) board->QueueDish(fromTypeId, u, v, dishType, option, power);
}

void BoardPieceOps::HandleCloseAreaScore(std::int32_t u, std::int32_t v) {
  if (DudodBoard* board = Board()) board->HandleCloseAreaScore(u, v);
}

void BoardPieceOps::FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) {
  DudodBoard* board = Board();
  if (!board || !piece || !board->Sides) return;
  board->Sides->AniFillEnergyByFood(side, *piece, 1, true, nullptr, 0.6f);
}

void BoardPieceOps::AddRainbowPlacer() {
  DudodBoard* board = Board();
  if (!board || !board->PieceActions) return;
  board->PieceActions->CreatePlacerRainbow(*board, kFrom, kSide, Model::AreaModes::All, 1, std::string());
}

void BoardPieceOps::AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) {
  DudodBoard* board = Board();
  if (!board || !board->PieceActions) return;
  board->PieceActions->CreatePlacerDish(*board, kFrom, kSide, Model::AreaModes::All, dishType,
                                        std::string(typeHint));
}

void BoardPieceOps::AddTimerPopper(float seconds) {
  DudodBoard* board = Board();
  if (!board || !board->PieceActions) return;
  board->PieceActions->CreatePopperTimer(*board, kFrom, kSide, seconds);
}

void BoardPieceOps::AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) {
  DudodBoard* board = Board();
  // An empty std::function throws when called, so ops installed without a food placer must stop
  // here.
  if (!board || !foodPlacer_) return;
  foodPlacer_(*board, u, v, duration);
}

std::vector<Int2> BoardPieceOps::FindPositions(std::int32_t count, const CellPredicate& condition) {
  DudodBoard* board = Board();
  // Zero or negative counts and an empty condition are answered here, so the finder is called only
  // with a positive count and a condition it can run.
  if (!board || !cellFinder_ || !condition || count <= 0) return {};
  return cellFinder_(*board, count, condition);
}

}  // namespace Vavovi::Game
