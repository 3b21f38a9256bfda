#pragma once
// Record writers and cloners of the rule document, over the same field
// tables as the readers. Nothing in the client writes or clones rule rows;
// tools and tests do.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "framework/foundation/errors.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_readers.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Infos {

std::shared_ptr<LevelWinCondition> CloneLevelWinCondition(const std::shared_ptr<LevelWinCondition>& value);
std::vector<std::shared_ptr<LevelWinCondition>> CloneLevelWinConditionArray(
    const std::vector<std::shared_ptr<LevelWinCondition>>& values);

template <class R>
void XmlWriteRecord(pugi::xml_node element, const R* record);
template <class R>
std::shared_ptr<R> CloneRecord(const R& record);

namespace Internal {

template <class M>
void WriteValue(pugi::xml_node element, const M& value) {
  using Formatters::ValueFormatter;
  if constexpr (std::is_same_v<M, bool>) {
    ValueFormatter::XmlWriteBoolean(element, value);
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    ValueFormatter::XmlWriteInt32(element, value);
  } else if constexpr (std::is_same_v<M, float>) {
    ValueFormatter::XmlWriteSingle(element, value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    ValueFormatter::XmlWriteString(element, value);
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    ValueFormatter::XmlWriteStringArray(element, value);
  } else if constexpr (std::is_enum_v<M>) {
    XmlWriteEnum(element, value);
  } else if constexpr (IsSharedVector<M>::value) {
    using Item = typename IsSharedVector<M>::Item;
    for (const auto& item : value) {
      if (!item) {
        element.append_child("e");
      } else {
        XmlWriteRecord<Item>(element.append_child(std::string(Item::TypeName).c_str()), item.get());
      }
    }
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    throw Vessa::NotImplementedException();
  } else {
    static_assert(sizeof(M) == 0, "no writer for this field type");
  }
}

template <class M>
M CloneValue(const M& value) {
  if constexpr (IsSharedVector<M>::value) {
    using Item = typename IsSharedVector<M>::Item;
    M out;
    out.reserve(value.size());
    for (const auto& item : value) out.push_back(item ? CloneRecord<Item>(*item) : nullptr);
    return out;
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    return CloneLevelWinCondition(value);
  } else {
    return value;
  }
}

}  // namespace Internal

// A null record sets "n"="e"; otherwise one child per field in table order.
// A level row throws NotImplementedException at its win condition.
template <class R>
void XmlWriteRecord(pugi::xml_node element, const R* record) {
  if (record == nullptr) {
    element.append_attribute("n").set_value("e");
    return;
  }
  Vessa::ApplyFields(
      [&](const auto&... field) {
        (Internal::WriteValue(element.append_child(std::string(field.Name).c_str()), record->*(field.Member)), ...);
      },
      R::Fields());
}

// One child per item, named after the record type, or "e" for a null item.
template <class R>
void XmlWriteRecordArray(pugi::xml_node element, const std::vector<std::shared_ptr<R>>& records) {
  Internal::WriteValue(element, records);
}

// Copies the table's fields (nested records cloned); PathName, a piece's
// group links and a level's rate caches are not copied.
template <class R>
std::shared_ptr<R> CloneRecord(const R& record) {
  auto out = std::make_shared<R>();
  Vessa::ApplyFields([&](const auto&... field) { ((out.get()->*(field.Member) = Internal::CloneValue(record.*(field.Member))), ...); },
                     R::Fields());
  return out;
}

// Null gives null.
template <class R>
std::shared_ptr<R> CloneRecord(const std::shared_ptr<R>& record) {
  return record ? CloneRecord<R>(*record) : nullptr;
}

// Item by item; null items stay null.
template <class R>
std::vector<std::shared_ptr<R>> CloneRecordArray(const std::vector<std::shared_ptr<R>>& records) {
  return Internal::CloneValue(records);
}

}  // namespace Vavovi::Infos
