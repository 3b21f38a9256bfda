#pragma once
// What a transport logs of a socket or codec error: its message.
#include <exception>
#include <stdexcept>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/status_codes.h"

namespace Vessa::Networking {

// A send the socket layer did not take: the connection has just ended
// ("ConnectionClosed") or its outgoing queue is full ("Full"). The network
// client turns it into the failed future of the send; it never reaches a
// caller.
class SendRefusedException : public std::runtime_error {
public:
  SendRefusedException(StatusCodes code, const std::string& what) : std::runtime_error(what), code_(code) {}
  StatusCodes Code() const { return code_; }

private:
  StatusCodes code_;
};

inline std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

inline Boxed ErrorObject(const std::exception_ptr& error) { return Boxed(ErrorText(error)); }

}  // namespace Vessa::Networking
