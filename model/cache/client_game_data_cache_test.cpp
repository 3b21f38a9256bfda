// The client's additions: replays of the home page and the rules timed by
// the server clock of the last login.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/net/future.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/profile_records.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

using Vessa::DateTime;
using Vessa::TimeSpan;

// Gives the replay tests a cap of 10 and a refresh span of 600 seconds, and leaves login to each
// test so that the state before it can be checked too. The server runs two hours ahead of the
// device, so a rule that read the device's clock by mistake would give a different result.
class ClientCache : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    // Set after the base SetUp, which creates the record; the store shares it, so the cache sees
    // these values.
    game->TVItemMax = 10;
    game->TVRefreshTimeSpan = 600;
  }
  // Logs in with the server two hours ahead of the device.
  void Login() {
    cache.SetData(std::make_shared<Model::GameData>());
    // The server time at the moment of login. It does not move with the device, so later
    // expectations add the elapsed seconds to it.
    serverNow = device->UtcNow() + TimeSpan::FromSeconds(7200);
    cache.SetServerTime(std::make_shared<Vessa::RemoteDateTime>(serverNow));
  }
  // Ids run from `from` upward: Replays(8, 5) gives r8 to r12.
  static std::vector<std::shared_ptr<Model::BattleNotifyItem>> Replays(int from, int count) {
    std::vector<std::shared_ptr<Model::BattleNotifyItem>> out;
    for (int i = from; i < from + count; ++i) {
      auto r = std::make_shared<Model::BattleNotifyItem>();
      r->StorageId = "r" + std::to_string(i);
      out.push_back(r);
    }
    return out;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (const auto& r : cache.TVReplays) out.push_back(r->StorageId.value_or(""));
    return out;
  }

  ClientGameDataCache cache;
  DateTime serverNow;
};

TEST_F(ClientCache, ReplaysKeepTheNewestUpToTheCap) {
  Login();
  // 8 and 5 make 13 against the cap of 10, so r0, r1 and r2 must go.
  auto eight = Replays(0, 8), five = Replays(8, 5);
  cache.SetTVReplays(&eight);
  cache.SetTVReplays(&five);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"}));
  EXPECT_EQ(cache.NextTVReplayRefreshTime, serverNow + TimeSpan::FromSeconds(600));

  const DateTime before = cache.NextTVReplayRefreshTime;
  // The clock moves first, so a null call that wrongly set the refresh time would give a value 30
  // seconds later and be noticed.
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(30));
  cache.AddTVReplays(nullptr);
  cache.SetTVReplays(nullptr);
  EXPECT_EQ(cache.TVReplays.size(), 10u);
  EXPECT_EQ(cache.NextTVReplayRefreshTime, before);
  // The list is full here, so the new replay pushes out the oldest and the size stays at 10.
  cache.AddTVReplays(Replays(13, 1)[0]);
  EXPECT_EQ(Ids().back(), "r13");
  // 30 seconds have passed since login and the span is 600, hence 630.
  EXPECT_EQ(cache.NextTVReplayRefreshTime, serverNow + TimeSpan::FromSeconds(630));
}

TEST_F(ClientCache, ReplaysBeforeLoginAreIgnoredAndLogged) {
  auto two = Replays(0, 2);
  cache.SetTVReplays(&two);
  EXPECT_TRUE(cache.TVReplays.empty());
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ClientCache, RulesTimedByTheServerClock) {
  // Without a clock or a save both rules must return their defaults instead of reading through
  // null.
  EXPECT_FALSE(cache.IsProtectionCatAvailable());
  EXPECT_EQ(cache.PlayingRestTime(), TimeSpan());
  Login();
  struct Case {
    int playingEndAfterSeconds;
    TimeSpan rest;
  } cases[] = {{90, TimeSpan::FromSeconds(90)}, {0, TimeSpan()}, {-5, TimeSpan()}};
  // Covers an end ahead of the clock, exactly on it and already past; the last two both give zero,
  // not a negative span.
  for (const Case& c : cases) {
    cache.Data()->PlayingEndTime = serverNow + TimeSpan::FromSeconds(c.playingEndAfterSeconds);
    EXPECT_EQ(cache.PlayingRestTime(), c.rest) << c.playingEndAfterSeconds;
  }
  // The cat is available exactly at its cool-down end by the server clock,
  // not by the device's own time.
  cache.Data()->ProtectionCat->CoolDownFinishTime = serverNow + TimeSpan::FromSeconds(1);
  // The server clock is one second short of the end. Moving the device by one second moves the
  // server clock with it, and equality is enough.
  EXPECT_FALSE(cache.IsProtectionCatAvailable());
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(1));
  EXPECT_TRUE(cache.IsProtectionCatAvailable());
}


// GetPlayerPublicInfo through a send hook that hands out futures the test
// completes, as the game client's replies would.
class PublicInfo : public CacheTest {
protected:
  using ResultFuture = Vessa::Networking::Future<Protocol::GetPlayerPublicInfoResult>;

  // Each send leaves a fresh future in `pending`, which the test then completes by hand. Nothing
  // is answered until it does, so the state between request and answer can be checked.
  void SetUp() override {
    CacheTest::SetUp();
    cache.SetPublicInfoSend([this](const std::shared_ptr<Protocol::GetPlayerPublicInfo>& request) {
      sentIds.push_back(request->PlayerId);
      // Taken inside the hook, this count shows how many results the caller had heard before the
      // request left.
      resultCallsWhenSent = static_cast<int>(results.size());
      pending = std::make_shared<ResultFuture>();
      // A refusal is a future that has already failed when the cache receives it, so the cache
      // attaches its handlers to a completed one.
      if (refusal) pending->SetError(refusal);
      return std::static_pointer_cast<Vessa::Networking::IFuture<Protocol::GetPlayerPublicInfoResult>>(pending);
    });
  }

  static std::shared_ptr<Model::PlayerPublicInfo> Info(const std::string& name) {
    auto info = std::make_shared<Model::PlayerPublicInfo>();
    info->PlayerName = name;
    return info;
  }
  static std::shared_ptr<Protocol::GetPlayerPublicInfoResult> Answer(std::shared_ptr<Model::PlayerPublicInfo> info) {
    auto answer = std::make_shared<Protocol::GetPlayerPublicInfoResult>();
    answer->Info = std::move(info);
    return answer;
  }

  // Cached and answered records go into the same list, so their order can be compared as a whole.
  void Ask(std::int64_t playerId) {
    cache.GetPlayerPublicInfo(
        playerId, [this](const std::shared_ptr<Model::PlayerPublicInfo>& info) { results.push_back(info); },
        [this](const std::shared_ptr<Vessa::ErrorResult>& error) { failures.push_back(error); });
  }

  ClientGameDataCache cache;
  std::vector<std::int64_t> sentIds;
  // Only the latest request's future; an earlier one is replaced at the next send.
  std::shared_ptr<ResultFuture> pending;
  std::shared_ptr<Vessa::ErrorResult> refusal;
  std::vector<std::shared_ptr<Model::PlayerPublicInfo>> results;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> failures;
  // Starts at -1, so a hook that never ran is not taken for one that ran with no results.
  int resultCallsWhenSent = -1;
};

TEST_F(PublicInfo, ACachedRecordIsHeardBeforeTheRequestLeavesAndTheAnswerAfter) {
  const auto first = Info("first"), second = Info("second");
  Ask(42);
  EXPECT_EQ(resultCallsWhenSent, 0);  // nothing cached yet
  pending->SetResult(Answer(first));
  Ask(42);
  // One result from the first answer and one from the cache at the second Ask; the second answer
  // is still to come.
  EXPECT_EQ(resultCallsWhenSent, 2);  // the cached record came first
  pending->SetResult(Answer(second));
  EXPECT_EQ(sentIds, (std::vector<std::int64_t>{42, 42}));
  EXPECT_EQ(results, (std::vector<std::shared_ptr<Model::PlayerPublicInfo>>{first, first, second}));
  EXPECT_EQ(cache.GetCachedPublicInfo(42), second);
  EXPECT_TRUE(failures.empty());
}

// Whatever goes wrong reaches failed only, and the cached record stays.
TEST_F(PublicInfo, FailuresReachFailedOnlyAndKeepTheCachedRecord) {
  struct Row {
    const char* Name;
    bool Refused;
    bool Answered;  // false: the request fails with a server error
    bool WithInfo;
    const char* Status;
  };
  const Row rows[] = {
      {"answer without record", false, true, false, "ServerInternalError"},
      {"request failed", false, false, false, "DataNotFound"},
      {"send refused", true, false, false, "ChannelNotIdle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto known = Info("known");
    // Must be cleared before the first Ask of a row, or the request that plants the known record
    // would be refused as well.
    refusal = nullptr;
    results.clear();
    failures.clear();
    Ask(7);
    pending->SetResult(Answer(known));
    ASSERT_EQ(cache.GetCachedPublicInfo(7), known);
    // Planting the record was itself heard, and from the second row on the previous row's cached
    // record was heard too; neither belongs to the expectation.
    results.clear();
    if (row.Refused) refusal = Vessa::Networking::MakeErrorResult(std::string(row.Status));
    Ask(7);
    // A refused future already holds its error, so only the other rows complete it here.
    if (!row.Refused) {
      if (row.Answered) pending->SetResult(Answer(row.WithInfo ? Info("x") : nullptr));
      else pending->SetError(Vessa::Networking::MakeErrorResult(std::string(row.Status)));
    }
    // The single result is the cached record heard at the Ask; the failure adds none.
    EXPECT_EQ(results, (std::vector<std::shared_ptr<Model::PlayerPublicInfo>>{known}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->StatusCode, row.Status);
    // An error made from a status alone carries no message.
    EXPECT_EQ(failures[0]->Message, std::nullopt);
    EXPECT_EQ(cache.GetCachedPublicInfo(7), known);
  }
}

// Walks the answer, the answer without a record and the error with both callbacks empty. The first
// must still fill the cache though nobody listens, and the two failures must leave that record in
// place.
TEST_F(PublicInfo, MissingCallbacksAreSkipped) {
  cache.GetPlayerPublicInfo(5, nullptr, nullptr);
  pending->SetResult(Answer(Info("a")));
  cache.GetPlayerPublicInfo(5, nullptr, nullptr);
  pending->SetResult(Answer(nullptr));
  cache.GetPlayerPublicInfo(5, nullptr, nullptr);
  pending->SetError(Vessa::Networking::MakeErrorResult(std::string("TimeOut")));
  EXPECT_EQ(cache.GetCachedPublicInfo(5)->PlayerName, "a");
}

// A cache no access point has bound cannot send: the caller hears it as a
// closed connection instead of waiting for ever.
TEST_F(PublicInfo, WithoutASenderTheRequestFailsAsOnAClosedConnection) {
  // A cache of its own, because SetUp binds a sender to the fixture's one.
  ClientGameDataCache unbound;
  std::shared_ptr<Vessa::ErrorResult> failed;
  unbound.GetPlayerPublicInfo(
      1, nullptr, [&](const std::shared_ptr<Vessa::ErrorResult>& error) { failed = error; });
  // Nothing is completed by hand here: the failure must have arrived before the call returned.
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->StatusCode, "ConnectionClosed");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"GetPlayerPublicInfo: no sender, request not sent"}));
}

// The reply arrives after the cache is gone (the access point's cache lives
// for the process, a test's does not): nothing is written into freed memory
// and the caller still hears the record.
TEST_F(PublicInfo, AnAnswerAfterTheCacheIsGoneStillReachesTheCaller) {
  auto shortLived = std::make_unique<ClientGameDataCache>();
  // Held by the test, so that the pending answer outlives the cache and the hook stored in it.
  std::shared_ptr<ResultFuture> future = std::make_shared<ResultFuture>();
  shortLived->SetPublicInfoSend([&](const std::shared_ptr<Protocol::GetPlayerPublicInfo>&) {
    return std::static_pointer_cast<Vessa::Networking::IFuture<Protocol::GetPlayerPublicInfoResult>>(future);
  });
  std::shared_ptr<Model::PlayerPublicInfo> heard;
  shortLived->GetPlayerPublicInfo(
      3, [&](const std::shared_ptr<Model::PlayerPublicInfo>& info) { heard = info; }, nullptr);
  // Frees the profile table while the request is open. The continuation's weak reference then
  // finds nothing, skips the write and still calls the result handler.
  shortLived.reset();
  const auto info = Info("late");
  future->SetResult(Answer(info));
  EXPECT_EQ(heard, info);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
