/*
 * Lets headers mention guild types without including their definitions, which keeps include chains
 * short and avoids cycles.
 */
#pragma once
// Forward declarations of the guild model and the guild protocol messages,
// for headers that only hold or pass them.
#include <cstdint>

namespace Vavovi::GuildModel {

// The fixed underlying type makes these complete enough to hold by value; it must match the one in
// the full definition.
enum class GuildMemberTitle : std::int32_t;
enum class GuildVisibilityTypes : std::int32_t;
enum class PlayerGuildRewardTypes : std::int32_t;
enum class GuildAdventurePlayerStatus : std::int32_t;
enum class GuildMessageType : std::int32_t;

// Incomplete here: fine for pointers, references and function declarations, but a by-value member
// or any member access needs the defining header.
struct GuildData;
struct GuildMemberInfo;
struct GuildBriefInfo;
struct GuildLevelConfig;
struct GuildConfig;
struct GuildAdventureConfig;
struct GuildAdventureDifficultyConfig;
struct GuildMessageConfig;
struct GuildCardRequestData;
struct GuildAdventureLevelInfo;
struct GuildAdventureInfo;
struct GuildAdventurePlayerInfo;
struct MapRecordInfo;
struct MapRecordPieceItem;
struct GuildMessageData;
struct GuildMessageItem;

}  // namespace Vavovi::GuildModel

namespace Vavovi::GuildProtocol {

struct GuildLogin;
struct GuildJoinLogin;
struct GuildCreateLogin;
struct GuildLoginResult;
struct GuildMessageAddedNotify;
struct GuildMessageRemovedNotify;
struct AddGuildChatMessage;
struct AddGuildReplayMessage;
struct AddGuildCardRequestMessage;
struct RemoveGuildMessage;
struct GuildHeartBeat;
struct GuildHeartBeatResult;
struct GuildReceiveCardSupplyNotify;

}  // namespace Vavovi::GuildProtocol
