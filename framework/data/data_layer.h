#pragma once
// DataLayer: one self-contained set of loaded tables and the indexes the data
// store's lookups need: tables by key and by table id, record objects by
// (exact type, data id) and by (exact type, key), and a look-back from each
// record object, key and data id to the row that holds it.
//
// Every index enumerates in the order its keys were first entered (an
// overwritten entry keeps its place): GetObjects<T>, GetKeys<T> and
// GetDataIds<T> come out in file order.
//
// Threads: every operation takes the layer's own re-entrant lock for its
// whole work; Load takes it per table, so another thread may see a
// document's tables appear one by one. A large document's tables are read
// on helper threads (record readers then run there, data_layer_loader.cpp)
// and entered on the loading thread. Sequences are read when their walk
// starts, under the lock, and then walk that reading.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/raw_data_resolver.h"

namespace Vessa {

class IDataReader;
class DataStorage;
struct DataStorageState;

// What happens when a table, key or data id that a layer already knows
// arrives again. Explicit values: data loaders pass them; never renumber.
enum class DataConflictMode : std::int32_t {
  Default = 0,   // as Override
  Override = 1,  // the new entry replaces the old one
  Ignore = 2,    // the old entry stays
  Throw = 3,     // adding fails with a duplicate-key error
};

class DataLayer final : public Object {
public:
  VESSA_DECLARE_TYPE()

  DataLayer();
  ~DataLayer() override;

  // A layer document ({"DataCollection": [table, ...]}): each table is read
  // and added in order. An error ends the load; tables added before it stay.
  // Text whose root is not a JSON object loads nothing. A load that follows
  // the store's Clear(false) is a reload: when it ends, the tables of the
  // earlier load that it did not replace go too (see RetireTables).
  void Load(std::string_view json, DataConflictMode mode);
  void Load(IDataReader* reader, DataConflictMode mode);
  // Reads one table, adds it and returns it.
  DataCollectionPtr LoadCollection(std::string_view json, DataConflictMode mode);
  DataCollectionPtr LoadCollection(IDataReader* reader, DataConflictMode mode);

  // Enters a table and all its rows. Refused: a null table ("collection"); a
  // table that a layer already holds ("Collection is in another data
  // layer"). Under Throw a table, key or data id already present fails with
  // the duplicate-key error before anything is entered, so the table is
  // either entered whole or not at all. Under Override (and Default) a table
  // that replaces an earlier one under its key takes the earlier one's place
  // entirely: rows of the earlier table stop answering unless the new table
  // has them too.
  void AddCollection(const DataCollectionPtr& collection, DataConflictMode mode);

  // The table with that table id, else that key; marked as accessed.
  DataCollectionPtr GetCollection(std::string_view idOrKey);
  // The raw texts of that table; none when there is no such table.
  std::optional<std::vector<RawStringDataPtr>> GetRawData(std::string_view idOrKey);

  // The record stored under exactly `type` with that data id, else key; then
  // a row found by the text (look-back) with a component of `type` or a type
  // derived from it; then the store's raw data resolver for exactly `type`
  // over the raw texts of the table named idOrKey. The text type answers
  // the text itself. None for an empty idOrKey; a null type is an
  // absent-argument error naming "type".
  Boxed GetObject(std::string_view idOrKey, const Type* type);
  template <class T>
  std::shared_ptr<T> GetObject(std::string_view idOrKey) {
    if (idOrKey.empty()) return nullptr;
    return GetObject(idOrKey, &TypeOf<T>()).template TryGetRef<T>();
  }

  // The records under exactly T that are T instances, their keys and data
  // ids, in index order; empty when the layer never held a T.
  template <class T>
  Collections::Enumerable<std::shared_ptr<T>> GetObjects() {
    return Collections::Enumerable<std::shared_ptr<T>>::Generate([self = KeepAlive(), layer = this]() {
      return [objects = layer->SnapshotObjects(TypeOf<T>()), i = std::size_t{0},
              current = std::shared_ptr<T>()]() mutable -> const std::shared_ptr<T>* {
        while (i < objects.size()) {
          current = objects[i++].template TryGetRef<T>();
          if (current) return &current;
        }
        return nullptr;
      };
    });
  }
  template <class T>
  Collections::Enumerable<std::string> GetKeys() {
    return Texts(TypeOf<T>(), false);
  }
  template <class T>
  Collections::Enumerable<std::string> GetDataIds() {
    return Texts(TypeOf<T>(), true);
  }

  // A text answers itself; a record the layer holds answers its row's key
  // (data id: the row's data id, else its key); none otherwise.
  NullableString GetKey(const Boxed& obj);
  NullableString GetDataId(const Boxed& obj);
  // The row holding a record, or named by a key or data id text; marked as
  // accessed.
  DataObjectPtr GetDataObject(const Boxed& obj);

  // Enters one record into the (type, key) and (type, data id) indexes by
  // the mode; no row and no look-back. Under Throw a key or data id already
  // present fails with the duplicate-key error and enters nothing.
  void RegisterObject(const NullableString& key, const NullableString& dataId, const Type* type, const Boxed& obj,
                      DataConflictMode mode);

  // Empties the layer: every table it holds is released (its Layer reset,
  // its asset registration removed) and every index emptied. The layer can
  // be loaded again afterwards.
  void Clear();

  // Whether the store holds the layer (current or stacked).
  bool InStorage() const;

private:
  friend class DataStorage;
  friend class DataExtensions;
  friend struct DataStorageState;
  struct State;
  struct Loader;
  class ReloadEnd;

  void LoadFrom(IDataReader& reader, DataConflictMode mode);
  // Loads text followed by at least SIMDJSON_PADDING readable bytes when it
  // is a large document of the plain form whose every table parses; false,
  // having entered nothing, otherwise.
  bool TryLoadPadded(std::string_view json, DataConflictMode mode);
  // Room in the indexes for `rows` more rows, so that entering a document
  // table by table never grows them on the way.
  void ReserveRows(std::size_t rows);

  // The tables held now are the previous load's: the next Load that ends
  // (whatever its outcome) takes every one of them that it did not replace
  // out of the layer, so that nothing of the previous load answers after a
  // reload. Until then they go on answering.
  void RetireTables();
  void PurgeRetired();

  void SetInStorage(bool value);
  std::shared_ptr<const RootObject> KeepAlive() const { return weak_from_this().lock(); }
  std::vector<Boxed> SnapshotObjects(const Type& type);
  Collections::Enumerable<std::string> Texts(const Type& type, bool dataIds);

  std::unique_ptr<State> state_;
};

// Ends a reload when a load ends, however it ends: the previous load's
// tables that it did not replace go.
class DataLayer::ReloadEnd {
public:
  explicit ReloadEnd(DataLayer& layer) : layer_(layer) {}
  ~ReloadEnd();
  ReloadEnd(const ReloadEnd&) = delete;
  ReloadEnd& operator=(const ReloadEnd&) = delete;

private:
  DataLayer& layer_;
};

using DataLayerPtr = std::shared_ptr<DataLayer>;

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::DataConflictMode)
