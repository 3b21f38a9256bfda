/*
 * Turns reward entries into what a player is shown: a chest quality, an image name, a single
 * number or a view object. Items that hold a record key look the record up in ModelData on each
 * call and pass its rarity to ChestQualityOfRare, so a missing record ends in the lowest quality
 * and not in an error. View objects come from static hooks, one per item kind, which are shared by
 * all items of that kind and must be set before the first view is wanted.
 */
#include "model/quests/reward_strategies.h"

#include "model/core/card_records.h"
#include "model/core/model_data.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Model {

// The literal names are independent of the C++ names: renaming a struct leaves its name here as it
// was, and changing the literal changes the key under which data finds the type.
VESSA_DEFINE_TYPE(RewardItemCard, "Vavovi.Model.RewardItemCard", &RewardItem::StaticType())
VESSA_DEFINE_TYPE(RewardItemCurrency, "Vavovi.Model.RewardItemCurrency", &RewardItem::StaticType())
VESSA_DEFINE_TYPE(RewardItemHotpot, "Vavovi.Model.RewardItemHotpot", &RewardItem::StaticType())
VESSA_DEFINE_TYPE(RewardItemInventoryItem, "Vavovi.Model.RewardItemInventoryItem", &RewardItem::StaticType())
VESSA_DEFINE_TYPE(RewardItemRareCard, "Vavovi.Model.RewardItemRareCard", &RewardItem::StaticType())
VESSA_DEFINE_TYPE(RewardStrategy_AvgCardLib, "Vavovi.Model.RewardStrategy_AvgCardLib",
                  &QuestModel::RewardStrategy::StaticType())
VESSA_DEFINE_TYPE(RewardStrategy_BlackIronSiteChest, "Vavovi.Model.RewardStrategy_BlackIronSiteChest",
                  &QuestModel::RewardStrategy::StaticType())

ChestQuality ChestQualityOfRare(const RareValue* rare) {
  // Null stands for "no record found", which lets the callers pass a failed lookup straight on.
  if (rare == nullptr) return ChestQuality::Quality1;
  const auto number = static_cast<std::int32_t>(*rare);
  // The number can come from a cast and need not match an enumerator, so the range is checked
  // before it is used in the sum below.
  if (number < 0 || number > 3) return ChestQuality::Quality1;
  // Relies on both enums keeping their numbering: rarity 0 gives the quality numbered 1, which is
  // Quality2, and rarity 3 gives Quality5. Inserting a value in either enum would shift the
  // results.
  return static_cast<ChestQuality>(number + 1);
}

ChestQuality RewardItemCard::GetChestQuality() {
  const auto card = GetCardObject();
  // The address points into the record, which the local shared pointer keeps alive until the call
  // returns.
  return ChestQualityOfRare(card ? &card->Rare : nullptr);
}
std::shared_ptr<PetInfo> RewardItemCard::GetCardObject() const { return ModelData::GetObject<PetInfo>(Card); }

ChestQuality RewardItemCurrency::GetChestQuality() {
  switch (Currency) {
    case CurrencyTypes::Diamond:
    case CurrencyTypes::Ring:
    case CurrencyTypes::BlackIronCoin: return ChestQuality::Quality4;
    // Also catches numbers without an enumerator, so an unknown currency gets the ordinary chest.
    default: return ChestQuality::Quality3;
  }
}

ChestQuality RewardItemHotpot::GetChestQuality() {
  const auto hotpot = GetHotpotObject();
  return ChestQualityOfRare(hotpot ? &hotpot->Rare : nullptr);
}
std::shared_ptr<HotpotInfo> RewardItemHotpot::GetHotpotObject() const {
  return ModelData::GetObject<HotpotInfo>(Hotpot);
}

ChestQuality RewardItemInventoryItem::GetChestQuality() {
  const auto item = GetItemObject();
  return ChestQualityOfRare(item ? &item->Rare : nullptr);
}
std::shared_ptr<InventoryItemInfo> RewardItemInventoryItem::GetItemObject() const {
  return ModelData::GetObject<InventoryItemInfo>(Item);
}

ChestQuality RewardItemRareCard::GetChestQuality() { return ChestQualityOfRare(&Rare); }

Vessa::NullableString RewardItemRareCard::GetImageName() const {
  switch (Rare) {
    case RareValue::Normal: return "CardNormal";
    case RareValue::Rare: return "CardRare";
    case RareValue::Epic: return "CardEpic";
    case RareValue::Legend: return "CardLegend";
  }
  // Reached only by a value outside the four enumerators. The switch has no default case, so a
  // compiler that checks enum switches can point out a rarity added later.
  return std::nullopt;
}

std::int32_t RewardStrategy_AvgCardLib::GetRewardValue() const {
  // Unsigned arithmetic keeps a product beyond 32 bits defined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TypeCount) * static_cast<std::uint32_t>(CardCount));
}
std::shared_ptr<NewCardRateConfig> RewardStrategy_AvgCardLib::GetNewCardConfigObject() const {
  return ModelData::GetObject<NewCardRateConfig>(NewCardConfig);
}

std::shared_ptr<NewCardRateConfig> RewardStrategy_BlackIronSiteChest::GetNewCardConfigObject() const {
  return ModelData::GetObject<NewCardRateConfig>(NewCardConfig);
}
std::shared_ptr<ValueLevelUpInfo> RewardStrategy_BlackIronSiteChest::GetCardCountUsingArmorElementObject() const {
  return ModelData::GetObject<ValueLevelUpInfo>(CardCountUsingArmorElement);
}

// Starts as null, so an item asked for its view before the client has set the hook falls through
// to RewardItem::CreateViewObject. The four hooks further down work the same way, each typed for
// its own item kind.
Vessa::Boxed (*RewardItemCard::ViewObjectBuilder)(const RewardItemCard&) = nullptr;
Vessa::Boxed RewardItemCard::CreateViewObject() {
  // The builder receives the item by const reference; it can read the fields but is not given
  // ownership of the item.
  return ViewObjectBuilder ? ViewObjectBuilder(*this) : RewardItem::CreateViewObject();
}

Vessa::Boxed (*RewardItemCurrency::ViewObjectBuilder)(const RewardItemCurrency&) = nullptr;
Vessa::Boxed RewardItemCurrency::CreateViewObject() {
  return ViewObjectBuilder ? ViewObjectBuilder(*this) : RewardItem::CreateViewObject();
}

Vessa::Boxed (*RewardItemHotpot::ViewObjectBuilder)(const RewardItemHotpot&) = nullptr;
Vessa::Boxed RewardItemHotpot::CreateViewObject() {
  return ViewObjectBuilder ? ViewObjectBuilder(*this) : RewardItem::CreateViewObject();
}

Vessa::Boxed (*RewardItemInventoryItem::ViewObjectBuilder)(const RewardItemInventoryItem&) = nullptr;
Vessa::Boxed RewardItemInventoryItem::CreateViewObject() {
  return ViewObjectBuilder ? ViewObjectBuilder(*this) : RewardItem::CreateViewObject();
}

Vessa::Boxed (*RewardItemRareCard::ViewObjectBuilder)(const RewardItemRareCard&) = nullptr;
Vessa::Boxed RewardItemRareCard::CreateViewObject() {
  return ViewObjectBuilder ? ViewObjectBuilder(*this) : RewardItem::CreateViewObject();
}

}  // namespace Vavovi::Model
