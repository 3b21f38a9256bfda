/*
 * Follows the automatic player frame by frame: when the runner asks for plans, how long it waits,
 * how it fails, and how sequences and ratings behave. A scripted behaviour hands out prepared
 * plans whose actions write to a shared log, while a dialog handler collects the failure messages.
 * Frames drives the runner through UpdateAi, with the idle flag deciding whether the board is
 * busy. The sequence and rating tests leave the runner out and call the objects directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/viewobjects/dialog_vos.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/board_ai.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

class OkDialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.AiOkDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override {
    // A missing message is recorded as "<null>", so it cannot be mistaken for an empty one.
    Messages.push_back(value->Message.value_or("<null>"));
  }
  std::vector<std::string> Messages;
};

// Records its calls in a shared log; finishes after `updates` updates.
class LoggedAction final : public AiAction {
public:
  // Keeps a reference to the log, which must outlive the action.
  LoggedAction(std::string name, std::vector<std::string>& log, int updates)
      : name_(std::move(name)), log_(log), updates_(updates) {}

protected:
  void OnDoAction(DudodBoard&) override {
    log_.push_back(name_ + ".Do");
    // With 0 updates the action is finished as soon as it starts, so no ".Update" entry follows.
    if (updates_ == 0) FinishAction();
  }
  void OnUpdate(DudodBoard&) override {
    log_.push_back(name_ + ".Update");
    if (--updates_ <= 0) FinishAction();
  }

private:
  std::string name_;
  std::vector<std::string>& log_;
  int updates_;
};

// Hands out one prepared list of plans per call, in order. Once the lists run out it returns no
// plans, which makes a runner fail.
class ScriptedBehaviour final : public AiBehaviour {
public:
  std::vector<std::vector<AiPlanPtr>> Answers;
  int Calls = 0;
  std::vector<AiPlanPtr> Calculate(DudodBoard&, Vessa::Helpers::SeededRandom&) override {
    ++Calls;
    if (Answers.empty()) return {};
    auto next = Answers.front();
    Answers.erase(Answers.begin());
    return next;
  }
};

AiPlanPtr PlanOf(std::shared_ptr<AiAction> action, float rating = 0) {
  auto plan = std::make_shared<AiPlan>();
  plan->Action = std::move(action);
  plan->RatingWin = rating;
  return plan;
}

// The runner waits on the turn machine's idle gate: a started game in Idle,
// made busy by the stick's automation.
class AiRunnerTest : public TurnBoardTest {
protected:
  void SetUp() override {
    TurnBoardTest::SetUp();
    board->GotoState(BoardActionStates::Idle, 0);
    dialogs = std::make_shared<OkDialogs>();
    // The mapper is global, so the registration is kept for TearDown to dispose; otherwise this
    // handler would stay registered after its test.
    registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(dialogs);
    behaviour = std::make_shared<ScriptedBehaviour>();
    // The fixed seed replaces the clock-based one and keeps runs repeatable.
    board->Ai = std::make_shared<AiRunner>(behaviour, 7);
  }
  void TearDown() override {
    registration->Dispose();
    TurnBoardTest::TearDown();
  }
  void Frames(int n, float dt = 0.0625f) {
    for (int i = 0; i < n; ++i) {
      // Set anew before each update, so a frame starts from the test's flag whatever the previous
      // one did to the host.
      host->AutomationWorking = !idle;
      board->UpdateAi(dt);
    }
  }

  void SetIdle(bool yes) {
    idle = yes;
    host->AutomationWorking = !yes;
  }
  bool idle = true;
  std::vector<std::string> log;
  std::shared_ptr<OkDialogs> dialogs;
  std::shared_ptr<Vessa::IDisposable> registration;
  std::shared_ptr<ScriptedBehaviour> behaviour;
};

TEST_F(AiRunnerTest, NoPlanShowsTheMessageOnceAndStopsForGood) {
  // The message reads in the player's language.
  Vavovi::Model::Testing::FakeModelData data;
  auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
  text->Text = std::string("No move left");
  data.Add(std::string(AiRunner::FailedMessageKey), text);
  // Ten frames but one call and one message: after the first failure the runner returns before it
  // asks again.
  Frames(10);
  EXPECT_EQ(dialogs->Messages, (std::vector<std::string>{"No move left"}));
  EXPECT_EQ(behaviour->Calls, 1);
  EXPECT_TRUE(board->Ai->Failed());

  // A plan without an action fails the same way.
  auto second = std::make_shared<ScriptedBehaviour>();
  second->Answers = {{PlanOf(nullptr)}};
  // A fresh runner is needed because the first one stays failed. The dialog handler is the same,
  // so the expected size of 2 includes the earlier message.
  board->Ai = std::make_shared<AiRunner>(second, 7);
  Frames(5);
  EXPECT_EQ(dialogs->Messages.size(), 2u);
  EXPECT_EQ(second->Calls, 1);
}

TEST_F(AiRunnerTest, ABoardThatIsNeverIdleIsNeverAsked) {
  idle = false;
  // Busy frames keep resetting the wait and never reach the behaviour, so there is neither a plan
  // nor a failure.
  Frames(100);
  EXPECT_EQ(behaviour->Calls, 0);
  EXPECT_TRUE(dialogs->Messages.empty());
}

TEST_F(AiRunnerTest, EachPlanWaitsForContinuousIdleness) {
  behaviour->Answers = {{PlanOf(std::make_shared<LoggedAction>("first", log, 1)),
                         PlanOf(std::make_shared<LoggedAction>("never", log, 1))},
                        {PlanOf(std::make_shared<LoggedAction>("second", log, 0))}};
  Frames(1);  // asked at once: nothing to wait for yet
  EXPECT_EQ(log, (std::vector<std::string>{"first.Do"}));
  Frames(4);  // 0.2 s of waiting, counted down over four frames
  EXPECT_EQ(log, (std::vector<std::string>{"first.Do"}));
  // The four frames took the wait from 0.2 to -0.05, and the fourth still returned early. The
  // fifth is the first to update the action, which finishes and starts a new wait.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first.Do", "first.Update"}));

  // A busy frame restarts the wait.
  Frames(3);
  // Three idle frames have left 0.0125 s. The busy frame puts the wait back to 0.2 s, so four more
  // idle frames pass before the behaviour is asked again.
  idle = false;
  Frames(1);
  idle = true;
  Frames(4);
  EXPECT_EQ(behaviour->Calls, 1);
  Frames(1);
  EXPECT_EQ(behaviour->Calls, 2);
  EXPECT_EQ(log.back(), "second.Do") << "the behaviour's first plan, not re-sorted";
}

TEST_F(AiRunnerTest, ARunnerLetGoByItsOwnActionFinishesItsFrame) {
  class Detach final : public AiAction {
  protected:
    // Drops the board's own reference while the runner is still inside Update. The copy held by
    // UpdateAi keeps the runner alive until it has set its wait; the remaining frames then find no
    // runner.
    void OnDoAction(DudodBoard& board) override { board.Ai.reset(); }
  };
  behaviour->Answers = {{PlanOf(std::make_shared<Detach>())}};
  Frames(3);
  EXPECT_EQ(board->Ai, nullptr);
}

TEST_F(AiRunnerTest, SequencesRunTheirActionsOneAfterAnotherOnIdleFrames) {
  // The null entry ends the sequence, so "after-null" must not appear in the log.
  auto sequence = std::make_shared<AiActionSequence>(std::vector<std::shared_ptr<AiAction>>{
      std::make_shared<LoggedAction>("a", log, 1), std::make_shared<LoggedAction>("b", log, 0), nullptr,
      std::make_shared<LoggedAction>("after-null", log, 0)});
  sequence->DoAction(*board);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Do"}));
  SetIdle(false);
  sequence->Update(*board);
  EXPECT_EQ(log.size(), 1u) << "waits while the board is busy";
  SetIdle(true);
  // The first update runs and finishes a, the second starts b, the third clears b, which finished
  // on its own, and the fourth meets the null and finishes the sequence. The last two do nothing,
  // since AiAction::Update skips a finished action.
  for (int i = 0; i < 6; ++i) sequence->Update(*board);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Do", "a.Update", "b.Do"}));
  EXPECT_TRUE(sequence->IsFinished);

  AiActionSequence empty({});
  empty.DoAction(*board);
  EXPECT_TRUE(empty.IsFinished);
}

TEST(AiPlans, SumsAndProducts) {
  AiPlan twos;
  for (float* r : {&twos.RatingWin, &twos.RatingTarget, &twos.RatingEnergy, &twos.RatingEnergyDefender,
                   &twos.RatingFieldPower, &twos.RatingBuff, &twos.RatingStickLen, &twos.RatingPosition})
    *r = 2;
  AiPlan halves = twos;
  for (float* r : {&halves.RatingWin, &halves.RatingTarget, &halves.RatingEnergy, &halves.RatingEnergyDefender,
                   &halves.RatingFieldPower, &halves.RatingBuff, &halves.RatingStickLen, &halves.RatingPosition})
    *r = 0.5f;
  AiPlan product = twos;
  // A marker value that differs from any sum here, to show that Multiply does not touch the score.
  product.FinalScore = 3;
  product.Multiply(halves);
  EXPECT_EQ(product.RatingPosition, 1);
  EXPECT_EQ(product.FinalScore, 3) << "Multiply leaves the score";
  product = twos;
  product.MultiplyAndSum(halves);
  // Each rating becomes 2 * 0.5 = 1, and eight of them sum to 8.
  EXPECT_EQ(product.FinalScore, 8);
}

TEST_F(AiRunnerTest, SimpleSumTakesTheHighestSum) {
  // The best plan sits in the middle and has the lowest RatingWin. Neither the given order nor
  // that rating alone would pick it; the sums are 1.5, 3 and 2.
  auto a = PlanOf(nullptr, 1.5f), b = PlanOf(nullptr, 1), c = PlanOf(nullptr, 2);
  b->RatingBuff = 2;  // sums to 3 over two ratings
  // The second, empty answer serves the last call, which must return null.
  behaviour->Answers = {{a, b, c}, {}};
  Vessa::Helpers::SeededRandom rnd(1);
  EXPECT_EQ(behaviour->GetSimpleSum(*board, rnd), b);
  EXPECT_EQ(b->FinalScore, 3);
  EXPECT_EQ(behaviour->GetSimpleSum(*board, rnd), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
