#include "servers/loopback/server_samples.h"

#include <cstdint>
#include <set>
#include <stdexcept>

#include "framework/types/json_data.h"
#include "framework/types/vessa_formatter.h"
#include "model/battle/battle_formatter.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_protocol_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_model_formatter.h"
#include "platform/engine/file_read.h"
#include "protocol/login/login_model_formatter.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

#ifndef DUDOD_SERVERS_DATA
#define DUDOD_SERVERS_DATA "data/servers"
#endif

namespace Vavovi::Servers {

void RegisterServerFamilies() {
  static const bool once = [] {
    Vessa::VessaFormatter::Initialize();
    Model::PlayerRecords::Register();
    Model::AddProtocolModelTypes();
    Model::AddBattleModelTypes();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
    QuestModel::QuestModelFormatter();
    // The reward entries, quest conditions and completions a save, a shop
    // or a quest holds in fields typed by their bases: the writers find
    // their formatters only here, whether the field is single or a list.
    // The server one first, as the client's start-up orders them.
    Model::ModelServerFormatter::Initialize();
    Model::ModelClientFormatter::Initialize();
    GuildModel::GuildModelFormatter();
    GuildProtocol::GuildProtocolFormatter();
    Protocol::ProtocolFormatter();
    LoginModel::LoginModelFormatter();
    return true;
  }();
  (void)once;
}

Vessa::DateTime SampleIslandReference() { return Vessa::DateTime(2027, 1, 1, 0, 0, 0, 0, Vessa::DateTimeKind::Utc); }

std::string DefaultSamplesFolder() { return DUDOD_SERVERS_DATA; }

void MoveSampleTimesTo(ServerSamples& samples, Vessa::DateTime now) {
  const Vessa::TimeSpan shift = now - SampleIslandReference();
  const auto move = [&](Vessa::DateTime& t) {
    // An unset time (the year 1) stays unset.
    if (t.Ticks() != 0) t = t + shift;
  };
  std::vector<std::shared_ptr<GuildModel::GuildData>> guilds = samples.OtherGuildData;
  guilds.push_back(samples.Guild);
  for (const auto& guild : guilds) {
    if (!guild || !guild->GuildAdventure) continue;
    auto& adventure = *guild->GuildAdventure;
    move(adventure.StartTime);
    move(adventure.EndTime);
    move(adventure.NextStartTime);
    move(adventure.CurrentEndTime);
  }
}

namespace {

template <class T>
std::shared_ptr<T> ReadFile(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  const Engine::FileReadResult file = Engine::ReadRegularFile(path);
  if (file.Status == Engine::FileReadStatus::Missing) throw std::runtime_error("missing sample " + path);
  if (!file.Ok()) throw std::runtime_error("unreadable sample " + file.Error);
  try {
    Vessa::JsonDataReader reader(file.Bytes);
    auto record = Vessa::ObjectType::GetClassTypeInfo(&Vessa::TypeOf<T>())->Read(&reader).template GetRef<T>();
    if (!record) throw std::runtime_error("empty");
    return record;
  } catch (const std::exception&) {
    throw std::runtime_error("malformed sample " + path);
  }
}

}  // namespace

ServerSamples LoadSamples(const std::string& folder) {
  RegisterServerFamilies();
  ServerSamples s;
  s.NewPlayer = ReadFile<Model::GameData>(folder, "new_player.json");
  s.SeasonedPlayer = ReadFile<Model::GameData>(folder, "seasoned_player.json");
  s.SecondPlayer = ReadFile<Model::PlayerPublicInfo>(folder, "second_player.json");
  s.Guild = ReadFile<GuildModel::GuildData>(folder, "guild.json");
  // The guild's messages are stored as the login answer that carries them.
  s.GuildMessages = ReadFile<GuildProtocol::GuildLoginResult>(folder, "guild_messages.json")->Messages;
  // The other guilds are stored as the answer that lists them.
  s.OtherGuilds = ReadFile<Protocol::GetRecommendedGuildsResult>(folder, "other_guilds.json")->Guilds;
  for (const auto& brief : s.OtherGuilds) {
    const std::string id = brief ? brief->Id.value_or("") : "";
    // An id is a file name here: only plain ids name one.
    if (id.empty() || id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
      throw std::runtime_error("malformed sample " + folder + "/other_guilds.json");
    const std::string name = "guilds/" + id + ".json";
    auto record = ReadFile<GuildModel::GuildData>(folder, name.c_str());
    if (record->Id != brief->Id) throw std::runtime_error("malformed sample " + folder + "/" + name);
    s.OtherGuildData.push_back(std::move(record));
  }
  // The islands are stored as the login answer field that carries them.
  s.SeasonedIslands = ReadFile<Protocol::GameLoginResult>(folder, "resource_islands.json")->ResourceIslands;
  // The TV's replays are stored as the answer that carries them.
  s.TVReplays = ReadFile<Protocol::GetTVReplaysResult>(folder, "tv_replays.json")->Replays;
  s.SampleMatch = ReadFile<Model::BattleMatchInfo>(folder, "battle_match.json");
  // Every player a guild or a replay names opens a window on a tap: each
  // has a profile of its own, so none reads as an empty player.
  std::set<std::int64_t> named;
  std::vector<std::shared_ptr<GuildModel::GuildData>> guilds = s.OtherGuildData;
  guilds.push_back(s.Guild);
  for (const auto& guild : guilds)
    for (const auto& member : guild->Members)
      if (member) named.insert(member->Id);
  for (const auto& item : s.TVReplays)
    if (item && item->Replay) named.insert({item->Replay->PlayerId, item->Replay->DefenderId});
  named.erase(0);
  named.erase(s.SeasonedPlayer->Id);
  named.erase(s.SecondPlayer->PlayerId);
  for (const std::int64_t id : named) {
    const std::string name = "players/" + std::to_string(id) + ".json";
    auto record = ReadFile<Model::PlayerPublicInfo>(folder, name.c_str());
    if (record->PlayerId != id) throw std::runtime_error("malformed sample " + folder + "/" + name);
    s.OtherPlayers.push_back(std::move(record));
  }
  return s;
}

}  // namespace Vavovi::Servers
