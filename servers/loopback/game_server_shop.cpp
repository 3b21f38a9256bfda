// The game server's shop cards and strengthenings: a shop card offer bought
// copy by copy, a shop strengthening and its cool-down, and a card's own
// strengthening and its cool-down. The prices are the shop's and the game
// configuration's rows of the card's rarity, read from the rules the server
// holds (never from the client's store, from this thread).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/text.h"
#include "model/config/game_config.h"
#include "model/config/shop_config.h"
#include "model/core/shop_records.h"
#include "model/pets/player_pet_item.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/shop_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/game_server_rewards.h"

namespace Vavovi::Servers {

using namespace Vavovi::Protocol;
using Vessa::Boxed;

namespace {

// Where the entry of `card` sits in `items` (npos: none).
std::size_t ShopEntryAt(const std::vector<std::shared_ptr<Model::ShopCardItem>>& items, const Vessa::NullableString& card) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->Card == card) return i;
  return std::string::npos;
}

// The same search over the save's cards. Null slots are skipped and the first match wins, so an
// index other than npos points at a card that can be dereferenced.
std::size_t ShopPetAt(const Model::GameData& save, const Vessa::NullableString& key) {
  for (std::size_t i = 0; i < save.Pets.size(); ++i)
    if (save.Pets[i] && save.Pets[i]->Pet == key) return i;
  return std::string::npos;
}

// The gold a price takes and the diamonds of its missing part (at the
// shop's rate, with `consumeDiamond`), or the refusal.
struct ShopPayment {
  // Both amounts are to be taken only while Refusal is empty: a refused payment can still hold the
  // full price in Paid.
  std::int32_t Paid = 0, Diamonds = 0;
  // Every refusal set here is a string literal, so the view stays valid after the payment is
  // returned by value.
  std::optional<std::string_view> Refusal;
};
// Works out a payment without touching the save, so a handler can still refuse; ShopPay takes the
// amounts later. With a price of 500, 300 gold held and consumeDiamond set, Paid is 300 and
// Diamonds is the shop's rate for the missing 200.
ShopPayment ShopPayIn(Model::CurrencyTypes currency, std::int32_t price, const Model::GameData& save,
                      const Model::ShopConfig& shop, bool consumeDiamond) {
  ShopPayment payment;
  // Any currency other than gold is treated as rings, here and in the refusal and the rate below,
  // so only Gold and Ring may be passed in.
  const std::int32_t held = currency == Model::CurrencyTypes::Gold ? save.Gold : save.Ring;
  payment.Paid = price;
  if (held >= price) return payment;
  if (!consumeDiamond) {
    payment.Refusal = currency == Model::CurrencyTypes::Gold ? "NotEnoughGold" : "NotEnoughRing";
    return payment;
  }
  // A negative balance counts as 0, which keeps Paid from going negative and the missing part from
  // exceeding the price.
  payment.Paid = std::max(0, held);
  const std::int32_t missing = price - payment.Paid;
  // At least one diamond is charged, so a small missing part that the rate turns into 0 is not
  // given away.
  payment.Diamonds = std::max(1, currency == Model::CurrencyTypes::Gold ? shop.ConvertDiamondFromGold(missing)
                                                                        : shop.ConvertDiamondFromRing(missing));
  if (save.Diamond < payment.Diamonds) payment.Refusal = "NotEnoughDiamond";
  return payment;
}

// Takes what ShopPayIn worked out and appends one push for each currency that really changes, the
// price's currency first and diamonds after it. It checks no balance itself, so a payment with a
// Refusal must never get here.
void ShopPay(Model::GameData& save, Model::CurrencyTypes currency, const ShopPayment& payment,
             Model::CurrencyUpdateIntents intent, std::vector<Outgoing>& pushes) {
  for (const auto& [type, amount] : {std::pair{currency, payment.Paid}, std::pair{Model::CurrencyTypes::Diamond, payment.Diamonds}}) {
    if (amount <= 0) continue;
    // CurrencyOf gives null for a currency the save keeps no amount of; the dereference relies on
    // callers passing gold or rings, with diamonds added by the loop.
    std::int32_t& held = *CurrencyOf(save, type);
    // The push is built before the balance is written, since it needs the old amount for its
    // increment: 300 held and 120 paid gives the value 180 and the increment -120.
    pushes.push_back(CurrencyPush(type, held, Plus(held, -amount), intent));
    held = Plus(held, -amount);
  }
}

Outgoing ShopPetPush(const std::shared_ptr<Model::PlayerPetItem>& pet) {
  auto notify = std::make_shared<PetItemNotify>();
  // The push carries a clone, so a later change to the save's card can't alter a message still
  // waiting to be sent.
  notify->Item = CloneRecord(pet);
  return Outgoing::Push(Boxed(notify));
}

// `now` plus `seconds` (held within a year, never before now).
Vessa::DateTime ShopAfter(Vessa::DateTime now, std::int64_t seconds) {
  // A negative cool-down gives `now` itself, and 100,000,000 seconds are cut to 31,622,400 (366
  // days).
  return now + Vessa::TimeSpan::FromSeconds(std::clamp<std::int64_t>(seconds, 0, 366LL * 24 * 3600));
}

}  // namespace

// Every refusal comes before Changing, so a refused purchase leaves the save as it was. The client
// gets the gold and diamond pushes, then those of the granted card, then the offer's new count,
// and the answer last.
std::vector<Outgoing> GameServer::BuyShopCards(const Call& c, const ShopBuyCard& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Card) || request.Count < 1) return Refused("RequestIsInvalid", c.Channel);
  const Model::ShopConfig* shop = ShopRules();
  if (shop == nullptr) return Refused("DataNotFound", c.Channel);
  const Model::GameData& save = *player.Save;
  const std::size_t at = ShopEntryAt(save.ShopCardItems, request.Card);
  if (at == std::string::npos) return Refused("DataNotFound", c.Channel);
  const auto rarity = rules_.PetRarities.find(*request.Card);
  if (rarity == rules_.PetRarities.end()) return Refused("PetNotFound", c.Channel);
  const Model::ShopCardPriceConfigB* row = nullptr;
  // The first row of the card's rarity wins; later duplicates are passed over.
  for (const auto& each : shop->ShopCardPrices)
    if (!row && each && each->Rare == rarity->second) row = each.get();
  if (row == nullptr) return Refused("DataNotFound", c.Channel);
  // The k-th copy of the offer costs k times the rarity's price, as the
  // buying window shows it; no more copies than the offer sells.
  const Model::ShopCardItem& entry = *save.ShopCardItems[at];
  // Widened to 64 bits so that adding a large requested count to the copies already bought can't
  // wrap round and slip under the limit below.
  const std::int64_t times = std::max(0, entry.Times), n = request.Count;
  if (times + n > row->Count) return Refused("TimesLimitExceeded", c.Channel);
  // The sum of the multipliers times+1 to times+n. With 2 copies bought and 3 more asked for, it
  // is 3 + 4 + 5 = 12, which the formula gives as 3*2 + 3*4/2.
  const std::int64_t price = static_cast<std::int64_t>(std::max(0, row->Prices)) * (n * times + n * (n + 1) / 2);
  // The price is narrowed to int32 for the payment, so a larger one is refused first instead of
  // being cut.
  if (price > std::numeric_limits<std::int32_t>::max()) return Refused("RequestIsInvalid", c.Channel);
  const ShopPayment payment =
      ShopPayIn(Model::CurrencyTypes::Gold, static_cast<std::int32_t>(price), save, *shop, request.ConsumeDiamond);
  if (payment.Refusal) return Refused(*payment.Refusal, c.Channel);

  // From here on, only the index and the numbers copied from the save are used, not the references
  // read before the change.
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  ShopPay(changed, Model::CurrencyTypes::Gold, payment, Model::CurrencyUpdateIntents::ShopCardLevelUp, pushes);
  Model::RewardInfo cards;
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = request.Card;
  card->Count = request.Count;
  cards.Cards.push_back(card);
  // Granting goes through the shared reward path, so a card the player lacks joins the save and
  // its pushes follow the payment's.
  GrantReward(changed, cards, Model::CurrencyUpdateIntents::ShopCardLevelUp, rules_.PlayerRules.get(), pushes);
  // The offer is changed on a clone that then replaces the stored record, and the push gets a
  // further clone of its own.
  auto bought = CloneRecord(changed.ShopCardItems[at]);
  bought->Times = static_cast<std::int32_t>(times + n);
  changed.ShopCardItems[at] = bought;
  auto notify = std::make_shared<ShopCardItemNotify>();
  notify->Index = static_cast<std::int32_t>(at);
  notify->Item = CloneRecord(bought);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("ShopBuyCard", c.Channel));
}

// Needs both a strengthening entry in the shop and the card itself among the player's cards. The
// card gains the strengthening, while the cool-down is kept on the shop entry, apart from the
// card's own one.
std::vector<Outgoing> GameServer::BuyAStrengthening(const Call& c, const ShopBuyStrengthen& request) {
  Player& player = *c.Who;
  // One strengthening a request: each starts a cool-down of its own.
  if (Vessa::IsNullOrEmpty(request.Card) || request.Count != 1) return Refused("RequestIsInvalid", c.Channel);
  const Model::ShopConfig* shop = ShopRules();
  if (shop == nullptr) return Refused("DataNotFound", c.Channel);
  const Model::GameData& save = *player.Save;
  const std::size_t at = ShopEntryAt(save.ShopCardStrengthen, request.Card);
  if (at == std::string::npos) return Refused("DataNotFound", c.Channel);
  const std::size_t pet = ShopPetAt(save, request.Card);
  const auto rarity = rules_.PetRarities.find(*request.Card);
  if (pet == std::string::npos || rarity == rules_.PetRarities.end()) return Refused("PetNotFound", c.Channel);
  const Model::ShopCardStrengthenPrice* row = nullptr;
  for (const auto& each : shop->ShopStrengthenPrices)
    if (!row && each && each->Rare == rarity->second) row = each.get();
  if (row == nullptr) return Refused("DataNotFound", c.Channel);
  const Model::PlayerPetItem& card = *save.Pets[pet];
  if (!card.CanStrengthen()) return Refused("MaxPetStrengthen", c.Channel);
  // Read once, so the cool-down check and the new stamps agree on the same whole millisecond.
  const auto now = ToMillis(Now());
  const Model::ShopCardItem& entry = *save.ShopCardStrengthen[at];
  // An end time of zero ticks means no cool-down was set, and one that ends exactly at `now` is
  // already over.
  if (entry.CDEndTimeStamp.Ticks() > 0 && entry.CDEndTimeStamp > now) return Refused("ShopCardStrengthenInCD", c.Channel);
  // Entry level - 1 of the row's prices, held within them.
  std::int32_t price = 0;
  // With five prices, level 1 reads index 0 and level 9 reads index 4. An empty list leaves the
  // price at 0; without this check the clamp's upper bound would be -1, below its lower one.
  if (!row->Prices.empty())
    price = row->Prices[static_cast<std::size_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(card.Level) - 1, 0, static_cast<std::int64_t>(row->Prices.size()) - 1))];
  const ShopPayment payment = ShopPayIn(Model::CurrencyTypes::Gold, std::max(0, price), save, *shop, request.ConsumeDiamond);
  if (payment.Refusal) return Refused(*payment.Refusal, c.Channel);

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  ShopPay(changed, Model::CurrencyTypes::Gold, payment, Model::CurrencyUpdateIntents::ShopCardStrengthen, pushes);
  auto strengthened = CloneRecord(changed.Pets[pet]);
  strengthened->Strengthen = Plus(strengthened->Strengthen, 1);
  changed.Pets[pet] = strengthened;
  pushes.push_back(ShopPetPush(strengthened));
  auto cooling = CloneRecord(changed.ShopCardStrengthen[at]);
  cooling->Times = Plus(cooling->Times, 1);
  cooling->CDStartTimeStamp = now;
  // A row with a cool-down of 0 or less ends it at `now`, so the next request passes the check
  // above.
  cooling->CDEndTimeStamp = ShopAfter(now, row->CoolDown);
  changed.ShopCardStrengthen[at] = cooling;
  auto notify = std::make_shared<ShopCardStrengthNotify>();
  notify->Index = static_cast<std::int32_t>(at);
  notify->Item = CloneRecord(cooling);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("ShopBuyStrengthen", c.Channel));
}

// Strengthens a card for rings, apart from the shop's entries: the price and cool-down come from
// the game configuration, and the cool-down is stamped on the card itself.
std::vector<Outgoing> GameServer::StrengthenACard(const Call& c, const PetStrengthen& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Key)) return Refused("RequestIsInvalid", c.Channel);
  const Model::GameData& save = *player.Save;
  const std::size_t pet = ShopPetAt(save, request.Key);
  const auto rarity = rules_.PetRarities.find(*request.Key);
  if (pet == std::string::npos || rarity == rules_.PetRarities.end()) return Refused("PetNotFound", c.Channel);
  if (!rules_.Game) return Refused("DataNotFound", c.Channel);
  const Model::PlayerPetItem& card = *save.Pets[pet];
  if (!card.CanStrengthen()) return Refused("MaxPetStrengthen", c.Channel);
  const auto now = ToMillis(Now());
  if (card.IsInCD(now)) return Refused("IsInCD", c.Channel);
  const std::int32_t price = std::max(0, rules_.Game->GetStrengthenRing(rarity->second, card.Level));
  // Starts as a payment wholly in rings, so a player who holds enough needs no shop rules at all.
  ShopPayment payment;
  payment.Paid = price;
  if (save.Ring < price) {
    // Only the shop's rate turns missing rings into diamonds.
    if (!ShopRules()) return Refused("NotEnoughRing", c.Channel);
    payment = ShopPayIn(Model::CurrencyTypes::Ring, price, save, *ShopRules(), request.ConsumeDiamond);
    if (payment.Refusal) return Refused(*payment.Refusal, c.Channel);
  }

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  ShopPay(changed, Model::CurrencyTypes::Ring, payment, Model::CurrencyUpdateIntents::PetStrengthen, pushes);
  auto strengthened = CloneRecord(changed.Pets[pet]);
  strengthened->Strengthen = Plus(strengthened->Strengthen, 1);
  strengthened->CDStartTimeStamp = now;
  strengthened->CDEndTimeStamp = ShopAfter(now, rules_.Game->GetStrengthenCD(rarity->second));
  changed.Pets[pet] = strengthened;
  pushes.push_back(ShopPetPush(strengthened));
  // The answer names the card, unlike the shop's strengthening, which is answered by its route
  // alone.
  auto answer = std::make_shared<PetStrengthenResult>();
  answer->Key = request.Key;
  return PushesThen(std::move(pushes), ByRoute("PetStrengthen", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::EndAShopStrengtheningCoolDown(const Call& c, const ShopClearStrengthenCD& request) {
  return EndAStrengtheningCoolDown(*c.Who, request.Card, c.Channel, true);
}

std::vector<Outgoing> GameServer::EndACardStrengtheningCoolDown(const Call& c, const PetClearStrengthenCD& request) {
  return EndAStrengtheningCoolDown(*c.Who, request.Pet, c.Channel, false);
}

// Shared by both requests above. `shopEntry` picks the list that `at` indexes, so each later use
// of `at` must go to that same list.
std::vector<Outgoing> GameServer::EndAStrengtheningCoolDown(Player& player, const Vessa::NullableString& key,
                                                            std::int32_t channel, bool shopEntry) {
  if (Vessa::IsNullOrEmpty(key)) return Refused("RequestIsInvalid", channel);
  const Model::ShopConfig* shop = ShopRules();
  if (shop == nullptr) return Refused("DataNotFound", channel);
  const Model::GameData& save = *player.Save;
  const std::size_t at = shopEntry ? ShopEntryAt(save.ShopCardStrengthen, key) : ShopPetAt(save, key);
  if (at == std::string::npos) return Refused(shopEntry ? "DataNotFound" : "PetNotFound", channel);
  const auto now = ToMillis(Now());
  const Vessa::DateTime end = shopEntry ? save.ShopCardStrengthen[at]->CDEndTimeStamp : save.Pets[at]->CDEndTimeStamp;
  // Nothing to end: no cool-down runs.
  if (end.Ticks() <= 0 || end <= now) return Refused("RequestIsInvalid", channel);
  // The price follows the time still left and is at least one diamond, however little remains.
  const std::int32_t diamonds = std::max(1, shop->ConvertDiamondFromCDTime(end - now));
  if (save.Diamond < diamonds) return Refused("NotEnoughDiamond", channel);

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  // Built before the balance is lowered, because the push takes the old amount: 50 diamonds and a
  // price of 3 give the value 47 and the increment -3.
  pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, changed.Diamond, Plus(changed.Diamond, -diamonds),
                                shopEntry ? Model::CurrencyUpdateIntents::ShopClearStrengthenCD
                                          : Model::CurrencyUpdateIntents::PetStrengthen));
  changed.Diamond = Plus(changed.Diamond, -diamonds);
  if (shopEntry) {
    auto entry = CloneRecord(changed.ShopCardStrengthen[at]);
    // Both stamps are set to `now`, which the checks read as a finished cool-down: a strengthening
    // may follow at once, and a second request to end it is refused without a charge.
    entry->CDStartTimeStamp = now;
    entry->CDEndTimeStamp = now;
    changed.ShopCardStrengthen[at] = entry;
    auto notify = std::make_shared<ShopCardStrengthNotify>();
    notify->Index = static_cast<std::int32_t>(at);
    notify->Item = CloneRecord(entry);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
    return PushesThen(std::move(pushes), ByRoute("ShopClearStrengthenCD", channel));
  }
  auto pet = CloneRecord(changed.Pets[at]);
  pet->CDStartTimeStamp = now;
  pet->CDEndTimeStamp = now;
  changed.Pets[at] = pet;
  pushes.push_back(ShopPetPush(pet));
  return PushesThen(std::move(pushes), ByRoute("PetClearStrengthenCD", channel));
}

}  // namespace Vavovi::Servers
