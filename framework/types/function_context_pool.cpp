/*
 * Hands out contexts from a stack of recycled ones and allocates only when the stack is empty.
 * Recycle clears a context before storing it, and the Get overloads rely on that: they set just
 * the members they are given.
 */
#include "framework/types/function_context_pool.h"

#include "framework/foundation/errors.h"

namespace Vessa {

FunctionContextPtr FunctionContextPool::Pop() {
  if (pool_.empty()) return nullptr;
  // Moving the pointer out first leaves a null entry for pop_back to destroy, so the context
  // passes to the caller without a change of owner count.
  FunctionContextPtr c = std::move(pool_.back());
  pool_.pop_back();
  return c;
}

FunctionContextPtr FunctionContextPool::Get() {
  if (auto c = Pop()) return c;
  return std::make_shared<FunctionContext>();
}

FunctionContextPtr FunctionContextPool::Get(NullableString eventKey) {
  if (auto c = Pop()) {
    // The key is moved in this branch, which returns, so the allocation below still finds it
    // intact when the pool was empty.
    c->SetEventKey(std::move(eventKey));
    return c;
  }
  return std::make_shared<FunctionContext>(std::move(eventKey));
}

FunctionContextPtr FunctionContextPool::Get(NullableString eventKey, Boxed value) {
  if (auto c = Pop()) {
    c->SetEventKey(std::move(eventKey));
    c->SetValue(std::move(value));
    return c;
  }
  return std::make_shared<FunctionContext>(std::move(eventKey), std::move(value));
}

FunctionContextPtr FunctionContextPool::Get(FunctionContextPtr inner) {
  if (auto c = Pop()) {
    c->SetInner(std::move(inner));
    return c;
  }
  return std::make_shared<FunctionContext>(std::move(inner));
}

FunctionContextPtr FunctionContextPool::Get(FunctionContextPtr inner, NullableString eventKey) {
  if (auto c = Pop()) {
    c->SetInner(std::move(inner));
    c->SetEventKey(std::move(eventKey));
    return c;
  }
  return std::make_shared<FunctionContext>(std::move(inner), std::move(eventKey));
}

FunctionContextPtr FunctionContextPool::Get(FunctionContextPtr inner, NullableString eventKey, Boxed value) {
  if (auto c = Pop()) {
    c->SetInner(std::move(inner));
    c->SetEventKey(std::move(eventKey));
    c->SetValue(std::move(value));
    return c;
  }
  return std::make_shared<FunctionContext>(std::move(inner), std::move(eventKey), std::move(value));
}

void FunctionContextPool::Recycle(const FunctionContextPtr& context) {
  // Checked before anything is touched, so a refused call leaves the pool as it was.
  if (!context) throw ArgumentNullException("context");
  // Whatever stayed set here would surface in a later Get: a value of 7 left behind would come out
  // of the Get that takes no arguments.
  context->SetInner(nullptr);
  context->SetValue(nullptr);
  context->SetEventKey(std::nullopt);
  // The argument map itself stays with the context, emptied, for its next use.
  context->ClearArguments();
  pool_.push_back(context);
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::FunctionContextPool, "Vessa.FunctionContextPool", nullptr)
