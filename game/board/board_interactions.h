#pragma once
// The player's moves on the board besides the stick (area swaps, drags and
// line slides), limited pieces, collecting at the bottom and tapped pieces:
// their records, and the seam through which they reach the turn machine,
// the pops, scores, stick, goal and views, which live elsewhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"
#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Model {
struct LevelStats;
}

namespace Vavovi::Game {

class IPieceMatchCollection;
class IBoardFillRules;

// The two cells of a pending swap.
struct AreaSwapInfo {
  std::int32_t UFrom = 0;
  std::int32_t VFrom = 0;
  std::int32_t UTo = 0;
  std::int32_t VTo = 0;
};

// The cell where the dragged piece now is.
struct AreaDragInfo {
  std::int32_t DraggingU = 0;
  std::int32_t DraggingV = 0;
};

// First and last cell of a line of move areas (first <= last).
struct AreaLineSpan {
  std::int32_t UFrom = 0;
  std::int32_t VFrom = 0;
  std::int32_t UTo = 0;
  std::int32_t VTo = 0;
  Infos::UVMode Direction = Infos::UVMode::None;
  std::int32_t Count() const { return Direction == Infos::UVMode::U ? UTo - UFrom + 1 : VTo - VFrom + 1; }
  std::int32_t CellU(std::int32_t i) const { return Direction == Infos::UVMode::U ? UFrom + i : UFrom; }
  std::int32_t CellV(std::int32_t i) const { return Direction == Infos::UVMode::U ? VFrom : VFrom + i; }
  // The pieces of the span's cells in order, null for an empty cell, read
  // from the layer at the call; a None span has no cell.
  std::vector<DudodPiece*> GetPieces(const BoardLayer& layer) const;
  // Empties `list`, then lifts the span's pieces off the layer into it, one
  // entry per cell (null for an empty one).
  void PickUpAndFillPieces(BoardLayer& layer, std::vector<std::shared_ptr<DudodPiece>>& list) const;
};

struct AreaLineInfo {
  AreaLineSpan Span;
  std::int32_t UFrom = 0;
  std::int32_t VFrom = 0;
  // Net cells slid so far, positive toward the span's end.
  std::int32_t Offset = 0;
};

// What the moves and interactions call of the rest of the game. Every
// operation is one step of its own subsystem; the board calls them in the
// order its rules give.
class IBoardMoveHost {
public:
  virtual ~IBoardMoveHost() = default;

  // Turn machine.
  virtual bool IsIdle() = 0;
  // SwapBegin with no delay, phase FirstStep.
  virtual void EnterSwapBegin() = 0;
  // GameResult after 1.5 s.
  virtual void EnterGameResult() = 0;
  virtual void FinishStep() = 0;

  // The counters of this step and of the game; null: nothing counted.
  virtual Model::LevelStats* StatsRound() = 0;
  virtual Model::LevelStats* StatsLevel() = 0;

  // Pops and scores.
  // PopPiece(piece, Normal, ByPiece, true, false, true, false).
  virtual void PopPiece(const std::shared_ptr<DudodPiece>& piece) = 0;
  virtual void QueueEnergyPiece(std::int32_t u, std::int32_t v, const Vessa::NullableString& hintTypeId) = 0;
  // Scores the run the collection's PopOneStep has just popped.
  virtual void HandleMatchPopScore(IPieceMatchCollection& matches) = 0;
  virtual void IncreaseCombo() = 0;
  // The named ability's cost in buff hit points.
  virtual void HandleReduceBuffHp(std::string_view ability) = 0;

  // Stick.
  virtual bool StickContainsTypeId(const std::string& typeId) = 0;
  virtual void StickPopBackEffect() = 0;
  virtual void StickPopPieceByTypeId(const std::string& typeId) = 0;

  // The level goal takes a collected piece; `winResult` is called when the
  // goal is met, possibly later.
  virtual bool GoalHandleCollect(DudodPiece& piece, std::function<void()> winResult) = 0;

  // Views and HUD.
  virtual void ShowAbilityOrigin(std::string_view ability) = 0;
  virtual void PlayComboSound() = 0;
  virtual void ShowCombo(std::int32_t count) = 0;
  virtual void CancelTutorialHighlight(Infos::LayerId layer) = 0;
};

// The refill's limited-piece and collecting rules answered by the board's
// own (DudodBoard::RequestLimitedPiece and CollectPiece).
std::shared_ptr<IBoardFillRules> MakeBoardInteractionFillRules();

}  // namespace Vavovi::Game
