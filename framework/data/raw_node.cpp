/*
 * Keeps a mutable tree of named nodes and serves it through the node reader interface. Edits keep
 * the child list and the parent links in step and raise a version counter, which the lazy
 * sequences remember and check at each step. Attributes pair an ordered vector with a map from
 * name to position, and both must change together. Reading and cloning build a detached copy with
 * an explicit stack and then move its content in, so the source may overlap the node being filled.
 */
#include "framework/data/raw_node.h"

#include <utility>

#include "framework/foundation/errors.h"
#include "framework/types/node_writer.h"

namespace Vessa::NodeQuery {

VESSA_DEFINE_TYPE(RawNode, "Vessa.NodeQuery.RawNode", nullptr)

namespace {

using Collections::Enumerable;
using ReaderPtr = std::shared_ptr<INodeReader>;

}  // namespace

// Trees can be deep (they are read from outside data), so destruction, copy,
// comparison and clearing walk with an explicit stack instead of recursing.
RawNode::~RawNode() {
  // Parent links do not own, so they must be cleared before this node goes away: a child that is
  // also held elsewhere would otherwise point at a destroyed parent.
  if (!children_) return;
  ChildList pending = std::move(*children_);
  children_.reset();
  for (const auto& c : pending) {
    if (c && c->parent_ == this) c->parent_ = nullptr;
  }
  while (!pending.empty()) {
    std::shared_ptr<RawNode> node = std::move(pending.back());
    pending.pop_back();
    // A count of 1 means this local pointer is the last owner. Its children move to the stack
    // first, so when it is destroyed its own destructor finds no list and returns at once; a chain
    // of 100000 nodes then needs no nested destructor calls. A node that is held elsewhere keeps
    // its subtree.
    if (node && node.use_count() == 1 && node->children_) {
      for (auto& c : *node->children_) {
        if (c && c->parent_ == node.get()) c->parent_ = nullptr;
        pending.push_back(std::move(c));
      }
      node->children_.reset();
    }
  }
}

void RawNode::ThrowModified() { throw InvalidOperationException(std::string(ErrorMessages::CollectionModified)); }

// Gives null for a node that no shared pointer owns. The sequences store the result just to hold a
// reference and do their walking through the raw `self`.
std::shared_ptr<const RawNode> RawNode::KeepAlive() const {
  // A node owned by a shared pointer stays alive while a sequence over it is
  // walked; one on the stack must outlive its sequences, like any view.
  return std::static_pointer_cast<const RawNode>(weak_from_this().lock());
}

std::shared_ptr<RawNode> RawNode::FromReader(const std::shared_ptr<INodeReader>& reader) {
  auto node = std::make_shared<RawNode>();
  if (reader) node->Read(reader);
  return node;
}

std::string RawNode::ToString() const {
  if (!IsNullOrEmpty(NodeName_)) return *NodeName_;
  return std::string(StaticType().FullName());
}

std::int32_t RawNode::ChildCount() const { return children_ ? static_cast<std::int32_t>(children_->size()) : 0; }

std::int32_t RawNode::AttributeCount() const {
  return attributes_ ? static_cast<std::int32_t>(attributes_->Items.size()) : 0;
}

// Never gives null: an index outside the list yields the shared empty reader, so calls can be
// chained.
std::shared_ptr<INodeReader> RawNode::Node(std::int32_t index) const {
  if (auto child = Item(index)) return child;
  return EmptyNodeReader::Empty();
}

// The first child with an equal name wins. A null name matches a child whose name is null.
std::shared_ptr<INodeReader> RawNode::Node(const NullableString& name) const {
  if (children_) {
    for (const auto& c : *children_) {
      if (c->NodeName_ == name) return c;
    }
  }
  return EmptyNodeReader::Empty();
}

Enumerable<ReaderPtr> RawNode::Nodes(const NullableString& name) const {
  // Absence is judged at the time of the call: the empty sequence returned here does not pick up
  // children added later.
  if (!children_) return {};
  return Enumerable<ReaderPtr>::Generate([keep = KeepAlive(), self = this, name]() {
    // The cursor borrows `name` by reference and relies on `keep`, both held by the outer closure,
    // so that closure must outlive it. `current` gives the converted pointer a place to live,
    // since the list holds RawNode pointers and the caller gets the address of a reader pointer;
    // the next match overwrites it.
    return [self, &name, version = self->childVersion_, i = std::size_t{0}, current = ReaderPtr()]() mutable
           -> const ReaderPtr* {
      if (self->childVersion_ != version) ThrowModified();
      if (!self->children_) return nullptr;
      const ChildList& list = *self->children_;
      while (i < list.size()) {
        const auto& c = list[i++];
        if (c->NodeName_ == name) {
          current = c;
          return &current;
        }
      }
      return nullptr;
    };
  });
}

Enumerable<ReaderPtr> RawNode::Nodes() const {
  if (!children_) return {};
  return Enumerable<ReaderPtr>::Generate([keep = KeepAlive(), self = this]() {
    return [self, version = self->childVersion_, i = std::size_t{0}, current = ReaderPtr()]() mutable
           -> const ReaderPtr* {
      // The version is compared before the list is looked at. Removing the last child makes the
      // list absent, and without this order the walk would end quietly instead of failing.
      if (self->childVersion_ != version) ThrowModified();
      if (!self->children_ || i >= self->children_->size()) return nullptr;
      current = (*self->children_)[i++];
      return &current;
    };
  });
}

Enumerable<NullableString> RawNode::NodeNames() const {
  if (!children_) return {};
  return Enumerable<NullableString>::Generate([keep = KeepAlive(), self = this]() {
    return [self, version = self->childVersion_, i = std::size_t{0}]() mutable -> const NullableString* {
      if (self->childVersion_ != version) ThrowModified();
      if (!self->children_ || i >= self->children_->size()) return nullptr;
      // Points straight at the child's own name. Renaming a child does not raise the version, so a
      // walk goes on and shows the new name.
      return &(*self->children_)[i++]->NodeName_;
    };
  });
}

Enumerable<NodeAttribute> RawNode::Attributes() const {
  if (!attributes_) return {};
  return Enumerable<NodeAttribute>::Generate([keep = KeepAlive(), self = this]() {
    return [self, version = self->attributeVersion_, i = std::size_t{0}]() mutable -> const NodeAttribute* {
      // Giving an existing attribute a new value raises the version too, so even that ends a
      // running walk with an error.
      if (self->attributeVersion_ != version) ThrowModified();
      if (!self->attributes_ || i >= self->attributes_->Items.size()) return nullptr;
      return &self->attributes_->Items[i++];
    };
  });
}

// A null result can mean a null name, a missing attribute or one stored with a null value.
NullableString RawNode::GetAttribute(const NullableString& name) const {
  if (!attributes_ || !name) return std::nullopt;
  const auto it = attributes_->Index.find(name);
  if (it == attributes_->Index.end()) return std::nullopt;
  return attributes_->Items[it->second].Value;
}

std::shared_ptr<RawNode> RawNode::Item(std::int32_t index) const {
  if (!children_ || index < 0 || static_cast<std::size_t>(index) >= children_->size()) return nullptr;
  return (*children_)[static_cast<std::size_t>(index)];
}

// A node that became its own ancestor would make every walk of the tree
// endless; the parent links tell the ancestors.
void RawNode::CheckNotAncestor(const RawNode& node) const {
  // A node without children is nobody's ancestor; new nodes need no walk.
  if (node.ChildCount() == 0 && &node != this) return;
  // The walk starts at this node and climbs to the root. With A above B above C, adding A to C
  // visits C, B and A and throws there. A leaf offered to itself fails on the first step.
  for (const RawNode* p = this; p != nullptr; p = p->parent_) {
    if (p == &node) throw ArgumentException("A node cannot be added below itself.", "node");
  }
}

void RawNode::SetItem(std::int32_t index, const std::shared_ptr<RawNode>& value) {
  if (!value) throw ArgumentNullException("value");
  CheckNotAncestor(*value);
  // Putting a child back at its own position changes nothing (taking it out
  // first would shift its later siblings and drop the next one).
  if (value->parent_ == this && children_ && index >= 0 && static_cast<std::size_t>(index) < children_->size() &&
      (*children_)[static_cast<std::size_t>(index)] == value) {
    return;
  }
  // When the value already sits in this list, its removal shifts the later siblings before `index`
  // is applied. Moving a to 2 in [a, b, c] leaves [b, c], the loop below appends an "Item" at 2,
  // and a replaces it: [b, c, a].
  if (value->parent_ != nullptr) value->parent_->RemoveNode(value);
  // The removal above may have taken this node's last child and made the list absent, so the list
  // is created after it.
  if (!children_) children_.emplace();
  if (index < 0) throw ArgumentOutOfRangeException("index");
  while (children_->size() <= static_cast<std::size_t>(index)) AddNode(std::make_shared<RawNode>("Item"));
  auto& slot = (*children_)[static_cast<std::size_t>(index)];
  // The link is cleared only if it points here, because a displaced child may belong to another
  // parent by its link.
  if (slot->parent_ == this) slot->parent_ = nullptr;
  slot = value;
  value->parent_ = this;
  TouchChildren();
}

void RawNode::AddNode(const std::shared_ptr<RawNode>& node) {
  if (!node) throw ArgumentNullException("node");
  // Returns before any change, so sequences being walked stay valid.
  if (node->parent_ == this) return;
  // Checked before the node leaves its former parent, so a refused node stays where it was.
  CheckNotAncestor(*node);
  if (node->parent_ != nullptr) node->parent_->RemoveNode(node);
  node->parent_ = this;
  if (!children_) children_.emplace();
  children_->push_back(node);
  TouchChildren();
}

std::shared_ptr<RawNode> RawNode::AddNode(NullableString nodeName) {
  auto node = std::make_shared<RawNode>(std::move(nodeName));
  AddNode(node);
  return node;
}

// Takes out the first entry that is the same object; a different node with equal content is not
// touched. Returns false, with no version change, when there is none.
bool RawNode::RemoveNode(const std::shared_ptr<RawNode>& node) {
  if (!children_ || !node) return false;
  for (auto it = children_->begin(); it != children_->end(); ++it) {
    if (*it != node) continue;
    if (node->parent_ == this) node->parent_ = nullptr;
    children_->erase(it);
    if (children_->empty()) children_.reset();
    TouchChildren();
    return true;
  }
  return false;
}

std::int32_t RawNode::RemoveAll(const NullableString& nodeName) {
  if (!children_) return 0;
  std::int32_t removed = 0;
  // Walks from the end so that an erase moves only positions already visited. Removing x from [x,
  // y, x] erases 2, keeps 1, erases 0 and returns 2. Testing before the decrement lets the
  // unsigned counter stop at zero.
  for (std::size_t i = children_->size(); i-- > 0;) {
    auto& c = (*children_)[i];
    if (c->NodeName_ != nodeName) continue;
    if (c->parent_ == this) c->parent_ = nullptr;
    children_->erase(children_->begin() + static_cast<std::ptrdiff_t>(i));
    ++removed;
  }
  if (removed > 0) TouchChildren();
  return removed;
}

// Accepts an empty name, which SetAttribute ignores. Read calls this directly, so an empty name
// shown by a reader is kept, while a null one throws.
void RawNode::StoreAttribute(const NullableString& name, const NullableString& value) {
  // The map takes any name but null, as the platform's dictionary does.
  if (!name) throw ArgumentNullException("key");
  if (!attributes_) attributes_.emplace();
  // The position offered is the current size, exactly where the push below puts a new item. A
  // known name keeps its old position and just gets the new value.
  auto [it, added] = attributes_->Index.try_emplace(name, attributes_->Items.size());
  if (added) attributes_->Items.push_back(NodeAttribute{name, value});
  else attributes_->Items[it->second].Value = value;
  TouchAttributes();
}

void RawNode::SetAttribute(const NullableString& name, const NullableString& value) {
  if (IsNullOrEmpty(name)) return;
  StoreAttribute(name, value);
}

void RawNode::SetAttribute(const NullableString& name, const Boxed& objectToString) {
  if (objectToString.IsNull()) {
    UnsetAttribute(name);
    return;
  }
  SetAttribute(name, NodeValueText(objectToString));
}

void RawNode::UnsetAttribute(const NullableString& name) {
  if (IsNullOrEmpty(name) || !attributes_) return;
  const auto it = attributes_->Index.find(name);
  if (it == attributes_->Index.end()) return;
  // The position is copied out because erasing the map entry invalidates the iterator.
  const std::size_t pos = it->second;
  attributes_->Index.erase(it);
  attributes_->Items.erase(attributes_->Items.begin() + static_cast<std::ptrdiff_t>(pos));
  // Items after the gap moved down by one, so their positions are written again. Removing a from
  // a, b, c turns b from 1 to 0 and c from 2 to 1; stale positions would make lookups read the
  // wrong value.
  for (std::size_t i = pos; i < attributes_->Items.size(); ++i) attributes_->Index[attributes_->Items[i].Name] = i;
  if (attributes_->Items.empty()) attributes_.reset();
  TouchAttributes();
}

void RawNode::Clear() {
  ChildList pending;
  // Empties one node and hands its children to the stack, where the loop below empties them in
  // turn. This reaches nodes that are held elsewhere too, unlike the destructor, which leaves
  // those intact.
  const auto detach = [&pending](RawNode& node) {
    if (node.children_) {
      for (auto& c : *node.children_) {
        if (c->parent_ == &node) c->parent_ = nullptr;
        pending.push_back(std::move(c));
      }
      node.children_.reset();
      node.TouchChildren();
    }
    if (node.attributes_) {
      node.attributes_.reset();
      node.TouchAttributes();
    }
  };
  detach(*this);
  while (!pending.empty()) {
    std::shared_ptr<RawNode> node = std::move(pending.back());
    pending.pop_back();
    detach(*node);
  }
}

void RawNode::Read(const std::shared_ptr<INodeReader>& reader) {
  if (!reader) throw ArgumentNullException("reader");
  // Happens before the reader is consulted: if the reader throws midway, the children and
  // attributes are already gone, while the old name and value remain.
  Clear();
  // The copy is built apart and moved in at the end, so a reader that shows
  // this very tree sees it as it was after the Clear and the walk ends.
  RawNode copy;
  struct Step {
    RawNode* Target;
    ReaderPtr Source;
  };
  std::vector<Step> pending{{&copy, reader}};
  std::vector<Step> children;
  while (!pending.empty()) {
    Step step = std::move(pending.back());
    pending.pop_back();
    RawNode& target = *step.Target;
    target.NodeName_ = step.Source->NodeName();
    target.NodeValue_ = step.Source->NodeValue();
    for (const auto& a : step.Source->Attributes()) target.StoreAttribute(a.Name, a.Value);
    children.clear();
    // Children are gathered before any of them is visited. The raw Target pointers stay valid
    // because the child list owns each node through a shared pointer, so growth of the vector does
    // not move the nodes.
    for (const auto& childReader : step.Source->Nodes()) {
      if (!target.children_) target.children_.emplace();
      auto child = std::make_shared<RawNode>(childReader->NodeName());
      target.children_->push_back(child);
      children.push_back({child.get(), childReader});
    }
    // Pushed in reverse so that the first child is popped first and the source is read in document
    // order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(std::move(*it));
  }
  NodeName_ = std::move(copy.NodeName_);
  NodeValue_ = std::move(copy.NodeValue_);
  children_ = std::move(copy.children_);
  attributes_ = std::move(copy.attributes_);
  // An optional that was moved from still counts as present, so it is reset explicitly.
  copy.children_.reset();
  copy.attributes_.reset();
  TouchChildren();
  TouchAttributes();
}

// The caller must keep `other` alive, since clearing the children can drop the subtree that holds
// it, and must not pass this node itself, whose children and attributes would be cleared before
// they are copied.
void RawNode::CopyFrom(const RawNode& other) {
  // The children that leave the list lose their link to this node: a child
  // that kept it could never be added back (AddNode would take it for one
  // already here).
  if (children_) {
    for (const auto& c : *children_) {
      if (c->parent_ == this) c->parent_ = nullptr;
    }
    // Cleared, not reset: a list that was present stays present even when `other` has no children.
    children_->clear();
    TouchChildren();
  }
  if (attributes_) {
    attributes_->Items.clear();
    attributes_->Index.clear();
    TouchAttributes();
  }
  // Copy `other` apart first: it may be a part of this tree.
  RawNode copy(other.NodeName_, other.NodeValue_);
  struct Step {
    RawNode* Target;
    const RawNode* Source;
  };
  std::vector<Step> pending{{&copy, &other}};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    RawNode& target = *step.Target;
    const RawNode& source = *step.Source;
    // The whole structure is copied at once; the positions in the index stay right because the
    // items keep their order.
    if (source.attributes_ && !source.attributes_->Items.empty()) target.attributes_ = source.attributes_;
    // A source list that is present but empty is not carried over, so that node's copy has an
    // absent list.
    if (source.children_ && !source.children_->empty()) {
      target.children_.emplace();
      target.children_->reserve(source.children_->size());
      for (const auto& c : *source.children_) {
        target.children_->push_back(std::make_shared<RawNode>(c->NodeName_, c->NodeValue_));
      }
      for (std::size_t i = source.children_->size(); i-- > 0;) {
        pending.push_back({(*target.children_)[i].get(), (*source.children_)[i].get()});
      }
    }
  }
  NodeName_ = std::move(copy.NodeName_);
  NodeValue_ = std::move(copy.NodeValue_);
  if (copy.children_) {
    if (!children_) children_.emplace();
    *children_ = std::move(*copy.children_);
    copy.children_.reset();
    TouchChildren();
  }
  if (copy.attributes_) {
    if (!attributes_) attributes_.emplace();
    *attributes_ = std::move(*copy.attributes_);
    copy.attributes_.reset();
    TouchAttributes();
  }
}

void RawNode::ClonePropertyFrom(const std::shared_ptr<const RawNode>& other) {
  // Equal content returns early, which leaves the versions alone and lets running walks continue.
  // It also covers `other` being this very node, which CopyFrom could not handle.
  if (!other || Equals(other.get())) return;
  CopyFrom(*other);
}

std::shared_ptr<RawNode> RawNode::Clone() const {
  auto copy = std::make_shared<RawNode>();
  // A node equal to a new one needs no copying. The clone starts without a parent, wherever this
  // node hangs.
  if (!copy->Equals(this)) copy->CopyFrom(*this);
  return copy;
}

bool RawNode::Equals(const RawNode* other) const {
  if (other == nullptr) return false;
  std::vector<std::pair<const RawNode*, const RawNode*>> pending{{this, other}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    // The same object on both sides is equal by definition, so a shared subtree is not walked.
    if (a == b) continue;
    if (a->NodeName_ != b->NodeName_ || a->NodeValue_ != b->NodeValue_) return false;
    if (a->children_.has_value() != b->children_.has_value()) return false;
    if (a->children_) {
      if (a->children_->size() != b->children_->size()) return false;
      for (std::size_t i = a->children_->size(); i-- > 0;) {
        // Pairs go on the stack last to first, so the first children are compared first.
        pending.emplace_back((*a->children_)[i].get(), (*b->children_)[i].get());
      }
    }
    if (a->attributes_.has_value() != b->attributes_.has_value()) return false;
    if (!a->attributes_) continue;
    if (a->attributes_->Items.size() != b->attributes_->Items.size()) return false;
    // Looked up by name, so order does not count: a=1, b=2 equals b=2, a=1.
    for (const auto& attr : a->attributes_->Items) {
      const auto it = b->attributes_->Index.find(attr.Name);
      const NullableString other = it == b->attributes_->Index.end() ? std::nullopt : b->attributes_->Items[it->second].Value;
      if (attr.Value != other) return false;
    }
  }
  return true;
}

}  // namespace Vessa::NodeQuery
