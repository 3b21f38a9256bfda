/*
 * Joins this folder's rows with the rows that other folders queued through AddTypes and registers
 * them as one type family. Initialize merges the two lists and passes them to RegisterFamily,
 * which has OrderRows sort and check them before each row registers its own type. The queue, the
 * flag and the resulting family sit in one function-local state. The flag divides start-up into
 * two phases: rows may be added before it is set, and AddTypes throws from then on, so each
 * contributor must run before the first ModelFormatter is constructed.
 */
#include "model/core/model_formatter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "model/core/card_records.h"
#include "model/core/chest_types.h"
#include "model/core/currency_records.h"
#include "model/core/currency_update_intents.h"
#include "model/core/hotpot_records.h"
#include "model/core/model.h"
#include "model/core/model_rows_io.h"
#include "model/core/model_status_codes.h"
#include "model/core/purchase_records.h"
#include "model/core/rare_value.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"
#include "model/core/watch_ad_intent.h"

namespace Vavovi::Model {
namespace {

// The rows of model/core, by row number of the family's table. The keys are
// fixed values that configuration data refers to: never change one.
const std::vector<ModelTypeRow>& CoreRows() {
  // Built on the first call, so the table does not depend on the order in which static objects of
  // different files are initialized. Row numbers count through the whole family, hence the gaps: a
  // row numbered 4 that comes in through AddTypes is registered between 3 and 5.
  static const std::vector<ModelTypeRow> rows = {
    EnumRow<AccountStatusCode>(1, "ff8f68e1-27fc-4909-aa4e-e091c0f690be"),
    EnumRow<VavoviStatusCode>(2, "cb39105b-744a-42e2-b036-24954acf43c4"),
    EnumRow<KickedReasons>(3, "ff4d41a5-c118-44e8-929f-f323bca62688"),
    RecordRow<CardStick>(5, "ceed96c8-b757-4df8-b6dd-991e972ca8e9"),
    RecordRow<CardPet>(6, "9fbd05c4-8681-42ae-b847-bc39911370ba"),
    RecordRow<CardMagicItem>(7, "f25df08c-26da-47a7-903b-19b11afdde9b"),
    RecordRow<CardLevel>(8, "6c7a0bd0-3b0a-424a-b681-a7458d8f1b14"),
    RecordRow<CardInstance>(9, "06516aeb-18d0-4de5-8f0f-8be284536887"),
    RecordRow<CardLevelUpInfo>(10, "39967be8-b868-4e37-b02d-e770b46d14a2"),
    RecordRow<CardLevelUpItem>(11, "2e270535-1a91-4687-8aec-7cbd7032e8b7"),
    RecordRow<NewCardRateConfig>(13, "428608ac-56e8-4003-8c6d-79f79f5cfeda"),
    RecordRow<HotpotSlotItem>(57, "c06c258f-8feb-4122-9e43-378ceddfd6c9"),
    EnumRow<HotpotSlotStates>(58, "0c26d2fd-0bd6-4d21-a051-b731bfdc2437"),
    EnumRow<MagicItemTypes>(98, "3dcac09a-bfd7-47d8-8d74-a1522a843a82"),
    RecordRow<MagicItemDiamondConsume>(99, "8c9c5a49-b11c-4764-bd08-b168821dfefa"),
    EnumRow<CurrencyTypes>(100, "3d5cc6ca-2e6f-4584-86ef-e0971d093962"),
    RecordRow<CurrencyValue>(101, "de9f14a3-105f-4975-92b3-268ac7101561"),
    RecordRow<InventoryItemInfo>(102, "4a720c16-e152-450c-9696-051b58019e77"),
    RecordRow<PlayerInventoryItem>(103, "c9965c08-3b9c-490c-ac44-b2cffed962cc"),
    RecordRow<NumericInfo>(104, "d29f6908-f798-4e3e-ba33-7f61428a6a97"),
    RecordRow<RewardInfo>(105, "4eab20dc-de12-4b63-a1a8-d679cac25fe3"),
    RecordRow<RewardPool>(106, "fff9a77e-2508-494f-81ba-49d38673a472"),
    RecordRow<RewardPoolItem>(107, "1c93c1e3-f76a-433d-ba8c-ea53acc8bf7e"),
    RecordRow<RewardPoolMagicItem>(108, "73c195ab-6c7f-4044-a484-141e4e77732f"),
    RecordRow<RewardPoolCard>(109, "06389136-6331-4710-a0d4-dd8344bce482"),
    RecordRow<RewardPoolLevel>(110, "2145001a-72b6-4fbb-8663-cda6021aff28"),
    RecordRow<RewardPoolEx>(111, "78c923b2-4166-4ea2-836f-ceb3b861eb48"),
    RecordRow<RewardPoolExItem>(112, "ceeedf83-16e4-46b6-b1b7-a38680717fe8"),
    EnumRow<RewardTypes>(113, "9b4d1ad3-1933-420c-85a4-3b00149fc112"),
    EnumRow<ChestTypes>(114, "d9f51f3c-4b42-4b2e-aa12-9fa3ce8926b7"),
    EnumRow<RareValue>(115, "023653bb-73a5-49a4-9388-796d8457cf87"),
    EnumRow<ChestQuality>(116, "65c68b50-9d5b-4796-8341-54c1322da051"),
    RecordRow<RareRate>(117, "bef98bbf-a27a-4cdb-a846-1f0382d749e7"),
    EnumRow<SegmentalBasis>(118, "1993150e-e869-4dc3-a78f-09231c2c82d8"),
    RecordRow<ShopCardItem>(120, "9b1d5576-7c2f-4792-9a53-33c9b9fa54a5"),
    RecordRow<ShopCardStrengthen>(121, "70503f77-e714-4778-b8cb-8b30fee3af24"),
    RecordRow<ShopCardPriceConfig>(122, "7fb63a4c-500d-4ef7-b355-034e74e1b5be"),
    RecordRow<ShopCardPriceConfigB>(123, "e01ec931-eb49-4b99-afb9-91b24af6674d"),
    RecordRow<ShopCardStrengthenPrice>(124, "98a2f39e-51e2-41ad-8511-afd108b078b1"),
    RecordRow<ShopChestConfig>(125, "94796b90-c868-4259-a739-c253162538b2"),
    RecordRow<PlayerShopChestItem>(126, "e156752b-0d10-448c-aa84-84ce1fc20ad2"),
    RecordRow<InAppPurchaseInfo>(127, "443000ec-53f6-43b4-9388-191eaf66bf86"),
    RecordRow<InAppPurchaseRecordInfo>(128, "a7e23c29-d188-4b99-ad4f-e9d5dc2910aa"),
    RecordRow<PromotionItem>(129, "5718a812-7fef-4283-9dc7-48bd5ed9b646"),
    EnumRow<WatchAdIntent>(130, "f4b7b3be-7c7b-461b-b0e0-cc8ea66a2e7f"),
    RecordRow<HotpotRareConfig>(153, "a5ca196b-85ae-411a-99d6-4b8720a736c3"),
    EnumRow<CurrencyUpdateIntents>(225, "56966976-71e1-4a4f-abbc-fbf39b223e7d"),
  };
  return rows;
}

// Init and Family are not the same signal: Init turns true when registration begins, Family is
// filled when it has succeeded, so in between Family is still null.
struct FormatterState {
  bool Init = false;
  std::vector<ModelTypeRow> Added;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// Main thread only, during start-up.
FormatterState& State() {
  static FormatterState state;
  return state;
}

}  // namespace

void ModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  // Set before any row is registered, so constructing another ModelFormatter from within a
  // registration returns at once instead of starting over.
  state.Init = true;

  std::vector<ModelTypeRow> rows = CoreRows();
  rows.insert(rows.end(), state.Added.begin(), state.Added.end());
  state.Family = RegisterFamily(FamilyKey, FamilyName, std::move(rows), Model::StaticType());
}

std::shared_ptr<Vessa::TypeFamily> ModelFormatter::RegisterFamily(std::string_view key, std::string_view name,
                                                                  std::vector<ModelTypeRow> rows,
                                                                  const Vessa::Type& marker) {
  auto family = std::make_shared<Vessa::TypeFamily>(std::string(key), std::string(name));
  // OrderRows returns before the first Register call, so a duplicate row number or key is refused
  // while no row has been registered yet. For a record row, Register also fills the pointer that
  // TypeInfoOf answers with.
  for (const ModelTypeRow& row : OrderRows(std::move(rows))) row.Register(*family, row.Key);
  Vessa::ObjectType::RegisterFamily(family);
  Vessa::ObjectType::RegisterClassType(&marker);
  return family;
}

std::vector<ModelTypeRow> ModelFormatter::OrderRows(std::vector<ModelTypeRow> rows) {
  // Sorting brings equal row numbers next to each other, so comparing each row with the one before
  // it finds every repeat: rows 1, 3, 3 throw at index 2.
  std::stable_sort(rows.begin(), rows.end(), [](const ModelTypeRow& a, const ModelTypeRow& b) { return a.Row < b.Row; });
  // Views into the keys of rows, valid because the vector is neither resized nor reordered once
  // the sort is done.
  std::set<std::string_view> keys;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].Row == rows[i - 1].Row)
      throw Vessa::ArgumentException("Model type row " + std::to_string(rows[i].Row) + " is given twice.", "rows");
    // Equal keys can be any distance apart, hence the set. Rows 1 and 2 that both carry "a" pass
    // the number check, and the second insert fails. The comparison is of exact text, so letter
    // case counts.
    if (!keys.insert(rows[i].Key).second)
      throw Vessa::ArgumentException("Model type key \"" + rows[i].Key + "\" is given twice.", "rows");
  }
  return rows;
}

bool ModelFormatter::IsInitialized() { return State().Init; }

// Successive calls append. A row number or key that repeats one already queued is not noticed here
// but when Initialize orders the merged list.
void ModelFormatter::AddTypes(std::span<const ModelTypeRow> rows) {
  FormatterState& state = State();
  if (state.Init)
    throw Vessa::InvalidOperationException("Model types must be added before the model family is registered.");
  state.Added.insert(state.Added.end(), rows.begin(), rows.end());
}

const std::shared_ptr<Vessa::TypeFamily>& ModelFormatter::Family() { return State().Family; }

}  // namespace Vavovi::Model
