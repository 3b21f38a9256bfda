// model/pets' share of the model family checked by the family harness
// (model/core/record_conformance_test.h) against the golden tables: its
// rows, its enumerations' value names, its records' fields and the record
// invariants. A record added to the folder is covered by listing it in
// PetsRecords and its fields in testdata/pets_fields.txt.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/pets/board_enums.h"
#include "model/pets/editable_maps.h"
#include "model/pets/game_system_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/level_stats.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "model/pets/pet_enums.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<LevelCondition> {
  static std::shared_ptr<LevelCondition> Make(int seed) {
    auto condition = std::make_shared<LvCondition_TimesBattle>();
    condition->Times = seed;
    return condition;
  }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::Model {
namespace {

using namespace Conformance;

// Every record of model/pets, in row order.
using PetsRecords =
    std::tuple<PlayerPetItem, PlayerStickItem, PlayerCardDeck, ProfessionInfo, ProfessionAbilityInfo, LevelBasicInfo, LevelChallengeInfo, LevelPetSetupInfo, LevelConditionInfo, LevelSeries, MainLevelInfo, SideLevelInfo, ChallengeChapterInfo, LevelStats, PlayerLevelItem, PlayerStoryRewardItem, LvCondition_Empty, LvCondition_SystemOpen, LvCondition_CharacterLevel, LvCondition_RankValue, LvCondition_RankLevel, LvCondition_TimesHotpotObtain, LvCondition_TimesHotpotGrab, LvCondition_TimesHotpotCook, LvCondition_TimesBigHotpotObtain, LvCondition_TimesBigHotpotGrab, LvCondition_TimesBattle, LvCondition_TimesBattleWin, LvCondition_TimesBattleWinStar3, LvCondition_PetObtain, LvCondition_PetLevelReach, LvCondition_PetsObtain, LvCondition_PetsRareObtain, LvCondition_PetsEpicObtain, LvCondition_PetsLegendObtain, LvCondition_PetsMaxLevel, LvCondition_PetsEquip, HotpotInfo, CookingSlotItem, StickInfo, PetInfo, PetFeatureItem, SkillUpgradeInfo, AttackAbilityInfo, DefendAbilityInfo, ValueLevelUpInfo, ValueRangeInfo, EditablePieceInfo, EditablePieceLevelUpInfo, EditablePieceItem, EditableMapInfo, GameSystemConfig>;

class PetsFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AddPetsModelTypes();
    ModelFormatter();
  }
};

MODEL_FOLDER_CONFORMANCE_TESTS(PetsFamily, "pets", PetsRecords, std::string(MODEL_PETS_TESTDATA) + "/pets_fields.txt",
                               std::string(MODEL_PETS_TESTDATA) + "/pets_enums.txt")

// The rows of this folder and of model/core arrive separately and are
// registered interleaved by row number.
TEST_F(PetsFamily, RowsAddedByTheFolderAreMergedInRowOrder) {
  std::vector<std::string> names;
  for (const auto& info : ModelFormatter::Family()->TypeInfos()) names.push_back(ShortName(info->Type()));
  ASSERT_GE(names.size(), 5u);
  // Rows 3 (core), 4 (here), 5 (core).
  EXPECT_EQ(names[2], "KickedReasons");
  EXPECT_EQ(names[3], "SkillStatusCode");
  EXPECT_EQ(names[4], "CardStick");
  EXPECT_NO_THROW(AddPetsModelTypes()) << "a second call does nothing";
}

TEST(SkillStatusCodes, CountAsCastOnlyOnSuccessAndTheCodesAboveOtherSkillCasting) {
  const std::pair<SkillStatusCode, bool> cases[] = {
      {SkillStatusCode::None, false},          {SkillStatusCode::Success, true},
      {SkillStatusCode::CanNotUse, false},     {SkillStatusCode::SkillNotExsit, false},
      {SkillStatusCode::OtherSkillCasting, false}, {SkillStatusCode::AtLeastOneFoodOnStick, true},
      {SkillStatusCode::NoTarget, true},       {SkillStatusCode::StickIsEmpty, true},
      {SkillStatusCode::BuffIsFull, false},
  };
  for (const auto& [code, counts] : cases) EXPECT_EQ(CountsAsCast(code), counts) << static_cast<int>(code);
}

}  // namespace
}  // namespace Vavovi::Model
