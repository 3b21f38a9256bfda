#pragma once
// Futures: how every request answers. A caller attaches result, error and
// progress continuations to the future a send returns; each attach returns
// the same future, so the calls chain:
//
//   sender.SendGameLogin(request, method, 1)
//       ->OnResult([](const std::shared_ptr<GameLoginResult>& r) { ... })
//       .OnError([](const std::shared_ptr<ErrorResult>& e) { ... });
//
// Failures are ErrorResult values, never exceptions. `IFuture<>` is the
// untyped interface (results as Boxed); `IFuture<T>` adds the typed forms,
// where T is a record class and results arrive as std::shared_ptr<T>. The
// typed attach operations hide the untyped ones; reach those through
// `Untyped()` (WrappedFuture tells the two apart).
//
// Threads: futures take no lock. They are completed on one thread (the
// network client completes them on the thread that dispatches packets, the
// main loop); the queued completions move the continuation calls onto the
// main loop.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/action_queue.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"
#include "framework/types/error_result.h"

namespace Vessa::Networking {

using ErrorHandler = Callback<void(const std::shared_ptr<ErrorResult>&)>;
using ResultHandler = Callback<void(const Boxed&)>;
using ProgressHandler = Callback<void(const Boxed&)>;

// The state of a settable future. Explicit values.
enum class ResultTypes : std::int32_t { None = 0, Result = 1, Error = 2 };

// A new ErrorResult with the given status text, message and location.
std::shared_ptr<ErrorResult> MakeErrorResult(NullableString statusCode, NullableString message = std::nullopt,
                                             NullableString location = std::nullopt);
// The same with the status code's value name ("TimeOut"; "7" for a value
// without a name).
std::shared_ptr<ErrorResult> MakeErrorResult(StatusCodes statusCode, NullableString message = std::nullopt,
                                             NullableString location = std::nullopt);

namespace Internal {
template <class T>
Boxed BoxResult(const std::shared_ptr<T>& value) {
  return Boxed::FromObject(std::static_pointer_cast<RootObject>(value));
}
// "Can not cast <value's short name or null> to <target's short name>."
std::string CannotCastMessage(const Boxed& value, const Type& target);
}  // namespace Internal

template <class T = void>
class IFuture;

template <>
class IFuture<void> {
public:
  virtual ~IFuture() = default;

  // An absent callback is ignored.
  IFuture& OnResult(ResultHandler onResult) {
    if (onResult) AttachResult(std::move(onResult));
    return *this;
  }
  IFuture& OnError(ErrorHandler onError) {
    if (onError) AttachError(std::move(onError));
    return *this;
  }
  IFuture& OnProgress(ProgressHandler onProgress) {
    if (onProgress) AttachProgress(std::move(onProgress));
    return *this;
  }

protected:
  IFuture() = default;
  // Called with present callbacks only.
  virtual void AttachResult(ResultHandler onResult) = 0;
  virtual void AttachError(ErrorHandler onError) = 0;
  virtual void AttachProgress(ProgressHandler onProgress) = 0;
};

template <class T>
class IFuture : public IFuture<void> {
  static_assert(std::is_base_of_v<RootObject, T>, "a future's result is a reference object");

public:
  using TypedResultHandler = Callback<void(const std::shared_ptr<T>&)>;

  IFuture& OnResult(TypedResultHandler onResult) {
    if (onResult) AttachTypedResult(std::move(onResult));
    return *this;
  }
  IFuture& OnError(ErrorHandler onError) {
    if (onError) AttachTypedError(std::move(onError));
    return *this;
  }
  IFuture& OnProgress(ProgressHandler onProgress) {
    if (onProgress) AttachTypedProgress(std::move(onProgress));
    return *this;
  }
  IFuture<void>& Untyped() { return *this; }

protected:
  virtual void AttachTypedResult(TypedResultHandler onResult) = 0;
  virtual void AttachTypedError(ErrorHandler onError) = 0;
  virtual void AttachTypedProgress(ProgressHandler onProgress) = 0;
  // Through the untyped interface, a future of T behaves as it does typed,
  // with the result boxed.
  void AttachResult(ResultHandler onResult) override {
    AttachTypedResult(TypedResultHandler(
        [onResult = std::move(onResult)](const std::shared_ptr<T>& value) { onResult(Internal::BoxResult(value)); }));
  }
  void AttachError(ErrorHandler onError) override { AttachTypedError(std::move(onError)); }
  void AttachProgress(ProgressHandler onProgress) override { AttachTypedProgress(std::move(onProgress)); }
};

// A future that its producer completes once, with a result or an error; the
// first completion wins and later ones change nothing.
//
// A result continuation attached while pending is kept and called at
// completion in attachment order; attached after a result it runs at once,
// on the attaching thread, and is not kept; attached after an error it is
// dropped. Error continuations mirror this. Progress continuations are
// always kept. A continuation that throws ends that completion's calls: the
// error reaches whoever completed the future.
template <class T>
class Future : public IFuture<T> {
public:
  using typename IFuture<T>::TypedResultHandler;

  Future() = default;
  Future(const Future&) = delete;
  Future& operator=(const Future&) = delete;

  ResultTypes State() const { return type_; }
  bool IsPending() const { return type_ == ResultTypes::None; }
  const std::shared_ptr<T>& Result() const { return result_; }
  const std::shared_ptr<ErrorResult>& Error() const { return error_; }

  // With `queued`, the continuations are called on the main loop
  // (QueuedAction) instead of at once; nothing is queued when none are
  // attached.
  void SetResult(std::shared_ptr<T> obj, bool queued = false) {
    if (type_ != ResultTypes::None) return;
    type_ = ResultTypes::Result;
    result_ = std::move(obj);
    CallAll(onResult_, result_, queued);
  }
  void SetError(std::shared_ptr<ErrorResult> error, bool queued = false) {
    if (type_ != ResultTypes::None) return;
    type_ = ResultTypes::Error;
    error_ = std::move(error);
    CallAll(onError_, error_, queued);
  }
  void SetError(StatusCodes code, NullableString message, NullableString location, bool queued = false) {
    SetError(MakeErrorResult(code, std::move(message), std::move(location)), queued);
  }
  void SetError(NullableString code, NullableString message, NullableString location, bool queued = false) {
    SetError(MakeErrorResult(std::move(code), std::move(message), std::move(location)), queued);
  }
  // Reported only while pending; the state stays pending.
  void SetProgress(Boxed progress, bool queued = false) {
    if (type_ != ResultTypes::None) return;
    CallAll(onProgress_, progress, queued);
  }

protected:
  void AttachTypedResult(TypedResultHandler onResult) override {
    if (type_ == ResultTypes::None) onResult_.push_back(std::move(onResult));
    else if (type_ == ResultTypes::Result) onResult(result_);
  }
  void AttachTypedError(ErrorHandler onError) override {
    if (type_ == ResultTypes::None) onError_.push_back(std::move(onError));
    else if (type_ == ResultTypes::Error) onError(error_);
  }
  void AttachTypedProgress(ProgressHandler onProgress) override { onProgress_.push_back(std::move(onProgress)); }

private:
  // Calls copies of the list and the value: a continuation may attach more,
  // or drop the last reference to this future, while the calls go on.
  template <class H, class V>
  static void CallAll(const std::vector<H>& list, V value, bool queued) {
    if (list.empty()) return;
    std::vector<H> calls = list;
    if (queued) {
      QueuedAction::Do(Callback<void()>([calls = std::move(calls), value = std::move(value)]() {
        for (const auto& call : calls) call(value);
      }));
      return;
    }
    for (const auto& call : calls) call(value);
  }

  std::vector<TypedResultHandler> onResult_;
  std::vector<ErrorHandler> onError_;
  std::vector<ProgressHandler> onProgress_;
  ResultTypes type_ = ResultTypes::None;
  std::shared_ptr<T> result_;
  std::shared_ptr<ErrorResult> error_;
};

// Born succeeded: result continuations run at once, the others never.
template <class T>
class ResultFuture final : public IFuture<T> {
public:
  using typename IFuture<T>::TypedResultHandler;
  explicit ResultFuture(std::shared_ptr<T> result = nullptr) : result_(std::move(result)) {}
  const std::shared_ptr<T>& Result() const { return result_; }

protected:
  void AttachTypedResult(TypedResultHandler onResult) override { onResult(result_); }
  void AttachTypedError(ErrorHandler) override {}
  void AttachTypedProgress(ProgressHandler) override {}

private:
  std::shared_ptr<T> result_;
};

// Born failed: error continuations run at once, the others never.
template <class T>
class ErrorFuture final : public IFuture<T> {
public:
  using typename IFuture<T>::TypedResultHandler;
  // Keeps the very error given.
  explicit ErrorFuture(std::shared_ptr<ErrorResult> e) : error_(std::move(e)) {}
  explicit ErrorFuture(StatusCodes code, NullableString message = std::nullopt,
                       NullableString location = std::nullopt)
      : error_(MakeErrorResult(code, std::move(message), std::move(location))) {}
  explicit ErrorFuture(NullableString code, NullableString message = std::nullopt,
                       NullableString location = std::nullopt)
      : error_(MakeErrorResult(std::move(code), std::move(message), std::move(location))) {}
  explicit ErrorFuture(const char* code, NullableString message = std::nullopt,
                       NullableString location = std::nullopt)
      : ErrorFuture(code ? NullableString(code) : std::nullopt, std::move(message), std::move(location)) {}

  const std::shared_ptr<ErrorResult>& Error() const { return error_; }

protected:
  void AttachTypedResult(TypedResultHandler) override {}
  void AttachTypedError(ErrorHandler onError) override { onError(error_); }
  void AttachTypedProgress(ProgressHandler) override {}

private:
  std::shared_ptr<ErrorResult> error_;
};

// Never completes; every continuation is ignored. One shared instance per
// result type.
template <class T = void>
class EmptyFuture final : public IFuture<T> {
public:
  using typename IFuture<T>::TypedResultHandler;
  static const std::shared_ptr<EmptyFuture>& Empty() {
    static const auto empty = std::make_shared<EmptyFuture>();
    return empty;
  }

protected:
  void AttachTypedResult(TypedResultHandler) override {}
  void AttachTypedError(ErrorHandler) override {}
  void AttachTypedProgress(ProgressHandler) override {}
};

template <>
class EmptyFuture<void> final : public IFuture<void> {
public:
  static const std::shared_ptr<EmptyFuture>& Empty();

protected:
  void AttachResult(ResultHandler) override {}
  void AttachError(ErrorHandler) override {}
  void AttachProgress(ProgressHandler) override {}
};

// A typed view of an untyped future. A result that is not a present T is
// reported as an "InvalidCast" error, but only to the error continuation
// attached through the untyped interface (the last one); typed error
// continuations never hear of it, so through the typed interface alone the
// wrong value is dropped.
template <class T>
class WrappedFuture final : public IFuture<T> {
public:
  using typename IFuture<T>::TypedResultHandler;

  explicit WrappedFuture(std::shared_ptr<IFuture<void>> inner)
      : inner_(std::move(inner)), onError_(std::make_shared<ErrorHandler>()) {
    if (!inner_) throw ArgumentNullException("inner");
  }

protected:
  void AttachTypedResult(TypedResultHandler onResult) override {
    // The conversion failure goes to the untyped error continuation of the
    // moment the result arrives, held in a cell shared with this callback,
    // so that the callback never reaches a wrapper that is gone.
    inner_->OnResult(ResultHandler([onResult = std::move(onResult), onError = onError_](const Boxed& value) {
      if (auto typed = value.TryGetRef<T>()) {
        onResult(typed);
      } else if (*onError) {
        (*onError)(MakeErrorResult(StatusCodes::InvalidCast, Internal::CannotCastMessage(value, TypeOf<T>())));
      }
    }));
  }
  void AttachTypedError(ErrorHandler onError) override { inner_->OnError(std::move(onError)); }
  void AttachTypedProgress(ProgressHandler onProgress) override { inner_->OnProgress(std::move(onProgress)); }

  void AttachResult(ResultHandler onResult) override { inner_->OnResult(std::move(onResult)); }
  void AttachError(ErrorHandler onError) override {
    *onError_ = onError;
    inner_->OnError(std::move(onError));
  }
  void AttachProgress(ProgressHandler onProgress) override { inner_->OnProgress(std::move(onProgress)); }

private:
  std::shared_ptr<IFuture<void>> inner_;
  std::shared_ptr<ErrorHandler> onError_;
};

}  // namespace Vessa::Networking
