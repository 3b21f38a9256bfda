#include "framework/types/data_layer.h"

#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/types/data_layer_index.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace Vessa {

namespace {

constexpr EnumValueName kDataConflictMode[] = {
    {"Default", 0}, {"Override", 1}, {"Ignore", 2}, {"Throw", 3}};

template <class V>
using OrderedMap = DataIndex::OrderedTextMap<V>;

struct TypeIndex {
  OrderedMap<Boxed> ByKey;
  OrderedMap<Boxed> ByDataId;
};

[[noreturn]] void ThrowDuplicate() { throw DuplicateKeyException(); }

bool IsOverride(DataConflictMode mode) { return mode == DataConflictMode::Default || mode == DataConflictMode::Override; }

const std::string* TextOf(const Boxed& obj) { return obj.TryGet<std::string>(); }

}  // namespace

struct DataLayer::State {
  std::recursive_mutex Sync;
  OrderedMap<DataCollectionPtr> CollectionsByKey;
  OrderedMap<DataCollectionPtr> CollectionsByTableId;
  // Exact stored type -> its two indexes. Probed by type only, never walked.
  std::unordered_map<const Type*, TypeIndex> Datas;
  // Look-back from key and data id texts (and text components), and from
  // record objects by identity. Probed only, never walked.
  DataIndex::TextMap<DataObject*> LookBackText;
  DataIndex::PointerMap<DataObject*> LookBackObject;
  // Every table the layer took, entered in a table index or not (under
  // Ignore a table can lose to an earlier one and still be looked back to):
  // its rows live as long as the layer holds them.
  std::vector<DataCollectionPtr> Held;
  bool InStorage = false;

  TypeIndex& IndexOf(const Type* type) { return Datas[type]; }

  void Register(const NullableString& key, const NullableString& dataId, const Type* type, const Boxed& obj,
                DataConflictMode mode) {
    TypeIndex& index = IndexOf(type);
    const bool hasKey = !IsNullOrEmpty(key);
    const bool hasId = !IsNullOrEmpty(dataId);
    switch (mode) {
      case DataConflictMode::Default:
      case DataConflictMode::Override:
        if (hasKey) index.ByKey.Set(*key, obj);
        if (hasId) index.ByDataId.Set(*dataId, obj);
        break;
      case DataConflictMode::Ignore:
        if (hasKey) index.ByKey.TryAdd(*key, obj);
        if (hasId) index.ByDataId.TryAdd(*dataId, obj);
        break;
      case DataConflictMode::Throw:
        // Both checked before either is entered.
        if ((hasKey && index.ByKey.Contains(*key)) || (hasId && index.ByDataId.Contains(*dataId))) ThrowDuplicate();
        if (hasKey) index.ByKey.Set(*key, obj);
        if (hasId) index.ByDataId.Set(*dataId, obj);
        break;
      default:
        break;
    }
  }

  // Under Throw: whether entering `c` would meet a key already present, so
  // that the table is refused before anything of it is entered.
  bool WouldConflict(const DataCollection& c) {
    if (!IsNullOrEmpty(c.Key()) && CollectionsByKey.Contains(*c.Key())) return true;
    if (!IsNullOrEmpty(c.TableId()) && CollectionsByTableId.Contains(*c.TableId())) return true;
    struct PairHash {
      std::size_t operator()(const std::pair<const Type*, std::string_view>& p) const noexcept {
        return std::hash<const void*>{}(p.first) ^ (std::hash<std::string_view>{}(p.second) * 31);
      }
    };
    std::unordered_set<std::pair<const Type*, std::string_view>, PairHash> keys, ids;
    for (const auto& d : c.DataObjects()) {
      for (const auto& comp : d->Components()) {
        auto it = Datas.find(comp.ComponentType);
        TypeIndex* index = it == Datas.end() ? nullptr : &it->second;
        const std::string_view key = d->KeyText();
        if (index && index->ByKey.Contains(key)) return true;
        if (!keys.emplace(comp.ComponentType, key).second) return true;
        if (!IsNullOrEmpty(d->DataId())) {
          const std::string_view id = *d->DataId();
          if (index && index->ByDataId.Contains(id)) return true;
          if (!ids.emplace(comp.ComponentType, id).second) return true;
        }
      }
    }
    return false;
  }

  void AddDataObject(const DataObjectPtr& data, DataConflictMode mode) {
    if (!data) throw ArgumentNullException("data");
    if (data->Collection() == nullptr) throw ArgumentException("Data collection not exist", "data");
    LookBackText[data->KeyText()] = data.get();
    if (data->DataId()) LookBackText[*data->DataId()] = data.get();
    for (const auto& c : data->Components()) {
      Register(data->Key(), data->DataId(), c.ComponentType, c.ComponentObject, mode);
      SetLookBack(c.ComponentObject, data.get());
    }
  }

  void SetLookBack(const Boxed& obj, DataObject* data) {
    if (const auto* ref = obj.TryGetObject()) LookBackObject[ref->get()] = data;
    else if (const std::string* text = TextOf(obj)) LookBackText[*text] = data;
    // Numbers, dates and enumeration values have no identity to look back
    // from; no table of the system stores one as a component.
  }

  DataObject* LookBack(const Boxed& obj) {
    if (const auto* ref = obj.TryGetObject()) {
      DataObject** d = LookBackObject.Find(ref->get());
      return d ? *d : nullptr;
    }
    if (const std::string* text = TextOf(obj)) return LookBackText1(*text);
    return nullptr;
  }
  DataObject* LookBackText1(std::string_view text) {
    DataObject** d = LookBackText.Find(text);
    return d ? *d : nullptr;
  }

  // A table replaced by another takes everything of it out of the layer:
  // index entries that still hold its records, look-back entries that still
  // lead to its rows, and its place in the table indexes.
  void Purge(const DataCollectionPtr& old) {
    auto eraseIf = [](OrderedMap<Boxed>& map, std::string_view key, const Boxed& obj) {
      if (Boxed* v = map.Find(key); v && *v == obj) map.Erase(key);
    };
    for (const auto& d : old->DataObjects()) {
      for (const auto& c : d->Components()) {
        auto it = Datas.find(c.ComponentType);
        if (it != Datas.end()) {
          eraseIf(it->second.ByKey, d->KeyText(), c.ComponentObject);
          if (!IsNullOrEmpty(d->DataId())) eraseIf(it->second.ByDataId, *d->DataId(), c.ComponentObject);
        }
        if (const auto* ref = c.ComponentObject.TryGetObject()) {
          LookBackObject.EraseIf(ref->get(), d.get());
        } else if (const std::string* text = TextOf(c.ComponentObject)) {
          EraseTextIf(*text, d.get());
        }
      }
      EraseTextIf(d->KeyText(), d.get());
      if (d->DataId()) EraseTextIf(*d->DataId(), d.get());
    }
    if (!IsNullOrEmpty(old->TableId())) {
      if (DataCollectionPtr* p = CollectionsByTableId.Find(*old->TableId()); p && *p == old)
        CollectionsByTableId.Erase(*old->TableId());
    }
    old->layer_ = nullptr;
    for (auto it = Held.begin(); it != Held.end(); ++it) {
      if (*it == old) {
        Held.erase(it);
        break;
      }
    }
  }
  void EraseTextIf(std::string_view text, DataObject* d) { LookBackText.EraseIf(text, d); }

  void ReleaseAll() {
    CollectionsByKey.ForEach([](const std::string& key, const DataCollectionPtr& c) {
      c->layer_ = nullptr;
      ObjectType::UnregisterAssetImplement(key, &DataCollection::StaticType());
    });
  }
};

DataLayer::DataLayer() : state_(std::make_unique<State>()) {}

DataLayer::~DataLayer() {
  // Tables outlive their layer when someone else holds them: they must not
  // point at a layer that is gone.
  for (const auto& c : state_->Held) c->layer_ = nullptr;
}

bool DataLayer::InStorage() const {
  std::lock_guard lock(state_->Sync);
  return state_->InStorage;
}

void DataLayer::SetInStorage(bool value) {
  std::lock_guard lock(state_->Sync);
  state_->InStorage = value;
}

void DataLayer::Load(std::string_view json, DataConflictMode mode) {
  auto reader = JsonDataReader::Create(json);
  Load(reader.get(), mode);
}

void DataLayer::Load(IDataReader* reader, DataConflictMode mode) {
  if (reader == nullptr) throw ArgumentNullException("reader");
  for (IDataReader* table : reader->Nodes("DataCollection")) AddCollection(DataCollection::LoadReader(table), mode);
}

DataCollectionPtr DataLayer::LoadCollection(std::string_view json, DataConflictMode mode) {
  auto collection = DataCollection::LoadJson(json);
  AddCollection(collection, mode);
  return collection;
}

DataCollectionPtr DataLayer::LoadCollection(IDataReader* reader, DataConflictMode mode) {
  auto collection = DataCollection::LoadReader(reader);
  AddCollection(collection, mode);
  return collection;
}

void DataLayer::AddCollection(const DataCollectionPtr& collection, DataConflictMode mode) {
  if (!collection) throw ArgumentNullException("collection");
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  if (collection->layer_ != nullptr) throw ArgumentException("Collection is in another data layer", "collection");
  if (mode == DataConflictMode::Throw && s.WouldConflict(*collection)) ThrowDuplicate();

  collection->layer_ = this;
  s.Held.push_back(collection);

  // The tables this one displaces from the table indexes.
  DataCollectionPtr displacedByKey, displacedById;
  const NullableString& key = collection->Key();
  const NullableString& tableId = collection->TableId();
  if (!IsNullOrEmpty(key)) {
    if (IsOverride(mode)) {
      if (DataCollectionPtr* old = s.CollectionsByKey.Find(*key)) displacedByKey = *old;
      s.CollectionsByKey.Set(*key, collection);
    } else if (mode == DataConflictMode::Ignore || mode == DataConflictMode::Throw) {
      s.CollectionsByKey.TryAdd(*key, collection);
    }
  }
  if (!IsNullOrEmpty(tableId)) {
    if (IsOverride(mode)) {
      if (DataCollectionPtr* old = s.CollectionsByTableId.Find(*tableId)) displacedById = *old;
      s.CollectionsByTableId.Set(*tableId, collection);
    } else if (mode == DataConflictMode::Ignore || mode == DataConflictMode::Throw) {
      s.CollectionsByTableId.TryAdd(*tableId, collection);
    }
  }

  for (const auto& d : collection->DataObjects()) s.AddDataObject(d, mode);

  // A reload replaces a table under its key: the earlier table goes whole,
  // so that rows removed from the data stop answering. A table without a
  // key goes when it loses its table id. A table still held under its own
  // key elsewhere stays.
  if (displacedByKey && displacedByKey != collection) s.Purge(displacedByKey);
  if (displacedById && displacedById != collection && displacedById != displacedByKey &&
      IsNullOrEmpty(displacedById->Key()))
    s.Purge(displacedById);

  if (!IsNullOrEmpty(key)) ObjectType::RegisterAssetImplement(key, &DataCollection::StaticType(), Boxed(collection));
}

DataCollectionPtr DataLayer::GetCollection(std::string_view idOrKey) {
  if (idOrKey.empty()) return nullptr;
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  DataCollectionPtr found;
  if (DataCollectionPtr* c = s.CollectionsByTableId.Find(idOrKey)) found = *c;
  else if (DataCollectionPtr* k = s.CollectionsByKey.Find(idOrKey)) found = *k;
  if (found) found->MarkAccess();
  return found;
}

std::optional<std::vector<RawStringDataPtr>> DataLayer::GetRawData(std::string_view idOrKey) {
  auto c = GetCollection(idOrKey);
  if (!c) return std::nullopt;
  const auto raws = c->RawDatas();
  return std::vector<RawStringDataPtr>(raws.begin(), raws.end());
}

Boxed DataLayer::GetObject(std::string_view idOrKey, const Type* type) {
  if (idOrKey.empty()) return nullptr;
  if (type == nullptr) throw ArgumentNullException("type");
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  if (type == &TypeOf<std::string>()) return Boxed(idOrKey);

  auto logAccess = [idOrKey] { Logs::AddResourceLog(NullableString(std::string(idOrKey)), std::nullopt); };
  if (auto it = s.Datas.find(type); it != s.Datas.end()) {
    if (Boxed* v = it->second.ByDataId.Find(idOrKey)) {
      logAccess();
      return *v;
    }
    if (Boxed* v = it->second.ByKey.Find(idOrKey)) {
      logAccess();
      return *v;
    }
  }
  if (DataObject* d = s.LookBackText1(idOrKey)) {
    Boxed obj = d->GetObject(type);
    if (!obj.IsNull()) {
      logAccess();
      return obj;
    }
  }
  const RawDataResolverRegistry& resolvers = DataStorage::RawDataResolvers();
  if (resolvers.ContainsRawDataResolver(*type)) {
    DataCollectionPtr table;
    if (DataCollectionPtr* c = s.CollectionsByTableId.Find(idOrKey)) table = *c;
    else if (DataCollectionPtr* k = s.CollectionsByKey.Find(idOrKey)) table = *k;
    if (table) {
      if (auto obj = resolvers.ResolveFromRawData(idOrKey, table->RawDataList(), *type)) {
        logAccess();
        return Boxed::FromObject(std::move(obj));
      }
    }
  }
  return nullptr;
}

std::vector<Boxed> DataLayer::SnapshotObjects(const Type& type) {
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  std::vector<Boxed> out;
  auto it = s.Datas.find(&type);
  if (it == s.Datas.end()) return out;
  out.reserve(it->second.ByKey.Count());
  it->second.ByKey.ForEach([&](const std::string&, const Boxed& v) { out.push_back(v); });
  return out;
}

Collections::Enumerable<std::string> DataLayer::Texts(const Type& type, bool dataIds) {
  return Collections::Enumerable<std::string>::Generate([self = KeepAlive(), layer = this, type = &type, dataIds]() {
    std::vector<std::string> texts;
    {
      State& s = *layer->state_;
      std::lock_guard lock(s.Sync);
      if (auto it = s.Datas.find(type); it != s.Datas.end()) {
        const OrderedMap<Boxed>& map = dataIds ? it->second.ByDataId : it->second.ByKey;
        texts.reserve(map.Count());
        map.ForEach([&](const std::string& k, const Boxed&) { texts.push_back(k); });
      }
    }
    return [texts = std::move(texts), i = std::size_t{0}]() mutable -> const std::string* {
      return i < texts.size() ? &texts[i++] : nullptr;
    };
  });
}

NullableString DataLayer::GetKey(const Boxed& obj) {
  if (obj.IsNull()) return std::nullopt;
  if (const std::string* text = TextOf(obj)) return *text;
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  DataObject* d = s.LookBack(obj);
  return d ? d->Key() : std::nullopt;
}

NullableString DataLayer::GetDataId(const Boxed& obj) {
  if (obj.IsNull()) return std::nullopt;
  if (const std::string* text = TextOf(obj)) return *text;
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  DataObject* d = s.LookBack(obj);
  if (!d) return std::nullopt;
  return d->DataId() ? d->DataId() : d->Key();
}

DataObjectPtr DataLayer::GetDataObject(const Boxed& obj) {
  if (obj.IsNull()) return nullptr;
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  DataObject* d = s.LookBack(obj);
  if (!d) return nullptr;
  d->MarkAccess();
  // The row is kept alive by its table, which the layer holds.
  return std::static_pointer_cast<DataObject>(d->shared_from_this());
}

void DataLayer::RegisterObject(const NullableString& key, const NullableString& dataId, const Type* type,
                               const Boxed& obj, DataConflictMode mode) {
  if (type == nullptr) throw ArgumentNullException("type");
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  s.Register(key, dataId, type, obj, mode);
}

void DataLayer::Clear() {
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  s.ReleaseAll();
  s.CollectionsByKey.Clear();
  s.CollectionsByTableId.Clear();
  s.Datas.clear();
  s.LookBackText.Clear();
  s.LookBackObject.Clear();
  // Every table the layer took is let go, also one entered only under a
  // table id or one that lost to an earlier table under Ignore: a mark left
  // behind would name a layer that no longer holds the table (and may be
  // gone), and the table could never be added again.
  for (const auto& c : s.Held) c->layer_ = nullptr;
  s.Held.clear();
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::DataLayer, "Vessa.DataLayer", &Vessa::Object::StaticType())
VESSA_DEFINE_ENUM(Vessa::DataConflictMode, "Vessa.DataConflictMode", Vessa::kDataConflictMode)
