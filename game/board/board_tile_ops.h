#pragma once
// The board's own pops, goal collection, blast queue, scores, energy and
// queued placers behind what the attack areas and the spreading behaviours
// call (IBoardPieceOps). The board owns it through DudodBoard::PieceOps and
// it holds the board only by the board's life token: once the board has
// gone every call does nothing and answers a failed pop, no collection and
// no cells. Main thread only.
//
// The food placer and the seeded cell finder are built above the board (the
// tiles); whoever installs the ops hands them in. Without them a food
// placer places nothing and the finder finds nothing, as a board without
// ops would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/board_area_seams.h"

namespace Vavovi::Game {

class DudodBoard;

class BoardPieceOps final : public IBoardPieceOps {
public:
  // Queues and starts a food placer flying to cell (u, v) for `duration`.
  using FoodPlacer = std::function<void(DudodBoard&, std::int32_t u, std::int32_t v, float duration)>;
  // Up to `count` cells over the whole board meeting the condition, drawn
  // with the board's random.
  using CellFinder = std::function<std::vector<Int2>(DudodBoard&, std::int32_t count, const CellPredicate&)>;

  BoardPieceOps(DudodBoard& board, FoodPlacer foodPlacer, CellFinder cellFinder);

  // Puts new ops on the board unless it already has some (a tool's or a
  // test's are kept); answers the ops the board holds.
  static std::shared_ptr<IBoardPieceOps> Install(DudodBoard& board, FoodPlacer foodPlacer, CellFinder cellFinder);

  PopState PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                    bool queueRainbow, bool makeStack, bool skipDefend) override;
  PopState PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                         PopSiblingMode siblingMode) override;
  bool CollectPiece(const PiecePtr& piece) override;
  void QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                 BlastOptions option, std::int32_t power) override;
  void HandleCloseAreaScore(std::int32_t u, std::int32_t v) override;
  void FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) override;
  void AddRainbowPlacer() override;
  void AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) override;
  void AddTimerPopper(float seconds) override;
  void AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) override;
  std::vector<Int2> FindPositions(std::int32_t count, const CellPredicate& condition) override;

private:
  // The board while it lives, else null.
  DudodBoard* Board() const;

  DudodBoard* board_;
  std::weak_ptr<int> alive_;
  FoodPlacer foodPlacer_;
  CellFinder cellFinder_;
};

}  // namespace Vavovi::Game
