#include "framework/foundation/trigger.h"

#include "framework/foundation/errors.h"

namespace Vessa::Controlling {

Trigger::Trigger(std::string_view name, FunctionContextAction action) : name_(name), action_(std::move(action)) {
  if (name_.empty()) throw ArgumentNullException();
}

Trigger::Trigger(std::string_view name, NullableString key, FunctionContextAction action)
    : ResourceObject(std::move(key)), name_(name), action_(std::move(action)) {
  if (name_.empty()) throw ArgumentNullException();
}

Trigger::~Trigger() = default;

void Trigger::AddEvent(std::string_view key) {
  if (key.empty()) throw ArgumentNullException();
  if (joined_) throw InvalidOperationException();
  events_.Add(std::string(key));
}

void Trigger::DoAction(const FunctionContextPtr& context) {
  if (!isEnabled_) return;
  MarkAccess();
  if (action_) action_(context);
}

TriggerCollection::~TriggerCollection() {
  // Triggers may outlive their collection; they must not point into it.
  for (const auto& [name, trigger] : triggers_)
    if (trigger->collection_ == this) trigger->collection_ = nullptr;
}

void TriggerCollection::AddTrigger(std::shared_ptr<Trigger> trigger) {
  if (!trigger) throw ArgumentNullException();
  if (triggers_.ContainsKey(trigger->name_)) throw InvalidOperationException();
  trigger->collection_ = this;
  trigger->joined_ = true;
  triggers_.Add(trigger->name_, trigger);
  for (const std::string& key : trigger->events_) {
    std::shared_ptr<TriggerList>* list = triggersByEvent_.Find(key);
    if (list == nullptr) {
      triggersByEvent_.Add(key, std::make_shared<TriggerList>());
      list = triggersByEvent_.Find(key);
    }
    (*list)->push_back(trigger);
  }
}

std::shared_ptr<Trigger> TriggerCollection::GetTrigger(std::string_view key) const {
  const auto* t = triggers_.Find(std::string(key));
  return t ? *t : nullptr;
}

void TriggerCollection::DoAction(const FunctionContextPtr& context) {
  if (!context) throw ArgumentNullException();
  if (IsNullOrEmpty(context->EventKey())) return;
  const auto* found = triggersByEvent_.Find(*context->EventKey());
  if (found == nullptr) return;
  // Keep the list alive and walk only the triggers present when the event
  // arrived: an action may add triggers for this key.
  const std::shared_ptr<TriggerList> list = *found;
  const std::size_t count = list->size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Trigger> trigger = (*list)[i];
    trigger->DoAction(context);
  }
}

}  // namespace Vessa::Controlling

const ::Vessa::Type& Vessa::Controlling::Trigger::StaticType() {
  // No parameterless constructor: a trigger always has a name.
  static const ::Vessa::Type type(::Vessa::Type::Init{"Vessa.Controlling.Trigger", ::Vessa::TypeKind::Class,
                                                      &::Vessa::ResourceObject::StaticType()});
  return type;
}
VESSA_DEFINE_TYPE(Vessa::Controlling::TriggerCollection, "Vessa.Controlling.TriggerCollection",
                  &Vessa::Object::StaticType())
