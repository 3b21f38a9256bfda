/*
 * Keeps named arguments per context and resolves them along the inner_ chain. SetArgument writes
 * to this context's own dictionary, while GetArgument starts here and follows inner_ until a
 * non-null value turns up. The dictionary stays unallocated until the first SetArgument, so
 * readers check for it.
 */
#include "framework/foundation/function_context.h"

#include "framework/foundation/errors.h"

namespace Vessa {

FunctionContext::FunctionContext(std::shared_ptr<FunctionContext> inner, NullableString eventKey, Boxed value)
    : inner_(std::move(inner)), value_(std::move(value)), eventKey_(std::move(eventKey)) {
  // Tests the member because the parameter has already been moved from.
  if (!inner_) throw ArgumentNullException("inner");
}

void FunctionContext::SetArgument(std::string_view id, Boxed argument) {
  if (id.empty()) throw ArgumentNullException("id");
  if (!arguments_) arguments_ = std::make_unique<Collections::Dictionary<std::string, Boxed>>();
  const std::string key(id);
  if (argument.IsNull()) arguments_->Remove(key);
  else arguments_->Set(key, std::move(argument));
}

Boxed FunctionContext::GetArgument(std::string_view id) const {
  if (id.empty()) return nullptr;
  const std::string key(id);
  for (const FunctionContext* c = this; c != nullptr; c = c->inner_.get()) {
    if (!c->arguments_) continue;
    // A null entry does not hide an outer value; the walk goes on.
    if (const Boxed* v = c->arguments_->Find(key); v != nullptr && !v->IsNull()) return *v;
  }
  return nullptr;
}

std::string FunctionContext::ToString() const {
  if (IsNullOrEmpty(eventKey_)) return "FunctionContext";
  return "FunctionContext:" + *eventKey_;
}

void FunctionContext::ClearArguments() {
  // Empties the dictionary but keeps it for the next use.
  if (arguments_) arguments_->Clear();
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::FunctionContext, "Vessa.FunctionContext", nullptr)
