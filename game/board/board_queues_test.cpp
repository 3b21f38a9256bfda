#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_test_support.h"
#include "game/board/tile_actions.h"

namespace Vavovi::Game::Testing {
namespace {

// An action that logs its calls under a name and runs a hook in one of them.
class HookedAction final : public PieceActions::PieceActionItem {
public:
  HookedAction(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::function<void()> OnStart, OnUpdate;
  void Start() override {
    started_ = true;
    log_.push_back(name_ + ".Start");
    if (OnStart) OnStart();
  }
  void Update() override {
    log_.push_back(name_ + ".Update");
    finished_ = true;
    if (OnUpdate) OnUpdate();
  }
  bool IsStarted() const override { return started_; }
  bool IsFinished() const override { return finished_; }

private:
  std::string name_;
  std::vector<std::string>& log_;
  bool started_ = false, finished_ = false;
};

using QueueTest = BoardTest;

// A pass runs newest first; an action that takes the board with it (in its
// start or its update) ends the pass there, in either queue, and nothing of
// the freed board is touched afterwards.
TEST_F(QueueTest, AnActionThatDestroysTheBoardEndsThePass) {
  struct Case {
    const char* name;
    bool placer;
    bool inStart;
  };
  const Case cases[] = {
      {"popper, in its update", false, false},
      {"popper, in its start", false, true},
      {"placer, in its update", true, false},
      {"placer, in its start", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<std::string> log;
    auto older = std::make_shared<HookedAction>("older", log);
    auto killer = std::make_shared<HookedAction>("killer", log);
    auto newer = std::make_shared<HookedAction>("newer", log);
    (c.inStart ? killer->OnStart : killer->OnUpdate) = [this] { board.reset(); };
    for (const auto& a : {older, killer, newer}) {
      if (c.placer)
        board->AddPlacer(a, false);
      else
        board->AddPopper(a, false);
    }
    const bool emptied = c.placer ? board->UpdatePlacers() : board->UpdatePoppers();
    EXPECT_FALSE(emptied);
    EXPECT_EQ(board, nullptr);
    std::vector<std::string> expected = {"newer.Start", "newer.Update", "killer.Start"};
    if (!c.inStart) expected.push_back("killer.Update");
    EXPECT_EQ(log, expected);
    TearDown();
  }
}

// The guard of a pass is lifted when the pass ends, so the next frame's
// pass runs; a pass started from inside a pass of the same queue does not.
TEST_F(QueueTest, APassRunsAgainAfterItEndsButNotFromInsideItself) {
  std::vector<std::string> log;
  auto outer = std::make_shared<HookedAction>("outer", log);
  bool nestedRan = true;
  outer->OnUpdate = [&] { nestedRan = board->UpdatePoppers(); };
  board->AddPopper(outer, false);
  EXPECT_TRUE(board->UpdatePoppers());
  EXPECT_FALSE(nestedRan);
  auto next = std::make_shared<HookedAction>("next", log);
  board->AddPopper(next, false);
  EXPECT_TRUE(board->UpdatePoppers());
  EXPECT_EQ(log, (std::vector<std::string>{"outer.Start", "outer.Update", "next.Start", "next.Update"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
