#pragma once
// The game server's guild messages: finding, creating, editing, joining and
// leaving a guild, managing its members, the pushes of the player's guild
// and guild standing, card requests and supplies, the guild adventure and
// the weekly guild rewards. Chat, card-request postings and the guild
// heartbeat belong to the guild server's own family (model/guild); these
// only hand over that server's endpoint. Each record's fields are its wire
// body: the binary encoding binds their order, JSON and BSON their names;
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/guild/fwd.h"
#include "model/guild/guild_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
struct RewardInfo;
struct PlayerGuildData;
struct CardSupplyNotifyItem;
}  // namespace Vavovi::Model

namespace Vavovi::Protocol {

// ---- finding guilds ----

struct GetRecommendedGuilds final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// Answered by GetRecommendedGuildsResult, like GetRecommendedGuilds.
struct SearchGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Keyword;  // as typed

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Keyword", &SearchGuild::Keyword)}; }
};

struct GetRecommendedGuildsResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<GuildModel::GuildBriefInfo>> Guilds;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Guilds", &GetRecommendedGuildsResult::Guilds)}; }
};

struct GetGuildData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString GuildId;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GuildId", &GetGuildData::GuildId)}; }
};

struct GetGuildDataResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildData> Guild;  // members included

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Guild", &GetGuildDataResult::Guild)}; }
};

// ---- creating, editing, joining and leaving ----

// Answered by GuildLocationResult. The server checks the text lengths.
struct CreateGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString Description;
  std::int32_t MinRankIndex = 0;  // from 0, into the battle configuration's rank table
  Vessa::NullableString FlagKey;  // null when no flag is chosen

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CreateGuild;
    return Vessa::FieldList{Field("Name", &T::Name), Field("Description", &T::Description),
                            Field("MinRankIndex", &T::MinRankIndex), Field("FlagKey", &T::FlagKey)};
  }
};

// The name of a guild never changes. Answered by EmptyResult.
struct EditGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Description;
  std::int32_t MinRankIndex = 0;  // as in CreateGuild
  Vessa::NullableString FlagKey;  // null when no flag is chosen

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = EditGuild;
    return Vessa::FieldList{Field("Description", &T::Description), Field("MinRankIndex", &T::MinRankIndex),
                            Field("FlagKey", &T::FlagKey)};
  }
};

// Never sent by the client; answered by EmptyResult.
struct RequestUpdateGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString Description;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &RequestUpdateGuild::Name), Field("Description", &RequestUpdateGuild::Description)};
  }
};

// Answered by GuildLocationResult.
struct JoinGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString GuildId;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GuildId", &JoinGuild::GuildId)}; }
};

// The guild server to log in to. The guild login hands ServerTime and
// GuildMD5 back unchanged; an empty GuildIP means no login.
struct GuildLocationResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;  // the time stamp of the login digest
  Vessa::NullableString GuildIP;
  std::int32_t GuildPort = 0;
  Vessa::NullableString GuildMD5;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildLocationResult;
    return Vessa::FieldList{Field("ServerTime", &T::ServerTime), Field("GuildIP", &T::GuildIP),
                            Field("GuildPort", &T::GuildPort), Field("GuildMD5", &T::GuildMD5)};
  }
};

struct ExitGuild final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// The cached membership stays until a GuildDataNotify without guild.
struct ExitGuildResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// ---- managing members (answered by EmptyResult) ----

struct KickGuildMember final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t MemberId = 0;  // the member's player id

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("MemberId", &KickGuildMember::MemberId)}; }
};

struct ChangeGuildMemberTitle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t MemberId = 0;
  GuildModel::GuildMemberTitle Title{};  // Captain hands the sender's own title over

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MemberId", &ChangeGuildMemberTitle::MemberId),
                            Field("Title", &ChangeGuildMemberTitle::Title)};
  }
};

// ---- pushes ----

struct GuildDataNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildData> Guild;  // null: the player no longer belongs to a guild

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Guild", &GuildDataNotify::Guild)}; }
};

struct PlayerGuildDataNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::PlayerGuildData> Data;  // null changes nothing

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Data", &PlayerGuildDataNotify::Data)}; }
};

// Decoded and ignored by the client.
struct GuildServerIpChangedNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime ServerTime;
  Vessa::NullableString GuildServerId;
  Vessa::NullableString GuildServerIp;
  std::int32_t GuildServerPort = 0;
  Vessa::NullableString GuildMD5;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildServerIpChangedNotify;
    return Vessa::FieldList{Field("ServerTime", &T::ServerTime), Field("GuildServerId", &T::GuildServerId),
                            Field("GuildServerIp", &T::GuildServerIp), Field("GuildServerPort", &T::GuildServerPort),
                            Field("GuildMD5", &T::GuildMD5)};
  }
};

// ---- card requests and supplies ----

struct GuildRequestCard final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;  // key of the PetInfo asked for

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Card", &GuildRequestCard::Card)}; }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return Model::ModelData::GetObject<Target>(Card);
  }
};

struct GuildRequestCardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString CardRequestId;
  std::int32_t GuildCardRequestTimes = 0;  // today's requests, this one included

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CardRequestId", &GuildRequestCardResult::CardRequestId),
                            Field("GuildCardRequestTimes", &GuildRequestCardResult::GuildCardRequestTimes)};
  }
};

struct GuildSupplyCard final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString CardRequestId;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CardRequestId", &GuildSupplyCard::CardRequestId)}; }
};

struct GuildSupplyCardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Experience = 0;
  std::int32_t CardNumSupply = 0;         // cards supplied to the request in all, after this supply
  std::int32_t GuildCardSupplyTimes = 0;  // today's supplies, this one included

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildSupplyCardResult;
    return Vessa::FieldList{Field("Experience", &T::Experience), Field("CardNumSupply", &T::CardNumSupply),
                            Field("GuildCardSupplyTimes", &T::GuildCardSupplyTimes)};
  }
};

// Sent each time the guild server says supplied cards are waiting.
struct GuildReceiveCardSupply final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct GuildReceiveCardSupplyResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<Model::CardSupplyNotifyItem>> Items;  // one per card kind

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Items", &GuildReceiveCardSupplyResult::Items)}; }
};

// ---- guild adventure ----

struct StartGuildAdventure final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::LevelDifficulty Difficulty{};  // the client never sends VeryHard

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Difficulty", &StartGuildAdventure::Difficulty)}; }
};

struct StartGuildAdventureResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// The server is not told whether the player paid vitality or diamonds.
struct EnterGuildAdventure final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct EnterGuildAdventureResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime CurrentEndTime;  // end of the player's turn; the client reads it from the guild record instead

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("CurrentEndTime", &EnterGuildAdventureResult::CurrentEndTime)};
  }
};

// Only a won game is reported.
struct FinishGuildAdventure final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::FinishLevelInfo> Info;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Info", &FinishGuildAdventure::Info)}; }
};

struct FinishGuildAdventureResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Star = 0;
  std::int32_t StarAdd = 0;
  std::int32_t RankAdd = 0;
  Vessa::NullableString GameResVersion;  // decoded, not used
  bool ServerStopping = false;
  std::shared_ptr<Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = FinishGuildAdventureResult;
    return Vessa::FieldList{Field("Star", &T::Star),
                            Field("StarAdd", &T::StarAdd),
                            Field("RankAdd", &T::RankAdd),
                            Field("GameResVersion", &T::GameResVersion),
                            Field("ServerStopping", &T::ServerStopping),
                            Field("Rewards", &T::Rewards)};
  }
};

struct ClaimGuildAdventureReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct ClaimGuildAdventureRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &ClaimGuildAdventureRewardResult::Reward)}; }
};

// ---- weekly rewards ----

struct ClaimGuildWeeklyReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  GuildModel::PlayerGuildRewardTypes RewardType{};  // the activity track claimed

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("RewardType", &ClaimGuildWeeklyReward::RewardType)}; }
};

struct ClaimGuildWeeklyRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &ClaimGuildWeeklyRewardResult::Reward)}; }
};

}  // namespace Vavovi::Protocol
