/*
 * Checks the skill factory against a list written out by hand, so that a kind can't change its
 * number, name, class text or arguments unnoticed. Section parses one side of the list into rows,
 * and CheckSide walks those rows beside the factory's table, the reflected enum names and the
 * builder array, then asks the factory for each kind. Because the list is kept apart from the
 * tables, an intended change has to be made in both places. A last test covers inputs that must
 * give no skill.
 */
#include "game/skills/skill_manager.h"

#include <array>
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
// and whether the value has a class ("kind": the factory must build it) or
// no case ("none": it builds nothing). Each group's tests check the classes
// its builders make.
constexpr const char* kGolden = R"(
ATTACK
0 None ASkill_CreateBuff | - | kind
1 CreateBuff ASkill_CreateBuff | - | kind
2 CreateWeapon ASkill_CreateWeapon | - | kind
3 PickupFoodForEnergy ASkill_PickupFoodForEnergy | - | kind
4 UseLastSkill Skill_UseLastSkill | - | kind
5 Blast ASkill_Blast | blastOption Skill (1), newDishOnePower false | kind
6 BlastCurrent ASkill_Blast | blastOption Skill (1), newDishOnePower true | kind
7 Attack - | - | none
8 AttackAll - | - | none
9 BlastAll ASkill_BlastAll | - | kind
10 BlastPenetrate ASkill_Blast | blastOption Skill_Penetration (2), newDishOnePower false | kind
11 BlastFullPenetrate ASkill_Blast | blastOption Skill_FullPenetration (3), newDishOnePower false | kind
12 BlastFullPenetrateCurrent ASkill_Blast | blastOption Skill_FullPenetration (3), newDishOnePower true | kind
13 DishToTop ASkill_DishToTop | - | kind
14 DishBesideTarget ASkill_DishBesideTarget | - | kind
15 FillEmptyPlace ASkill_FillEmptyPlace | - | kind
16 FoodFloating ASkill_FoodFloating | upper false, same false | kind
17 SameFoodFloating ASkill_FoodFloating | upper false, same true | kind
18 FoodFloatingUpper ASkill_FoodFloating | upper true, same false | kind
19 ClearStick ASkill_ClearStick | - | kind
20 CreateDishLine ASkill_MakeDish | dishType Line (1), changeType null | kind
21 CreateDishCross ASkill_MakeDish | dishType Cross (4), changeType null | kind
22 CreateDishDonutLine ASkill_MakeDish | dishType Line (1), changeType GameConfigInfo.DonutPiece | kind
23 CreateDishDonutCross ASkill_MakeDish | dishType Cross (4), changeType GameConfigInfo.DonutPiece | kind
24 CreateRainbow ASkill_MakeRainbow | - | kind
25 CreateBomb ASkill_CreateBomb | detonate false | kind
26 CreateAirDropBomb ASkill_CreateBomb | detonate true | kind
27 CreateDonut ASkill_MakeDonut | - | kind
28 CreateDonutOnDish ASkill_CreateDonutOnDish | - | kind
29 CreateBombRobot ASkill_MakeRobotBlue | - | kind
30 Pop3x3 ASkill_Pop3x3 | upper false | kind
31 Pop3x3Upper ASkill_Pop3x3 | upper true | kind
32 PopButtomRow ASkill_PopBottomRow | - | kind
33 PopFood ASkill_PopFood | - | kind
34 PopFoodBesideTarget ASkill_PopFoodBesideTarget | - | kind
35 PopFoodLine3 ASkill_PopFoodLine3 | dirType Random (0) | kind
36 PopFoodLine3Hori ASkill_PopFoodLine3 | dirType Vertical (2) | kind
37 PopFoodLine3Vert ASkill_PopFoodLine3 | dirType Horizontal (1) | kind
38 PopFoodLine3VertButtom ASkill_PopFoodLine3VertBottom | - | kind
39 PopFoodCross5 - | - | none
40 PopFoodOnDefendArea ASkill_PopFoodOnDefendArea | - | kind
41 PopFoodOnDefendAreaUp ASkill_PopFoodOnDefendAreaUp | - | kind
42 PopFoodExpandArea ASkill_PopFoodExpandArea | - | kind
43 PopFoodExpandAreaCross ASkill_PopFoodExpandAreaCross | - | kind
44 PopFoodExpandArea3x3 ASkill_PopFoodExpandArea3x3 | - | kind
45 PopSide ASkill_PopSideTarget | - | kind
46 PopStickFirstAndBoard ASkill_PopStickFirstAndBoard | blast false | kind
47 PopStickFirstAndBoardWithBlast ASkill_PopStickFirstAndBoard | blast true | kind
48 PopTarget ASkill_PopTarget | - | kind
49 PopTargetButtomUp ASkill_PopTargetButtomUp | - | kind
50 PopTargetOnDefendArea ASkill_PopTargetOnDefendArea | - | kind
51 PopThick ASkill_PopThick | blast false | kind
52 PopThickWithBlast ASkill_PopThick | blast true | kind
53 PopTopRow ASkill_PopTopRow | - | kind
54 PopObstacle ASkill_PopObstacle | - | kind
55 PopGarbageAndDownTarget ASkill_PopGarbageAndDownTarget | - | kind
56 ReplaceSameFood ASkill_ReplaceSameFood | upper false | kind
57 Shuffle ASkill_Shuffle | - | kind
58 StickFoodBack ASkill_StickFoodBack | - | kind
59 StickFoodAttack ASkill_StickFoodAttack | attackTarget false | kind
60 StickFoodAttackTarget ASkill_StickFoodAttack | attackTarget true | kind
61 UpgradeLineDish ASkill_UpgradeLineDish | - | kind
62 AbsorbSameFoodToStick ASkill_AbsorbSameFood | - | kind
63 AbsorbAllFoodToEnergy ASkill_AbsorbAllFoodToEnergy | limit true | kind
64 Heal ASkill_AddHp | maxLimit false, holyShield false | kind
65 HealWithHolyShield ASkill_AddHp | maxLimit false, holyShield true | kind
DEFEND
0 None DSkill_CreateBuff | - | kind
1 Blast DSkill_Blast | - | kind
2 CreateBuff DSkill_CreateBuff | - | kind
3 CreateWeapon DSkill_CreateWeapon | - | kind
4 PickupFoodForEnergy DSkill_PickupFoodForEnergy | - | kind
5 Shuffle DSkill_Shuffle | - | kind
6 UseLastSkill Skill_UseLastSkill | - | kind
7 CreateGarbage DSkill_CreateGarbage | - | kind
8 CreateGarbageBottom DSkill_CreateGarbageBottom | - | kind
9 CreateStone DSkill_CreateStone | - | kind
10 CreateStoneHot DSkill_CreateStoneHot | - | kind
11 CreateBubble DSkill_CreateBubble | - | kind
12 CreateGarbageBomb DSkill_CreateBombGarbage | detonate false | kind
13 CreateTianGou DSkill_CreateTianGou | - | kind
14 CreateDishStone DSkill_CreateDishStone | - | kind
15 CreateDishGarbage DSkill_CreateDishGarbage | - | kind
16 CreateDishStoneHotLine DSkill_CreateDishStoneHotLine | - | kind
17 CreateDishStoneHotCross DSkill_CreateDishStoneHotCross | - | kind
18 CreateDishBubble DSkill_CreateDishBubble | - | kind
19 CreateEggClosedOnDish DSkill_CreateEggClosedOnDish | - | kind
20 CreateStoneOnDish DSkill_CreateStoneOnDish | - | kind
21 CreateGarbageOnDish DSkill_CreateGarbageOnDish | - | kind
22 CreateBubbleOnDish DSkill_CreateBubbleOnDish | - | kind
23 CreateStoneHotOnDish DSkill_CreateStoneHotOnDish | - | kind
24 CreateStove DSkill_CreateStove | - | kind
25 CreateIce DSkill_CreateIce | - | kind
26 CreateBombRobot DSkill_CreateRobotRed | - | kind
27 CreateAirDropBomb DSkill_CreateBombGarbage | detonate true | kind
28 CreateVine DSkill_CreateVine | - | kind
29 FreezeFood DSkill_FreezeFood | - | kind
30 Lock DSkill_CreateLock | placeOption BesideTarget (12), areaMode All | kind
31 LockVertLine3 - | - | none
32 LockVertLine3Buttom - | - | none
33 LockCross5 - | - | none
34 LockOnAttackArea DSkill_CreateLockOnAttackArea | placeOption FoodUp7 (3) | kind
35 LockOnBoundary DSkill_CreateLockOnBoundary | - | kind
36 LockOnBoundaryCross DSkill_CreateLockOnBoundaryCross | - | kind
37 LockUpper DSkill_CreateLock | placeOption FoodUp4 (5), areaMode All | kind
38 LockTarget DSkill_LockTarget | - | kind
39 LockTargetOnAttackArea DSkill_LockTargetOnAttackArea | - | kind
40 LockTargetButtomUp DSkill_CreateLockOnTargetButtomUp | - | kind
41 LockSide DSkill_CreateLock | placeOption BesideTarget (12), areaMode All | kind
42 LockThick DSkill_CreateLockThick | areaMode All | kind
43 MakeFoodSmall DSkill_MakeFoodSmall | - | kind
44 ForcePushFoodToStick DSkill_ForcePushFoodToStick | - | kind
45 PickUpFood DSkill_PickupFood | - | kind
46 CreateEggClosed DSkill_CreateEgg | opened false | kind
47 CreateEggOpened DSkill_CreateEgg | opened true | kind
48 DishToBottom DSkill_DishToBottom | - | kind
49 RemoveDish DSkill_RemoveDish | all false | kind
50 RemoveLineDish DSkill_RemoveLineDish | all false | kind
51 RemoveCrossDish DSkill_RemoveCrossDish | all false | kind
52 RemoveAllDish DSkill_RemoveDish | all true | kind
53 RemoveAllLineDish DSkill_RemoveLineDish | all true | kind
54 RemoveAllCrossDish DSkill_RemoveCrossDish | all true | kind
55 DownGradeDish DSkill_DownGradeDish | - | kind
56 BlastAllOneLenghWithBubble DSkill_BlastAllBubble | - | kind
57 Heal DSkill_AddHp | maxLimit false, holyShield false | kind
58 HealWithHolyShield DSkill_AddHp | maxLimit false, holyShield true | kind
59 AbsorbAllFoodToEnergy DSkill_AbsorbAllFoodToEnergy | limit true | kind
)";

// One parsed line of the list. Everything but the value stays text, with "-" kept as written, so
// the comparison has to turn the table's empty strings into "-" first.
struct GoldenRow {
  std::int32_t Value;
  std::string Kind, Class, Arguments, Status;
};

// Returns the rows under one heading in the order they are written; CheckSide relies on that order
// when it matches them by position. An unknown name gives an empty vector, which the size check
// then reports.
std::vector<GoldenRow> Section(const std::string& name) {
  std::istringstream in(kGolden);
  std::string line;
  std::vector<GoldenRow> rows;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == "ATTACK" || line == "DEFEND") {
      // Each heading sets the flag anew, so reading ATTACK stops at the DEFEND line. The heading
      // itself is never parsed as a row.
      inside = line == name;
      continue;
    }
    // The raw string starts with a line break, so its first line is empty; it and the rows of the
    // other side are skipped here.
    if (!inside || line.empty()) continue;
    GoldenRow row;
    // Value, kind and class are split at white space, so none of them may contain a blank. The
    // arguments often do, as in "upper false, same true", and are therefore cut out by the
    // separators below.
    std::istringstream fields(line.substr(0, line.find(" | ")));
    fields >> row.Value >> row.Kind >> row.Class;
    const auto first = line.find(" | ");
    // The separator is three characters long, hence the 3s. In "7 Attack - | - | none" the first
    // one is at 10 and the second at 14, so the arguments are the 14 - 10 - 3 = 1 character at 13,
    // "-", and the status starts at 17, "none". A row needs both separators for these positions to
    // hold.
    const auto second = line.find(" | ", first + 3);
    row.Arguments = line.substr(first + 3, second - first - 3);
    row.Status = line.substr(second + 3);
    rows.push_back(row);
  }
  return rows;
}

// Kind has to be named by the caller, since no parameter mentions it; it selects both the
// reflected enum and the CreateSkill overload. N is deduced from the builder array.
template <class Kind, std::size_t N>
void CheckSide(const std::string& section, std::span<const SkillKindRow> table,
               const std::array<SkillKindBuilders::Builder, N>& builders, std::size_t size) {
  const std::vector<GoldenRow> golden = Section(section);
  // The size is passed in as a number of its own, so a row dropped from both the list and the
  // table is still noticed. These are ASSERTs because the loop indexes the table by the list's
  // position and must not run when the lengths differ.
  ASSERT_EQ(golden.size(), size);
  ASSERT_EQ(table.size(), golden.size());
  const Vessa::Type& type = Vessa::EnumTraits<Kind>::StaticType();
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenRow& g = golden[i];
    const SkillKindRow& row = table[i];
    // Adds section, value and kind name to any failure in this pass of the loop; the expectations
    // alone would not say which row was wrong.
    SCOPED_TRACE(section + " " + std::to_string(g.Value) + " " + g.Kind);
    // The list must run from 0 without gaps or duplicates. Together with the next check this ties
    // the table's position to its value, which is what allows a kind number to be used as an
    // index.
    EXPECT_EQ(g.Value, static_cast<std::int32_t>(i));
    EXPECT_EQ(row.Value, g.Value);
    const Vessa::EnumValueName* name = type.FindEnumValue(g.Value);
    // Stops here when the enumeration has no such value, because the next line reads through the
    // pointer.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Name, g.Kind);
    // A row without a case has an empty class in the table but "-" in the list, so the empty
    // string is translated before comparing; the arguments are handled the same way.
    EXPECT_EQ(row.Class.empty() ? std::string("-") : std::string(row.Class), g.Class);
    EXPECT_EQ(row.Arguments.empty() ? std::string("-") : std::string(row.Arguments), g.Arguments);
    // Goes through the public factory and not through the builder directly, so the range check and
    // the null slot are exercised too.
    const std::shared_ptr<DudodSkill> built = SkillManager::CreateSkill(static_cast<Kind>(g.Value));
    // Looked at apart from the built skill, to tell a missing registration from a builder that is
    // there but returns null.
    const bool registered = builders[i] != nullptr;
    if (g.Status == "kind") {
      EXPECT_TRUE(registered);
      EXPECT_NE(built, nullptr);
    } else {
      // Any status other than "kind" lands here, so a misspelt one fails instead of passing as
      // "none".
      EXPECT_EQ(g.Status, "none");
      EXPECT_FALSE(registered);
      EXPECT_EQ(built, nullptr);
    }
  }
}

TEST(SkillManagerTest, AttackerKindsMatchTheGoldenList) {
  // The 66 stands for values 0 to 65. Adding an attack kind means changing this number, the list,
  // the factory's table and the size of the builder array together.
  CheckSide<Model::AttackSkillTypes>("ATTACK", SkillManager::AttackKinds(), SkillManager::Builders().Attack, 66);
}

TEST(SkillManagerTest, DefenderKindsMatchTheGoldenList) {
  // Values 0 to 59. The three without a case, 31 to 33, count as rows as well.
  CheckSide<Model::DefendSkillTypes>("DEFEND", SkillManager::DefendKinds(), SkillManager::Builders().Defend, 60);
}

TEST(SkillManagerTest, UnknownValuesAndMissingPetsGiveNoSkill) {
  // 66 is the first attack value past the table, as 65 is the last row; 60 plays the same part for
  // the defenders below. Both would read beyond the builder array if the range test were off by
  // one.
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(66)), nullptr);
  // Enum values can hold negative numbers after a cast, so the lower bound is checked as well.
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(-1)), nullptr);
  EXPECT_EQ(SkillManager::CreateSkill(static_cast<Model::DefendSkillTypes>(60)), nullptr);
  // With no item there is nothing to look up, and the factory has to return before touching the
  // pointer.
  EXPECT_EQ(SkillManager::CreateSkill(Model::PlayerSides::MySide, nullptr), nullptr);

  Model::Testing::FakeModelData data;
  auto item = std::make_shared<Model::PlayerPetItem>();
  // Here the item exists but names a pet that should not be found, so the call gets past the null
  // item test and has to stop at the missing pet configuration.
  item->Pet = Vessa::NullableString("pet.unknown");
  EXPECT_EQ(SkillManager::CreateSkill(Model::PlayerSides::DefenderSide, item), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game
