/*
 * Copies both views into the exception's message, so neither has to outlive the call.
 */
#include "framework/foundation/io_exception.h"

namespace Vessa {

void ThrowIOError(std::string_view what, std::string_view path, const std::error_code& error) {
  throw IOException(std::string(what) + " \"" + std::string(path) + "\": " + error.message());
}

}  // namespace Vessa
