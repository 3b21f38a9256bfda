#pragma once
// A data layer's index of rows and records. Internal to the data layer:
// included only by its .cpp files.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/data/data_collection.h"
#include "framework/data/data_layer_index.h"
#include "framework/data/data_object.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"

namespace Vessa::DataIndex {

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
  // One text and what hangs off it.
  struct Text {
    std::string Chars;
    std::uint32_t Hash = 0;  // the index's half of the text's hash
    bool Live = false;
    DataObject* LookBack = nullptr;
    Binding First;                                // most texts are bound under one type
    std::unique_ptr<std::vector<Binding>> More;  // the others

    std::string_view Value() const { return Chars; }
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
  std::int32_t Find(std::string_view text) const { return Find(text, HashText(text)); }

  std::int32_t Intern(std::string_view text, std::uint64_t h) {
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
    t.Chars.assign(text);
    t.Hash = static_cast<std::uint32_t>(h);
    t.Live = true;
    index_.FillVacancy(at, h, e);
    return e;
  }
  std::int32_t Intern(std::string_view text) { return Intern(text, HashText(text)); }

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

  // Room for `texts` more texts.
  void ReserveTexts(std::size_t texts) {
    ReserveEntries(texts_, texts_.size() + texts);
    index_.Reserve(texts);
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
  SlotIndex index_;
  // By exact stored type; probed only, never walked.
  std::unordered_map<const Type*, Records> records_;
  const Type* lastType_ = nullptr;
  Records* lastRecords_ = nullptr;
};

}  // namespace Vessa::DataIndex
