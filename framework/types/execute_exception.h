#pragma once
// ExecuteException: a failure that stands for a status (a StatusCodes name,
// or a status name a server sent). The model's exception for game status
// codes derives from it.
#include <exception>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"

namespace Vessa {

class ExecuteException : public Exception {
public:
  // Message and StatusCode are both the status's value name (its decimal
  // digits when the value has no name).
  explicit ExecuteException(StatusCodes status);
  ExecuteException(StatusCodes status, std::string message);
  // Message and StatusCode are both the status name.
  explicit ExecuteException(const NullableString& statusName);
  ExecuteException(const NullableString& statusName, std::string message);
  ExecuteException(const NullableString& statusName, std::string message, std::exception_ptr innerException);

  const NullableString& StatusCode() const noexcept { return statusCode_; }
  // The error this one wraps; null when there is none.
  const std::exception_ptr& InnerException() const noexcept { return inner_; }

private:
  NullableString statusCode_;
  std::exception_ptr inner_;
};

}  // namespace Vessa
