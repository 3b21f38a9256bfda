/*
 * Checks what a board does for its passives at three moments: the player's new step, the
 * defender's new step and the player's finished step. A test sets counts or flags on the ability,
 * arranges pieces, the stick or the host, calls one of the three handlers, then compares the
 * recorded calls, the pieces left on the board and the number of random draws. Setup has to
 * precede the handler call, since the handler reads it then. Where the outcome is random, the test
 * copies the board's generator beforehand and replays the same draws on the copy to learn the
 * expected result.
 */
#include <optional>

#include "framework/foundation/random_helper.h"
#include "game/rules/level_records.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/scene_tile_view_test_support.h"
#include "platform/engine/world.h"
#include "testing/board/attacks_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PlayerSides;

class PassivesTest : public AttacksTest {
protected:
  // The returned pointer is the same piece that was put on the board, so a test can still change
  // its flags, attach a view or see whether it was popped after the board has let go of it.
  PiecePtr Dish(std::int32_t u, std::int32_t v) {
    PiecePtr p = Put("Apple", u, v);
    p->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
    return p;
  }
  // Keeps the log's order, and a call passes only if its text starts with one of the four
  // prefixes. Lookups such as FindDefenderBuffPosition are dropped, so tests that care about them
  // ask the log directly.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& c : log->Calls)
      if (c.rfind("Create", 0) == 0 || c.rfind("AniFill", 0) == 0 || c.rfind("FlyPieceToPet", 0) == 0 ||
          c.rfind("GravityPop", 0) == 0)
        out.push_back(c);
    return out;
  }
};

// ---- the player's new step ----

TEST_F(PassivesTest, ThePlayersNewStepRunsItsPassivesInOrder) {
  ability->Attack_AddEnergy = 2;
  ability->Attack_AddEnergyForHigherOne = 3;
  ability->Attack_CreateDishEachStep = 2;
  ability->Attack_FillEnergyFoodEachStep = 4;
  ability->Attack_CreateDonutEachStep = 1;
  ability->Attack_PopObstacleEachStep = 1;
  // With a single favourite the random pick can only be Bean, which keeps the expected text fixed.
  host->MyFavourites = {"Bean"};
  // Buff2 shows up as the 14 in the calls below; tests that leave the position alone see 4
  // instead.
  sides->BuffPosition = OriginPositionTypes::Buff2;
  Put("Rock1", 3, 3);
  board->HandleMyPassive_NewStep();
  // The whole list is compared, so an extra, missing or reordered call fails. Counts travel in two
  // ways: two dishes become two identical calls, while the 4 foods are one call that carries the
  // number.
  EXPECT_EQ(Actions(), (std::vector<std::string>{
                           "AniFillEnergyBall(0,14,2)",
                           "AniFillEnergyForHigherOne(My,14,3)",
                           "CreatePlacerDish(14,My,0,1,,,0)",
                           "CreatePlacerDish(14,My,0,1,,,0)",
                           "CreateFoodPlacers(Bean,4,14,My,0.8)",
                           "CreateDonutPlacers(1,14,My,0.8)",
                           "CreatePopperPositions(14,My,0,1,1,1,0,true,false,)",
                       }));
  EXPECT_EQ(attackActions->PopperCells, (std::vector<std::vector<Int2>>{{{3, 3}}}));
}

TEST_F(PassivesTest, ThePlayersSwitchesTurnOffEnergyBallsAndDishes) {
  ability->Attack_AddEnergy = 2;
  ability->Attack_CreateDishEachStep = 2;
  // Both counts stay above zero here, so the empty result can only come from the two switches
  // overruling them.
  board->Config.DisableEnergyBall = true;
  board->Config.DisableMakeDish = true;
  board->HandleMyPassive_NewStep();
  EXPECT_TRUE(Actions().empty());
}

TEST_F(PassivesTest, AFavouriteFoodIsDrawnOnlyWhenThePetsHaveOne) {
  ability->Attack_FillEnergyFoodEachStep = 2;
  board->HandleMyPassive_NewStep();
  // An empty favourites list must not use up a random number, otherwise later random results on
  // the same board would shift.
  EXPECT_EQ(Draws(), 0);
  EXPECT_TRUE(Actions().empty());

  host->MyFavourites = {"Apple", "Bean", "Cherry"};
  // The copy must be taken before the handler runs; afterwards the board's generator has moved on
  // and the replayed pick would no longer match.
  Vessa::Helpers::SeededRandom expected = board->Random();
  const std::int32_t pick = expected.Range(0, 3);
  board->HandleMyPassive_NewStep();
  EXPECT_EQ(Draws(), 1);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"CreateFoodPlacers(" + host->MyFavourites[pick] + ",2,4,My,0.8)"}));
}

TEST_F(PassivesTest, ObstaclePopsTakeTheConditionsInTurnAndShuffleEachOnesCells) {
  Put("SpecialTianGou", 6, 6);
  Put("Rock1", 1, 1);
  Put("Rock2", 2, 2);
  Put("Rock3", 3, 3);
  Put("Apple", 0, 0);
  ability->Attack_PopObstacleEachStep = 3;
  // The boss first, then two of the three rocks as the shuffle orders them.
  std::vector<Int2> rocks{{1, 1}, {2, 2}, {3, 3}};
  Vessa::Helpers::SeededRandom expected = board->Random();
  // The one-cell shuffle changes no order but still uses a draw, so it has to be replayed too.
  // Without it the rocks would be shuffled from the wrong point in the sequence.
  Vessa::Helpers::RandomHelper::Shuffle(std::vector<Int2>{{6, 6}}, expected);
  Vessa::Helpers::RandomHelper::Shuffle(rocks, expected);
  board->HandleMyPassive_NewStep();
  ASSERT_EQ(attackActions->PopperCells.size(), 1u);
  // The limit of 3 is shared across the conditions: the boss's cell uses one, leaving two for the
  // first two shuffled rocks. The Apple is never a candidate.
  EXPECT_EQ(attackActions->PopperCells[0], (std::vector<Int2>{{6, 6}, rocks[0], rocks[1]}));
  // One draw for each shuffled cell: 1 for the boss and 3 for the rocks, including the rock that
  // is not popped.
  EXPECT_EQ(Draws(), 4);
}

TEST_F(PassivesTest, FillingEmptyPlacesSkipsCellsBlockedBelow) {
  // Leaves exactly two holes in the main layer, (2,5) and (4,1). The Tile then goes to (4,1)
  // without occupying the main layer, so only the first hole may be filled.
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v)
      if (!(u == 2 && v == 5) && !(u == 4 && v == 1)) Put("Apple", u, v);
  Put("Tile", 4, 1);
  ability->Attack_FillEmptyPlace = true;
  board->HandleMyPassive_NewStep();
  ASSERT_NE(board->LayerMain().GetPiece(2, 5), nullptr);
  EXPECT_TRUE(board->LayerMain().GetPiece(2, 5)->IsFood());
  EXPECT_EQ(board->LayerMain().GetPiece(4, 1), nullptr);
}

TEST_F(PassivesTest, ClearingTheStickEachStepEmptiesIt) {
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  ability->Attack_StickClearEachStep = true;
  board->HandleMyPassive_NewStep();
  EXPECT_EQ(Stick().PieceCount(), 0);
}

// ---- the defender's new step ----

TEST_F(PassivesTest, TheDefendersPlacersRunInOrderWithTheirSettings) {
  ability->Defend_AddBubbleEachStep = 1;
  ability->Defend_AddStoneEachStep = 1;
  ability->Defend_AddStoneHotEachStep = 1;
  ability->Defend_CreateMushroomEachStep = 1;
  ability->Defend_AddEggClosedEachStep = 1;
  ability->Defend_CreateIceEachStep = 1;
  ability->Defend_FreezeFoodEachStep = 1;
  ability->Defend_AddLockEachStep = 1;
  ability->Defend_LockTargetEachStep = 4;
  ability->Defend_AddGarbageEachStep = 1;
  ability->Defend_CreateDishEachStep = 1;
  ability->Defend_DishFoodToStoneEachStep = 2;
  ability->Defend_UpgradeObstacleOrBoss = 1;
  // The Egg in the expected placer call comes from this setting.
  config->EggClosedPiece = "Egg";
  board->StatsRound.TargetCollected = 1;
  // No buff or pet holds these: the tower is the origin (3).
  board->HandleDefenderPassive_NewStep();
  // The order is the handler's own and not that of the assignments above: garbage is set ninth yet
  // runs first. LockTarget's 4 and the 2 for dish food are passed inside one call each, not turned
  // into repeated calls.
  EXPECT_EQ(Actions(), (std::vector<std::string>{
                           "CreatePlacerGarbage(3,1,0,1,3,1,0)",
                           "CreatePlacer(Bubble,3,Def,0,0,1,0,false,0)",
                           "CreatePlacer(Stone,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(StoneHot,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(Mushroom,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(Egg,3,Def,0,1,3,0,false,0)",
                           "CreatePlacer(Ice,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(FreezeFood,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(Lock,3,Def,0,1,3,1,false,0)",
                           "CreatePlacer(LockOnTarget,3,Def,0,1,10,4,false,0)",
                           "CreatePlacerDish(3,Def,0,1,," + config->PrimaryGarbageKey() + ",0)",
                           "CreatePopperDishContentChange(3,Def,0,2," + config->GetStoneKey(1) + ",Game_Garbage)",
                           "CreatePopperUpgradeAnyObstacle(3,Def,0,1,)",
                       }));
  // The log text cannot show a predicate, so the one that was handed over is captured and tried
  // directly: it has to accept a food and refuse a rock.
  ASSERT_EQ(attackActions->Conditions.size(), 1u);
  EXPECT_TRUE(attackActions->Conditions[0](*Put("Apple", 0, 0)));
  EXPECT_FALSE(attackActions->Conditions[0](*Put("Rock1", 1, 0)));
}

TEST_F(PassivesTest, StonesAndLocksForAStepWithoutATargetAreReadFromTheStepJustPlayed) {
  ability->Defend_NoComboPopAddStone = 2;
  ability->Defend_MakeLockIfNoMatch = 1;
  host->DefenderBuffPosition = OriginPositionTypes::Buff5;
  // The ability stays the same for both rows and only the collected count differs. With 0
  // collected, the setting of 2 gives two stone calls and the setting of 1 gives one lock; with 1
  // collected, nothing is placed.
  struct Case {
    std::int32_t collected;
    std::vector<std::string> placers;
  } cases[] = {
      {0,
       {"CreatePlacer(Stone,17,Def,0,1,3,1,false,0)", "CreatePlacer(Stone,17,Def,0,1,3,1,false,0)",
        "CreatePlacer(Lock,17,Def,0,1,3,1,false,0)"}},
      {1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    log->Clear();
    board->StatsRound.TargetCollected = c.collected;
    board->HandleDefenderPassive_NewStep();
    EXPECT_EQ(Actions(), c.placers);
  }
}

TEST_F(PassivesTest, PickingUpDishesTakesWhatThereIsAndAlwaysHighlights) {
  ability->Defend_PickupDishEachStep = 3;
  board->StatsRound.TargetCollected = 1;
  board->HandleDefenderPassive_NewStep();
  // The position lookup is logged even though no dish exists to take.
  EXPECT_EQ(log->Count("FindDefenderBuffPosition(46,true)"), 1u);
  EXPECT_TRUE(Actions().empty());

  log->Clear();
  Dish(2, 2);
  // An operating dish is not eligible, so although up to 3 may be taken, just the one at (2,2)
  // goes and (3,3) stays.
  Dish(3, 3)->IsOperating = true;
  board->HandleDefenderPassive_NewStep();
  EXPECT_EQ(log->Count("FindDefenderBuffPosition(46,true)"), 1u);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"GravityPop(Apple)"}));
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
  EXPECT_NE(board->LayerMain().GetPiece(3, 3), nullptr);
}

TEST_F(PassivesTest, APickedUpPieceFliesToThePetAndIsDestroyedOnArrivalUnlessTheBoardIsGone) {
  ability->Defend_PickupDishEachStep = 2;
  board->StatsRound.TargetCollected = 1;
  host->PetPosition = Engine::Vector3{5, 5, 0};
  PiecePtr a = Dish(1, 1);
  PiecePtr b = Dish(6, 6);
  board->HandleDefenderPassive_NewStep();
  // The host stores the arrival callbacks instead of running them, which lets the test choose when
  // each piece lands. The cells are already empty by then, before either piece is destroyed.
  ASSERT_EQ(host->Landings.size(), 2u);
  EXPECT_EQ(log->Count("FlyPieceToPet("), 2u);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), nullptr);
  host->Landings[0]();
  // Which dish flies first is not fixed here, so the test only requires that exactly one of the
  // two was popped by the first landing.
  const bool firstDestroyed = a->Popped != b->Popped;
  EXPECT_TRUE(firstDestroyed);
  a.reset();
  b.reset();
  board.reset();
  host->Landings[1]();  // the board is gone: nothing
  host->Landings.clear();
}

// A picked-up piece is drawn above the board from the moment it leaves,
// whether it flies to the defender's card or falls off for want of one: the
// fall used to keep the board's order. It is destroyed where it ends, so
// its order is never put back, and it leaves from where it stood.
TEST_F(PassivesTest, APickedUpPieceIsDrawnFlyingWhetherItFliesOrFalls) {
  struct Case {
    const char* Name;
    std::optional<Engine::Vector3> Pet;
    std::string Action;
  };
  const Case cases[] = {
      {"to the card", Engine::Vector3{5, 5, 0}, "FlyPieceToPet("},
      {"falling", std::nullopt, "GravityPop(Apple)"},
  };
  ability->Defend_PickupDishEachStep = 1;
  board->StatsRound.TargetCollected = 1;
  Engine::World world;
  Engine::SceneObject* boardObject = world.CreateObject("Board");
  // The offset makes local and world positions differ, so a piece that mixed the two up on leaving
  // the board would visibly jump and fail the position check below.
  boardObject->GetTransform().SetLocalPosition({-4, 3, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    host->PetPosition = c.Pet;
    host->Landings.clear();
    log->Clear();
    PiecePtr dish = Dish(2, 2);
    Engine::SceneObject* object = world.CreateObject("Dish", boardObject);
    object->GetTransform().SetLocalPosition(board->LayerMain().GetPiecePosition(2, 2));
    auto sceneView = std::make_shared<ScenePieceView>(*object);
    dish->PieceView = sceneView;
    const Engine::Vector3 seen = sceneView->GetWorldPosition();

    board->HandleDefenderPassive_NewStep();
    EXPECT_FALSE(dish->IsInBoard());
    EXPECT_EQ(log->Count(c.Action), 1u);
    // RenderOrders lists the orders the view was given, so equality with a single 99 also rules
    // out a second change on the way out.
    EXPECT_EQ(sceneView->RenderOrders, std::vector<std::int32_t>{99});
    EXPECT_EQ(Bits(sceneView->GetWorldPosition()), Bits(seen));
    for (auto& landing : host->Landings) landing();
    EXPECT_EQ(sceneView->RenderOrders, std::vector<std::int32_t>{99}) << "nothing puts the order back";
    host->Landings.clear();
    dish->PieceView.reset();
  }
}

TEST_F(PassivesTest, PickingUpTheSameFoodDrawsTheKindFirst) {
  ability->Defend_PickupSameFoodEachStep = 1;
  board->StatsRound.TargetCollected = 1;
  Vessa::Helpers::SeededRandom expected = board->Random();
  // The arguments have to match the handler's own request, because this replay decides both which
  // food is put on the board and where the generator stands for the shuffle.
  auto kind = board->PlayingLevel()->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, expected, true, "", 10);
  ASSERT_NE(kind, nullptr);
  Put(kind->Key, 0, 0);
  Put(kind->Key, 0, 1);
  Put(kind->Key, 0, 2)->IsOperating = true;
  // Only the two idle pieces are listed, as the operating one at (0,2) takes no part. Their order
  // before the shuffle matters: the same draws on another starting order would name a different
  // cell.
  std::vector<Int2> cells{{0, 0}, {0, 1}};
  Vessa::Helpers::RandomHelper::Shuffle(cells, expected);
  board->HandleDefenderPassive_NewStep();
  EXPECT_EQ(Actions(), (std::vector<std::string>{"GravityPop(" + kind->Key + ")"}));
  EXPECT_EQ(board->LayerMain().GetPiece(cells[0].x, cells[0].y), nullptr);
  EXPECT_NE(board->LayerMain().GetPiece(cells[1].x, cells[1].y), nullptr);
  // Equal next values show that the handler used the same draws as the replay, with none extra
  // after the pick.
  EXPECT_EQ(board->Random().NextInt(), expected.NextInt());
}

// ---- the player's finished step ----

TEST_F(PassivesTest, TheFinishedStepsPoppersRunInOrder) {
  ability->Attack_PopFoodEachStep = 2;
  ability->Attack_PopTargetEachStep = 3;
  ability->Attack_FloatFoodEachStep = 1;
  ability->Attack_BlastEachStep = 1;
  board->HandleMyPassive_FinishStep();
  EXPECT_EQ(Actions(), (std::vector<std::string>{
                           "CreatePopperFood(4,My,0,2,1,2,true,)",
                           "CreatePopperTarget(4,My,0,true,1,3,1,true,true,)",
                           "CreatePopperFoodFloat(4,0,0,1,)",
                           "CreatePopper(4,0,0,1,1,0,true,false,)",
                       }));
  ASSERT_EQ(actions->Conditions.size(), 1u);
  EXPECT_TRUE(actions->Conditions[0](*Dish(0, 0)));
  EXPECT_FALSE(actions->Conditions[0](*Put("Apple", 1, 0)));
}

TEST_F(PassivesTest, TheStickFoodAttackTakesNoMoreThanTheStickHolds) {
  ability->Attack_StickFoodAttackEachStep = 5;
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  Stick().InternalInsert(board->CreatePiece("Cherry"), false);
  ability->Attack_StickFoodAttackEachStep = 2;
  board->HandleMyPassive_FinishStep();
  EXPECT_EQ(Stick().PieceCount(), 1);
  // Two of the three pieces went in the first run, leaving one. Asking for 5 now yields a call for
  // 1, which empties the stick. The log is not cleared in between, so both calls are compared
  // together.
  ability->Attack_StickFoodAttackEachStep = 5;
  board->HandleMyPassive_FinishStep();
  EXPECT_EQ(Stick().PieceCount(), 0);
  EXPECT_EQ(CallsOf({"CreatePopperStickFoodAttack"}),
            (std::vector<std::string>{"CreatePopperStickFoodAttack(0,2,1,1,EffectActor.StickFootAttack)",
                                      "CreatePopperStickFoodAttack(0,1,1,1,EffectActor.StickFootAttack)"}));
}

TEST_F(PassivesTest, MovingMatchPiecesSwapsShuffledHintsOrNothingWithoutHints) {
  ability->Attack_MoveMatchPiece = 1;
  // The checkerboard gives side-by-side cells different foods, Bean at (0,0) and Apple at (1,0),
  // so the later swap can be seen by type. The gap at (4,4) gives the fill something to do.
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v)
      if (u != 4 || v != 4) Put((u + v) % 2 ? "Apple" : "Bean", u, v);
  board->HandleMyPassive_FinishStep();
  EXPECT_EQ(log->Count("CalculateMoveHints"), 1u);
  // The fill before the hints closed the hole; nothing else drew.
  EXPECT_NE(board->LayerMain().GetPiece(4, 4), nullptr);
  const std::int32_t fillDraws = Draws();
  EXPECT_EQ(CallsOf({"FindBuffPosition", "MakeBlastingBG", "CreatePopperTimer"}), std::vector<std::string>{});

  log->Clear();
  const std::string a = board->LayerMain().GetPiece(0, 0)->TypeId();
  const std::string b = board->LayerMain().GetPiece(1, 0)->TypeId();
  host->Hints = {{{0, 0}, {1, 0}}};
  board->HandleMyPassive_FinishStep();
  // The board is full by now, so no fill draws are added. The single extra draw is the shuffle of
  // the one hint.
  EXPECT_EQ(Draws(), fillDraws + 1);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0)->TypeId(), b);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 0)->TypeId(), a);
  EXPECT_EQ(CallsOf({"FindBuffPosition", "MakeBlastingBG", "CreatePopperTimer"}),
            (std::vector<std::string>{"FindBuffPosition(0,11,true)", "MakeBlastingBG(0,0,0,false)",
                                      "MakeBlastingBG(1,0,0,false)", "CreatePopperTimer(2,0,0.3)"}));
}

TEST_F(PassivesTest, ABareBoardRunsEveryPassiveWithoutItsSeams) {
  ability->Attack_AddEnergy = 1;
  // This setting also makes the finished step fill the board, which is why (1,1) holds a new piece
  // at the end even with no host to supply hints.
  ability->Attack_MoveMatchPiece = 1;
  ability->Attack_StickFoodAttackEachStep = 1;
  ability->Defend_PickupDishEachStep = 1;
  ability->Defend_FillEnergyFoodEachStep = 1;
  Dish(1, 1);
  // The dish is placed first, then every helper is removed. All three handlers must still finish,
  // skipping the work that needs a helper while the pickup and the fill change the board itself.
  board->BuffHost = nullptr;
  board->AttackActions = nullptr;
  board->Sides = nullptr;
  board->PieceActions = nullptr;
  board->Effects = nullptr;
  board->HandleMyPassive_NewStep();
  board->HandleDefenderPassive_NewStep();
  board->HandleMyPassive_FinishStep();
  // The dish was picked up; the fill of the finished step closed its cell.
  ASSERT_NE(board->LayerMain().GetPiece(1, 1), nullptr);
  EXPECT_FALSE(board->LayerMain().GetPiece(1, 1)->IsCompondDish());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
