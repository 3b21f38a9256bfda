// Direction chains and sliders of the Direction layer.
#include "game/board/direction_group.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/layer_transforms.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

using Infos::DirectionType;
using Infos::SpecialPieceType;

Int2 DirectionList::GetPosition(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw Vessa::ArgumentOutOfRangeException("index:" + std::to_string(index));
  return positions_[static_cast<std::size_t>(index)];
}

// Returns nullopt where GetPosition throws: with three cells, index -1 and index 3 both give
// nullopt, index 2 gives the tail.
std::optional<Int2> DirectionList::GetItemSafe(std::int32_t i) const {
  if (i < 0 || i >= Count()) return std::nullopt;
  return positions_[static_cast<std::size_t>(i)];
}

std::string DirectionList::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < positions_.size(); ++i) out += (i ? "," : "") + positions_[i].ToString();
  return out;
}

const DirectionList& DirectionGroup::GetChain(std::int32_t index) const {
  if (index < 0 || index >= ChainCount()) throw Vessa::ArgumentOutOfRangeException("index:" + std::to_string(index));
  return chains_[static_cast<std::size_t>(index)];
}

void DirectionGroup::Clear() {
  chains_.clear();
  sliders_.clear();
}

// Marks lie row by row, so with a width of 8 the cell (2,1) is entry 10. Neither this nor Mark
// tests the range; FreeArrow does so first, and the collectors mark only cells it has accepted.
bool DirectionGroup::Marked(Int2 cell) const {
  return marks_[static_cast<std::size_t>(cell.y * marksWidth_ + cell.x)];
}

void DirectionGroup::Mark(Int2 cell) { marks_[static_cast<std::size_t>(cell.y * marksWidth_ + cell.x)] = true; }

DudodPiece* DirectionGroup::FreeArrow(const BoardLayer& layer, Int2 cell, SpecialPieceType special) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= marksWidth_ || cell.y >= marksHeight_) return nullptr;
  if (Marked(cell)) return nullptr;
  DudodPiece* piece = layer.GetPiece(cell.x, cell.y);
  if (!piece || piece->Info().SpecialType != special || piece->Info().Direction == DirectionType::None)
    return nullptr;
  return piece;
}

// The fed cell is written even when its arrow already belongs to another list, and a later arrow
// overwrites an earlier one. So an arrow that opens its own chain can still have a
// SourceDirection.
void DirectionGroup::MarkSourceDirection(const BoardLayer& layer, std::int32_t u, std::int32_t v, DirectionType dir) {
  const Int2 target = Int2{u, v}.Add(DirectionOffset(dir));
  if (DudodPiece* piece = layer.GetPiece(target.x, target.y)) piece->SourceDirection = Int2{u, v};
}

// The marks are cleared once for both passes, and their size follows the layer given here.
// Collecting again therefore starts from nothing.
void DirectionGroup::Collect(const BoardLayer& layer) {
  marksWidth_ = std::max(0, layer.SizeU());
  marksHeight_ = std::max(0, layer.SizeV());
  marks_.assign(static_cast<std::size_t>(marksWidth_ * marksHeight_), false);
  CollectChain(layer);
  CollectSlider(layer);
}

// A chain opens at the first free arrow the scan meets and is followed forwards only. An arrow met
// later that points into a collected chain becomes a list of its own: if (0,1) is already taken,
// (1,1) pointing left at it ends as a chain of one cell.
void DirectionGroup::CollectChain(const BoardLayer& layer) {
  chains_.clear();
  for (std::int32_t v = 0; v < marksHeight_; ++v)
    for (std::int32_t u = 0; u < marksWidth_; ++u) {
      DudodPiece* piece = FreeArrow(layer, {u, v}, SpecialPieceType::DirectionChain);
      if (!piece) continue;
      DirectionList list;
      Int2 cell{u, v};
      list.AppendPosition(u, v);
      Mark(cell);
      MarkSourceDirection(layer, u, v, piece->Info().Direction);
      // Each step marks a cell, so a ring of arrows ends where it began.
      for (;;) {
        const Int2 next = cell.Add(DirectionOffset(piece->Info().Direction));
        DudodPiece* nextPiece = FreeArrow(layer, next, SpecialPieceType::DirectionChain);
        if (!nextPiece) break;
        list.AppendPosition(next.x, next.y);
        Mark(next);
        MarkSourceDirection(layer, next.x, next.y, nextPiece->Info().Direction);
        cell = next;
        piece = nextPiece;
      }
      chains_.push_back(std::move(list));
    }
}

// Unlike a chain, a slider is followed both ways from the arrow met first, because DoSlide needs
// the true head at index 0. In a column running up from (4,5) to (4,2) the scan meets the tail
// (4,2) first, and the second loop adds (4,3), (4,4) and (4,5) in front.
void DirectionGroup::CollectSlider(const BoardLayer& layer) {
  sliders_.clear();
  for (std::int32_t v = 0; v < marksHeight_; ++v)
    for (std::int32_t u = 0; u < marksWidth_; ++u) {
      DudodPiece* first = FreeArrow(layer, {u, v}, SpecialPieceType::DirectionSlider);
      if (!first) continue;
      DirectionList list;
      list.AppendPosition(u, v);
      Mark({u, v});
      MarkSourceDirection(layer, u, v, first->Info().Direction);
      Int2 cell{u, v};
      DudodPiece* piece = first;
      for (;;) {
        const Int2 next = cell.Add(DirectionOffset(piece->Info().Direction));
        DudodPiece* nextPiece = FreeArrow(layer, next, SpecialPieceType::DirectionSlider);
        if (!nextPiece) break;
        list.AppendPosition(next.x, next.y);
        Mark(next);
        cell = next;
        piece = nextPiece;
      }
      // Back to the arrow met first. In a ring the forward walk has marked every cell, so this
      // second walk ends at once.
      cell = {u, v};
      piece = first;
      for (;;) {
        // The step back goes by this arrow's DirectionSource alone; the previous arrow's own
        // Direction is not compared. That lets a line turn a corner.
        const Int2 previous = cell.Add(DirectionOffset(OppositeDirection(piece->Info().DirectionSource)));
        DudodPiece* previousPiece = FreeArrow(layer, previous, SpecialPieceType::DirectionSlider);
        if (!previousPiece) break;
        list.PreppendPosition(previous.x, previous.y);
        Mark(previous);
        cell = previous;
        piece = previousPiece;
      }
      sliders_.push_back(std::move(list));
    }
}

// Only the Main layer is looked at, so an empty cell under a blocking Down piece counts as well,
// although DoSlide will not fill it.
bool DirectionGroup::NeedFill(const DudodBoard& board) const {
  if (!board.HasLayers()) return false;
  const BoardLayer& main = board.LayerMain();
  for (const DirectionList& slider : sliders_)
    for (std::int32_t i = slider.Count() - 1; i >= 0; --i) {
      const Int2 c = slider[i];
      if (!main.GetPiece(c.x, c.y)) return true;
    }
  return false;
}

namespace {

bool BlocksOrHolds(const BoardLayer& layer, Int2 c) {
  return layer.GetBlockPiece(c.x, c.y) || layer.GetIsHolding(c.x, c.y);
}

}  // namespace

// Going from tail to head lets a cell emptied in this pass be filled by the one before it. With A
// . C D from the head, D and C stay, A moves to index 1 and a new piece enters at index 0. Walking
// from the head instead could carry one piece several cells in a single call.
bool DirectionGroup::DoSlide(DudodBoard& board) {
  if (sliders_.empty() || !board.HasLayers()) return true;
  BoardLayer& main = board.LayerMain();
  const BoardLayer& down = board.LayerDown();
  const BoardLayer& up = board.LayerUp();
  const BoardLayer& area = board.LayerArea();
  auto config = Infos::GameConfigInfo::Default();
  const std::string closedKey = config ? config->ClosedAreaPiece : std::string();
  bool moved = false;
  for (const DirectionList& slider : sliders_) {
    for (std::int32_t i = slider.Count() - 1; i >= 0; --i) {
      const Int2 c = slider[i];
      // The closed-area kind stands on the Down layer, so this test never
      // holds with the sample rules; kept, since replays reproduce what it
      // lets through.
      const DudodPiece* areaPiece = area.GetPiece(c.x, c.y);
      if (areaPiece && !closedKey.empty() && areaPiece->TypeId() == closedKey) continue;
      // A cell takes a piece only when its Main place is free and neither the Down nor the Up
      // piece there blocks or holds.
      if (main.GetPiece(c.x, c.y) || BlocksOrHolds(down, c) || BlocksOrHolds(up, c)) continue;
      // The head has no previous cell to draw from, so its piece is made new.
      if (i == 0) {
        Infos::SpawnLibraryType library = up.GetSpawnLibrary(c.x, c.y);
        if (library == Infos::SpawnLibraryType::None) library = Infos::SpawnLibraryType::Default;
        PiecePtr made;
        // A limited piece comes before the random one and goes to the layer it names. Once one is
        // answered no random piece is tried, so the board's random sequence does not advance here.
        if (auto limited = board.RequestLimitedPiece(library)) {
          if (BoardLayer* own = board.GetLayer(limited->Layer)) made = own->CreatePiece(c.x, c.y, limited->Key, false);
        } else {
          made = main.CreateRandomPiece(c.x, c.y, false, false, library, {});
        }
        if (!made) continue;
        if (made->PieceView && made->PieceView->IsAlive()) made->PieceView->ScaleEnterEffect(0.3f, 0);
        // Counted only when a piece came: a library that makes none would
        // otherwise keep the move-down state sliding for ever.
        moved = true;
        continue;
      }
      const Int2 previous = slider[i - 1];
      // The giving cell is tested like the taking one: a held piece stays where it is, and the gap
      // behind it remains.
      if (BlocksOrHolds(down, previous) || BlocksOrHolds(up, previous)) continue;
      if (main.GetPiece(previous.x, previous.y)) {
        PiecePtr piece = main.PickPiece(previous.x, previous.y);
        main.SetPiece(c.x, c.y, piece, true, Engine::Ease::OutQuad, 0.3f, 0, false, nullptr);
        moved = true;
      }
    }
  }
  return !moved;
}

// ---- the board's side ----

bool DudodBoard::DirectionSlide() { return Directions.DoSlide(*this); }
bool DudodBoard::DirectionNeedFill() const { return Directions.NeedFill(*this); }
// The lists are a snapshot of the arrows. Run this again after the Direction layer changes, or
// DoSlide and NeedFill go on using the old cells.
void DudodBoard::CollectDirections() {
  if (HasLayers()) Directions.Collect(LayerDirection());
}

}  // namespace Vavovi::Game
