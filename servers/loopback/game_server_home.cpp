// The game server's answers to the home page: a match found or a revenge
// match, the TV list and the stored replays, a stove's protection by the
// protection cat, a lost hotpot's clearing, the gold and ring cats and the
// season chest. As everywhere in the server, each handler checks what the
// request names against the save and the rules and refuses before it takes
// the save for changing, so a refusal leaves the save as it was.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/numeric.h"
#include "framework/foundation/seeded_random.h"
#include "framework/foundation/text.h"
#include "model/battle/defense_records.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_records.h"
#include "model/player/state_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/game_server_rewards.h"

namespace Vavovi::Servers {

using namespace Vavovi::Protocol;
using Vessa::Boxed;

namespace {

// A curve of its own: one built on a base curve would look its base up in
// the client's store, from this thread.
const Model::ValueLevelUpInfo* HomeOwnCurve(
    const std::map<std::string, std::shared_ptr<Model::ValueLevelUpInfo>, std::less<>>& curves,
    const Vessa::NullableString& key) {
  const auto found = curves.find(key.value_or(""));
  if (found == curves.end() || !found->second || !Vessa::IsNullOrEmpty(found->second->BaseInfo)) return nullptr;
  return found->second.get();
}

// The configuration's time scale: its debug factor when that is a positive
// finite number, else 1 (a data set without the field reads 0).
double HomeTimeScale(const Model::DudodGameConfig* game) {
  if (game == nullptr || !(game->DebugTimeScale > 0.0f) || !std::isfinite(game->DebugTimeScale)) return 1.0;
  return static_cast<double>(game->DebugTimeScale);
}

// `seconds` divided by the time scale, whole milliseconds, held within a
// year either way: a hostile configuration never leaves the date range.
Vessa::TimeSpan HomeScaled(double seconds, const Model::DudodGameConfig* game) {
  constexpr double year = 366.0 * 24 * 3600;
  const double scaled = std::clamp(seconds / HomeTimeScale(game), -year, year);
  return Vessa::TimeSpan::FromMilliseconds(static_cast<std::int64_t>(std::llround(scaled * 1000.0)));
}

// The character level's row of the player configuration (row L - 1 holds
// level L); null outside the rows.
const Model::CharacterLevelConfig* HomeLevelRow(const Model::PlayerConfig* player, std::int32_t level) {
  if (player == nullptr || level < 1 || static_cast<std::size_t>(level) > player->CharacterLevelConfigs.size())
    return nullptr;
  return player->CharacterLevelConfigs[static_cast<std::size_t>(level - 1)].get();
}

Outgoing HomeStovePush(std::int32_t index, const std::shared_ptr<Model::CookingSlotItem>& slot) {
  auto notify = std::make_shared<CookingSlotStateNotify>();
  notify->Index = index;
  notify->Slot = CloneRecord(slot);
  return Outgoing::Push(Boxed(notify));
}

Outgoing HomeHotpotPush(std::int32_t index, const std::shared_ptr<Model::HotpotSlotItem>& slot) {
  auto notify = std::make_shared<HotpotSlotStateNotify>();
  notify->Index = index;
  notify->Slot = CloneRecord(slot);
  return Outgoing::Push(Boxed(notify));
}

Outgoing HomeMatchPush(const std::shared_ptr<Model::BattleMatchInfo>& match) {
  auto notify = std::make_shared<RefreshBattleNotify>();
  notify->Match = CloneRecord(match);
  return Outgoing::Push(Boxed(notify));
}

std::vector<std::shared_ptr<Model::PlayerPetItem>> HomeClonedPets(
    const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets) {
  std::vector<std::shared_ptr<Model::PlayerPetItem>> copies;
  for (const auto& pet : pets)
    if (pet) copies.push_back(CloneRecord(pet));
  return copies;
}

// A match to fight: a save's copy keeps an absent match as a blank record.
bool HomeHasMatch(const Model::GameData& save) {
  return save.CurrentBattleMatch && !Vessa::IsNullOrEmpty(save.CurrentBattleMatch->Level);
}

// The player's play is held open this many seconds from now: the client's
// battle scene leaves for home once the time is up. The match
// configuration's limits, or a minute without one.
Outgoing HoldPlayOpen(Model::GameData& changed, Vessa::DateTime now, std::int32_t seconds) {
  changed.PlayingEndTime = now + Vessa::TimeSpan::FromSeconds(seconds > 0 ? seconds : 60);
  return PlayingStatePush(changed);
}

}  // namespace

std::vector<Outgoing> GameServer::TellTheTVReplays(const Call& c, const GetTVReplays&) {
  Player& player = *c.Who;
  auto answer = std::make_shared<GetTVReplaysResult>();
  for (const auto& replay : settings_.Samples.TVReplays)
    if (replay) answer->Replays.push_back(CloneRecord(replay));
  player.TVGiven = settings_.Samples.TVReplays.size();
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::TellANewTVReplay(const Call& c, const GetNewTVReplays&) {
  Player& player = *c.Who;
  // The loopback world records no games of its own: a client that has
  // the whole list is told there is no further replay.
  auto answer = std::make_shared<GetNewTVReplaysResult>();
  const auto& replays = settings_.Samples.TVReplays;
  if (player.TVGiven < replays.size()) answer->Replay = CloneRecord(replays[player.TVGiven++]);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::TellABattleReplay(const Call& c, const GetBattleReplay& r) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(r.ReplayStorageId)) return Refused("RequestIsInvalid", c.Channel);
  // The player's own battles first, then the TV's; an id that names none
  // is answered without a replay, which the client reports as missing.
  auto answer = std::make_shared<GetBattleReplayResult>();
  for (const auto* list : {&player.Save->BattleNotifyItems, &settings_.Samples.TVReplays})
    for (const auto& item : *list)
      if (!answer->Replay && item && item->StorageId == r.ReplayStorageId) answer->Replay = CloneRecord(item);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::TellAPublicInfoByPubId(const Call& c, const GetPlayerPublicInfoByPubId& r) {
  // The second sample player by its public id; any other id names no one.
  auto answer = std::make_shared<GetPlayerPublicInfoResult>();
  const auto& second = settings_.Samples.SecondPlayer;
  if (second && !Vessa::IsNullOrEmpty(r.PlayerPubId) && second->PlayerPubId == r.PlayerPubId)
    answer->Info = CloneRecord(second);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::ProlongAMatch(const Call& c, const ProlongBattleTime&) {
  Player& player = *c.Who;
  // A running battle is held open a while longer; nothing else is.
  if (!HomeHasMatch(*player.Save) || !player.Save->IsBattleStarted) return Refused("BattlePhaseInvalid", c.Channel);
  Model::GameData& changed = Changing(player);
  auto push = HoldPlayOpen(changed, ToMillis(Now()), rules_.Match ? rules_.Match->ProlongBattleTimeLimit : 0);
  return PushesThen({std::move(push)}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::CancelAMatch(const Call& c, const CancelBattle&) {
  Player& player = *c.Who;
  // The assessment left: the match is over before its battle began.
  if (!HomeHasMatch(*player.Save)) return Refused("BattleMatchNoResult", c.Channel);
  Model::GameData& changed = Changing(player);
  changed.CurrentBattleMatch = nullptr;
  changed.IsBattleStarted = false;
  return ByRoute(c.Type, c.Channel, Boxed(std::make_shared<CancelBattleResult>()));
}

std::vector<Outgoing> GameServer::SetUpADefense(const Call& c, const SetupDefenseTower& r) {
  Player& player = *c.Who;
  // The defence a player lands or edits: its level must be one the rules
  // hold (when they hold any), its towers a count the editor offers and
  // pieces a board can carry. The save has no field for the defence
  // itself: the last one is kept beside the save, in memory. Its tower
  // count is the player's whole defence now, so the save's counts (the
  // range the protection window shows, the mean solo adventures take)
  // follow it, and the push tells the client before the answer.
  const auto& defense = r.Defense;
  if (!defense || Vessa::IsNullOrEmpty(defense->Level)) return Refused("RequestIsInvalid", c.Channel);
  if (!rules_.Levels.empty() && !rules_.Levels.contains(*defense->Level)) return Refused("LevelNotFound", c.Channel);
  if (defense->TowerCount < 0 || defense->TowerCount > MaxDefenseTowers ||
      defense->Towers.size() > static_cast<std::size_t>(MaxDefensePieces) ||
      std::any_of(defense->Towers.begin(), defense->Towers.end(), [](const auto& t) { return !t; }))
    return Refused("RequestIsInvalid", c.Channel);
  player.Defense = CloneRecord(defense);
  Model::GameData& changed = Changing(player);
  changed.AverageDefendTowerCount = defense->TowerCount;
  changed.DefendTowerMin = defense->TowerCount;
  changed.DefendTowerMax = defense->TowerCount;
  auto towers = std::make_shared<AverageDefendTowerCountNotify>();
  towers->Average = changed.AverageDefendTowerCount;
  towers->Min = changed.DefendTowerMin;
  towers->Max = changed.DefendTowerMax;
  auto out = ByRoute(c.Type, c.Channel);
  out.insert(out.begin(), Outgoing::Push(Boxed(towers)));
  return out;
}

void GameServer::FillMatch(std::int64_t playerId, Player& player, Model::BattleMatchInfo& match,
                           const std::string& level) {
  match.Level = level;
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(playerId, player.Draws++));
  match.Seed = random.NextInt();
  const auto info = rules_.Levels.find(level);
  if (info != rules_.Levels.end() && info->second) match.Score = std::max(0, info->second->ScoreStar3);
}

std::vector<Outgoing> GameServer::RefreshAMatch(const Call& c, const RefreshBattle& request) {
  Player& player = *c.Who;
  const auto& second = settings_.Samples.SecondPlayer;
  if (!second || rules_.Levels.empty()) return Refused("DataNotFound", c.Channel);
  const Model::GameData& save = *player.Save;
  const auto now = ToMillis(Now());
  // The price of this refresh: step Times of the refresh price curve while
  // the count's span lasts, else step 0; no curve, no price.
  const Model::MatchConfig* config = rules_.Match.get();
  const Model::ValueLevelUpInfo* curve = config ? HomeOwnCurve(rules_.Curves, config->RefreshingBattlePrices) : nullptr;
  const bool counting = config && save.RefreshBattleTimes > 0 &&
                        (now - save.RefreshBattleResetTime).TotalSeconds() <
                            static_cast<double>(config->RefreshBattleResetTimeSpan);
  const std::int32_t times = counting ? save.RefreshBattleTimes : 0;
  auto priceAt = [curve](std::int32_t step) {
    return curve ? std::max(0, Vessa::TruncateToInt32(Model::ValueLevelUpInfo::ClampedEntry(curve->LevelUps, step))) : 0;
  };
  std::vector<Outgoing> pushes;
  if (const auto refused =
          PayGold(player, priceAt(times), request.ConsumeDiamond, Model::CurrencyUpdateIntents::RefreshBattleMatch, pushes))
    return Refused(*refused, c.Channel);
  // The level: one of the challenge levels the rules hold, drawn for this
  // match, since the client builds a match's board from a challenge level
  // only. Rules without one fall back to the player's last cleared main
  // level the rules hold, else the rules' first.
  std::vector<std::string> challenges;
  for (const auto& [key, info] : rules_.Levels)
    if (info && info->LevelType == Model::LevelTypes::Chapter) challenges.push_back(key);
  std::string level = rules_.Levels.begin()->first;
  if (!challenges.empty()) {
    // The keys come from an ordered map, so a draw picks the same level on
    // every machine.
    Vessa::Helpers::SeededRandom random(PoolDrawSeed(c.PlayerId, player.Draws++));
    level = challenges[static_cast<std::size_t>(random.NextInt()) % challenges.size()];
  } else {
    for (const auto& each : save.MainLevels)
      if (each && each->State == Model::LevelPlayState::Cleared && rules_.Levels.contains(each->Level.value_or("")))
        level = *each->Level;
  }

  // The opponent: a fresh challenge meets the second sample player; a
  // refresh, paid to meet someone else, one of the other players with a
  // profile, drawn among all but the one it replaces and the player.
  const Model::PlayerPublicInfo* opponent = second.get();
  const std::int64_t replaced = HomeHasMatch(save) ? save.CurrentBattleMatch->PlayerId : 0;
  if (replaced != 0) {
    std::vector<const Model::PlayerPublicInfo*> others{second.get()};
    for (const auto& each : settings_.Samples.OtherPlayers)
      if (each) others.push_back(each.get());
    std::erase_if(others, [&](const Model::PlayerPublicInfo* each) {
      return each->PlayerId == replaced || each->PlayerId == c.PlayerId;
    });
    if (!others.empty()) {
      Vessa::Helpers::SeededRandom random(PoolDrawSeed(c.PlayerId, player.Draws++));
      opponent = others[static_cast<std::size_t>(random.NextInt()) % others.size()];
    }
  }

  Model::GameData& changed = Changing(player);
  changed.RefreshBattleTimes = Plus(times, 1);
  if (!counting) changed.RefreshBattleResetTime = now;
  changed.RefreshBattleGold = priceAt(changed.RefreshBattleTimes);
  auto prices = std::make_shared<RefreshBattlePriceNotify>();
  prices->Times = changed.RefreshBattleTimes;
  prices->ResetTime = changed.RefreshBattleResetTime;
  prices->RefreshGold = changed.RefreshBattleGold;
  pushes.push_back(Outgoing::Push(Boxed(prices)));

  auto match = std::make_shared<Model::BattleMatchInfo>();
  match->BattleType = Model::BattleTypes::Challenge;
  match->PlayerId = opponent->PlayerId;
  match->PlayerName = opponent->PlayerName;
  match->PlayerCharLevel = opponent->CharacterLevel;
  match->PlayerPets = HomeClonedPets(opponent->AttackPets);
  match->Rank = opponent->BattleRank;
  match->TowerCount = std::max(0, opponent->AverageDefendTowerCount);
  // At stake: a tenth of the opponent's gold store and of the rings'
  // banking cap (the loopback opponent keeps no save to lose from).
  if (const auto* row = HomeLevelRow(rules_.PlayerRules.get(), opponent->CharacterLevel))
    match->Gold = std::max(0, row->GoldStorageMax / 10);
  if (rules_.PlayerRules) match->Ring = std::max(0, rules_.PlayerRules->CurrencyBankingMax / 10);
  FillMatch(c.PlayerId, player, *match, level);
  changed.CurrentBattleMatch = match;
  pushes.push_back(HomeMatchPush(match));
  pushes.push_back(HoldPlayOpen(changed, now, config ? config->AssessmentTimeLimit : 0));
  return PushesThen(std::move(pushes), ByRoute("RefreshBattle", c.Channel));
}

std::vector<Outgoing> GameServer::RefreshARevenge(const Call& c, const RefreshRevenge& request) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  const auto& items = save.BattleNotifyItems;
  if (request.NotifyItemIndex < 0 || static_cast<std::size_t>(request.NotifyItemIndex) >= items.size())
    return Refused("RequestIsInvalid", c.Channel);
  const auto& item = items[static_cast<std::size_t>(request.NotifyItemIndex)];
  using N = Model::BattleNotifyTypes;
  // Only a defence has an attacker to take revenge on.
  if (!item || (item->BattleType != N::Defend && item->BattleType != N::RevengeDefend) || !item->Replay)
    return Refused("RequestIsInvalid", c.Channel);
  if (item->Replay->PlayerId != request.PlayerId || item->Level != request.Level || Vessa::IsNullOrEmpty(item->Level))
    return Refused("ConditionInvalid", c.Channel);
  const auto now = ToMillis(Now());
  if (item->RevengeEndTime.Ticks() != 0 && now > item->RevengeEndTime) return Refused("RevengeTimeUp", c.Channel);

  Model::GameData& changed = Changing(player);
  const Model::PlayerReplayItem& attacker = *item->Replay;
  // Every defence against that attacker on that level is being avenged.
  for (const auto& each : changed.BattleNotifyItems)
    if (each && (each->BattleType == N::Defend || each->BattleType == N::RevengeDefend) && each->Replay &&
        each->Replay->PlayerId == request.PlayerId && each->Level == request.Level)
      each->RevengeStarted = true;
  std::vector<Outgoing> pushes;
  auto revenge = std::make_shared<RevengeStateNotify>();
  revenge->PlayerId = request.PlayerId;
  revenge->Level = request.Level;
  revenge->RevengeStarted = true;
  revenge->RevengeEndTime = item->RevengeEndTime;
  pushes.push_back(Outgoing::Push(Boxed(revenge)));

  auto match = std::make_shared<Model::BattleMatchInfo>();
  match->BattleType = Model::BattleTypes::Revenge;
  match->PlayerId = attacker.PlayerId;
  match->PlayerName = attacker.PlayerName;
  match->PlayerCharLevel = attacker.PlayerCharLevel;
  match->PlayerPets = HomeClonedPets(attacker.PlayerPets);
  match->Profession = attacker.PlayerProfession;
  match->Rank = attacker.PlayerRank;
  match->TowerCount = std::max(0, attacker.TowerCount);
  // At stake: what the attack took.
  match->Gold = std::max(0, -item->GoldMod);
  match->Ring = std::max(0, -item->RingMod);
  FillMatch(c.PlayerId, player, *match, *request.Level);
  if (match->Score == 0) match->Score = std::max(0, attacker.ScoreMax);
  changed.CurrentBattleMatch = match;
  pushes.push_back(HomeMatchPush(match));
  pushes.push_back(HoldPlayOpen(changed, ToMillis(Now()), rules_.Match ? rules_.Match->AssessmentTimeLimit : 0));
  return PushesThen(std::move(pushes), ByRoute("RefreshRevenge", c.Channel));
}

std::vector<Outgoing> GameServer::StartAMatch(const Call& c, const StartBattle& request) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  if (!HomeHasMatch(save)) return Refused("BattleMatchNoResult", c.Channel);
  if (save.IsBattleStarted) return Refused("BattlePhaseInvalid", c.Channel);
  // The battle's vitality, as a solo adventure's: the missing vitality in
  // diamonds at the shop's rate when asked.
  const std::int32_t cost = std::max(0, rules_.Progress.BattleVitality);
  auto answer = std::make_shared<StartBattleResult>();
  std::int32_t diamonds = 0;
  if (save.Vitality >= cost) {
    answer->VitalityConsumed = cost;
  } else if (request.ConsumeDiamond) {
    const std::int32_t missing = cost - std::max(0, save.Vitality);
    diamonds = ShopRules() ? std::max(1, ShopRules()->ConvertDiamondFromVitality(missing)) : missing;
    if (save.Diamond < diamonds) return Refused("NotEnoughDiamond", c.Channel);
    answer->VitalityConsumed = std::max(0, save.Vitality);
  } else {
    return Refused("NotEnoughVitality", c.Channel);
  }
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  for (const auto& [type, amount] : {std::pair{Model::CurrencyTypes::Vitality, answer->VitalityConsumed},
                                     std::pair{Model::CurrencyTypes::Diamond, diamonds}}) {
    if (amount <= 0) continue;
    std::int32_t& held = *CurrencyOf(changed, type);
    pushes.push_back(CurrencyPush(type, held, Plus(held, -amount), Model::CurrencyUpdateIntents::ConsumeVitality));
    held = Plus(held, -amount);
  }
  changed.IsBattleStarted = true;
  pushes.push_back(HoldPlayOpen(changed, ToMillis(Now()), rules_.Match ? rules_.Match->InitBattleTimeLimit : 0));
  return PushesThen(std::move(pushes), ByRoute("StartBattle", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ProtectAStove(const Call& c, const ProtectCookingSlot& request) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= save.CookingSlots.size())
    return Refused("SlotIsNotOpened", c.Channel);
  const auto at = static_cast<std::size_t>(request.Index);
  const auto& slot = save.CookingSlots[at];
  if (!slot || slot->State != Model::CookingSlotStates::HasHotPot || Vessa::IsNullOrEmpty(slot->Hotpot))
    return Refused("SlotIsEmpty", c.Channel);
  const auto now = ToMillis(Now());
  if (save.ProtectionCat && now < save.ProtectionCat->CoolDownFinishTime) return Refused("ProtectionCatIsInCD", c.Channel);

  const Model::DudodGameConfig* game = rules_.Game.get();
  // Protected until an hour after the cooking ends; a cooking that ended
  // more than an hour ago is protected for no time at all (never a
  // protection that ended before it began).
  const double seconds = std::max(0.0, (slot->FinishTime - now).TotalSeconds() + 3600.0);
  const std::int64_t coolDownHours =
      std::clamp<std::int64_t>(rules_.PlayerRules ? rules_.PlayerRules->ProtectionCatCdHour : 0, 0, 24 * 366);
  Model::GameData& changed = Changing(player);
  auto protectedSlot = CloneRecord(slot);
  protectedSlot->ProtectionFinishTime = ToMillis(now + HomeScaled(seconds, game));
  protectedSlot->ProtectionDuration = Vessa::TruncateToInt32(static_cast<float>(seconds / HomeTimeScale(game)));
  changed.CookingSlots[at] = protectedSlot;
  auto cat = changed.ProtectionCat ? CloneRecord(changed.ProtectionCat) : std::make_shared<Model::ProtectionCatState>();
  cat->CoolDownFinishTime = ToMillis(now + HomeScaled(static_cast<double>(coolDownHours) * 3600.0, game));
  changed.ProtectionCat = cat;
  std::vector<Outgoing> pushes;
  auto catPush = std::make_shared<ProtectionCatStateNotify>();
  catPush->State = CloneRecord(cat);
  pushes.push_back(Outgoing::Push(Boxed(catPush)));
  pushes.push_back(HomeStovePush(request.Index, protectedSlot));
  return PushesThen(std::move(pushes), ByRoute("ProtectCookingSlot", c.Channel));
}

std::vector<Outgoing> GameServer::ClearALostHotpot(const Call& c, const ClearLostHotpot& request) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  const std::size_t count = request.IsCooking ? save.CookingSlots.size() : save.HotpotSlots.size();
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= count) return Refused("SlotIsNotOpened", c.Channel);
  const auto at = static_cast<std::size_t>(request.Index);
  Vessa::NullableString hotpot;
  bool lost = false;
  if (request.IsCooking) {
    const auto& slot = save.CookingSlots[at];
    lost = slot && slot->State == Model::CookingSlotStates::HotpotLost;
    if (lost) hotpot = slot->Hotpot;
  } else {
    const auto& slot = save.HotpotSlots[at];
    lost = slot && slot->State == Model::HotpotSlotStates::HotpotLost;
    if (lost) hotpot = slot->Hotpot;
  }
  if (!lost) return Refused("SlotIsNotLost", c.Channel);

  // What the thief left behind: the gold of the hotpot's rarity (a hotpot
  // the rules lack counts as the configuration's other rarity).
  std::int32_t gold = 0;
  if (const Model::DudodGameConfig* game = rules_.Game.get()) {
    const auto info = rules_.Hotpots.find(hotpot.value_or(""));
    gold = info != rules_.Hotpots.end() && info->second ? game->GetHotpotLostRemainGold(info->second->Rare)
                                                        : game->GoldClearLostHotpot;
  }
  Model::GameData& changed = Changing(player);
  auto answer = std::make_shared<ClearLostHotpotResult>();
  answer->Rewards = std::make_shared<Model::RewardInfo>();
  answer->Rewards->Gold = std::max(0, gold);
  std::vector<Outgoing> pushes;
  GrantReward(changed, *answer->Rewards, Model::CurrencyUpdateIntents::IncomeHotpot, rules_.PlayerRules.get(), pushes);
  if (request.IsCooking) {
    auto emptied = std::make_shared<Model::CookingSlotItem>();
    changed.CookingSlots[at] = emptied;
    pushes.push_back(HomeStovePush(request.Index, emptied));
  } else {
    auto emptied = std::make_shared<Model::HotpotSlotItem>();
    changed.HotpotSlots[at] = emptied;
    pushes.push_back(HomeHotpotPush(request.Index, emptied));
  }
  return PushesThen(std::move(pushes), ByRoute("ClearLostHotpot", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::EmptyTheGoldCat(const Call& c, const GoldCatReceive&) {
  return EmptyACat(*c.Who, true, c.Channel);
}

std::vector<Outgoing> GameServer::EmptyTheRingCat(const Call& c, const RingCatReceive&) {
  return EmptyACat(*c.Who, false, c.Channel);
}

std::vector<Outgoing> GameServer::EmptyACat(Player& player, bool gold, std::int32_t channel) {
  const Model::GameData& save = *player.Save;
  const auto system = gold ? Model::GameSystemEnum::GoldCat : Model::GameSystemEnum::RingCat;
  if (std::find(save.OpenedGameSystem.begin(), save.OpenedGameSystem.end(), system) == save.OpenedGameSystem.end())
    return Refused("SystemNotOpen", channel);
  const Model::PlayerConfig* config = rules_.PlayerRules.get();
  const Model::CharacterLevelConfig* row = HomeLevelRow(config, save.CharacterLevel);
  if (row == nullptr) return Refused("DataNotFound", channel);
  if (gold && row->GoldStorageMax > 0 && save.Gold >= row->GoldStorageMax) return Refused("GoldIsFull", channel);
  const auto now = ToMillis(Now());
  const Vessa::DateTime last = gold ? save.GoldCat : save.RingCat;
  // The client's own reckoning, so the amount it shows is the amount paid:
  // the rate times the hours since the last collection times the time
  // scale, in single precision and truncated, up to its store.
  const std::int32_t perHour = gold ? row->GoldCatPerHour : row->RingCatPerHour;
  const std::int32_t maxTimes = gold ? config->GoldCatStorageMaxTimes : config->RingCatStorageMaxTimes;
  std::int32_t made = 0;
  if (now > last) {
    const float rate = static_cast<float>(perHour);
    const float hours = static_cast<float>((now - last).TotalSeconds()) / 3600.0f;
    const float scale = static_cast<float>(HomeTimeScale(rules_.Game.get()));
    made = std::min(Vessa::TruncateToInt32(scale * rate * hours), Vessa::TruncateToInt32(rate * static_cast<float>(maxTimes)));
  }
  if (made < 1) return Refused("TimeIsNotUp", channel);

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  const auto currency = gold ? Model::CurrencyTypes::Gold : Model::CurrencyTypes::Ring;
  std::int32_t& held = *CurrencyOf(changed, currency);
  pushes.push_back(CurrencyPush(currency, held, Plus(held, made),
                                gold ? Model::CurrencyUpdateIntents::GoldCat : Model::CurrencyUpdateIntents::RingCat));
  held = Plus(held, made);
  (gold ? changed.GoldCat : changed.RingCat) = now;
  if (gold) {
    auto notify = std::make_shared<GoldCatStateNotify>();
    notify->LastReceiveTime = now;
    pushes.push_back(Outgoing::Push(Boxed(notify)));
    auto answer = std::make_shared<GoldCatReceiveResult>();
    answer->Gold = made;
    return PushesThen(std::move(pushes), ByRoute("GoldCatReceive", channel, Boxed(answer)));
  }
  auto notify = std::make_shared<RingCatStateNotify>();
  notify->LastReceiveTime = now;
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  auto answer = std::make_shared<RingCatReceiveResult>();
  answer->Ring = made;
  return PushesThen(std::move(pushes), ByRoute("RingCatReceive", channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::OpenTheSeasonChest(const Call& c, const ClaimSeasonChestReward&) {
  Player& player = *c.Who;
  const Model::SeasonConfig* season = rules_.Progress.Season.get();
  if (season == nullptr || Vessa::IsNullOrEmpty(season->ChestInventoryItem)) return Refused("DataNotFound", c.Channel);
  std::vector<std::string> pets;
  for (const auto& pet : season->ChestPets)
    if (!Vessa::IsNullOrEmpty(pet)) pets.push_back(*pet);
  if (pets.empty()) return Refused("RewardNotFound", c.Channel);
  const Model::GameData& save = *player.Save;
  std::size_t held = save.InventoryItems.size();
  for (std::size_t i = 0; i < save.InventoryItems.size(); ++i)
    if (save.InventoryItems[i] && save.InventoryItems[i]->Item == season->ChestInventoryItem) held = i;
  const std::int32_t price = std::max(0, season->ChestItemCount);
  const std::int32_t have = held < save.InventoryItems.size() ? save.InventoryItems[held]->Count : 0;
  if (have < price) return Refused("NotEnoughMagicItem", c.Channel);
  // The chest's cards: its initial count plus the count curve's step at the
  // season level (the curve, when one of its own is among the rules), at
  // least one, of one of its pets drawn by the server's generator.
  const std::int32_t level = save.SeasonData ? std::max(0, save.SeasonData->Level) : 0;
  double cards = static_cast<double>(season->ChestCardCountInit);
  if (const auto* curve = HomeOwnCurve(rules_.Curves, season->ChestCardCountLvUp))
    cards += static_cast<double>(Model::ValueLevelUpInfo::ClampedEntry(curve->LevelUps, level));
  const auto count = static_cast<std::int32_t>(std::clamp(std::floor(cards), 1.0, 9999.0));
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(c.PlayerId, player.Draws++));
  const std::string& pet = pets[static_cast<std::size_t>(random.NextInt()) % pets.size()];

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  if (price > 0) {
    auto& item = *changed.InventoryItems[held];
    item.Count -= price;
    auto notify = std::make_shared<InventoryUpdateNotify>();
    notify->Item = item.Item;
    notify->Count = item.Count;
    notify->Increment = -price;
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  auto answer = std::make_shared<ClaimSeasonChestRewardResult>();
  answer->Reward = std::make_shared<Model::RewardInfo>();
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = pet;
  card->Count = count;
  answer->Reward->Cards.push_back(card);
  GrantReward(changed, *answer->Reward, Model::CurrencyUpdateIntents::Season, rules_.PlayerRules.get(), pushes);
  return PushesThen(std::move(pushes), ByRoute("ClaimSeasonChestReward", c.Channel, Boxed(answer)));
}

}  // namespace Vavovi::Servers
