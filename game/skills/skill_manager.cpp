/*
 * Turns a kind number into a skill object by indexing an array of builder functions, one array per
 * side. The arrays are filled once by the registration functions of the kind groups and then only
 * read. The two row tables describe the same values as text; creation never consults them, so a
 * table row and its builder have to be kept in step by hand. Creating from a pet item picks the
 * side's kind, builds the skill and initialises it, and every step that finds nothing answers
 * null.
 */
#include "game/skills/skill_manager.h"

#include <array>

#include "game/skills/kinds/kind_registry.h"
#include "game/skills/skill.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

namespace {

// Kinds 36 and 37 take the direction crosswise to their names, and the lock
// kinds get the area mode All as a present value: stored games depend on
// both. The argument texts are checked against a golden list in the tests.
constexpr std::array<SkillKindRow, 66> kAttackKinds{{
    {0, "ASkill_CreateBuff", "-"},
    {1, "ASkill_CreateBuff", "-"},
    {2, "ASkill_CreateWeapon", "-"},
    {3, "ASkill_PickupFoodForEnergy", "-"},
    {4, "Skill_UseLastSkill", "-"},
    {5, "ASkill_Blast", "blastOption Skill (1), newDishOnePower false"},
    {6, "ASkill_Blast", "blastOption Skill (1), newDishOnePower true"},
    {7, "", ""},
    {8, "", ""},
    {9, "ASkill_BlastAll", "-"},
    {10, "ASkill_Blast", "blastOption Skill_Penetration (2), newDishOnePower false"},
    {11, "ASkill_Blast", "blastOption Skill_FullPenetration (3), newDishOnePower false"},
    {12, "ASkill_Blast", "blastOption Skill_FullPenetration (3), newDishOnePower true"},
    {13, "ASkill_DishToTop", "-"},
    {14, "ASkill_DishBesideTarget", "-"},
    {15, "ASkill_FillEmptyPlace", "-"},
    {16, "ASkill_FoodFloating", "upper false, same false"},
    {17, "ASkill_FoodFloating", "upper false, same true"},
    {18, "ASkill_FoodFloating", "upper true, same false"},
    {19, "ASkill_ClearStick", "-"},
    {20, "ASkill_MakeDish", "dishType Line (1), changeType null"},
    {21, "ASkill_MakeDish", "dishType Cross (4), changeType null"},
    {22, "ASkill_MakeDish", "dishType Line (1), changeType GameConfigInfo.DonutPiece"},
    {23, "ASkill_MakeDish", "dishType Cross (4), changeType GameConfigInfo.DonutPiece"},
    {24, "ASkill_MakeRainbow", "-"},
    {25, "ASkill_CreateBomb", "detonate false"},
    {26, "ASkill_CreateBomb", "detonate true"},
    {27, "ASkill_MakeDonut", "-"},
    {28, "ASkill_CreateDonutOnDish", "-"},
    {29, "ASkill_MakeRobotBlue", "-"},
    {30, "ASkill_Pop3x3", "upper false"},
    {31, "ASkill_Pop3x3", "upper true"},
    {32, "ASkill_PopBottomRow", "-"},
    {33, "ASkill_PopFood", "-"},
    {34, "ASkill_PopFoodBesideTarget", "-"},
    {35, "ASkill_PopFoodLine3", "dirType Random (0)"},
    {36, "ASkill_PopFoodLine3", "dirType Vertical (2)"},
    {37, "ASkill_PopFoodLine3", "dirType Horizontal (1)"},
    {38, "ASkill_PopFoodLine3VertBottom", "-"},
    {39, "", ""},
    {40, "ASkill_PopFoodOnDefendArea", "-"},
    {41, "ASkill_PopFoodOnDefendAreaUp", "-"},
    {42, "ASkill_PopFoodExpandArea", "-"},
    {43, "ASkill_PopFoodExpandAreaCross", "-"},
    {44, "ASkill_PopFoodExpandArea3x3", "-"},
    {45, "ASkill_PopSideTarget", "-"},
    {46, "ASkill_PopStickFirstAndBoard", "blast false"},
    {47, "ASkill_PopStickFirstAndBoard", "blast true"},
    {48, "ASkill_PopTarget", "-"},
    {49, "ASkill_PopTargetButtomUp", "-"},
    {50, "ASkill_PopTargetOnDefendArea", "-"},
    {51, "ASkill_PopThick", "blast false"},
    {52, "ASkill_PopThick", "blast true"},
    {53, "ASkill_PopTopRow", "-"},
    {54, "ASkill_PopObstacle", "-"},
    {55, "ASkill_PopGarbageAndDownTarget", "-"},
    {56, "ASkill_ReplaceSameFood", "upper false"},
    {57, "ASkill_Shuffle", "-"},
    {58, "ASkill_StickFoodBack", "-"},
    {59, "ASkill_StickFoodAttack", "attackTarget false"},
    {60, "ASkill_StickFoodAttack", "attackTarget true"},
    {61, "ASkill_UpgradeLineDish", "-"},
    {62, "ASkill_AbsorbSameFood", "-"},
    {63, "ASkill_AbsorbAllFoodToEnergy", "limit true"},
    {64, "ASkill_AddHp", "maxLimit false, holyShield false"},
    {65, "ASkill_AddHp", "maxLimit false, holyShield true"},
}};

// Numbered apart from the attack kinds, so a number means nothing without its side:
// Skill_UseLastSkill is 6 here and 4 there. Rows 31 to 33 have no class and must have no builder
// either. Rows 30 and 41 spell the same class and arguments but stay two rows, because the
// position in the table has to equal the value.
constexpr std::array<SkillKindRow, 60> kDefendKinds{{
    {0, "DSkill_CreateBuff", "-"},
    {1, "DSkill_Blast", "-"},
    {2, "DSkill_CreateBuff", "-"},
    {3, "DSkill_CreateWeapon", "-"},
    {4, "DSkill_PickupFoodForEnergy", "-"},
    {5, "DSkill_Shuffle", "-"},
    {6, "Skill_UseLastSkill", "-"},
    {7, "DSkill_CreateGarbage", "-"},
    {8, "DSkill_CreateGarbageBottom", "-"},
    {9, "DSkill_CreateStone", "-"},
    {10, "DSkill_CreateStoneHot", "-"},
    {11, "DSkill_CreateBubble", "-"},
    {12, "DSkill_CreateBombGarbage", "detonate false"},
    {13, "DSkill_CreateTianGou", "-"},
    {14, "DSkill_CreateDishStone", "-"},
    {15, "DSkill_CreateDishGarbage", "-"},
    {16, "DSkill_CreateDishStoneHotLine", "-"},
    {17, "DSkill_CreateDishStoneHotCross", "-"},
    {18, "DSkill_CreateDishBubble", "-"},
    {19, "DSkill_CreateEggClosedOnDish", "-"},
    {20, "DSkill_CreateStoneOnDish", "-"},
    {21, "DSkill_CreateGarbageOnDish", "-"},
    {22, "DSkill_CreateBubbleOnDish", "-"},
    {23, "DSkill_CreateStoneHotOnDish", "-"},
    {24, "DSkill_CreateStove", "-"},
    {25, "DSkill_CreateIce", "-"},
    {26, "DSkill_CreateRobotRed", "-"},
    {27, "DSkill_CreateBombGarbage", "detonate true"},
    {28, "DSkill_CreateVine", "-"},
    {29, "DSkill_FreezeFood", "-"},
    {30, "DSkill_CreateLock", "placeOption BesideTarget (12), areaMode All"},
    {31, "", ""},
    {32, "", ""},
    {33, "", ""},
    {34, "DSkill_CreateLockOnAttackArea", "placeOption FoodUp7 (3)"},
    {35, "DSkill_CreateLockOnBoundary", "-"},
    {36, "DSkill_CreateLockOnBoundaryCross", "-"},
    {37, "DSkill_CreateLock", "placeOption FoodUp4 (5), areaMode All"},
    {38, "DSkill_LockTarget", "-"},
    {39, "DSkill_LockTargetOnAttackArea", "-"},
    {40, "DSkill_CreateLockOnTargetButtomUp", "-"},
    {41, "DSkill_CreateLock", "placeOption BesideTarget (12), areaMode All"},
    {42, "DSkill_CreateLockThick", "areaMode All"},
    {43, "DSkill_MakeFoodSmall", "-"},
    {44, "DSkill_ForcePushFoodToStick", "-"},
    {45, "DSkill_PickupFood", "-"},
    {46, "DSkill_CreateEgg", "opened false"},
    {47, "DSkill_CreateEgg", "opened true"},
    {48, "DSkill_DishToBottom", "-"},
    {49, "DSkill_RemoveDish", "all false"},
    {50, "DSkill_RemoveLineDish", "all false"},
    {51, "DSkill_RemoveCrossDish", "all false"},
    {52, "DSkill_RemoveDish", "all true"},
    {53, "DSkill_RemoveLineDish", "all true"},
    {54, "DSkill_RemoveCrossDish", "all true"},
    {55, "DSkill_DownGradeDish", "-"},
    {56, "DSkill_BlastAllBubble", "-"},
    {57, "DSkill_AddHp", "maxLimit false, holyShield false"},
    {58, "DSkill_AddHp", "maxLimit false, holyShield true"},
    {59, "DSkill_AbsorbAllFoodToEnergy", "limit true"},
}};

// N is deduced from the builder array, so one function serves both sides and the range test
// follows the array: with 66 attack builders 65 is the last value accepted, with 60 defend
// builders it is 59.
template <std::size_t N>
std::shared_ptr<DudodSkill> BuildRow(const std::array<SkillKindBuilders::Builder, N>& builders,
                                     std::int32_t value) {
  // Values outside the table are kinds this client does not know: no skill.
  if (value < 0 || static_cast<std::size_t>(value) >= N) return nullptr;
  // Being in range does not mean a builder exists. Attack value 7 has a slot but no class, so its
  // pointer is null and must not be called; the caller gets a null skill, just as for a value
  // outside the table.
  const SkillKindBuilders::Builder build = builders[static_cast<std::size_t>(value)];
  return build ? build() : nullptr;
}

// Begins with every slot null and passes the same object to each group, which writes the slots of
// its own kinds. A new group has to be added here: without its call the code still compiles, but
// its kinds stay null and CreateSkill answers no skill for them.
SkillKindBuilders CollectBuilders() {
  SkillKindBuilders builders;
  RegisterDefenderPlacingKinds(builders);
  RegisterDefenderLockKinds(builders);
  RegisterDefenderDishKinds(builders);
  RegisterDefenderSupportKinds(builders);
  RegisterUseLastSkillKind(builders);
  RegisterPopPositionKinds(builders);
  RegisterPopLineKinds(builders);
  RegisterPopShapeKinds(builders);
  RegisterStickAttackKinds(builders);
  RegisterStickFoodBackKind(builders);
  RegisterReplaceFoodKinds(builders);
  RegisterDishKinds(builders);
  RegisterDishMovingKinds(builders);
  RegisterBlastKinds(builders);
  RegisterMakerKinds(builders);
  RegisterAbsorbKinds(builders);
  RegisterBuffStickKinds(builders);
  return builders;
}

}  // namespace

// The spans point into constexpr arrays that live as long as the program, so callers may keep
// them.
std::span<const SkillKindRow> SkillManager::AttackKinds() { return kAttackKinds; }
std::span<const SkillKindRow> SkillManager::DefendKinds() { return kDefendKinds; }

const SkillKindBuilders& SkillManager::Builders() {
  // A function-local static is initialised on the first call, and the language makes that happen
  // once even if threads race for it. It also keeps registration out of program start-up, where
  // the order between source files is not fixed. Callers get a const reference, so the builders
  // can't change afterwards.
  static const SkillKindBuilders builders = CollectBuilders();
  return builders;
}

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::AttackSkillTypes skillType) {
  // The enum's number is used directly as the index. Renumbering the enumeration without moving
  // the builders and rows along with it would create a different kind for the same pet.
  return BuildRow(Builders().Attack, static_cast<std::int32_t>(skillType));
}

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::DefendSkillTypes skillTypes) {
  return BuildRow(Builders().Defend, static_cast<std::int32_t>(skillTypes));
}

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::PlayerSides side,
                                                      const std::shared_ptr<const Model::PlayerPetItem>& petItem) {
  // The null tests follow the chain of lookups: the item before its pet, the pet before its kind,
  // and the kind's builder before Initialize is called on the result.
  if (!petItem) return nullptr;
  const auto info = petItem->GetPetObject();
  if (!info) return nullptr;
  // Every side other than DefenderSide is treated as attacking. DudodSkill makes the same split
  // when it chooses its effect, and the two have to agree, or a skill would be paired with the
  // effect of the other side.
  const bool defender = side == Model::PlayerSides::DefenderSide;
  // The type of the configured value picks the overload, DefendSkillTypes or AttackSkillTypes, and
  // with it the builder array.
  std::shared_ptr<DudodSkill> skill = defender ? CreateSkill(info->DefendSkill) : CreateSkill(info->AttackSkill);
  if (!skill) return nullptr;
  // The builder leaves the skill with its default members; this call supplies item, side, area
  // mode, value and power. The area mode comes from the same side as the kind, the closing one for
  // a defender and the opening one for an attacker.
  skill->Initialize(petItem, side, defender ? info->DefendCloseAreaMode : info->AttackOpenAreaMode,
                    petItem->GetSkillValue(side, 0), petItem->GetSkillPower(side, 0));
  return skill;
}

}  // namespace Vavovi::Game
