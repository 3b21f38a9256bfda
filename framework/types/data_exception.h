#pragma once
// The framework's error for data that cannot be read: truncated or malformed
// bodies, and any failure while a type-tagged value is read.
#include <exception>
#include <string>

#include "framework/foundation/errors.h"

namespace Vessa {

class DataException : public Exception {
public:
  explicit DataException(std::string message) : Exception(std::move(message)) {}
  DataException(std::string message, std::exception_ptr inner)
      : Exception(std::move(message)), inner_(std::move(inner)) {}

  // The failure this one replaced; null when there was none.
  const std::exception_ptr& InnerException() const noexcept { return inner_; }

private:
  std::exception_ptr inner_;
};

}  // namespace Vessa
