#include "framework/net/network_types.h"

#include <array>

namespace Vessa::Networking {
namespace {
constexpr std::array<EnumValueName, 6> kDeliveryMethods{{
    {"Default", 0},
    {"Unreliable", 1},
    {"UnreliableSequenced", 2},
    {"ReliableUnordered", 3},
    {"ReliableSequenced", 4},
    {"ReliableOrdered", 5},
}};
constexpr std::array<EnumValueName, 2> kSocketTypes{{{"Tcp", 0}, {"Udp", 1}}};
}  // namespace

std::string ToString(NetworkDeliveryMethods method) {
  const auto value = static_cast<std::int64_t>(method);
  if (const auto* named = TypeOf<NetworkDeliveryMethods>().FindEnumValue(value)) return std::string(named->Name);
  return std::to_string(value);
}

}  // namespace Vessa::Networking

VESSA_DEFINE_ENUM(Vessa::Networking::NetworkDeliveryMethods, "Vessa.Networking.NetworkDeliveryMethods",
                  Vessa::Networking::kDeliveryMethods)
VESSA_DEFINE_ENUM(Vessa::Networking::SocketTypes, "Vessa.Networking.SocketTypes", Vessa::Networking::kSocketTypes)
