#pragma once
// Builds a RawNode tree through the INodeWriter interface.
#include <memory>

#include "framework/types/node_writer.h"
#include "framework/data/raw_node.h"

namespace Vessa::NodeQuery {

class RawNodeWriter final : public INodeWriter {
public:
  explicit RawNodeWriter(NullableString rootName);
  explicit RawNodeWriter(const char* rootName) : RawNodeWriter(rootName ? NullableString(rootName) : std::nullopt) {}
  // Writes into `rootNode`; null is refused.
  explicit RawNodeWriter(std::shared_ptr<RawNode> rootNode);

  // The node being written: outside any running AddElement, the root.
  const std::shared_ptr<RawNode>& Result() const { return current_; }

  void AddElement(const NullableString& name, const Action& action) override;
  void SetValue(const NullableString& value) override;
  // Null removes the attribute; anything else stores its text form.
  void SetAttribute(const NullableString& name, const Boxed& valueToString) override;

private:
  std::shared_ptr<RawNode> current_;
};

}  // namespace Vessa::NodeQuery
