#pragma once
// ValueFormatter: the scalar readers and writers every rule record stands on.
// Readers never fail: text that does not parse gives the caller's default. A
// reader that falls back on a present but unreadable text reports it to the
// load's diagnostics (when one is given), naming the field's path, so a strict
// load can refuse the document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace Vavovi::Formatters {

// Problems met while reading one document; each names a path in quotes.
struct RuleDiagnostics {
  std::vector<std::string> Problems;
  void Report(std::string_view pathName, std::string_view what);
};

// The text content of `element`: every descendant text and CDATA node, in
// document order, entities decoded.
std::string TextContent(pugi::xml_node element);
// The same text without a copy where the element holds one text node;
// otherwise assembled in `scratch`.
std::string_view TextView(pugi::xml_node element, std::string& scratch);
// The raw inner markup of `element`, as written (entities kept escaped).
std::string InnerMarkup(pugi::xml_node element);
// The null marker: attribute "n" holding "e".
bool IsNullMarked(pugi::xml_node element);
// The path of array item `index`: the array's path, a period, the index.
std::string ItemPath(std::string_view pathName, std::size_t index);

struct ValueFormatter {
  // A null `element` (missing) gives `def`.
  static bool XmlReadBoolean(pugi::xml_node element, bool def, std::string_view pathName,
                             RuleDiagnostics* diag = nullptr);
  static std::int32_t XmlReadInt32(pugi::xml_node element, std::int32_t def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr);
  static std::int64_t XmlReadInt64(pugi::xml_node element, std::int64_t def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr);
  static float XmlReadSingle(pugi::xml_node element, float def, std::string_view pathName,
                             RuleDiagnostics* diag = nullptr);
  static std::string XmlReadString(pugi::xml_node element, const std::string& def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr);
  // One slot per child node of any kind; a missing element gives an empty array.
  static std::vector<std::string> XmlReadStringArray(pugi::xml_node element, std::string_view pathName,
                                                     RuleDiagnostics* diag = nullptr);
  static std::vector<std::int32_t> XmlReadInt32Array(pugi::xml_node element, std::string_view pathName,
                                                     RuleDiagnostics* diag = nullptr);

  static void XmlWriteBoolean(pugi::xml_node element, bool value);
  static void XmlWriteInt32(pugi::xml_node element, std::int32_t value);
  static void XmlWriteSingle(pugi::xml_node element, float value);
  static void XmlWriteString(pugi::xml_node element, const std::string& value);
  static void XmlWriteStringArray(pugi::xml_node element, const std::vector<std::string>& values);

  // Text parsers shared with the readers; false when the text is not a value.
  static bool ParseInt64(std::string_view text, std::int64_t& out);
  static bool ParseSingle(std::string_view text, float& out);
  static bool ParseBoolean(std::string_view text, bool& out);
  // The culture-independent general form of a float, as the writers write it.
  static std::string FormatSingle(float value);
};

}  // namespace Vavovi::Formatters
