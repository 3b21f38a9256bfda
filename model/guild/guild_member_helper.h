#pragma once
// The rules on guild titles: who may remove whom, who may change whose title
// and to what, who may start the guild adventure, and how many members may
// hold a title. The client uses them to decide which actions it offers; the
// game server decides. A title value outside Member..Captain in any argument
// makes every rule false (0 for GetTitleNumberMax), since such values can
// arrive from the wire.
#include <cstdint>

#include "model/guild/guild_enums.h"

namespace Vavovi {

class GuildMemberHelper {
public:
  GuildMemberHelper() = delete;

  using Title = GuildModel::GuildMemberTitle;

  // May a member titled op remove a member titled member. No title may
  // remove its own title.
  static bool CanKickGuildMember(Title op, Title member);
  // May op change member's title at all (whether the action is offered).
  static bool CanChangeTitle(Title op, Title member);
  // May op change member to `to`. A Captain may move anyone to any other
  // title (a Captain included: that hands the captaincy over); a
  // ViceCaptain only Member to Manager and Manager to Member.
  static bool CanChangeTitle(Title op, Title member, Title to);
  // Manager and above always; Member when the adventure configuration's
  // MemberCanStart says so (false without that configuration).
  static bool CanStartGuildAdventure(Title op);
  // Member: the guild's member cap; Manager and ViceCaptain: their limits
  // from GuildConfig; Captain: 1. Without a GuildConfig the configured
  // limits read 0.
  static std::int32_t GetTitleNumberMax(Title title);

  // Whether the value names one of the four titles.
  static bool IsTitle(Title title);
};

}  // namespace Vavovi
