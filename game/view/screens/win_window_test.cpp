// The win window frame by frame: the count, the stars, the buttons and the
// reward chests, over the settlements and the in-memory server.
#include "game/view/screens/win_window.h"

#include <gtest/gtest.h>

#include "client/viewobjects/chest_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/settlements/settlement_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

// Stands in for the chest window: it keeps the records and never calls them back, so a test
// decides when a chest counts as closed.
class Chests final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.WinWindowChests"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& value) override { Seen.push_back(value); }
  std::vector<std::shared_ptr<ClientModel::ChestGetVo>> Seen;
};

// Writes the window's hooks into the fixture's log, so that the order of effects can be compared,
// sounds and doors included. The log is held by reference and has to outlive the window.
class ShownWinWindow final : public WinWindow {
public:
  explicit ShownWinWindow(std::vector<std::string>& log) : log_(log) {}
  // Finishes the move at once, so whatever waits for it runs within the same call.
  void MoveLevelGoal(float, float, bool, std::function<void()> done) override { done(); }
  bool PopPieceGoal = false;
  // Starts at -1, which no count shows, so a score of 0 is recognised as really shown.
  std::int32_t Score = -1;

protected:
  void ShowScore(std::int32_t s) override { Score = s; }
  void StartConfetti(const std::string& key) override { log_.push_back(key); }
  void LightStar(std::int32_t n) override { log_.push_back("star " + std::to_string(n)); }
  bool HasPopPieceGoal() const override { return PopPieceGoal; }
  void ShowCover() override { log_.push_back("cover"); }
  void ShowLevelText(const std::string& text) override { log_.push_back("title " + text); }
  void ShowButtons() override { log_.push_back("buttons"); }
  void PopUp() override { log_.push_back("pop up"); }

private:
  std::vector<std::string>& log_;
};

class WinWindows : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    chests = std::make_shared<Chests>();
    registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ChestGetVo>(chests);
    window = std::make_shared<ShownWinWindow>(log);
    window->Board.BoardMain = board.get();
  }
  // The chest handler is registered in the global mapper, so it is withdrawn here before the next
  // test sets up its own.
  void TearDown() override {
    registration->Dispose();
    window.reset();
    SettlementTest::TearDown();
  }
  // A level won with `star` stars and these bundles, answered by the server.
  void WinLevel(std::int32_t star, std::vector<std::int32_t> golds = {}) {
    // The window has to send its request before an answer can be given. The first gold amount
    // becomes the level reward and the second the series reward; a bundle without an amount stays
    // null.
    Play(GameModeEnum::Level);
    window->SetupWindow();
    auto result = std::make_shared<Protocol::FinishLevelResult>();
    result->Star = star;
    if (golds.size() > 0) {
      result->Rewards = std::make_shared<Model::RewardInfo>();
      result->Rewards->Gold = golds[0];
    }
    if (golds.size() > 1) {
      result->SeriesRewards = std::make_shared<Model::RewardInfo>();
      result->SeriesRewards->Gold = golds[1];
    }
    Answer(result);
  }
  // Frames of `dt` until the stage is `stage`; the frame count, or -1.
  int FramesUntil(WinWindowStages stage, float dt = 0.0f, int limit = 2000) {
    // A frame time of zero is enough for the counts, which advance per frame; the star stage needs
    // real time. The limit turns a count that never ends into -1 instead of a hang.
    for (int frame = 1; frame <= limit; ++frame) {
      window->Update(dt);
      if (window->_winWindowStage == stage) return frame;
    }
    return -1;
  }
  std::shared_ptr<Chests> chests;
  std::shared_ptr<Vessa::IDisposable> registration;
  std::shared_ptr<ShownWinWindow> window;
};

TEST_F(WinWindows, OpeningSendsThroughTheSettlementAndPopsUpUnlessCustomOrUnknown) {
  Play(GameModeEnum::Level);
  window->SetupWindow();
  EXPECT_EQ(window->FinalScore, 121);  // 100.5 + 20.75 in float, truncated
  EXPECT_EQ(client->Sent.size(), 1u);
  EXPECT_EQ(log.back(), "pop up");
  EXPECT_EQ(window->_winWindowStage, WinWindowStages::None);  // nothing counts before the answer

  log.clear();
  // Both records are emptied so that the custom mode is judged only by what it does itself.
  client->Sent.clear();
  Play(GameModeEnum::Custom);
  auto custom = std::make_shared<ShownWinWindow>(log);
  custom->Board.BoardMain = board.get();
  custom->SetupWindow();
  EXPECT_TRUE(client->Sent.empty());
  EXPECT_TRUE(log.empty());

  // A mode no settlement knows goes home rather than wait for ever.
  Play(GameModeEnum::None);
  auto unknown = std::make_shared<ShownWinWindow>(log);
  unknown->Board.BoardMain = board.get();
  unknown->SetupWindow();
  EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
}

// For 300 over 30 steps the step is 10: thirty frames show 0 to 290 and the 31st shows 300 and
// ends. For 301 the rolling value is still 300 on frame 31, so it takes one more. Step counts of 0
// and -3 act as 1, so 5 is reached in a single step and ends on frame 2.
TEST_F(WinWindows, TheScoreCountEndsOnTheFrameAfterItReachesTheFinal) {
  struct Case {
    std::int32_t final, times;
    int endFrame;
  };
  for (const Case& c : {Case{0, 30, 1}, Case{10, 30, 11}, Case{300, 30, 31}, Case{301, 30, 32}, Case{5, 0, 2},
                        Case{5, -3, 2}}) {
    SCOPED_TRACE(std::to_string(c.final) + "/" + std::to_string(c.times));
    window->ScoreTimes = c.times;
    window->_rollingScore = 0;
    window->_rollingScoreFinal = c.final;
    window->_winWindowStage = WinWindowStages::CountScore;
    EXPECT_EQ(FramesUntil(WinWindowStages::ShowStar), c.endFrame);
    // The case of 301 matters here: the rolling value has reached 310 by then, yet the last score
    // shown must be 301.
    EXPECT_EQ(window->Score, c.final);
  }
}

TEST_F(WinWindows, FastModeEndsTheCountOnTheNextFrame) {
  window->_rollingScoreFinal = 10000;
  window->_winWindowStage = WinWindowStages::CountScore;
  // One normal frame first, so that fast mode is switched on in the middle of a count; it must
  // jump to the end instead of going on by 333 a frame.
  window->Update(0);
  window->EasyButtonClick();
  window->Update(0);
  EXPECT_EQ(window->_winWindowStage, WinWindowStages::ShowStar);
  EXPECT_EQ(window->Score, 10000);
}

TEST_F(WinWindows, StarsLightAtTheirDelaysAndTheButtonsFollowTheLast) {
  WinLevel(3);
  ASSERT_EQ(window->_winWindowStage, WinWindowStages::CountScore);
  // Fast mode shortens only the count; the star delays below still run in full.
  window->_fastMode = true;
  log.clear();
  window->Update(0);  // the count ends
  EXPECT_EQ(log.back(), "EffectActor.ConfettiBlast3");
  // 0.1 s frames: the stars at 0.2, 0.5 and 0.8 s, settled 0.4 s later.
  std::vector<std::pair<int, std::string>> events;
  // Only stars and buttons are kept, each with its frame number. The third star settles at 1.2 s,
  // which is frame 12, and the window notices this on frame 13.
  for (int frame = 1; frame <= 20; ++frame) {
    log.clear();
    window->Update(0.1f);
    for (const auto& l : log)
      if (l.rfind("star", 0) == 0 || l == "buttons") events.emplace_back(frame, l);
  }
  const std::vector<std::pair<int, std::string>> want = {{2, "star 0"}, {5, "star 1"}, {8, "star 2"}, {13, "buttons"}};
  EXPECT_EQ(events, want);
  EXPECT_TRUE(window->_buttonEnabled);
  EXPECT_EQ(window->FinalScore, 0);
}

// Frame 1 ends the count, frame 2 finds no star to light and frame 3 offers the buttons. The
// fourth frame checks that nothing is repeated.
TEST_F(WinWindows, NoStarsStillBlastTheirConfettiAndGoStraightToTheButtons) {
  WinLevel(0);
  window->_fastMode = true;
  log.clear();
  for (int i = 0; i < 4; ++i) window->Update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"sound UI_ScoreCountingFinish", "EffectActor.ConfettiBlast0", "buttons"}));
}

TEST_F(WinWindows, ThePopPieceCoverClosesBeforeTheButtonsWithTheTitleByLevelNumber) {
  for (std::int32_t number : {0, 4}) {
    SCOPED_TRACE(number);
    log.clear();
    // The cover latch stays set once used, so each round needs a window of its own.
    window = std::make_shared<ShownWinWindow>(log);
    window->Board.BoardMain = board.get();
    window->PopPieceGoal = true;
    window->LevelNumber = number;
    WinLevel(0);
    window->_fastMode = true;
    // The cover starts on the third frame and needs about three frames of 0.1 s, so ten frames
    // leave room to spare.
    for (int i = 0; i < 10; ++i) window->Update(0.1f);
    std::vector<std::string> tail;
    for (const auto& l : log)
      if (l == "cover" || l.rfind("title", 0) == 0 || l == "buttons" || l == "sound UI_CloseBox") tail.push_back(l);
    // The entries are read by index below, so a wrong number has to stop the test here.
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(tail[0], "cover");
    EXPECT_EQ(tail[1], "sound UI_CloseBox");
    // An empty title is logged as the bare word with its space, which is expected for level number
    // 0 and not for 4.
    EXPECT_EQ(tail[2] == "title ", number == 0) << tail[2];
    EXPECT_EQ(tail[3], "buttons");
  }
}

// Walks the whole reward chain by hand: the press queues the first chest, its callback queues the
// second, and the callback of that one leads out. The level reward is expected before the series
// reward.
TEST_F(WinWindows, EachBundleGetsItsChestAndOnlyTheLastCarriesTheOffer) {
  WinLevel(1, {10, 20});
  window->_additionalRewardAction = Vessa::Callback<void()>([] {});
  window->_fastMode = true;
  // Two seconds cover the single star, which settles at 0.6 s, so the buttons are on before the
  // first press.
  for (int i = 0; i < 20; ++i) window->Update(0.1f);
  ASSERT_TRUE(window->_buttonEnabled);
  log.clear();
  window->HandleOkButton(Functions::PageId::Home);
  window->HandleOkButton(Functions::PageId::Home);  // only the first press counts
  EXPECT_TRUE(chests->Seen.empty());                // from the next queue pass
  device->RunQueuedActions();
  ASSERT_EQ(chests->Seen.size(), 1u);
  EXPECT_EQ(chests->Seen[0]->Reward->Gold, 10);
  EXPECT_FALSE(chests->Seen[0]->AdditionalCallBack);
  chests->Seen[0]->CallBack();
  device->RunQueuedActions();
  ASSERT_EQ(chests->Seen.size(), 2u);
  EXPECT_EQ(chests->Seen[1]->Reward->Gold, 20);
  EXPECT_TRUE(chests->Seen[1]->AdditionalCallBack);
  // The door is logged only on leaving, so an empty log shows that the battle is still held while
  // the second chest is open.
  EXPECT_TRUE(log.empty());
  // A pending character level-up holds the way out until its pop closes.
  Vessa::Rez::RezTree::Global()->SetData("Gui.RequireCharacterLevelUpPop", true);
  chests->Seen[1]->CallBack();
  EXPECT_TRUE(log.empty());
  Vessa::Rez::RezTree::Global()->SetData("Gui.RequireCharacterLevelUpPop", false);
  // The same callback can be called again: the list is empty and the flag is now off, so this call
  // goes through to the end.
  chests->Seen[1]->CallBack();
  EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
  EXPECT_TRUE(LevelUnset());
}

// The stage stays None after a failure, so frames pass without counting. Sending again must add a
// second request, and its answer starts the count.
TEST_F(WinWindows, AFirstFailureCountsNothingUntilTheResentRequestIsAnswered) {
  Play(GameModeEnum::Level);
  window->SetupWindow();
  Fail("TimeOut");
  for (int i = 0; i < 5; ++i) window->Update(0.1f);
  EXPECT_EQ(window->_winWindowStage, WinWindowStages::None);
  window->TrySendFinish();
  ASSERT_EQ(client->Sent.size(), 2u);
  Answer(std::make_shared<Protocol::FinishLevelResult>());
  EXPECT_EQ(window->_winWindowStage, WinWindowStages::CountScore);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
