/*
 * Keeps one process-wide set of data layers and answers lookups by asking them from the newest
 * down to the default layer. Every operation works on a single shared state object, made on first
 * use. Loads go into whichever layer is current, so pushing or popping first decides where data
 * lands and which records hide others. A lookup stops at the first layer that answers; only typed
 * object lookups go on to a factory. Pushing and popping also keep each layer's in-storage mark in
 * step with the stack.
 */
#include "framework/data/data_storage.h"

#include <unordered_map>

#include "framework/data/raw_node_formatter.h"
#include "framework/types/data_reader.h"
#include "framework/types/type_info.h"
#include "framework/types/type_info_descriptor.h"

namespace Vessa {

struct DataStorageState {
  DataLayerPtr DefaultLayer;
  // Kept apart from Stack, so the number of layers is Stack.size() + 1 and an empty Stack means
  // the default layer is current.
  DataLayerPtr Current;
  // Bottom first; its bottom is the default layer whenever it is not empty.
  std::vector<DataLayerPtr> Stack;
  RawDataResolverRegistry Resolvers;
  // Probed by exact type only.
  std::unordered_map<const Type*, std::function<Boxed(std::string_view)>> Factories;

  // The default layer is in storage from the start and is never popped.
  // Tables may hold node trees, which the type registry cannot register at
  // its own first use: the data store's first use registers them.
  DataStorageState() : DefaultLayer(std::make_shared<DataLayer>()), Current(DefaultLayer) {
    NodeQuery::RawNodeFormatter::Initialize();
    DefaultLayer->SetInStorage(true);
  }
};

namespace {

using StorageState = DataStorageState;

// Created on first use and never destroyed, so that statics elsewhere may
// still look data up while the process ends.
StorageState& Storage() {
  // A function-local static is initialised once even when several threads arrive together, so
  // there is never a second state.
  static StorageState* state = new DataStorageState();
  return *state;
}

}  // namespace

const DataLayerPtr& DataStorage::DefaultLayer() { return Storage().DefaultLayer; }
const DataLayerPtr& DataStorage::CurrentLayer() { return Storage().Current; }

// Index 0 is the current layer and higher indexes go down the stack. With Stack {default, A} and
// Current B, index 1 gives Stack[2 - 1] = A, index 2 gives Stack[0] = default, and index 3 gives
// null, which ends the lookup loops. The plain pointer holds no share in the layer, so it must not
// be kept across a pop.
DataLayer* DataStorage::LayerAt(std::size_t index) {
  StorageState& s = Storage();
  if (index == 0) return s.Current.get();
  if (index > s.Stack.size()) return nullptr;
  return s.Stack[s.Stack.size() - index].get();
}

// Same index rule as LayerAt, but the result shares ownership, so the list made by Layers() stays
// valid after a later pop.
DataLayerPtr DataStorage::LayerPtrAt(std::size_t index) {
  StorageState& s = Storage();
  if (index == 0) return s.Current;
  if (index > s.Stack.size()) return nullptr;
  return s.Stack[s.Stack.size() - index];
}

std::vector<DataLayerPtr> DataStorage::Layers() {
  std::vector<DataLayerPtr> out;
  for (std::size_t i = 0; DataLayerPtr l = LayerPtrAt(i); ++i) out.push_back(std::move(l));
  return out;
}

DataLayerPtr DataStorage::PushDataLayer() {
  auto layer = std::make_shared<DataLayer>();
  PushDataLayer(layer);
  return layer;
}

void DataStorage::PushDataLayer(const DataLayerPtr& dataLayer) {
  // Both checks come before any change, so a refused push leaves the stack as it was.
  if (!dataLayer) throw ArgumentNullException("dataLayer");
  if (dataLayer->InStorage()) throw ArgumentException("Data layer is already in storage.", "dataLayer");
  StorageState& s = Storage();
  // The covered layer must be saved before Current is replaced. On the first push this puts the
  // default layer at the bottom.
  s.Stack.push_back(s.Current);
  s.Current = dataLayer;
  dataLayer->SetInStorage(true);
}

DataLayerPtr DataStorage::PopDataLayer() {
  StorageState& s = Storage();
  // An empty stack means Current is the default layer, which has to stay.
  if (s.Stack.empty()) return nullptr;
  DataLayerPtr old = std::move(s.Current);
  // Without taking the mark off, the returned layer could not be pushed again.
  old->SetInStorage(false);
  s.Current = std::move(s.Stack.back());
  s.Stack.pop_back();
  return old;
}

// Pops until PopDataLayer returns null, which leaves the default layer current. Popped layers are
// emptied even when a caller still holds a pointer to them.
void DataStorage::Clear(bool clearDefaultLayer) {
  while (DataLayerPtr popped = PopDataLayer()) popped->Clear();
  // The default layer keeps answering from its tables until the next load
  // into it, which then takes out every one of them it did not deliver
  // again: a reload leaves nothing of the data before it.
  if (clearDefaultLayer) DefaultLayer()->Clear();
  else DefaultLayer()->RetireTables();
}

void DataStorage::Load(std::string_view json, DataConflictMode mode) { CurrentLayer()->Load(json, mode); }
void DataStorage::Load(IDataReader* reader, DataConflictMode mode) { CurrentLayer()->Load(reader, mode); }

DataCollectionPtr DataStorage::LoadCollection(std::string_view json, DataConflictMode mode) {
  return CurrentLayer()->LoadCollection(json, mode);
}

DataCollectionPtr DataStorage::LoadCollection(IDataReader* reader, DataConflictMode mode) {
  return CurrentLayer()->LoadCollection(reader, mode);
}

void DataStorage::AddCollection(const DataCollectionPtr& collection, DataConflictMode mode) {
  CurrentLayer()->AddCollection(collection, mode);
}

void DataStorage::AddDefaultObject(const NullableString& key, const NullableString& dataId, const Type* type,
                                   const Boxed& obj, DataConflictMode mode) {
  if (IsNullOrEmpty(key)) throw ArgumentException("key can not be empty", "key");
  if (IsNullOrEmpty(dataId)) throw ArgumentException("dataId can not be empty", "dataId");
  DefaultLayer()->RegisterObject(key, dataId, type, obj, mode);
}

Boxed DataStorage::GetObject(std::string_view idOrKey, const Type* type) {
  // Tested before the type, so an empty id with a null type gives null instead of an error.
  if (idOrKey.empty()) return nullptr;
  if (type == nullptr) throw ArgumentNullException("type");
  for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i) {
    Boxed obj = layer->GetObject(idOrKey, type);
    if (!obj.IsNull()) return obj;
  }
  return Factory(idOrKey, *type);
}

DataCollectionPtr DataStorage::GetCollection(std::string_view idOrKey) {
  for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i)
    if (auto c = layer->GetCollection(idOrKey)) return c;
  return nullptr;
}

// No collection gives nullopt, while a collection without raw data gives an empty vector, so
// callers can tell the two apart.
std::optional<std::vector<RawStringDataPtr>> DataStorage::GetRawData(std::string_view idOrKey) {
  auto c = GetCollection(idOrKey);
  if (!c) return std::nullopt;
  // Held in a local so that begin and end come from the same object.
  const auto raws = c->RawDatas();
  return std::vector<RawStringDataPtr>(raws.begin(), raws.end());
}

NullableString DataStorage::GetKey(const Boxed& obj) {
  if (obj.IsNull()) return std::nullopt;
  // A boxed string is taken to be the key already and comes back unchanged, without asking whether
  // a layer knows it.
  if (const std::string* text = obj.TryGet<std::string>()) return *text;
  for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i)
    if (auto key = layer->GetKey(obj)) return key;
  return std::nullopt;
}

NullableString DataStorage::GetDataId(const Boxed& obj) {
  if (obj.IsNull()) return std::nullopt;
  // As in GetKey, a string comes back as it is, even when it is a key and not a data id.
  if (const std::string* text = obj.TryGet<std::string>()) return *text;
  for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i)
    if (auto id = layer->GetDataId(obj)) return id;
  return std::nullopt;
}

// Strings get no short cut here: they go to the layers too, so a row can be found by a boxed key.
DataObjectPtr DataStorage::GetDataObject(const Boxed& obj) {
  if (obj.IsNull()) return nullptr;
  for (std::size_t i = 0; DataLayer* layer = LayerAt(i); ++i)
    if (auto d = layer->GetDataObject(obj)) return d;
  return nullptr;
}

void DataStorage::RegisterFactory(const Type& type, FactoryFn factory) {
  // The address of the Type is the map key, and assignment replaces an earlier factory.
  Storage().Factories[&type] = std::move(factory);
}

Boxed DataStorage::Factory(std::string_view idOrKey, const Type& type) {
  StorageState& s = Storage();
  const auto it = s.Factories.find(&type);
  if (it == s.Factories.end()) return nullptr;
  return it->second(idOrKey);
}

const RawDataResolverRegistry& DataStorage::RawDataResolvers() { return Storage().Resolvers; }
RawDataResolverRegistry& DataStorage::MutableRawDataResolvers() { return Storage().Resolvers; }

// Looks the descriptor up again on each call, so the answer follows the layers as they are loaded,
// pushed and popped.
std::shared_ptr<TypeInfoDescriptor> TypeInfo::Descriptor() const {
  if (IsNullOrEmpty(Key())) return nullptr;
  return DataStorage::GetObject<TypeInfoDescriptor>(*Key());
}

// A missing key, a missing descriptor and an absent description all end as the empty string.
std::string TypeInfo::Description() const {
  auto descriptor = Descriptor();
  if (!descriptor || !descriptor->Description) return std::string();
  return *descriptor->Description;
}

}  // namespace Vessa
