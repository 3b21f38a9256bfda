/*
 * Registers the polymorphic quest classes as two type families, one for the client and one for the
 * server. Each family has a fixed table of rows that ties a class to a number and a text key.
 * Initialize hands its table, with the family's key, name and marker type, to ModelFormatter, and
 * keeps the result in a state object that lives as long as the process. Family then only reads
 * that state, so Initialize has to run before the result is of use.
 */
#include "model/quests/condition_formatters.h"

#include <string>
#include <vector>

#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"
#include "model/quests/client_conditions.h"
#include "model/quests/quest_completions.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/server_conditions.h"

namespace Vavovi::Model {

// The markers are defined as abstract because their constructors are deleted and no object of them
// can exist. Each name repeats the FamilyName constant of its formatter in the header, so the two
// must change together.
VESSA_DEFINE_ABSTRACT_TYPE(ModelClient, "Vavovi.Model.ModelClient", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(ModelServer, "Vavovi.Model.ModelServer", nullptr)

namespace {

// The class cannot be deduced from the arguments, so each row spells it out, and a removed or
// renamed class stops the build instead of leaving a stale row. The number and key are written by
// hand: give a new class a number and a key that no other row in its table uses.
template <class T>
ModelTypeRow Row(std::int32_t row, std::string_view key) {
  return RecordRow<T>(row, key);
}

// The keys are fixed values: the texts of the condition kinds are stored
// under them. Never change one.
const std::vector<ModelTypeRow>& ClientRows() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid. The numbers 1 to 23 follow the order in which client_conditions.h declares the kinds. A
  // new kind needs a row here as well as its declaration.
  static const std::vector<ModelTypeRow> rows = {
      Row<ClientCondition_PopAnyPiece>(1, "05e2cc6f-c473-4f46-b41f-24416fb38445"),
      Row<ClientCondition_PopFood>(2, "8168d71b-6f48-4ba3-9238-6a231fdb1f7f"),
      Row<ClientCondition_PopTower>(3, "ce971ab5-72a1-4f0c-b3de-49e38cee468d"),
      Row<ClientCondition_PopObstacle>(4, "a7f767da-7c42-49ce-876f-1f8af5aefd40"),
      Row<ClientCondition_PopBoss>(5, "c1045aaf-b6b4-43cf-9c59-6a6f5b71c16d"),
      Row<ClientCondition_DefeatPet>(6, "0eb8cb3a-f9ed-42a3-bc9d-5c906d4e2a73"),
      Row<ClientCondition_CreateDish>(7, "6c3fd6e5-b277-4faa-a60d-c965e0aaf1da"),
      Row<ClientCondition_CreateRainbow>(8, "c225ac38-a406-42a5-8c5c-39c7169abc1e"),
      Row<ClientCondition_BlastDish>(9, "bce475a1-9a1d-4c9e-a203-7e6d591194c6"),
      Row<ClientCondition_AddFoodEnergy>(10, "526f6723-5e59-46c2-9164-e25524c7eb2d"),
      Row<ClientCondition_UseEnergyBall>(11, "6391c92b-4917-41a0-82c1-56004f010bd7"),
      Row<ClientCondition_EquipStick>(12, "b5f60222-9d20-48a1-b9a8-9cb7607096bc"),
      Row<ClientCondition_OneStepBoardMatch>(13, "07e40e6d-e471-4a4c-8e09-4ddfb70690f5"),
      Row<ClientCondition_OneStepPopFood>(14, "45688725-4889-4601-bff8-557b386546d5"),
      Row<ClientCondition_OneStepPopPiece>(15, "d85e608c-1bab-428b-9146-c42ea412d80b"),
      Row<ClientCondition_OneStepPopTower>(16, "c49321f9-4547-4465-bdca-8adf0c48b6f1"),
      Row<ClientCondition_OneStepPopObstacle>(17, "3553f837-04ad-4548-aa97-feb041f18ef6"),
      Row<ClientCondition_OneStepPopBoss>(18, "5cddee18-8716-4af3-b8e8-e5c48ddb6cda"),
      Row<ClientCondition_OneStepCreateDish>(19, "5aa6b7bf-0fd4-4060-827e-b43e3f3747ae"),
      Row<ClientCondition_OneStepBlastDish>(20, "7cb8a0e5-6693-49c8-919e-fbb06f1ec755"),
      Row<ClientCondition_OneStepCreateRainbow>(21, "02ea9218-7269-44d4-a4f7-b6769e8c7764"),
      Row<ClientCondition_OneStepDefeatPets>(22, "242b8a26-e5d4-4cc3-aaba-215bb846a9a3"),
      Row<ClientCondition_OneStepAddFoodEnergy>(23, "4a15f13b-f2a9-4249-bb1e-54afb075317e"),  };
  return rows;
}

// One table serves four groups under a single run of numbers: conditions 1 to 42, completions 43
// to 46, reward strategies 47 and 48, reward items 49 to 53. Numbers are unique within a family
// only. For example, 5 is ServerCondition_QuestClaimed here but ClientCondition_PopBoss in the
// client table.
const std::vector<ModelTypeRow>& ServerRows() {
  static const std::vector<ModelTypeRow> rows = {
      Row<ServerCondition_Level>(1, "147298e6-1f69-4b64-b44a-f5196da765ef"),
      Row<ServerCondition_Challenge>(2, "c5aae9e8-689e-4bac-9bab-901421609862"),
      Row<ServerCondition_ChallengeWithFoodCard>(3, "0cd71a2d-dd54-408a-b2e7-d0108448542c"),
      Row<ServerCondition_ChallengeWithRareCard>(4, "65bfa068-9543-4966-95c8-e41063858ebd"),
      Row<ServerCondition_QuestClaimed>(5, "f5c4458b-0e02-4306-887a-d753a2b94113"),
      Row<ServerCondition_CookHotpot>(6, "d70ce165-6f69-4220-8b94-7719dc602227"),
      Row<ServerCondition_CookRareHotpot>(7, "253c7631-9edd-4bb1-b9af-56565f8f4a93"),
      Row<ServerCondition_CardLevelUp>(8, "91e840a9-b7c6-490e-9cab-943ca398fbe4"),
      Row<ServerCondition_FoodCardLevelUp>(9, "19574831-8724-4675-b510-cac19862ae05"),
      Row<ServerCondition_RareCardLevelUp>(10, "e2a47ed3-2530-4b2f-9205-dd848fcee086"),
      Row<ServerCondition_NumRareCardReachLevel>(11, "fa63feb0-b8d9-43a5-8b3c-feb07dceaf5a"),
      Row<ServerCondition_NumCardCollected>(12, "9a64de41-8c64-4780-9e87-3af7b56c7a79"),
      Row<ServerCondition_NumFoodCardCollected>(13, "7832bdd3-77cc-4e97-869f-eb0a352eaa40"),
      Row<ServerCondition_NumRareCardCollected>(14, "b8e81cb5-ddda-4f21-abd8-ee745435d3b0"),
      Row<ServerCondition_WinChallenge>(15, "48ae7844-ac2f-4ba8-a977-120de6d74747"),
      Row<ServerCondition_WinChallenge3Star>(16, "6aa8bd1b-9dc8-4328-bed7-93fd212ea6a2"),
      Row<ServerCondition_WinWithDishMade>(17, "7503dd2b-486c-42df-9a7d-1fcb9b39f2ef"),
      Row<ServerCondition_WinWithRainbowMade>(18, "986968e4-a7bc-4561-86ee-330c69dfb8ba"),
      Row<ServerCondition_WinWithFoodCard>(19, "a88644cc-a48e-473d-bf5d-c0d0ef9f506e"),
      Row<ServerCondition_WinWithStickCard>(20, "0db6ad46-c71d-495f-a0c5-46647a64aa4b"),
      Row<ServerCondition_WinWithRareCard>(21, "54ade765-62d5-4da6-867b-9f15a23222ee"),
      Row<ServerCondition_WinWithProfession>(22, "f8c207a1-da89-440f-bb7a-c0fe2bc4cf65"),
      Row<ServerCondition_WinWithTowerCount>(23, "59a1e131-fb11-488d-a9bc-0332096616de"),
      Row<ServerCondition_WinWithScore>(24, "34e7f332-4d26-4221-8126-0bc322760732"),
      Row<ServerCondition_WinWithPetDefeated>(25, "3df1ed54-4e69-44e6-b390-4167cb082055"),
      Row<ServerCondition_WinWithHighEnergyCard>(26, "cdff307e-1d60-4ab8-8948-460b6f6df2ee"),
      Row<ServerCondition_WinWithLowEnergyCard>(27, "6d2a4b26-e37e-470f-a38c-2747ad7ec7e3"),
      Row<ServerCondition_WinWithFeaturedCard>(28, "ba3d625b-4a41-41d5-8f97-a9f04602bd39"),
      Row<ServerCondition_WinWithMixedCard>(29, "6232fc9d-3926-41f1-b110-cb95d3cb67c2"),
      Row<ServerCondition_NumChallengeProtected>(30, "b14f2d30-fc8f-4c98-b38f-e568f6ec0b0d"),
      Row<ServerCondition_ResourceIslandBattle>(31, "3a89967c-610a-4ff0-a11c-0697af1804de"),
      Row<ServerCondition_ResourceIslandBattleWin>(32, "a286c0f4-5257-4efe-a39b-962d2cf24ba7"),
      Row<ServerCondition_ResourceIslandBattleClaim>(33, "1bab4be5-97b3-492e-b0a3-5c04d9aafcb7"),
      Row<ServerCondition_ResourceIslandBattleClaimRound>(34, "54d46dcf-5d37-43b3-b609-99d6278ca0eb"),
      Row<ServerCondition_BlackIronActivity>(35, "a84fa84d-fde6-42bf-890d-ec0b5095e146"),
      Row<ServerCondition_BlackIronActivityWithFloor>(36, "173320c2-44ab-4080-adee-34649e710b61"),
      Row<ServerCondition_RankValue>(37, "84c5ad2f-4bf8-4f8f-a3b0-fcef7066e7eb"),
      Row<ServerCondition_RankLevel>(38, "21d8066c-9a9d-485f-a456-549c22509c1d"),
      Row<ServerCondition_CharacterLevel>(39, "772cc696-2aea-40cf-bdcf-2a4f5c871f8f"),
      Row<ServerCondition_Currency>(40, "c355c40c-4cc0-42da-8d09-a4461a85bc98"),
      Row<ServerCondition_FinishDailyOfferQuest>(41, "7a362189-233e-4fd7-99f0-2bb5bd2b6343"),
      Row<ServerCondition_FinishSiteDailyOfferQuest>(42, "db6a45d4-2c9f-4c30-aebb-23f7375d1645"),      Row<QuestCompletion_CharacterAbility>(43, "ec5ca5e8-51b7-409e-a527-bc5a36103eaa"),
      Row<QuestCompletion_UnlockProfession>(44, "e40a14ce-f0a8-4c15-b0fa-b9ccfe3195af"),
      Row<QuestCompletion_UnlockQuestByTypes>(45, "385b1af6-658d-4aa3-86f6-28781c91d723"),
      Row<QuestCompletion_InitMistBusinessman>(46, "b8f5e074-ab37-4ee3-b2ac-d807f01aee9a"),
      Row<RewardStrategy_AvgCardLib>(47, "0bd34b79-013c-4525-8ce1-2141b7fa6ce2"),
      Row<RewardStrategy_BlackIronSiteChest>(48, "3793902d-6437-472d-bc0a-b5127cc065ac"),
      Row<RewardItemCurrency>(49, "a52b9054-e210-426d-9a12-52663311187f"),
      Row<RewardItemInventoryItem>(50, "201346dd-e7dc-4d4a-9df1-7671ad14e748"),
      Row<RewardItemHotpot>(51, "bd639c6a-bc1c-4b46-b5e9-e141388239a1"),
      Row<RewardItemCard>(52, "a52d572b-e4ce-4ba1-8f9c-c782ba36986c"),
      Row<RewardItemRareCard>(53, "53c42e88-10a8-49e3-bcac-b5858b4fac6d"),
  };
  return rows;
}

// Init says that registration was started, Family that it succeeded. The two differ while
// registration is running and after it has thrown: Init is then true and Family still null.
struct FamilyState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// The flag is set first, so a registration that fails part-way is not
// retried. Main thread only, during start-up.
void RegisterFamily(FamilyState& state, std::string_view key, std::string_view name,
                    const std::vector<ModelTypeRow>& rows, const Vessa::Type& marker) {
  // Only the flag is tested, never Family, so a null Family does not lead to a second
  // registration.
  if (state.Init) return;
  // Being set before the call, this also stops a nested Initialize from registering twice. Such a
  // nested call returns at once, while Family is still null.
  state.Init = true;
  // If RegisterFamily throws, the assignment does not happen and Family keeps its null value.
  state.Family = ModelFormatter::RegisterFamily(key, name, rows, marker);
}

// A static inside a function is created on first use. Family can therefore be called at any point,
// even while other globals are being constructed, and finds a valid state with a null pointer in
// it.
FamilyState& ClientState() {
  static FamilyState state;
  return state;
}
// A state separate from the client's, so registering one family leaves the other untouched.
FamilyState& ServerState() {
  static FamilyState state;
  return state;
}

}  // namespace

// The key, the name, the rows and the marker must all belong to the same family, since they are
// passed side by side. The formatter's constructor does nothing but call this, so its objects hold
// no state and can be dropped.
void ModelClientFormatter::Initialize() {
  RegisterFamily(ClientState(), FamilyKey, FamilyName, ClientRows(), ModelClient::StaticType());
}
// Returns a reference to the stored pointer, not a copy. A reference taken before Initialize is
// null at first and shows the family once registration is done.
const std::shared_ptr<Vessa::TypeFamily>& ModelClientFormatter::Family() { return ClientState().Family; }

// Does not register the client family along the way. The order of the two is decided by whoever
// constructs the formatters.
void ModelServerFormatter::Initialize() {
  RegisterFamily(ServerState(), FamilyKey, FamilyName, ServerRows(), ModelServer::StaticType());
}
// Follows the same rule as the client's: test for null if the call may come before Initialize.
const std::shared_ptr<Vessa::TypeFamily>& ModelServerFormatter::Family() { return ServerState().Family; }

}  // namespace Vavovi::Model
