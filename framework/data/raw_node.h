#pragma once
// RawNode: the in-memory node tree. A node owns its children (shared
// pointers) and its attributes; the parent link never owns.
//
// The child list and the attribute map are each absent or present: both start
// absent, the first child or attribute creates them, RemoveNode of the last
// child and UnsetAttribute of the last attribute make them absent again, and
// Clear makes both absent. RemoveAll and ClonePropertyFrom can leave a list
// or map that is present but empty. Only node equality tells the two apart.
//
// Children made by Read and ClonePropertyFrom carry no parent link, so such a
// node may be appended to a second parent while the first still holds it.
//
// Sequences over children and attributes are live views: changing the node
// while one is walked fails the walk with CollectionModified.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/types/node_reader.h"

namespace Vessa::NodeQuery {

class RawNode final : public RootObject, public INodeReader {
public:
  VESSA_DECLARE_TYPE()

  RawNode() = default;
  explicit RawNode(NullableString nodeName) : NodeName_(std::move(nodeName)) {}
  RawNode(NullableString nodeName, NullableString nodeValue)
      : NodeName_(std::move(nodeName)), NodeValue_(std::move(nodeValue)) {}
  RawNode(const RawNode&) = delete;
  RawNode& operator=(const RawNode&) = delete;
  ~RawNode() override;

  // A new node filled by Read(reader); a null reader gives a new empty node.
  static std::shared_ptr<RawNode> FromReader(const std::shared_ptr<INodeReader>& reader);

  RawNode* Parent() const { return parent_; }
  void SetNodeName(NullableString name) { NodeName_ = std::move(name); }
  void SetNodeValue(NullableString value) { NodeValue_ = std::move(value); }

  // INodeReader.
  std::string ToString() const override;
  bool Exist() const override { return true; }
  NullableString NodeName() const override { return NodeName_; }
  std::int32_t ChildCount() const override;
  NullableString NodeValue() const override { return NodeValue_; }
  std::shared_ptr<INodeReader> Node(std::int32_t index) const override;
  std::shared_ptr<INodeReader> Node(const NullableString& name) const override;
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes(const NullableString& name) const override;
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes() const override;
  Collections::Enumerable<NullableString> NodeNames() const override;
  Collections::Enumerable<NodeAttribute> Attributes() const override;
  NullableString GetAttribute(const NullableString& name) const override;
  using INodeReader::Node;
  using INodeReader::Nodes;

  // The name and value without a copy.
  const NullableString& Name() const { return NodeName_; }
  const NullableString& Value() const { return NodeValue_; }

  std::int32_t AttributeCount() const;
  bool HasChildList() const { return children_.has_value(); }
  bool HasAttributeMap() const { return attributes_.has_value(); }

  // The child at `index`, or null outside 0 .. ChildCount - 1.
  std::shared_ptr<RawNode> Item(std::int32_t index) const;
  // Places `value` at `index`, filling missing positions with new nodes
  // named "Item"; the node that was there leaves the list.
  void SetItem(std::int32_t index, const std::shared_ptr<RawNode>& value);

  // Appends `node` as the last child (taking it from its former parent); a
  // child of this node already keeps its position.
  void AddNode(const std::shared_ptr<RawNode>& node);
  std::shared_ptr<RawNode> AddNode(NullableString nodeName);
  // Takes this very node (by identity) out of the child list.
  bool RemoveNode(const std::shared_ptr<RawNode>& node);
  // Removes every child named `nodeName`; the list stays present.
  std::int32_t RemoveAll(const NullableString& nodeName);

  // A null or empty name is ignored; a null value is stored as null.
  void SetAttribute(const NullableString& name, const NullableString& value);
  void SetAttribute(const char* name, const char* value) {
    SetAttribute(name ? NullableString(name) : std::nullopt, value ? NullableString(value) : std::nullopt);
  }
  void SetAttribute(const NullableString& name, const std::string& value) {
    SetAttribute(name, NullableString(value));
  }
  // From any value: null removes the attribute, anything else stores its text form.
  void SetAttribute(const NullableString& name, const Boxed& objectToString);
  void UnsetAttribute(const NullableString& name);

  // Drops all children (emptying each child's subtree) and all attributes;
  // name and value stay.
  void Clear();
  // Replaces this node's content with a copy of what `reader` shows.
  void Read(const std::shared_ptr<INodeReader>& reader);
  // Replaces this node's content with a deep copy of `other`.
  void ClonePropertyFrom(const std::shared_ptr<const RawNode>& other);
  std::shared_ptr<RawNode> Clone() const;

  // Node equality: names, values, children pairwise in order, attributes as
  // a set; an absent list or map differs from a present empty one.
  bool Equals(const RawNode* other) const;
  bool Equals(const std::shared_ptr<const RawNode>& other) const { return Equals(other.get()); }

private:
  // Attributes in the order their names were first set, with an index by
  // name so that large attribute sets (read from outside data) stay linear.
  struct AttributeList {
    std::vector<NodeAttribute> Items;
    std::map<NullableString, std::size_t> Index;
  };
  using ChildList = std::vector<std::shared_ptr<RawNode>>;

  void CopyFrom(const RawNode& other);
  void CheckNotAncestor(const RawNode& node) const;
  void StoreAttribute(const NullableString& name, const NullableString& value);
  void TouchChildren() { ++childVersion_; }
  void TouchAttributes() { ++attributeVersion_; }
  void DetachChildren();
  std::shared_ptr<const RawNode> KeepAlive() const;
  [[noreturn]] static void ThrowModified();

  RawNode* parent_ = nullptr;
  NullableString NodeName_;
  NullableString NodeValue_;
  std::optional<ChildList> children_;
  std::optional<AttributeList> attributes_;
  std::uint64_t childVersion_ = 0;
  std::uint64_t attributeVersion_ = 0;
};

}  // namespace Vessa::NodeQuery
