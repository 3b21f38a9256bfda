#pragma once
// The data id and key under which the configuration store holds a record;
// null for a record the store did not load as a row (or that no shared
// pointer holds).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vavovi::Model {

Vessa::NullableString StoredDataId(const Vessa::RootObject& record);
Vessa::NullableString StoredKey(const Vessa::RootObject& record);

// Every stored T with its data id, in the store's order of data ids: what
// the lookup caches are rebuilt from.
template <class T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> StoredRows() {
  std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
  for (const std::string& id : Vessa::DataStorage::GetDataIds<T>())
    if (auto record = Vessa::DataStorage::GetObject<T>(id)) out.emplace_back(id, std::move(record));
  return out;
}

}  // namespace Vavovi::Model
