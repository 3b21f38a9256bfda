/*
 * Turns the text of nodes and attributes into typed values, and sends node trees or single info
 * elements to a writer. Each typed getter takes the text from a reader, passes it to the parser
 * for its type and falls back to the caller's default when the parser returns nothing. Floating
 * text goes through two stages: a scan that checks and normalizes it, then the conversion itself.
 * The functions keep no state between calls; the writing half works through nested AddElement
 * actions.
 */
#include "framework/data/node_reading_extensions.h"

#include "framework/types/data_exception.h"
#include "framework/types/internal/text_forms.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "framework/foundation/text.h"
#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"

namespace Vessa {
namespace {
constexpr EnumValueName kTextStatusNames[] = {
    {"Normal", 0},      {"Reference", 1}, {"FileReference", 2}, {"EnumReference", 3}, {"Disabled", 4},
    {"Anonymous", 5},   {"Import", 6},    {"Tag", 7},           {"UserCode", 8},      {"ResourceUse", 9},
    {"Comment", 10},    {"Info", 11},     {"Warning", 12},      {"Error", 13},
};
}  // namespace
}  // namespace Vessa

// Stands outside the namespaces, so its arguments are fully qualified; the name table has to be
// defined above it.
VESSA_DEFINE_ENUM(Vessa::TextStatus, "Vessa.TextStatus", Vessa::kTextStatusNames)

namespace Vessa::NodeQuery {

namespace {

using Internal::Trim;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only an absent result gives way to the default: a parsed false or 0 is returned as it is.
template <class T>
T Or(const std::optional<T>& v, T defaultValue) {
  return v ? *v : defaultValue;
}

}  // namespace

std::optional<bool> NodeReaderExtensions::ParseBoolean(const NullableString& text) {
  if (!text) return std::nullopt;
  return ParseBooleanText(*text);
}

// Malformed and out-of-range text end alike as nullopt, because every result but Ok is dropped.
template <class I>
std::optional<I> NodeReaderExtensions::ParseInteger(const NullableString& text) {
  I value{};
  if (!text || ParseIntegerText(*text, value) != IntegerTextResult::Ok) return std::nullopt;
  return value;
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here; another integer type needs its own line.
template std::optional<std::uint8_t> NodeReaderExtensions::ParseInteger<std::uint8_t>(const NullableString&);
template std::optional<std::int8_t> NodeReaderExtensions::ParseInteger<std::int8_t>(const NullableString&);
template std::optional<std::int16_t> NodeReaderExtensions::ParseInteger<std::int16_t>(const NullableString&);
template std::optional<std::uint16_t> NodeReaderExtensions::ParseInteger<std::uint16_t>(const NullableString&);
template std::optional<std::int32_t> NodeReaderExtensions::ParseInteger<std::int32_t>(const NullableString&);
template std::optional<std::uint32_t> NodeReaderExtensions::ParseInteger<std::uint32_t>(const NullableString&);
template std::optional<std::int64_t> NodeReaderExtensions::ParseInteger<std::int64_t>(const NullableString&);
template std::optional<std::uint64_t> NodeReaderExtensions::ParseInteger<std::uint64_t>(const NullableString&);

namespace {

// Floating text: sign, digits with group separators, an optional point with
// digits, an optional exponent; the words for infinity and not-a-number.
// Returns the text to convert (separators removed, no leading '+') and the
// decimal magnitude of its first significant digit, so that a value out of
// range can tell overflow from underflow.
struct FloatText {
  // Stays empty when Special is set; the result is then taken from SpecialValue.
  std::string Digits;
  bool Negative = false;
  bool Special = false;
  double SpecialValue = 0;
  // "123.4" gives 3, "0.5" gives 0 and "0.05" gives -1, each before the exponent is added.
  std::int64_t Magnitude = 0;  // position of the leading significant digit (1 = units)
  bool AllZero = true;
};

// The two words are matched with exact case, after an optional sign. Any text that doesn't fit the
// form to its last character yields nullopt.
std::optional<FloatText> ScanFloat(std::string_view s) {
  s = Trim(s);
  FloatText out;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    out.Negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity" || s == "\xE2\x88\x9E") {
    out.Special = true;
    out.SpecialValue = out.Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return out;
  }
  // A sign before NaN is accepted and has no effect on the value.
  if (s == "NaN") {
    out.Special = true;
    out.SpecialValue = std::numeric_limits<double>::quiet_NaN();
    return out;
  }
  std::size_t i = 0;
  std::size_t intDigits = 0;
  std::size_t fracDigits = 0;
  std::int64_t significantIntDigits = 0;
  std::int64_t leadingFracZeros = 0;
  bool seenSignificant = false;
  if (out.Negative) out.Digits += '-';
  // A comma counts as a separator only after a digit, and group widths are not checked: "1,234"
  // and "12,34" both read as 1234. After the point a comma ends the scan, so the text is refused.
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && intDigits > 0))) {
    if (s[i] != ',') {
      out.Digits += s[i];
      ++intDigits;
      if (s[i] != '0') seenSignificant = true;
      // Leading zeros are not counted but later ones are: "007" gives 1, "100" gives 3.
      if (seenSignificant) ++significantIntDigits;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    out.Digits += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      // Set before the zero count below, so that only zeros ahead of the first significant digit
      // are counted.
      if (s[i] != '0') seenSignificant = true;
      if (!seenSignificant) ++leadingFracZeros;
      out.Digits += s[i++];
      ++fracDigits;
    }
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass while "." and a lone sign do
  // not.
  if (intDigits + fracDigits == 0) return std::nullopt;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out.Digits += 'e';
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
      expNegative = s[i] == '-';
      if (expNegative) out.Digits += '-';
      ++i;
    }
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) {
      // The bound keeps a long exponent from overflowing: the value stops growing at ten digits at
      // most, still enough to tell its direction. The text to convert keeps all the digits.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
      out.Digits += s[i++];
    }
    if (i == start) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  out.AllZero = !seenSignificant;
  // "123e400" gives 3 + 400 = 403, and "0.001e5" gives -2 + 5 = 3, which fits its value of 100.
  out.Magnitude = (significantIntDigits > 0 ? significantIntDigits : -leadingFracZeros) + exponent;
  return out;
}

template <class F>
std::optional<F> ParseFloating(const NullableString& text) {
  if (!text) return std::nullopt;
  const auto scanned = ScanFloat(*text);
  if (!scanned) return std::nullopt;
  if (scanned->Special) return static_cast<F>(scanned->SpecialValue);
  F value{};
  const char* first = scanned->Digits.data();
  const char* last = first + scanned->Digits.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // from_chars leaves the value untouched here and doesn't say which end of the range was passed,
  // so the scan's magnitude decides.
  if (ec == std::errc::result_out_of_range) {
    // The platform reads a value past the range as infinity and one below
    // the smallest as zero, keeping the sign.
    const F magnitude = !scanned->AllZero && scanned->Magnitude > 0 ? std::numeric_limits<F>::infinity() : F{0};
    // For a double, "1e400" has magnitude 401 and becomes infinity; "-1e-400" has -399 and becomes
    // negative zero.
    return scanned->Negative ? -magnitude : magnitude;
  }
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> NodeReaderExtensions::ParseDouble(const NullableString& text) { return ParseFloating<double>(text); }
// Converts straight from the text to float, which avoids rounding twice by way of double.
std::optional<float> NodeReaderExtensions::ParseSingle(const NullableString& text) { return ParseFloating<float>(text); }
// Bypasses ScanFloat; Decimal::Parse alone decides which forms are accepted.
std::optional<Decimal> NodeReaderExtensions::ParseDecimal(const NullableString& text) {
  return text ? Decimal::Parse(*text) : std::nullopt;
}

namespace {

// Each level of the copy runs inside the writer's AddElement, so the copy
// nests one call per level of the tree and cannot be made flat; a tree
// deeper than the limit is refused at that depth instead of exhausting the
// stack.
void CopyTree(const INodeReader& reader, INodeWriter& writer, std::int32_t maxDepth, std::int32_t level) {
  // Tested before the level, so a copy that ends by its own limit doesn't throw. With maxDepth 1
  // the children still appear, as elements with a name but no content, since AddElement is called
  // before this return.
  if (maxDepth == 0) return;
  // The root is level 1, so a tree of exactly the limit passes. Nodes visited before the throw
  // have already gone to the writer.
  if (level > NodeReaderExtensions::kMaxWriteDepth)
    throw DataException("The node tree is nested deeper than " + std::to_string(NodeReaderExtensions::kMaxWriteDepth) +
                        " levels.");
  // A negative maxDepth is passed down unchanged and never reaches zero, which means no limit of
  // the caller's own.
  const std::int32_t childDepth = maxDepth > 0 ? maxDepth - 1 : maxDepth;
  writer.SetValue(reader.NodeValue());
  for (const auto& attribute : reader.Attributes()) writer.SetAttribute(attribute.Name, Boxed(attribute.Value));
  for (const auto& child : reader.Nodes()) {
    // The action holds the child by reference, so it has to run before the loop moves on.
    writer.AddElement(child->NodeName(),
                      [&child, childDepth, level](INodeWriter& w) { CopyTree(*child, w, childDepth, level + 1); });
  }
}

}  // namespace

// The root's name is not written: its value, attributes and children go into the element the
// writer already stands on.
void NodeReaderExtensions::WriteTo(const INodeReader& reader, INodeWriter& writer, std::int32_t maxDepth) {
  CopyTree(reader, writer, maxDepth, 1);
}

// Defines a pair of getters per type, one for the node's value and one for a named attribute.
// Parse is written unqualified because the bodies are members of NodeReaderExtensions, where the
// parsers are found.
#define VESSA_NODE_GETTERS(Name, Cpp, Parse)                                                                 \
  Cpp NodeReaderExtensions::Get##Name##Value(const INodeReader& reader, Cpp defaultValue) {                 \
    return Or<Cpp>(Parse(reader.NodeValue()), defaultValue);                                                \
  }                                                                                                         \
  Cpp NodeReaderExtensions::Get##Name##Attribute(const INodeReader& reader, const NullableString& name,     \
                                                 Cpp defaultValue) {                                        \
    return Or<Cpp>(Parse(reader.GetAttribute(name)), defaultValue);                                         \
  }

VESSA_NODE_GETTERS(Boolean, bool, ParseBoolean)
VESSA_NODE_GETTERS(Byte, std::uint8_t, ParseInteger<std::uint8_t>)
VESSA_NODE_GETTERS(SByte, std::int8_t, ParseInteger<std::int8_t>)
VESSA_NODE_GETTERS(Int16, std::int16_t, ParseInteger<std::int16_t>)
VESSA_NODE_GETTERS(Int32, std::int32_t, ParseInteger<std::int32_t>)
VESSA_NODE_GETTERS(Int64, std::int64_t, ParseInteger<std::int64_t>)
VESSA_NODE_GETTERS(UInt16, std::uint16_t, ParseInteger<std::uint16_t>)
VESSA_NODE_GETTERS(UInt32, std::uint32_t, ParseInteger<std::uint32_t>)
VESSA_NODE_GETTERS(UInt64, std::uint64_t, ParseInteger<std::uint64_t>)
VESSA_NODE_GETTERS(Single, float, ParseSingle)
VESSA_NODE_GETTERS(Double, double, ParseDouble)
VESSA_NODE_GETTERS(Decimal, Decimal, ParseDecimal)
#undef VESSA_NODE_GETTERS

void InfoNodeExtensions::WriteInfo(INodeWriter& writer, const NullableString& name, const NullableString& text,
                                   const INodeWriter::Action& action) {
  // Checked before AddElement, so a null name leaves the writer untouched; an empty name passes
  // this test.
  if (!name) throw ArgumentNullException("name");
  writer.AddElement(name, [&](INodeWriter& w) {
    if (!IsNullOrEmpty(text)) w.SetAttribute("text", Boxed(text));
    // Runs after the attributes are set, and may be empty when the element needs no further
    // content.
    if (action) action(w);
  });
}

void InfoNodeExtensions::WriteInfo(INodeWriter& writer, const NullableString& name, const NullableString& text,
                                   const NullableString& preview, const NullableString& info, TextStatus status,
                                   const NullableString& icon, const INodeWriter::Action& action) {
  if (!name) throw ArgumentNullException("name");
  writer.AddElement(name, [&](INodeWriter& w) {
    if (!IsNullOrEmpty(text)) w.SetAttribute("text", Boxed(text));
    if (!IsNullOrEmpty(preview)) w.SetAttribute("preview", Boxed(preview));
    if (!IsNullOrEmpty(info)) w.SetAttribute("info", Boxed(info));
    // Normal is expressed by leaving the attribute out.
    if (status != TextStatus::Normal) w.SetAttribute("status", Boxed(status));
    if (!IsNullOrEmpty(icon)) w.SetAttribute("icon", Boxed(icon));
    if (action) action(w);
  });
}

}  // namespace Vessa::NodeQuery
