/*
 * Declares the result of one ability calculation as public fields, with the method that fills
 * them. The zero and false initialisers last only until the constructor makes its first
 * calculation. Nothing refreshes the fields by itself: after a change of cards, buffs or setup,
 * CalulateAbility has to run again before they are read.
 */
#pragma once
// The flat record of every card and buff ability in force in the current
// game: Attack_ fields sum the player's side, Defend_ fields the defender's.
// Field names keep their historic spellings (CalulateAbility,
// Attack_DishBlastThough, Defend_PickupDishEachStep): callers search by them.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"

namespace Vavovi::Model {
// A forward declaration is enough, because this header only names the type inside shared pointers;
// the source file includes the full definition.
struct PlayerPetItem;
}

namespace Vavovi::Game {

// An object keeps its setup and its results but not the card or buff lists, so each recalculation
// needs all four lists again, including those that did not change.
class GamePlayAbility {
public:
  using PetList = std::vector<std::shared_ptr<Model::PlayerPetItem>>;

  // Makes a first calculation with no cards and no buffs.
  explicit GamePlayAbility(std::shared_ptr<GameSetups::DudodGameSetup> gameMode);

  // Shared with whoever made the setup, and it may be null. Each calculation reads it for the dish
  // length and the level's step limit, so assigning another setup shows in the fields only after
  // the next calculation.
  std::shared_ptr<GameSetups::DudodGameSetup> GameMode;

  // Taken from the player's cards alone; neither buffs nor the defender's cards are passed to its
  // calculation.
  float Attack_ScoreRate = 0;
  // One plus the summed ability, so it is 1 without cards, not the 0 given here.
  float Attack_ScoreMultiplier = 0;
  std::int32_t Attack_AdditionalPopPower = 0;
  std::int32_t Attack_AdditionalDishPower = 0;
  std::int32_t Attack_AdditionalDishPowerByHp = 0;
  std::int32_t Attack_AdditionalRainbowBonus = 0;
  std::int32_t Attack_AdditionalStickTouchPower = 0;
  std::int32_t Attack_AdditionalStickSiblingPopPower = 0;
  // Counts from a base of 5.
  std::int32_t Attack_StickFoodCount = 0;
  std::int32_t Attack_DishLength = 0;
  // The one Attack_ field that the defender's cards also change: the level's limit plus added
  // steps minus reduced ones, as in 20 + 0 - 3 = 17.
  std::int32_t Attack_Step = 0;
  // The bool fields record only that at least one card or buff has the ability, not how many or
  // how strong.
  bool Attack_MoveDish = false;
  std::int32_t Attack_MoveMatchPiece = 0;
  bool Attack_BoardMatchPopStick = false;
  std::int32_t Attack_StickMatchPopBoard = 0;
  std::int32_t Attack_StickMatchPopBoardByHp = 0;
  std::int32_t Attack_StickMatchBlastDish = 0;
  bool Attack_StickOverflowCleanAll = false;
  bool Attack_StickOverflowProtect = false;
  bool Attack_CrossDishBonus = false;
  std::int32_t Attack_InitialEnergy = 0;
  bool Attack_DoubleBonus = false;
  std::int32_t Attack_AddEnergy = 0;
  std::int32_t Attack_AddEnergyForHigherOne = 0;
  bool Attack_AnyFavFoodForEnergy = false;
  bool Attack_FillEmptyPlace = false;
  std::int32_t Attack_DishBlastThough = 0;
  bool Attack_DishFoodFloating = false;
  bool Attack_CreateCrossDish = false;
  // Already contained in Attack_CreateDishEachStep after a calculation. A reader that adds the two
  // counts these dishes twice.
  std::int32_t Attack_CreateAdditionalDish = 0;
  bool Attack_PopNearDish = false;
  std::int32_t Attack_PopObstacleEachStep = 0;
  std::int32_t Attack_PopFoodEachStep = 0;
  std::int32_t Attack_PopTargetEachStep = 0;
  std::int32_t Attack_FloatFoodEachStep = 0;
  // A float, so that fractions of the summed ability are kept; the other EachStep fields are whole
  // numbers.
  float Attack_AttackEachStep = 0;
  std::int32_t Attack_BlastEachStep = 0;
  std::int32_t Attack_FillEnergyFoodEachStep = 0;
  std::int32_t Attack_CreateDonutEachStep = 0;
  // The sum of two abilities, each truncated first: 1 created each step and 2 additional dishes
  // give 3.
  std::int32_t Attack_CreateDishEachStep = 0;
  std::int32_t Attack_StickFoodAttackEachStep = 0;
  std::int32_t Attack_DefeatPopTarget = 0;
  bool Attack_StickTouchGarbage3x3 = false;
  std::int32_t Attack_StickTouchSibling = 0;
  bool Attack_StickTouchGarbageLink = false;
  bool Attack_StickTouchByHp = false;
  bool Attack_StickTouchObstacleByHp = false;
  bool Attack_StickTouchClearStick = false;
  bool Attack_StickClearEachStep = false;
  bool Attack_StickClearWhenPopped = false;
  bool Attack_StickPickUpAnywhere = false;
  bool Attack_StickAttackTwice = false;
  bool Attack_StickDoubleEnergy = false;
  bool Attack_AutoArrangeSkillFood = false;
  bool Attack_SwapPieceAllArea = false;
  bool Attack_SwapPieceFreeByHp = false;
  bool Attack_SkipObstacle = false;
  // Counts from the game config's initial length, or from 1 without a config.
  std::int32_t Defend_DishLength = 0;
  std::int32_t Defend_DishPower = 0;
  // Divides the player's multiplier, so a higher value means a lower score for the player.
  float Defend_ScoreMultiplier = 0;
  std::int32_t Defend_NoComboPopAddStone = 0;
  bool Defend_StickOverflowGarbage = false;
  bool Defend_CannotPop2StackIce = false;
  std::int32_t Defend_MakeLockIfNoMatch = 0;
  std::int32_t Defend_InitialEnergy = 0;
  std::int32_t Defend_AddEnergy = 0;
  std::int32_t Defend_AddEnergyForHigherOne = 0;
  bool Defend_AnyFavFoodForEnergy = false;
  std::int32_t Defend_AddGarbageEachStep = 0;
  std::int32_t Defend_AddLockEachStep = 0;
  std::int32_t Defend_AddBubbleEachStep = 0;
  std::int32_t Defend_AddStoneEachStep = 0;
  std::int32_t Defend_AddStoneHotEachStep = 0;
  std::int32_t Defend_CreateMushroomEachStep = 0;
  std::int32_t Defend_AddEggClosedEachStep = 0;
  std::int32_t Defend_PickupSameFoodEachStep = 0;
  std::int32_t Defend_PickupDishEachStep = 0;
  std::int32_t Defend_BlastEachStep = 0;
  bool Defend_CreateCrossDish = false;
  std::int32_t Defend_CreateDishEachStep = 0;
  std::int32_t Defend_DishFoodToStoneEachStep = 0;
  std::int32_t Defend_DishFoodToStoneHotEachStep = 0;
  std::int32_t Defend_DishFoodToEggClosedEachStep = 0;
  std::int32_t Defend_DishFoodToGarbageEachStep = 0;
  std::int32_t Defend_DishFoodToBubbleEachStep = 0;
  std::int32_t Defend_LockTargetEachStep = 0;
  std::int32_t Defend_FillEnergyFoodEachStep = 0;
  bool Defend_DishFoodToStone = false;
  bool Defend_DishBlastingToStone = false;
  bool Defend_DishBlastingToBubble = false;
  bool Defend_CanNotPierceDish = false;
  std::int32_t Defend_StickOverflowAddEnergy = 0;
  bool Defend_StickAttackTwice = false;
  std::int32_t Defend_AdditionalStickAttackPower = 0;
  std::int32_t Defend_StoveMakeGarbageAddEnergy = 0;
  // Not contained in Defend_CreateDishEachStep, unlike the attack pair.
  std::int32_t Defend_CreateAdditionalDish = 0;
  std::int32_t Defend_DefeatLockTarget = 0;
  std::int32_t Defend_UpgradeObstacleOrBoss = 0;
  std::int32_t Defend_CreateIceEachStep = 0;
  std::int32_t Defend_FreezeFoodEachStep = 0;
  // Attack_ScoreMultiplier divided by Defend_ScoreMultiplier. Attack_ScoreRate is not part of it.
  float ScoreMultiplier = 0;

  // Recalculates every field, in five steps: the attack fields, the added
  // dish count, the defender's step reduction, the defender fields, the
  // score multiplier. Each integer field truncates its own float sum before
  // any addition. Attack_StickMatchBlastDish is never assigned and stays 0.
  void CalulateAbility(const PetList& myPets, const PetList& defenderPets, const PetList* myBuffs,
                       const PetList* defenderBuffs);
};

}  // namespace Vavovi::Game
