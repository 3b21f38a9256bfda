#pragma once
// The I/O error kind of the file, path and stream helpers: every failure of
// the file system (missing paths, denied access, a full disk) reaches the
// caller as an IOException whose message names the path in quotes.
#include <string>
#include <string_view>
#include <system_error>

#include "framework/foundation/errors.h"

namespace Vessa {

class IOException : public Exception {
public:
  explicit IOException(std::string message = "I/O error occurred.") : Exception(std::move(message)) {}
};

// Throws an IOException: `what` "path": the system's reason.
[[noreturn]] void ThrowIOError(std::string_view what, std::string_view path, const std::error_code& error);

}  // namespace Vessa
