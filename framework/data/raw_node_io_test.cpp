#include "framework/data/raw_node_io.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"

namespace Vessa::NodeQuery {
namespace {

std::shared_ptr<RawNode> Tree() {
  auto root = std::make_shared<RawNode>("root", "v");
  root->SetAttribute("a", "1");
  root->SetAttribute("n", NullableString());
  auto x = root->AddNode("x");
  x->AddNode(std::make_shared<RawNode>("leaf", "deep"));
  x->SetAttribute("k", "");
  root->AddNode(std::make_shared<RawNode>(std::nullopt, std::nullopt));  // no children, no attributes
  root->AddNode("last")->SetAttribute("z", "26");
  return root;
}

using RoundTrip = std::function<std::shared_ptr<RawNode>(const RawNode&)>;

// The binary and BSON encodings write a null text as the empty one.
std::shared_ptr<RawNode> NullsAsEmpty(const RawNode& tree) {
  auto copy = tree.Clone();
  std::vector<RawNode*> pending{copy.get()};
  while (!pending.empty()) {
    RawNode* node = pending.back();
    pending.pop_back();
    if (!node->Name()) node->SetNodeName(std::string());
    if (!node->Value()) node->SetNodeValue(std::string());
    for (const auto& a : node->Attributes().ToList()) {
      if (!a.Value) node->SetAttribute(a.Name, std::string());
    }
    for (std::int32_t i = 0; i < node->ChildCount(); ++i) pending.push_back(node->Item(i).get());
  }
  return copy;
}

std::shared_ptr<RawNode> ViaBinary(const RawNode& node) {
  BinaryDataWriter writer;
  WriteRawNode(writer, node);
  const auto bytes = writer.ToBytes();
  BinaryDataReader reader(bytes);
  return ReadRawNode(reader);
}

std::shared_ptr<RawNode> ViaJson(const RawNode& node) {
  JsonDataWriter writer;
  WriteRawNode(writer, node);
  auto reader = JsonDataReader::Create(*writer.ToString());
  return ReadRawNode(*reader);
}

std::shared_ptr<RawNode> ViaBson(const RawNode& node) {
  BsonDataWriter writer;
  WriteRawNode(writer, node);
  const auto bytes = writer.ToBytes();
  auto reader = BsonDataReader::LoadBsonDocument(bytes);
  return ReadRawNode(*reader);
}

TEST(RawNodeIoTest, EveryEncodingReadsBackEqual) {
  struct Encoding {
    const char* name;
    RoundTrip roundTrip;
    bool nullsAsEmpty;
  };
  const std::vector<Encoding> encodings = {{"binary", ViaBinary, true}, {"json", ViaJson, false}, {"bson", ViaBson, true}};
  const std::vector<std::shared_ptr<RawNode>> trees = {
      Tree(), std::make_shared<RawNode>("alone"), std::make_shared<RawNode>()};
  for (const auto& [name, roundTrip, nullsAsEmpty] : encodings) {
    for (const auto& tree : trees) {
      auto back = roundTrip(*tree);
      EXPECT_TRUE(back->Equals(nullsAsEmpty ? NullsAsEmpty(*tree) : tree)) << name << " " << tree->ToString();
    }
    // Children read back carry their parent link.
    auto back = roundTrip(*Tree());
    EXPECT_EQ(back->Item(0)->Parent(), back.get()) << name;
  }
}

TEST(RawNodeIoTest, KeyedEncodingsOmitEmptyLists) {
  JsonDataWriter writer;
  WriteRawNode(writer, RawNode("n", "v"));
  const std::string json = *writer.ToString();
  EXPECT_EQ(json.find("Attributes"), std::string::npos) << json;
  EXPECT_EQ(json.find("ChildNodes"), std::string::npos) << json;
}

TEST(RawNodeIoTest, AttributeItemsWithoutANameAreDropped) {
  auto reader = JsonDataReader::Create(
      R"({"Name":"n","Value":null,"Attributes":[{"Name":"","Value":"x"},{"Name":"a","Value":"1"},{"Name":"a","Value":"2"}]})");
  auto node = ReadRawNode(*reader);
  EXPECT_EQ(node->AttributeCount(), 1);
  EXPECT_EQ(node->GetAttribute("a"), "2");
}

TEST(RawNodeIoTest, DeepTreesNeedNoDeepStack) {
  auto root = std::make_shared<RawNode>("d");
  RawNode* tip = root.get();
  for (int i = 0; i < 20000; ++i) tip = tip->AddNode("d").get();
  EXPECT_TRUE(ViaBinary(*root)->Equals(NullsAsEmpty(*root)));
}

}  // namespace
}  // namespace Vessa::NodeQuery
