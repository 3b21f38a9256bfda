// The battle scene left or its world ended while the battle is busy: a
// flight in the air, a pop's view still on screen, a stick change half
// done. Nothing that was under way may reach the board view, its stick or
// the board model once they are gone (the suite runs under ASan and UBSan),
// and nothing of the ended battle still acts: no win from a landing, no
// stick callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_stick.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_service.h"
#include "game/view/stick/stick_component.h"
#include "model/pets/stick_records.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

using Calls = std::shared_ptr<std::vector<std::string>>;

BattlePlan ApplesToLeaveMidFlight() {
  BattlePlan plan;
  // Nothing here reads the frames' trace.
  plan.Traced = Tracing::Nothing;
  plan.WinCondition = PopPieceGoal("Apple", 3);
  plan.Pieces = {{2, 7, "Apple"}, {3, 7, "Apple"}, {4, 7, "Apple"}};
  return plan;
}

// Brings the battle to the busy moment; `calls` collects what callbacks
// the case hands the battle run.
struct BusyCase {
  const char* name;
  std::function<BattlePlan()> plan;
  std::function<void(BattleWorld&, const Calls&)> bring;
  // The callbacks that had run when the battle went.
  std::vector<std::string> callsBefore;
};

void ChangeStick(BattleWorld& b, const Calls& calls) {
  ASSERT_TRUE(b.WaitForMove());
  auto info = std::make_shared<Model::StickInfo>();
  info->StickLength = 7;
  b.Stick().SetupStick(
      info, true, [calls] { calls->push_back("out"); }, [calls] { calls->push_back("in"); });
  ASSERT_TRUE(b.Stick().HasPendingStickChange());
}

const BusyCase kBusy[] = {
    {"mid-flight: the collected apples fly to their counter, whose landing would win", ApplesToLeaveMidFlight,
     [](BattleWorld& b, const Calls&) {
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       // The goal counts a piece at once and shows it on arrival.
       for (int i = 0; i < 600 && b.Board().LevelGoal->RestTargetCount() > 0; ++i) b.Frame();
       ASSERT_EQ(b.Board().LevelGoal->RestTargetCount(), 0);
       b.Frames(3);
       ASSERT_EQ(b.Board().GameResult(), GameResults::None) << "still in the air";
     },
     {}},
    {"mid-pop: three apples matched on the stick pop, and their views wait to go",
     [] {
       // Apples are no goal here: they pop without a flight.
       BattlePlan plan = ApplesToLeaveMidFlight();
       plan.WinCondition = PopPieceGoal("Bean", 3);
       return plan;
     },
     [](BattleWorld& b, const Calls&) {
       for (int u = 2; u <= 3; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       ASSERT_TRUE(b.WaitForMove());
       ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 2);
       ASSERT_TRUE(b.TapCell(4, 7));
       for (int i = 0; i < 240 && b.Stick().StickMain()->PieceCount() > 0; ++i) b.Frame();
       ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 0);
       b.Frames(5);  // of the pop's 0.3 s
     },
     {}},
    {"mid-stick-change: the old stick slides out", ApplesToLeaveMidFlight, [](BattleWorld& b, const Calls& calls) {
       ChangeStick(b, calls);
       b.Frames(15);
     },
     {}},
    {"mid-stick-change: the new stick slides in", ApplesToLeaveMidFlight, [](BattleWorld& b, const Calls& calls) {
       ChangeStick(b, calls);
       b.Frames(45);
     },
     {"out"}},
};

TEST(BattleUnloadTest, LeavingTheSceneOrEndingTheWorldWhileTheBattleIsBusyIsClean) {
  for (const BusyCase& c : kBusy) {
    for (const bool endWorld : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (endWorld ? ", the world ends" : ", the scene is left"));
      auto calls = std::make_shared<std::vector<std::string>>();
      auto battle = std::make_unique<BattleWorld>(c.plan());
      ASSERT_TRUE(battle->Ready()) << battle->Error();
      c.bring(*battle, calls);
      if (HasFatalFailure()) return;
      EXPECT_EQ(*calls, c.callsBefore);
      if (endWorld) {
        battle.reset();
      } else {
        Engine::World& world = battle->World();
        ASSERT_TRUE(world.Scenes().AddDescription(R"({"format":1,"name":"Home","objects":[]})"));
        ASSERT_TRUE(world.LoadScene("Home"));
        battle->Frames(120);
        EXPECT_EQ(world.Find("Board"), nullptr);
        EXPECT_EQ(DudodBoardService::Get(), nullptr) << "the board left the service with its view";
        EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
        for (const auto& screen : battle->Screens()) EXPECT_NE(screen, "WinVo") << "a landing after the scene went";
        battle.reset();
      }
      EXPECT_EQ(*calls, c.callsBefore) << "no stick callback ran after the battle went";
    }
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
