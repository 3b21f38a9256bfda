/*
 * Keeps one cursor, current_, on the node being written: values and attributes go to that node,
 * and AddElement moves the cursor to a new child while the caller's action runs, then back.
 */
#include "framework/data/raw_node_writer.h"

#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa::NodeQuery {

RawNodeWriter::RawNodeWriter(NullableString rootName) : current_(std::make_shared<RawNode>(std::move(rootName))) {}

RawNodeWriter::RawNodeWriter(std::shared_ptr<RawNode> rootNode) : current_(std::move(rootNode)) {
  if (!current_) throw ArgumentNullException("rootNode");
}

void RawNodeWriter::AddElement(const NullableString& name, const Action& action) {
  auto element = current_->AddNode(name);
  auto former = std::exchange(current_, std::move(element));
  // The destructor puts the parent back on a normal return and on a throw alike, so a failing
  // action cannot leave later writes landing in the child.
  struct Restore {
    std::shared_ptr<RawNode>& Current;
    std::shared_ptr<RawNode>& Former;
    ~Restore() { Current = std::move(Former); }
  } restore{current_, former};
  if (!action) throw ArgumentNullException("action");
  action(*this);
}

void RawNodeWriter::SetValue(const NullableString& value) { current_->SetNodeValue(value); }

void RawNodeWriter::SetAttribute(const NullableString& name, const Boxed& valueToString) {
  current_->SetAttribute(name, valueToString);
}

}  // namespace Vessa::NodeQuery
