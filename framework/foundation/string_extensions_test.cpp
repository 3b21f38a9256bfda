#include "framework/foundation/string_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/to_string_helper.h"

namespace Vessa::Helpers {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";

TEST(StringExtensions, Fmt) {
  EXPECT_EQ(StringExtensions::Fmt("{0}/{1}", 3, 5), "3/5");
  EXPECT_EQ(StringExtensions::Fmt("Lv.{0:D2}", {7}), "Lv.07");
  EXPECT_THROW(StringExtensions::Fmt("{1}", 1), FormatException);
}

TEST(StringExtensions, RemoveByCountCountsUnits) {
  EXPECT_EQ(StringExtensions::RemoveFromFirst("abcdef", 2), "cdef");
  EXPECT_EQ(StringExtensions::RemoveFromLast("abcdef", 2), "abcd");
  EXPECT_EQ(StringExtensions::RemoveFromFirst("ab", 2), "");
  EXPECT_EQ(StringExtensions::RemoveFromLast("ab", 0), "ab");
  EXPECT_EQ(StringExtensions::RemoveFromLast("x" + kEmoji, 2), "x");
  EXPECT_EQ(StringExtensions::RemoveFromFirst("\xE4\xB8\xAD" "b", 1), "b");
  // A sequence cut short is one unit, as its one U+FFFD.
  EXPECT_EQ(StringExtensions::RemoveFromFirst("\xE2\x82" "b", 1), "b");
  EXPECT_EQ(StringExtensions::RemoveFromLast("a\xE2\x82", 1), "a");
  EXPECT_THROW(StringExtensions::RemoveFromFirst("\xE2\x82", 2), ArgumentOutOfRangeException);
  for (const int bad : {-1, 3}) {
    EXPECT_THROW(StringExtensions::RemoveFromFirst("ab", bad), ArgumentOutOfRangeException);
    EXPECT_THROW(StringExtensions::RemoveFromLast("ab", bad), ArgumentOutOfRangeException);
  }
}

TEST(StringExtensions, RemoveKnownPrefixOrSuffix) {
  EXPECT_EQ(StringExtensions::RemoveFromLast("Vessa.Int2[]", "[]"), "Vessa.Int2");
  EXPECT_EQ(StringExtensions::RemoveFromLast("Vessa.Int2", "[]"), "Vessa.Int2");
  EXPECT_EQ(StringExtensions::RemoveFromFirst("Tutortial.Step", "Tutortial."), "Step");
  EXPECT_EQ(StringExtensions::RemoveFromFirst("step", "Step"), "step");  // exact case
  EXPECT_EQ(StringExtensions::RemoveFromFirst("abc", ""), "abc");
}

TEST(StringExtensions, Limit) {
  const std::string ten = "0123456789";
  EXPECT_EQ(StringExtensions::Limit(ten, 3), "012");
  EXPECT_EQ(StringExtensions::Limit(ten, 10), ten);
  EXPECT_EQ(StringExtensions::Limit(ten, 11), ten);
  EXPECT_EQ(StringExtensions::Limit(ten, 0), "");
  EXPECT_EQ(StringExtensions::Limit(std::nullopt, 3), std::nullopt);
  EXPECT_EQ(Utf16Length(*StringExtensions::Limit("a" + kEmoji, 2)), 2u);  // half a pair stays one unit
  EXPECT_EQ(StringExtensions::Limit("\xE2\x82" "bc", 2), "\xE2\x82" "b");
  EXPECT_THROW(StringExtensions::Limit(ten, -1), ArgumentOutOfRangeException);
}

struct Named {
  std::string Name;
  std::string ToString() const { return Name; }
};

TEST(ToStringHelper, JoinsWithNullForAbsentItems) {
  const std::vector<std::optional<int>> items{1, std::nullopt, 3};
  EXPECT_EQ(ToStringHelper::ToString(items, ", "), "1, null, 3");
  EXPECT_EQ(ToStringHelper::ToString(std::vector<int>{}, ", "), "");
  EXPECT_EQ(ToStringHelper::ToString(std::vector<int>{7}, ", "), "7");
  EXPECT_EQ(ToStringHelper::ToString(std::vector<double>{0.5, 2}, ""), "0.52");
  const std::vector<std::shared_ptr<Named>> named{std::make_shared<Named>(Named{"a"}), nullptr};
  EXPECT_EQ(ToStringHelper::ToString(named, "|"), "a|null");
  const std::vector<const char*> texts{"x", nullptr};
  EXPECT_EQ(ToStringHelper::ToString(texts, ";"), "x;null");
  const std::vector<NullableString> nullable{std::string("p"), std::nullopt};
  EXPECT_EQ(ToStringHelper::ToString(nullable, ";"), "p;null");
}

TEST(ToStringHelper, CustomTextIsCalledForAbsentItemsToo) {
  const std::vector<const Named*> items{nullptr, nullptr};
  int calls = 0;
  const auto text = [&calls](const Named* n) -> NullableString {
    ++calls;
    return n ? NullableString(n->Name) : std::nullopt;
  };
  EXPECT_EQ(ToStringHelper::ToString(items, text, "+"), "+");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ToStringHelper::ToString(std::vector<int>{1, 2}, [](int v) { return std::to_string(v * 2); }, "-"), "2-4");
}

}  // namespace
}  // namespace Vessa::Helpers
