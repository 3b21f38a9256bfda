// The node tree's registration and the record rules of its type.
#include "framework/data/raw_node_formatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/data/data_storage.h"
#include "framework/data/raw_node.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"

namespace Vessa::NodeQuery {
namespace {

// Writes `obj` type-tagged in one encoding and reads it back with ReadObject.
struct Encoding {
  const char* Name;
  std::function<Boxed(const Boxed&)> RoundTrip;
};

std::vector<Encoding> Encodings() {
  return {
      {"binary",
       [](const Boxed& obj) {
         BinaryDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto bytes = w.ToBytes();
         BinaryDataReader r(bytes);
         return ObjectType::ReadObject(&r);
       }},
      {"json",
       [](const Boxed& obj) {
         JsonDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto text = w.ToString();
         auto r = JsonDataReader::Create(text.value_or("null"));
         return ObjectType::ReadObject(r.get());
       }},
      {"bson",
       [](const Boxed& obj) {
         BsonDataWriter w;
         ObjectType::WriteObject(&w, obj);
         auto bytes = w.ToBytes();
         BsonDataReader r(bytes);
         return ObjectType::ReadObject(&r);
       }},
  };
}

// The data store's first use registers the node tree.
class RawNodeRecord : public testing::Test {
protected:
  void SetUp() override {
    (void)DataStorage::DefaultLayer();
    ASSERT_NE(RawNodeFormatter::RawNodeTypeInfo, nullptr);
  }
};

TEST_F(RawNodeRecord, RegisteredOnceUnderKeyAndFullName) {
  ClassTypeInfo* info = RawNodeFormatter::RawNodeTypeInfo;
  RawNodeFormatter again;
  RawNodeFormatter::Initialize();
  EXPECT_EQ(RawNodeFormatter::RawNodeTypeInfo, info);
  EXPECT_EQ(ObjectType::GetClassTypeInfo("RawNode"), info);
  EXPECT_EQ(ObjectType::GetTypeInfo("Vessa.NodeQuery.RawNode"), info);
  EXPECT_EQ(info->GetName(), "Vessa.NodeQuery.RawNode");
  EXPECT_EQ(info->Family(), nullptr);
  EXPECT_EQ(info->PacketFormat(), PacketFormats::Default);
}

std::shared_ptr<RawNode> Tree() {
  auto root = std::make_shared<RawNode>(NullableString("Root"), NullableString("v"));
  root->SetAttribute("a", "1");
  root->SetAttribute("b", "");
  for (int i = 0; i < 5; ++i) {
    auto child = std::make_shared<RawNode>(NullableString("C" + std::to_string(i)), NullableString(""));
    root->AddNode(child);
    if (i == 2) {
      auto leaf = std::make_shared<RawNode>(NullableString("Leaf"), NullableString("text"));
      leaf->SetAttribute("x", "y");
      child->AddNode(leaf);
    }
  }
  return root;
}

TEST_F(RawNodeRecord, RawNodeRecordListsAreWrittenOnlyWhenTheNodeHasThem) {
  JsonDataWriter w;
  RawNodeFormatter::RawNodeTypeInfo->Writer(&w, Boxed(std::make_shared<RawNode>(NullableString("n"))));
  EXPECT_EQ(w.ToString(), R"({"Name":"n","Value":null})");

  JsonDataWriter full;
  RawNodeFormatter::RawNodeTypeInfo->Writer(&full, Boxed(Tree()));
  auto reader = JsonDataReader::Create(*full.ToString());
  int attributes = 0, children = 0;
  for (IDataReader* a : reader->Nodes("Attributes")) (void)a, ++attributes;
  for (IDataReader* c : reader->Nodes("ChildNodes")) (void)c, ++children;
  EXPECT_EQ(attributes, 2);
  EXPECT_EQ(children, 5);
}

TEST_F(RawNodeRecord, TreesReadBackEqualInEveryEncoding) {
  // Texts are set throughout: binary and BSON read a null text back empty.
  const std::shared_ptr<RawNode> trees[] = {
      Tree(), std::make_shared<RawNode>(NullableString("alone"), NullableString("")),
      std::make_shared<RawNode>(NullableString("only-attr"), NullableString("v"))};
  trees[2]->SetAttribute("k", "v");
  for (const auto& e : Encodings()) {
    for (const auto& t : trees) {
      auto back = e.RoundTrip(Boxed(t)).GetRef<RawNode>();
      ASSERT_NE(back, nullptr) << e.Name;
      EXPECT_TRUE(back->Equals(t.get())) << e.Name << " " << t->ToString();
    }
  }
}

TEST_F(RawNodeRecord, ReadSkipsNamelessAttributes) {
  auto r = JsonDataReader::Create(
      R"({"@type":"RawNode","Name":"n","Attributes":[{"Name":"","Value":"x"},{"Name":"k","Value":"1"},{"Name":"k","Value":"2"}]})");
  auto node = ObjectType::ReadObject(r.get()).GetRef<RawNode>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->AttributeCount(), 1);
  EXPECT_EQ(node->GetAttribute(NullableString("k")), "2");

}

TEST_F(RawNodeRecord, RawNodeRecordExchangeVisitsNameAndValueOnly) {
  auto node = Tree();
  EXPECT_EQ(ObjectType::GetPropertyNames(Boxed(node)), (std::vector<std::string>{"Name", "Value"}));
  EXPECT_EQ(ObjectType::GetProperty(Boxed(node), "Name"), Boxed("Root"));
  ObjectType::SetProperty(Boxed(node), "Value", Boxed("changed"));
  EXPECT_EQ(node->Value(), "changed");
  EXPECT_EQ(node->ChildCount(), 5);

  auto clone = ObjectType::Clone<RawNode>(node);
  EXPECT_NE(clone, node);
  EXPECT_TRUE(clone->Equals(node.get()));
  EXPECT_NE(RawNodeFormatter::RawNodeTypeInfo->Cloner(Boxed(), Boxed(), true).GetRef<RawNode>(), nullptr);
  EXPECT_TRUE(RawNodeFormatter::RawNodeTypeInfo->Cloner(Boxed(), Boxed(), false).IsNull());
}

}  // namespace
}  // namespace Vessa::NodeQuery
