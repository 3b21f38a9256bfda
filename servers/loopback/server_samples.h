#pragma once
// What the loopback servers answer from: the record families they read and
// write, and the sample data of data/servers/ (ours): a new player's save, a
// second player for public profiles, and a guild with its messages.
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "model/player/profile_records.h"

namespace Vavovi::Servers {

// Registers the framework, model, quest, guild, game, guild-protocol and
// login families in the order they need; later calls do nothing.
void RegisterServerFamilies();

struct ServerSamples {
  std::shared_ptr<Model::GameData> NewPlayer;
  std::shared_ptr<Model::PlayerPublicInfo> SecondPlayer;
  std::shared_ptr<GuildModel::GuildData> Guild;
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> GuildMessages;
};

// The folder the build found data/servers in.
std::string DefaultSamplesFolder();
// Reads the four files of `folder` through the record readers; a missing or
// malformed file is an error naming it.
ServerSamples LoadSamples(const std::string& folder);

// A deep copy through the record's registration.
template <class T>
std::shared_ptr<T> CloneRecord(const std::shared_ptr<T>& record) {
  if (!record) return nullptr;
  const auto* info = Vessa::ObjectType::GetClassTypeInfo(&Vessa::TypeOf<T>());
  return info->Clone(Vessa::Boxed(record), Vessa::Boxed(), true).template GetRef<T>();
}

}  // namespace Vavovi::Servers
