#pragma once
// A guild as the client sees it: the whole guild with its members, one
// member, and the short form of guild lists, with the member rules that
// apply the title rules (GuildMemberHelper) to members found by id. Saves
// and packets depend on the field order and the wire names: never reorder
// or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_enums.h"

namespace Vavovi::GuildModel {

struct GuildMemberInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;  // the member's player id
  Vessa::NullableString PubId;
  Vessa::NullableString PlayerName;
  std::int32_t CharacterLevel = 0;
  std::int32_t Rank = 0;
  std::int32_t Contribution = 0;
  GuildMemberTitle Title{};
  Vessa::DateTime JoinTime;
  Vessa::DateTime VisitTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildMemberInfo;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("PubId", &T::PubId),
                            Field("PlayerName", &T::PlayerName),
                            Field("CharacterLevel", &T::CharacterLevel),
                            Field("Rank", &T::Rank),
                            Field("Contribution", &T::Contribution),
                            Field("Title", &T::Title),
                            Field("JoinTime", &T::JoinTime),
                            Field("VisitTime", &T::VisitTime)};
  }
};

// The short form of a guild in guild lists.
struct GuildBriefInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  Vessa::NullableString Name;
  std::int32_t GuildLevel = 0;
  Vessa::NullableString IconKey;
  std::int32_t MemberCount = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildBriefInfo;
    return Vessa::FieldList{Field("Id", &T::Id), Field("Name", &T::Name), Field("GuildLevel", &T::GuildLevel),
                            Field("IconKey", &T::IconKey), Field("MemberCount", &T::MemberCount)};
  }
};

struct GuildData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  Vessa::NullableString GuildServerId;
  Vessa::NullableString Name;
  Vessa::NullableString Description;
  Vessa::NullableString IconKey;  // one of GuildConfig.GuildFlags
  Vessa::NullableString Announcement;
  std::int32_t Experience = 0;
  std::int32_t GuildLevel = 0;  // also the index of the level's row in GuildConfig.GuildLevelConfigs
  std::int32_t MinRank = 0;       // set together with MinRankIndex
  std::int32_t MinRankIndex = 0;  // index of the rank band in BattleConfig.RankConfigs
  std::vector<std::shared_ptr<GuildMemberInfo>> Members;  // in the server's order
  Vessa::DateTime CreateTime;
  Vessa::DateTime UpdateTime;
  Vessa::DateTime ContributionResetTime;
  std::shared_ptr<GuildAdventureInfo> GuildAdventure;  // null without an adventure

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("GuildServerId", &T::GuildServerId),
                            Field("Name", &T::Name),
                            Field("Description", &T::Description),
                            Field("IconKey", &T::IconKey),
                            Field("Announcement", &T::Announcement),
                            Field("Experience", &T::Experience),
                            Field("GuildLevel", &T::GuildLevel),
                            Field("MinRank", &T::MinRank),
                            Field("MinRankIndex", &T::MinRankIndex),
                            Field("Members", &T::Members),
                            Field("CreateTime", &T::CreateTime),
                            Field("UpdateTime", &T::UpdateTime),
                            Field("ContributionResetTime", &T::ContributionResetTime),
                            Field("GuildAdventure", &T::GuildAdventure)};
  }

  // At least GuildConfig.MaxMember members. Without a GuildConfig the cap
  // is unknown and the guild counts as not full (the server decides).
  bool IsFull() const;
  // Member order for the member list: Captain, ViceCaptain, Manager, then
  // everyone else (two other titles compare equal); within a title the
  // higher Rank first; then the earlier JoinTime. -1, 0 or 1. A null member
  // sorts after every member.
  static std::int32_t GuildMemberSorter(const std::shared_ptr<GuildMemberInfo>& a,
                                        const std::shared_ptr<GuildMemberInfo>& b);
  // Id, Name, GuildLevel and IconKey copied; MemberCount the member count.
  std::shared_ptr<GuildBriefInfo> MakeBriefInfo() const;
  bool ContainsPlayer(std::int64_t playerId) const;
  // The first member with that id; null when there is none.
  std::shared_ptr<GuildMemberInfo> GetMember(std::int64_t memberId) const;
  // False unless both ids are members; else the title rule on their titles
  // (operator first).
  bool CanKickGuildMember(std::int64_t opId, std::int64_t memberId) const;
  bool CanChangeGuildMemberTitle(std::int64_t opId, std::int64_t memberId) const;
  bool CanChangeGuildMemberTitle(std::int64_t opId, std::int64_t memberId, GuildMemberTitle title) const;
  std::int32_t GetTitleCount(GuildMemberTitle title) const;
  // The Experience of the level row at GuildLevel; 0 without that row (a
  // negative level, one past the rows, no GuildConfig): a full bar.
  std::int32_t GetExperienceMax() const;
};

}  // namespace Vavovi::GuildModel
