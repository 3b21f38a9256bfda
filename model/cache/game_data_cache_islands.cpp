// Resource islands, solo adventures, chests, game systems and the guild:
// the smaller state areas of the cache. Slot lists hold null for an empty
// slot; every time answer reads the clock its caller passes (the server's).
#include <algorithm>
#include <iterator>
#include <string>

#include "framework/foundation/logs.h"
#include "framework/types/object_type.h"
#include "model/cache/game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/activity_configs.h"
#include "model/config/solo_adventure.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_member_helper.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::ResourceIslandBattleData;

// ---- slots -----------------------------------------------------------------

template <class T>
bool GameDataCache::PrepareSlot(std::vector<std::shared_ptr<T>>& slots, std::optional<std::int32_t> count,
                                std::int32_t index, std::string_view operation) {
  // Without the configuration the list keeps the length it has.
  if (count) slots.resize(static_cast<std::size_t>(std::clamp(*count, 0, MaxServerListIndex)));
  // The length is read after the resize, so the index is checked against the new list: with a
  // count of 3, indexes 0 to 2 pass and 3 is refused. A refusal does not undo the resize, so slots
  // above a lowered count are gone by then.
  const auto length = static_cast<std::int64_t>(slots.size());
  if (index >= 0 && index < length) return true;
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string(operation) + ": index " + std::to_string(index) + " refused"));
  return false;
}

// Null data is accepted and empties the slot; listeners are told of that like any other change.
void GameDataCache::UpdateResourceIsland(std::int32_t index, const std::shared_ptr<ResourceIslandBattleData>& data) {
  if (!RequireData("UpdateResourceIsland")) return;
  auto config = Model::ResourceIslandConfig::Default();
  // The 0 only keeps a null configuration from being dereferenced. The flag in the first argument
  // is what tells ConfiguredCount that it is not a real count.
  const auto count = ConfiguredCount(config != nullptr, config ? config->MaxCount : 0, "UpdateResourceIsland",
                                     "island configuration");
  // Past this check the index is non-negative and inside the list, which the cast and the write
  // below depend on.
  if (!PrepareSlot(_resIslands, count, index, "UpdateResourceIsland")) return;
  _resIslands[static_cast<std::size_t>(index)] = data;
  // The event follows the write, so a listener that reads the slot back already finds the new
  // record.
  auto push = std::make_shared<P::ResourceIslandNotify>();
  push->Index = index;
  push->Item = data;
  OnResourceIslandUpdated(push);
}

// A null push is dropped without a log. Otherwise listeners receive a newly built notify, not the
// object that arrived.
void GameDataCache::UpdateResourceIsland(const std::shared_ptr<P::ResourceIslandNotify>& push) {
  if (push) UpdateResourceIsland(push->Index, push->Item);
}

// With compare set, a record equal to the stored one changes nothing: the slot keeps its old
// pointer, no event goes out and the list is not resized to the configured count.
void GameDataCache::UpdateResourceIsland(std::int32_t index, const std::shared_ptr<ResourceIslandBattleData>& data,
                                         bool compare) {
  // An index past the current list compares against an empty slot.
  if (compare && Vessa::ObjectType::ObjectEquals(Vessa::Boxed(data), Vessa::Boxed(GetResourceIsland(index)))) return;
  UpdateResourceIsland(index, data);
}

// Null means either an empty slot or an index outside the list, and the caller cannot tell which.
// The lookup by id depends on this, since it passes -1 on for an unknown id.
std::shared_ptr<ResourceIslandBattleData> GameDataCache::GetResourceIsland(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _resIslands.size()) return nullptr;
  return _resIslands[static_cast<std::size_t>(index)];
}

namespace {

// The predicate is also called with the null of an empty slot. That is how an empty slot can be
// searched for, and why the other predicates test the pointer before they read from it. The first
// match wins; -1 means none.
template <class T, class Pred>
std::int32_t IndexOf(const std::vector<std::shared_ptr<T>>& slots, Pred pred) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (pred(slots[i])) return static_cast<std::int32_t>(i);
  return -1;
}

// Order is kept but positions are not: slots {null, A, null, B} give {A, B}, so an index into the
// result is not a slot index. The pointers are copied, the records are shared.
template <class T>
std::vector<std::shared_ptr<T>> NonEmpty(const std::vector<std::shared_ptr<T>>& slots) {
  std::vector<std::shared_ptr<T>> out;
  std::copy_if(slots.begin(), slots.end(), std::back_inserter(out), [](const auto& s) { return s != nullptr; });
  return out;
}

}  // namespace

std::shared_ptr<ResourceIslandBattleData> GameDataCache::GetResourceIsland(std::string_view id) const {
  return GetResourceIsland(GetIndexOfResourceIsland(id));
}

// Slots that the list does not have yet are not counted. A list of one island under a configured
// count of 3 gives -1 until an update has resized it.
std::int32_t GameDataCache::GetIndexOfEmptyResourceIsland() const {
  return IndexOf(_resIslands, [](const auto& s) { return s == nullptr; });
}

// Both sides are compared because the opponent may be stored on either. Nothing filters out the
// player's own id, so passing that finds the first island the player takes part in.
std::int32_t GameDataCache::GetIndexOfResourceIsland(std::int64_t opponentId) const {
  return IndexOf(_resIslands, [&](const auto& s) { return s && (s->PlayerIdA == opponentId || s->PlayerIdB == opponentId); });
}

std::int32_t GameDataCache::GetIndexOfResourceIsland(std::string_view id) const {
  return IndexOf(_resIslands, [&](const auto& s) { return s && s->Id && *s->Id == id; });
}

std::vector<std::shared_ptr<ResourceIslandBattleData>> GameDataCache::ResourceIslands() const {
  return NonEmpty(_resIslands);
}

// Works like UpdateResourceIsland, except that the slots belong to the save itself. RequireData
// therefore has to pass before the reference to the list is taken from _data.
void GameDataCache::UpdateSoloAdventure(std::int32_t index, const std::shared_ptr<Model::PlayerSoloAdventureItem>& item) {
  if (!RequireData("UpdateSoloAdventure")) return;
  auto config = Model::SoloAdventureConfig::Default();
  auto& slots = _data->SoloAdventureItems;
  const auto count = ConfiguredCount(config != nullptr, config ? config->MaxCount : 0, "UpdateSoloAdventure",
                                     "solo adventure configuration");
  if (!PrepareSlot(slots, count, index, "UpdateSoloAdventure")) return;
  slots[static_cast<std::size_t>(index)] = item;
  auto push = std::make_shared<P::SoloAdventureNotify>();
  push->Index = index;
  push->Item = item;
  OnSoloAdventureUpdated(push);
}

void GameDataCache::UpdateSoloAdventure(const std::shared_ptr<P::SoloAdventureNotify>& push) {
  if (push) UpdateSoloAdventure(push->Index, push->Item);
}

std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>> GameDataCache::GetSoloAdventures() const {
  return _data ? NonEmpty(_data->SoloAdventureItems) : std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>>();
}

// ---- chests and game systems -------------------------------------------------

bool GameDataCache::IsGameSystemOpened(Model::GameSystemEnum system) const {
  // A true answer implies that there is a save. The ring and challenge chest checks rely on that
  // when they read _data right after this call.
  if (!_data) return false;
  const auto& opened = _data->OpenedGameSystem;
  return std::find(opened.begin(), opened.end(), system) != opened.end();
}

namespace {

// The chest's period. Hours beyond any date-time distance (1e8 hours is
// past year 9999) are cut there, so that a bad configuration cannot
// overflow the ticks.
Vessa::TimeSpan TimerChestLength(const Model::DudodGameConfig& game) {
  constexpr std::int64_t bound = 100'000'000;
  return Vessa::TimeSpan::FromHours(std::clamp<std::int64_t>(game.TimerChestHours, -bound, bound));
}

}  // namespace

// A zero span also stands for a missing save, chest or configuration, and the RingCat system is
// not looked at, so zero alone does not mean that the reward can be taken. CanGetTimerChestReward
// answers that.
Vessa::TimeSpan GameDataCache::GetTimerChestRestTime(Vessa::DateTime now) const {
  auto game = Model::DudodGameConfig::Default();
  if (!_data || !_data->TimerChest || !game) return Vessa::TimeSpan();
  const Vessa::TimeSpan total = TimerChestLength(*game);
  const Vessa::TimeSpan elapsed = now - _data->TimerChest->StartTime;
  // For a 4-hour chest, 3 hours elapsed leave 1. A start one hour ahead of the clock makes elapsed
  // -1 hour and leaves 5, more than the whole period.
  return elapsed > total ? Vessa::TimeSpan() : total - elapsed;
}

bool GameDataCache::CanGetTimerChestReward(Vessa::DateTime now) const {
  auto game = Model::DudodGameConfig::Default();
  if (!game || !_data || !_data->TimerChest || !IsGameSystemOpened(Model::GameSystemEnum::RingCat)) return false;
  // At exactly the full period the reward is ready, which matches GetTimerChestRestTime reaching
  // zero at that same tick.
  return now - _data->TimerChest->StartTime >= TimerChestLength(*game);
}

bool GameDataCache::CanGetRingChestReward() const {
  auto player = Model::PlayerConfig::Default();
  // The system check has to stay ahead of the Ring comparison, because it is what turns away a
  // cache without a save.
  return player && IsGameSystemOpened(Model::GameSystemEnum::RingCat) && _data->Ring >= player->CurrencyBankingMax;
}

namespace {

// The entry at `index` clamped into the list; null only for an empty list.
std::shared_ptr<Model::ChallengeCatConfig> ClampedEntry(std::int64_t index) {
  auto player = Model::PlayerConfig::Default();
  if (!player || player->ChallengeCatConfigs.empty()) return nullptr;
  const auto& entries = player->ChallengeCatConfigs;
  // The empty list has returned above, so last is at least 0 and the clamp has a valid range. With
  // three entries, -5 gives entry 0 and 7 gives entry 2.
  const std::int64_t last = static_cast<std::int64_t>(entries.size()) - 1;
  return entries[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))];
}

std::int32_t StarOf(const std::shared_ptr<Model::ChallengeCatConfig>& entry) { return entry ? entry->Star : 0; }

}  // namespace

std::shared_ptr<Model::ChallengeCatConfig> GameDataCache::GetChallengeCatConfig(std::int32_t offset) const {
  // Held in 64 bits so that a large offset does not overflow: 3 + INT_MAX is outside the 32-bit
  // range, yet it simply clamps to the last entry. A missing chest counts as 0 times.
  const std::int64_t times = _data && _data->ChallengeChest ? _data->ChallengeChest->Times : 0;
  return ClampedEntry(times + offset);
}

std::int32_t GameDataCache::GetChallengeStarMax() const { return StarOf(GetChallengeCatConfig(0)); }

// The index here is absolute, while the overload without arguments starts from the chest's Times.
// With Times at 1 that one reads entry 1, and GetChallengeStarMax(0) still reads entry 0.
std::int32_t GameDataCache::GetChallengeStarMax(std::int32_t index) const { return StarOf(ClampedEntry(index)); }

bool GameDataCache::CanGetChallengeChestReward() const {
  // The star comparison is not enough alone: without entries the maximum is 0, which 0 stars would
  // meet, and past the last entry the clamped one would go on answering.
  if (!IsGameSystemOpened(Model::GameSystemEnum::ChallengeCat) || IsChallengeCatMaxReached()) return false;
  const std::int32_t stars = _data->ChallengeChest ? _data->ChallengeChest->Value : 0;
  return stars >= GetChallengeStarMax();
}

// ---- guild membership --------------------------------------------------------

void GameDataCache::UpdateGuild(const std::shared_ptr<GuildModel::GuildData>& guildData) {
  if (!RequireData("UpdateGuild")) return;
  // The record is created on demand, so both the joining and the leaving path below have one to
  // write to.
  if (!_data->Guild) _data->Guild = std::make_shared<Model::PlayerGuildData>();
  auto push = std::make_shared<P::GuildDataNotify>();
  push->Guild = guildData;
  if (guildData) {
    // The guild, the id in the save and the player's own entry are all set before the event, so a
    // listener sees them agree. The entry is null when the member list lacks the player.
    _guild = guildData;
    _data->Guild->GuildId = guildData->Id;
    _myGuildMember = guildData->GetMember(_data->Id);
    OnGuildDataUpdated(push);
    return;
  }
  // The guild is released first, so listeners of both events find no guild, and
  // UpdatePlayerGuildData skips filling a member entry. Leaving raises two events, the guild's and
  // then the player record's; joining raises the first alone.
  ReleaseGuild();
  _data->Guild->Reset();
  OnGuildDataUpdated(push);
  UpdatePlayerGuildData();
}

// The two pointers go together, since _myGuildMember is an entry of _guild. The record in the save
// is left to the caller.
void GameDataCache::ReleaseGuild() {
  _guild = nullptr;
  _myGuildMember = nullptr;
}

// A push whose Guild is null means that the player has left; a null push is ignored.
void GameDataCache::UpdateGuild(const std::shared_ptr<P::GuildDataNotify>& push) {
  if (push) UpdateGuild(push->Guild);
}

void GameDataCache::UpdatePlayerGuildData() {
  if (!RequireData("UpdatePlayerGuildData")) return;
  if (_guild) FillMyMemberInfo();
  auto push = std::make_shared<P::PlayerGuildDataNotify>();
  push->Data = _data->Guild;
  OnPlayerGuildDataUpdated(push);
}

// The record replaces the old one by pointer and is not merged into it. Null is ignored without an
// event, so leaving a guild has to go through UpdateGuild.
void GameDataCache::UpdatePlayerGuildData(const std::shared_ptr<Model::PlayerGuildData>& data) {
  if (!RequireData("UpdatePlayerGuildData") || !data) return;
  _data->Guild = data;
  if (_guild) FillMyMemberInfo();
  auto push = std::make_shared<P::PlayerGuildDataNotify>();
  push->Data = data;
  OnPlayerGuildDataUpdated(push);
}

void GameDataCache::UpdatePlayerGuildData(const std::shared_ptr<P::PlayerGuildDataNotify>& push) {
  if (push) UpdatePlayerGuildData(push->Data);
}

// This writes into the entry inside the guild's own member list, so whoever reads the guild sees
// the new values.
void GameDataCache::FillMyMemberInfo() {
  if (_myGuildMember) FillGuildMemberInfo(*_myGuildMember);
}

// What the save does not supply, such as Title and Contribution, keeps the value the guild data
// gave it. PubId comes from the cache, not from the save.
void GameDataCache::FillGuildMemberInfo(GuildModel::GuildMemberInfo& info) const {
  if (!_data) return;
  info.Id = _data->Id;
  info.PubId = PlayerPubId;
  info.PlayerName = _data->PlayerName;
  info.CharacterLevel = _data->CharacterLevel;
  info.Rank = _data->BattleRank;
}

// Outside a guild the answer is false even for a null id.
bool GameDataCache::IsMyGuild(const Vessa::NullableString& guildId) const { return _guild && _guild->Id == guildId; }

// An id that is not in the guild gives false. The player's own title goes first and the target's
// second; swapping them would reverse the question.
bool GameDataCache::CanKickGuildMember(std::int64_t memberId) const {
  auto member = _guild && _myGuildMember ? _guild->GetMember(memberId) : nullptr;
  return member && GuildMemberHelper::CanKickGuildMember(_myGuildMember->Title, member->Title);
}

bool GameDataCache::CanChangeGuildMemberTitle(std::int64_t memberId) const {
  auto member = _guild && _myGuildMember ? _guild->GetMember(memberId) : nullptr;
  return member && GuildMemberHelper::CanChangeTitle(_myGuildMember->Title, member->Title);
}

// The limit is exclusive: with 2 requests a day, 0 or 1 used still allows one and 2 used does not.
// The counter is only read here.
bool GameDataCache::CanGuildRequestCard() const {
  auto config = GuildModel::GuildConfig::Default();
  return _guild && _data && config && _data->GuildCardRequestTimes < config->CardRequestTimesDaily;
}

bool GameDataCache::CanGuildSupplyCard() const {
  auto config = GuildModel::GuildConfig::Default();
  return _guild && _data && config && _data->GuildCardSupplyTimes < config->CardSupplyTimesDaily;
}

}  // namespace Vavovi::Storage
