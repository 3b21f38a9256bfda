/*
 * Checks the board's cell questions, piece searches, area filters, neighbour lists and piece
 * creation against small hand-placed layouts. The tests place pieces with Put, ask the board or
 * one of its layers, and often compare the order of the results as well as their content. Where
 * chance is involved they count draws, run a copied generator beside the board's, or feed a
 * scripted source, so an extra or missing draw fails even when the right piece was picked. Draws()
 * is a running total within a test, so the order of the calls matters there.
 */
#include "game/board/board_test_support.h"
#include "testing/board/scripted_random.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::AreaModes;

class QueryTest : public BoardTest {};

// A level goal that names its target types.
class GoalStub final : public ILevelGoal {
public:
  // Compared by exact type id at each call; an empty list makes nothing a target.
  std::vector<std::string> Targets;
  // Goes through the type check alone, so a wrap or other state on the piece cannot change the
  // answer.
  bool IsTargetPiece(const DudodPiece& piece) const override { return IsTargetPieceType(piece.TypeId(), false); }
  bool IsTargetPieceType(std::string_view typeId, bool) const override {
    for (const auto& t : Targets)
      if (t == typeId) return true;
    return false;
  }
  // Fixed and unrelated to Targets, so a 7 read back from the board can only have come from this
  // goal.
  std::int32_t RestTargetCount() const override { return 7; }
};

// Apple is listed as a target, yet with IronLock over it the cell is neither target nor food: the
// upper piece answers for the whole cell.
TEST_F(QueryTest, InvincibleCellIsDecidedByTheUpPieceWhenThereIsOne) {
  auto goal = std::make_shared<GoalStub>();
  goal->Targets = {"Apple", "SpecialTianGou"};
  board->LevelGoal = goal;
  PiecePtr a = Put("Apple", 0, 0);
  Put("IronLock", 0, 0);  // a lock that cannot pop
  EXPECT_TRUE(board->GetIsInvincible(0, 0));
  EXPECT_FALSE(board->GetIsTarget(0, 0));
  EXPECT_FALSE(board->GetIsFood(0, 0));

  PiecePtr boss = Put("SpecialTianGou", 1, 0);
  // The wrap stays on through both halves of this check; what changes the answers is the Chain1
  // placed over the piece.
  boss->SetWrap(Infos::PieceWrapType::Dark, false);
  EXPECT_TRUE(board->GetIsInvincible(1, 0)) << "no Up piece: the Main piece decides";
  EXPECT_FALSE(board->GetIsBoss(1, 0));
  Put("Chain1", 1, 0);  // a poppable lock over the invincible piece
  EXPECT_FALSE(board->GetIsInvincible(1, 0));
  EXPECT_TRUE(board->GetIsBoss(1, 0));
  EXPECT_EQ(board->RestTargetCount(), 7);
}

// The apple at (2, 2) has apples on all four sides, so a lack of neighbours cannot explain the
// false answer. The Bean at (4, 4) is no target, and the one Apple at (4, 5) is enough for true.
TEST_F(QueryTest, BesideTargetIsFalseOnATargetCell) {
  auto goal = std::make_shared<GoalStub>();
  goal->Targets = {"Apple"};
  board->LevelGoal = goal;
  for (auto [u, v] : {std::pair{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}) Put("Apple", u, v);
  EXPECT_FALSE(board->GetIsBesideTarget(2, 2));
  Put("Bean", 4, 4);
  Put("Apple", 4, 5);
  EXPECT_TRUE(board->GetIsBesideTarget(4, 4));
}

TEST_F(QueryTest, WithoutAGoalATowerIsTheTarget) {
  Put("Tower1", 0, 0);
  Put("Apple", 1, 0);
  EXPECT_TRUE(board->GetIsTarget(0, 0));
  EXPECT_FALSE(board->GetIsTarget(1, 0));
}

TEST_F(QueryTest, RandomFindersDrawExactlyTheirCounts) {
  // Five tries at two draws each make the 10 below; the search gives up with null after the last
  // try.
  EXPECT_EQ(board->LayerMain().GetRandomPiece(Infos::SpecialPieceType::Stake, 5), nullptr);
  EXPECT_EQ(Draws(), 10) << "two per try, on an empty layer";
  const auto isFood = [](const DudodPiece& p) { return p.IsFood(); };
  // Finders that take a condition collect the matches first and draw once among them, however many
  // there are, and not at all when there are none. Hence 10 stays 10 on the empty board, and three
  // foods cost one draw, giving 11. An extra draw would shift each later pick from the same
  // generator.
  EXPECT_EQ(board->FindMainPieceRandom(isFood, AreaModes::All), nullptr);
  EXPECT_EQ(Draws(), 10) << "nothing to pick: no draw";
  Put("Apple", 0, 0);
  Put("Bean", 3, 3);
  Put("Cherry", 7, 7);
  EXPECT_NE(board->FindMainPieceRandom(isFood, AreaModes::All), nullptr);
  EXPECT_EQ(Draws(), 11);
  EXPECT_TRUE(board->FindRandomPosition([](Int2) { return true; }, AreaModes::All).has_value());
  EXPECT_EQ(Draws(), 12);
  EXPECT_FALSE(board->FindRandomPosition([](Int2) { return false; }, AreaModes::All).has_value());
  EXPECT_EQ(Draws(), 12);
  EXPECT_NE(board->LayerMain().GetRandomPiece(isFood), nullptr);
  EXPECT_EQ(Draws(), 13);
}

TEST_F(QueryTest, GuardedFindersRefuseReEntry) {
  // The list fills while the condition runs: the second call of the
  // condition finds it in use.
  Put("Apple", 0, 0);
  // Two pieces are needed because the condition must run twice: the outer search has to have
  // accepted one piece before the nested call meets the half-filled list.
  Put("Bean", 0, 1);
  EXPECT_THROW(board->FindMainPieceRandom(
                   [&](const DudodPiece&) {
                     board->FindMainPieceRandom([](const DudodPiece&) { return true; }, AreaModes::All);
                     return true;
                   },
                   AreaModes::All),
               Vessa::InvalidOperationException);
}

TEST_F(QueryTest, AreaModes) {
  // Attack area on column 0; foods on (0, 3), (5, 0) and (5, 5).
  for (std::int32_t v = 2; v < 8; ++v) Put("AttackArea", 0, v);
  Put("Apple", 0, 3);
  Put("Bean", 5, 0);
  Put("Cherry", 5, 5);
  const auto isFood = [](const DudodPiece& p) { return p.IsFood(); };
  const auto keys = [](const std::vector<DudodPiece*>& found) {
    std::vector<std::string> out;
    for (auto* p : found) out.push_back(p->TypeId());
    return out;
  };
  using V = std::vector<std::string>;
  // Results run column by column: Apple at (0, 3) comes before Bean at (5, 0), which a scan by
  // rows would put first.
  EXPECT_EQ(keys(board->FindMainPieces(isFood, AreaModes::All)), (V{"Apple", "Bean", "Cherry"}));
  EXPECT_EQ(keys(board->FindMainPieces(isFood, AreaModes::Attack)), (V{"Apple"}));
  // Cells without an AttackArea piece count as defend area, so nothing has to be placed for Bean
  // and Cherry to match.
  EXPECT_EQ(keys(board->FindMainPieces(isFood, AreaModes::Defend)), (V{"Bean", "Cherry"}));
  // The "Then" modes do not merge two areas. The second is searched only when the first has no
  // match, so Apple answers alone here, and Bean and Cherry appear once the condition leaves Apple
  // out.
  EXPECT_EQ(keys(board->FindMainPieces(isFood, AreaModes::AttackThenDefend)), (V{"Apple"}));
  const auto isBeanOrCherry = [](const DudodPiece& p) { return p.TypeId() != "Apple" && p.IsFood(); };
  EXPECT_EQ(keys(board->FindMainPieces(isBeanOrCherry, AreaModes::AttackThenDefend)), (V{"Bean", "Cherry"}));
  // The fall-back covers the top row only: Bean at (5, 0) is in it, Cherry at (5, 5) is not.
  EXPECT_EQ(keys(board->FindMainPieces(isBeanOrCherry, AreaModes::AttackThenTop)), (V{"Bean"}))
      << "no attack-area match: row 0";
  const auto isApple = [](const DudodPiece& p) { return p.TypeId() == "Apple"; };
  EXPECT_TRUE(board->FindMainPieces(isApple, AreaModes::DefendThenTop).empty()) << "no fall-back to the top row";
  EXPECT_TRUE(board->FindMainPieces(isFood, static_cast<AreaModes>(9)).empty());
  EXPECT_TRUE(board->LayerArea().GetIsBesideDefendArea(3, 0)) << "row 0, whatever the Area layer holds";
  EXPECT_TRUE(board->LayerArea().GetIsInDefendArea(6, 6));
  EXPECT_FALSE(board->LayerArea().GetIsInAttackArea(6, 6));
  EXPECT_TRUE(board->LayerArea().GetIsBesideAttackArea(1, 4));
  EXPECT_FALSE(board->LayerMain().GetIsBesidePiece(0, 0, "Nothing"));
}

// The second Fig adds nothing and Rock1 is no food. A scan by rows would give Fig, Bean, Apple
// instead, so this layout tells the two orders apart.
TEST_F(QueryTest, FoodTypesInTheOrderFirstMetColumnByColumn) {
  Put("Fig", 0, 5);
  Put("Apple", 0, 6);
  Put("Fig", 1, 0);
  Put("Bean", 2, 0);
  Put("Rock1", 3, 0);
  EXPECT_EQ(board->GetFoodTypesInBoard(), (std::vector<std::string>{"Fig", "Apple", "Bean"}));
}

TEST_F(QueryTest, ConnectedSearches) {
  // A plus of five apples around (3, 3).
  for (auto [u, v] : {std::pair{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}}) Put("Apple", u, v);
  // The start cell comes first in the result, followed by its neighbours.
  auto found = board->LayerMain().FindConnectedPieces(3, 3);
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].get(), board->LayerMain().GetPiece(3, 3));
  EXPECT_EQ(found[1].get(), board->LayerMain().GetPiece(2, 3)) << "left first";

  // A ring of rocks around the free cell (6, 6).
  for (auto [u, v] : {std::pair{5, 6}, {7, 6}, {6, 5}, {6, 7}, {5, 5}, {7, 5}, {5, 7}, {7, 7}}) Put("Rock1", u, v);
  // The search may start on a free cell, which is then left out of the result. The corner rocks
  // touch (6, 6) only diagonally, but each also adjoins two of the side rocks.
  auto cells = board->FindConnectedAnyObstacle(6, 6);
  EXPECT_EQ(cells.size(), 8u);
  for (Int2 c : cells) EXPECT_FALSE(c == (Int2{6, 6}));
  EXPECT_EQ(cells.front(), (Int2{5, 6}));
}

// Sides come before diagonals. A scan by coordinates would put Cherry at (2, 2) first, but here it
// is last.
TEST_F(QueryTest, NeighbourListsFollowTheSiblingOrder) {
  Put("Apple", 3, 2);  // above
  Put("Bean", 4, 3);   // right
  Put("Cherry", 2, 2); // above-left
  auto n = board->LayerMain().GetNeignbors(3, 3, nullptr);
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0]->TypeId(), "Apple");
  EXPECT_EQ(n[1]->TypeId(), "Bean");
  EXPECT_EQ(n[2]->TypeId(), "Cherry");
  Put("Tile", 3, 4);  // the Down layer blocks below
  auto empty = board->LayerMain().GetEmptyNeignbors(3, 3);
  for (Int2 c : empty) EXPECT_FALSE(c == (Int2{3, 4}));
  // Eight neighbours, less the three occupied ones and the one under the Tile, leave four.
  EXPECT_EQ(empty.size(), 4u);
}

// Grass inside the board and in the corner (7, 0) makes the comparison cover neighbours that fall
// off the edge too.
TEST_F(QueryTest, NearAndBesideLandscapeAgreeEverywhere) {
  Put("Grass", 2, 2);
  Put("Grass", 7, 0);
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v) EXPECT_EQ(board->GetIsNearLandscape(u, v), board->GetIsBesideLandscape(u, v));
  EXPECT_EQ(board->GetFixedAreaMode(Model::PlayerSides::MySide, true), AreaModes::All);
  EXPECT_EQ(board->GetFixedAreaMode(Model::PlayerSides::DefenderSide, false), AreaModes::All);
}

TEST_F(QueryTest, CreationOperations) {
  // Both keys yield null rather than an exception, so a caller has to test the result.
  EXPECT_EQ(board->CreatePiece("SpecialVoid"), nullptr);
  EXPECT_EQ(board->CreatePiece("NoSuchPiece"), nullptr);
  Put("Tile", 1, 1);
  EXPECT_EQ(board->CreatePieceOnMainLayerSafe(1, 1, "Apple", 0), nullptr) << "the Down layer blocks";
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), nullptr);
  // The last argument can change the type that is made: Rock1 with 3 becomes Rock3.
  PiecePtr rock = board->CreatePieceOnMainLayerSafe(2, 2, "Rock1", 3);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->TypeId(), "Rock3");
  EXPECT_EQ(board->CreatePieceOnMainLayerSafe(2, 2, "Apple", 0), nullptr) << "occupied";
  // A random piece draws its row, then its wrap (none in this level).
  board->CreateRandomPiece(false, Infos::SpawnLibraryType::A, "");
  EXPECT_GE(Draws(), 1);
}

// The row comes first (ten tries), then the wrap, both from the board's
// random: a twin making the same two picks in that order ends where the
// board does and picks the same kind and wrap.
TEST_F(QueryTest, ARandomPieceDrawsItsRowBeforeItsWrap) {
  ASSERT_NE(board->PlayingLevel(), nullptr);
  struct Case {
    const char* name;
    Infos::PieceWrapType wrap;
    // A draw from 0 to 99 wraps the piece when it is below the rate, so 0 never wraps and 100
    // always does. Rate 0 still costs a draw, unlike a level without a wrap.
    std::int32_t rate;
  } cases[] = {
      {"no wrap in the level: no wrap draw", Infos::PieceWrapType::None, 0},
      {"ice at rate 0", Infos::PieceWrapType::Ice, 0},
      {"ice at rate 100", Infos::PieceWrapType::Ice, 100},
  };
  const auto original = board->PlayingLevel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own copy, so the original level stays intact and can be put back at
    // the end.
    auto level = std::make_shared<Infos::LevelInfo>(*original);
    level->WrapType = c.wrap;
    level->WrapRate = c.rate;
    board->SetPlayingLevel(level);
    // Taken by value before any pick, so the twin starts in the board's state and then advances on
    // its own.
    Vessa::Helpers::SeededRandom twin = board->Random();
    const auto info = level->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, twin, false, "", 10);
    const Infos::PieceWrapType wrap = level->GetRandomPieceWrapType(twin);
    const PiecePtr piece = board->CreateRandomPiece(false, Infos::SpawnLibraryType::Default, "");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->TypeId(), info->Key);
    EXPECT_EQ(piece->WrapType(), wrap);
    // Equal next numbers show that both sides used up the same number of draws, which equal pieces
    // and wraps alone would not prove.
    EXPECT_EQ(board->Random().NextInt(), twin.NextInt());
  }
  board->SetPlayingLevel(original);
}

// The level's picks through a scripted source: one draw per library slot
// over the rest of the summed rates until a slot takes it, each retry a new
// pick, and the wrap one draw of 100 only when the level has a wrap. The
// sample level's library rates are 100, 100, 100, 80, 60 and 40.
TEST_F(QueryTest, TheLevelsPicksDrawAsScripted) {
  const auto original = board->PlayingLevel();
  ASSERT_NE(original, nullptr);
  auto level = std::make_shared<Infos::LevelInfo>(*original);
  level->WrapType = Infos::PieceWrapType::Ice;
  level->WrapRate = 30;
  using Strings = std::vector<std::string>;
  struct Case {
    const char* name;
    // Handed out in order, one for each draw; the test also checks that none is left over.
    std::vector<std::int32_t> answers;
    std::string except;
    std::string kind;
    // The upper bound is exclusive and starts at the sum of the rates, 480. With 150 the first
    // slot (100) is passed, 380 remain, and 20 falls within the second slot, Bean. An excluded
    // Bean starts a new pick at 480.
    Strings draws;
  } cases[] = {
      {"the first slot takes a low draw", {99}, "", "Apple", {"Range(0,480)"}},
      {"a draw past a slot moves on over the rest", {150, 20}, "", "Bean", {"Range(0,480)", "Range(0,380)"}},
      {"the excluded kind is drawn again", {150, 20, 5}, "Bean", "Apple",
       {"Range(0,480)", "Range(0,380)", "Range(0,480)"}},
      {"the last slot", {479, 379, 279, 179, 99, 0}, "", "Fig",
       {"Range(0,480)", "Range(0,380)", "Range(0,280)", "Range(0,180)", "Range(0,100)", "Range(0,40)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRuleRandom rnd(c.answers);
    EXPECT_EQ(level->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, rnd, false, c.except, 10), c.kind);
    EXPECT_EQ(rnd.Calls, c.draws);
    EXPECT_EQ(rnd.Left(), 0u);
  }
  // At rate 30 the draw 29 still wraps and 30 no longer does.
  ScriptedRuleRandom wraps({29, 30});
  EXPECT_EQ(level->GetRandomPieceWrapType(wraps), Infos::PieceWrapType::Ice);
  EXPECT_EQ(level->GetRandomPieceWrapType(wraps), Infos::PieceWrapType::None);
  EXPECT_EQ(wraps.Calls, (Strings{"Range(0,100)", "Range(0,100)"}));
  // With no answers to give, this source shows that the wrap pick draws nothing for a level
  // without a wrap, while the piece pick below has to draw and so throws.
  ScriptedRuleRandom none({});
  EXPECT_EQ(original->GetRandomPieceWrapType(none), Infos::PieceWrapType::None);
  EXPECT_TRUE(none.Calls.empty());
  EXPECT_THROW(original->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, none), std::out_of_range);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
