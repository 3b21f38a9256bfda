// The player's identity, character level and abilities, cats, brief and
// defence counts, rank, currencies and inventory.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/player_name_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::CurrencyTypes;

namespace {

// A difference of two 32-bit amounts that a bad save could push past the
// range: it stops at the nearest bound instead of wrapping.
std::int32_t SaturatedDifference(std::int32_t a, std::int32_t b) {
  // Widening `a` first makes the whole subtraction 64-bit; in 32 bits an overflow would be
  // undefined behaviour. For example, 2147483647 - (-1) gives 2147483648 here and is cut back to
  // 2147483647.
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX));
}

// The one table from currency type to stored amount, used for both reading and writing so the two
// cannot disagree. The pointer leads into `d` and is good only while that save lives. A type
// without a case yields null, which GetCurrency reads as 0 and UpdateCurrency ignores.
std::int32_t* CurrencyField(Model::GameData& d, CurrencyTypes type) {
  switch (type) {
    case CurrencyTypes::Experience: return &d.Experience;
    case CurrencyTypes::Vitality: return &d.Vitality;
    case CurrencyTypes::Gold: return &d.Gold;
    case CurrencyTypes::Diamond: return &d.Diamond;
    case CurrencyTypes::Star: return &d.Star;
    case CurrencyTypes::Ring: return &d.Ring;
    // This is the field that the rank queries below read, so an update of this currency also moves
    // the player's rank.
    case CurrencyTypes::Rank: return &d.BattleRank;
    case CurrencyTypes::Wasabi: return &d.Wasabi;
    case CurrencyTypes::Ketchup: return &d.Ketchup;
    case CurrencyTypes::Beer: return &d.Beer;
    case CurrencyTypes::Sala: return &d.Sala;
    case CurrencyTypes::SoySauce: return &d.SoySauce;
    case CurrencyTypes::Jam: return &d.Jam;
    case CurrencyTypes::BlackIronCoin: return &d.BlackIronCoin;
    default: return nullptr;
  }
}

}  // namespace

// ---- identity --------------------------------------------------------------

std::int64_t GameDataCache::PlayerId() const { return _data ? _data->Id : 0; }

std::string GameDataCache::PlayerName() const { return _data ? Internal::Text(_data->PlayerName) : std::string(); }

// Falls back to the id when the name is null or empty: a player with id 42 and no name is shown as
// "ID:42". Before a login the result is empty.
std::string GameDataCache::GetDisplayName() const {
  if (!_data) return std::string();
  if (!Vessa::IsNullOrEmpty(_data->PlayerName)) return *_data->PlayerName;
  return "ID:" + std::to_string(_data->Id);
}

void GameDataCache::UpdatePlayerName(const Vessa::NullableString& playerName, const Vessa::NullableString& pubId,
                                     bool isForce) {
  if (!RequireData("UpdatePlayerName")) return;
  // An unchanged name ends the call with nothing stored or announced. A new `pubId` under the same
  // name is therefore taken only with `isForce`.
  if (!isForce && _data->PlayerName == playerName) return;
  auto push = std::make_shared<P::PlayerNameUpdateNotify>();
  push->Name = playerName;
  push->PubId = pubId;
  UpdatePlayerName(push);
}

void GameDataCache::UpdatePlayerName(const std::shared_ptr<P::PlayerNameUpdateNotify>& push) {
  if (!RequireData("UpdatePlayerName") || !push) return;
  // Both values are stored before the event, so a listener that reads the cache already finds the
  // new name. The public id lives in the cache itself, not in the save.
  _data->PlayerName = push->Name;
  PlayerPubId = push->PubId;
  OnPlayerNameUpdated(push);
}

// Stores nothing; the headline is only passed on to listeners, and only once a save is loaded.
void GameDataCache::UpdateGameHeadlineMessage(const std::shared_ptr<P::GameHeadlineMessageNotify>& push) {
  if (!RequireData("UpdateGameHeadlineMessage") || !push) return;
  OnGameHeadlineMessageUpdated(push);
}

bool GameDataCache::HasAuthority(Model::DevAuthority authority) const {
  if (!_data) return false;
  const auto& list = _data->Authority;
  return std::find(list.begin(), list.end(), authority) != list.end();
}

// ---- character level and abilities -------------------------------------------

void GameDataCache::UpdateCharacterLevel(std::int32_t level) {
  if (!RequireData("UpdateCharacterLevel")) return;
  // Has to be worked out before the level is written, because the last step of this method needs
  // it as well. The cached level never goes down.
  const bool raised = level > _data->CharacterLevel;
  if (raised) _data->CharacterLevel = level;
  auto push = std::make_shared<P::CharacterLevelUpNotify>();
  // Carries the level as given, even when it was not raised: with 5 cached, a call with 3 keeps 5
  // and still announces 3.
  push->CharacterLevel = level;
  OnCharacterLevelUp(push);
  // The free equip slots of the new level are open for the game server at
  // once, as they are here after a login: without them this copy counts one
  // slot fewer, and offers the free one for sale while the server sells the
  // next, at its price and level.
  if (raised) AutoOpenPetSlots();
}

void GameDataCache::AddCharacterAbility(Model::CharacterAbilities ability) {
  if (!RequireData("AddCharacterAbility")) return;
  // The rebuild fills the record; a save set without one still gets it here.
  if (!_data->CharacterAbility) _data->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
  // A reference into the stored record, so the push_back below changes the save directly. It may
  // be taken only once the record is known to exist.
  auto& abilities = _data->CharacterAbility->Abilities;
  // An ability the player already has is neither added twice nor announced again.
  if (std::find(abilities.begin(), abilities.end(), ability) != abilities.end()) return;
  abilities.push_back(ability);
  auto push = std::make_shared<P::CharacterAbilityNotify>();
  // The push shares the live record, so listeners see the full list of abilities and not just the
  // added one.
  push->Ability = _data->CharacterAbility;
  OnCharacterAbilityUpdated(push);
}

// Wraps the record in a push and leaves the null check to the overload below, which logs a warning
// and keeps the old record.
void GameDataCache::UpdateCharacterAbility(const std::shared_ptr<Model::CharacterAbilityInfo>& ability) {
  if (!RequireData("UpdateCharacterAbility")) return;
  auto push = std::make_shared<P::CharacterAbilityNotify>();
  push->Ability = ability;
  UpdateCharacterAbility(push);
}

void GameDataCache::UpdateCharacterAbility(const std::shared_ptr<P::CharacterAbilityNotify>& push) {
  if (!RequireData("UpdateCharacterAbility") || !push) return;
  if (!push->Ability) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("UpdateCharacterAbility: no ability record; ignored")));
    return;
  }
  // Replaces the whole record without merging. A pointer to the earlier record that is held
  // elsewhere no longer follows the cache.
  _data->CharacterAbility = push->Ability;
  OnCharacterAbilityUpdated(push);
}

// ---- cats, brief and defence -----------------------------------------------

void GameDataCache::UpdateGoldCatState(const std::shared_ptr<P::GoldCatStateNotify>& push) {
  if (!RequireData("UpdateGoldCatState") || !push) return;
  // This time is the starting point from which GetGoldCatReceive counts production, so storing it
  // restarts the cat's amount.
  _data->GoldCat = push->LastReceiveTime;
  OnGoldCatStateUpdated(push);
}

void GameDataCache::UpdateRingCatState(const std::shared_ptr<P::RingCatStateNotify>& push) {
  if (!RequireData("UpdateRingCatState") || !push) return;
  _data->RingCat = push->LastReceiveTime;
  OnRingCatStateUpdated(push);
}

void GameDataCache::UpdateProtectionCatState(const std::shared_ptr<P::ProtectionCatStateNotify>& push) {
  if (!RequireData("UpdateProtectionCatState") || !push) return;
  // Without this check a push that lacks a state would overwrite the stored one with null.
  if (!push->State) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("UpdateProtectionCatState: no state; ignored")));
    return;
  }
  _data->ProtectionCat = push->State;
  OnProtectionCatStateUpdated(push);
}

void GameDataCache::UpdatePlayerBrief(const std::shared_ptr<Model::PlayerBriefInfo>& stats) {
  // Null stats are dropped here without a warning, before a push is built for them.
  if (!RequireData("UpdatePlayerBrief") || !stats) return;
  auto push = std::make_shared<P::PlayerBriefUpdateNotify>();
  push->Stats = stats;
  UpdatePlayerBrief(push);
}

void GameDataCache::UpdatePlayerBrief(const std::shared_ptr<P::PlayerBriefUpdateNotify>& push) {
  if (!RequireData("UpdatePlayerBrief") || !push || !push->Stats) return;
  _data->Stats = push->Stats;
  OnPlayerBriefUpdated(push);
}

void GameDataCache::UpdateAverageDefendTowerCount(std::int32_t average, std::int32_t min, std::int32_t max) {
  if (!RequireData("UpdateAverageDefendTowerCount")) return;
  auto push = std::make_shared<P::AverageDefendTowerCountNotify>();
  push->Average = average;
  push->Min = min;
  push->Max = max;
  UpdateAverageDefendTowerCount(push);
}

void GameDataCache::UpdateAverageDefendTowerCount(const std::shared_ptr<P::AverageDefendTowerCountNotify>& push) {
  if (!RequireData("UpdateAverageDefendTowerCount") || !push) return;
  _data->AverageDefendTowerCount = push->Average;
  _data->DefendTowerMin = push->Min;
  _data->DefendTowerMax = push->Max;
  OnAverageDefendTowerCountUpdated(push);
}

// Keeps nothing of the defence in the save: a push that has its info is only handed to the
// listeners.
void GameDataCache::UpdateDefense(const std::shared_ptr<P::DefenseUpdateNotify>& push) {
  if (!RequireData("UpdateDefense") || !push || !push->DefenseInfo) return;
  OnDefenseUpdated(push);
}

// ---- rank and game steps ---------------------------------------------------

std::shared_ptr<Model::RankConfig> GameDataCache::GetRankConfig() const {
  auto battle = Model::BattleConfig::Default();
  if (!_data || !battle) return nullptr;
  return battle->GetRankConfig(_data->BattleRank);
}

// Returns -1 when there is no save or no battle configuration, where GetRankLevel throws. Callers
// must not use the result as an index unchecked.
std::int32_t GameDataCache::GetRankConfigIndex() const {
  auto battle = Model::BattleConfig::Default();
  if (!_data || !battle) return -1;
  return battle->GetRankIndex(_data->BattleRank);
}

std::int32_t GameDataCache::GetRankLevel() const {
  if (!_data) throw Vessa::NullReferenceException("data is null");
  auto battle = Model::BattleConfig::Default();
  if (!battle) throw Vessa::NullReferenceException("BattleConfig.Default is null");
  // Indexes start at 0 and levels at 1, so the first rank is level 1.
  return battle->GetRankIndex(_data->BattleRank) + 1;
}

std::int32_t GameDataCache::GetCharRankLevelDiff() const {
  // Must come before the read of `_data` below: GetRankLevel throws when there is no save, which
  // is the only null check this method has. With character level 10 and rank index 6, the rank
  // level is 7 and the result is 3.
  const std::int32_t rankLevel = GetRankLevel();
  return SaturatedDifference(_data->CharacterLevel, rankLevel);
}

std::int32_t GameDataCache::GetPlayerGameStepShield() const {
  auto player = Model::PlayerConfig::Default();
  if (!_data || !player) return 0;
  return player->GetPlayerGameStepShield(_data->CharacterLevel);
}

std::int32_t GameDataCache::GetPlayerGameStepLimit(bool withCardAbilities) const {
  auto player = Model::PlayerConfig::Default();
  if (!_data || !player) return 0;
  const std::int32_t limit = player->GetPlayerGameStepLimit(_data->CharacterLevel);
  // The plain limit is returned before any card ability is looked up.
  if (!withCardAbilities) return limit;
  // The ability sum loses its fraction before it is added: a limit of 30 and a sum of 4.7 give 34.
  // Adding in 64 bits lets the clamp below catch a total beyond the 32-bit range.
  const std::int64_t steps = static_cast<std::int64_t>(limit) +
                             Vessa::TruncateToInt32(GetAbilitySumValue(Model::AttackAbilities::AddSteps, Model::BattleSides::Attack));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(steps, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// ---- currencies ------------------------------------------------------------

std::int32_t GameDataCache::GetCurrency(CurrencyTypes type) const {
  if (!_data) return 0;
  const std::int32_t* field = CurrencyField(*_data, type);
  return field ? *field : 0;
}

// Gold above the maximum also counts as full, and without a save the answer is false.
bool GameDataCache::IsGoldFull() const { return _data && _data->Gold >= GetMaxGold(); }

// Works out what a cat has produced since the last collection, limited by what it can store. At
// 120 an hour, scale 1 and 8 storage times, 1.5 hours give 180; 10 hours would give 1200 but stop
// at 960.
std::int32_t GameDataCache::CatReceive(Vessa::DateTime lastReceive, std::int32_t perHour, std::int32_t maxTimes,
                                       Vessa::DateTime now) const {
  const Vessa::TimeSpan span = now - lastReceive;
  // If the clock stands at or before the last collection, nothing is ready; a negative span would
  // otherwise produce a negative amount.
  if (span.Ticks <= 0) return 0;
  // A data set without the debug factor reads it as 0; the game
  // configuration takes that as scale 1 (with a warning), so the cat still
  // produces.
  auto game = Model::DudodGameConfig::Default();
  const float scale = game ? game->GetTimeScale() : 1.0f;
  // 32-bit float in this order: the cat's amount is shown and claimed by
  // the server computing the same way.
  const float rate = static_cast<float>(perHour);
  const float hours = static_cast<float>(span.TotalSeconds()) / 3600.0f;
  const std::int32_t produced = Vessa::TruncateToInt32(scale * rate * hours);
  // The cap leaves out the time scale, so a larger scale fills the store sooner without making it
  // bigger.
  const std::int32_t cap = Vessa::TruncateToInt32(rate * static_cast<float>(maxTimes));
  return std::min(produced, cap);
}

std::int32_t GameDataCache::GetGoldCatReceive(Vessa::DateTime now) const {
  auto level = GetCharacterLevelConfig();
  auto player = Model::PlayerConfig::Default();
  if (!level || !player) return 0;
  return CatReceive(_data->GoldCat, level->GoldCatPerHour, player->GoldCatStorageMaxTimes, now);
}

// Differs from the gold cat only in its rate, its storage limit and the time it counts from; both
// share CatReceive and therefore its rounding and cap.
std::int32_t GameDataCache::GetRingCatReceive(Vessa::DateTime now) const {
  auto level = GetCharacterLevelConfig();
  auto player = Model::PlayerConfig::Default();
  if (!level || !player) return 0;
  return CatReceive(_data->RingCat, level->RingCatPerHour, player->RingCatStorageMaxTimes, now);
}

// Takes the new total, not a change. The value is brought into range first, then stored, and
// announced only if it differs from the old one.
void GameDataCache::UpdateCurrency(CurrencyTypes type, std::int32_t value, Model::CurrencyUpdateIntents intent) {
  if (!RequireData("UpdateCurrency")) return;
  if (value < 0) value = 0;
  // Without a row for the level there is no maximum to apply; the pushed
  // amount is kept rather than cut to nothing.
  if (type == CurrencyTypes::Vitality && GetCharacterLevelConfig()) value = std::min(value, GetMaxVitality());
  std::int32_t* field = CurrencyField(*_data, type);
  // A type with no stored field ends here, with nothing written and no event.
  if (!field) return;
  const std::int32_t old = *field;
  *field = value;
  if (old == value) return;
  auto push = std::make_shared<P::CurrencyUpdateNotify>();
  push->CurrencyType = type;
  push->Value = value;
  // Taken from the value actually stored. With 80 vitality, a maximum of 100 and a pushed 150, the
  // stored value is 100 and the increment 20.
  push->Increment = SaturatedDifference(value, old);
  push->Intent = intent;
  OnCurrencyUpdated(push);
}

// ---- inventory -------------------------------------------------------------

std::int32_t GameDataCache::GetInventoryItemCount(std::string_view key) const {
  auto item = GetInventoryItem(key);
  return item ? item->Count : 0;
}

// Finds the item or creates it. `_inventoryItems` and the save's list hold the same object, so
// whoever adds or removes an item must change both, or lookups and the save drift apart.
std::shared_ptr<Model::PlayerInventoryItem> GameDataCache::EnsureInventoryItem(const Vessa::NullableString& key) {
  if (!_data || Vessa::IsNullOrEmpty(key)) return nullptr;
  if (auto item = GetInventoryItem(*key)) return item;
  auto item = std::make_shared<Model::PlayerInventoryItem>();
  item->Item = key;
  _inventoryItems.emplace(*key, item);
  _data->InventoryItems.push_back(item);
  return item;
}

void GameDataCache::AddInventoryItem(const Vessa::NullableString& key, std::int32_t count) {
  if (!RequireData("AddInventoryItem") || count <= 0 || Vessa::IsNullOrEmpty(key)) return;
  // Not null here: the guards above already cover the cases in which EnsureInventoryItem returns
  // null.
  auto item = EnsureInventoryItem(key);
  // Summed in 64 bits so the overflow can be seen before it happens: 2147483000 held plus 1000
  // stops at 2147483647 and logs a warning.
  const std::int64_t sum = static_cast<std::int64_t>(item->Count) + count;
  if (sum > INT32_MAX)
    Vessa::Logs::LogWarning(Vessa::Boxed("AddInventoryItem: \"" + *key + "\" stops at the largest count"));
  item->Count = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
  auto push = std::make_shared<P::InventoryUpdateNotify>();
  push->Item = key;
  push->Count = item->Count;
  push->Increment = count;
  OnInventoryUpdated(push);
}

void GameDataCache::RemoveInventoryItem(const Vessa::NullableString& key, std::int32_t count) {
  if (!RequireData("RemoveInventoryItem") || count < 1 || Vessa::IsNullOrEmpty(key)) return;
  auto item = GetInventoryItem(*key);
  // Removing an item the player does not hold is silent and does not create an entry.
  if (!item) return;
  const std::int64_t rest = static_cast<std::int64_t>(item->Count) - count;
  // Taking 8 from 5 leaves -3, which counts as used up, so the item goes away completely instead
  // of staying with a zero or negative count.
  if (rest < 1) {
    // Set before the item leaves both containers, so anyone still holding the pointer sees 0. The
    // local `item` keeps the object alive for the push below, which reads this count.
    item->Count = 0;
    _inventoryItems.erase(*key);
    // Compares pointers, so exactly the object found through the index is taken out of the list.
    std::erase(_data->InventoryItems, item);
  } else {
    item->Count = static_cast<std::int32_t>(rest);
  }
  auto push = std::make_shared<P::InventoryUpdateNotify>();
  push->Item = key;
  push->Count = item->Count;
  // The guard at the top ensures `count` is at least 1, so negating it cannot overflow.
  push->Increment = -count;
  OnInventoryUpdated(push);
}

// Sets an absolute count, where AddInventoryItem and RemoveInventoryItem take a difference. A
// count below 1 means the item is gone and takes it out of both containers.
void GameDataCache::UpdateInventoryItem(const Vessa::NullableString& key, std::int32_t count) {
  if (!RequireData("UpdateInventoryItem") || Vessa::IsNullOrEmpty(key)) return;
  if (count < 1) {
    if (auto item = GetInventoryItem(*key)) {
      _inventoryItems.erase(*key);
      std::erase(_data->InventoryItems, item);
    }
    return;
  }
  auto item = EnsureInventoryItem(key);
  const std::int32_t old = item->Count;
  item->Count = count;
  // Setting the count an item already has raises no event.
  if (old == count) return;
  auto push = std::make_shared<P::InventoryUpdateNotify>();
  push->Item = key;
  push->Count = count;
  // Listeners get a signed change: going from 7 to 3 is announced as count 3 with increment -4.
  push->Increment = SaturatedDifference(count, old);
  OnInventoryUpdated(push);
}

}  // namespace Vavovi::Storage
