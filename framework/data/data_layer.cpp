#include "framework/data/data_layer.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>

#include "framework/data/data_record_index.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/types/object_type.h"

namespace Vessa {

namespace {

constexpr EnumValueName kDataConflictMode[] = {
    {"Default", 0}, {"Override", 1}, {"Ignore", 2}, {"Throw", 3}};

// The tables by key or by table id: a few dozen per layer, probed only,
// never walked.
class TableMap {
public:
  DataCollectionPtr* Find(std::string_view key) {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  bool Contains(std::string_view key) const { return map_.contains(key); }
  void Set(std::string_view key, DataCollectionPtr table) { map_.insert_or_assign(std::string(key), std::move(table)); }
  void TryAdd(std::string_view key, DataCollectionPtr table) { map_.try_emplace(std::string(key), std::move(table)); }
  void Erase(std::string_view key) {
    if (auto it = map_.find(key); it != map_.end()) map_.erase(it);
  }
  void Clear() { map_.clear(); }

private:
  std::map<std::string, DataCollectionPtr, std::less<>> map_;
};

[[noreturn]] void ThrowDuplicate() { throw DuplicateKeyException(); }

bool IsOverride(DataConflictMode mode) { return mode == DataConflictMode::Default || mode == DataConflictMode::Override; }

const std::string* TextOf(const Boxed& obj) { return obj.TryGet<std::string>(); }

}  // namespace

struct DataLayer::State {
  std::recursive_mutex Sync;
  TableMap CollectionsByKey;
  TableMap CollectionsByTableId;
  // The (type, key) and (type, data id) indexes and the look-back from
  // texts.
  DataIndex::RecordIndex Index;
  // Look-back from record objects, by identity. Probed only, never walked.
  DataIndex::PointerMap<DataObject*> LookBackObject;
  // Every table the layer took, entered in a table index or not (under
  // Ignore a table can lose to an earlier one and still be looked back to):
  // its rows live as long as the layer holds them.
  std::vector<DataCollectionPtr> Held;
  // The tables of the load before a reload (RetireTables).
  std::vector<DataCollectionPtr> Retired;
  DataLayer* Owner = nullptr;
  bool InStorage = false;

  // Enters `obj` under `type` at the texts `keyText` and `idText` (-1: none)
  // by the mode.
  void Enter(std::int32_t keyText, std::int32_t idText, const Type* type, const Boxed* obj,
             const std::shared_ptr<const Boxed>& owned, DataConflictMode mode) {
    switch (mode) {
      case DataConflictMode::Default:
      case DataConflictMode::Override:
      case DataConflictMode::Ignore: {
        const bool replace = mode != DataConflictMode::Ignore;
        if (keyText >= 0) Index.Put(keyText, type, true, obj, owned, replace);
        if (idText >= 0) Index.Put(idText, type, false, obj, owned, replace);
        break;
      }
      case DataConflictMode::Throw:
        // Both checked before either is entered.
        if ((keyText >= 0 && Index.Get(keyText, type, true)) || (idText >= 0 && Index.Get(idText, type, false)))
          ThrowDuplicate();
        if (keyText >= 0) Index.Put(keyText, type, true, obj, owned, true);
        if (idText >= 0) Index.Put(idText, type, false, obj, owned, true);
        break;
      default:
        Index.RecordsOf(type);
        break;
    }
  }

  void Register(const NullableString& key, const NullableString& dataId, const Type* type, const Boxed& obj,
                DataConflictMode mode) {
    const bool enters = IsOverride(mode) || mode == DataConflictMode::Ignore || mode == DataConflictMode::Throw;
    if (!enters) {
      Index.RecordsOf(type);
      return;
    }
    if (mode == DataConflictMode::Throw) {
      // Checked before any text is taken in, so a refused record leaves nothing behind.
      const std::int32_t k = IsNullOrEmpty(key) ? -1 : Index.Find(*key);
      const std::int32_t i = IsNullOrEmpty(dataId) ? -1 : Index.Find(*dataId);
      if ((k >= 0 && Index.Get(k, type, true)) || (i >= 0 && Index.Get(i, type, false))) ThrowDuplicate();
    }
    const std::int32_t k = IsNullOrEmpty(key) ? -1 : Index.Intern(*key);
    const std::int32_t i = IsNullOrEmpty(dataId) ? -1 : Index.Intern(*dataId);
    auto owned = std::make_shared<const Boxed>(obj);
    Enter(k, i, type, owned.get(), owned, mode);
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
      const std::string_view key = d->KeyText();
      const std::int32_t keyText = Index.Find(key);
      const bool hasId = !IsNullOrEmpty(d->DataId());
      const std::int32_t idText = hasId ? Index.Find(*d->DataId()) : -1;
      for (const auto& comp : d->Components()) {
        if (keyText >= 0 && Index.Get(keyText, comp.ComponentType, true)) return true;
        if (!keys.emplace(comp.ComponentType, key).second) return true;
        if (hasId) {
          if (idText >= 0 && Index.Get(idText, comp.ComponentType, false)) return true;
          if (!ids.emplace(comp.ComponentType, *d->DataId()).second) return true;
        }
      }
    }
    return false;
  }

  // Enters a table's rows in file order, with room made first in every
  // index, so that entering them never grows an index half way.
  void Enter(const DataCollection& c, DataConflictMode mode) {
    const auto rows = c.DataObjects();
    Reserve(rows.size());
    for (const auto& d : rows) {
      DataObject* row = d.get();
      const std::int32_t keyText = Index.Intern(row->KeyText());
      Index.At(keyText).LookBack = row;
      std::int32_t idText = -1;
      if (row->DataId()) {
        const std::int32_t t = Index.Intern(*row->DataId());
        Index.At(t).LookBack = row;
        if (!row->DataId()->empty()) idText = t;
      }
      for (const auto& comp : row->Components()) {
        Enter(keyText, idText, comp.ComponentType, &comp.ComponentObject, nullptr, mode);
        if (const auto* ref = comp.ComponentObject.TryGetObject()) LookBackObject[ref->get()] = row;
        else if (const std::string* text = TextOf(comp.ComponentObject)) Index.At(Index.Intern(*text)).LookBack = row;
        // Numbers, dates and enumeration values have no identity to look
        // back from; no table of the system stores one as a component.
      }
    }
  }

  // Room for `rows` more rows (a key and a data id each).
  void Reserve(std::size_t rows) {
    Index.ReserveTexts(rows * 2);
    LookBackObject.Reserve(rows);
  }

  DataObject* LookBack(const Boxed& obj) {
    if (const auto* ref = obj.TryGetObject()) {
      DataObject** d = LookBackObject.Find(ref->get());
      return d ? *d : nullptr;
    }
    if (const std::string* text = TextOf(obj)) return LookBackText(*text);
    return nullptr;
  }
  DataObject* LookBackText(std::string_view text) {
    const std::int32_t t = Index.Find(text);
    return t < 0 ? nullptr : Index.At(t).LookBack;
  }

  // A table replaced by another takes everything of it out of the layer:
  // index entries that still hold its records, look-back entries that still
  // lead to its rows, and its place in the table indexes.
  void Purge(const DataCollectionPtr& old) {
    for (const auto& d : old->DataObjects()) {
      const std::int32_t keyText = Index.Find(d->KeyText());
      const std::int32_t idText = d->DataId() ? Index.Find(*d->DataId()) : -1;
      for (const auto& c : d->Components()) {
        if (keyText >= 0) Index.EraseIf(keyText, c.ComponentType, true, c.ComponentObject);
        if (idText >= 0 && !d->DataId()->empty()) Index.EraseIf(idText, c.ComponentType, false, c.ComponentObject);
        if (const auto* ref = c.ComponentObject.TryGetObject()) {
          LookBackObject.EraseIf(ref->get(), d.get());
        } else if (const std::string* text = TextOf(c.ComponentObject)) {
          const std::int32_t t = Index.Find(*text);
          EraseLookBackIf(t, d.get());
        }
      }
      EraseLookBackIf(keyText, d.get());
      EraseLookBackIf(idText, d.get());
      Index.ReleaseIfUnused(keyText);
      Index.ReleaseIfUnused(idText);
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
  // A table of the previous load that a reload did not deliver again goes
  // as a replaced one does, and from the key index and the registry too,
  // where no newer table took its place.
  void PurgeRetired() {
    std::vector<DataCollectionPtr> retired = std::move(Retired);
    Retired.clear();
    for (const auto& old : retired) {
      if (old->Layer() != Owner) continue;  // replaced during the reload: gone already
      if (!IsNullOrEmpty(old->Key())) {
        if (DataCollectionPtr* p = CollectionsByKey.Find(*old->Key()); p && *p == old) CollectionsByKey.Erase(*old->Key());
        ObjectType::UnregisterAssetImplement(old->Key(), &DataCollection::StaticType(), Boxed(old));
      }
      Purge(old);
    }
  }

  void EraseLookBackIf(std::int32_t t, DataObject* d) {
    if (t < 0) return;
    DataIndex::RecordIndex::Text& text = Index.At(t);
    if (text.LookBack == d) text.LookBack = nullptr;
    Index.ReleaseIfUnused(t);
  }

  // Every table the layer took is let go, also one entered only under a
  // table id or one that lost to an earlier one under Ignore: a mark left
  // behind would name a layer that no longer holds the table (and may be
  // gone), and the table could never be added again. Its registration under
  // its key goes too, unless another table (of another layer) has taken it
  // over since.
  void ReleaseAll() {
    for (const auto& c : Held) {
      c->layer_ = nullptr;
      if (!IsNullOrEmpty(c->Key())) ObjectType::UnregisterAssetImplement(c->Key(), &DataCollection::StaticType(), Boxed(c));
    }
    Held.clear();
  }
};

DataLayer::DataLayer() : state_(std::make_unique<State>()) { state_->Owner = this; }

DataLayer::~DataLayer() {
  // Tables outlive their layer when someone else holds them: they must not
  // point at a layer that is gone, nor stay registered for it.
  state_->ReleaseAll();
}

bool DataLayer::InStorage() const {
  std::lock_guard lock(state_->Sync);
  return state_->InStorage;
}

void DataLayer::SetInStorage(bool value) {
  std::lock_guard lock(state_->Sync);
  state_->InStorage = value;
}

void DataLayer::RetireTables() {
  std::lock_guard lock(state_->Sync);
  state_->Retired = state_->Held;
}

void DataLayer::PurgeRetired() {
  std::lock_guard lock(state_->Sync);
  state_->PurgeRetired();
}

DataLayer::ReloadEnd::~ReloadEnd() {
  // Runs while a load's error may be on its way out: a failure here is
  // logged, not thrown over it.
  try {
    layer_.PurgeRetired();
  } catch (...) {
    LogsExtensions::LogError(std::current_exception());
  }
}

void DataLayer::ReserveRows(std::size_t rows) {
  std::lock_guard lock(state_->Sync);
  state_->Reserve(rows);
}

void DataLayer::AddCollection(const DataCollectionPtr& collection, DataConflictMode mode) {
  if (!collection) throw ArgumentNullException("collection");
  State& s = *state_;
  std::lock_guard lock(s.Sync);
  if (collection->layer_ != nullptr) throw ArgumentException("Collection is in another data layer", "collection");
  if (mode == DataConflictMode::Throw && s.WouldConflict(*collection)) ThrowDuplicate();

  collection->layer_ = this;
  s.Held.push_back(collection);

  const NullableString& key = collection->Key();
  const NullableString& tableId = collection->TableId();
  // The tables this one replaces: every earlier table under its key (or,
  // for a keyless table, under its table id), also those that lost to the
  // one in the index under Ignore, whose new rows were entered beside it.
  // A keyless table goes when it loses its table id.
  std::vector<DataCollectionPtr> replaced;
  if (IsOverride(mode)) {
    for (const auto& held : s.Held) {
      if (held == collection) continue;
      const bool sameKey = !IsNullOrEmpty(key) && held->Key() == key;
      const bool sameKeylessId = IsNullOrEmpty(held->Key()) && !IsNullOrEmpty(tableId) && held->TableId() == tableId;
      if (sameKey || sameKeylessId) replaced.push_back(held);
    }
  }
  if (!IsNullOrEmpty(key)) {
    if (IsOverride(mode)) {
      s.CollectionsByKey.Set(*key, collection);
    } else if (mode == DataConflictMode::Ignore || mode == DataConflictMode::Throw) {
      s.CollectionsByKey.TryAdd(*key, collection);
    }
  }
  if (!IsNullOrEmpty(tableId)) {
    if (IsOverride(mode)) {
      s.CollectionsByTableId.Set(*tableId, collection);
    } else if (mode == DataConflictMode::Ignore || mode == DataConflictMode::Throw) {
      s.CollectionsByTableId.TryAdd(*tableId, collection);
    }
  }

  s.Enter(*collection, mode);

  // A reload replaces a table under its key: the earlier tables go whole,
  // so that rows removed from the data stop answering. A table without a
  // key goes when it loses its table id. A table held under a key of its
  // own stays, though it shares the table id.
  for (const auto& old : replaced) s.Purge(old);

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
  if (const std::int32_t text = s.Index.Find(idOrKey); text >= 0) {
    if (const Boxed* v = s.Index.Get(text, type, false)) {
      logAccess();
      return *v;
    }
    if (const Boxed* v = s.Index.Get(text, type, true)) {
      logAccess();
      return *v;
    }
    if (DataObject* d = s.Index.At(text).LookBack) {
      Boxed obj = d->GetObject(type);
      if (!obj.IsNull()) {
        logAccess();
        return obj;
      }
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
  out.reserve(s.Index.Count(&type, true));
  s.Index.ForEach(&type, true, [&](std::string_view, const Boxed& v) { out.push_back(v); });
  return out;
}

Collections::Enumerable<std::string> DataLayer::Texts(const Type& type, bool dataIds) {
  return Collections::Enumerable<std::string>::Generate([self = KeepAlive(), layer = this, type = &type, dataIds]() {
    std::vector<std::string> texts;
    {
      State& s = *layer->state_;
      std::lock_guard lock(s.Sync);
      texts.reserve(s.Index.Count(type, !dataIds));
      s.Index.ForEach(type, !dataIds, [&](std::string_view k, const Boxed&) { texts.emplace_back(k); });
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
  // The indexes go first: they point into the rows of the tables let go.
  s.CollectionsByKey.Clear();
  s.CollectionsByTableId.Clear();
  s.Index.Clear();
  s.LookBackObject.Clear();
  s.Retired.clear();
  s.ReleaseAll();
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::DataLayer, "Vessa.DataLayer", &Vessa::Object::StaticType())
VESSA_DEFINE_ENUM(Vessa::DataConflictMode, "Vessa.DataConflictMode", Vessa::kDataConflictMode)

