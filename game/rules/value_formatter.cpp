/*
 * Turns the text of XML elements into typed values and back. A read gathers the element's text,
 * taking a shortcut for the common single text node, then trims and parses it as the requested
 * type; text that does not parse yields the default and a line in the diagnostics. Excessive
 * nesting is the exception: it throws instead of falling back. Writers format a value into the
 * form the parsers accept. The template bodies live here, so the list at the end decides which
 * types can be linked.
 */
#include "game/rules/value_formatter.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

#include "framework/foundation/errors.h"

namespace Vavovi::Formatters {
namespace {

// Gives a view into the caller's text, so it copies nothing. The blanks are listed by hand to stay
// independent of the locale; text of blanks alone becomes empty, which the parsers refuse.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Appends the text below `element` in document order; false when elements
// nest deeper than kMaxTextDepth. The walk keeps no stack of its own: the
// depth is the document's to choose.
bool AppendText(pugi::xml_node element, std::string& out) {
  // Levels entered below `element`: its direct children are at depth 0.
  std::size_t depth = 0;
  pugi::xml_node node = element.first_child();
  while (node) {
    const pugi::xml_node_type type = node.type();
    // Comments and processing instructions match neither branch and add nothing.
    if (type == pugi::node_pcdata || type == pugi::node_cdata) {
      out += node.value();
    } else if (type == pugi::node_element && node.first_child()) {
      // Childless elements are not entered and so do not count. On failure `out` keeps the text
      // gathered so far.
      if (++depth > kMaxTextDepth) return false;
      node = node.first_child();
      continue;
    }
    // The next node in document order below `element`.
    while (!node.next_sibling()) {
      node = node.parent();
      // Tested before the decrement, because the direct children are at depth 0 and the unsigned
      // count would wrap. It also keeps the walk from going on into the siblings of `element`.
      if (node == element) return true;
      --depth;
    }
    node = node.next_sibling();
  }
  // Reached only when `element` has no child, since any other walk ends in the climb above.
  return true;
}

// Builds messages such as "abc" is not an Int32. Without diagnostics the fallback to the default
// stays silent.
void ReportBad(RuleDiagnostics* diag, std::string_view pathName, std::string_view text, std::string_view expected) {
  if (diag == nullptr) return;
  std::string what = "\"";
  what += Clip(text);
  what += "\" is not ";
  what += expected;
  diag->Report(pathName, what);
}

// The node's one text node when it holds nothing else (the common field),
// whose value is then the whole text; else a null node.
pugi::xml_node SingleText(pugi::xml_node element) {
  // A missing node has the type node_null, which also tells the end.
  const pugi::xml_node first = element.first_child();
  if (first.type() == pugi::node_pcdata && first.next_sibling().type() == pugi::node_null) return first;
  return {};
}

}  // namespace

std::string Clip(std::string_view text) {
  if (text.size() <= kMaxQuote) return std::string(text);
  // The text is longer than kMaxQuote here, so text[cut] exists. With a limit of 200 and a
  // three-byte character at bytes 199 to 201, byte 200 is a continuation byte, the cut moves back
  // to 199 and the whole character is left out.
  std::size_t cut = kMaxQuote;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ItemPath(std::string_view pathName, std::size_t index) {
  std::string path(pathName);
  path += '.';
  path += std::to_string(index);
  return path;
}

void RuleDiagnostics::Report(std::string_view pathName, std::string_view what) {
  std::string line = "'";
  line += Clip(pathName);
  line += "': ";
  line += what;
  Problems.push_back(std::move(line));
}

void ThrowTooDeep(std::string_view pathName) {
  throw Vessa::FormatException("Elements nest deeper than " + std::to_string(kMaxTextDepth) + " levels in '" +
                               Clip(pathName) + "'.");
}

std::string TextContent(pugi::xml_node element, std::string_view pathName) {
  std::string scratch;
  // The copy is needed because the view may point into `scratch`, which ends with this call.
  return std::string(TextView(element, scratch, pathName));
}

// The view points either into the document or into `scratch`, so it holds only while both stay
// unchanged.
std::optional<std::string_view> TryTextView(pugi::xml_node element, std::string& scratch) {
  if (const pugi::xml_node text = SingleText(element)) return std::string_view(text.value());
  // AppendText only appends, so text from an earlier call must go first.
  scratch.clear();
  if (!AppendText(element, scratch)) return std::nullopt;
  return std::string_view(scratch);
}

std::string_view TextView(pugi::xml_node element, std::string& scratch, std::string_view pathName) {
  const std::optional<std::string_view> text = TryTextView(element, scratch);
  if (!text) ThrowTooDeep(pathName);
  return *text;
}

std::string InnerMarkup(pugi::xml_node element) {
  // Most keys are one plain text node, whose markup is the text itself.
  if (const pugi::xml_node single = SingleText(element)) {
    const std::string_view text = single.value();
    // (find_first_of would look each character up in the set through a call.)
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
      return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '\r';
    });
    if (plain) return std::string(text);
  }
  std::ostringstream out;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Printing child by child leaves out the element's own tags, and the raw format adds no
    // indentation or line breaks.
    child.print(out, "", pugi::format_raw);
  }
  return out.str();
}

std::size_t ChildCount(pugi::xml_node element) {
  std::size_t count = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

// Only reports; filling the slot with the default is left to the caller, as XmlReadValueArray
// does.
void ReportNonElementSlot(RuleDiagnostics* diag, pugi::xml_node child, std::string_view arrayPath,
                          std::size_t index) {
  if (diag == nullptr) return;
  const char* kind = "a node that is no element";
  switch (child.type()) {
    case pugi::node_comment: kind = "a comment"; break;
    case pugi::node_pcdata: kind = "a text"; break;
    case pugi::node_cdata: kind = "a CDATA section"; break;
    case pugi::node_pi: kind = "a processing instruction"; break;
    default: break;
  }
  diag->Report(ItemPath(arrayPath, index),
               std::string(kind) + " takes the place of an item, which keeps the item default");
}

bool IsNullMarked(pugi::xml_node element) {
  // Most elements have no attribute at all: that answer needs no lookup.
  if (!element.first_attribute()) return false;
  const char* value = element.attribute("n").value();
  // pugixml gives an empty string, not null, for a missing attribute, so value[0] can be read.
  // Only exactly "e" counts: "E" or "ee" does not.
  return value[0] == 'e' && value[1] == '\0';
}

namespace {

// Reads the sign and the magnitude apart, so one 64-bit unsigned parse serves all integer types
// and the range check comes after it. `out` is left alone on failure.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
  text = Trim(text);
  bool negative = false;
  // std::from_chars takes no plus sign, and no minus for an unsigned type. Only one sign is
  // removed, so "+-5" fails below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The whole text must be used: "12a" and "1.5" are refused, as is a magnitude beyond 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) {
    // "-0" is zero for unsigned types too, and handling it here keeps magnitude - 1 below from
    // wrapping.
    if (magnitude == 0) {
      out = 0;
      return true;
    }
    if constexpr (std::is_unsigned_v<T>) {
      return false;
    } else {
      // |min| is max + 1; computed unsigned so that no step overflows.
      const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
      if (magnitude > limit) return false;
      // For an 8-bit type "-128" has magnitude 128, equal to the limit: -(127) - 1 gives -128.
      // Negating only magnitude - 1 keeps even the 64-bit minimum within range.
      out = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
      return true;
    }
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
  out = static_cast<T>(magnitude);
  return true;
}

// Copies the accepted characters into `plain`, then lets std::from_chars convert that. For example
// "+1,234.5e+3" becomes "1234.5e+3". `out` changes only on success.
template <class T>
bool ParseFloat(std::string_view text, T& out) {
  text = Trim(text);
  // Only the invariant form: an optional sign, digits with "," as a group
  // separator after the first digit and before the point, one ".", and an
  // exponent of its own sign and digits; no "inf", "nan" or hexadecimal.
  std::string plain;
  plain.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A leading plus is dropped because std::from_chars refuses it; in an exponent it is allowed,
    // so there it is kept.
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      plain += c;
    } else if (c == ',' && digits && !point) {
      // a group separator: dropped
    } else if (c == '.' && !point) {
      point = true;
      plain += c;
    } else {
      // Leaves the rest for the checks below: in "1.2,3" the comma after the point stops the loop,
      // and the text is then refused.
      break;
    }
  }
  // A sign or a point alone is no number, while "5." and ".5" pass.
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool exponent = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = true;
      plain += text[i];
    }
    if (!exponent) return false;
  }
  if (i != text.size()) return false;
  T value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value out of range for T, such as "1e999" for a double, also fails here.
  if (ec != std::errc() || end != plain.data() + plain.size()) return false;
  out = value;
  return true;
}

template <class T>
bool ParseValue(std::string_view text, T& out) {
  // bool must come first, since it counts as an integral type too. Strings do not reach this
  // function.
  if constexpr (std::is_same_v<T, bool>) {
    return ValueFormatter::ParseBoolean(text, out);
  } else if constexpr (std::is_integral_v<T>) {
    return ParseInteger(text, out);
  } else {
    return ParseFloat(text, out);
  }
}

template <class T>
std::string FormatValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_integral_v<T>) {
    // Widened so that the 8-bit types print as numbers, not characters.
    if constexpr (std::is_signed_v<T>) return std::to_string(static_cast<std::int64_t>(value));
    else return std::to_string(static_cast<std::uint64_t>(value));
  } else {
    char buffer[64];
    // Without a precision, std::to_chars writes the fewest digits that read back as the same
    // value, so 0.1f gives "0.1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
  }
}

// Int and UInt names take "an", the others "a". The name must not be empty, as front() is read
// unchecked.
std::string Expected(std::string_view typeName) {
  const bool vowel = typeName.front() == 'I' || typeName.front() == 'U';
  return std::string(vowel ? "an " : "a ") + std::string(typeName);
}

}  // namespace

bool ValueFormatter::ParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool ValueFormatter::ParseSingle(std::string_view text, float& out) { return ParseFloat(text, out); }

bool ValueFormatter::ParseBoolean(std::string_view text, bool& out) {
  text = Trim(text);
  // Only `a` is lowered, so `b` must be given in lower case.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(text, "true")) {
    out = true;
    return true;
  }
  if (equalsNoCase(text, "false")) {
    out = false;
    return true;
  }
  // Numbers are not accepted: "1" and "0" are no Booleans here.
  return false;
}

std::string ValueFormatter::FormatSingle(float value) { return FormatValue(value); }

template <class T>
T ValueFormatter::XmlReadValue(pugi::xml_node element, const T& def, std::string_view pathName,
                               RuleDiagnostics* diag) {
  if (!element) return def;
  // Throws on excessive nesting, whatever default the caller gave.
  std::string text = TextContent(element, pathName);
  if constexpr (std::is_same_v<T, std::string>) {
    // An empty string element counts as unset, so it cannot override a non-empty default.
    if (text.empty()) return def;
    return text;
  } else {
    T value{};
    if (ParseValue(text, value)) return value;
    // An element that is present but empty also lands here for numbers and Booleans, and is
    // reported.
    ReportBad(diag, pathName, text, Expected(ValueTypeName<T>()));
    return def;
  }
}

template <class T>
std::vector<T> ValueFormatter::XmlReadValueArray(pugi::xml_node element, std::string_view pathName,
                                                 RuleDiagnostics* diag) {
  if (!element) return {};
  return ReadSlots<T>(element, [&](pugi::xml_node child, std::size_t index) {
    // Filling the slot instead of skipping it keeps later items at the index their position gives.
    if (child.type() != pugi::node_element) {
      ReportNonElementSlot(diag, child, pathName, index);
      return T{};
    }
    if constexpr (std::is_same_v<T, std::string>) {
      // A string item never fails to read: its path is built only for the
      // depth error.
      std::string scratch;
      const std::optional<std::string_view> text = TryTextView(child, scratch);
      if (!text) ThrowTooDeep(ItemPath(pathName, index));
      // Copied out before `scratch`, which the view may point into, goes away.
      return std::string(*text);
    } else {
      return XmlReadValue<T>(child, T{}, ItemPath(pathName, index), diag);
    }
  });
}

template <class T>
void ValueFormatter::XmlWriteValue(pugi::xml_node element, const T& value) {
  // Creates the text node when the element has none and replaces its value otherwise. Escaping is
  // left to the printing of the document.
  element.text().set(FormatValue(value).c_str());
}

template <class T>
void ValueFormatter::XmlWriteValueArray(pugi::xml_node element, const std::vector<T>& values) {
  const std::string name(ValueTypeName<T>());
  // For std::vector<bool> the reference binds to a temporary bool made from the vector's proxy, so
  // the same loop serves that type. Items are appended after any children the element already has.
  for (const T& value : values) XmlWriteValue<T>(element.append_child(name.c_str()), value);
}

// Callers see only the declarations in the header, so each type needs these four instantiations to
// link. A type added to the list also needs a name in ValueTypeName, or it fails to compile.
#define DUDOD_RULE_XML_VALUE(T)                                                                              \
  template T ValueFormatter::XmlReadValue<T>(pugi::xml_node, const T&, std::string_view, RuleDiagnostics*);  \
  template std::vector<T> ValueFormatter::XmlReadValueArray<T>(pugi::xml_node, std::string_view,             \
                                                               RuleDiagnostics*);                            \
  template void ValueFormatter::XmlWriteValue<T>(pugi::xml_node, const T&);                                   \
  template void ValueFormatter::XmlWriteValueArray<T>(pugi::xml_node, const std::vector<T>&);
DUDOD_RULE_XML_VALUE(bool)
DUDOD_RULE_XML_VALUE(std::uint8_t)
DUDOD_RULE_XML_VALUE(std::int8_t)
DUDOD_RULE_XML_VALUE(std::int16_t)
DUDOD_RULE_XML_VALUE(std::int32_t)
DUDOD_RULE_XML_VALUE(std::int64_t)
DUDOD_RULE_XML_VALUE(std::uint16_t)
DUDOD_RULE_XML_VALUE(std::uint32_t)
DUDOD_RULE_XML_VALUE(std::uint64_t)
DUDOD_RULE_XML_VALUE(float)
DUDOD_RULE_XML_VALUE(double)
DUDOD_RULE_XML_VALUE(std::string)
#undef DUDOD_RULE_XML_VALUE

}  // namespace Vavovi::Formatters
