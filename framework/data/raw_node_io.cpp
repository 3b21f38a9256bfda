#include "framework/data/raw_node_io.h"

#include <utility>
#include <vector>

#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"

namespace Vessa::NodeQuery {

namespace {

// Writes name, value and attributes; answers the writer of the child list,
// or null when no child list is written.
IDataArrayWriter* WriteHead(IDataWriter& writer, const RawNode& node, bool writeEmptyLists) {
  writer.Node("Name").WriteString(node.Name());
  writer.Node("Value").WriteString(node.Value());
  const std::int32_t attributeCount = node.AttributeCount();
  if (attributeCount > 0 || writeEmptyLists) {
    IDataArrayWriter& list = writer.Nodes("Attributes", attributeCount);
    for (const auto& attribute : node.Attributes()) {
      IDataWriter& item = list.Item();
      item.Node("Name").WriteString(attribute.Name);
      item.Node("Value").WriteString(attribute.Value);
    }
    list.Finish();
  }
  const std::int32_t childCount = node.ChildCount();
  if (childCount > 0 || writeEmptyLists) return &writer.Nodes("ChildNodes", childCount);
  return nullptr;
}

std::shared_ptr<RawNode> ReadHead(IDataReader& reader) {
  // One statement per read: the binary encoding is read in order.
  NullableString name = reader.Node("Name").ReadString();
  NullableString value = reader.Node("Value").ReadString();
  auto node = std::make_shared<RawNode>(std::move(name), std::move(value));
  for (IDataReader* item : reader.Nodes("Attributes")) {
    NullableString attributeName = item->Node("Name").ReadString();
    NullableString attributeValue = item->Node("Value").ReadString();
    node->SetAttribute(attributeName, attributeValue);
  }
  return node;
}

}  // namespace

void WriteRawNode(IDataWriter& writer, const RawNode& node) {
  const bool keyedLists = JsonDataWriter::IsJsonWriter(&writer) || BsonDataWriter::IsBsonWriter(&writer);
  struct Frame {
    const RawNode* Node;
    IDataArrayWriter* Children;
    std::int32_t Next;
  };
  std::vector<Frame> pending{{&node, WriteHead(writer, node, !keyedLists), 0}};
  while (!pending.empty()) {
    Frame& top = pending.back();
    if (top.Children == nullptr) {
      pending.pop_back();
    } else if (top.Next < top.Node->ChildCount()) {
      const RawNode* child = top.Node->Item(top.Next++).get();
      IDataWriter& childWriter = top.Children->Item();
      IDataArrayWriter* grandChildren = WriteHead(childWriter, *child, !keyedLists);
      pending.push_back({child, grandChildren, 0});
    } else {
      top.Children->Finish();
      pending.pop_back();
    }
  }
}

std::shared_ptr<RawNode> ReadRawNode(IDataReader& reader) {
  struct Frame {
    RawNode* Node;
    DataNodes Children;
  };
  auto root = ReadHead(reader);
  std::vector<Frame> pending;
  pending.push_back({root.get(), reader.Nodes("ChildNodes")});
  while (!pending.empty()) {
    IDataReader* next = pending.back().Children.Next();
    if (next == nullptr) {
      pending.pop_back();
      continue;
    }
    auto child = ReadHead(*next);
    pending.back().Node->AddNode(child);
    pending.push_back({child.get(), next->Nodes("ChildNodes")});
  }
  return root;
}

}  // namespace Vessa::NodeQuery
