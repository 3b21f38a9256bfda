#pragma once
// The enumerations of the guild model. Written by value name; saves, packets
// and configuration data depend on the names and the values: never rename
// or renumber.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::GuildModel {

// A higher value is a higher title; the title rules compare by value.
enum class GuildMemberTitle : std::int32_t { Member = 0, Manager = 1, ViceCaptain = 2, Captain = 3 };

// Who sees the members' contribution points.
enum class GuildVisibilityTypes : std::int32_t { None = 0, TitledMember = 1, All = 2 };

// The four guild reward bars of a player; a reward claim names its bar.
enum class PlayerGuildRewardTypes : std::int32_t { Challenge = 0, ResIsland = 1, Adventure = 2, OfferQuest = 3 };

// The player's view of the guild adventure, derived from the record and the
// server clock (GuildAdventureInfo::GetStatus).
enum class GuildAdventurePlayerStatus : std::int32_t {
  None = 0, ModeSelect = 1, ModeSelectWaiting = 2, Started = 3, StartedEntered = 4, StartedInAction = 5,
  Claim = 6, WaitForNextAdventure = 7,
};

// The kind of a guild message, which selects its payload field.
enum class GuildMessageType : std::int32_t { Chat = 0, SystemNotice = 1, Replay = 2, CardRequest = 3 };

}  // namespace Vavovi::GuildModel

VESSA_DECLARE_ENUM(Vavovi::GuildModel::GuildMemberTitle)
VESSA_DECLARE_ENUM(Vavovi::GuildModel::GuildVisibilityTypes)
VESSA_DECLARE_ENUM(Vavovi::GuildModel::PlayerGuildRewardTypes)
VESSA_DECLARE_ENUM(Vavovi::GuildModel::GuildAdventurePlayerStatus)
VESSA_DECLARE_ENUM(Vavovi::GuildModel::GuildMessageType)
