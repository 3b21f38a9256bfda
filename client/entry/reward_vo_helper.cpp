/*
 * Turns rewards, currencies, inventory items and quest icons into RewardVo objects, and a RewardVo
 * into a card through the card image factory. The objects built here go through Make, which pairs
 * a resource type with boxed data; CreateCard unpacks that data by the same type, so both ends
 * must change together. Held amounts come from the global data cache, which may be absent, so each
 * lookup checks for it. Model reward items arrive by another path: they call builder functions
 * that InstallRewardItemViews sets, so that call has to come before their first conversion.
 */
#include "client/entry/reward_vo_helper.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_info.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_icons.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/site_records.h"
#include "platform/engine/scene_object.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Client::ResourceType;
using Client::RewardVo;
using Model::CurrencyTypes;
using RewardVos = RewardVoHelper::RewardVos;

using AmountField = std::int32_t Model::RewardInfo::*;
// The order a bundle lists its currencies in.
constexpr std::array<std::pair<CurrencyTypes, AmountField>, 12> kBundleCurrencies = {{
    {CurrencyTypes::Gold, &Model::RewardInfo::Gold},
    {CurrencyTypes::Vitality, &Model::RewardInfo::Vitality},
    {CurrencyTypes::Ring, &Model::RewardInfo::Ring},
    {CurrencyTypes::Wasabi, &Model::RewardInfo::Wasabi},
    {CurrencyTypes::Ketchup, &Model::RewardInfo::Ketchup},
    {CurrencyTypes::Beer, &Model::RewardInfo::Beer},
    {CurrencyTypes::Sala, &Model::RewardInfo::Sala},
    {CurrencyTypes::SoySauce, &Model::RewardInfo::SoySauce},
    {CurrencyTypes::Jam, &Model::RewardInfo::Jam},
    {CurrencyTypes::BlackIronCoin, &Model::RewardInfo::BlackIronCoin},
    {CurrencyTypes::Diamond, &Model::RewardInfo::Diamond},
    {CurrencyTypes::Experience, &Model::RewardInfo::Experience},
}};
// The order in which a currency stands for a whole bundle; vitality and
// experience never do.
constexpr std::array<std::pair<CurrencyTypes, AmountField>, 10> kStandInCurrencies = {{
    {CurrencyTypes::Diamond, &Model::RewardInfo::Diamond},
    {CurrencyTypes::Ring, &Model::RewardInfo::Ring},
    {CurrencyTypes::Wasabi, &Model::RewardInfo::Wasabi},
    {CurrencyTypes::Ketchup, &Model::RewardInfo::Ketchup},
    {CurrencyTypes::Beer, &Model::RewardInfo::Beer},
    {CurrencyTypes::Sala, &Model::RewardInfo::Sala},
    {CurrencyTypes::SoySauce, &Model::RewardInfo::SoySauce},
    {CurrencyTypes::Jam, &Model::RewardInfo::Jam},
    {CurrencyTypes::Gold, &Model::RewardInfo::Gold},
    {CurrencyTypes::BlackIronCoin, &Model::RewardInfo::BlackIronCoin},
}};

// May be null. Callers fetch it afresh for each call and do not store it.
Storage::GameDataCache* Cache() { return VavoviClientGlobal::DataCache().get(); }

// Held 5 less given 8 is -3, so the result may be negative. Unsigned subtraction keeps the
// extremes defined: the smallest value less 1 becomes the largest.
std::int32_t Difference(std::int32_t held, std::int32_t given) {
  // Wraps as 32-bit arithmetic does rather than overflowing.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(held) - static_cast<std::uint32_t>(given));
}

// Both counts default to 0, which is what a plain icon without an amount carries.
std::shared_ptr<RewardVo> Make(ResourceType type, Vessa::Boxed data, std::int32_t count = 0,
                               std::int32_t total = 0) {
  auto vo = std::make_shared<RewardVo>();
  vo->Type = type;
  vo->Data = std::move(data);
  vo->Count = count;
  vo->TotalCount = total;
  return vo;
}

// The key completes the image name in CreateCard: Epic gives "SR" and so "Hotpot.Hotpot_SR". An
// unknown rarity has no key.
Vessa::NullableString HotpotImageKey(Model::RareValue rare) {
  switch (rare) {
    case Model::RareValue::Normal: return std::string("N");
    case Model::RareValue::Rare: return std::string("R");
    case Model::RareValue::Epic: return std::string("SR");
    case Model::RareValue::Legend: return std::string("SSR");
  }
  return std::nullopt;
}

// A card whose pet cannot be found gets 0, the same rarity SortRare uses for a null entry.
std::int32_t RareOf(const Model::CardInstance& card) {
  auto pet = card.GetPetCardObject();
  return pet ? static_cast<std::int32_t>(pet->Rare) : 0;
}

// The list becomes read-only so that it can be shared, as the empty one is; the entries it points
// to can still be changed.
RewardVos Shared(std::vector<std::shared_ptr<RewardVo>> list) {
  return std::make_shared<const std::vector<std::shared_ptr<RewardVo>>>(std::move(list));
}

// Returns a reference into the argument, or to a static empty string. The argument must outlive
// the result, so do not keep the result of a call on a temporary.
const std::string& Text(const Vessa::NullableString& s) {
  static const std::string empty;
  return s ? *s : empty;
}

}  // namespace

// Lists a whole bundle: currencies in table order, then hotpots, cards from least to most rare,
// and inventory items. TotalCount is the held amount less the reward's own: with 120 gold held and
// 20 given, Count is 20 and TotalCount 100. The other overloads report the held amount as it is.
RewardVos RewardVoHelper::CreateRewardVos(const Model::RewardInfo* reward) {
  // One shared empty list answers every null or empty reward, so callers get a list and never
  // null.
  static const RewardVos empty = Shared({});
  if (Model::RewardInfo::IsNullOrEmpty(reward)) return empty;
  auto* cache = Cache();
  std::vector<std::shared_ptr<RewardVo>> out;
  for (const auto& [type, field] : kBundleCurrencies) {
    // The table holds pointers to members, so one loop reads all the currency fields. A new
    // currency needs a row there to be listed.
    const std::int32_t amount = reward->*field;
    if (amount < 1) continue;
    const std::int32_t held = cache ? cache->GetCurrency(type) : 0;
    std::int32_t total = Difference(held, amount);
    // Experience held can be smaller than the amount given: 30 held and 50 given would make -20,
    // so the held 30 is used instead. Other currencies keep the plain difference.
    if (type == CurrencyTypes::Experience && total < 0) total = held;
    out.push_back(Make(ResourceType::Currency, type, amount, total));
  }
  for (const auto& slot : reward->Hotpots) {
    if (!slot) continue;
    // A slot always counts as one hotpot, with no lookup of how many are held.
    out.push_back(Make(ResourceType::Hotpot, slot->GetHotpotObject(), 1, 1));
  }
  for (const auto& card : SortRare(reward->Cards)) {
    if (!card) continue;
    const std::string& key = Text(card->PetCard);
    auto pet = cache ? cache->GetPetItem(key) : nullptr;
    // Stays 0 for a pet the cache does not know, where subtracting from nothing would give a
    // negative total. With 7 held and 3 given it becomes 4.
    std::int32_t total = 0;
    if (pet) total = Difference(pet->CardNum, card->Count);
    else Vessa::Logs::LogWarning(Vessa::Boxed("PlayerPetItem not found in my card lib: " + key));
    out.push_back(Make(ResourceType::Pet, card, card->Count, total));
  }
  // Handled like the cards, except that the items keep the reward's own order.
  for (const auto& item : reward->InventoryItems) {
    if (!item) continue;
    const std::string& key = Text(item->Item);
    auto held = cache ? cache->GetInventoryItem(key) : nullptr;
    std::int32_t total = 0;
    if (held) total = Difference(held->Count, item->Count);
    else Vessa::Logs::LogWarning(Vessa::Boxed("PlayerInventoryItem not found in my inventory: " + key));
    out.push_back(Make(ResourceType::InventoryItem, Vessa::Boxed(item->Item), item->Count, total));
  }
  return Shared(std::move(out));
}

// Here TotalCount is the full held amount, with nothing subtracted. Null entries are dropped, but
// a value of 0 is kept, unlike in a bundle.
RewardVos RewardVoHelper::CreateRewardVos(std::span<const std::shared_ptr<Model::CurrencyValue>> values) {
  auto* cache = Cache();
  std::vector<std::shared_ptr<RewardVo>> out;
  for (const auto& v : values) {
    if (!v) continue;
    out.push_back(Make(ResourceType::Currency, v->CurrencyType, v->Value, cache ? cache->GetCurrency(v->CurrencyType) : 0));
  }
  return Shared(std::move(out));
}

// The inventory counterpart of the currency list: TotalCount is again the held count unreduced,
// and no warning is logged here for an item that is not held.
RewardVos RewardVoHelper::CreateRewardVos(std::span<const std::shared_ptr<Model::PlayerInventoryItem>> items) {
  auto* cache = Cache();
  std::vector<std::shared_ptr<RewardVo>> out;
  for (const auto& item : items) {
    if (!item) continue;
    const std::int32_t held = cache ? cache->GetInventoryItemCount(Text(item->Item)) : 0;
    out.push_back(Make(ResourceType::InventoryItem, Vessa::Boxed(item->Item), item->Count, held));
  }
  return Shared(std::move(out));
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVoOne(const Model::RewardInfo* reward) {
  if (!reward) return nullptr;
  if (!reward->Cards.empty() && reward->Cards.front()) return CreateRewardVoPet(Text(reward->Cards.front()->PetCard));
  if (!reward->InventoryItems.empty() && reward->InventoryItems.front())
    return CreateRewardVoInventory(Text(reward->InventoryItems.front()->Item));
  // Type and rarity come from the hotpot's configuration, so a slot without one falls through to
  // the currencies.
  if (!reward->Hotpots.empty() && reward->Hotpots.front())
    if (auto hotpot = reward->Hotpots.front()->GetHotpotObject()) return CreateRewardVo(hotpot->Type, hotpot->Rare);
  for (const auto& [type, field] : kStandInCurrencies)
    if (reward->*field >= 1) return CreateRewardVo(type);
  return nullptr;
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::RewardItem* item) {
  if (!item) return nullptr;
  // The box is filled by the item's builder; when it holds no RewardVo the answer is null.
  return item->CreateViewObject().TryGetRef<RewardVo>();
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(const QuestModel::SiteShopItem* shopItem) {
  if (!shopItem) return nullptr;
  // A custom handler's icon takes precedence over the reward itself. A handler without an icon
  // does not block the reward.
  if (auto handler = shopItem->GetCustomRewardHandlerObject(); handler && handler->Icon)
    return CreateRewardVo(handler->Icon.get());
  if (shopItem->Reward) return CreateRewardVoOne(shopItem->Reward.get());
  return nullptr;
}

// Finds the icon's concrete class by casts and lets the field's type select the overload. The
// first match wins, so a class derived from one of these would have to be tested before its base.
// An icon of no listed class gives null.
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(const QuestModel::QuestIcon* questIcon) {
  using namespace QuestModel;
  if (!questIcon) return nullptr;
  if (auto* i = dynamic_cast<const QuestIcon_Currency*>(questIcon)) return CreateRewardVo(i->Currency);
  if (auto* i = dynamic_cast<const QuestIcon_Pet*>(questIcon)) return CreateRewardVoPet(Text(i->Pet));
  if (auto* i = dynamic_cast<const QuestIcon_Hotpot*>(questIcon)) return CreateRewardVo(i->Type, i->Rare);
  if (auto* i = dynamic_cast<const QuestIcon_InventoryItem*>(questIcon)) return CreateRewardVoInventory(Text(i->Item));
  if (auto* i = dynamic_cast<const QuestIcon_Food*>(questIcon)) return CreateRewardVo(i->FoodType);
  if (auto* i = dynamic_cast<const QuestIcon_Skill*>(questIcon)) return CreateRewardVo(i->SkillIcon);
  if (auto* i = dynamic_cast<const QuestIcon_GameSystem*>(questIcon)) return CreateRewardVo(i->System);
  if (auto* i = dynamic_cast<const QuestIcon_Piece*>(questIcon)) return CreateRewardVoPiece(Text(i->PieceKey));
  if (auto* i = dynamic_cast<const QuestIcon_Profession*>(questIcon)) return CreateRewardVo(i->Profession);
  if (auto* i = dynamic_cast<const QuestIcon_Custom*>(questIcon)) return CreateRewardVoCustom(Text(i->Key));
  return nullptr;
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::CurrencyTypes currencyType) {
  return Make(ResourceType::Currency, currencyType);
}

// Builds a hotpot record on the spot, without looking up a configuration. CreateCard needs its
// type and image key: Gold with Epic gives key "SR", image "Hotpot.Hotpot_SR" and frame 4.
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::HotpotTypes type, Model::RareValue rare) {
  auto info = std::make_shared<Model::HotpotInfo>();
  info->Type = type;
  info->Rare = rare;
  info->ImageKey = HotpotImageKey(rare);
  return Make(ResourceType::Hotpot, info, 1, 1);
}

// This and the following enum overloads box the value under its own enum type, which CreateCard
// checks before it unpacks the value.
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::PetFoodType type) { return Make(ResourceType::Food, type); }
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::SkillIcons skill) { return Make(ResourceType::Skill, skill); }
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::GameSystemEnum gameSystem) {
  return Make(ResourceType::GameSystem, gameSystem);
}
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVo(Model::CardProfession profession) {
  return Make(ResourceType::Profession, profession);
}

// CreateCard expects a card record for a pet, so the key is wrapped in a new one.
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVoPet(std::string_view petKey) {
  if (petKey.empty()) return nullptr;
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = std::string(petKey);
  return Make(ResourceType::Pet, card);
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVoInventory(std::string_view itemKey) {
  if (itemKey.empty()) return nullptr;
  return Make(ResourceType::InventoryItem, Vessa::Boxed(std::string(itemKey)));
}

// An empty key still makes an object here and in the custom variant, while the pet and inventory
// variants answer null.
std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVoPiece(std::string_view pieceKey) {
  return Make(ResourceType::Piece, Vessa::Boxed(std::string(pieceKey)));
}

std::shared_ptr<RewardVo> RewardVoHelper::CreateRewardVoCustom(std::string_view key) {
  return Make(ResourceType::Custom, Vessa::Boxed(std::string(key)));
}

// Sorts by rarity and then by count, both ascending, and leaves the input as it was. Cards of
// (rarity 3, count 1), (1, 5) and (1, 2) come out as (1, 2), (1, 5), (3, 1). Null entries are kept
// with the key (0, 0), so callers must still skip them.
std::vector<std::shared_ptr<Model::CardInstance>> RewardVoHelper::SortRare(
    const std::vector<std::shared_ptr<Model::CardInstance>>& cards) {
  // Keyed once: the rarity is a data-store lookup.
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::shared_ptr<Model::CardInstance>>> keyed;
  keyed.reserve(cards.size());
  for (const auto& c : cards) keyed.push_back({c ? std::pair{RareOf(*c), c->Count} : std::pair{0, 0}, c});
  // Only the keys are compared. Comparing whole pairs would order ties by pointer value, whereas
  // the stable sort keeps them in the order given.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<Model::CardInstance>> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.second));
  return out;
}

// Selects the frame of the card's type image. Several types share frame 1, so a frame cannot be
// turned back into a type.
int RewardVoHelper::HotpotFrameIndex(Model::HotpotTypes type) {
  using Model::HotpotTypes;
  switch (type) {
    case HotpotTypes::Card: return 1;
    case HotpotTypes::Gold: return 4;
    case HotpotTypes::Experience: return 3;
    case HotpotTypes::Diamond: return 2;
    case HotpotTypes::Ring: return 5;
    case HotpotTypes::Strengthen: return 1;
    case HotpotTypes::Vitality: return 0;
    case HotpotTypes::All: return 1;
  }
  // An unknown type gives -1, which CreateCard takes as leaving the image's frame alone.
  return -1;
}

// Makes the card for a reward by unpacking its data as the type demands. Null means there is no
// message, no type to show, data that does not fit, or nothing made by the factory. A null factory
// is a caller's error and throws.
CardImageComponent* RewardVoHelper::CreateCard(ICardImageFactory* factory, const RewardVo* msg, bool& isNew) {
  if (!factory) throw Vessa::ArgumentNullException("factory");
  // Set before the first return, so a caller can read it even when no card comes back. Only the
  // pet case changes it.
  isNew = false;
  if (!msg) return nullptr;
  const Vessa::Boxed& data = msg->Data;
  // Data that is not text reads as an empty key, and the factory is still called with it.
  auto textOf = [&data]() -> std::string {
    if (const auto* s = data.TryGet<std::string>()) return *s;
    return {};
  };
  switch (msg->Type) {
    case ResourceType::Currency: {
      const auto* e = data.TryGetEnum();
      // The factory wants the currency's name, not its number, so the name is looked up in the
      // enum's type data. A number without a name is passed as an empty one.
      const auto* name = e ? Vessa::TypeOf<CurrencyTypes>().FindEnumValue(e->Value) : nullptr;
      return factory->CreateCurrencyCard(name ? name->Name : std::string_view());
    }
    case ResourceType::Pet: {
      auto card = data.TryGetRef<Model::CardInstance>();
      const std::string key = card ? Text(card->PetCard) : std::string();
      auto* cache = Cache();
      auto pet = cache ? cache->GetPetItem(key) : nullptr;
      // A pet missing from the cache counts as new, and so does every pet while there is no cache.
      isNew = pet ? pet->IsNew : true;
      return factory->CreatePetCard(key);
    }
    case ResourceType::Stick: return factory->CreateStickCard({});
    case ResourceType::Skill:
      // The type is checked before unpacking, so a box holding anything else gives no card. The
      // food, game system and profession cases do the same.
      return data.Is<Model::SkillIcons>() ? factory->CreateSkill(data.Get<Model::SkillIcons>()) : nullptr;
    case ResourceType::InventoryItem: return factory->CreateInventoryCard(textOf());
    case ResourceType::Level: return factory->CreateLevelCard({});
    case ResourceType::Hotpot: {
      auto hotpot = data.TryGetRef<Model::HotpotInfo>();
      if (!hotpot) {
        // A hotpot by its key text, or one whose configuration is gone.
        Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Hotpot reward without a hotpot configuration: ") +
                                             data.ToDebugString()));
        return nullptr;
      }
      // The image shows the rarity; the type is shown separately, by the frame set below.
      auto* card = factory->CreateHotpotCard("Hotpot.Hotpot_" + Text(hotpot->ImageKey));
      const int frame = HotpotFrameIndex(hotpot->Type);
      // The frame is optional: if the card has no type object or no indexed image on it, the card
      // is returned as the factory made it.
      if (card && frame >= 0)
        if (auto* type = card->CardType.Get())
          if (auto* indexed = type->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) indexed->UpdateIndex(frame);
      return card;
    }
    case ResourceType::Food:
      return data.Is<Model::PetFoodType>() ? factory->CreateFoodCard(data.Get<Model::PetFoodType>()) : nullptr;
    case ResourceType::GameSystem:
      return data.Is<Model::GameSystemEnum>() ? factory->CreateGameSystem(data.Get<Model::GameSystemEnum>()) : nullptr;
    case ResourceType::Piece: return factory->CreatePiece(textOf());
    case ResourceType::Profession:
      return data.Is<Model::CardProfession>() ? factory->CreateProfession(data.Get<Model::CardProfession>()) : nullptr;
    case ResourceType::Custom: return factory->CreateCustom(textOf());
    case ResourceType::None: break;
  }
  return nullptr;
}

// ---- the reward items' own records -------------------------------------------

namespace {

// Wraps the item in a card record, the form CreateCard expects for a pet. TotalCount is the number
// held, not reduced by the item's count as it is in a bundle.
Vessa::Boxed CardItemView(const Model::RewardItemCard& item) {
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = item.Card;
  card->Count = item.Count;
  auto* cache = Cache();
  auto pet = cache ? cache->GetPetItem(Text(item.Card)) : nullptr;
  return Make(ResourceType::Pet, card, item.Count, pet ? pet->CardNum : 0);
}
Vessa::Boxed CurrencyItemView(const Model::RewardItemCurrency& item) {
  auto* cache = Cache();
  return Make(ResourceType::Currency, item.Currency, item.Value, cache ? cache->GetCurrency(item.Currency) : 0);
}
// Counts as one hotpot. The total stays 0 because no held number is looked up.
Vessa::Boxed HotpotItemView(const Model::RewardItemHotpot& item) {
  return Make(ResourceType::Hotpot, Vessa::Boxed(item.Hotpot), 1, 0);
}
Vessa::Boxed InventoryItemView(const Model::RewardItemInventoryItem& item) {
  auto* cache = Cache();
  return Make(ResourceType::InventoryItem, Vessa::Boxed(item.Item), item.Count,
              cache ? cache->GetInventoryItemCount(Text(item.Item)) : 0);
}
// Shown by image name as a custom entry, since the item is passed on without a pet key. No held
// number applies, so the total stays 0.
Vessa::Boxed RareCardItemView(const Model::RewardItemRareCard& item) {
  return Make(ResourceType::Custom, Vessa::Boxed(item.GetImageName()), item.Count);
}

}  // namespace

// Stores the builders in static members of the model classes, so the model can make view objects
// without depending on this code. Calling it again only assigns the same functions.
void RewardVoHelper::InstallRewardItemViews() {
  Model::RewardItemCard::ViewObjectBuilder = &CardItemView;
  Model::RewardItemCurrency::ViewObjectBuilder = &CurrencyItemView;
  Model::RewardItemHotpot::ViewObjectBuilder = &HotpotItemView;
  Model::RewardItemInventoryItem::ViewObjectBuilder = &InventoryItemView;
  Model::RewardItemRareCard::ViewObjectBuilder = &RareCardItemView;
}

}  // namespace Vavovi
