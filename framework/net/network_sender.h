#pragma once
// NetworkSender: the base of every generated request sender. A sender sends
// through the request it is bound to (SetRequester) and turns every package
// that request hands on into a call of the receiver registered for the
// body's exact type, from which the generated sender raises its typed event.
#include <map>
#include <memory>

#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/object.h"
#include "framework/foundation/type.h"
#include "framework/net/network_request.h"

namespace Vessa::Networking {

// Threads: registration happens at start-up; SetRequester and the receivers
// run on the main thread (receivers inside the client's dispatch).
class NetworkSender : public Object {
public:
  VESSA_DECLARE_TYPE()

  using Receiver = Callback<void(const Boxed&)>;

  // Unsubscribes from the bound request, so a dispatch under way calls this
  // sender no more.
  ~NetworkSender() override;

  // The request sends go through; null until bound.
  const std::shared_ptr<NetworkRequest>& Request() const { return request_; }

  // Binds the sender to `request`: nothing when it is the one bound already;
  // otherwise leaves the former request's PackageReceived and joins the new
  // one's (none detaches the sender).
  void SetRequester(std::shared_ptr<NetworkRequest> request);

protected:
  NetworkSender() = default;

  // The receiver of bodies of exactly `type` (not of derived types). A
  // second receiver for one type is a duplicate-key error; an empty one an
  // absent-argument error naming "action".
  void RegisterReceiver(const Type& type, Receiver action);
  // The same with the body handed on as T.
  template <class T>
  void RegisterReceiver(Callback<void(const std::shared_ptr<T>&)> action) {
    if (!action) throw ArgumentNullException("action");
    RegisterReceiver(TypeOf<T>(), Receiver([action = std::move(action)](const Boxed& body) {
                       action(body.TryGetRef<T>());
                     }));
  }

private:
  void OnPackage(NetworkRequest& sender, const PackageEventArgs& args);

  std::shared_ptr<NetworkRequest> request_;
  std::shared_ptr<IDisposable> subscription_;
  std::map<const Type*, Receiver> receivers_;
};

}  // namespace Vessa::Networking
