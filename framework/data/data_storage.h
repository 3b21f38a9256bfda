#pragma once
// DataStorage: the process-wide configuration data store, through which every
// configuration record is found. It holds data layers: a default layer that
// always exists, a current layer and a stack of the layers the current one
// covers. Lookups ask the newest layer first (a language layer pushed over
// the game data overrides its records), then the factories registered per
// type. The store also keeps the raw data resolvers.
//
// Threads: the store takes no lock. Each layer guards its own indexes, so
// lookups from any thread may run while a layer is loaded; pushing, popping,
// clearing and registering must not overlap a lookup on another thread
// (the client does them while loading data and at start-up).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_layer.h"
#include "framework/data/raw_data_resolver.h"

namespace Vessa {

class IDataReader;

class DataStorage {
public:
  DataStorage() = delete;

  // ---- layers ----
  static const DataLayerPtr& DefaultLayer();
  static const DataLayerPtr& CurrentLayer();
  // Pushes a new empty layer and returns it.
  static DataLayerPtr PushDataLayer();
  // A null layer is an absent-argument error naming "dataLayer"; a layer the
  // store already holds is an invalid-argument error "Data layer is already
  // in storage." naming "dataLayer".
  static void PushDataLayer(const DataLayerPtr& dataLayer);
  // The layer that stops being current; none (and no change) when only the
  // default layer is left.
  static DataLayerPtr PopDataLayer();
  // Pops and empties every pushed layer; empties the default layer too when
  // asked.
  static void Clear(bool clearDefaultLayer);

  // ---- loading, into the current layer ----
  static void Load(std::string_view json, DataConflictMode mode);
  static void Load(IDataReader* reader, DataConflictMode mode);
  static DataCollectionPtr LoadCollection(std::string_view json, DataConflictMode mode);
  static DataCollectionPtr LoadCollection(IDataReader* reader, DataConflictMode mode);
  static void AddCollection(const DataCollectionPtr& collection, DataConflictMode mode);
  // Enters `obj` into the default layer (whatever layer is current) under T,
  // the key and the data id: a fall-back below every loaded layer. It has no
  // row: GetKey, GetDataId and GetDataObject do not know it. Empty key:
  // "key can not be empty" ("key"); empty data id: "dataId can not be empty"
  // ("dataId").
  template <class T>
  static void AddDefaultObject(const NullableString& key, const NullableString& dataId, std::shared_ptr<T> obj,
                               DataConflictMode mode) {
    AddDefaultObject(key, dataId, &TypeOf<T>(), Boxed(std::move(obj)), mode);
  }
  static void AddDefaultObject(const NullableString& key, const NullableString& dataId, const Type* type,
                               const Boxed& obj, DataConflictMode mode);

  // ---- lookups: newest layer first ----
  // None for an empty idOrKey; a null type is an absent-argument error naming
  // "type". When no layer answers, the factory registered for exactly `type`.
  static Boxed GetObject(std::string_view idOrKey, const Type* type);
  template <class T>
  static std::shared_ptr<T> GetObject(std::string_view idOrKey) {
    if (idOrKey.empty()) return nullptr;
    for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i)
      if (auto obj = layer->template GetObject<T>(idOrKey)) return obj;
    return Factory(idOrKey, TypeOf<T>()).template TryGetRef<T>();
  }
  static DataCollectionPtr GetCollection(std::string_view idOrKey);
  static std::optional<std::vector<RawStringDataPtr>> GetRawData(std::string_view idOrKey);
  static NullableString GetKey(const Boxed& obj);
  static NullableString GetDataId(const Boxed& obj);
  static DataObjectPtr GetDataObject(const Boxed& obj);

  // Every layer's records (keys, data ids) under exactly T, layer after
  // layer, newest first; nothing is de-duplicated. Each layer is read when
  // the walk reaches it.
  template <class T>
  static Collections::Enumerable<std::shared_ptr<T>> GetObjects() {
    return Concat<std::shared_ptr<T>>([](DataLayer& l) { return l.template GetObjects<T>(); });
  }
  template <class T>
  static Collections::Enumerable<std::string> GetKeys() {
    return Concat<std::string>([](DataLayer& l) { return l.template GetKeys<T>(); });
  }
  template <class T>
  static Collections::Enumerable<std::string> GetDataIds() {
    return Concat<std::string>([](DataLayer& l) { return l.template GetDataIds<T>(); });
  }

  // ---- factories and raw data resolvers ----
  // Asked only when no layer has the id-or-key under exactly T; a later
  // registration for T replaces an earlier one. A null factory is refused
  // ("factory").
  template <class T>
  static void RegisterDataFactory(std::function<std::shared_ptr<T>(std::string_view idOrKey)> factory) {
    if (!factory) throw ArgumentNullException("factory");
    RegisterFactory(TypeOf<T>(), [f = std::move(factory)](std::string_view idOrKey) { return Boxed(f(idOrKey)); });
  }
  template <class T>
  static void RegisterRawDataResolver(RawStringDataResolve<T> creation) {
    MutableRawDataResolvers().template RegisterRawDataResolver<T>(std::move(creation));
  }
  static bool ContainsRawDataResolver(const Type& type) { return RawDataResolvers().ContainsRawDataResolver(type); }
  static std::shared_ptr<RootObject> CreateObjectFromRawData(std::string_view idOrKey, const RawStringDataPtr& data,
                                                             const Type& type) {
    return RawDataResolvers().CreateObjectFromRawData(idOrKey, data, type);
  }
  template <class T>
  static std::shared_ptr<T> CreateObjectFromRawData(std::string_view idOrKey, const RawStringDataPtr& data) {
    return RawDataResolvers().template CreateObjectFromRawData<T>(idOrKey, data);
  }
  static const RawDataResolverRegistry& RawDataResolvers();

  // The layers in lookup order: the current one, then the stack from its top
  // down (the default layer last).
  static std::vector<DataLayerPtr> Layers();

private:
  using FactoryFn = std::function<Boxed(std::string_view)>;
  static void RegisterFactory(const Type& type, FactoryFn factory);
  static Boxed Factory(std::string_view idOrKey, const Type& type);
  static RawDataResolverRegistry& MutableRawDataResolvers();
  // The layer at `index` in lookup order, or null past the last.
  static DataLayer* LayerAt(std::size_t index);
  static DataLayerPtr LayerPtrAt(std::size_t index);

  template <class V, class PerLayer>
  static Collections::Enumerable<V> Concat(PerLayer perLayer) {
    return Collections::Enumerable<V>::Generate([perLayer]() {
      return [perLayer, layer = std::size_t{0}, walk = std::unique_ptr<Collections::Enumerator<V>>(),
              inner = Collections::Enumerable<V>()]() mutable -> const V* {
        for (;;) {
          if (walk && walk->MoveNext()) return &walk->Current();
          DataLayerPtr next = LayerPtrAt(layer++);
          if (!next) return nullptr;
          inner = perLayer(*next);
          walk = inner.GetEnumerator();
        }
      };
    });
  }
};

}  // namespace Vessa
