#include "framework/data/data_object.h"

#include "framework/data/data_collection.h"

#include "framework/foundation/errors.h"

namespace Vessa {

const Type& DataObject::StaticType() {
  // No parameterless constructor: a data object always has a key.
  static const Type type(Type::Init{"Vessa.DataObject", TypeKind::Class, &ResourceObject::StaticType()});
  return type;
}

DataObject::DataObject(NullableString key, NullableString localId) : localId_(std::move(localId)) {
  if (IsNullOrEmpty(key)) throw ArgumentException("key is empty", "key");
  SetKey(std::move(key));
  dataId_ = localId_;
}

void DataObject::Add(const Type* type, Boxed obj) {
  if (InCollection()) throw InvalidOperationException("DataObject is initialized and can not be modified.");
  if (type == nullptr) throw ArgumentNullException("type");
  if (obj.IsNull()) throw ArgumentNullException("obj");
  const Type* actual = obj.GetType();
  if (actual == nullptr || !type->IsAssignableFrom(*actual))
    throw ArgumentException("obj is not assignable from type", "obj");
  components_.emplace_back(type, std::move(obj));
}

void DataObject::Add(Boxed obj) {
  if (InCollection()) throw InvalidOperationException("DataObject is initialized and can not be modified.");
  if (obj.IsNull()) throw ArgumentNullException("obj");
  const Type* actual = obj.GetType();
  components_.emplace_back(actual, std::move(obj));
}

Boxed DataObject::GetObject(const Type* type) const {
  if (type == nullptr) return nullptr;
  for (const auto& c : components_)
    if (c.ComponentType == type || type->IsAssignableFrom(*c.ComponentType)) return c.ComponentObject;
  return nullptr;
}

const DataComponent& DataObject::Item(int index) const {
  if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
  return components_[static_cast<std::size_t>(index)];
}

std::string DataObject::ToString() const {
  if (dataId_) return *dataId_;
  return KeyText();
}

std::shared_ptr<DataCollection> DataObject::Collection() const {
  if (!link_) return nullptr;
  std::lock_guard lock(link_->Sync);
  // While the lock is held the table cannot finish its end; one whose end
  // has begun no longer gives a shared pointer.
  return link_->Table ? std::static_pointer_cast<DataCollection>(link_->Table->weak_from_this().lock()) : nullptr;
}

bool DataObject::InCollection() const {
  if (!link_) return false;
  std::lock_guard lock(link_->Sync);
  return link_->Table != nullptr;
}

void DataObject::JoinCollection(std::shared_ptr<DataTableLink> link, const NullableString& tableId) {
  link_ = std::move(link);
  if (IsNullOrEmpty(tableId)) return;
  std::string id;
  const std::size_t localSize = localId_ ? localId_->size() : 0;
  id.reserve(tableId->size() + 1 + localSize);
  id += *tableId;
  id += '.';
  if (localId_) id += *localId_;
  dataId_ = std::move(id);
}

}  // namespace Vessa
