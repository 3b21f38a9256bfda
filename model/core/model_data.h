#pragma once
// Where model records find the configuration records they link to: link
// getters (`Get<Field>Object`) and the configuration singletons' `Default`.
// That is the configuration data store, unless a test installs a source of
// its own.
#include <memory>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/data/data_storage.h"

namespace Vavovi::Model {

class IModelDataSource {
public:
  virtual ~IModelDataSource() = default;
  // The record stored under the key or data id with exactly that type; null
  // when there is none. Never called with an empty key.
  virtual Vessa::Boxed GetObject(std::string_view idOrKey, const Vessa::Type& type) = 0;
  // The first record of exactly that type in lookup order (current data
  // layer first, then the pushed layers, newest first); null when none.
  virtual Vessa::Boxed GetFirstObject(const Vessa::Type& type) = 0;
};

class ModelData {
public:
  ModelData() = delete;

  // The installed source; null while the data store answers.
  static IModelDataSource* Source();
  // Installs a source (not owned; it must outlive its use); null puts the
  // data store back. Main thread only, like every model lookup.
  static void SetSource(IModelDataSource* source);

  // What a link getter answers: the record under `key` when it is a T; null
  // for a null or empty key, an unknown key or a record of another type.
  // Looked up at every call: nothing is cached.
  template <class T>
  static std::shared_ptr<T> GetObject(const Vessa::NullableString& key) {
    if (Vessa::IsNullOrEmpty(key)) return nullptr;
    if (IModelDataSource* source = Source()) return source->GetObject(*key, Vessa::TypeOf<T>()).template TryGetRef<T>();
    return Vessa::DataStorage::GetObject<T>(*key);
  }

  // The first record of exactly T in the data store's lookup order.
  template <class T>
  static std::shared_ptr<T> GetFirstObject() {
    if (IModelDataSource* source = Source()) return source->GetFirstObject(Vessa::TypeOf<T>()).template TryGetRef<T>();
    for (const std::shared_ptr<T>& record : Vessa::DataStorage::GetObjects<T>())
      if (record) return record;
    return nullptr;
  }
};

}  // namespace Vavovi::Model
