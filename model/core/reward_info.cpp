#include "model/core/reward_info.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/foundation/numeric.h"
#include "framework/types/object_type.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kRewardTypes[] = {{"None", 0}, {"FirstTime", 1}, {"Challenge", 2}, {"Star3", 3},
                                                 {"Cat", 4},  {"Chest", 5},     {"Hotpot", 6}};
}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::RewardTypes, "Vavovi.Model.RewardTypes", Vavovi::Model::kRewardTypes)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(RewardInfo, "Vavovi.Model.RewardInfo", nullptr)

namespace {

// The amount of a currency a bundle can grant; null for None, Star, Rank and
// values outside the enumeration.
std::int32_t* AmountOf(RewardInfo& info, CurrencyTypes type) {
  switch (type) {
    case CurrencyTypes::Experience: return &info.Experience;
    case CurrencyTypes::Vitality: return &info.Vitality;
    case CurrencyTypes::Gold: return &info.Gold;
    case CurrencyTypes::Diamond: return &info.Diamond;
    case CurrencyTypes::Ring: return &info.Ring;
    case CurrencyTypes::Wasabi: return &info.Wasabi;
    case CurrencyTypes::Ketchup: return &info.Ketchup;
    case CurrencyTypes::Beer: return &info.Beer;
    case CurrencyTypes::Sala: return &info.Sala;
    case CurrencyTypes::SoySauce: return &info.SoySauce;
    case CurrencyTypes::Jam: return &info.Jam;
    case CurrencyTypes::BlackIronCoin: return &info.BlackIronCoin;
    default: return nullptr;
  }
}

// The twelve amounts, in field order.
template <class Info>
auto Amounts(Info& i) {
  return std::array{&i.Gold,    &i.Diamond, &i.Ring,     &i.Wasabi,     &i.Ketchup,    &i.Beer,
                    &i.Sala,    &i.SoySauce, &i.Jam,     &i.Vitality,   &i.Experience, &i.BlackIronCoin};
}

template <class T, class Key>
std::shared_ptr<T> FirstOfKey(const std::vector<std::shared_ptr<T>>& list, Key T::*key,
                              const Vessa::NullableString& value) {
  for (const auto& e : list)
    if (e && (*e).*key == value) return e;
  return nullptr;
}

std::int32_t Scaled(std::int32_t value, float rate) {
  // Single precision, as the servers compute it; a product beyond the 32-bit
  // range saturates instead of being undefined.
  return Vessa::TruncateToInt32(std::ceil(static_cast<float>(value) * rate));
}

}  // namespace

bool RewardInfo::IsEmpty() const {
  for (const std::int32_t* amount : Amounts(*this))
    if (*amount >= 1) return false;
  return Hotpots.empty() && Cards.empty() && InventoryItems.empty();
}

bool RewardInfo::AddCurrency(CurrencyTypes type, std::int32_t value) {
  std::int32_t* amount = AmountOf(*this, type);
  if (amount == nullptr) return false;
  *amount += value;
  return true;
}

bool RewardInfo::AddCard(const Vessa::NullableString& key, std::int32_t count) {
  if (Vessa::IsNullOrEmpty(key)) return false;
  if (auto card = FirstOfKey(Cards, &CardInstance::PetCard, key)) {
    card->Count += count;
    return true;
  }
  auto card = std::make_shared<CardInstance>();
  card->PetCard = key;
  card->Count = count;
  Cards.push_back(std::move(card));
  return true;
}

bool RewardInfo::AddCard(const std::shared_ptr<CardInstance>& card) {
  if (!card || Vessa::IsNullOrEmpty(card->PetCard)) return false;
  if (auto held = FirstOfKey(Cards, &CardInstance::PetCard, card->PetCard)) held->Count += card->Count;
  else Cards.push_back(card);
  return true;
}

bool RewardInfo::AddInventoryItem(const Vessa::NullableString& key, std::int32_t count) {
  if (Vessa::IsNullOrEmpty(key)) return false;
  if (auto item = FirstOfKey(InventoryItems, &PlayerInventoryItem::Item, key)) {
    item->Count += count;
    return true;
  }
  auto item = std::make_shared<PlayerInventoryItem>();
  item->Item = key;
  item->Count = count;
  InventoryItems.push_back(std::move(item));
  return true;
}

bool RewardInfo::AddInventoryItem(const std::shared_ptr<PlayerInventoryItem>& item) {
  if (!item || std::find(InventoryItems.begin(), InventoryItems.end(), item) != InventoryItems.end()) return false;
  if (auto held = FirstOfKey(InventoryItems, &PlayerInventoryItem::Item, item->Item)) held->Count += item->Count;
  else InventoryItems.push_back(item);
  return true;
}

std::shared_ptr<RewardInfo> RewardInfo::Combine(const RewardInfo* other) const {
  auto sum = Vessa::ObjectType::Clone(std::make_shared<RewardInfo>(*this));
  if (other == nullptr) return sum;
  const auto mine = Amounts(*sum);
  const auto theirs = Amounts(*other);
  for (std::size_t i = 0; i < mine.size(); ++i) *mine[i] += *theirs[i];
  for (const auto& hotpot : other->Hotpots) sum->Hotpots.push_back(Vessa::ObjectType::Clone(hotpot));
  // Null entries of the other bundle grant nothing. Entries copied in here
  // take part in the matching of later ones.
  for (const auto& card : other->Cards) {
    if (!card) continue;
    if (auto held = FirstOfKey(sum->Cards, &CardInstance::PetCard, card->PetCard)) {
      held->Count += card->Count;
      held->Strengthen += card->Strengthen;
    } else {
      sum->Cards.push_back(Vessa::ObjectType::Clone(card));
    }
  }
  for (const auto& item : other->InventoryItems) {
    if (!item) continue;
    if (auto held = FirstOfKey(sum->InventoryItems, &PlayerInventoryItem::Item, item->Item)) held->Count += item->Count;
    else sum->InventoryItems.push_back(Vessa::ObjectType::Clone(item));
  }
  return sum;
}

void RewardInfo::Multiply(float rate) {
  for (std::int32_t* amount : Amounts(*this)) *amount = Scaled(*amount, rate);
  for (const auto& card : Cards)
    if (card) card->Count = Scaled(card->Count, rate);
  for (const auto& item : InventoryItems)
    if (item) item->Count = Scaled(item->Count, rate);
}

}  // namespace Vavovi::Model
