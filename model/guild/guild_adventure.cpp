/*
 * Works out where a guild adventure stands from its stored times, current player and record, and
 * keeps an index of level ids by difficulty. GetStatus combines the smaller checks below it, and
 * the caller passes in the time, so one call judges everything at the same instant. The index is a
 * single static map shared by the whole program: CreateCache fills it, and GetLevels only reads
 * it.
 */
#include "model/guild/guild_adventure.h"

#include <algorithm>

#include "framework/data/data_storage.h"
#include "model/guild/guild_member_helper.h"
#include "model/pets/level_records.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(GuildAdventurePlayerInfo, "Vavovi.GuildModel.GuildAdventurePlayerInfo", nullptr)
VESSA_DEFINE_TYPE(GuildAdventureLevelInfo, "Vavovi.GuildModel.GuildAdventureLevelInfo", nullptr)
VESSA_DEFINE_TYPE(GuildAdventureInfo, "Vavovi.GuildModel.GuildAdventureInfo", nullptr)

std::map<Model::LevelDifficulty, std::vector<std::string>>& GuildAdventureLevelInfo::Levels() {
  static std::map<Model::LevelDifficulty, std::vector<std::string>> levels;
  return levels;
}

void GuildAdventureLevelInfo::CreateCache() {
  auto& levels = Levels();
  // Clearing first lets the cache be rebuilt without listing ids twice.
  levels.clear();
  for (const std::string& id : Vessa::DataStorage::GetDataIds<GuildAdventureLevelInfo>()) {
    const auto basic = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(id);
    const auto adventure = Vessa::DataStorage::GetObject<GuildAdventureLevelInfo>(id);
    // The difficulty comes from the basic record under the same id, so an id lacking either record
    // is left out.
    if (!basic || !adventure) continue;
    levels[basic->Diffculty].push_back(id);
  }
}

const std::vector<std::string>* GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty difficulty) {
  const auto& levels = Levels();
  const auto it = levels.find(difficulty);
  // The pointer leads into the shared map, so it must not be kept across another CreateCache,
  // which destroys the lists.
  return it == levels.end() ? nullptr : &it->second;
}

GuildAdventurePlayerStatus GuildAdventureInfo::GetStatus(Vessa::DateTime now, std::int64_t myPlayerId,
                                                         GuildMemberTitle myTitle) const {
  using S = GuildAdventurePlayerStatus;
  // Checked before the running state: a win recorded ahead of EndTime must already show as
  // claimable, not as started.
  if (CanPlayerClaimReward(now)) {
    const auto me = GetPlayer(myPlayerId);
    // A member who did not take part has no entry and waits, just like one who has already
    // claimed.
    return me && !me->IsRewardClaimed ? S::Claim : S::WaitForNextAdventure;
  }
  if (IsGuildAdventureStarted(now)) {
    if (IsPlayerPlaying(now)) return S::StartedInAction;
    // Nobody is playing at this point, so the answer turns only on whether this player has an
    // entry already.
    return CanPlayerEnter(now, myPlayerId) ? S::Started : S::StartedEntered;
  }
  if (CanGuildAdventureStart(now))
    return GuildMemberHelper::CanStartGuildAdventure(myTitle) ? S::ModeSelect : S::ModeSelectWaiting;
  return S::None;
}

bool GuildAdventureInfo::IsGuildAdventureStarted(Vessa::DateTime now) const {
  // The start counts and the end does not: from 100 to 200 ticks, 100 and 199 are running, 200 is
  // over.
  return StartTime.Ticks() <= now.Ticks() && now.Ticks() < EndTime.Ticks();
}

bool GuildAdventureInfo::CanGuildAdventureStart(Vessa::DateTime now) const {
  return now.Ticks() >= NextStartTime.Ticks();
}

bool GuildAdventureInfo::IsPlayerPlaying(Vessa::DateTime now) const {
  // Needs both a real id and time left, as the stored id alone may belong to a turn that has
  // ended.
  return CurrentPlayerId >= 1 && now.Ticks() < CurrentEndTime.Ticks();
}

std::int64_t GuildAdventureInfo::GetPlayingPlayerId(Vessa::DateTime now) const {
  return now.Ticks() < CurrentEndTime.Ticks() ? CurrentPlayerId : 0;
}

Vessa::NullableString GuildAdventureInfo::GetPlayingPlayerName(Vessa::DateTime now) const {
  return now.Ticks() < CurrentEndTime.Ticks() ? CurrentPlayerName : Vessa::NullableString("");
}

std::shared_ptr<GuildAdventurePlayerInfo> GuildAdventureInfo::GetPlayer(std::int64_t playerId) const {
  for (const auto& p : Players)
    if (p && p->PlayerId == playerId) return p;
  return nullptr;
}

// Having an entry is enough, whatever its tower count.
bool GuildAdventureInfo::IsPlayerPlayed(std::int64_t playerId) const { return GetPlayer(playerId) != nullptr; }

bool GuildAdventureInfo::CanPlayerEnter(Vessa::DateTime now, std::int64_t playerId) const {
  return !IsPlayerPlaying(now) && !IsPlayerPlayed(playerId);
}

bool GuildAdventureInfo::CanPlayerClaimReward(Vessa::DateTime now) const {
  // The claim window closes at NextStartTime, the very tick from which CanGuildAdventureStart is
  // true.
  return Record && Record->Win && now.Ticks() < NextStartTime.Ticks();
}

bool GuildAdventureInfo::CanPlayerClaimReward(Vessa::DateTime now, std::int64_t playerId) const {
  return CanPlayerClaimReward(now) && IsPlayerPlayed(playerId);
}

void GuildAdventureInfo::SortPlayers() {
  // Stable, so equal counts keep the server's order on every device; a null
  // entry from the wire sorts last instead of being dereferenced.
  std::stable_sort(Players.begin(), Players.end(), [](const auto& a, const auto& b) {
    // Two nulls give false both ways and so count as equal, which the sort's strict ordering
    // requires.
    if (!a || !b) return a != nullptr && b == nullptr;
    // Highest count first: 2, 5, 3 becomes 5, 3, 2.
    return a->TowerCount > b->TowerCount;
  });
}

}  // namespace Vavovi::GuildModel
