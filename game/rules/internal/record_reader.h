#pragma once
// The one generic record reader of the rule document, walking a record's
// field table. Included only by the .cpp files that instantiate it.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/level_records.h"
#include "game/rules/rule_enums.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Infos::Internal {

using Formatters::RuleDiagnostics;

// Reads a polymorphic win condition by its "type" attribute (win_condition.cpp).
std::shared_ptr<LevelWinCondition> ReadWinCondition(pugi::xml_node element, std::shared_ptr<LevelWinCondition> def,
                                                    std::string_view pathName, RuleDiagnostics* diag);

template <class T>
struct IsSharedVector : std::false_type {};
template <class T>
struct IsSharedVector<std::vector<std::shared_ptr<T>>> : std::true_type {
  using Item = T;
};

template <class E>
E ReadEnum(pugi::xml_node element, E def, std::string_view pathName, RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = Formatters::TextContent(element);
  if (const auto value = EnumFromName<E>(text)) return *value;
  // An empty element is what the writer leaves for a value without a name.
  if (diag != nullptr && !text.empty()) {
    diag->Report(pathName, "\"" + text + "\" is not a value of " + std::string(EnumInfo<E>::TypeName));
  }
  return def;
}

template <class R>
std::shared_ptr<R> ReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                              RuleDiagnostics* diag);

template <class T>
std::vector<std::shared_ptr<T>> ReadRecordArray(pugi::xml_node element, std::string_view pathName,
                                                RuleDiagnostics* diag) {
  std::vector<std::shared_ptr<T>> out;
  if (!element) return out;
  std::size_t index = 0;
  std::string itemPath;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    if (child.type() != pugi::node_element || std::string_view(child.name()) == "e") {
      out.emplace_back();
      continue;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    itemPath.assign(pathName);
    itemPath += '.';
    itemPath.append(digits, end);
    out.push_back(ReadRecord<T>(child, nullptr, itemPath, diag));
  }
  return out;
}

// The path of a field, built only where it is needed: by a nested record
// (its PathName) or by a problem to report.
struct FieldPath {
  std::string_view Base;
  std::string_view Name;
  std::string& Buffer;
  std::string_view Get() const {
    Buffer.assign(Base);
    Buffer += '.';
    Buffer += Name;
    return Buffer;
  }
};

inline void ReportBadText(RuleDiagnostics* diag, const FieldPath& path, std::string_view text,
                          std::string_view expected) {
  if (diag == nullptr) return;
  diag->Report(path.Get(), "\"" + std::string(text) + "\" is not " + std::string(expected));
}

template <class M>
void ReadValue(pugi::xml_node element, M& value, const FieldPath& path, RuleDiagnostics* diag) {
  using Formatters::ValueFormatter;
  // Scalars parse the text in place; the common row reads no copy of it.
  std::string scratch;
  if constexpr (std::is_same_v<M, bool>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!ValueFormatter::ParseBoolean(text, value)) ReportBadText(diag, path, text, "a Boolean");
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    std::int64_t wide = 0;
    if (ValueFormatter::ParseInt64(text, wide) && wide >= INT32_MIN && wide <= INT32_MAX) {
      value = static_cast<std::int32_t>(wide);
    } else {
      ReportBadText(diag, path, text, "an Int32");
    }
  } else if constexpr (std::is_same_v<M, float>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!ValueFormatter::ParseSingle(text, value)) ReportBadText(diag, path, text, "a Single");
  } else if constexpr (std::is_same_v<M, std::string>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!text.empty()) value.assign(text);
  } else if constexpr (std::is_enum_v<M>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (const auto named = EnumFromName<M>(text)) {
      value = *named;
    } else if (!text.empty()) {  // an empty element is what the writer leaves for a value without a name
      ReportBadText(diag, path, text, "a value of " + std::string(EnumInfo<M>::TypeName));
    }
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    value = ValueFormatter::XmlReadStringArray(element, path.Get(), diag);
  } else if constexpr (IsSharedVector<M>::value) {
    value = ReadRecordArray<typename IsSharedVector<M>::Item>(element, path.Get(), diag);
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    value = ReadWinCondition(element, value, path.Get(), diag);
  } else {
    static_assert(sizeof(M) == 0, "no reader for this field type");
  }
}

// The field names of R in table order.
template <class R>
constexpr auto FieldNames() {
  return std::apply([](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.Name...}; },
                    R::Fields());
}

// Reads the fields of `record` from `element`'s children: one pass over the
// children finds the first child of each field name (later ones are
// ignored), then the fields are read in table order. Documents list fields in
// table order, so the search for a child's field starts after the field of
// the child before it.
template <class R>
void ReadFields(pugi::xml_node element, R& record, std::string_view pathName, RuleDiagnostics* diag) {
  static constexpr auto names = FieldNames<R>();
  constexpr std::size_t count = names.size();
  // Raw handles: pugixml's node tests are calls into the shared library, and
  // this runs for every field of every row.
  std::array<pugi::xml_node_struct*, count> slots{};
  std::size_t cursor = 0;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view name = c.name();
    for (std::size_t step = 0; step < count; ++step) {
      const std::size_t i = cursor + step < count ? cursor + step : cursor + step - count;
      if (names[i].size() == name.size() && names[i].front() == name.front() && names[i] == name) {
        if (slots[i] == nullptr) slots[i] = c.internal_object();
        cursor = i + 1 < count ? i + 1 : 0;
        break;
      }
    }
  }
  std::string fieldPath;
  std::size_t position = 0;
  static constexpr auto fields = R::Fields();
  std::apply(
      [&](const auto&... field) {
        [[maybe_unused]] auto readOne = [&](const auto& f) {
          pugi::xml_node_struct* const raw = slots[position++];
          if (raw == nullptr) return;  // the new record already holds the field's default
          const pugi::xml_node child(raw);
          ReadValue(child, record.*(f.Member), FieldPath{pathName, f.Name, fieldPath}, diag);
        };
        (readOne(field), ...);
      },
      fields);
}

template <class R>
std::shared_ptr<R> ReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                              RuleDiagnostics* diag) {
  if (!element || Formatters::IsNullMarked(element)) return def;
  auto record = std::make_shared<R>();
  record->PathName.assign(pathName);
  ReadFields(element, *record, pathName, diag);
  return record;
}

}  // namespace Vavovi::Infos::Internal
