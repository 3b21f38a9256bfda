#pragma once
// The small types every network class shares: delivery methods, the packet
// as updaters see it, the arguments of the package events, and the event
// list that any thread may subscribe to.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/event.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Networking {

// Explicit values: the method travels in the packet header (method * 32 +
// channel); never renumber. Default counts as ReliableOrdered, the only
// method that pairs a reply with its request.
enum class NetworkDeliveryMethods : std::int32_t {
  Default = 0,
  Unreliable = 1,
  UnreliableSequenced = 2,
  ReliableUnordered = 3,
  ReliableSequenced = 4,
  ReliableOrdered = 5,
};

// Explicit values. Declared for the transports; nothing reads it.
enum class SocketTypes : std::int32_t { Tcp = 0, Udp = 1 };

// Default becomes ReliableOrdered; every other method stays.
constexpr NetworkDeliveryMethods EffectiveMethod(NetworkDeliveryMethods method) {
  return method == NetworkDeliveryMethods::Default ? NetworkDeliveryMethods::ReliableOrdered : method;
}

// "ReliableOrdered"; the decimal digits of a value without a name.
std::string ToString(NetworkDeliveryMethods method);

// One received packet as updaters see it.
class INetworkInfo {
public:
  virtual ~INetworkInfo() = default;
  virtual NetworkDeliveryMethods Method() const = 0;
  virtual std::int32_t Channel() const = 0;
  // The body's type name as the codec carried it.
  virtual const NullableString& Key() const = 0;
  // The decoded body; may be null.
  virtual const Boxed& Body() const = 0;
  virtual Boxed GetArgs(std::string_view name) const = 0;
};

struct PackageEventArgs {
  explicit PackageEventArgs(Boxed package) : Package(std::move(package)) {}
  Boxed Package;
};

struct ChannelPackageEventArgs : PackageEventArgs {
  ChannelPackageEventArgs(Boxed package, std::int32_t channel) : PackageEventArgs(std::move(package)), Channel(channel) {}
  std::int32_t Channel;
};

// A multicast list that any thread may subscribe to and unsubscribe from;
// raising takes the list under the lock and calls it outside, so a handler
// may subscribe or unsubscribe during the raise. The Event rules hold: a
// handler removed during a raise is not called later in it, and Add answers
// a handle that removes exactly that subscription, from any thread, also
// after the event is gone.
template <class... Args>
class NetworkEvent {
public:
  using Handler = Callback<void(Args...)>;

  NetworkEvent() = default;
  NetworkEvent(const NetworkEvent&) = delete;
  NetworkEvent& operator=(const NetworkEvent&) = delete;

  std::shared_ptr<IDisposable> Add(Handler handler) {
    std::lock_guard lock(mutex_);
    return event_.Add(std::move(handler));
  }
  bool Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    return event_.Remove(handler);
  }
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return event_.Empty();
  }
  template <class... A>
  void Raise(A&&... args) const {
    typename Event<Args...>::Snapshot snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = event_.Take();
    }
    snapshot.Raise(args...);
  }

private:
  mutable std::mutex mutex_;
  Event<Args...> event_;
};

}  // namespace Vessa::Networking

VESSA_DECLARE_ENUM(Vessa::Networking::NetworkDeliveryMethods)
VESSA_DECLARE_ENUM(Vessa::Networking::SocketTypes)
