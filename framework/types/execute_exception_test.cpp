/*
 * Builds the exception through each of its constructors and checks which text ends up as status
 * name, message and wrapped error.
 */
#include "framework/types/execute_exception.h"

#include <gtest/gtest.h>

namespace Vessa {
namespace {

TEST(ExecuteExceptionTest, StatusAndMessage) {
  ExecuteException fromStatus(StatusCodes::TimeOut);
  EXPECT_EQ(fromStatus.StatusCode(), "TimeOut");
  EXPECT_EQ(fromStatus.Message(), "TimeOut");

  // The cast makes a status without an enumerator name, so the text falls back to digits.
  ExecuteException unnamed(static_cast<StatusCodes>(7));
  EXPECT_EQ(unnamed.StatusCode(), "7");

  ExecuteException withMessage(StatusCodes::Full, "bag is full");
  EXPECT_EQ(withMessage.StatusCode(), "Full");
  EXPECT_EQ(withMessage.Message(), "bag is full");

  ExecuteException named(NullableString("ServerSaid"), "text");
  EXPECT_EQ(named.StatusCode(), "ServerSaid");
  EXPECT_EQ(named.Message(), "text");

  ExecuteException nameOnly(NullableString("ServerSaid"));
  EXPECT_EQ(nameOnly.Message(), "ServerSaid");

  // Exception pointers are equal only when they refer to the same exception object, so a copied or
  // rethrown error would not pass.
  auto inner = std::make_exception_ptr(InvalidOperationException());
  ExecuteException wrapped(NullableString("X"), "outer", inner);
  EXPECT_EQ(wrapped.InnerException(), inner);
  EXPECT_STREQ(wrapped.what(), "outer");
}

}  // namespace
}  // namespace Vessa
