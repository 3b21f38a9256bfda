// The title rules against their tables, cell by cell, and titles from the
// wire outside the four values.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_member_helper.h"

namespace Vavovi::GuildModel {
namespace {

using T = GuildMemberTitle;
using Vavovi::GuildMemberHelper;

constexpr T kTitles[] = {T::Member, T::Manager, T::ViceCaptain, T::Captain};
// Just above the range, just below it and far outside; the enum's fixed 32-bit underlying type
// makes these casts well defined.
const T kOutOfRange[] = {static_cast<T>(4), static_cast<T>(-1), static_cast<T>(977)};

std::string Name(T t) {
  switch (t) {
    case T::Member: return "Member";
    case T::Manager: return "Manager";
    case T::ViceCaptain: return "ViceCaptain";
    case T::Captain: return "Captain";
  }
  return std::to_string(static_cast<int>(t));
}

// A row per acting title; its characters are the member titles Member,
// Manager, ViceCaptain, Captain: Y allowed, N not.
struct TwoTitleRow {
  T Op;
  const char* Cells;
};

// Position 0 of each string is Member, in step with kTitles. The cells are written out apart from
// the helper's own tables, so a cell changed on one side alone fails the test.
constexpr TwoTitleRow kKickTable[] = {
    {T::Captain, "YYYN"}, {T::ViceCaptain, "YYNN"}, {T::Manager, "YNNN"}, {T::Member, "NNNN"}};
// The Manager row is the only difference from kKickTable.
constexpr TwoTitleRow kChangeTable[] = {
    {T::Captain, "YYYN"}, {T::ViceCaptain, "YYNN"}, {T::Manager, "NNNN"}, {T::Member, "NNNN"}};

TEST(GuildMemberHelperTitles, KickFollowsItsTable) {
  for (const auto& row : kKickTable)
    for (int m = 0; m < 4; ++m)
      EXPECT_EQ(GuildMemberHelper::CanKickGuildMember(row.Op, kTitles[m]), row.Cells[m] == 'Y')
          << Name(row.Op) << " kicks " << Name(kTitles[m]);
}

TEST(GuildMemberHelperTitles, ChangeTitleAtAllFollowsItsTable) {
  for (const auto& row : kChangeTable)
    for (int m = 0; m < 4; ++m)
      EXPECT_EQ(GuildMemberHelper::CanChangeTitle(row.Op, kTitles[m]), row.Cells[m] == 'Y')
          << Name(row.Op) << " changes " << Name(kTitles[m]);
}

// The titles `to` allowed for (op, member); every other combination none.
struct ChangeToRow {
  T Op;
  T Member;
  std::set<T> Allowed;
};

// Six of the sixteen (op, member) pairs appear; a Manager or Member as op has no row and so may
// retitle nobody.
const std::vector<ChangeToRow> kChangeToTable = {
    {T::Captain, T::Member, {T::Manager, T::ViceCaptain, T::Captain}},
    {T::Captain, T::Manager, {T::Member, T::ViceCaptain, T::Captain}},
    {T::Captain, T::ViceCaptain, {T::Member, T::Manager, T::Captain}},
    {T::Captain, T::Captain, {T::Member, T::Manager, T::ViceCaptain}},
    {T::ViceCaptain, T::Member, {T::Manager}},
    {T::ViceCaptain, T::Manager, {T::Member}},
};

// Walks all 64 combinations of op, member and to, of which the table allows 14.
TEST(GuildMemberHelperTitles, ChangeTitleToFollowsItsTable) {
  for (T op : kTitles)
    for (T member : kTitles) {
      // Stays empty for a pair without a row, so all four targets are then expected to be refused.
      std::set<T> allowed;
      for (const auto& row : kChangeToTable)
        if (row.Op == op && row.Member == member) allowed = row.Allowed;
      for (T to : kTitles)
        EXPECT_EQ(GuildMemberHelper::CanChangeTitle(op, member, to), allowed.contains(to))
            << Name(op) << " changes " << Name(member) << " to " << Name(to);
    }
}

TEST(GuildMemberHelperTitles, NoTitleRemovesItsOwnTitleButACaptainMayRetitleACaptain) {
  for (T t : kTitles) EXPECT_FALSE(GuildMemberHelper::CanKickGuildMember(t, t)) << Name(t);
  // The two overloads differ for this pair: kChangeTo holds 0b0111 for a Captain acting on a
  // Captain, while kChange holds false.
  EXPECT_TRUE(GuildMemberHelper::CanChangeTitle(T::Captain, T::Captain, T::Manager));
  EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(T::Captain, T::Captain));
}

TEST(GuildMemberHelperTitles, ATitleOutsideTheFourInAnyArgumentAllowsNothing) {
  for (T bad : kOutOfRange) {
    SCOPED_TRACE(static_cast<int>(bad));
    for (T t : kTitles) {
      EXPECT_FALSE(GuildMemberHelper::CanKickGuildMember(bad, t));
      EXPECT_FALSE(GuildMemberHelper::CanKickGuildMember(t, bad));
      EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(bad, t));
      EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(t, bad));
      EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(bad, t, T::Member));
      // Captain acts in these two checks because it has the widest rights, so a refusal comes from
      // the bad argument and not from the acting title.
      EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(T::Captain, bad, t));
      EXPECT_FALSE(GuildMemberHelper::CanChangeTitle(T::Captain, t, bad));
    }
    // This plain TEST installs no configuration; a title out of range is answered without reading
    // one.
    EXPECT_FALSE(GuildMemberHelper::CanStartGuildAdventure(bad));
    EXPECT_EQ(GuildMemberHelper::GetTitleNumberMax(bad), 0);
  }
}

// Built on the guild fixture, whose store and default resets keep one test's limits out of the
// next.
class GuildMemberHelperConfig : public Testing::GuildTest {};

TEST_F(GuildMemberHelperConfig, StartingTheAdventureFollowsMemberCanStartForMembersOnly) {
  for (bool memberCanStart : {false, true}) {
    SCOPED_TRACE(memberCanStart);
    // The second pass needs both resets: a default cached in the first would still say false when
    // true is expected.
    Data.Clear();
    Testing::ResetGuildDefaults();
    AddAdventureConfig(memberCanStart);
    EXPECT_EQ(GuildMemberHelper::CanStartGuildAdventure(T::Member), memberCanStart);
    // Titled members are checked under both settings, since MemberCanStart must not hold them
    // back.
    for (T t : {T::Manager, T::ViceCaptain, T::Captain}) EXPECT_TRUE(GuildMemberHelper::CanStartGuildAdventure(t));
  }
}

TEST_F(GuildMemberHelperConfig, WithoutAdventureConfigurationOnlyTitledMembersStart) {
  EXPECT_FALSE(GuildMemberHelper::CanStartGuildAdventure(T::Member));
  EXPECT_TRUE(GuildMemberHelper::CanStartGuildAdventure(T::Manager));
}

TEST_F(GuildMemberHelperConfig, TitleNumberMaxReadsTheGuildConfiguration) {
  auto config = AddGuildConfig();
  // Filled after the record entered the store, which works because store and test share one
  // object. The three limits differ from each other, so a mix-up of fields would show.
  config->MaxMember = 30;
  config->TitleMaxManager = 5;
  config->TitleMaxViceCaptain = 2;
  const struct {
    T Title;
    std::int32_t Max;
  } cases[] = {{T::Member, 30}, {T::Manager, 5}, {T::ViceCaptain, 2}, {T::Captain, 1}};
  for (const auto& c : cases) EXPECT_EQ(GuildMemberHelper::GetTitleNumberMax(c.Title), c.Max) << Name(c.Title);
}

TEST_F(GuildMemberHelperConfig, WithoutGuildConfigurationOnlyTheCaptainHasALimit) {
  // These zeros come from finding no configuration; Captain gives 1 before any lookup is made.
  EXPECT_EQ(GuildMemberHelper::GetTitleNumberMax(T::Member), 0);
  EXPECT_EQ(GuildMemberHelper::GetTitleNumberMax(T::ViceCaptain), 0);
  EXPECT_EQ(GuildMemberHelper::GetTitleNumberMax(T::Captain), 1);
}

}  // namespace
}  // namespace Vavovi::GuildModel
