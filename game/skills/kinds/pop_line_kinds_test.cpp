// The attacker kinds that pop lines of three foods: the lines they build,
// the flights (one image projectile per listed piece, all at once), the
// pops with intent Normal, the draws and the end of the cast.
#include <algorithm>
#include <functional>
#include <optional>

#include "framework/foundation/random_helper.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/askill_pop_food.h"
#include "game/skills/kinds/askill_pop_food_line3.h"
#include "game/skills/kinds/askill_pop_food_line3_vert_bottom.h"
#include "game/skills/kinds/pop_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;
using Maker = std::function<std::shared_ptr<BaseASkill_PopPiece>()>;

Maker Line(LineDirectionTypes dir) {
  return [dir] { return std::make_shared<ASkill_PopFoodLine3>(dir); };
}
Maker Bottom() {
  return [] { return std::make_shared<ASkill_PopFoodLine3VertBottom>(); };
}

Cells Sorted(Cells cells) {
  std::sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

struct PieceCase {
  const char* Name;
  Maker Make;
  std::vector<const char*> Layers;
  std::int32_t Value;
  std::int32_t Power;
  SkillStatusCode Status;
  // The cells of the listed pieces; in this order when Ordered, else as a multiset.
  Cells Expected;
  bool Ordered;
  std::int32_t Draws;
  // Cells whose Main piece is gone once every flight has landed.
  Cells Emptied;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.Name; }

class PopPieceCases : public PopKindsTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PopPieceCases, BuildsLinesAndPopsThem) {
  const PieceCase& c = GetParam();
  for (const char* layer : c.Layers) Layout(layer);
  auto skill = c.Make();
  Prepare(skill, c.Value, c.Power, 31);

  EXPECT_EQ(skill->CheckSkill(board.get()), c.Status);
  EXPECT_EQ(SkillDraws(*skill), c.Draws);
  skill->ShowSkillAiming(board.get());
  EXPECT_EQ(SkillDraws(*skill), c.Draws);
  const Cells aimed = aiming->Marked;
  if (c.Ordered)
    EXPECT_EQ(aimed, c.Expected);
  else
    EXPECT_EQ(Sorted(aimed), Sorted(c.Expected));

  aiming->Marked.clear();
  aiming->Calls.clear();
  const std::int32_t boardDraws = Draws();
  EXPECT_EQ(skill->CastSkill(board.get()), c.Status);
  EXPECT_EQ(SkillDraws(*skill), c.Draws);
  // Every flight starts inside the cast; this family marks nothing again.
  EXPECT_TRUE(aiming->Marked.empty());
  EXPECT_EQ(flights->Targets(), aimed);
  for (const auto& f : flights->Flights) {
    EXPECT_EQ(f.Duration, 0.75f);
    EXPECT_EQ(f.Effect, "image2@12");
  }
  Land();
  EXPECT_EQ(Draws(), boardDraws);
  EXPECT_EQ(log->Count("PlaySound_Compo"), aimed.size());
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(skill->Count(), 0);
  // The family leaves the marks to the frame.
  EXPECT_EQ(std::count(aiming->Calls.begin(), aiming->Calls.end(), "Clear"), 0);
  for (const auto& e : flights->Effects) EXPECT_EQ(e->DestroyedAfter, 0.0f);
  for (Int2 cell : c.Emptied) EXPECT_EQ(MainAt({cell}), std::vector<std::string>{"."}) << cell.x << "," << cell.y;
}

// The seed is the only food free of a lock, so a value of 1 picks it; its
// line partners sit under locks (L) and are listed all the same.
const PieceCase kCases[] = {
    {"HoriFromColumnZeroTriesOneAndTwo",
     Line(LineDirectionTypes::Horizontal),
     {"A B C", ". L L"},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 0}, {1, 0}, {2, 0}},
     true,
     1,
     {{0, 0}}},
    {"HoriFromTheLastColumnTriesTheTwoToTheLeft",
     Line(LineDirectionTypes::Horizontal),
     {". . . . . C B A", ". . . . . L L ."},
     1,
     1,
     SkillStatusCode::Success,
     {{7, 0}, {6, 0}, {5, 0}},
     true,
     1,
     {{7, 0}}},
    {"HoriElsewhereLeftThenRight",
     Line(LineDirectionTypes::Horizontal),
     {". . B A C", ". . L . L"},
     1,
     1,
     SkillStatusCode::Success,
     {{3, 0}, {2, 0}, {4, 0}},
     true,
     1,
     {{3, 0}}},
    {"VertFromRowZeroTriesOneAndTwo",
     Line(LineDirectionTypes::Vertical),
     {"A\nB\nC", ".\nL\nL"},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 0}, {0, 1}, {0, 2}},
     true,
     1,
     {{0, 0}}},
    {"VertFromTheBottomRowTriesTheTwoAbove",
     Line(LineDirectionTypes::Vertical),
     {".\n.\n.\n.\n.\nC\nB\nA", ".\n.\n.\n.\n.\nL\nL\n."},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 7}, {0, 6}, {0, 5}},
     true,
     1,
     {{0, 7}}},
    {"VertElsewhereUpThenDown",
     Line(LineDirectionTypes::Vertical),
     {".\n.\nB\nA\nC", ".\n.\nL\n.\nL"},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 3}, {0, 2}, {0, 4}},
     true,
     1,
     {{0, 3}}},
    {"PartnersThatAreNoFoodsAddNothing",
     Line(LineDirectionTypes::Horizontal),
     {"R A R"},
     1,
     1,
     SkillStatusCode::Success,
     {{1, 0}},
     true,
     1,
     {{1, 0}}},
    // Side by side, each line lists the other: both pieces twice, four
    // flights; the second landing on a cell finds it empty.
    {"NeighbouringSeedsListEachOtherTwice",
     Line(LineDirectionTypes::Horizontal),
     {". . . A B"},
     2,
     1,
     SkillStatusCode::Success,
     {{3, 0}, {4, 0}, {4, 0}, {3, 0}},
     false,
     2,
     {{3, 0}, {4, 0}}},
    // Three seeds: their shuffle, then one float per seed.
    {"RandomDrawsOneFloatPerSeed",
     Line(LineDirectionTypes::Random),
     {"A . . . B . . C"},
     3,
     1,
     SkillStatusCode::Success,
     {{0, 0}, {4, 0}, {7, 0}},
     false,
     6,
     {{0, 0}, {4, 0}, {7, 0}}},
    {"LineNoFood", Line(LineDirectionTypes::Random), {"R R"}, 2, 1, SkillStatusCode::NoFood, {}, true, 0, {}},
    {"LineValueZero", Line(LineDirectionTypes::Random), {"A A"}, 0, 1, SkillStatusCode::ValueNotValid, {}, true, 0, {}},
    {"LinePowerZero", Line(LineDirectionTypes::Random), {"A A"}, 1, 0, SkillStatusCode::ValueNotValid, {}, true, 0, {}},
    // The pick still draws (two foods shuffled) before the direction is read.
    {"LineUnknownDirectionListsNothing",
     Line(static_cast<LineDirectionTypes>(7)),
     {"A A"},
     1,
     1,
     SkillStatusCode::NoFood,
     {},
     true,
     2,
     {}},
    // Six columns with a food; a value of 10 takes all six.
    {"BottomTakesEveryColumnWhenTheValueIsLarger",
     Bottom(),
     {". . . . . .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .\nA B C D E F"},
     10,
     1,
     SkillStatusCode::Success,
     {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}},
     false,
     6,
     {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}},
    // The lowest food of the column with the two foods above it; a rock and
    // an empty cell below it are passed over.
    {"BottomSkipsWhatIsNoFoodBelow",
     Bottom(),
     {".\n.\n.\nA\nB\nC\n.\nR"},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 5}, {0, 4}, {0, 3}},
     true,
     1,
     {{0, 5}, {0, 4}, {0, 3}}},
    {"BottomPassesANonFoodAbove",
     Bottom(),
     {".\n.\n.\n.\n.\nA\nR\nB"},
     1,
     1,
     SkillStatusCode::Success,
     {{0, 7}, {0, 5}},
     true,
     1,
     {{0, 7}, {0, 5}}},
    {"BottomNoFood", Bottom(), {"R"}, 1, 1, SkillStatusCode::NoFood, {}, true, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PopPieceCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class PopPieceKindsTest : public PopKindsTest {};

TEST_F(PopPieceKindsTest, RegisteredValuesBuildTheirClasses) {
  struct Row {
    std::int32_t Value;
    std::optional<LineDirectionTypes> Dir;  // empty: the bottom kind
  };
  // The kind named Hori (36) builds vertical lines, the one named Vert (37) horizontal ones.
  const Row rows[] = {{35, LineDirectionTypes::Random},
                      {36, LineDirectionTypes::Vertical},
                      {37, LineDirectionTypes::Horizontal},
                      {38, std::nullopt}};
  for (const Row& r : rows) {
    auto skill = SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(r.Value));
    ASSERT_NE(skill, nullptr) << r.Value;
    if (r.Dir) {
      auto* line = dynamic_cast<ASkill_PopFoodLine3*>(skill.get());
      ASSERT_NE(line, nullptr) << r.Value;
      EXPECT_EQ(line->DirType(), *r.Dir) << r.Value;
    } else {
      EXPECT_NE(dynamic_cast<ASkill_PopFoodLine3VertBottom*>(skill.get()), nullptr);
    }
  }
}

TEST_F(PopPieceKindsTest, PopsCarryIntentNormalAndAreScored) {
  Layout("A");
  auto skill = std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Horizontal);
  Prepare(skill, 1, 1, 3);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Land();
  const PieceRecordItem* record = board->GetRoundPiecePopRecord("Apple");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->PopCounts[static_cast<std::size_t>(Model::PopIntent::Normal)], 1);
  EXPECT_EQ(record->PopCounts[static_cast<std::size_t>(Model::PopIntent::Skill)], 0);
  // One score number for the landing's pops.
  EXPECT_EQ(log->Count("CreateAdditionalPopScore(0,0,"), 1u);
}

TEST_F(PopPieceKindsTest, RandomDirectionFillsHorizontallyOnlyWhenTheFloatIsAboveOneHalf) {
  // The only food free of a lock, with foods under locks on all four sides:
  // the line shows which way the one float after the pick sent it.
  Layout(". B .\nB A B\n. B .");
  Layout(". L .\nL . L\n. L .");
  const Cells hori{{1, 1}, {0, 1}, {2, 1}};
  const Cells vert{{1, 1}, {1, 0}, {1, 2}};
  bool sawHori = false, sawVert = false;
  for (std::int32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Vessa::Helpers::SeededRandom twin(seed);
    std::vector<std::int32_t> pick{0};
    Vessa::Helpers::RandomHelper::Shuffle(pick, twin);
    const bool above = twin.NextFloat() > 0.5f;
    auto skill = Line(LineDirectionTypes::Random)();
    Prepare(skill, 1, 1, seed);
    aiming->Marked.clear();
    skill->ShowSkillAiming(board.get());
    EXPECT_EQ(aiming->Marked, above ? hori : vert);
    EXPECT_EQ(SkillDraws(*skill), 2);
    (above ? sawHori : sawVert) = true;
  }
  EXPECT_TRUE(sawHori && sawVert);
}

TEST_F(PopPieceKindsTest, TheFamilysOwnHookMakesNoDishEvenWhenTheCastBlasts) {
  // The frame's hook turns the popped piece into a cross dish once the card
  // paid for a blast (the cell-popping kinds use it); this family never calls it.
  Infos::GameConfigInfo::Default()->DishAutoLine = "SpecialDish";
  struct Row {
    const char* Name;
    std::function<std::shared_ptr<DudodSkill>()> Make;
    const char* Left;
  };
  const Row rows[] = {
      {"line", [] { return std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Horizontal); }, "."},
      {"bottom", [] { return std::make_shared<ASkill_PopFoodLine3VertBottom>(); }, "."},
      {"cells", [] { return std::make_shared<ASkill_PopFood>(); }, "SpecialDish"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Layout("A");
    auto skill = r.Make();
    Prepare(skill, 1, 1, 2);
    skill->SkillCastDoBlast = true;
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    Land();
    EXPECT_EQ(MainAt({{0, 0}}), std::vector<std::string>{r.Left});
    if (PiecePtr dish = board->LayerMain().GetPieceShared(0, 0)) board->DestroyPiece(dish);
  }
}

TEST_F(PopPieceKindsTest, FlightsGoWhereThePiecesStoodAndFinishWhenThePiecesAreGone) {
  const Maker kinds[] = {Line(LineDirectionTypes::Random), Line(LineDirectionTypes::Horizontal),
                         Line(LineDirectionTypes::Vertical), Bottom()};
  for (const Maker& make : kinds) {
    Layout(". . .\n. . .\n. . .\n. . .\n. . .\nA B C\nD E F\nA B C");
    auto skill = make();
    Prepare(skill, 2, 2, 9);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    const Cells targets = flights->Targets();
    ASSERT_FALSE(targets.empty());
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
        if (PiecePtr p = board->LayerMain().GetPieceShared(u, v)) board->DestroyPiece(p);
    Land();
    EXPECT_EQ(flights->Targets(), targets);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(log->Count("PlaySound_Compo"), targets.size());
    flights->Flights.clear();
    log->Clear();
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
