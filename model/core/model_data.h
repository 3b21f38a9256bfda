#pragma once
// Where model records find the configuration records they link to: link
// getters (`Get<Field>Object`) and the configuration singletons' `Default`.
// In the client this is the configuration data store; tests install a source
// of their own.
#include <memory>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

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

  // The installed source, or the data store when none is installed.
  static IModelDataSource& Source();
  // Installs a source (not owned; it must outlive its use); null puts the
  // data store back. Main thread only, like every model lookup.
  static void SetSource(IModelDataSource* source);

  // What a link getter answers: the record under `key` when it is a T; null
  // for a null or empty key, an unknown key or a record of another type.
  // Looked up at every call: nothing is cached.
  template <class T>
  static std::shared_ptr<T> GetObject(const Vessa::NullableString& key) {
    if (Vessa::IsNullOrEmpty(key)) return nullptr;
    return Source().GetObject(*key, Vessa::TypeOf<T>()).template TryGetRef<T>();
  }

  template <class T>
  static std::shared_ptr<T> GetFirstObject() {
    return Source().GetFirstObject(Vessa::TypeOf<T>()).template TryGetRef<T>();
  }
};

}  // namespace Vavovi::Model
