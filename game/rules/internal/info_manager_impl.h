#pragma once
// Member definitions of InfoManager<T>; instantiated once in rule_tables.cpp.
#include <utility>

#include "framework/foundation/errors.h"
#include "game/rules/info_manager.h"
#include "game/rules/internal/record_reader.h"

namespace Vavovi::Infos {

template <class T>
void InfoManager<T>::ReadXml(pugi::xml_node section, bool append, Formatters::RuleDiagnostics* diag) {
  if (!section) {
    throw Vessa::ArgumentNullException("数据表不存在", "The rule section of \"" + std::string(T::TypeName) +
                                                         "\" rows is missing.");
  }
  std::vector<std::shared_ptr<T>> rows;
  std::map<std::string, std::size_t, std::less<>> index;
  if (append) {
    rows = rows_;
    index = index_;
  }
  std::string path;
  std::size_t position = 0;
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    ++position;
    const std::string markup = Formatters::InnerMarkup(row.child("Key"));
    if (markup.empty()) {
      throw Vessa::ArgumentNullException("Key = null.", "Row " + std::to_string(position) + " of section \"" +
                                                            section.name() + "\" has no key.");
    }
    path.assign(T::TypeName);
    path += '.';
    path += markup;
    std::shared_ptr<T> record = Internal::ReadRecord<T>(row, nullptr, path, diag);
    if (!record) continue;  // a null-marked row is no record: skipped
    const auto found = index.find(record->Key);
    if (found != index.end()) {
      if (!append) throw Vessa::InvalidOperationException("Duplicate key in '" + path + "'.");
      rows[found->second] = std::move(record);
      continue;
    }
    index.emplace(record->Key, rows.size());
    rows.push_back(std::move(record));
  }
  rows_ = std::move(rows);
  index_ = std::move(index);
  ++version_;
  for (const auto& row : rows_) AfterInsert(*row);
}

template <class T>
std::shared_ptr<T> InfoManager<T>::GetInfo(std::string_view key, bool mustGet) const {
  if (!key.empty()) {
    const auto found = index_.find(key);
    if (found != index_.end()) return rows_[found->second];
  }
  if (mustGet) {
    throw Vessa::InvalidOperationException("在" + std::string(T::TypeName) + "中没找到" + std::string(key));
  }
  return nullptr;
}

template <class T>
void InfoManager<T>::Clear() {
  rows_.clear();
  index_.clear();
  ++version_;
}

template <class T>
void InfoManager<T>::Assign(InfoManager&& other) {
  rows_ = std::move(other.rows_);
  index_ = std::move(other.index_);
  other.rows_.clear();
  other.index_.clear();
  ++version_;
}

}  // namespace Vavovi::Infos
