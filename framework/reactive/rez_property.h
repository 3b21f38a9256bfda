#pragma once
// Typed property handles over one tree path. `RezProperty<T>` reads and
// writes the tree on every access; `RezPropertyCached<T>` keeps a copy that
// follows the tree through a data listener of its own, so reading it is a
// field read. Both write the path at construction, so the path holds a T
// afterwards and its listeners have been told that value.
#include <memory>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_tree.h"
#include "framework/reactive/rez_tree_instance.h"

namespace Vessa::Rez {

template <class T>
class IRezProperty : public IRezTreeInstance<T> {};

namespace Internal {
template <class T>
std::string PropertyText(const RezPath& path, const T& value) {
  // A bool reads True or False, an enumeration its value name, null "null".
  return path.ToString() + " = " + ValueTraits<T>::ToBoxed(value).ToDebugString();
}
}  // namespace Internal

template <class T>
class RezProperty final : public IRezProperty<T> {
public:
  // Keeps the path's value when it is a T, else writes T's default.
  RezProperty(std::shared_ptr<RezTree> tree, RezPath path) : tree_(std::move(tree)), path_(std::move(path)) {
    if (!tree_) throw ArgumentNullException("tree");
    tree_->SetData(path_, tree_->template GetData<T>(path_));
  }
  // Writes the initial value, replacing whatever the path held.
  RezProperty(std::shared_ptr<RezTree> tree, RezPath path, const T& initial)
      : tree_(std::move(tree)), path_(std::move(path)) {
    if (!tree_) throw ArgumentNullException("tree");
    tree_->SetData(path_, initial);
  }

  const std::shared_ptr<RezTree>& Tree() const override { return tree_; }
  const RezPath& Path() const override { return path_; }

  // The node's value when it is a T, else T's default; on a computed path,
  // the getter's fresh result.
  T Value() const { return tree_->template GetData<T>(path_); }
  // Writes and dispatches, also an equal value; on a computed path the value
  // goes to the setter and nothing is dispatched.
  void SetValue(const T& value) const { tree_->SetData(path_, value); }
  void SetValueQueued(const T& value) const { tree_->SetDataQueued(path_, value); }
  [[nodiscard]] std::shared_ptr<IDisposable> SetComputed(Callback<T()> getter, Callback<void(const T&)> setter = {}) const {
    return tree_->template SetComputedData<T>(path_, std::move(getter), std::move(setter));
  }
  void Update() const { tree_->UpdateData(path_); }
  std::string ToString() const { return Internal::PropertyText(path_, Value()); }

private:
  std::shared_ptr<RezTree> tree_;
  RezPath path_;
};

template <class T>
class RezPropertyCached final : public IRezProperty<T>, public IDisposable {
public:
  RezPropertyCached(std::shared_ptr<RezTree> tree, RezPath path) : tree_(std::move(tree)), path_(std::move(path)) {
    if (!tree_) throw ArgumentNullException("tree");
    cell_->Value = tree_->template GetData<T>(path_);
    tree_->SetData(path_, cell_->Value);
    Subscribe();
  }
  // The write happens before the subscription, so the handle's own listener
  // does not receive it.
  RezPropertyCached(std::shared_ptr<RezTree> tree, RezPath path, const T& initial)
      : tree_(std::move(tree)), path_(std::move(path)) {
    if (!tree_) throw ArgumentNullException("tree");
    cell_->Value = initial;
    tree_->SetData(path_, initial);
    Subscribe();
  }
  // The copy's listener goes with the handle.
  ~RezPropertyCached() override { Dispose(); }
  RezPropertyCached(const RezPropertyCached&) = delete;
  RezPropertyCached& operator=(const RezPropertyCached&) = delete;

  const std::shared_ptr<RezTree>& Tree() const override { return tree_; }
  const RezPath& Path() const override { return path_; }

  // The cached copy: touches neither the tree nor its events.
  const T& Value() const { return cell_->Value; }
  void SetValue(const T& value) {
    cell_->Value = value;
    tree_->SetData(path_, value);
  }
  // The copy changes when the queued write runs, not before.
  void SetValueQueued(const T& value) const { tree_->SetDataQueued(path_, value); }
  // Re-dispatches the path's value, which refreshes the copy.
  void Update() const { tree_->UpdateData(path_); }
  // Stops following the tree; writes still go to both.
  void Dispose() override {
    if (handleCallBack_) tree_->RemoveListener(path_, handleCallBack_);
    handleCallBack_ = nullptr;
  }
  std::string ToString() const { return Internal::PropertyText(path_, cell_->Value); }

private:
  // The copy lives in a cell shared with the listener's callback, so a
  // dispatch already running when the handle goes cannot reach freed memory.
  struct Cell {
    T Value{};
  };

  void Subscribe() {
    handleCallBack_ = [cell = cell_](const T& v) { cell->Value = v; };
    KeepForProcess(tree_->template AddDataListener<T>(path_, handleCallBack_));  // removed by callback in Dispose
  }

  std::shared_ptr<RezTree> tree_;
  RezPath path_;
  std::shared_ptr<Cell> cell_ = std::make_shared<Cell>();
  Callback<void(const T&)> handleCallBack_;
};

}  // namespace Vessa::Rez
