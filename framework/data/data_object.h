#pragma once
// DataObject: one row of a configuration table. A key unique in its table, a
// local id inside the table, a data id that names it across tables ("T.12":
// table id, a dot, local id), and components: record objects, each stored
// under a type through which lookups find it (that type or a base of it).
//
// A data object is open until it joins a collection; from then on it is
// frozen (Add fails) and may be read from any thread without a lock.
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

class DataCollection;

// What a row knows of its table: the table while it lives. Shared by the
// table and its rows; the table's end clears it under the lock, so a row
// read on another thread while a reload lets its table go sees the table
// whole or not at all.
struct DataTableLink {
  std::mutex Sync;
  DataCollection* Table = nullptr;
};

// One component: the object and the type it is stored under; the object is
// always that type or derived from it.
struct DataComponent {
  DataComponent(const Type* componentType, Boxed componentObject)
      : ComponentType(componentType), ComponentObject(std::move(componentObject)) {}
  const Type* ComponentType;
  Boxed ComponentObject;
};

class DataObject final : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  // An empty or absent key is an invalid-argument error "key is empty"
  // naming "key". The data id starts as the local id.
  DataObject(NullableString key, NullableString localId);

  // Appends a component stored under `type`. Refused, in this order: once in
  // a collection (invalid-operation "DataObject is initialized and can not
  // be modified."), a null type ("type"), a null object ("obj"), an object
  // that is not a `type` ("obj is not assignable from type", naming "obj").
  void Add(const Type* type, Boxed obj);
  // Appends a component stored under the object's own run-time type.
  void Add(Boxed obj);
  template <class T>
    requires std::is_base_of_v<RootObject, T>
  void Add(std::shared_ptr<T> obj) {
    Add(&TypeOf<T>(), Boxed(std::move(obj)));
  }

  // The first component stored under `type` or a type derived from it; null
  // for a null type or when there is none.
  Boxed GetObject(const Type* type) const;
  template <class T>
  std::shared_ptr<T> GetObject() const {
    return GetObject(&TypeOf<T>()).template TryGetRef<T>();
  }

  // The collection holding this object, kept alive by the answer; null
  // until it joins one, once that collection is gone (or going, on another
  // thread), and for a collection that no shared pointer holds.
  std::shared_ptr<DataCollection> Collection() const;
  const NullableString& DataId() const { return dataId_; }
  const NullableString& LocalId() const { return localId_; }
  // Never empty.
  const std::string& KeyText() const { return *Key(); }

  int Count() const { return static_cast<int>(components_.size()); }
  std::span<const DataComponent> Components() const { return components_; }
  // The component at `index`; outside 0 .. Count - 1 an out-of-range error
  // naming "index".
  const DataComponent& Item(int index) const;

  // The data id, else the key.
  std::string ToString() const override;

protected:
  NullableString GetName() const override { return dataId_; }

private:
  friend class DataCollection;
  // Joining a collection: the data id becomes "tableId.localId" when the
  // table has an id.
  void JoinCollection(std::shared_ptr<DataTableLink> link, const NullableString& tableId);
  // Whether the row is in a collection that still exists.
  bool InCollection() const;

  std::shared_ptr<DataTableLink> link_;
  NullableString localId_;
  std::vector<DataComponent> components_;
  NullableString dataId_;
};

using DataObjectPtr = std::shared_ptr<DataObject>;

}  // namespace Vessa
