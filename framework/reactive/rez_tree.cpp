#include "framework/reactive/rez_tree.h"

#include <algorithm>
#include <utility>

#include "framework/types/object_type.h"
#include "framework/types/record_walk.h"

namespace Vessa::Rez {

namespace {

// The elements of an object list or of any boxed std::vector: records box
// their typed list fields (std::vector<E>) so, and a deep write walks them.
bool ElementsOf(const Boxed& value, std::vector<Boxed>& elements) {
  if (auto list = value.TryGetRef<ObjectList>()) {
    elements = list->Items;
    return true;
  }
  const auto* ref = value.TryGetObject();
  const auto* list = ref ? dynamic_cast<const IBoxedElements*>(ref->get()) : nullptr;
  if (!list) return false;
  elements.clear();
  const std::size_t n = list->ElementCount();
  elements.reserve(n);
  for (std::size_t i = 0; i < n; ++i) elements.push_back(list->ElementAt(i));
  return true;
}

// Collects a record's fields, name and value, in the order its exchange
// visits them.
class FieldCollector final : public IExchange {
public:
  FieldCollector() { Fields.reserve(16); }
  Boxed Exchange(std::string_view name, Boxed value) override {
    Fields.emplace_back(std::string(name), value);
    return value;
  }
  std::vector<std::pair<std::string, Boxed>> Fields;
};

// A deep write reads every field of every record: one walk of the record
// gives them all, where a look-up by name walks the fields again for each.
// A type with its own property getter, or one only the resolver knows, is
// asked field by field as before.
std::vector<std::pair<std::string, Boxed>> FieldsOf(const Boxed& data) {
  const ClassTypeInfo* cls = ObjectType::GetClassTypeInfo(data.GetType());
  const auto* ref = data.TryGetObject();
  const bool walkable = cls ? !cls->PropertyGetter
                            : ref && dynamic_cast<const IExchangableObject*>(ref->get()) != nullptr;
  if (walkable) {
    FieldCollector collector;
    ObjectType::ExchangeObject(data, collector);
    return std::move(collector.Fields);
  }
  std::vector<std::pair<std::string, Boxed>> fields;
  for (auto& name : ObjectType::GetPropertyNames(data)) {
    Boxed value = ObjectType::GetProperty(data, name);
    fields.emplace_back(std::move(name), std::move(value));
  }
  return fields;
}

// The tree's events come before their operations, and a subscriber may drop
// the tree's last owner or whatever holds `args.Path` (a handle's own path
// and, for a firing, its slot). So while anyone watches, the operation holds
// the tree until it ends and works on the event's own copy of the path;
// unwatched operations pay nothing for this.
template <class Args, class Operation>
decltype(auto) AfterEvent(RezTree& tree, const Event<const RezTree&, const Args&>& event, const Args& args,
                          Operation&& operation) {
  const auto keep = tree.weak_from_this().lock();  // null for a tree no shared_ptr holds
  event.Raise(tree, args);
  return operation(args.Path);
}

}  // namespace

// ---- RezNode -----------------------------------------------------------

RezNode::RezNode(RezTree* model, PathItem localPath)
    : elementIndex_(localPath.Key ? -1 : localPath.Index),
      model_(model),
      localPath_(std::move(localPath)),
      localHash_(PathItemHash{}(localPath_)) {}

bool RezNode::IsAction() const {
  const Boxed value = GetData();
  return value.TryGetRef<Callback<void()>>() != nullptr ||
         value.TryGetRef<Callback<void(const std::shared_ptr<ActionArguments>&)>>() != nullptr;
}

std::string RezNode::GetBreifString() const {
  const Boxed value = GetData();
  std::string text;
  std::vector<Boxed> elements;
  if (value.IsNull()) text = children_.empty() ? "null" : "";
  else if (const auto* s = value.TryGet<std::string>()) text = "\"" + *s + "\"";
  else if (IsAction()) text = "[Action]";
  else if (ElementsOf(value, elements)) text = "[" + std::to_string(elements.size()) + " items]";
  else text = value.ToDebugString();
  return computed_ ? "(Computed) " + text : text;
}

RezNode* RezNode::GetNode(const PathItem& childPath, std::size_t hash) const {
  if (childIndex_.empty()) return nullptr;
  const std::size_t mask = childIndex_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const auto& [h, n] = childIndex_[i];
    if (!n) return nullptr;
    if (h == hash && !n->setAside_ && n->localPath_ == childPath) return n;
  }
}

RezNode* RezNode::EnsureNode(const PathItem& childPath, std::size_t hash) {
  if (auto* n = GetNode(childPath, hash)) return n;
  auto node = std::make_shared<RezNode>(model_, childPath);
  AddChild(node);
  return node.get();
}

// A deep write replaces a node's children. A login writes the same shape
// again and again, so a child whose segment comes back is taken back instead
// of being dropped and built anew: to every reader it is the new node a
// rebuild would make (no value, no children, a fresh counter, the same place
// among its siblings). While the write runs, the children not yet written
// are held aside where no look-up finds them; what is not taken back is
// parked as Clear parks it, since a write below it may still be running.
class RezNode::DeepWrite {
public:
  explicit DeepWrite(RezNode& owner) : owner_(owner), aside_(owner.children_.size()), clock_(owner.clock_) {
    if (aside_ == 0) return;  // most nodes hold a plain value and have no children
    owner_.setsWhenAside_ = owner_.model_ ? owner_.model_->listeners_.size() : 0;
    for (auto& c : owner_.children_) {
      c->parent_ = nullptr;
      c->setAside_ = true;
      // The write of each child reads its value and its children next, on
      // the node's later lines: asked for here, beside the other children's,
      // those misses overlap instead of stalling each child's write in turn.
      __builtin_prefetch(&c->data_, 1);
      __builtin_prefetch(&c->children_, 1);
    }
  }
  ~DeepWrite() {
    auto& children = owner_.children_;
    if (children.empty()) return;
    // Every child came back at its own place, in order, and nothing else
    // joined or left (the parent's clock counts every joining): none is
    // left aside and the order is the rebuild's already.
    if (inOrder_ == aside_ && children.size() == aside_ && owner_.clock_ == clock_ + aside_) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i]->setAside_) {
        children[i]->setAside_ = false;
        Internal::Park(std::move(children[i]));
        continue;
      }
      if (kept != i) children[kept] = std::move(children[i]);
      ++kept;
    }
    if (kept != children.size()) {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(kept), children.end());
      owner_.RebuildIndex();
    }
    const auto byJoining = [](const std::shared_ptr<RezNode>& a, const std::shared_ptr<RezNode>& b) {
      return a->joined_ < b->joined_;
    };
    if (!std::is_sorted(children.begin(), children.end(), byJoining))
      std::stable_sort(children.begin(), children.end(), byJoining);
  }
  DeepWrite(const DeepWrite&) = delete;
  DeepWrite& operator=(const DeepWrite&) = delete;

  // Writes `data` at `node` and below: `parts` walks the value's parts
  // (record_walk.h; null for a value without any).
  static void Write(RezNode& node, const Boxed& data, PartsWalk parts);
  // Takes `value` when the node keeps no other copy of it in the write.
  static void WriteTaken(RezNode& node, Boxed& value, PartsWalk parts);
  // A plain value stored where children were (they go as a rebuild drops
  // them); out of line, as nearly every plain value lands on a leaf.
  [[gnu::noinline]] static void StoreOverChildren(RezNode& node, Boxed& value);
  // The fields and elements as the registry and the boxed lists give them.
  static void WriteUntypedParts(RezNode& node, const Boxed& data);
  // Whether an outside resolver is set, read again whenever code of others
  // may have run (a listener, a computed setter; each write's start), rather
  // than asked of the registry at every node.
  static inline thread_local bool resolving = false;
  static void NoteForeignCode() { resolving = ObjectType::ObjectResolver() != nullptr; }
  // The child of a typed walk's field or element: the held-aside child at the
  // same place among its siblings when it has the same segment (a login
  // writes the same shape again), else found by its segment.
  // `key` is a field table's text (record_walk.h): the same text at the same
  // address is the same key, so a node matched with it once is not compared
  // again.
  RezNode* TakeBack(std::size_t position, std::string_view key) {
    if (RezNode* c = AtPosition(position); c && c->fieldName_.data() == key.data() && c->fieldName_.size() == key.size())
      return Revive(position, *c);
    return TakeBackByKey(position, key);
  }
  // The rest of a field's take-back, out of line: every login after the
  // first takes the road above for every field, and kept apart it stays a
  // short call that saves and restores few registers.
  [[gnu::noinline]] RezNode* TakeBackByKey(std::size_t position, std::string_view key) {
    if (RezNode* c = AtPosition(position);
        c && c->localPath_.Index == -1 && c->localPath_.Key && *c->localPath_.Key == key) {
      c->fieldName_ = key;
      return Revive(position, *c);
    }
    const PathItem item(std::string(key), -1);
    RezNode* node = owner_.TakeBackNode(item, PathItemHash{}(item));
    node->fieldName_ = key;
    return node;
  }
  RezNode* TakeBack(std::size_t index) {
    if (RezNode* c = AtPosition(index); c && c->elementIndex_ == static_cast<std::int32_t>(index))
      return Revive(index, *c);
    return TakeBackByIndex(index);
  }
  [[gnu::noinline]] RezNode* TakeBackByIndex(std::size_t index) {
    const PathItem item(std::nullopt, static_cast<std::int32_t>(index));
    return owner_.TakeBackNode(item, PathItemHash{}(item));
  }
  // A child held aside, back as the new node a rebuild would have made. Its
  // old value goes when the write stores the new one, before anything else
  // can read the node.
  static RezNode* Revive(RezNode& parent, RezNode& old) {
    old.setAside_ = false;
    old.counter_ = 0;
    old.model_ = parent.model_;
    old.parent_ = &parent;
    old.joined_ = ++parent.clock_;
    // A listener set made while the node was aside could not find it.
    if (!parent.model_) old.listener_.reset();
    else if (parent.model_->listeners_.size() != parent.setsWhenAside_)
      old.listener_ = parent.model_->GetListener(old.path_);
    return &old;
  }

private:
  class Sink;

  // Valid only while no child joined during the write: the children are then
  // exactly the ones set aside, with unique segments, so the one at the
  // place is the only one that can have the segment.
  RezNode* AtPosition(std::size_t position) const {
    const auto& children = owner_.children_;
    if (children.size() != aside_ || position >= children.size()) return nullptr;
    RezNode* c = children[position].get();
    return c->setAside_ && !c->hadComputed_ ? c : nullptr;
  }
  RezNode* Revive(std::size_t position, RezNode& old) {
    if (position == inOrder_) ++inOrder_;
    return Revive(owner_, old);
  }

  RezNode& owner_;
  std::size_t aside_;
  // The parent's clock when the write began, and how many children came
  // back at their own places in order from the first.
  std::uint32_t clock_;
  std::size_t inOrder_ = 0;
};

// Hands the typed walk's fields and elements of one node's value to its
// children.
class RezNode::DeepWrite::Sink final : public IRecordWalkSink {
public:
  Sink(RezNode& node, DeepWrite& write) : node_(node), write_(write) {}
  void Field(std::size_t position, std::string_view name, Boxed& value, PartsWalk parts) override {
    WriteTaken(*write_.TakeBack(position, name), value, parts);
  }
  void Element(std::size_t index, Boxed& value, PartsWalk parts) override {
    WriteTaken(*write_.TakeBack(index), value, parts);
  }
  void Untyped(const Boxed& value) override { WriteUntypedParts(node_, value); }

private:
  RezNode& node_;
  DeepWrite& write_;
};

RezNode* RezNode::TakeBackNode(const PathItem& childPath, std::size_t hash) {
  if (auto* n = GetNode(childPath, hash)) return n;
  RezNode* old = nullptr;
  if (!childIndex_.empty()) {
    const std::size_t mask = childIndex_.size() - 1;
    for (std::size_t i = hash & mask; childIndex_[i].second; i = (i + 1) & mask) {
      const auto& [h, n] = childIndex_[i];
      if (h == hash && n->setAside_ && n->localPath_ == childPath) {
        old = n;
        break;
      }
    }
  }
  if (!old || old->hadComputed_) return EnsureNode(childPath, hash);
  return DeepWrite::Revive(*this, *old);
}

void RezNode::IndexChild(RezNode* node) {
  // At most half full, so every probe ends at an empty slot.
  if ((children_.size()) * 2 > childIndex_.size()) {
    RebuildIndex();
    return;
  }
  const std::size_t mask = childIndex_.size() - 1;
  std::size_t i = node->localHash_ & mask;
  while (childIndex_[i].second) i = (i + 1) & mask;
  childIndex_[i] = {node->localHash_, node};
}

void RezNode::RebuildIndex() {
  std::size_t capacity = 8;
  while (capacity < children_.size() * 2) capacity *= 2;
  childIndex_.assign(capacity, {0, nullptr});
  const std::size_t mask = capacity - 1;
  for (const auto& c : children_) {
    std::size_t i = c->localHash_ & mask;
    while (childIndex_[i].second) i = (i + 1) & mask;
    childIndex_[i] = {c->localHash_, c.get()};
  }
}

void RezNode::AddChild(const std::shared_ptr<RezNode>& node) {
  if (!node) throw ArgumentNullException("node");
  if (node.get() == this) throw InvalidOperationException();
  auto keep = node;  // RemoveChild below may drop the parent's reference
  if (node->parent_) node->parent_->RemoveChild(node.get());
  if (RezNode* old = GetNode(node->localPath_, node->localHash_)) {
    old->parent_ = nullptr;
    for (auto& c : children_)
      if (c.get() == old) {
        Internal::Park(c);
        c = node;
      }
    RebuildIndex();
  } else {
    children_.push_back(node);
    IndexChild(node.get());
  }
  node->model_ = model_;
  node->parent_ = this;
  node->joined_ = ++clock_;
  node->path_ = path_.Append(node->localPath_);
  node->listener_ = model_ ? model_->GetListener(node->path_) : nullptr;
}

bool RezNode::RemoveChild(RezNode* node) {
  if (!node) return false;
  if (GetNode(node->localPath_, node->localHash_) != node) return false;
  std::shared_ptr<RezNode> keep;
  for (auto c = children_.begin(); c != children_.end(); ++c) {
    if (c->get() == node) {
      keep = std::move(*c);
      children_.erase(c);
      break;
    }
  }
  RebuildIndex();
  if (SetNullWhenEmtpy && children_.empty()) childIndex_.clear();
  Internal::Park(keep);
  node->path_ = RezPath::Empty();
  node->model_ = nullptr;
  node->parent_ = nullptr;
  node->listener_.reset();
  return true;
}

void RezNode::Store(const Boxed& data) {
  data_ = data;
  // Neither this node nor its set can go while the dispatch runs: nodes and
  // sets dropped meanwhile are parked until the outermost dispatch ends.
  if (listener_) listener_->DispatchData(data);
  ++counter_;
}

void RezNode::SetData(const Boxed& data) {
  if (computed_) {
    computed_->SetData(data);
    return;
  }
  Store(data);
}

void RezNode::SetDefaultData(const Boxed& data) {
  if (computed_ || !data_.IsNull()) return;
  Store(data);
}

void RezNode::Clear() {
  data_ = Boxed();
  computed_.reset();
  for (auto& c : children_) {
    c->parent_ = nullptr;
    // A write below this node may still be running inside a dispatch.
    Internal::Park(std::move(c));
  }
  children_.clear();
  childIndex_.clear();
}

void RezNode::SetDataDeep(const Boxed& data) {
  DeepWrite::NoteForeignCode();
  DeepWrite::Write(*this, data, &WalkParts);
}

void RezNode::DeepWrite::Write(RezNode& node, const Boxed& data, PartsWalk parts) {
  if (node.hadComputed_ && node.computed_) {
    node.computed_->SetData(data);
    NoteForeignCode();
    return;
  }
  DeepWrite write(node);
  node.data_ = data;
  if (node.listener_) {
    node.listener_->DispatchData(data);
    NoteForeignCode();
  }
  ++node.counter_;
  // A plain value (a number, a text, an enumeration value) has neither
  // fields nor elements unless an outside resolver says otherwise; most
  // nodes of a record hold one. The resolver knows no typed walk.
  if (data.IsNull()) return;
  if (resolving) {
    WriteUntypedParts(node, data);
    return;
  }
  if (!data.IsObject()) return;
  Sink sink(node, write);
  (parts ? parts : &WalkParts)(data, sink);
}

void RezNode::DeepWrite::WriteTaken(RezNode& node, Boxed& value, PartsWalk parts) {
  // Only the parts' walk needs the value after the store, and only a value
  // with parts keeps a reference (no copy of a text).
  if (node.hadComputed_ || value.IsObject() || resolving) {
    Write(node, value, parts);
    return;
  }
  if (!node.children_.empty()) StoreOverChildren(node, value);
  else node.data_ = std::move(value);
  // The listeners hear a copy: one of them may write the node meanwhile.
  if (node.listener_) {
    node.listener_->DispatchData(Boxed(node.data_));
    NoteForeignCode();
  }
  ++node.counter_;
}

void RezNode::DeepWrite::StoreOverChildren(RezNode& node, Boxed& value) {
  const DeepWrite write(node);
  node.data_ = std::move(value);
}

void RezNode::DeepWrite::WriteUntypedParts(RezNode& node, const Boxed& data) {
  // The fields are read once, before any of them is written: a listener
  // that changes a plain field of this record during the write is heard
  // by the tree at its own next write, as any other change is.
  for (auto& [name, value] : FieldsOf(data)) {
    PathItem item(std::move(name), -1);
    const std::size_t hash = PathItemHash{}(item);
    node.TakeBackNode(item, hash)->SetDataDeep(value);
  }
  std::vector<Boxed> elements;
  if (ElementsOf(data, elements)) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const PathItem item(std::nullopt, static_cast<std::int32_t>(i));
      node.TakeBackNode(item, PathItemHash{}(item))->SetDataDeep(elements[i]);
    }
  }
}

void RezNode::ForgetModel() {
  model_ = nullptr;
  for (auto& c : children_) c->ForgetModel();
}

void RezNode::UpdateData() {
  if (listener_) listener_->DispatchData(GetData());
}

void RezNode::SetComputed(std::shared_ptr<ComputedData<>> computed) {
  computed_ = std::move(computed);
  if (computed_) {
    data_ = Boxed();
    hadComputed_ = true;
  }
  ++counter_;
}

void RezNode::RemoveListenersByTagDeep(const NullableString& tag, int& count) {
  if (auto set = listener_) set->RemoveByTag(tag, count);
  // A copy: removing listeners runs no user code, but stay safe against
  // destructors of removed entries that write to the tree.
  auto children = children_;
  for (auto& c : children) c->RemoveListenersByTagDeep(tag, count);
}

// ---- RezTree -----------------------------------------------------------

VESSA_DEFINE_TYPE(RezTree, "Vessa.Rez.RezTree", &Object::StaticType())

const std::shared_ptr<RezTree>& RezTree::Global() {
  // Created on first use and never destroyed, so handles in static fields of
  // any file can use it in any order, at start and at exit alike.
  static const std::shared_ptr<RezTree>* global = new std::shared_ptr<RezTree>(new RezTree(true));
  return *global;
}

RezTree::RezTree(bool isGlobal) : isGlobal_(isGlobal), root_(std::make_shared<RezNode>(this, PathItem::Empty())) {}

RezTree::~RezTree() {
  // Entries may outlive the tree in their owners' hands; their sets forget
  // the tree so that disposing them later does nothing harmful. A listener
  // may drop the tree while one of its dispatches runs: keep what that
  // dispatch still reaches until it ends.
  for (auto& [path, set] : listeners_) {
    set->Detach();
    Internal::Park(set);
  }
  // A deep write under way in a listener's caller goes on writing into
  // nodes that outlive the tree; they must not reach it.
  root_->ForgetModel();
  root_->Clear();
  Internal::Park(std::move(root_));
}

NullableString RezTree::GetName() const {
  if (isGlobal_) return std::string("Global RezTree");
  return std::nullopt;
}

std::shared_ptr<RezTree> RezTree::KeepAlive() {
  auto self = std::static_pointer_cast<RezTree>(weak_from_this().lock());
  if (!self) throw InvalidOperationException("RezTree : a tree that queues calls must be held by a shared_ptr.");
  return self;
}

RezNode* RezTree::FindNode(const RezPath& path) const {
  RezNode* node = root_.get();
  const auto items = path.Items();
  const auto hashes = path.ItemHashes();
  for (std::size_t i = 0; i < items.size(); ++i) {
    node = node->GetNode(items[i], hashes[i]);
    if (!node) return nullptr;
  }
  return node;
}

RezNode* RezTree::EnsureNodes(const RezPath& path) {
  RezNode* node = root_.get();
  const auto items = path.Items();
  const auto hashes = path.ItemHashes();
  for (std::size_t i = 0; i < items.size(); ++i) node = node->EnsureNode(items[i], hashes[i]);
  return node;
}

void RezTree::SetBoxed(const RezPath& path, const Boxed& data) {
  const auto write = [&](const RezPath& at) {
    Internal::DispatchGuard guard;  // the node outlives the listeners it calls
    EnsureNodes(at)->SetData(data);
  };
  if (PathSet.Empty()) write(path);
  else AfterEvent(*this, PathSet, RezPathValueEventArgs(path, data), write);
}

void RezTree::SetDefaultBoxed(const RezPath& path, const Boxed& data) {
  const auto write = [&](const RezPath& at) {
    Internal::DispatchGuard guard;
    EnsureNodes(at)->SetDefaultData(data);
  };
  if (PathSet.Empty()) write(path);
  else AfterEvent(*this, PathSet, RezPathValueEventArgs(path, data), write);
}

void RezTree::SetDeepBoxed(const RezPath& path, const Boxed& data) {
  const auto write = [&](const RezPath& at) {
    Internal::DispatchGuard guard;
    EnsureNodes(at)->SetDataDeep(data);
  };
  if (PathSet.Empty()) write(path);
  else AfterEvent(*this, PathSet, RezPathValueEventArgs(path, data), write);
}

std::shared_ptr<IDisposable> RezTree::SetComputedBoxed(const RezPath& path, std::shared_ptr<ComputedData<>> computed) {
  const auto set = [&](const RezPath& at) -> std::shared_ptr<IDisposable> {
    auto node = EnsureNodes(at)->shared_from_this();
    node->SetComputed(std::move(computed));
    std::weak_ptr<RezNode> weak = node;
    return std::make_shared<DisposableAction>([weak] {
      if (auto n = weak.lock()) n->computed_.reset();
    });
  };
  if (PathSetComputed.Empty()) return set(path);
  return AfterEvent(*this, PathSetComputed, RezPathEventArgs(path), set);
}

std::shared_ptr<ComputedData<>> RezTree::GetComputed(const RezPath& path) const {
  const RezNode* node = FindNode(path);
  return node ? node->computed_ : nullptr;
}

void RezTree::UpdateData(const RezPath& path) {
  const auto update = [&](const RezPath& at) {
    Internal::DispatchGuard guard;
    if (auto* node = FindNode(at)) node->UpdateData();
  };
  if (PathUpdate.Empty()) update(path);
  else AfterEvent(*this, PathUpdate, RezPathEventArgs(path), update);
}

Boxed RezTree::GetData(const RezPath& path) {
  const auto read = [&](const RezPath& at) {
    const RezNode* node = FindNode(at);
    return node ? node->GetData() : Boxed();
  };
  if (PathGet.Empty()) return read(path);
  return AfterEvent(*this, PathGet, RezPathEventArgs(path), read);
}

void RezTree::DoPayload(const RezPath& path, const Boxed& payload, const ActionArguments* arguments,
                        ListenerSlot* slot) {
  if (!PathDoAction.Empty()) {
    // The slot may go with its handle in the event; a set it found before
    // is the path's set for the tree's whole life.
    RezNodeListenerSet* found = slot ? slot->Set : nullptr;
    AfterEvent(*this, PathDoAction, RezPathValueEventArgs(path, payload), [&](const RezPath& at) {
      RezNodeListenerSet* set = found;
      if (!set) {
        const auto it = listeners_.find(at);
        if (it == listeners_.end()) return;
        set = it->second.get();
      }
      set->DispatchAction(payload, arguments);
    });
    return;
  }
  RezNodeListenerSet* set = slot ? slot->Set : nullptr;
  if (!set) {
    // Sets are never removed, so an unchanged count means still none.
    if (slot && slot->SetsSeen == listeners_.size()) return;
    const auto it = listeners_.find(path);
    if (it == listeners_.end()) {
      if (slot) slot->SetsSeen = listeners_.size();
      return;
    }
    set = it->second.get();
    if (slot) slot->Set = set;
  }
  // The set counts as dispatching before its first listener runs, so a
  // listener that drops the tree (or the handle that fired) leaves the set
  // parked until the dispatch ends: see ~RezTree. Nothing here is touched
  // after it.
  set->DispatchAction(payload, arguments);
}

std::shared_ptr<RezNodeActionListener<>> RezTree::AddActionListener(const RezPath& path, Callback<void()> callBack,
                                                                   NullableString tag) {
  if (!callBack) throw ArgumentNullException("callBack");
  auto entry = EnsureListener(path)->AddActionListener(std::move(callBack));
  entry->Tag = std::move(tag);
  return entry;
}

std::shared_ptr<RezNodeListenerSet> RezTree::GetListener(const RezPath& path) const {
  auto it = listeners_.find(path);
  return it == listeners_.end() ? nullptr : it->second;
}

std::shared_ptr<RezNodeListenerSet> RezTree::EnsureListener(const RezPath& path) {
  if (auto it = listeners_.find(path); it != listeners_.end()) return it->second;
  auto set = std::make_shared<RezNodeListenerSet>(this, path);
  listeners_.emplace(path, set);
  if (auto* node = FindNode(path)) node->listener_ = set;
  return set;
}

int RezTree::RemoveListenersByTag(const NullableString& tag) {
  int count = 0;
  auto root = root_;
  root->RemoveListenersByTagDeep(tag, count);
  return count;
}

void RezTree::AddMappings(const RezPath& path, const std::vector<RezPath>& pathTos) {
  auto set = EnsureListener(path);
  for (const auto& to : pathTos) set->AddMapping(to);
}

void RezTree::AddMappingsFrom(const RezPath& pathTo, const std::vector<RezPath>& paths) {
  for (const auto& p : paths) EnsureListener(p)->AddMapping(pathTo);
}


}  // namespace Vessa::Rez
