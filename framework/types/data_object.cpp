#include "framework/types/data_object.h"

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
  if (collection_ != nullptr) throw InvalidOperationException("DataObject is initialized and can not be modified.");
  if (type == nullptr) throw ArgumentNullException("type");
  if (obj.IsNull()) throw ArgumentNullException("obj");
  const Type* actual = obj.GetType();
  if (actual == nullptr || !type->IsAssignableFrom(*actual))
    throw ArgumentException("obj is not assignable from type", "obj");
  components_.emplace_back(type, std::move(obj));
}

void DataObject::Add(Boxed obj) {
  if (collection_ != nullptr) throw InvalidOperationException("DataObject is initialized and can not be modified.");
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

void DataObject::JoinCollection(DataCollection* collection, const NullableString& tableId) {
  collection_ = collection;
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
