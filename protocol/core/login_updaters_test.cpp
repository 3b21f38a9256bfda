// The login and connection updaters, and those of custom data, triggers and
// TV replays, run by the game client as the server's packets arrive.
#include "protocol/core/login_updaters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cache/cache_updates_test.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "framework/reactive/rez_tree.h"
#include "model/guild/guild_records.h"
#include "protocol/core/custom_data_updaters.h"
#include "protocol/core/protocol_core_test_support_test.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/protocol_updater_family.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

using Storage::Testing::Heard;
using Vessa::DateTime;
using Vessa::TimeSpan;

// Starts each test with initialised globals and a connected client but no login, so the cache has
// neither save nor clock until a test replies with one. Inside this namespace the class name hides
// the function LoginUpdaters().
class LoginUpdaters : public ProtocolCoreTest {
protected:
  void SetUp() override {
    ProtocolCoreTest::SetUp();
    Initialize();
    Connect();
  }

  // Builds a login with a new save and new notifications at each call, so two logins in one test
  // share no records. Guild and configurations are left unset; a test that needs them adds its
  // own.
  std::shared_ptr<GameLoginResult> LoginResult() const {
    auto result = std::make_shared<GameLoginResult>();
    result->Data = std::make_shared<Model::GameData>();
    result->Data->Id = 321;
    result->PubId = "P-321";
    result->ServerTime = serverTime;
    result->BattleNotifyItems = {Notify("b1"), Notify("b2")};
    result->Notice = "Welcome";
    result->GameResVersion = "res-7";
    return result;
  }
  static std::shared_ptr<Model::BattleNotifyItem> Notify(const std::string& id) {
    auto item = std::make_shared<Model::BattleNotifyItem>();
    item->StorageId = id;
    return item;
  }
  // Lists the ids in the cache's order, so comparisons check order as well as content. An item
  // without an id shows as empty text.
  static std::vector<std::string> NotifyIds() {
    std::vector<std::string> out;
    for (const auto& item : Cache().BattleNotifyItemList()) out.push_back(item->StorageId.value_or(""));
    return out;
  }

  // A fixed UTC instant, 08:00, so the anchors can be compared exactly whatever the date of the
  // machine that runs the tests.
  const DateTime serverTime = DateTime(2027, 1, 5, 8, 0, 0, 0, Vessa::DateTimeKind::Utc);
};

TEST_F(LoginUpdaters, GameLoginFillsTheCacheInOrderThenReplacesTheConfigurations) {
  auto social = std::make_shared<Model::SocialConfig>();
  auto result = LoginResult();
  result->Social = social;
  // The default is shared by the whole process, so the test sets one of its own first. The login
  // carries no ads record, and the same object must still be there afterwards.
  const auto adsBefore = std::make_shared<Model::AdsConfig>();
  Model::AdsConfig::SetDefault(adsBefore);
  // The guild is the last step before the configurations: what it sees of
  // the cache shows the steps before it.
  std::vector<std::string> atGuild;
  // Runs inside the reply, in the middle of the login's Apply. This login carries no guild, yet
  // the event must still be raised: otherwise atGuild stays empty and the comparison below fails.
  auto guild = Cache().GuildDataUpdated.AddListener([&](const std::shared_ptr<GuildDataNotify>&) {
    atGuild = {std::to_string(Cache().Data() ? Cache().Data()->Id : 0), Cache().PlayerPubId.value_or(""),
               Cache().ServerTime() ? "clock" : "no clock", std::to_string(Cache().BattleNotifyItemList().size()),
               Cache().NoticeMessage.value_or(""), Cache().GameResVersion.value_or(""),
               Model::SocialConfig::Default() == social ? "new social" : "old social"};
  });
  Reply(result, 1);
  // The listener refers to local variables of this test, so it is removed once the reply has been
  // handled.
  guild->Dispose();
  // The entries follow the steps of Apply: save, public id, clock, notifications, notice, resource
  // version. The last one is still "old social" because the configurations are replaced only after
  // the guild.
  EXPECT_EQ(atGuild, (std::vector<std::string>{"321", "P-321", "clock", "2", "Welcome", "res-7", "old social"}));
  EXPECT_EQ(Model::SocialConfig::Default(), social);
  EXPECT_EQ(Model::AdsConfig::Default(), adsBefore);  // not carried: kept
  EXPECT_EQ(Cache().ServerTime()->RemoteBegin(), serverTime);
}

TEST_F(LoginUpdaters, GameLoginBeforeTheGlobalsAreInitialisedChangesNothing) {
  // While this scope lives the globals count as uninitialised, so Apply leaves at its first check.
  // DataCache() can still be read, which is what the expectations below rely on.
  VavoviClientGlobal::TestScope uninitialised;
  auto other = std::make_shared<LoopbackTransport>(32, 32);
  // The second transport gets an updater family of its own, so that the login really reaches
  // GameLoginResultUpdater.
  other->RegisterUpdaterFamily(std::make_shared<ProtocolUpdaterFamily>());
  other->Reply(Vessa::Boxed(LoginResult()), 0, NetworkDeliveryMethods::Unreliable);
  // The queue has to run before the checks: with the packet still waiting in it, both null checks
  // would pass without showing anything.
  device->RunQueuedActions();
  EXPECT_EQ(VavoviClientGlobal::DataCache()->Data(), nullptr);
  EXPECT_EQ(VavoviClientGlobal::DataCache()->ServerTime(), nullptr);
  other->Dispose();
}

TEST_F(LoginUpdaters, AGameLoginWithoutSaveChangesNothingAndStillFailsTheCallerOnlyByItsFuture) {
  auto result = LoginResult();
  // SetData refuses a null save, and it is the first step that changes the cache, so the id and
  // the clock further down are never reached.
  result->Data = nullptr;
  bool heard = false;
  // A real request on channel 1 gives the reply a future to complete and a busy channel to free;
  // the last two expectations look at exactly these.
  VavoviClientGlobal::Sender()
      ->SendGameLogin(std::make_shared<GameLogin>(), NetworkDeliveryMethods::Default, 1)
      ->OnResult([&](const std::shared_ptr<GameLoginResult>&) { heard = true; });
  Reply(result, 1);
  EXPECT_EQ(Cache().Data(), nullptr);
  EXPECT_EQ(Cache().PlayerPubId, std::nullopt);
  EXPECT_EQ(Cache().ServerTime(), nullptr);
  // The exception does not come out of Reply: it ends up as an error line in the log.
  EXPECT_FALSE(Lines(Vessa::LogMessageType::Error).empty());
  // The channel is free again and the continuation was not left waiting
  // behind the failure: the client's dispatch went on.
  EXPECT_FALSE(client->IsChannelBusy(1));
  EXPECT_TRUE(heard);
}

TEST_F(LoginUpdaters, ReLoginReplacesTheSaveAndTheClockAndKeepsNotificationsUnlessItListsSome) {
  Reply(LoginResult(), 1);
  // Holding the old clock keeps it alive, so the new one can't be given the same address and the
  // comparison of pointers below is reliable.
  const auto clockBefore = Cache().ServerTime();
  // The list of notifications is left empty, which the updater takes as "not told", so b1 and b2
  // must survive this reply.
  auto again = std::make_shared<ReLoginResult>();
  again->Data = std::make_shared<Model::GameData>();
  again->Data->Id = 321;
  again->ServerTime = serverTime + TimeSpan::FromMinutes(5);
  Reply(again, 1);
  // The pointers differ because a login again builds a new clock, unlike a heartbeat, which moves
  // the existing one.
  EXPECT_NE(Cache().ServerTime(), clockBefore);
  EXPECT_EQ(clockBefore->RemoteBegin(), serverTime);  // the old object keeps its anchor
  EXPECT_EQ(Cache().ServerTime()->RemoteBegin(), serverTime + TimeSpan::FromMinutes(5));
  EXPECT_EQ(Cache().Data(), again->Data);
  EXPECT_EQ(NotifyIds(), (std::vector<std::string>{"b1", "b2"}));
  // The same record goes out again, now with one item. The list is rebuilt and not extended: the
  // result is b3 alone, not b1, b2, b3.
  again->BattleNotifyItems = {Notify("b3")};
  Reply(again, 1);
  EXPECT_EQ(NotifyIds(), (std::vector<std::string>{"b3"}));
}

TEST_F(LoginUpdaters, HeartBeatReanchorsTheSameClockAndStoresTheResourceVersion) {
  Reply(LoginResult(), 1);
  const auto clock = Cache().ServerTime();
  auto beat = std::make_shared<HeartBeatResult>();
  beat->ServerTime = serverTime + TimeSpan::FromHours(1);
  // Empty text is still a version: it replaces "res-7", where a null would have kept it.
  beat->GameResVersion = "";
  Reply(beat, 3);
  // The same pointer with a new anchor: the clock moves from 08:00 to 09:00 in place, so the copy
  // taken before the beat shows the new time too.
  EXPECT_EQ(Cache().ServerTime(), clock);
  EXPECT_EQ(clock->RemoteBegin(), serverTime + TimeSpan::FromHours(1));
  EXPECT_EQ(Cache().GameResVersion, "");
}

// Regression: a result without a resource version overwrote the known one
// with null.
TEST_F(LoginUpdaters, AResultWithoutAResourceVersionKeepsTheKnownOne) {
  Reply(LoginResult(), 1);
  auto beat = std::make_shared<HeartBeatResult>();
  beat->ServerTime = serverTime;
  beat->GameResVersion = std::nullopt;
  Reply(beat, 3);
  EXPECT_EQ(Cache().GameResVersion, "res-7");
  // The second half checks the same rule for a login: the helper fills in "res-7", so the field is
  // cleared before sending.
  auto login = LoginResult();
  login->GameResVersion = std::nullopt;
  Reply(login, 1);
  EXPECT_EQ(Cache().GameResVersion, "res-7");
}

// Regression: a finished level or battle without a resource version wrote
// null over the known one. The four results that carry the version share
// one rule: null keeps it, any text (the empty one too) replaces it.
TEST_F(LoginUpdaters, EveryResultCarryingTheResourceVersionKeepsItWhenAbsent) {
  using Version = Vessa::NullableString;
  // Each entry builds a valid result of its type, puts the given version in it and sends it.
  // Another result that carries the version needs just one more entry here to be run through all
  // the cases.
  const std::vector<std::pair<const char*, std::function<void(const Version&)>>> results = {
      {"GameLoginResult",
       [&](const Version& v) {
         auto r = LoginResult();
         // The helper has already set "res-7", so this must overwrite it for null as well;
         // otherwise the null case would send a version after all.
         r->GameResVersion = v;
         Reply(r, 1);
       }},
      {"HeartBeatResult",
       [&](const Version& v) {
         auto r = std::make_shared<HeartBeatResult>();
         r->ServerTime = serverTime;
         r->GameResVersion = v;
         Reply(r, 3);
       }},
      {"FinishLevelResult",
       [&](const Version& v) {
         // The finished level and the finished battle set nothing but the version, so these
         // entries also show that it is stored without the rest of the result.
         auto r = std::make_shared<FinishLevelResult>();
         r->GameResVersion = v;
         Reply(r, 2);
       }},
      {"FinishBattleResult",
       [&](const Version& v) {
         auto r = std::make_shared<FinishBattleResult>();
         r->GameResVersion = v;
         Reply(r, 2);
       }},
  };
  // What is sent and what the cache must hold afterwards, starting from "res-7": null leaves
  // "res-7", empty text leaves empty text, "res-8" leaves "res-8".
  const struct {
    Version Sent;
    Version Stored;
  } cases[] = {{std::nullopt, "res-7"}, {"", ""}, {"res-8", "res-8"}};
  for (const auto& [name, send] : results)
    for (const auto& c : cases) {
      // Four results with three cases give twelve runs through the same expectations; the trace
      // tells which one failed.
      SCOPED_TRACE(std::string(name) + " sending " + c.Sent.value_or("null"));
      // Restores the starting point for each case. The last case of a result leaves "res-8", so
      // without this login the null case of the next result would find "res-8" where it expects
      // "res-7".
      Reply(LoginResult(), 1);  // known version "res-7"
      ASSERT_EQ(Cache().GameResVersion, "res-7");
      send(c.Sent);
      EXPECT_EQ(Cache().GameResVersion, c.Stored);
    }
}

// A reconnection is the same player: the guild the login told stays.
TEST_F(LoginUpdaters, AReconnectionKeepsTheGuild) {
  auto login = LoginResult();
  login->Guild = std::make_shared<GuildModel::GuildData>();
  login->Guild->Id = "G1";
  Reply(login, 1);
  // Stops here if the login stored no guild, since the reconnection would then have nothing to
  // keep.
  ASSERT_NE(Cache().Guild(), nullptr);
  auto again = std::make_shared<ReLoginResult>();
  again->Data = std::make_shared<Model::GameData>();
  again->Data->Id = 321;
  again->ServerTime = serverTime;
  Reply(again, 1);
  // The very same guild object: a login again never calls UpdateGuild, whereas a game login does
  // so even when it carries none.
  EXPECT_EQ(Cache().Guild(), login->Guild);
}

TEST_F(LoginUpdaters, ServerTimePushesReanchorAndRefreshTheServerTimePath) {
  Reply(LoginResult(), 1);
  int refreshed = 0;
  // Added after the login, so refreshes that the login itself causes are not counted.
  auto updates = Cache().ModelTree()->PathUpdate.Add(
      [&](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) {
        // The tree reports other paths through the same event, so only an exact "ServerTime"
        // counts.
        refreshed += e.Path.ToString() == "ServerTime" ? 1 : 0;
      });
  // Both times are measured from serverTime and do not add up: after 10 and then 20 minutes the
  // anchor is 08:20, not 08:30. Each push must refresh the path once, which makes two.
  for (int minutes : {10, 20}) {
    auto push = std::make_shared<ServerTimeUpdateNotify>();
    push->Time = serverTime + TimeSpan::FromMinutes(minutes);
    Push(push);
  }
  EXPECT_EQ(Cache().ServerTime()->RemoteBegin(), serverTime + TimeSpan::FromMinutes(20));
  EXPECT_EQ(refreshed, 2);
  updates->Dispose();
}

// Clock pushes before the first login find no clock: logged, nothing else.
TEST_F(LoginUpdaters, ClockPacketsBeforeLoginAreIgnoredWithALogLine) {
  auto push = std::make_shared<ServerTimeUpdateNotify>();
  push->Time = serverTime;
  Push(push);
  auto beat = std::make_shared<HeartBeatResult>();
  // A version is sent along on purpose: the beat must drop it together with the time, since the
  // updater returns as soon as it finds no clock.
  beat->GameResVersion = "res-9";
  Reply(beat, 3);
  EXPECT_EQ(Cache().ServerTime(), nullptr);
  EXPECT_EQ(Cache().GameResVersion, std::nullopt);
  // The whole list is compared, so the order of sending counts and no further warning may appear.
  EXPECT_EQ(Lines(Vessa::LogMessageType::Warning),
            (std::vector<std::string>{"ServerTimeUpdateNotify before login: ignored",
                                      "HeartBeatResult before login: ignored"}));
  EXPECT_TRUE(Lines(Vessa::LogMessageType::Error).empty());
}

// The other pushes before the first login: the cache has no save to change,
// so each is ignored with a warning and nothing fails.
TEST_F(LoginUpdaters, PlayerPushesBeforeLoginAreIgnoredWithALogLine) {
  // The records are filled just enough to be recognisable. What stops them is the absent save, not
  // their content.
  auto mail = std::make_shared<MailStateNotify>();
  auto name = std::make_shared<PlayerNameUpdateNotify>();
  name->Name = "Early";
  auto brief = std::make_shared<PlayerBriefUpdateNotify>();
  brief->Stats = std::make_shared<Model::PlayerBriefInfo>();
  auto custom = std::make_shared<CustomDataNotify>();
  custom->Key = "k";
  auto trigger = std::make_shared<ClientGlobalTriggerNotify>();
  trigger->Key = "t";
  Push(mail);
  Push(name);
  Push(brief);
  Push(custom);
  Push(trigger);
  Push(std::make_shared<GameHeadlineMessageNotify>());
  EXPECT_EQ(Cache().Data(), nullptr);
  // One warning for each of the six pushes above; a push added to this test raises the number.
  EXPECT_EQ(Lines(Vessa::LogMessageType::Warning).size(), 6u);
  EXPECT_TRUE(Lines(Vessa::LogMessageType::Error).empty());
}

TEST_F(LoginUpdaters, AKickIsLoggedByReasonAndStopsReconnection) {
  Reply(LoginResult(), 1);
  auto kick = std::make_shared<KickedNotify>();
  kick->Reason = Model::KickedReasons::NoInteraction;
  Push(kick);
  EXPECT_FALSE(client->TryReconnect());
  // Only the last warning is compared, so earlier lines in the log do not disturb the test.
  const auto warnings = Lines(Vessa::LogMessageType::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), "Kicked by server : NoInteraction");
  // A kick touches the connection only; the save stays readable afterwards.
  EXPECT_EQ(Cache().Data()->Id, 321);
}

// Each push reaches its cache operation, which raises its event with the
// values pushed.
TEST_F(LoginUpdaters, PlayerPushesReachTheirCacheOperations) {
  // The login comes first because the cache ignores these pushes while it has no save.
  Reply(LoginResult(), 1);
  auto mail = std::make_shared<Model::MailState>();
  // Put straight into the save so that the mail push has a target. The test keeps the pointer and
  // can see the flag change in this very object.
  Cache().Data()->Mails.push_back(mail);

  // The listeners must be in place before the first push, as each one counts only what is raised
  // while it listens.
  Heard<PlayerNameUpdateNotify> names(Cache().PlayerNameUpdated);
  Heard<GameHeadlineMessageNotify> headlines(Cache().GameHeadlineMessageUpdated);
  Heard<PlayerBriefUpdateNotify> briefs(Cache().PlayerBriefUpdated);
  Heard<MailStateNotify> mails(Cache().MailStateUpdated);
  Heard<CustomDataNotify> customs(Cache().CustomDataUpdated);
  Heard<ClientGlobalTriggerNotify> triggers(Cache().ClientGlobalTriggerUpdated);

  auto name = std::make_shared<PlayerNameUpdateNotify>();
  name->Name = "Hero";
  // Differs from the "P-321" of the login, so the check below shows that the push replaces the
  // public id along with the name.
  name->PubId = "P-9";
  Push(name);
  auto headline = std::make_shared<GameHeadlineMessageNotify>();
  Push(headline);
  auto brief = std::make_shared<PlayerBriefUpdateNotify>();
  brief->Stats = std::make_shared<Model::PlayerBriefInfo>();
  Push(brief);
  auto mailState = std::make_shared<MailStateNotify>();
  // Index 0 reaches the only mail in the save.
  mailState->Index = 0;
  mailState->MailChecked = true;
  Push(mailState);
  auto custom = std::make_shared<CustomDataNotify>();
  custom->Key = "k";
  custom->Value = "v";
  Push(custom);
  Push(custom);  // the same value again: no change, no event
  auto trigger = std::make_shared<ClientGlobalTriggerNotify>();
  trigger->Key = "Intro";
  trigger->Enabled = false;
  Push(trigger);

  EXPECT_EQ(Cache().PlayerName(), "Hero");
  EXPECT_EQ(Cache().PlayerPubId, "P-9");
  EXPECT_EQ(names.Count(), 1u);
  EXPECT_EQ(headlines.Count(), 1u);
  // The save takes over the pushed record itself, so the pointers are equal.
  EXPECT_EQ(Cache().Data()->Stats, brief->Stats);
  EXPECT_EQ(briefs.Count(), 1u);
  EXPECT_TRUE(mail->MailChecked);
  EXPECT_EQ(mails.Count(), 1u);
  EXPECT_EQ(Cache().GetCustomData("k"), "v");
  // Two pushes but one event, because the second brought the value already stored.
  EXPECT_EQ(customs.Count(), 1u);
  EXPECT_FALSE(Cache().GetClientGlobalTriggerEnabled("Intro"));
  EXPECT_EQ(triggers.Count(), 1u);
}

TEST_F(LoginUpdaters, TVReplayResultsFillTheCachesList) {
  // Small limits that make the trimming and the refresh time visible: at most 3 replays, and a
  // refresh 600 seconds after the last result.
  game->TVItemMax = 3;
  game->TVRefreshTimeSpan = 600;
  Reply(LoginResult(), 1);
  auto replays = std::make_shared<GetTVReplaysResult>();
  replays->Replays = {Notify("t1"), Notify("t2"), Notify("t3"), Notify("t4")};
  Reply(replays, 1);
  auto newer = std::make_shared<GetNewTVReplaysResult>();
  newer->Replay = Notify("t5");
  Reply(newer, 1);
  std::vector<std::string> ids;
  for (const auto& r : Cache().TVReplays) ids.push_back(r->StorageId.value_or(""));
  // Four replays and then one more make five against a maximum of 3, so the two oldest, t1 and t2,
  // are gone and the newest stands last.
  EXPECT_EQ(ids, (std::vector<std::string>{"t3", "t4", "t5"}));
  // An exact comparison: it holds as long as RemoteNow() reads the same here as it did while the
  // reply was handled. 600 seconds put the refresh ten minutes ahead.
  EXPECT_EQ(Cache().NextTVReplayRefreshTime, Cache().ServerTime()->RemoteNow() + TimeSpan::FromSeconds(600));
  const auto next = Cache().NextTVReplayRefreshTime;
  // A result without a replay must not push the refresh time back either, so both the list and the
  // time are compared with what they were.
  Reply(std::make_shared<GetNewTVReplaysResult>(), 1);  // no replay: nothing
  EXPECT_EQ(Cache().TVReplays.size(), 3u);
  EXPECT_EQ(Cache().NextTVReplayRefreshTime, next);
}

// Results whose data the caller applies change nothing here, and still
// complete the caller's future.
TEST_F(LoginUpdaters, ResultsWithoutAnEffectCompleteTheFutureAndChangeNothing) {
  Reply(LoginResult(), 1);
  auto request = std::make_shared<SetCustomData>();
  bool completed = false;
  // Request and reply use the same channel, 2, so that the reply completes this request's future.
  VavoviClientGlobal::Sender()
      ->SendSetCustomData(request, NetworkDeliveryMethods::Default, 2)
      ->OnResult([&](const std::shared_ptr<SetCustomDataResult>&) { completed = true; });
  Reply(std::make_shared<SetCustomDataResult>(), 2);
  auto name = std::make_shared<SetPlayerNameResult>();
  // Even a successful answer leaves the cached name alone: its updater is empty, and the name
  // changes through PlayerNameUpdateNotify instead.
  name->IsSuccessed = true;
  Reply(name, 1);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Cache().Data()->CustomDatas.empty());
  EXPECT_EQ(Cache().PlayerName(), "");
}

TEST_F(LoginUpdaters, APacketWithoutBodyChangesNothingAndIsLogged) {
  Reply(LoginResult(), 1);
  // Hands the client a type name with an empty box, which the Reply and Push helpers are not used
  // for here. MailStateNotifyUpdater reads its push without a null check, so such a packet has to
  // be stopped before it gets there.
  client->NotifyPacket(std::string("Vavovi.Protocol.MailStateNotify"), Vessa::Boxed(),
                       NetworkDeliveryMethods::Unreliable, 0);
  device->RunQueuedActions();
  const auto warnings = Lines(Vessa::LogMessageType::Warning);
  ASSERT_FALSE(warnings.empty());
  // The line names the type exactly as it was given to NotifyPacket, namespace included.
  EXPECT_EQ(warnings.back(), "Vavovi.Protocol.MailStateNotify without body: ignored");
}

}  // namespace
}  // namespace Vavovi::Protocol::Testing
