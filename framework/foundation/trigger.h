#pragma once
// Triggers: named actions that fire when an event with one of their event
// keys reaches them, and the collection that dispatches events to them by key.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/object.h"

namespace Vessa::Controlling {

class TriggerCollection;

// Configurable (AddEvent) until it joins a collection; fires only while
// enabled, and it starts disabled.
//
// Threads: single-thread class, driven from the main loop.
class Trigger : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  // An empty name is an absent-argument error; the action may be empty.
  Trigger(std::string_view name, FunctionContextAction action);
  Trigger(std::string_view name, NullableString key, FunctionContextAction action);
  ~Trigger() override;

  // The collection the trigger joined, or null (also once that collection is gone).
  TriggerCollection* Collection() const { return collection_; }
  // The event keys, each once, in the order first added.
  Collections::Enumerable<std::string> Events() const { return Collections::AsEnumerable(events_); }
  bool IsEnabled() const { return isEnabled_; }
  void IsEnabled(bool value) { isEnabled_ = value; }

  // An empty key is an absent-argument error; once the trigger has joined a
  // collection (which indexed its keys) an invalid-operation error.
  void AddEvent(std::string_view key);
  // When enabled: reports the use (MarkAccess) and runs the action.
  void DoAction(const FunctionContextPtr& context);

protected:
  NullableString GetName() const override { return name_; }

private:
  friend class TriggerCollection;

  std::string name_;
  Collections::HashSet<std::string> events_;
  FunctionContextAction action_;
  TriggerCollection* collection_ = nullptr;
  bool joined_ = false;
  bool isEnabled_ = false;
};

// Threads: single-thread class, driven from the main loop.
class TriggerCollection : public Object {
public:
  VESSA_DECLARE_TYPE()

  TriggerCollection() = default;
  ~TriggerCollection() override;

  // Null: absent-argument error. A name already present: invalid-operation
  // error. The trigger's event keys are indexed now: AddEvent refuses from
  // here on.
  void AddTrigger(std::shared_ptr<Trigger> trigger);
  std::shared_ptr<Trigger> GetTrigger(std::string_view key) const;
  // Runs the triggers of the context's event key in the order they were
  // added; a null context is an absent-argument error, a context without an
  // event key does nothing.
  void DoAction(const FunctionContextPtr& context);
  // The event keys with at least one trigger, in the order first registered.
  Collections::Enumerable<std::string> HandledEvents() const { return triggersByEvent_.Keys(); }

private:
  using TriggerList = std::vector<std::shared_ptr<Trigger>>;

  Collections::Dictionary<std::string, std::shared_ptr<Trigger>> triggers_;
  // Each list is its own object so that a walk survives the dictionary
  // growing when an action adds a trigger for a new key.
  Collections::Dictionary<std::string, std::shared_ptr<TriggerList>> triggersByEvent_;
};

}  // namespace Vessa::Controlling
