#include "game/skills/skill_manager.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/foundation/type.h"
#include "game/skills/skill.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {
namespace {

// value, kind name, class ("-": no case), constructor arguments ("-": none),
// and whether the class is built yet ("pending" answers no skill until its
// kind file registers a builder; a landed kind turns its rows into "built").
constexpr const char* kGolden = R"(
ATTACK
0 None ASkill_CreateBuff | - | pending
1 CreateBuff ASkill_CreateBuff | - | pending
2 CreateWeapon ASkill_CreateWeapon | - | pending
3 PickupFoodForEnergy ASkill_PickupFoodForEnergy | - | pending
4 UseLastSkill Skill_UseLastSkill | - | pending
5 Blast ASkill_Blast | blastOption Skill (1), newDishOnePower false | pending
6 BlastCurrent ASkill_Blast | blastOption Skill (1), newDishOnePower true | pending
7 Attack - | - | none
8 AttackAll - | - | none
9 BlastAll ASkill_BlastAll | - | pending
10 BlastPenetrate ASkill_Blast | blastOption Skill_Penetration (2), newDishOnePower false | pending
11 BlastFullPenetrate ASkill_Blast | blastOption Skill_FullPenetration (3), newDishOnePower false | pending
12 BlastFullPenetrateCurrent ASkill_Blast | blastOption Skill_FullPenetration (3), newDishOnePower true | pending
13 DishToTop ASkill_DishToTop | - | pending
14 DishBesideTarget ASkill_DishBesideTarget | - | pending
15 FillEmptyPlace ASkill_FillEmptyPlace | - | pending
16 FoodFloating ASkill_FoodFloating | upper false, same false | pending
17 SameFoodFloating ASkill_FoodFloating | upper false, same true | pending
18 FoodFloatingUpper ASkill_FoodFloating | upper true, same false | pending
19 ClearStick ASkill_ClearStick | - | pending
20 CreateDishLine ASkill_MakeDish | dishType Line (1), changeType null | pending
21 CreateDishCross ASkill_MakeDish | dishType Cross (4), changeType null | pending
22 CreateDishDonutLine ASkill_MakeDish | dishType Line (1), changeType GameConfigInfo.DonutPiece | pending
23 CreateDishDonutCross ASkill_MakeDish | dishType Cross (4), changeType GameConfigInfo.DonutPiece | pending
24 CreateRainbow ASkill_MakeRainbow | - | pending
25 CreateBomb ASkill_CreateBomb | detonate false | pending
26 CreateAirDropBomb ASkill_CreateBomb | detonate true | pending
27 CreateDonut ASkill_MakeDonut | - | pending
28 CreateDonutOnDish ASkill_CreateDonutOnDish | - | pending
29 CreateBombRobot ASkill_MakeRobotBlue | - | pending
30 Pop3x3 ASkill_Pop3x3 | upper false | pending
31 Pop3x3Upper ASkill_Pop3x3 | upper true | pending
32 PopButtomRow ASkill_PopBottomRow | - | pending
33 PopFood ASkill_PopFood | - | pending
34 PopFoodBesideTarget ASkill_PopFoodBesideTarget | - | pending
35 PopFoodLine3 ASkill_PopFoodLine3 | dirType Random (0) | pending
36 PopFoodLine3Hori ASkill_PopFoodLine3 | dirType Vertical (2) | pending
37 PopFoodLine3Vert ASkill_PopFoodLine3 | dirType Horizontal (1) | pending
38 PopFoodLine3VertButtom ASkill_PopFoodLine3VertBottom | - | pending
39 PopFoodCross5 - | - | none
40 PopFoodOnDefendArea ASkill_PopFoodOnDefendArea | - | pending
41 PopFoodOnDefendAreaUp ASkill_PopFoodOnDefendAreaUp | - | pending
42 PopFoodExpandArea ASkill_PopFoodExpandArea | - | pending
43 PopFoodExpandAreaCross ASkill_PopFoodExpandAreaCross | - | pending
44 PopFoodExpandArea3x3 ASkill_PopFoodExpandArea3x3 | - | pending
45 PopSide ASkill_PopSideTarget | - | pending
46 PopStickFirstAndBoard ASkill_PopStickFirstAndBoard | blast false | pending
47 PopStickFirstAndBoardWithBlast ASkill_PopStickFirstAndBoard | blast true | pending
48 PopTarget ASkill_PopTarget | - | pending
49 PopTargetButtomUp ASkill_PopTargetButtomUp | - | pending
50 PopTargetOnDefendArea ASkill_PopTargetOnDefendArea | - | pending
51 PopThick ASkill_PopThick | blast false | pending
52 PopThickWithBlast ASkill_PopThick | blast true | pending
53 PopTopRow ASkill_PopTopRow | - | pending
54 PopObstacle ASkill_PopObstacle | - | pending
55 PopGarbageAndDownTarget ASkill_PopGarbageAndDownTarget | - | pending
56 ReplaceSameFood ASkill_ReplaceSameFood | upper false | pending
57 Shuffle ASkill_Shuffle | - | pending
58 StickFoodBack ASkill_StickFoodBack | - | pending
59 StickFoodAttack ASkill_StickFoodAttack | attackTarget false | pending
60 StickFoodAttackTarget ASkill_StickFoodAttack | attackTarget true | pending
61 UpgradeLineDish ASkill_UpgradeLineDish | - | pending
62 AbsorbSameFoodToStick ASkill_AbsorbSameFood | - | pending
63 AbsorbAllFoodToEnergy ASkill_AbsorbAllFoodToEnergy | limit true | pending
64 Heal ASkill_AddHp | maxLimit false, holyShield false | pending
65 HealWithHolyShield ASkill_AddHp | maxLimit false, holyShield true | pending
DEFEND
0 None DSkill_CreateBuff | - | pending
1 Blast DSkill_Blast | - | pending
2 CreateBuff DSkill_CreateBuff | - | pending
3 CreateWeapon DSkill_CreateWeapon | - | pending
4 PickupFoodForEnergy DSkill_PickupFoodForEnergy | - | pending
5 Shuffle DSkill_Shuffle | - | pending
6 UseLastSkill Skill_UseLastSkill | - | pending
7 CreateGarbage DSkill_CreateGarbage | - | pending
8 CreateGarbageBottom DSkill_CreateGarbageBottom | - | pending
9 CreateStone DSkill_CreateStone | - | pending
10 CreateStoneHot DSkill_CreateStoneHot | - | pending
11 CreateBubble DSkill_CreateBubble | - | pending
12 CreateGarbageBomb DSkill_CreateBombGarbage | detonate false | pending
13 CreateTianGou DSkill_CreateTianGou | - | pending
14 CreateDishStone DSkill_CreateDishStone | - | pending
15 CreateDishGarbage DSkill_CreateDishGarbage | - | pending
16 CreateDishStoneHotLine DSkill_CreateDishStoneHotLine | - | pending
17 CreateDishStoneHotCross DSkill_CreateDishStoneHotCross | - | pending
18 CreateDishBubble DSkill_CreateDishBubble | - | pending
19 CreateEggClosedOnDish DSkill_CreateEggClosedOnDish | - | pending
20 CreateStoneOnDish DSkill_CreateStoneOnDish | - | pending
21 CreateGarbageOnDish DSkill_CreateGarbageOnDish | - | pending
22 CreateBubbleOnDish DSkill_CreateBubbleOnDish | - | pending
23 CreateStoneHotOnDish DSkill_CreateStoneHotOnDish | - | pending
24 CreateStove DSkill_CreateStove | - | pending
25 CreateIce DSkill_CreateIce | - | pending
26 CreateBombRobot DSkill_CreateRobotRed | - | pending
27 CreateAirDropBomb DSkill_CreateBombGarbage | detonate true | pending
28 CreateVine DSkill_CreateVine | - | pending
29 FreezeFood DSkill_FreezeFood | - | pending
30 Lock DSkill_CreateLock | placeOption BesideTarget (12), areaMode All | pending
31 LockVertLine3 - | - | none
32 LockVertLine3Buttom - | - | none
33 LockCross5 - | - | none
34 LockOnAttackArea DSkill_CreateLockOnAttackArea | placeOption FoodUp7 (3) | pending
35 LockOnBoundary DSkill_CreateLockOnBoundary | - | pending
36 LockOnBoundaryCross DSkill_CreateLockOnBoundaryCross | - | pending
37 LockUpper DSkill_CreateLock | placeOption FoodUp4 (5), areaMode All | pending
38 LockTarget DSkill_LockTarget | - | pending
39 LockTargetOnAttackArea DSkill_LockTargetOnAttackArea | - | pending
40 LockTargetButtomUp DSkill_CreateLockOnTargetButtomUp | - | pending
41 LockSide DSkill_CreateLock | placeOption BesideTarget (12), areaMode All | pending
42 LockThick DSkill_CreateLockThick | areaMode All | pending
43 MakeFoodSmall DSkill_MakeFoodSmall | - | pending
44 ForcePushFoodToStick DSkill_ForcePushFoodToStick | - | pending
45 PickUpFood DSkill_PickupFood | - | pending
46 CreateEggClosed DSkill_CreateEgg | opened false | pending
47 CreateEggOpened DSkill_CreateEgg | opened true | pending
48 DishToBottom DSkill_DishToBottom | - | pending
49 RemoveDish DSkill_RemoveDish | all false | pending
50 RemoveLineDish DSkill_RemoveLineDish | all false | pending
51 RemoveCrossDish DSkill_RemoveCrossDish | all false | pending
52 RemoveAllDish DSkill_RemoveDish | all true | pending
53 RemoveAllLineDish DSkill_RemoveLineDish | all true | pending
54 RemoveAllCrossDish DSkill_RemoveCrossDish | all true | pending
55 DownGradeDish DSkill_DownGradeDish | - | pending
56 BlastAllOneLenghWithBubble DSkill_BlastAllBubble | - | pending
57 Heal DSkill_AddHp | maxLimit false, holyShield false | pending
58 HealWithHolyShield DSkill_AddHp | maxLimit false, holyShield true | pending
59 AbsorbAllFoodToEnergy DSkill_AbsorbAllFoodToEnergy | limit true | pending
)";

struct GoldenRow {
  std::int32_t Value;
  std::string Kind, Class, Arguments, Status;
};

std::vector<GoldenRow> Section(const std::string& name) {
  std::istringstream in(kGolden);
  std::string line;
  std::vector<GoldenRow> rows;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == "ATTACK" || line == "DEFEND") {
      inside = line == name;
      continue;
    }
    if (!inside || line.empty()) continue;
    GoldenRow row;
    std::istringstream fields(line.substr(0, line.find(" | ")));
    fields >> row.Value >> row.Kind >> row.Class;
    const auto first = line.find(" | ");
    const auto second = line.find(" | ", first + 3);
    row.Arguments = line.substr(first + 3, second - first - 3);
    row.Status = line.substr(second + 3);
    rows.push_back(row);
  }
  return rows;
}

template <class Kind>
void CheckSide(const std::string& section, std::span<const SkillKindRow> table, std::size_t size) {
  const std::vector<GoldenRow> golden = Section(section);
  ASSERT_EQ(golden.size(), size);
  ASSERT_EQ(table.size(), golden.size());
  const Vessa::Type& type = Vessa::EnumTraits<Kind>::StaticType();
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenRow& g = golden[i];
    const SkillKindRow& row = table[i];
    SCOPED_TRACE(section + " " + std::to_string(g.Value) + " " + g.Kind);
    EXPECT_EQ(g.Value, static_cast<std::int32_t>(i));
    EXPECT_EQ(row.Value, g.Value);
    const Vessa::EnumValueName* name = type.FindEnumValue(g.Value);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Name, g.Kind);
    EXPECT_EQ(row.Class.empty() ? std::string("-") : std::string(row.Class), g.Class);
    EXPECT_EQ(row.Arguments.empty() ? std::string("-") : std::string(row.Arguments), g.Arguments);
    const std::shared_ptr<DudodSkill> built = SkillManager::CreateSkill(static_cast<Kind>(g.Value));
    if (g.Status == "built") {
      EXPECT_NE(row.Build, nullptr);
      EXPECT_NE(built, nullptr);
    } else {
      EXPECT_TRUE(g.Status == "pending" || g.Status == "none") << g.Status;
      EXPECT_EQ(row.Build, nullptr);
      EXPECT_EQ(built, nullptr);
    }
  }
}

TEST(SkillManagerTest, AttackerKindsMatchTheGoldenList) {
  CheckSide<Model::AttackSkillTypes>("ATTACK", SkillManager::AttackKinds(), 66);
}

TEST(SkillManagerTest, DefenderKindsMatchTheGoldenList) {
  CheckSide<Model::DefendSkillTypes>("DEFEND", SkillManager::DefendKinds(), 60);
}

TEST(SkillManagerTest, UnknownValuesAndMissingPetsGiveNoSkill) {
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(66)), nullptr);
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(-1)), nullptr);
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::DefendSkillTypes>(60)), nullptr);
  EXPECT_EQ(SkillManager::CreateSkill(Model::PlayerSides::MySide, nullptr), nullptr);

  Model::Testing::FakeModelData data;
  auto item = std::make_shared<Model::PlayerPetItem>();
  item->Pet = Vessa::NullableString("pet.unknown");
  EXPECT_EQ(SkillManager::CreateSkill(Model::PlayerSides::DefenderSide, item), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game
