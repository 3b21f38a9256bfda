#pragma once
// The one generic record reader of the rule document, walking a record's
// field table. Included only by the .cpp files that instantiate it.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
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
    itemPath.assign(pathName);
    itemPath += '.';
    itemPath += std::to_string(index);
    out.push_back(ReadRecord<T>(child, nullptr, itemPath, diag));
  }
  return out;
}

template <class M>
void ReadValue(pugi::xml_node element, M& value, std::string_view pathName, RuleDiagnostics* diag) {
  using Formatters::ValueFormatter;
  if constexpr (std::is_same_v<M, bool>) {
    value = ValueFormatter::XmlReadBoolean(element, value, pathName, diag);
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    value = ValueFormatter::XmlReadInt32(element, value, pathName, diag);
  } else if constexpr (std::is_same_v<M, float>) {
    value = ValueFormatter::XmlReadSingle(element, value, pathName, diag);
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (element) value = ValueFormatter::XmlReadString(element, value, pathName, diag);
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    value = ValueFormatter::XmlReadStringArray(element, pathName, diag);
  } else if constexpr (std::is_enum_v<M>) {
    value = ReadEnum<M>(element, value, pathName, diag);
  } else if constexpr (IsSharedVector<M>::value) {
    value = ReadRecordArray<typename IsSharedVector<M>::Item>(element, pathName, diag);
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    value = ReadWinCondition(element, value, pathName, diag);
  } else {
    static_assert(sizeof(M) == 0, "no reader for this field type");
  }
}

// Reads the fields of `record` from `element`'s children. Documents list the
// fields in table order, so the next child is tried first; a field found
// there is always the first child of its name, because every child before it
// was taken by an earlier field of another name.
template <class R>
void ReadFields(pugi::xml_node element, R& record, std::string_view pathName, RuleDiagnostics* diag) {
  pugi::xml_node next = element.first_child();
  while (next && next.type() != pugi::node_element) next = next.next_sibling();
  std::string fieldPath;
  std::apply(
      [&](const auto&... field) {
        [[maybe_unused]] auto readOne = [&](const auto& f) {
          pugi::xml_node child;
          if (next && f.Name == next.name()) {
            child = next;
            next = next.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
          } else {
            for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
              if (c.type() == pugi::node_element && f.Name == c.name()) {
                child = c;
                break;
              }
            }
          }
          if (!child) return;  // the new record already holds the field's default
          fieldPath.assign(pathName);
          fieldPath += '.';
          fieldPath += f.Name;
          ReadValue(child, record.*(f.Member), fieldPath, diag);
        };
        (readOne(field), ...);
      },
      R::Fields());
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
