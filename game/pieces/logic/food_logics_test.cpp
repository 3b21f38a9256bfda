/*
 * Tests the food behaviours by sending a piece its step, tap, position or direction event, or by
 * calling a behaviour directly, and comparing the outcome with written-out expectations. Results
 * are read from two sides: the cells and flags of the pieces, and the calls that the fixture's ops
 * and host record as text, numbers included. Delayed work waits in host->Timers until FireTimers
 * runs it. Table-driven tests reuse one board, so their loops first clear what the case before
 * left. Random choices are predicted with a twin generator taken before the step.
 */
#include "game/pieces/logic/food_logics.h"

#include <gtest/gtest.h>

#include "framework/foundation/random_helper.h"
#include "game/pieces/logic/behaviours_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace Vavovi::Game::PieceLogic;
using Infos::PieceWrapType;

class FoodTest : public BehavioursTest {
protected:
  // The result of GetLogic is dereferenced unchecked, so p must be a kind whose row has the Food
  // behaviour, such as Apple or Bean.
  PieceLogic_Food& FoodOf(const PiecePtr& p) { return *p->GetLogic<PieceLogic_Food>(); }
};

// Without the option new steps 1 to 4 leave heat 1 to 4 and the fifth replaces the food; with it
// steps 1 and 2 leave heat 1 and 2 and the third replaces it.
TEST_F(FoodTest, HeatOnAStoveRisesEachNewStepUntilGarbage) {
  struct Case {
    const char* name;
    bool twoStep;
    std::int32_t garbageAt;  // the new step that makes garbage
  };
  const Case cases[] = {{"five steps without the option", false, 5}, {"three steps with the option", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    ops->Calls.clear();
    host->Calls.clear();
    // The option lives in the default configuration, outside the board, so clearing the layers
    // does not reset it and each case writes it.
    Infos::GameConfigInfo::Default()->OptionTwoStepStove = c.twoStep;
    board->LayerDown().CreatePiece(1, 1, "Stove", false);
    const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
    for (std::int32_t step = 1; step < c.garbageAt; ++step) {
      food->Send_OnNewStep(*board);
      EXPECT_EQ(FoodOf(food).OverHot(), step);
      EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), "Apple");
    }
    food->Send_OnNewStep(*board);
    EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), "Garbage4");
    EXPECT_FALSE(food->IsInBoard());
    // The shake starts at heat 2 with the values of its level.
    EXPECT_EQ(ops->Calls.front(), "StartShakeEffect(Apple@1,1,0.04,5,0.06)");
    EXPECT_EQ(host->Count("ChangeToGarbageEffect(Garbage4@1,1)"), 1u);
    EXPECT_EQ(host->Count("PlaySound(Game_Garbage)"), 1u);
  }
}

// One food walks through the levels in table order, with no stove on the board. Levels 0 and 6,
// both outside the range 1 to 5, stop the shake and send smoke level 0, while levels 4 and 5 share
// one shake and keep the smoke at 3.
TEST_F(FoodTest, HeatLevelsShowTheirShakeAndSmoke) {
  struct Case {
    std::int32_t level;
    const char* shake;  // "" for none
    std::int32_t smoke; // -1 for no smoke call
  };
  const Case cases[] = {
      {1, "", -1},
      {2, "StartShakeEffect(Apple@1,1,0.04,5,0.06)", 2},
      {3, "StartShakeEffect(Apple@1,1,0.11,10,0.04)", 3},
      {4, "StartShakeEffect(Apple@1,1,0.2,20,0.03)", 3},
      {5, "StartShakeEffect(Apple@1,1,0.2,20,0.03)", 3},
      {0, "StopShakeEffect(Apple@1,1)", 0},
      {6, "StopShakeEffect(Apple@1,1)", 0},
  };
  const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ops->Calls.clear();
    host->Calls.clear();
    FoodOf(food).SetOverHot(*board, c.level);
    EXPECT_EQ(FoodOf(food).OverHot(), c.level);
    EXPECT_EQ(ops->Calls, c.shake[0] ? std::vector<std::string>{c.shake} : std::vector<std::string>{});
    EXPECT_EQ(host->Calls, c.smoke < 0 ? std::vector<std::string>{}
                                       : std::vector<std::string>{"SetStoveSmokeParticle(Apple@1,1," +
                                                                  std::to_string(c.smoke) + ")"});
  }
}

// The step that removes the ice adds no heat: after step one the wrap is None and the heat still
// 0, and step two brings heat 1.
TEST_F(FoodTest, IceMeltsFirstAndHeatingStartsAStepLater) {
  board->LayerDown().CreatePiece(1, 1, "Stove", false);
  const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
  food->SetWrap(PieceWrapType::Ice, false);
  food->Send_OnNewStep(*board);
  EXPECT_EQ(food->WrapType(), PieceWrapType::None);
  EXPECT_EQ(FoodOf(food).OverHot(), 0);
  food->Send_OnNewStep(*board);
  EXPECT_EQ(FoodOf(food).OverHot(), 1);
}

// Two steps on the stove bring heat 2. The recordings are cleared after the move, so the stopped
// shake and the smoke level 0 expected below must come from the next new step, at the food's new
// cell (2, 1).
TEST_F(FoodTest, AFoodOffTheStoveCoolsAtTheNextNewStep) {
  board->LayerDown().CreatePiece(1, 1, "Stove", false);
  const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
  food->Send_OnNewStep(*board);
  food->Send_OnNewStep(*board);
  board->LayerMain().PickPiece(1, 1);
  board->LayerMain().SetPiece(2, 1, food, false, Engine::Ease::Linear, 0, 0, false, nullptr);
  ops->Calls.clear();
  host->Calls.clear();
  food->Send_OnNewStep(*board);
  EXPECT_EQ(FoodOf(food).OverHot(), 0);
  EXPECT_EQ(ops->Calls, std::vector<std::string>{"StopShakeEffect(Apple@2,1)"});
  EXPECT_EQ(host->Calls, std::vector<std::string>{"SetStoveSmokeParticle(Apple@2,1,0)"});
}

// ChangeToGarbage is called directly, so neither a stove nor heat is needed. The first half
// expects the dish to pass to the garbage and the ability's 2 to arrive as energy. The second half
// expects the food to go even when no garbage can be made, then without sound or energy, though
// the ability is still 2.
TEST_F(FoodTest, GarbageKeepsTheDishAndAWrongGarbageRowLeavesTheCellEmpty) {
  const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
  food->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  Ability().Defend_StoveMakeGarbageAddEnergy = 2;
  FoodOf(food).ChangeToGarbage(*board);
  const DudodPiece* garbage = board->LayerMain().GetPiece(1, 1);
  ASSERT_NE(garbage, nullptr);
  EXPECT_EQ(garbage->TypeId(), "Garbage4");
  EXPECT_EQ(garbage->CompondDishType(), Infos::DishTypes::Cross);
  EXPECT_EQ(host->Count("IncreaseEnergy(1,2)"), 1u);

  host->Calls.clear();
  Infos::GameConfigInfo::Default()->GarbagePieces = "NoSuchGroup";
  const PiecePtr other = board->LayerMain().CreatePiece(2, 2, "Bean", false);
  FoodOf(other).ChangeToGarbage(*board);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
  EXPECT_FALSE(other->IsInBoard());
  EXPECT_EQ(host->Count("PlaySound"), 0u);
  EXPECT_EQ(host->Count("IncreaseEnergy"), 0u);
}

// The row rule wins over the sizer: SizerSmall in a Large row ends normal, SizerLarge in a Small
// row ends small. With neither present the food keeps the size it came with.
TEST_F(FoodTest, SizeFollowsTheSizerThenTheRowRule) {
  struct Case {
    const char* name;
    const char* sizer;  // nullptr: none
    Infos::RowLogicTypes row;
    bool startSmall, small;
  };
  const Case cases[] = {
      {"small sizer", "SizerSmall", Infos::RowLogicTypes::None, false, true},
      {"large sizer", "SizerLarge", Infos::RowLogicTypes::None, true, false},
      {"small sizer in a large row", "SizerSmall", Infos::RowLogicTypes::Large, false, false},
      {"large sizer in a small row", "SizerLarge", Infos::RowLogicTypes::Small, false, true},
      {"neither keeps a small food small", nullptr, Infos::RowLogicTypes::None, true, true},
      {"neither keeps a normal food normal", nullptr, Infos::RowLogicTypes::None, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    board->PlayingLevel()->Row2 = c.row;
    if (c.sizer) board->LayerDown().CreatePiece(3, 1, c.sizer, false);
    const PiecePtr food = board->LayerMain().CreatePiece(0, 1, "Apple", false);
    // The start size is set after creation and before the move, so the case begins from it
    // whatever creating the piece in this row did.
    food->SetSmall(c.startSmall);
    board->LayerMain().PickPiece(0, 1);
    board->LayerMain().SetPiece(3, 1, food, false, Engine::Ease::Linear, 0, 0, false, nullptr);
    food->Send_OnPositionUpdated(*board);
    EXPECT_EQ(food->IsSmall(), c.small);
  }
  board->PlayingLevel()->Row2 = Infos::RowLogicTypes::None;
}

// OnNewStep starts the float and OnNextStep ends it. The self-floating mark outlives the step,
// which the last new step shows by floating that food again without a second SetSelfFloating.
TEST_F(FoodTest, SelfFloatingAndFloatingPadsFloatDuringTheStep) {
  const PiecePtr onPad = board->LayerMain().CreatePiece(1, 1, "Apple", false);
  board->LayerDown().CreatePiece(1, 1, "FloatPad", false);
  const PiecePtr plain = board->LayerMain().CreatePiece(2, 1, "Bean", false);
  const PiecePtr self = board->LayerMain().CreatePiece(3, 1, "Cherry", false);
  self->GetLogic<PieceLogic_SelfFloating>()->SetSelfFloating();
  for (const PiecePtr& p : {onPad, plain, self}) p->Send_OnNewStep(*board);
  EXPECT_TRUE(onPad->IsFloating());
  EXPECT_FALSE(plain->IsFloating());
  EXPECT_TRUE(self->IsFloating());
  for (const PiecePtr& p : {onPad, plain, self}) p->Send_OnNextStep(*board);
  EXPECT_FALSE(onPad->IsFloating());
  EXPECT_FALSE(self->IsFloating());
  self->Send_OnNewStep(*board);
  EXPECT_TRUE(self->IsFloating());
}

// Of the four neighbours only A at (1, 0) and B at (2, 1) can be iced, so the freezer draws once
// from a range of 2: 0 means the one above, 1 the one on the right.
TEST_F(FoodTest, TheFreezerDrawsOnceAmongItsUnwrappedFoodNeighbours) {
  // Above, right, below, left; the left neighbour is already iced and the
  // one below is no food.
  Layout(R"(
    . A .
    C Freezer B
    . R .
  )");
  At(0, 1)->SetWrap(PieceWrapType::Ice, false);
  auto twin = Twin();
  const std::int32_t pick = twin.Range(0, 2);
  At(1, 1)->Send_OnNewStep(*board);
  EXPECT_EQ(Draws(), 1);
  const Int2 iced = pick == 0 ? Int2{1, 0} : Int2{2, 1};
  const Int2 kept = pick == 0 ? Int2{2, 1} : Int2{1, 0};
  EXPECT_EQ(At(iced.x, iced.y)->WrapType(), PieceWrapType::Ice);
  EXPECT_EQ(At(kept.x, kept.y)->WrapType(), PieceWrapType::None);

  // In a corner with no food around: no draw.
  board->LayerMain().Clear();
  // Draws() runs on through the test, so this part compares with the count before the step instead
  // of a fixed number.
  const std::int32_t before = Draws();
  board->LayerMain().CreatePiece(0, 0, "Freezer", false)->Send_OnNewStep(*board);
  EXPECT_EQ(Draws(), before);
}

// HeatPop's replacement stands on Main and takes the popped cell itself. HeatPopUnder's stands on
// Down, where the stove holds (1, 1), so it goes to an empty Down neighbour: with (1, 0) and (0,
// 1) taken, (2, 1) and (1, 2) are left, and shuffling those two costs two draws. With all four
// taken nothing is shuffled.
TEST_F(FoodTest, TheHeatPopperLeavesItsReplacement) {
  struct Case {
    const char* name;
    const char* key;
    std::vector<Int2> takenDown;  // Down cells taken around (1, 1)
    std::int32_t draws;
    const char* at11;     // the Main or Down key expected at (1, 1)
    bool onDown;
  };
  const Case cases[] = {
      {"replacement on the emptied cell", "HeatPop", {}, 0, "HeatAsh", false},
      {"replacement beside the taken cell", "HeatPopUnder", {{1, 0}, {0, 1}}, 2, "Stove", true},
      {"no empty neighbour: no replacement, no draw", "HeatPopUnder", {{1, 0}, {2, 1}, {1, 2}, {0, 1}}, 0, "Stove",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    ops->Calls.clear();
    board->LayerDown().CreatePiece(1, 1, "Stove", false);
    for (Int2 t : c.takenDown) board->LayerDown().CreatePiece(t.x, t.y, "Grass", false);
    const PiecePtr popper = board->LayerMain().CreatePiece(1, 1, c.key, false);
    const std::int32_t before = Draws();
    auto twin = Twin();
    popper->Send_OnNewStep(*board);
    EXPECT_EQ(Draws() - before, c.draws);
    EXPECT_EQ(ops->Count("PopPiece(" + std::string(c.key) + "@1,1"), 1u);
    EXPECT_EQ(KeyAt(c.onDown ? board->LayerDown() : board->LayerMain(), 1, 1), c.at11);
    if (c.draws > 0) {
      // The empty neighbours, above, right, below, left, shuffled; the
      // first gets the replacement and flies in from the popped cell.
      std::vector<Int2> cells{{2, 1}, {1, 2}};
      // The twin has to shuffle the same cells in the same starting order as the behaviour, or it
      // predicts a different first cell.
      Vessa::Helpers::RandomHelper::Shuffle(cells, twin);
      EXPECT_EQ(KeyAt(board->LayerDown(), cells[0].x, cells[0].y), "DownAsh");
      EXPECT_EQ(KeyAt(board->LayerDown(), cells[1].x, cells[1].y), ".");
      EXPECT_EQ(ops->Count("FakeMove(DownAsh@" + std::to_string(cells[0].x) + "," + std::to_string(cells[0].y) +
                           " from 1,1,0.3)"),
                1u);
    }
  }
  // Off a stove nothing happens.
  board->LayerDown().Clear();
  board->LayerMain().Clear();
  ops->Calls.clear();
  board->LayerMain().CreatePiece(1, 1, "HeatPop", false)->Send_OnNewStep(*board);
  EXPECT_TRUE(ops->Calls.empty());
}

// A sleeping or dark food refuses the tap even when it floats and the stick is empty. Without a
// wrap the food has to float, or the ability has to allow pick-up anywhere, and the stick needs
// room: with size 4, 3 held still takes the food and 4 held does not.
TEST_F(FoodTest, PutInStickTaps) {
  struct Case {
    const char* name;
    PieceWrapType wrap;
    bool floating, anywhere;
    std::int32_t held;  // pieces already on the stick (size 4)
    std::vector<std::string> calls;
  };
  const std::vector<std::string> taken = {"MoveToStick(Apple@1,1,0.2)", "SetCompondDishEffectVisible(Apple@1,1,false)",
                                          "PlaySound(Sound_Seedling)", "CreatePopperTimer(2,0,0.2)"};
  const Case cases[] = {
      {"sleeping: wrong effect and notice", PieceWrapType::SleepOneStep, true, false, 0,
       {"WrongEffect(Apple@1,1,0.2,0.5)", "ShowSmallNotifyText(Game_Notice_PieceSleepOneStep)"}},
      {"dark: wrong effect only", PieceWrapType::Dark, true, false, 0, {"WrongEffect(Apple@1,1,0.2,0.5)"}},
      {"resting food, stick half full: nothing", PieceWrapType::None, false, false, 2, {}},
      {"resting food with pick-up anywhere", PieceWrapType::None, false, true, 2, taken},
      {"floating food", PieceWrapType::None, true, false, 3, taken},
      {"full stick even with pick-up anywhere", PieceWrapType::None, true, true, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    stickView->Stick = std::make_shared<DudodStick>(stickView.get());
    stickView->Stick->StickSize = 4;
    board->SetStickMain(stickView->Stick);
    for (std::int32_t i = 0; i < c.held; ++i) StickHolds("Bean");
    host->Calls.clear();
    host->Timers.clear();
    Ability().Attack_StickPickUpAnywhere = c.anywhere;
    const PiecePtr food = board->LayerMain().CreatePiece(1, 1, "Apple", false);
    food->SetWrap(c.wrap, false);
    if (c.floating) food->StartFloating();
    food->Send_OnClickInteraction(*board);
    EXPECT_EQ(host->Calls, c.calls);
    if (c.calls == taken) {
      EXPECT_FALSE(food->IsFloating());
    }
  }
}

// The tap starts a timer whose firing pierces the cell the food stood on, here (2, 3). When the
// food was destroyed in the meantime, the firing must do nothing.
TEST_F(FoodTest, PutInStickTimerPiercesTheCellOrFindsThePieceGone) {
  for (bool popFirst : {false, true}) {
    SCOPED_TRACE(popFirst ? "popped while the timer runs" : "still there");
    board->LayerMain().Clear();
    host->Calls.clear();
    std::weak_ptr<DudodPiece> weak;
    {
      PiecePtr food = board->LayerMain().CreatePiece(2, 3, "Apple", false);
      food->StartFloating();
      weak = food;
      food->Send_OnClickInteraction(*board);
    }
    ASSERT_EQ(host->Timers.size(), 1u);
    if (popFirst) board->LayerMain().DestroyPiece(2, 3);
    // The block above dropped the test's own reference. Expiry right after DestroyPiece, with the
    // timer still pending, shows that the timer does not own the food.
    EXPECT_EQ(weak.expired(), popFirst);
    host->Calls.clear();
    host->FireTimers(*board);
    if (popFirst) {
      EXPECT_TRUE(host->Calls.empty());
    } else {
      EXPECT_EQ(host->Calls, (std::vector<std::string>{"DoStickPierceAction(2,3,false,true)", "HandleAutoMatchPop",
                                                       "CheckShowStickHint(true)", "CheckShowTouchHint(true)"}));
    }
  }
}

// The fan lies on Down and changes the Main piece of the same cell, but only when its timer fires.
// A replaced food passes on its dish, size and self-floating mark, and the new kind must differ
// from the old.
TEST_F(FoodTest, TheFanReplacesTheFoodAboveIt) {
  struct Case {
    const char* name;
    const char* main;  // nullptr: empty
    bool replaced;
  };
  const Case cases[] = {
      {"a food gets another food", "Apple", true},
      {"a wildcard stays", "SpecialRainBow", false},
      {"a rock stays", "Rock1", false},
      {"an empty cell gets a food", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    host->Calls.clear();
    host->Timers.clear();
    const PiecePtr fan = board->LayerDown().CreatePiece(2, 2, "Fan", false);
    PiecePtr old;
    if (c.main) {
      old = board->LayerMain().CreatePiece(2, 2, c.main, false);
      if (old->IsFood()) {
        old->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
        old->SetSmall(true);
        old->GetLogic<PieceLogic_SelfFloating>()->SetSelfFloating();
      }
    }
    host->Calls.clear();
    fan->Send_OnDirectionAction(*board);
    EXPECT_EQ(host->Calls, (std::vector<std::string>{"DoRandomFan(Fan@2,2)", "CreatePopperTimer(0,0,0.4)"}));
    // Nothing changes before the timer fires.
    EXPECT_EQ(board->LayerMain().GetPiece(2, 2), old.get());
    host->FireTimers(*board);
    const DudodPiece* now = board->LayerMain().GetPiece(2, 2);
    if (!c.replaced) {
      EXPECT_EQ(now, old.get());
      continue;
    }
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->IsFood());
    if (old) {
      EXPECT_NE(now->TypeId(), "Apple");
      EXPECT_FALSE(old->IsInBoard());
      EXPECT_EQ(now->CompondDishType(), Infos::DishTypes::Horizontal);
      EXPECT_TRUE(now->IsSmall());
      EXPECT_TRUE(PieceLogic_RandomFan::GetSelfFloating(*now));
    }
  }
}

// An empty cell above a fan would otherwise get a food, so the cell staying empty shows that a
// timer whose fan is gone makes nothing.
TEST_F(FoodTest, AFanGoneBeforeItsTimerChangesNothing) {
  board->LayerDown().CreatePiece(2, 2, "Fan", false)->Send_OnDirectionAction(*board);
  board->LayerDown().DestroyPiece(2, 2);
  host->FireTimers(*board);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
