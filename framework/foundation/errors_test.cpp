/*
 * Checks that a null argument raises an error naming the parameter with the fixed text, that a
 * duplicate key is caught as an ArgumentException, and that a FormatException keeps its own
 * message.
 */
#include "framework/foundation/errors.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vessa {
namespace {

TEST(Errors, KindsCarryTheirFixedMessageAndParameter) {
  try {
    ThrowIfNull(std::shared_ptr<int>(), "device");
    FAIL() << "no error raised";
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "device");
    EXPECT_EQ(e.Message(), ErrorMessages::ArgumentNull);
  }
  EXPECT_THROW(throw DuplicateKeyException(), ArgumentException);
  EXPECT_STREQ(InvalidOperationException().what(), ErrorMessages::InvalidOperation.data());
  EXPECT_EQ(FormatException("bad \"x\"").Message(), "bad \"x\"");
}

}  // namespace
}  // namespace Vessa
