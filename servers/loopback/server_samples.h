#pragma once
// What the loopback servers answer from: the record families they read and
// write, and the sample data of data/servers/ (ours, written by
// data/packs/builtin/generate.py): a new player's save, a seasoned player's
// save, a second player for public profiles, a guild with its messages, the
// replays the TV shows and the match a fresh challenge is offered.
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_records.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/island_battle.h"
#include "model/player/game_data.h"
#include "model/player/profile_records.h"

namespace Vavovi::Servers {

// Registers the framework, model, quest, guild, game, guild-protocol and
// login families in the order they need; later calls do nothing.
void RegisterServerFamilies();

// The device code the login server takes for the seasoned player's device
// (hexadecimal, as the client keeps its device id): a client whose
// preferences hold it as "DeviceUniqueIdentifier" signs in as that player.
inline constexpr const char* SeasonedDeviceCode = "5ea50ed0c0ffee0000000000000000a1";
// The device code of the second sample player, the sample guild's Captain:
// its account starts from the new player's save under that player's name,
// level, rank and guild standing, so the captain's windows can be reached.
inline constexpr const char* CaptainDeviceCode = "5ea50ed0c0ffee0000000000000000a2";

struct ServerSamples {
  std::shared_ptr<Model::GameData> NewPlayer;
  // A player with a history; its save's Id is its player id.
  std::shared_ptr<Model::GameData> SeasonedPlayer;
  std::shared_ptr<Model::PlayerPublicInfo> SecondPlayer;
  // The profile of every other player the samples name (the guilds'
  // members, the replays' players; players/<id>.json), by player id.
  std::vector<std::shared_ptr<Model::PlayerPublicInfo>> OtherPlayers;
  std::shared_ptr<GuildModel::GuildData> Guild;
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> GuildMessages;
  // The world's other guilds: their briefs as the guild list shows them,
  // and each one's whole record (guilds/<id>.json), in the briefs' order.
  std::vector<std::shared_ptr<GuildModel::GuildBriefInfo>> OtherGuilds;
  std::vector<std::shared_ptr<GuildModel::GuildData>> OtherGuildData;
  // The seasoned player's resource island battles; their times are written
  // from IslandReference and moved to the account's first login.
  std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> SeasonedIslands;
  // Other players' games, in the notification form the TV list takes.
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> TVReplays;
  // Another player's defence, the match a fresh challenge is offered.
  std::shared_ptr<Model::BattleMatchInfo> SampleMatch;
};

// The instant the samples' island times are written from (midnight UTC of
// 1 January 2027).
Vessa::DateTime SampleIslandReference();

// The folder the build found data/servers in.
std::string DefaultSamplesFolder();
// Moves the samples' written times to a run that starts at `now`, as if it
// started at the reference instant: the guilds' adventures are then in the
// phase they were written in whatever the day of the run (left on their
// dates, a sample adventure's round ends for good a day after they were
// written). The islands are moved at the seasoned player's first login.
void MoveSampleTimesTo(ServerSamples& samples, Vessa::DateTime now);

// Reads the files of `folder` (the other guilds' records from guilds/) through the record readers; a missing,
// unreadable (a folder in its place) or malformed file is an error naming it, never a crash.
ServerSamples LoadSamples(const std::string& folder);

// A deep copy through the record's registration. An absent nested record
// stays absent: asked for new empty ones, the copy of a save would give
// every quest of no site offer an empty offer, which the client then shows
// as one.
template <class T>
std::shared_ptr<T> CloneRecord(const std::shared_ptr<T>& record) {
  if (!record) return nullptr;
  const auto* info = Vessa::ObjectType::GetClassTypeInfo(&Vessa::TypeOf<T>());
  return info->Clone(Vessa::Boxed(record), Vessa::Boxed(), false).template GetRef<T>();
}

}  // namespace Vavovi::Servers
