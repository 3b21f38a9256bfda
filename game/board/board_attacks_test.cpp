/*
 * Drives a board through its battle actions and checks both the board's own state and the text log
 * of calls its hosts receive. Tests fill the two buff rows or put pieces on cells, set ability and
 * config values directly, call board methods, then compare the recorded calls in order. Piece
 * attacks by side need CollectAttackablePieces first, because they take from the list it builds.
 * Some tests plant an ability value that no buff supplies and expect it to drop to 0, which shows
 * that the totals were rebuilt from the rows.
 */
#include "game/board/board_buffs.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "testing/board/attacks_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::PieceSides;
using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;

class BuffAttackTest : public AttacksTest {};

// Being listed as attackable and really starting an attack are two separate checks. Attack value,
// attacked mark, wrap and weapon decide the first; the card and pet row data are looked at only by
// the second, so the last two cases expect attackable true and started false.
TEST_F(BuffAttackTest, ABuffAttacksOnlyWhenFreeArmedUnwrappedNotAWeaponAndMadeFromACard) {
  struct Case {
    const char* name;
    std::int32_t attack;
    bool attacked, wrapped, weapon, petItem, petInfo;
    bool attackable, started;
  } cases[] = {
      {"ready", 1, false, false, false, true, true, true, true},
      {"no attack", 0, false, false, false, true, true, false, false},
      {"attacked", 2, true, false, false, true, true, false, false},
      {"wrapped", 2, false, true, false, true, true, false, false},
      {"weapon", 2, false, false, true, true, true, false, false},
      // Listed as able, refused when the attack starts.
      {"no card", 2, false, false, false, false, true, true, false},
      {"no pet row", 2, false, false, false, true, false, true, false},
  };
  // The other side needs a buff that can be hit. With an empty row and no rest rule, CanBuffAttack
  // is false whatever the attacker looks like.
  AddBuff(PlayerSides::DefenderSide, "target");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the buffs of earlier cases would stay in the row, and an able one would hide
    // the refusal of the current one.
    host->Mine->Row.clear();
    log->Clear();
    auto buff = AddBuff(PlayerSides::MySide, "b");
    buff->AttackValue = c.attack;
    buff->Attacked = c.attacked;
    buff->Wrapped = c.wrapped;
    buff->Weapon = c.weapon;
    buff->PetItem = c.petItem;
    buff->PetInfo = c.petInfo;
    // The two queries must run before BuffAttackOne, which marks the buff as attacked and so
    // changes their answer.
    EXPECT_EQ(board->ContainsAttackableBuff(PlayerSides::MySide), c.attackable);
    EXPECT_EQ(board->CanBuffAttack(PlayerSides::MySide), c.attackable);
    EXPECT_EQ(board->BuffAttackOne(PlayerSides::MySide), c.started);
    EXPECT_EQ(log->Count("CreateBuffAttack(b,0)"), c.started ? 1u : 0u);
    // A refused attack must leave the mark as it was: "no card" ends false, "attacked" stays true
    // from its own setup, and "ready" turns true through the start.
    EXPECT_EQ(buff->Attacked, c.attacked || c.started);
  }
}

// Weapons in a row do not count as targets. Each rest rule opens one side only: the tower rule
// makes the defender's side damagable, the step rule the player's side, even with an empty row.
TEST_F(BuffAttackTest, ASideCanBeDamagedWhileItHoldsANonWeaponBuffOrTheRestRuleTakesTheHits) {
  struct Case {
    const char* name;
    bool restTower, restStep;
    const char* row;  // the row both sides hold: "" none, "w" a weapon, "wp" a weapon and a pet buff
    bool defenderDamagable, myDamagable;
  } cases[] = {
      {"no buffs", false, false, "", false, false},
      {"a weapon only", false, false, "w", false, false},
      {"a pet buff", false, false, "wp", true, true},
      {"the towers take the rest", true, false, "", true, false},
      {"the steps take the rest", false, true, "w", false, true},
  };
  // Both sides get the same row in each case, so a difference between the two expected values can
  // come only from the rest rules.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config->BuffRestAttackTower = c.restTower;
    config->BuffRestAttackStep = c.restStep;
    host->Mine->Row.clear();
    host->Theirs->Row.clear();
    // Each letter of the row string becomes one buff named after it. "wp" gives a weapon "w" and a
    // normal buff "p", while the empty string ends the inner loop at once and leaves the row
    // empty.
    for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide})
      for (const char* k = c.row; *k; ++k) AddBuff(side, std::string(1, *k))->Weapon = *k == 'w';
    EXPECT_EQ(board->ContainsDamagableBuff(PlayerSides::DefenderSide), c.defenderDamagable);
    EXPECT_EQ(board->ContainsDamagableBuff(PlayerSides::MySide), c.myDamagable);
  }
}

// Follows both kinds of attack, by buffs and by pieces, through the same change of rules. The
// attackers stay ready throughout, so what flips the answers is whether the opposite side has
// something to take the hit.
TEST_F(BuffAttackTest, TheRestRulesLetAttacksGoOnAgainstAnEmptyRow) {
  auto mine = AddBuff(PlayerSides::MySide, "mine");
  PutAttacker(2, 2, PieceSides::Attacker);
  board->CollectAttackablePieces(PlayerSides::MySide);
  // The player's buff and piece are both able, but the defender's row is empty and no rest rule is
  // on yet.
  EXPECT_FALSE(board->CanBuffAttack(PlayerSides::MySide));
  EXPECT_FALSE(board->CanPieceAttack(PlayerSides::MySide));
  config->BuffRestAttackTower = true;
  EXPECT_TRUE(board->CanBuffAttack(PlayerSides::MySide));
  EXPECT_TRUE(board->CanPieceAttack(PlayerSides::MySide));
  // The defender attacks the player's row, which holds a pet buff.
  AddBuff(PlayerSides::DefenderSide, "theirs");
  PutAttacker(3, 3, PieceSides::Defender);
  // The list is collected per side, so the defender's new piece has to be gathered before
  // CanPieceAttack is asked about that side.
  board->CollectAttackablePieces(PlayerSides::DefenderSide);
  EXPECT_TRUE(board->CanBuffAttack(PlayerSides::DefenderSide));
  EXPECT_TRUE(board->CanPieceAttack(PlayerSides::DefenderSide));
  // The player's only buff stops being a target once it is a weapon. The tower rule is still on
  // but does not help here, as it covers hits on the defender's side.
  mine->Weapon = true;
  EXPECT_FALSE(board->CanBuffAttack(PlayerSides::DefenderSide));
  EXPECT_TRUE(board->HasWeaponBuff(PlayerSides::MySide));
  EXPECT_FALSE(board->HasWeaponBuff(PlayerSides::DefenderSide));
  // With the step rule the steps take the hits in place of the player's row, so the defender may
  // attack again.
  config->BuffRestAttackStep = true;
  EXPECT_TRUE(board->CanBuffAttack(PlayerSides::DefenderSide));
}

// Shows how the two ways to attack treat a refused buff: the single attack stops at it, while the
// attack of the whole row passes over it.
TEST_F(BuffAttackTest, OneAttackAtATimeInRowOrderAndAllAttacksOneSpanApart) {
  AddBuff(PlayerSides::MySide, "a");
  AddBuff(PlayerSides::MySide, "wrapped")->Wrapped = true;
  AddBuff(PlayerSides::MySide, "b");
  // Without a card, c is still listed as able but cannot start, which is what blocks the third
  // single attack below.
  AddBuff(PlayerSides::MySide, "c")->PetItem = false;
  EXPECT_TRUE(board->BuffAttackOne(PlayerSides::MySide));
  EXPECT_TRUE(board->BuffAttackOne(PlayerSides::MySide));
  // c is the first left: refused, and so it stays first.
  EXPECT_FALSE(board->BuffAttackOne(PlayerSides::MySide));
  // The wrapped buff is passed over and leaves no entry, since it is not attackable in the first
  // place.
  EXPECT_EQ(CallsOf({"CreateBuffAttack"}), (std::vector<std::string>{"CreateBuffAttack(a,0)", "CreateBuffAttack(b,0)"}));

  log->Clear();
  host->Mine->Row.clear();
  AddBuff(PlayerSides::MySide, "x");
  AddBuff(PlayerSides::MySide, "refused")->PetInfo = false;
  AddBuff(PlayerSides::MySide, "y");
  AddBuff(PlayerSides::MySide, "z");
  // Three attacks start from four buffs. The delay grows per started attack, not per place in the
  // row: x at 0, y at 0.5 and z at 1, so the refused buff between x and y costs no span.
  EXPECT_EQ(board->BuffAttackAll(PlayerSides::MySide, 0.5f), 3);
  EXPECT_EQ(CallsOf({"CreateBuffAttack"}), (std::vector<std::string>{"CreateBuffAttack(x,0)", "CreateBuffAttack(y,0.5)",
                                                                     "CreateBuffAttack(z,1)"}));
  // x, y and z are now marked as attacked and the fourth is refused again, so a second round
  // starts nothing.
  EXPECT_EQ(board->BuffAttackAll(PlayerSides::MySide, 0.5f), 0);
  EXPECT_FALSE(board->BuffAttackOne(nullptr, 0));
}

// PieceAttackOne has two forms: by side it works through the collected list, and with a piece it
// judges that piece directly.
TEST_F(BuffAttackTest, APieceAttackTakesTheFirstListedAttackerAndMarksIt) {
  // Nothing has been collected, so there is no attacker to take.
  EXPECT_FALSE(board->PieceAttackOne(PlayerSides::MySide));
  PiecePtr first = PutAttacker(0, 5, PieceSides::Attacker);
  PiecePtr second = PutAttacker(3, 1, PieceSides::Attacker);
  board->CollectAttackablePieces(PlayerSides::MySide);
  EXPECT_TRUE(board->PieceAttackOne(PlayerSides::MySide));
  EXPECT_TRUE(board->PieceAttackOne(PlayerSides::MySide));
  // Both listed pieces have attacked. A third call finds none left and must return false instead
  // of using one twice.
  EXPECT_FALSE(board->PieceAttackOne(PlayerSides::MySide));
  EXPECT_TRUE(first->AttackedThisTurn);
  EXPECT_EQ(CallsOf({"CreatePieceAttack"}), (std::vector<std::string>{"CreatePieceAttack(SpecialTianGou@0:5,My,0)",
                                                                      "CreatePieceAttack(SpecialTianGou@3:1,My,0)"}));

  // The direct form refuses what cannot attack, whatever the list says.
  PiecePtr weak = PutAttacker(6, 6, PieceSides::Defender, 0);
  EXPECT_FALSE(board->PieceAttackOne(PlayerSides::DefenderSide, nullptr, 0));
  // The piece has an attack value of 0, so it is refused although its side is right.
  EXPECT_FALSE(board->PieceAttackOne(PlayerSides::DefenderSide, weak, 0));
  // This piece was put down for the attacker and has already attacked this turn, so the defender
  // cannot use it.
  EXPECT_FALSE(board->PieceAttackOne(PlayerSides::DefenderSide, first, 0));
  // Raising the value is enough; no new collecting is needed, because the direct form reads the
  // piece itself.
  weak->Attack = 1;
  EXPECT_TRUE(board->PieceAttackOne(PlayerSides::DefenderSide, weak, 0.3f));
  EXPECT_EQ(log->Count("CreatePieceAttack(SpecialTianGou@6:6,Def,0.3)"), 1u);
}

// ---- buffs that pay Hp, damaged and defeated buffs ----

class BuffDamageTest : public AttacksTest {};

// The buff that pays is found in three ways: by attack ability, by defend ability, or by side and
// pet key. Each call takes 1 Hp, and a buff that reaches 0 leaves its row.
TEST_F(BuffDamageTest, PayingHpFindsTheBuffByAbilityOrPetAndALastHpStopsItsAbilityAtOnce) {
  auto dish = AddBuff(PlayerSides::MySide, "dish");
  dish->AttackValues[AttackAbilities::AdditionalDishPowerByHp] = 1;
  dish->HpValue = 2;
  auto theirs = AddBuff(PlayerSides::DefenderSide, "theirs");
  theirs->DefendValues[DefendAbilities::StickTouchPower] = 1;
  auto pet = AddBuff(PlayerSides::DefenderSide, "pet");
  pet->PetKey = "Pet7";

  // 4 differs from the 1 that the buff carries, so the value tells whether a recalculation has
  // taken place.
  ability->Attack_AdditionalDishPowerByHp = 4;
  board->HandleReduceBuffHp(AttackAbilities::AdditionalDishPowerByHp);
  EXPECT_EQ(dish->HpValue, 1);
  EXPECT_EQ(ability->Attack_AdditionalDishPowerByHp, 4);  // no recalculation yet
  // Hp goes from 1 to 0 here. The buff is removed and the totals are rebuilt in the same call, so
  // its ability cannot work for the rest of the turn.
  board->HandleReduceBuffHp(AttackAbilities::AdditionalDishPowerByHp);
  EXPECT_TRUE(host->Mine->Row.empty());
  EXPECT_EQ(ability->Attack_AdditionalDishPowerByHp, 0);  // recalculated without the buff

  board->HandleReduceBuffHp(DefendAbilities::StickTouchPower);
  board->HandleReduceBuffHp(PlayerSides::DefenderSide, "Pet7");
  // An unknown pet key matches no buff; the call list below has no entry for it.
  board->HandleReduceBuffHp(PlayerSides::DefenderSide, "Nobody");
  board->HandleReduceBuffHp(AttackAbilities::AdditionalDishPowerByHp);  // gone: nothing
  EXPECT_EQ(CallsOf({"PlayHighlight", "HandleBuffDamage"}),
            (std::vector<std::string>{"PlayHighlight(dish)", "HandleBuffDamage(dish,1,1)", "PlayHighlight(dish)",
                                      "HandleBuffDamage(dish,1,1)", "PlayHighlight(theirs)",
                                      "HandleBuffDamage(theirs,1,1)", "PlayHighlight(pet)",
                                      "HandleBuffDamage(pet,1,1)"}));
  // A board without a buff host must accept the call and do nothing.
  board->BuffHost = nullptr;
  board->HandleReduceBuffHp(DefendAbilities::StickTouchPower);
}

// Compares the complete log, so an extra call would fail the test as well as a missing one.
TEST_F(BuffDamageTest, ADamagedBuffPlacesAndGivesWhatItsCardSaysTruncated) {
  auto theirs = AddBuff(PlayerSides::DefenderSide, "theirs");
  theirs->Position = OriginPositionTypes::Buff3;
  // 2.7 is cut to 2, not rounded to 3, and gives two separate Lock placers. Their 15 goes with
  // position Buff3; Buff2 gives 14 and Buff1 gives 13 in the tests further down.
  theirs->DefendValues[DefendAbilities::DamagedLockTarget] = 2.7f;
  theirs->DefendValues[DefendAbilities::DamagedMakeGarbage] = 1;
  theirs->DefendValues[DefendAbilities::DamagedAddEnergy] = 2;
  theirs->AttackValues[AttackAbilities::DamagedAddEnergy] = 9;  // the other side's value: unused
  board->HandleBuffDamaged(theirs);
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"CreatePlacer(Lock,15,Def,0,1,11,2,false,0)",
                                                  "CreatePlacer(Lock,15,Def,0,1,11,2,false,0)",
                                                  "CreatePlacerGarbage(15,1,0,1,1,1,0)", "AniFillEnergyAll(1,2)"}));

  log->Clear();
  auto mine = AddBuff(PlayerSides::MySide, "mine");
  mine->AttackValues[AttackAbilities::DamagedAddEnergy] = 0.9f;  // truncated to 0
  board->HandleBuffDamaged(mine);
  mine->AttackValues[AttackAbilities::DamagedAddEnergy] = 1;
  board->HandleBuffDamaged(mine);
  // The energy value of 1 is still set, but a buff without a card gives nothing when it is
  // damaged.
  mine->PetItem = false;
  board->HandleBuffDamaged(mine);
  board->HandleBuffDamaged(nullptr);
  // Four calls leave one entry: the truncated value, the missing card and the null buff add none.
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"AniFillEnergyAll(0,1)"}));
}

// Effects come from two sources: the buff's own defend values and the player's ability totals,
// here Attack_DefeatPopTarget. The whole log is compared, so the order of controller event,
// popper, placers and energy is part of the contract.
TEST_F(BuffDamageTest, ADefeatedDefenderBuffCountsFiresAndPlacesInOrderThenRecalculates) {
  auto theirs = AddBuff(PlayerSides::DefenderSide, "theirs");
  theirs->Position = OriginPositionTypes::Buff2;
  theirs->DefendValues[DefendAbilities::DefeatedLockTarget] = 1;
  theirs->DefendValues[DefendAbilities::DefeatedMakeGarbage] = 1;
  theirs->DefendValues[DefendAbilities::DefeatedMakeGarbageBottom] = 1;
  theirs->DefendValues[DefendAbilities::DefeatedMakeGarbageBomb] = 2;
  theirs->DefendValues[DefendAbilities::DefeatedMakeBubble] = 1;
  theirs->DefendValues[DefendAbilities::DefeatedAddEnergy] = 3;
  ability->Attack_DefeatPopTarget = 2;
  // No buff supplies this 7, so the 0 expected at the end can come only from a recalculation after
  // the effects.
  ability->Attack_AddEnergy = 7;
  board->HandleBuffDefeated(theirs);
  EXPECT_EQ(log->Calls,
            (std::vector<std::string>{
                "BuffControllerAction(Vavovi.Functions.DefenderPetDefeated,theirs)",
                "CreatePopperTarget(14,Def,0,true,2,3,1,true,true,)",
                "CreatePlacer(Lock,14,Def,0,1,11,3,false,0)",
                "CreatePlacerGarbage(14,1,0,1,1,1,0)",
                "CreatePlacerGarbage(14,1,0,1,6,1,0)",
                "CreatePlacerBombGarbage(14,Def,0,1,2,1,false,)",
                "CreatePlacer(Bubble,14,Def,0,0,1,0,false,0)",
                "FillEnergyAll(Def,3)",
            }));
  // The defeat is counted for one side only; the player's counter must stay at 0.
  EXPECT_EQ(board->StatsLevel.OpponentPetDefeated, 1);
  EXPECT_EQ(board->StatsLevel.MyPetDefeated, 0);
  EXPECT_EQ(ability->Attack_AddEnergy, 0);  // recalculated
}

// The length given by the defeated buff is kept in PermanentDishLength on the board, so it
// outlives the buff that supplied it.
TEST_F(BuffDamageTest, ADefeatedPlayersBuffLengthensEveryLaterPlayersDish) {
  auto mine = AddBuff(PlayerSides::MySide, "mine");
  mine->Position = OriginPositionTypes::Buff1;
  mine->AttackValues[AttackAbilities::DefeatedDishLength] = 1;
  mine->AttackValues[AttackAbilities::DefeatedAddEnergy] = 2;
  // This belongs to the defender's totals and yields the Lock placer, which comes after the energy
  // in the expected order.
  ability->Defend_DefeatLockTarget = 1;
  board->HandleBuffDefeated(mine);
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"BuffControllerAction(Vavovi.Functions.AttackerPetDefeated,mine)",
                                                  "FillEnergyAll(My,2)",
                                                  "CreatePlacer(Lock,13,My,0,1,11,3,false,0)"}));
  EXPECT_EQ(board->StatsLevel.MyPetDefeated, 1);
  EXPECT_EQ(board->PermanentDishLength, 1);

  // A horizontal dish of length 1 now reaches two cells each way.
  ability->Attack_DishLength = 1;
  ability->Attack_ScoreRate = 1;
  for (std::int32_t u = 0; u < 8; ++u) Put("Apple", u, 4);
  board->QueueDish("Bean", 4, 4, Infos::DishTypes::Horizontal, BlastOptions::None, 1);
  board->HighLightBlastings();
  board->PopBlastings();
  std::string row;
  for (std::int32_t u = 0; u < 8; ++u) row += board->LayerMain().GetPiece(u, 4) ? 'A' : '.';
  // Columns 2 to 6 are gone, which is column 4 and two cells each way. A reach of one cell would
  // clear 3 to 5 and leave "AAA...AA".
  EXPECT_EQ(row, "AA.....A");
}

// ---- the defender's turn ----

class DefenderTurnTest : public AttacksTest {};

// Checks the order of the opening calls and the state the turn ends in. The skills wait in
// CastDefenderSkill for 0.2 before they run.
TEST_F(DefenderTurnTest, OpensTheTurnInOrderAndWaitsBeforeTheDefendersSkills) {
  attacksSetup->DefenderBalls = 2;
  host->Mine->NewTurnChanges = true;
  board->StepRest = 5;
  ability->Attack_AddEnergy = 7;
  // Set beforehand so that the check after the call shows the turn clearing it.
  board->DefenderStickAttackTwiceFlag = true;
  board->DefenderTurn();
  EXPECT_FALSE(board->DefenderStickAttackTwiceFlag);
  EXPECT_EQ(CallsOf({"ShowTurnDialog", "AniFillEnergyBall", "PetsNewTurn", "BuffsNewTurn", "ClearSumRecord",
                     "DoControllerEvent"}),
            (std::vector<std::string>{"ShowTurnDialog(Def)", "AniFillEnergyBall(1,0,2)", "PetsNewTurn(My)",
                                      "BuffsNewTurn", "ClearSumRecord", "DoControllerEvent(Vavovi.Functions.DefenderTurn)"}));
  EXPECT_EQ(ability->Attack_AddEnergy, 0);  // the row changed: recalculated
  EXPECT_EQ(board->ActionState(), BoardActionStates::CastDefenderSkill);
  EXPECT_FLOAT_EQ(board->ActionStateTimer(), 0.2f);
}

// The base number of balls gets 4 more when the food counter is 0, and 8 more once the rest steps
// are at or below the fast start. With 2 balls, both together give 14. A base of 0 or a disabled
// ball sends none, even when both extras would apply.
TEST_F(DefenderTurnTest, EnergyBallsGrowOnAnEmptyRoundAndInTheFastEnergySteps) {
  struct Case {
    std::int32_t balls, foodCounter, fastStart, stepRest;
    bool disabled;
    std::int32_t flown;  // -1: none
  } cases[] = {
      {0, 0, 5, 1, false, -1}, {2, 1, 3, 5, false, 2},  {2, 0, 3, 5, false, 2 + 4},
      {2, 1, 5, 5, false, 2 + 8}, {2, 0, 6, 5, false, 2 + 4 + 8}, {2, 0, 6, 5, true, -1},
  };
  config->IncreaseEnergyEmptyRound = 4;
  config->IncreaseEnergyRestRounds = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.balls << " " << c.foodCounter << " " << c.fastStart << " " << c.stepRest);
    log->Clear();
    attacksSetup->DefenderBalls = c.balls;
    host->DefenderFoodCounter = c.foodCounter;
    board->FastEnergyModeStartStep = c.fastStart;
    board->StepRest = c.stepRest;
    board->Config.DisableEnergyBall = c.disabled;
    board->DefenderTurn();
    const auto calls = CallsOf({"AniFillEnergyBall"});
    if (c.flown < 0)
      EXPECT_TRUE(calls.empty());
    else
      EXPECT_EQ(calls, (std::vector<std::string>{"AniFillEnergyBall(1,0," + std::to_string(c.flown) + ")"}));
  }
}

// The stick holds two pieces at most, so the first turn with one piece must not overflow and the
// second turn with two must.
TEST_F(DefenderTurnTest, AFullStickOverflowsAndADisabledDialogIsNotShown) {
  board->Config.DisableTurnDialog = true;
  std::int32_t overflows = 0;
  board->StickOverflowHook = [&] { ++overflows; };
  Stick().StickInfo = setup->DefaultStick;
  Stick().StickSize = 2;
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  board->DefenderTurn();
  EXPECT_EQ(overflows, 0);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  board->DefenderTurn();
  EXPECT_EQ(overflows, 1);
  EXPECT_EQ(log->Count("ShowTurnDialog"), 0u);
  // No stick equipped: a size-0 stick counts as full but does not overflow.
  Stick().StickInfo = nullptr;
  board->DefenderTurn();
  EXPECT_EQ(overflows, 1);

  // A bare board opens the turn all the same.
  board->BuffHost = nullptr;
  // With the hosts gone too, the turn must still reach the skill state, or a board without them
  // would stop here.
  board->Sides = nullptr;
  board->Effects = nullptr;
  board->DefenderTurn();
  EXPECT_EQ(board->ActionState(), BoardActionStates::CastDefenderSkill);
}

// ---- cell queries ----

class AttackCellTest : public AttacksTest {};

// Each column of row 0 holds one situation, and the table asks the same questions of all of them.
TEST_F(AttackCellTest, AttackQueriesCombineTheLayersAsTheyAreAsked) {
  PutAttacker(0, 0, PieceSides::Attacker, 2);
  PiecePtr down = Put("Grass", 0, 0);
  // The attack values of the layers add up: 2 on the main piece and 3 on this one give the 5
  // expected for column 0.
  down->Attack = 3;
  Put("Tower1", 1, 0);
  Put("Apple", 2, 0)->SetWrap(Infos::PieceWrapType::Ice, false);
  Put("Apple", 3, 0)->SetWrap(Infos::PieceWrapType::SleepOneStep, false);
  Put("Rock1", 4, 0);
  Put("IronLock", 5, 0);
  Put("Apple", 5, 0);
  Put("Tile", 6, 0);
  Put("Apple", 6, 0);
  Put("SpecialTianGou", 7, 0);
  struct Case {
    std::int32_t u;
    bool canAttack, attackable, tower, placeable, placeableObstacle;
    std::int32_t attack;
  } cases[] = {
      {0, true, false, false, false, false, 5},   // boss on Main, attacker on Down too
      {1, false, false, true, false, false, 0},   // tower
      {2, false, true, false, false, true, 0},    // ice wrap: attackable, an obstacle for the stick
      {3, false, false, false, false, false, 0},  // sleeping: neither
      {4, false, false, false, false, true, 0},   // an obstacle only when asked
      {5, false, false, false, false, false, 0},  // under a lock that cannot pop: invincible
      {6, false, true, false, false, false, 0},   // a block piece below
      {7, true, false, false, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    EXPECT_EQ(board->GetCanAttack(c.u, 0), c.canAttack);
    EXPECT_EQ(board->GetIsAttackableFood(c.u, 0), c.attackable);
    EXPECT_EQ(board->GetIsBattleTower(c.u, 0), c.tower);
    EXPECT_EQ(board->GetCanPlaceAttackerPiece(c.u, 0, true, false), c.placeable);
    // The last argument lets obstacles count as places, so the answer may only grow from the one
    // above: columns 2 and 4 turn true, the others stay.
    EXPECT_EQ(board->GetCanPlaceAttackerPiece(c.u, 0, true, true), c.placeable || c.placeableObstacle);
    EXPECT_EQ(board->GetPieceAttackValue(c.u, 0), c.attack);
  }
  // The third argument decides about empty cells: the cell with the Bean is accepted without it,
  // the empty one next to it only with it.
  Put("Bean", 0, 3);
  EXPECT_TRUE(board->GetCanPlaceAttackerPiece(0, 3, false, false));
  EXPECT_TRUE(board->GetCanPlaceAttackerPiece(0, 4, true, false));
  EXPECT_FALSE(board->GetCanPlaceAttackerPiece(0, 4, false, false));
  // A cell outside the board is refused even with both permissions given.
  EXPECT_FALSE(board->GetCanPlaceAttackerPiece(-1, 0, true, true));
  EXPECT_TRUE(board->GetIsDefenderPiece(4, 0));
  EXPECT_TRUE(board->GetIsDefenderPiece(0, 0));  // a boss
  EXPECT_FALSE(board->GetIsAttackerPiece(4, 0));
  EXPECT_FALSE(board->GetCanCounterAttack(0, 0));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
