#pragma once
// The reactive store: values addressed by paths, and the listeners of those
// paths. Data: a value written at a path is stored in the path's node and
// handed at once to the path's listener set. Actions: a payload fired at a
// path is handed to the same set; nothing is stored and no node is created.
// Listener sets belong to paths (found by text), nodes to segments, so a
// listener may wait at a path that holds nothing yet.
//
// Main thread only; other threads use the queued operations.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/reactive/action_argument.h"
#include "framework/reactive/computed_data.h"
#include "framework/reactive/disposable_action.h"
#include "framework/foundation/event.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/object.h"
#include "framework/reactive/rez_node_listener_set.h"
#include "framework/reactive/rez_path.h"

namespace Vessa::Rez {

class RezTree;

struct RezPathEventArgs {
  explicit RezPathEventArgs(RezPath path) : Path(std::move(path)) {}
  const RezPath Path;
};

struct RezPathValueEventArgs : RezPathEventArgs {
  RezPathValueEventArgs(RezPath path, Boxed value) : RezPathEventArgs(std::move(path)), Value(std::move(value)) {}
  const Boxed Value;
};

class RezNode : public std::enable_shared_from_this<RezNode> {
public:
  // Process-wide switch: when set, a child map emptied by RemoveChild is
  // dropped. Nothing turns it on.
  static inline bool SetNullWhenEmtpy = false;

  RezNode(RezTree* model, PathItem localPath);
  RezNode(const RezNode&) = delete;
  RezNode& operator=(const RezNode&) = delete;

  const PathItem& LocalPath() const { return localPath_; }
  const RezPath& Path() const { return path_; }
  RezNode* Parent() const { return parent_; }
  // The children in the order they were created.
  const std::vector<std::shared_ptr<RezNode>>& ChildNodes() const { return children_; }
  bool IsTerminal() const { return children_.empty(); }
  bool IsComputedData() const { return computed_ != nullptr; }
  int Counter() const { return counter_; }
  int ListenerCount() const { return listener_ ? listener_->ListenerCount() : 0; }
  // The getter's result on a computed node, else the stored value.
  Boxed GetData() const { return computed_ ? computed_->GetData() : data_; }
  // True when the value is a callback without arguments or one taking a payload.
  bool IsAction() const;
  // A short preview for the inspector.
  std::string GetBreifString() const;
  // The node's path as dotted text; empty for the root.
  std::string ToString() const { return path_.ToString(); }

private:
  friend class RezTree;

  class DeepWrite;

  // Children held aside by a deep write are not found.
  RezNode* GetNode(const PathItem& childPath, std::size_t hash) const;
  // EnsureNode for a deep write: takes a child held aside back first.
  RezNode* TakeBackNode(const PathItem& childPath, std::size_t hash);
  RezNode* EnsureNode(const PathItem& childPath, std::size_t hash);
  RezNode* EnsureNode(const PathItem& childPath) { return EnsureNode(childPath, PathItemHash{}(childPath)); }
  void IndexChild(RezNode* node);
  void RebuildIndex();
  void AddChild(const std::shared_ptr<RezNode>& node);
  bool RemoveChild(RezNode* node);
  void SetData(const Boxed& data);
  void SetDefaultData(const Boxed& data);
  void SetDataDeep(const Boxed& data);
  void UpdateData();
  void SetComputed(std::shared_ptr<ComputedData<>> computed);
  void Clear();
  void RemoveListenersByTagDeep(const NullableString& tag, int& count);
  void Store(const Boxed& data);

  // What a deep write of the parent reads and writes of every child comes
  // first, together: a login walks some thousand nodes spread over the heap,
  // and each line of a node it touches is a likely miss.
  // Set while a deep write of the parent holds this node aside, ready to be
  // taken back when the new value has a field or element of the same segment.
  bool setAside_ = false;
  // A node that ever held computed data is never taken back: a handle of
  // that data must not reach the node's later life. Set whenever computed_
  // is, so a clear flag answers "no computed data" without reading it.
  bool hadComputed_ = false;
  int counter_ = 0;
  // When the node joined its parent, from the parent's clock: a deep write
  // orders the children it keeps as a rebuild would have made them.
  std::uint32_t joined_ = 0;
  // The segment's index when it has no key, else -1 (localPath_, at hand).
  std::int32_t elementIndex_ = -1;
  RezTree* model_;
  RezNode* parent_ = nullptr;
  // The field-table text this node's key was last matched with by a typed
  // walk (record_walk.h: such texts live for the process and never change),
  // so the next walk of the same field knows the key without comparing it.
  std::string_view fieldName_;
  Boxed data_;
  std::shared_ptr<RezNodeListenerSet> listener_;
  std::vector<std::shared_ptr<RezNode>> children_;

  PathItem localPath_;
  RezPath path_;
  // Children by segment: open addressing over the segments' precomputed
  // hashes, so a walk hashes no text (paths carry their segments' hashes).
  std::vector<std::pair<std::size_t, RezNode*>> childIndex_;
  std::size_t localHash_ = 0;
  std::shared_ptr<ComputedData<>> computed_;
  std::uint32_t clock_ = 0;
  // How many listener sets the tree had when this node's deep write set its
  // children aside: sets are never removed, so an unchanged count means no
  // child's set can have been made while it was aside.
  std::size_t setsWhenAside_ = 0;
  // The tree is going: no node may reach it any more.
  void ForgetModel();
};

class RezTree : public Object {
public:
  // The process-wide tree ("Global RezTree"), created on first use and never
  // destroyed.
  static const std::shared_ptr<RezTree>& Global();

  RezTree() : RezTree(false) {}
  ~RezTree() override;
  RezTree(const RezTree&) = delete;
  RezTree& operator=(const RezTree&) = delete;

  VESSA_DECLARE_TYPE()
  // "Global RezTree" for the global tree, no name for any other.
  NullableString GetName() const override;

  // ---- values ----------------------------------------------------------
  // Raises PathSet, creates the nodes along the path and writes the value;
  // the node's listeners are told at once. A failing data listener's error
  // reaches the caller after the value is stored (the counter then stays).
  template <class T>
  void SetData(const RezPath& path, const T& data) {
    SetBoxed(path, Internal::ValueTraits<T>::ToBoxed(data));
  }
  void SetBoxed(const RezPath& path, const Boxed& data);
  // Like SetData, but only a node holding neither computed data nor a value
  // takes it.
  template <class T>
  void SetDefaultData(const RezPath& path, const T& data) {
    SetDefaultBoxed(path, Internal::ValueTraits<T>::ToBoxed(data));
  }
  void SetDefaultBoxed(const RezPath& path, const Boxed& data);
  // Writes the value and rebuilds the node's children from its properties (in
  // the type registry's order, ObjectType::GetPropertyNames) and the elements
  // of a list value (ObjectList, or a boxed std::vector<Boxed>); listeners of
  // the node are told first, then each sub-path.
  template <class T>
  void SetDataDeep(const RezPath& path, const T& data) {
    SetDeepBoxed(path, Internal::ValueTraits<T>::ToBoxed(data));
  }
  void SetDeepBoxed(const RezPath& path, const Boxed& data);
  // Queues one SetData on the main-thread action queue.
  template <class T>
  void SetDataQueued(const RezPath& path, const T& data) {
    QueueOnMainThread([self = KeepAlive(), path, data] { self->SetData(path, data); });
  }
  // Makes the path's node computed (a getter and/or a setter) or, with
  // neither, removes its computed data. The handle removes whatever computed
  // data the node holds when it is disposed.
  template <class T>
  [[nodiscard]] std::shared_ptr<IDisposable> SetComputedData(const RezPath& path, Callback<T()> getter,
                                                             Callback<void(const T&)> setter = {}) {
    std::shared_ptr<ComputedData<>> computed;
    if (getter || setter) computed = std::make_shared<ComputedData<T>>(std::move(getter), std::move(setter));
    return SetComputedBoxed(path, std::move(computed));
  }
  std::shared_ptr<IDisposable> SetComputedBoxed(const RezPath& path, std::shared_ptr<ComputedData<>> computed);
  // The computed data the path's node holds now, or null; creates nothing
  // and raises nothing. An owner that installed it tells by it whether it is
  // still the one in place (keeping what it was answered, so that no other
  // computed data can take its address meanwhile).
  std::shared_ptr<ComputedData<>> GetComputed(const RezPath& path) const;
  // Hands the node's current value to its listeners again; nothing when a
  // node along the path is missing.
  void UpdateData(const RezPath& path);
  // The current value, or null when a node is missing; creates nothing.
  Boxed GetData(const RezPath& path);
  // The value when it is a T, else T's default; converts nothing.
  template <class T>
  T GetData(const RezPath& path) {
    return Internal::ValueOr<T>(GetData(path));
  }

  // ---- actions ---------------------------------------------------------
  void DoAction(const RezPath& path) { DoPayload(path, EmptyPayload(), ActionArgument<>::Empty().get()); }
  template <class A>
    requires std::is_base_of_v<ActionArguments, A>
  void DoAction(const RezPath& path, const std::shared_ptr<A>& arguments) {
    if (!arguments) throw ArgumentNullException("arguments");
    DoPayload(path, Boxed(std::shared_ptr<A>(arguments)), arguments.get());
  }
  // Wraps the arguments in a new ActionArgument<Ts...> of exactly these types.
  template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4 && !(sizeof...(Ts) == 1 && (IsPayloadPointer<Ts> && ...)))
  void DoAction(const RezPath& path, const std::type_identity_t<Ts>&... args) {
    auto payload = std::make_shared<ActionArgument<Ts...>>(args...);
    const ActionArguments* raw = payload.get();
    DoPayload(path, Boxed(std::move(payload)), raw);
  }
  void DoActionQueued(const RezPath& path) {
    QueueOnMainThread([self = KeepAlive(), path] { self->DoAction(path); });
  }
  // What an action handle remembers of its path's listener set, so that a
  // firing need not look the path up again. The tree keeps every set it
  // made until it goes, and a handle keeps its tree, so a set once found is
  // the right one for the handle's whole life. While none exists, the
  // number of sets the tree had at the last look tells whether one may have
  // been made since. Copies of a handle may share what one of them found.
  struct ListenerSlot {
    RezNodeListenerSet* Set = nullptr;
    std::size_t SetsSeen = ~std::size_t{0};
  };
  // DoAction through a handle's slot; `slot` must be only ever used with
  // this tree and `path`.
  void DoAction(const RezPath& path, ListenerSlot& slot) {
    DoPayload(path, EmptyPayload(), ActionArgument<>::Empty().get(), &slot);
  }
  template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4 && !(sizeof...(Ts) == 1 && (IsPayloadPointer<Ts> && ...)))
  void DoAction(const RezPath& path, ListenerSlot& slot, const std::type_identity_t<Ts>&... args) {
    auto payload = std::make_shared<ActionArgument<Ts...>>(args...);
    const ActionArguments* raw = payload.get();
    DoPayload(path, Boxed(std::move(payload)), raw, &slot);
  }

  // ---- listeners -------------------------------------------------------
  template <class T>
  [[nodiscard]] std::shared_ptr<RezNodeDataListener<T>> AddDataListener(const RezPath& path,
                                                                        std::type_identity_t<Callback<void(const T&)>> callBack,
                                                                        NullableString tag = std::nullopt) {
    if (!callBack) throw ArgumentNullException("callBack");
    auto entry = EnsureListener(path)->AddDataListener<T>(std::move(callBack));
    entry->Tag = std::move(tag);
    return entry;
  }
  [[nodiscard]] std::shared_ptr<RezNodeActionListener<>> AddActionListener(const RezPath& path, Callback<void()> callBack,
                                                                           NullableString tag = std::nullopt);
  template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4)
  [[nodiscard]] std::shared_ptr<RezNodeActionListener<Ts...>> AddActionListener(
      const RezPath& path, std::type_identity_t<Callback<void(const Ts&...)>> callBack, NullableString tag = std::nullopt) {
    if (!callBack) throw ArgumentNullException("callBack");
    auto entry = EnsureListener(path)->template AddActionListener<Ts...>(std::move(callBack));
    entry->Tag = std::move(tag);
    return entry;
  }
  // Removes the normal entry keyed by the callback; the entry is not told.
  template <class Sig>
  bool RemoveListener(const RezPath& path, const Callback<Sig>& callBack) {
    auto set = GetListener(path);
    return set && set->RemoveListener(callBack);
  }
  // Removes the entries tagged `tag` (null: the untagged ones) from the sets
  // of paths that have a node, depth first from the root; answers how many.
  int RemoveListenersByTag(const NullableString& tag);
  // After this, every write, update and action at `path` refreshes each target.
  void AddMappings(const RezPath& path, const std::vector<RezPath>& pathTos);
  void AddMappingsFrom(const RezPath& pathTo, const std::vector<RezPath>& paths);

  // The set of `path` when one exists; creates nothing.
  std::shared_ptr<RezNodeListenerSet> GetListener(const RezPath& path) const;

  // ---- inspection ------------------------------------------------------
  const RezNode& RootNode() const { return *root_; }

  // Raised before the operation; a throwing subscriber stops the operation.
  // A subscriber may drop the handle whose path the operation works on (the
  // action handle that fires, a property), or the tree: the operation still
  // runs to its end, listeners included, and the tree goes after it (a tree
  // that no shared_ptr holds cannot be kept so, and must outlive them).
  Event<const RezTree&, const RezPathValueEventArgs&> PathSet;
  Event<const RezTree&, const RezPathEventArgs&> PathSetComputed;
  Event<const RezTree&, const RezPathEventArgs&> PathUpdate;
  Event<const RezTree&, const RezPathEventArgs&> PathGet;
  Event<const RezTree&, const RezPathValueEventArgs&> PathDoAction;

private:
  friend class RezNode;
  explicit RezTree(bool isGlobal);

  // Inline, as every argument-less firing (each tick among them) asks it.
  static const Boxed& EmptyPayload() {
    static const Boxed empty(ActionArgument<>::Empty());
    return empty;
  }
  void DoPayload(const RezPath& path, const Boxed& payload, const ActionArguments* arguments,
                 ListenerSlot* slot = nullptr);
  std::shared_ptr<RezNodeListenerSet> EnsureListener(const RezPath& path);
  RezNode* FindNode(const RezPath& path) const;
  RezNode* EnsureNodes(const RezPath& path);
  // A shared owner for queued calls; a tree not held by a shared_ptr cannot
  // queue (an invalid-operation error).
  std::shared_ptr<RezTree> KeepAlive();
  static void QueueOnMainThread(Callback<void()> call) { QueuedAction::Do(std::move(call)); }

  bool isGlobal_;
  std::shared_ptr<RezNode> root_;
  std::unordered_map<RezPath, std::shared_ptr<RezNodeListenerSet>, RezPathHash> listeners_;
};

}  // namespace Vessa::Rez
