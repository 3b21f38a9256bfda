// The client's additions: replays of the home page and the rules timed by
// the server clock of the last login.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/cache/client_game_data_cache.h"

namespace Vavovi::Storage::Testing {
namespace {

using Vessa::DateTime;
using Vessa::TimeSpan;

class ClientCache : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    game->TVItemMax = 10;
    game->TVRefreshTimeSpan = 600;
  }
  // Logs in with the server two hours ahead of the device.
  void Login() {
    cache.SetData(std::make_shared<Model::GameData>());
    serverNow = device->UtcNow() + TimeSpan::FromSeconds(7200);
    cache.SetServerTime(std::make_shared<Vessa::RemoteDateTime>(serverNow));
  }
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
  auto eight = Replays(0, 8), five = Replays(8, 5);
  cache.SetTVReplays(&eight);
  cache.SetTVReplays(&five);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"}));
  EXPECT_EQ(cache.NextTVReplayRefreshTime, serverNow + TimeSpan::FromSeconds(600));

  const DateTime before = cache.NextTVReplayRefreshTime;
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(30));
  cache.AddTVReplays(nullptr);
  cache.SetTVReplays(nullptr);
  EXPECT_EQ(cache.TVReplays.size(), 10u);
  EXPECT_EQ(cache.NextTVReplayRefreshTime, before);
  cache.AddTVReplays(Replays(13, 1)[0]);
  EXPECT_EQ(Ids().back(), "r13");
  EXPECT_EQ(cache.NextTVReplayRefreshTime, serverNow + TimeSpan::FromSeconds(630));
}

TEST_F(ClientCache, ReplaysBeforeLoginAreIgnoredAndLogged) {
  auto two = Replays(0, 2);
  cache.SetTVReplays(&two);
  EXPECT_TRUE(cache.TVReplays.empty());
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ClientCache, RulesTimedByTheServerClock) {
  EXPECT_FALSE(cache.IsProtectionCatAvailable());
  EXPECT_EQ(cache.PlayingRestTime(), TimeSpan());
  Login();
  struct Case {
    int playingEndAfterSeconds;
    TimeSpan rest;
  } cases[] = {{90, TimeSpan::FromSeconds(90)}, {0, TimeSpan()}, {-5, TimeSpan()}};
  for (const Case& c : cases) {
    cache.Data()->PlayingEndTime = serverNow + TimeSpan::FromSeconds(c.playingEndAfterSeconds);
    EXPECT_EQ(cache.PlayingRestTime(), c.rest) << c.playingEndAfterSeconds;
  }
  // The cat is available exactly at its cool-down end by the server clock,
  // not by the device's own time.
  cache.Data()->ProtectionCat->CoolDownFinishTime = serverNow + TimeSpan::FromSeconds(1);
  EXPECT_FALSE(cache.IsProtectionCatAvailable());
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(1));
  EXPECT_TRUE(cache.IsProtectionCatAvailable());
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
