// The game and guild servers as the client's long-lived connections meet
// them: logins only with the digest handed on, the answers the boot reads,
// the requests the client's senders send, pushes before answers, purchases
// granted once, the journal, and the guild's messages and pushes.
#include <functional>
#include <utility>

#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/player/guild_membership.h"
#include "model/player/state_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/site_messages.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

// Both callers in these tests pass just the key, so their requests go out with ConsumeDiamond
// false.
std::shared_ptr<StartLevel> LevelStart(const char* key, bool diamonds = false) {
  auto r = std::make_shared<StartLevel>();
  r->LevelKey = key;
  r->ConsumeDiamond = diamonds;
  return r;
}

// One client connection and one sender serve a whole test. Enter and EnterAMember can be called
// repeatedly on them, and each call replaces account, so a player id needed after another login
// has to be copied first.
class GameServerThreads : public ServerWorld {
protected:
  // The base class sets up first, because the game server and the client factory used here come
  // from it. A failed ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    ServerWorld::SetUp();
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
  }
  // A device login, then the game login with its digest.
  std::shared_ptr<GameLoginResult> Enter(const std::string& deviceId = "dev-game") {
    account = DeviceLogin(deviceId);
    // EXPECT with a plain return, because ASSERT works only in functions that return void. The
    // tests wrap the call in ASSERT_TRUE, so the nullptr ends them there.
    EXPECT_TRUE(account);
    if (!account) return nullptr;
    const auto o = GameLogIn(sender, *account);
    EXPECT_TRUE(o->Ok()) << o->Status;
    return o->Result;
  }
  // The same as a member of the sample guild.
  std::shared_ptr<GameLoginResult> EnterAMember(const std::string& deviceId = "dev-game") {
    // The account is written through the pointer, so account->PlayerId is as usable after this
    // call as after Enter.
    const auto o = MemberLogIn(sender, deviceId, &account);
    EXPECT_TRUE(o->Ok()) << o->Status;
    return o->Result;
  }
  // The server sells the one gem pack.
  void SellOnePack() {
    // The purchase tests call this before they log in, so that Gems_1 is on sale when they buy it.
    GameLoginContent content;
    content.Shop = OnePackShop();
    game->SetLoginContent(content);
  }
  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
};

// The order of the attempts carries the proof: the refusals come first, then the same digest is
// accepted, then refused as used. The digest of dev-b is tried under the wrong player and must
// still work later for its own.
TEST_F(GameServerThreads, TheGameLoginTakesOnlyAnUnusedFreshDigestOfThatPlayer) {
  const auto a = DeviceLogin("dev-a");
  const auto b = DeviceLogin("dev-b");
  ASSERT_TRUE(a && b);
  // Returns the status alone, where an empty string means the login was accepted. The three values
  // are passed separately so that each attempt can spoil one of them.
  auto attempt = [&](std::int64_t player, DateTime time, const Vessa::NullableString& md5) {
    auto r = std::make_shared<GameLogin>();
    r->PlayerId = player;
    r->Time = time;
    r->MD5 = md5;
    return Await(sender.SendGameLogin(r, Default, 1))->Status;
  };
  EXPECT_EQ(attempt(a->PlayerId, a->Time, b->MD5), "LoginMD5NotMatch") << "another player's digest";
  EXPECT_EQ(attempt(a->PlayerId, a->Time, std::string("00000000000000000000000000000000")), "LoginMD5NotMatch");
  // The digest is dev-a's own and unused; just the time sent with it is one second off, and that
  // is enough for a refusal.
  EXPECT_EQ(attempt(a->PlayerId, a->Time.AddSeconds(1), a->MD5), "LoginMD5NotMatch") << "bound to the answer's time";
  EXPECT_EQ(attempt(a->PlayerId, a->Time, std::nullopt), "LoginMD5NotMatch");
  // This attempt sends correct values, so the switch alone causes the refusal. The next attempt
  // repeats them with the switch off, which shows that the digest was not spent here.
  game->SetChallengedByAnotherPlayer(true);
  EXPECT_EQ(attempt(a->PlayerId, a->Time, a->MD5), "ChallengingByAnotherPlayer");
  game->SetChallengedByAnotherPlayer(false);
  EXPECT_EQ(attempt(a->PlayerId, a->Time, a->MD5), "") << "the refusals used nothing up";
  EXPECT_EQ(attempt(a->PlayerId, a->Time, a->MD5), "LoginMD5NotMatch") << "single use";

  // The digest of dev-b was handed out before this step and is now 60 seconds old, the last age
  // checked as accepted. dev-c logs in after the step, so its age counts from there: 61 seconds at
  // its attempt, not 121.
  StepServerClock(TimeSpan::FromSeconds(60));
  EXPECT_EQ(attempt(b->PlayerId, b->Time, b->MD5), "") << "a minute is still in time";
  const auto c = DeviceLogin("dev-c");
  StepServerClock(TimeSpan::FromSeconds(61));
  EXPECT_EQ(attempt(c->PlayerId, c->Time, c->MD5), "LoginOverTime");
}

TEST_F(GameServerThreads, TheLoginAnswerCarriesTheSaveAndWhatTheBootReads) {
  // Shop is left unset on purpose: the checks below expect Social and Ads in the answer and no
  // Shop.
  GameLoginContent content;
  content.Social = std::make_shared<Model::SocialConfig>();
  content.Ads = std::make_shared<Model::AdsConfig>();
  auto supply = std::make_shared<Model::CardSupplyNotifyItem>();
  supply->Card = "Pet_1";
  supply->Count = 2;
  content.CardSupplies = {supply};
  game->SetLoginContent(content);

  const auto r = Enter();
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->Data);
  EXPECT_EQ(r->Data->Id, account->PlayerId);
  EXPECT_EQ(r->Data->Gold, samples.NewPlayer->Gold);
  EXPECT_EQ(r->Data->Pets.size(), samples.NewPlayer->Pets.size());
  EXPECT_EQ(r->PubId, "P" + std::to_string(account->PlayerId));
  // The server clock moves only when a test steps it, so the time can be compared exactly.
  EXPECT_EQ(r->ServerTime, DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc));
  EXPECT_TRUE(r->PerfectProtects);
  ASSERT_EQ(r->CardSupplies.size(), 1u);
  EXPECT_EQ(r->CardSupplies[0]->Card, "Pet_1");
  EXPECT_TRUE(r->Social);
  EXPECT_TRUE(r->Ads);
  EXPECT_FALSE(r->Shop);
  // A new player is in no guild: no guild server to reach, no digest.
  EXPECT_FALSE(r->Data->Guild && !Vessa::IsNullOrEmpty(r->Data->Guild->GuildId));
  // An absent digest and an empty one both pass, as value_or turns the first into the second.
  EXPECT_EQ(r->GuildMD5.value_or(""), "");
  EXPECT_FALSE(r->Guild);
}

TEST_F(GameServerThreads, TheLoginAnswerOfAMemberLeadsToTheGuildServer) {
  const auto r = EnterAMember();
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->Data);
  ASSERT_TRUE(r->Data->Guild);
  EXPECT_EQ(r->Data->Guild->GuildId, samples.Guild->Id);
  EXPECT_EQ(r->GuildIP, "127.0.0.1");
  EXPECT_EQ(r->GuildPort, guild->Port());
  // Just the length is checked, since the value differs from one login to the next.
  EXPECT_EQ(r->GuildMD5.value_or("").size(), 32u);
  ASSERT_TRUE(r->Guild);
  EXPECT_EQ(r->Guild->Id, samples.Guild->Id);
}

// The refusals run before any login, while the server knows no player here. Then one player logs
// in, the server restarts, and the relogin must work from the id alone.
TEST_F(GameServerThreads, ReLoginNeedsAnEarlierLoginAndSurvivesARestartDebugLoginNeedsTheSwitch) {
  auto relogin = [&](std::int64_t player) {
    auto r = std::make_shared<ReLogin>();
    r->PlayerId = player;
    return Await(sender.SendReLogin(r, Default, 1));
  };
  // The debug login as a bare frame: a release sender offers none, but the
  // record is on the wire in every build, so any client can still send it
  // and the server alone must refuse it. Answers the status, or "" and the
  // id of the save it logged in to.
  auto debug = [&](std::int64_t player) {
    auto r = std::make_shared<DebugLogin>();
    r->PlayerId = player;
    // One codec both frames the request and decodes the answers, so the two directions agree on
    // the format.
    const auto codec = game->MakeCodec();
    Vessa::BinaryDataWriter buffer;
    // The session is local to the call, so each debug login starts on a session that has not
    // logged in, apart from the test's own connection.
    SessionCore session(*game, 90);
    Vessa::Networking::VessaPackageFilter filter;
    filter.SetFormatter(codec);
    // The starting value tells silence from success: if no package is decoded the status stays "no
    // answer", while an accepted login sets it to an empty string.
    std::pair<std::string, std::int64_t> out{"no answer", 0};
    // The framed request goes straight into the session, and the bytes of each returned step go
    // through the filter, which hands over decoded packages. An error gives its status and id 0; a
    // login result gives an empty status and the id of its save.
    for (const auto& step : session.Receive(Vessa::Networking::TcpPacketFrame::Frame(buffer, *codec, Boxed(r), 5, 1)))
      filter.Filter(step.Bytes, [&](auto p) {
        if (const auto e = p->Body().template TryGetRef<Vessa::ErrorResult>()) out = {e->StatusCode.value_or(""), 0};
        else if (const auto ok = p->Body().template TryGetRef<GameLoginResult>()) out = {"", ok->Data ? ok->Data->Id : 0};
      });
    return out;
  };
  EXPECT_EQ(relogin(5'000'000'001LL)->Status, "NotAllowed");
  EXPECT_EQ(debug(5'000'000'001LL).first, "NotAllowed") << "no cheat by a bare player id";
  EXPECT_EQ(Await(sender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3))->Status, "")
      << "the heartbeat needs no login";
  // Sent on the same connection as the heartbeat above, so the difference lies in the request type
  // and not in the session.
  EXPECT_EQ(Await(sender.SendStartLevel(std::make_shared<StartLevel>(), Default, 1))->Status, "NotLoggedIn");

  ASSERT_TRUE(Enter());
  const std::int64_t player = account->PlayerId;
  // The restart drops the sessions, yet the relogin below succeeds, so the server's record of who
  // has logged in must outlast it.
  game->Restart();
  EXPECT_EQ(game->SessionCount(), 0u);
  // The long-lived client comes back after its wait.
  ASSERT_TRUE(Pump([&] { return !client->IsConnected(); }));
  // The wait runs on the device clock, not the server's, so the test advances that one and calls
  // Update to start the new connection. The drop has to be noticed first, which is why the pump
  // above comes before.
  device->AdvanceUtc(TimeSpan::FromSeconds(7));
  client->Update();
  ASSERT_TRUE(Pump([&] { return client->IsConnected(); }));
  const auto back = relogin(player);
  ASSERT_TRUE(back->Ok()) << back->Status;
  EXPECT_EQ(back->Result->Data->Id, player);
  // The restart does not open relogin to everyone: an id without an earlier login is still refused
  // on the same connection.
  EXPECT_EQ(relogin(player + 1000)->Status, "NotAllowed");

  // With the switch on, the same bare frame is accepted, and for id 777, which has not logged in
  // during this test.
  game->SetDevelopment(true);
  EXPECT_EQ(debug(777), (std::pair<std::string, std::int64_t>{"", 777}));
}

TEST_F(GameServerThreads, TheServedRequestsGetTheirRoutesAnswersAndEveryRequestIsJournaled) {
  ASSERT_TRUE(Enter());
  // Name is both the trace label and the last part of the journaled type, so it must match the
  // request's type name exactly. The arrays expected and channels below follow the same order; a
  // new case needs an entry in all three.
  struct Case {
    const char* Name;
    std::function<std::string()> Send;  // answers "ok:<type>" or the status
  };
  // Generic over the answer type. A refusal comes back as its bare status, and success as "ok:"
  // with the short type name, or "ok:null" if there is no result.
  auto run = [this](auto future) {
    const auto o = Await(future);
    if (!o->Status.empty()) return o->Status;
    return std::string("ok:") + (o->Result ? std::string(o->Result->GetType().ShortName()) : "null");
  };
  auto info = std::make_shared<GetPlayerPublicInfo>();
  info->PlayerId = samples.SecondPlayer->PlayerId;
  std::shared_ptr<Model::PlayerPublicInfo> seen;
  const Case cases[] = {
      {"HeartBeat", [&] { return run(sender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)); }},
      {"DebugClientError", [&] { return run(sender.SendDebugClientError(std::make_shared<DebugClientError>(), Default, 6)); }},
      {"AddStatEvent", [&] { return run(sender.SendAddStatEvent(std::make_shared<AddStatEvent>(), Default, 7)); }},
      {"ModifyQuestProgress", [&] { return run(sender.SendModifyQuestProgress(std::make_shared<ModifyQuestProgress>(), Default, 5)); }},
      {"ChangeCardDeck", [&] { return run(sender.SendChangeCardDeck(std::make_shared<ChangeCardDeck>(), Default, 4)); }},
      {"GetPlayerPublicInfo", [&] {
         // This case does not go through run, because it has to keep the returned info for the
         // check after the loop. Its "ok:" text is therefore written out by hand.
         const auto o = Await(sender.SendGetPlayerPublicInfo(info, Default, 1));
         if (o->Result) seen = o->Result->Info;
         return o->Status.empty() ? std::string("ok:GetPlayerPublicInfoResult") : o->Status;
       }},
      {"StartLevel", [&] { return run(sender.SendStartLevel(LevelStart("Level_1"), Default, 1)); }},
      {"GuildReceiveCardSupply", [&] { return run(sender.SendGuildReceiveCardSupply(std::make_shared<GuildReceiveCardSupply>(), Default, 1)); }},
      {"SetClientGlobalTrigger", [&] {
         auto r = std::make_shared<SetClientGlobalTrigger>();
         r->Key = "intro";
         return run(sender.SendSetClientGlobalTrigger(r, Default, 2));
       }},
      {"OpenGameSystem", [&] { return run(sender.SendOpenGameSystem(std::make_shared<OpenGameSystem>(), Default, 2)); }},
      {"JoinGuild", [&] {
         // Joining comes before ExitGuild in the list, so that the exit has a guild to leave and
         // the stored save can show that it took effect.
         auto r = std::make_shared<JoinGuild>();
         r->GuildId = "guild-other";
         return run(sender.SendJoinGuild(r, Default, 1));
       }},
      {"ExitGuild", [&] { return run(sender.SendExitGuild(std::make_shared<ExitGuild>(), Default, 1)); }},
      {"ClaimStoryReward", [&] { return run(sender.SendClaimStoryReward(std::make_shared<ClaimStoryReward>(), Default, 1)); }},
  };
  const std::vector<std::string> expected = {
      "ok:HeartBeatResult", "ok:DebugClientErrorResult", "ok:EmptyResult", "ok:EmptyResult", "ok:EmptyResult",
      "ok:GetPlayerPublicInfoResult", "ok:StartLevelResult", "ok:GuildReceiveCardSupplyResult",
      "ok:SetClientGlobalTriggerResult", "ok:EmptyResult", "ok:GuildLocationResult", "ok:ExitGuildResult",
      "ok:ClaimStoryRewardResult"};
  // Taken after Enter, so the records of the login are not counted among the cases.
  const auto before = game->Journal().size();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Name);
    EXPECT_EQ(cases[i].Send(), expected[i]);
  }
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->PlayerName, samples.SecondPlayer->PlayerName);
  const auto kept = game->SaveOf(account->PlayerId)->Guild;
  EXPECT_TRUE(!kept || kept->GuildId.value_or("").empty()) << "the exit was kept";

  const auto journal = game->Journal();
  // One entry for each request, no more and no fewer. It is an ASSERT because the loop below
  // indexes the journal by before + i.
  ASSERT_EQ(journal.size(), before + std::size(cases));
  const std::int32_t channels[] = {3, 6, 7, 5, 4, 1, 1, 1, 2, 2, 1, 1, 1};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& e = journal[before + i];
    EXPECT_EQ(e.Type, std::string(ProtocolFormatter::NamePrefix) + cases[i].Name);
    EXPECT_EQ(e.Channel, channels[i]);
    // The order numbers must rise by one without gaps: if the first case has 10, the sixth has 15.
    EXPECT_EQ(e.Order, journal[before].Order + i);
    EXPECT_EQ(e.Session, journal[before].Session);
  }
  // Index 5 is the sixth case, GetPlayerPublicInfo; moving that case means changing this index
  // too.
  const auto body = journal[before + 5].Body.TryGetRef<GetPlayerPublicInfo>();
  ASSERT_TRUE(body);
  EXPECT_NE(body, info) << "the journal holds what arrived, decoded";
  EXPECT_EQ(body->PlayerId, info->PlayerId);
}

// The refusing fault holds for its type until cleared and leaves the others
// alone; the replacing fault takes the next answer only.
TEST_F(GameServerThreads, ARefusalHoldsForItsTypeAndAReplacementTakesOneAnswer) {
  ASSERT_TRUE(Enter());
  auto quest = [&] {
    const auto o = Await(sender.SendModifyQuestProgress(std::make_shared<ModifyQuestProgress>(), Default, 5));
    return o->Status.empty() ? std::string("ok") : o->Status;
  };
  auto stat = [&] {
    const auto o = Await(sender.SendAddStatEvent(std::make_shared<AddStatEvent>(), Default, 7));
    return o->Status.empty() ? std::string("ok") : o->Status;
  };
  Fault refuse;
  refuse.Kind = FaultKind::Refuse;
  // The fault names the type without the prefix that the journal's types carry.
  refuse.Type = "ModifyQuestProgress";
  refuse.Status = "ServerInternalError";
  game->SetFault(refuse);
  const auto before = game->Journal().size();
  EXPECT_EQ(quest(), "ServerInternalError");
  EXPECT_EQ(stat(), "ok") << "another type is served";
  EXPECT_EQ(quest(), "ServerInternalError") << "until cleared";
  // Three requests since the count was taken: two refused and one served.
  EXPECT_EQ(game->Journal().size(), before + 3) << "refused requests are journaled";
  game->ClearFault();
  EXPECT_EQ(quest(), "ok");

  // No type is set, so the fault applies to whichever request is answered next, here the stat
  // event. Its body is an ErrorResult, which the client reports as a status.
  Fault replace;
  replace.Kind = FaultKind::Replace;
  auto body = std::make_shared<Vessa::ErrorResult>();
  body->StatusCode = std::string("NotAllowed");
  replace.Body = Vessa::Boxed(body);
  game->SetFault(replace);
  EXPECT_EQ(stat(), "NotAllowed");
  EXPECT_EQ(stat(), "ok") << "one answer only";
}

// Each heartbeat answer carries the server's time when it was made, the
// clock stepped between them and a heartbeat on another session between.
TEST_F(GameServerThreads, EachHeartBeatCarriesItsOwnServerTime) {
  ASSERT_TRUE(Enter());
  // The zero step asks again at an unchanged time, and one millisecond is the smallest step that
  // the comparison below can see. The one second after 400 days shows that a small change is still
  // noticed after a large one.
  for (const auto step : {TimeSpan(0), TimeSpan::FromMilliseconds(1), TimeSpan::FromDays(400), TimeSpan::FromSeconds(1)}) {
    SCOPED_TRACE(std::to_string(step.Ticks) + " ticks later");
    StepServerClock(step);
    // The expected time is cut down to whole milliseconds before the exact comparison. With 10,000
    // ticks to the millisecond, 123,456,789 ticks become 123,450,000.
    const DateTime expected(serverTicks.load() - serverTicks.load() % TimeSpan::TicksPerMillisecond, Vessa::DateTimeKind::Utc);
    const auto o = Await(sender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3));
    ASSERT_TRUE(o->Ok()) << o->Status;
    EXPECT_EQ(o->Result->ServerTime.Ticks(), expected.Ticks());
  }
}

// Pushes and answers append to one list, so their order of arrival can be read from it directly.
TEST_F(GameServerThreads, PushesListedBeforeAnAnswerArriveFirst) {
  SellOnePack();
  ASSERT_TRUE(Enter());
  std::vector<std::string> order;
  const auto a = sender.CustomDataNotifyNotify.Add([&](const std::shared_ptr<CustomDataNotify>& n) {
    order.push_back("push:" + n->Key.value_or(""));
  });
  const auto b = sender.PromotionNotifyNotify.Add([&](const std::shared_ptr<PromotionNotify>&) { order.push_back("push:promotion"); });
  auto custom = std::make_shared<SetCustomData>();
  custom->Key = "k1";
  custom->Value = "v1";
  // A callback instead of Await, so that the answer is recorded at the moment it arrives, among
  // the pushes.
  sender.SendSetCustomData(custom, Default, 2)->OnResult([&](const std::shared_ptr<SetCustomDataResult>&) {
    order.push_back("answer:custom");
  });
  // Both entries of the first request must be in before the purchase is sent, or the two pairs
  // could mix in the list.
  ASSERT_TRUE(Pump([&] { return order.size() >= 2; }));
  auto p = std::make_shared<PurchaseInAppProduct>();
  p->ProductId = "Gems_1";
  p->TransactionId = "tx-1";
  p->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  // The digest covers the time, so Time has to be set before this line reads it.
  p->MD5 = PurchaseDigest::Compute(account->PlayerId, "Gems_1", "tx-1", p->Time, salt);
  sender.SendPurchaseInAppProduct(p, Default, 8)->OnResult([&](const std::shared_ptr<PurchaseInAppProductResult>&) {
    order.push_back("answer:purchase");
  });
  ASSERT_TRUE(Pump([&] { return order.size() >= 4; }));
  EXPECT_EQ(order, (std::vector<std::string>{"push:k1", "answer:custom", "push:promotion", "answer:purchase"}));
  // The handlers write to order, a local variable, so they are removed before it goes out of
  // scope.
  a->Dispose();
  b->Dispose();
}

TEST_F(GameServerThreads, APurchaseIsCheckedAndGrantedOnce) {
  SellOnePack();
  ASSERT_TRUE(Enter());
  const std::int64_t player = account->PlayerId;
  // The digest is a parameter so that the same transaction can be sent with wrong and right ones.
  // The time is fixed and must equal at below, since the digests are computed with that value.
  auto buy = [&](const std::string& tx, const std::string& md5) {
    auto p = std::make_shared<PurchaseInAppProduct>();
    p->ProductId = "Gems_1";
    p->TransactionId = tx;
    p->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
    p->MD5 = md5;
    return Await(sender.SendPurchaseInAppProduct(p, Default, 8));
  };
  const DateTime at(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  const std::string good = PurchaseDigest::Compute(player, "Gems_1", "tx-7", at, salt);
  // Each of the two refused digests differs from the good one in a single input: first the salt,
  // then the player id. Neither may use up tx-7, which is bought right after.
  EXPECT_EQ(buy("tx-7", PurchaseDigest::Compute(player, "Gems_1", "tx-7", at, "AAAAAAAAAAAAAAAAAAAAAAAA"))->Status,
            "RequestIsInvalid")
      << "another salt";
  EXPECT_EQ(buy("tx-7", PurchaseDigest::Compute(player + 1, "Gems_1", "tx-7", at, salt))->Status, "RequestIsInvalid");
  EXPECT_EQ(game->GrantedDiamonds(player), 0);
  const auto first = buy("tx-7", good);
  ASSERT_TRUE(first->Ok()) << first->Status;
  ASSERT_TRUE(first->Result->Rewards);
  EXPECT_EQ(first->Result->Rewards->Diamond, GemsOfOnePack);
  // The repeated transaction is answered with success and the same reward, as a client that missed
  // the first answer needs. The granted total must stay at one pack, not two.
  const auto again = buy("tx-7", good);
  ASSERT_TRUE(again->Ok()) << again->Status;
  EXPECT_EQ(again->Result->Rewards->Diamond, GemsOfOnePack) << "the same result";
  EXPECT_EQ(game->GrantedDiamonds(player), GemsOfOnePack) << "granted once";
  // The stored save is checked as well as the grant counter, so the gems must have reached the
  // player's balance exactly once.
  EXPECT_EQ(game->SaveOf(player)->Diamond, samples.NewPlayer->Diamond + GemsOfOnePack);
}

// The login answer's save is encoded once per change and the answer itself
// kept for the next login: every request that changes the save, and every
// change of what all answers carry, must show at the next login on the same
// connection, with that login's own time and guild digest.
TEST_F(GameServerThreads, EachLoginCarriesTheSaveAsItStandsAfterEveryChange) {
  SellOnePack();
  // A member: the guild server and the guild digest go with every login.
  ASSERT_TRUE(EnterAMember());
  const std::int64_t player = account->PlayerId;
  // Comparing the encoded bytes covers the whole save, without a list of fields that would need
  // extending with each new one.
  auto encoded = [](const std::shared_ptr<Model::GameData>& save) {
    Vessa::BsonDataWriter writer;
    Vessa::ObjectType::WriteObject(&writer, Boxed(save), false);
    return writer.ToBytes();
  };
  // Change runs just before a login, and Shows tells whether that login's answer reflects it. The
  // cases run in order on one player and build on each other: the guild that is left is the one
  // joined a case earlier.
  struct Case {
    const char* Name;
    std::function<void()> Change;
    std::function<bool(const GameLoginResult&)> Shows;
  };
  // The sample's value before any level; starting one costs a point. A sample with no vitality
  // cannot show the cost, so its case accepts any value.
  const std::int32_t vitality = samples.NewPlayer->Vitality;
  const Case cases[] = {
      {"nothing", [] {}, [](const GameLoginResult&) { return true; }},
      {"a level started",
       [&] { ASSERT_TRUE(Await(sender.SendStartLevel(LevelStart("Level_1"), Default, 1))->Ok()); },
       [&](const GameLoginResult& r) { return vitality == 0 || r.Data->Vitality == vitality - 1; }},
      {"a purchase",
       [&] {
         auto p = std::make_shared<PurchaseInAppProduct>();
         p->ProductId = "Gems_1";
         p->TransactionId = "tx-save";
         p->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
         p->MD5 = PurchaseDigest::Compute(player, "Gems_1", "tx-save", p->Time, salt);
         ASSERT_TRUE(Await(sender.SendPurchaseInAppProduct(p, Default, 8))->Ok());
       },
       [&](const GameLoginResult& r) { return r.Data->Diamond == samples.NewPlayer->Diamond + GemsOfOnePack; }},
      {"new login content",
       [&] {
         GameLoginContent content;
         content.Social = std::make_shared<Model::SocialConfig>();
         game->SetLoginContent(content);
       },
       [](const GameLoginResult& r) { return r.Social != nullptr; }},
      {"another guild server", [&] { game->SetGuildServer({"127.0.0.1", 4242}); },
       [](const GameLoginResult& r) { return r.GuildPort == 4242; }},
      {"a guild joined",
       [&] {
         // The next answer must name guild-other in the save but carry no guild data for it, so an
         // answer still holding the sample guild would fail.
         auto r = std::make_shared<JoinGuild>();
         r->GuildId = "guild-other";
         ASSERT_TRUE(Await(sender.SendJoinGuild(r, Default, 1))->Ok());
       },
       [](const GameLoginResult& r) { return r.Data->Guild && r.Data->Guild->GuildId == "guild-other" && !r.Guild; }},
      {"the guild left",
       [&] { ASSERT_TRUE(Await(sender.SendExitGuild(std::make_shared<ExitGuild>(), Default, 1))->Ok()); },
       [](const GameLoginResult& r) { return !r.Data->Guild && r.GuildMD5.value_or("").empty(); }},
      {"nothing again", [] {}, [](const GameLoginResult& r) { return r.GuildMD5.value_or("").empty(); }},
  };
  std::string lastDigest;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Moving the clock before each login makes every expected time different, so a time left over
    // from the previous answer would be caught, also in the cases that change nothing.
    StepServerClock(TimeSpan::FromSeconds(1));
    c.Change();
    // Enter uses the same default device as EnterAMember did, so each round logs in the same
    // player again on the same connection.
    const auto r = Enter();
    ASSERT_TRUE(r && r->Data);
    EXPECT_TRUE(c.Shows(*r));
    auto stored = game->SaveOf(player);
    // The copy SaveOf makes fills an absent guild with an empty one.
    if (stored->Guild && stored->Guild->GuildId.value_or("").empty()) stored->Guild = nullptr;
    EXPECT_EQ(encoded(r->Data), encoded(stored)) << "the whole save as stored";
    EXPECT_EQ(r->ServerTime, DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc)) << "the time of this login";
    // Skipped once the guild is left, when there is no digest to compare. lastDigest starts empty,
    // so the first member login passes the comparison and later ones must differ from the one
    // before.
    if (!r->GuildMD5.value_or("").empty() && r->Data->Guild) {
      EXPECT_NE(*r->GuildMD5, lastDigest) << "a digest of its own";
      EXPECT_TRUE(guildDigests->IsLatest(player, r->Data->Guild->GuildId.value_or(""), *r->GuildMD5));
      lastDigest = *r->GuildMD5;
    }
  }
}

// Adds guild connections on top of the game connection: a member first logs in to the game server,
// and the answer supplies the digest for the guild server.
class GuildServerThreads : public GameServerThreads {
protected:
  struct Member {
    std::shared_ptr<LongTermTcpNetworkClient> Client;
    std::unique_ptr<GuildProtocol::GuildProtocolSender> Sender = std::make_unique<GuildProtocol::GuildProtocolSender>();
    std::vector<std::string> Pushes;
    std::vector<std::shared_ptr<Vessa::IDisposable>> Subscriptions;
    std::vector<std::string> Messages;
    std::int64_t PlayerId = 0;
  };
  // Logs in to the game, connects to the guild server, subscribes, then logs in there. If the game
  // login fails the member comes back without a Client, which is what callers check.
  std::unique_ptr<Member> Join(const std::string& deviceId) {
    auto m = std::make_unique<Member>();
    const auto entered = EnterAMember(deviceId);
    if (!entered) return m;
    m->Client = LongTermClient("Guild");
    EXPECT_TRUE(ConnectTo(*m->Client, guild->EndPoint()));
    m->Sender->SetRequester(m->Client);
    // The handlers keep this pointer. It stays valid after the return because the member lives on
    // the heap and only its unique_ptr moves.
    auto* pushes = &m->Pushes;
    // Subscribed before the guild login, so a push that follows the login at once is not missed.
    m->Subscriptions = {
        m->Sender->GuildMessageAddedNotifyNotify.Add([pushes](const std::shared_ptr<GuildProtocol::GuildMessageAddedNotify>& p) {
          pushes->push_back("added:" + (p->Message ? p->Message->Message.value_or("") : std::string("?")));
        }),
        m->Sender->GuildMessageRemovedNotifyNotify.Add([pushes](const std::shared_ptr<GuildProtocol::GuildMessageRemovedNotify>& p) {
          pushes->push_back("removed:" + p->Id.value_or(""));
        }),
        m->Sender->GuildReceiveCardSupplyNotifyNotify.Add([pushes](const std::shared_ptr<GuildProtocol::GuildReceiveCardSupplyNotify>&) {
          pushes->push_back("supply");
        }),
    };
    const auto in = GuildLogIn(*m->Sender, account->PlayerId, *entered);
    EXPECT_TRUE(in->Ok()) << in->Status;
    if (in->Result)
      for (const auto& message : in->Result->Messages) m->Messages.push_back(message->Id.value_or(""));
    // Copied because account holds the latest login only: after a second Join it belongs to the
    // other member.
    m->PlayerId = account->PlayerId;
    return m;
  }
};

TEST_F(GuildServerThreads, TheLoginNeedsTheGuildDigestAndAnswersTheMessagesInOrder) {
  const auto entered = EnterAMember("dev-guild");
  ASSERT_TRUE(entered);
  auto c = LongTermClient("Guild");
  ASSERT_TRUE(ConnectTo(*c, guild->EndPoint()));
  GuildProtocol::GuildProtocolSender s;
  s.SetRequester(c);
  // The time sent is that of the game login's answer, not the login server's, because the guild
  // digest was handed out with that answer.
  auto attempt = [&](std::int64_t player, const char* guildId, const Vessa::NullableString& md5) {
    auto r = std::make_shared<GuildProtocol::GuildLogin>();
    r->PlayerId = player;
    r->GuildId = guildId;
    r->Time = entered->ServerTime;
    r->MD5 = md5;
    return Await(s.SendGuildLogin(r, Default, 1));
  };
  // One value is wrong in each refused attempt. The correct login further down uses the same
  // digest, so these refusals must not spend it.
  EXPECT_EQ(attempt(account->PlayerId + 1, "guild-loopback", entered->GuildMD5)->Status, "LoginMD5NotMatch");
  EXPECT_EQ(attempt(account->PlayerId, "guild-other", entered->GuildMD5)->Status, "LoginMD5NotMatch");
  EXPECT_EQ(attempt(account->PlayerId, "guild-loopback", account->MD5)->Status, "LoginMD5NotMatch")
      << "the login server's digest is not the guild's";
  auto chat = std::make_shared<GuildProtocol::AddGuildChatMessage>();
  chat->Message = "before login";
  EXPECT_EQ(Await(s.SendAddGuildChatMessage(chat))->Status, "NotLoggedIn");
  // Unlike the digest of the game login, this one is not used up by success, as the second login
  // below shows.
  const auto in = attempt(account->PlayerId, "guild-loopback", entered->GuildMD5);
  ASSERT_TRUE(in->Ok()) << in->Status;
  std::vector<std::string> ids;
  for (const auto& m : in->Result->Messages) ids.push_back(m->Id.value_or(""));
  // The exact sequence is compared, and it is not the order of the ids: message 4 comes before
  // message 5.
  EXPECT_EQ(ids, (std::vector<std::string>{"msg-sample-4", "msg-sample-5", "msg-sample-3", "msg-sample-2",
                                            "msg-sample-1"}));
  // A reconnected client logs in again with the same digest.
  EXPECT_TRUE(attempt(account->PlayerId, "guild-loopback", entered->GuildMD5)->Ok());
  const auto beat = Await(s.SendGuildHeartBeat(std::make_shared<GuildProtocol::GuildHeartBeat>()));
  ASSERT_TRUE(beat->Ok());
  EXPECT_EQ(beat->Result->ServerTime, DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc));
}

TEST_F(GuildServerThreads, PostsAndRemovalsAreAnsweredThenPushedToEveryMember) {
  auto ana = Join("dev-ana");
  auto ben = Join("dev-ben");
  ASSERT_TRUE(ana->Client && ben->Client);
  ASSERT_EQ(guild->LoggedInSessions(), 2u);

  std::vector<std::string> order;
  auto chat = std::make_shared<GuildProtocol::AddGuildChatMessage>();
  chat->Message = "hello";
  // Records how many pushes ana had when the answer arrived. "answer:0" means none had come, while
  // "answer:1" would mean her own message was pushed first.
  ana->Sender->SendAddGuildChatMessage(chat)->OnResult([&](const std::shared_ptr<Vessa::EmptyResult>&) {
    order.push_back("answer:" + std::to_string(ana->Pushes.size()));
  });
  ASSERT_TRUE(Pump([&] { return ana->Pushes.size() == 1 && ben->Pushes.size() == 1; }));
  EXPECT_EQ(order, std::vector<std::string>{"answer:0"}) << "the answer goes before the push";
  EXPECT_EQ(ana->Pushes, std::vector<std::string>{"added:hello"});
  EXPECT_EQ(ben->Pushes, std::vector<std::string>{"added:hello"});
  const auto stored = guild->MessagesOf("guild-loopback");
  ASSERT_EQ(stored.size(), samples.GuildMessages.size() + 1);
  // The new message stands at the front of the stored list, ahead of the samples, with its
  // sender's id filled in.
  EXPECT_EQ(stored.front()->SenderPlayerId, ana->PlayerId);

  auto remove = std::make_shared<GuildProtocol::RemoveGuildMessage>();
  remove->Id = "msg-sample-2";
  EXPECT_TRUE(Await(ben->Sender->SendRemoveGuildMessage(remove))->Ok());
  ASSERT_TRUE(Pump([&] { return ana->Pushes.size() == 2 && ben->Pushes.size() == 2; }));
  EXPECT_EQ(ana->Pushes.back(), "removed:msg-sample-2");
  // The first removal took the message out of the store, so repeating it finds nothing and is
  // refused.
  EXPECT_EQ(Await(ben->Sender->SendRemoveGuildMessage(remove))->Status, "DataNotFound");

  guild->PushCardSupply(ben->PlayerId);
  ASSERT_TRUE(Pump([&] { return ben->Pushes.size() == 3; }));
  EXPECT_EQ(ben->Pushes.back(), "supply");
  // That nothing arrives cannot be waited for with a condition, so the test pumps for a fixed
  // time, in which a push wrongly sent to ana could still come in.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(ana->Pushes.size(), 2u) << "only the asked player's sessions";
  // The handlers point into each member's Pushes, so they are removed while both members still
  // exist.
  for (auto* m : {ana.get(), ben.get()})
    for (auto& d : m->Subscriptions) d->Dispose();
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
