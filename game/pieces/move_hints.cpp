/*
 * Finds the moves that would line up three matching pieces on Main, and picks and shows one of
 * them. Calculate rebuilds the list: at each scanned cell it runs a fixed table of checks, drops
 * moves that a cell forbids, and stores the rest through AddHint. GetBestHint narrows that list by
 * preference and picks from it with a number the board already holds, and ShowHints plays the
 * effects for the pick. Hints store cells and a kind, not pieces, so they are tested against the
 * board again when one is chosen. The collection owns them, and a returned pointer is good only
 * until the next Calculate or Clear.
 */
#include "game/pieces/move_hints.h"

#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"

namespace Vavovi::Game {

using Infos::DirectionType;

namespace {

// Rows are numbered downwards, so up is -1 in v.
Int2 Step(DirectionType dir) {
  switch (dir) {
    case DirectionType::Dir_Up: return {0, -1};
    case DirectionType::Dir_Down: return {0, 1};
    case DirectionType::Dir_Left: return {-1, 0};
    case DirectionType::Dir_Right: return {1, 0};
    default: return {0, 0};
  }
}

DirectionType Opposite(DirectionType dir) {
  switch (dir) {
    case DirectionType::Dir_Up: return DirectionType::Dir_Down;
    case DirectionType::Dir_Down: return DirectionType::Dir_Up;
    case DirectionType::Dir_Left: return DirectionType::Dir_Right;
    case DirectionType::Dir_Right: return DirectionType::Dir_Left;
    default: return DirectionType::None;
  }
}

// The checks made at each scanned cell, in the order the list depends on:
// where the partner stands, the cell the move fills, where the mover starts
// (all from the scanned cell) and the way the mover goes.
struct Check {
  Int2 partner, target, mover;
  DirectionType dir;
};
// The scanned cell is the left or upper piece of its pair, so no check looks for a partner to the
// left or above. At (3, 3) the first check reads a partner at (4, 3) and a mover at (1, 3) going
// right into (2, 3). In every entry target equals mover plus one step in dir. That must stay so,
// since Calculate tests the target for blocks while AddHint works the destination out from dir.
constexpr Check kChecks[16] = {
    {{1, 0}, {-1, 0}, {-2, 0}, DirectionType::Dir_Right},  {{1, 0}, {-1, 0}, {-1, -1}, DirectionType::Dir_Down},
    {{1, 0}, {-1, 0}, {-1, 1}, DirectionType::Dir_Up},     {{1, 0}, {2, 0}, {3, 0}, DirectionType::Dir_Left},
    {{1, 0}, {2, 0}, {2, -1}, DirectionType::Dir_Down},    {{1, 0}, {2, 0}, {2, 1}, DirectionType::Dir_Up},
    {{2, 0}, {1, 0}, {1, -1}, DirectionType::Dir_Down},    {{2, 0}, {1, 0}, {1, 1}, DirectionType::Dir_Up},
    {{0, 1}, {0, -1}, {0, -2}, DirectionType::Dir_Down},   {{0, 1}, {0, -1}, {-1, -1}, DirectionType::Dir_Right},
    {{0, 1}, {0, -1}, {1, -1}, DirectionType::Dir_Left},   {{0, 1}, {0, 2}, {0, 3}, DirectionType::Dir_Up},
    {{0, 1}, {0, 2}, {-1, 2}, DirectionType::Dir_Right},   {{0, 1}, {0, 2}, {1, 2}, DirectionType::Dir_Left},
    {{0, 2}, {0, 1}, {-1, 1}, DirectionType::Dir_Right},   {{0, 2}, {0, 1}, {1, 1}, DirectionType::Dir_Left},
};

}  // namespace

bool PieceMoveHint::IsOnBoard(const DudodBoard& board) const {
  if (!board.HasLayers() || !board.LayerMain().GetPiece(FromU, FromV)) return false;
  for (Int2 c : Matchings)
    if (!board.LayerMain().GetPiece(c.x, c.y)) return false;
  return true;
}

namespace {

// What stays the same over one calculation's checks: the layers, and
// whether moves must stay inside the swap areas.
struct Scan {
  // The members are references to the board's own layers, so a Scan must not outlive the
  // calculation that made it.
  const BoardLayer& main;
  const BoardLayer& down;
  const BoardLayer& up;
  const BoardLayer& area;
  bool areaRule;
};

// Here u, v is the cell to be filled and uMove, vMove the mover's cell. One blocked cell of the
// two is enough to refuse the move.
bool Blocked(const Scan& s, std::int32_t u, std::int32_t v, std::int32_t uMove, std::int32_t vMove) {
  // Under the area rule both cells must be swap areas; a move that crosses the edge of one is
  // refused.
  if (s.areaRule && (s.area.GetSpecialPieceType(u, v) != Infos::SpecialPieceType::SwapArea ||
                     s.area.GetSpecialPieceType(uMove, vMove) != Infos::SpecialPieceType::SwapArea))
    return true;
  if (s.main.GetBlockPiece(u, v) || s.main.GetBlockPiece(uMove, vMove) || s.down.GetBlockPiece(u, v) ||
      s.down.GetBlockPiece(uMove, vMove))
    return true;
  return s.up.GetIsLocked(u, v) || s.up.GetIsLocked(uMove, vMove);
}

// The kind a move would pop when the three pieces match, or null: a wild
// piece takes the kind of the others, so the mover's kind wins unless it
// is wild, then the partner's, then the scanned piece's.
const std::string* MatchKeyOf(const DudodPiece* p1, const DudodPiece* p2, const DudodPiece* pMove) {
  if (!p1 || !p2 || !pMove || p1->IsObstacle() || p2->IsObstacle() || pMove->IsObstacle()) return nullptr;
  // All three pairs are compared, because a wild piece matches different kinds. Apple, wild and
  // Bean pass two of the comparisons, and only Apple against Bean turns them down.
  if (!p1->MatchTo(p2) || !p1->MatchTo(pMove) || !p2->MatchTo(pMove)) return nullptr;
  // The result points into the piece's own id, so it has to be copied before the piece can go;
  // AddHint does that.
  if (!pMove->CanMatchAll()) return &pMove->TypeId();
  if (!p2->CanMatchAll()) return &p2->TypeId();
  return &p1->TypeId();
}

}  // namespace

void PieceMoveHintCollection::Calculate(DudodBoard& board, bool mustBeMyArea, bool skipReplay) {
  // Cleared before the early returns, so a skipped calculation leaves an empty list and not the
  // hints of an earlier board.
  Hints.clear();
  if (skipReplay && board.IsReplaying()) return;
  if (!board.HasLayers()) return;
  // A skill that lets the player swap anywhere lifts the swap areas.
  const auto& ability = GamePlays::Ability();
  // Either ability is enough to lift the rule.
  const bool free = ability && (ability->Attack_SwapPieceAllArea || ability->Attack_SwapPieceFreeByHp);
  const Scan scan{board.LayerMain(), board.LayerDown(), board.LayerUp(), board.LayerArea(), mustBeMyArea && !free};
  const BoardLayer& main = scan.main;
  const std::int32_t w = main.SizeU();
  const std::int32_t h = main.SizeV();
  // The last row and column are read as partners, targets and movers but never as the scanned
  // cell. On a board 8 wide, u stops at 6. Widening the loops would add entries and shift the
  // order that replays depend on.
  for (std::int32_t v = 0; v < h - 1; ++v) {
    for (std::int32_t u = 0; u < w - 1; ++u) {
      const DudodPiece* p1 = main.GetPiece(u, v);
      if (!p1 || !p1->CanMatch()) continue;
      for (const Check& c : kChecks) {
        // These cells may lie outside the board: from (0, 0) the first check asks for (-1, 0) and
        // (-2, 0). No range is tested here, so the layer lookups have to cope with such cells.
        const std::int32_t tu = u + c.target.x, tv = v + c.target.y;
        const std::int32_t mu = u + c.mover.x, mv = v + c.mover.y;
        if (Blocked(scan, tu, tv, mu, mv)) continue;
        const DudodPiece* p2 = main.GetPiece(u + c.partner.x, v + c.partner.y);
        const DudodPiece* pMove = main.GetPiece(mu, mv);
        // The piece in the target cell, if there is one, plays no part in the match. Only the pair
        // and the mover are compared.
        if (const std::string* key = MatchKeyOf(p1, p2, pMove)) AddHint(*p1, *p2, *pMove, c.dir, *key);
      }
    }
  }
}

void PieceMoveHintCollection::AddHint(const DudodPiece& p1, const DudodPiece& p2, const DudodPiece& pMove,
                                      DirectionType dir, const std::string& matchKey) {
  auto hint = std::make_unique<PieceMoveHint>();
  hint->Matchings = {{p1.U(), p1.V()}, {p2.U(), p2.V()}};
  hint->FromU = pMove.U();
  hint->FromV = pMove.V();
  // A mover at (3, 0) going left gets the step (-1, 0) and so the destination (2, 0).
  const Int2 d = Step(dir);
  hint->ToU = hint->FromU + d.x;
  hint->ToV = hint->FromV + d.y;
  hint->MoveDirection = dir;
  hint->MatchKey = matchKey;
  Hints.push_back(std::move(hint));
}

PieceMoveHint* PieceMoveHintCollection::GetBestHint(DudodBoard& board) {
  if (Hints.empty()) return nullptr;
  // Empties the scratch list on every way out, so it never keeps pointers to hints that the next
  // Calculate frees. The chosen pointer is read before this runs, so the return value is
  // unaffected.
  struct Clear {
    std::vector<PieceMoveHint*>& t;
    ~Clear() { t.clear(); }
  } clear{temps_};
  IBoardStartHost* host = board.StartHost.get();
  // Without a start host nothing counts as a favourite, and the choice falls through to the last
  // filter.
  auto favourite = [&](Model::PlayerSides side, const std::string& key) {
    return host && host->ContainsFavorateFood(side, key);
  };
  // In order of preference: kinds the level wants, my favourites that are not the defender's, any
  // favourite of mine, then everything.
  const std::function<bool(const PieceMoveHint&)> filters[] = {
      [&](const PieceMoveHint& h) { return board.GetIsTargetPieceType(h.MatchKey, false); },
      [&](const PieceMoveHint& h) {
        return favourite(Model::PlayerSides::MySide, h.MatchKey) &&
               !favourite(Model::PlayerSides::DefenderSide, h.MatchKey);
      },
      [&](const PieceMoveHint& h) { return favourite(Model::PlayerSides::MySide, h.MatchKey); },
      [](const PieceMoveHint&) { return true; },
  };
  // The first filter that keeps a hint decides, and weaker ones are not mixed in. As the last
  // accepts everything, the list stays empty only when no hint is on the board any more.
  for (const auto& keep : filters) {
    temps_.clear();
    for (const auto& h : Hints)
      if (h->IsOnBoard(board) && keep(*h)) temps_.push_back(h.get());
    if (!temps_.empty()) break;
  }
  if (temps_.empty()) return nullptr;
  // A board in the same state shows the same hint; a negative draw still
  // gives an index inside the list.
  const auto size = static_cast<std::int64_t>(temps_.size());
  // With 4 candidates a value of 5 gives index 1. A value of -3 leaves the remainder -3, and
  // adding 4 gives 1.
  std::int64_t index = static_cast<std::int64_t>(board.LastRandomValue) % size;
  if (index < 0) index += size;
  return temps_[static_cast<std::size_t>(index)];
}

bool PieceMoveHintCollection::ShowHints(DudodBoard& board) {
  if (board.StartHost && board.StartHost->IsSkillPanelOpened()) return false;
  PieceMoveHint* best = GetBestHint(board);
  if (!best) return false;
  // Pieces without a living view are passed over, so ShowHints can return true although no effect
  // was played.
  auto show = [](DudodPiece* p, DirectionType dir, bool focus) {
    if (p && p->PieceView && p->PieceView->IsAlive()) p->PieceView->HintEffect(dir, focus);
  };
  show(board.LayerMain().GetPiece(best->FromU, best->FromV), best->MoveDirection, true);
  // The partners point back towards the mover: when it goes left, they point right.
  for (Int2 c : best->Matchings) show(board.LayerMain().GetPiece(c.x, c.y), Opposite(best->MoveDirection), false);
  return true;
}

}  // namespace Vavovi::Game
