#pragma once
// The framework's error kinds. Programming errors throw one of these with the
// fixed English message of its kind (catalogued in ErrorMessages) unless the
// thrower has a more precise one; lookups answer null/false/-1 instead.
#include <exception>
#include <string>
#include <string_view>

namespace Vessa {

// The default messages of each kind, kept in one place so that texts which
// reach logs and tests stay identical wherever they are raised.
struct ErrorMessages {
  static constexpr std::string_view Argument = "Value does not fall within the expected range.";
  static constexpr std::string_view ArgumentNull = "Value cannot be null.";
  static constexpr std::string_view ArgumentOutOfRange = "Specified argument was out of the range of valid values.";
  static constexpr std::string_view InvalidOperation = "Operation is not valid due to the current state of the object.";
  static constexpr std::string_view CollectionModified = "Collection was modified; enumeration operation may not execute.";
  static constexpr std::string_view InvalidCast = "Specified cast is not valid.";
  static constexpr std::string_view NotSupported = "Specified method is not supported.";
  static constexpr std::string_view NotImplemented = "The method or operation is not implemented.";
  static constexpr std::string_view Overflow = "Arithmetic operation resulted in an overflow.";
  static constexpr std::string_view Format = "One of the identified items was in an invalid format.";
  static constexpr std::string_view DuplicateKey = "An item with the same key has already been added.";
  static constexpr std::string_view Security = "Security error.";
  static constexpr std::string_view KeyNotFound = "The given key was not present in the dictionary.";
  static constexpr std::string_view NullReference = "Object reference not set to an instance of an object.";
  static constexpr std::string_view SequenceEmpty = "Sequence contains no elements.";
  static constexpr std::string_view InvalidFormat = "Input string was not in a correct format.";
  static constexpr std::string_view FormatIndexOutOfRange =
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
  static constexpr std::string_view BadFormatSpecifier = "Format specifier was invalid.";
  static constexpr std::string_view IO = "I/O error occurred.";
};

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

private:
  std::string message_;
};

// Invalid-argument errors; ParamName names the parameter when the thrower knows it.
class ArgumentException : public Exception {
public:
  explicit ArgumentException(std::string message = std::string(ErrorMessages::Argument),
                             std::string paramName = {})
      : Exception(std::move(message)), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const noexcept { return paramName_; }

private:
  std::string paramName_;
};

// An absent argument (a null where a value is required).
class ArgumentNullException : public ArgumentException {
public:
  explicit ArgumentNullException(std::string paramName = {},
                                 std::string message = std::string(ErrorMessages::ArgumentNull))
      : ArgumentException(std::move(message), std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
  explicit ArgumentOutOfRangeException(std::string paramName = {},
                                       std::string message = std::string(ErrorMessages::ArgumentOutOfRange))
      : ArgumentException(std::move(message), std::move(paramName)) {}
};

// Adding a key that is already there, where adding must fail.
class DuplicateKeyException : public ArgumentException {
public:
  explicit DuplicateKeyException(std::string message = std::string(ErrorMessages::DuplicateKey),
                                 std::string paramName = {})
      : ArgumentException(std::move(message), std::move(paramName)) {}
};

#define VESSA_DEFINE_ERROR(Name, DefaultMessage)                                        \
  class Name : public Exception {                                                       \
  public:                                                                               \
    explicit Name(std::string message = std::string(DefaultMessage))                    \
        : Exception(std::move(message)) {}                                              \
  }

VESSA_DEFINE_ERROR(InvalidOperationException, ErrorMessages::InvalidOperation);
VESSA_DEFINE_ERROR(InvalidCastException, ErrorMessages::InvalidCast);
VESSA_DEFINE_ERROR(NotSupportedException, ErrorMessages::NotSupported);
VESSA_DEFINE_ERROR(NotImplementedException, ErrorMessages::NotImplemented);
VESSA_DEFINE_ERROR(OverflowException, ErrorMessages::Overflow);
VESSA_DEFINE_ERROR(FormatException, ErrorMessages::Format);
VESSA_DEFINE_ERROR(SecurityException, ErrorMessages::Security);
VESSA_DEFINE_ERROR(KeyNotFoundException, ErrorMessages::KeyNotFound);
VESSA_DEFINE_ERROR(NullReferenceException, ErrorMessages::NullReference);
// A failure of the file system; the message names the path in quotes.
VESSA_DEFINE_ERROR(IOException, ErrorMessages::IO);

#undef VESSA_DEFINE_ERROR

// Throws ArgumentNullException naming `paramName` when `p` is null-like.
template <class P>
inline void ThrowIfNull(const P& p, std::string_view paramName) {
  if (p == nullptr) throw ArgumentNullException(std::string(paramName));
}

}  // namespace Vessa
