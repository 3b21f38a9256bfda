/*
 * Gives the data of pet cards and skills its sets of named numbers, each a scoped enumeration on a
 * 32-bit integer, and declares them to the type system once the namespace is closed. The numbers
 * are written out one by one, so the order of the lines does not set them. Because the base type
 * is fixed, a variable can also hold a number that has no name, and a switch needs an answer for
 * that. Each set is numbered on its own, so convert between two sets by name and not with a cast.
 */
#pragma once
// The enumerations of pet cards and their skills: unlock mode, series,
// favourite food, skill kinds, abilities, icons, search options, area modes,
// upgrade steps, features and curve grades.
// Written by value name; wire and data files depend on the names and the
// values: never rename or renumber an enumerator.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

// None is 0, so a value-initialised field means no mode until the data sets one.
enum class CardUnlockMode : std::int32_t {
  None = 0, UnlockInCommonChest = 1, UnlockInSpecificChest = 2, UnlockInQuest = 3,
};

// BlackIron is also a name in PetFeatures, where its number is 21 and not 1.
enum class CardSeries : std::int32_t { None = 0, BlackIron = 1, Forest = 2 };

// The foods of the board; the number selects the food picture, Any matches every food.
enum class PetFoodType : std::int32_t {
  // There is no None here: a value-initialised field is EnergyBall, a real food. A single food is
  // 0 to 6, and Any stands after them, so a loop or a random pick over the foods must stop before
  // 7.
  EnergyBall = 0, MeetBall = 1, Sushi = 2, Sausage = 3, Vegetable = 4, Crab = 5, Gel = 6, Any = 7,
};

// The digit in a name is not its number: Sibling4 is 2 and Sibling8 is 3, so a cast does not give
// a count of cells.
enum class SkillOpenAreaMode : std::int32_t { None = 0, One = 1, Sibling4 = 2, Sibling8 = 3 };

// GroupAttack and Multiple are 6 and 7 here but 19 and 20 in PetFeatures; a cast of 6 would give
// ArcherGunner there.
enum class SkillUpgradeTypes : std::int32_t {
  None = 0, Energy = 1, Value = 2, Power = 3, Duration = 4, Attack = 5, GroupAttack = 6, Multiple = 7,
  StickLength = 8,
};

// These are running numbers, not bit flags, so options cannot be joined with a bitwise or: FoodAll
// (1) with Defender (2) would give 3, which is FoodUp7.
enum class PieceFindOptions : std::int32_t {
  // The digits in the names go down while the numbers go up: FoodUp7 is 3, FoodUp5 is 4 and
  // FoodUp4 is 5. Comparing the numbers says nothing about the digits.
  None = 0, FoodAll = 1, Defender = 2, FoodUp7 = 3, FoodUp5 = 4, FoodUp4 = 5, FoodBottom = 6,
  FoodOnDefendAreaBoundary = 7, FoodOnAttackAreaBoundary = 8, Target = 9, TargetNotLocked = 10, TargetUp7 = 11,
  BesideTarget = 12, EnergyPiece = 13, Dish = 14, LineDish = 15, CrossDish = 16, FixedPosition = 17,
};

// The number is the picture's index in the icon views' image lists.
enum class SkillIcons : std::int32_t {
  // None takes index 0, so an image list needs an entry there for Pop to find its picture at 1.
  // With Heart at 45 a full list has 46 entries, and a new icon goes to the end of both.
  None = 0, Pop = 1, PopTarget = 2, Food = 3, SameFood = 4, SmallFood = 5, Match = 6, Dish = 7, DishLength = 8,
  DoubleDish = 9, DishDonut = 10, DishGarbage = 11, DishStoneHot = 12, DishEggClosed = 13, Blast = 14, Move = 15,
  Stick = 16, Floating = 17, FloatingDish = 18, Energy = 19, EnergyGreen = 20, Lock = 21, LockTarget = 22,
  Shffle = 23, DuplicateSkill = 24, Bomb = 25, Donut = 26, Rainbow = 27, BombGarbage = 28, Bubble = 29, Ice = 30,
  Stove = 31, Garbage = 32, Egg = 33, EggClosed = 34, Stone = 35, StoneHot = 36, TianGou = 37, Score = 38,
  Attack = 39, Shield = 40, MultipleAttack = 41, RobotBlue = 42, RobotRed = 43, Sibling = 44, Heart = 45,
};

// The two skill enumerations number their common names differently (CreateBuff is 1 here, 2 in DefendSkillTypes).
enum class AttackSkillTypes : std::int32_t {
  // The names build on one another, as with Blast, BlastAll and BlastPenetrate, but the numbers of
  // such a family need not be adjacent: Blast is 5 and BlastAll is 9. Test for the names one by
  // one, not for a range.
  None = 0, CreateBuff = 1, CreateWeapon = 2, PickupFoodForEnergy = 3, UseLastSkill = 4, Blast = 5, BlastCurrent = 6,
  Attack = 7, AttackAll = 8, BlastAll = 9, BlastPenetrate = 10, BlastFullPenetrate = 11,
  BlastFullPenetrateCurrent = 12, DishToTop = 13, DishBesideTarget = 14, FillEmptyPlace = 15, FoodFloating = 16,
  SameFoodFloating = 17, FoodFloatingUpper = 18, ClearStick = 19, CreateDishLine = 20, CreateDishCross = 21,
  CreateDishDonutLine = 22, CreateDishDonutCross = 23, CreateRainbow = 24, CreateBomb = 25, CreateAirDropBomb = 26,
  CreateDonut = 27, CreateDonutOnDish = 28, CreateBombRobot = 29, Pop3x3 = 30, Pop3x3Upper = 31, PopButtomRow = 32,
  PopFood = 33, PopFoodBesideTarget = 34, PopFoodLine3 = 35, PopFoodLine3Hori = 36, PopFoodLine3Vert = 37,
  PopFoodLine3VertButtom = 38, PopFoodCross5 = 39, PopFoodOnDefendArea = 40, PopFoodOnDefendAreaUp = 41,
  PopFoodExpandArea = 42, PopFoodExpandAreaCross = 43, PopFoodExpandArea3x3 = 44, PopSide = 45,
  PopStickFirstAndBoard = 46, PopStickFirstAndBoardWithBlast = 47, PopTarget = 48, PopTargetButtomUp = 49,
  PopTargetOnDefendArea = 50, PopThick = 51, PopThickWithBlast = 52, PopTopRow = 53, PopObstacle = 54,
  PopGarbageAndDownTarget = 55, ReplaceSameFood = 56, Shuffle = 57, StickFoodBack = 58, StickFoodAttack = 59,
  StickFoodAttackTarget = 60, UpgradeLineDish = 61, AbsorbSameFoodToStick = 62, AbsorbAllFoodToEnergy = 63,
  Heal = 64, HealWithHolyShield = 65,
};

// A number from AttackSkillTypes read as one of these still gives a valid name, so the mix-up goes
// unnoticed: Blast is 5 there, and 5 here is Shuffle. Heal is 64 there and 57 here.
enum class DefendSkillTypes : std::int32_t {
  None = 0, Blast = 1, CreateBuff = 2, CreateWeapon = 3, PickupFoodForEnergy = 4, Shuffle = 5, UseLastSkill = 6,
  CreateGarbage = 7, CreateGarbageBottom = 8, CreateStone = 9, CreateStoneHot = 10, CreateBubble = 11,
  CreateGarbageBomb = 12, CreateTianGou = 13, CreateDishStone = 14, CreateDishGarbage = 15,
  CreateDishStoneHotLine = 16, CreateDishStoneHotCross = 17, CreateDishBubble = 18, CreateEggClosedOnDish = 19,
  CreateStoneOnDish = 20, CreateGarbageOnDish = 21, CreateBubbleOnDish = 22, CreateStoneHotOnDish = 23,
  CreateStove = 24, CreateIce = 25, CreateBombRobot = 26, CreateAirDropBomb = 27, CreateVine = 28, FreezeFood = 29,
  Lock = 30, LockVertLine3 = 31, LockVertLine3Buttom = 32, LockCross5 = 33, LockOnAttackArea = 34,
  LockOnBoundary = 35, LockOnBoundaryCross = 36, LockUpper = 37, LockTarget = 38, LockTargetOnAttackArea = 39,
  LockTargetButtomUp = 40, LockSide = 41, LockThick = 42, MakeFoodSmall = 43, ForcePushFoodToStick = 44,
  // PickUpFood (45) is a skill of its own beside PickupFoodForEnergy (4), and the capital U
  // differs; the names are what is written, so the exact letters count.
  PickUpFood = 45, CreateEggClosed = 46, CreateEggOpened = 47, DishToBottom = 48, RemoveDish = 49,
  RemoveLineDish = 50, RemoveCrossDish = 51, RemoveAllDish = 52, RemoveAllLineDish = 53, RemoveAllCrossDish = 54,
  DownGradeDish = 55, BlastAllOneLenghWithBubble = 56, Heal = 57, HealWithHolyShield = 58,
  AbsorbAllFoodToEnergy = 59,
};

// __EachStep and __NoUse are separators that no rule reads.
enum class AttackAbilities : std::int32_t {
  // The numbers 0 to 4 have the same names in DefendAbilities, and from 5 on the two sets part: 5
  // is AddStickLength here and AdditionalHp there. A cast that works for Taunt is therefore no
  // proof for the rest.
  None = 0, AddEnergy = 1, InitialEnergy = 2, AddDishLength = 3, Taunt = 4, AddStickLength = 5, AddSteps = 6,
  AddGoldRate = 7, AddEnergyForHigherOne = 8, AnyFavFoodForEnergy = 9, MoveDish = 10, MoveMatchPiece = 11,
  BoardMatchPopStick = 12, StickMatchPopBoard = 13, StickMatchPopBoardByHp = 14, StickMatchBlastDish = 15,
  StickOverflowCleanAll = 16, StickOverflowProtect = 17, StickAttackTwice = 18, StickAttackClearStick = 19,
  StickDoubleEnergy = 20, DoubleBonus = 21, FillEmptyPlace = 22, DishBlastThrough = 23, DishFoodFloating = 24,
  CreateDoubleDish = 25, CreateCrossDish = 26, CreateDonutEachStep = 27, PopNearDish = 28, DefeatPopTarget = 29,
  DefeatedDishLength = 30, DefeatedFoodCount = 31, DefeatedAddEnergy = 32, DamagedAddEnergy = 33,
  ScoreMultiplier = 34, StickPopByHp = 35, StickPopBlast = 36, StickTouchGarbage3x3 = 37, StickTouchSibling = 38,
  StickTouchObstacleLink = 39, StickTouchByHp = 40, StickTouchObstacleByHp = 41, StickCanAttackLayerDown = 42,
  ShieldAttackRate = 43, AdditionalPetAttackRate = 44, AdditionalRainbowBonus = 45, AdditionalStickTouchPower = 46,
  AdditionalDishPower = 47, AdditionalDishPowerByHp = 48, AdditionalPopPower = 49,
  // The separator does not bound the abilities named EachStep: CreateDonutEachStep is 27, before
  // it, and StickClearWhenPopped is 62, after it. A test for numbers above 51 would get both
  // wrong.
  AdditionalStickSiblingPopPower = 50, __EachStep = 51, FillEnergyFoodEachStep = 52, BlastEachStep = 53,
  AttackEachStep = 54, StickFoodAttackEachStep = 55, PopObstacleEachStep = 56, PopFoodEachStep = 57,
  PopTargetEachStep = 58, FloatFoodEachStep = 59, CreateDishEachStep = 60, StickClearEachStep = 61,
  StickClearWhenPopped = 62, StickPickUpAnywhere = 63, AutoArrangeSkillFood = 64, SkipObstacle = 65,
  SwapPieceAllArea = 66, SwapPieceFreeByHp = 67, SkillCastCreateShield = 68, SkillCastAttack = 69,
  SkillCastFillCard1 = 70, SkillCastFillCardAll = 71, SkillCastFillCardAllByCost = 72,
  SkillCastFillCard1BySeries = 73, SkillCastFillEnergyBall = 74, SkillCastAddAttackAll = 75,
  SkillCastClearStick = 76, UseEnergyBallToBlast = 77, CounterAttack = 78, NoOpponentAttackTarget = 79,
  // __NoUse is not the end of the list, as CrossDishBonus follows it. The numbers 0 to 82 make 83
  // enumerators, of which 80 are abilities once None and the two separators are taken off.
  HolyShield = 80, __NoUse = 81, CrossDishBonus = 82,
};

enum class DefendAbilities : std::int32_t {
  None = 0, AddEnergy = 1, InitialEnergy = 2, AddDishLength = 3, Taunt = 4, AdditionalHp = 5, ReduceStep = 6,
  NoComboPopAddStone = 7, MakeLockIfNoMatch = 8, AddDishPower = 9, AddEnergyForHigherOne = 10,
  AnyFavFoodForEnergy = 11, CannotPop2StackIce = 12, CreateDoubleDishAndBomb = 13, DefeatLockTarget = 14,
  DefeatedLockTarget = 15, DefeatedMakeGarbage = 16, DefeatedMakeGarbageBottom = 17, DefeatedAddEnergy = 18,
  DefeatedMakeGarbageBomb = 19, DefeatedMakeBubble = 20, DamagedLockTarget = 21, DamagedMakeGarbage = 22,
  DamagedAddEnergy = 23, StickOverflowAddEnergy = 24, StickOverflowGarbage = 25, StoveMakeGarbageAddEnergy = 26,
  CreateAdditionDishOrBomb = 27, CreateCrossDish = 28, ProtectGold = 29, DishFoodToStone = 30, ScoreMultiplier = 31,
  // Here the names with EachStep do form one block, 36 to 55, right after the separator, unlike in
  // AttackAbilities.
  StickTouchPower = 32, StickAttackSibling = 33, ShieldAttackRate = 34, __EachStep = 35, BlastEachStep = 36,
  FillEnergyFoodEachStep = 37, AddGarbageEachStep = 38, AddLockEachStep = 39, AddStoneEachStep = 40,
  AddStoneHotEachStep = 41, AddBubbleEachStep = 42, AddEggClosedEachStep = 43, FreezeFoodEachStep = 44,
  PickUpSameFoodEachStep = 45, PickUpDishEachStep = 46, CreateDishEachStep = 47, LockTargetEachStep = 48,
  CreateIceEachStep = 49, CreateMushroomEachStep = 50, DishFoodToStoneEachStep = 51, DishFoodToStoneHotEachStep = 52,
  DishFoodToEggClosedEachStep = 53, DishFoodToBubbleEachStep = 54, DishFoodToGarbageEachStep = 55,
  // The SkillCast names stand in another order than in AttackAbilities, so no fixed offset
  // converts them: SkillCastFillCard1 is 70 there and 58 here, 12 apart, but
  // SkillCastFillCard1BySeries is 73 and 59, 14 apart.
  SkillCastCreateShield = 56, SkillCastAttack = 57, SkillCastFillCard1 = 58, SkillCastFillCard1BySeries = 59,
  SkillCastFillCardAll = 60, SkillCastFillCardAllByCost = 61, SkillCastFillEnergyBall = 62,
  // Four abilities follow __NoUse, so a loop over the set has to skip 69 and run on to 73.
  SkillCastAddAttackAll = 63, StickAttackTwice = 64, AdditionalStickAttackPower = 65, CounterAttack = 66,
  UpgrageObstacleOrBoss = 67, HolyShield = 68, __NoUse = 69, CanNotPierceDish = 70, DishBlastingToStone = 71,
  DishBlastingToBubble = 72, AvoidDirectAttack = 73,
};

// Value k (1 to 21) names the k-th flag of PetFeatureItem; None names none.
enum class PetFeatures : std::int32_t {
  // The flags count from 1, so a zero-based index is the value less 1: Potion is index 0 and
  // BlackIron index 20. The values are no bit masks, since Potion (1) or Sword (2) would give 3,
  // which is Shield. A new feature needs its flag at the same place in PetFeatureItem.
  None = 0, Potion = 1, Sword = 2, Shield = 3, Ninja = 4, Fighter = 5, ArcherGunner = 6, Mage = 7, Female = 8,
  Hammer = 9, Chopstick = 10, Bomb = 11, ActiveSkill = 12, PassiveSkill = 13, EnergySkill = 14, FillFoodSkill = 15,
  FillCardSkill = 16, DishSkill = 17, BlastSkill = 18, GroupAttack = 19, Multiple = 20, BlackIron = 21,
};

// The numbers run from SS at 1 to E at 7, so a smaller number is an earlier grade in the list.
// None is 0 and sorts ahead of SS, so a comparison has to deal with it first.
enum class ValueLevelQuality : std::int32_t { None = 0, SS = 1, S = 2, A = 3, B = 4, C = 5, D = 6, E = 7 };

}  // namespace Vavovi::Model

// These lines stand outside the namespace and so spell out the full names. Each enumeration above
// has its line here, and a new one needs its own to be known to the type system.
VESSA_DECLARE_ENUM(Vavovi::Model::CardUnlockMode)
VESSA_DECLARE_ENUM(Vavovi::Model::CardSeries)
VESSA_DECLARE_ENUM(Vavovi::Model::PetFoodType)
VESSA_DECLARE_ENUM(Vavovi::Model::SkillOpenAreaMode)
VESSA_DECLARE_ENUM(Vavovi::Model::SkillUpgradeTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::PieceFindOptions)
VESSA_DECLARE_ENUM(Vavovi::Model::SkillIcons)
VESSA_DECLARE_ENUM(Vavovi::Model::AttackSkillTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::DefendSkillTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::AttackAbilities)
VESSA_DECLARE_ENUM(Vavovi::Model::DefendAbilities)
VESSA_DECLARE_ENUM(Vavovi::Model::PetFeatures)
VESSA_DECLARE_ENUM(Vavovi::Model::ValueLevelQuality)
