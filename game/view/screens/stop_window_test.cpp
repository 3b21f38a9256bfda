// Giving up from the battle's menu window.
#include "game/view/screens/stop_window.h"

#include <gtest/gtest.h>

#include "game/view/screens/settlements/settlement_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

class StopWindows : public SettlementTest {};

// Runs the whole exchange for each kind of game: the first send, a failure, a second send and the
// answer that leads home.
TEST_F(StopWindows, GivingUpSendsTheAbandonedGameWithoutRecordOrScore) {
  struct Case {
    const char* name;
    bool replay, match;
    const Vessa::Type* sent;  // null: nothing
    bool towers;
  };
  // The replay case also has a match, which proves that the replay check wins over the match
  // check.
  const Case cases[] = {
      {"watching a replay", true, true, nullptr, false},
      {"a battle match", false, true, &Protocol::FinishBattle::StaticType(), true},
      {"a level", false, false, &Protocol::FinishLevel::StaticType(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    client->Sent.clear();
    auto setup = Play(c.match ? GameModeEnum::ChallengeBattle : GameModeEnum::Level);
    // Play fills in a match for every mode, so it has to be removed to reach the plain level
    // branch.
    if (!c.match) setup->Match = nullptr;
    if (c.replay) setup->Watched = std::make_shared<Model::ReplayInfo>();
    StopWindow window;
    int failures = 0;
    window.LoseAndExitThisLevel([&failures] { ++failures; });
    if (!c.sent) {
      EXPECT_TRUE(client->Sent.empty());
      // Home is page 0, and the door closes at once because there is no answer to wait for.
      EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
      continue;
    }
    ASSERT_EQ(client->Sent.size(), 1u);
    EXPECT_EQ(client->Sent[0].Body.GetType(), c.sent);
    std::shared_ptr<Model::FinishLevelInfo> info;
    // The body is one type or the other, so only one of these two lines finds its message.
    if (auto b = client->Sent[0].Body.TryGetRef<Protocol::FinishBattle>()) info = b->Info;
    if (auto l = client->Sent[0].Body.TryGetRef<Protocol::FinishLevel>()) info = l->Info;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->LevelKey, level->Key);
    EXPECT_TRUE(info->Cancelled);
    EXPECT_EQ(info->Score, 0);
    EXPECT_EQ(info->Record, nullptr);
    // Play supplies one tower; a battle must carry it and a plain level must not.
    EXPECT_EQ(info->Towers.size(), c.towers ? 1u : 0u);
    // Nothing moves before the server replies.
    EXPECT_TRUE(log.empty());
    Fail("ConnectionClosed");
    EXPECT_EQ(failures, 1) << "a failure lets the game's end be sent again";
    // The window itself does not block a second request, and this call passes no failure handler,
    // which must be allowed.
    window.LoseAndExitThisLevel();
    ASSERT_EQ(client->Sent.size(), 2u);
    if (c.match) Answer(std::make_shared<Protocol::FinishBattleResult>());
    else Answer(std::make_shared<Protocol::FinishLevelResult>());
    EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
  }
}

TEST_F(StopWindows, AFailureAfterTheWindowIsGoneCallsNothing) {
  Play(GameModeEnum::Level)->Match = nullptr;
  int failures = 0;
  {
    // The inner scope destroys the window while its request is still waiting, so the failure below
    // arrives after its owner has gone.
    StopWindow window;
    window.LoseAndExitThisLevel([&failures] { ++failures; });
  }
  Fail("ConnectionClosed");
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
