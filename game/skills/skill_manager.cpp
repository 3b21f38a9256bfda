#include "game/skills/skill_manager.h"

#include <array>

#include "game/skills/skill.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

namespace {

// Kinds 36 and 37 take the direction crosswise to their names, and the lock
// kinds get the area mode All as a present value: stored games depend on
// both. The argument texts are checked against a golden list in the tests.
constexpr std::array<SkillKindRow, 66> kAttackKinds{{
    {0, "ASkill_CreateBuff", "-", nullptr},
    {1, "ASkill_CreateBuff", "-", nullptr},
    {2, "ASkill_CreateWeapon", "-", nullptr},
    {3, "ASkill_PickupFoodForEnergy", "-", nullptr},
    {4, "Skill_UseLastSkill", "-", nullptr},
    {5, "ASkill_Blast", "blastOption Skill (1), newDishOnePower false", nullptr},
    {6, "ASkill_Blast", "blastOption Skill (1), newDishOnePower true", nullptr},
    {7, "", "", nullptr},
    {8, "", "", nullptr},
    {9, "ASkill_BlastAll", "-", nullptr},
    {10, "ASkill_Blast", "blastOption Skill_Penetration (2), newDishOnePower false", nullptr},
    {11, "ASkill_Blast", "blastOption Skill_FullPenetration (3), newDishOnePower false", nullptr},
    {12, "ASkill_Blast", "blastOption Skill_FullPenetration (3), newDishOnePower true", nullptr},
    {13, "ASkill_DishToTop", "-", nullptr},
    {14, "ASkill_DishBesideTarget", "-", nullptr},
    {15, "ASkill_FillEmptyPlace", "-", nullptr},
    {16, "ASkill_FoodFloating", "upper false, same false", nullptr},
    {17, "ASkill_FoodFloating", "upper false, same true", nullptr},
    {18, "ASkill_FoodFloating", "upper true, same false", nullptr},
    {19, "ASkill_ClearStick", "-", nullptr},
    {20, "ASkill_MakeDish", "dishType Line (1), changeType null", nullptr},
    {21, "ASkill_MakeDish", "dishType Cross (4), changeType null", nullptr},
    {22, "ASkill_MakeDish", "dishType Line (1), changeType GameConfigInfo.DonutPiece", nullptr},
    {23, "ASkill_MakeDish", "dishType Cross (4), changeType GameConfigInfo.DonutPiece", nullptr},
    {24, "ASkill_MakeRainbow", "-", nullptr},
    {25, "ASkill_CreateBomb", "detonate false", nullptr},
    {26, "ASkill_CreateBomb", "detonate true", nullptr},
    {27, "ASkill_MakeDonut", "-", nullptr},
    {28, "ASkill_CreateDonutOnDish", "-", nullptr},
    {29, "ASkill_MakeRobotBlue", "-", nullptr},
    {30, "ASkill_Pop3x3", "upper false", nullptr},
    {31, "ASkill_Pop3x3", "upper true", nullptr},
    {32, "ASkill_PopBottomRow", "-", nullptr},
    {33, "ASkill_PopFood", "-", nullptr},
    {34, "ASkill_PopFoodBesideTarget", "-", nullptr},
    {35, "ASkill_PopFoodLine3", "dirType Random (0)", nullptr},
    {36, "ASkill_PopFoodLine3", "dirType Vertical (2)", nullptr},
    {37, "ASkill_PopFoodLine3", "dirType Horizontal (1)", nullptr},
    {38, "ASkill_PopFoodLine3VertBottom", "-", nullptr},
    {39, "", "", nullptr},
    {40, "ASkill_PopFoodOnDefendArea", "-", nullptr},
    {41, "ASkill_PopFoodOnDefendAreaUp", "-", nullptr},
    {42, "ASkill_PopFoodExpandArea", "-", nullptr},
    {43, "ASkill_PopFoodExpandAreaCross", "-", nullptr},
    {44, "ASkill_PopFoodExpandArea3x3", "-", nullptr},
    {45, "ASkill_PopSideTarget", "-", nullptr},
    {46, "ASkill_PopStickFirstAndBoard", "blast false", nullptr},
    {47, "ASkill_PopStickFirstAndBoard", "blast true", nullptr},
    {48, "ASkill_PopTarget", "-", nullptr},
    {49, "ASkill_PopTargetButtomUp", "-", nullptr},
    {50, "ASkill_PopTargetOnDefendArea", "-", nullptr},
    {51, "ASkill_PopThick", "blast false", nullptr},
    {52, "ASkill_PopThick", "blast true", nullptr},
    {53, "ASkill_PopTopRow", "-", nullptr},
    {54, "ASkill_PopObstacle", "-", nullptr},
    {55, "ASkill_PopGarbageAndDownTarget", "-", nullptr},
    {56, "ASkill_ReplaceSameFood", "upper false", nullptr},
    {57, "ASkill_Shuffle", "-", nullptr},
    {58, "ASkill_StickFoodBack", "-", nullptr},
    {59, "ASkill_StickFoodAttack", "attackTarget false", nullptr},
    {60, "ASkill_StickFoodAttack", "attackTarget true", nullptr},
    {61, "ASkill_UpgradeLineDish", "-", nullptr},
    {62, "ASkill_AbsorbSameFood", "-", nullptr},
    {63, "ASkill_AbsorbAllFoodToEnergy", "limit true", nullptr},
    {64, "ASkill_AddHp", "maxLimit false, holyShield false", nullptr},
    {65, "ASkill_AddHp", "maxLimit false, holyShield true", nullptr},
}};

constexpr std::array<SkillKindRow, 60> kDefendKinds{{
    {0, "DSkill_CreateBuff", "-", nullptr},
    {1, "DSkill_Blast", "-", nullptr},
    {2, "DSkill_CreateBuff", "-", nullptr},
    {3, "DSkill_CreateWeapon", "-", nullptr},
    {4, "DSkill_PickupFoodForEnergy", "-", nullptr},
    {5, "DSkill_Shuffle", "-", nullptr},
    {6, "Skill_UseLastSkill", "-", nullptr},
    {7, "DSkill_CreateGarbage", "-", nullptr},
    {8, "DSkill_CreateGarbageBottom", "-", nullptr},
    {9, "DSkill_CreateStone", "-", nullptr},
    {10, "DSkill_CreateStoneHot", "-", nullptr},
    {11, "DSkill_CreateBubble", "-", nullptr},
    {12, "DSkill_CreateBombGarbage", "detonate false", nullptr},
    {13, "DSkill_CreateTianGou", "-", nullptr},
    {14, "DSkill_CreateDishStone", "-", nullptr},
    {15, "DSkill_CreateDishGarbage", "-", nullptr},
    {16, "DSkill_CreateDishStoneHotLine", "-", nullptr},
    {17, "DSkill_CreateDishStoneHotCross", "-", nullptr},
    {18, "DSkill_CreateDishBubble", "-", nullptr},
    {19, "DSkill_CreateEggClosedOnDish", "-", nullptr},
    {20, "DSkill_CreateStoneOnDish", "-", nullptr},
    {21, "DSkill_CreateGarbageOnDish", "-", nullptr},
    {22, "DSkill_CreateBubbleOnDish", "-", nullptr},
    {23, "DSkill_CreateStoneHotOnDish", "-", nullptr},
    {24, "DSkill_CreateStove", "-", nullptr},
    {25, "DSkill_CreateIce", "-", nullptr},
    {26, "DSkill_CreateRobotRed", "-", nullptr},
    {27, "DSkill_CreateBombGarbage", "detonate true", nullptr},
    {28, "DSkill_CreateVine", "-", nullptr},
    {29, "DSkill_FreezeFood", "-", nullptr},
    {30, "DSkill_CreateLock", "placeOption BesideTarget (12), areaMode All", nullptr},
    {31, "", "", nullptr},
    {32, "", "", nullptr},
    {33, "", "", nullptr},
    {34, "DSkill_CreateLockOnAttackArea", "placeOption FoodUp7 (3)", nullptr},
    {35, "DSkill_CreateLockOnBoundary", "-", nullptr},
    {36, "DSkill_CreateLockOnBoundaryCross", "-", nullptr},
    {37, "DSkill_CreateLock", "placeOption FoodUp4 (5), areaMode All", nullptr},
    {38, "DSkill_LockTarget", "-", nullptr},
    {39, "DSkill_LockTargetOnAttackArea", "-", nullptr},
    {40, "DSkill_CreateLockOnTargetButtomUp", "-", nullptr},
    {41, "DSkill_CreateLock", "placeOption BesideTarget (12), areaMode All", nullptr},
    {42, "DSkill_CreateLockThick", "areaMode All", nullptr},
    {43, "DSkill_MakeFoodSmall", "-", nullptr},
    {44, "DSkill_ForcePushFoodToStick", "-", nullptr},
    {45, "DSkill_PickupFood", "-", nullptr},
    {46, "DSkill_CreateEgg", "opened false", nullptr},
    {47, "DSkill_CreateEgg", "opened true", nullptr},
    {48, "DSkill_DishToBottom", "-", nullptr},
    {49, "DSkill_RemoveDish", "all false", nullptr},
    {50, "DSkill_RemoveLineDish", "all false", nullptr},
    {51, "DSkill_RemoveCrossDish", "all false", nullptr},
    {52, "DSkill_RemoveDish", "all true", nullptr},
    {53, "DSkill_RemoveLineDish", "all true", nullptr},
    {54, "DSkill_RemoveCrossDish", "all true", nullptr},
    {55, "DSkill_DownGradeDish", "-", nullptr},
    {56, "DSkill_BlastAllBubble", "-", nullptr},
    {57, "DSkill_AddHp", "maxLimit false, holyShield false", nullptr},
    {58, "DSkill_AddHp", "maxLimit false, holyShield true", nullptr},
    {59, "DSkill_AbsorbAllFoodToEnergy", "limit true", nullptr},
}};

std::shared_ptr<DudodSkill> BuildRow(std::span<const SkillKindRow> rows, std::int32_t value) {
  // Values outside the table are kinds this client does not know: no skill.
  if (value < 0 || static_cast<std::size_t>(value) >= rows.size()) return nullptr;
  const SkillKindRow& row = rows[static_cast<std::size_t>(value)];
  return row.Build ? row.Build() : nullptr;
}

}  // namespace

std::span<const SkillKindRow> SkillManager::AttackKinds() { return kAttackKinds; }
std::span<const SkillKindRow> SkillManager::DefendKinds() { return kDefendKinds; }

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::AttackSkillTypes skillType) {
  return BuildRow(kAttackKinds, static_cast<std::int32_t>(skillType));
}

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::DefendSkillTypes skillTypes) {
  return BuildRow(kDefendKinds, static_cast<std::int32_t>(skillTypes));
}

std::shared_ptr<DudodSkill> SkillManager::CreateSkill(Model::PlayerSides side,
                                                      const std::shared_ptr<const Model::PlayerPetItem>& petItem) {
  if (!petItem) return nullptr;
  const auto info = petItem->GetPetObject();
  if (!info) return nullptr;
  const bool defender = side == Model::PlayerSides::DefenderSide;
  std::shared_ptr<DudodSkill> skill = defender ? CreateSkill(info->DefendSkill) : CreateSkill(info->AttackSkill);
  if (!skill) return nullptr;
  skill->Initialize(petItem, side, defender ? info->DefendCloseAreaMode : info->AttackOpenAreaMode,
                    petItem->GetSkillValue(side, 0), petItem->GetSkillPower(side, 0));
  return skill;
}

}  // namespace Vavovi::Game
