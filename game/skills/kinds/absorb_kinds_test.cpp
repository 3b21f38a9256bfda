/*
 * Checks the absorb, pickup and heal skills by casting them on small boards and moving time
 * forward with Run. A cast test lays out pieces from letters, makes a skill from a side, a value
 * and a power, compares the status codes, and then reads the recorded calls, events and piece
 * counts. Effects arrive in steps, so assertions often sit just before and just after a delay runs
 * out. Tests with a case table call SetUp again for each row, because counts and events are
 * compared as if nothing had happened before.
 */
#include <gtest/gtest.h>

#include "game/skills/kinds/askill_absorb_all_food_to_energy.h"
#include "game/skills/kinds/askill_absorb_same_food.h"
#include "game/skills/kinds/askill_add_hp.h"
#include "game/skills/kinds/askill_pickup_food_for_energy.h"
#include "game/skills/buff_reads.h"
#include "game/skills/kinds/support_kinds_test_support.h"
#include "game/skills/skill_manager.h"
#include "game/pieces/actions/attack_actions.h"

namespace Vavovi::Game {
namespace {

using Model::AttackSkillTypes;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::SupportKindsTest;
using Strings = std::vector<std::string>;

constexpr PlayerSides kMine = PlayerSides::MySide;

// Builds through SkillManager by number, so it covers the registration as well as the classes.
// Changing a builder's number or one of the flags checked here makes it fail.
TEST(AbsorbKindsRegistry, EachValueBuildsItsClassWithTheTablesArguments) {
  struct Case {
    std::int32_t Value;
    std::function<bool(DudodSkill&)> Is;
  };
  // Returns a predicate that outlives this call, so the flag is captured by value.
  auto addHp = [](bool holy) {
    return [holy](DudodSkill& s) {
      auto* k = dynamic_cast<ASkill_AddHp*>(&s);
      return k && !k->MaxLimit() && k->HolyShield() == holy;
    };
  };
  const std::vector<Case> cases = {
      {3, [](DudodSkill& s) { return dynamic_cast<ASkill_PickupFoodForEnergy*>(&s) != nullptr; }},
      {62, [](DudodSkill& s) { return dynamic_cast<ASkill_AbsorbSameFood*>(&s) != nullptr; }},
      {63,
       [](DudodSkill& s) {
         auto* k = dynamic_cast<ASkill_AbsorbAllFoodToEnergy*>(&s);
         return k && k->Limit();
       }},
      {64, addHp(false)},
      {65, addHp(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.Value));
    // Stops the test before the null skill would be dereferenced in the next check.
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(c.Is(*skill));
  }
}

class AbsorbKindsTest : public SupportKindsTest {
protected:
  // Takes the pieces from the top down and inserts them in reverse: for {"Apple", "Bean"} Bean
  // goes on first and Apple ends up on top at index 0.
  void Stick(const Strings& keys, std::int32_t size) {
    auto& stick = *stickView->Stick;
    stick.StickSize = size;
    // Inserted bottom first: index 0 is the last one put on.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) stick.InternalInsert(board->CreatePiece(*it), false);
  }
};

// The board has three apples. With an Apple on top of the stick all three fly and one new Apple
// goes on, giving 2; with two apples there already the new one makes a run of three, which pops
// and leaves 0. A Fig has no match on the board, yet one Fig is still added.
TEST_F(AbsorbKindsTest, AbsorbSameFood) {
  struct Case {
    const char* Name;
    Strings OnStick;  // from the top
    std::int32_t StickSize;
    SkillStatusCode Code;
    std::size_t Flying;
    std::int32_t StickAfter;  // once the stick's piece went on and its matches popped
  };
  const std::vector<Case> cases = {
      {"three apples fly, one goes on", {"Apple"}, 8, SkillStatusCode::Success, 3, 2},
      {"the new piece completes a run that pops", {"Apple", "Apple"}, 8, SkillStatusCode::Success, 3, 0},
      {"no apple on the board: one still goes on", {"Fig"}, 8, SkillStatusCode::Success, 0, 2},
      {"empty stick", {}, 8, SkillStatusCode::AtLeastOneFoodOnStick, 0, 0},
      {"full stick", {"Apple", "Bean"}, 2, SkillStatusCode::AtLeastOneFoodOnStick, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Layout("A B A\nA C .");
    Stick(c.OnStick, c.StickSize);
    auto kind = Make<ASkill_AbsorbSameFood>(kMine, 1, 1);
    EXPECT_FALSE(kind->RequireUndoStickAction());
    EXPECT_FALSE(kind->AutoMatchPopStick());
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Code);
    kind->ShowSkillAiming(board.get());
    std::vector<Int2> aimed = kinds->Aimed;
    // Aiming makes one draw for each marked piece. For three apples the count reads 3 here and 3
    // again after the cast, not 6.
    EXPECT_EQ(SkillDraws(), static_cast<std::int32_t>(aimed.size()));
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    EXPECT_EQ(SkillDraws(), static_cast<std::int32_t>(c.Flying));
    // The skill's random choices may show up only in SkillDraws; this other count has to stay at
    // zero through check, aiming and cast.
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(kinds->Count("FlyToOrigin"), c.Flying);
    // The aiming marked, in the same order, the pieces that flew.
    ASSERT_EQ(aimed.size(), c.Flying);
    // The cells are already empty right after the cast, before any time has run, so a piece in
    // flight no longer takes up its cell.
    for (Int2 a : aimed) EXPECT_EQ(board->LayerMain().GetPiece(a.x, a.y), nullptr);
    if (c.Code != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      // A refused cast must leave the stick as it was: 0 pieces for the empty one, 2 for the full
      // one.
      EXPECT_EQ(stickView->Stick->PieceCount(), c.StickAfter);
      continue;
    }
    for (const auto& call : kinds->Calls)
      if (call.rfind("FlyToOrigin", 0) == 0) {
        EXPECT_EQ(call, "FlyToOrigin Apple 2 MySide 0.5 0.8");
      }
    // The steps bracket two moments: the new piece goes on after 0.78 s and by 0.81 s, and the
    // skill finishes after that, by 0.84 s. Merging the two short steps would lose the check that
    // the finish comes later than the piece.
    Run(0.78f);
    EXPECT_EQ(stickView->Stick->PieceCount(), static_cast<std::int32_t>(c.OnStick.size()));
    Run(0.03f);
    EXPECT_EQ(stickView->Stick->PieceCount(), c.StickAfter);
    EXPECT_FALSE(Finished());
    Run(0.03f);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
    EXPECT_EQ(zozadLog->Calls, Strings{"PlaySound(Game_Pierce)"});
  }
}

// A dish that is absorbed flies off like a plain Apple, but its cell doesn't stay empty: a
// different piece takes its place and is the one listed as blasting.
TEST_F(AbsorbKindsTest, AbsorbingADishLeavesAFreshDishThatBlasts) {
  auto made = Layout("A B");
  made[0]->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
  Stick({"Apple"}, 8);
  auto kind = Make<ASkill_AbsorbSameFood>(kMine, 1, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  DudodPiece* fresh = board->LayerMain().GetPiece(0, 0);
  ASSERT_NE(fresh, nullptr);
  // The old dish is still held by the vector, so its address can't have been reused and comparing
  // pointers proves that the piece is new.
  EXPECT_NE(fresh, made[0].get());
  ASSERT_EQ(board->BlastingDishPieces().size(), 1u);
  EXPECT_EQ(board->BlastingDishPieces()[0]->BlastOption, BlastOptions::None);
  EXPECT_EQ(board->BlastingDishPieces()[0]->Power, 1);
  EXPECT_EQ(kinds->Count("FlyToOrigin Apple"), 1u);
}

// The stick is cleared at 0.4 s, while the pieces are in the air. By 0.9 s one piece has still
// gone onto the empty stick, so the cast must not depend on what the stick holds by then.
TEST_F(AbsorbKindsTest, AbsorbSameFoodFinishesWhenTheStickEmptiesWhileThePiecesFly) {
  Layout("A A A");
  Stick({"Apple"}, 8);
  auto kind = Make<ASkill_AbsorbSameFood>(kMine, 1, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  Run(0.4f);
  stickView->Stick->ClearStick();
  Run(0.5f);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(stickView->Stick->PieceCount(), 1);
  EXPECT_EQ(kinds->FlightsInAir, 0u);
}

TEST_F(AbsorbKindsTest, AbsorbSameFoodWhenTheFlyingPiecesAreDestroyed) {
  auto made = Layout("A A");
  Stick({"Apple"}, 8);
  auto kind = Make<ASkill_AbsorbSameFood>(kMine, 1, 1);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  Run(0.3f);
  // The vector keeps the pieces alive, so the flights that are still running meet destroyed
  // pieces, not freed ones.
  for (const auto& p : made) p->Destroy(*board);
  // Drops the test's own Destroy calls, so that a later one would have to come from the skill.
  view->Log->Clear();
  Run(0.6f);
  // Only the stick's new piece was made; nothing was destroyed again.
  EXPECT_EQ(view->Log->Count("Destroy"), 0u);
  EXPECT_EQ(stickView->Stick->PieceCount(), 2);
  EXPECT_TRUE(Finished());
}

// The number of balls follows the skill's value, not the foods taken: value 4 with two foods takes
// 2 and gives 4 balls, and value 2 with four foods takes 2 and gives 2. The draws follow the foods
// available, so the second case makes 4 draws although only two foods are taken.
TEST_F(AbsorbKindsTest, AbsorbAllFoodToEnergyGivesTheValueInBalls) {
  struct Case {
    const char* Name;
    const char* Board;
    std::int32_t Value, Power;
    SkillStatusCode Check, Cast;
    std::size_t Taken;
    std::int32_t Balls;
    std::int32_t SkillDrawCount;  // one shuffle of the plain foods
  };
  const std::vector<Case> cases = {
      {"value 4, two plain foods", "A B P", 4, 1, SkillStatusCode::Success, SkillStatusCode::Success, 2, 4, 2},
      {"value 2 of four", "A B C D", 2, 1, SkillStatusCode::Success, SkillStatusCode::Success, 2, 2, 4},
      {"no plain food: the check refuses, the cast still gives the value in balls", "P R", 3, 1,
       SkillStatusCode::NoFood, SkillStatusCode::Success, 0, 3, 0},
      {"value 0", "A B", 0, 1, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0},
      {"power below 1", "A B", 2, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Layout(c.Board);
    // Read before the cast, because the taken pieces are counted by how much shorter the board
    // text becomes.
    const std::size_t before = MainText().size();
    auto kind = Make<ASkill_AbsorbAllFoodToEnergy>(kMine, c.Value, c.Power, true);
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Check);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(SkillDraws(), c.SkillDrawCount);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(before - MainText().size(), c.Taken);
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    // The player's board centre (BoardCenter 1, side 0) moved by (-0.5, +0.5).
    EXPECT_EQ(kinds->Count("MoveWorld"), c.Taken);
    for (const auto& call : kinds->Calls)
      if (call.rfind("MoveWorld", 0) == 0) {
        EXPECT_NE(call.find(" 9.5,0.5 0.5 "), std::string::npos) << call;
      }
    // Time adds up over the steps: no balls at 0.45 s, one call at 0.55 s, still running at 1.15 s
    // and finished at 1.25 s. That fits 0.5 s of gathering followed by 0.7 s.
    Run(0.45f);
    EXPECT_EQ(kinds->Count("EnergyBall"), 0u) << "still gathering";
    Run(0.1f);
    EXPECT_EQ(kinds->Count("EnergyBall MySide 1 " + std::to_string(c.Balls) + " 0.6"), 1u);
    Run(0.6f);
    EXPECT_FALSE(Finished()) << "1.15 s: the 0.7 s after the gathering runs";
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

// The foods are destroyed at 0.2 s, before the gathering ends. The full value of 3 must still be
// given in balls and the skill must still finish.
TEST_F(AbsorbKindsTest, AbsorbAllFoodToEnergyEndsWhenTheGatheredFoodsAreDestroyed) {
  auto made = Layout("A B C");
  auto kind = Make<ASkill_AbsorbAllFoodToEnergy>(kMine, 3, 1, true);
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  Run(0.2f);
  for (const auto& p : made) p->Destroy(*board);
  Run(1.1f);
  EXPECT_EQ(kinds->Count("EnergyBall MySide 1 3 0.6"), 1u);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
}

// Value is an upper limit: asking for 5 yields only the two liked apples that are free, since the
// third is locked and the Bean isn't liked. The plain Apple goes before the dish, so value 1 takes
// only (0,0).
TEST_F(AbsorbKindsTest, PickupFoodForEnergy) {
  struct Case {
    const char* Name;
    bool AllFull;
    std::int32_t Value;
    SkillStatusCode Check, Cast;
    Strings Taken;  // sorted
    std::int32_t SkillDrawCount;  // the finder's layers, one draw per piece
  };
  // Apple (0,0) plain, Apple (1,0) a dish, Apple (2,0) locked, Bean (3,0).
  const std::vector<Case> cases = {
      {"plain liked food first", false, 1, SkillStatusCode::Success, SkillStatusCode::Success, {"Apple(0,0)"}, 1},
      {"then a liked energy piece", false, 2, SkillStatusCode::Success, SkillStatusCode::Success,
       {"Apple(0,0)", "Apple(1,0)"}, 2},
      {"never a locked food", false, 5, SkillStatusCode::Success, SkillStatusCode::Success,
       {"Apple(0,0)", "Apple(1,0)"}, 2},
      {"every pet full", true, 2, SkillStatusCode::AllPetEnergyMax, SkillStatusCode::AllPetEnergyMax, {}, 0},
      {"value 0", false, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto made = Layout("A A A B");
    made[1]->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
    Put("Chain1", 2, 0);
    kinds->Liked = {"Apple"};
    kinds->AllFull = c.AllFull;
    auto kind = Make<ASkill_PickupFoodForEnergy>(kMine, c.Value, 1);
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Check);
    kind->ShowSkillAiming(board.get());
    Strings aimed;
    // The fixed word stands in for a lookup of the type. A marked Bean would read "Apple(3,0)" and
    // fail the comparison, so the shortcut hides nothing.
    for (Int2 a : kinds->Aimed) aimed.push_back("Apple(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")");
    // Both lists are sorted so that the comparison doesn't depend on the order in which pieces
    // were picked.
    std::sort(aimed.begin(), aimed.end());
    EXPECT_EQ(aimed, c.Taken);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Cast);
    EXPECT_EQ(SkillDraws(), c.SkillDrawCount);
    EXPECT_EQ(Draws(), 0);
    Strings taken;
    // The column comes from the element's position in the vector, which works only because the
    // loop variable is a reference; a copy would have an unrelated address. The dish counts as
    // taken even though a new piece stands in its cell.
    for (const auto& p : made)
      if (!p->IsInBoard()) taken.push_back(p->TypeId() + "(" + std::to_string(&p - &made[0]) + ",0)");
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, c.Taken);
    EXPECT_EQ(kinds->Count("EnergyByFood MySide Apple 1 share except 0.6"), c.Taken.size());
    // More than one piece taken means that the dish at (1,0) was among them.
    if (c.Taken.size() > 1) {
      // The dish left a fresh blasting dish in its cell.
      EXPECT_NE(board->LayerMain().GetPiece(1, 0), nullptr);
      ASSERT_EQ(board->BlastingDishPieces().size(), 1u);
      EXPECT_EQ(board->BlastingDishPieces()[0]->BlastOption, BlastOptions::None);
      EXPECT_EQ(board->BlastingDishPieces()[0]->Power, 1);
    }
    if (c.Cast != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    Run(0.65f);
    EXPECT_FALSE(Finished()) << "finishes 0.7 s after the cast";
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

TEST_F(AbsorbKindsTest, PickupFoodForEnergyWithNothingLikedEndsAtOnce) {
  Layout("B C");
  kinds->Liked = {"Apple"};
  auto kind = Make<ASkill_PickupFoodForEnergy>(kMine, 2, 1);
  EXPECT_EQ(kind->CheckSkill(board.get()), SkillStatusCode::NoFood);
  EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::NoFood);
  // No time has run since the cast, so the start and the finish must both happen inside CastSkill.
  EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
}

TEST_F(AbsorbKindsTest, AddHp) {
  struct Case {
    const char* Name;
    std::int32_t Value, Power;
    SkillStatusCode Code;
  };
  const std::vector<Case> cases = {
      {"heal", 3, 2, SkillStatusCode::Success},
      {"value 0", 0, 2, SkillStatusCode::ValueNotValid},
      {"power below 1", 1, -1, SkillStatusCode::ValueNotValid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto kind = Make<ASkill_AddHp>(kMine, c.Value, c.Power, false, true);
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Code);
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    // A successful cast adds exactly two poppers to the board and a refused one adds none.
    EXPECT_EQ(board->PopperCount(), c.Code == SkillStatusCode::Success ? 2u : 0u);
    // By 0.65 s a refused cast has already finished, while a successful one must still be running.
    Run(0.65f);
    EXPECT_EQ(Finished(), c.Code != SkillStatusCode::Success) << "a cast finishes 0.7 s after it began";
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

// The player's real row: the first SkillValue pet buffs in slot order are
// healed by SkillPower, the shield never; only HealWithHolyShield gives
// each healed buff a holy shield.
TEST_F(AbsorbKindsTest, AddHpHealsThePlayersFirstPetBuffs) {
  struct Case {
    const char* Name;
    AttackSkillTypes Kind;
    std::int32_t Value;
    bool BreakPetsInFlight;
    std::vector<std::int32_t> HpAfter;  // shield, first pet, second pet (those still in the row)
    std::vector<bool> HolyAfter;
  };
  // Both pets start with 3 HP, lose 1 and get back 1, so a healed pet reads 3 and one left out
  // reads 2. Value 1 still heals the first pet although the shield stands before it, so the shield
  // doesn't use up the count.
  const std::vector<Case> cases = {
      {"heal both pets", AttackSkillTypes::Heal, 5, false, {5, 3, 3}, {false, false, false}},
      {"heal the first pet only", AttackSkillTypes::Heal, 1, false, {5, 3, 2}, {false, false, false}},
      {"heal with holy shield", AttackSkillTypes::HealWithHolyShield, 5, false, {5, 3, 3}, {false, true, true}},
      {"both pets broke while the heals flew", AttackSkillTypes::HealWithHolyShield, 5, true, {5}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // The same two pet names are added again for each case, so the store is emptied first.
    ClearPets();
    auto actions = std::make_shared<BoardAttackActions>();
    actions->Buffs = std::make_shared<DudodBuffReads>();
    // Gives the board a way to read the real buff rows; it has to be in place before the cast.
    board->AttackActions = actions;
    auto row = buffs->Row(kMine);
    row->CreateShield(OriginPositionTypes::SkillFocus, 5, false);
    auto first = row->CreateBuff(Pet(PetTraits("First")), OriginPositionTypes::SkillFocus);
    auto second = row->CreateBuff(Pet(PetTraits("Second")), OriginPositionTypes::SkillFocus);
    row->HandleBuffDamage(first, 1, 1.0f);
    row->HandleBuffDamage(second, 1, 1.0f);
    ASSERT_EQ(first->Hp(), 2);
    // This skill is built only to read its flags, so that the one cast below follows the
    // registered builder and not a copy of its arguments.
    auto built = SkillManager::CreateSkill(c.Kind);
    auto* heal = dynamic_cast<ASkill_AddHp*>(built.get());
    ASSERT_NE(heal, nullptr);
    auto kind = Make<ASkill_AddHp>(kMine, c.Value, 1, heal->MaxLimit(), heal->HolyShield());
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    if (c.BreakPetsInFlight) {
      // At 0.3 s the heals are still on their way. Damage of 10 against 2 HP breaks both pets, and
      // the heals must then arrive without bringing them back.
      Run(0.3f);
      row->HandleBuffDamage(first, 10, 1.0f);
      row->HandleBuffDamage(second, 10, 1.0f);
    }
    Run(1.5f);
    std::vector<std::int32_t> hp;
    std::vector<bool> holy;
    // Reads the row as it stands at the end, so the length of the lists also shows which buffs are
    // left: just the shield once both pets broke.
    for (const auto& b : row->BuffModels()) {
      hp.push_back(b->Hp());
      holy.push_back(b->HolyShield());
    }
    EXPECT_EQ(hp, c.HpAfter);
    EXPECT_EQ(holy, c.HolyAfter);
    EXPECT_TRUE(Finished());
  }
}

}  // namespace
}  // namespace Vavovi::Game
