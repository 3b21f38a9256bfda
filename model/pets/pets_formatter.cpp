#include "model/pets/pets_formatter.h"

#include <vector>

#include "model/core/model_rows_io.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
namespace {

// This folder's rows, by row number of the family's table. The keys are
// fixed values that configuration data refers to: never change one.
std::vector<ModelTypeRow> PetsRows() {
  return {
    EnumRow<SkillStatusCode>(4, "fc70bc51-ce1f-49bc-94c0-3b521ea92441"),
    EnumRow<ProfessionSlots>(19, "d677d521-0873-4263-9bcc-4ca6b9e5e387"),
    EnumRow<CharacterAbilities>(20, "60d76632-465a-4947-ba30-d6394c81d320"),
    EnumRow<LevelTypes>(25, "9aa17f09-099a-4631-ba83-2f549cd5d9b4"),
    EnumRow<LevelDifficulty>(26, "44cd2f23-c919-41af-b94b-1db6574dc2e0"),
    EnumRow<CookingSlotStates>(61, "3423606a-4c3a-4761-b9fc-4a0af1f67cae"),
    EnumRow<HotpotTypes>(62, "f2b68131-cdd3-4c5b-aba8-f17214ea5276"),
    EnumRow<StickMatchPopMode>(64, "ab6a7cbb-13bf-4cf2-9152-5f053325f8ac"),
    EnumRow<PetFeatures>(67, "f242ae8c-d784-43f6-8917-39e8cebd7734"),
    EnumRow<SkillUpgradeTypes>(69, "baa5f581-fd72-4606-b11f-4c4a111a9dc0"),
    EnumRow<AttackSkillTypes>(70, "be066959-00e8-4f9f-86f0-ddc54eacf895"),
    EnumRow<DefendSkillTypes>(71, "b2f310e2-b798-44a1-904d-9e435bb8358c"),
    EnumRow<AttackAbilities>(72, "50209732-d29f-41ae-8e5e-d608607a3955"),
    EnumRow<DefendAbilities>(73, "b850edd7-f19e-4544-ad5c-8080637dea67"),
    EnumRow<ValueLevelQuality>(77, "95ad3fcd-7030-49dd-abbc-81b75f3ce040"),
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
    EnumRow<GameSystemEnum>(95, "25d06afa-40db-4223-b542-0e94dae58ec2"),
    EnumRow<LevelPlayState>(193, "b426b0c3-e36e-4ec5-8da0-a9807635980e"),
    EnumRow<PopIntent>(235, "7fd7ee62-a4e7-4683-bbd0-48061189f863"),
    EnumRow<MakeIntent>(236, "0a179075-342b-4fe7-af5c-09c014fb5167"),
  };
}

}  // namespace

void AddPetsModelTypes() {
  static bool added = false;
  if (added) return;
  const std::vector<ModelTypeRow> rows = PetsRows();
  ModelFormatter::AddTypes(rows);
  added = true;
}

}  // namespace Vavovi::Model
