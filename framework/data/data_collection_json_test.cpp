// A table read from the parsed document against the same table read
// through the named-field contract: the same rows, components and raw texts
// whatever the document holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/data_collection.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/json_data.h"
#include "framework/types/json_record_reader.h"
#include "framework/types/object_type.h"

namespace Vessa::Fixture {
namespace {

// Rows of a table take the same read as a record alone: the table holds
// the same components either way, and a failing row is dropped either way.
TEST(OnePassReadTables, TablesHoldTheSameRows) {
  RegisterFixtureFamily();
  const std::string doc =
      R"({"Key":"t","TableId":"T","Data":[)"
      R"({"Key":"a","Component":[{"@type":"k-AllKinds","Count":1,"Kind":"AddStep","Count":2,"Name":7}]},)"
      R"({"Key":"b","Component":[{"@type":"k-AllKinds","Small":300}]},)"
      R"({"Key":"c","Component":[{"@type":"k-MagicItemDiamondConsume","Diamond":"9","MagicItemType":1}]}]})";
  auto rows = [&](bool onePass) {
    JsonRecords::SetOnePassEnabled(onePass);
    auto table = DataCollection::LoadJson(doc);
    JsonRecords::SetOnePassEnabled(true);
    std::string out;
    for (const auto& row : table->DataObjects()) {
      out += *row->Key() + ":";
      for (const auto& c : row->Components()) {
        JsonDataWriter w;
        ObjectType::WriteObject(&w, c.ComponentObject, true);
        out += w.ToString().value_or("") + ";";
      }
    }
    return out;
  };
  const std::string fast = rows(true);
  EXPECT_EQ(fast, rows(false));
  EXPECT_NE(fast.find("a:"), std::string::npos);
  EXPECT_EQ(fast.find("b:"), std::string::npos);  // its component failed: the row is dropped
}

// The table's own reader hidden behind one that is no JSON reader: the
// table is then read through the named-field contract, row by row.
class HiddenJson final : public IDataReader {
public:
  explicit HiddenJson(IDataReader& inner) : inner_(inner) {}
  IDataReader& Node(std::string_view name) override { return inner_.Node(name); }
  DataNodes Nodes(std::string_view name) override { return inner_.Nodes(name); }
  bool ReadIsEmpty() override { return inner_.ReadIsEmpty(); }
  NullableString ReadTypeName() override { return inner_.ReadTypeName(); }
  bool ReadBoolean() override { return inner_.ReadBoolean(); }
  std::uint8_t ReadByte() override { return inner_.ReadByte(); }
  std::int8_t ReadSByte() override { return inner_.ReadSByte(); }
  std::int16_t ReadInt16() override { return inner_.ReadInt16(); }
  std::uint16_t ReadUInt16() override { return inner_.ReadUInt16(); }
  std::int32_t ReadInt32() override { return inner_.ReadInt32(); }
  std::uint32_t ReadUInt32() override { return inner_.ReadUInt32(); }
  std::int64_t ReadInt64() override { return inner_.ReadInt64(); }
  std::uint64_t ReadUInt64() override { return inner_.ReadUInt64(); }
  float ReadSingle() override { return inner_.ReadSingle(); }
  double ReadDouble() override { return inner_.ReadDouble(); }
  NullableString ReadString() override { return inner_.ReadString(); }
  DateTime ReadDateTime() override { return inner_.ReadDateTime(); }
  std::vector<std::uint8_t> ReadBytes() override { return inner_.ReadBytes(); }

private:
  IDataReader& inner_;
};

std::string RowsOf(const DataCollection& table) {
  std::string out = table.Key().value_or("<no key>") + "/" + table.TableId().value_or("<no id>") + "|";
  for (const auto& row : table.DataObjects()) {
    out += *row->Key() + "(" + row->DataId().value_or("") + "):";
    for (const auto& c : row->Components()) {
      JsonDataWriter w;
      ObjectType::WriteObject(&w, c.ComponentObject, true);
      out += w.ToString().value_or("") + ";";
    }
  }
  for (const auto& raw : table.RawDatas()) out += "raw " + raw->Name().value_or("") + "=" + raw->Data().value_or("") + ";";
  return out;
}

// The table's walk over the parsed document against the contract's walk:
// rows, their members, and the components of one tag after another.
TEST(OnePassReadTables, DocumentWalkMatchesTheContractsWalk) {
  RegisterFixtureFamily();
  const std::vector<std::string> docs = {
      R"({"Key":"t","TableId":"T","Data":[)"
      R"({"Key":"a","LocalId":"1","Component":[{"@type":"k-MagicItemDiamondConsume","Diamond":1},)"
      R"({"@type":"k-MagicItemDiamondConsume","Diamond":"x"},{"@type":"Vavovi.Model.MagicItemDiamondConsume",)"
      R"("Diamond":2},{"@type":"k-RewardGold","Gold":3},{"@type":"k-RewardGold","Gold":4}]},)"
      R"({"Key":"b","LocalId":"2","Key":"dup","LocalId":"3","Component":[{"@type":"k-MagicItemDiamondConsume",)"
      R"("Diamond":5}],"Component":[]},)"
      R"({"Key":"c","Component":[{"@type":"k-Sides","Value":"Five"},{"@type":"k-MagicItemDiamondConsume[]",)"
      R"("Array":[{"Diamond":6}]},{"@type":"k-MagicItemDiamondConsume","Diamond":7},null,5,{"@type":""},)"
      R"({"@type":7},{"@type":"nope"},{"@type":"k-MagicItemDiamondConsume"}]},)"
      R"({"Key":"d","RawData":{"x":1},"Component":{"@type":"k-RewardGold"}},)"
      R"({"Key":"","Component":[{"@type":"k-RewardGold","Gold":8}]},{"LocalId":"9"},7,null,)"
      R"({"Key":5,"LocalId":true,"RawData":"r","Component":[{"@type":"k-RewardGold","Gold":9}]},)"
      R"({"Key":"e","Component":[{"@type":"k-Chain","Next":)" +
          Nest("Next", 200) + R"(},{"@type":"k-Chain","Next":{}}]}]})",
      R"({"Key":"empty","Data":5})",
      R"({"TableId":7,"Data":[{"Key":"a","Component":[{"@type":"k-RewardCard","CardKey":"k","Count":"x"},)"
      R"({"@type":"k-RewardCard","CardKey":"k","Count":1}]}]})",
  };
  for (const std::string& doc : docs) {
    auto walked = DataCollection::LoadJson(doc);
    JsonDataReader json(doc);
    HiddenJson hidden(json);
    DataCollection contract(&hidden);
    EXPECT_EQ(RowsOf(*walked), RowsOf(contract)) << "document: " << doc;
  }
}

}  // namespace
}  // namespace Vessa::Fixture
