// The guild record's member rules, its member order and the readers of the
// guild configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_records.h"

namespace Vavovi::GuildModel {
namespace {

using T = GuildMemberTitle;

// Rank and join time default to 0, so a case names only the values that decide it. The ticks go
// straight into DateTime, which lets small numbers stand for earlier and later.
std::shared_ptr<GuildMemberInfo> Member(std::int64_t id, T title, std::int32_t rank = 0, std::int64_t joinTicks = 0) {
  auto m = std::make_shared<GuildMemberInfo>();
  m->Id = id;
  m->Title = title;
  m->Rank = rank;
  m->JoinTime = Vessa::DateTime(joinTicks);
  return m;
}

// A guild with one member of each title: Captain 1, ViceCaptain 2,
// Manager 3, Member 4.
GuildData FourTitles() {
  GuildData g;
  g.Members = {Member(1, T::Captain), Member(2, T::ViceCaptain), Member(3, T::Manager), Member(4, T::Member)};
  return g;
}

// Tests that need a GuildConfig call AddGuildConfig themselves; the others rely on there being
// none.
class GuildDataRules : public Testing::GuildTest {};

TEST_F(GuildDataRules, IdRulesApplyTheTitleRulesToBothMembers) {
  const GuildData g = FourTitles();
  // The ids follow FourTitles, so {3, 4, true, false} says that a manager may kick a plain member
  // but not change the title.
  const struct {
    std::int64_t Op, Member;
    bool Kick, Change;
  } cases[] = {
      {1, 2, true, true},   {1, 4, true, true},   {2, 3, true, true},   {2, 2, false, false},
      {3, 4, true, false},  {4, 3, false, false}, {2, 1, false, false}, {1, 1, false, false},
      {9, 4, false, false},  // the operator is not in the guild
      {1, 9, false, false},  // nor the member
  };
  for (const auto& c : cases) {
    // Adds the pair of ids to a failure message, as the loop's checks share the same lines.
    SCOPED_TRACE(testing::Message() << c.Op << " on " << c.Member);
    EXPECT_EQ(g.CanKickGuildMember(c.Op, c.Member), c.Kick);
    EXPECT_EQ(g.CanChangeGuildMemberTitle(c.Op, c.Member), c.Change);
  }
  // The same pair 1 on 1 is refused by the form without a title in the table above, so the two
  // overloads cannot replace each other.
  EXPECT_TRUE(g.CanChangeGuildMemberTitle(1, 1, T::Manager)) << "the captain hands the title on";
  EXPECT_TRUE(g.CanChangeGuildMemberTitle(2, 4, T::Manager));
  // The vice captain may raise a member to Manager, as the line before shows, but not to the vice
  // captain's own title.
  EXPECT_FALSE(g.CanChangeGuildMemberTitle(2, 4, T::ViceCaptain));
  EXPECT_FALSE(g.CanChangeGuildMemberTitle(9, 4, T::Manager));
}

TEST_F(GuildDataRules, LookupsTakeTheFirstMemberWithTheIdAndSkipNullEntries) {
  GuildData g;
  // Id 5 appears twice with different titles, so the title found shows which entry was taken. The
  // leading null makes every scan pass over an empty entry.
  g.Members = {nullptr, Member(5, T::Manager), Member(5, T::Captain)};
  ASSERT_NE(g.GetMember(5), nullptr);
  EXPECT_EQ(g.GetMember(5)->Title, T::Manager);
  EXPECT_EQ(g.GetMember(6), nullptr);
  EXPECT_TRUE(g.ContainsPlayer(5));
  // 0 is the Id of a default GuildMemberInfo; the null entry must not pass for such a member.
  EXPECT_FALSE(g.ContainsPlayer(0));
  EXPECT_EQ(g.GetTitleCount(T::Manager), 1);
  EXPECT_EQ(g.GetTitleCount(T::Member), 0);
}

TEST_F(GuildDataRules, BriefInfoCopiesTheListFieldsAndCountsMembers) {
  GuildData g = FourTitles();
  g.Id = "g1";
  g.Name = "Noodles";
  g.GuildLevel = 3;
  g.IconKey = "flag2";
  const auto brief = g.MakeBriefInfo();
  EXPECT_EQ(brief->Id, "g1");
  EXPECT_EQ(brief->Name, "Noodles");
  EXPECT_EQ(brief->GuildLevel, 3);
  EXPECT_EQ(brief->IconKey, "flag2");
  // Nothing sets a count on the guild; 4 comes from the size of its member list.
  EXPECT_EQ(brief->MemberCount, 4);
}

TEST_F(GuildDataRules, FullAtTheMemberCapExactly) {
  auto config = AddGuildConfig();
  GuildData g = FourTitles();
  for (const auto& [cap, full] : std::vector<std::pair<int, bool>>{{5, false}, {4, true}, {3, true}}) {
    // Changes the registered configuration in place, and the next IsFull call sees the new cap.
    config->MaxMember = cap;
    EXPECT_EQ(g.IsFull(), full) << "cap " << cap;
  }
}

TEST_F(GuildDataRules, WithoutGuildConfigurationNotFullAndAFullBar) {
  const GuildData g = FourTitles();
  EXPECT_FALSE(g.IsFull());
  EXPECT_EQ(g.GetExperienceMax(), 0);
}

TEST_F(GuildDataRules, ExperienceMaxIsTheRowAtTheGuildLevel) {
  auto config = AddGuildConfig();
  // Fills rows 0, 1 and 2. Levels index from zero, so level 2 reads 600 and not 250.
  for (int xp : {100, 250, 600}) {
    auto row = std::make_shared<GuildLevelConfig>();
    row->Experience = xp;
    config->GuildLevelConfigs.push_back(row);
  }
  config->GuildLevelConfigs.push_back(nullptr);  // a null row from data
  GuildData g;
  // Level 3 hits the null row and level 4 is the first past the end. The int32 limits check that
  // extreme levels never reach the vector.
  const struct {
    std::int32_t Level, Max;
  } cases[] = {{0, 100}, {2, 600}, {3, 0}, {4, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) {
    g.GuildLevel = c.Level;
    EXPECT_EQ(g.GetExperienceMax(), c.Max) << "level " << c.Level;
  }
}

// The sorter is static and reads only its arguments, so no fixture or configuration is needed.
TEST(GuildMemberOrder, TitleThenHigherRankThenEarlierJoin) {
  // In the title cases the side that must come second has rank 99 against 0, so a sorter that
  // looked at rank first would fail.
  const struct {
    const char* Why;
    std::shared_ptr<GuildMemberInfo> A, B;
    std::int32_t Expected;
  } cases[] = {
      {"captain first", Member(1, T::Captain), Member(2, T::ViceCaptain, 99), -1},
      {"captain first, either side", Member(1, T::Member, 99), Member(2, T::Captain), 1},
      {"vice captain before manager", Member(1, T::ViceCaptain), Member(2, T::Manager, 99), -1},
      {"manager before member", Member(1, T::Member, 99), Member(2, T::Manager), 1},
      {"member and an unknown title are equal", Member(1, T::Member), Member(2, static_cast<T>(7), 99), 0},
      {"two unknown titles are equal", Member(1, static_cast<T>(5)), Member(2, static_cast<T>(7)), 0},
      {"higher rank first", Member(1, T::Manager, 10), Member(2, T::Manager, 20), 1},
      {"earlier join first", Member(1, T::Member, 5, 100), Member(2, T::Member, 5, 200), -1},
      {"same join", Member(1, T::Member, 5, 100), Member(2, T::Member, 5, 100), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GuildData::GuildMemberSorter(c.A, c.B), c.Expected) << c.Why;
}

TEST(GuildMemberOrder, SortsAMemberListAndPutsNullEntriesLast) {
  // The captain 5 and the manager 2 lead. Member 4 follows with rank 9, then 3 before 1, because
  // both have rank 5 and 3 joined at 100 against 300.
  std::vector<std::shared_ptr<GuildMemberInfo>> members = {
      Member(1, T::Member, 5, 300), nullptr, Member(2, T::Manager), Member(3, T::Member, 5, 100),
      Member(4, T::Member, 9), Member(5, T::Captain)};
  // The sorter returns -1, 0 or 1 while the algorithm wants a yes or no. Without the test against
  // 0, both -1 and 1 would count as true.
  std::stable_sort(members.begin(), members.end(),
                   [](const auto& a, const auto& b) { return GuildData::GuildMemberSorter(a, b) < 0; });
  std::vector<std::int64_t> ids;
  // -1 stands for the null entry in the list of ids.
  for (const auto& m : members) ids.push_back(m ? m->Id : -1);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 2, 4, 3, 1, -1}));
}

}  // namespace
}  // namespace Vavovi::GuildModel
