// Island and solo adventure slots, the chests against the caller's clock,
// opened game systems and the player's guild membership.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/player/state_records.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using GuildModel::GuildMemberTitle;
using Island = std::shared_ptr<Model::ResourceIslandBattleData>;
using Model::GameSystemEnum;

// The tests count on the base fixture's configurations giving three island slots and three solo
// adventure slots, and on a banking maximum of 10,000 for the ring chest.
class CacheIslands : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    guildConfig = std::make_shared<GuildModel::GuildConfig>();
    guildConfig->CardRequestTimesDaily = 2;
    guildConfig->CardSupplyTimesDaily = 3;
    data.Add("Guild", guildConfig);
    auto save = std::make_shared<Model::GameData>();
    // Member(7, ...) in the guild tests is this player. Level 9 matters too: it is one short of
    // the level 10 entry in the challenge cat test.
    save->Id = 7;
    save->PlayerName = "Me";
    save->CharacterLevel = 9;
    save->BattleRank = 1200;
    // Both chests are created here because the tests write through these pointers directly.
    save->TimerChest = std::make_shared<Model::ChestState>();
    save->ChallengeChest = std::make_shared<Model::ChestState>();
    cache.SetData(save);
    cache.PlayerPubId = "pub-7";
    // Listening starts after the save is set, so islandPushes holds just what a test itself
    // causes.
    islandHeard = cache.ResourceIslandUpdated.AddListener([this](const std::shared_ptr<P::ResourceIslandNotify>& p) {
      islandPushes.push_back(p);
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed before the rest is taken down.
    islandHeard->Dispose();
    // The default configuration is shared beyond this fixture; left in place, it would reach the
    // tests that run next.
    GuildModel::GuildConfig::SetDefault(nullptr);
    CacheTest::TearDown();
  }

  // Tests that do not look at the players leave both ids at 0.
  static Island IslandOf(const std::string& id, std::int64_t a = 0, std::int64_t b = 0) {
    auto r = std::make_shared<Model::ResourceIslandBattleData>();
    r->Id = id;
    r->PlayerIdA = a;
    r->PlayerIdB = b;
    return r;
  }
  static std::shared_ptr<GuildModel::GuildMemberInfo> Member(std::int64_t id, GuildMemberTitle title) {
    auto m = std::make_shared<GuildModel::GuildMemberInfo>();
    m->Id = id;
    m->Title = title;
    return m;
  }
  // The id is G1 in every guild built here, which the membership test compares against. An empty
  // list makes a guild that the player is in without having a member entry.
  static std::shared_ptr<GuildModel::GuildData> GuildWith(std::vector<std::shared_ptr<GuildModel::GuildMemberInfo>> members) {
    auto g = std::make_shared<GuildModel::GuildData>();
    g->Id = "G1";
    g->Members = std::move(members);
    return g;
  }
  // Appends straight to the save's list, so no update method runs.
  void Open(GameSystemEnum system) { cache.Data()->OpenedGameSystem.push_back(system); }

  GameDataCache cache;
  std::shared_ptr<GuildModel::GuildConfig> guildConfig;
  std::vector<std::shared_ptr<P::ResourceIslandNotify>> islandPushes;
  std::shared_ptr<Vessa::IDisposable> islandHeard;
};

// ---- slots -----------------------------------------------------------------

TEST_F(CacheIslands, SettingASlotFillsTheListToItsConfiguredLength) {
  std::vector<Island> login{IslandOf("a")};
  // The rebuilt list has exactly the one login island. With no null slot in it the search for an
  // empty one gives -1, although the configuration allows three.
  cache.RebuildResourceIslands(&login);
  EXPECT_EQ(cache.GetIndexOfEmptyResourceIsland(), -1) << "the login list is not filled up";
  auto r = IslandOf("r");
  // Index 2 lies outside the one-slot list, and is accepted because the list grows to three before
  // the index is checked.
  cache.UpdateResourceIsland(2, r);
  ASSERT_EQ(cache.ResourceIslandList().size(), 3u);
  EXPECT_EQ(cache.ResourceIslandList()[1], nullptr);
  EXPECT_EQ(cache.GetResourceIsland(2), r);
  EXPECT_EQ(cache.GetIndexOfEmptyResourceIsland(), 1);
  ASSERT_EQ(islandPushes.size(), 1u);
  EXPECT_EQ(islandPushes[0]->Index, 2);
  EXPECT_EQ(islandPushes[0]->Item, r);

  // The count is read again on each update, so raising it to 5 makes index 4 valid at once.
  islands->MaxCount = 5;
  cache.UpdateResourceIsland(4, IslandOf("far"));
  EXPECT_EQ(cache.ResourceIslandList().size(), 5u);
  islands->MaxCount = 3;
  // Slot 1 is empty already. The call matters for its resize from five slots to three, which drops
  // the island in slot 4.
  cache.UpdateResourceIsland(1, nullptr);
  EXPECT_EQ(cache.ResourceIslandList().size(), 3u) << "a lower count drops the last slots";
  EXPECT_EQ(cache.GetIndexOfResourceIsland("far"), -1);
}

TEST_F(CacheIslands, AnIndexOutsideTheSlotsIsRefusedAndLogged) {
  // 3 is the first index past the end; the two extremes would show a conversion that wraps into
  // the valid range.
  for (std::int32_t index : {-1, 3, INT_MAX, INT_MIN}) {
    auto push = std::make_shared<P::ResourceIslandNotify>();
    push->Index = index;
    push->Item = IslandOf("x");
    cache.UpdateResourceIsland(push);
    cache.UpdateSoloAdventure(index, std::make_shared<Model::PlayerSoloAdventureItem>());
  }
  EXPECT_TRUE(islandPushes.empty());
  // Refused updates still bring both lists to their configured length, since the resize comes
  // before the index check.
  EXPECT_EQ(cache.ResourceIslandList().size(), 3u);
  EXPECT_EQ(cache.Data()->SoloAdventureItems.size(), 3u);
  EXPECT_TRUE(cache.ResourceIslands().empty());
  // Four indexes through two update methods make eight warnings, one for each refusal.
  EXPECT_EQ(Warnings().size(), 8u);
}

// Regression: an island or solo-adventure push without its configuration
// emptied the list the cache had, silently.
TEST_F(CacheIslands, APushWithoutItsConfigurationKeepsTheListAndLogs) {
  auto kept = IslandOf("kept");
  // This update and the solo one below run while the configurations exist and give both lists
  // their three slots.
  cache.UpdateResourceIsland(0, kept);
  auto solo0 = std::make_shared<Model::PlayerSoloAdventureItem>();
  cache.UpdateSoloAdventure(0, solo0);
  // Pushes and logs are emptied here, so the counts at the end cover just the updates made without
  // a configuration.
  islandPushes.clear();
  device->ClearLogs();
  Model::ResourceIslandConfig::SetDefault(nullptr);
  Model::SoloAdventureConfig::SetDefault(nullptr);
  data.Clear();
  auto within = IslandOf("within");
  cache.UpdateResourceIsland(1, within);
  // The kept list still has three slots, so index 3 is refused although no configured count is
  // known.
  cache.UpdateResourceIsland(3, IslandOf("past"));
  auto solo2 = std::make_shared<Model::PlayerSoloAdventureItem>();
  cache.UpdateSoloAdventure(2, solo2);
  ASSERT_EQ(cache.ResourceIslandList().size(), 3u);
  EXPECT_EQ(cache.GetResourceIsland(0), kept);
  EXPECT_EQ(cache.GetResourceIsland(1), within) << "a slot the list has is still set";
  ASSERT_EQ(cache.Data()->SoloAdventureItems.size(), 3u);
  EXPECT_EQ(cache.Data()->SoloAdventureItems[0], solo0);
  EXPECT_EQ(cache.Data()->SoloAdventureItems[2], solo2);
  // The push is the one for slot 1; the refused index 3 raised none.
  EXPECT_EQ(islandPushes.size(), 1u);
  const auto warnings = Warnings();
  // Three updates ran without a configuration, two for islands and one for a solo adventure, and
  // each logs it once. The warning about the refused index has another text and is not counted.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("configuration missing") != std::string::npos; }),
            3);
}

TEST_F(CacheIslands, AnEqualRecordIsQuietOnlyWhenCompared) {
  auto r = IslandOf("r", 1, 2);
  cache.UpdateResourceIsland(0, r);
  // A separate object with equal fields, so the comparison has to go by value and not by pointer.
  auto same = IslandOf("r", 1, 2);
  cache.UpdateResourceIsland(0, same, true);
  EXPECT_EQ(islandPushes.size(), 1u);
  // The slot still holds the first object, not the equal one that was passed in.
  EXPECT_EQ(cache.GetResourceIsland(0), r);
  cache.UpdateResourceIsland(0, same, false);
  EXPECT_EQ(islandPushes.size(), 2u);
  // Slot 1 is empty and the record is not null, so the two differ and the update goes through even
  // with compare set.
  cache.UpdateResourceIsland(1, IslandOf("s"), true);
  EXPECT_EQ(islandPushes.size(), 3u);
  cache.UpdateResourceIsland(2, nullptr, true);  // an empty slot equals null
  EXPECT_EQ(islandPushes.size(), 3u);
}

TEST_F(CacheIslands, IslandLookupsSkipEmptySlots) {
  // Slot 0 stays empty, so the lookups meet a null before they reach a record. Player 11 is on
  // both islands, once on each side, to show that the lower slot wins.
  cache.UpdateResourceIsland(1, IslandOf("x", 11, 12));
  cache.UpdateResourceIsland(2, IslandOf("y", 13, 11));
  EXPECT_EQ(cache.GetResourceIsland("x"), cache.GetResourceIsland(1));
  EXPECT_EQ(cache.GetResourceIsland("nope"), nullptr);
  EXPECT_EQ(cache.GetIndexOfResourceIsland(std::int64_t{12}), 1) << "player B";
  EXPECT_EQ(cache.GetIndexOfResourceIsland(std::int64_t{13}), 2) << "player A";
  EXPECT_EQ(cache.GetIndexOfResourceIsland(std::int64_t{11}), 1) << "the first";
  EXPECT_EQ(cache.GetIndexOfResourceIsland(std::int64_t{99}), -1);
  EXPECT_EQ(cache.ResourceIslands().size(), 2u);
  EXPECT_EQ(cache.GetResourceIsland(-1), nullptr);
  EXPECT_EQ(cache.GetResourceIsland(3), nullptr);
}

TEST_F(CacheIslands, SoloAdventureSlotsAreSetAndReadWithoutEmpties) {
  std::vector<std::shared_ptr<P::SoloAdventureNotify>> told;
  auto listener = cache.SoloAdventureUpdated.AddListener(
      [&](const std::shared_ptr<P::SoloAdventureNotify>& p) { told.push_back(p); });
  auto item = std::make_shared<Model::PlayerSoloAdventureItem>();
  auto push = std::make_shared<P::SoloAdventureNotify>();
  push->Index = 1;
  push->Item = item;
  cache.UpdateSoloAdventure(push);
  // The listener writes to a local vector, so it is removed before a failing ASSERT could return
  // and end that vector's life.
  listener->Dispose();
  // The item sits in slot 1 between two empty slots, and comes back as the only element.
  EXPECT_EQ(cache.GetSoloAdventures(), (std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>>{item}));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]->Index, 1);
  EXPECT_EQ(told[0]->Item, item);
}

// ---- chests and game systems -------------------------------------------------

TEST_F(CacheIslands, TheTimerChestCountsOnTheCallersClock) {
  game->TimerChestHours = 4;
  const Vessa::DateTime now(2027, 1, 5, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);  // not the device's day
  struct Case {
    std::int64_t startHoursAgo;
    std::int64_t extraTicks;  // added to the start
    Vessa::TimeSpan rest;
    bool ready;
  };
  // The chest lasts 4 hours. The third and fourth rows mark the boundary: started exactly 4 hours
  // ago it is ready, and started one tick later it has one tick left and is not.
  const Case cases[] = {
      {5, 0, Vessa::TimeSpan(), true},
      {3, 0, Vessa::TimeSpan::FromHours(1), false},
      {4, 0, Vessa::TimeSpan(), true},
      {4, 1, Vessa::TimeSpan(1), false},
      {-1, 0, Vessa::TimeSpan::FromHours(5), false},  // a start in the future
  };
  for (const Case& c : cases) {
    cache.Data()->TimerChest->StartTime = now.AddHours(-c.startHoursAgo).AddTicks(c.extraTicks);
    EXPECT_EQ(cache.GetTimerChestRestTime(now), c.rest) << c.startHoursAgo;
    EXPECT_FALSE(cache.CanGetTimerChestReward(now)) << "RingCat is not open";
    // The system is opened after the first check and closed again at the end of the loop, so each
    // case shows that elapsed time alone does not give the reward.
    Open(GameSystemEnum::RingCat);
    EXPECT_EQ(cache.CanGetTimerChestReward(now), c.ready) << c.startHoursAgo;
    cache.Data()->OpenedGameSystem.clear();
  }
  // The hours are cut to 100,000,000, more than 11,000 years, so the rest time stays far above the
  // 1000 years compared here.
  game->TimerChestHours = INT_MAX;  // bad data: no overflow
  EXPECT_GT(cache.GetTimerChestRestTime(now), Vessa::TimeSpan::FromDays(365 * 1000));
}

TEST_F(CacheIslands, TheChallengeCatFollowsItsEntriesAndTheCharacterLevel) {
  const auto entry = [](int level, int star) {
    auto e = std::make_shared<Model::ChallengeCatConfig>();
    e->CharacterLevel = level;
    e->Star = star;
    return e;
  };
  EXPECT_EQ(cache.GetChallengeStarMax(), 0) << "no entries";
  EXPECT_EQ(cache.GetChallengeCatConfig(0), nullptr);
  Open(GameSystemEnum::ChallengeCat);
  EXPECT_FALSE(cache.CanGetChallengeChestReward());
  // With the player at level 9, the first and last entries are within reach and the middle one is
  // not.
  player->ChallengeCatConfigs = {entry(1, 5), entry(10, 7), entry(1, 9)};
  auto& chest = *cache.Data()->ChallengeChest;
  // Times is still 0, so the first entry applies and its 5 stars are the exact threshold; 4 below
  // is one short.
  chest.Value = 5;
  EXPECT_TRUE(cache.CanGetChallengeChestReward());
  chest.Value = 4;
  EXPECT_FALSE(cache.CanGetChallengeChestReward());
  chest.Times = 1;  // the next entry needs level 10, the player is 9
  // 100 stars are far more than the 7 this entry asks for, so the refusal can come only from the
  // level.
  chest.Value = 100;
  EXPECT_TRUE(cache.IsChallengeCatMaxReached());
  EXPECT_FALSE(cache.CanGetChallengeChestReward());
  // Three times equals the number of entries. The index clamps from 3 to 2, which gives the last
  // entry's 9 stars, while the chest counts as finished.
  chest.Times = 3;
  EXPECT_TRUE(cache.IsChallengeCatMaxReached());
  EXPECT_EQ(cache.GetChallengeStarMax(), 9) << "past the end: the last entry";
  // The offset is added to Times: 3 - 5 is -2, clamped to entry 0. INT_MAX on the next line goes
  // past the end and clamps to entry 2.
  EXPECT_EQ(cache.GetChallengeCatConfig(-5)->Star, 5);
  EXPECT_EQ(cache.GetChallengeCatConfig(INT_MAX)->Star, 9);
  // These two indexes are absolute, so Times at 3 plays no part: 1 is the middle entry, and -1
  // clamps to the first.
  EXPECT_EQ(cache.GetChallengeStarMax(1), 7);
  EXPECT_EQ(cache.GetChallengeStarMax(-1), 5);
}

TEST_F(CacheIslands, TheRingChestAndGameSystemsReadTheSave) {
  EXPECT_FALSE(cache.IsGameSystemOpened(GameSystemEnum::RingCat));
  // 10,000 is exactly the maximum, so this first refusal comes from the closed system. Once it is
  // open the same amount passes, and 9,999 does not.
  cache.Data()->Ring = 10'000;
  EXPECT_FALSE(cache.CanGetRingChestReward());
  Open(GameSystemEnum::RingCat);
  EXPECT_TRUE(cache.CanGetRingChestReward());
  cache.Data()->Ring = 9'999;
  EXPECT_FALSE(cache.CanGetRingChestReward());
  EXPECT_FALSE(cache.IsGameSystemOpened(GameSystemEnum::Guild));
  // This cache never received a save. The answers have to be false without reading through the
  // null save.
  GameDataCache empty;
  EXPECT_FALSE(empty.IsGameSystemOpened(GameSystemEnum::RingCat));
  EXPECT_FALSE(empty.CanGetRingChestReward());
  EXPECT_FALSE(empty.CanGetChallengeChestReward());
}

// ---- guild -------------------------------------------------------------------

TEST_F(CacheIslands, JoiningAndLeavingAGuildTellInOrder) {
  // Both listeners write to one list, so it records the order across the two events and not just
  // within each.
  std::vector<std::string> heard;
  auto guild = cache.GuildDataUpdated.AddListener([&](const std::shared_ptr<P::GuildDataNotify>& p) {
    heard.push_back(p->Guild ? "guild " + p->Guild->Id.value_or("-") : "guild none");
  });
  auto mine = cache.PlayerGuildDataUpdated.AddListener([&](const std::shared_ptr<P::PlayerGuildDataNotify>& p) {
    heard.push_back("player guild " + p->Data->GuildId.value_or("none"));
  });
  auto me = Member(7, GuildMemberTitle::Manager);
  auto g = GuildWith({Member(3, GuildMemberTitle::Captain), me});
  cache.UpdateGuild(g);
  EXPECT_EQ(cache.Guild(), g);
  EXPECT_EQ(cache.MyGuildMember(), me);
  EXPECT_EQ(cache.Data()->Guild->GuildId, "G1");
  EXPECT_TRUE(cache.IsMyGuild(Vessa::NullableString("G1")));
  EXPECT_EQ(me->PlayerName, std::nullopt) << "joining does not fill the member entry";
  // Set by hand so that the reset on leaving has something to clear and something to leave alone.
  cache.Data()->Guild->ChallengePoint = 30;
  cache.Data()->Guild->ChallengeClaimable = true;
  // A push with no Guild is how leaving arrives.
  auto push = std::make_shared<P::GuildDataNotify>();
  cache.UpdateGuild(push);
  // Joining gives one event. Leaving gives two, and by the second the id in the player's record is
  // already cleared.
  EXPECT_EQ(heard, (std::vector<std::string>{"guild G1", "guild none", "player guild none"}));
  EXPECT_EQ(cache.Guild(), nullptr);
  EXPECT_EQ(cache.MyGuildMember(), nullptr);
  EXPECT_EQ(cache.Data()->Guild->ChallengePoint, 0);
  EXPECT_TRUE(cache.Data()->Guild->ChallengeClaimable) << "the claimable flags stay";
  EXPECT_FALSE(cache.IsMyGuild(Vessa::NullableString("G1")));
  guild->Dispose();
  mine->Dispose();
}

TEST_F(CacheIslands, AnotherAccountsSaveLeavesNoGuildAnswering) {
  cache.UpdateGuild(GuildWith({Member(7, GuildMemberTitle::Captain), Member(4, GuildMemberTitle::Member)}));
  cache.RebuildGameDataCache();
  EXPECT_NE(cache.Guild(), nullptr) << "the same save keeps its guild";
  auto other = std::make_shared<Model::GameData>();
  // The owner's id changes from 7 to 8, and that is what makes the cache let go of the guild.
  other->Id = 8;
  cache.SetData(other);
  EXPECT_EQ(cache.Guild(), nullptr);
  EXPECT_EQ(cache.MyGuildMember(), nullptr);
  // Member 4 could be kicked a moment ago; with no guild the answer is a plain false.
  EXPECT_FALSE(cache.CanKickGuildMember(4));
}

// Regression: every reconnection (a new save of the same player) dropped the
// guild, and no guild event said so.
TEST_F(CacheIslands, AReconnectionKeepsTheGuild) {
  const auto guild = GuildWith({Member(7, GuildMemberTitle::Captain), Member(4, GuildMemberTitle::Member)});
  cache.UpdateGuild(guild);
  const auto mine = cache.MyGuildMember();
  ASSERT_NE(mine, nullptr);
  // A different save object with the same player id. Its own guild record is not filled in here,
  // so the guild has to survive in the cache.
  auto again = std::make_shared<Model::GameData>();
  again->Id = 7;
  cache.SetData(again);
  EXPECT_EQ(cache.Guild(), guild);
  EXPECT_EQ(cache.MyGuildMember(), mine);
  EXPECT_TRUE(cache.IsMyGuild(guild->Id));
  EXPECT_TRUE(cache.CanKickGuildMember(4));
}

TEST_F(CacheIslands, PlayerGuildDataFillsMyMemberEntry) {
  auto me = Member(7, GuildMemberTitle::Member);
  // Contribution has no counterpart in the save, so filling the entry must leave the 40 as it is.
  me->Contribution = 40;
  cache.UpdateGuild(GuildWith({me}));
  auto record = std::make_shared<Model::PlayerGuildData>();
  auto push = std::make_shared<P::PlayerGuildDataNotify>();
  push->Data = record;
  cache.UpdatePlayerGuildData(push);
  // The cache holds the very record from the push, not a copy. The values checked below come from
  // the save and the public id set in SetUp.
  EXPECT_EQ(cache.Data()->Guild, record);
  EXPECT_EQ(me->PubId, "pub-7");
  EXPECT_EQ(me->PlayerName, "Me");
  EXPECT_EQ(me->CharacterLevel, 9);
  EXPECT_EQ(me->Rank, 1200);
  EXPECT_EQ(me->Contribution, 40);
  cache.UpdatePlayerGuildData(std::make_shared<P::PlayerGuildDataNotify>());  // null data: nothing
  EXPECT_EQ(cache.Data()->Guild, record);
}

TEST_F(CacheIslands, TitleChecksCompareMyTitleWithTheMembers) {
  // The player is a ViceCaptain, with one member above, one of equal title and two below.
  auto g = GuildWith({Member(7, GuildMemberTitle::ViceCaptain), Member(1, GuildMemberTitle::Captain),
                      Member(2, GuildMemberTitle::ViceCaptain), Member(3, GuildMemberTitle::Manager),
                      Member(4, GuildMemberTitle::Member)});
  EXPECT_FALSE(cache.CanKickGuildMember(4)) << "outside a guild";
  cache.UpdateGuild(g);
  struct Case {
    std::int64_t member;
    bool kick, retitle;
  };
  // Both rights hold only towards the lower titles, 3 and 4. Member 7 is the player, whose title
  // equals itself, and 99 is not in the guild.
  const Case cases[] = {{1, false, false}, {2, false, false}, {3, true, true}, {4, true, true}, {7, false, false}, {99, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(cache.CanKickGuildMember(c.member), c.kick) << c.member;
    EXPECT_EQ(cache.CanChangeGuildMemberTitle(c.member), c.retitle) << c.member;
  }
  // The new list has the target but not the player. The entry from the previous guild must not go
  // on answering.
  cache.UpdateGuild(GuildWith({Member(4, GuildMemberTitle::Member)}));
  EXPECT_EQ(cache.MyGuildMember(), nullptr) << "the list lacks the player";
  EXPECT_FALSE(cache.CanKickGuildMember(4));
}

TEST_F(CacheIslands, CardAllowancesNeedAGuildAndTimesLeft) {
  // UpdateGuild keeps the same save object, so this reference stays valid through the whole test.
  auto& d = *cache.Data();
  EXPECT_FALSE(cache.CanGuildRequestCard()) << "outside a guild";
  EXPECT_FALSE(cache.CanGuildSupplyCard());
  // A guild without any member entry is enough: the allowances ask for the guild, not for the
  // player's place in it.
  cache.UpdateGuild(GuildWith({}));
  EXPECT_TRUE(cache.CanGuildRequestCard());
  d.GuildCardRequestTimes = 2;
  EXPECT_FALSE(cache.CanGuildRequestCard());
  // Two is the request limit but one below the supply limit of 3, so the two counters are shown to
  // be separate.
  d.GuildCardSupplyTimes = 2;
  EXPECT_TRUE(cache.CanGuildSupplyCard());
  d.GuildCardSupplyTimes = 3;
  EXPECT_FALSE(cache.CanGuildSupplyCard());
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
