#pragma once
// Record readers of the rule document, for one element at a time. A missing
// or null-marked ("n"="e") element gives `def`; array readers give one slot
// per child node, null for a child named "e" or one that is no element.
#include <memory>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/game_config_info.h"
#include "game/rules/internal/record_reader.h"
#include "game/rules/level_records.h"
#include "game/rules/board_kinds.h"

namespace Vavovi::Infos {

template <class R>
std::shared_ptr<R> XmlReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                                 Formatters::RuleDiagnostics* diag = nullptr) {
  return Internal::ReadRecord<R>(element, std::move(def), pathName, diag);
}

template <class R>
std::vector<std::shared_ptr<R>> XmlReadRecordArray(pugi::xml_node element, std::string_view pathName,
                                                   Formatters::RuleDiagnostics* diag = nullptr) {
  return Internal::ReadRecordArray<R>(element, pathName, diag);
}

// An enumeration by exact value name; anything else gives `def`.
template <class E>
E XmlReadEnum(pugi::xml_node element, E def, std::string_view pathName = {},
              Formatters::RuleDiagnostics* diag = nullptr) {
  return Internal::ReadEnum<E>(element, def, pathName, diag);
}

// An enumeration array: 0 for a child named "e", the enumeration's item
// default for a child that is no element or holds no value name.
template <class E>
std::vector<E> XmlReadEnumArray(pugi::xml_node element, std::string_view pathName = {},
                                Formatters::RuleDiagnostics* diag = nullptr) {
  if (!element) return {};
  return Formatters::ReadSlots<E>(element, [&](pugi::xml_node child, std::size_t index) {
    if (child.type() != pugi::node_element) {
      Formatters::ReportNonElementSlot(diag, child, pathName, index);
      return EnumInfo<E>::ItemDefault;
    }
    if (Internal::IsNamed(child, "e")) return static_cast<E>(0);
    return Internal::ReadEnum<E>(child, EnumInfo<E>::ItemDefault, pathName, diag);
  });
}

// Writes the value's name; a value without a name leaves the element unchanged.
template <class E>
void XmlWriteEnum(pugi::xml_node element, E value) {
  const std::string_view name = EnumName(value);
  if (!name.empty()) element.text().set(std::string(name).c_str());
}

}  // namespace Vavovi::Infos
