/*
 * Checks the defender's support skills at two levels: the registry must build the right class with
 * the right flags, and each skill must change a small board as its table of cases says. A typical
 * case resets the fixture, lays out pieces from a text picture, casts, and then moves the clock
 * with Run. Return codes and random draws are read right after the cast, while landings and the
 * finish are sampled just before and just after they are due. Recorders such as kinds, areas and
 * events hold the calls the skills made. A refused cast has no timer to wait for and is checked
 * through ExpectEndsAtTheDrain.
 */
#include <gtest/gtest.h>

#include "game/skills/kinds/dskill_absorb_all_food_to_energy.h"
#include "game/skills/kinds/dskill_add_hp.h"
#include "game/skills/kinds/dskill_create_buff.h"
#include "game/skills/kinds/dskill_create_weapon.h"
#include "game/skills/kinds/dskill_force_push_food_to_stick.h"
#include "game/skills/kinds/dskill_make_food_small.h"
#include "game/skills/kinds/dskill_pickup_food.h"
#include "game/skills/kinds/dskill_pickup_food_for_energy.h"
#include "game/skills/kinds/dskill_shuffle.h"
#include "game/skills/buff_reads.h"
#include "game/skills/kinds/support_kinds_test_support.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/attack_actions.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game {
namespace {

using Model::DefendSkillTypes;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::SupportKindsTest;
using Strings = std::vector<std::string>;

constexpr PlayerSides kDefender = PlayerSides::DefenderSide;

TEST(DefenderSupportKindsRegistry, EachValueBuildsItsClassWithTheTablesArguments) {
  struct Case {
    std::int32_t Value;
    // A predicate rather than a type name, because some entries must also prove the constructor
    // flags.
    std::function<bool(DudodSkill&)> Is;
  };
  // Builds the predicate for the two healing entries. The cast yields null for another class and
  // the && stops there, so the getters run only on a real DSkill_AddHp. The inner lambda copies
  // holy because it outlives this call.
  auto addHp = [](bool holy) {
    return [holy](DudodSkill& s) {
      auto* k = dynamic_cast<DSkill_AddHp*>(&s);
      return k && !k->MaxLimit() && k->HolyShield() == holy;
    };
  };
  const std::vector<Case> cases = {
      {0, [](DudodSkill& s) { return dynamic_cast<DSkill_CreateBuff*>(&s) != nullptr; }},
      {2, [](DudodSkill& s) { return dynamic_cast<DSkill_CreateBuff*>(&s) != nullptr; }},
      {3, [](DudodSkill& s) { return dynamic_cast<DSkill_CreateWeapon*>(&s) != nullptr; }},
      {4, [](DudodSkill& s) { return dynamic_cast<DSkill_PickupFoodForEnergy*>(&s) != nullptr; }},
      {5, [](DudodSkill& s) { return dynamic_cast<DSkill_Shuffle*>(&s) != nullptr; }},
      {43, [](DudodSkill& s) { return dynamic_cast<DSkill_MakeFoodSmall*>(&s) != nullptr; }},
      {44, [](DudodSkill& s) { return dynamic_cast<DSkill_ForcePushFoodToStick*>(&s) != nullptr; }},
      {45, [](DudodSkill& s) { return dynamic_cast<DSkill_PickupFood*>(&s) != nullptr; }},
      {57, addHp(false)},
      {58, addHp(true)},
      {59,
       [](DudodSkill& s) {
         auto* k = dynamic_cast<DSkill_AbsorbAllFoodToEnergy*>(&s);
         // Entry 59 must be built with the limit on; the behaviour with it off is covered by the
         // first absorb case below.
         return k && k->Limit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    // Goes through SkillManager rather than the builder table, so the lookup by value is tested
    // together with the registration.
    auto skill = SkillManager::CreateSkill(static_cast<DefendSkillTypes>(c.Value));
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(c.Is(*skill));
  }
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class DefenderSupportKindsTest : public SupportKindsTest {};

// The absorb skill of the defender: what it takes, the balls it gives (the
// value, even when fewer foods were there), its draws and its clock.
TEST_F(DefenderSupportKindsTest, AbsorbAllFoodToEnergy) {
  struct Case {
    const char* Name;
    const char* Board;
    std::int32_t Value, Power;
    SkillStatusCode Check, Cast;
    std::size_t Taken;
    // With the limit on there is one draw for each plain food on the board, not for each food
    // taken: A B C with value 1 takes one food but draws three times. Without the limit there is
    // nothing to choose, so nothing is drawn.
    std::int32_t SkillDraws;
    std::int32_t Balls;
    // Defaults to true so that only the one case without the limit has to name it.
    bool Limit = true;
  };
  const std::vector<Case> cases = {
      {"without the limit: every food, no draw, balls up to the value", "A B C", 2, 1, SkillStatusCode::Success,
       SkillStatusCode::Success, 3, 0, 2, false},
      {"two foods, value 5: both go, five balls", "A B", 5, 1, SkillStatusCode::Success, SkillStatusCode::Success, 2,
       2, 5},
      {"value 1 of three foods", "A B C", 1, 1, SkillStatusCode::Success, SkillStatusCode::Success, 1, 3, 1},
      {"energy pieces and obstacles stay", "A P R", 3, 2, SkillStatusCode::Success, SkillStatusCode::Success, 1, 1,
       3},
      {"no plain food: the check refuses, the cast still gives the value", "P R", 2, 1, SkillStatusCode::NoFood,
       SkillStatusCode::Success, 0, 0, 2},
      {"value 0", "A B", 0, 1, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0},
      {"power 0", "A B", 2, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0},
      {"negative value", "A B", -4, 1, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The framework calls SetUp once for the whole test, so each case calls it again; otherwise
    // pieces and recorded calls of the case before would leak into this one.
    SetUp();
    Layout(c.Board);
    const std::size_t before = MainText().size();
    auto kind = Make<DSkill_AbsorbAllFoodToEnergy>(kDefender, c.Value, c.Power, c.Limit);
    // The two codes are listed apart because they can differ: on a board of P R the check answers
    // NoFood while the cast succeeds and still gives two balls. Both run before the draws are
    // read, so a draw made by the check would count too.
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Check);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(SkillDraws(), c.SkillDraws);
    EXPECT_EQ(Draws(), 0);
    // Both sizes are unsigned: if the board gained food, the difference would wrap to a huge
    // number and the comparison would still fail.
    EXPECT_EQ(before - MainText().size(), c.Taken);
    EXPECT_EQ(kinds->Count("MoveWorld"), c.Taken);
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    EXPECT_EQ(kinds->Count("HighLight"), c.Taken);
    // The gathering lasts 0.5 s, so the pops are sampled on both sides of it: none at 0.45 s, one
    // for each taken food at 0.55 s.
    Run(0.45f);
    EXPECT_EQ(areas->Count("ScaleInPop("), 0u);
    Run(0.1f);
    EXPECT_EQ(areas->Count("ScaleInPop("), c.Taken);
    // One call carries the whole ball count, so five balls are a single entry with 5 in it. The 1
    // before the count is not the power, as it stays 1 in the case with power 2.
    EXPECT_EQ(kinds->Count("EnergyBall DefenderSide 1 " + std::to_string(c.Balls) + " 0.6"), 1u);
    // The clock now stands at 1.15 s, and the next step brings it to 1.30 s; the skill has to
    // finish between the two.
    Run(0.6f);
    EXPECT_FALSE(Finished());
    Run(0.15f);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
  }
}

// Compares the whole call list, so the highlight must come before the move and nothing else may be
// recorded. The clock is not moved, which is why no energy ball appears in the list.
TEST_F(DefenderSupportKindsTest, AbsorbGathersAtTheDefendersBoardCentre) {
  Layout("A");
  auto kind = Make<DSkill_AbsorbAllFoodToEnergy>(kDefender, 1, 1, true);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // BoardCenter 1 of the defender (side 1), moved by (-0.5, +0.5); InOutQuad.
  EXPECT_EQ(kinds->Calls, (Strings{"HighLight Apple", "MoveWorld Apple 9.5,1.5 0.5 " +
                                                          std::to_string(static_cast<int>(Engine::Ease::InOutQuad))}));
}

TEST_F(DefenderSupportKindsTest, PickupFood) {
  struct Case {
    const char* Name;
    const char* Board;
    std::int32_t Value;
    bool FirstOperating;
    SkillStatusCode Cast;
    std::size_t Taken;
    // Counts the candidates, not the picks: two of three foods cost three draws. A food that is
    // being operated on is left out before the draw, so A B with the first one busy costs one.
    std::int32_t SkillDraws;
  };
  const std::vector<Case> cases = {
      {"two of three", "A B C", 2, false, SkillStatusCode::Success, 2, 3},
      {"more wanted than there are", "A R", 5, false, SkillStatusCode::Success, 1, 1},
      {"a food an action works on stays", "A B", 2, true, SkillStatusCode::Success, 1, 1},
      {"no food still succeeds", "R", 2, false, SkillStatusCode::Success, 0, 0},
      {"value 0", "A", 0, false, SkillStatusCode::ValueNotValid, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto made = Layout(c.Board);
    // Has to be set before the cast, because the foods are chosen during it.
    if (c.FirstOperating) made.front()->IsOperating = true;
    const std::size_t before = MainText().size();
    auto kind = Make<DSkill_PickupFood>(kDefender, c.Value, 1);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(SkillDraws(), c.SkillDraws);
    EXPECT_EQ(before - MainText().size(), c.Taken);
    EXPECT_EQ(kinds->Count("FlyToOrigin"), c.Taken);
    EXPECT_EQ(kinds->Count("Flying"), c.Taken);
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    // Searching backwards from position 0 can match only at the very start, so this rfind is a
    // starts-with test.
    for (const auto& call : kinds->Calls)
      if (call.rfind("FlyToOrigin", 0) == 0) {
        // The leading space keeps 12 from matching the tail of a longer number.
        EXPECT_NE(call.find(" 12 DefenderSide 0.5 1"), std::string::npos);
      }
    // The skill does not wait for its flights: at 0.75 s it is finished with every taken piece
    // still in the air, and at 1.05 s they are all down and popped.
    Run(0.75f);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(kinds->FlightsInAir, c.Taken);
    Run(0.3f);
    EXPECT_EQ(kinds->FlightsInAir, 0u);
    std::size_t destroyed = 0;
    for (const auto& p : made) destroyed += p->Popped ? 1 : 0;
    EXPECT_EQ(destroyed, c.Taken);
  }
}

// Casts on A B A, so apples stand at (0,0) and (2,0) with a bean between them. The cases fix which
// foods qualify, that unlocked ones go before locked ones, and that aiming shows the same cells
// the cast then takes.
TEST_F(DefenderSupportKindsTest, PickupFoodForEnergy) {
  struct Case {
    const char* Name;
    std::set<std::string> Liked;
    bool AllFull;
    bool LockFirstApple;
    std::int32_t Value;
    SkillStatusCode Check, Cast;
    // Each entry is a prefix of the piece's text: "Apple" accepts either apple, while "Apple(2,0)"
    // also pins the cell and so proves that the chained apple was passed over.
    Strings Taken;
    bool FinishedAtOnce;
  };
  const std::vector<Case> cases = {
      {"one liked food of two", {"Apple"}, false, false, 1, SkillStatusCode::Success, SkillStatusCode::Success,
       {"Apple"}, false},
      {"both liked foods", {"Apple"}, false, false, 2, SkillStatusCode::Success, SkillStatusCode::Success,
       {"Apple", "Apple"}, false},
      {"unlocked before locked", {"Apple"}, false, true, 1, SkillStatusCode::Success, SkillStatusCode::Success,
       {"Apple(2,0)"}, false},
      {"a locked food when nothing else is left", {"Apple"}, false, true, 2, SkillStatusCode::Success,
       SkillStatusCode::Success, {"Apple", "Apple"}, false},
      {"nothing liked", {"Fig"}, false, false, 1, SkillStatusCode::NoFood, SkillStatusCode::NoFood, {}, true},
      {"every card full", {"Apple"}, true, false, 1, SkillStatusCode::AllPetEnergyMax,
       SkillStatusCode::AllPetEnergyMax, {}, true},
      {"value 0", {"Apple"}, false, false, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Layout("A B A");
    // Chains the apple at (0,0), leaving the one at (2,0) as the only unlocked liked food.
    if (c.LockFirstApple) Put("Chain1", 0, 0);
    kinds->Liked = c.Liked;
    kinds->AllFull = c.AllFull;
    auto kind = Make<DSkill_PickupFoodForEnergy>(kDefender, c.Value, 1);
    EXPECT_FALSE(kind->RequireUndoStickAction());
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Check);
    kind->ShowSkillAiming(board.get());
    // The marks are copied before the cast, and the recorded calls are cleared so that the later
    // count covers the cast alone.
    const std::vector<Int2> aimed = kinds->Aimed;
    kinds->Calls.clear();
    const Strings before = MainText();
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    Strings taken;
    const Strings after = MainText();
    // Collects what was there before and is gone now, in board order. This works with two apples
    // because the text of a piece includes its cell.
    for (const auto& p : before)
      if (std::find(after.begin(), after.end(), p) == after.end()) taken.push_back(p);
    // An ASSERT, because the loop below indexes c.Taken by the positions in taken.
    ASSERT_EQ(taken.size(), c.Taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i].rfind(c.Taken[i], 0), 0u) << taken[i];
    // The aiming marked exactly the cells the cast took.
    Strings aimedText;
    // Turns the marked cells back into piece texts. A cell marked twice gives two entries and so
    // fails the comparison, and the brackets around the coordinates keep one cell from matching
    // inside another.
    for (Int2 a : aimed)
      for (const auto& p : before)
        if (p.find("(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")") != std::string::npos)
          aimedText.push_back(p);
    // Both lists are sorted because only the set of cells has to agree, not the order of aiming
    // and taking.
    std::sort(aimedText.begin(), aimedText.end());
    Strings sortedTaken = taken;
    std::sort(sortedTaken.begin(), sortedTaken.end());
    EXPECT_EQ(aimedText, sortedTaken);
    EXPECT_EQ(kinds->Count("EnergyByFood DefenderSide Apple 1 share except 0.6"), c.Taken.size());
    if (c.FinishedAtOnce) {
      ExpectEndsAtTheDrain();
      continue;
    }
    // The finish is expected between 0.65 s and 0.75 s.
    Run(0.65f);
    EXPECT_FALSE(Finished());
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(DefenderSupportKindsTest, ForcePushFoodToStick) {
  struct Case {
    const char* Name;
    std::int32_t StickSize, OnStick, Value;
    SkillStatusCode Cast;
    // The smaller of the value and the free places less one: size 4 with 2 on the stick leaves 2
    // free, so value 3 pushes 1. With one free place nothing could be pushed and the cast is
    // refused. A value of 0 is refused too, but a negative one succeeds and pushes nothing.
    std::int32_t Pushed;
  };
  const std::vector<Case> cases = {
      {"three free places, value 5: two pushed", 3, 0, 5, SkillStatusCode::Success, 2},
      {"room for the value", 8, 0, 2, SkillStatusCode::Success, 2},
      {"two free places: one pushed", 4, 2, 3, SkillStatusCode::Success, 1},
      {"one free place", 3, 2, 5, SkillStatusCode::ValueNotValid, 0},
      {"value 0", 8, 0, 0, SkillStatusCode::ValueNotValid, 0},
      {"a negative value pushes nothing", 8, 0, -3, SkillStatusCode::Success, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto& stick = *stickView->Stick;
    stick.StickSize = c.StickSize;
    // Fills the stick before the cast, since the free room decides both the return code and the
    // number pushed.
    for (std::int32_t i = 0; i < c.OnStick; ++i) stick.InternalInsert(board->CreatePiece("Fig"), false);
    auto kind = Make<DSkill_ForcePushFoodToStick>(kDefender, c.Value, 1);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(stick.PieceCount(), c.OnStick + c.Pushed);
    // Pushed pieces raise PieceCount but must leave PieceCountStep at 0.
    EXPECT_EQ(stick.PieceCountStep(), 0);
    EXPECT_EQ(SkillDraws(), 0);
    // Making the foods draws from the general random source, not from the skill's own. Only
    // whether it drew is compared, so the test does not depend on how many draws one food takes.
    EXPECT_EQ(Draws() > 0, c.Pushed > 0);
    if (c.Cast == SkillStatusCode::Success) {
      Run(0.75f);
      EXPECT_TRUE(Finished());
    } else {
      ExpectEndsAtTheDrain();
    }
  }
}

// Without a playing level no food can be made, so a loop that waited for a million successful
// pushes would never end. The cast must return with the stick empty, log one error line rather
// than one for each try, and still finish on its timer.
TEST_F(DefenderSupportKindsTest, ForcePushStopsAtItsBoundWhenNoFoodCanBeMade) {
  board->SetPlayingLevel(nullptr);
  auto kind = Make<DSkill_ForcePushFoodToStick>(kDefender, 1000000, 1);
  EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  EXPECT_EQ(stickView->Stick->PieceCount(), 0);
  EXPECT_EQ(ErrorLines(), 1u);
  Run(0.75f);
  EXPECT_TRUE(Finished());
}

// Foods are picked layer by layer, the attack area before the defend area. For value 3 that costs
// two draws for the apples, one for the fig and three to shuffle the picks, six in all; value 2 is
// met by the apples, so the fig costs no draw.
TEST_F(DefenderSupportKindsTest, MakeFoodSmall) {
  struct Case {
    const char* Name;
    std::int32_t Value;
    bool FirstSmall;
    SkillStatusCode Cast;
    Strings Shrunk;  // sorted
    // The layers built (one draw per piece in each), then the shuffle of
    // what they gave.
    std::int32_t SkillDraws;
  };
  // Apples stand in the attack area (row 0), the fig outside it.
  const std::vector<Case> cases = {
      {"attack area first", 2, false, SkillStatusCode::Success, {"Apple(0,0)", "Apple(1,0)"}, 2 + 2},
      {"then the defend area", 3, false, SkillStatusCode::Success, {"Apple(0,0)", "Apple(1,0)", "Fig(0,1)"},
       2 + 1 + 3},
      {"a small food is never picked", 2, true, SkillStatusCode::Success, {"Apple(1,0)", "Fig(0,1)"}, 1 + 1 + 2},
      {"value 0", 0, false, SkillStatusCode::ValueNotValid, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // Puts a W under each apple of the next layout, which adds to the board instead of replacing
    // it. The fig in the second row has none beneath it.
    Layout("W W");
    auto made = Layout("A A\nF");
    if (c.FirstSmall) made[0]->SetSmall(true);
    auto kind = Make<DSkill_MakeFoodSmall>(kDefender, c.Value, 1);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(SkillDraws(), c.SkillDraws);
    EXPECT_EQ(Draws(), 0);
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    // A single placer serves the whole cast, however many projectiles it sends.
    EXPECT_EQ(board->PlacerCount(), 1u);
    EXPECT_EQ(kinds->Count("FlyEffectToPiece"), c.Shrunk.size());
    Run(0.7f);
    Strings shrunk;
    for (const auto& p : made)
      if (p->IsSmall() && !(c.FirstSmall && p == made[0])) shrunk.push_back(Testing::CellText(*p));
    std::sort(shrunk.begin(), shrunk.end());
    EXPECT_EQ(shrunk, Strings{}) << "before the projectiles land";
    // Landing falls between 0.7 s and 0.8 s: no food has shrunk at the first sample, and all the
    // picked ones have at the second.
    Run(0.1f);
    shrunk.clear();
    for (const auto& p : made)
      if (p->IsSmall() && !(c.FirstSmall && p == made[0])) shrunk.push_back(Testing::CellText(*p));
    std::sort(shrunk.begin(), shrunk.end());
    EXPECT_EQ(shrunk, c.Shrunk);
    // Set when a projectile lands on a living target; the test with destroyed targets below
    // expects it to stay null.
    EXPECT_NE(board->LastPlacedPiece, nullptr);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(DefenderSupportKindsTest, MakeFoodSmallWithNoFoodAnswersNoFood) {
  Layout("R R");
  auto kind = Make<DSkill_MakeFoodSmall>(kDefender, 2, 1);
  EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::NoFood);
  // The end of a refused cast waits in the device's queue, so draining that queue is enough and
  // the clock need not move.
  device->RunQueuedActions();
  EXPECT_TRUE(Finished());
}

TEST_F(DefenderSupportKindsTest, MakeFoodSmallWhenTheTargetsGoWhileTheProjectilesFly) {
  auto made = Layout("A B C");
  auto kind = Make<DSkill_MakeFoodSmall>(kDefender, 3, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // At 0.3 s the projectiles are still under way, since they land after 0.7 s. The targets are
  // destroyed then, so each landing finds a dead piece and must neither shrink it nor record it as
  // placed, yet the skill still finishes.
  Run(0.3f);
  for (const auto& p : made) p->Destroy(*board);
  Run(0.6f);
  for (const auto& p : made) EXPECT_FALSE(p->IsSmall());
  EXPECT_EQ(board->LastPlacedPiece, nullptr);
  EXPECT_TRUE(Finished());
}

TEST_F(DefenderSupportKindsTest, ShuffleReplacesPicksFillsAndShuffles) {
  struct Case {
    const char* Name;
    std::int32_t Value;
    // The value capped by the two candidates, the dish and the bomb: value 5 replaces 2.
    std::size_t Replaced;
  };
  const std::vector<Case> cases = {
      {"value 0 still fills and shuffles", 0, 0},
      {"one of the dish and the bomb", 1, 1},
      {"both", 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto made = Layout("A M R\nB . .");
    // Turns the first food into a dish before the cast, so that the board holds a second candidate
    // beside the bomb.
    made[0]->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
    auto kind = Make<DSkill_Shuffle>(kDefender, c.Value, 1);
    EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(effectsLog->Count("GravityPop"), c.Replaced);
    // Every cell with neither a Main nor a Down piece got a food.
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
        EXPECT_NE(board->LayerMain().GetPiece(u, v), nullptr) << u << "," << v;
    // Both candidates are drawn for whether one or two are replaced, so values 1 and 5 cost the
    // same two draws. Value 0 picks nothing and draws nothing.
    EXPECT_EQ(SkillDraws(), c.Value > 0 ? 2 : 0);
    Run(0.8f);
    EXPECT_FALSE(Finished());
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(DefenderSupportKindsTest, AddHpQueuesOneHealerAndFinishesAfterItsTimer) {
  struct Case {
    const char* Name;
    std::int32_t Value, Power;
    bool Holy;
    SkillStatusCode Code;
  };
  const std::vector<Case> cases = {
      {"heal", 2, 3, false, SkillStatusCode::Success},
      {"heal with holy shield", 1, 1, true, SkillStatusCode::Success},
      {"value 0", 0, 3, false, SkillStatusCode::ValueNotValid},
      {"power 0", 2, 0, true, SkillStatusCode::ValueNotValid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // The last two arguments are the max limit, off here, and the holy shield.
    auto kind = Make<DSkill_AddHp>(kDefender, c.Value, c.Power, false, c.Holy);
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Code);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    // The healer and the finishing timer.
    EXPECT_EQ(board->PopperCount(), c.Code == SkillStatusCode::Success ? 2u : 0u);
    if (c.Code != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    Run(0.75f);
    EXPECT_TRUE(Finished());
  }
}


TEST_F(DefenderSupportKindsTest, AddHpHealsTheFirstPetBuffsNeverTheShield) {
  struct Case {
    const char* Name;
    std::int32_t Value;
    bool Holy;
    // Both pets start at 3 and lose 1, so each has 2 when the heal comes. Power 1 brings a healed
    // pet back to 3; value 1 reaches the first pet only, and the shield stays at 5 without taking
    // up one of the places.
    std::vector<std::int32_t> HpAfter;  // shield, first pet, second pet
    std::vector<bool> HolyAfter;
  };
  const std::vector<Case> cases = {
      {"heal both pets", 5, false, {5, 3, 3}, {false, false, false}},
      {"heal the first pet only", 1, false, {5, 3, 2}, {false, false, false}},
      {"heal with holy shield", 5, true, {5, 3, 3}, {false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ClearPets();
    // Gives the board attack actions that read the real buff rows. They are installed in every
    // case, after SetUp.
    auto actions = std::make_shared<BoardAttackActions>();
    actions->Buffs = std::make_shared<DudodBuffReads>();
    board->AttackActions = actions;
    auto row = buffs->Row(kDefender);
    // Created first so that it comes first in the row, which is the order HpAfter and HolyAfter
    // are written in.
    row->CreateShield(OriginPositionTypes::SkillFocus, 5, false);
    auto first = row->CreateBuff(Pet(PetTraits("First")), OriginPositionTypes::SkillFocus);
    auto second = row->CreateBuff(Pet(PetTraits("Second")), OriginPositionTypes::SkillFocus);
    row->HandleBuffDamage(first, 1, 1.0f);
    row->HandleBuffDamage(second, 1, 1.0f);
    // Confirms that the damage took effect; a pet at full hp would make the heal impossible to
    // see.
    ASSERT_EQ(first->Hp(), 2);
    auto kind = Make<DSkill_AddHp>(kDefender, c.Value, 1, false, c.Holy);
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    Run(1.5f);
    std::vector<std::int32_t> hp;
    std::vector<bool> holy;
    for (const auto& b : row->BuffModels()) {
      hp.push_back(b->Hp());
      holy.push_back(b->HolyShield());
    }
    EXPECT_EQ(hp, c.HpAfter);
    EXPECT_EQ(holy, c.HolyAfter);
    EXPECT_TRUE(Finished());
  }
}

// The healed buffs broken while the heal flies: no hp reaches them (the
// holy shield flag still does, harmlessly, as the healer's landing is
// written), the cast still ends and the board's queues run dry.
TEST_F(DefenderSupportKindsTest, AddHpEndsWhenItsBuffsBreakWhileTheHealFlies) {
  ClearPets();
  auto actions = std::make_shared<BoardAttackActions>();
  actions->Buffs = std::make_shared<DudodBuffReads>();
  board->AttackActions = actions;
  auto row = buffs->Row(kDefender);
  auto first = row->CreateBuff(Pet(PetTraits("First")), OriginPositionTypes::SkillFocus);
  auto second = row->CreateBuff(Pet(PetTraits("Second")), OriginPositionTypes::SkillFocus);
  auto kind = Make<DSkill_AddHp>(kDefender, 2, 3, false, true);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // Long enough for the cast to be under way, but short of the heal's landing.
  Run(0.1f);
  row->HandleBuffDamage(first, 100, 1.0f);
  row->HandleBuffDamage(second, 100, 1.0f);
  // Read after the breaking hits, so any later change must come from the heal. The shared pointers
  // keep both buffs readable once they have left the row.
  const std::int32_t firstHp = first->Hp(), secondHp = second->Hp();
  Run(2.0f);
  EXPECT_EQ(row->BuffCount(), 0);
  EXPECT_EQ(first->Hp(), firstHp);
  EXPECT_EQ(second->Hp(), secondHp);
  EXPECT_TRUE(Finished());
  // A heal whose targets are gone must not leave an action waiting on the board.
  EXPECT_FALSE(board->HasPieceActions());
}

// The board's attacks against a real row, read through the row: a card's
// hit on a shield takes damage x the card's factor in 32-bit float,
// truncated toward zero; a holy shield absorbs the hit; without a shield the
// first pet buff is hit in full.
TEST_F(DefenderSupportKindsTest, AnAttackOnARealRowHitsByTheCardsFactor) {
  struct Case {
    const char* Name;
    bool Shield;
    bool Holy;
    float Rate;
    std::int32_t Damage;
    // Every target starts with 5 hp and the damage is 3. At factor 0.5 the shield takes 1.5, cut
    // to 1, which leaves 4; the pet buff ignores the same factor, takes 3 and is left with 2.
    std::int32_t HpAfter;  // of the row's first buff
  };
  const Case cases[] = {
      {"a full hit on the shield", true, false, 1.0f, 3, 2},
      {"half a hit, truncated", true, false, 0.5f, 3, 4},
      {"a holy shield takes nothing", true, true, 1.0f, 3, 5},
      {"no shield: the pet buff in full", false, false, 0.5f, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ClearPets();
    auto actions = std::make_shared<BoardAttackActions>();
    actions->Buffs = std::make_shared<DudodBuffReads>();
    board->AttackActions = actions;
    auto row = buffs->Row(kDefender);
    // Both kinds of target start with 5 hp, the pet through its duration, so the results can be
    // compared directly.
    DudodBuffPtr target = c.Shield ? row->CreateShield(OriginPositionTypes::SkillFocus, 5, false)
                                   : row->CreateBuff(Pet(PetTraits("Wall").WithDuration(5)), OriginPositionTypes::SkillFocus);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->Hp(), 5);
    if (c.Holy) target->SetHolyShield(true);
    auto card = std::make_shared<PieceActions::AttackPetCard>();
    card->ShieldAttackRate = c.Rate;
    PopperExtension::CreateBuffAttack(*board, PlayerSides::MySide, card, c.Damage, 0, 0.0f);
    Run(1.5f);
    EXPECT_EQ(target->Hp(), c.HpAfter);
  }
}

// A buff's attack on a real row comes down on whatever holds the slot it
// aimed at when it lands, never on a buff that has left the row; the
// attack ends either way.
TEST_F(DefenderSupportKindsTest, ABuffsHitOnARealRowLandsOnWhatHoldsTheSlotThen) {
  struct Case {
    const char* Name;
    std::vector<std::int32_t> Hp;  // the defender's buffs, in slot order
    bool BreakFirstInFlight;
    // The striker hits for 3, so a buff of 5 is left with 2. In the last case the first buff
    // breaks, the second moves into its slot and takes the hit, so the row holds one buff with 2.
    std::vector<std::int32_t> HpAfter;  // of the buffs still in the row
  };
  const Case cases[] = {
      {"the target holds its slot", {5}, false, {2}},
      {"the target broke meanwhile, nothing behind it", {5}, true, {}},
      {"the target broke meanwhile, the next moved up", {5, 5}, true, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ClearPets();
    auto actions = std::make_shared<BoardAttackActions>();
    actions->Buffs = std::make_shared<DudodBuffReads>();
    board->AttackActions = actions;
    auto row = buffs->Row(kDefender);
    std::vector<DudodBuffPtr> held;
    for (std::size_t i = 0; i < c.Hp.size(); ++i)
      held.push_back(row->CreateBuff(Pet(PetTraits("Wall" + std::to_string(i)).WithDuration(c.Hp[i])),
                                     OriginPositionTypes::SkillFocus));
    auto striker = buffs->Row(PlayerSides::MySide)
                       ->CreateBuff(Pet(PetTraits("Striker").WithAttack(3)), OriginPositionTypes::SkillFocus);
    ASSERT_NE(striker, nullptr);
    actions->CreateBuffAttack(*board, striker, 0.0f);
    // Breaks the target after the attack was created but before the clock moves, so the hit is
    // surely still in flight.
    if (c.BreakFirstInFlight) row->HandleBuffDamage(held[0], 100, 1.0f);
    // held keeps the broken buff alive outside the row, so its hp can be compared again after the
    // landing.
    const std::int32_t brokenHp = held[0]->Hp();
    Run(2.5f);
    std::vector<std::int32_t> hp;
    for (const auto& b : row->BuffModels()) hp.push_back(b->Hp());
    EXPECT_EQ(hp, c.HpAfter);
    if (c.BreakFirstInFlight) {
      EXPECT_EQ(held[0]->Hp(), brokenHp) << "the broken buff takes no second hit";
    }
    EXPECT_FALSE(board->HasPieceActions());
  }
}

// Covers the two skills that turn a pet into a buff. They differ in what they accept: a weapon
// needs a pet with a stick form and is refused otherwise, while a potion makes no buff yet counts
// as a successful cast.
TEST_F(DefenderSupportKindsTest, CreateBuffAndCreateWeapon) {
  auto plain = Pet(PetTraits("Plain"));
  auto weapon = Pet(PetTraits("Sword").WithWeapon(true));
  auto potion = Pet(PetTraits("Potion"));
  struct Case {
    const char* Name;
    bool Weapon;
    std::shared_ptr<Model::PlayerPetItem> Item;
    bool PotionFeature;
    SkillStatusCode Cast;
    std::int32_t Buffs;
  };
  const std::vector<Case> cases = {
      {"buff of a pet", false, plain, false, SkillStatusCode::Success, 1},
      {"a potion makes no buff", false, potion, true, SkillStatusCode::Success, 0},
      {"weapon of a stick pet", true, weapon, false, SkillStatusCode::Success, 1},
      {"weapon of a pet without stick form", true, plain, false, SkillStatusCode::ValueNotValid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    if (c.PotionFeature) {
      // Writes through the const pointer to the info of this case's own item. The plain pet is
      // used by two cases and must stay unchanged.
      auto info = std::const_pointer_cast<Model::PetInfo>(c.Item->GetPetObject());
      info->Features = std::make_shared<Model::PetFeatureItem>();
      info->Features->IsPotion = true;
    }
    std::shared_ptr<DudodSkill> kind;
    if (c.Weapon)
      kind = Make<DSkill_CreateWeapon>(kDefender, 1, 1);
    else
      kind = Make<DSkill_CreateBuff>(kDefender, 0, 0);
    // The pet has to be set before the cast, since the buff or weapon is made from it.
    GivePet(*kind, c.Item);
    EXPECT_EQ(kind->RequireUndoStickAction(), c.Weapon);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(buffs->Row(kDefender)->BuffCount(), c.Buffs);
    // The buff belongs in the caster's row only; the other side's row must stay empty.
    EXPECT_EQ(buffs->Row(PlayerSides::MySide)->BuffCount(), 0);
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    Run(0.65f);
    EXPECT_FALSE(Finished());
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

// Pieces taken off the board and destroyed by something else before their
// flight or gathering ends are not ended a second time; the cast still ends.
TEST_F(DefenderSupportKindsTest, TargetsDestroyedInTheAirAreEndedOnce) {
  struct Case {
    const char* Name;
    // A function rather than a finished skill, so that the skill is made after SetUp has prepared
    // the fixture for its case.
    std::function<std::shared_ptr<DudodSkill>()> Build;
    // The moment the pieces are destroyed, chosen to fall before that skill's flight or gathering
    // ends.
    float Mid;
  };
  const std::vector<Case> cases = {
      {"flying to the skill focus", [this] { return Make<DSkill_PickupFood>(kDefender, 3, 1); }, 0.5f},
      {"gathering in the centre", [this] { return Make<DSkill_AbsorbAllFoodToEnergy>(kDefender, 3, 1, true); },
       0.3f},
      {"turned into energy",
       [this] {
         // All three foods are made liked, so the skill takes the whole board and every destroyed
         // piece is one it was handling.
         kinds->Liked = {"Apple", "Bean", "Cherry"};
         return Make<DSkill_PickupFoodForEnergy>(kDefender, 3, 1);
       },
       0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto made = Layout("A B C");
    auto kind = c.Build();
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    Run(c.Mid);
    for (const auto& p : made) p->Destroy(*board);
    // Clears the log after the test's own Destroy calls, so that any entry counted later would be
    // a second ending caused by the skill.
    view->Log->Clear();
    Run(1.5f);
    EXPECT_EQ(view->Log->Count("Destroy"), 0u);
    EXPECT_EQ(areas->Count("ScaleInPop("), 0u);
    EXPECT_EQ(kinds->FlightsInAir, 0u);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(DefenderSupportKindsTest, SoundsAndControllerEvents) {
  struct Case {
    const char* Name;
    std::function<std::shared_ptr<DudodSkill>()> Build;
    // Compared in full and in order, so an extra sound or event fails the case as well.
    Strings Calls;
  };
  const std::vector<Case> cases = {
      {"pushing onto the stick", [this] { return Make<DSkill_ForcePushFoodToStick>(kDefender, 1, 1); },
       {"PlaySound(Game_Pierce)"}},
      {"shrinking a food", [this] { return Make<DSkill_MakeFoodSmall>(kDefender, 1, 1); },
       {"PlaySound(Game_Garbage)", "Event(SmallPlaced)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Layout("A");
    auto kind = c.Build();
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    Run(1.0f, true);
    EXPECT_EQ(zozadLog->Calls, c.Calls);
  }
}

// Whatever the kind, a skill dropped while its flights or timers run is
// never reached again, and the board drops its pieces cleanly.
TEST_F(DefenderSupportKindsTest, ASkillDroppedMidCastIsNeverReached) {
  Layout("A B C\nD E F");
  kinds->Liked = {"Apple", "Bean"};
  // The trailing underscore keeps this list apart from the fixture's recorder named kinds. All
  // three skills are cast on the same board, so their timers run together.
  std::vector<std::shared_ptr<DudodSkill>> kinds_ = {
      Make<DSkill_AbsorbAllFoodToEnergy>(kDefender, 2, 1, true), Make<DSkill_PickupFood>(kDefender, 2, 1),
      Make<DSkill_MakeFoodSmall>(kDefender, 2, 1)};
  for (auto& k : kinds_) EXPECT_EQ(k->CastSkill(board.get()), SkillStatusCode::Success);
  // Both this list and the fixture's own skill pointer have to let go; a reference left in either
  // would keep a skill alive and the test would prove nothing.
  kinds_.clear();
  skill.reset();
  Run(2.0f, true);
  EXPECT_EQ(board->PopperCount(), 0u);
}

}  // namespace
}  // namespace Vavovi::Game
