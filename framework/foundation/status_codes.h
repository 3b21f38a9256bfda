#pragma once
// Request status codes and the direction of a logged packet. Outside the
// enumeration a status travels as its value name (ErrorResult.StatusCode,
// ExecuteException.StatusCode), so the names below are part of the wire.
#include <cstdint>
#include <string>

#include "framework/foundation/type.h"

namespace Vessa {

// Explicit values: servers, logs and data files depend on them; never renumber.
enum class StatusCodes : std::int32_t {
  None = 0,
  ServerInternalError = 1,
  ServerNoResponse = 2,
  ServerNotImplemented = 3,
  UnknownRequest = 4,
  BadRequest = 5,
  ServiceUnavailable = 6,
  ConnectionClosed = 11,
  ClientError = 12,
  ChannelNotIdle = 13,
  InvalidUserNameOrPassword = 21,
  NotLoggedIn = 22,
  NoPermission = 23,
  NetworkGroupUserOnly = 24,
  InvalidCast = 31,
  InvalidSignature = 32,
  Full = 41,
  TimeOut = 42,
  ResourceNotFound = 43,
  DataNotFound = 51,
  DataExists = 52,
  DataOperationFailed = 53,
};

// The value's name ("ConnectionClosed"); the decimal digits of a value
// without a name ("7", "-3").
std::string ToString(StatusCodes code);

namespace Networking {

// Explicit values: the inspector and the device's network log depend on them.
enum class NetworkDirection : std::int32_t {
  None = 0,
  Upload = 1,
  Download = 2,
};

}  // namespace Networking
}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::StatusCodes)
VESSA_DECLARE_ENUM(Vessa::Networking::NetworkDirection)
