/*
 * Builds the defending side's placing skills, casts them on a test board and checks the status,
 * the queued placers, the random draws, the timing and the final board. The usual path is Make,
 * CastSkill, then Frame for single steps or RunOut to drain what is left, with `finished` counting
 * the ends of casts. Table cases in one test share a board and that counter, so the loops reset
 * what they compare before each cast. Two random sources are watched apart: SkillDraws for the
 * skill's own generator and Draws for the board's. The ability object comes from GamePlays and not
 * from the fixture, so tests that change it put it back.
 */
#include <gtest/gtest.h>

#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/dish_placers.h"
#include "game/skills/kinds/defender_kinds_test_support.h"
#include "game/skills/kinds/dskill_create_bomb_garbage.h"
#include "game/skills/kinds/dskill_create_bubble.h"
#include "game/skills/kinds/dskill_create_bubble_on_dish.h"
#include "game/skills/kinds/dskill_create_dish_bubble.h"
#include "game/skills/kinds/dskill_create_dish_garbage.h"
#include "game/skills/kinds/dskill_create_dish_stone.h"
#include "game/skills/kinds/dskill_create_dish_stone_hot_cross.h"
#include "game/skills/kinds/dskill_create_dish_stone_hot_line.h"
#include "game/skills/kinds/dskill_create_egg.h"
#include "game/skills/kinds/dskill_create_egg_closed_on_dish.h"
#include "game/skills/kinds/dskill_create_garbage.h"
#include "game/skills/kinds/dskill_create_garbage_bottom.h"
#include "game/skills/kinds/dskill_create_garbage_on_dish.h"
#include "game/skills/kinds/dskill_create_ice.h"
#include "game/skills/kinds/dskill_create_robot_red.h"
#include "game/skills/kinds/dskill_create_stone.h"
#include "game/skills/kinds/dskill_create_stone_hot.h"
#include "game/skills/kinds/dskill_create_stone_hot_on_dish.h"
#include "game/skills/kinds/dskill_create_stone_on_dish.h"
#include "game/skills/kinds/dskill_create_stove.h"
#include "game/skills/kinds/dskill_create_tian_gou.h"
#include "game/skills/kinds/dskill_create_vine.h"
#include "game/skills/kinds/dskill_freeze_food.h"
#include "testing/board/attacks_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::DefendSkillTypes;
using Model::SkillStatusCode;
using T = DefendSkillTypes;
using Model::PieceFindOptions;

// True for Skill itself or a class derived from it. A null pointer gives false, because
// dynamic_cast of null is null, so a kind without a skill fails the expectation and does not
// crash.
template <class Skill>
bool Is(const std::shared_ptr<DudodSkill>& s) {
  return dynamic_cast<Skill*>(s.get()) != nullptr;
}

// Goes through SkillManager::CreateSkill, so it covers the whole way from enum value to finished
// object. Kinds that share a class with another need more than a type check, which is why some
// rows carry a lambda.
TEST(DefenderPlacingKindsTest, EachValueBuildsItsClassWithTheTablesArguments) {
  struct Case {
    T type;
    bool (*check)(const std::shared_ptr<DudodSkill>&);
  } cases[] = {
      {T::CreateGarbage, &Is<DSkill_CreateGarbage>},
      {T::CreateGarbageBottom, &Is<DSkill_CreateGarbageBottom>},
      {T::CreateStone, &Is<DSkill_CreateStone>},
      {T::CreateStoneHot, &Is<DSkill_CreateStoneHot>},
      {T::CreateBubble, &Is<DSkill_CreateBubble>},
      {T::CreateGarbageBomb,
       [](const std::shared_ptr<DudodSkill>& s) {
         // CreateGarbageBomb and CreateAirDropBomb give the same class, so the cast alone would
         // pass even if the two were swapped. Only the flag separates them.
         auto* k = dynamic_cast<DSkill_CreateBombGarbage*>(s.get());
         return k && !k->Detonate();
       }},
      {T::CreateAirDropBomb,
       [](const std::shared_ptr<DudodSkill>& s) {
         auto* k = dynamic_cast<DSkill_CreateBombGarbage*>(s.get());
         return k && k->Detonate();
       }},
      {T::CreateTianGou, &Is<DSkill_CreateTianGou>},
      {T::CreateDishStone, &Is<DSkill_CreateDishStone>},
      {T::CreateDishGarbage, &Is<DSkill_CreateDishGarbage>},
      {T::CreateDishStoneHotLine, &Is<DSkill_CreateDishStoneHotLine>},
      {T::CreateDishStoneHotCross, &Is<DSkill_CreateDishStoneHotCross>},
      {T::CreateDishBubble, &Is<DSkill_CreateDishBubble>},
      {T::CreateEggClosedOnDish, &Is<DSkill_CreateEggClosedOnDish>},
      {T::CreateStoneOnDish, &Is<DSkill_CreateStoneOnDish>},
      {T::CreateGarbageOnDish, &Is<DSkill_CreateGarbageOnDish>},
      {T::CreateBubbleOnDish, &Is<DSkill_CreateBubbleOnDish>},
      {T::CreateStoneHotOnDish, &Is<DSkill_CreateStoneHotOnDish>},
      {T::CreateStove, &Is<DSkill_CreateStove>},
      {T::CreateIce, &Is<DSkill_CreateIce>},
      {T::CreateBombRobot, &Is<DSkill_CreateRobotRed>},
      {T::CreateVine, &Is<DSkill_CreateVine>},
      {T::FreezeFood, &Is<DSkill_FreezeFood>},
      {T::CreateEggClosed,
       [](const std::shared_ptr<DudodSkill>& s) {
         // Closed and opened eggs share one class as well. The null test comes first so that a
         // wrong class yields false before Opened() is called.
         auto* k = dynamic_cast<DSkill_CreateEgg*>(s.get());
         return k && !k->Opened();
       }},
      {T::CreateEggOpened,
       [](const std::shared_ptr<DudodSkill>& s) {
         auto* k = dynamic_cast<DSkill_CreateEgg*>(s.get());
         return k && k->Opened();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // EXPECT and not ASSERT, so one wrong kind does not hide the kinds after it; the trace above
    // names the number that failed.
    EXPECT_TRUE(c.check(SkillManager::CreateSkill(c.type)));
  }
}

// Adds a textual picture of the board to the shared fixture, so a test can compare the whole board
// before and after a cast.
class DefenderPlacingTest : public DefenderKindsTest {
protected:
  // What each cell holds on the Main, Up and Down layers, and its wrap.
  std::vector<std::string> Snapshot() const {
    // Cells are appended with u in the outer loop and v in the inner one, so cell (u, v) sits at u
    // * SizeV + v: on a 4 by 4 board (1, 2) is entry 6. Two snapshots match entry by entry only
    // while the board keeps its size.
    std::vector<std::string> out;
    for (std::int32_t u = 0; u < board->LayerMain().SizeU(); ++u)
      for (std::int32_t v = 0; v < board->LayerMain().SizeV(); ++v) {
        const DudodPiece* m = board->LayerMain().GetPiece(u, v);
        const DudodPiece* up = board->LayerUp().GetPiece(u, v);
        const DudodPiece* down = board->GetLayer(Infos::LayerId::Down)->GetPiece(u, v);
        // An empty cell reads ".|.|." and an unwrapped level 2 garbage with nothing above or below
        // reads "Garbage2/0|.|.". The marks in the tables below are searched as parts of this
        // string, so a change of format must be made in both places.
        out.push_back((m ? m->TypeId() + "/" + std::to_string(static_cast<int>(m->WrapType())) : ".") + "|" +
                      (up ? up->TypeId() : ".") + "|" + (down ? down->TypeId() : "."));
      }
    return out;
  }
  // Counts the entries that differ. Entries past the end of the shorter list are not counted, so
  // the result is meaningful for snapshots of the same board only.
  static std::int32_t Changed(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }
};

// Every plain placer kind: the value check, SkillValue queued placers that
// the skill does not start (nothing on the board changes during the cast),
// no draw from the skill's generator, the finish 0.7 s later, and the
// placers' work once the board has run them.
TEST_F(DefenderPlacingTest, PlainPlacersQueueOneUnstartedPlacerPerValueAndFinishAfter0_7s) {
  // `mark`: what each cell the placers took holds once they have run (Main
  // piece/wrap|Up piece|Down piece), with SkillPower 2 as the stack level.
  struct Case {
    // The bars in `mark` tell the layers apart: "Rock2/0|" needs the rock on Main without a wrap,
    // "|Chain2|" needs the chain on Up, and "/1|" accepts any Main piece with wrap 1. The two egg
    // kinds give Gem1 and Gem2 under the same power, so their level comes from the kind and not
    // from SkillPower.
    T type;
    std::int32_t value;
    SkillStatusCode status;
    std::size_t placers;
    const char* mark;
  } cases[] = {
      {T::CreateGarbage, 3, SkillStatusCode::Success, 3, "Garbage2/0|"},
      {T::CreateGarbageBottom, 3, SkillStatusCode::Success, 3, "Garbage2/0|"},
      {T::CreateStone, 3, SkillStatusCode::Success, 3, "Rock2/0|"},
      {T::CreateStoneHot, 2, SkillStatusCode::Success, 2, "SpecialStoneHot/0|"},
      {T::CreateIce, 2, SkillStatusCode::Success, 2, "Rock2/0|"},  // the sample's ice stand-in
      {T::CreateStove, 1, SkillStatusCode::Success, 1, "|Stove"},
      {T::CreateVine, 2, SkillStatusCode::Success, 2, "|Chain2|"},
      {T::CreateTianGou, 1, SkillStatusCode::Success, 1, "SpecialTianGou/0|"},
      {T::FreezeFood, 2, SkillStatusCode::Success, 2, "/1|"},  // wrapped in ice
      {T::CreateBubble, 3, SkillStatusCode::Success, 3, "SpecialBubble/0|"},
      {T::CreateEggClosed, 2, SkillStatusCode::Success, 2, "Gem1/0|"},
      {T::CreateEggOpened, 2, SkillStatusCode::Success, 2, "Gem2/0|"},
      {T::CreateStone, 0, SkillStatusCode::ValueNotValid, 0, ""},
      {T::CreateBubble, -4, SkillStatusCode::ValueNotValid, 0, ""},
      {T::CreateEggOpened, 0, SkillStatusCode::ValueNotValid, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " value " + std::to_string(c.value));
    // The pieces placed by the previous case lie on different layers, so all three are emptied
    // before the foods are laid again. A leftover rock or stove would change which cells the next
    // case can take.
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->GetLayer(Infos::LayerId::Down)->Clear();
    FillFoods();
    // Earlier cases let their placers draw from the board's generator. Seeding again gives each
    // case the same sequence and lets the Draws() check below expect 0.
    board->InitializeRandom(kSeed);
    finished = 0;
    auto skill = Make<DudodSkill>(c.type, c.value, 2);
    ASSERT_NE(skill, nullptr);
    // Serves twice: first to show that the cast itself changes nothing, then as the base for
    // finding the cells the placers filled.
    const auto before = Snapshot();
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    // One placer for each unit of value: 3 garbage give 3 placers, and a refused value gives none.
    // The count is exact because the previous case was drained by RunOut.
    EXPECT_EQ(board->PlacerCount(), c.placers);
    EXPECT_EQ(Changed(before, Snapshot()), 0);
    EXPECT_EQ(SkillDraws(*skill), 0);
    EXPECT_EQ(Draws(), 0);  // the placers draw from the board only once started
    if (c.status != SkillStatusCode::Success) {
      // A refusal queues no finishing timer, yet the skill still reports its end once.
      EXPECT_EQ(board->PopperCount(), 0u);
      RunOut(*skill);
      EXPECT_EQ(finished, 1);  // a refusal that counts as a cast ends at the next drain
      continue;
    }
    EXPECT_EQ(board->PopperCount(), 1u);  // the finishing timer
    float t = 0;
    // Counted at 0.05 s a frame, the loop stops after 12 or 13 frames depending on float rounding,
    // at 0.6 or 0.65 s, so the cast must still be running. The four frames after it lead to at
    // least 0.8 s, past the 0.7 s end.
    while (t < 0.6f) {
      Frame(skill.get());
      t += 0.05f;
    }
    EXPECT_TRUE(skill->IsSkillCasting());
    for (int i = 0; i < 4; ++i) Frame(skill.get());
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
    // The end of the cast is not the end of the placers' work. The board is drained before the
    // second snapshot, or cells still being filled would be missed.
    RunOut(*skill);
    EXPECT_FALSE(board->HasPieceActions());
    const auto after = Snapshot();
    std::size_t marked = 0;
    // Each changed cell must carry the mark, and their number must equal the placers. With 3
    // stones, three separate cells change; two placers landing on one cell would leave only 2 and
    // fail.
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) {
        EXPECT_NE(after[i].find(c.mark), std::string::npos) << after[i];
        ++marked;
      }
    EXPECT_EQ(marked, c.placers);
  }
}

// Here `placers` counts queued objects and not bombs: a value of 3 still gives 1, unlike the plain
// placers, which queue one for each unit of value.
TEST_F(DefenderPlacingTest, BombGarbageUsesOnePlacerForAllPiecesAndSucceedsWhereDishesAreForbidden) {
  struct Case {
    const char* name;
    T type;
    std::int32_t value;
    bool forbid;
    SkillStatusCode status;
    std::size_t placers;
  } cases[] = {
      {"three bombs, one placer", T::CreateGarbageBomb, 3, false, SkillStatusCode::Success, 1},
      {"air drop likewise", T::CreateAirDropBomb, 2, false, SkillStatusCode::Success, 1},
      {"dishes forbidden: no placer, still a success", T::CreateGarbageBomb, 2, true, SkillStatusCode::Success, 0},
      {"value 0", T::CreateGarbageBomb, 0, false, SkillStatusCode::ValueNotValid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    FillFoods();
    // Written for each case and not only for the forbidden one, because the board's configuration
    // carries over from case to case.
    board->Config.DisableMakeDish = c.forbid;
    finished = 0;
    auto skill = Make<DSkill_CreateBombGarbage>(c.type, c.value, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    EXPECT_EQ(board->PlacerCount(), c.placers);
    RunOut(*skill);
    // Holds for the refused value and for the success without a placer too: each of these casts
    // reports its end exactly once.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(skill->IsSkillCasting());
  }
}

// Powers 2 and 3 give crosses and power 1 gives lines, unless the ability or the hot cross kind
// forces a cross. The content follows power separately: a stone dish holds Rock2 at power 2 and
// Rock1 at power 1, even when the ability has turned it into a cross.
TEST_F(DefenderPlacingTest, DishMakersPickTheirDishTypeContentAndCount) {
  const auto& ability = GamePlays::Ability();
  ASSERT_NE(ability, nullptr);
  // The fake host writes its calls to the shared log, which is how the highlighting of the extra
  // dishes' givers can be counted below.
  board->BuffHost = std::make_shared<FakeBuffHost>(log);
  struct Case {
    const char* name;
    T type;
    std::int32_t value, power;
    bool crossAbility;
    std::int32_t additional;
    bool forbid;
    Infos::DishTypes dish;
    std::size_t placers;
    const char* content;  // what the dishes' pieces become
  } cases[] = {
      {"power 2 makes crosses", T::CreateDishStone, 2, 2, false, 0, false, Infos::DishTypes::Cross, 2, "Rock2"},
      {"power 1 makes lines", T::CreateDishStone, 2, 1, false, 0, false, Infos::DishTypes::Line, 2, "Rock1"},
      {"the ability turns lines into crosses", T::CreateDishStone, 1, 1, true, 0, false, Infos::DishTypes::Cross,
       1, "Rock1"},
      {"hot cross: always crosses", T::CreateDishStoneHotCross, 2, 1, false, 0, false, Infos::DishTypes::Cross, 2,
       "SpecialStoneHot"},
      {"hot line at power 1", T::CreateDishStoneHotLine, 1, 1, false, 0, false, Infos::DishTypes::Line, 1,
       "SpecialStoneHot"},
      {"garbage", T::CreateDishGarbage, 1, 1, false, 0, false, Infos::DishTypes::Line, 1, "Garbage1"},
      {"bubble", T::CreateDishBubble, 1, 3, false, 0, false, Infos::DishTypes::Cross, 1, "SpecialBubble"},
      {"one additional dish on value 2 gives three", T::CreateDishBubble, 2, 1, false, 1, false,
       Infos::DishTypes::Line, 3, "SpecialBubble"},
      {"dishes forbidden: none, still a success", T::CreateDishStone, 2, 1, false, 0, true, Infos::DishTypes::Line,
       0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dishes left by the previous case would be found by the search at the end and counted again,
    // so the layer is emptied first.
    board->LayerMain().Clear();
    FillFoods();
    board->Config.DisableMakeDish = c.forbid;
    // Both ability values are set before the skill is made, because DishType() is already checked
    // before the cast and has to reflect them.
    ability->Defend_CreateCrossDish = c.crossAbility;
    ability->Defend_CreateAdditionalDish = c.additional;
    finished = 0;
    // Made as the common base of the dish makers, since DishType() is needed and the kinds in the
    // table have different classes.
    auto skill = Make<DSkill_BaseDishSkill>(c.type, c.value, c.power);
    EXPECT_EQ(skill->DishType(), c.dish);
    // Cleared right before the cast, so the count below sees only what this cast asks of the buff
    // host, not what earlier cases did.
    log->Clear();
    EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // The givers of the additional dishes are highlighted.
    EXPECT_EQ(log->Count("FindDefenderBuffPosition(13,true)"), c.additional > 0 ? 1u : 0u);
    // Started inside the cast: their markers are already flying.
    EXPECT_EQ(board->PlacerCount(), c.placers);
    // Neither the choice of dish type nor the number of dishes uses the skill's generator.
    EXPECT_EQ(SkillDraws(*skill), 0);
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
    // Counts the dishes really standing on the board. Value 2 with one additional dish must give 3
    // here, the same as the placers queued, and the forbidden case must give 0.
    std::int32_t dishes = 0;
    for (const DudodPiece* p : board->FindMainPieces([](const DudodPiece& p) { return p.IsCompondDish(); },
                                                      Model::AreaModes::All)) {
      ++dishes;
      // Compares only cross against not cross. The table says Line, while a dish on the board may
      // carry a direction such as Horizontal, so testing for equality with Line would be too
      // strict.
      EXPECT_EQ(p->CompondDishType() == Infos::DishTypes::Cross, c.dish == Infos::DishTypes::Cross);
      EXPECT_EQ(p->TypeId(), c.content);
    }
    EXPECT_EQ(dishes, static_cast<std::int32_t>(c.placers));
  }
  // The ability object is not rebuilt with the fixture. Left as they are, these values would give
  // later tests crosses or extra dishes they do not expect.
  ability->Defend_CreateCrossDish = false;
  ability->Defend_CreateAdditionalDish = 0;
}

// The power is 2, so the refusal rests on the value of 0 alone. Neither a placer nor a finishing
// timer may be queued.
TEST_F(DefenderPlacingTest, ValueBelowOneRefusesEveryDishMaker) {
  for (T type : {T::CreateDishStone, T::CreateDishGarbage, T::CreateDishStoneHotLine, T::CreateDishStoneHotCross,
                 T::CreateDishBubble}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto skill = Make<DudodSkill>(type, 0, 2);
    EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::ValueNotValid);
    EXPECT_EQ(board->PlacerCount(), 0u);
    EXPECT_EQ(board->PopperCount(), 0u);
    RunOut(*skill);
  }
}

// The robot's three layers: beside a boss, beside a target, any placeable
// cell. The aiming marks exactly the cells the placer is handed.
TEST_F(DefenderPlacingTest, RedRobotPicksBesideBossThenTargetThenAnyPlaceableCell) {
  // In the layouts S is the boss, T the tower, R a rock and A a food; letters in a row run along u
  // and the rows along v. The board of rocks has a valid value but no cell to take, so it is
  // refused with PlaceNotFound and not ValueNotValid.
  struct Case {
    const char* name;
    const char* layout;
    std::int32_t value;
    SkillStatusCode status;
    std::vector<Int2> mustInclude;
  } cases[] = {
      {"beside the boss first", "A A A A\nA S A A\nA A A A\nA A A T\n", 1, SkillStatusCode::Success, {}},
      {"value 0", "A A\nA A\n", 0, SkillStatusCode::ValueNotValid, {}},
      {"no placeable cell", "R R\nR R\n", 2, SkillStatusCode::PlaceNotFound, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Layout(c.layout);
    aiming->Marked.clear();
    auto skill = Make<DSkill_CreateRobotRed>(T::CreateBombRobot, c.value, 2);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.status);
    // Aiming comes before the cast on purpose: it picks the cells, and the cast is then expected
    // to use the same ones.
    skill->ShowSkillAiming(board.get());
    // A copy, so the later comparison does not depend on what the cast does to the aiming.
    const auto marked = aiming->Marked;
    const std::int32_t aimDraws = SkillDraws(*skill);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    // The cast must add no draws of its own. A second pick would shuffle again and could send the
    // robots to cells other than those shown to the player.
    EXPECT_EQ(SkillDraws(*skill), aimDraws);
    if (c.status != SkillStatusCode::Success) {
      EXPECT_TRUE(marked.empty());
      EXPECT_EQ(board->PlacerCount(), 0u);
      continue;
    }
    // Unlike the plain placers, this one is started within the cast and can be reached through the
    // skill until the end.
    ASSERT_NE(skill->Placer(), nullptr);
    EXPECT_TRUE(skill->Placer()->IsStarted());
    // Stops the test before the next line dereferences both pointers.
    ASSERT_TRUE(skill->Placer()->MultipleRequest && skill->Placer()->MultipleRequest->Positions);
    // Compares the order as well as the cells, so the placer gets the list just as it was marked.
    EXPECT_EQ(*skill->Placer()->MultipleRequest->Positions, marked);
    for (Int2 m : marked) EXPECT_TRUE(board->GetIsBesideBoss(m.x, m.y));
    // The robot is wrapped in SleepOneStep, and the power given to the skill is passed on
    // unchanged.
    EXPECT_EQ(skill->Placer()->Request().WrapType, Infos::PieceWrapType::SleepOneStep);
    EXPECT_EQ(skill->Placer()->Request().Power, 2);
    // With no timer queued, the cast ends through the placer's own completion. The skill has let
    // go of the placer by then, as the null check after RunOut shows.
    EXPECT_EQ(board->PopperCount(), 0u);  // no timed finish
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(skill->Placer(), nullptr);
  }
}

// With the boss's side shut off, the second and third choices are exercised. The tower at (3, 3)
// is touched by the foods at (2, 3) and (3, 2), and 7 other foods remain, so a value of 4 takes 2
// from each group.
TEST_F(DefenderPlacingTest, RedRobotWithEveryCellBesideTheBossBlockedTakesTargetsThenTheRest) {
  // The boss's neighbours are rocks; two cells touch the tower.
  Layout(
      "R S R A\n"
      ". R . A\n"
      "A A A A\n"
      "A A A T\n");
  auto skill = Make<DSkill_CreateRobotRed>(T::CreateBombRobot, 4, 1);
  skill->ShowSkillAiming(board.get());
  const auto marked = aiming->Marked;
  // An ASSERT, because marked[0] is read further down and would be out of range on an empty list.
  ASSERT_EQ(marked.size(), 4u);
  std::int32_t besideTarget = 0;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    EXPECT_FALSE(board->GetIsBesideBoss(marked[i].x, marked[i].y));
    if (board->GetIsBesideTarget(marked[i].x, marked[i].y)) {
      // The index must equal the number of target neighbours seen so far. Positions 0 and 1 pass
      // with counts 0 and 1; one found at position 3 with a count of 1 would fail, since a plain
      // cell came before it.
      EXPECT_EQ(static_cast<std::int32_t>(i), besideTarget) << "targets' neighbours come first";
      ++besideTarget;
    }
  }
  EXPECT_EQ(besideTarget, 2);
  // The skill's generator: no boss layer, the two beside the tower, then
  // all seven other foods shuffled, one draw each.
  EXPECT_EQ(SkillDraws(*skill), 2 + 7);
  EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Still 9 after the cast, though only 4 cells are used: whole groups are shuffled before cells
  // are taken from them, and casting after aiming does not shuffle again.
  EXPECT_EQ(SkillDraws(*skill), 2 + 7);
  EXPECT_EQ(*skill->Placer()->MultipleRequest->Positions, marked);
  // Old marks are cleared before the first shape is drawn, so repeated aiming does not pile shapes
  // up.
  EXPECT_EQ(aiming->Calls.front(), "ClearSkillAiming");
  // The red robot's drawn shape at sorting order 2, my area highlighted,
  // offset to the cell's drawn centre.
  ASSERT_GE(aiming->Calls.size(), 2u);
  EXPECT_EQ(aiming->Calls[1], "Shape " + std::to_string(marked[0].x) + "," + std::to_string(marked[0].y) +
                                  " BombAttack 2 mine 0.500000 -0.500000");
  RunOut(*skill);
}

// Targets gone while the robots fly: the skill still finishes and the side
// leaves casting.
TEST_F(DefenderPlacingTest, RedRobotFinishesWhenItsCellsAreEmptiedMidFlight) {
  Layout(
      "A A A\n"
      "A S A\n"
      "A A A\n");
  auto skill = Make<DSkill_CreateRobotRed>(T::CreateBombRobot, 3, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // One frame puts the robots in flight before their cells are emptied.
  Frame(skill.get());
  // A cell may already hold no piece, so At() is tested before the piece is destroyed.
  for (Int2 c : *skill->Placer()->MultipleRequest->Positions)
    if (PiecePtr p = At(c.x, c.y)) p->Destroy(*board);
  RunOut(*skill);
  EXPECT_FALSE(skill->IsSkillCasting());
  // Exactly 1: the lost targets must neither keep the cast open nor report its end more than once.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(board->HasPieceActions());
}

// A cast ends on its own timer; placers still queued when it fires keep
// running and a skill dropped meanwhile is never reached.
TEST_F(DefenderPlacingTest, ASkillDroppedBeforeItsTimerFiresIsNotReached) {
  FillFoods();
  auto skill = Make<DudodSkill>(T::CreateStone, 2, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Gives up the test's reference while the finishing timer is still queued. `finished` staying 0
  // below shows that the timer does not keep the skill alive to report an end.
  skill.reset();
  // 40 frames of 0.05 s make 2 s, well past the 0.7 s timer. No skill is handed to Frame because
  // none is left.
  for (int i = 0; i < 40; ++i) Frame(nullptr);
  // The two stones' placers complete on the board alone, without the skill that queued them.
  EXPECT_FALSE(board->HasPieceActions());
  EXPECT_EQ(finished, 0);
}

// The board emptied while the placers fly: every placing kind still
// finishes, and the board's queues run dry.
TEST_F(DefenderPlacingTest, EveryKindFinishesWhenTheBoardIsEmptiedMidFlight) {
  // Covers plain, bomb, dish and robot kinds together, because each has its own way of ending: a
  // timer, or the completion of its placer.
  for (T t : {T::CreateGarbage, T::CreateGarbageBottom, T::CreateStone, T::CreateStoneHot, T::CreateIce,
              T::CreateStove, T::CreateVine, T::CreateTianGou, T::FreezeFood, T::CreateBubble, T::CreateEggClosed,
              T::CreateEggOpened, T::CreateGarbageBomb, T::CreateAirDropBomb, T::CreateDishStone,
              T::CreateDishGarbage, T::CreateDishStoneHotLine, T::CreateDishStoneHotCross, T::CreateDishBubble,
              T::CreateBombRobot}) {
    SCOPED_TRACE(static_cast<int>(t));
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    FillFoods();
    finished = 0;
    auto skill = Make<DudodSkill>(t, 3, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Three frames are about 0.15 s, so the cast is under way and its timer has not fired when the
    // pieces vanish.
    for (int i = 0; i < 3; ++i) Frame(skill.get());
    // Only Main is emptied here; what lies on the Up and Down layers stays.
    board->LayerMain().Clear();
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(board->HasPieceActions());
  }
}

// A value no board can hold (broken pet data) is cut to the stated bound
// with one error line instead of queueing millions of placers.
TEST_F(DefenderPlacingTest, AHugeValueIsCutToTheBoundWithAnErrorLine) {
  // The second row sits exactly on the bound and must log nothing, which pins the cut to values
  // above kMaxRepeats and not to the bound itself.
  struct Case {
    T type;
    std::int32_t value;
    std::size_t placers;
    std::size_t errors;
  } cases[] = {
      {T::CreateStone, 5000, static_cast<std::size_t>(DefenderKinds::kMaxRepeats), 1},
      {T::CreateStone, DefenderKinds::kMaxRepeats, static_cast<std::size_t>(DefenderKinds::kMaxRepeats), 0},
      {T::CreateDishStone, 2147483647, static_cast<std::size_t>(DefenderKinds::kMaxRepeats), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The number of error lines keeps growing through the test, so only the difference across this
    // one cast is compared.
    const std::size_t errorsBefore = ErrorLines();
    // The additional dish on top of the largest value must not wrap.
    GamePlays::Ability()->Defend_CreateAdditionalDish = c.type == T::CreateDishStone ? 5 : 0;
    // In the last case 2147483647 + 5 does not fit in 32 bits. The total must still come out as
    // kMaxRepeats, which also shows that additional dishes do not lift the count above the bound.
    auto skill = Make<DudodSkill>(c.type, c.value, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(board->PlacerCount(), c.placers);
    EXPECT_EQ(ErrorLines() - errorsBefore, c.errors);
    RunOut(*skill, 60.0f);
  }
  // Put back to 0 so that dish tests running later do not get additional dishes.
  GamePlays::Ability()->Defend_CreateAdditionalDish = 0;
}

// Both kinds are given the same FoodBottom option, value and power, so the kind is the only
// difference between the two runs.
TEST_F(DefenderPlacingTest, GarbageBottomPlacesExactlyAsGarbageDoes) {
  std::vector<std::string> boards[2];
  const T types[] = {T::CreateGarbage, T::CreateGarbageBottom};
  for (int i = 0; i < 2; ++i) {
    board->LayerMain().Clear();
    FillFoods();
    // The comparison needs both runs to start from the same foods and the same seed; otherwise the
    // placers would draw different cells and the boards could differ for that reason alone.
    board->InitializeRandom(kSeed);
    auto skill = Make<DudodSkill>(types[i], 3, 2, PieceFindOptions::FoodBottom);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    RunOut(*skill);
    boards[i] = Snapshot();
  }
  // Compares all three layers and the wraps of each cell, not just the number of pieces placed.
  EXPECT_EQ(boards[0], boards[1]);
}

// Only SkillValue is checked: a power of 0 or below reaches the factories as
// the pet data gives it, and nothing breaks.
TEST_F(DefenderPlacingTest, PowerBelowOneIsPassedOnAndNothingBreaks) {
  // One zero and one negative power. The value stays at 2, so a refusal here could only come from
  // the power, and the cast must still succeed and end once.
  for (std::int32_t power : {0, -3}) {
    for (T t : {T::CreateGarbage, T::CreateStone, T::CreateStoneHot, T::CreateIce, T::CreateStove, T::CreateVine,
                T::CreateTianGou, T::FreezeFood, T::CreateGarbageBomb, T::CreateDishStone, T::CreateBombRobot}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(t)) + " power " + std::to_string(power));
      board->LayerMain().Clear();
      board->LayerUp().Clear();
      FillFoods();
      finished = 0;
      auto skill = Make<DudodSkill>(t, 2, power);
      EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
      RunOut(*skill);
      EXPECT_EQ(finished, 1);
      EXPECT_FALSE(board->HasPieceActions());
    }
  }
}

// Fixture for the kinds that fill dishes already on the board. The board is a single row of three
// cells, short enough to compare as one string.
class DefenderOnDishTest : public DefenderKindsTest {
protected:
  // The base set-up runs first, and the four dish names are then written over its configuration.
  void SetUp() override {
    DefenderKindsTest::SetUp();
    // Dishes the board makes on a cell are plain pieces here.
    config->DishHori = config->DishVert = config->DishAutoLine = config->DishAround = "Egg";
  }
  // A line dish at (0,0) and a cross dish at (1,0) on a row of foods.
  void TwoDishes() {
    // Reads Apple, Bean, Cherry from left to right. The dishes go on the first two and the cherry
    // stays plain, so a cherry that changes shows that a filling went astray.
    board->LayerMain().Clear();
    Layout("A B C\n");
    At(0, 0)->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
    At(1, 0)->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  }
  // A space follows each name, the last one too, which is why the expected rows in the tables end
  // with a space.
  std::string Row() const {
    std::string out;
    for (std::int32_t u = 0; u < 3; ++u) {
      const DudodPiece* p = board->LayerMain().GetPiece(u, 0);
      out += (p ? p->TypeId() : std::string(".")) + " ";
    }
    return out;
  }
};

// Each on-dish kind: the content its constructor fixes (the stone's level
// follows SkillPower at cast time), the dishes SkillPower picks, the board's
// random drawing once per dish it shuffles, the skill's own random never
// drawn, no aiming of its own, and the end 1.1 s later.
TEST_F(DefenderOnDishTest, ContentAndDishesFollowTheKindAndPower) {
  struct Case {
    T type;
    // Power 0 takes both dishes, 1 only the line dish and 2 only the cross dish, so the stone rows
    // change one cell each. A value of 3 is more than the dishes there are and simply fills those
    // that match. The garbage and closed egg stay at level 1 even at power 0.
    std::int32_t value, power;
    // Check and cast are listed apart because they can answer differently; the test without a dish
    // below shows such a case.
    SkillStatusCode check, cast;
    const char* row;  // the row once the casting has ended
    std::int32_t boardDraws;
  } cases[] = {
      {T::CreateEggClosedOnDish, 3, 0, SkillStatusCode::Success, SkillStatusCode::Success, "Gem1 Gem1 Cherry ", 2},
      {T::CreateGarbageOnDish, 3, 0, SkillStatusCode::Success, SkillStatusCode::Success, "Garbage1 Garbage1 Cherry ",
       2},
      {T::CreateBubbleOnDish, 3, 0, SkillStatusCode::Success, SkillStatusCode::Success,
       "SpecialBubble SpecialBubble Cherry ", 2},
      {T::CreateStoneHotOnDish, 3, 0, SkillStatusCode::Success, SkillStatusCode::Success,
       "SpecialStoneHot SpecialStoneHot Cherry ", 2},
      {T::CreateStoneOnDish, 3, 1, SkillStatusCode::Success, SkillStatusCode::Success, "Rock1 Bean Cherry ", 1},
      {T::CreateStoneOnDish, 3, 2, SkillStatusCode::Success, SkillStatusCode::Success, "Apple Rock2 Cherry ", 1},
      {T::CreateBubbleOnDish, 1, 0, SkillStatusCode::Success, SkillStatusCode::Success, "", 2},
      {T::CreateGarbageOnDish, 0, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid,
       "Apple Bean Cherry ", 0},
      {T::CreateEggClosedOnDish, -2, 1, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid,
       "Apple Bean Cherry ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " value " + std::to_string(c.value) + " power " +
                 std::to_string(c.power));
    TwoDishes();
    // Seeded after the row is laid and before the skill is used, so the count of board draws
    // starts with the skill: 2 when both dishes are shuffled, 1 when the power leaves one. It
    // depends on the dishes and not on the value, so value 1 still draws 2.
    board->InitializeRandom(kSeed);
    finished = 0;
    aiming->Calls.clear();
    auto skill = Make<DudodSkill>(c.type, c.value, c.power);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    // Checking, aiming and casting have all run by now, so this covers the three together.
    EXPECT_EQ(SkillDraws(*skill), 0);
    EXPECT_EQ(Draws(), c.boardDraws);
    const float took = RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
    if (c.cast == SkillStatusCode::Success) {
      // The margin is slightly more than one frame of 0.05 s, because the end can only be seen at
      // a frame boundary.
      EXPECT_NEAR(took, 1.1f, 0.06f);
    }
    if (*c.row) {
      EXPECT_EQ(Row(), c.row);
    } else {
      // Value 1: one of the two dishes, whichever the board's shuffle put first.
      const std::string row = Row();
      EXPECT_TRUE(row == "SpecialBubble Bean Cherry " || row == "Apple SpecialBubble Cherry ") << row;
    }
  }
}

// The same lack of a dish gets two codes: PlaceNotFound from the check and NoDish from the cast.
// Code that reacts to a refusal has to know which of the two calls it came from.
TEST_F(DefenderOnDishTest, WithoutADishTheCheckFindsNoPlaceAndTheCastNoDish) {
  for (T type : {T::CreateEggClosedOnDish, T::CreateStoneOnDish, T::CreateGarbageOnDish, T::CreateBubbleOnDish,
                 T::CreateStoneHotOnDish}) {
    SCOPED_TRACE(static_cast<int>(type));
    board->LayerMain().Clear();
    Layout("A B C\n");
    finished = 0;
    auto skill = Make<DudodSkill>(type, 2, 1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::PlaceNotFound);
    EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::NoDish);
    EXPECT_EQ(board->PlacerCount(), 0u);
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    // The foods must stay as they were: without a dish, the content may not fall back to plain
    // cells.
    EXPECT_EQ(Row(), "Apple Bean Cherry ");
  }
}

// Power 0 and a value of 2 send garbage to both dishes, so destroying the two leaves no target at
// all.
TEST_F(DefenderOnDishTest, DishesPoppedWhileTheContentsFlyStillEndTheCast) {
  TwoDishes();
  finished = 0;
  auto skill = Make<DudodSkill>(T::CreateGarbageOnDish, 2, 0);
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // One frame lets the contents take off; without it the dishes would be gone before anything was
  // flying.
  Frame(skill.get());
  At(0, 0)->Destroy(*board);
  At(1, 0)->Destroy(*board);
  RunOut(*skill);
  EXPECT_FALSE(skill->IsSkillCasting());
  EXPECT_EQ(finished, 1);
  // The contents that lost their dishes must also leave the board's queue, or the board would stay
  // busy after the cast has ended.
  EXPECT_FALSE(board->HasPieceActions());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
