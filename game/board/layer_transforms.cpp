// Rotations, direction moves, shuffles, borders and the magic-item pops of
// one layer.
#include "game/board/layer_transforms.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_interactions.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

using Infos::DirectionType;
using Infos::RotationModes;

// v grows downward, so Up is v - 1.
Int2 DirectionOffset(DirectionType direction) {
  switch (direction) {
    case DirectionType::Dir_Up: return {0, -1};
    case DirectionType::Dir_Down: return {0, 1};
    case DirectionType::Dir_Left: return {-1, 0};
    case DirectionType::Dir_Right: return {1, 0};
    default: return {0, 0};
  }
}

DirectionType OppositeDirection(DirectionType direction) {
  switch (direction) {
    case DirectionType::Dir_Up: return DirectionType::Dir_Down;
    case DirectionType::Dir_Down: return DirectionType::Dir_Up;
    case DirectionType::Dir_Left: return DirectionType::Dir_Right;
    case DirectionType::Dir_Right: return DirectionType::Dir_Left;
    default: return DirectionType::None;
  }
}

namespace {

// Rings counted from the centre of the 8 x 8 board, 1 to 4.
std::int32_t Ring(std::int32_t u, std::int32_t v) {
  // Bounds are inclusive and the squares are tried from the inside out: (2, 4) misses 3 to 4, fits
  // 2 to 5 and gets ring 2.
  auto within = [&](std::int32_t lo, std::int32_t hi) { return u >= lo && u <= hi && v >= lo && v <= hi; };
  if (within(3, 4)) return 1;
  if (within(2, 5)) return 2;
  if (within(1, 6)) return 3;
  return 4;
}

}  // namespace

// Gives the cell that a piece at (u, v) goes to. The ring, quadrant and flip modes count on an 8 x
// 8 layer; there no mode sends two cells to the same target. Rings can turn opposite ways because
// a quarter turn keeps a cell in its ring.
Int2 RotationTarget(RotationModes mode, std::int32_t u, std::int32_t v, std::int32_t sizeU, std::int32_t sizeV) {
  // With both sizes 8, clockwise takes (2, 1) to (6, 2), and counter takes (6, 2) back to (2, 1).
  const Int2 clockwise{sizeV - 1 - v, u};
  const Int2 counter{v, sizeU - 1 - u};
  const std::int32_t ring = Ring(u, v);
  const bool inner = ring <= 2;
  switch (mode) {
    case RotationModes::Clockwise: return clockwise;
    case RotationModes::CounterClockwise: return counter;
    case RotationModes::InCCOutC: return inner ? counter : clockwise;
    case RotationModes::InCOutCC: return inner ? clockwise : counter;
    // Quadrants move whole and keep their inner layout: repeated turns take (1, 2) to (5, 2), (5,
    // 6), (1, 6) and back.
    case RotationModes::Clockwise4x4:
      if (u <= 3 && v <= 3) return {u + 4, v};
      if (u >= 4 && v <= 3) return {u, v + 4};
      if (u >= 4 && v >= 4) return {u - 4, v};
      return {u, v - 4};
    case RotationModes::CounterClockwise4x4:
      if (u <= 3 && v <= 3) return {u, v + 4};
      if (u >= 4 && v <= 3) return {u - 4, v};
      if (u >= 4 && v >= 4) return {u, v - 4};
      return {u + 4, v};
    case RotationModes::Clockwise13CounterClockwise24: return ring % 2 == 1 ? clockwise : counter;
    case RotationModes::Clockwise24CounterClockwise13: return ring % 2 == 0 ? clockwise : counter;
    case RotationModes::Clockwise1CounterClockwise3_13: return ring == 1 ? clockwise : counter;
    case RotationModes::CounterClockwise1Clockwise3_13: return ring == 1 ? counter : clockwise;
    case RotationModes::Clockwise1CounterClockwise3_31: return ring <= 3 ? clockwise : counter;
    case RotationModes::CounterClockwise1Clockwise3_31: return ring <= 3 ? counter : clockwise;
    case RotationModes::UpDown: return {u, 7 - v};
    case RotationModes::UpDown4: return v < 4 ? Int2{u, v + 4} : Int2{u, v - 4};
    default: return {u, v};
  }
}

// ---- borders ----

void BorderSequence::iterator::Advance() {
  if (done_) return;
  const BoardLayer& layer = *owner_->layer_;
  const std::int32_t cells = layer.SizeU() * layer.SizeV();
  static constexpr DirectionType kSides[] = {DirectionType::Dir_Left, DirectionType::Dir_Right, DirectionType::Dir_Up,
                                             DirectionType::Dir_Down};
  // The layer is read anew at every step, so a walk sees the cells as they
  // are when it reaches them.
  while (++index_ < cells * 4) {
    // index_ packs cell and side as cell * 4 + side, with cells counted row by row. On a layer 8
    // wide, 41 is cell 10, side 1: the right side of (2, 1).
    const std::int32_t cell = index_ / 4;
    const std::int32_t u = cell % layer.SizeU();
    const std::int32_t v = cell / layer.SizeU();
    const std::string* own = layer.GetPieceTypeId(u, v);
    if (!own || *own != owner_->typeId_) {
      // Jumps to the cell's last side, so the increment in the loop head lands on the next cell:
      // 43 becomes 44, the first side of cell 11.
      index_ = cell * 4 + 3;
      continue;
    }
    const DirectionType side = kSides[index_ % 4];
    const Int2 next = Int2{u, v}.Add(DirectionOffset(side));
    // Off the board and an empty cell both give null, so either one counts as a border.
    const std::string* other = layer.IsInBoardUV(next.x, next.y) ? layer.GetPieceTypeId(next.x, next.y) : nullptr;
    if (other && *other == owner_->typeId_) continue;
    current_ = {u, v, side};
    return;
  }
  done_ = true;
}

// ---- line spans ----

namespace {

std::int32_t SpanCells(const AreaLineSpan& span) {
  return span.Direction == Infos::UVMode::None ? 0 : std::max(0, span.Count());
}

}  // namespace

// Empty cells stay in the result as null, so entry i belongs to cell i of the span.
std::vector<DudodPiece*> AreaLineSpan::GetPieces(const BoardLayer& layer) const {
  std::vector<DudodPiece*> out;
  for (std::int32_t i = 0; i < SpanCells(*this); ++i) out.push_back(layer.GetPiece(CellU(i), CellV(i)));
  return out;
}

void AreaLineSpan::PickUpAndFillPieces(BoardLayer& layer, std::vector<std::shared_ptr<DudodPiece>>& list) const {
  list.clear();
  for (std::int32_t i = 0; i < SpanCells(*this); ++i) list.push_back(layer.PickPiece(CellU(i), CellV(i)));
}

// ---- snapshot and moves ----

void BoardLayer::CreateMapCache() {
  // The snapshot holds shared pointers, which keeps a piece alive while it is off the map between
  // two moves. Columns lie sizeVAll_ entries apart, so with sizeVAll_ 10 the cell (2, 3) is entry
  // 23; only rows below sizeV_ are copied.
  if (_pieceMapCache.size() != pieceMap_.size()) _pieceMapCache.assign(pieceMap_.size(), nullptr);
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v) _pieceMapCache[static_cast<std::size_t>(u * sizeVAll_ + v)] = Cell(u, v);
}

void BoardLayer::ClearMapCache() {
  if (_pieceMapCache.size() != pieceMap_.size()) return;
  // Drops the references so that the snapshot does not prolong the life of removed pieces; the
  // storage stays for the next use.
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v) _pieceMapCache[static_cast<std::size_t>(u * sizeVAll_ + v)].reset();
}

// An occupant of the target is picked up and the returned pointer dropped, so the caller must hold
// that piece some other way. DoRotation and DoDirectionMove do so through the map cache.
void BoardLayer::UnsafeMovePiece(const PiecePtr& piece, std::int32_t u, std::int32_t v, Engine::Ease ease,
                                 float duration) {
  if (!piece) return;
  // Wraps to the opposite edge, not by modulo: with 8 columns both -1 and -3 become 7, and 8
  // becomes 0.
  if (u < 0) u = sizeU_ - 1;
  if (u >= sizeU_) u = 0;
  if (v < 0) v = sizeV_ - 1;
  if (v >= sizeV_) v = 0;
  // Held, not destroyed: the occupant still moves by its own turn.
  if (Cell(u, v) != piece) PickPiece(u, v);
  SetPiece(u, v, piece, true, ease, duration, 0, false, nullptr);
}

void BoardLayer::MoveToRotationTarget(RotationModes mode, std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  const Int2 target = RotationTarget(mode, u, v, sizeU_, sizeV_);
  UnsafeMovePiece(piece, target.x, target.y, Engine::Ease::InOutQuad, 1);
}

void BoardLayer::RotationClockwise(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::Clockwise, u, v, piece);
}
void BoardLayer::RotationCounterClockwise(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::CounterClockwise, u, v, piece);
}
void BoardLayer::RotationClockwise4x4(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::Clockwise4x4, u, v, piece);
}
void BoardLayer::RotationCounterClockwise4x4(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::CounterClockwise4x4, u, v, piece);
}
void BoardLayer::RotationClockwise13CounterClockwise24(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::Clockwise13CounterClockwise24, u, v, piece);
}
void BoardLayer::RotationClockwise24CounterClockwise13(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::Clockwise24CounterClockwise13, u, v, piece);
}
void BoardLayer::RotationUpDown(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::UpDown, u, v, piece);
}
void BoardLayer::RotationUpDown4(std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  MoveToRotationTarget(RotationModes::UpDown4, u, v, piece);
}

void BoardLayer::DoRotation(RotationModes rotation) {
  // Pieces are read from the snapshot because the map changes during the loop. In a clockwise turn
  // of 8 x 8, the piece of (0, 0) lands on (7, 0) before that cell's turn comes; read from the
  // map, it would be moved again.
  CreateMapCache();
  // Relies on the enumeration keeping the moving modes together between Clockwise and UpDown4; any
  // other value moves nothing.
  const bool moves = rotation >= RotationModes::Clockwise && rotation <= RotationModes::UpDown4;
  for (std::int32_t v = 0; moves && v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      if (PiecePtr piece = CacheCell(u, v)) MoveToRotationTarget(rotation, u, v, piece);
  ClearMapCache();
}

void DudodBoard::DoRotation(RotationModes rotation) {
  if (!HasLayers()) return;
  for (BoardLayer* layer : {&LayerMain(), &LayerDown(), &LayerUp()}) layer->DoRotation(rotation);
}

// Moves the piece on each direction chain one cell along. The snapshot limits a piece to one move:
// pushed from (2, 3) to (3, 3), it is not carried on when the loop reaches (3, 3), whose cached
// entry is still the old occupant.
void BoardLayer::DoDirectionMove(bool autoFill, const std::function<void(DudodPiece&)>& outOfBoundAction) {
  BoardLayer* direction = board_->GetLayer(Infos::LayerId::Direction);
  if (!direction) return;
  CreateMapCache();
  for (std::int32_t v = 0; v < sizeV_; ++v) {
    for (std::int32_t u = 0; u < sizeU_; ++u) {
      PiecePtr chain = direction->GetPieceShared(u, v);
      if (!chain || !chain->IsDirectionChain()) continue;
      chain->Send_DirectionMove(*board_);
      PiecePtr piece = CacheCell(u, v);
      // A piece the event handlers destroyed stays gone.
      if (!piece || piece->Popped) continue;
      const DirectionType dir = chain->Info().Direction;
      if (dir != DirectionType::None) {
        const Int2 target = Int2{u, v}.Add(DirectionOffset(dir));
        // Tested before the move, since UnsafeMovePiece would wrap a target off the board round to
        // the other edge. Such a piece leaves the board instead, by the caller's action, the
        // effect or plain destruction, in that order of preference.
        if (!IsInBoardUV(target.x, target.y) || board_->GetIsAreaClosed(target.x, target.y)) {
          piece->Pickup(*board_);
          if (outOfBoundAction)
            outOfBoundAction(*piece);
          else if (board_->TransformEffects)
            board_->TransformEffects->ScaleInPop(*piece, true, 0);
          else
            piece->Destroy(*board_);
        } else {
          UnsafeMovePiece(piece, target.x, target.y, Engine::Ease::OutBack, 0);
        }
      }
      // Reached only if a live piece stood on the chain; a chain with a SourceDirection gets no
      // random piece.
      if (autoFill && !chain->SourceDirection)
        CreateRandomPiece(u, v, false, false, Infos::SpawnLibraryType::Default, {});
    }
  }
  ClearMapCache();
}

// ---- shuffle ----

void BoardLayer::Shuffle(Engine::Ease ease, float duration, float delay, bool curved) {
  // The two scratch lists belong to the layer, so leftover entries mean that another use is still
  // under way.
  if (!caches_.empty() || !int2Caches_.empty()) throw Vessa::InvalidOperationException();
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v) {
      DudodPiece* piece = GetPiece(u, v);
      if (!piece || !(piece->IsFood() || piece->IsEnergyPiece())) continue;
      // The lists run in parallel. Only caches_ is shuffled later, so the set of cells stays fixed
      // while the pieces change places.
      caches_.push_back(PickPiece(u, v));
      int2Caches_.push_back({u, v});
    }
  struct Scratch {
    BoardLayer& layer;
    ~Scratch() {
      layer.caches_.clear();
      layer.int2Caches_.clear();
    }
  } scratch{*this};
  if (caches_.empty()) return;
  // Shuffles again while the layout holds matches, ten passes at most; the tenth layout stays
  // whatever it holds. Passes draw from the board's own random source, so their number affects
  // later draws.
  for (std::int32_t pass = 0; pass < 10; ++pass) {
    Vessa::Helpers::RandomHelper::Shuffle(caches_, board_->Random());
    for (std::size_t i = 0; i < caches_.size(); ++i) {
      const Int2 cell = int2Caches_[i];
      // From the second pass on, the cell may hold a piece placed by the pass before. Lifting it
      // loses nothing, as caches_ still holds it.
      PickPiece(cell.x, cell.y);
      SetPiece(cell.x, cell.y, caches_[i], true, ease, duration, delay, curved, nullptr);
    }
    auto matches = CalculateMatches();
    if (!matches || matches->MatchCount() == 0) break;
  }
}

// ---- pops ----

PopState BoardLayer::PopPiece(std::int32_t u, std::int32_t v, Model::PopIntent intent, PopSiblingMode popNeignbor) {
  // A rainbow is queued on the board instead of popped here, and that already counts as success.
  PiecePtr piece = GetPieceShared(u, v);
  if (!piece) return PopState::GetFailed();
  if (piece->IsRainbow()) {
    board_->QueueRainbow(piece, std::nullopt, BlastOptions::None);
    return PopState::GetSuccess(PopResult::QueueRainbow, piece);
  }
  return board_->PopPiece(piece, intent, popNeignbor, true, false, true, false);
}

bool BoardLayer::MagicItemPopPiece(std::int32_t u, std::int32_t v) {
  if (!GetPiece(u, v)) return false;
  // The pop's outcome is ignored: true means that a piece was there, not that it went.
  PopPiece(u, v, Model::PopIntent::Normal, PopSiblingMode::ByPiece);
  return true;
}

bool BoardLayer::MagicItemPopRow(std::int32_t v) {
  bool any = false;
  // The call stands left of the ||, so the row is worked to its end after the first hit.
  for (std::int32_t u = 0; u < sizeU_; ++u) any = MagicItemPopPiece(u, v) || any;
  return any;
}

bool BoardLayer::MagicItemPopColumn(std::int32_t u) {
  bool any = false;
  for (std::int32_t v = 0; v < sizeV_; ++v) any = MagicItemPopPiece(u, v) || any;
  return any;
}

bool BoardLayer::MagicItemPopCross(std::int32_t u, std::int32_t v) {
  // Both lines are worked before the results are joined. The crossing cell is visited twice, the
  // second time with whatever the column pass left there.
  const bool column = MagicItemPopColumn(u);
  const bool row = MagicItemPopRow(v);
  return column || row;
}

bool BoardLayer::MagicItemPopKind(std::int32_t u, std::int32_t v) {
  DudodPiece* piece = GetPiece(u, v);
  if (!piece) return false;
  if (!piece->IsFood()) {
    if (board_->TransformEffects) board_->TransformEffects->WrongEffect(*piece, 0.2f, 0.5f);
    return false;
  }
  // Copied: the first pop may destroy the piece the key came from.
  const std::string typeId = piece->TypeId();
  // Types are compared afresh at each cell, because earlier pops may have changed the cells ahead.
  for (std::int32_t y = 0; y < sizeV_; ++y)
    for (std::int32_t x = 0; x < sizeU_; ++x)
      if (TypeIs(x, y, typeId))
        board_->PopPosition(x, y, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  return true;
}

// Looks through the gaps of the main layer: where main has no piece at (u, v), this layer's piece
// there is popped if it asks for removal. Called on the main layer itself it pops nothing, since
// an empty cell holds no piece to test.
void BoardLayer::ClearEmptyPositionFromMainLayer() {
  BoardLayer& main = board_->LayerMain();
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u) {
      if (main.GetPiece(u, v)) continue;
      PiecePtr piece = GetPieceShared(u, v);
      if (piece && piece->ShouldRemoveFromLayerDown())
        board_->PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
    }
}

}  // namespace Vavovi::Game
