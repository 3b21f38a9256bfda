/*
 * Pins down the text of an error result that holds an exception: the exception's own message if
 * there is a non-empty one, otherwise a line made of status code, message and location. The tests
 * also separate the exception passed to the constructor from the ExceptionObject field, which can
 * be replaced later.
 */
#include "framework/net/local_exception_error_result.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vessa::Networking {
namespace {

TEST(LocalExceptionErrorResult, ShowsTheHeldExceptionsMessageOrElseTheStatusText) {
  struct Case {
    const char* name;
    std::exception_ptr held;
    const char* expected;
  };
  const Case cases[] = {
      {"none", nullptr, "Status:ClientError Message:lost Location:device"},
      {"with a message", std::make_exception_ptr(std::runtime_error("socket gone")), "socket gone"},
      {"with an empty message", std::make_exception_ptr(std::runtime_error("")),
       "Status:ClientError Message:lost Location:device"},
      {"not a standard exception", std::make_exception_ptr(42), "Status:ClientError Message:lost Location:device"},
  };
  for (const Case& c : cases) {
    LocalExceptionErrorResult err;
    err.StatusCode = "ClientError";
    err.Message = "lost";
    err.Location = "device";
    err.ExceptionObject = c.held;
    EXPECT_EQ(err.ToString(), c.expected) << c.name;
    // Seen as its base, the same text.
    const ErrorResult& base = err;
    EXPECT_EQ(base.ToString(), c.expected) << c.name;
  }
}

TEST(LocalExceptionErrorResult, TheConstructorsExceptionStaysWhenTheFieldIsReplaced) {
  auto first = std::make_exception_ptr(std::runtime_error("first"));
  LocalExceptionErrorResult err(first);
  EXPECT_EQ(err.Exception(), first);
  EXPECT_EQ(err.ToString(), "first");
  // Clearing the field only changes the text: ToString goes by ExceptionObject, while Exception()
  // keeps returning the pointer from construction. No status field was set, so the fallback line
  // shows its labels with nothing behind them.
  err.ExceptionObject = nullptr;
  EXPECT_EQ(err.Exception(), first);
  EXPECT_EQ(err.ToString(), "Status: Message: Location:");
  EXPECT_EQ(LocalExceptionErrorResult().Exception(), nullptr);
  EXPECT_TRUE(err.GetType().IsSubclassOf(ErrorResult::StaticType()));
}

}  // namespace
}  // namespace Vessa::Networking
