/*
 * Answers the title rules from constant tables indexed by title value, and the two configurable
 * ones from the guild configuration records. The table rules check every title with IsTitle before
 * indexing, because the enum can carry any 32-bit number. Configuration is read only for the
 * titles that depend on it, so a Captain's answers never need one.
 */
#include "model/guild/guild_member_helper.h"

#include <cstddef>

#include "model/config/default_or_warn.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"

namespace Vavovi {
namespace {

using Title = GuildModel::GuildMemberTitle;

// Valid as a table index only after IsTitle: -1 would turn into a huge size_t.
constexpr std::size_t Index(Title t) { return static_cast<std::size_t>(t); }

// [op][member], both in Member, Manager, ViceCaptain, Captain order.
constexpr bool kKick[4][4] = {
    {false, false, false, false},  // Member
    {true, false, false, false},   // Manager
    {true, true, false, false},    // ViceCaptain
    {true, true, true, false},     // Captain
};
// Differs from kKick in one cell: a Manager may remove a Member but not retitle one.
constexpr bool kChange[4][4] = {
    {false, false, false, false},
    {false, false, false, false},
    {true, true, false, false},
    {true, true, true, false},
};
// [op][member] -> the bit set of titles `to` allowed (bit n: title n).
constexpr unsigned kChangeTo[4][4] = {
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0b0010, 0b0001, 0, 0},
    {0b1110, 0b1101, 0b1011, 0b0111},
};

}  // namespace

bool GuildMemberHelper::IsTitle(Title title) {
  const auto v = static_cast<std::int32_t>(title);
  return v >= 0 && v <= 3;
}

bool GuildMemberHelper::CanKickGuildMember(Title op, Title member) {
  return IsTitle(op) && IsTitle(member) && kKick[Index(op)][Index(member)];
}

bool GuildMemberHelper::CanChangeTitle(Title op, Title member) {
  return IsTitle(op) && IsTitle(member) && kChange[Index(op)][Index(member)];
}

// For a ViceCaptain moving a Member to Manager, 0b0010 >> 1 leaves bit 0 set, so true; to
// ViceCaptain, 0b0010 >> 2 is 0, so false. IsTitle(to) also keeps the shift count within 0..3.
bool GuildMemberHelper::CanChangeTitle(Title op, Title member, Title to) {
  return IsTitle(op) && IsTitle(member) && IsTitle(to) && ((kChangeTo[Index(op)][Index(member)] >> Index(to)) & 1u);
}

bool GuildMemberHelper::CanStartGuildAdventure(Title op) {
  switch (op) {
    case Title::Captain:
    case Title::ViceCaptain:
    case Title::Manager: return true;
    case Title::Member: {
      const auto config = Model::DefaultOrWarn<GuildModel::GuildAdventureConfig>("a Member may not start");
      return config && config->MemberCanStart;
    }
  }
  return false;
}

std::int32_t GuildMemberHelper::GetTitleNumberMax(Title title) {
  if (title == Title::Captain) return 1;
  // Checked before the configuration is read, so a value outside the four titles gives 0 with or
  // without one.
  if (!IsTitle(title)) return 0;
  const auto config = Model::DefaultOrWarn<GuildModel::GuildConfig>("title limit 0");
  if (!config) return 0;
  switch (title) {
    case Title::Member: return config->MaxMember;
    case Title::Manager: return config->TitleMaxManager;
    case Title::ViceCaptain: return config->TitleMaxViceCaptain;
    case Title::Captain: break;
  }
  return 1;
}

}  // namespace Vavovi
