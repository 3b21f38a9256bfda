#include "game/rules/value_formatter.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace Vavovi::Formatters {
namespace {

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void AppendText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendText(child, out);
    }
  }
}

void ReportBad(RuleDiagnostics* diag, std::string_view pathName, std::string_view text, std::string_view expected) {
  if (diag == nullptr) return;
  std::string what = "\"";
  what += text;
  what += "\" is not ";
  what += expected;
  diag->Report(pathName, what);
}

}  // namespace

std::string ItemPath(std::string_view pathName, std::size_t index) {
  std::string path(pathName);
  path += '.';
  path += std::to_string(index);
  return path;
}

void RuleDiagnostics::Report(std::string_view pathName, std::string_view what) {
  std::string line = "'";
  line += pathName;
  line += "': ";
  line += what;
  Problems.push_back(std::move(line));
}

std::string TextContent(pugi::xml_node element) {
  // Rows are almost all one text child: skip the walk for them.
  const pugi::xml_node first = element.first_child();
  if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) return first.value();
  std::string out;
  AppendText(element, out);
  return out;
}

std::string_view TextView(pugi::xml_node element, std::string& scratch) {
  // type() answers node_null for a missing node, which spares the separate
  // emptiness tests (each a call into the library).
  const pugi::xml_node first = element.first_child();
  const pugi::xml_node_type type = first.type();
  if (type == pugi::node_null) return {};
  if (type == pugi::node_pcdata && first.next_sibling().type() == pugi::node_null) return first.value();
  scratch.clear();
  AppendText(element, scratch);
  return scratch;
}

std::string InnerMarkup(pugi::xml_node element) {
  // Most keys are one plain text node, whose markup is the text itself.
  const pugi::xml_node first = element.first_child();
  if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) {
    const std::string_view text = first.value();
    // A plain loop: find_first_of tests the set once per character through a call.
    bool plain = true;
    for (const char c : text) {
      if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '\r') {
        plain = false;
        break;
      }
    }
    if (plain) return std::string(text);
  }
  std::ostringstream out;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    child.print(out, "", pugi::format_raw);
  }
  return out.str();
}

std::size_t ChildCount(pugi::xml_node element) {
  std::size_t count = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

bool IsNullMarked(pugi::xml_node element) {
  // An absent attribute's value is "", so its presence needs no test of its own.
  return std::string_view(element.attribute("n").value()) == "e";
}

namespace {

template <class T>
bool ParseInteger(std::string_view text, T& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) {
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
      out = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
      return true;
    }
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
  out = static_cast<T>(magnitude);
  return true;
}

template <class T>
bool ParseFloat(std::string_view text, T& out) {
  text = Trim(text);
  // Only the invariant form: digits, one ".", sign, exponent and "," as a
  // group separator; no "inf", "nan" or hexadecimal.
  std::string plain;
  plain.reserve(text.size());
  bool digits = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c >= '0' && c <= '9') digits = true;
    else if (c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return false;
    plain += c;
  }
  if (!digits) return false;
  std::string_view body(plain);
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  if (!body.empty() && (body.front() == '+')) return false;
  T value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec != std::errc() || end != body.data() + body.size()) return false;
  out = value;
  return true;
}

template <class T>
bool ParseValue(std::string_view text, T& out) {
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
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
  }
}

std::string Expected(std::string_view typeName) {
  const bool vowel = typeName.front() == 'I' || typeName.front() == 'U';
  return std::string(vowel ? "an " : "a ") + std::string(typeName);
}

}  // namespace

bool ValueFormatter::ParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool ValueFormatter::ParseSingle(std::string_view text, float& out) { return ParseFloat(text, out); }

bool ValueFormatter::ParseBoolean(std::string_view text, bool& out) {
  text = Trim(text);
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
  return false;
}

std::string ValueFormatter::FormatSingle(float value) { return FormatValue(value); }

template <class T>
T ValueFormatter::XmlReadValue(pugi::xml_node element, const T& def, std::string_view pathName,
                               RuleDiagnostics* diag) {
  if (!element) return def;
  std::string text = TextContent(element);
  if constexpr (std::is_same_v<T, std::string>) {
    if (text.empty()) return def;
    return text;
  } else {
    T value{};
    if (ParseValue(text, value)) return value;
    ReportBad(diag, pathName, text, Expected(ValueTypeName<T>()));
    return def;
  }
}

template <class T>
std::vector<T> ValueFormatter::XmlReadValueArray(pugi::xml_node element, std::string_view pathName,
                                                 RuleDiagnostics* diag) {
  if (!element) return {};
  return ReadSlots<T>(element, [&](pugi::xml_node child, std::size_t index) {
    if (child.type() != pugi::node_element) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
      // A string never fails to read, so its item path is not needed.
      std::string scratch;
      const std::string_view text = TextView(child, scratch);
      return std::string(text);
    } else {
      return XmlReadValue<T>(child, T{}, ItemPath(pathName, index), diag);
    }
  });
}

template <class T>
void ValueFormatter::XmlWriteValue(pugi::xml_node element, const T& value) {
  element.text().set(FormatValue(value).c_str());
}

template <class T>
void ValueFormatter::XmlWriteValueArray(pugi::xml_node element, const std::vector<T>& values) {
  const std::string name(ValueTypeName<T>());
  for (const T& value : values) XmlWriteValue<T>(element.append_child(name.c_str()), value);
}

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
