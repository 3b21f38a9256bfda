// The player's finger on the board: one step at a time from cell to cell,
// dispatched by the move area under the first cell to a swap, a drag or a
// line slide, and the lift of the finger.
#include <cstdlib>

#include "game/board/board_interactions.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Game {

using Infos::SpecialPieceType;
using Infos::UVMode;

namespace {

bool IsMoveAreaType(SpecialPieceType type) {
  return type == SpecialPieceType::SwapArea || type == SpecialPieceType::DragArea ||
         type == SpecialPieceType::LineArea;
}

// Cells come from replays too: distances are taken wide, so no coordinate
// overflows them.
std::int64_t AbsDiff(std::int32_t a, std::int32_t b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d < 0 ? -d : d;
}

// The distances along both axes must add up to exactly 1, so the same cell (0) and a diagonal
// neighbour (2) are both refused.
bool IsSibling(std::int32_t u1, std::int32_t v1, std::int32_t u2, std::int32_t v2) {
  return AbsDiff(u1, u2) + AbsDiff(v1, v2) == 1;
}

// Tells along which axis a step runs, whatever its length; a step that changes both coordinates or
// neither gives None. DoAreaLine checks the length itself.
UVMode GetUVMode(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) {
  if (vFrom == v && uFrom != u) return UVMode::U;
  if (uFrom == u && vFrom != v) return UVMode::V;
  return UVMode::None;
}

}  // namespace

// A board without a host counts as idle, so moves work there too.
bool DudodBoard::IsMoveIdle() const { return !MoveHost || MoveHost->IsIdle(); }

bool DudodBoard::IsMoveArea(std::int32_t u, std::int32_t v) const {
  return IsMoveAreaType(LayerArea().GetSpecialPieceType(u, v));
}

// Makes one step of the finger and returns whether its last part moved. False does not mean an
// untouched board: the vertical part of a diagonal step stays done when the horizontal part is
// refused.
bool DudodBoard::DoPieceMove(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) {
  // The horizontal part of a diagonal step starts again here.
  for (;;) {
    // Asked again for the second part of a diagonal step, as the first part may have ended the
    // idle state or changed the pieces.
    if (!HasLayers() || !IsMoveIdle() || Config.PieceMoveDisabled) return false;
    if (LayerUp().GetIsLocked(uFrom, vFrom) || LayerUp().GetIsLocked(u, v)) return false;
    // A diagonal step is made as two straight ones. (0,0) to (1,1) first calls this method for
    // (0,0) to (0,1), then loops with vFrom 1 for (0,1) to (1,1). The inner step is straight, so
    // the recursion goes one level deep.
    if (AbsDiff(uFrom, u) == 1 && AbsDiff(vFrom, v) == 1) {
      if (!DoPieceMove(uFrom, vFrom, uFrom, v)) return false;
      vFrom = v;
      continue;
    }
    break;
  }
  // The first step that succeeds fixes the kind of the whole move; later steps keep it whatever
  // area lies under their cells. A refused step leaves the kind as it was.
  SpecialPieceType kind = currentAreaMove_;
  if (kind == SpecialPieceType::None) kind = LayerArea().GetSpecialPieceType(uFrom, vFrom);
  bool moved = false;
  switch (kind) {
    case SpecialPieceType::LineArea: moved = DoAreaLine(uFrom, vFrom, u, v); break;
    case SpecialPieceType::DragArea: moved = DoAreaDrag(uFrom, vFrom, u, v); break;
    case SpecialPieceType::SwapArea: moved = DoAreaSwap(uFrom, vFrom, u, v); break;
    default: {
      // Outside the move areas this is a first gate only. DoAreaSwap judges the piece again: with
      // Attack_MoveDish a plain food passes here and is refused there, because moving dishes takes
      // energy pieces.
      const GamePlayAbility* ability = GamePlays::Ability().get();
      auto config = Infos::GameConfigInfo::Default();
      const DudodPiece* piece = LayerMain().GetPiece(uFrom, vFrom);
      const bool allowed =
          (ability && (ability->Attack_SwapPieceFreeByHp || ability->Attack_SwapPieceAllArea ||
                       ability->Attack_MoveDish)) ||
          (config && config->MoveDishBlast) ||
          (piece && piece->IsFloating() && config && config->CanMoveFloatingPiece);
      if (!allowed) return false;
      moved = DoAreaSwap(uFrom, vFrom, u, v);
      break;
    }
  }
  if (!moved) return false;
  // Counted once for each straight part, so a diagonal drag that succeeds adds 2.
  if (MoveHost) {
    if (Model::LevelStats* round = MoveHost->StatsRound()) ++round->PieceDragged;
    if (Model::LevelStats* level = MoveHost->StatsLevel()) ++level->PieceDragged;
  }
  isAreaPieceMoving_ = true;
  currentAreaMove_ = kind;
  return true;
}

// Records the swap and tells the host to begin it; no piece changes place here. While a record is
// pending, any further swap is refused.
bool DudodBoard::DoAreaSwap(std::int32_t uFrom, std::int32_t vFrom, std::int32_t uTo, std::int32_t vTo) {
  if (!HasLayers() || areaSwapInfo_) return false;
  if (!GetCanDrag(uFrom, vFrom, false) || !GetCanDrag(uTo, vTo, true)) return false;
  if (!IsSibling(uFrom, vFrom, uTo, vTo)) return false;
  // A recorded swap comes from outside: its target may lie off the board,
  // where an empty cell would otherwise pass as a drag target.
  if (!LayerMain().IsInBoardUV(uTo, vTo)) return false;
  const DudodPiece* piece = LayerMain().GetPiece(uFrom, vFrom);
  if (!piece) return false;
  const GamePlayAbility* ability = GamePlays::Ability().get();
  auto config = Infos::GameConfigInfo::Default();
  const bool moveDish = (ability && ability->Attack_MoveDish) || (config && config->MoveDishBlast);
  // With a move area the two ends are judged differently: the source needs an area piece of
  // whatever kind, the target must be a swap, drag or line area.
  const bool allowed = (ability && (ability->Attack_SwapPieceAllArea || ability->Attack_SwapPieceFreeByHp)) ||
                       (moveDish && piece->IsEnergyPiece()) || piece->IsFloating() ||
                       (LayerArea().GetPiece(uFrom, vFrom) && IsMoveArea(uTo, vTo));
  if (!allowed) return false;
  areaSwapInfo_ = AreaSwapInfo{uFrom, vFrom, uTo, vTo};
  if (MoveHost) MoveHost->EnterSwapBegin();
  return true;
}

bool DudodBoard::DoAreaDrag(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) {
  if (!HasLayers()) return false;
  BoardLayer& area = LayerArea();
  if (!areaDragInfo_) {
    if (!area.GetPiece(uFrom, vFrom) || area.GetSpecialPieceType(u, v) != SpecialPieceType::DragArea) return false;
    // Noted before the checks below, so a first step they refuse still binds the drag to this
    // cell, and the next step has to start from it.
    areaDragInfo_ = AreaDragInfo{uFrom, vFrom};
  } else if (areaDragInfo_->DraggingU != uFrom || areaDragInfo_->DraggingV != vFrom) {
    return false;
  }
  if (area.GetSpecialPieceType(u, v) != SpecialPieceType::DragArea || !CanPieceAreaMove_Std(uFrom, vFrom, u, v))
    return false;
  BoardLayer& main = LayerMain();
  if (!main.GetPiece(uFrom, vFrom) || !main.GetPiece(u, v)) return false;
  // Both pieces are picked up before either is set down, so neither lands on a cell that still
  // holds the other.
  PiecePtr dragged = main.PickPiece(uFrom, vFrom);
  PiecePtr other = main.PickPiece(u, v);
  main.SetPiece(u, v, dragged, true, Engine::Ease::Linear, 0.1f, 0, false, nullptr);
  main.SetPiece(uFrom, vFrom, other, true, Engine::Ease::Linear, 0.05f, 0, false, nullptr);
  // The record follows the dragged piece: after (0,0) to (1,0) the next step must start at (1,0).
  areaDragInfo_ = AreaDragInfo{u, v};
  return true;
}

bool DudodBoard::DoAreaLine(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) {
  if (!HasLayers()) return false;
  const UVMode mode = GetUVMode(uFrom, vFrom, u, v);
  // The first step finds the line through its cell and refuses it if a blocking piece stands
  // anywhere in it. Later steps reuse that line and need only the same direction, not a cell
  // inside it.
  if (!areaLineInfo_) {
    if (!LayerArea().GetPiece(uFrom, vFrom)) return false;
    std::optional<AreaLineSpan> span = LineArea_GetPieceLines(mode, uFrom, vFrom);
    if (!span) return false;
    for (std::int32_t i = 0; i < span->Count(); ++i) {
      const DudodPiece* p = LayerMain().GetPiece(span->CellU(i), span->CellV(i));
      if (p && p->BlockPiece()) return false;
    }
    // Stored before the length of the step is checked: a first step of two cells is refused but
    // leaves a line with Offset 0.
    areaLineInfo_ = AreaLineInfo{*span, uFrom, vFrom, 0};
  } else if (mode != areaLineInfo_->Span.Direction) {
    return false;
  }
  const std::int64_t wide = mode == UVMode::V   ? static_cast<std::int64_t>(v) - vFrom
                           : mode == UVMode::U ? static_cast<std::int64_t>(u) - uFrom
                                               : 0;
  if (wide != 1 && wide != -1) return false;
  const std::int32_t step = static_cast<std::int32_t>(wide);
  // Offset is the net slide that FinishAreaLine may have to take back: right, right, left gives 1
  // + 1 - 1 = 1.
  areaLineInfo_->Offset += step;
  LineArea_Move(areaLineInfo_->Span, step);
  return true;
}

bool DudodBoard::CanPieceAreaMove_Std(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return false;
  const DudodPiece* a = LayerMain().GetPiece(uFrom, vFrom);
  const DudodPiece* b = LayerMain().GetPiece(u, v);
  if (!a || !b || !a->Info().CanDrag || !b->Info().CanDrag) return false;
  return !LayerUp().GetBlockStickUp(uFrom, vFrom) && !LayerUp().GetBlockStickUp(u, v);
}

std::optional<AreaLineSpan> DudodBoard::LineArea_GetPieceLines(UVMode mode, std::int32_t u, std::int32_t v) const {
  switch (mode) {
    case UVMode::V: return LineArea_GetPieceLines_Vert(u, v);
    case UVMode::U: return LineArea_GetPieceLines_Hori(u, v);
    default: return std::nullopt;
  }
}

std::optional<AreaLineSpan> DudodBoard::LineArea_GetPieceLines_Hori(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return std::nullopt;
  AreaLineSpan span{u, v, u, v, UVMode::U};
  const std::int32_t width = LayerMain().SizeU();
  // The walk to the left starts on the cell itself, the one to the right beside it. If the cell is
  // no move area the left walk ends at once, yet the cell stays in the span and the right side is
  // still searched.
  for (std::int32_t i = u; i >= 0 && i < width && IsMoveArea(i, v); --i) span.UFrom = i;
  for (std::int32_t i = u + 1; i >= 0 && i < width && IsMoveArea(i, v); ++i) span.UTo = i;
  // A line of one cell has nowhere to slide.
  if (span.UFrom == span.UTo) return std::nullopt;
  return span;
}

std::optional<AreaLineSpan> DudodBoard::LineArea_GetPieceLines_Vert(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return std::nullopt;
  AreaLineSpan span{u, v, u, v, UVMode::V};
  const std::int32_t height = LayerMain().SizeV();
  for (std::int32_t i = v; i >= 0 && i < height && IsMoveArea(u, i); --i) span.VFrom = i;
  for (std::int32_t i = v + 1; i >= 0 && i < height && IsMoveArea(u, i); ++i) span.VTo = i;
  if (span.VFrom == span.VTo) return std::nullopt;
  return span;
}

// Turns the line by one cell, the piece at the end going round to the other end: "abcd" becomes
// "dabc" for 1 and "bcda" for -1.
void DudodBoard::LineArea_Move(const AreaLineSpan& span, std::int32_t offset) {
  if (!HasLayers() || (offset != 1 && offset != -1)) return;
  BoardLayer& main = LayerMain();
  const std::int32_t count = span.Count();
  // A span outside the layer (stored before a resize) moves nothing.
  if (count < 2 || !main.IsInBoardUV(span.CellU(0), span.CellV(0)) ||
      !main.IsInBoardUV(span.CellU(count - 1), span.CellV(count - 1)))
    return;
  linePieces_.clear();
  // The whole line is lifted before anything is set down, since each target is another piece's old
  // cell. Holes are kept as null to hold their place in the order.
  for (std::int32_t i = 0; i < count; ++i) linePieces_.push_back(main.PickPiece(span.CellU(i), span.CellV(i)));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t target = offset < 0 ? (i == 0 ? count - 1 : i - 1) : (i == count - 1 ? 0 : i + 1);
    // Nothing is set for a hole; its target was emptied by the lifting above, so the hole travels
    // along with the pieces.
    if (linePieces_[static_cast<std::size_t>(i)])
      main.SetPiece(span.CellU(target), span.CellV(target), linePieces_[static_cast<std::size_t>(i)], true,
                    Engine::Ease::Linear, 0.07f, 0, false, nullptr);
  }
  linePieces_.clear();
}

// A swap needs nothing at the lift, as the host was told when it was recorded.
void DudodBoard::FinishPieceMove() {
  switch (currentAreaMove_) {
    case SpecialPieceType::LineArea: FinishAreaLine(); break;
    case SpecialPieceType::DragArea:
      if (MoveHost) MoveHost->FinishStep();
      break;
    default: break;
  }
}

void DudodBoard::FinishAreaLine() {
  if (!areaLineInfo_ || !HasLayers()) return;
  if (areaLineInfo_->Offset != 0) {
    // The line stays where it was slid only if the layer now has a match. The records are then
    // left in place, and the host takes over.
    std::unique_ptr<IPieceMatchCollection> matches = LayerMain().CalculateMatches();
    if (matches && matches->HasPop()) {
      if (MoveHost) MoveHost->FinishStep();
      return;
    }
    const AreaLineSpan span = areaLineInfo_->Span;
    const std::int32_t offset = areaLineInfo_->Offset;
    // Slides back one cell at a time, as LineArea_Move takes no longer offset: an Offset of 2
    // gives two slides of -1.
    for (std::int32_t i = 0; i < std::abs(offset); ++i) LineArea_Move(span, offset > 0 ? -1 : 1);
  }
  ClearAreaInfos();
}

}  // namespace Vavovi::Game
