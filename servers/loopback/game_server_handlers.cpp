// The game server's handlers of the character's profession, the magic items,
// the vitality recovery, the replays and briefs, the advert's extra level
// reward, the black-iron run's and the match's finish, the card shares and
// invitations, and the client's error reports.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/foundation/numeric.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/shop_config.h"
#include "model/core/reward_pool.h"
#include "model/pets/level_progress.h"
#include "model/pets/profession_records.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_records.h"
#include "model/core/card_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/social_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/game_server_rewards.h"

namespace Vavovi::Servers {

using namespace Vavovi::Protocol;
using Vessa::Boxed;

namespace {

// A null or empty key counts as not owned, so once this returns true the caller may dereference
// the key, as ShareACard and IssueACardInvitation do. Null entries among the pets are passed over.
bool OwnsCard(const Model::GameData& save, const Vessa::NullableString& key) {
  return !Vessa::IsNullOrEmpty(key) &&
         std::any_of(save.Pets.begin(), save.Pets.end(), [&](const auto& p) { return p && p->Pet == key; });
}

// One card of `pet` as a reward.
std::shared_ptr<Model::RewardInfo> OneCard(const std::string& pet) {
  // Each call builds a new reward with exactly one entry in Cards, which lets ShareACard raise the
  // count of the front card before it grants the reward.
  auto reward = std::make_shared<Model::RewardInfo>();
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = pet;
  card->Count = 1;
  reward->Cards.push_back(card);
  return reward;
}

}  // namespace

// Gives -1 when no maximum is known: without player rules, for a level outside the table, or for a
// null row. Level 1 reads row 0, so with four rows levels 1 to 4 are valid. VitalityUpTo takes the
// negative value as "no limit".
std::int32_t GameServer::MaxVitalityOf(const Model::GameData& save) const {
  const Model::PlayerConfig* config = rules_.PlayerRules.get();
  if (config == nullptr || save.CharacterLevel < 1 ||
      static_cast<std::size_t>(save.CharacterLevel) > config->CharacterLevelConfigs.size())
    return -1;
  const auto& row = config->CharacterLevelConfigs[static_cast<std::size_t>(save.CharacterLevel - 1)];
  return row ? row->VitalityMax : -1;
}

// Gives the part of `add` that still fits. With a maximum of 32 and 5 to add, 20 held gives 5, 30
// held gives 2, and 40 held gives clamp(-8, 0, 5), which is 0. A negative `add` counts as 0, which
// also keeps the bounds of the clamp in order.
std::int32_t GameServer::VitalityUpTo(const Model::GameData& save, std::int32_t add) const {
  const std::int32_t held = std::max(0, save.Vitality);
  const std::int32_t most = MaxVitalityOf(save);
  // Without a known maximum the whole amount is granted.
  if (most < 0) return std::max(0, add);
  // Never past the maximum, and never taking away what lies above it.
  return std::clamp(most - held, 0, std::max(0, add));
}

// Grants at most one helping per ask, however long the player waited: with a period of 60 seconds,
// an ask after 150 seconds brings a single VitalityRecoverNum and the wait starts over from now.
std::vector<Outgoing> GameServer::RecoverVitality(const Call& c, const VitalityRecover&) {
  Player& player = *c.Who;
  const Model::PlayerConfig* config = rules_.PlayerRules.get();
  if (config == nullptr || config->VitalityRecoverTime <= 0) return Refused("DataNotFound", c.Channel);
  Vessa::TimeSpan period = Vessa::TimeSpan::FromSeconds(config->VitalityRecoverTime);
  // The game rules, where present, turn the configured period into the one that is compared with
  // the clock below.
  if (rules_.Game) period = rules_.Game->GetTimeSpan(period);
  // One reading of the clock serves the comparison, the save and the answer, so the client learns
  // exactly the time that was stored.
  const auto now = ToMillis(Now());
  auto answer = std::make_shared<VitalityRecoverResult>();
  const Model::GameData& save = *player.Save;
  // Early asks (the client's clock runs ahead) change nothing; the client
  // asks again on a later tick.
  if (save.LastVitalityRecoverTime + period > now) return ByRoute(c.Type, c.Channel, Boxed(answer));
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  // At the maximum this is 0: no push goes out, yet the time is still stamped and the answer is a
  // success, so a full player waits a whole period again.
  const std::int32_t add = VitalityUpTo(changed, config->VitalityRecoverNum);
  if (add > 0) {
    // The push takes the amounts before and after, so it has to be built before the field changes.
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Vitality, changed.Vitality, Plus(changed.Vitality, add),
                                  Model::CurrencyUpdateIntents::RecoverVitality));
    changed.Vitality = Plus(changed.Vitality, add);
  }
  changed.LastVitalityRecoverTime = now;
  answer->Success = true;
  answer->RecoverTime = now;
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// Checks the deck first and the profession second, and touches the save only after both passed.
// The push tells the new profession; the answer itself carries no record.
std::vector<Outgoing> GameServer::ChooseAProfession(const Call& c, const ChangeProfession& r) {
  Player& player = *c.Who;
  // The deck type's number is used as an index into CardDecks, so it comes from the client
  // unchecked and needs the test for negative, too large and null slots below.
  const auto deck = static_cast<std::int32_t>(r.CardDeck);
  const Model::GameData& save = *player.Save;
  if (deck < 0 || static_cast<std::size_t>(deck) >= save.CardDecks.size() || !save.CardDecks[static_cast<std::size_t>(deck)])
    return Refused("RequestIsInvalid", c.Channel);
  // A save without an ability record has nothing unlocked, so every profession is refused. The
  // conditional yields a temporary vector, which the const reference keeps alive to the end of the
  // method.
  const auto& unlocked = save.CharacterAbility ? save.CharacterAbility->Professions : std::vector<Model::CardProfession>{};
  if (std::find(unlocked.begin(), unlocked.end(), r.Profession) == unlocked.end())
    return Refused("ProfessionNotUnLocked", c.Channel);
  Model::GameData& changed = Changing(player);
  // The deck is replaced by a changed clone instead of being edited in place, so other holders of
  // the old record do not see it change.
  auto copy = CloneRecord(changed.CardDecks[static_cast<std::size_t>(deck)]);
  copy->Profession = r.Profession;
  changed.CardDecks[static_cast<std::size_t>(deck)] = copy;
  auto notify = std::make_shared<ProfessionNotify>();
  notify->CardDeck = r.CardDeck;
  notify->Profession = r.Profession;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

// Uses one item, either from the count held or bought for diamonds at that moment. All refusals
// come before the save is touched, so a refused use costs nothing. The pushes go out in a fixed
// order: diamonds first, then the item's state.
std::vector<Outgoing> GameServer::UseAMagicItem(const Call& c, const UseMagicItem& r) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  // An index equal to the size means "not found". The loop does not stop at a match, so of several
  // records of one type the last is used.
  std::size_t at = save.MagicItems.size();
  for (std::size_t i = 0; i < save.MagicItems.size(); ++i)
    if (save.MagicItems[i] && save.MagicItems[i]->MagicItemType == r.MagicItemType) at = i;
  std::int32_t price = 0;
  if (!r.ConsumeDiamond) {
    if (at == save.MagicItems.size() || save.MagicItems[at]->CardNum <= 0) return Refused("NotEnoughMagicItem", c.Channel);
  } else {
    if (!ShopRules()) return Refused("DataNotFound", c.Channel);
    // A negative price counts as 0. With a price of 0 the item is free: the diamond check passes
    // for any balance that is not negative, and no currency push is sent.
    price = std::max(0, ShopRules()->ConvertDiamondFromMagicItem(r.MagicItemType));
    if (save.Diamond < price) return Refused("NotEnoughDiamond", c.Channel);
  }
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  if (price > 0) {
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, changed.Diamond, Plus(changed.Diamond, -price),
                                  Model::CurrencyUpdateIntents::BuyItem));
    changed.Diamond = Plus(changed.Diamond, -price);
  }
  // A bought item is used at once: the count held stays.
  auto state = std::make_shared<Model::MagicItemState>();
  // When a bought item has no record in the save, this new record only fills the push; it is not
  // added to the save's list.
  state->MagicItemType = r.MagicItemType;
  if (at < changed.MagicItems.size()) {
    state = CloneRecord(changed.MagicItems[at]);
    // The check above made sure that at least one is held on this path, so the count cannot fall
    // below 0.
    if (!r.ConsumeDiamond) state->CardNum -= 1;
    changed.MagicItems[at] = state;
  }
  auto notify = std::make_shared<MagicItemStateNotify>();
  // The push gets its own clone, apart from the record that now stands in the save.
  notify->MagicItem = CloneRecord(state);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  auto answer = std::make_shared<UseMagicItemResult>();
  answer->MagicItemType = r.MagicItemType;
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// Serves what KeepALevelReplay stored for the level. An absent key is looked up as an empty one
// just to keep the search valid; the test that follows refuses it whatever the search found.
std::vector<Outgoing> GameServer::TellAReplay(const Call& c, const GetReplay& r) {
  const auto& kept = c.Who->LevelReplays;
  const auto found = kept.find(r.LevelKey.value_or(""));
  if (Vessa::IsNullOrEmpty(r.LevelKey) || found == kept.end()) return Refused("ReplayNotExist", c.Channel);
  auto answer = std::make_shared<GetReplayResult>();
  answer->Replay = CloneRecord(found->second);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

// Keeps one replay per level, and a later one replaces it. Cleared is set to true without a look
// at the info, so callers must pass won runs only. Without a record or a level key nothing is
// kept, and an earlier replay stays. The store belongs to the Player object, not to its saved
// data.
void GameServer::KeepALevelReplay(Player& player, const Model::FinishLevelInfo& info, std::int32_t star) {
  if (!info.Record || Vessa::IsNullOrEmpty(info.LevelKey)) return;
  const Model::GameData& save = *player.Save;
  auto item = std::make_shared<Model::PlayerReplayItem>();
  item->PlayerId = save.Id;
  item->PlayerName = save.PlayerName;
  item->PlayerCharLevel = save.CharacterLevel;
  item->PlayerRank = save.BattleRank;
  item->Score = info.Score;
  item->Cleared = true;
  item->Star = star;
  item->Record = CloneRecord(info.Record);
  auto data = std::make_shared<Model::PlayerReplayData>();
  data->Id = info.LevelKey;
  data->Level = info.LevelKey;
  data->CharacterLevel = save.CharacterLevel;
  data->Replays.push_back(item);
  player.LevelReplays[*info.LevelKey] = data;
}

std::vector<Outgoing> GameServer::TellTheBattleBrief(const Call& c, const GetBattleBrief&) {
  // Nobody attacks a player of the loopback world while it plays.
  auto answer = std::make_shared<GetBattleBriefResult>();
  // Only this field is set; the brief itself stays null.
  answer->CanLogin = true;
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

// The checks run from the request to the rules to the save, and the first that fails names the
// refusal: a level without an advert gives NotAllowed even when the player has not cleared it.
std::vector<Outgoing> GameServer::ClaimAnExtraLevelReward(const Call& c, const AdsClaimExLevelReward& r) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(r.LevelKey)) return Refused("RequestIsInvalid", c.Channel);
  const auto level = rules_.Levels.find(*r.LevelKey);
  if (level == rules_.Levels.end() || !level->second) return Refused("LevelNotFound", c.Channel);
  if (!level->second->Ads) return Refused("NotAllowed", c.Channel);
  const Model::GameData& save = *player.Save;
  std::size_t at = save.MainLevels.size();
  for (std::size_t i = 0; i < save.MainLevels.size(); ++i)
    if (save.MainLevels[i] && save.MainLevels[i]->Level == r.LevelKey) at = i;
  // The size test must stand first, because `at` is a valid index only when the level was found.
  if (at == save.MainLevels.size() || save.MainLevels[at]->State != Model::LevelPlayState::Cleared)
    return Refused("LevelNotOpened", c.Channel);
  // This flag makes the reward a single one per level; it is set below in the same call that
  // grants it.
  if (save.MainLevels[at]->AdsAdditionalReward) return Refused("RewardAlreadyClaimed", c.Channel);
  const std::string poolKey = level->second->FirstTimeExtraReward.value_or("");
  const auto pool = rules_.Pools.find(poolKey);
  // A missing pool is refused before the flag is set, so the player's claim stays open.
  if (poolKey.empty() || pool == rules_.Pools.end() || !pool->second) return Refused("RewardNotFound", c.Channel);
  auto answer = std::make_shared<AdsClaimExLevelRewardResult>();
  answer->Rewards = Draw(c.PlayerId, player, *pool->second);
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  Grant(changed, *answer->Rewards, Model::CurrencyUpdateIntents::MainLevel, pushes);
  auto item = CloneRecord(changed.MainLevels[at]);
  item->AdsAdditionalReward = true;
  changed.MainLevels[at] = item;
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// Ends the run that the player has open and pays for it only if it was won. The key must match the
// started run, which stops a finish for another level from being paid.
std::vector<Outgoing> GameServer::FinishABlackIronRun(const Call& c, const FinishBlackIronActivity& r) {
  Player& player = *c.Who;
  if (!r.Info || Vessa::IsNullOrEmpty(r.Info->LevelKey)) return Refused("RequestIsInvalid", c.Channel);
  if (player.BlackIronRun.empty() || *r.Info->LevelKey != player.BlackIronRun) return Refused("LevelNotStarted", c.Channel);
  // The lookup has to precede the clear, since the run's own string is the key.
  const auto level = rules_.Levels.find(player.BlackIronRun);
  // The run ends here whether won, lost or cancelled, so a second finish of it is refused with
  // LevelNotStarted.
  player.BlackIronRun.clear();
  auto answer = std::make_shared<FinishBlackIronActivityResult>();
  // A lost run answers with this empty reward and not with null; a won run whose level names no
  // known pool keeps it too.
  answer->Rewards = std::make_shared<Model::RewardInfo>();
  std::vector<Outgoing> pushes;
  if (r.Info->TargetCleared && !r.Info->Cancelled && level != rules_.Levels.end() && level->second) {
    answer->Star = StarsOf(*level->second, r.Info->Score, rules_.Battle.get());
    const std::string poolKey = level->second->Rewards.value_or("");
    if (const auto pool = rules_.Pools.find(poolKey); !poolKey.empty() && pool != rules_.Pools.end() && pool->second)
      answer->Rewards = Draw(c.PlayerId, player, *pool->second);
    Grant(Changing(player), *answer->Rewards, Model::CurrencyUpdateIntents::Activity, pushes);
  }
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// Needs both a current match and the started flag. This is tested before the info, so a finish
// with nothing begun gives BattlePhaseInvalid even with a bad request, and a request without info
// leaves the match open.
std::vector<Outgoing> GameServer::FinishAMatch(const Call& c, const FinishBattle& r) {
  Player& player = *c.Who;
  const Model::GameData& save = *player.Save;
  if (!save.CurrentBattleMatch || !save.IsBattleStarted) return Refused("BattlePhaseInvalid", c.Channel);
  if (!r.Info) return Refused("RequestIsInvalid", c.Channel);
  Model::GameData& changed = Changing(player);
  const auto match = changed.CurrentBattleMatch;
  auto answer = std::make_shared<FinishBattleResult>();
  answer->BattleReward = std::make_shared<Model::RewardInfo>();
  std::vector<Outgoing> pushes;
  // A cancelled match counts as lost even when the target was cleared.
  const bool won = r.Info->TargetCleared && !r.Info->Cancelled;
  // The stars depend on the match's own score: against 500, a score of 500 gives 3 and 499 gives
  // 1. A match whose score is 0 or less gives 1. A loss grants nothing and leaves the rank as it
  // was.
  if (won) {
    // The match's stakes: its gold and rings, and its rank change.
    answer->Star = match->Score > 0 && r.Info->Score >= match->Score ? 3 : 1;
    answer->BattleReward->Gold = std::max(0, match->Gold);
    answer->BattleReward->Ring = std::max(0, match->Ring);
    Grant(changed, *answer->BattleReward, Model::CurrencyUpdateIntents::Challenge, pushes);
    answer->RankMod = std::max(0, match->RankMod);
    // The rank is no part of the reward that Grant pays, so it gets its own push and its own
    // addition. A negative change counts as 0 and is not told.
    if (answer->RankMod > 0) {
      pushes.push_back(CurrencyPush(Model::CurrencyTypes::Rank, changed.BattleRank,
                                    Plus(changed.BattleRank, answer->RankMod), Model::CurrencyUpdateIntents::Challenge));
      changed.BattleRank = Plus(changed.BattleRank, answer->RankMod);
    }
  }
  // Both fields are reset after a win and a loss alike, and before the state push is built, so
  // that the push shows the player as free.
  changed.IsBattleStarted = false;
  changed.CurrentBattleMatch = nullptr;
  pushes.push_back(PlayingStatePush(changed));
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::ShareACard(const Call& c, const SocialShareNewCard& r) {
  Player& player = *c.Who;
  if (!OwnsCard(*player.Save, r.Card)) return Refused("PetNotFound", c.Channel);
  // The search has no end test because OwnsCard has just found a match; it must not run without
  // that check.
  std::size_t at = 0;
  while (!player.Save->Pets[at] || player.Save->Pets[at]->Pet != r.Card) ++at;
  // The share reward and the advert's extra are one flag on the card's
  // record: taken once, by either, for good.
  if (player.Save->Pets[at]->SocialSharedNewCard) return Refused("CardIsSocialShared", c.Channel);
  // The extra copies of the card's rarity: the share's count, else the
  // advert's (a card without sharing takes the advert), at least one.
  std::int32_t count = 1;
  // The rarity's number is the index into CardLevelUps. A card without a known rarity, or a rarity
  // without a table, keeps the single copy.
  if (const auto rarity = rules_.PetRarities.find(*r.Card); rarity != rules_.PetRarities.end()) {
    const auto rare = static_cast<std::size_t>(rarity->second);
    if (rare < std::size(rules_.CardLevelUps) && rules_.CardLevelUps[rare]) {
      const Model::CardLevelUpInfo& table = *rules_.CardLevelUps[rare];
      // The larger count is taken, with 1 as the floor: 2 and 0 give 2, 0 and 3 give 3, 0 and 0
      // give 1.
      count = std::max({1, table.SocialShareRewardCountNew, table.AdsAdditionalCount});
    }
  }
  Model::GameData& changed = Changing(player);
  changed.Pets[at]->SocialSharedNewCard = true;
  auto answer = std::make_shared<SocialShareNewCardResult>();
  answer->Reward = OneCard(*r.Card);
  answer->Reward->Cards.front()->Count = count;
  std::vector<Outgoing> pushes;
  // The card's push carries the flag with the copies.
  Grant(changed, *answer->Reward, Model::CurrencyUpdateIntents::CardShare, pushes);
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// The code is computed, not random, so a repeated ask writes the same entry again and gives the
// client the code it already had.
std::vector<Outgoing> GameServer::IssueACardInvitation(const Call& c, const GetCardInvitationCode& r) {
  if (!OwnsCard(*c.Who->Save, r.Card)) return Refused("PetNotFound", c.Channel);
  // Sixteen hex digits of the inviter and the card, the same each time.
  std::uint64_t hash = 1469598103934665603ull ^ static_cast<std::uint64_t>(c.PlayerId);
  // Unsigned arithmetic wraps at 64 bits, which the hash relies on. The cast keeps bytes above 127
  // from being sign-extended where char is signed.
  for (const char ch : *r.Card) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  // Sixteen digits and the terminator: a 64-bit value never needs more, and the format pads
  // smaller ones with zeros.
  char code[17];
  std::snprintf(code, sizeof code, "%016llx", static_cast<unsigned long long>(hash));
  invitations_[code] = Invitation{c.PlayerId, *r.Card};
  auto answer = std::make_shared<GetInvitationCodeResult>();
  answer->Code = std::string(code);
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

// An unknown code, an empty one and the player's own all get the same refusal. The invitation
// stays in the table after use, so other players may redeem it too, each of them once.
std::vector<Outgoing> GameServer::RedeemAnInvitation(const Call& c, const GetInvitationReward& r) {
  Player& player = *c.Who;
  const auto found = invitations_.find(r.Code.value_or(""));
  if (Vessa::IsNullOrEmpty(r.Code) || found == invitations_.end() || found->second.Inviter == c.PlayerId)
    return Refused("InvitationNotExist", c.Channel);
  auto& redeemed = player.RedeemedInvitations;
  if (std::find(redeemed.begin(), redeemed.end(), found->first) != redeemed.end())
    return Refused("InvitationCodeUsed", c.Channel);
  // The used code is noted on the invited player, which is what refuses the second try.
  redeemed.push_back(found->first);
  // The invited player gets a card of the one the invitation was for.
  auto answer = std::make_shared<GetInvitationRewardResult>();
  answer->Data = std::make_shared<Model::InvitationCodeData>();
  answer->Data->Id = found->first;
  answer->Data->Inviter = found->second.Inviter;
  answer->Data->Invitee = c.PlayerId;
  answer->Data->RequestPet = found->second.Card;
  answer->Data->InviteeClaimed = true;
  answer->Reward = OneCard(found->second.Card);
  std::vector<Outgoing> pushes;
  Grant(Changing(player), *answer->Reward, Model::CurrencyUpdateIntents::Invitation, pushes);
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

// Only logs: the save is not touched, and an absent error text or version is written as empty.
std::vector<Outgoing> GameServer::ReportAClientError(const Call& c, const DebugClientError& r) {
  WriteLog("GameServer the client of player " + std::to_string(c.PlayerId) + " reports an error: " +
           r.Error.value_or("") + " (" + r.AppVersion.value_or("") + ")");
  return ByRoute(c.Type, c.Channel);
}

// Refuses a hotpot the rules do not know, and needs an empty slot before it grants. Null slots do
// not count as empty.
std::vector<Outgoing> GameServer::AddADebugHotpot(const Call& c, const DebugAddHotpot& r) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(r.Hotpot) || !rules_.Hotpots.contains(*r.Hotpot)) return Refused("DataNotFound", c.Channel);
  const auto& slots = player.Save->HotpotSlots;
  if (std::none_of(slots.begin(), slots.end(), [](const auto& s) { return s && s->State == Model::HotpotSlotStates::Empty; }))
    return Refused("SlotIsFull", c.Channel);
  // Into the first empty slot, as a reward's hotpot goes.
  Model::RewardInfo reward;
  auto hotpot = std::make_shared<Model::HotpotSlotItem>();
  hotpot->State = Model::HotpotSlotStates::HasHotpot;
  hotpot->Hotpot = r.Hotpot;
  hotpot->Rank = 1;
  reward.Hotpots.push_back(hotpot);
  std::vector<Outgoing> pushes;
  Grant(Changing(player), reward, Model::CurrencyUpdateIntents::GM, pushes);
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel));
}

// The record is cloned twice, once for the save and once for the push, so neither shares it with
// the other or with the request.
std::vector<Outgoing> GameServer::AddADebugBattleNotify(const Call& c, const DebugAddBattleNotify& r) {
  if (!r.Notify) return Refused("RequestIsInvalid", c.Channel);
  Changing(*c.Who).BattleNotifyItems.push_back(CloneRecord(r.Notify));
  auto notify = std::make_shared<BattleNotify>();
  notify->Notify = CloneRecord(r.Notify);
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

}  // namespace Vavovi::Servers
