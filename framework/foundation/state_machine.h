#pragma once
// State machines: an ordered list of named states, at most one of them
// current, with changes made at once or after a delay measured on
// LocalTime::Time(). A state carries enter, exit and update actions, child
// machines, child controllers and triggers. Nothing is ever removed once
// added, and nothing here destroys its children.
//
// Machines and states are reference objects: create them with make_shared.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/object.h"

namespace Vessa::Controlling {

class Controller;
class StateMachine;
class Trigger;
class TriggerCollection;

// Threads: single-thread class, driven from the main loop.
class State : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  // An empty name is an absent-argument error; each action may be empty.
  explicit State(std::string_view name, FunctionContextAction enter = nullptr, FunctionContextAction exit = nullptr,
                 FunctionContextAction update = nullptr);
  State(std::string_view name, NullableString key, FunctionContextAction enter, FunctionContextAction exit,
        FunctionContextAction update);
  ~State() override;

  // The machine the state was added to; null before AddState and once that
  // machine is gone.
  StateMachine* GetStateMachine() const { return stateMachine_; }
  std::int32_t Index() const { return index_; }
  bool IsEntered() const { return entered_; }
  // Seconds; above 0, entering the state schedules a change to the next one.
  float AutoChangeToNextState() const { return autoChangeToNextState_; }
  void AutoChangeToNextState(float seconds) { autoChangeToNextState_ = seconds; }

  // Null arguments are absent-argument errors.
  void AddTrigger(std::shared_ptr<Trigger> trigger);
  void AddController(std::shared_ptr<Controller> controller);
  void AddStateMachine(std::shared_ptr<StateMachine> stateMachine);
  // The trigger of that name, or null.
  std::shared_ptr<Trigger> GetTrigger(std::string_view name) const;

  // Called by the state's machine. Update and DoAction reach only an entered
  // state; children are taken in the order added. An error from an action or
  // child passes to the caller and the children after it are not called.
  void Enter(const FunctionContextPtr& ctx);
  void Exit(const FunctionContextPtr& ctx);
  void Update(const FunctionContextPtr& ctx);
  void DoAction(const FunctionContextPtr& ctx);

protected:
  NullableString GetName() const override { return name_; }

private:
  friend class StateMachine;

  std::string name_;
  FunctionContextAction enter_;
  FunctionContextAction exit_;
  FunctionContextAction update_;
  std::shared_ptr<TriggerCollection> triggers_;
  std::vector<std::shared_ptr<Controller>> controllers_;
  std::vector<std::shared_ptr<StateMachine>> stateMachines_;
  StateMachine* stateMachine_ = nullptr;
  std::int32_t index_ = 0;
  bool added_ = false;  // stays set when the machine is gone: a state joins one machine for life
  bool entered_ = false;
  float autoChangeToNextState_ = 0.0f;
};

// Threads: insecure (MultiThreadSecurityMethods::Insecure): one thread at a
// time, in practice the main loop.
class StateMachine : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  StateMachine() = default;
  explicit StateMachine(NullableString key) : ResourceObject(std::move(key)) {}
  ~StateMachine() override;

  // Entering or resetting the machine changes to state 0.
  bool AutoChangeToFirstState() const { return autoChangeToFirstState_; }
  void AutoChangeToFirstState(bool value) { autoChangeToFirstState_ = value; }
  const std::shared_ptr<State>& CurrentState() const { return currentState_; }
  // The state of a pending delayed change, or null.
  const std::shared_ptr<State>& TargetState() const { return targetState_; }

  // Null: absent-argument error. A state already in a machine (this or
  // another): invalid-argument error. A name already present:
  // invalid-operation error "Name exists : <name>".
  void AddState(std::shared_ptr<State> state);

  void Enter(const FunctionContextPtr& ctx);
  // Exits the current state, then clears the current and the target state.
  void Exit(const FunctionContextPtr& ctx);
  // Updates the current state, then makes a pending change whose delay has
  // passed (so a change delayed by 0 happens at the next update, after the
  // current state's own update).
  void Update(const FunctionContextPtr& ctx);
  void DoAction(const FunctionContextPtr& ctx);
  // Exit, then state 0 when AutoChangeToFirstState.
  void ResetState(const FunctionContextPtr& ctx);

  // Exits the current state and enters `state`. False for a null state, a
  // state of another machine or the current state.
  bool ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
  // Schedules a change for the first Update at least `delaySeconds` later,
  // replacing a pending one; a null state (while a state is current) cancels
  // it. False for a state of another machine or the current state. The
  // change is made with the context of the Update that performs it.
  bool ChangeStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state, float delaySeconds);
  // To the neighbour of the current state; false without a current state or
  // at either end of the list.
  bool ChangeToNextState(const FunctionContextPtr& ctx);
  bool ChangeToPreviousState(const FunctionContextPtr& ctx);
  bool ChangeToNextStateDelayed(const FunctionContextPtr& ctx, float delaySeconds);
  bool ChangeToPreviousStateDelayed(const FunctionContextPtr& ctx, float delaySeconds);

  std::shared_ptr<State> GetStateByIndex(std::int32_t index) const;
  std::shared_ptr<State> GetStateByName(std::string_view name) const;
  // The first trigger of that name in the states' collections, states taken
  // in list order.
  std::shared_ptr<Trigger> FindTrigger(std::string_view name) const;

private:
  std::shared_ptr<State> Neighbour(std::int32_t step) const;

  std::vector<std::shared_ptr<State>> list_;
  Collections::Dictionary<std::string, std::shared_ptr<State>> states_;
  std::shared_ptr<State> currentState_;
  std::shared_ptr<State> targetState_;
  float stateChangingStartTime_ = 0.0f;
  float stateChangingDelay_ = 0.0f;
  bool autoChangeToFirstState_ = false;
};

}  // namespace Vessa::Controlling
