#pragma once
// The node-state machine shared by the streaming JSON and BSON writers.
//
// The contract's keyed writers are described as building a tree in which
// every value is set on one node and handed to its parent (a member of an
// object, an element of an array). The contract writes each node completely
// before its next sibling, so the tree can be emitted as it is built: a
// node's containers are closed as soon as a shallower node is written again.
// Node writers are pooled per depth, so a child writer is valid until its
// parent's next Node, Nodes or Item call, the contract's own rule for child
// writers. Using one after that is an invalid-operation error, never a write
// into the wrong place.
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

namespace Vessa::Internal {

// The keys of the open objects, to refuse a member added twice under one key
// (the document model's duplicate-key error). A key filter per object
// skips the comparison for nearly every new key.
class OpenKeys {
public:
  void Clear() {
    arena_.clear();
    levels_.clear();
    spans_.clear();
  }
  // False when the innermost object already has the key.
  bool Add(std::string_view key) {
    Level& l = levels_.back();
    if (l.Filter.MayHold(key)) {
      for (std::size_t i = l.FirstSpan; i < spans_.size(); ++i) {
        const auto [at, len] = spans_[i];
        if (len == key.size() && std::memcmp(arena_.data() + at, key.data(), len) == 0) return false;
      }
    }
    l.Filter.Add(key);
    spans_.emplace_back(arena_.size(), key.size());
    arena_.append(key);
    return true;
  }
  void PushLevel() {
    levels_.push_back(Level{arena_.size(), KeyFilter{}, spans_.size()});
  }
  void PopLevel() {
    arena_.resize(levels_.back().Start);
    spans_.resize(levels_.back().FirstSpan);
    levels_.pop_back();
  }

private:
  struct Level {
    std::size_t Start;
    KeyFilter Filter;
    std::size_t FirstSpan;
  };
  std::string arena_;
  std::vector<Level> levels_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

template <class Sink>
class TreeMachine;

enum class NodeState : std::uint8_t { None, Object, Scalar, Null };

template <class Sink>
class TreeArrayWriter final : public IDataArrayWriter {
public:
  IDataWriter& Item() override { return machine_->Item(depth_); }
  void Finish() override {}

private:
  friend class TreeMachine<Sink>;
  TreeMachine<Sink>* machine_ = nullptr;
  int depth_ = 0;
};

template <class Sink>
class TreeNodeWriter final : public IDataWriter {
public:
  IDataWriter& Node(std::string_view name) override { return m_->Node(*this, name); }
  IDataArrayWriter& Nodes(std::string_view name, std::int32_t) override { return m_->Nodes(*this, name); }
  void WriteEmpty(bool empty) override {
    if (empty && state_ == NodeState::None) {
      m_->Place(*this);
      m_->sink.Null();
      state_ = NodeState::Null;
    }
  }
  void WriteTypeName(TextArg typeName) override { m_->TypeName(*this, typeName); }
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
    m_->Place(*this);
    emit();
    state_ = NodeState::Scalar;
  }

  TreeMachine<Sink>* m_ = nullptr;
  int depth_ = 0;
  bool isElement_ = false;
  NodeState state_ = NodeState::None;
  std::string key_;
};

// Sink requirements: BeginMember(key) -> bool (false on a duplicate key),
// BeginElement(), BeginObject(), EndObject(), BeginArray(), EndArray(),
// Clear(), the scalar emitters, and kTypeNameOnObject (whether a type name
// written on a node that already holds an object adds "@type" to it).
template <class Sink>
class TreeMachine {
public:
  TreeMachine() {
    nodes_.emplace_back();
    Init(nodes_[0], 0, false, {});
  }
  TreeMachine(const TreeMachine&) = delete;
  TreeMachine& operator=(const TreeMachine&) = delete;

  IDataWriter& Root() { return nodes_[0]; }
  NodeState RootState() const { return nodes_[0].state_; }
  bool HasValue() const { return nodes_[0].state_ != NodeState::None; }
  // Open containers, innermost last, for a sink that renders them closed.
  std::size_t OpenCount() const { return open_.size(); }
  bool OpenIsArray(std::size_t i) const { return open_[i].IsArray; }

  void Reset() {
    CloseAll();
    sink.Clear();
    open_.clear();
    Init(nodes_[0], 0, false, {});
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
    n.key_.assign(key);
  }

  NodeW& Child(int depth, bool isElement, std::string_view key) {
    if (nodes_.size() <= static_cast<std::size_t>(depth)) nodes_.resize(static_cast<std::size_t>(depth) + 1);
    NodeW& n = nodes_[static_cast<std::size_t>(depth)];
    Init(n, depth, isElement, key);
    return n;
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
    } else if (!sink.BeginMember(n.key_)) {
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
    if (!EnsureObject(n)) return EmptyDataWriter::Empty();
    return Child(n.depth_ + 1, false, name);
  }

  IDataArrayWriter& Nodes(NodeW& n, std::string_view name) {
    if (!EnsureObject(n)) return EmptyDataArrayWriter::Empty();
    if (!sink.BeginMember(name)) throw DuplicateKeyException();
    sink.BeginArray();
    open_.push_back(Open{true, n.depth_});
    const auto d = static_cast<std::size_t>(n.depth_);
    if (arrays_.size() <= d) arrays_.resize(d + 1);
    arrays_[d].machine_ = this;
    arrays_[d].depth_ = n.depth_;
    return arrays_[d];
  }

  IDataWriter& Item(int depth) {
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

  std::deque<NodeW> nodes_;
  std::deque<TreeArrayWriter<Sink>> arrays_;
  std::vector<Open> open_;
};

}  // namespace Vessa::Internal
