#pragma once
// The node-state machine shared by the streaming JSON and BSON writers.
//
// The contract's keyed writers are described as building a tree in which
// every value is set on one node and handed to its parent (a member of an
// object, an element of an array). The contract writes each node completely
// before its next sibling, so the tree can be emitted as it is built: a
// node's containers are closed as soon as a shallower node is written again.
// A child writer is valid until its parent's next Node, Nodes or Item call,
// the contract's own rule for child writers. Using one after that is an
// invalid-operation error, never a write into the wrong place: every child
// call of one document hands out a writer object of its own, and the machine
// keeps which one is current at each depth. The objects are kept until the
// next Reset, so a child writer must not be used across a Reset.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/data_writer.h"
#include "framework/types/empty_data.h"
#include "framework/types/internal/key_filter.h"
#include "framework/types/internal/node_arena.h"

namespace Vessa::Internal {

// The keys of the open objects, to refuse a member added twice under one key
// (the document model's duplicate-key error). A key filter per object
// skips the comparison for nearly every new key. The keys are not copied:
// the machine passes its writer objects' own copies, which stay unchanged
// until the next Reset, so past the end of their object.
class OpenKeys {
public:
  void Clear() {
    levels_.clear();
    keys_.clear();
  }
  // False when the innermost object already has the key.
  bool Add(std::string_view key) {
    Level& l = levels_.back();
    if (l.Filter.MayHold(key)) [[unlikely]] {
      for (std::size_t i = l.FirstKey; i < keys_.size(); ++i)
        if (keys_[i] == key) return false;
    }
    l.Filter.Add(key);
    keys_.push_back(key);
    return true;
  }
  void PushLevel() { levels_.push_back(Level{KeyFilter{}, keys_.size()}); }
  void PopLevel() {
    keys_.resize(levels_.back().FirstKey);
    levels_.pop_back();
  }

private:
  struct Level {
    KeyFilter Filter;
    std::size_t FirstKey;
  };
  std::vector<Level> levels_;
  std::vector<std::string_view> keys_;
};

// A member's key as a writer object keeps it until the next Reset: a short
// key (all but a few) in the object itself, copied without a call, a long
// one in the machine's store (whose strings never move).
class HeldKey {
public:
  HeldKey() {}  // user-provided: an arena node is not zeroed first
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

  void Set(std::string_view key, std::deque<std::string>& longKeys) {
    if (key.size() <= sizeof short_) {
      for (std::size_t i = 0; i < key.size(); ++i) short_[i] = key[i];
      view_ = std::string_view(short_, key.size());
    } else {
      view_ = longKeys.emplace_back(key);
    }
  }
  std::string_view View() const { return view_; }

private:
  std::string_view view_;
  char short_[24];
};

template <class Sink>
class TreeMachine;

enum class NodeState : std::uint8_t { None, Object, Scalar, Null };

template <class Sink>
class TreeArrayWriter final : public IDataArrayWriter {
public:
  TreeArrayWriter(TreeMachine<Sink>* machine, int depth) : machine_(machine), depth_(depth) {}
  IDataWriter& Item() override { return machine_->Item(*this); }
  void Finish() override {}

private:
  friend class TreeMachine<Sink>;
  TreeMachine<Sink>* machine_;
  int depth_;
  HeldKey key_;
};

template <class Sink>
class TreeNodeWriter final : public IDataWriter {
public:
  TreeNodeWriter() {}  // user-provided: an arena node is not zeroed first
  IDataWriter& Node(std::string_view name) override { return m_->Node(*this, name); }
  IDataArrayWriter& Nodes(std::string_view name, std::int32_t) override { return m_->Nodes(*this, name); }
  void WriteEmpty(bool empty) override {
    m_->CheckCurrent(*this);
    if (empty && state_ == NodeState::None) {
      m_->Place(*this);
      m_->sink.Null();
      state_ = NodeState::Null;
    }
  }
  void WriteTypeName(TextArg typeName) override {
    m_->CheckCurrent(*this);
    m_->TypeName(*this, typeName);
  }
  void WriteBoolean(bool v) override { Set([&] { m_->sink.Boolean(v); }); }
  void WriteByte(std::uint8_t v) override { Set([&] { m_->sink.Byte(v); }); }
  void WriteSByte(std::int8_t v) override { Set([&] { m_->sink.SByte(v); }); }
  void WriteInt16(std::int16_t v) override { Set([&] { m_->sink.Int16(v); }); }
  void WriteUInt16(std::uint16_t v) override { Set([&] { m_->sink.UInt16(v); }); }
  void WriteInt32(std::int32_t v) override { Set([&] { m_->sink.Int32(v); }); }
  void WriteUInt32(std::uint32_t v) override { Set([&] { m_->sink.UInt32(v); }); }
  void WriteInt64(std::int64_t v) override { Set([&] { m_->sink.Int64(v); }); }
  void WriteUInt64(std::uint64_t v) override { Set([&] { m_->sink.UInt64(v); }); }
  void WriteSingle(float v) override { Set([&] { m_->sink.Single(v); }); }
  void WriteDouble(double v) override { Set([&] { m_->sink.Double(v); }); }
  void WriteString(TextArg v) override { Set([&] { m_->sink.String(v); }); }
  void WriteDateTime(DateTime v) override { Set([&] { m_->sink.DateTimeValue(v); }); }
  void WriteBytes(std::span<const std::uint8_t> b) override { Set([&] { m_->sink.Bytes(b); }); }

  NodeState State() const { return state_; }

private:
  friend class TreeMachine<Sink>;
  template <class F>
  void Set(F&& emit) {
    m_->CheckCurrent(*this);
    m_->Place(*this);
    emit();
    state_ = NodeState::Scalar;
  }

  std::string_view Key() const { return key_.View(); }

  // Set by the machine before the object is handed out.
  TreeMachine<Sink>* m_;
  int depth_;
  bool isElement_;
  NodeState state_;
  // The member's key, kept until the value is placed.
  HeldKey key_;
};

// Sink requirements: BeginMember(key) -> bool (false on a duplicate key),
// BeginElement(), BeginObject(), EndObject(), BeginArray(), EndArray(),
// Clear(), the scalar emitters, and kTypeNameOnObject (whether a type name
// written on a node that already holds an object adds "@type" to it).
template <class Sink>
class TreeMachine {
public:
  TreeMachine() {
    Init(root_, 0, false, {});
    current_.push_back(&root_);
    currentCount_ = 1;
  }
  TreeMachine(const TreeMachine&) = delete;
  TreeMachine& operator=(const TreeMachine&) = delete;

  IDataWriter& Root() { return root_; }
  NodeState RootState() const { return root_.state_; }
  bool HasValue() const { return root_.state_ != NodeState::None; }
  // Open containers, innermost last, for a sink that renders them closed.
  std::size_t OpenCount() const { return open_.size(); }
  bool OpenIsArray(std::size_t i) const { return open_[i].IsArray; }

  void Reset() {
    CloseAll();
    sink.Clear();
    open_.clear();
    Init(root_, 0, false, {});
    nodes_.Reset();
    arrays_.Reset();
    longKeys_.clear();
    current_[0] = &root_;
    currentCount_ = 1;
    arraysCount_ = 0;
  }
  // Closes every open container (the document is complete).
  void CloseAll() { CloseWhile([](const Open&) { return true; }); }

  Sink sink;

private:
  friend class TreeNodeWriter<Sink>;
  friend class TreeArrayWriter<Sink>;
  using NodeW = TreeNodeWriter<Sink>;

  struct Open {
    bool IsArray;
    int OwnerDepth;
  };

  void Init(NodeW& n, int depth, bool isElement, std::string_view key) {
    n.m_ = this;
    n.depth_ = depth;
    n.isElement_ = isElement;
    n.state_ = NodeState::None;
    n.key_.Set(key, longKeys_);
  }

  // A writer object not handed out before in this document becomes the
  // current one at its depth; the deeper ones are no longer current.
  NodeW& Child(int depth, bool isElement, std::string_view key) {
    NodeW& n = nodes_.Make();
    Init(n, depth, isElement, key);
    const auto d = static_cast<std::size_t>(depth);
    if (current_.size() <= d) current_.resize(d + 1);
    current_[d] = &n;
    currentCount_ = d + 1;
    arraysCount_ = std::min(arraysCount_, d);
    return n;
  }

  void CheckCurrent(const NodeW& n) const {
    const auto d = static_cast<std::size_t>(n.depth_);
    if (d >= currentCount_ || current_[d] != &n) [[unlikely]] throw InvalidOperationException();
  }

  template <class P>
  void CloseWhile(P pred) {
    while (!open_.empty() && pred(open_.back())) {
      if (open_.back().IsArray) sink.EndArray();
      else sink.EndObject();
      open_.pop_back();
    }
  }

  // Readies the sink for the value of n: replaces the document at the root,
  // else a member of the parent object or an element of the parent array.
  void Place(NodeW& n) {
    const int d = n.depth_;
    CloseWhile([d](const Open& o) { return o.OwnerDepth >= d; });
    if (d == 0) {
      sink.Clear();
      open_.clear();
      return;
    }
    if (open_.empty() || open_.back().OwnerDepth != d - 1 || open_.back().IsArray != n.isElement_)
      throw InvalidOperationException();
    if (n.isElement_) {
      sink.BeginElement();
    } else if (!sink.BeginMember(n.Key())) {
      throw DuplicateKeyException();
    }
  }

  // Makes n an object (when it has no value yet) and closes its children.
  bool EnsureObject(NodeW& n) {
    const int d = n.depth_;
    if (n.state_ == NodeState::None) {
      Place(n);
      sink.BeginObject();
      open_.push_back(Open{false, d});
      n.state_ = NodeState::Object;
      return true;
    }
    if (n.state_ != NodeState::Object) return false;
    CloseWhile([d](const Open& o) { return o.OwnerDepth > d || (o.OwnerDepth == d && o.IsArray); });
    if (open_.empty() || open_.back().OwnerDepth != d || open_.back().IsArray) throw InvalidOperationException();
    return true;
  }

  IDataWriter& Node(NodeW& n, std::string_view name) {
    CheckCurrent(n);
    if (!EnsureObject(n)) return EmptyDataWriter::Empty();
    // EnsureObject closed n's arrays: their writers are done.
    arraysCount_ = std::min(arraysCount_, static_cast<std::size_t>(n.depth_));
    return Child(n.depth_ + 1, false, name);
  }

  IDataArrayWriter& Nodes(NodeW& n, std::string_view name) {
    CheckCurrent(n);
    if (!EnsureObject(n)) return EmptyDataArrayWriter::Empty();
    auto& a = arrays_.Make(this, n.depth_);
    a.key_.Set(name, longKeys_);
    if (!sink.BeginMember(a.key_.View())) throw DuplicateKeyException();
    sink.BeginArray();
    open_.push_back(Open{true, n.depth_});
    // The array belongs to n: n's earlier children and arrays are done.
    const auto d = static_cast<std::size_t>(n.depth_);
    currentCount_ = d + 1;
    if (currentArrays_.size() <= d) currentArrays_.resize(d + 1);
    currentArrays_[d] = &a;
    arraysCount_ = d + 1;
    return a;
  }

  IDataWriter& Item(TreeArrayWriter<Sink>& a) {
    const int depth = a.depth_;
    const auto d = static_cast<std::size_t>(depth);
    if (d >= arraysCount_ || currentArrays_[d] != &a) [[unlikely]] throw InvalidOperationException();
    CloseWhile([depth](const Open& o) { return o.OwnerDepth > depth; });
    if (open_.empty() || open_.back().OwnerDepth != depth || !open_.back().IsArray) throw InvalidOperationException();
    return Child(depth + 1, true, {});
  }

  void TypeName(NodeW& n, TextArg typeName) {
    if (n.state_ == NodeState::None) {
      EnsureObject(n);
    } else if (!Sink::kTypeNameOnObject) {
      return;
    } else if (n.state_ != NodeState::Object) {
      // A scalar or null node becomes a new object, set on the parent again.
      n.state_ = NodeState::None;
      EnsureObject(n);
    } else {
      EnsureObject(n);
    }
    if (!sink.BeginMember("@type")) throw DuplicateKeyException();
    sink.String(typeName);
  }

  // The writer objects handed out in this document, kept in place until the
  // next Reset (a stale one must still be told from the current one).
  NodeW root_;
  NodeArena<NodeW> nodes_;
  NodeArena<TreeArrayWriter<Sink>> arrays_;
  std::deque<std::string> longKeys_;
  // The current writer and array writer at each depth, up to the counts;
  // entries past them are no longer current.
  std::vector<const NodeW*> current_;
  std::size_t currentCount_ = 0;
  std::vector<const TreeArrayWriter<Sink>*> currentArrays_;
  std::size_t arraysCount_ = 0;
  std::vector<Open> open_;
};

}  // namespace Vessa::Internal
