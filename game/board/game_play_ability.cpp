/*
 * Turns the cards and buffs of both sides into plain numbers and flags that can be read without
 * asking the cache again. The constructor keeps the setup and at once runs CalulateAbility on
 * empty lists, so a new object already holds base values. CalulateAbility can then be run again
 * with new lists: it starts from plain assignments, so nothing from the previous run adds up. Sums
 * and flags come from GameDataCache, while base lengths and the step limit come from the setup,
 * its level and the game config.
 */
#include "game/board/game_play_ability.h"

#include "framework/foundation/numeric.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/cache/game_data_cache.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Storage::GameDataCache;

// The setup is moved into the member before the body runs, because the calculation reads GameMode
// and not the parameter, which is empty by then. A null setup is accepted: the attack dish length
// then starts from 1 and the step limit from 0.
GamePlayAbility::GamePlayAbility(std::shared_ptr<GameSetups::DudodGameSetup> gameMode) : GameMode(std::move(gameMode)) {
  // One empty list serves as both sides' cards.
  const PetList none;
  CalulateAbility(none, none, nullptr, nullptr);
}

// The order of the numbered steps matters. Steps 2 and 3 change fields that step 1 has just set,
// and step 5 divides two multipliers made in steps 1 and 4. The card lists are references and must
// exist, while the buff lists are pointers that may be null when a side has no buffs. None of the
// four lists is kept after the call.
void GamePlayAbility::CalulateAbility(const PetList& myPets, const PetList& defenderPets, const PetList* myBuffs,
                                      const PetList* defenderBuffs) {
  // The enum type of the argument picks the side at compile time: AttackAbilities reads the
  // player's cards and buffs, any other type the defender's. A caller therefore cannot mix an
  // attack ability with the defender's list.
  const auto Sum = [&](auto a) -> float {
    if constexpr (std::is_same_v<decltype(a), AttackAbilities>) return GameDataCache::GetAbilitySumValue(a, myPets, myBuffs);
    else return GameDataCache::GetAbilitySumValue(a, defenderPets, defenderBuffs);
  };
  // The fraction is dropped once, after the whole sum is made, so parts from several cards can
  // reach a whole number: 0.6 + 0.6 = 1.2 gives 1, where truncating card by card would give 0.
  const auto ISum = [&](auto a) -> std::int32_t { return Vessa::TruncateToInt32(Sum(a)); };
  // Starts from 1 so that a side without the ability multiplies by one: a sum of 0 gives 1.0 and a
  // sum of 0.5 gives 1.5.
  const auto Rate = [&](auto a) -> float { return 1.0f + Sum(a); };
  // Asks whether the ability is there and passes back no amount. It chooses the side in the same
  // way as Sum.
  const auto Has = [&](auto a) -> bool {
    if constexpr (std::is_same_v<decltype(a), AttackAbilities>) return GameDataCache::HasAbility(a, myPets, myBuffs);
    else return GameDataCache::HasAbility(a, defenderPets, defenderBuffs);
  };
  // Without a setup the length falls back to 1, the same fallback the defender's side uses.
  const auto DishLengthBase = [&]() -> std::int32_t { return GameMode ? GameMode->AttackerDishLength() : 1; };
  // Both a missing setup and a setup without a level give 0, so Attack_Step then consists of the
  // ability sums alone.
  const auto StepLimit = [&]() -> std::int32_t {
    auto level = GameMode ? GameMode->PlayingLevel() : nullptr;
    return level ? level->UserStepLimit : 0;
  };
  // The defender's base length comes from the game config, not from the setup, so it captures
  // nothing and is the same for each setup.
  const auto DefendDishLengthBase = []() -> std::int32_t {
    auto config = Infos::GameConfigInfo::Default();
    return config ? config->DefendInitialDishLength : 1;
  };

  // 1. The attack fields.
  Attack_ScoreRate = GameDataCache::GetScoreRate(myPets);
  // A float multiplier that is kept untruncated, as step 5 needs its fraction.
  Attack_ScoreMultiplier = Rate(AttackAbilities::ScoreMultiplier);
  Attack_AdditionalPopPower = ISum(AttackAbilities::AdditionalPopPower);
  Attack_AdditionalDishPower = ISum(AttackAbilities::AdditionalDishPower);
  Attack_AdditionalDishPowerByHp = ISum(AttackAbilities::AdditionalDishPowerByHp);
  Attack_AdditionalRainbowBonus = ISum(AttackAbilities::AdditionalRainbowBonus);
  Attack_AdditionalStickTouchPower = ISum(AttackAbilities::AdditionalStickTouchPower);
  Attack_AdditionalStickSiblingPopPower = ISum(AttackAbilities::AdditionalStickSiblingPopPower);
  // Five is the count without the ability; a sum of 1.2 makes it 5 + 1 = 6.
  Attack_StickFoodCount = 5 + ISum(AttackAbilities::AddStickLength);
  // The base is already an integer and joins after the truncation: base 1 with a sum of 1.2 gives
  // 1 + 1 = 2.
  Attack_DishLength = DishLengthBase() + ISum(AttackAbilities::AddDishLength);
  // Not yet the final value: step 3 takes the defender's reduction off it. With a limit of 20, 2
  // added steps and 3 reduced ones, it is 22 here and 19 in the end.
  Attack_Step = StepLimit() + ISum(AttackAbilities::AddSteps);
  Attack_MoveDish = Has(AttackAbilities::MoveDish);
  Attack_MoveMatchPiece = ISum(AttackAbilities::MoveMatchPiece);
  Attack_BoardMatchPopStick = Has(AttackAbilities::BoardMatchPopStick);
  Attack_StickMatchPopBoard = ISum(AttackAbilities::StickMatchPopBoard);
  Attack_StickMatchPopBoardByHp = ISum(AttackAbilities::StickMatchPopBoardByHp);
  Attack_StickOverflowCleanAll = Has(AttackAbilities::StickOverflowCleanAll);
  Attack_StickOverflowProtect = Has(AttackAbilities::StickOverflowProtect);
  Attack_CrossDishBonus = Has(AttackAbilities::CrossDishBonus);
  Attack_InitialEnergy = ISum(AttackAbilities::InitialEnergy);
  Attack_DoubleBonus = Has(AttackAbilities::DoubleBonus);
  Attack_AddEnergy = ISum(AttackAbilities::AddEnergy);
  Attack_AddEnergyForHigherOne = ISum(AttackAbilities::AddEnergyForHigherOne);
  Attack_AnyFavFoodForEnergy = Has(AttackAbilities::AnyFavFoodForEnergy);
  Attack_FillEmptyPlace = Has(AttackAbilities::FillEmptyPlace);
  Attack_DishBlastThough = ISum(AttackAbilities::DishBlastThrough);
  Attack_DishFoodFloating = Has(AttackAbilities::DishFoodFloating);
  Attack_CreateCrossDish = Has(AttackAbilities::CreateCrossDish);
  // Filled from CreateDoubleDish, so field and ability have different names. Step 2 reads this
  // field, which must be set before then.
  Attack_CreateAdditionalDish = ISum(AttackAbilities::CreateDoubleDish);
  Attack_PopNearDish = Has(AttackAbilities::PopNearDish);
  Attack_PopObstacleEachStep = ISum(AttackAbilities::PopObstacleEachStep);
  Attack_PopFoodEachStep = ISum(AttackAbilities::PopFoodEachStep);
  Attack_PopTargetEachStep = ISum(AttackAbilities::PopTargetEachStep);
  Attack_FloatFoodEachStep = ISum(AttackAbilities::FloatFoodEachStep);
  // Uses Sum and not ISum, unlike the other EachStep fields, so a fraction such as 0.5 survives
  // here.
  Attack_AttackEachStep = Sum(AttackAbilities::AttackEachStep);
  Attack_BlastEachStep = ISum(AttackAbilities::BlastEachStep);
  Attack_FillEnergyFoodEachStep = ISum(AttackAbilities::FillEnergyFoodEachStep);
  Attack_CreateDonutEachStep = ISum(AttackAbilities::CreateDonutEachStep);
  // Holds only its own ability at this point; step 2 adds Attack_CreateAdditionalDish to it.
  Attack_CreateDishEachStep = ISum(AttackAbilities::CreateDishEachStep);
  Attack_StickFoodAttackEachStep = ISum(AttackAbilities::StickFoodAttackEachStep);
  Attack_DefeatPopTarget = ISum(AttackAbilities::DefeatPopTarget);
  Attack_StickTouchGarbage3x3 = Has(AttackAbilities::StickTouchGarbage3x3);
  Attack_StickTouchSibling = ISum(AttackAbilities::StickTouchSibling);
  // The ability behind this field is named StickTouchObstacleLink; a search for the field's name
  // does not find it.
  Attack_StickTouchGarbageLink = Has(AttackAbilities::StickTouchObstacleLink);
  Attack_StickTouchByHp = Has(AttackAbilities::StickTouchByHp);
  Attack_StickTouchObstacleByHp = Has(AttackAbilities::StickTouchObstacleByHp);
  // Set from StickAttackClearStick, another pair whose names differ.
  Attack_StickTouchClearStick = Has(AttackAbilities::StickAttackClearStick);
  Attack_StickClearEachStep = Has(AttackAbilities::StickClearEachStep);
  Attack_StickClearWhenPopped = Has(AttackAbilities::StickClearWhenPopped);
  Attack_StickPickUpAnywhere = Has(AttackAbilities::StickPickUpAnywhere);
  Attack_StickAttackTwice = Has(AttackAbilities::StickAttackTwice);
  Attack_StickDoubleEnergy = Has(AttackAbilities::StickDoubleEnergy);
  Attack_AutoArrangeSkillFood = Has(AttackAbilities::AutoArrangeSkillFood);
  Attack_SwapPieceAllArea = Has(AttackAbilities::SwapPieceAllArea);
  Attack_SwapPieceFreeByHp = Has(AttackAbilities::SwapPieceFreeByHp);
  Attack_SkipObstacle = Has(AttackAbilities::SkipObstacle);
  // 2.
  Attack_CreateDishEachStep += Attack_CreateAdditionalDish;
  // 3. The defender's cards and buffs reduce the player's steps.
  Attack_Step -= ISum(DefendAbilities::ReduceStep);
  // 4. The defender fields.
  Defend_DishLength = DefendDishLengthBase() + ISum(DefendAbilities::AddDishLength);
  // One is the power without the ability, so a sum of 4 gives 5.
  Defend_DishPower = 1 + ISum(DefendAbilities::AddDishPower);
  // This is the divisor of step 5. Its base of 1 leaves the player's multiplier unchanged when the
  // defender has no such ability, and a larger value lowers the final score multiplier.
  Defend_ScoreMultiplier = Rate(DefendAbilities::ScoreMultiplier);
  Defend_NoComboPopAddStone = ISum(DefendAbilities::NoComboPopAddStone);
  Defend_StickOverflowGarbage = Has(DefendAbilities::StickOverflowGarbage);
  Defend_CannotPop2StackIce = Has(DefendAbilities::CannotPop2StackIce);
  Defend_MakeLockIfNoMatch = ISum(DefendAbilities::MakeLockIfNoMatch);
  // The energy abilities have the same names in both enums; the DefendAbilities prefix is what
  // makes this line read the defender's cards.
  Defend_InitialEnergy = ISum(DefendAbilities::InitialEnergy);
  Defend_AddEnergy = ISum(DefendAbilities::AddEnergy);
  Defend_AddEnergyForHigherOne = ISum(DefendAbilities::AddEnergyForHigherOne);
  Defend_AnyFavFoodForEnergy = Has(DefendAbilities::AnyFavFoodForEnergy);
  Defend_AddGarbageEachStep = ISum(DefendAbilities::AddGarbageEachStep);
  Defend_AddLockEachStep = ISum(DefendAbilities::AddLockEachStep);
  Defend_AddBubbleEachStep = ISum(DefendAbilities::AddBubbleEachStep);
  Defend_AddStoneEachStep = ISum(DefendAbilities::AddStoneEachStep);
  Defend_AddStoneHotEachStep = ISum(DefendAbilities::AddStoneHotEachStep);
  Defend_CreateMushroomEachStep = ISum(DefendAbilities::CreateMushroomEachStep);
  Defend_AddEggClosedEachStep = ISum(DefendAbilities::AddEggClosedEachStep);
  Defend_PickupSameFoodEachStep = ISum(DefendAbilities::PickUpSameFoodEachStep);
  Defend_PickupDishEachStep = ISum(DefendAbilities::PickUpDishEachStep);
  Defend_BlastEachStep = ISum(DefendAbilities::BlastEachStep);
  Defend_CreateCrossDish = Has(DefendAbilities::CreateCrossDish);
  Defend_CreateDishEachStep = ISum(DefendAbilities::CreateDishEachStep);
  Defend_DishFoodToStoneEachStep = ISum(DefendAbilities::DishFoodToStoneEachStep);
  Defend_DishFoodToStoneHotEachStep = ISum(DefendAbilities::DishFoodToStoneHotEachStep);
  Defend_DishFoodToEggClosedEachStep = ISum(DefendAbilities::DishFoodToEggClosedEachStep);
  Defend_DishFoodToGarbageEachStep = ISum(DefendAbilities::DishFoodToGarbageEachStep);
  Defend_DishFoodToBubbleEachStep = ISum(DefendAbilities::DishFoodToBubbleEachStep);
  Defend_LockTargetEachStep = ISum(DefendAbilities::LockTargetEachStep);
  Defend_FillEnergyFoodEachStep = ISum(DefendAbilities::FillEnergyFoodEachStep);
  // A flag of its own, separate from the DishFoodToStoneEachStep amount above; neither one sets
  // the other.
  Defend_DishFoodToStone = Has(DefendAbilities::DishFoodToStone);
  Defend_DishBlastingToStone = Has(DefendAbilities::DishBlastingToStone);
  Defend_DishBlastingToBubble = Has(DefendAbilities::DishBlastingToBubble);
  Defend_CanNotPierceDish = Has(DefendAbilities::CanNotPierceDish);
  Defend_StickOverflowAddEnergy = ISum(DefendAbilities::StickOverflowAddEnergy);
  Defend_StickAttackTwice = Has(DefendAbilities::StickAttackTwice);
  Defend_AdditionalStickAttackPower = ISum(DefendAbilities::AdditionalStickAttackPower);
  Defend_StoveMakeGarbageAddEnergy = ISum(DefendAbilities::StoveMakeGarbageAddEnergy);
  // Filled from CreateDoubleDishAndBomb. It stays apart from Defend_CreateDishEachStep, whereas
  // the attack side adds its counterpart in step 2.
  Defend_CreateAdditionalDish = ISum(DefendAbilities::CreateDoubleDishAndBomb);
  Defend_DefeatLockTarget = ISum(DefendAbilities::DefeatLockTarget);
  Defend_UpgradeObstacleOrBoss = ISum(DefendAbilities::UpgrageObstacleOrBoss);
  Defend_CreateIceEachStep = ISum(DefendAbilities::CreateIceEachStep);
  Defend_FreezeFoodEachStep = ISum(DefendAbilities::FreezeFoodEachStep);
  // 5.
  ScoreMultiplier = Attack_ScoreMultiplier / Defend_ScoreMultiplier;
}

}  // namespace Vavovi::Game
