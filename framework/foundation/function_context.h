#pragma once
// The argument of controllers, states, triggers, named functions and quest
// conditions: an event key, an event value and named arguments, chained to an
// enclosing context whose arguments show through this one.
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

// Threads: one thread at a time.
class FunctionContext : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  FunctionContext() = default;
  explicit FunctionContext(NullableString eventKey, Boxed value = nullptr)
      : value_(std::move(value)), eventKey_(std::move(eventKey)) {}
  // Chained to `inner`; a null inner is an absent-argument error naming "inner".
  explicit FunctionContext(std::shared_ptr<FunctionContext> inner, NullableString eventKey = std::nullopt,
                           Boxed value = nullptr);

  const NullableString& EventKey() const { return eventKey_; }
  const Boxed& Value() const { return value_; }
  const std::shared_ptr<FunctionContext>& Inner() const { return inner_; }

  // Stores `argument` under `id` in this context (replacing an earlier one);
  // a null argument removes `id` from this context only. Inner contexts never
  // change. An empty id is an absent-argument error naming "id".
  void SetArgument(std::string_view id, Boxed argument);
  // The first non-null value under `id` in this context, then its inner
  // context and so on outwards; null for an empty id or when none has it.
  Boxed GetArgument(std::string_view id) const;

  // "FunctionContext", or "FunctionContext:" and the event key when it has one.
  std::string ToString() const;

  // For the framework's reuse of contexts (a pool that recycles them): set the
  // members a fresh context would be built with, and drop the arguments.
  void SetEventKey(NullableString eventKey) { eventKey_ = std::move(eventKey); }
  void SetValue(Boxed value) { value_ = std::move(value); }
  void SetInner(std::shared_ptr<FunctionContext> inner) { inner_ = std::move(inner); }
  void ClearArguments();

private:
  // Created by the first SetArgument; lookups only, never walked.
  std::unique_ptr<Collections::Dictionary<std::string, Boxed>> arguments_;
  std::shared_ptr<FunctionContext> inner_;
  Boxed value_;
  NullableString eventKey_;
};

using FunctionContextPtr = std::shared_ptr<FunctionContext>;
// What states and triggers run: an action taking the event's context.
using FunctionContextAction = Callback<void(const FunctionContextPtr&)>;

}  // namespace Vessa
