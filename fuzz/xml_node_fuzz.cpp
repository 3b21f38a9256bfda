// libFuzzer target: the XML node reader on arbitrary bytes, at any depth.
// Nothing may crash, and a tree read from XML, written back through the XML
// node writer and read again is the same tree (names the writer refuses
// aside, trees deeper than the copy's limit, which it refuses, and carriage
// returns in text, which XML reads back as line feeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/data/raw_node.h"
#include "framework/data/xml_node_reader.h"
#include "framework/data/xml_node_writer.h"

namespace {

using namespace Vessa::NodeQuery;

// Whether a text value cannot come back from a written copy: a carriage
// return (line ends are normalised) or a text of white space only (written
// as itself, which a parse does not keep).
bool HasTextAParseDoesNotKeep(const RawNode& root) {
  std::vector<const RawNode*> pending{&root};
  while (!pending.empty()) {
    const RawNode* node = pending.back();
    pending.pop_back();
    if (const auto& value = node->Value()) {
      if (value->find('\r') != std::string::npos) return true;
      if (!value->empty() && value->find_first_not_of(" \t\n") == std::string::npos) return true;
    }
    for (std::int32_t i = 0; i < node->ChildCount(); ++i) pending.push_back(node->Item(i).get());
  }
  return false;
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
  if (HasTextAParseDoesNotKeep(*tree)) return 0;
  std::string written;
  try {
    XmlNodeWriter writer(tree->NodeName(), true);
    NodeReaderExtensions::WriteTo(*tree, writer, -1);
    written = writer.ToString();
  } catch (const Vessa::ArgumentException&) {
    return 0;  // a name that is not an XML name cannot be written
  } catch (const Vessa::DataException&) {
    return 0;  // a tree deeper than the copy's limit
  }
  const auto back = RawNode::FromReader(XmlNodeReader::FromXml(written, false));
  if (!back->Equals(tree)) __builtin_trap();
  return 0;
}
