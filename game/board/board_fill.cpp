// The layer's fills: decoding a level's map code, the random fill with its
// match check, and the refill that runs once per tick after pops (push down,
// fill all, slide down with the row winds).
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Infos::LayerId;
using Infos::SpawnLibraryType;

namespace {

// Both codes leave a cell without a decoded piece, but a random fill that follows still fills "E"
// and keeps "Void" open.
constexpr std::string_view kCodeEmpty = "E";
constexpr std::string_view kCodeVoid = "Void";
constexpr std::int32_t kFillPasses = 10;

// Split at every ",", nothing trimmed: "a,,b" has an empty middle token.
std::vector<std::string_view> SplitCode(std::string_view str) {
  // The views point into str, so the caller's text must outlive them. An empty str gives one empty
  // token, not zero, so callers test for empty text themselves.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = str.find(',', start);
    if (comma == std::string_view::npos) {
      out.push_back(str.substr(start));
      return out;
    }
    out.push_back(str.substr(start, comma - start));
    start = comma + 1;
  }
}

// "Num1" to "Num8": the index 0 to 7, else -1.
std::int32_t NumCode(std::string_view token) {
  if (token.size() != 4 || token.substr(0, 3) != "Num") return -1;
  const char c = token[3];
  return c >= '1' && c <= '8' ? c - '1' : -1;
}

// The cosmetic jitter of a fake fill: the engine's effects random, never
// the board's.
int JitterOffset() {
  if (Engine::World* world = Engine::World::Current()) return world->Random().Range(-10, 10);
  static Engine::EffectRandom fallback;
  return fallback.Range(-10, 10);
}

void SlideIn(DudodPiece& piece, float cellHeight, float duration) {
  if (piece.PieceView && piece.PieceView->IsAlive())
    piece.PieceView->FakeMove(0, cellHeight, duration, Engine::Ease::OutBack);
}

void EnterEffect(DudodPiece& piece) {
  if (piece.PieceView && piece.PieceView->IsAlive()) piece.PieceView->ScaleEnterEffect(0.3f, 0);
}

}  // namespace

// ---- initial fill ----

void BoardLayer::FillMapCode(std::string_view str, bool fillRandom, bool mustNormal, std::string_view except) {
  if (str.empty()) {
    if (fillRandom) FillRandomAll(mustNormal, false);
    return;
  }
  const std::vector<std::string_view> tokens = SplitCode(str);
  // One token per cell is required: a 7 by 9 layer needs 63. Any other count leaves the layer as
  // it is, without the random fill.
  if (tokens.size() != static_cast<std::size_t>(sizeU_) * static_cast<std::size_t>(sizeV_)) return;
  const auto& level = board_->PlayingLevel();
  for (std::int32_t v = 0; v < sizeV_; ++v) {
    for (std::int32_t u = 0; u < sizeU_; ++u) {
      // Tokens run row by row: with sizeU_ 7, cell (2,1) reads token 1 * 7 + 2 = 9.
      const std::string_view token = tokens[static_cast<std::size_t>(v * sizeU_ + u)];
      if (token == kCodeEmpty || token == kCodeVoid) continue;
      PiecePtr piece;
      if (const std::int32_t k = NumCode(token); k >= 0) {
        // "Num3" gives k = 2, the index asked of the Default spawn library. Without a level no
        // piece is made.
        if (level) piece = board_->CreatePiece(SpawnLibraryType::Default, k);
      } else {
        const std::string key = "Piece_" + std::string(token);
        // except is compared with the full key: "Piece_Box" skips the token "Box". A skipped cell
        // stays empty here and counts as free for the random fill below.
        if (except.empty() || key != except) piece = board_->CreatePiece(key);
      }
      if (!piece) continue;
      // A kind of another layer stops the decoding with the cells decoded
      // so far in place. Map codes are downloaded data: the error names the
      // level and the token so the table can be mended.
      if (piece->Info().Layer != id_) {
        // The piece is in no cell yet, so it is destroyed here before the throw leaves it behind.
        piece->Destroy();
        throw Vessa::InvalidOperationException("Level " + (level ? level->Key : std::string("(none)")) +
                                               ": map code token \"" + std::string(token) + "\" at (" +
                                               std::to_string(u) + "," + std::to_string(v) +
                                               ") names a piece of another layer");
      }
      SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    }
  }
  if (fillRandom) FillRandomCells(&tokens, mustNormal, false);
}

void BoardLayer::FillRandom(bool mustFood) { FillRandomCells(nullptr, mustFood, false); }

void BoardLayer::FillRandom(std::string_view str, bool mustFood) {
  // Here the text only tells which cells are "Void"; all other tokens, piece names too, mark cells
  // open to a random piece. Empty text or a wrong count fills nothing.
  const std::vector<std::string_view> tokens = SplitCode(str);
  if (str.empty() || tokens.size() != static_cast<std::size_t>(sizeU_) * static_cast<std::size_t>(sizeV_)) return;
  FillRandomCells(&tokens, mustFood, false);
}

void BoardLayer::FillRandomAll(bool mustFood, bool fake) { FillRandomCells(nullptr, mustFood, fake); }

void BoardLayer::FillRandomCells(const std::vector<std::string_view>* tokens, bool mustFood, bool fake) {
  // Each pass fills the free cells, then looks for ready matches. If there are some, they are
  // regenerated and the next pass fills and checks again. The cap keeps kinds that go on matching
  // from looping forever; after the last pass the layer is kept as it stands.
  BoardLayer& down = board_->LayerDown();
  for (std::int32_t pass = 0; pass < kFillPasses; ++pass) {
    for (std::int32_t v = 0; v < sizeV_; ++v) {
      for (std::int32_t u = 0; u < sizeU_; ++u) {
        // Occupied cells are passed over, so the fill goes around decoded pieces, and cells where
        // the layer below has a blocking piece stay empty.
        if (GetPiece(u, v) || down.GetBlockPiece(u, v)) continue;
        if (tokens && (*tokens)[static_cast<std::size_t>(v * sizeU_ + u)] == kCodeVoid) continue;
        PiecePtr piece = board_->CreateRandomPiece(mustFood, SpawnLibraryType::Default, {});
        if (!piece) continue;
        SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
        if (fake && piece->PieceView && piece->PieceView->IsAlive()) {
          // Drawn into locals so x always takes the first number; the order of two calls inside
          // one argument list is not fixed by C++.
          const int x = JitterOffset();
          const int y = JitterOffset();
          piece->PieceView->FakeMove(static_cast<float>(x), static_cast<float>(y), 1, Engine::Ease::OutQuad);
        }
      }
    }
    std::unique_ptr<IPieceMatchCollection> matches = CalculateMatches();
    if (!matches || !matches->HasPop()) return;
    matches->DestroyAndReGen(*board_, mustFood);
  }
}

void BoardLayer::FillAll(const std::shared_ptr<const Infos::PieceInfo>& pieceInfo) {
  if (!pieceInfo) return;
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      if (PiecePtr piece = board_->CreatePiece(pieceInfo->Key))
        SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
}

// Can return null when the matcher gives no collection, so callers must test the result.
std::unique_ptr<IPieceMatchCollection> BoardLayer::CalculateMatches() {
  std::unique_ptr<IPieceMatchCollection> matches = BoardMatching::Create();
  if (matches) matches->Calculate(*this);
  return matches;
}

// ---- refill ----

bool BoardLayer::NeedFillRow() {
  switch (FillOption) {
    case Infos::BoardFillOption::PushDown: return GetBottomEmptyRowCount() > 0;
    case Infos::BoardFillOption::FillAll: return BoardContainsEmpty(false);
    case Infos::BoardFillOption::SlideDown: return BoardContainsEmpty(true);
    default: return false;
  }
}

bool BoardLayer::FillRow() {
  // True means the layer has settled, false that more may remain to be done.
  switch (FillOption) {
    case Infos::BoardFillOption::SlideDown:
      // The diagonal pass only runs when the straight pass changed nothing.
      return FillRow_SlideDown(true) && FillRow_SlideDown(false);
    case Infos::BoardFillOption::FillAll: return FillRow_FillAll();
    case Infos::BoardFillOption::PushDown: return FillRow_MoveDown();
    default: return true;
  }
}

bool BoardLayer::FillRow_MoveDown() {
  // Removal comes first because it can empty the bottom row, and again after the shift because a
  // piece due to leave may have just arrived there.
  RemoveButtomPieces();
  if (IsRowEmpty(sizeV_ - 1)) FillOneRow();
  RemoveButtomPieces();
  return GetBottomEmptyRowCount() == 0;
}

void BoardLayer::FillOneRow() {
  MoveDown();
  for (std::int32_t u = 0; u < sizeU_; ++u) {
    PiecePtr piece = board_->CreateRandomPiece(false, SpawnLibraryType::Default, {});
    if (!piece) continue;
    SetPiece(u, 0, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    SlideIn(*piece, CellHeight, MoveDownDuration);
  }
}

void BoardLayer::MoveDown() {
  // Goes from the bottom up so each target row has been vacated before it is written. Going down
  // from the top would carry row 0 through all rows.
  for (std::int32_t v = sizeV_ - 1; v >= 1; --v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      SetPiece(u, v, PickPiece(u, v - 1), true, Engine::Ease::OutBack, 0, 0, false, nullptr);
}

bool BoardLayer::FillRow_FillAll() {
  RemoveButtomPieces();
  for (std::int32_t u = 0; u < sizeU_; ++u) {
    // The lowest gap takes in the column above it, one cell per call. With pieces in rows 0, 1 and
    // 3 of five, r = 4: row 3 moves to 4, the gap at 2 moves to 3, rows 1 and 0 move down, and a
    // new piece enters row 0. The next call closes the gap at 3.
    std::int32_t r = -1;
    for (std::int32_t v = sizeV_ - 1; v >= 0; --v) {
      if (!GetPiece(u, v)) {
        r = v;
        break;
      }
    }
    if (r < 0) continue;
    for (std::int32_t n = r - 1; n >= 0; --n)
      SetPiece(u, n + 1, PickPiece(u, n), true, Engine::Ease::OutBack, 0, 0, false, nullptr);
    PiecePtr piece = board_->CreateRandomPiece(false, SpawnLibraryType::Default, {});
    if (!piece) continue;
    SetPiece(u, 0, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    SlideIn(*piece, CellHeight, MoveDownDuration);
  }
  RemoveButtomPieces();
  return !BoardContainsEmpty(false);
}

bool BoardLayer::FillRow_SlideDown(bool straight) {
  bool changed = !FillRow_Wind();
  BoardLayer& down = board_->LayerDown();
  BoardLayer& direction = board_->LayerDirection();
  BoardLayer& up = board_->LayerUp();
  const std::int32_t s = sizeV_;
  for (std::int32_t u = 0; u < sizeU_; ++u) {
    // Taken out before the column is walked, so the freed cell can be refilled in this same pass.
    if (PiecePtr bottom = GetPieceShared(u, s - 1))
      if (bottom->ShouldRemoveAtBottom() && !direction.GetIsHolding(u, s - 1)) RemoveBottomPiece(bottom);
    // Walking upward lets a whole column drop together: with row 4 empty below pieces in 0 to 3,
    // row 4 takes 3, row 3 takes 2, and so on, until row 0 is free for a new piece.
    for (std::int32_t c = s - 1; c >= 0; --c) {
      if (down.GetBlockPiece(u, c) || direction.GetIsDirectionSlider(u, c)) continue;
      if (PiecePtr piece = GetPieceShared(u, c)) {
        if (!piece->ShouldRemoveAtBottom() || !down.GetIsBottom(u, c + 1)) continue;
        RemoveBottomPiece(piece);
        // A collected piece may stay where it was; only an empty cell goes on.
        if (GetPiece(u, c)) continue;
      }
      const bool f = slideSideFlag_;
      // Flipped at each empty cell, so diagonal slides switch between trying the left and the
      // right neighbour first.
      slideSideFlag_ = !f;
      std::int32_t e = -1;
      if (CanSlideDown(u, c - 1)) {
        e = u;
      } else if (!straight) {
        const std::int32_t first = f ? u - 1 : u + 1;
        const std::int32_t second = f ? u + 1 : u - 1;
        if (CanSlideDown(first, c - 1))
          e = first;
        else if (CanSlideDown(second, c - 1))
          e = second;
      }
      if (e >= 0) {
        PiecePtr piece = PickPiece(e, c - 1);
        std::weak_ptr<DudodPiece> weak = piece;
        SetPiece(u, c, piece, true, Engine::Ease::InQuad, 0.2f, 0, false, [weak] {
          // The landing may come after the piece was popped and its view gone.
          if (PiecePtr p = weak.lock())
            if (p->PieceView && p->PieceView->IsAlive()) p->PieceView->ScaleSqueeze();
        });
        changed = true;
        continue;
      }
      SpawnLibraryType library = up.GetSpawnLibrary(u, c);
      // Cells without a spawner of their own get a new piece only in the top row, and only if the
      // level allows it.
      if (library == SpawnLibraryType::None) {
        const auto& level = board_->PlayingLevel();
        if (c != 0 || !level || !level->AutoFillOnTop) continue;
        library = SpawnLibraryType::Default;
      }
      if (board_->FillRules) {
        if (auto limited = board_->FillRules->RequestLimitedPiece(*board_, library)) {
          if (BoardLayer* layer = board_->GetLayer(limited->Layer)) {
            if (PiecePtr piece = layer->CreatePiece(u, c, limited->Key, false)) EnterEffect(*piece);
          }
          changed = true;
          continue;
        }
      }
      PiecePtr piece = board_->CreateRandomPiece(false, library, {});
      if (!piece) piece = board_->CreateRandomPiece(false, SpawnLibraryType::Default, {});
      // changed is left alone here, so a cell that can get no piece does not keep the refill
      // going.
      if (!piece) continue;
      SetPiece(u, c, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      EnterEffect(*piece);
      changed = true;
    }
  }
  return !changed;
}

bool BoardLayer::FillRow_Wind() {
  const auto& level = board_->PlayingLevel();
  if (!level) return true;
  BoardLayer& down = board_->LayerDown();
  bool moved = false;
  for (std::int32_t v = 0; v < sizeV_; ++v) {
    switch (level->GetRowLogic(v)) {
      case Infos::RowLogicTypes::WindRight:
        // Starts at the downwind end, so a row moves together by one cell. With cells 2 and 3 full
        // and 4 empty, 4 takes 3, then 3 takes 2. From the other end one piece could cross several
        // cells in a single call.
        for (std::int32_t b = sizeU_ - 1; b >= 0; --b) {
          if (GetPiece(b, v) || down.GetBlockPiece(b, v) || !CanSlideDown(b - 1, v)) continue;
          SetPiece(b, v, PickPiece(b - 1, v), true, Engine::Ease::OutBack, 0, 0, false, nullptr);
          moved = true;
        }
        break;
      case Infos::RowLogicTypes::WindLeft:
        for (std::int32_t i = 0; i < sizeU_; ++i) {
          if (GetPiece(i, v) || down.GetBlockPiece(i, v) || !CanSlideDown(i + 1, v)) continue;
          SetPiece(i, v, PickPiece(i + 1, v), true, Engine::Ease::OutBack, 0, 0, false, nullptr);
          moved = true;
        }
        break;
      default: break;
    }
  }
  return !moved;
}

void BoardLayer::RemoveButtomPieces() {
  BoardLayer& direction = board_->LayerDirection();
  BoardLayer& down = board_->LayerDown();
  for (std::int32_t u = 0; u < sizeU_; ++u) {
    PiecePtr piece = GetPieceShared(u, sizeV_ - 1);
    if (piece && piece->ShouldRemoveAtBottom() && !direction.GetIsHolding(u, sizeV_ - 1)) RemoveBottomPiece(piece);
  }
  for (std::int32_t u = 0; u < sizeU_; ++u) {
    for (std::int32_t v = 0; v <= sizeV_ - 2; ++v) {
      PiecePtr piece = GetPieceShared(u, v);
      if (piece && piece->ShouldRemoveAtBottom() && down.GetIsBottom(u, v + 1)) RemoveBottomPiece(piece);
    }
  }
}

void BoardLayer::RemoveBottomPiece(const PiecePtr& piece) {
  if (!piece) return;
  // Collecting needs the fill rules; without them the piece is destroyed like the others. Callers
  // pass their own shared pointer, so the piece outlives the emptying of its cell.
  if (piece->Info().CollectAtBottom && board_->FillRules)
    board_->FillRules->CollectPiece(*board_, piece);
  else
    board_->DestroyPiece(piece);
}

bool BoardLayer::CanSlideDown(std::int32_t u, std::int32_t v, bool) const {
  // Asks whether the piece may leave (u,v), for falls, diagonals and winds alike. Callers also
  // pass cells off the board, such as row -1, and both lookups see those before the range check,
  // so they must bear such values.
  if (board_->GetIsHolding(u, v)) return false;
  const DudodPiece* p = GetPiece(u, v);
  return IsInBoardUV(u, v) && p && !p->BlockPiece();
}

// ---- counting ----

bool BoardLayer::IsHeldCell(std::int32_t u, std::int32_t v) const {
  for (const BoardLayer* layer : {&board_->LayerDirection(), &board_->LayerDown(), &board_->LayerUp()})
    if (const DudodPiece* p = layer->GetPiece(u, v); p && p->IsHolding()) return true;
  return false;
}

bool BoardLayer::IsRowEmpty(std::int32_t v) const {
  for (std::int32_t u = 0; u < sizeU_; ++u)
    if (GetPiece(u, v)) return false;
  return true;
}

std::int32_t BoardLayer::GetBottomEmptyRowCount() const {
  std::int32_t n = 0;
  // Stops at the first row with a piece, so gaps higher up do not count: rows 5, 7 and 8 empty out
  // of 9 gives 2.
  for (std::int32_t v = sizeV_ - 1; v >= 0 && IsRowEmpty(v); --v) ++n;
  return n;
}

std::int32_t BoardLayer::GetBottomEmptyCount(std::int32_t u) const {
  std::int32_t n = 0;
  for (std::int32_t v = sizeV_ - 1; v >= 0 && !GetPiece(u, v); --v) ++n;
  return n;
}

std::int32_t BoardLayer::GetRowIndexOfEmpty(std::int32_t u, bool exceptHolding) const {
  for (std::int32_t v = sizeV_ - 1; v >= 0; --v)
    if (!GetPiece(u, v) && !(exceptHolding && IsHeldCell(u, v))) return v;
  return -1;
}

bool BoardLayer::BoardContainsEmpty(bool exceptHolding) const {
  for (std::int32_t v = 0; v < sizeV_; ++v) {
    for (std::int32_t u = 0; u < sizeU_; ++u) {
      if (exceptHolding && IsHeldCell(u, v)) continue;
      const DudodPiece* p = GetPiece(u, v);
      if (!p) return true;
      // A bottom piece due for removal counts as a gap, otherwise a full layer would never start
      // the refill that takes it away.
      if (v == sizeV_ - 1 && p->ShouldRemoveAtBottom()) return true;
    }
  }
  return false;
}

}  // namespace Vavovi::Game
