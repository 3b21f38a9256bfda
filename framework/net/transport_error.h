#pragma once
// What a transport logs of a socket or codec error: its message.
#include <exception>
#include <string>

#include "framework/foundation/boxed.h"

namespace Vessa::Networking {

inline Boxed ErrorObject(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return Boxed(std::string(e.what()));
  } catch (...) {
    return Boxed(std::string("unknown error"));
  }
}

}  // namespace Vessa::Networking
