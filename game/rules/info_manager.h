#pragma once
// InfoManager<T>: the keyed table one section of the rule document is loaded
// into. Rows keep the order they were added in; lookups go through an index
// sorted by key, built once per load, so no hash order reaches game logic
// and a load makes no allocation per key.
//
// A load is all or nothing: the rows are read into a new table and replace the
// old one only when the whole section has been read, so a load that fails
// leaves the previous rows whole and answering.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/value_formatter.h"

namespace Vavovi::Infos {

template <class T>
class InfoManager {
public:
  virtual ~InfoManager() = default;

  // Loads the rows of `section`. Without `append` the section replaces the
  // table and a repeated key is an error; with it, a row whose key exists
  // replaces that row in place. Throws ArgumentNullException ("数据表不存在")
  // for a missing section, ArgumentNullException ("Key = null.") for a row
  // without key markup and InvalidOperationException for a repeated key, each
  // naming the section or the row's path; the table is then unchanged.
  void ReadXml(pugi::xml_node section, bool append, Formatters::RuleDiagnostics* diag = nullptr);

  // The row under `key`; null for an empty or unknown key unless `mustGet`,
  // which throws InvalidOperationException: the not-found text and the key.
  std::shared_ptr<T> GetInfo(std::string_view key, bool mustGet) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(rows_.size()); }
  void Clear();
  std::vector<std::shared_ptr<T>> ToArray() const { return rows_; }
  // Grows at every change of the content; caches compare it.
  std::uint64_t Version() const { return version_; }

  // Takes the content of `other` (a table loaded aside) as this table's.
  void Assign(InfoManager&& other);

  // Hooks of the table shape the rule tables share. They do nothing, and
  // nothing calls them: a load's per-row work is AfterInsert.
  virtual void OnAddItem(const std::shared_ptr<T>& /*row*/) {}
  virtual void OnRemoveItem(const std::shared_ptr<T>& /*row*/) {}
  virtual void OnClearItem() {}

protected:
  // Runs for each stored row of a committed load, in row order.
  virtual void AfterInsert(T&) {}

private:
  std::vector<std::shared_ptr<T>> rows_;
  // Row numbers sorted by the rows' keys, which are unique once a load has
  // been accepted. Rows are read-only once loaded, so their keys stay put.
  std::vector<std::uint32_t> index_;
  std::uint64_t version_ = 0;
};

}  // namespace Vavovi::Infos
