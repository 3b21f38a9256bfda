#pragma once
// Member definitions of InfoManager<T>; instantiated once in rule_tables.cpp.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "game/rules/info_manager.h"
#include "game/rules/internal/record_reader.h"

namespace Vavovi::Infos {

namespace Internal {

// The row numbers sorted by key; rows of one key keep their row order (the
// row number completes the order, so no stable sort and its buffer is needed).
// The keys are sorted beside their row numbers, so that the comparisons
// read no record.
template <class T>
std::vector<std::uint32_t> SortedIndex(const std::vector<std::shared_ptr<T>>& rows) {
  std::vector<std::pair<std::string_view, std::uint32_t>> keyed(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed[i] = {rows[i]->Key, static_cast<std::uint32_t>(i)};
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::uint32_t> index(rows.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) index[i] = keyed[i].second;
  return index;
}

}  // namespace Internal

template <class T>
void InfoManager<T>::ReadXml(pugi::xml_node section, bool append, Formatters::RuleDiagnostics* diag) {
  if (!section) {
    throw Vessa::ArgumentNullException("数据表不存在", "The rule section of \"" + std::string(T::TypeName) +
                                                         "\" rows is missing.");
  }
  // Problems are only listed when asked for, but the read's records share
  // their path text through the diagnostics either way.
  Formatters::RuleDiagnostics local;
  if (diag == nullptr) diag = &local;
  // The rows are counted first so that the section's records can share one
  // allocation (a null-marked row leaves its place in the block unused).
  std::size_t count = 0;
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() == pugi::node_element) ++count;
  }
  Internal::RecordBlock<T> block(count);
  std::vector<std::shared_ptr<T>> rows;
  if (append) rows = rows_;
  rows.reserve(rows.size() + count);
  std::string path;
  std::size_t position = 0;
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    ++position;
    const std::string markup = Formatters::InnerMarkup(row.child("Key"));
    if (markup.empty()) {
      throw Vessa::ArgumentNullException("Key = null.", "Row " + std::to_string(position) + " of section \"" +
                                                            Formatters::Clip(section.name()) + "\" has no key.");
    }
    if (Formatters::IsNullMarked(row)) continue;  // a null-marked row is no record: skipped
    path.assign(T::TypeName);
    path += '.';
    path += markup;
    std::shared_ptr<T> record = block.Next();
    Internal::SetPath(*record, path, diag);
    Internal::ReadFields(row, *record, path, diag);
    rows.push_back(std::move(record));
  }

  // Repeated keys are found once the section is read: sorting keeps rows of
  // one key in row order, so each run starts with the earliest row.
  if (rows.size() > UINT32_MAX) throw Vessa::InvalidOperationException("The rule section has too many rows.");
  std::vector<std::uint32_t> index = Internal::SortedIndex(rows);
  auto keyAt = [&rows, &index](std::size_t i) -> const std::string& { return rows[index[i]]->Key; };
  std::vector<bool> dropped;
  for (std::size_t run = 0; run < index.size();) {
    std::size_t end = run + 1;
    while (end < index.size() && keyAt(end) == keyAt(run)) ++end;
    if (end - run > 1) {
      if (!append) {
        // The error names the first row, in row order, whose key came before.
        std::size_t first = rows.size();
        for (std::size_t i = 0; i + 1 < index.size(); ++i) {
          if (keyAt(i) == keyAt(i + 1)) first = std::min<std::size_t>(first, index[i + 1]);
        }
        throw Vessa::InvalidOperationException("Duplicate key in '" + Formatters::Clip(rows[first]->PathName.str()) +
                                              "'.");
      }
      // The last row of a key takes the place of the earliest.
      dropped.resize(rows.size());
      rows[index[run]] = rows[index[end - 1]];
      for (std::size_t k = run + 1; k < end; ++k) dropped[index[k]] = true;
    }
    run = end;
  }
  if (!dropped.empty()) {
    std::size_t to = 0;
    for (std::size_t from = 0; from < rows.size(); ++from) {
      if (!dropped[from]) rows[to++] = std::move(rows[from]);
    }
    rows.resize(to);
    index = Internal::SortedIndex(rows);
  }
  rows_ = std::move(rows);
  index_ = std::move(index);
  ++version_;
  for (const auto& row : rows_) AfterInsert(*row);
}

template <class T>
std::shared_ptr<T> InfoManager<T>::GetInfo(std::string_view key, bool mustGet) const {
  if (!key.empty()) {
    const auto found = std::lower_bound(index_.begin(), index_.end(), key, [this](std::uint32_t row, std::string_view k) {
      return std::string_view(rows_[row]->Key) < k;
    });
    if (found != index_.end() && rows_[*found]->Key == key) return rows_[*found];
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
