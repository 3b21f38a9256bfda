/*
 * Pins down how the maker skills are built, aimed, cast and ended, largely as tables of cases run
 * in a loop over a rebuilt fixture. A typical case lays out a small board, casts the skill, steps
 * frames or time, and then looks at the pieces, the recorded calls and the finish. Random draws
 * are counted as well, since an extra or missing draw would change what the same seed picks later.
 * The placer kinds end only through UpdateSkillCasting, which their tests call by hand; the
 * filling and floating tests never call it themselves.
 */
#include <gtest/gtest.h>

#include "game/pieces/actions/energy_placers.h"
#include "game/pieces/actions/action_request.h"
#include "framework/foundation/seeded_random.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/askill_create_bomb.h"
#include "game/skills/kinds/askill_fill_empty_place.h"
#include "game/skills/kinds/askill_food_floating.h"
#include "game/skills/kinds/askill_make_donut.h"
#include "game/skills/kinds/askill_make_rainbow.h"
#include "game/skills/kinds/askill_make_robot_blue.h"
#include "game/skills/kinds/support_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game {
namespace {

using Model::AttackSkillTypes;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::SupportKindsTest;
using Strings = std::vector<std::string>;
using Cells = std::vector<Int2>;

constexpr PlayerSides kMakerSide = PlayerSides::MySide;

// Builds through SkillManager::CreateSkill, so the path from number to object is covered and not
// just the table. The class alone would not be enough: 16, 17 and 18 share one class, as do 25 and
// 26, so their flags are compared too.
TEST(MakerKindsRegistry, EachValueBuildsItsClassWithTheTablesArguments) {
  struct Case {
    std::int32_t Value;
    std::function<bool(DudodSkill&)> Is;
  };
  // Returns a predicate that holds its expected flags by value, because it is called long after
  // this lambda has returned. A wrong class gives a null cast and so false, before any flag is
  // read.
  auto floating = [](bool upper, bool same) {
    return [upper, same](DudodSkill& s) {
      auto* k = dynamic_cast<ASkill_FoodFloating*>(&s);
      return k && k->Upper() == upper && k->Same() == same;
    };
  };
  auto bomb = [](bool detonate) {
    return [detonate](DudodSkill& s) {
      auto* k = dynamic_cast<ASkill_CreateBomb*>(&s);
      return k && k->Detonate() == detonate;
    };
  };
  const std::vector<Case> cases = {
      {15, [](DudodSkill& s) { return dynamic_cast<ASkill_FillEmptyPlace*>(&s) != nullptr; }},
      {16, floating(false, false)},
      {17, floating(false, true)},
      {18, floating(true, false)},
      {24, [](DudodSkill& s) { return dynamic_cast<ASkill_MakeRainbow*>(&s) != nullptr; }},
      {25, bomb(false)},
      {26, bomb(true)},
      {27, [](DudodSkill& s) { return dynamic_cast<ASkill_MakeDonut*>(&s) != nullptr; }},
      {29, [](DudodSkill& s) { return dynamic_cast<ASkill_MakeRobotBlue*>(&s) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.Value));
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(c.Is(*skill));
  }
}

class MakerKindsTest : public SupportKindsTest {
protected:
  // How many numbers `random` has given since it was seeded with the
  // skill's seed.
  static std::int32_t DrawsOf(const Vessa::Helpers::SeededRandom& random) {
    // The generator does not tell its position, so a reference with the same seed is walked
    // forward until both give the same numbers. With two draws made, n = 0 and n = 1 should differ
    // and n = 2 match, which returns 2.
    Vessa::Helpers::SeededRandom ref(kSkillSeed);
    for (std::int32_t n = 0; n < 500; ++n) {
      // Both sides are copied for each comparison: the three trial draws must move neither the
      // generator under test nor the reference, which advances by exactly one draw per round.
      Vessa::Helpers::SeededRandom a = random;
      Vessa::Helpers::SeededRandom b = ref;
      // Three numbers in a row must agree, as a single equal number could be chance and would
      // report too small a count.
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    // No match within 499 draws: the generator had another seed or ran further. As no expected
    // count is negative, the comparison then fails instead of passing by accident.
    return -1;
  }
  static std::string Text(const Cells& cells) {
    std::string out;
    for (Int2 c : cells) out += c.ToString();
    return out;
  }
};

// The placer family: the cells found, the aiming on exactly those cells,
// the placer's request, and the end on the first update after the placer.
TEST_F(MakerKindsTest, PlacerFamily) {
  struct Case {
    const char* Name;
    std::function<std::shared_ptr<MakerPlacerSkill>()> Build;
    const char* Board;
    bool Switch;  // EnergyPieceSleepOneStep and BombPieceSleepOneStep
    SkillStatusCode Code;
    std::function<bool(const Cells&)> CellsOk;
    // What the request must carry, which is not always the skill's own power: the builders below
    // all pass 4, yet the rainbow and donut rows expect 1, while bomb and robot pass the 4 on.
    std::int32_t Power;
    Infos::PieceWrapType Wrap;
    Model::MakeIntent Intent;
    std::function<bool(PieceActions::PieceAction&)> PlacerOk;
    // The skill's draws in the cast: every layer its finder built, shuffled
    // one draw per item (the replacement finder's outer layers again).
    std::int32_t SkillDrawCount;
  };
  auto rainbow = [this]() -> std::shared_ptr<MakerPlacerSkill> { return Make<ASkill_MakeRainbow>(kMakerSide, 1, 4); };
  // Value 2, where the other builders use 1, since the donut row expects two cells: the obstacle
  // at (0,4) and then the food at (0,0).
  auto donut = [this]() -> std::shared_ptr<MakerPlacerSkill> { return Make<ASkill_MakeDonut>(kMakerSide, 2, 4); };
  auto bomb = [this](bool detonate) {
    return [this, detonate]() -> std::shared_ptr<MakerPlacerSkill> {
      return Make<ASkill_CreateBomb>(kMakerSide, 1, 4, detonate);
    };
  };
  auto robot = [this]() -> std::shared_ptr<MakerPlacerSkill> { return Make<ASkill_MakeRobotBlue>(kMakerSide, 1, 4); };
  // Returns the cast pointer itself; the std::function<bool> in the case turns it into a bool, so
  // null means a placer of another class.
  auto isRainbow = [](PieceActions::PieceAction& p) { return dynamic_cast<PieceActions::RainbowPlacer*>(&p); };
  auto isDonut = [](PieceActions::PieceAction& p) { return dynamic_cast<PieceActions::DonutPlacer*>(&p); };
  auto isBomb = [](bool detonate) {
    return [detonate](PieceActions::PieceAction& p) {
      auto* b = dynamic_cast<PieceActions::BombPlacer*>(&p);
      return b && b->Detonate == detonate;
    };
  };
  auto isRobot = [](PieceActions::PieceAction& p) { return dynamic_cast<PieceActions::RobotBluePlacer*>(&p); };
  using W = Infos::PieceWrapType;
  using I = Model::MakeIntent;
  // Rows 0 to 3 are the upper half; row 4 below.
  const char* halves = "A . .\n. . .\n. . .\n. . .\nB C .";
  const std::vector<Case> cases = {
      {"rainbow: the upper half first", rainbow, halves, false, SkillStatusCode::Success,
       [](const Cells& c) { return c.size() == 1 && c[0] == Int2{0, 0}; }, 1, W::None, I::Skill, isRainbow, 1 + 1},
      {"rainbow sleeps with its switch", rainbow, halves, true, SkillStatusCode::Success,
       [](const Cells& c) { return c.size() == 1; }, 1, W::SleepOneStep, I::Skill, isRainbow, 1 + 1},
      // The obstacle stands in the lower half, so the upper half's layer
      // cannot list it a second time.
      {"donut: the obstacle of a replacement level, then the upper half", donut, "A . .\n. . .\n. . .\n. . .\nQ B C",
       false, SkillStatusCode::Success, [](const Cells& c) { return c == Cells{{0, 4}, {0, 0}}; }, 1, W::None,
       I::Any, isDonut, 1 + 1 + 1 + 1},
      {"bomb beside the boss", bomb(false), "A S B\nC . .", false, SkillStatusCode::Success,
       [](const Cells& c) { return c.size() == 1 && (c[0] == Int2{0, 0} || c[0] == Int2{2, 0}); }, 4, W::None,
       I::Any, isBomb(false), 2},
      {"air-drop bomb detonates and sleeps with its switch", bomb(true), "A S B", true, SkillStatusCode::Success,
       [](const Cells& c) { return c.size() == 1; }, 4, W::SleepOneStep, I::Any, isBomb(true), 2},
      {"blue robot always sleeps", robot, "A S B\nC . .", false, SkillStatusCode::Success,
       [](const Cells& c) { return c.size() == 1 && (c[0] == Int2{0, 0} || c[0] == Int2{2, 0}); }, 4,
       W::SleepOneStep, I::Any, isRobot, 2},
      {"no place for a robot", robot, "R R", false, SkillStatusCode::PlaceNotFound, nullptr, 0, W::None, I::Any,
       nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The framework calls SetUp once per test, not once per case, so it is called again here to
    // keep pieces, recorded calls and draws of one row out of the next.
    SetUp();
    Layout(c.Board);
    auto& config = *Infos::GameConfigInfo::Default();
    config.EnergyPieceSleepOneStep = c.Switch;
    config.BombPieceSleepOneStep = c.Switch;
    auto kind = c.Build();
    EXPECT_TRUE(kind->RequireUndoStickAction());
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Code);
    kind->ShowSkillAiming(board.get());
    // Check, aiming and cast each search for cells. The cast must still land on the cells aimed
    // at, and the draw count after all three is that of one search, so an earlier search may not
    // shift a later one.
    const Cells aimed = kinds->Aimed;
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    EXPECT_EQ(SkillDraws(), c.SkillDrawCount);
    EXPECT_EQ(Draws(), 0);
    // A refused row holds null functions for CellsOk and PlacerOk, and calling an empty
    // std::function throws, so the loop has to move on before it reaches them.
    if (c.Code != SkillStatusCode::Success) {
      EXPECT_TRUE(aimed.empty());
      ExpectEndsAtTheDrain();
      continue;
    }
    auto placer = kind->Placer();
    ASSERT_NE(placer, nullptr);
    ASSERT_TRUE(placer->MultipleRequest && placer->MultipleRequest->Positions);
    const Cells cells = *placer->MultipleRequest->Positions;
    EXPECT_TRUE(c.CellsOk(cells)) << Text(cells);
    // Compared as joined text, so the order counts as well as the set, and a failure prints
    // readable cells.
    EXPECT_EQ(Text(aimed), Text(cells));
    EXPECT_TRUE(placer->IsStarted());
    EXPECT_EQ(placer->Request().OriginPosition, OriginPositionTypes::SkillFocus);
    EXPECT_EQ(placer->Request().Side, kMakerSide);
    EXPECT_EQ(placer->Request().Power, c.Power);
    EXPECT_EQ(placer->Request().WrapType, c.Wrap);
    EXPECT_EQ(placer->Request().Intent, c.Intent);
    EXPECT_TRUE(c.PlacerOk(*placer));
    // The frame limit turns a placer that never finishes into a failed assertion below instead of
    // an endless loop.
    for (std::int32_t i = 0; i < 300 && !placer->IsFinished(); ++i) Frame(true);
    ASSERT_TRUE(placer->IsFinished());
    // The skill does not hear from the placer, it only polls it. The cast therefore stays open
    // after the placer is done, until one casting update sees that, drops the skill's reference
    // and finishes.
    EXPECT_FALSE(Finished());
    kind->UpdateSkillCasting(*board);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(kind->Placer(), nullptr);
    // Both switches go back off, so that a row which turned them on does not leave the default
    // config that way.
    config.EnergyPieceSleepOneStep = false;
    config.BombPieceSleepOneStep = false;
  }
}

// Every piece the placer flies to is popped while its flight is in the
// air: the placer still reports finished and the cast ends on the update
// after it.
TEST_F(MakerKindsTest, PlacerFamilyEndsWhenEveryTargetLeavesTheBoardInFlight) {
  struct Case {
    const char* Name;
    std::function<std::shared_ptr<MakerPlacerSkill>()> Build;
  };
  const std::vector<Case> cases = {
      {"rainbow", [this] { return std::shared_ptr<MakerPlacerSkill>(Make<ASkill_MakeRainbow>(kMakerSide, 2, 1)); }},
      {"donut", [this] { return std::shared_ptr<MakerPlacerSkill>(Make<ASkill_MakeDonut>(kMakerSide, 2, 1)); }},
      {"bomb",
       [this] { return std::shared_ptr<MakerPlacerSkill>(Make<ASkill_CreateBomb>(kMakerSide, 2, 1, false)); }},
      {"air-drop bomb",
       [this] { return std::shared_ptr<MakerPlacerSkill>(Make<ASkill_CreateBomb>(kMakerSide, 2, 1, true)); }},
      {"blue robot", [this] { return std::shared_ptr<MakerPlacerSkill>(Make<ASkill_MakeRobotBlue>(kMakerSide, 2, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // One board serves all five kinds: the bomb and robot look beside S, which has A, B and D next
    // to it, and the others can take the foods.
    Layout("A S B\nC D E");
    auto kind = c.Build();
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    // A copy of the shared pointer, not a reference to the skill's member. The update that ends
    // the cast resets that member, and the placer is still asked for IsFinished after the loop.
    auto placer = kind->Placer();
    ASSERT_NE(placer, nullptr);
    ASSERT_TRUE(placer->MultipleRequest && placer->MultipleRequest->Positions);
    // Runs right after the cast and before the first frame, so each target is gone by the time its
    // flight can land. The null test covers a chosen cell without a piece.
    for (Int2 cell : *placer->MultipleRequest->Positions)
      if (PiecePtr target = At(cell.x, cell.y)) target->Destroy(*board);
    for (std::int32_t i = 0; i < 300 && !Finished(); ++i) {
      Frame(true);
      kind->UpdateSkillCasting(*board);
    }
    EXPECT_TRUE(placer->IsFinished());
    EXPECT_TRUE(Finished());
    EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
  }
}

// Check and cast both look at SkillValue before they search, so the answer is ValueNotValid and
// not PlaceNotFound. Both 0 and -1 are tried, and the final count shows that no refused cast left
// a placer on the board.
TEST_F(MakerKindsTest, PlacerFamilyRefusesAValueBelowOne) {
  Layout("A B C");
  for (auto kind : std::vector<std::shared_ptr<MakerPlacerSkill>>{
           Make<ASkill_MakeRainbow>(kMakerSide, 0, 1), Make<ASkill_MakeDonut>(kMakerSide, -1, 1),
           Make<ASkill_CreateBomb>(kMakerSide, 0, 1, false), Make<ASkill_MakeRobotBlue>(kMakerSide, 0, 1)}) {
    EXPECT_EQ(kind->CheckSkill(board.get()), SkillStatusCode::ValueNotValid);
    EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::ValueNotValid);
    EXPECT_EQ(kind->Placer(), nullptr);
  }
  EXPECT_EQ(board->PlacerCount(), 0u);
}

TEST_F(MakerKindsTest, FillEmptyPlaceFliesAFoodIntoEveryUnblockedEmptyCell) {
  Layout("A . B");
  Put("Tile", 1, 0);  // blocks: never filled
  Put("Grass", 2, 1);  // does not block
  auto kind = Make<ASkill_FillEmptyPlace>(kMakerSide, 1, 1);
  EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // The board has 8 × 8 = 64 cells. A and B take two and the Tile blocks one, which leaves 61; the
  // Grass cell stays in the count.
  const std::size_t cells = 64 - 2 - 1;
  EXPECT_EQ(kinds->Count("FlyNewPieceToUV 12 MySide"), cells);
  // The skill's own generator stays untouched while the other counted one moves: this kind has no
  // cells to choose, only foods to make.
  EXPECT_EQ(SkillDraws(), 0);
  EXPECT_GT(Draws(), 0);
  // Brackets the landing between 0.7 and 0.8 seconds. Before it the cell must still be empty, so a
  // food may not be placed at the start of its flight.
  Run(0.7f);
  EXPECT_FALSE(Finished());
  EXPECT_EQ(board->LayerMain().GetPiece(2, 1), nullptr);
  Run(0.1f);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(board->LayerMain().GetPiece(1, 0), nullptr);
  EXPECT_NE(board->LayerMain().GetPiece(2, 1), nullptr);
  // A, B and the 61 new foods make 63. The Tile is not among them, as the Main layer is empty at
  // its cell.
  EXPECT_EQ(MainText().size(), 2 + cells);
  EXPECT_EQ(kinds->Count("Normal "), cells);
  EXPECT_EQ(zozadLog->Count("PlaySound(Game_PieceReplace)"), cells);
}

TEST_F(MakerKindsTest, FillEmptyPlaceEdges) {
  struct Case {
    const char* Name;
    bool Full;
    bool NoLevel;
    SkillStatusCode Code;
    std::size_t Errors;
  };
  const std::vector<Case> cases = {
      {"no empty cell", true, false, SkillStatusCode::NoEmptyPlace, 0},
      {"no food can be made: each cell an error line, the cast still ends", false, true, SkillStatusCode::Success,
       64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    if (c.Full)
      for (std::int32_t u = 0; u < 8; ++u)
        for (std::int32_t v = 0; v < 8; ++v) Put("Apple", u, v);
    // Without a level no food type can be drawn. The board is still empty in this case, so each of
    // the 64 cells logs one error and no flight starts.
    if (c.NoLevel) board->SetPlayingLevel(nullptr);
    auto kind = Make<ASkill_FillEmptyPlace>(kMakerSide, 1, 1);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    EXPECT_EQ(ErrorLines(), c.Errors);
    // No time passes here: with nothing in the air, the end of the cast has to come from the
    // queued actions alone.
    device->RunQueuedActions();
    EXPECT_TRUE(Finished());
  }
}

TEST_F(MakerKindsTest, FillEmptyPlaceDroppedMidFlightStillLandsItsFoods) {
  Layout("A");
  auto kind = Make<ASkill_FillEmptyPlace>(kMakerSide, 1, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // Both the local reference and the fixture's are let go, so the landings have to work without
  // the skill. This differs from landings wrapped in PopKinds::Guard, which do nothing once their
  // skill is gone. A and 63 landed foods make 64.
  kind.reset();
  skill.reset();
  Run(1.0f);
  EXPECT_EQ(MainText().size(), 64u);
}

// A cell filled while its food is in the air: the food lands there all
// the same, the piece it displaces goes, and the cast ends.
TEST_F(MakerKindsTest, FillEmptyPlaceCellsFilledInFlight) {
  // Leaves only (0,0) and (1,0) empty, so exactly two foods fly and every other cell is already
  // taken.
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v)
      if (!(v == 0 && u < 2)) Put("Apple", u, v);
  auto kind = Make<ASkill_FillEmptyPlace>(kMakerSide, 1, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // The beans go in at 0.3 seconds, while both foods are in the air, and the next 0.6 seconds
  // carry the clock past the landing.
  Run(0.3f);
  const PiecePtr first = Put("Bean", 0, 0), second = Put("Bean", 1, 0);
  Run(0.6f);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
  EXPECT_TRUE(first->Popped);
  EXPECT_TRUE(second->Popped);
  EXPECT_NE(At(0, 0), nullptr);
  // Not being empty is not enough, since the bean would satisfy that too; the cell must hold a
  // different piece from the one put there in flight.
  EXPECT_NE(At(0, 0), first);
  EXPECT_EQ(MainText().size(), 64u);
}

TEST_F(MakerKindsTest, FoodFloating) {
  struct Case {
    const char* Name;
    bool Upper, Same;
    Strings OnStick;
    std::int32_t Value;
    SkillStatusCode Check, Cast;
    std::function<bool(const Strings&)> FloatedOk;  // sorted
    // One draw per food each built layer lists; -1: first the draws of the
    // level's food type, then one per food of it.
    std::int32_t SkillDrawCount;
  };
  // Row 0 is attack area; rows 5 and 6 are in the lower half, which holds
  // every food type of the level.
  const std::vector<Case> cases = {
      {"any two foods", false, false, {}, 2, SkillStatusCode::Success, SkillStatusCode::Success,
       [](const Strings& f) { return f.size() == 2; }, 8},
      {"only the upper half", true, false, {}, 9, SkillStatusCode::Success, SkillStatusCode::Success,
       [](const Strings& f) { return f == Strings{"Apple(0,0)", "Bean(1,0)", "Bean(2,1)"}; }, 3},
      {"the stick's food, attack area first", false, true, {"Bean"}, 1, SkillStatusCode::Success,
       SkillStatusCode::Success, [](const Strings& f) { return f == Strings{"Bean(1,0)"}; }, 1},
      {"the stick's food, then the defend area", false, true, {"Bean"}, 3, SkillStatusCode::Success,
       SkillStatusCode::Success,
       [](const Strings& f) { return f == Strings{"Bean(1,0)", "Bean(1,5)", "Bean(2,1)"}; }, 1 + 2},
      {"an empty stick draws one level food type", false, true, {}, 9, SkillStatusCode::Success,
       SkillStatusCode::Success,
       [](const Strings& f) {
         // Entries look like "Bean(1,0)", so the first four letters compare the type and leave out
         // the cell. An empty list passes, because front() is not reached.
         for (const auto& s : f)
           if (s.substr(0, 4) != f.front().substr(0, 4)) return false;
         return true;
       },
       -1},
      {"value 0", false, false, {}, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid,
       [](const Strings& f) { return f.empty(); }, 0},
      {"a negative value finds nothing", false, false, {}, -2, SkillStatusCode::NoFood, SkillStatusCode::NoFood,
       [](const Strings& f) { return f.empty(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Layout("W W W");
    auto made = Layout("A B R\n. . B\n.\n.\n.\n. B\nC D E F");
    for (const auto& k : c.OnStick) stickView->Stick->InternalInsert(board->CreatePiece(k), false);
    auto kind = Make<ASkill_FoodFloating>(kMakerSide, c.Value, 1, c.Upper, c.Same);
    // Unlike the placer kinds, which refuse every value below 1 alike, this kind answers
    // ValueNotValid for 0 and NoFood for -2.
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Check);
    kind->ShowSkillAiming(board.get());
    Strings aimed;
    // Named before the cast in the same form as the floated list below, type and then cell, so
    // that the two can be compared directly once sorted.
    for (Int2 a : kinds->Aimed) aimed.push_back(board->LayerMain().GetPiece(a.x, a.y)->TypeId() + a.ToString());
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    const std::int32_t castDraws = SkillDraws();
    EXPECT_EQ(Draws(), 0);
    for (const auto& call : kinds->Calls)
      if (call.rfind("FlyEffectToPiece", 0) == 0) {
        // The tail " 1 0.75" is seven characters long, hence the 7. The rfind from position 0
        // above is a test for the prefix.
        EXPECT_EQ(call.substr(call.size() - 7), " 1 0.75") << "scale 1, 0.75 s";
      }
    // Stops just short of the 0.75 second flight, when no piece may float yet; the further 0.1
    // seconds below take the clock past the landing.
    Run(0.7f);
    for (const auto& p : made)
      if (auto* f = p->GetLogic<Testing::SelfFloatingStandIn>()) {
        EXPECT_FALSE(f->SelfFloating);
      }
    Run(0.1f);
    Strings floated;
    for (const auto& p : made)
      if (auto* f = p->GetLogic<Testing::SelfFloatingStandIn>(); f && f->SelfFloating)
        floated.push_back(p->TypeId() + Int2{p->U(), p->V()}.ToString());
    std::sort(floated.begin(), floated.end());
    EXPECT_TRUE(c.FloatedOk(floated)) << ::testing::PrintToString(floated);
    std::int32_t draws = c.SkillDrawCount;
    if (draws < 0) {
      // The type is drawn at run time, so the expected count is worked out by replaying that draw
      // on a twin with the skill's seed. The floated foods can stand for the foods listed because
      // the value 9 is more than the board holds, so none is left over.
      Vessa::Helpers::SeededRandom twin(kSkillSeed);
      board->PlayingLevel()->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, twin, true, {}, 10);
      draws = DrawsOf(twin) + static_cast<std::int32_t>(floated.size());
    }
    EXPECT_EQ(castDraws, draws);
    std::sort(aimed.begin(), aimed.end());
    EXPECT_EQ(aimed, floated);
    if (c.Cast == SkillStatusCode::Success) {
      EXPECT_TRUE(Finished());
      // A cast that floats nothing must leave LastPlacedPiece null, and the event must come once
      // per floated food, not once per cast.
      EXPECT_EQ(board->LastPlacedPiece != nullptr, !floated.empty());
      EXPECT_EQ(zozadLog->Count("Event(FloatingPlaced)"), floated.size());
    } else {
      EXPECT_TRUE(Finished());
    }
  }
}

TEST_F(MakerKindsTest, FoodFloatingWithoutTheSelfFloatingBehaviourOrWithTheTargetGone) {
  struct Case {
    const char* Name;
    bool PlainLogic;
    bool DestroyInFlight;
  };
  const std::vector<Case> cases = {
      {"no self-floating behaviour", true, false},
      {"the target left the board", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // Registered after SetUp and before Layout, as the logic has to be in place when the pieces
    // are made.
    if (c.PlainLogic)
      PieceLogicFactories::Register(PieceLogicKind::SelfFloating,
                                    [] { return std::make_unique<Testing::StandInLogic>(PieceLogicKind::SelfFloating); });
    auto made = Layout("A B");
    auto kind = Make<ASkill_FoodFloating>(kMakerSide, 2, 1, false, false);
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    Run(0.3f);
    // The pieces go at 0.3 seconds, with the effects still on their way, so the landings at 0.75
    // seconds find their targets gone.
    if (c.DestroyInFlight)
      for (const auto& p : made) p->Destroy(*board);
    Run(0.6f);
    for (const auto& p : made)
      if (auto* f = p->GetLogic<Testing::SelfFloatingStandIn>()) {
        EXPECT_FALSE(f->SelfFloating);
      }
    // With plain logic the pieces have no flag for the loop above to look at, so this line is what
    // shows that nothing was floated. The cast must end all the same.
    EXPECT_EQ(board->LastPlacedPiece, nullptr);
    EXPECT_TRUE(Finished());
  }
}

}  // namespace
}  // namespace Vavovi::Game
