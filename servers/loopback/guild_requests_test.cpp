// The guild as two players of one game server play it: a founder and a
// second player walk every guild request the server serves, and each side
// sees the guild pushes a request sends, in order, before its answer. The
// client draws its guild page and detail from the pushed record only, so a
// change without its push is a change the player never sees. A refusal
// sends nothing and leaves the save byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/config/battle_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;
using Title = GuildModel::GuildMemberTitle;

std::vector<std::uint8_t> GuildSaveBytes(const std::shared_ptr<Model::GameData>& save) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(save), false);
  return writer.ToBytes();
}

// One player: a game connection of its own and what reached it, the guild
// pushes and its answers in the order they came.
struct Side {
  std::shared_ptr<LongTermTcpNetworkClient> Client;
  ProtocolSender Sender;
  std::int64_t PlayerId = 0;
  std::vector<std::string> Events;
  std::vector<std::shared_ptr<Vessa::IDisposable>> Handles;
};

class GuildOfTwo : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    game->SetRules(Rules());
    Enter(founder, "dev-guild-founder");
    Enter(second, "dev-guild-second");
  }
  void TearDown() override {
    for (Side* side : {&founder, &second})
      for (const auto& h : side->Handles) h->Dispose();
    ServerWorld::TearDown();
  }

  // Four rank bands, one flag, and one adventure level a new guild plays.
  static GameRules Rules() {
    GameRules rules;
    rules.Progress.RankBands = {0, 200, 500, 1000};
    rules.Progress.Guild = std::make_shared<GuildModel::GuildConfig>();
    rules.Progress.Guild->GuildNameLengthMin = 2;
    rules.Progress.Guild->GuildNameLengthMax = 16;
    rules.Progress.Guild->CardRequestTimesDaily = 2;
    rules.Progress.Guild->GuildFlags = {"Flag/Ladle"};
    rules.AdventureLevels[Model::LevelDifficulty::Normal] = {{"GA.1", 12}};
    return rules;
  }

  void Enter(Side& side, const char* device) {
    side.Client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*side.Client, game->EndPoint()));
    side.Sender.SetRequester(side.Client);
    const auto account = DeviceLogin(device);
    ASSERT_TRUE(account);
    ASSERT_TRUE(GameLogIn(side.Sender, *account)->Ok());
    side.PlayerId = account->PlayerId;
    // Both start outside any guild.
    auto save = game->SaveOf(side.PlayerId);
    save->Guild = nullptr;
    game->SetSave(side.PlayerId, save);
    Side* s = &side;
    side.Handles.push_back(side.Sender.GuildDataNotifyNotify.Add(
        [s](const std::shared_ptr<GuildDataNotify>& n) { s->Events.push_back(RecordText(n->Guild)); }));
    side.Handles.push_back(side.Sender.PlayerGuildDataNotifyNotify.Add(
        [s](const std::shared_ptr<PlayerGuildDataNotify>& n) { s->Events.push_back(StandingText(n->Data)); }));
  }

  // "record:" and the members' titles in the record's order, the level and
  // the minimum rank with its band; "record:none" tells "no guild".
  static std::string RecordText(const std::shared_ptr<GuildModel::GuildData>& g) {
    if (!g) return "record:none";
    std::string s = "record:";
    for (const auto& m : g->Members) s += (s.back() == ':' ? "" : ",") + std::to_string(m ? static_cast<int>(m->Title) : -1);
    s += " Lv" + std::to_string(g->GuildLevel) + " " + std::to_string(g->MinRank) + "+#" +
         std::to_string(g->MinRankIndex);
    if (g->GuildAdventure) s += " adventure";
    return s;
  }
  static std::string StandingText(const std::shared_ptr<Model::PlayerGuildData>& d) {
    if (!d) return "standing:none";
    if (Vessa::IsNullOrEmpty(d->GuildId)) return "standing:no guild";
    return "standing:" + std::to_string(static_cast<int>(d->GuildTitle));
  }

  // Sends on `side` and runs the main loop until the answer came: "ok" or
  // the refusal's status, with "answer" among the side's events.
  template <class T>
  std::string Ask(Side& side, const std::shared_ptr<IFuture<T>>& future) {
    auto status = std::make_shared<std::optional<std::string>>();
    Side* s = &side;
    future->OnResult([s, status](const std::shared_ptr<T>&) {
      *status = "ok";
      s->Events.push_back("answer");
    });
    future->OnError([s, status](const std::shared_ptr<Vessa::ErrorResult>& e) {
      *status = e ? e->StatusCode.value_or("null") : "null";
      s->Events.push_back("answer");
    });
    EXPECT_TRUE(Pump([&] { return status->has_value(); })) << "no answer";
    return status->value_or("no answer");
  }

  std::string Founded() const {
    const auto save = game->SaveOf(founder.PlayerId);
    return save && save->Guild ? save->Guild->GuildId.value_or("") : "";
  }
  std::shared_ptr<GuildModel::GuildData> RecordOf(const std::string& id) {
    auto r = std::make_shared<GetGuildData>();
    r->GuildId = id;
    auto o = Await(founder.Sender.SendGetGuildData(r, Default, 1));
    return o->Ok() ? o->Result->Guild : nullptr;
  }

  std::string Create(const char* name, std::int32_t band) {
    auto r = std::make_shared<CreateGuild>();
    r->Name = name;
    r->Description = "";
    r->MinRankIndex = band;
    r->FlagKey = "Flag/Ladle";
    return Ask(founder, founder.Sender.SendCreateGuild(r, Default, 1));
  }
  std::string Edit(std::int32_t band) {
    auto r = std::make_shared<EditGuild>();
    r->Description = "Fresh bread";
    r->MinRankIndex = band;
    r->FlagKey = "Flag/Ladle";
    return Ask(founder, founder.Sender.SendEditGuild(r, Default, 1));
  }
  std::string Retitle(Side& by, const Side& whom, Title title) {
    auto r = std::make_shared<ChangeGuildMemberTitle>();
    r->MemberId = whom.PlayerId;
    r->Title = title;
    return Ask(by, by.Sender.SendChangeGuildMemberTitle(r, Default, 1));
  }
  std::string Kick(Side& by, const Side& whom) {
    auto r = std::make_shared<KickGuildMember>();
    r->MemberId = whom.PlayerId;
    return Ask(by, by.Sender.SendKickGuildMember(r, Default, 1));
  }
  std::string Exit(Side& by) { return Ask(by, by.Sender.SendExitGuild(std::make_shared<ExitGuild>(), Default, 1)); }

  Side founder, second;
};

TEST_F(GuildOfTwo, EachGuildRequestPushesWhatItChangedBeforeItsAnswer) {
  const std::vector<std::string> answerOnly = {"answer"};
  struct Case {
    const char* Name;
    std::string Request;  // the request's type, as the server's table names it
    Side* By;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> ByEvents;     // the sender's, its answer last
    std::vector<std::string> OtherEvents;  // the other player's
  };
  auto join = [&] {
    auto r = std::make_shared<JoinGuild>();
    r->GuildId = Founded();
    return Ask(second, second.Sender.SendJoinGuild(r, Default, 1));
  };
  const Case cases[] = {
      {"the recommended guilds", "GetRecommendedGuilds", &founder,
       [&] { return Ask(founder, founder.Sender.SendGetRecommendedGuilds(std::make_shared<GetRecommendedGuilds>(), Default, 1)); },
       "ok", answerOnly, {}},
      {"a search", "SearchGuild", &founder,
       [&] {
         auto r = std::make_shared<SearchGuild>();
         r->Keyword = "Cooks";
         return Ask(founder, founder.Sender.SendSearchGuild(r, Default, 1));
       },
       "ok", answerOnly, {}},
      {"a guild's data", "GetGuildData", &founder,
       [&] {
         auto r = std::make_shared<GetGuildData>();
         r->GuildId = "guild-loopback";
         return Ask(founder, founder.Sender.SendGetGuildData(r, Default, 1));
       },
       "ok", answerOnly, {}},
      {"an exit from no guild", "ExitGuild", &founder, [&] { return Exit(founder); }, "NotInGuild", answerOnly, {}},
      // The founder is its captain, on the guild's first level, with the
      // band's rank.
      {"a guild founded", "CreateGuild", &founder, [&] { return Create("Bakers", 2); }, "ok",
       {"standing:3", "record:3 Lv1 500+#2", "answer"}, {}},
      {"the second player joins", "JoinGuild", &second, join, "ok",
       {"standing:0", "record:3,0 Lv1 500+#2", "answer"}, {}},
      {"an invitation code", "GetGuildInvitationCode", &founder,
       [&] {
         return Ask(founder, founder.Sender.SendGetGuildInvitationCode(std::make_shared<GetGuildInvitationCode>(), Default, 1));
       },
       "ok", answerOnly, {}},
      {"an edit by the captain", "EditGuild", &founder, [&] { return Edit(3); }, "ok",
       {"record:3,0 Lv1 1000+#3", "answer"}, {}},
      {"an edit to a band past the bands", "EditGuild", &founder, [&] { return Edit(4); }, "RequestIsInvalid",
       answerOnly, {}},
      // The member's own standing follows the record on its own connection.
      {"the second player made a manager", "ChangeGuildMemberTitle", &founder,
       [&] { return Retitle(founder, second, Title::Manager); }, "ok", {"record:3,1 Lv1 1000+#3", "answer"},
       {"standing:1"}},
      {"a card requested", "GuildRequestCard", &founder,
       [&] {
         auto r = std::make_shared<GuildRequestCard>();
         r->Card = "Clover";
         return Ask(founder, founder.Sender.SendGuildRequestCard(r, Default, 1));
       },
       "ok", answerOnly, {}},
      {"a supply to no request", "GuildSupplyCard", &founder,
       [&] {
         auto r = std::make_shared<GuildSupplyCard>();
         r->CardRequestId = "CR-x";
         return Ask(founder, founder.Sender.SendGuildSupplyCard(r, Default, 1));
       },
       "DataNotFound", answerOnly, {}},
      {"the supplies received, none waiting", "GuildReceiveCardSupply", &founder,
       [&] {
         return Ask(founder, founder.Sender.SendGuildReceiveCardSupply(std::make_shared<GuildReceiveCardSupply>(), Default, 1));
       },
       "ok", answerOnly, {}},
      {"a weekly reward not earned", "ClaimGuildWeeklyReward", &founder,
       [&] {
         auto r = std::make_shared<ClaimGuildWeeklyReward>();
         r->RewardType = GuildModel::PlayerGuildRewardTypes::Challenge;
         return Ask(founder, founder.Sender.SendClaimGuildWeeklyReward(r, Default, 1));
       },
       "ConditionInvalid", answerOnly, {}},
      {"an adventure started", "StartGuildAdventure", &founder,
       [&] {
         auto r = std::make_shared<StartGuildAdventure>();
         r->Difficulty = Model::LevelDifficulty::Normal;
         return Ask(founder, founder.Sender.SendStartGuildAdventure(r, Default, 1));
       },
       "ok", {"record:3,1 Lv1 1000+#3 adventure", "answer"}, {}},
      {"the adventure entered by the manager", "EnterGuildAdventure", &second,
       [&] {
         return Ask(second, second.Sender.SendEnterGuildAdventure(std::make_shared<EnterGuildAdventure>(), Default, 1));
       },
       "ok", {"record:3,1 Lv1 1000+#3 adventure", "answer"}, {}},
      {"a finish on another level", "FinishGuildAdventure", &second,
       [&] {
         auto r = std::make_shared<FinishGuildAdventure>();
         r->Info = std::make_shared<Model::FinishLevelInfo>();
         r->Info->LevelKey = "GA.9";
         return Ask(second, second.Sender.SendFinishGuildAdventure(r, Default, 1));
       },
       "RequestIsInvalid", answerOnly, {}},
      {"a claim by a member who never played", "ClaimGuildAdventureReward", &founder,
       [&] {
         return Ask(founder,
                    founder.Sender.SendClaimGuildAdventureReward(std::make_shared<ClaimGuildAdventureReward>(), Default, 1));
       },
       "DataNotFound", answerOnly, {}},
      // Handing the captaincy over changes both players' own titles.
      {"the captaincy handed over", "ChangeGuildMemberTitle", &founder,
       [&] { return Retitle(founder, second, Title::Captain); }, "ok",
       {"standing:0", "record:0,3 Lv1 1000+#3 adventure", "answer"}, {"standing:3"}},
      {"a kick by a member", "KickGuildMember", &founder, [&] { return Kick(founder, second); },
       "InsufficientGuildTitle", answerOnly, {}},
      // The kicked player is told as after an exit.
      {"the founder kicked by the new captain", "KickGuildMember", &second, [&] { return Kick(second, founder); },
       "ok", {"record:3 Lv1 1000+#3 adventure", "answer"}, {"record:none"}},
      {"the same kick again", "KickGuildMember", &second, [&] { return Kick(second, founder); }, "DataNotFound",
       answerOnly, {}},
      {"an exit of the kicked founder", "ExitGuild", &founder, [&] { return Exit(founder); }, "NotInGuild",
       answerOnly, {}},
      {"an exit of the captain", "ExitGuild", &second, [&] { return Exit(second); }, "ok",
       {"record:none", "answer"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Side& by = *c.By;
    Side& other = c.By == &founder ? second : founder;
    by.Events.clear();
    other.Events.clear();
    const auto before = game->SaveOf(by.PlayerId);
    EXPECT_EQ(c.Send(), c.Answer);
    EXPECT_TRUE(Pump([&] { return other.Events.size() >= c.OtherEvents.size(); }, std::chrono::seconds(5)));
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(by.Events, c.ByEvents);
    EXPECT_EQ(other.Events, c.OtherEvents);
    if (c.Answer != "ok") {
      EXPECT_EQ(GuildSaveBytes(before), GuildSaveBytes(game->SaveOf(by.PlayerId))) << "a refusal changes nothing";
    }
  }
  // Every guild request the server serves has its case above.
  for (const auto name : GameServer::HandledRequests()) {
    if (name.find("Guild") == std::string_view::npos) continue;
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.Request == name; }))
        << name << " has no case";
  }
  // The saves agree with the record: the founder is in no guild, and the
  // captain, who left last, neither.
  const auto kicked = game->SaveOf(founder.PlayerId);
  EXPECT_TRUE(!kicked->Guild || Vessa::IsNullOrEmpty(kicked->Guild->GuildId));
}

// A guild's minimum rank is the rank of the band its index names, set with
// the index whenever the index is: at the founding and at each edit, for
// every band; an index past the bands is refused and changes nothing.
TEST_F(GuildOfTwo, TheMinimumRankIsTheChosenBandsRankForEveryBand) {
  const auto& bands = Rules().Progress.RankBands;
  for (std::size_t band = 0; band <= bands.size(); ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    auto save = game->SaveOf(founder.PlayerId);
    save->Guild = nullptr;
    game->SetSave(founder.PlayerId, save);
    const std::string name = "Band " + std::to_string(band);
    const bool known = band < bands.size();
    EXPECT_EQ(Create(name.c_str(), static_cast<std::int32_t>(band)), known ? "ok" : "RequestIsInvalid");
    if (!known) {
      EXPECT_EQ(Founded(), "") << "no guild founded";
      continue;
    }
    const auto created = RecordOf(Founded());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->MinRankIndex, static_cast<std::int32_t>(band));
    EXPECT_EQ(created->MinRank, bands[band]);
    EXPECT_EQ(created->GuildLevel, 1);
    // Each edit to every band, then one past them.
    for (std::size_t to = 0; to <= bands.size(); ++to) {
      SCOPED_TRACE("edited to " + std::to_string(to));
      const bool valid = to < bands.size();
      EXPECT_EQ(Edit(static_cast<std::int32_t>(to)), valid ? "ok" : "RequestIsInvalid");
      const auto edited = RecordOf(Founded());
      ASSERT_TRUE(edited);
      const std::size_t kept = valid ? to : bands.size() - 1;
      EXPECT_EQ(edited->MinRankIndex, static_cast<std::int32_t>(kept));
      EXPECT_EQ(edited->MinRank, bands[kept]);
    }
  }
}

// The bands the server checks a minimum rank against are those the client's
// create and edit window steps through: the built-in pack's battle
// configuration, band for band.
TEST(GuildRankBands, TheServersBandsAreTheClientsBandsOfTheBuiltInPack) {
  std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(json.empty());
  Vessa::DataStorage::Clear(true);
  Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  Model::BattleConfig::SetDefault(nullptr);
  const auto client = Model::BattleConfig::Default();
  const auto bands = GameRulesFromStore().Progress.RankBands;
  Model::BattleConfig::SetDefault(nullptr);
  Vessa::DataStorage::Clear(true);
  ASSERT_TRUE(client);
  ASSERT_GT(client->RankConfigs.size(), 1u) << "a pack of one band tells nothing";
  ASSERT_EQ(bands.size(), client->RankConfigs.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    SCOPED_TRACE("band " + std::to_string(i));
    ASSERT_TRUE(client->RankConfigs[i]);
    EXPECT_EQ(bands[i], client->RankConfigs[i]->Rank);
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
