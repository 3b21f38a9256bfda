// libFuzzer target: the XML node reader on arbitrary bytes. Nothing may
// crash, and a tree read from XML, written back through the XML node writer
// and read again is the same tree (names the writer refuses aside, and
// carriage returns in text, which XML reads back as line feeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/node_reading_extensions.h"
#include "framework/types/raw_node.h"
#include "framework/data/xml_node_reader.h"
#include "framework/data/xml_node_writer.h"

namespace {

using namespace Vessa::NodeQuery;

// Copying a tree through the writer nests one call per level.
constexpr int kMaxRoundTripDepth = 200;

// The depth of the tree, or 0 when a text value holds a carriage return.
int Depth(const RawNode& root) {
  int deepest = 0;
  std::vector<std::pair<const RawNode*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (node->Value() && node->Value()->find('\r') != std::string::npos) return 0;
    if (depth > deepest) deepest = depth;
    for (std::int32_t i = 0; i < node->ChildCount(); ++i) pending.emplace_back(node->Item(i).get(), depth + 1);
  }
  return deepest;
}

void Walk(const INodeReader& reader) {
  (void)reader.ToString();
  (void)reader.NodeValue();
  const std::int32_t count = reader.ChildCount();
  for (std::int32_t i = -1; i <= count + 1 && i < 64; ++i) (void)reader.Node(i)->NodeName();
  for (const auto& name : reader.NodeNames()) (void)reader.Node(name)->Exist();
  for (const auto& attribute : reader.Attributes()) (void)reader.GetAttribute(attribute.Name);
  (void)NodeReaderExtensions::GetInt32Attribute(reader, "id", 0);
  (void)NodeReaderExtensions::GetDoubleValue(reader, 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto reader = XmlNodeReader::FromXml(text, true);
  if (!reader->Exist()) return 0;
  Walk(*reader);
  for (const auto& child : reader->Nodes()) Walk(*child);

  const auto tree = RawNode::FromReader(reader);
  const int depth = Depth(*tree);
  if (depth == 0 || depth > kMaxRoundTripDepth) return 0;
  std::string written;
  try {
    XmlNodeWriter writer(tree->NodeName(), true);
    NodeReaderExtensions::WriteTo(*tree, writer, -1);
    written = writer.ToString();
  } catch (const Vessa::ArgumentException&) {
    return 0;  // a name that is not an XML name cannot be written
  }
  const auto back = RawNode::FromReader(XmlNodeReader::FromXml(written, false));
  if (!back->Equals(tree)) __builtin_trap();
  return 0;
}
