#pragma once
// An IP address and port: where a network client connects.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vessa::Networking {

class IPEndPoint {
public:
  // The any-address 0.0.0.0 with port 0.
  IPEndPoint() = default;
  // `address` is an IPv4 or IPv6 text; anything else is a format error. A
  // port outside 0..65535 is an out-of-range error naming "port".
  IPEndPoint(std::string_view address, std::int32_t port);

  // The address in its canonical text ("127.0.0.1", "::1").
  const std::string& Address() const { return address_; }
  std::int32_t Port() const { return port_; }
  bool IsV6() const { return v6_; }
  // "127.0.0.1:44772"; "[::1]:44772" for IPv6.
  std::string ToString() const;

  // Same address and port.
  bool operator==(const IPEndPoint&) const = default;

private:
  std::string address_ = "0.0.0.0";
  std::int32_t port_ = 0;
  bool v6_ = false;
};

}  // namespace Vessa::Networking
