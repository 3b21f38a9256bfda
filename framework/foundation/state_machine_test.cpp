#include "framework/foundation/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/controller.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/trigger.h"
#include "testing/manual_device.h"

namespace Vessa::Controlling {
namespace {

std::vector<std::string>* g_log = nullptr;

class RecordingController : public Controller {
public:
  VESSA_DECLARE_TYPE()
  RecordingController() = default;
  explicit RecordingController(std::string name) : name_(std::move(name)) {}
  void Enter(const FunctionContextPtr&) override { g_log->push_back("enter " + name_); }
  void Exit(const FunctionContextPtr&) override { g_log->push_back("exit " + name_); }
  void Update(const FunctionContextPtr&) override { g_log->push_back("update " + name_); }
  void DoAction(const FunctionContextPtr&) override { g_log->push_back("action " + name_); }

private:
  std::string name_;
};

}  // namespace
}  // namespace Vessa::Controlling

VESSA_DEFINE_TYPE(Vessa::Controlling::RecordingController, "Vessa.Tests.RecordingController",
                  &Vessa::Controlling::Controller::StaticType())

namespace Vessa::Controlling {
namespace {

class StateMachineTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Testing::ManualDevice::Install();
    g_log = &log;
  }
  void TearDown() override { g_log = nullptr; }

  // A state whose enter, exit and update actions are recorded.
  static std::shared_ptr<State> Recorded(const std::string& name) {
    return std::make_shared<State>(
        name, [name](const FunctionContextPtr&) { g_log->push_back("enter " + name); },
        [name](const FunctionContextPtr&) { g_log->push_back("exit " + name); },
        [name](const FunctionContextPtr&) { g_log->push_back("update " + name); });
  }
  std::shared_ptr<StateMachine> Machine(std::initializer_list<const char*> names) {
    auto m = std::make_shared<StateMachine>();
    for (const char* n : names) m->AddState(Recorded(n));
    return m;
  }
  // Sets the device clock and updates the machine.
  void UpdateAt(StateMachine& m, float time) {
    device->SetTime(time);
    m.Update(ctx);
  }
  std::string Current(const StateMachine& m) const {
    return m.CurrentState() ? *m.CurrentState()->Name() : "<none>";
  }

  std::shared_ptr<Testing::ManualDevice> device;
  std::vector<std::string> log;
  FunctionContextPtr ctx = std::make_shared<FunctionContext>("Update");
};

TEST_F(StateMachineTest, AddStateNumbersStatesAndRefusesBadOnes) {
  auto m = Machine({"a", "b"});
  EXPECT_EQ(m->GetStateByIndex(1)->Name(), "b");
  EXPECT_EQ(m->GetStateByIndex(1)->Index(), 1);
  EXPECT_EQ(m->GetStateByIndex(1)->GetStateMachine(), m.get());
  EXPECT_EQ(m->GetStateByName("a")->Index(), 0);
  for (int bad : {-1, 2, 1000}) EXPECT_EQ(m->GetStateByIndex(bad), nullptr) << bad;
  EXPECT_EQ(m->GetStateByName(""), nullptr);
  EXPECT_EQ(m->GetStateByName("A"), nullptr);

  EXPECT_THROW(m->AddState(nullptr), ArgumentNullException);
  EXPECT_THROW(m->AddState(m->GetStateByIndex(0)), ArgumentException);
  auto other = std::make_shared<StateMachine>();
  EXPECT_THROW(other->AddState(m->GetStateByIndex(0)), ArgumentException);
  try {
    m->AddState(Recorded("a"));
    FAIL() << "expected a repeated name to be refused";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Name exists : a");
  }
  EXPECT_EQ(m->GetStateByIndex(2), nullptr);
  EXPECT_THROW(State(""), ArgumentNullException);
}

TEST_F(StateMachineTest, ChangeStateExitsThenEntersAndRefusesWithoutSideEffects) {
  auto m = Machine({"a", "b"});
  auto a = m->GetStateByIndex(0);
  EXPECT_TRUE(m->ChangeState(ctx, a));
  EXPECT_TRUE(a->IsEntered());
  EXPECT_FALSE(m->ChangeState(ctx, a));  // the current state: no exit, no re-entry
  EXPECT_FALSE(m->ChangeState(ctx, nullptr));
  EXPECT_FALSE(m->ChangeState(ctx, Recorded("loose")));
  EXPECT_FALSE(m->ChangeState(ctx, Machine({"z"})->GetStateByIndex(0)));
  EXPECT_TRUE(m->ChangeState(ctx, m->GetStateByName("b")));
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  EXPECT_FALSE(a->IsEntered());
}

TEST_F(StateMachineTest, ADelayedChangeHappensAtTheFirstUpdateOnceTheDelayHasPassed) {
  auto m = Machine({"a", "b"});
  m->ChangeState(ctx, m->GetStateByIndex(0));
  device->SetTime(10.0f);
  EXPECT_TRUE(m->ChangeStateDelayed(ctx, m->GetStateByIndex(1), 2.0f));
  EXPECT_EQ(m->TargetState(), m->GetStateByIndex(1));
  UpdateAt(*m, 11.0f);
  UpdateAt(*m, 11.9f);
  EXPECT_EQ(Current(*m), "a");
  UpdateAt(*m, 12.0f);
  EXPECT_EQ(Current(*m), "b");
  EXPECT_EQ(m->TargetState(), nullptr);
  // The current state is updated before the change is made.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "update a", "update a", "update a", "exit a", "enter b"}));
}

TEST_F(StateMachineTest, ZeroDelayChangesAtTheNextUpdateAndLaterCallsReplaceOrCancel) {
  auto m = Machine({"a", "b", "c"});
  auto a = m->GetStateByIndex(0);
  EXPECT_FALSE(m->ChangeStateDelayed(ctx, nullptr, 1.0f));  // null while nothing is current
  m->ChangeState(ctx, a);
  EXPECT_FALSE(m->ChangeStateDelayed(ctx, a, 1.0f));        // the current state
  EXPECT_FALSE(m->ChangeStateDelayed(ctx, Recorded("x"), 1.0f));

  EXPECT_TRUE(m->ChangeStateDelayed(ctx, m->GetStateByIndex(1), 5.0f));
  EXPECT_TRUE(m->ChangeStateDelayed(ctx, m->GetStateByIndex(2), 0.0f));  // replaces
  log.clear();
  UpdateAt(*m, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "exit a", "enter c"}));

  EXPECT_TRUE(m->ChangeStateDelayed(ctx, a, 1.0f));
  EXPECT_TRUE(m->ChangeStateDelayed(ctx, nullptr, 1.0f));  // cancels
  EXPECT_EQ(m->TargetState(), nullptr);
  UpdateAt(*m, 100.0f);
  EXPECT_EQ(Current(*m), "c");
}

TEST_F(StateMachineTest, StatesWithAutoChangeWalkToTheLastStateAndStay) {
  auto m = Machine({"s0", "s1", "s2"});
  for (int i = 0; i < 3; ++i) m->GetStateByIndex(i)->AutoChangeToNextState(1.5f);
  device->SetTime(1.0f);
  m->ChangeState(ctx, m->GetStateByIndex(0));
  struct Step {
    float Time;
    const char* Expected;
  };
  const Step steps[] = {
      {2.0f, "s0"}, {2.4f, "s0"}, {2.5f, "s1"},  // scheduled at 1.0
      {3.9f, "s1"}, {4.1f, "s2"},                // scheduled at 2.5
      {10.0f, "s2"}, {100.0f, "s2"},             // the last state schedules nothing
  };
  for (const auto& s : steps) {
    UpdateAt(*m, s.Time);
    EXPECT_EQ(Current(*m), s.Expected) << "at " << s.Time;
  }
  EXPECT_EQ(m->TargetState(), nullptr);
}

TEST_F(StateMachineTest, EnterAndResetWithAutoChangeToFirstState) {
  auto empty = std::make_shared<StateMachine>();
  empty->AutoChangeToFirstState(true);
  empty->Enter(ctx);  // no states: nothing happens
  EXPECT_EQ(empty->CurrentState(), nullptr);

  auto m = Machine({"a", "b"});
  m->Enter(ctx);
  EXPECT_EQ(m->CurrentState(), nullptr);
  m->AutoChangeToFirstState(true);
  m->Enter(ctx);
  EXPECT_EQ(Current(*m), "a");
  m->Enter(ctx);  // state 0 already current
  log.clear();
  m->ResetState(ctx);  // exits and re-enters state 0 even though it was current
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter a"}));

  m->ChangeStateDelayed(ctx, m->GetStateByIndex(1), 1.0f);
  m->Exit(ctx);
  EXPECT_EQ(m->CurrentState(), nullptr);
  EXPECT_EQ(m->TargetState(), nullptr);
  EXPECT_FALSE(m->GetStateByIndex(0)->IsEntered());
}

TEST_F(StateMachineTest, NeighbourChangesStopAtTheEnds) {
  auto m = Machine({"a", "b"});
  EXPECT_FALSE(m->ChangeToNextState(ctx));
  EXPECT_FALSE(m->ChangeToPreviousStateDelayed(ctx, 0.0f));
  m->ChangeState(ctx, m->GetStateByIndex(0));
  EXPECT_FALSE(m->ChangeToPreviousState(ctx));
  EXPECT_FALSE(m->ChangeToPreviousStateDelayed(ctx, 0.0f));
  EXPECT_TRUE(m->ChangeToNextState(ctx));
  EXPECT_FALSE(m->ChangeToNextState(ctx));
  EXPECT_FALSE(m->ChangeToNextStateDelayed(ctx, 0.0f));
  EXPECT_TRUE(m->ChangeToPreviousStateDelayed(ctx, 0.5f));
  UpdateAt(*m, 0.5f);
  EXPECT_EQ(Current(*m), "a");
}

TEST_F(StateMachineTest, ChildrenHearEachEventInTheOrderAddedAfterTheStatesOwnAction) {
  auto m = Machine({"parent"});
  auto parent = m->GetStateByIndex(0);
  auto child = Machine({"child"});
  child->AutoChangeToFirstState(true);
  parent->AddStateMachine(child);
  parent->AddController(std::make_shared<RecordingController>("c1"));
  parent->AddController(std::make_shared<RecordingController>("c2"));
  EXPECT_THROW(parent->AddController(nullptr), ArgumentNullException);
  EXPECT_THROW(parent->AddStateMachine(nullptr), ArgumentNullException);
  EXPECT_THROW(parent->AddTrigger(nullptr), ArgumentNullException);

  m->ChangeState(ctx, parent);
  m->Update(ctx);
  m->DoAction(ctx);
  m->Exit(ctx);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "enter parent", "enter child", "enter c1", "enter c2",     //
                     "update parent", "update child", "update c1", "update c2",  //
                     "action c1", "action c2",                                   //
                     "exit parent", "exit child", "exit c1", "exit c2"}));
  EXPECT_EQ(child->CurrentState(), nullptr);
  log.clear();
  m->Update(ctx);  // an exited state hears nothing
  m->DoAction(ctx);
  EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, AnErrorFromAnActionReachesTheCallerAndSkipsLaterChildren) {
  auto m = std::make_shared<StateMachine>();
  auto s = std::make_shared<State>("s", nullptr, nullptr,
                                   [](const FunctionContextPtr&) { throw InvalidOperationException("script failed"); });
  s->AddController(std::make_shared<RecordingController>("c"));
  m->AddState(s);
  m->ChangeState(ctx, s);
  log.clear();
  EXPECT_THROW(m->Update(ctx), InvalidOperationException);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(s->IsEntered());
}

TEST_F(StateMachineTest, StateTriggersFireOnlyForTheirKeyWhileEnabledAndEntered) {
  auto m = Machine({"a", "b"});
  auto a = m->GetStateByIndex(0);
  int fired = 0;
  auto trigger = std::make_shared<Trigger>("OnUpdate", [&](const FunctionContextPtr&) { ++fired; });
  trigger->AddEvent("Update");
  a->AddTrigger(trigger);
  EXPECT_EQ(a->GetTrigger("OnUpdate"), trigger);
  EXPECT_EQ(m->GetStateByIndex(1)->GetTrigger("OnUpdate"), nullptr);
  EXPECT_EQ(m->FindTrigger("OnUpdate"), trigger);
  EXPECT_EQ(m->FindTrigger("Missing"), nullptr);

  const auto update = std::make_shared<FunctionContext>("Update");
  const auto other = std::make_shared<FunctionContext>("Tick");
  m->ChangeState(ctx, a);
  m->DoAction(update);  // not enabled yet
  trigger->IsEnabled(true);
  m->DoAction(other);
  m->DoAction(update);
  EXPECT_EQ(fired, 1);
  m->ChangeState(ctx, m->GetStateByIndex(1));
  m->DoAction(update);  // its state has been exited
  EXPECT_EQ(fired, 1);
}

TEST_F(StateMachineTest, FindTriggerTakesStatesInListOrder) {
  auto m = Machine({"a", "b"});
  auto first = std::make_shared<Trigger>("T", nullptr);
  auto second = std::make_shared<Trigger>("T", nullptr);
  m->GetStateByIndex(1)->AddTrigger(second);
  m->GetStateByIndex(0)->AddTrigger(first);
  EXPECT_EQ(m->FindTrigger("T"), first);
}

TEST_F(StateMachineTest, EnteringReportsTheUseOfTheStateAndMachine) {
  auto m = std::make_shared<StateMachine>("machine.key");
  auto s = std::make_shared<State>("Idle", "state.key", nullptr, nullptr, nullptr);
  m->AddState(s);
  m->AutoChangeToFirstState(true);
  m->Enter(ctx);
  EXPECT_EQ(device->ResourceLogs(), (std::vector<Testing::ResourceLogEntry>{
                                        {"machine.key", std::nullopt}, {"state.key", "State entered : Idle"}}));
  EXPECT_EQ(s->ToString(), "Idle");
  EXPECT_EQ(m->ToString(), "Vessa.Controlling.StateMachine");
}

TEST_F(StateMachineTest, AStateOutlivingItsMachineBelongsToNoneAndCannotJoinAnother) {
  std::shared_ptr<State> survivor;
  {
    auto m = Machine({"a"});
    survivor = m->GetStateByIndex(0);
  }
  EXPECT_EQ(survivor->GetStateMachine(), nullptr);
  auto other = std::make_shared<StateMachine>();
  EXPECT_THROW(other->AddState(survivor), ArgumentException);
  EXPECT_FALSE(other->ChangeState(ctx, survivor));
}

}  // namespace
}  // namespace Vessa::Controlling
