/*
 * Supplies this folder's part of the family's type table and of its cache rebuilding. A private
 * function builds the rows, each tying a C++ type to a row number and a fixed key, and the single
 * public function passes them to ModelFormatter in one call and then registers four steps that
 * rebuild lookup tables held by the record classes themselves. A static flag makes the whole
 * registration happen once per process. It has to run before the ModelFormatter is constructed,
 * because the formatter takes its types from what has been added by then.
 */
#include "model/pets/pets_formatter.h"

#include <vector>

#include "model/core/model.h"
#include "model/core/model_rows_io.h"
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
#include "model/pets/pet_enums.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/record_enums.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Model {
namespace {

// This folder's rows, by row number of the family's table. The keys are
// fixed values that configuration data refers to: never change one.
std::vector<ModelTypeRow> PetsRows() {
  // The number is a place in a table shared with other folders, so the gaps are deliberate: 4 is
  // followed by 14, 31 by 33 and 56 by 59. The conformance test expects row 4 to land between rows
  // 3 and 5 of model/core. A new type needs a number and a key that no other row of the family
  // uses, not merely none in this list. RecordRow is for classes with fields and EnumRow for
  // enumerations. The records also stand in this order in the tuples of pets_conformance_test.h,
  // so a new record has to be entered there as well.
  return {
    EnumRow<SkillStatusCode>(4, "fc70bc51-ce1f-49bc-94c0-3b521ea92441"),
    RecordRow<PlayerPetItem>(14, "5bd09c9e-07f3-49f8-bedb-c1da38235f93"),
    RecordRow<PlayerStickItem>(15, "2f556f0f-cadf-420f-a388-b7a7e6cd9187"),
    RecordRow<PlayerCardDeck>(16, "640f81fb-ff85-4b61-bfa6-1d116557d68b"),
    RecordRow<ProfessionInfo>(17, "8a3b915b-3a3c-4338-a2b3-d2f891019ae2"),
    RecordRow<ProfessionAbilityInfo>(18, "0cc0bc89-7d4f-4af8-b61f-a86927577a22"),
    EnumRow<ProfessionSlots>(19, "d677d521-0873-4263-9bcc-4ca6b9e5e387"),
    EnumRow<CharacterAbilities>(20, "60d76632-465a-4947-ba30-d6394c81d320"),
    RecordRow<LevelBasicInfo>(21, "3fb003b6-def3-4e59-b8a7-5057d5d6c263"),
    RecordRow<LevelChallengeInfo>(22, "d8d0782e-9853-4850-a741-84d91703e37d"),
    RecordRow<LevelPetSetupInfo>(23, "e1ea9a45-8caf-414f-a3df-ed02e2f94bcc"),
    RecordRow<LevelConditionInfo>(24, "0685cce1-73fa-432f-aab0-d7c2e6f97891"),
    EnumRow<LevelTypes>(25, "9aa17f09-099a-4631-ba83-2f549cd5d9b4"),
    EnumRow<LevelDifficulty>(26, "44cd2f23-c919-41af-b94b-1db6574dc2e0"),
    EnumRow<LevelHeroMode>(27, "f51fed2e-ee0d-47ea-9a64-cb15b849ab26"),
    RecordRow<LevelSeries>(28, "c6f4441f-f830-40e0-ae6e-cf637e73e8fe"),
    RecordRow<MainLevelInfo>(29, "9df0b9b3-70ff-459f-8900-af9e93b66c22"),
    RecordRow<SideLevelInfo>(30, "46e31202-3afa-42e9-8677-892d677c611e"),
    RecordRow<ChallengeChapterInfo>(31, "b301f814-05b6-42c4-817d-4498a3eac30b"),
    RecordRow<LevelStats>(33, "6f6a7e5c-0479-4ac3-89f3-3bbccbe0c0a3"),
    RecordRow<PlayerLevelItem>(34, "8b3dcdde-e321-4904-9b31-c00d99dbdab0"),
    RecordRow<PlayerStoryRewardItem>(35, "7c465f9f-e88c-4a17-ad7c-bd99e527ca45"),
    RecordRow<LvCondition_Empty>(36, "659f1036-7c20-484e-925d-90b86d389de0"),
    RecordRow<LvCondition_SystemOpen>(37, "e40f9e03-3a37-4e2e-91bc-c74a1d558f21"),
    RecordRow<LvCondition_CharacterLevel>(38, "468ec70d-5f20-42aa-a256-e980ea309961"),
    RecordRow<LvCondition_RankValue>(39, "48498baa-d97f-418f-aab0-ae8284d8d3ad"),
    RecordRow<LvCondition_RankLevel>(40, "d25438fc-7021-45e5-b54d-7da1c8a7bc74"),
    RecordRow<LvCondition_TimesHotpotObtain>(41, "ed91902f-87bd-4061-9278-8ac054a6302e"),
    RecordRow<LvCondition_TimesHotpotGrab>(42, "795093b1-18ac-49c2-91ec-ee99cec04f94"),
    RecordRow<LvCondition_TimesHotpotCook>(43, "33318a61-311b-4179-8d7b-4f0d5873de55"),
    RecordRow<LvCondition_TimesBigHotpotObtain>(44, "48a05525-ee27-4fd3-b9dc-4f686952f3ab"),
    RecordRow<LvCondition_TimesBigHotpotGrab>(45, "85bc9232-9c74-403d-bba7-33e595327cb7"),
    RecordRow<LvCondition_TimesBattle>(46, "4b740215-3cf7-40d5-b205-8c8dc0bd6534"),
    RecordRow<LvCondition_TimesBattleWin>(47, "858ddaca-d48e-4272-a0ab-b8017a43a727"),
    RecordRow<LvCondition_TimesBattleWinStar3>(48, "8c4ac73c-562b-4e74-b998-2000611054f0"),
    RecordRow<LvCondition_PetObtain>(49, "564121e0-6cef-42e4-8819-23dc1ff6a7f7"),
    RecordRow<LvCondition_PetLevelReach>(50, "6195ced5-1183-400a-9191-f70464b7b347"),
    RecordRow<LvCondition_PetsObtain>(51, "a2db84be-71c9-4136-abe6-6a02dc3bae79"),
    RecordRow<LvCondition_PetsRareObtain>(52, "76a0f2bb-a711-43be-a1b0-dad4d34e96a3"),
    RecordRow<LvCondition_PetsEpicObtain>(53, "28fb3db6-8344-4758-a92f-fc4f91a7ea86"),
    RecordRow<LvCondition_PetsLegendObtain>(54, "0251b37e-f291-4cd0-aab2-ee08fe387654"),
    RecordRow<LvCondition_PetsMaxLevel>(55, "adc1b7fa-1fe5-4ff9-a9eb-6e5c55b634fe"),
    RecordRow<LvCondition_PetsEquip>(56, "3fd8e01a-077b-4b6a-b4a4-c33fe96beed2"),
    RecordRow<HotpotInfo>(59, "ac33e5ab-cd03-452c-93ba-22e751f1e234"),
    RecordRow<CookingSlotItem>(60, "5d2c047a-9372-4efc-ad7c-1c1cadb2155b"),
    EnumRow<CookingSlotStates>(61, "3423606a-4c3a-4761-b9fc-4a0af1f67cae"),
    EnumRow<HotpotTypes>(62, "f2b68131-cdd3-4c5b-aba8-f17214ea5276"),
    RecordRow<StickInfo>(63, "3cec881e-dd03-479a-a253-75e072497ab7"),
    EnumRow<StickMatchPopMode>(64, "ab6a7cbb-13bf-4cf2-9152-5f053325f8ac"),
    RecordRow<PetInfo>(65, "dc338376-e620-4555-a2bd-4c0a4b54d3da"),
    RecordRow<PetFeatureItem>(66, "5f91dead-91d2-4960-a3dd-9e2580707ffa"),
    EnumRow<PetFeatures>(67, "f242ae8c-d784-43f6-8917-39e8cebd7734"),
    RecordRow<SkillUpgradeInfo>(68, "6f1cda16-e30f-4580-8037-75876515d6e6"),
    EnumRow<SkillUpgradeTypes>(69, "baa5f581-fd72-4606-b11f-4c4a111a9dc0"),
    EnumRow<AttackSkillTypes>(70, "be066959-00e8-4f9f-86f0-ddc54eacf895"),
    EnumRow<DefendSkillTypes>(71, "b2f310e2-b798-44a1-904d-9e435bb8358c"),
    EnumRow<AttackAbilities>(72, "50209732-d29f-41ae-8e5e-d608607a3955"),
    EnumRow<DefendAbilities>(73, "b850edd7-f19e-4544-ad5c-8080637dea67"),
    RecordRow<AttackAbilityInfo>(74, "79ac8846-c795-4c69-a5eb-c2cb44d98fbe"),
    RecordRow<DefendAbilityInfo>(75, "d9f475b3-e829-4e57-a259-c89daa6a798f"),
    RecordRow<ValueLevelUpInfo>(76, "c09e4582-da4e-458a-9cfe-1390b8f66e6e"),
    EnumRow<ValueLevelQuality>(77, "95ad3fcd-7030-49dd-abbc-81b75f3ce040"),
    RecordRow<ValueRangeInfo>(78, "682f4685-cf17-4bf5-8c2d-b1307f6a41b7"),
    EnumRow<SkillIcons>(79, "38cbab4c-4a64-46cf-a8b5-f9eea47d32c4"),
    EnumRow<PlayerSides>(80, "6d6ca54a-af93-4a85-b5cf-90f5e9965e18"),
    EnumRow<BattleSides>(81, "6375e43e-15d7-452e-9d76-e9692a121159"),
    EnumRow<DamageModes>(82, "de684fee-0cea-4be7-ad2d-8f164e385b70"),
    EnumRow<PetFoodType>(83, "8af6aae6-c5bd-436e-9adb-53739cf384da"),
    EnumRow<CardSeries>(84, "04f3db74-07fa-4e14-8dc5-cac0d894722f"),
    EnumRow<AreaModes>(85, "ef6e9349-45b3-4c7e-9676-64af0306355b"),
    EnumRow<SkillOpenAreaMode>(86, "4a579d6e-e450-4bab-a72b-bd033692ef05"),
    EnumRow<CardProfession>(87, "1bd1257f-7141-4f8f-b7d2-a440ac5ce312"),
    EnumRow<PieceFindOptions>(88, "ccc94363-320c-4f66-9184-68c4c3f69511"),
    EnumRow<CardUnlockMode>(89, "3c44dd63-fff5-41fe-873e-5967f220372d"),
    EnumRow<GamePlayResult>(90, "cbc52a58-9eb0-454f-93db-d56746a217f3"),
    RecordRow<EditablePieceInfo>(91, "bedc74f4-4282-495a-a7eb-18c055158d36"),
    RecordRow<EditablePieceLevelUpInfo>(92, "f02c7d20-a598-4d14-9eec-dc784f2bf0fd"),
    RecordRow<EditablePieceItem>(93, "b2fff326-6d0c-4088-a364-bb56d9bc2e42"),
    RecordRow<EditableMapInfo>(94, "12618d49-4720-4481-9200-206fb3e75064"),
    EnumRow<GameSystemEnum>(95, "25d06afa-40db-4223-b542-0e94dae58ec2"),
    EnumRow<GameModeEnum>(96, "3557a479-8a24-46b2-8310-82a789135a5c"),
    RecordRow<GameSystemConfig>(97, "c64d0645-7b09-43f8-946b-bf4ecaf7b298"),
    EnumRow<LevelPlayState>(193, "b426b0c3-e36e-4ec5-8da0-a9807635980e"),
    EnumRow<PopIntent>(235, "7fd7ee62-a4e7-4683-bbd0-48061189f863"),
    EnumRow<MakeIntent>(236, "0a179075-342b-4fe7-af5c-09c014fb5167"),
  };
}

}  // namespace

void AddPetsModelTypes() {
  // The flag lives as long as the process, so the number of callers does not matter. The early
  // return comes before AddTypes is reached, which is why a repeated call does nothing even after
  // the ModelFormatter exists, when adding types would be an error. Test suites depend on this,
  // since each one makes the call in its own set-up. The flag is a plain bool with no lock, so the
  // calls belong to single-threaded start-up.
  static bool added = false;
  if (added) return;
  const std::vector<ModelTypeRow> rows = PetsRows();
  ModelFormatter::AddTypes(rows);
  // Set only once AddTypes has returned. If AddTypes throws because the formatter has already been
  // constructed, the flag stays false and no cache step has been registered, so the next call
  // makes the full attempt again and reports the same error instead of passing silently.
  added = true;
  // Nothing is rebuilt here: each lambda only stores a call for the model to make later, when
  // there are records to build from. The lambdas capture nothing, because CreateCache is static
  // and fills tables that belong to the class, so they hold no reference that could expire. A
  // record class that gains such a table needs its own ModelCacheStep value and a registration
  // here, or its table is not refreshed by these steps.
  Model::RegisterCacheStep(ModelCacheStep::LevelSeries, [] { LevelSeries::CreateCache(); });
  Model::RegisterCacheStep(ModelCacheStep::ChallengeChapterInfo, [] { ChallengeChapterInfo::CreateCache(); });
  Model::RegisterCacheStep(ModelCacheStep::PetInfo, [] { PetInfo::CreateCache(); });
  Model::RegisterCacheStep(ModelCacheStep::ProfessionInfo, [] { ProfessionInfo::CreateCache(); });
}

}  // namespace Vavovi::Model
