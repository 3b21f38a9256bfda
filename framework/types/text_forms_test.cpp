// The records' UTF-8 check answers as the foundation's decoder does, for
// short texts (answered by a byte scan when plain) and long ones alike.
#include "framework/types/internal/text_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/foundation/text.h"

namespace Vessa {
namespace {

TEST(TextForms, TheUtf8CheckAgreesWithTheDecoderAtEveryLength) {
  const std::string pieces[] = {
      "a", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF", "\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\x7F",
  };
  for (const std::string& piece : pieces)
    for (std::size_t before : {0u, 1u, 30u, 31u, 32u, 33u, 60u})
      for (std::size_t after : {0u, 1u, 40u}) {
        const std::string text = std::string(before, 'k') + piece + std::string(after, 'k');
        EXPECT_EQ(Internal::IsValidUtf8(text), IsValidUtf8(text)) << before << " " << after;
        EXPECT_EQ(Internal::ValidUtf8(text) == text, IsValidUtf8(text)) << before << " " << after;
      }
  EXPECT_TRUE(Internal::IsValidUtf8(""));
  EXPECT_TRUE(Internal::IsValidUtf8(std::string(32, 'x')));
}

}  // namespace
}  // namespace Vessa
