#include "framework/foundation/status_codes.h"

#include <array>

namespace Vessa {
namespace {

// Same order and values as the enumeration above; change both together.
constexpr std::array<EnumValueName, 22> kStatusCodes{{
    {"None", 0},
    {"ServerInternalError", 1},
    {"ServerNoResponse", 2},
    {"ServerNotImplemented", 3},
    {"UnknownRequest", 4},
    {"BadRequest", 5},
    {"ServiceUnavailable", 6},
    {"ConnectionClosed", 11},
    {"ClientError", 12},
    {"ChannelNotIdle", 13},
    {"InvalidUserNameOrPassword", 21},
    {"NotLoggedIn", 22},
    {"NoPermission", 23},
    {"NetworkGroupUserOnly", 24},
    {"InvalidCast", 31},
    {"InvalidSignature", 32},
    {"Full", 41},
    {"TimeOut", 42},
    {"ResourceNotFound", 43},
    {"DataNotFound", 51},
    {"DataExists", 52},
    {"DataOperationFailed", 53},
}};

constexpr std::array<EnumValueName, 3> kNetworkDirection{{
    {"None", 0},
    {"Upload", 1},
    {"Download", 2},
}};

}  // namespace

std::string ToString(StatusCodes code) {
  const auto value = static_cast<std::int64_t>(code);
  if (const EnumValueName* n = TypeOf<StatusCodes>().FindEnumValue(value)) return std::string(n->Name);
  return std::to_string(value);
}

}  // namespace Vessa

VESSA_DEFINE_ENUM(Vessa::StatusCodes, "Vessa.StatusCodes", Vessa::kStatusCodes)
VESSA_DEFINE_ENUM(Vessa::Networking::NetworkDirection, "Vessa.Networking.NetworkDirection", Vessa::kNetworkDirection)
