#pragma once
// Recycles FunctionContext objects so that frequent named-function calls need
// not allocate a context each time.
#include <memory>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

// Threads: one thread (in practice the main thread). A context handed out by
// Get belongs to the caller until Recycle gives it back; it must not be used
// after that.
class FunctionContextPool : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  FunctionContextPool() = default;

  // The context recycled last, or a new one, holding exactly the members the
  // overload names; every other member is null and it has no arguments.
  FunctionContextPtr Get();
  FunctionContextPtr Get(NullableString eventKey);
  FunctionContextPtr Get(NullableString eventKey, Boxed value);
  // A new context around a null inner is an absent-argument error naming
  // "inner" (FunctionContext's own rule); a recycled one takes it as given.
  FunctionContextPtr Get(FunctionContextPtr inner);
  FunctionContextPtr Get(FunctionContextPtr inner, NullableString eventKey);
  FunctionContextPtr Get(FunctionContextPtr inner, NullableString eventKey, Boxed value);

  // Clears the context (inner, value, event key, arguments) and keeps it for
  // the next Get. A null context is an absent-argument error naming
  // "context". The pool does not check where the context came from, nor that
  // it is not already pooled.
  void Recycle(const FunctionContextPtr& context);

  // Contexts waiting in the pool.
  std::size_t Count() const { return pool_.size(); }

private:
  FunctionContextPtr Pop();

  // Last in, first out: the most recently recycled context is the warmest.
  std::vector<FunctionContextPtr> pool_;
};

}  // namespace Vessa
