#include "framework/types/data_layer.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/ordered_work.h"
#include "framework/types/data_layer_index.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"
#include "framework/types/object_type.h"

namespace Vessa {

namespace {

constexpr EnumValueName kDataConflictMode[] = {
    {"Default", 0}, {"Override", 1}, {"Ignore", 2}, {"Throw", 3}};

template <class V>
using OrderedMap = DataIndex::OrderedTextMap<V>;

[[noreturn]] void ThrowDuplicate() { throw DuplicateKeyException(); }

bool IsOverride(DataConflictMode mode) { return mode == DataConflictMode::Default || mode == DataConflictMode::Override; }

const std::string* TextOf(const Boxed& obj) { return obj.TryGet<std::string>(); }

// Every text the layer knows (row keys, data ids, text components), once,
// with what hangs off it: the row it looks back to, and for each exact type
// the record entered under it as a key and as a data id. A row's key and
// its data id are each one probe for the look-back and the typed indexes
// together, and a lookup is one probe for all three.
class RecordIndex {
public:
  struct Binding {
    const Type* T = nullptr;
    std::int32_t ByKey = -1;     // slot in the type's ByKey list
    std::int32_t ByDataId = -1;  // slot in the type's ByDataId list
  };
  // A text is borrowed from the row (or component) that brought it in,
  // which lives as long as the layer holds its table; a text entered on its
  // own, or one that outlives the table it was borrowed from, is owned.
  // Kept small: a document's load writes one or two per row.
  class Text {
  public:
    Text() = default;
    Text(Text&& o) noexcept { *this = std::move(o); }
    Text& operator=(Text&& o) noexcept {
      if (this == &o) return *this;
      Drop();
      data_ = std::exchange(o.data_, nullptr);
      size_ = std::exchange(o.size_, 0);
      Hash = o.Hash;
      owned_ = std::exchange(o.owned_, false);
      Live = std::exchange(o.Live, false);
      LookBack = std::exchange(o.LookBack, nullptr);
      First = std::exchange(o.First, Binding{});
      More = std::move(o.More);
      return *this;
    }
    ~Text() { Drop(); }

    std::string_view Value() const { return {data_, size_}; }
    bool Owned() const { return owned_; }
    void Borrow(std::string_view text) {
      Drop();
      data_ = text.data();
      size_ = text.size();
    }
    // The text becomes a copy of its own.
    void Own() {
      if (owned_) return;
      char* copy = new char[size_ + 1];
      std::memcpy(copy, data_, size_);
      data_ = copy;
      owned_ = true;
    }

    std::uint32_t Hash = 0;  // the index's half of the text's hash
    bool Live = false;

  private:
    bool owned_ = false;  // beside Live, so that a text takes 56 bytes

  public:
    DataObject* LookBack = nullptr;
    Binding First;                                // most texts are bound under one type
    std::unique_ptr<std::vector<Binding>> More;  // the others

  private:
    void Drop() {
      if (owned_) delete[] data_;
      owned_ = false;
    }
    const char* data_ = nullptr;
    std::size_t size_ = 0;
  };
  // A record under one exact type, in the order its key (data id) was first
  // entered; Text < 0 once erased. A table's record is the component its row
  // holds (the layer holds the table); a record entered on its own is owned
  // here.
  struct Slot {
    std::int32_t Text;
    std::int32_t Owner;  // the record's entry in owned_, or -1
    const Boxed* Value;
  };
  struct Records {
    std::vector<Slot> ByKey, ByDataId;
    std::size_t DeadKeys = 0, DeadIds = 0;
  };

  std::int32_t Find(std::string_view text, std::uint64_t h) const {
    const std::int64_t slot = index_.Find(h, [&](std::int32_t e) { return texts_[Index(e)].Value() == text; });
    return slot < 0 ? -1 : index_.EntryAt(slot);
  }
  std::int32_t Find(std::string_view text) const { return Find(text, DataIndex::HashText(text)); }

  enum class Keep { Borrow, Copy };
  std::int32_t Intern(std::string_view text, std::uint64_t h, Keep keep) {
    // One probe finds the text or the slot for it.
    const std::int64_t at = index_.FindOrVacancy(h, [&](std::int32_t e) { return texts_[Index(e)].Value() == text; });
    if (at >= 0) return index_.EntryAt(at);
    std::int32_t e;
    if (!free_.empty()) {
      e = free_.back();
      free_.pop_back();
    } else {
      texts_.emplace_back();
      e = static_cast<std::int32_t>(texts_.size() - 1);
    }
    Text& t = texts_[Index(e)];
    t.Borrow(text);
    if (keep == Keep::Copy) t.Own();
    t.Hash = static_cast<std::uint32_t>(h);
    t.Live = true;
    index_.FillVacancy(at, h, e);
    return e;
  }
  std::int32_t Intern(std::string_view text, Keep keep) { return Intern(text, DataIndex::HashText(text), keep); }
  // The text `e`, when it is still there and borrowed from `from`, becomes
  // the index's own: what it was borrowed from is about to go.
  void KeepPast(std::int32_t e, std::string_view from) {
    if (e < 0) return;
    Text& t = At(e);
    if (t.Live && !t.Owned() && t.Value().data() == from.data()) t.Own();
  }
  void Prefetch(std::uint64_t h) const { index_.Prefetch(h); }

  Text& At(std::int32_t e) { return texts_[Index(e)]; }

  static Binding* FindBinding(Text& t, const Type* type) {
    if (t.First.T == type) return &t.First;
    if (t.More)
      for (Binding& b : *t.More)
        if (b.T == type) return &b;
    return nullptr;
  }
  static Binding& Bind(Text& t, const Type* type) {
    if (Binding* b = FindBinding(t, type)) return *b;
    if (t.First.T == nullptr) {
      t.First.T = type;
      return t.First;
    }
    if (!t.More) t.More = std::make_unique<std::vector<Binding>>();
    t.More->push_back(Binding{type});
    return t.More->back();
  }

  Records& RecordsOf(const Type* type) {
    if (type == lastType_) return *lastRecords_;
    Records& r = records_[type];
    lastType_ = type;
    lastRecords_ = &r;
    return r;
  }
  Records* FindRecords(const Type* type) {
    if (type == lastType_) return lastRecords_;
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : &it->second;
  }

  // Enters `obj` under `type` at the text `e` as a key (byKey) or data id,
  // replacing what is there when `replace`.
  void Put(std::int32_t e, const Type* type, bool byKey, const Boxed* obj, const std::shared_ptr<const Boxed>& owned,
           bool replace) {
    Records& r = RecordsOf(type);
    std::vector<Slot>& list = byKey ? r.ByKey : r.ByDataId;
    Binding& b = Bind(At(e), type);
    std::int32_t& slot = byKey ? b.ByKey : b.ByDataId;
    if (slot >= 0) {
      if (replace) {
        Slot& s = list[Index(slot)];
        Disown(s.Owner);
        s.Owner = Adopt(owned);
        s.Value = obj;
      }
      return;
    }
    list.push_back(Slot{e, Adopt(owned), obj});
    slot = static_cast<std::int32_t>(list.size() - 1);
  }
  // The record under `type` at the text `e`; null when there is none.
  const Boxed* Get(std::int32_t e, const Type* type, bool byKey) {
    Binding* b = FindBinding(At(e), type);
    if (b == nullptr) return nullptr;
    const std::int32_t slot = byKey ? b->ByKey : b->ByDataId;
    if (slot < 0) return nullptr;
    Records* r = FindRecords(type);
    return (byKey ? r->ByKey : r->ByDataId)[Index(slot)].Value;
  }
  // Takes out the record under `type` at the text `e` when it is `obj`.
  void EraseIf(std::int32_t e, const Type* type, bool byKey, const Boxed& obj) {
    Binding* b = FindBinding(At(e), type);
    if (b == nullptr) return;
    std::int32_t& slot = byKey ? b->ByKey : b->ByDataId;
    if (slot < 0) return;
    Records& r = *FindRecords(type);
    std::vector<Slot>& list = byKey ? r.ByKey : r.ByDataId;
    Slot& s = list[Index(slot)];
    if (!(*s.Value == obj)) return;
    s.Text = -1;
    s.Value = nullptr;
    Disown(s.Owner);
    s.Owner = -1;
    slot = -1;
    std::size_t& dead = byKey ? r.DeadKeys : r.DeadIds;
    if (++dead > 32 && dead * 2 > list.size()) Compact(type, list, byKey, dead);
  }
  // Frees the text `e` once nothing refers to it any more.
  void ReleaseIfUnused(std::int32_t e) {
    if (e < 0) return;
    Text& t = At(e);
    if (!t.Live || t.LookBack != nullptr || Used(t.First)) return;
    if (t.More)
      for (const Binding& b : *t.More)
        if (Used(b)) return;
    const std::int64_t slot = index_.Find(t.Hash, [e](std::int32_t x) { return x == e; });
    if (slot >= 0) index_.EraseSlot(slot);
    t = Text();
    free_.push_back(e);
  }

  template <class F>
  void ForEach(const Type* type, bool byKey, F f) {
    Records* r = FindRecords(type);
    if (r == nullptr) return;
    for (const Slot& s : byKey ? r->ByKey : r->ByDataId)
      if (s.Text >= 0) f(texts_[Index(s.Text)].Value(), *s.Value);
  }
  std::size_t Count(const Type* type, bool byKey) {
    Records* r = FindRecords(type);
    if (r == nullptr) return 0;
    return byKey ? r->ByKey.size() - r->DeadKeys : r->ByDataId.size() - r->DeadIds;
  }

  // Room for `texts` more texts and `records` more records of `type`.
  void ReserveTexts(std::size_t texts) {
    DataIndex::ReserveEntries(texts_, texts_.size() + texts);
    index_.Reserve(texts);
  }
  void ReserveRecords(const Type* type, std::size_t records) {
    Records& r = RecordsOf(type);
    DataIndex::ReserveEntries(r.ByKey, r.ByKey.size() + records);
    DataIndex::ReserveEntries(r.ByDataId, r.ByDataId.size() + records);
  }

  void Clear() {
    texts_.clear();
    free_.clear();
    owned_.clear();
    freeOwned_.clear();
    index_.Clear();
    records_.clear();
    lastType_ = nullptr;
    lastRecords_ = nullptr;
  }

private:
  static std::size_t Index(std::int32_t e) { return static_cast<std::size_t>(e); }
  // Records entered on their own are kept here, so that a slot stays small.
  std::int32_t Adopt(const std::shared_ptr<const Boxed>& owned) {
    if (!owned) return -1;
    if (!freeOwned_.empty()) {
      const std::int32_t i = freeOwned_.back();
      freeOwned_.pop_back();
      owned_[Index(i)] = owned;
      return i;
    }
    owned_.push_back(owned);
    return static_cast<std::int32_t>(owned_.size() - 1);
  }
  void Disown(std::int32_t i) {
    if (i < 0) return;
    owned_[Index(i)].reset();
    freeOwned_.push_back(i);
  }
  static bool Used(const Binding& b) { return b.ByKey >= 0 || b.ByDataId >= 0; }

  // Drops erased slots; the survivors keep their order.
  void Compact(const Type* type, std::vector<Slot>& list, bool byKey, std::size_t& dead) {
    std::vector<Slot> live;
    live.reserve(list.size() - dead);
    for (Slot& s : list) {
      if (s.Text < 0) continue;
      Binding* b = FindBinding(At(s.Text), type);
      (byKey ? b->ByKey : b->ByDataId) = static_cast<std::int32_t>(live.size());
      live.push_back(std::move(s));
    }
    list = std::move(live);
    dead = 0;
  }

  std::vector<Text> texts_;
  std::vector<std::int32_t> free_;
  std::vector<std::shared_ptr<const Boxed>> owned_;
  std::vector<std::int32_t> freeOwned_;
  DataIndex::SlotIndex index_;
  // By exact stored type; probed only, never walked.
  std::unordered_map<const Type*, Records> records_;
  const Type* lastType_ = nullptr;
  Records* lastRecords_ = nullptr;
};

// A document of fewer rows loads faster on one thread than it takes to
// wake the helpers and hand them its tables; more helpers than this gain
// little, as entering the rows on the loading thread is then the slower
// half.
constexpr std::size_t kRowsWorthHelpers = 2048;
constexpr unsigned kTableHelpers = 7;
// A text of fewer bytes is parsed whole: splitting it into its tables costs
// more than it saves.
constexpr std::size_t kTextWorthSplitting = std::size_t{64} << 10;

}  // namespace

// What entering a table needs of its rows, read off them on the thread that
// built them (a helper, for a large document), so that entering touches
// only the layer's own indexes: one entry per component, or one for a row
// without any.
struct DataLayer::TablePlan {
  struct Entry {
    DataObject* Row = nullptr;
    // Views of the row's own texts, which never change once it is in a table.
    std::string_view Key, DataId;
    std::uint64_t KeyHash = 0, IdHash = 0;
    bool HasDataId = false;
    bool FirstOfRow = false;
    bool IsText = false;  // the component is a text, looked back to by its value
    const Type* RecordType = nullptr;
    const Boxed* Object = nullptr;   // the row's own component
    const void* Identity = nullptr;  // the record object, for the look-back
  };
  std::vector<Entry> Entries;
  std::size_t Rows = 0;
  // Components stored under each type, in the order the types first appear.
  std::vector<std::pair<const Type*, std::size_t>> RecordsOfType;

  static TablePlan Of(const DataCollection& c) {
    TablePlan plan;
    const auto rows = c.DataObjects();
    plan.Rows = rows.size();
    plan.Entries.reserve(rows.size());
    for (const auto& d : rows) {
      Entry e;
      e.Row = d.get();
      e.Key = d->KeyText();
      e.KeyHash = DataIndex::HashText(e.Key);
      if (d->DataId()) {
        e.HasDataId = true;
        e.DataId = *d->DataId();
        e.IdHash = DataIndex::HashText(e.DataId);
      }
      e.FirstOfRow = true;
      for (const auto& comp : d->Components()) {
        e.RecordType = comp.ComponentType;
        e.Object = &comp.ComponentObject;
        const auto* ref = comp.ComponentObject.TryGetObject();
        e.Identity = ref ? static_cast<const void*>(ref->get()) : nullptr;
        e.IsText = ref == nullptr && TextOf(comp.ComponentObject) != nullptr;
        plan.Count(e.RecordType);
        plan.Entries.push_back(e);
        e.FirstOfRow = false;
      }
      if (e.FirstOfRow) plan.Entries.push_back(e);
    }
    return plan;
  }

private:
  void Count(const Type* type) {
    if (!RecordsOfType.empty() && RecordsOfType.back().first == type) {
      ++RecordsOfType.back().second;
      return;
    }
    for (auto& [t, n] : RecordsOfType) {
      if (t == type) {
        ++n;
        return;
      }
    }
    RecordsOfType.emplace_back(type, 1);
  }
};

struct DataLayer::State {
  std::recursive_mutex Sync;
  OrderedMap<DataCollectionPtr> CollectionsByKey;
  OrderedMap<DataCollectionPtr> CollectionsByTableId;
  // The (type, key) and (type, data id) indexes and the look-back from
  // texts.
  RecordIndex Index;
  // Look-back from record objects, by identity. Probed only, never walked.
  DataIndex::PointerMap<DataObject*> LookBackObject;
  // Every table the layer took, entered in a table index or not (under
  // Ignore a table can lose to an earlier one and still be looked back to):
  // its rows live as long as the layer holds them.
  std::vector<DataCollectionPtr> Held;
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
    const std::int32_t k = IsNullOrEmpty(key) ? -1 : Index.Intern(*key, RecordIndex::Keep::Copy);
    const std::int32_t i = IsNullOrEmpty(dataId) ? -1 : Index.Intern(*dataId, RecordIndex::Keep::Copy);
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

  // Room in every index for a table's rows, so that entering them never
  // grows an index half way.
  void ReserveFor(const TablePlan& plan) {
    for (const auto& [type, count] : plan.RecordsOfType) Index.ReserveRecords(type, count);
    Index.ReserveTexts(plan.Rows * 2);
    LookBackObject.Reserve(plan.Entries.size());
  }

  // Room for the rows of a whole document, before its first table.
  void ReserveRows(std::size_t rows) {
    Index.ReserveTexts(rows * 2);
    LookBackObject.Reserve(rows);
  }

  // Enters a table's rows in file order, by its plan. The index slots of
  // rows a little ahead are asked into the cache while this one is entered.
  void Enter(const TablePlan& plan, DataConflictMode mode) {
    constexpr std::size_t kAhead = 8;
    const std::vector<TablePlan::Entry>& entries = plan.Entries;
    std::int32_t keyText = -1, idText = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (const std::size_t next = i + kAhead; next < entries.size()) {
        const TablePlan::Entry& ahead = entries[next];
        if (ahead.FirstOfRow) {
          Index.Prefetch(ahead.KeyHash);
          if (ahead.HasDataId) Index.Prefetch(ahead.IdHash);
        }
        if (ahead.Identity != nullptr) LookBackObject.Prefetch(ahead.Identity);
      }
      const TablePlan::Entry& e = entries[i];
      if (e.FirstOfRow) {
        keyText = Index.Intern(e.Key, e.KeyHash, RecordIndex::Keep::Borrow);
        Index.At(keyText).LookBack = e.Row;
        idText = -1;
        if (e.HasDataId) {
          const std::int32_t t = Index.Intern(e.DataId, e.IdHash, RecordIndex::Keep::Borrow);
          Index.At(t).LookBack = e.Row;
          if (!e.DataId.empty()) idText = t;
        }
      }
      if (e.RecordType == nullptr) continue;  // a row without components
      Enter(keyText, idText, e.RecordType, e.Object, nullptr, mode);
      if (e.Identity != nullptr) LookBackObject[e.Identity] = e.Row;
      else if (e.IsText) Index.At(Index.Intern(*TextOf(*e.Object), RecordIndex::Keep::Borrow)).LookBack = e.Row;
      // Numbers, dates and enumeration values have no identity to look back
      // from; no table of the system stores one as a component.
    }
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
          Index.KeepPast(t, *text);
        }
      }
      EraseLookBackIf(keyText, d.get());
      EraseLookBackIf(idText, d.get());
      Index.ReleaseIfUnused(keyText);
      Index.ReleaseIfUnused(idText);
      Index.KeepPast(keyText, d->KeyText());
      if (d->DataId()) Index.KeepPast(idText, *d->DataId());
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
  void EraseLookBackIf(std::int32_t t, DataObject* d) {
    if (t < 0) return;
    RecordIndex::Text& text = Index.At(t);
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

// Reads the tables on helper threads and enters each, in file order, on
// this thread as soon as it is read: the same tables, rows, errors and log
// entries as a load one table at a time. A table read elsewhere holds its
// log entries and its error until its turn.
struct DataLayer::Loader {
  struct Read {
    DataCollectionPtr Table;
    TablePlan Plan;
    LogBuffer Logs;
    std::exception_ptr Error;
  };
  // Reads a table where its document lies (it must outlive the call), on
  // whichever thread: its log entries and error are held for its turn.
  static Read ReadTable(const simdjson::dom::element& table) {
    Read read;
    LogCapture capture(read.Logs);
    try {
      JsonDom::ScratchReader scratch;
      read.Table = DataCollection::LoadReader(&scratch.Over(&table));
      read.Plan = TablePlan::Of(*read.Table);
    } catch (...) {
      read.Error = std::current_exception();
    }
    return read;
  }
  static void Enter(DataLayer& layer, Read&& read, DataConflictMode mode) {
    read.Logs.Flush();
    if (read.Error) std::rethrow_exception(read.Error);
    layer.AddCollection(read.Table, mode, &read.Plan);
  }

  static void LoadTables(DataLayer& layer, const simdjson::dom::array& tables, DataConflictMode mode);
  static bool TryLoadSplit(DataLayer& layer, std::string_view json, DataConflictMode mode);
};

// Reads the tables of a parsed document on helper threads and enters each,
// in file order, on this thread as soon as it is read: the same tables,
// rows, errors and log entries as a load one table at a time.
void DataLayer::Loader::LoadTables(DataLayer& layer, const simdjson::dom::array& tables, DataConflictMode mode) {
  std::vector<simdjson::dom::element> items;
  items.reserve(tables.size());
  for (simdjson::dom::element table : tables) items.push_back(table);
  OrderedWork::Run<Read>(
      items.size(), OrderedWork::HelpersFor(items.size(), kTableHelpers),
      [&items](std::size_t i) { return ReadTable(items[i]); },
      [&layer, mode](std::size_t, Read&& read) { Enter(layer, std::move(read), mode); });
}

namespace {

// What splitting keeps between loads: a fresh parser or document allocates
// and first touches buffers of several times its text. Larger ones are
// made for the load and let go.
constexpr std::size_t kKeptSplitText = std::size_t{4} << 20;

// Parsed tables' documents, kept for the next load, for kKeptSplitText of
// text in all.
class DocumentPool {
public:
  static std::unique_ptr<simdjson::dom::document> Take() {
    DocumentPool& p = Instance();
    std::lock_guard lock(p.mutex_);
    if (p.spare_.empty()) return std::make_unique<simdjson::dom::document>();
    auto doc = std::move(p.spare_.back());
    p.spare_.pop_back();
    p.kept_ -= doc->capacity();
    return doc;
  }
  static void Give(std::unique_ptr<simdjson::dom::document> doc) {
    if (!doc) return;
    DocumentPool& p = Instance();
    std::lock_guard lock(p.mutex_);
    if (p.kept_ + doc->capacity() > kKeptSplitText) return;
    p.kept_ += doc->capacity();
    p.spare_.push_back(std::move(doc));
  }

private:
  static DocumentPool& Instance() {
    static DocumentPool* pool = new DocumentPool();  // never destroyed: helpers may give back late
    return *pool;
  }
  std::mutex mutex_;
  std::vector<std::unique_ptr<simdjson::dom::document>> spare_;
  std::size_t kept_ = 0;  // text capacity of the spare documents
};

// The texts of a layer document's tables, found from the structure of the
// whole text alone (none of the tables is parsed): true only for the plain
// form, a root object whose one member "DataCollection" is an array of
// objects, with nothing after it. Anything else, malformed text included,
// answers false and loads the usual way.
bool SplitTables(std::string_view json, std::vector<std::string_view>& tables) {
  // Kept per thread for texts up to kKeptSplitText: its index of the
  // text's structure is reused.
  thread_local simdjson::ondemand::parser kept;
  simdjson::ondemand::parser once;  // allocates only when used
  simdjson::ondemand::parser& parser = json.size() <= kKeptSplitText ? kept : once;
  simdjson::ondemand::document doc;
  if (parser.iterate(json.data(), json.size(), json.size() + simdjson::SIMDJSON_PADDING).get(doc)) return false;
  simdjson::ondemand::object root;
  if (doc.get_object().get(root)) return false;
  std::size_t members = 0;
  for (auto field : root) {
    std::string_view key;
    if (++members > 1 || field.unescaped_key().get(key) || key != "DataCollection") return false;
    simdjson::ondemand::array array;
    if (field.value().get_array().get(array)) return false;
    for (auto item : array) {
      simdjson::ondemand::object table;
      std::string_view text;
      if (item.get_object().get(table) || table.raw_json().get(text)) return false;
      tables.push_back(text);
    }
  }
  if (members != 1 || tables.empty()) return false;
  // Nothing may follow the array and the root object but white space.
  const char* at = tables.back().data() + tables.back().size();
  const char* const end = json.data() + json.size();
  auto skipSpace = [&] {
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
  };
  for (const char close : {']', '}'}) {
    skipSpace();
    if (at == end || *at++ != close) return false;
  }
  skipSpace();
  return at == end;
}

}  // namespace

// A large document's tables are each parsed and read on helper threads and
// entered here in file order. Every table is parsed before the first is
// entered: when one is malformed (or the text is not of the plain form),
// nothing is entered and this answers false, for the whole text to be
// loaded the usual way, which reports it exactly as it always has.
// The text is needed only until every table is parsed, and nothing is read
// on this thread before then: a record reader that loads another document
// on this thread may reuse this thread's buffers.
bool DataLayer::Loader::TryLoadSplit(DataLayer& layer, std::string_view json, DataConflictMode mode) {
  std::vector<std::string_view> texts;
  if (!SplitTables(json, texts)) return false;
  struct Parsed {
    std::unique_ptr<simdjson::dom::document> Doc;
    simdjson::dom::element Root;
    std::size_t Rows = 0;
  };
  std::vector<Parsed> parsed(texts.size());
  struct GiveBack {
    std::vector<Parsed>& parsed;
    ~GiveBack() {
      for (auto& p : parsed) DocumentPool::Give(std::move(p.Doc));
    }
  } giveBack{parsed};

  return OrderedWork::RunPrepared<Read>(
      texts.size(), OrderedWork::HelpersFor(texts.size(), kTableHelpers),
      [&](std::size_t i) {
        thread_local simdjson::dom::parser kept;
        simdjson::dom::parser once;  // allocates only when used
        simdjson::dom::parser& parser = texts[i].size() <= kKeptSplitText ? kept : once;
        Parsed& p = parsed[i];
        p.Doc = DocumentPool::Take();
        // The text is followed by the rest of the document and its padding.
        if (parser.parse_into_document(*p.Doc, texts[i].data(), texts[i].size(), false).get(p.Root)) return false;
        simdjson::dom::array data;
        if (p.Root.at_key("Data").get(data) == simdjson::SUCCESS) p.Rows = data.size();
        return true;
      },
      [&] {
        // Sized while the first tables are still being read.
        std::size_t rows = 0;
        for (const auto& p : parsed) rows += p.Rows;
        std::lock_guard lock(layer.state_->Sync);
        layer.state_->ReserveRows(rows);
      },
      [&](std::size_t i) {
        Read read = ReadTable(parsed[i].Root);
        DocumentPool::Give(std::move(parsed[i].Doc));
        return read;
      },
      [&](std::size_t, Read&& read) { Enter(layer, std::move(read), mode); });
}

DataLayer::DataLayer() : state_(std::make_unique<State>()) {}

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

void DataLayer::Load(std::string_view json, DataConflictMode mode) {
  if (json.size() >= kTextWorthSplitting) {
    if (const char* copy = JsonDom::CopyPadded(json); copy && TryLoadPadded({copy, json.size()}, mode)) return;
  }
  auto reader = JsonDataReader::Create(json);
  Load(reader.get(), mode);
}

bool DataLayer::TryLoadPadded(std::string_view json, DataConflictMode mode) {
  return json.size() >= kTextWorthSplitting && Loader::TryLoadSplit(*this, json, mode);
}

void DataLayer::Load(IDataReader* reader, DataConflictMode mode) {
  if (reader == nullptr) throw ArgumentNullException("reader");
  // A parsed JSON document tells its number of rows before any table is
  // read: the indexes are sized once for all of them, and a large document
  // has its tables read on helper threads while this one enters them.
  simdjson::dom::element document;
  bool present = false;
  simdjson::dom::array tables;
  if (JsonDom::ValueOf(reader, document, present) && present && document.type() == simdjson::dom::element_type::OBJECT &&
      document.get_object().value_unsafe().at_key("DataCollection").get(tables) == simdjson::SUCCESS) {
    std::size_t rows = 0;
    for (simdjson::dom::element table : tables) {
      simdjson::dom::array data;
      if (table.type() == simdjson::dom::element_type::OBJECT &&
          table.get_object().value_unsafe().at_key("Data").get(data) == simdjson::SUCCESS)
        rows += data.size();
    }
    if (rows > 0) {
      std::lock_guard lock(state_->Sync);
      state_->ReserveRows(rows);
    }
    if (rows >= kRowsWorthHelpers) return Loader::LoadTables(*this, tables, mode);
  }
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
  AddCollection(collection, mode, nullptr);
}

void DataLayer::AddCollection(const DataCollectionPtr& collection, DataConflictMode mode, const TablePlan* plan) {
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

  std::optional<TablePlan> own;
  if (plan == nullptr) plan = &own.emplace(TablePlan::Of(*collection));
  s.ReserveFor(*plan);
  s.Enter(*plan, mode);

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
  s.ReleaseAll();
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::DataLayer, "Vessa.DataLayer", &Vessa::Object::StaticType())
VESSA_DEFINE_ENUM(Vessa::DataConflictMode, "Vessa.DataConflictMode", Vessa::kDataConflictMode)
