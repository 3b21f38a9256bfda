/*
 * Answers questions about a guild from its member list and from GuildConfig, and defines the types
 * of the three guild records. The rules on two ids look both up through GetMember and leave the
 * verdict on the titles to GuildMemberHelper. IsFull and GetExperienceMax ask for the
 * configuration on each call and have a fixed answer without it.
 */
#include "model/guild/guild_records.h"

#include "model/config/default_or_warn.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_member_helper.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(GuildMemberInfo, "Vavovi.GuildModel.GuildMemberInfo", nullptr)
VESSA_DEFINE_TYPE(GuildBriefInfo, "Vavovi.GuildModel.GuildBriefInfo", nullptr)
VESSA_DEFINE_TYPE(GuildData, "Vavovi.GuildModel.GuildData", nullptr)

bool GuildData::IsFull() const {
  const auto config = Model::DefaultOrWarn<GuildConfig>("the guild is not full");
  return config && static_cast<std::int64_t>(Members.size()) >= config->MaxMember;
}

std::int32_t GuildData::GuildMemberSorter(const std::shared_ptr<GuildMemberInfo>& a,
                                          const std::shared_ptr<GuildMemberInfo>& b) {
  // Must come before any field is read. Two nulls compare equal.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  if (a->Title != b->Title) {
    // Walks the titles from the highest down, and the first one held by either side decides. For
    // Member against Manager the third step finds b and returns 1.
    for (GuildMemberTitle t : {GuildMemberTitle::Captain, GuildMemberTitle::ViceCaptain, GuildMemberTitle::Manager}) {
      if (a->Title == t) return -1;
      if (b->Title == t) return 1;
    }
    // Neither title is one of the three, so Rank and JoinTime are not looked at.
    return 0;
  }
  // Compared instead of subtracted, since a difference of two int32 values can overflow.
  if (a->Rank != b->Rank) return a->Rank > b->Rank ? -1 : 1;
  const auto x = a->JoinTime.Ticks();
  const auto y = b->JoinTime.Ticks();
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::shared_ptr<GuildBriefInfo> GuildData::MakeBriefInfo() const {
  auto brief = std::make_shared<GuildBriefInfo>();
  brief->Id = Id;
  brief->Name = Name;
  brief->GuildLevel = GuildLevel;
  brief->IconKey = IconKey;
  // Counts list entries, null ones included, as IsFull does.
  brief->MemberCount = static_cast<std::int32_t>(Members.size());
  return brief;
}

bool GuildData::ContainsPlayer(std::int64_t playerId) const { return GetMember(playerId) != nullptr; }

// The result shares the object in Members, so a change made through it changes the guild.
std::shared_ptr<GuildMemberInfo> GuildData::GetMember(std::int64_t memberId) const {
  for (const auto& m : Members)
    if (m && m->Id == memberId) return m;
  return nullptr;
}

bool GuildData::CanKickGuildMember(std::int64_t opId, std::int64_t memberId) const {
  const auto op = GetMember(opId);
  const auto member = GetMember(memberId);
  // The null tests stand first, so the titles are read only when both members were found.
  return op && member && GuildMemberHelper::CanKickGuildMember(op->Title, member->Title);
}

bool GuildData::CanChangeGuildMemberTitle(std::int64_t opId, std::int64_t memberId) const {
  const auto op = GetMember(opId);
  const auto member = GetMember(memberId);
  return op && member && GuildMemberHelper::CanChangeTitle(op->Title, member->Title);
}

bool GuildData::CanChangeGuildMemberTitle(std::int64_t opId, std::int64_t memberId, GuildMemberTitle title) const {
  const auto op = GetMember(opId);
  const auto member = GetMember(memberId);
  return op && member && GuildMemberHelper::CanChangeTitle(op->Title, member->Title, title);
}

std::int32_t GuildData::GetTitleCount(GuildMemberTitle title) const {
  std::int32_t n = 0;
  for (const auto& m : Members)
    if (m && m->Title == title) ++n;
  return n;
}

std::int32_t GuildData::GetExperienceMax() const {
  const auto config = Model::DefaultOrWarn<GuildConfig>("a full level bar");
  // Negative levels leave here, before the casts to an unsigned index.
  if (!config || GuildLevel < 0) return 0;
  const auto& rows = config->GuildLevelConfigs;
  // The range test stands before the element access: with three rows, level 3 returns 0 without
  // touching the vector.
  if (static_cast<std::size_t>(GuildLevel) >= rows.size() || !rows[static_cast<std::size_t>(GuildLevel)]) return 0;
  return rows[static_cast<std::size_t>(GuildLevel)]->Experience;
}

}  // namespace Vavovi::GuildModel
