#pragma once
// model/pets' share of the model family for the family harness
// (model/core/record_conformance_test.h): the fixture that registers it and
// its records in row order, in two parts whose invariants are checked in
// files of their own (pets_record_invariants_*_test.cpp), so that no one file
// instantiates the invariants of every record. A record added to the folder
// goes at its place in one of the parts.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/pets/board_enums.h"
#include "model/pets/editable_maps.h"
#include "model/pets/game_system_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_condition_sample_test.h"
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

namespace Vavovi::Model::PetsConformance {

// The records of model/pets, in row order: the first part, then the rest.
using FirstRecords =
    std::tuple<PlayerPetItem, PlayerStickItem, PlayerCardDeck, ProfessionInfo, ProfessionAbilityInfo, LevelBasicInfo,
               LevelChallengeInfo, LevelPetSetupInfo, LevelConditionInfo, LevelSeries, MainLevelInfo, SideLevelInfo,
               ChallengeChapterInfo, LevelStats, PlayerLevelItem, PlayerStoryRewardItem, LvCondition_Empty,
               LvCondition_SystemOpen, LvCondition_CharacterLevel, LvCondition_RankValue, LvCondition_RankLevel,
               LvCondition_TimesHotpotObtain, LvCondition_TimesHotpotGrab, LvCondition_TimesHotpotCook,
               LvCondition_TimesBigHotpotObtain, LvCondition_TimesBigHotpotGrab>;
using LaterRecords =
    std::tuple<LvCondition_TimesBattle, LvCondition_TimesBattleWin, LvCondition_TimesBattleWinStar3, LvCondition_PetObtain,
               LvCondition_PetLevelReach, LvCondition_PetsObtain, LvCondition_PetsRareObtain, LvCondition_PetsEpicObtain,
               LvCondition_PetsLegendObtain, LvCondition_PetsMaxLevel, LvCondition_PetsEquip, HotpotInfo, CookingSlotItem,
               StickInfo, PetInfo, PetFeatureItem, SkillUpgradeInfo, AttackAbilityInfo, DefendAbilityInfo, ValueLevelUpInfo,
               ValueRangeInfo, EditablePieceInfo, EditablePieceLevelUpInfo, EditablePieceItem, EditableMapInfo,
               GameSystemConfig>;
using Records = decltype(std::tuple_cat(std::declval<FirstRecords>(), std::declval<LaterRecords>()));

// Named, not in an unnamed namespace: the tests of one suite are in several
// files, and GoogleTest wants one fixture class for a suite.
class PetsFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AddPetsModelTypes();
    ModelFormatter();
  }
};

}  // namespace Vavovi::Model::PetsConformance
