#pragma once
// DataCollection: one configuration table, a named, ordered set of data
// objects (rows) in file order, with the raw texts some rows carry for the
// raw data resolvers.
//
// The data table format (JSON, read through the named-field reader):
//   { "Key": text, "TableId": text,
//     "Data": [ { "Key": text, "LocalId": text, "RawData": text (optional),
//                 "Component": [ type-tagged record, ... ] }, ... ] }
// A layer document is { "DataCollection": [ table, ... ] }. Written tables
// (WriteTo) are smaller: { "Asset": key, "Data": [ { "Key", "Component" } ] }.
//
// A collection is open until a data layer takes it; from then on it is
// frozen (AddDataObject fails) and may be read from any thread.
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/enumerable.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/data/data_layer_index.h"
#include "framework/data/data_object.h"
#include "framework/data/raw_data_resolver.h"

namespace Vessa {

class DataLayer;
class IDataReader;
class IDataWriter;

class DataCollection final : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  DataCollection() = default;
  DataCollection(NullableString key, NullableString tableId);
  // Reads a table. Errors of the table's own members and of the walk over
  // "Data" reach the caller; a bad row is logged and dropped, and the rest
  // of the table still loads. A null reader is refused ("reader").
  explicit DataCollection(IDataReader* reader);
  // Rows that outlive their table (a caller kept one) no longer name it.
  ~DataCollection() override;

  // A table from JSON text: a text whose root is not an object gives an
  // empty collection with no key; malformed text is a format error.
  static std::shared_ptr<DataCollection> LoadJson(std::string_view json);
  static std::shared_ptr<DataCollection> LoadReader(IDataReader* reader);

  // Adds a row. Refused, in this order: once a layer holds the collection
  // ("DataCollection is initialized and can not be modified"), a null row
  // ("data"), a row already in a collection ("DataObject is in another
  // container"), an empty key ("Key is empty"), a key already present
  // ("Key exists : " and the key).
  void AddDataObject(const DataObjectPtr& data);

  int Count() const { return static_cast<int>(dataList_.size()); }
  // Null for an index outside the rows.
  NullableString GetKeyAt(int index) const;
  NullableString GetDataIdAt(int index) const;
  template <class T>
  std::shared_ptr<T> GetObject(int index) const {
    const DataObject* d = At(index);
    return d ? d->GetObject<T>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetObject(std::string_view key) const {
    const DataObject* d = Find(key);
    return d ? d->GetObject<T>() : nullptr;
  }
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  // The row with that key; null when there is none.
  DataObject* Find(std::string_view key) const;

  // Rows in collection order.
  std::span<const DataObjectPtr> DataObjects() const { return dataList_; }
  Collections::Enumerable<NullableString> Keys() const;
  Collections::Enumerable<NullableString> DataIds() const;
  // Each row's first component that is a T, in row order; rows without one
  // give nothing.
  template <class T>
  Collections::Enumerable<std::shared_ptr<T>> GetObjects() const {
    return Collections::Enumerable<std::shared_ptr<T>>::Generate([self = KeepAlive(), c = this]() {
      return [c, i = std::size_t{0}, current = std::shared_ptr<T>()]() mutable -> const std::shared_ptr<T>* {
        while (i < c->dataList_.size()) {
          current = c->dataList_[i++]->template GetObject<T>();
          if (current) return &current;
        }
        return nullptr;
      };
    });
  }

  // The raw texts in the order they were read; empty when there are none.
  std::span<const RawStringDataPtr> RawDatas() const;
  // Null while no raw text was added (for the raw data resolvers).
  const std::vector<RawStringDataPtr>* RawDataList() const { return rawDataList_ ? &*rawDataList_ : nullptr; }
  void AddRawData(RawStringDataPtr raw);

  // The layer holding the collection; set and cleared only by the layer.
  // Read without the layer's lock: another thread may be reloading it.
  DataLayer* Layer() const { return layer_.load(std::memory_order_acquire); }
  const NullableString& TableId() const { return tableId_; }

  // The table id, else the key.
  std::string ToString() const override;

  // Writes "Asset" (the key) and "Data" with each row's "Key" and its
  // components type-tagged: table id, local ids and raw texts are not
  // written, so the result reads back without them.
  void WriteTo(IDataWriter* writer) const;

protected:
  NullableString GetName() const override { return tableId_; }

private:
  friend class DataLayer;
  friend struct DataCollectionJson;
  void ReadData(IDataReader& reader);
  const DataObject* At(int index) const;
  // The collection itself when a shared pointer holds it (sequences keep it
  // alive), else null: the caller then keeps it alive while walking.
  std::shared_ptr<const RootObject> KeepAlive() const;

  // Lookups only; the order of rows is dataList_'s. Keys are views of the
  // rows' own keys, which never change once a row is built.
  DataIndex::FlatMap<std::string_view, std::string_view, DataObject*, DataIndex::TextViewKeyTraits> dataDic_;
  std::vector<DataObjectPtr> dataList_;
  std::optional<std::vector<RawStringDataPtr>> rawDataList_;
  std::atomic<DataLayer*> layer_{nullptr};
  // Shared with the rows, which reach the table through it.
  std::shared_ptr<DataTableLink> link_;
  NullableString tableId_;
};

using DataCollectionPtr = std::shared_ptr<DataCollection>;

}  // namespace Vessa
