#pragma once
// Whether the device can reach the internet, as a device fact: headless and
// in tests it is whatever was set (reachable by local network unless told
// otherwise); the client asks the system once at start-up and again when
// the boot retries.
#include <string_view>

namespace Engine {

// Values as the engine numbers them.
enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// The system's answer: reachable by local network when some interface other
// than loopback is up, running and has an address; a desktop has no carrier
// network. This says nothing about a server answering.
NetworkReachability DetectInternetReachability();

std::string_view ReachabilityName(NetworkReachability r);

}  // namespace Engine
