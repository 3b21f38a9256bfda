#pragma once
// What the game server's handlers share to pay and grant currencies and
// reward bundles: one place, so a level finish, a chest, a quest and a mail
// change the save and tell the client in the same way.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "model/config/battle_config.h"
#include "model/config/player_config.h"
#include "model/core/reward_info.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "servers/loopback/loopback_server.h"

namespace Vavovi::Servers {

// A granted purchase as one line of the store ("<transaction id in hex>"
// then each currency's amount), and the line read back: nothing for a line
// that is not one.
std::string PurchaseLine(const std::string& transaction, const Model::RewardInfo& reward);
std::optional<std::pair<std::string, std::shared_ptr<Model::RewardInfo>>> ReadPurchaseLine(std::string_view line);

// A change's pushes, then its answer: the order a server sends them in.
inline std::vector<Outgoing> PushesThen(std::vector<Outgoing> pushes, std::vector<Outgoing> answer) {
  pushes.insert(pushes.end(), std::make_move_iterator(answer.begin()), std::make_move_iterator(answer.end()));
  return pushes;
}

// The stars a won level's score earns, counted as the client counts them on
// its head-up display and its level goals, so the win window and the save
// never give fewer stars than the player saw lit: star n when the score is
// strictly above the battle configuration's rate of star n times the level's
// ScoreStar3 (the product in single precision, truncated toward zero). A win
// earns at least one. Rules handed over without a battle configuration (a
// test's own) count against the level's ScoreStar2 and ScoreStar3 instead.
inline std::int32_t StarsOf(const Model::LevelBasicInfo& level, std::int32_t score,
                            const Model::BattleConfig* battle) {
  std::int32_t stars = 1;
  if (!battle) {
    if (level.ScoreStar2 > 0 && score >= level.ScoreStar2) stars = 2;
    if (level.ScoreStar3 > 0 && score >= level.ScoreStar3) stars = 3;
    return stars;
  }
  for (std::int32_t star = 2; star <= 3; ++star) {
    // A star without its rate is reached by any score above 0, as the
    // client's star score of it is 0.
    const auto rate = battle->GetStarConfig(star);
    const float product = rate ? rate->ScoreRate * static_cast<float>(level.ScoreStar3) : 0.0f;
    if (score > Vessa::TruncateToInt32(product)) stars = star;
  }
  return stars;
}

// The time as the wire keeps it: whole milliseconds.
inline Vessa::DateTime ToMillis(Vessa::DateTime t) {
  return Vessa::DateTime(t.Ticks() - t.Ticks() % Vessa::TimeSpan::TicksPerMillisecond, Vessa::DateTimeKind::Utc);
}

// The save's amount of a currency; null for one the save keeps no amount of.
inline std::int32_t* CurrencyOf(Model::GameData& save, Model::CurrencyTypes type) {
  using C = Model::CurrencyTypes;
  switch (type) {
    case C::Experience: return &save.Experience;
    case C::Vitality: return &save.Vitality;
    case C::Gold: return &save.Gold;
    case C::Diamond: return &save.Diamond;
    case C::Star: return &save.Star;
    case C::Ring: return &save.Ring;
    case C::Rank: return &save.BattleRank;
    case C::Wasabi: return &save.Wasabi;
    case C::Ketchup: return &save.Ketchup;
    case C::Beer: return &save.Beer;
    case C::Sala: return &save.Sala;
    case C::SoySauce: return &save.SoySauce;
    case C::Jam: return &save.Jam;
    case C::BlackIronCoin: return &save.BlackIronCoin;
    case C::None: break;
  }
  return nullptr;
}

// The bundle's amount of a currency; null for one a bundle carries no
// amount of (stars, rank, none).
inline std::int32_t* CurrencyOf(Model::RewardInfo& reward, Model::CurrencyTypes type) {
  using C = Model::CurrencyTypes;
  switch (type) {
    case C::Experience: return &reward.Experience;
    case C::Vitality: return &reward.Vitality;
    case C::Gold: return &reward.Gold;
    case C::Diamond: return &reward.Diamond;
    case C::Ring: return &reward.Ring;
    case C::Wasabi: return &reward.Wasabi;
    case C::Ketchup: return &reward.Ketchup;
    case C::Beer: return &reward.Beer;
    case C::Sala: return &reward.Sala;
    case C::SoySauce: return &reward.SoySauce;
    case C::Jam: return &reward.Jam;
    case C::BlackIronCoin: return &reward.BlackIronCoin;
    case C::Star:
    case C::Rank:
    case C::None: break;
  }
  return nullptr;
}
// The same, to read a bundle the caller may not change.
inline const std::int32_t* CurrencyOf(const Model::RewardInfo& reward, Model::CurrencyTypes type) {
  return CurrencyOf(const_cast<Model::RewardInfo&>(reward), type);
}

// The push by which the client's cache takes a currency's new amount.
inline Outgoing CurrencyPush(Model::CurrencyTypes type, std::int32_t before, std::int32_t after,
                             Model::CurrencyUpdateIntents intent) {
  auto notify = std::make_shared<Protocol::CurrencyUpdateNotify>();
  notify->CurrencyType = type;
  notify->Intent = intent;
  notify->Value = after;
  notify->Increment = after - before;
  return Outgoing::Push(Vessa::Boxed(notify));
}

// The save's level-playing state, as its push carries it.
inline Outgoing PlayingStatePush(const Model::GameData& save) {
  auto playing = std::make_shared<Protocol::LevelPlayingStateNotify>();
  playing->CurrentLevel = save.CurrentLevel;
  playing->StartTime = save.LevelStartTime;
  playing->IsLevelStarted = save.IsLevelStarted;
  playing->IsBattleStarted = save.IsBattleStarted;
  playing->PlayingEndTime = save.PlayingEndTime;
  return Outgoing::Push(Vessa::Boxed(playing));
}

// `amount` plus `add`, kept within the int32 range (a reward never wraps a
// currency round).
inline std::int32_t Plus(std::int32_t amount, std::int32_t add) {
  const std::int64_t sum = static_cast<std::int64_t>(amount) + add;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// The seed of a player's n-th draw: the two mixed (SplitMix64's finaliser),
// kept to the generator's 31 bits.
inline std::int32_t PoolDrawSeed(std::int64_t playerId, std::uint32_t draw) {
  std::uint64_t z = static_cast<std::uint64_t>(playerId) * 0x9E3779B97F4A7C15ull + draw;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::int32_t>(z & 0x7FFFFFFFu);
}

// Adds every part of `reward` to the save: its currencies (each above 0, in
// the bundle's field order), its inventory items and its cards (a card the
// player lacks joins the save as a new level-1 card) and its hotpots (each
// into the first empty hotpot slot; one without an empty slot is not kept).
// Appends the pushes a server sends for them, in that order:
// CurrencyUpdateNotify, InventoryUpdateNotify, PetItemNotify,
// HotpotSlotStateNotify. Its experience raises the character by `levels`
// (AddExperience).
void GrantReward(Model::GameData& save, const Model::RewardInfo& reward, Model::CurrencyUpdateIntents intent,
                 const Model::PlayerConfig* levels, std::vector<Outgoing>& pushes);

// Adds `add` experience (above 0) to the save and raises the character
// level while the experience reaches the next level's LevelUpExp of the
// player configuration `levels` (several levels at once when earned; what
// is left over is kept toward the next). Appends the experience push (its
// value what the save keeps, its increment what was earned), then one
// CharacterLevelUpNotify with the level reached when the level rose.
void AddExperience(Model::GameData& save, std::int32_t add, const Model::PlayerConfig* levels,
                   Model::CurrencyUpdateIntents intent, std::vector<Outgoing>& pushes);

}  // namespace Vavovi::Servers
