/*
 * Builds the table that ties the CardUseState enumeration and the view-object classes to fixed
 * keys, and registers them as one type family. Initialize is the entry point: it builds the rows
 * through ClientModelRows, passes them to ModelFormatter::RegisterFamily and keeps the resulting
 * family in a single static state. IsInitialized and Family only read that state. The codec
 * headers must stay included ahead of the view-object headers, because the record operations are
 * instantiated with those field codecs.
 */
#include "client/viewobjects/client_model_formatter.h"

#include <optional>
#include <string>
#include <vector>

// The family's own field codecs first: record_io.h instantiates the record
// operations below with them.
#include "client/viewobjects/internal/view_field_codecs_io.h"
#include "client/viewobjects/internal/fieldless_rows_io.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/foundation/errors.h"
#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"

namespace Vavovi::ClientModel {

// ClientModel has a deleted constructor, so it is defined as an abstract type: it serves as a
// marker and has no instances. The name given here and FamilyName in the header are separate
// literals with the same text; they have to change together.
VESSA_DEFINE_ABSTRACT_TYPE(ClientModel, "Vavovi.ClientModel.ClientModel", nullptr)
VESSA_DEFINE_TYPE(ClientModelFormatter, "Vavovi.ClientModel.ClientModelFormatter", nullptr)

namespace {

using Internal::FieldlessRow;
using Model::EnumRow;
using Model::ModelTypeRow;
using Model::RecordRow;

// In registration order: the enumeration first, then the classes. The keys
// name the types in the registry: never change one.
std::vector<ModelTypeRow> ClientModelRows() {
  // The numbers run without a gap from 0, the enumeration, to 58, and match each row's position.
  // The helper follows the Fields() list: WinVo has an empty list and takes FieldlessRow, while
  // LoseVo has the one field Cancelled and takes RecordRow. A class that gains its first field
  // therefore needs its helper changed as well, with its number and key kept.
  return {
    EnumRow<CardUseState>(0, "1fc62453-ec8c-468b-a8fd-767e368f4b0d"),
    RecordRow<CommonDialogVo>(1, "0e486fb0-6251-4b07-a406-d2f63dc96356"),
    RecordRow<LoginDialogVo>(2, "402fd239-7e63-4138-ae6a-1a570582c736"),
    RecordRow<YesNoDialogVo>(3, "84199659-393e-4f8d-83d5-58db2ab66875"),
    RecordRow<WatchAdsDialogVo>(4, "3322ba02-80ac-4823-ac74-616139d181ba"),
    RecordRow<OkDialogVo>(5, "de76e10c-7e27-4802-90ca-a4aa5beaf1c3"),
    RecordRow<MainLevelConditionDialogVo>(6, "ec0b5802-bab3-4722-a29c-269ed3585504"),
    RecordRow<AssessmentChallengeVo>(7, "45cc854f-967f-4b1a-9522-40d99eedd436"),
    RecordRow<AssessmentResourceIslandVo>(8, "58a9cde3-02b0-4819-bdd4-28804de09e5a"),
    RecordRow<AssessmentGuildAdventureVo>(9, "330b9c95-c345-462c-97ac-af6b73dfdc47"),
    RecordRow<PetLevelUpVo>(10, "e4700bd2-6e3b-4007-b9c4-98d157202b9a"),
    RecordRow<FingerTipsVo>(11, "45fb1738-aa16-455c-bb58-a5b28829b4b5"),
    RecordRow<ChestGetVo>(12, "37a43f14-02d0-47ab-841c-73e340e1c1f2"),
    RecordRow<ChestDetailVo>(13, "84bbdf19-ab3e-478a-95d8-37d85c9e9442"),
    RecordRow<HotpotDetailVo>(14, "09507b29-8e22-4abe-a69b-30d07a9765b3"),
    RecordRow<BuyingCardVo>(15, "a2cd249a-7696-4278-8bd4-1ebc8e820785"),
    RecordRow<ShopChestVo>(16, "b22d1f70-a5ab-4607-aa96-3ca1c0249e07"),
    FieldlessRow<UserNameInputVo>(17, "c9d2b5da-c2c9-4416-a509-88156932a45b"),
    FieldlessRow<WinVo>(18, "b54a8dc5-e1fa-4641-92ee-154ce5d47b12"),
    RecordRow<LoseVo>(19, "8e0acbac-8a1e-4658-ab2f-448e852c3f0e"),
    FieldlessRow<DefenseSetupVo>(20, "876721af-4670-4631-a419-00b154779aa1"),
    RecordRow<CharacterLevelUpVo>(21, "51543483-d8e7-40f2-98e7-b15c43ba9c85"),
    RecordRow<CharacterRankUpVo>(22, "bff46a12-34f5-4e59-bb00-9c2ad8810992"),
    RecordRow<CardInfoVo>(23, "c537cd61-9387-41be-8a6f-b0534d3fad94"),
    FieldlessRow<SettingVo>(24, "27ce3252-77dd-45cc-bd58-f1a064be29b7"),
    RecordRow<ClearStickVo>(25, "5b2f8a98-1536-4e4f-8ae9-b7be9b9bfd7e"),
    RecordRow<PlayerInfoVo>(26, "48fc18ed-821d-410a-82e9-7e9cc8f16a70"),
    FieldlessRow<MyPlayerInfoVo>(27, "d11285e1-fdc9-4bd4-878e-3397ad51e556"),
    RecordRow<StrengthenVo>(28, "bbe1c2c8-4cd5-4715-996c-0bede8ff5d94"),
    FieldlessRow<PerfectProtectVo>(29, "78d51b7c-50a5-4835-9af0-260dbe564821"),
    RecordRow<TutorialMessageVo>(30, "d60c9a25-988b-4763-b560-5d5912dbc2ae"),
    RecordRow<DialogSequenceVo>(31, "84ae1788-7f0f-4551-9061-afc135a9bc6f"),
    RecordRow<PieceMessageVo>(32, "c9c6e478-aef8-4a9d-8bec-6594b7419cfe"),
    RecordRow<SetupMaskVo>(33, "e29e41bc-fb81-40a4-b13e-db9f38a4dd09"),
    RecordRow<ErrorResultVo>(34, "a669c95b-dfc0-4bac-a28b-d2467ca43f71"),
    FieldlessRow<AchievementVo>(35, "8fe6bab7-bed2-4111-9155-def9c15547a2"),
    FieldlessRow<BattleDetalVo>(36, "92d30523-2a7d-49c4-845d-099881e2c5f4"),
    FieldlessRow<ChallengeTipsVo>(37, "636676e6-071d-456d-961f-978e52580052"),
    FieldlessRow<ProtectCatVo>(38, "737e21a9-dac3-479b-ac0c-53c10b5486c7"),
    FieldlessRow<ChallengeCatVo>(39, "0ac63776-946a-491e-a090-2fa8764a0618"),
    RecordRow<RewardAssessmentVo>(40, "881fcaa7-2248-409e-9761-b7167cafb63e"),
    RecordRow<RewardDailyTaskVo>(41, "89bc66c8-fd5c-4634-9657-b7e5c78dc01b"),
    RecordRow<AndroidCPLoginVo>(42, "c9186059-d02e-4359-be1c-83b224e792fc"),
    RecordRow<SiteDialogVo>(43, "1d3fe3fa-178e-4976-91dc-809d48751c00"),
    RecordRow<QuestDetailDialogVo>(44, "b51eae52-cedd-4761-aad5-ba3a83d5ea36"),
    FieldlessRow<CharacterAbilityDialogVo>(45, "d4b33163-3700-4402-a490-135a3816362c"),
    RecordRow<CharacterAbilityDetailDialogVo>(46, "2a820c41-0e1a-4d40-9e2d-9b9b9d85af22"),
    FieldlessRow<StickInfoTipsVo>(47, "34e9f2b0-b1a5-4b10-864b-9bb0048b2e6c"),
    RecordRow<SiteChestPreviewDialogVo>(48, "16f30efb-3db1-4eed-b7c4-5091dd2a78f2"),
    RecordRow<ResourceIslandVo>(49, "55cf7caf-158e-43c0-9e9c-0fb22339ad40"),
    RecordRow<ActivityStartVo>(50, "23171978-52e8-4b15-9dc8-0fad4e33d1fb"),
    FieldlessRow<CreateGuildVo>(51, "0ce374d3-f0de-4e31-80a0-3abc1309207f"),
    FieldlessRow<EditGuildVo>(52, "2c4868f6-f638-40a6-a87b-41812def09b3"),
    RecordRow<GuildDetailVo>(53, "b05abfa2-fba4-4b01-90cb-f903e33f7d47"),
    RecordRow<GuildAdventureRankVo>(54, "22b7f9ed-7f93-4431-94a3-c2986ae5677c"),
    RecordRow<ChangeGuildMemberTitleVo>(55, "1bbad74d-83f6-4fd5-aa03-1cafb865c569"),
    RecordRow<SeasonPassVo>(56, "ac036a34-1c6d-495c-b781-b7f599932589"),
    RecordRow<GuildServerVo>(57, "b526544b-43f1-48af-8fb3-2b94ba070af2"),
    FieldlessRow<GuildChatMessageVo>(58, "c710e819-617c-448c-a184-8dd666345840"),
  };
}

struct FormatterState {
  bool Init = false;
  // Stays null until RegisterFamily has returned.
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// The state is a local static, built on the first call, so it is ready even if a caller runs
// during static initialisation. Only its construction is synchronised by the language; later reads
// and writes are not, hence the main-thread rule.
FormatterState& State() {
  static FormatterState state;
  return state;
}

// Pairs each name with its number, in rising order: 3 is "Show", for example. A default-built
// CardInfoVo has State 0, which is "Equip". The names are data for the enumeration codec, so
// renaming one changes the text that is written and matched.
constexpr Vessa::EnumValueName kCardUseState[] = {
    {"Equip", 0}, {"UnEquip", 1}, {"Unopen", 2}, {"Show", 3}, {"Game", 4}, {"GamePreview", 5},
};

}  // namespace

void ClientModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  // Set ahead of the call below, so a nested or repeated Initialize, such as from a second
  // ClientModelFormatter, returns without registering the keys twice.
  state.Init = true;
  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, ClientModelRows(), ClientModel::StaticType());
}

// Tells that registration was begun; whether it completed shows in Family() being non-null.
bool ClientModelFormatter::IsInitialized() { return State().Init; }

// Returns a reference to the stored pointer itself, so one taken before Initialize shows the
// family once it is registered.
const std::shared_ptr<Vessa::TypeFamily>& ClientModelFormatter::Family() { return State().Family; }

}  // namespace Vavovi::ClientModel

// Placed outside the namespace, hence the full names. The value table has internal linkage, so
// this definition has to stay in the same source file.
VESSA_DEFINE_ENUM(Vavovi::ClientModel::CardUseState, "Vavovi.ClientModel.CardUseState", Vavovi::ClientModel::kCardUseState)
