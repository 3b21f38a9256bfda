#pragma once
// The failure of a request that never reached the server because something
// on this side raised: it keeps the exception beside the status, so a
// continuation can show what actually went wrong.
#include <exception>

#include "framework/foundation/type.h"
#include "framework/types/error_result.h"

namespace Vessa::Networking {

struct LocalExceptionErrorResult final : ErrorResult {
  VESSA_DECLARE_TYPE()

  LocalExceptionErrorResult() = default;
  explicit LocalExceptionErrorResult(std::exception_ptr exception)
      : ExceptionObject(exception), exception_(std::move(exception)) {}

  // Free for the code that builds the failure to set or replace.
  std::exception_ptr ExceptionObject;
  // The exception given at construction; never changes.
  const std::exception_ptr& Exception() const { return exception_; }

  // The message of ExceptionObject when it holds an exception with a
  // message; otherwise the status, message and location text.
  std::string ToString() const override;

private:
  std::exception_ptr exception_;
};

}  // namespace Vessa::Networking
