#include "framework/net/local_exception_error_result.h"

namespace Vessa::Networking {

VESSA_DEFINE_TYPE(LocalExceptionErrorResult, "Vessa.Networking.LocalExceptionErrorResult", &ErrorResult::StaticType())

std::string LocalExceptionErrorResult::ToString() const {
  if (ExceptionObject) {
    try {
      std::rethrow_exception(ExceptionObject);
    } catch (const std::exception& e) {
      if (e.what() != nullptr && *e.what() != '\0') return e.what();
    } catch (...) {
      // Not a standard exception: it has no message to show.
    }
  }
  return ErrorResult::ToString();
}

}  // namespace Vessa::Networking
