/*
 * Holds the non-template parts of the futures: building error results, the shared untyped future
 * that never completes, and the text for a failed conversion.
 */
#include "framework/net/future.h"

namespace Vessa::Networking {

std::shared_ptr<ErrorResult> MakeErrorResult(NullableString statusCode, NullableString message,
                                             NullableString location) {
  auto error = std::make_shared<ErrorResult>();
  error->StatusCode = std::move(statusCode);
  error->Message = std::move(message);
  error->Location = std::move(location);
  return error;
}

std::shared_ptr<ErrorResult> MakeErrorResult(StatusCodes statusCode, NullableString message,
                                             NullableString location) {
  return MakeErrorResult(NullableString(ToString(statusCode)), std::move(message), std::move(location));
}

const std::shared_ptr<EmptyFuture<void>>& EmptyFuture<void>::Empty() {
  // Created on the first call and then kept, so callers share one instance; that works because it
  // stores no continuation.
  static const auto empty = std::make_shared<EmptyFuture<void>>();
  return empty;
}

namespace Internal {
std::string CannotCastMessage(const Boxed& value, const Type& target) {
  // A null value has no type, so its message reads "Can not cast null to Pong." for a target named
  // Pong.
  const Type* type = value.GetType();
  std::string text = "Can not cast ";
  text += type ? std::string(type->ShortName()) : std::string("null");
  text += " to ";
  text += target.ShortName();
  text += ".";
  return text;
}
}  // namespace Internal

}  // namespace Vessa::Networking
