#pragma once
// The lifecycle interface of scripted behaviour (start, stop, enter, exit,
// update, action) and the abstract Controller that the script controllers
// derive from.
#include <memory>
#include <string_view>

#include "framework/foundation/function_context.h"
#include "framework/foundation/object.h"

namespace Vessa::Controlling {

class State;
class StateMachine;
class Trigger;

// The event keys of the lifecycle events.
struct SystemTypes {
  static constexpr std::string_view Start = "Start";
  static constexpr std::string_view Stop = "Stop";
  static constexpr std::string_view Enter = "Enter";
  static constexpr std::string_view Exit = "Exit";
  static constexpr std::string_view Update = "Update";
};

class IController {
public:
  virtual ~IController() = default;
  virtual void Start(const FunctionContextPtr& ctx) = 0;
  virtual void Stop(const FunctionContextPtr& ctx) = 0;
  virtual void Enter(const FunctionContextPtr& ctx) = 0;
  virtual void Exit(const FunctionContextPtr& ctx) = 0;
  virtual void Update(const FunctionContextPtr& ctx) = 0;
  virtual void DoAction(const FunctionContextPtr& ctx) = 0;
};

// Nothing here reads IsEnabled: states call their controllers whether or not
// they are enabled; honouring the flag is the deriving controller's matter.
//
// Threads: insecure (MultiThreadSecurityMethods::Insecure): one thread at a
// time, in practice the main loop.
class Controller : public ResourceObject, public IController {
public:
  VESSA_DECLARE_TYPE()

  // The lifecycle; the base does nothing.
  void Start(const FunctionContextPtr&) override {}
  void Stop(const FunctionContextPtr&) override {}
  void Enter(const FunctionContextPtr&) override {}
  void Exit(const FunctionContextPtr&) override {}
  void Update(const FunctionContextPtr&) override {}
  void DoAction(const FunctionContextPtr&) override {}

  // The controller's named parts; the base has none.
  virtual std::shared_ptr<Controller> GetController(std::string_view name);
  virtual std::shared_ptr<Trigger> GetTrigger(std::string_view name);
  virtual std::shared_ptr<StateMachine> GetStateMachine(std::string_view name);
  virtual std::shared_ptr<State> GetState(std::string_view name);

  bool IsEnabled() const { return isEnabled_; }
  // Stores the value, then calls OnEnabledChanged (also when it is unchanged).
  void IsEnabled(bool value);

  // Sets IsEnabled of the trigger GetTrigger(name) finds; an unknown name does nothing.
  void SetTriggerEnabled(std::string_view name, bool enabled);
  // Whether GetTrigger(name) finds a trigger and it is enabled.
  bool GetTriggerEnabled(std::string_view name);

protected:
  Controller() = default;
  explicit Controller(NullableString key) : ResourceObject(std::move(key)) {}
  virtual void OnEnabledChanged() {}

private:
  bool isEnabled_ = true;
};

}  // namespace Vessa::Controlling
