#include "framework/foundation/uri.h"

#include <gtest/gtest.h>

namespace Vessa::Helpers {
namespace {

TEST(UriReference, UnescapeKeepsTheEscapesOfBytesThatAreNoUtf8) {
  struct Case {
    const char* In;
    const char* Out;
  };
  const Case cases[] = {
      {"a%20b", "a b"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"%FF", "%FF"},
      // A sequence that breaks off keeps every one of its escapes.
      {"%E2%82x", "%E2%82x"},
      {"%E2%82%41", "%E2%82A"},
      {"100%", "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(UriReference::UnescapeDataString(c.In), c.Out) << c.In;
}

}  // namespace
}  // namespace Vessa::Helpers
