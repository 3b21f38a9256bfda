/*
 * Parses an address text, trying IPv4 before IPv6, and keeps it as the system writes it back, so
 * that different spellings of one address compare equal: "0:0:0:0:0:0:0:1" is stored as "::1".
 */
#include "framework/net/ip_end_point.h"

#include <arpa/inet.h>

#include <array>

#include "framework/foundation/errors.h"

namespace Vessa::Networking {

IPEndPoint::IPEndPoint(std::string_view address, std::int32_t port) {
  if (port < 0 || port > 65535) throw ArgumentOutOfRangeException("port");
  // inet_pton needs a terminating zero, which a string_view does not promise.
  const std::string text(address);
  std::array<unsigned char, 16> bytes{};
  std::array<char, INET6_ADDRSTRLEN> canonical{};
  if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
    v6_ = false;
    inet_ntop(AF_INET, bytes.data(), canonical.data(), canonical.size());
  } else if (inet_pton(AF_INET6, text.c_str(), bytes.data()) == 1) {
    v6_ = true;
    inet_ntop(AF_INET6, bytes.data(), canonical.data(), canonical.size());
  } else {
    throw FormatException("An invalid IP address was specified: \"" + text + "\".");
  }
  address_ = canonical.data();
  port_ = port;
}

std::string IPEndPoint::ToString() const {
  // The brackets keep the address's own colons apart from the port's.
  if (v6_) return "[" + address_ + "]:" + std::to_string(port_);
  return address_ + ":" + std::to_string(port_);
}

}  // namespace Vessa::Networking
