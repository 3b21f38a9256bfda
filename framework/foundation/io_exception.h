#pragma once
// Every failure of the file system (missing paths, denied access, a full
// disk) reaches the caller of the file, path and stream helpers as an
// IOException (errors.h) whose message names the path in quotes.
#include <string>
#include <string_view>
#include <system_error>

#include "framework/foundation/errors.h"

namespace Vessa {

// Throws an IOException: `what` "path": the system's reason.
[[noreturn]] void ThrowIOError(std::string_view what, std::string_view path, const std::error_code& error);

}  // namespace Vessa
