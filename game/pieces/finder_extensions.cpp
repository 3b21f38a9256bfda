/*
 * Picks pieces and cells from the board for effects, by running ordered lists of conditions
 * through a layered random filter. Piece picks walk the board with plain pointers and turn the
 * outcome into shared pieces at the end, or search through an operation that shares them at once.
 * Most cell picks describe their search as stages, which one runner searches, sorts by row, joins
 * and optionally cuts. The caller's random is shared by all steps, so the order and number of
 * searches is part of the result: moving or skipping one changes later draws.
 */
#include "game/pieces/finder_extensions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Vavovi::Game {

using Model::AreaModes;
using Helpers::LayerdFilter;
using Pieces = PieceFinderExtensions::Pieces;
using Cells = PieceFinderExtensions::Cells;
using Random = PieceFinderExtensions::Random;

namespace {

// Common gate of the energy replacement: a piece in the middle of an operation or already an
// energy piece is not a candidate on any layer.
bool Excluded(const DudodPiece& p) { return p.IsOperating || p.IsEnergyPiece(); }

using RawPieces = std::vector<DudodPiece*>;

// The raw walk: the board's pieces stay on their layer for the whole call
// (conditions only read), so plain pointers are safe until the result is
// turned into shared pieces at the end.
RawPieces RawMainPieces(const DudodBoard& board, const PiecePredicate& c, AreaModes areaMode) {
  return board.FindMainPieces(c, areaMode);
}

// Keeps the order of the raw list. shared_from_this needs each piece to be owned by a shared
// pointer already, which pieces on a layer are.
Pieces Share(const RawPieces& raw) {
  Pieces out;
  out.reserve(raw.size());
  for (DudodPiece* p : raw) out.push_back(p->shared_from_this());
  return out;
}

// The five layers of the replacement pick; each excludes operating and
// energy pieces first and tests the caller's condition last. The lambdas
// capture pointers only, so building them allocates nothing.
RawPieces ReplaceEnergyRaw(const DudodBoard& board, Random& random, std::int32_t count, AreaModes areaMode,
                           const PiecePredicate* extra, const NullableKey& typeHint) {
  // Returns before the filter is called, so a count of zero or less leaves the random untouched.
  if (count < 1) return {};
  using Infos::ReplacementLevels;
  // A pointer to the caller's key, read only while the filter below runs; the predicates must not
  // be kept after this function returns.
  const NullableKey* hint = &typeHint;
  // A null extra means no further condition. Copied into every layer, so a caller's condition
  // restricts all five and not just the first.
  auto passes = [extra](const DudodPiece& p) { return !extra || (*extra)(p); };
  // Compares for equality, not for a minimum: a Level3 piece does not match the Level1 layer.
  auto level = [passes](ReplacementLevels l) {
    return PiecePredicate(
        [passes, l](const DudodPiece& p) { return !Excluded(p) && p.Info().ReplacementLevel == l && passes(p); });
  };
  // The order is the preference: replacement level from 3 down to 1, then the hinted type, then
  // food of any type. An unset hint fails the *hint test before it is dereferenced, so the fourth
  // layer matches nothing.
  const std::vector<PiecePredicate> layers{
      level(ReplacementLevels::Level3),
      level(ReplacementLevels::Level2),
      level(ReplacementLevels::Level1),
      [passes, hint](const DudodPiece& p) { return !Excluded(p) && *hint && **hint == p.TypeId() && passes(p); },
      [passes](const DudodPiece& p) { return !Excluded(p) && p.IsFood() && passes(p); },
  };
  return LayerdFilter::FilterList<DudodPiece*>(
      [&board, areaMode](const PiecePredicate& c) { return RawMainPieces(board, c, areaMode); }, random, count,
      layers);
}

// Filters on two levels. The outer filter goes through the caller's conditions, and for each one
// the inner call makes a complete five-layer pick under that condition alone. Both levels use the
// same random, so flattening them into one list of layers would change the draws.
template <class... C>
RawPieces NestedReplaceEnergyRaw(const DudodBoard& board, Random& random, std::int32_t count, AreaModes areaMode,
                                 const NullableKey& typeHint, const C&... conditions) {
  // Asks for the full count every time, as it cannot know how many pieces the outer filter still
  // needs.
  auto inner = [&](const PiecePredicate* c) {
    return ReplaceEnergyRaw(board, random, count, areaMode, c, typeHint);
  };
  return LayerdFilter::Filter<DudodPiece*>(inner, random, count, &conditions...);
}

// Sort applied to one stage's cells after the draw. y grows downward, so BottomFirst puts the
// largest y first.
enum class RowOrder { AsDrawn, BottomFirst, TopFirst };

// One search of RunStages: how many cells to ask for, in which area, with which conditions in
// order, and how to sort what comes back.
struct Stage {
  std::int32_t Count;
  AreaModes Area;
  std::vector<CellPredicate> Layers;
  RowOrder Order;
};

// Count given to stages whose size does not depend on the caller. The row sort then works on a
// wide set, and a later cut keeps the best rows instead of a few drawn cells.
constexpr std::int32_t kStageCount = 64;

// Every stage's search runs, in order, before anything is cut: the last
// stage draws even when the earlier stages already fill the result.
Cells RunStages(const DudodBoard& board, Random& random, const std::vector<Stage>& stages,
                std::optional<std::int32_t> cut) {
  Cells out;
  for (const Stage& stage : stages) {
    Cells cells = LayerdFilter::FilterList<Int2>(
        [&](const CellPredicate& c) { return board.FindPositions(c, stage.Area); }, random, stage.Count, stage.Layers);
    // The sort is stable, so cells of one row stay in drawn order. For example (3,2), (1,5), (0,2)
    // becomes (1,5), (3,2), (0,2) with BottomFirst.
    if (stage.Order == RowOrder::BottomFirst)
      std::stable_sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.y > b.y; });
    else if (stage.Order == RowOrder::TopFirst)
      std::stable_sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.y < b.y; });
    // Stages are joined as they are, without removing repeats: a cell that passes the tests of two
    // stages can be listed twice.
    out.insert(out.end(), cells.begin(), cells.end());
  }
  // Cuts the joined list from the back, so earlier stages win. With 5 and 3 cells from two stages
  // and a cut of 6, all 5 of the first stay and 1 of the second. A cut below 1 empties the list,
  // though the searches have already drawn; no cut keeps everything.
  if (cut) {
    if (*cut < 1)
      out.clear();
    else if (out.size() > static_cast<std::size_t>(*cut))
      out.resize(static_cast<std::size_t>(*cut));
  }
  return out;
}

// Cell tests bound to the board; the searches compose them.
struct CellTests {
  // The predicates capture this board reference and not the CellTests object, so they stay valid
  // after a temporary CellTests is gone, but not after the board is.
  const DudodBoard& b;
  CellPredicate Food() const { return [&b = b](Int2 c) { return b.GetIsFood(c.x, c.y); }; }
  CellPredicate Obstacle() const { return [&b = b](Int2 c) { return b.GetIsObstacle(c.x, c.y); }; }
  CellPredicate Landscape() const { return [&b = b](Int2 c) { return b.GetIsLandscape(c.x, c.y); }; }
  CellPredicate Boss() const { return [&b = b](Int2 c) { return b.GetIsBoss(c.x, c.y); }; }
  CellPredicate Target() const { return [&b = b](Int2 c) { return b.GetIsTarget(c.x, c.y); }; }
  CellPredicate BesideTarget() const { return [&b = b](Int2 c) { return b.GetIsBesideTarget(c.x, c.y); }; }
  CellPredicate BesideAttackArea() const {
    // HasLayers comes first so that LayerArea is not touched on a board without layers. The area
    // tests that do this are then false, and Not around one is true.
    return [&b = b](Int2 c) { return b.HasLayers() && b.LayerArea().GetIsBesideAttackArea(c.x, c.y); };
  }
  CellPredicate InOrBesideAttackArea() const {
    return [&b = b](Int2 c) { return b.HasLayers() && b.LayerArea().GetIsInOrBesideAttackArea(c.x, c.y); };
  }
  CellPredicate InOrNearAttackArea() const {
    return [&b = b](Int2 c) { return b.HasLayers() && b.LayerArea().GetIsInOrNearAttackArea(c.x, c.y); };
  }
  CellPredicate InDefendArea() const { return [&b = b](Int2 c) { return b.GetIsInDefendArea(c.x, c.y); }; }
  // The limit is exclusive: with 3, targets holding 0, 1 or 2 locks pass.
  CellPredicate LockBelow(std::int32_t limit) const {
    return [&b = b, limit](Int2 c) { return b.GetIsTarget(c.x, c.y) && b.GetLockStackCount(c.x, c.y) < limit; };
  }
  CellPredicate Unlocked() const {
    return [&b = b](Int2 c) { return b.GetIsTarget(c.x, c.y) && b.GetLockStackCount(c.x, c.y) == 0; };
  }
  // Takes both predicates by value and owns them, so tests can be composed from temporaries. The
  // second runs only when the first holds.
  static CellPredicate And(CellPredicate a, CellPredicate c) {
    return [a = std::move(a), c = std::move(c)](Int2 x) { return a(x) && c(x); };
  }
  static CellPredicate Not(CellPredicate a) {
    return [a = std::move(a)](Int2 x) { return !a(x); };
  }
};

// The three-layer "food, obstacle, landscape" list, each and `also`.
std::vector<CellPredicate> EachAnd(const CellTests& t, const CellPredicate& also) {
  return {CellTests::And(t.Food(), also), CellTests::And(t.Obstacle(), also), CellTests::And(t.Landscape(), also)};
}

// The stage searched with the caller's count: food beside a target, then
// obstacles, then landscape, in the attack area, as drawn.
Stage AttackTail(const CellTests& t, std::int32_t count) {
  return {count, AreaModes::Attack, {CellTests::And(t.Food(), t.BesideTarget()), t.Obstacle(), t.Landscape()},
          RowOrder::AsDrawn};
}

// Unlocked targets come first, then every target with fewer locks than power. As power is at least
// 1 here, an unlocked target meets both conditions.
std::vector<Stage> LockStages(const CellTests& t, AreaModes area, std::int32_t power) {
  return {{kStageCount, area, {t.Unlocked()}, RowOrder::BottomFirst},
          {kStageCount, area, {t.LockBelow(power)}, RowOrder::BottomFirst}};
}

// Raises zero and negative powers to 1; with a lower limit, LockBelow would reject even a target
// with no locks.
std::int32_t AtLeastOne(std::int32_t power) { return power < 1 ? 1 : power; }

}  // namespace

// The returned operation holds the board by reference and must not outlive it. It shares the
// pieces on each search, unlike the raw walk, and draws nothing itself.
Helpers::LayerdFilterOperation<PiecePtr, PiecePredicate> PieceFinderExtensions::MainPiecesOp(
    const DudodBoard& board, AreaModes areaMode) {
  return [&board, areaMode](const PiecePredicate& c) {
    Pieces out;
    for (DudodPiece* p : board.FindMainPieces(c, areaMode)) out.push_back(p->shared_from_this());
    return out;
  };
}

Helpers::LayerdFilterOperation<Int2, CellPredicate> PieceFinderExtensions::PositionsOp(const DudodBoard& board,
                                                                                      AreaModes areaMode) {
  return [&board, areaMode](const CellPredicate& c) { return board.FindPositions(c, areaMode); };
}

Cells PieceFinderExtensions::FindPositions(const DudodBoard& board, std::int32_t count, Random& random,
                                           const CellPredicate& condition1, AreaModes areaMode) {
  return LayerdFilter::Filter<Int2>(PositionsOp(board, areaMode), random, count, condition1);
}

Pieces PieceFinderExtensions::FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                                        AreaModes areaMode, const NullableKey& typeHint) {
  return Share(ReplaceEnergyRaw(board, random, count, areaMode, nullptr, typeHint));
}

// The condition is a requirement on all five layers, so a piece that fails it is not picked even
// when the count stays unfilled.
Pieces PieceFinderExtensions::FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                                        AreaModes areaMode, const PiecePredicate& condition,
                                                        const NullableKey& typeHint) {
  return Share(ReplaceEnergyRaw(board, random, count, areaMode, &condition, typeHint));
}

// Two conditions are alternatives in order and not a conjunction: each inner pick tests one of
// them. To demand both, combine them into a single predicate.
Pieces PieceFinderExtensions::FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                                        AreaModes areaMode, const PiecePredicate& condition1,
                                                        const PiecePredicate& condition2,
                                                        const NullableKey& typeHint) {
  return Share(NestedReplaceEnergyRaw(board, random, count, areaMode, typeHint, condition1, condition2));
}

Pieces PieceFinderExtensions::FindPiecesToReplaceEnergy(const DudodBoard& board, Random& random, std::int32_t count,
                                                        AreaModes areaMode, const PiecePredicate& condition1,
                                                        const PiecePredicate& condition2,
                                                        const PiecePredicate& condition3,
                                                        const NullableKey& typeHint) {
  return Share(
      NestedReplaceEnergyRaw(board, random, count, areaMode, typeHint, condition1, condition2, condition3));
}

// Simpler than the replacement above: hinted pieces first, then food, with no replacement levels.
// Each group is shuffled whole and the joined list is cut at the end.
Pieces PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(const DudodBoard& board, Random& random,
                                                              std::int32_t count, AreaModes areaMode,
                                                              const NullableKey& typeHint) {
  Pieces result;
  if (count < 1) return result;
  auto op = MainPiecesOp(board, areaMode);
  // An empty hint searches nothing for the first layer.
  if (!Vessa::IsNullOrEmpty(typeHint)) {
    const std::string hint = *typeHint;
    result = op([hint](const DudodPiece& p) { return !p.IsOperating && p.TypeId() == hint && !p.IsEnergyPiece(); });
  }
  // Shuffled before the size is checked, so even when there are more hinted pieces than needed,
  // the cut keeps a random selection.
  Vessa::Helpers::RandomHelper::Shuffle(result, random);
  // Food is searched and shuffled only when the hint falls short, so the draws used depend on the
  // board. With count 3, two hinted pieces and four foods, the result is both hinted pieces and
  // the first shuffled food.
  if (result.size() < static_cast<std::size_t>(count)) {
    Pieces foods = op([](const DudodPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); });
    Vessa::Helpers::RandomHelper::Shuffle(foods, random);
    result.insert(result.end(), foods.begin(), foods.end());
  }
  if (result.size() > static_cast<std::size_t>(count)) result.resize(static_cast<std::size_t>(count));
  return result;
}

// Obstacles come from the attack area itself, while landscape may also lie beside it; that is why
// the second stage searches the whole board with a cell test.
Cells PieceFinderExtensions::FindObstaclePositionsAreaMode(const DudodBoard& board, Random& random) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::Attack, {t.Obstacle()}, RowOrder::BottomFirst},
                    {kStageCount, AreaModes::All, {CellTests::And(t.Landscape(), t.InOrBesideAttackArea())},
                     RowOrder::BottomFirst}},
                   std::nullopt);
}

// Cells bordering the attack area come first, lowest rows leading, so growth starts at its edge;
// the tail inside the area fills what is left of count.
Cells PieceFinderExtensions::FindToExpandArea(const DudodBoard& board, Random& random, std::int32_t count) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, EachAnd(t, t.BesideAttackArea()), RowOrder::BottomFirst},
                    AttackTail(t, count)},
                   count);
}

// Unlike the other area searches, the second stage accepts any food in the attack area, not just
// food beside a target.
Cells PieceFinderExtensions::FindAreaFromTop(const DudodBoard& board, Random& random, std::int32_t count) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, EachAnd(t, t.InDefendArea()), RowOrder::TopFirst},
                    {count, AreaModes::Attack, {t.Food(), t.Obstacle(), t.Landscape()}, RowOrder::AsDrawn}},
                   count);
}

// Three stages by preference: cells neither in nor near the attack area, then the defend area,
// then the tail in the attack area. The Not test is joined with food, obstacle or landscape, so
// other cells do not pass.
Cells PieceFinderExtensions::FindAreaAcross(const DudodBoard& board, Random& random, std::int32_t count) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, EachAnd(t, CellTests::Not(t.InOrNearAttackArea())),
                     RowOrder::BottomFirst},
                    {kStageCount, AreaModes::All, EachAnd(t, t.InDefendArea()), RowOrder::BottomFirst},
                    AttackTail(t, count)},
                   count);
}

Cells PieceFinderExtensions::FindAreaFar(const DudodBoard& board, Random& random, std::int32_t count) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, EachAnd(t, t.InDefendArea()), RowOrder::TopFirst},
                    AttackTail(t, count)},
                   count);
}

// Bosses lead in all the target searches, since their stage runs before the plain target stage of
// the same area. Nothing is cut, so the caller takes as many as it needs from the front.
Cells PieceFinderExtensions::FindTargetPositions(const DudodBoard& board, Random& random) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, {t.Boss()}, RowOrder::BottomFirst},
                    {kStageCount, AreaModes::All, {t.Target()}, RowOrder::BottomFirst}},
                   std::nullopt);
}

// Searches the whole board with the area as a cell test, because AreaModes::Attack would not
// express the cells beside the area.
Cells PieceFinderExtensions::FindTargetPositionsAreaMode(const DudodBoard& board, Random& random) {
  const CellTests t{board};
  return RunStages(
      board, random,
      {{kStageCount, AreaModes::All, {CellTests::And(t.Boss(), t.InOrBesideAttackArea())}, RowOrder::BottomFirst},
       {kStageCount, AreaModes::All, {CellTests::And(t.Target(), t.InOrBesideAttackArea())}, RowOrder::BottomFirst}},
      std::nullopt);
}

Cells PieceFinderExtensions::FindTargetPositionsFar(const DudodBoard& board, Random& random) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::All, {t.Boss()}, RowOrder::TopFirst},
                    {kStageCount, AreaModes::All, {t.Target()}, RowOrder::TopFirst}},
                   std::nullopt);
}

// The defend area is exhausted before the attack area. Within each, bosses are sorted bottom first
// but plain targets top first.
Cells PieceFinderExtensions::FindTargetPositionsFarAreaMode(const DudodBoard& board, Random& random) {
  const CellTests t{board};
  return RunStages(board, random,
                   {{kStageCount, AreaModes::Defend, {t.Boss()}, RowOrder::BottomFirst},
                    {kStageCount, AreaModes::Defend, {t.Target()}, RowOrder::TopFirst},
                    {kStageCount, AreaModes::Attack, {t.Boss()}, RowOrder::BottomFirst},
                    {kStageCount, AreaModes::Attack, {t.Target()}, RowOrder::TopFirst}},
                   std::nullopt);
}

Cells PieceFinderExtensions::FindTargetPositionsForLock(const DudodBoard& board, Random& random,
                                                        std::int32_t power) {
  return RunStages(board, random, LockStages(CellTests{board}, AreaModes::All, AtLeastOne(power)), std::nullopt);
}

// Four stages: unlocked, then below power, in the defend area, and the same pair in the attack
// area. Appending the second pair keeps area ahead of lock count, so a partly locked defend target
// precedes an unlocked attack target.
Cells PieceFinderExtensions::FindTargetPositionsForLockAreaMode(const DudodBoard& board, Random& random,
                                                                std::int32_t power) {
  const CellTests t{board};
  std::vector<Stage> stages = LockStages(t, AreaModes::Defend, AtLeastOne(power));
  for (Stage& s : LockStages(t, AreaModes::Attack, AtLeastOne(power))) stages.push_back(std::move(s));
  return RunStages(board, random, stages, std::nullopt);
}

// Ordered bottom first like the near search, not top first as the name
// suggests: replays depend on it.
Cells PieceFinderExtensions::FindTargetPositionsForLockFar(const DudodBoard& board, Random& random,
                                                           std::int32_t power) {
  return RunStages(board, random, LockStages(CellTests{board}, AreaModes::All, AtLeastOne(power)), std::nullopt);
}

Cells PieceFinderExtensions::FindTargetPositionsForLockFarAreaMode(const DudodBoard& board, Random& random,
                                                                   std::int32_t power) {
  const CellTests t{board};
  std::vector<Stage> stages = LockStages(t, AreaModes::All, AtLeastOne(power));
  for (Stage& s : LockStages(t, AreaModes::Defend, AtLeastOne(power))) stages.push_back(std::move(s));
  return RunStages(board, random, stages, std::nullopt);
}

// Fills one slot at a time with a cell not yet chosen. The board is only read, so the same cell
// can be drawn again, and a slot gives up after kTries repeats. The result may therefore be
// shorter than count: with two eligible cells and count 3, the third slot adds nothing.
Cells PieceFinderExtensions::FindStickFoodAttackPositions(const DudodBoard& board, Random& random, bool attackTarget,
                                                          std::int32_t count, const StickTypeIdAt& stickTypeIdAt) {
  Cells list;
  if (count < 1) return list;
  constexpr std::int32_t kTries = 10;
  for (std::int32_t slot = 0; slot < count; ++slot) {
    // Without a callback, or with an empty key, the slot accepts attackable food of any type.
    const NullableKey key = stickTypeIdAt ? stickTypeIdAt(slot) : std::nullopt;
    auto base = [&board, key](const DudodPiece& p) {
      if (board.GetIsInvincible(p.U(), p.V())) return false;
      if (!Vessa::IsNullOrEmpty(key) && p.TypeId() != *key) return false;
      return p.IsAttackableFood();
    };
    // The three preferred conditions go from food beside a boss, to food beside an obstacle or
    // poppable lock, to food beside a target. With attackTarget false the last one accepts
    // anything that passes base.
    const PiecePredicate c1 = [&board, base](const DudodPiece& p) {
      return base(p) && board.GetIsBesideBoss(p.U(), p.V());
    };
    const PiecePredicate c2 = [&board, base](const DudodPiece& p) {
      return base(p) && (board.GetIsBesideObstacle(p.U(), p.V()) || board.GetIsBesideLockPoppable(p.U(), p.V()));
    };
    const PiecePredicate c3 = [&board, base, attackTarget](const DudodPiece& p) {
      return base(p) && (!attackTarget || board.GetIsBesideTarget(p.U(), p.V()));
    };
    // Fallback conditions, which drop the type key and the invincibility test, so a slot can still
    // get a food cell when no preferred one exists.
    const PiecePredicate f1 = [](const DudodPiece& p) { return p.IsFood() && p.IsCompondDish(); };
    const PiecePredicate f2 = [](const DudodPiece& p) { return p.IsPureFood(); };
    const PiecePredicate f3 = [](const DudodPiece& p) { return p.IsFood(); };
    for (std::int32_t attempt = 0; attempt < kTries; ++attempt) {
      Pieces found = FindMainPieces(board, 1, random, AreaModes::All, c1, c2, c3);
      // Runs only when the preferred search finds nothing at all; a preferred cell that is already
      // in the list leads to another attempt instead.
      if (found.empty()) found = FindMainPieces(board, 1, random, AreaModes::All, f1, f2, f3);
      // Nothing on the board changes between attempts, so once both searches are empty another
      // attempt would be empty too.
      if (found.empty()) break;
      const Int2 cell{found.front()->U(), found.front()->V()};
      if (std::find(list.begin(), list.end(), cell) != list.end()) continue;
      list.push_back(cell);
      break;
    }
  }
  return list;
}

}  // namespace Vavovi::Game
