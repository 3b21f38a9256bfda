// The game server's effects on quests, daily tasks, the daily sign-in,
// mail, the season, sites, resource islands and solo adventures. Each
// handler first checks everything the request names against the save and
// the rules and answers a refusal before it changes anything; only then does
// it take the save for changing (Changing), so a refused request leaves the
// save and the player's prepared login answer as they were.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/text.h"
#include "model/battle/finish_level_info.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/solo_adventure.h"
#include "model/config/activity_configs.h"
#include "model/config/activity_rewards.h"
#include "model/core/card_records.h"
#include "model/pets/level_curve.h"
#include "framework/foundation/seeded_random.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/config/island_battle.h"
#include "model/config/resource_island.h"
#include "protocol/messages/social_messages.h"
#include "protocol/messages/chest_messages.h"
#include "model/config/ads_config.h"
#include "protocol/messages/level_messages.h"
#include "model/core/currency_records.h"
#include "model/pets/player_pet_item.h"
#include "model/player/daily_tasks.h"
#include "model/player/guild_membership.h"
#include "model/player/mail_records.h"
#include "model/player/statistics_records.h"
#include "model/player/state_records.h"
#include "model/quests/quest_completions.h"
#include "model/quests/quest_records.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/site_records.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/task_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/game_server_rewards.h"
#include "servers/loopback/guild_server.h"

namespace Vavovi::Servers {

using namespace Vavovi::Protocol;
using Vessa::Boxed;

ProgressRules::ProgressRules() = default;
ProgressRules::~ProgressRules() = default;
ProgressRules::ProgressRules(ProgressRules&&) noexcept = default;
ProgressRules& ProgressRules::operator=(ProgressRules&&) noexcept = default;
ProgressRules::ProgressRules(const ProgressRules& other) { *this = other; }
ProgressRules& ProgressRules::operator=(const ProgressRules& other) {
  if (this == &other) return *this;
  Quests.clear();
  for (const auto& [key, quest] : other.Quests) Quests.emplace(key, CloneRecord(quest));
  DailyTasks.clear();
  for (const auto& [key, task] : other.DailyTasks) DailyTasks.emplace(key, CloneRecord(task));
  DailyTaskKeys = other.DailyTaskKeys;
  Season = CloneRecord(other.Season);
  Guild = CloneRecord(other.Guild);
  RankBands = other.RankBands;
  BattleVitality = other.BattleVitality;
  return *this;
}

void AddExperience(Model::GameData& save, std::int32_t add, const Model::PlayerConfig* levels,
                   Model::CurrencyUpdateIntents intent, std::vector<Outgoing>& pushes) {
  if (add <= 0) return;
  const std::int32_t earned = Plus(save.Experience, add) - save.Experience;
  std::int32_t held = save.Experience + earned;
  const std::int32_t from = save.CharacterLevel;
  // Row n + 1 takes the character from level n to n + 1; a row that costs
  // nothing is taken for bad data and opens no level.
  if (levels)
    while (save.CharacterLevel >= 1 && save.CharacterLevel < levels->CharacterLevelMax()) {
      const auto next = levels->GetCharLevelConfig(save.CharacterLevel + 1);
      if (!next || next->LevelUpExp <= 0 || held < next->LevelUpExp) break;
      held -= next->LevelUpExp;
      ++save.CharacterLevel;
    }
  auto notify = std::make_shared<CurrencyUpdateNotify>();
  notify->CurrencyType = Model::CurrencyTypes::Experience;
  notify->Intent = intent;
  notify->Value = held;
  notify->Increment = earned;
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  save.Experience = held;
  if (save.CharacterLevel == from) return;
  auto raised = std::make_shared<CharacterLevelUpNotify>();
  raised->CharacterLevel = save.CharacterLevel;
  pushes.push_back(Outgoing::Push(Boxed(raised)));
}

void GrantReward(Model::GameData& save, const Model::RewardInfo& reward, Model::CurrencyUpdateIntents intent,
                 const Model::PlayerConfig* levels, std::vector<Outgoing>& pushes) {
  using C = Model::CurrencyTypes;
  // The bundle's field order.
  constexpr C currencies[] = {C::Gold,     C::Diamond, C::Ring,     C::Wasabi,     C::Ketchup,    C::Beer,
                              C::Sala,     C::SoySauce, C::Jam,     C::Vitality,   C::Experience, C::BlackIronCoin};
  for (const C type : currencies) {
    const std::int32_t add = *CurrencyOf(reward, type);
    if (add <= 0) continue;
    if (type == C::Experience) {
      AddExperience(save, add, levels, intent, pushes);
      continue;
    }
    std::int32_t& amount = *CurrencyOf(save, type);
    const std::int32_t after = Plus(amount, add);
    pushes.push_back(CurrencyPush(type, amount, after, intent));
    amount = after;
  }
  for (const auto& item : reward.InventoryItems) {
    if (!item || Vessa::IsNullOrEmpty(item->Item) || item->Count <= 0) continue;
    std::shared_ptr<Model::PlayerInventoryItem> held;
    for (const auto& each : save.InventoryItems)
      if (each && each->Item == item->Item) held = each;
    if (!held) {
      held = std::make_shared<Model::PlayerInventoryItem>();
      held->Item = item->Item;
      save.InventoryItems.push_back(held);
    }
    const std::int32_t before = held->Count;
    held->Count = Plus(held->Count, item->Count);
    auto notify = std::make_shared<InventoryUpdateNotify>();
    notify->Item = held->Item;
    notify->Count = held->Count;
    notify->Increment = held->Count - before;
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  for (const auto& card : reward.Cards) {
    if (!card || Vessa::IsNullOrEmpty(card->PetCard) || card->Count <= 0) continue;
    std::shared_ptr<Model::PlayerPetItem> pet;
    for (const auto& each : save.Pets)
      if (each && each->Pet == card->PetCard) pet = each;
    if (!pet) {
      pet = std::make_shared<Model::PlayerPetItem>();
      pet->Pet = card->PetCard;
      pet->Level = 1;  // card levels count from 1
      pet->IsNew = true;
      save.Pets.push_back(pet);
    }
    pet->CardNum = Plus(pet->CardNum, card->Count);
    pet->CardNumTotal = Plus(pet->CardNumTotal, card->Count);
    auto notify = std::make_shared<PetItemNotify>();
    notify->Item = CloneRecord(pet);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  // Each hotpot waits in the first empty hotpot slot, or without one in the
  // first whose hotpot was stolen, which the client counts free as well (it
  // promises the player the room); one without either is not kept.
  for (const auto& hotpot : reward.Hotpots) {
    if (!hotpot || Vessa::IsNullOrEmpty(hotpot->Hotpot)) continue;
    auto& slots = save.HotpotSlots;
    auto free = std::find_if(slots.begin(), slots.end(),
                             [](const auto& s) { return !s || s->State == Model::HotpotSlotStates::Empty; });
    if (free == slots.end())
      free = std::find_if(slots.begin(), slots.end(),
                          [](const auto& s) { return s && s->State == Model::HotpotSlotStates::HotpotLost; });
    if (free == slots.end()) continue;
    auto held = CloneRecord(hotpot);
    held->State = Model::HotpotSlotStates::HasHotpot;
    *free = held;
    auto notify = std::make_shared<HotpotSlotStateNotify>();
    notify->Index = static_cast<std::int32_t>(free - slots.begin());
    notify->Slot = CloneRecord(held);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
}

namespace {

// The refusal of an island battle by its id.
std::string_view ProgressNoIslandBattle(const Vessa::NullableString& id) {
  return Vessa::IsNullOrEmpty(id) ? "RequestIsInvalid" : "ResourceIslandNotExists";
}

// The pushes, then the answer.
// The refusal of a price the save cannot pay, by its currency.
std::string_view ProgressShortfallStatus(Model::CurrencyTypes type) {
  using C = Model::CurrencyTypes;
  switch (type) {
    case C::Gold: return "NotEnoughGold";
    case C::Diamond: return "NotEnoughDiamond";
    case C::Ring: return "NotEnoughRing";
    case C::Vitality: return "NotEnoughVitality";
    case C::Star: return "NotEnoughStar";
    case C::Rank: return "NotEnoughRank";
    default: return "NotEnoughBankingCurrency";
  }
}

// The prices summed by currency, in the order each currency first comes (a
// price below 0 costs nothing); null status when the save can pay them all.
struct ProgressPriceCheck {
  std::vector<std::pair<Model::CurrencyTypes, std::int64_t>> Totals;
  std::optional<std::string_view> Refusal;
};
// `save` is only read.
ProgressPriceCheck ProgressCheckPrices(Model::GameData& save,
                                       const std::vector<std::shared_ptr<Model::CurrencyValue>>& prices) {
  ProgressPriceCheck check;
  for (const auto& price : prices) {
    if (!price || price->Value <= 0) continue;
    auto at = std::find_if(check.Totals.begin(), check.Totals.end(),
                           [&](const auto& t) { return t.first == price->CurrencyType; });
    if (at == check.Totals.end()) at = check.Totals.insert(check.Totals.end(), {price->CurrencyType, 0});
    at->second += price->Value;
  }
  for (const auto& [type, total] : check.Totals) {
    const std::int32_t* amount = CurrencyOf(save, type);
    if (amount == nullptr) {
      check.Refusal = "RequestIsInvalid";
      break;
    }
    if (*amount < total) {
      check.Refusal = ProgressShortfallStatus(type);
      break;
    }
  }
  return check;
}

void ProgressPayPrices(Model::GameData& save, const ProgressPriceCheck& check, Model::CurrencyUpdateIntents intent,
               std::vector<Outgoing>& pushes) {
  for (const auto& [type, total] : check.Totals) {
    std::int32_t& amount = *CurrencyOf(save, type);
    const std::int32_t after = static_cast<std::int32_t>(amount - total);
    pushes.push_back(CurrencyPush(type, amount, after, intent));
    amount = after;
  }
}

// The bundle of one configured reward entry: a currency, a card or an
// inventory item; null for an entry no bundle field holds (a hotpot or a
// card of a rarity, which only a draw the server does not make would name).
std::shared_ptr<Model::RewardInfo> ProgressBundleOf(const std::shared_ptr<Model::RewardItem>& entry) {
  auto bundle = std::make_shared<Model::RewardInfo>();
  if (const auto currency = std::dynamic_pointer_cast<Model::RewardItemCurrency>(entry)) {
    std::int32_t* field = CurrencyOf(*bundle, currency->Currency);
    if (field == nullptr || currency->Value <= 0) return nullptr;
    *field = currency->Value;
    return bundle;
  }
  if (const auto card = std::dynamic_pointer_cast<Model::RewardItemCard>(entry)) {
    if (Vessa::IsNullOrEmpty(card->Card) || card->Count <= 0) return nullptr;
    auto instance = std::make_shared<Model::CardInstance>();
    instance->PetCard = card->Card;
    instance->Count = card->Count;
    bundle->Cards.push_back(instance);
    return bundle;
  }
  if (const auto item = std::dynamic_pointer_cast<Model::RewardItemInventoryItem>(entry)) {
    if (Vessa::IsNullOrEmpty(item->Item) || item->Count <= 0) return nullptr;
    auto held = std::make_shared<Model::PlayerInventoryItem>();
    held->Item = item->Item;
    held->Count = item->Count;
    bundle->InventoryItems.push_back(held);
    return bundle;
  }
  return nullptr;
}

// Every amount and count of `reward` times `rate`, rounded down and kept
// within the int32 range; computed in double, so every int32 amount times a
// float rate is exact before the rounding.
void ProgressScaleReward(Model::RewardInfo& reward, float rate) {
  auto scaled = [rate](std::int32_t amount) {
    const double product = std::floor(static_cast<double>(amount) * static_cast<double>(rate));
    constexpr double most = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(product, 0.0, most));
  };
  using C = Model::CurrencyTypes;
  for (const C type : {C::Gold, C::Diamond, C::Ring, C::Wasabi, C::Ketchup, C::Beer, C::Sala, C::SoySauce, C::Jam,
                       C::Vitality, C::Experience, C::BlackIronCoin}) {
    std::int32_t& amount = *CurrencyOf(reward, type);
    if (amount > 0) amount = scaled(amount);
  }
  for (const auto& item : reward.InventoryItems)
    if (item && item->Count > 0) item->Count = scaled(item->Count);
  for (const auto& card : reward.Cards)
    if (card && card->Count > 0) card->Count = scaled(card->Count);
}

// A new state of `quest`: one open entry per condition item, new, started
// now and, for a time-limited quest, ending its days later.
std::shared_ptr<QuestModel::PlayerQuest> ProgressNewQuest(const std::string& key, const QuestModel::QuestInfo& quest,
                                                  Vessa::DateTime now) {
  auto state = std::make_shared<QuestModel::PlayerQuest>();
  state->Quest = key;
  state->IsNew = true;
  state->StartTime = now;
  if (quest.IsTimeLimited()) {
    // Whole minutes of the configured days: a float day count never
    // reaches the time through a float sum.
    const auto minutes = static_cast<std::int64_t>(static_cast<double>(quest.TimeLimitDays) * 24 * 60);
    state->EndTime = now.AddMinutes(minutes);
  }
  for (std::size_t i = 0; i < quest.Items.size(); ++i)
    state->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
  return state;
}

Outgoing ProgressQuestPush(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool removed) {
  auto notify = std::make_shared<QuestStatusNotify>();
  if (removed) {
    // A removal names the quest by its key alone.
    notify->Quest = std::make_shared<QuestModel::PlayerQuest>();
    notify->Quest->Quest = quest->Quest;
  } else {
    notify->Quest = CloneRecord(quest);
  }
  notify->IsRemoved = removed;
  return Outgoing::Push(Boxed(notify));
}

// Where the quest of `key` sits in the save's quests (npos: none).
std::size_t ProgressQuestAt(const Model::GameData& save, const Vessa::NullableString& key) {
  for (std::size_t i = 0; i < save.Quests.size(); ++i)
    if (save.Quests[i] && save.Quests[i]->Quest == key) return i;
  return std::string::npos;
}

bool ProgressQuestOutOfTime(const QuestModel::PlayerQuest& quest, const QuestModel::QuestInfo& info,
                            Vessa::DateTime now) {
  return info.IsTimeLimited() && quest.EndTime.Ticks() != 0 && now.Ticks() > quest.EndTime.Ticks();
}

bool ProgressQuestCompleted(const QuestModel::PlayerQuest& quest, const QuestModel::QuestInfo& info) {
  for (std::size_t i = 0; i < info.Items.size(); ++i) {
    if (!info.Items[i]) continue;
    if (i >= quest.Progress.size() || !quest.Progress[i] || !quest.Progress[i]->Completed) return false;
  }
  return true;
}

// Slot `index` holds an adventure. A slot without a level is empty: a
// save's list keeps an emptied slot as a bare record (the record copy and
// the wire keep no null element).
bool ProgressSoloSlotHeld(const std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>>& slots,
                          std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return false;
  const auto& slot = slots[static_cast<std::size_t>(index)];
  return slot && !Vessa::IsNullOrEmpty(slot->Level);
}

}  // namespace

std::vector<Outgoing> GameServer::MarkAQuestSeen(const Call& c, const UpdateQuestIsNew& r) {
  Player& player = *c.Who;
  const std::size_t at = ProgressQuestAt(*player.Save, r.Quest);
  if (Vessa::IsNullOrEmpty(r.Quest)) return Refused("RequestIsInvalid", c.Channel);
  if (at == std::string::npos) return Refused("DataNotFound", c.Channel);
  // The client cleared the mark in its own copy before it asked: no push.
  Changing(player).Quests[at]->IsNew = r.IsNew;
  return ByRoute(c.Type, c.Channel);
}

std::vector<Outgoing> GameServer::MoveTheShip(const Call& c, const UpdateShipPosition& r) {
  Player& player = *c.Who;
  using S = QuestModel::ShipPositionTypes;
  const auto kind = static_cast<std::int32_t>(r.Type);
  if (kind < static_cast<std::int32_t>(S::Homeland) || kind > static_cast<std::int32_t>(S::Site))
    return Refused("RequestIsInvalid", c.Channel);
  if (r.Type != S::Homeland && Vessa::IsNullOrEmpty(r.Key)) return Refused("RequestIsInvalid", c.Channel);
  if (r.Type == S::Site) {
    const auto& save = *player.Save;
    const bool opened =
        std::find(save.OpenedSites.begin(), save.OpenedSites.end(), r.Key) != save.OpenedSites.end() ||
        std::any_of(save.Sites.begin(), save.Sites.end(), [&](const auto& s) { return s && s->Site == r.Key; });
    if (!opened) return Refused("DataNotFound", c.Channel);
  }
  // The client moved its own ship before it asked: no push.
  auto position = std::make_shared<QuestModel::ShipPositionItem>();
  position->Type = r.Type;
  if (r.Type != S::Homeland) position->Key = r.Key;
  Changing(player).ShipPosition = position;
  return ByRoute(c.Type, c.Channel);
}

std::vector<Outgoing> GameServer::ReadTheMail(const Call& c, const ReadMail&) {
  Player& player = *c.Who;
  // The client cleared its new-mail mark at once; the save follows.
  if (player.Save->NewMailFlag) Changing(player).NewMailFlag = false;
  return ByRoute(c.Type, c.Channel);
}

// The server keeps no island battles: every id names none.
std::vector<Outgoing> GameServer::StartAnIslandBattle(const Call& c, const StartResIslandBattle& r) {
  return Refused(ProgressNoIslandBattle(r.Id), c.Channel);
}

std::vector<Outgoing> GameServer::FinishAnIslandBattle(const Call& c, const FinishResIslandBattle& r) {
  return Refused(ProgressNoIslandBattle(r.Id), c.Channel);
}

std::vector<Outgoing> GameServer::CancelAnIslandBattle(const Call& c, const CancelResIslandBattle& r) {
  return Refused(ProgressNoIslandBattle(r.Id), c.Channel);
}

std::vector<Outgoing> GameServer::OpenASiteChest(const Call& c, const OpenSiteChest& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Site)) return Refused("RequestIsInvalid", c.Channel);
  const auto rule = rules_.Sites.find(*request.Site);
  if (rule == rules_.Sites.end() || !rule->second) return Refused("DataNotFound", c.Channel);
  const Model::GameData& held = *player.Save;
  const bool opened =
      std::find(held.OpenedSites.begin(), held.OpenedSites.end(), request.Site) != held.OpenedSites.end() ||
      std::any_of(held.Sites.begin(), held.Sites.end(), [&](const auto& s) { return s && s->Site == request.Site; });
  if (!opened) return Refused("DataNotFound", c.Channel);
  const QuestModel::SiteInfo& site = *rule->second;
  // The chest opens with one of the site's banking currencies once the
  // player's balance of it reaches the site's amount, which it takes.
  using C = Model::CurrencyTypes;
  std::int32_t amount = -1;
  if (request.Currency != C::None && request.Currency == site.BankingCurrency1) amount = site.BankingAmount1;
  else if (request.Currency != C::None && request.Currency == site.BankingCurrency2) amount = site.BankingAmount2;
  // Read here, changed only after every check (through Changing below).
  std::int32_t* balance = amount < 0 ? nullptr : CurrencyOf(*player.Save, request.Currency);
  if (balance == nullptr) return Refused("RequestIsInvalid", c.Channel);
  if (*balance < amount) return Refused("NotEnoughBankingCurrency", c.Channel);
  // What the chest holds is the loopback world's own: a card of each pet the
  // site's chest preview shows, times the advert's rate (rounded down, at
  // least the plain amount) with Ads.
  std::int32_t count = 1;
  if (request.Ads)
    if (const auto* ads = AdsRules(); ads && ads->SiteChestAdditionRate > 1)
      count = static_cast<std::int32_t>(std::floor(ads->SiteChestAdditionRate * static_cast<float>(count)));
  auto reward = std::make_shared<Model::RewardInfo>();
  for (const auto& pet : site.PreviewPets) {
    if (Vessa::IsNullOrEmpty(pet)) continue;
    auto cards = std::make_shared<Model::CardInstance>();
    cards->PetCard = pet;
    cards->Count = count;
    reward->Cards.push_back(cards);
  }
  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  if (amount > 0) {
    pushes.push_back(
        CurrencyPush(request.Currency, *balance, *balance - amount, Model::CurrencyUpdateIntents::SiteChest));
    *balance -= amount;
  }
  GrantReward(save, *reward, Model::CurrencyUpdateIntents::SiteChest, rules_.PlayerRules.get(), pushes);
  auto answer = std::make_shared<OpenSiteChestResult>();
  answer->Rewards = reward;
  return PushesThen(std::move(pushes), ByRoute("OpenSiteChest", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimAnIsland(const Call& c, const ClaimResIsland& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Id)) return Refused("RequestIsInvalid", c.Channel);
  const auto found = std::find_if(player.Islands.begin(), player.Islands.end(),
                                  [&](const auto& island) { return island && island->Id == request.Id; });
  if (found == player.Islands.end()) return Refused("ResourceIslandNotExists", c.Channel);
  const Model::ResourceIslandBattleData& island = **found;
  const auto now = ToMillis(Now());
  const std::int64_t me = player.Save->Id;
  // Only the defender claims, once its defence has held to the end and
  // before the claim window closes.
  if (island.GetDefenderId() != me) return Refused("NotAllowed", c.Channel);
  if (!island.GetDefendTimeIsUp(now)) return Refused("ResourceIslandDefending", c.Channel);
  if (island.GetClaimTimeIsUp(now)) return Refused("ResourceIslandTimeUp", c.Channel);
  // The island's row of the reward table pays what a held island wins; a
  // row the rules lack pays nothing and the island is still taken.
  auto reward = std::make_shared<Model::RewardInfo>();
  const auto row = island.RewardKey ? rules_.IslandRewards.find(*island.RewardKey) : rules_.IslandRewards.end();
  if (row != rules_.IslandRewards.end() && row->second) {
    // The table's amounts are whole numbers written as floats: rounded down.
    auto whole = [](float v) { return v > 0 ? static_cast<std::int32_t>(std::floor(v)) : 0; };
    reward->Gold = whole(row->second->WinGold);
    reward->Ring = whole(row->second->WinRing);
    reward->Diamond = whole(row->second->WinDiamond);
    reward->Experience = whole(row->second->WinExp);
  }
  const auto index = static_cast<std::int32_t>(found - player.Islands.begin());
  player.Islands.erase(found);
  std::vector<Outgoing> pushes;
  GrantReward(Changing(player), *reward, Model::CurrencyUpdateIntents::ResourceIsland, rules_.PlayerRules.get(), pushes);
  auto emptied = std::make_shared<ResourceIslandNotify>();
  emptied->Index = index;
  pushes.push_back(Outgoing::Push(Boxed(emptied)));
  auto answer = std::make_shared<ClaimResIslandResult>();
  answer->Reward = reward;
  return PushesThen(std::move(pushes), ByRoute("ClaimResIsland", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::Refused(std::string_view status, std::int32_t channel) {
  return {Outgoing::Answer(Error(status), channel)};
}

std::vector<Outgoing> GameServer::ModifyQuests(const Call& c, const ModifyQuestProgress& request) {
  Player& player = *c.Who;
  // The client puts a refused batch back in front of everything it detects
  // later and sends it again, for ever: an item the server cannot apply (a
  // quest the player lacks or no rule knows, an item index outside the
  // quest's items, a step below 1) is passed over and changes nothing, and
  // the rest of the batch is applied.
  std::vector<Outgoing> pushes;
  const auto now = ToMillis(Now());
  for (const auto& item : request.Items) {
    if (!item || Vessa::IsNullOrEmpty(item->Quest) || item->ValueIncrement <= 0) continue;
    const auto info = rules_.Progress.Quests.find(*item->Quest);
    const std::size_t at = ProgressQuestAt(*player.Save, item->Quest);
    if (at == std::string::npos || info == rules_.Progress.Quests.end() || !info->second) continue;
    const QuestModel::QuestInfo& quest = *info->second;
    if (item->ItemIndex < 0 || static_cast<std::size_t>(item->ItemIndex) >= quest.Items.size() ||
        !quest.Items[static_cast<std::size_t>(item->ItemIndex)])
      continue;
    const auto index = static_cast<std::size_t>(item->ItemIndex);
    const QuestModel::PlayerQuest& held = *player.Save->Quests[at];
    // A step detected just before the quest ran out, or after an earlier
    // step completed the item, changes nothing.
    if (ProgressQuestOutOfTime(held, quest, now)) continue;
    if (index < held.Progress.size() && held.Progress[index] && held.Progress[index]->Completed) continue;
    auto& state = *Changing(player).Quests[at];
    while (state.Progress.size() <= index) state.Progress.push_back(nullptr);
    if (!state.Progress[index]) state.Progress[index] = std::make_shared<QuestModel::PlayerQuestProgress>();
    auto& progress = *state.Progress[index];
    const std::int32_t max = quest.Items[index]->ValueMax;
    progress.Progress = Plus(progress.Progress, item->ValueIncrement);
    if (max > 0) progress.Progress = std::min(progress.Progress, max);
    progress.Completed = max <= 0 || progress.Progress >= max;
    auto notify = std::make_shared<QuestProgressNotify>();
    notify->Quest = state.Quest;
    notify->ItemIndex = item->ItemIndex;
    notify->Progress = progress.Progress;
    notify->Completed = progress.Completed;
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  return PushesThen(std::move(pushes), ByRoute("ModifyQuestProgress", c.Channel));
}

std::vector<Outgoing> GameServer::ClaimQuest(const Call& c, const ClaimQuestReward& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Quest)) return Refused("RequestIsInvalid", c.Channel);
  const std::size_t at = ProgressQuestAt(*player.Save, request.Quest);
  const auto info = rules_.Progress.Quests.find(*request.Quest);
  if (at == std::string::npos || info == rules_.Progress.Quests.end() || !info->second)
    return Refused("DataNotFound", c.Channel);
  const QuestModel::QuestInfo& quest = *info->second;
  const auto now = ToMillis(Now());
  if (ProgressQuestOutOfTime(*player.Save->Quests[at], quest, now)) return Refused("OutOfTime", c.Channel);
  if (!ProgressQuestCompleted(*player.Save->Quests[at], quest)) return Refused("ConditionInvalid", c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  auto answer = std::make_shared<ClaimQuestRewardResult>();
  answer->Rewards = quest.Reward ? CloneRecord(quest.Reward) : std::make_shared<Model::RewardInfo>();
  // A claim after its advert multiplies the reward by the quest's rate (the
  // dialog offers the advert only for a rate above 1), rounded down.
  if (request.Ads && quest.AdsAdditionalReward > 1) ProgressScaleReward(*answer->Rewards, quest.AdsAdditionalReward);
  GrantReward(save, *answer->Rewards, Model::CurrencyUpdateIntents::Quest, rules_.PlayerRules.get(), pushes);
  // What the quest's completions unlock for good: its professions and
  // character abilities (the client plays their windows and effects).
  bool abilitiesChanged = false;
  for (const auto& completion : quest.Completions) {
    if (const auto unlock = std::dynamic_pointer_cast<Model::QuestCompletion_UnlockProfession>(completion)) {
      if (unlock->Profession == Model::CardProfession::Neutral) continue;
      if (!save.CharacterAbility) save.CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
      auto& professions = save.CharacterAbility->Professions;
      if (std::find(professions.begin(), professions.end(), unlock->Profession) != professions.end()) continue;
      professions.push_back(unlock->Profession);
      auto notify = std::make_shared<ProfessionUnlockNotify>();
      notify->Profession = unlock->Profession;
      pushes.push_back(Outgoing::Push(Boxed(notify)));
    } else if (const auto ability = std::dynamic_pointer_cast<Model::QuestCompletion_CharacterAbility>(completion)) {
      if (!save.CharacterAbility) save.CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
      auto& abilities = save.CharacterAbility->Abilities;
      if (std::find(abilities.begin(), abilities.end(), ability->Ability) != abilities.end()) continue;
      abilities.push_back(ability->Ability);
      abilitiesChanged = true;
    }
  }
  if (abilitiesChanged) {
    auto notify = std::make_shared<CharacterAbilityNotify>();
    notify->Ability = CloneRecord(save.CharacterAbility);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  const auto claimed = save.Quests[at];
  save.Quests.erase(save.Quests.begin() + static_cast<std::ptrdiff_t>(at));
  pushes.push_back(ProgressQuestPush(claimed, true));
  // The quests this one leads to join the player's, once each.
  for (const auto& next : quest.NextQuests) {
    if (Vessa::IsNullOrEmpty(next) || ProgressQuestAt(save, next) != std::string::npos) continue;
    const auto nextInfo = rules_.Progress.Quests.find(*next);
    if (nextInfo == rules_.Progress.Quests.end() || !nextInfo->second) continue;
    save.Quests.push_back(ProgressNewQuest(*next, *nextInfo->second, now));
    pushes.push_back(ProgressQuestPush(save.Quests.back(), false));
  }
  return PushesThen(std::move(pushes), ByRoute("ClaimQuestReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::BuyOfferedQuest(const Call& c, const BuyTimeLimitedQuest& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Quest)) return Refused("RequestIsInvalid", c.Channel);
  const Model::GameData& held = *player.Save;
  auto offered = [&](const std::vector<Vessa::NullableString>& offers) {
    return std::find(offers.begin(), offers.end(), request.Quest) != offers.end();
  };
  const auto info = rules_.Progress.Quests.find(*request.Quest);
  if (!offered(held.DailyQuestsOffer) && !offered(held.WeeklyQuestsOffer)) return Refused("DataNotFound", c.Channel);
  if (info == rules_.Progress.Quests.end() || !info->second) return Refused("DataNotFound", c.Channel);
  if (ProgressQuestAt(held, request.Quest) != std::string::npos) return Refused("AlreadyObtained", c.Channel);
  const ProgressPriceCheck price = ProgressCheckPrices(*player.Save, info->second->Prices);
  if (price.Refusal) return Refused(*price.Refusal, c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  ProgressPayPrices(save, price, Model::CurrencyUpdateIntents::BuyOfferQuest, pushes);
  // The client drops the key from both offers itself when answered.
  std::erase(save.DailyQuestsOffer, request.Quest);
  std::erase(save.WeeklyQuestsOffer, request.Quest);
  save.Quests.push_back(ProgressNewQuest(*request.Quest, *info->second, ToMillis(Now())));
  pushes.push_back(ProgressQuestPush(save.Quests.back(), false));
  return PushesThen(std::move(pushes), ByRoute("BuyTimeLimitedQuest", c.Channel));
}

std::vector<Outgoing> GameServer::BuyFromSiteShop(const Call& c, const BuySiteShopItem& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.Site) || Vessa::IsNullOrEmpty(request.Key))
    return Refused("RequestIsInvalid", c.Channel);
  const Model::GameData& held = *player.Save;
  std::size_t siteAt = held.Sites.size();
  for (std::size_t i = 0; i < held.Sites.size(); ++i)
    if (held.Sites[i] && held.Sites[i]->Site == request.Site) siteAt = i;
  if (siteAt == held.Sites.size()) return Refused("DataNotFound", c.Channel);
  const QuestModel::PlayerSiteItem& site = *held.Sites[siteAt];
  if (site.GetIsOutOfTime(ToMillis(Now()))) return Refused("OutOfTime", c.Channel);
  std::size_t entryAt = site.ShopItems.size();
  for (std::size_t i = 0; i < site.ShopItems.size(); ++i)
    if (site.ShopItems[i] && site.ShopItems[i]->Key == request.Key) entryAt = i;
  if (entryAt == site.ShopItems.size()) return Refused("DataNotFound", c.Channel);
  const QuestModel::SiteShopItem& entry = *site.ShopItems[entryAt];
  if (entry.IsBuyTimesExceedLimit()) return Refused("TimesLimitExceeded", c.Channel);
  const ProgressPriceCheck price = ProgressCheckPrices(*player.Save, entry.Prices);
  if (price.Refusal) return Refused(*price.Refusal, c.Channel);
  // The item costs summed by item, against every entry of that item held.
  std::vector<std::pair<Vessa::NullableString, std::int64_t>> costs;
  for (const auto& cost : entry.InventoryItemCosts) {
    if (!cost || cost->Count <= 0) continue;
    auto at = std::find_if(costs.begin(), costs.end(), [&](const auto& c) { return c.first == cost->Item; });
    if (at == costs.end()) at = costs.insert(costs.end(), {cost->Item, 0});
    at->second += cost->Count;
  }
  for (const auto& [item, total] : costs) {
    std::int64_t count = 0;
    for (const auto& each : held.InventoryItems)
      if (each && each->Item == item) count += std::max(0, each->Count);
    if (count < total) return Refused("NotEnoughMagicItem", c.Channel);
  }

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  ProgressPayPrices(save, price, Model::CurrencyUpdateIntents::BuyItem, pushes);
  for (auto [item, left] : costs) {
    for (const auto& each : save.InventoryItems) {
      if (!each || each->Item != item || each->Count <= 0 || left == 0) continue;
      const std::int32_t before = each->Count;
      const auto taken = static_cast<std::int32_t>(std::min<std::int64_t>(left, each->Count));
      each->Count -= taken;
      left -= taken;
      auto notify = std::make_shared<InventoryUpdateNotify>();
      notify->Item = each->Item;
      notify->Count = each->Count;
      notify->Increment = each->Count - before;
      pushes.push_back(Outgoing::Push(Boxed(notify)));
    }
  }
  auto answer = std::make_shared<BuySiteShopItemResult>();
  answer->Rewards = entry.Reward ? CloneRecord(entry.Reward) : std::make_shared<Model::RewardInfo>();
  GrantReward(save, *answer->Rewards, Model::CurrencyUpdateIntents::BuyItem, rules_.PlayerRules.get(), pushes);
  save.Sites[siteAt]->ShopItems[entryAt]->BuyTimes += 1;
  auto notify = std::make_shared<SiteItemNotify>();
  notify->Site = CloneRecord(save.Sites[siteAt]);
  notify->IsOpened = true;
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("BuySiteShopItem", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimDailyTask(const Call& c, const ClaimDailyTaskReward& request) {
  Player& player = *c.Who;
  const auto& slots = player.Save->DailyTaskSlots;
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= slots.size() ||
      !slots[static_cast<std::size_t>(request.Index)])
    return Refused("RequestIsInvalid", c.Channel);
  const auto index = static_cast<std::size_t>(request.Index);
  const Model::DailyTaskSlotItem& slot = *slots[index];
  const auto& tasks = rules_.Progress.DailyTasks;
  const auto info = slot.DailyTask ? tasks.find(*slot.DailyTask) : tasks.end();
  if (info == tasks.end() || !info->second) return Refused("DataNotFound", c.Channel);
  if (slot.IsClaimed) return Refused("RewardAlreadyClaimed", c.Channel);
  if (slot.Value < info->second->MaxValue) return Refused("ConditionInvalid", c.Channel);
  auto reward = std::make_shared<Model::RewardInfo>();
  if (info->second->RewardValue > 0) {
    std::int32_t* field = CurrencyOf(*reward, info->second->RewardType);
    if (field == nullptr) return Refused("RewardNotFound", c.Channel);
    *field = info->second->RewardValue;
  }

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  GrantReward(save, *reward, Model::CurrencyUpdateIntents::DailyTask, rules_.PlayerRules.get(), pushes);
  save.DailyTaskSlots[index]->IsClaimed = true;
  auto notify = std::make_shared<DailyTaskNotify>();
  notify->Index = request.Index;
  notify->Item = CloneRecord(save.DailyTaskSlots[index]);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  auto answer = std::make_shared<ClaimDailyTaskRewardResult>();
  answer->Rewards = reward;
  return PushesThen(std::move(pushes), ByRoute("ClaimDailyTaskReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimDailySign(const Call& c, const ClaimDailySignReward& request) {
  Player& player = *c.Who;
  const Model::ShopConfig* shop = ShopRules();
  if (shop == nullptr || !shop->DailySignEnabled) return Refused("SystemNotOpen", c.Channel);
  const auto& rewards = shop->DailySignRewards;
  const Model::GameData& held = *player.Save;
  // Only the next reward in order, and once a calendar day of the server.
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= rewards.size() ||
      request.Index != held.DailySignRewardIndex)
    return Refused("RequestIsInvalid", c.Channel);
  const auto now = ToMillis(Now());
  if (held.LastDailySignTime.Ticks() != 0 && now.Date().Ticks() <= held.LastDailySignTime.Date().Ticks())
    return Refused("TimesLimitExceededDaily", c.Channel);
  const auto bundle = ProgressBundleOf(rewards[static_cast<std::size_t>(request.Index)]);
  if (!bundle) return Refused("RewardNotFound", c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  GrantReward(save, *bundle, Model::CurrencyUpdateIntents::DailySign, rules_.PlayerRules.get(), pushes);
  save.DailySignRewardIndex = request.Index + 1;
  save.LastDailySignTime = now;
  auto answer = std::make_shared<ClaimDailySignRewardResult>();
  answer->Rewards = bundle;
  answer->NewIndex = save.DailySignRewardIndex;
  answer->LastDailySignTime = now;
  return PushesThen(std::move(pushes), ByRoute("ClaimDailySignReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimDailyAds(const Call& c, const ClaimDailyAdsReward& request) {
  Player& player = *c.Who;
  const Model::ShopConfig* shop = ShopRules();
  if (shop == nullptr || !shop->DailyAdsEnabeld) return Refused("SystemNotOpen", c.Channel);
  const Model::GameData& held = *player.Save;
  // Only the next of the group's three rewards, once the day's adverts
  // reach its check point.
  if (request.Index < 0 || request.Index > 2 || request.Index != held.DailyAdsRewardIndex)
    return Refused("RequestIsInvalid", c.Channel);
  Model::DailyAdsCounters counters{held.TotalDailyAdsCount, held.DailyAdsRewardIndex, held.DailyAdsRewardGroup};
  const auto group = shop->GetAdsRewardGroup(&counters);
  if (!group) return Refused("DataNotFound", c.Channel);
  const std::int32_t checkPoint = group->GetDailyAdsCheckPoint(request.Index);
  if (checkPoint < 0 || held.TotalDailyAdsCount < checkPoint) return Refused("ConditionInvalid", c.Channel);
  const auto bundle = ProgressBundleOf(group->GetDailyAdsReward(request.Index));
  if (!bundle) return Refused("RewardNotFound", c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  GrantReward(save, *bundle, Model::CurrencyUpdateIntents::DailyAdsReward, rules_.PlayerRules.get(), pushes);
  save.DailyAdsRewardIndex = request.Index + 1;
  auto ads = std::make_shared<DailyAdsNotify>();
  ads->AdsRewardClaimIndex = save.DailyAdsRewardIndex;
  ads->AdsRewardGroup = save.DailyAdsRewardGroup;
  pushes.push_back(Outgoing::Push(Boxed(ads)));
  auto answer = std::make_shared<ClaimDailyAdsRewardResult>();
  answer->Rewards = bundle;
  answer->NewIndex = save.DailyAdsRewardIndex;
  return PushesThen(std::move(pushes), ByRoute("ClaimDailyAdsReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ResetTheDay(const Call& c, const DailyResetTime&) {
  Player& player = *c.Who;
  const auto now = ToMillis(Now());
  auto answer = std::make_shared<DailyResetTimeResult>();
  const Model::GameData& held = *player.Save;
  // Once a server calendar day; asked again the same day, the mark stays.
  if (held.DailyResetTime.Ticks() != 0 && now.Date().Ticks() <= held.DailyResetTime.Date().Ticks()) {
    answer->Success = false;
    answer->Time = held.DailyResetTime;
    return ByRoute("DailyResetTime", c.Channel, Boxed(answer));
  }
  // The day's tasks end and the configured ones follow, afresh, in key
  // order; without a configuration the same tasks start again.
  std::vector<Vessa::NullableString> next;
  for (const auto& key : rules_.Progress.DailyTaskKeys) next.emplace_back(key);
  if (next.empty())
    for (const auto& slot : held.DailyTaskSlots)
      if (slot && !Vessa::IsNullOrEmpty(slot->DailyTask)) next.push_back(slot->DailyTask);
  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  save.DailyTaskSlots.clear();
  pushes.push_back(Outgoing::Push(Boxed(std::make_shared<DailyTaskClearNotify>())));
  for (const auto& key : next) {
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = key;
    save.DailyTaskSlots.push_back(slot);
    auto notify = std::make_shared<DailyTaskNotify>();
    notify->Index = static_cast<std::int32_t>(save.DailyTaskSlots.size() - 1);
    notify->Item = CloneRecord(slot);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  // The guild's daily counters start again (the client reads them from the
  // next request's answer).
  save.GuildCardRequestTimes = 0;
  save.GuildCardSupplyTimes = 0;
  // The day's adverts count from nothing again, and a new day brings the
  // next group of advert rewards (the initial group is the first day's).
  save.AdViewTimesDaily = 0;
  save.TotalDailyAdsCount = 0;
  auto views = std::make_shared<AdViewTimesNotify>();
  pushes.push_back(Outgoing::Push(Boxed(views)));
  if (held.DailyResetTime.Ticks() != 0) save.DailyAdsRewardGroup = save.DailyAdsRewardGroup < 0 ? 0 : Plus(save.DailyAdsRewardGroup, 1);
  save.DailyAdsRewardIndex = 0;
  auto ads = std::make_shared<DailyAdsNotify>();
  ads->AdsRewardClaimIndex = 0;
  ads->AdsRewardGroup = save.DailyAdsRewardGroup;
  pushes.push_back(Outgoing::Push(Boxed(ads)));
  // The shop chests' daily counts too.
  for (std::size_t i = 0; i < save.ShopChests.size(); ++i) {
    if (!save.ShopChests[i] || save.ShopChests[i]->BuyCount == 0) continue;
    auto chest = CloneRecord(save.ShopChests[i]);
    chest->BuyCount = 0;
    save.ShopChests[i] = chest;
    auto notify = std::make_shared<ShopChestNotify>();
    notify->Index = static_cast<std::int32_t>(i);
    notify->Item = CloneRecord(chest);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  // The mark is the day's start: the client counts whole days from it.
  save.DailyResetTime = now.Date();
  answer->Success = true;
  answer->Time = save.DailyResetTime;
  return PushesThen(std::move(pushes), ByRoute("DailyResetTime", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimMail(const Call& c, const ClaimMailReward& request) {
  Player& player = *c.Who;
  // The index counts the whole mail list, as the state push does: the
  // server does not know which language the client's list skipped others
  // of (the two agree while every mail has the player's language).
  const auto& mails = player.Save->Mails;
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= mails.size() ||
      !mails[static_cast<std::size_t>(request.Index)])
    return Refused("MailNotFound", c.Channel);
  const auto index = static_cast<std::size_t>(request.Index);
  const Model::MailState& mail = *mails[index];
  if (mail.RewardClaimed || mail.MailChecked) return Refused("RewardAlreadyClaimed", c.Channel);
  if (mail.RewardGolds <= 0 && mail.RewardDiamonds <= 0) return Refused("RewardNotFound", c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  auto answer = std::make_shared<ClaimMailRewardResult>();
  answer->Rewards = std::make_shared<Model::RewardInfo>();
  answer->Rewards->Gold = std::max(0, mail.RewardGolds);
  answer->Rewards->Diamond = std::max(0, mail.RewardDiamonds);
  GrantReward(save, *answer->Rewards, Model::CurrencyUpdateIntents::IncomeReward, rules_.PlayerRules.get(), pushes);
  Model::MailState& changed = *save.Mails[index];
  changed.MailChecked = true;
  changed.RewardClaimed = true;
  auto notify = std::make_shared<MailStateNotify>();
  notify->Index = request.Index;
  notify->MailChecked = true;
  notify->RewardClaimed = true;
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("ClaimMailReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimSeasonLevel(const Call& c, const ClaimSeasonLevelReward& request) {
  Player& player = *c.Who;
  const auto& season = rules_.Progress.Season;
  const auto& data = player.Save->SeasonData;
  if (!season || !data || data->SeasonId != season->SeasonId) return Refused("DataNotFound", c.Channel);
  if (request.Level < 1 || static_cast<std::size_t>(request.Level) > season->ExpRewards.size())
    return Refused("RequestIsInvalid", c.Channel);
  // The save keeps the highest claimed level: levels are claimed in order,
  // each once, and only up to the level reached.
  const std::int32_t claimed = request.ItemEx ? data->ClaimedLevelEx : data->ClaimedLevel;
  if (request.Level <= claimed) return Refused("RewardAlreadyClaimed", c.Channel);
  if (request.Level != claimed + 1 || request.Level > data->Level) return Refused("ConditionInvalid", c.Channel);
  const auto entry = request.ItemEx ? season->GetRewardItemEx(request.Level) : season->GetRewardItem(request.Level);
  const auto bundle = ProgressBundleOf(entry);
  if (!bundle) return Refused("RewardNotFound", c.Channel);

  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  GrantReward(save, *bundle, Model::CurrencyUpdateIntents::Activity, rules_.PlayerRules.get(), pushes);
  (request.ItemEx ? save.SeasonData->ClaimedLevelEx : save.SeasonData->ClaimedLevel) = request.Level;
  auto notify = std::make_shared<SeasonDataNotify>();
  notify->Data = CloneRecord(save.SeasonData);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  auto answer = std::make_shared<ClaimSeasonLevelRewardResult>();
  answer->Reward = bundle;
  return PushesThen(std::move(pushes), ByRoute("ClaimSeasonLevelReward", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::StartSolo(const Call& c, const StartSoloAdventure& request) {
  Player& player = *c.Who;
  const auto& slots = player.Save->SoloAdventureItems;
  if (!ProgressSoloSlotHeld(slots, request.Index)) return Refused("RequestIsInvalid", c.Channel);
  const auto now = ToMillis(Now());
  const auto& slot = *slots[static_cast<std::size_t>(request.Index)];
  if (slot.FinishTime.Ticks() != 0 && now.Ticks() > slot.FinishTime.Ticks()) return Refused("OutOfTime", c.Channel);
  auto answer = std::make_shared<StartSoloAdventureResult>();
  std::vector<Outgoing> pushes;
  if (const auto refused = PayVitality(player, rules_.Progress.BattleVitality, request.ConsumeDiamond,
                                       answer->VitalityConsumed, pushes))
    return Refused(*refused, c.Channel);
  return PushesThen(std::move(pushes), ByRoute("StartSoloAdventure", c.Channel, Boxed(answer)));
}

std::optional<std::string_view> GameServer::PayVitality(Player& player, std::int32_t vitality, bool consumeDiamond,
                                                        std::int32_t& consumed, std::vector<Outgoing>& pushes) {
  const std::int32_t cost = std::max(0, vitality);
  const Model::GameData& held = *player.Save;
  std::int32_t diamonds = 0;
  if (held.Vitality >= cost) {
    consumed = cost;
  } else if (consumeDiamond) {
    // The missing vitality is paid for, at the shop's rate when there is one.
    const std::int32_t missing = cost - std::max(0, held.Vitality);
    const Model::ShopConfig* shop = ShopRules();
    diamonds = shop ? std::max(1, shop->ConvertDiamondFromVitality(missing)) : missing;
    if (held.Diamond < diamonds) return "NotEnoughDiamond";
    consumed = std::max(0, held.Vitality);
  } else {
    return "NotEnoughVitality";
  }
  if (consumed > 0 || diamonds > 0) {
    Model::GameData& save = Changing(player);
    if (consumed > 0) {
      pushes.push_back(CurrencyPush(Model::CurrencyTypes::Vitality, save.Vitality, save.Vitality - consumed,
                                    Model::CurrencyUpdateIntents::ConsumeVitality));
      save.Vitality -= consumed;
    }
    if (diamonds > 0) {
      pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, save.Diamond, save.Diamond - diamonds,
                                    Model::CurrencyUpdateIntents::ConsumeVitality));
      save.Diamond -= diamonds;
    }
  }
  return std::nullopt;
}

std::vector<Outgoing> GameServer::StartTheBlackIronActivity(const Call& c, const StartBlackIronActivity& request) {
  Player& player = *c.Who;
  const auto& opened = player.Save->OpenedGameSystem;
  if (std::find(opened.begin(), opened.end(), Model::GameSystemEnum::BlackIronActivity) == opened.end())
    return Refused("SystemNotOpen", c.Channel);
  // The activity plays its configuration's first level.
  const Model::BlackIronConfig* config = rules_.BlackIron.get();
  Vessa::NullableString level;
  if (config)
    for (const auto& each : config->Levels)
      if (!level && !Vessa::IsNullOrEmpty(each)) level = each;
  if (!level) return Refused("DataNotFound", c.Channel);
  auto answer = std::make_shared<StartBlackIronActivityResult>();
  answer->LevelKey = level;
  std::vector<Outgoing> pushes;
  if (const auto refused = PayVitality(player, rules_.Progress.BattleVitality, request.ConsumeDiamond,
                                       answer->VitalityConsumed, pushes))
    return Refused(*refused, c.Channel);
  player.BlackIronRun = *level;
  return PushesThen(std::move(pushes), ByRoute("StartBlackIronActivity", c.Channel, Boxed(answer)));
}

std::shared_ptr<Model::RewardInfo> GameServer::SoloReward(Player& player) {
  auto reward = std::make_shared<Model::RewardInfo>();
  const Model::SoloAdventureConfig* solo = rules_.Solo.get();
  if (solo == nullptr || !solo->CommonRewards) return reward;
  const Model::ActivityRewardConfig& common = *solo->CommonRewards;
  const Model::GameData& save = *player.Save;
  // Each amount times its count curve's step at the character level
  // (entry level - 1; a curve on a base curve, or none, counts as 1),
  // rounded down and held within the int32 range.
  const std::int32_t step = std::max(0, save.CharacterLevel - 1);
  auto counted = [&](std::int32_t amount, const Vessa::NullableString& curveKey) {
    double rate = 1.0;
    const auto found = rules_.Curves.find(curveKey.value_or(""));
    if (found != rules_.Curves.end() && found->second && Vessa::IsNullOrEmpty(found->second->BaseInfo))
      rate = static_cast<double>(Model::ValueLevelUpInfo::ClampedEntry(found->second->LevelUps, step));
    const double product = std::floor(static_cast<double>(std::max(0, amount)) * rate);
    return static_cast<std::int32_t>(std::clamp(product, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  };
  reward->Gold = counted(common.Gold, common.GoldCountUp);
  reward->Ring = counted(common.Ring, common.RingCountUp);
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(save.Id, player.Draws++));
  // The cards: the least Epic and Rare counts first, the rest Normal, each
  // rarity's to one of its pets (the percentages and the kind limit are
  // not read).
  std::int32_t left = counted(common.PetCardCount, common.PetCardCountUp);
  using R = Model::RareValue;
  const std::pair<R, std::int32_t> least[] = {{R::Epic, common.PetCardMinSR}, {R::Rare, common.PetCardMinR}, {R::Normal, left}};
  for (const auto& [rare, wanted] : least) {
    const std::int32_t count = std::clamp(wanted, 0, left);
    std::vector<std::string> pets;
    for (const auto& [key, each] : rules_.PetRarities)
      if (each == rare) pets.push_back(key);
    const auto pick = static_cast<std::uint32_t>(random.NextInt());
    if (count == 0 || pets.empty()) continue;
    left -= count;
    auto card = std::make_shared<Model::CardInstance>();
    card->PetCard = pets[pick % pets.size()];
    card->Count = count;
    reward->Cards.push_back(card);
  }
  // And one of the extra currencies, between its least and most.
  std::vector<Model::CurrencyTypes> extras;
  for (const auto type : solo->ExCurrencies)
    if (CurrencyOf(*reward, type) != nullptr) extras.push_back(type);
  if (!extras.empty()) {
    const auto pick = static_cast<std::uint32_t>(random.NextInt());
    const std::int32_t low = std::max(0, solo->ExCurrencyMin), high = std::max(low, solo->ExCurrencyMax);
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    const auto amount = static_cast<std::int32_t>(low + static_cast<std::int64_t>(static_cast<std::uint32_t>(random.NextInt()) % span));
    std::int32_t& field = *CurrencyOf(*reward, extras[pick % extras.size()]);
    field = Plus(field, amount);
  }
  return reward;
}

std::vector<Outgoing> GameServer::FinishSolo(const Call& c, const FinishSoloAdventure& request) {
  Player& player = *c.Who;
  const auto& slots = player.Save->SoloAdventureItems;
  if (!request.Info || !ProgressSoloSlotHeld(slots, request.Index))
    return Refused("RequestIsInvalid", c.Channel);
  const auto index = static_cast<std::size_t>(request.Index);
  if (request.Info->LevelKey != slots[index]->Level) return Refused("NotMatch", c.Channel);
  auto answer = std::make_shared<FinishSoloAdventureResult>();
  answer->Reward = std::make_shared<Model::RewardInfo>();
  const bool won = request.Info->TargetCleared && !request.Info->Cancelled;
  std::vector<Outgoing> pushes;
  if (won) {
    // A won adventure is done: its slot empties. The adventure levels name
    // no star thresholds, so a win is one star.
    answer->Star = 1;
    answer->StarAdd = 1;
    answer->Reward = SoloReward(player);
    GrantReward(Changing(player), *answer->Reward, Model::CurrencyUpdateIntents::SoloAdventure, rules_.PlayerRules.get(), pushes);
    Changing(player).SoloAdventureItems[index] = nullptr;
    auto notify = std::make_shared<SoloAdventureNotify>();
    notify->Index = request.Index;
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  return PushesThen(std::move(pushes), ByRoute("FinishSoloAdventure", c.Channel, Boxed(answer)));
}

namespace {

// FNV-1a over the guild id and the player id: the same code for the same
// pair in every run.
std::uint32_t ProgressCodeHash(const std::string& guild, std::int64_t player) {
  std::uint32_t h = 2166136261u;
  for (const char c : guild + "/" + std::to_string(player)) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h % 100000000u;
}

// A member's turn in the guild adventure without a configuration: the
// battle's five minutes and half a minute to report it.
constexpr std::int64_t DefaultAdventureTurnSeconds = 330;

// The towers of a new adventure's board: its level's, else the harder the
// adventure, the more the guild has to bring down together (Easy 16,
// Normal 24, Hard 32).
std::int32_t AdventureTowers(Model::LevelDifficulty difficulty, const GameRules::AdventureLevel* level) {
  if (level && level->TowerCount > 0) return level->TowerCount;
  return 16 + 8 * static_cast<std::int32_t>(difficulty);
}

bool ProgressInAGuild(const Model::GameData& save) { return save.Guild && !Vessa::IsNullOrEmpty(save.Guild->GuildId); }

// A minimum rank names one of the rank bands the client offers; without
// known bands any index goes.
bool ProgressRankBandValid(const std::vector<std::int32_t>& bands, std::int32_t index) {
  return index >= 0 && (bands.empty() || static_cast<std::size_t>(index) < bands.size());
}

// The rank a band index stands for, the lower rank of that band; the detail
// shows this, not the index.
std::int32_t ProgressMinRank(const std::vector<std::int32_t>& bands, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < bands.size() ? bands[static_cast<std::size_t>(index)] : 0;
}

// The refusal of a guild's description, minimum rank band or flag (a new
// guild's or an edit's) that the configuration does not allow.
template <class Settings>
std::optional<std::string_view> ProgressGuildSettingsRefusal(const GuildModel::GuildConfig* config,
                                                             const std::vector<std::int32_t>& bands, const Settings& r) {
  const auto desc = static_cast<std::int64_t>(Vessa::Utf16Length(r.Description.value_or("")));
  if (config && config->GuildDescLengthMax > 0 && desc > config->GuildDescLengthMax) return "GuildDescLengthInvalid";
  if (!ProgressRankBandValid(bands, r.MinRankIndex)) return "RequestIsInvalid";
  // A flag is one of the configured ones (or none).
  if (r.FlagKey && !r.FlagKey->empty() && config && !config->GuildFlags.empty() &&
      std::find(config->GuildFlags.begin(), config->GuildFlags.end(), r.FlagKey) == config->GuildFlags.end())
    return "RequestIsInvalid";
  return std::nullopt;
}

std::shared_ptr<GuildModel::GuildBriefInfo> ProgressGuildBrief(const GuildModel::GuildData& guild) {
  auto brief = std::make_shared<GuildModel::GuildBriefInfo>();
  brief->Id = guild.Id;
  brief->Name = guild.Name;
  brief->GuildLevel = guild.GuildLevel;
  brief->IconKey = guild.IconKey;
  brief->MemberCount = static_cast<std::int32_t>(guild.Members.size());
  return brief;
}

}  // namespace

std::vector<std::shared_ptr<GuildModel::GuildBriefInfo>> GameServer::WorldGuilds(const Model::GameData& held) const {
  // Every guild of the loopback world but the player's own, the served one
  // first, then the others in the samples' order.
  const auto& sample = settings_.Samples.Guild;
  std::vector<std::shared_ptr<GuildModel::GuildBriefInfo>> all;
  const auto own = ProgressInAGuild(held) ? held.Guild->GuildId : Vessa::NullableString();
  if (sample && !(own && sample->Id == own)) all.push_back(ProgressGuildBrief(*sample));
  for (const auto& other : settings_.Samples.OtherGuilds)
    if (other && !(own && other->Id == own)) all.push_back(CloneRecord(other));
  for (const auto& [id, created] : createdGuilds_)
    if (created && !(own && created->Id == own)) all.push_back(ProgressGuildBrief(*created));
  return all;
}

std::vector<Outgoing> GameServer::RecommendGuilds(const Call& c, const GetRecommendedGuilds&) {
  auto answer = std::make_shared<GetRecommendedGuildsResult>();
  answer->Guilds = WorldGuilds(*c.Who->Save);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::SearchTheGuilds(const Call& c, const SearchGuild& r) {
  if (Vessa::IsNullOrEmpty(r.Keyword)) return Refused("RequestIsInvalid", c.Channel);
  auto answer = std::make_shared<GetRecommendedGuildsResult>();
  // A part of the name or the whole id, as typed.
  for (auto& brief : WorldGuilds(*c.Who->Save))
    if ((brief->Name && brief->Name->find(*r.Keyword) != std::string::npos) || brief->Id == r.Keyword)
      answer->Guilds.push_back(std::move(brief));
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::TellAGuild(const Call& c, const GetGuildData& r) {
  if (Vessa::IsNullOrEmpty(r.GuildId)) return Refused("RequestIsInvalid", c.Channel);
  std::shared_ptr<GuildModel::GuildData> found;
  if (const auto* served = ServedGuild(r.GuildId)) found = *served;
  for (const auto& other : settings_.Samples.OtherGuildData)
    if (!found && other && other->Id == r.GuildId) found = other;
  if (!found) return Refused("GuildNotFound", c.Channel);
  auto answer = std::make_shared<GetGuildDataResult>();
  answer->Guild = CloneRecord(found);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::FoundAGuild(const Call& c, const CreateGuild& r) {
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  const auto& sample = settings_.Samples.Guild;
  const auto& config = rules_.Progress.Guild;
  if (ProgressInAGuild(held)) return Refused("GuildExist", c.Channel);
  const auto name = static_cast<std::int64_t>(Vessa::Utf16Length(r.Name.value_or("")));
  if (name == 0 || (config && (name < config->GuildNameLengthMin ||
                               (config->GuildNameLengthMax > 0 && name > config->GuildNameLengthMax))))
    return Refused("GuildNameLengthInvalid", c.Channel);
  if (const auto refused = ProgressGuildSettingsRefusal(config.get(), rules_.Progress.RankBands, r))
    return Refused(*refused, c.Channel);
  // A name is the world's once.
  auto taken = [&](const std::shared_ptr<GuildModel::GuildData>& g) { return g && g->Name == r.Name; };
  if (taken(sample) || std::any_of(settings_.Samples.OtherGuildData.begin(), settings_.Samples.OtherGuildData.end(),
                                   taken) ||
      std::any_of(createdGuilds_.begin(), createdGuilds_.end(), [&](const auto& e) { return taken(e.second); }))
    return Refused("GuildExist", c.Channel);
  const auto now = ToMillis(Now());
  auto guild = std::make_shared<GuildModel::GuildData>();
  guild->Id = "guild-p" + std::to_string(held.Id) + "-" + std::to_string(createdGuilds_.size() + 1);
  guild->GuildServerId = "loopback";
  guild->Name = r.Name;
  guild->Description = r.Description;
  guild->IconKey = r.FlagKey;
  guild->MinRankIndex = r.MinRankIndex;
  guild->MinRank = ProgressMinRank(rules_.Progress.RankBands, r.MinRankIndex);
  // A guild starts on its first level, with no experience towards the next.
  guild->GuildLevel = 1;
  guild->CreateTime = now;
  guild->UpdateTime = now;
  auto founder = std::make_shared<GuildModel::GuildMemberInfo>();
  founder->Id = held.Id;
  founder->PubId = "P" + std::to_string(held.Id);
  founder->PlayerName = held.PlayerName;
  founder->CharacterLevel = held.CharacterLevel;
  founder->Rank = held.BattleRank;
  founder->Title = GuildModel::GuildMemberTitle::Captain;
  founder->JoinTime = now;
  founder->VisitTime = now;
  guild->Members.push_back(founder);
  createdGuilds_.emplace(*guild->Id, guild);
  Model::GameData& save = Changing(player);
  save.Guild = std::make_shared<Model::PlayerGuildData>();
  save.Guild->GuildId = guild->Id;
  save.Guild->GuildName = guild->Name;
  save.Guild->GuildIconKey = guild->IconKey;
  save.Guild->GuildTitle = GuildModel::GuildMemberTitle::Captain;
  // The client connects to the guild server with this, as after a join.
  auto answer = std::make_shared<GuildLocationResult>();
  answer->ServerTime = now;
  answer->GuildIP = guild_.Address();
  answer->GuildPort = guild_.Port();
  answer->GuildMD5 = settings_.GuildDigests->Issue(held.Id, *guild->Id, now);
  auto out = ByRoute(c.Type, c.Channel, Boxed(answer));
  const auto pushes = MembershipPushes(save, guild);
  out.insert(out.begin(), pushes.begin(), pushes.end());
  return out;
}

std::vector<Outgoing> GameServer::RequestACard(const Call& c, const GuildRequestCard& r) {
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  const auto& config = rules_.Progress.Guild;
  if (Vessa::IsNullOrEmpty(r.Card)) return Refused("RequestIsInvalid", c.Channel);
  if (!ProgressInAGuild(held)) return Refused("NotInGuild", c.Channel);
  if (std::none_of(held.Pets.begin(), held.Pets.end(), [&](const auto& p) { return p && p->Pet == r.Card; }))
    return Refused("PetNotFound", c.Channel);
  if (config && config->CardRequestTimesDaily > 0 && held.GuildCardRequestTimes >= config->CardRequestTimesDaily)
    return Refused("TimesLimitExceededDaily", c.Channel);
  Model::GameData& save = Changing(player);
  save.GuildCardRequestTimes = Plus(save.GuildCardRequestTimes, 1);
  auto answer = std::make_shared<GuildRequestCardResult>();
  // Unique per player and request: the player, the time and the count.
  answer->CardRequestId = "CR-" + std::to_string(save.Id) + "-" + std::to_string(ToMillis(Now()).Ticks()) + "-" +
                          std::to_string(save.GuildCardRequestTimes);
  answer->GuildCardRequestTimes = save.GuildCardRequestTimes;
  // The request as the board will show it: the client posts it to the
  // guild server next, which takes its record from the book.
  auto made = std::make_shared<GuildModel::GuildCardRequestData>();
  made->Id = answer->CardRequestId;
  made->PlayerId = save.Id;
  made->Time = ToMillis(Now());
  made->Card = r.Card;
  made->CardNumRequest = RequestedCardCount(held, *r.Card, config ? config->CardRequestNumRate : 0);
  SeedCardRequests();
  cardRequests_[*made->Id] = made;
  DropOldestCardRequests(cardRequests_);
  if (settings_.CardRequests) settings_.CardRequests->Record(*made);
  // The client takes the count from the answer: no push.
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::ClaimAWeeklyReward(const Call& c, const ClaimGuildWeeklyReward& r) {
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  using T = GuildModel::PlayerGuildRewardTypes;
  const auto track = static_cast<std::int32_t>(r.RewardType);
  if (track < static_cast<std::int32_t>(T::Challenge) || track > static_cast<std::int32_t>(T::OfferQuest))
    return Refused("RequestIsInvalid", c.Channel);
  if (!ProgressInAGuild(held)) return Refused("NotInGuild", c.Channel);
  if (!held.Guild->GetIsClaimable(r.RewardType)) return Refused("ConditionInvalid", c.Channel);
  // The weekly chest is the ring chest's pool of the character level plus
  // the guild's level minus one (entry level - 1, held within the list),
  // the pool the guild's chest tip shows.
  const auto* served = ServedGuild(held.Guild->GuildId);
  const std::int64_t guildLevel = served && *served ? (*served)->GuildLevel : 1;
  const auto& keys = rules_.Game ? rules_.Game->RingChestRewards : std::vector<Vessa::NullableString>{};
  if (keys.empty()) return Refused("RewardNotFound", c.Channel);
  const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(
      std::int64_t{held.CharacterLevel} + guildLevel - 2, 0, static_cast<std::int64_t>(keys.size()) - 1));
  const auto pool = rules_.PoolsEx.find(keys[at].value_or(""));
  // Without the pool the track stays claimable: nothing is taken for an
  // empty chest.
  if (pool == rules_.PoolsEx.end() || !pool->second) return Refused("RewardNotFound", c.Channel);
  Model::GameData& save = Changing(player);
  std::vector<Outgoing> pushes;
  auto answer = std::make_shared<ClaimGuildWeeklyRewardResult>();
  answer->Reward = Draw(c.PlayerId, player, *pool->second);
  Grant(save, *answer->Reward, Model::CurrencyUpdateIntents::GuildWeeklyReward, pushes);
  save.Guild->ResetPoint(r.RewardType);
  auto notify = std::make_shared<PlayerGuildDataNotify>();
  notify->Data = CloneRecord(save.Guild);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::SupplyACard(const Call& c, const GuildSupplyCard& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.CardRequestId)) return Refused("RequestIsInvalid", c.Channel);
  const Model::GameData& held = *player.Save;
  if (!ProgressInAGuild(held)) return Refused("NotInGuild", c.Channel);
  SeedCardRequests();
  const auto found = cardRequests_.find(*request.CardRequestId);
  // A request is its guild's: the samples' board is the served guild's.
  if (found == cardRequests_.end() || !settings_.Samples.Guild || settings_.Samples.Guild->Id != held.Guild->GuildId)
    return Refused("DataNotFound", c.Channel);
  GuildModel::GuildCardRequestData& wanted = *found->second;
  const auto& config = rules_.Progress.Guild;
  const auto now = ToMillis(Now());
  // The same checks the client makes before it offers the button, made
  // again here: the client's view of the request may be old.
  if (wanted.PlayerId == held.Id) return Refused("NotAllowed", c.Channel);
  if (std::find(wanted.SuppliedPlayers.begin(), wanted.SuppliedPlayers.end(), held.Id) != wanted.SuppliedPlayers.end())
    return Refused("NotAllowed", c.Channel);
  if (config && config->CardSupplyTimeLimitH > 0 && now > wanted.Time.AddHours(config->CardSupplyTimeLimitH))
    return Refused("OutOfTime", c.Channel);
  const std::int32_t missing = std::max(0, wanted.CardNumRequest - wanted.CardNumSupply);
  if (missing == 0) return Refused("ConditionInvalid", c.Channel);
  if (config && config->CardSupplyTimesDaily > 0 && held.GuildCardSupplyTimes >= config->CardSupplyTimesDaily)
    return Refused("TimesLimitExceededDaily", c.Channel);
  std::size_t at = held.Pets.size();
  for (std::size_t i = 0; i < held.Pets.size(); ++i)
    if (held.Pets[i] && held.Pets[i]->Pet == wanted.Card) at = i;
  if (at == held.Pets.size() || held.Pets[at]->CardNum < 1) return Refused("CardNumberZero", c.Channel);
  // One supply gives at most the configured share of the request (all of
  // it without a configuration), never more than is missing or held.
  // In float, as the client works out the number it shows.
  const float rate = config && config->MaxCardSupplyRate > 0 ? config->MaxCardSupplyRate : 1.0f;
  const auto share = static_cast<std::int32_t>(std::ceil(rate * static_cast<float>(wanted.CardNumRequest)));
  const std::int32_t supply = std::min({std::max(1, share), missing, held.Pets[at]->CardNum});
  // Experience by the card's next level-up row: the share of its cards
  // supplied times the row's experience and the configured multiplier.
  std::int32_t experience = 0;
  const auto rarity = wanted.Card ? rules_.PetRarities.find(*wanted.Card) : rules_.PetRarities.end();
  if (rarity != rules_.PetRarities.end()) {
    const auto rare = static_cast<std::size_t>(rarity->second);
    const auto level = held.Pets[at]->Level;
    if (rare < std::size(rules_.CardLevelUps) && rules_.CardLevelUps[rare] && level >= 0 &&
        static_cast<std::size_t>(level) < rules_.CardLevelUps[rare]->LevelUps.size()) {
      const auto& row = rules_.CardLevelUps[rare]->LevelUps[static_cast<std::size_t>(level)];
      if (row && row->CardNum > 0) {
        const float part = std::min(1.0f, static_cast<float>(supply) / static_cast<float>(row->CardNum));
        const float mul = config ? config->CardSupplyExpMul : 1.0f;
        experience = static_cast<std::int32_t>(std::ceil(part * static_cast<float>(row->Experience) * mul));
      }
    }
  }
  wanted.CardNumSupply += supply;
  wanted.SuppliedPlayers.push_back(held.Id);
  Model::GameData& save = Changing(player);
  auto& card = *save.Pets[at];
  card.CardNum -= supply;
  save.GuildCardSupplyTimes = Plus(save.GuildCardSupplyTimes, 1);
  std::vector<Outgoing> pushes;
  auto cardPush = std::make_shared<PetItemNotify>();
  cardPush->Item = CloneRecord(save.Pets[at]);
  pushes.push_back(Outgoing::Push(Boxed(cardPush)));
  if (experience > 0) {
    auto reward = std::make_shared<Model::RewardInfo>();
    reward->Experience = experience;
    GrantReward(save, *reward, Model::CurrencyUpdateIntents::GuildCardSupply, rules_.PlayerRules.get(), pushes);
  }
  auto answer = std::make_shared<GuildSupplyCardResult>();
  answer->Experience = experience;
  answer->CardNumSupply = wanted.CardNumSupply;
  answer->GuildCardSupplyTimes = save.GuildCardSupplyTimes;
  if (settings_.CardRequests) settings_.CardRequests->Record(wanted);
  return PushesThen(std::move(pushes), ByRoute("GuildSupplyCard", c.Channel, Boxed(answer)));
}

std::int32_t GameServer::RequestedCardCount(const Model::GameData& held, const std::string& pet, float rate) const {
  // The rate's share of the card count of the pet's level-up row (1 when
  // there is none), rounded up, and at least 1.
  std::int32_t cards = 1;
  const auto rarity = rules_.PetRarities.find(pet);
  const auto owned = std::find_if(held.Pets.begin(), held.Pets.end(), [&](const auto& p) { return p && p->Pet == pet; });
  if (rarity != rules_.PetRarities.end() && owned != held.Pets.end()) {
    const auto rare = static_cast<std::size_t>(rarity->second);
    if (rare < std::size(rules_.CardLevelUps) && rules_.CardLevelUps[rare] &&
        !rules_.CardLevelUps[rare]->LevelUps.empty()) {
      const auto& rows = rules_.CardLevelUps[rare]->LevelUps;
      const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>((*owned)->Level, 0,
                                                                         static_cast<std::int64_t>(rows.size()) - 1));
      if (rows[at] && rows[at]->CardNum > 0) cards = rows[at]->CardNum;
    }
  }
  const auto asked = static_cast<std::int32_t>(std::ceil(static_cast<float>(cards) * rate));
  return std::max(1, asked);
}

void GameServer::SeedCardRequests() {
  // The card requests of the samples' board, as this server last left them.
  if (cardRequestsSeeded_) return;
  cardRequestsSeeded_ = true;
  for (const auto& m : settings_.Samples.GuildMessages)
    if (m && m->CardRequest && m->CardRequest->Id) cardRequests_.emplace(*m->CardRequest->Id, CloneRecord(m->CardRequest));
}

std::optional<std::string_view> GameServer::FindMembership(Player& player, Membership& found) {
  const Model::GameData& held = *player.Save;
  if (!ProgressInAGuild(held)) return "NotInGuild";
  // Only the served guilds' records are kept here; a player whose save
  // names another guild is no member of any record this server can change.
  found.Slot = ServedGuild(held.Guild->GuildId);
  if (!found.Slot) return "GuildNotFound";
  found.Served = *found.Slot;
  found.Self = found.Served->GetMember(held.Id);
  if (!found.Self) return "NotInGuild";
  return std::nullopt;
}

void GameServer::ChangeServedGuild(const Membership& place, const std::function<void(GuildModel::GuildData&)>& apply) {
  auto copy = CloneRecord(place.Served);
  apply(*copy);
  ReplaceServedGuild(*place.Slot, std::move(copy));
}

// The client shows the guild from the record it holds: a change reaches
// its page, its detail and the adventure's panel only in a guild push, which
// comes before the answer so that the redraw the answer starts finds it.
Outgoing GameServer::GuildRecordPush(const std::shared_ptr<GuildModel::GuildData>& guild) {
  auto notify = std::make_shared<GuildDataNotify>();
  notify->Guild = guild;
  return Outgoing::Push(Boxed(notify));
}

std::optional<std::string_view> GameServer::FindAdventure(Player& player, AdventureView& found, bool running) {
  if (const auto refused = FindMembership(player, found)) return refused;
  found.Running = found.Served->GuildAdventure;
  if (running && !found.Running) return "DataNotFound";
  found.Now = ToMillis(Now());
  found.Config = rules_.GuildAdventure.get();
  return std::nullopt;
}

std::vector<Outgoing> GameServer::StartAnAdventure(const Call& c, const StartGuildAdventure& r) {
  using Difficulty = Model::LevelDifficulty;
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  AdventureView view;
  if (const auto refused = FindAdventure(player, view, false)) return Refused(*refused, c.Channel);
  const auto d = static_cast<std::int32_t>(r.Difficulty);
  if (d < static_cast<std::int32_t>(Difficulty::Easy) || d > static_cast<std::int32_t>(Difficulty::Hard))
    return Refused("RequestIsInvalid", c.Channel);
  const bool manager = view.Self->Title != GuildModel::GuildMemberTitle::Member;
  if (!manager && !(view.Config && view.Config->MemberCanStart)) return Refused("InsufficientGuildTitle", c.Channel);
  // One adventure at a time: the next starts once the last one's claims end.
  if (view.Running && view.Now < view.Running->NextStartTime) return Refused("ConditionInvalid", c.Channel);
  // The level is one of the difficulty's adventure levels; a data set
  // without them keeps the last adventure's level, else the first solo
  // level.
  const std::vector<GameRules::AdventureLevel>* levels = nullptr;
  if (const auto it = rules_.AdventureLevels.find(r.Difficulty);
      it != rules_.AdventureLevels.end() && !it->second.empty())
    levels = &it->second;
  Vessa::NullableString level = view.Running ? view.Running->Level : Vessa::NullableString();
  if (Vessa::IsNullOrEmpty(level) && rules_.Solo)
    for (const auto& each : rules_.Solo->Levels)
      if (!level && !Vessa::IsNullOrEmpty(each)) level = each;
  if (!levels && Vessa::IsNullOrEmpty(level)) return Refused("DataNotFound", c.Channel);
  // Every member's battle is played on this board: one seed for all of
  // them, drawn from the starter's generator, and every tower standing.
  // Of several levels, the same generator draws one after the seed.
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(held.Id, player.Draws++));
  const std::int32_t seed = random.NextInt();
  const GameRules::AdventureLevel* chosen = nullptr;
  if (levels) {
    const std::size_t at = levels->size() == 1 ? 0 : static_cast<std::size_t>(random.NextInt()) % levels->size();
    chosen = &(*levels)[at];
    level = chosen->Id;
  }
  auto adventure = std::make_shared<GuildModel::GuildAdventureInfo>();
  adventure->Level = level;
  adventure->Difficulty = r.Difficulty;
  // The defenders stay from the last adventure, at the difficulty's card
  // level.
  const auto pays = view.Config ? view.Config->GetDifficultyConfig(r.Difficulty) : nullptr;
  if (view.Running)
    for (const auto& pet : view.Running->Pets) {
      if (!pet) continue;
      auto defender = CloneRecord(pet);
      if (pays && pays->CardLevel > 0) defender->Level = pays->CardLevel;
      adventure->Pets.push_back(std::move(defender));
    }
  auto board = std::make_shared<GuildModel::MapRecordInfo>();
  board->Seed = seed;
  board->TowerTotal = AdventureTowers(r.Difficulty, chosen);
  board->TowerRest = board->TowerTotal;
  adventure->Record = std::move(board);
  adventure->StartTime = view.Now;
  const std::int64_t hours = view.Config && view.Config->AdventureDurationH > 0 ? view.Config->AdventureDurationH : 72;
  const std::int64_t claim = view.Config && view.Config->GameStartDurationH > 0 ? view.Config->GameStartDurationH : 24;
  adventure->EndTime = view.Now.AddHours(hours);
  adventure->NextStartTime = adventure->EndTime.AddHours(claim);
  ChangeServedGuild(view, [&](GuildModel::GuildData& g) { g.GuildAdventure = std::move(adventure); });
  return PushesThen({GuildRecordPush(*view.Slot)}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::EnterAnAdventure(const Call& c, const EnterGuildAdventure&) {
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  AdventureView view;
  if (const auto refused = FindAdventure(player, view, true)) return Refused(*refused, c.Channel);
  // Once a member, one member at a time, while the adventure runs.
  if (view.Now < view.Running->StartTime || view.Now >= view.Running->EndTime) return Refused("OutOfTime", c.Channel);
  // A won board has nothing left to play: its claims are open.
  if (view.Running->Record && view.Running->Record->Win) return Refused("ConditionInvalid", c.Channel);
  if (view.Running->IsPlayerPlaying(view.Now)) return Refused("GuildMemberInAction", c.Channel);
  if (view.Running->IsPlayerPlayed(held.Id)) return Refused("TimesLimitExceeded", c.Channel);
  // The client offers the start only once the battle's vitality is there
  // or the player has accepted diamonds for the rest: the request does
  // not say which, so the diamonds pay what the vitality cannot.
  std::vector<Outgoing> pushes;
  std::int32_t consumed = 0;
  if (const auto refused = PayVitality(player, rules_.Progress.BattleVitality, true, consumed, pushes))
    return Refused(*refused, c.Channel);
  // The turn: the battle's time and the span given for its report.
  const std::int64_t seconds =
      view.Config && view.Config->OneActionDurationS > 0
          ? std::int64_t{view.Config->OneActionDurationS} + std::max<std::int64_t>(0, view.Config->OneActionEndDurationS)
          : DefaultAdventureTurnSeconds;
  auto adventure = CloneRecord(view.Running);
  auto play = std::make_shared<GuildModel::GuildAdventurePlayerInfo>();
  play->PlayerId = held.Id;
  play->PlayerName = held.PlayerName;
  adventure->Players.push_back(play);
  adventure->CurrentPlayerId = held.Id;
  adventure->CurrentPlayerName = held.PlayerName;
  adventure->CurrentEndTime = view.Now.AddSeconds(seconds);
  auto answer = std::make_shared<EnterGuildAdventureResult>();
  answer->CurrentEndTime = adventure->CurrentEndTime;
  ChangeServedGuild(view, [&](GuildModel::GuildData& g) { g.GuildAdventure = std::move(adventure); });
  pushes.push_back(GuildRecordPush(*view.Slot));
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::FinishAnAdventure(const Call& c, const FinishGuildAdventure& r) {
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  AdventureView view;
  if (const auto refused = FindAdventure(player, view, true)) return Refused(*refused, c.Channel);
  if (!r.Info || Vessa::IsNullOrEmpty(r.Info->LevelKey)) return Refused("RequestIsInvalid", c.Channel);
  const Model::FinishLevelInfo& info = *r.Info;
  // Only the play the player entered and is still in: its turn, its level.
  const auto mine = view.Running->GetPlayer(held.Id);
  if (!mine || mine->IsFinished || view.Running->CurrentPlayerId != held.Id) return Refused("LevelNotStarted", c.Channel);
  if (view.Now >= view.Running->CurrentEndTime) return Refused("BattleTimeOut", c.Channel);
  if (info.LevelKey != view.Running->Level) return Refused("RequestIsInvalid", c.Channel);
  // The towers this play brought down: all of the board's when none is
  // left, else those not among the targets left (a tower board's targets
  // are its towers). A lost or given-up play brings none down: the client
  // reports only a won one, and a loss reported all the same ends the
  // play and its turn without touching the board.
  const bool won = info.TargetCleared && !info.Cancelled;
  const std::int32_t towers = std::max(0, info.TowerCount);
  const std::int32_t destroyed =
      !won ? 0 : info.TowerCleared ? towers : std::clamp(towers - info.TargetRests, 0, towers);
  auto adventure = CloneRecord(view.Running);
  const auto at = static_cast<std::size_t>(
      std::find_if(adventure->Players.begin(), adventure->Players.end(),
                   [&](const auto& p) { return p && p->PlayerId == held.Id; }) -
      adventure->Players.begin());
  auto& play = *adventure->Players[at];
  play.TowerCount = destroyed;
  play.Score = std::max(0, info.Score);
  play.IsFinished = true;
  if (auto& board = adventure->Record) {
    board->TowerRest = std::max(0, board->TowerRest - destroyed);
    // The play that brings the last tower down wins the board.
    if (!board->Win && board->TowerTotal > 0 && board->TowerRest == 0) {
      board->Win = true;
      play.IsFinalWinner = true;
    }
  }
  adventure->CurrentPlayerId = 0;
  adventure->CurrentPlayerName = "";
  adventure->CurrentEndTime = view.Now;
  ChangeServedGuild(view, [&](GuildModel::GuildData& g) { g.GuildAdventure = std::move(adventure); });
  auto answer = std::make_shared<FinishGuildAdventureResult>();
  const auto level = rules_.Levels.find(*info.LevelKey);
  answer->Star = won ? 1 : 0;
  if (won && level != rules_.Levels.end() && level->second)
    answer->Star = StarsOf(*level->second, info.Score, rules_.Battle.get());
  // The adventure's rewards are claimed once it is over.
  answer->Rewards = std::make_shared<Model::RewardInfo>();
  return PushesThen({GuildRecordPush(*view.Slot)}, ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ClaimAnAdventureReward(const Call& c, const ClaimGuildAdventureReward&) {
  using Difficulty = Model::LevelDifficulty;
  Player& player = *c.Who;
  const Model::GameData& held = *player.Save;
  AdventureView view;
  if (const auto refused = FindAdventure(player, view, true)) return Refused(*refused, c.Channel);
  // A claim: once per member, by every member who entered the adventure (a
  // play that ran out of time without a finish counts as entered), from the
  // moment the board is won, even while the adventure still runs, until the
  // next one may start. The client's panel offers the claim by these same
  // rules on the record it holds.
  std::size_t at = view.Running->Players.size();
  for (std::size_t i = 0; i < view.Running->Players.size(); ++i)
    if (view.Running->Players[i] && view.Running->Players[i]->PlayerId == held.Id) at = i;
  if (at == view.Running->Players.size()) return Refused("DataNotFound", c.Channel);
  const auto& mine = *view.Running->Players[at];
  if (!view.Running->Record || !view.Running->Record->Win) return Refused("ConditionInvalid", c.Channel);
  if (!view.Running->CanPlayerClaimReward(view.Now)) return Refused("OutOfTime", c.Channel);
  if (mine.IsRewardClaimed) return Refused("RewardAlreadyClaimed", c.Channel);
  auto reward = std::make_shared<Model::RewardInfo>();
  const GuildModel::GuildAdventureDifficultyConfig* pays = nullptr;
  if (view.Config) {
    switch (view.Running->Difficulty) {
      case Difficulty::Easy: pays = view.Config->ConfigEasy.get(); break;
      case Difficulty::Normal: pays = view.Config->ConfigNormal.get(); break;
      case Difficulty::Hard: pays = view.Config->ConfigHard.get(); break;
      case Difficulty::VeryHard: pays = view.Config->ConfigVeryHard.get(); break;
    }
  }
  if (pays) {
    reward->Gold = std::max(0, pays->GoldReward);
    reward->Diamond = std::max(0, pays->DiamondReward);
    reward->Ring = std::max(0, pays->RingReward);
  }
  auto adventure = CloneRecord(view.Running);
  adventure->Players[at]->IsRewardClaimed = true;
  ChangeServedGuild(view, [&](GuildModel::GuildData& g) { g.GuildAdventure = std::move(adventure); });
  std::vector<Outgoing> pushes;
  GrantReward(Changing(player), *reward, Model::CurrencyUpdateIntents::GuildAdventure, rules_.PlayerRules.get(), pushes);
  // The claimed mark reaches the panel in the guild record, as every change
  // of the adventure does: without it the panel would offer the claim again.
  pushes.push_back(GuildRecordPush(*view.Slot));
  auto answer = std::make_shared<ClaimGuildAdventureRewardResult>();
  answer->Reward = reward;
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

void GameServer::ReplaceServedGuild(std::shared_ptr<GuildModel::GuildData>& slot,
                                    std::shared_ptr<GuildModel::GuildData> record) {
  record->UpdateTime = ToMillis(Now());
  slot = std::move(record);
  // The login answers carry the new record from now on.
  guildElement_.clear();
  ++contentGeneration_;
}

std::shared_ptr<GuildModel::GuildData>* GameServer::ServedGuild(const Vessa::NullableString& id) {
  if (Vessa::IsNullOrEmpty(id)) return nullptr;
  if (settings_.Samples.Guild && settings_.Samples.Guild->Id == id) return &settings_.Samples.Guild;
  const auto created = createdGuilds_.find(*id);
  return created == createdGuilds_.end() ? nullptr : &created->second;
}

std::vector<Outgoing> GameServer::MembershipPushes(const Model::GameData& save,
                                                   const std::shared_ptr<GuildModel::GuildData>& guild) {
  std::vector<Outgoing> out;
  auto standing = std::make_shared<PlayerGuildDataNotify>();
  standing->Data = CloneRecord(save.Guild);
  out.push_back(Outgoing::Push(Boxed(standing)));
  if (guild) {
    auto record = std::make_shared<GuildDataNotify>();
    record->Guild = guild;
    out.push_back(Outgoing::Push(Boxed(record)));
  }
  return out;
}

void GameServer::LetAMemberGo(std::int64_t memberId, const std::string& guildId, std::vector<Outgoing>& out) {
  const auto member = players_.find(memberId);
  if (member == players_.end() || !member->second.Save) return;
  const auto& standing = member->second.Save->Guild;
  if (!standing || standing->GuildId != guildId) return;
  Changing(member->second).Guild = nullptr;
  for (const auto& [session, playerId] : sessions_)
    if (playerId == memberId) out.push_back(Outgoing::Push(Boxed(std::make_shared<GuildDataNotify>()), session));
}

void GameServer::RetitleAMember(std::int64_t memberId, const std::string& guildId, GuildModel::GuildMemberTitle title,
                                std::vector<Outgoing>& out) {
  const auto member = players_.find(memberId);
  if (member == players_.end() || !member->second.Save) return;
  const auto& standing = member->second.Save->Guild;
  if (!standing || standing->GuildId != guildId || standing->GuildTitle == title) return;
  Model::GameData& save = Changing(member->second);
  save.Guild->GuildTitle = title;
  for (const auto& [session, playerId] : sessions_) {
    if (playerId != memberId) continue;
    auto notify = std::make_shared<PlayerGuildDataNotify>();
    notify->Data = CloneRecord(save.Guild);
    out.push_back(Outgoing::Push(Boxed(notify), session));
  }
}

std::shared_ptr<Model::PlayerPublicInfo> GameServer::MemberProfile(std::int64_t playerId) const {
  if (playerId == 0) return nullptr;
  auto profileIn = [playerId](const std::shared_ptr<GuildModel::GuildData>& guild) -> std::shared_ptr<Model::PlayerPublicInfo> {
    if (!guild) return nullptr;
    const auto member = guild->GetMember(playerId);
    if (!member) return nullptr;
    auto info = std::make_shared<Model::PlayerPublicInfo>();
    info->PlayerId = member->Id;
    info->PlayerName = member->PlayerName;
    info->PlayerPubId = member->PubId;
    info->CharacterLevel = member->CharacterLevel;
    info->BattleRank = member->Rank;
    info->GuildId = guild->Id;
    info->GuildName = guild->Name;
    info->GuildFlagKey = guild->IconKey;
    info->GuildTitle = member->Title;
    info->GuildContribution = member->Contribution;
    return info;
  };
  if (auto info = profileIn(settings_.Samples.Guild)) return info;
  for (const auto& [id, guild] : createdGuilds_)
    if (auto info = profileIn(guild)) return info;
  for (const auto& guild : settings_.Samples.OtherGuildData)
    if (auto info = profileIn(guild)) return info;
  return nullptr;
}

std::vector<Outgoing> GameServer::TellAGuildInvitationCode(const Call& c, const GetGuildInvitationCode&) {
  Player& player = *c.Who;
  Membership place;
  if (const auto refused = FindMembership(player, place)) return Refused(*refused, c.Channel);
  const Model::GameData& held = *player.Save;
  auto answer = std::make_shared<GetInvitationCodeResult>();
  // Stable for a guild and its inviter, and no secret: the loopback world
  // redeems no codes.
  answer->Code = "G-" + std::to_string(ProgressCodeHash(*place.Served->Id, held.Id));
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::EditTheGuild(const Call& c, const EditGuild& r) {
  using Title = GuildModel::GuildMemberTitle;
  Membership place;
  if (const auto refused = FindMembership(*c.Who, place)) return Refused(*refused, c.Channel);
  const auto& config = rules_.Progress.Guild;
  if (place.Self->Title != Title::Captain) return Refused("InsufficientGuildTitle", c.Channel);
  if (const auto refused = ProgressGuildSettingsRefusal(config.get(), rules_.Progress.RankBands, r))
    return Refused(*refused, c.Channel);
  ChangeServedGuild(place, [&](GuildModel::GuildData& g) {
    g.Description = r.Description;
    g.MinRankIndex = r.MinRankIndex;
    g.MinRank = ProgressMinRank(rules_.Progress.RankBands, r.MinRankIndex);
    g.IconKey = r.FlagKey;
  });
  return PushesThen({GuildRecordPush(*place.Slot)}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::KickAMember(const Call& c, const KickGuildMember& r) {
  Player& player = *c.Who;
  Membership place;
  if (const auto refused = FindMembership(player, place)) return Refused(*refused, c.Channel);
  const Model::GameData& held = *player.Save;
  const auto member = place.Served->GetMember(r.MemberId);
  if (!member) return Refused("DataNotFound", c.Channel);
  if (!place.Served->CanKickGuildMember(held.Id, r.MemberId)) return Refused("InsufficientGuildTitle", c.Channel);
  ChangeServedGuild(place, [&](GuildModel::GuildData& g) {
    std::erase_if(g.Members, [&](const auto& m) { return m && m->Id == r.MemberId; });
  });
  std::vector<Outgoing> out{GuildRecordPush(*place.Slot)};
  LetAMemberGo(r.MemberId, *place.Served->Id, out);
  return PushesThen(std::move(out), ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::ChangeAMemberTitle(const Call& c, const ChangeGuildMemberTitle& r) {
  using Title = GuildModel::GuildMemberTitle;
  Player& player = *c.Who;
  Membership place;
  if (const auto refused = FindMembership(player, place)) return Refused(*refused, c.Channel);
  const Model::GameData& held = *player.Save;
  const auto& config = rules_.Progress.Guild;
  const auto t = static_cast<std::int32_t>(r.Title);
  if (t < static_cast<std::int32_t>(Title::Member) || t > static_cast<std::int32_t>(Title::Captain))
    return Refused("RequestIsInvalid", c.Channel);
  if (!place.Served->GetMember(r.MemberId)) return Refused("DataNotFound", c.Channel);
  if (!place.Served->CanChangeGuildMemberTitle(held.Id, r.MemberId, r.Title))
    return Refused("InsufficientGuildTitle", c.Channel);
  // A title with a cap takes no one past it (the captaincy is handed over,
  // so it never counts).
  const std::int32_t cap = r.Title == Title::ViceCaptain ? (config ? config->TitleMaxViceCaptain : 0)
                           : r.Title == Title::Manager   ? (config ? config->TitleMaxManager : 0)
                                                          : 0;
  if (cap > 0 && place.Served->GetTitleCount(r.Title) >= cap) return Refused("GuildTitleExceeded", c.Channel);
  const bool handOver = r.Title == Title::Captain;
  ChangeServedGuild(place, [&](GuildModel::GuildData& g) {
    for (const auto& m : g.Members) {
      if (!m) continue;
      if (m->Id == r.MemberId) m->Title = r.Title;
      else if (handOver && m->Id == held.Id) m->Title = Title::Member;
    }
  });
  // The player's own standing follows the record.
  std::vector<Outgoing> others;
  if (r.MemberId != held.Id) RetitleAMember(r.MemberId, *place.Served->Id, r.Title, others);
  const auto& own = player.Save->Guild;
  const Title mine = r.MemberId == held.Id ? r.Title : handOver ? Title::Member : own->GuildTitle;
  std::vector<Outgoing> out;
  if (own->GuildTitle == mine) {
    out.push_back(GuildRecordPush(*place.Slot));
  } else {
    Model::GameData& save = Changing(player);
    save.Guild->GuildTitle = mine;
    out = MembershipPushes(save, *place.Slot);
  }
  out.insert(out.end(), others.begin(), others.end());
  return PushesThen(std::move(out), ByRoute(c.Type, c.Channel));
}

}  // namespace Vavovi::Servers
