#include "framework/foundation/state_machine.h"

#include "framework/foundation/controller.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/local_time.h"
#include "framework/foundation/trigger.h"

namespace Vessa::Controlling {

// ---- State ----------------------------------------------------------------

State::State(std::string_view name, FunctionContextAction enter, FunctionContextAction exit,
             FunctionContextAction update)
    : name_(name), enter_(std::move(enter)), exit_(std::move(exit)), update_(std::move(update)) {
  if (name_.empty()) throw ArgumentNullException();
}

State::State(std::string_view name, NullableString key, FunctionContextAction enter, FunctionContextAction exit,
             FunctionContextAction update)
    : ResourceObject(std::move(key)),
      name_(name),
      enter_(std::move(enter)),
      exit_(std::move(exit)),
      update_(std::move(update)) {
  if (name_.empty()) throw ArgumentNullException();
}

State::~State() = default;

void State::AddTrigger(std::shared_ptr<Trigger> trigger) {
  if (!trigger) throw ArgumentNullException();
  if (!triggers_) triggers_ = std::make_shared<TriggerCollection>();
  triggers_->AddTrigger(std::move(trigger));
}

void State::AddController(std::shared_ptr<Controller> controller) {
  if (!controller) throw ArgumentNullException();
  controllers_.push_back(std::move(controller));
}

void State::AddStateMachine(std::shared_ptr<StateMachine> stateMachine) {
  if (!stateMachine) throw ArgumentNullException();
  stateMachines_.push_back(std::move(stateMachine));
}

std::shared_ptr<Trigger> State::GetTrigger(std::string_view name) const {
  return triggers_ ? triggers_->GetTrigger(name) : nullptr;
}

// The children are walked by index over the count at the start, holding each
// child: an action may add children (they hear the next event), and the
// vectors may grow meanwhile.

void State::Enter(const FunctionContextPtr& ctx) {
  if (entered_) return;
  entered_ = true;
  MarkAccess("State entered : " + name_);
  if (autoChangeToNextState_ > 0.0f && stateMachine_ != nullptr) {
    // Past the last state the next one is null, which cancels any pending change.
    stateMachine_->ChangeStateDelayed(ctx, stateMachine_->GetStateByIndex(index_ + 1), autoChangeToNextState_);
  }
  if (enter_) enter_(ctx);
  for (std::size_t i = 0, n = stateMachines_.size(); i < n; ++i) {
    const auto machine = stateMachines_[i];
    machine->Enter(ctx);
  }
  for (std::size_t i = 0, n = controllers_.size(); i < n; ++i) {
    const auto controller = controllers_[i];
    controller->Enter(ctx);
  }
}

void State::Exit(const FunctionContextPtr& ctx) {
  if (!entered_) return;
  entered_ = false;
  if (exit_) exit_(ctx);
  for (std::size_t i = 0, n = stateMachines_.size(); i < n; ++i) {
    const auto machine = stateMachines_[i];
    machine->Exit(ctx);
  }
  for (std::size_t i = 0, n = controllers_.size(); i < n; ++i) {
    const auto controller = controllers_[i];
    controller->Exit(ctx);
  }
}

void State::Update(const FunctionContextPtr& ctx) {
  if (!entered_) return;
  if (update_) update_(ctx);
  for (std::size_t i = 0, n = stateMachines_.size(); i < n; ++i) {
    const auto machine = stateMachines_[i];
    machine->Update(ctx);
  }
  for (std::size_t i = 0, n = controllers_.size(); i < n; ++i) {
    const auto controller = controllers_[i];
    controller->Update(ctx);
  }
}

void State::DoAction(const FunctionContextPtr& ctx) {
  if (!entered_) return;
  if (triggers_) {
    const auto triggers = triggers_;
    triggers->DoAction(ctx);
  }
  for (std::size_t i = 0, n = stateMachines_.size(); i < n; ++i) {
    const auto machine = stateMachines_[i];
    machine->DoAction(ctx);
  }
  for (std::size_t i = 0, n = controllers_.size(); i < n; ++i) {
    const auto controller = controllers_[i];
    controller->DoAction(ctx);
  }
}

// ---- StateMachine ---------------------------------------------------------

StateMachine::~StateMachine() {
  // States may outlive their machine; they must not point into it.
  for (const auto& state : list_) state->stateMachine_ = nullptr;
}

void StateMachine::AddState(std::shared_ptr<State> state) {
  if (!state) throw ArgumentNullException();
  if (state->added_) throw ArgumentException();
  if (states_.ContainsKey(state->name_)) throw InvalidOperationException("Name exists : " + state->name_);
  state->stateMachine_ = this;
  state->added_ = true;
  state->index_ = static_cast<std::int32_t>(list_.size());
  states_.Add(state->name_, state);
  list_.push_back(std::move(state));
}

void StateMachine::Enter(const FunctionContextPtr& ctx) {
  MarkAccess();
  if (autoChangeToFirstState_) ChangeState(ctx, GetStateByIndex(0));
}

void StateMachine::Exit(const FunctionContextPtr& ctx) {
  if (const auto current = currentState_) current->Exit(ctx);
  currentState_ = nullptr;
  targetState_ = nullptr;
}

void StateMachine::ResetState(const FunctionContextPtr& ctx) {
  Exit(ctx);
  if (autoChangeToFirstState_) ChangeState(ctx, GetStateByIndex(0));
}

void StateMachine::Update(const FunctionContextPtr& ctx) {
  if (const auto current = currentState_) current->Update(ctx);
  if (targetState_) {
    // Single precision on purpose: delays are stated and compared in floats.
    const float elapsed = LocalTime::Time() - stateChangingStartTime_;
    if (stateChangingDelay_ <= elapsed) {
      const auto target = targetState_;
      ChangeState(ctx, target);
    }
  }
}

void StateMachine::DoAction(const FunctionContextPtr& ctx) {
  if (const auto current = currentState_) current->DoAction(ctx);
}

bool StateMachine::ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state) {
  if (!state || state->stateMachine_ != this) return false;
  if (state == currentState_) return false;
  const auto target = state;  // `state` may refer to a member that the exit changes
  if (const auto current = currentState_) current->Exit(ctx);
  currentState_ = target;
  // Cleared before entering, so that the entered state can schedule a change.
  targetState_ = nullptr;
  target->Enter(ctx);
  return true;
}

bool StateMachine::ChangeStateDelayed(const FunctionContextPtr& /*ctx*/, const std::shared_ptr<State>& state,
                                      float delaySeconds) {
  if (state && state->stateMachine_ != this) return false;
  if (state == currentState_) return false;
  stateChangingDelay_ = delaySeconds;
  targetState_ = state;
  stateChangingStartTime_ = LocalTime::Time();
  return true;
}

std::shared_ptr<State> StateMachine::Neighbour(std::int32_t step) const {
  if (!currentState_) return nullptr;
  return GetStateByIndex(currentState_->index_ + step);
}

bool StateMachine::ChangeToNextState(const FunctionContextPtr& ctx) {
  const auto next = Neighbour(1);
  return next && ChangeState(ctx, next);
}

bool StateMachine::ChangeToPreviousState(const FunctionContextPtr& ctx) {
  const auto previous = Neighbour(-1);
  return previous && ChangeState(ctx, previous);
}

bool StateMachine::ChangeToNextStateDelayed(const FunctionContextPtr& ctx, float delaySeconds) {
  const auto next = Neighbour(1);
  return next && ChangeStateDelayed(ctx, next, delaySeconds);
}

bool StateMachine::ChangeToPreviousStateDelayed(const FunctionContextPtr& ctx, float delaySeconds) {
  const auto previous = Neighbour(-1);
  return previous && ChangeStateDelayed(ctx, previous, delaySeconds);
}

std::shared_ptr<State> StateMachine::GetStateByIndex(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) return nullptr;
  return list_[static_cast<std::size_t>(index)];
}

std::shared_ptr<State> StateMachine::GetStateByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto* state = states_.Find(std::string(name));
  return state ? *state : nullptr;
}

std::shared_ptr<Trigger> StateMachine::FindTrigger(std::string_view name) const {
  for (const auto& state : list_)
    if (auto trigger = state->GetTrigger(name)) return trigger;
  return nullptr;
}

}  // namespace Vessa::Controlling

const ::Vessa::Type& Vessa::Controlling::State::StaticType() {
  // No parameterless constructor: a state always has a name.
  static const ::Vessa::Type type(::Vessa::Type::Init{"Vessa.Controlling.State", ::Vessa::TypeKind::Class,
                                                      &::Vessa::ResourceObject::StaticType()});
  return type;
}
VESSA_DEFINE_TYPE(Vessa::Controlling::StateMachine, "Vessa.Controlling.StateMachine",
                  &Vessa::ResourceObject::StaticType())
