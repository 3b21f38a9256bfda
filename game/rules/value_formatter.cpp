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
  const pugi::xml_node first = element.first_child();
  if (!first) return {};
  if (!first.next_sibling() && first.type() == pugi::node_pcdata) return first.value();
  scratch.clear();
  AppendText(element, scratch);
  return scratch;
}

std::string InnerMarkup(pugi::xml_node element) {
  // Most keys are one plain text node, whose markup is the text itself.
  const pugi::xml_node first = element.first_child();
  if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) {
    const std::string_view text = first.value();
    if (text.find_first_of("&<>\"'\r") == std::string_view::npos) return std::string(text);
  }
  std::ostringstream out;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    child.print(out, "", pugi::format_raw);
  }
  return out.str();
}

bool IsNullMarked(pugi::xml_node element) {
  const pugi::xml_attribute n = element.attribute("n");
  return n && std::string_view(n.value()) == "e";
}

bool ValueFormatter::ParseInt64(std::string_view text, std::int64_t& out) {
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
  constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > maxPositive + 1) return false;
    out = magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(magnitude);
  } else {
    if (magnitude > maxPositive) return false;
    out = static_cast<std::int64_t>(magnitude);
  }
  return true;
}

bool ValueFormatter::ParseSingle(std::string_view text, float& out) {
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
  float value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec != std::errc() || end != body.data() + body.size()) return false;
  out = value;
  return true;
}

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

std::string ValueFormatter::FormatSingle(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

bool ValueFormatter::XmlReadBoolean(pugi::xml_node element, bool def, std::string_view pathName,
                                    RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = TextContent(element);
  bool value = def;
  if (ParseBoolean(text, value)) return value;
  ReportBad(diag, pathName, text, "a Boolean");
  return def;
}

std::int64_t ValueFormatter::XmlReadInt64(pugi::xml_node element, std::int64_t def, std::string_view pathName,
                                          RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = TextContent(element);
  std::int64_t value = 0;
  if (ParseInt64(text, value)) return value;
  ReportBad(diag, pathName, text, "an Int64");
  return def;
}

std::int32_t ValueFormatter::XmlReadInt32(pugi::xml_node element, std::int32_t def, std::string_view pathName,
                                          RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = TextContent(element);
  std::int64_t value = 0;
  if (ParseInt64(text, value) && value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(value);
  }
  ReportBad(diag, pathName, text, "an Int32");
  return def;
}

float ValueFormatter::XmlReadSingle(pugi::xml_node element, float def, std::string_view pathName,
                                    RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = TextContent(element);
  float value = 0;
  if (ParseSingle(text, value)) return value;
  ReportBad(diag, pathName, text, "a Single");
  return def;
}

std::string ValueFormatter::XmlReadString(pugi::xml_node element, const std::string& def, std::string_view,
                                          RuleDiagnostics*) {
  if (!element) return def;
  std::string text = TextContent(element);
  return text.empty() ? def : text;
}

std::vector<std::string> ValueFormatter::XmlReadStringArray(pugi::xml_node element, std::string_view pathName,
                                                            RuleDiagnostics* diag) {
  std::vector<std::string> out;
  if (!element) return out;
  std::size_t index = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    if (child.type() == pugi::node_element) {
      // A string never fails to read, so its item path is not needed.
      out.push_back(XmlReadString(child, std::string(), pathName, diag));
    } else {
      out.emplace_back();
    }
  }
  return out;
}

std::vector<std::int32_t> ValueFormatter::XmlReadInt32Array(pugi::xml_node element, std::string_view pathName,
                                                            RuleDiagnostics* diag) {
  std::vector<std::int32_t> out;
  if (!element) return out;
  std::size_t index = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    out.push_back(child.type() == pugi::node_element ? XmlReadInt32(child, 0, ItemPath(pathName, index), diag) : 0);
  }
  return out;
}

void ValueFormatter::XmlWriteBoolean(pugi::xml_node element, bool value) {
  element.text().set(value ? "True" : "False");
}
void ValueFormatter::XmlWriteInt32(pugi::xml_node element, std::int32_t value) {
  element.text().set(std::to_string(value).c_str());
}
void ValueFormatter::XmlWriteSingle(pugi::xml_node element, float value) {
  element.text().set(FormatSingle(value).c_str());
}
void ValueFormatter::XmlWriteString(pugi::xml_node element, const std::string& value) {
  element.text().set(value.c_str());
}
void ValueFormatter::XmlWriteStringArray(pugi::xml_node element, const std::vector<std::string>& values) {
  for (const std::string& value : values) element.append_child("String").text().set(value.c_str());
}

}  // namespace Vavovi::Formatters
