/*
 * Settles a failure's status name and message at construction: a status code is first turned into
 * text by ToString, so code and name end in the same nullable string.
 */
#include "framework/types/execute_exception.h"

namespace Vessa {

ExecuteException::ExecuteException(StatusCodes status) : ExecuteException(status, ToString(status)) {}

ExecuteException::ExecuteException(StatusCodes status, std::string message)
    : Exception(std::move(message)), statusCode_(ToString(status)) {}

// A null status name leaves the message empty.
ExecuteException::ExecuteException(const NullableString& statusName)
    : Exception(statusName.value_or(std::string())), statusCode_(statusName) {}

// The status name is stored as given, so a null one stays null even though there is a message.
ExecuteException::ExecuteException(const NullableString& statusName, std::string message)
    : Exception(std::move(message)), statusCode_(statusName) {}

ExecuteException::ExecuteException(const NullableString& statusName, std::string message,
                                   std::exception_ptr innerException)
    : Exception(std::move(message)), statusCode_(statusName), inner_(std::move(innerException)) {}

}  // namespace Vessa
