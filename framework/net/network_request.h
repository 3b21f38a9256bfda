#pragma once
// NetworkRequest: what request senders send through. The network client is
// its one implementation; senders are written against this class so that
// they need nothing of the client's connection logic.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/foundation/boxed.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"

namespace Vessa::Networking {

// The pending future of a request that waits for its reply on a result
// channel, as the client completes it.
class ISendFuture {
public:
  virtual ~ISendFuture() = default;
  virtual const Boxed& Request() const = 0;
  virtual DateTime SendTime() const = 0;
  // Completes with `obj` when it is a present result of the expected type;
  // otherwise fails with "InvalidCast" (no message, no location).
  virtual void SetSendResult(const Boxed& obj) = 0;
  virtual void SetSendError(const std::shared_ptr<ErrorResult>& error) = 0;
};

// Completes at once on the calling thread, never queued.
template <class T>
class SendFuture final : public Future<T>, public ISendFuture {
public:
  // The send time is the device's current UTC time.
  SendFuture(Boxed request, NullableString location)
      : request_(std::move(request)), location_(std::move(location)), sendTime_(Environment::CurrentDevice().UtcNow()) {}

  const Boxed& Request() const override { return request_; }
  DateTime SendTime() const override { return sendTime_; }
  // The device location when the request was sent.
  const NullableString& Location() const { return location_; }

  void SetSendResult(const Boxed& obj) override {
    if (auto typed = obj.TryGetRef<T>()) this->SetResult(std::move(typed));
    else this->SetError(MakeErrorResult(StatusCodes::InvalidCast));
  }
  void SetSendError(const std::shared_ptr<ErrorResult>& error) override { this->SetError(error); }

private:
  Boxed request_;
  NullableString location_;
  DateTime sendTime_;
};

// Threads: as the network client (one re-entrant lock; events may be
// subscribed from any thread).
class NetworkRequest : public Object {
public:
  VESSA_DECLARE_TYPE()

  // Raised with this request as sender for every package it hands on
  // (OnPackageReceived); request senders raise their typed events from it.
  NetworkEvent<NetworkRequest&, const PackageEventArgs&> PackageReceived;

  // Sends without waiting for a reply; true when the object was handed to
  // the transport. A null object is an absent-argument error.
  virtual bool Push(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) = 0;

  // Sends `request` and answers the future of its reply: on a result channel
  // with ReliableOrdered (or Default) a future that the reply completes; a
  // refusal (closed connection, busy channel) as a failed future; any other
  // channel or method the never-completing EmptyFuture. A null request is an
  // absent-argument error naming "request".
  template <class TRequest, class TResult>
  std::shared_ptr<IFuture<TResult>> Send(const std::shared_ptr<TRequest>& request, NetworkDeliveryMethods method,
                                         std::int32_t channel) {
    if (!request) throw ArgumentNullException("request");
    return SendBoxed<TResult>(Internal::BoxResult(request), RequestTypeOf<TRequest>(), method, channel);
  }

  // The untyped form: any reply object completes the future.
  std::shared_ptr<IFuture<>> Send(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel);

  // Raises PackageReceived when it has subscribers.
  virtual void OnPackageReceived(const Boxed& package);

protected:
  NetworkRequest() = default;

  using PendingFactory = std::function<std::shared_ptr<ISendFuture>(const Boxed& request, NullableString location)>;

  // Sends one request. Answers the refusal error when the request is refused
  // (not sent), otherwise null; calls `makePending` exactly when the request
  // waits for a reply, and keeps the future it makes.
  virtual std::shared_ptr<ErrorResult> SendRequest(const Boxed& request, const Type& requestType,
                                                   NetworkDeliveryMethods method, std::int32_t channel,
                                                   const PendingFactory& makePending) = 0;

private:
  template <class T>
  static const Type& RequestTypeOf() {
    if constexpr (std::is_same_v<T, RootObject>) return RootObjectType();
    else return TypeOf<T>();
  }

  template <class TResult>
  std::shared_ptr<IFuture<TResult>> SendBoxed(const Boxed& request, const Type& requestType,
                                              NetworkDeliveryMethods method, std::int32_t channel) {
    std::shared_ptr<SendFuture<TResult>> pending;
    auto refusal = SendRequest(request, requestType, method, channel,
                               [&pending](const Boxed& sent, NullableString location) {
                                 pending = std::make_shared<SendFuture<TResult>>(sent, std::move(location));
                                 return std::static_pointer_cast<ISendFuture>(pending);
                               });
    if (refusal) return std::make_shared<ErrorFuture<TResult>>(std::move(refusal));
    if (pending) return pending;
    return EmptyFuture<TResult>::Empty();
  }
};

}  // namespace Vessa::Networking
