// The seasoned player's world on the game server: its resource islands
// (moved to its first login, the first one defending) and the requests of a
// guild member about the served guild, against the guild's record as
// GetGuildData answers it afterwards.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/battle/finish_level_info.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_records.h"
#include "model/guild/map_record.h"
#include "model/player/guild_membership.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/social_messages.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

constexpr std::int64_t SeasonedWorldBasil = 5000000801;  // a Member of the sample guild
constexpr std::int64_t SeasonedWorldCaptain = 5000000777;
// The level of the sample guild's running adventure (its Normal one).
constexpr const char* SampleAdventureLevel = "GA.2";

class SeasonedWorld : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    ASSERT_TRUE(samples.SeasonedPlayer);
    seasonedId = samples.SeasonedPlayer->Id;
    ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, seasonedId));
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
    const auto account = DeviceLogin(SeasonedDeviceCode);
    ASSERT_TRUE(account);
    entered = GameLogIn(sender, *account);
    ASSERT_TRUE(entered->Ok()) << entered->Status;
  }

  std::string GuildDataOf(const char* id) {
    auto r = std::make_shared<GetGuildData>();
    r->GuildId = id;
    const auto o = Await(sender.SendGetGuildData(r, Default, 1));
    if (!o->Ok()) return o->Status;
    std::string s = "ok";
    for (const auto& m : o->Result->Guild->Members)
      s += " " + std::to_string(m->Id % 1000) + ":" + std::to_string(static_cast<int>(m->Title));
    return s;
  }
  std::string Claim(const char* island) {
    auto r = std::make_shared<ClaimResIsland>();
    r->Id = island;
    const auto o = Await(sender.SendClaimResIsland(r, Default, 1));
    if (!o->Ok()) return o->Status;
    return "ok " + std::to_string(o->Result->Reward->Gold) + "g" + std::to_string(o->Result->Reward->Ring) + "r";
  }

  std::int64_t seasonedId = 0;
  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<Outcome<GameLoginResult>> entered;
};

TEST_F(SeasonedWorld, TheIslandsComeWithTheLoginAndOnlyAHeldDefenceIsClaimedInItsWindow) {
  const auto now = entered->Result->ServerTime;
  const auto& islands = entered->Result->ResourceIslands;
  ASSERT_EQ(islands.size(), 2u);
  EXPECT_TRUE(islands[0]->GetIsDefending(seasonedId, now)) << "the first island is in its defend phase";
  EXPECT_EQ(islands[0]->GetOpponentId(seasonedId), SeasonedWorldCaptain);
  EXPECT_TRUE(islands[1]->CanChallenge(seasonedId, now)) << "the second is the player's attack";

  struct Case {
    const char* Name;
    std::int64_t HoursLater;
    const char* Island;
    std::string Answer;
  };
  const Case cases[] = {
      {"a defence still running", 0, "island-sp-1", "ResourceIslandDefending"},
      {"an island the player attacks", 0, "island-sp-2", "NotAllowed"},
      {"an island of no battle", 0, "island-x", "ResourceIslandNotExists"},
      {"an island of no id", 0, "", "RequestIsInvalid"},
      // The defence ends 26:03:04 after the reference; the claim closes 12
      // hours later. No reward table is handed to this server: nothing paid.
      {"a held defence in its claim window", 27, "island-sp-1", "ok 0g0r"},
      {"the same island again", 27, "island-sp-1", "ResourceIslandNotExists"},
  };
  const auto start = serverTicks.load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverTicks.store(start + Vessa::TimeSpan::FromHours(c.HoursLater).Ticks);
    EXPECT_EQ(Claim(c.Island), c.Answer);
  }
}

// The client builds its battle history from the login answer's own list,
// not from the save: the sample's three notifications must travel with it,
// in the save's order.
TEST_F(SeasonedWorld, TheBattleNotificationsComeWithTheLogin) {
  const auto& saved = samples.SeasonedPlayer->BattleNotifyItems;
  const auto& sent = entered->Result->BattleNotifyItems;
  ASSERT_EQ(saved.size(), 3u) << "the sample holds three notifications";
  ASSERT_EQ(sent.size(), saved.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(sent[i]);
    EXPECT_EQ(sent[i]->BattleType, saved[i]->BattleType);
    EXPECT_EQ(sent[i]->Level, saved[i]->Level);
    EXPECT_EQ(sent[i]->GoldMod, saved[i]->GoldMod);
    EXPECT_EQ(sent[i]->StorageId, saved[i]->StorageId);
  }
}

TEST_F(SeasonedWorld, AClaimPastTheWindowIsRefused) {
  serverTicks.store(serverTicks.load() + Vessa::TimeSpan::FromHours(40).Ticks);
  EXPECT_EQ(Claim("island-sp-1"), "ResourceIslandTimeUp");
}

// The seasoned player is the guild's Manager: a Manager removes a Member,
// changes no title and edits nothing; each refusal leaves the record as
// GetGuildData showed it. The members print as "<id mod 1000>:<title>".
TEST_F(SeasonedWorld, AMembersRequestsChangeTheServedGuildByTheTitleRules) {
  const std::string whole = "ok 777:3 1:1 801:0";
  EXPECT_EQ(GuildDataOf("guild-loopback"), whole);
  EXPECT_EQ(GuildDataOf("guild-sample-3"), "ok 100:3 101:2 102:1") << "another guild's whole record";
  EXPECT_EQ(GuildDataOf("guild-x"), "GuildNotFound");

  auto kick = [&](std::int64_t id) {
    auto r = std::make_shared<KickGuildMember>();
    r->MemberId = id;
    const auto o = Await(sender.SendKickGuildMember(r, Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  auto title = [&](std::int64_t id, GuildModel::GuildMemberTitle t) {
    auto r = std::make_shared<ChangeGuildMemberTitle>();
    r->MemberId = id;
    r->Title = t;
    const auto o = Await(sender.SendChangeGuildMemberTitle(r, Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  auto edit = [&] {
    auto r = std::make_shared<EditGuild>();
    r->Description = "mine now";
    const auto o = Await(sender.SendEditGuild(r, Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  using T = GuildModel::GuildMemberTitle;
  struct Case {
    const char* Name;
    std::function<std::string()> Send;
    std::string Answer;
    std::string Guild;  // the record afterwards
  };
  const Case cases[] = {
      {"the captain kicked by a manager", [&] { return kick(SeasonedWorldCaptain); }, "InsufficientGuildTitle", whole},
      {"a title changed by a manager", [&] { return title(SeasonedWorldBasil, T::Manager); }, "InsufficientGuildTitle",
       whole},
      {"a hostile title", [&] { return title(SeasonedWorldBasil, static_cast<T>(9)); }, "RequestIsInvalid", whole},
      {"the guild edited by a manager", edit, "InsufficientGuildTitle", whole},
      {"a player who is no member kicked", [&] { return kick(42); }, "DataNotFound", whole},
      {"a member kicked by a manager", [&] { return kick(SeasonedWorldBasil); }, "ok", "ok 777:3 1:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Send(), c.Answer);
    EXPECT_EQ(GuildDataOf("guild-loopback"), c.Guild);
  }
  const auto code = Await(sender.SendGetGuildInvitationCode(std::make_shared<GetGuildInvitationCode>(), Default, 1));
  ASSERT_TRUE(code->Ok()) << code->Status;
  EXPECT_EQ(code->Result->Code.value_or("").rfind("G-", 0), 0u);
  EXPECT_EQ(Await(sender.SendGetGuildInvitationCode(std::make_shared<GetGuildInvitationCode>(), Default, 1))
                ->Result->Code,
            code->Result->Code)
      << "the same code for the same guild and inviter";
}

// A member row of a guild opens that member's card: the profile comes from
// the second sample player where it is that player, else from the member
// record of the guild that lists the player, with its guild standing.
TEST_F(SeasonedWorld, AGuildMembersProfileIsAnsweredFromTheGuildThatListsIt) {
  auto profile = [&](std::int64_t id) {
    auto r = std::make_shared<GetPlayerPublicInfo>();
    r->PlayerId = id;
    const auto o = Await(sender.SendGetPlayerPublicInfo(r, Default, 1));
    if (!o->Ok()) return o->Status;
    const auto& i = o->Result->Info;
    if (!i) return std::string("none");
    return i->PlayerName.value_or("") + " " + i->PlayerPubId.value_or("") + " lv" + std::to_string(i->CharacterLevel) +
           " r" + std::to_string(i->BattleRank) + " " + i->GuildId.value_or("") + ":" +
           std::to_string(static_cast<int>(i->GuildTitle)) + " c" + std::to_string(i->GuildContribution);
  };
  struct Case {
    const char* Name;
    std::int64_t Id;
    std::string Profile;
  };
  const Case cases[] = {
      {"a Member of the served guild", SeasonedWorldBasil, "Basil Bold P5000000801 lv9 r880 guild-loopback:0 c90"},
      {"the second sample player", SeasonedWorldCaptain, "Pepper Rival P5000000777 lv12 r610 guild-loopback:3 c310"},
      {"a member of another guild", 6000000101, "Udon Ida P6000000101 lv7 r430 guild-sample-3:2 c80"},
      {"a player no guild lists", 42, "none"},
      {"no player", 0, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(profile(c.Id), c.Profile);
  }
}

// Basil's request on the sample board: 6 Tide cards, 2 given by the
// captain; the seasoned player holds spare ones and fills the rest once.
TEST_F(SeasonedWorld, TheSeasonedPlayerSuppliesTheBoardsCardRequestOnce) {
  auto supply = [&] {
    auto r = std::make_shared<GuildSupplyCard>();
    r->CardRequestId = "CR-sample-1";
    const auto o = Await(sender.SendGuildSupplyCard(r, Default, 1));
    return o->Ok() ? "ok " + std::to_string(o->Result->CardNumSupply) + " " +
                         std::to_string(o->Result->GuildCardSupplyTimes)
                   : o->Status;
  };
  std::int32_t held = 0;
  for (const auto& p : samples.SeasonedPlayer->Pets)
    if (p && p->Pet == "Tide") held = p->CardNum;
  ASSERT_GE(held, 4);
  EXPECT_EQ(supply(), "ok 6 1") << "the four missing, no share configured";
  EXPECT_EQ(supply(), "NotAllowed") << "once a player";
  std::int32_t after = -1;
  const auto saved = game->SaveOf(seasonedId);
  ASSERT_TRUE(saved);
  for (const auto& p : saved->Pets)
    if (p && p->Pet == "Tide") after = p->CardNum;
  EXPECT_EQ(after, held - 4);
}

// The sample guild's adventure runs from 30 December to 2 January and its
// claims end on the 3rd; the seasoned player has not played it.
TEST_F(SeasonedWorld, AnAdventureStartsOnlyOnceTheLastOnesClaimsEnd) {
  auto start = [&](Model::LevelDifficulty d) {
    auto r = std::make_shared<StartGuildAdventure>();
    r->Difficulty = d;
    const auto o = Await(sender.SendStartGuildAdventure(r, Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  auto claim = [&] {
    const auto o = Await(sender.SendClaimGuildAdventureReward(std::make_shared<ClaimGuildAdventureReward>(), Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  using D = Model::LevelDifficulty;
  const auto afterClaims = DateTime(2027, 1, 3, 9, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks();
  struct Case {
    const char* Name;
    std::int64_t At;  // server ticks; 0: the fixture's
    std::function<std::string()> Send;
    std::string Answer;
  };
  const Case cases[] = {
      {"a claim of an adventure the player has not played", 0, claim, "DataNotFound"},
      {"a start while one runs", 0, [&] { return start(D::Normal); }, "ConditionInvalid"},
      {"a start of the difficulty no client sends", afterClaims, [&] { return start(D::VeryHard); }, "RequestIsInvalid"},
      {"a start once the claims ended", afterClaims, [&] { return start(D::Hard); }, "ok"},
      {"a second start at once", afterClaims, [&] { return start(D::Easy); }, "ConditionInvalid"},
  };
  const auto fixture = serverTicks.load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverTicks.store(c.At != 0 ? c.At : fixture);
    EXPECT_EQ(c.Send(), c.Answer);
  }
  auto r = std::make_shared<GetGuildData>();
  r->GuildId = "guild-loopback";
  const auto data = Await(sender.SendGetGuildData(r, Default, 1));
  ASSERT_TRUE(data->Ok());
  ASSERT_TRUE(data->Result->Guild->GuildAdventure);
  EXPECT_EQ(data->Result->Guild->GuildAdventure->Difficulty, D::Hard);
  EXPECT_TRUE(data->Result->Guild->GuildAdventure->Players.empty()) << "a new adventure has no plays yet";
}

// A started adventure is what a member's battle and the guild page read: its
// board with every tower standing and a seed, the last one's level and
// defenders (at the difficulty's card level), pushed in the guild record
// before the answer, so the panel the answer redraws finds it running.
TEST_F(SeasonedWorld, AStartedAdventureHasItsBoardAndComesInAGuildPushBeforeTheAnswer) {
  GameRules rules;
  rules.GuildAdventure = std::make_shared<GuildModel::GuildAdventureConfig>();
  rules.GuildAdventure->ConfigHard = std::make_shared<GuildModel::GuildAdventureDifficultyConfig>();
  rules.GuildAdventure->ConfigHard->CardLevel = 6;
  rules.GuildAdventure->MemberCanStart = true;
  game->SetRules(rules);
  std::vector<std::string> events;
  std::shared_ptr<GuildModel::GuildAdventureInfo> pushed;
  const auto handle = sender.GuildDataNotifyNotify.Add([&](const std::shared_ptr<GuildDataNotify>& n) {
    events.push_back("push");
    pushed = n && n->Guild ? n->Guild->GuildAdventure : nullptr;
  });
  const auto at = DateTime(2027, 1, 3, 9, 0, 0, 0, Vessa::DateTimeKind::Utc);
  serverTicks.store(at.Ticks());
  auto r = std::make_shared<StartGuildAdventure>();
  r->Difficulty = Model::LevelDifficulty::Hard;
  const auto o = Await(sender.SendStartGuildAdventure(r, Default, 1));
  events.push_back(o->Ok() ? "answer" : o->Status);
  handle->Dispose();
  EXPECT_EQ(events, (std::vector<std::string>{"push", "answer"}));
  ASSERT_TRUE(pushed && pushed->Record);
  EXPECT_EQ(pushed->Level, SampleAdventureLevel) << "without adventure levels, the last one's level";
  EXPECT_EQ(pushed->Difficulty, Model::LevelDifficulty::Hard);
  EXPECT_EQ(pushed->Record->TowerTotal, 32);
  EXPECT_EQ(pushed->Record->TowerRest, 32);
  EXPECT_FALSE(pushed->Record->Win);
  EXPECT_EQ(pushed->Record->GetRate(), 0.0f);
  EXPECT_NE(pushed->Record->Seed, 7301) << "a board of its own, not the last one's";
  std::vector<std::string> defenders;
  for (const auto& p : pushed->Pets) defenders.push_back(p->Pet.value_or("-") + ":" + std::to_string(p->Level));
  EXPECT_EQ(defenders, (std::vector<std::string>{"Tide:6", "Brine:6"}));
  EXPECT_TRUE(pushed->Players.empty());
  EXPECT_EQ(pushed->GetStatus(at, seasonedId, GuildModel::GuildMemberTitle::Member),
            GuildModel::GuildAdventurePlayerStatus::Started)
      << "the starter's panel offers the entry";

  // The stored record is the pushed one, and a member's battle is played on
  // it: the entry takes the turn on the new board.
  auto g = std::make_shared<GetGuildData>();
  g->GuildId = "guild-loopback";
  const auto data = Await(sender.SendGetGuildData(g, Default, 1));
  ASSERT_TRUE(data->Ok());
  ASSERT_TRUE(data->Result->Guild->GuildAdventure && data->Result->Guild->GuildAdventure->Record);
  EXPECT_EQ(data->Result->Guild->GuildAdventure->Record->Seed, pushed->Record->Seed);
  const auto entry = Await(sender.SendEnterGuildAdventure(std::make_shared<EnterGuildAdventure>(), Default, 1));
  EXPECT_TRUE(entry->Ok()) << entry->Status;
}


// A new adventure is played on a level of the difficulty asked, its board
// with as many towers as the level has: a difficulty's only level, or one of
// several drawn by the starter's generator; a level without its own count
// takes the difficulty's.
TEST_F(SeasonedWorld, ANewAdventureIsPlayedOnALevelOfTheDifficultyAsked) {
  using D = Model::LevelDifficulty;
  GameRules rules;
  rules.GuildAdventure = std::make_shared<GuildModel::GuildAdventureConfig>();
  rules.GuildAdventure->MemberCanStart = true;
  rules.AdventureLevels[D::Easy] = {{"Easy.1", 12}};
  rules.AdventureLevels[D::Normal] = {{"Normal.1", 20}, {"Normal.2", 22}};
  rules.AdventureLevels[D::Hard] = {{"Hard.1", 0}};
  rules.AdventureLevels[D::VeryHard] = {{"VeryHard.1", 50}};
  game->SetRules(rules);
  struct Case {
    const char* Name;
    D Difficulty;
    std::map<std::string, std::int32_t> Towers;  // the levels it may be played on, each with its board's towers
  };
  const Case cases[] = {
      {"Easy: its one level", D::Easy, {{"Easy.1", 12}}},
      {"Normal: one of its two", D::Normal, {{"Normal.1", 20}, {"Normal.2", 22}}},
      {"Hard: the difficulty's towers", D::Hard, {{"Hard.1", 32}}},
  };
  // Each start once the last adventure's claims have ended.
  auto at = DateTime(2027, 1, 3, 9, 0, 0, 0, Vessa::DateTimeKind::Utc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    serverTicks.store(at.Ticks());
    at = at.AddDays(5);
    auto r = std::make_shared<StartGuildAdventure>();
    r->Difficulty = c.Difficulty;
    const auto o = Await(sender.SendStartGuildAdventure(r, Default, 1));
    ASSERT_TRUE(o->Ok()) << o->Status;
    auto g = std::make_shared<GetGuildData>();
    g->GuildId = "guild-loopback";
    const auto data = Await(sender.SendGetGuildData(g, Default, 1));
    ASSERT_TRUE(data->Ok());
    const auto& adventure = data->Result->Guild->GuildAdventure;
    ASSERT_TRUE(adventure && adventure->Record && adventure->Level);
    EXPECT_EQ(adventure->Difficulty, c.Difficulty);
    const auto level = c.Towers.find(*adventure->Level);
    ASSERT_NE(level, c.Towers.end()) << *adventure->Level;
    EXPECT_EQ(adventure->Record->TowerTotal, level->second);
    EXPECT_EQ(adventure->Record->TowerRest, level->second);
  }
}

// The sample adventure runs from 30 December to 2 January; 9 of its 24
// towers are down, by the captain (6) and Basil (3). The seasoned player
// enters once, one member at a time, and the finish of that play records
// its towers and score on the guild's record, which each change pushes.
// The adventure prints as "rest <towers left>[ won] turn <player id mod
// 1000> | <id mod 1000>:<towers>/<score>[ done][ winner] ...".
TEST_F(SeasonedWorld, AMembersPlayOfTheAdventureIsEnteredOnceAndItsFinishRecordsTheTowers) {
  std::vector<std::string> pushes;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
  handles.push_back(sender.GuildDataNotifyNotify.Add([&](const std::shared_ptr<GuildDataNotify>& n) {
    const auto& a = n && n->Guild ? n->Guild->GuildAdventure : nullptr;
    pushes.push_back("guild:" + (a ? std::to_string(a->Players.size()) + " plays" : std::string("none")));
  }));
  handles.push_back(sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  }));
  auto adventure = [&] {
    auto r = std::make_shared<GetGuildData>();
    r->GuildId = "guild-loopback";
    const auto o = Await(sender.SendGetGuildData(r, Default, 1));
    if (!o->Ok() || !o->Result->Guild || !o->Result->Guild->GuildAdventure) return std::string("none");
    const auto& a = *o->Result->Guild->GuildAdventure;
    std::string s = "rest " + (a.Record ? std::to_string(a.Record->TowerRest) + (a.Record->Win ? " won" : "") : "-");
    s += " turn " + std::to_string(a.CurrentPlayerId % 1000) + " |";
    for (const auto& p : a.Players)
      s += " " + std::to_string(p->PlayerId % 1000) + ":" + std::to_string(p->TowerCount) + "/" +
           std::to_string(p->Score) + (p->IsFinished ? " done" : "") + (p->IsFinalWinner ? " winner" : "");
    return s;
  };
  auto enter = [&] {
    const auto o = Await(sender.SendEnterGuildAdventure(std::make_shared<EnterGuildAdventure>(), Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  };
  auto finish = [&](const char* level, std::int32_t score, std::int32_t towers, std::int32_t left, bool cleared) {
    auto r = std::make_shared<FinishGuildAdventure>();
    if (level != nullptr) {
      r->Info = std::make_shared<Model::FinishLevelInfo>();
      r->Info->LevelKey = level;
      r->Info->Score = score;
      r->Info->TargetCleared = true;
      r->Info->TowerCount = towers;
      r->Info->TargetRests = left;
      r->Info->TowerCleared = cleared;
    }
    const auto o = Await(sender.SendFinishGuildAdventure(r, Default, 1));
    if (!o->Ok()) return o->Status;
    const bool empty = o->Result->Rewards && o->Result->Rewards->Gold == 0 && o->Result->Rewards->Cards.empty();
    return "ok " + std::to_string(o->Result->Star) + (empty ? " no rewards" : " rewards");
  };
  auto vitality = [&] { return game->SaveOf(seasonedId)->Vitality; };
  const std::string before = "rest 15 turn 0 | 777:6/820 done 801:3/410 done";
  const std::string entered = "rest 15 turn 1 | 777:6/820 done 801:3/410 done 1:0/0";
  const std::string finished = "rest 10 turn 0 | 777:6/820 done 801:3/410 done 1:5/900 done";
  const auto running = DateTime(2026, 12, 31, 10, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks();
  const auto afterEnd = DateTime(2027, 1, 2, 9, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks();
  const std::int32_t held = vitality();
  struct Case {
    const char* Name;
    std::int64_t At;  // server ticks; 0: the fixture's (before the start)
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::string Adventure;  // GetGuildData's record afterwards
    std::int32_t VitalityTaken;
  };
  const Case cases[] = {
      {"an entry before the adventure starts", 0, enter, "OutOfTime", {}, before, 0},
      {"an entry after it ended", afterEnd, enter, "OutOfTime", {}, before, 0},
      {"a finish without an entry", running, [&] { return finish(SampleAdventureLevel, 900, 15, 10, false); }, "LevelNotStarted", {},
       before, 0},
      {"an entry", running, enter, "ok", {"currency:2=" + std::to_string(held - 1), "guild:3 plays"}, entered, 1},
      {"a second entry during the play", running, enter, "GuildMemberInAction", {}, entered, 1},
      {"a finish without an outcome", running, [&] { return finish(nullptr, 0, 0, 0, false); }, "RequestIsInvalid",
       {}, entered, 1},
      {"a finish of another level", running, [&] { return finish("L.2", 900, 15, 10, false); }, "RequestIsInvalid",
       {}, entered, 1},
      {"the finish: 5 of the 15 towers down", running, [&] { return finish(SampleAdventureLevel, 900, 15, 10, false); },
       "ok 1 no rewards", {"guild:3 plays"}, finished, 1},
      {"the same finish again", running, [&] { return finish(SampleAdventureLevel, 900, 15, 10, false); }, "LevelNotStarted", {},
       finished, 1},
      {"a second entry after the play", running, enter, "TimesLimitExceeded", {}, finished, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverTicks.store(c.At != 0 ? c.At : DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks());
    pushes.clear();
    EXPECT_EQ(c.Send(), c.Answer);
    EXPECT_EQ(pushes, c.Pushes);
    EXPECT_EQ(adventure(), c.Adventure);
    EXPECT_EQ(vitality(), held - c.VitalityTaken);
  }
  for (const auto& h : handles) h->Dispose();
}

// The turn ends the battle's time and its report's after the entry (330
// seconds without a configuration); the play that brings the last tower
// down wins the board.
class SeasonedAdventurePlay : public SeasonedWorld {
protected:
  void SetUp() override {
    SeasonedWorld::SetUp();
    serverTicks.store(DateTime(2026, 12, 31, 10, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks());
    const auto o = Await(sender.SendEnterGuildAdventure(std::make_shared<EnterGuildAdventure>(), Default, 1));
    ASSERT_TRUE(o->Ok()) << o->Status;
  }
  std::string Finish(std::int32_t towers, bool cleared) {
    auto r = std::make_shared<FinishGuildAdventure>();
    r->Info = std::make_shared<Model::FinishLevelInfo>();
    r->Info->LevelKey = SampleAdventureLevel;
    r->Info->Score = 1200;
    r->Info->TargetCleared = true;
    r->Info->TowerCount = towers;
    r->Info->TowerCleared = cleared;
    const auto o = Await(sender.SendFinishGuildAdventure(r, Default, 1));
    return o->Ok() ? std::string("ok") : o->Status;
  }
  std::shared_ptr<GuildModel::GuildAdventureInfo> Adventure() {
    auto r = std::make_shared<GetGuildData>();
    r->GuildId = "guild-loopback";
    const auto o = Await(sender.SendGetGuildData(r, Default, 1));
    return o->Ok() && o->Result->Guild ? o->Result->Guild->GuildAdventure : nullptr;
  }
};

// Only a won play brings towers down; a loss or a given-up play reported all
// the same ends the play and its turn, and the push carries the board as it
// was. 15 towers stand; the play's board starts with all of them.
struct AdventureFinishCase {
  const char* Name;
  bool TargetCleared;
  bool Cancelled;
  std::int32_t Star;
  std::int32_t Rest;    // the board's towers afterwards, in the push and the record
  std::int32_t Towers;  // the play's
};

void PrintTo(const AdventureFinishCase& c, std::ostream* os) { *os << c.Name; }

class SeasonedAdventureFinish : public SeasonedAdventurePlay,
                                public ::testing::WithParamInterface<AdventureFinishCase> {};

TEST_P(SeasonedAdventureFinish, OnlyAWonPlayAdvancesTheBoard) {
  const auto& c = GetParam();
  std::vector<std::int32_t> pushedRest;
  const auto handle = sender.GuildDataNotifyNotify.Add([&](const std::shared_ptr<GuildDataNotify>& n) {
    const auto& a = n && n->Guild ? n->Guild->GuildAdventure : nullptr;
    pushedRest.push_back(a && a->Record ? a->Record->TowerRest : -1);
  });
  auto r = std::make_shared<FinishGuildAdventure>();
  r->Info = std::make_shared<Model::FinishLevelInfo>();
  r->Info->LevelKey = SampleAdventureLevel;
  r->Info->Score = 1200;
  r->Info->TargetCleared = c.TargetCleared;
  r->Info->Cancelled = c.Cancelled;
  r->Info->TowerCount = 15;
  r->Info->TargetRests = 10;
  const auto o = Await(sender.SendFinishGuildAdventure(r, Default, 1));
  handle->Dispose();
  ASSERT_TRUE(o->Ok()) << o->Status;
  EXPECT_EQ(o->Result->Star, c.Star);
  EXPECT_EQ(pushedRest, std::vector<std::int32_t>{c.Rest});
  const auto a = Adventure();
  ASSERT_TRUE(a && a->Record);
  EXPECT_EQ(a->Record->TowerRest, c.Rest);
  EXPECT_FALSE(a->Record->Win);
  const auto mine = a->GetPlayer(seasonedId);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->IsFinished);
  EXPECT_EQ(mine->TowerCount, c.Towers);
  EXPECT_EQ(a->CurrentPlayerId, 0) << "the turn is over either way";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SeasonedAdventureFinish,
                         ::testing::Values(AdventureFinishCase{"AWinThatBroughtFiveDown", true, false, 1, 10, 5},
                                           AdventureFinishCase{"ALoss", false, false, 0, 15, 0},
                                           AdventureFinishCase{"AGivenUpPlay", true, true, 0, 15, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SeasonedAdventurePlay, TheLastTowersWinTheBoard) {
  ASSERT_EQ(Finish(15, true), "ok");
  const auto a = Adventure();
  ASSERT_TRUE(a && a->Record);
  EXPECT_EQ(a->Record->TowerRest, 0);
  EXPECT_TRUE(a->Record->Win);
  const auto mine = a->GetPlayer(seasonedId);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->TowerCount, 15);
  EXPECT_TRUE(mine->IsFinalWinner);
  EXPECT_FALSE(a->GetPlayer(SeasonedWorldCaptain)->IsFinalWinner);
  const auto again = Await(sender.SendEnterGuildAdventure(std::make_shared<EnterGuildAdventure>(), Default, 1));
  EXPECT_EQ(again->Status, "ConditionInvalid") << "a won board is not entered";
}

// A won board's reward is claimed once by every member who entered the
// adventure, from the win on (while the adventure still runs, as the panel
// offers it then) until the next adventure may start; the claimed mark comes
// in a guild push before the answer, and the save gains the reward once. The
// captain's play of the sample is done; the seasoned player's runs until its
// finish brings the last 15 towers down. A Normal adventure pays 50 gold, 3
// gems and 7 rings here.
TEST_F(SeasonedAdventurePlay, AWonBoardsRewardIsClaimedOnceByEachMemberWhoTookPartUntilTheNextMayStart) {
  GameRules rules;
  rules.GuildAdventure = std::make_shared<GuildModel::GuildAdventureConfig>();
  rules.GuildAdventure->ConfigNormal = std::make_shared<GuildModel::GuildAdventureDifficultyConfig>();
  rules.GuildAdventure->ConfigNormal->GoldReward = 50;
  rules.GuildAdventure->ConfigNormal->DiamondReward = 3;
  rules.GuildAdventure->ConfigNormal->RingReward = 7;
  game->SetRules(rules);

  ASSERT_TRUE(samples.SecondPlayer);
  const auto captainId = samples.SecondPlayer->PlayerId;
  ASSERT_TRUE(login->MapDevice(CaptainDeviceCode, captainId));
  auto captainClient = LongTermClient("Captain");
  ASSERT_TRUE(ConnectTo(*captainClient, game->EndPoint()));
  ProtocolSender captain;
  captain.SetRequester(captainClient);
  const auto captainAccount = DeviceLogin(CaptainDeviceCode);
  ASSERT_TRUE(captainAccount);
  ASSERT_TRUE(GameLogIn(captain, *captainAccount)->Ok());

  // Each guild push as the members whose reward is marked claimed in it.
  std::vector<std::string> pushes;
  auto listen = [&](ProtocolSender& to) {
    return to.GuildDataNotifyNotify.Add([&](const std::shared_ptr<GuildDataNotify>& n) {
      const auto& a = n && n->Guild ? n->Guild->GuildAdventure : nullptr;
      std::string s = "claimed:";
      if (a)
        for (const auto& p : a->Players)
          if (p && p->IsRewardClaimed) s += " " + std::to_string(p->PlayerId % 1000);
      pushes.push_back(s);
    });
  };
  const std::shared_ptr<Vessa::IDisposable> handles[] = {listen(sender), listen(captain)};
  auto claim = [&](ProtocolSender& by) {
    return [this, &by] {
      const auto o = Await(by.SendClaimGuildAdventureReward(std::make_shared<ClaimGuildAdventureReward>(), Default, 1));
      if (!o->Ok()) return o->Status;
      const auto& r = o->Result->Reward;
      return r ? "ok " + std::to_string(r->Gold) + "g" + std::to_string(r->Diamond) + "d" + std::to_string(r->Ring) + "r"
               : std::string("ok without a reward");
    };
  };
  auto claimedInRecord = [&] {
    std::string s;
    const auto a = Adventure();
    if (a)
      for (const auto& p : a->Players)
        if (p && p->IsRewardClaimed) s += std::to_string(p->PlayerId % 1000) + " ";
    return s;
  };
  struct Purse {
    std::int32_t Gold, Diamond, Ring;
  };
  auto purse = [&](std::int64_t id) {
    const auto save = game->SaveOf(id);
    return save ? Purse{save->Gold, save->Diamond, save->Ring} : Purse{-1, -1, -1};
  };
  const Purse seasonedBefore = purse(seasonedId);
  const Purse captainBefore = purse(captainId);

  const auto running = serverTicks.load();  // in the seasoned player's turn
  const auto afterEnd = DateTime(2027, 1, 2, 9, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks();
  const auto nextMayStart = DateTime(2027, 1, 3, 8, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks();
  struct Case {
    const char* Name;
    std::int64_t At;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::string Claimed;  // ids mod 1000 marked claimed in the record afterwards
    int SeasonedPaid;     // rewards the seasoned player's save holds so far
    int CaptainPaid;
  };
  const Case cases[] = {
      {"a claim in a play still running, the board not won", running, claim(sender), "ConditionInvalid", {}, "", 0, 0},
      {"a claim after a done play, the board not won", running, claim(captain), "ConditionInvalid", {}, "", 0, 0},
      {"the finish that brings the last towers down", running, [&] { return Finish(15, true); }, "ok", {"claimed:"}, "",
       0, 0},
      {"a claim at the instant the next adventure may start", nextMayStart, claim(sender), "OutOfTime", {}, "", 0, 0},
      {"a claim while the won adventure still runs", running, claim(sender), "ok 50g3d7r", {"claimed: 1"}, "1 ", 1, 0},
      {"the same claim again", running, claim(sender), "RewardAlreadyClaimed", {}, "1 ", 1, 0},
      {"the same claim once the adventure ended", afterEnd, claim(sender), "RewardAlreadyClaimed", {}, "1 ", 1, 0},
      {"another member's claim once the adventure ended", afterEnd, claim(captain), "ok 50g3d7r", {"claimed: 777 1"},
       "777 1 ", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    serverTicks.store(c.At);
    pushes.clear();
    EXPECT_EQ(c.Send(), c.Answer);
    EXPECT_EQ(pushes, c.Pushes);
    EXPECT_EQ(claimedInRecord(), c.Claimed);
    const Purse s = purse(seasonedId);
    const Purse k = purse(captainId);
    EXPECT_EQ(s.Gold - seasonedBefore.Gold, 50 * c.SeasonedPaid);
    EXPECT_EQ(s.Diamond - seasonedBefore.Diamond, 3 * c.SeasonedPaid);
    EXPECT_EQ(s.Ring - seasonedBefore.Ring, 7 * c.SeasonedPaid);
    EXPECT_EQ(k.Gold - captainBefore.Gold, 50 * c.CaptainPaid);
    EXPECT_EQ(k.Ring - captainBefore.Ring, 7 * c.CaptainPaid);
  }
  for (const auto& h : handles) h->Dispose();
}

TEST_F(SeasonedAdventurePlay, AFinishAfterTheTurnIsRefusedAndRecordsNothing) {
  StepServerClock(TimeSpan::FromSeconds(329));
  EXPECT_EQ(Adventure()->CurrentPlayerId, seasonedId) << "still the player's turn";
  StepServerClock(TimeSpan::FromSeconds(2));
  EXPECT_EQ(Finish(15, true), "BattleTimeOut");
  const auto a = Adventure();
  ASSERT_TRUE(a && a->Record);
  EXPECT_EQ(a->Record->TowerRest, 15);
  EXPECT_FALSE(a->GetPlayer(seasonedId)->IsFinished);
  EXPECT_FALSE(a->IsPlayerPlaying(DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc)))
      << "the turn is over: another member may enter";
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
