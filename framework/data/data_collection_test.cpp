// Tables and rows: the data table format, keys and data ids, and bad rows.
#include "framework/data/data_collection.h"

#include <gtest/gtest.h>

#include "framework/foundation/logs.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Fixture::Reward;
using Fixture::RewardCard;
using Fixture::RewardGold;

// Each test here runs on the fixture's record types, registered before any document is parsed,
// because the documents name their components by those types. The device is kept so that a test
// can read back the errors logged while a table loads.
class DataCollectionTest : public testing::Test {
protected:
  void SetUp() override {
    Fixture::RegisterFixtureFamily();
    device_ = Testing::ManualDevice::Install();
  }
  // Gives the recorded error logs as plain strings in the order the device lists them. An entry
  // that carries a logged exception gives that exception's message, any other its debug text.
  // Tests compare the whole list, so an unexpected extra error fails them as well as a missing
  // one.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const auto& e : device_->Logs(LogMessageType::Error)) {
      if (auto logged = e.Message.TryGetRef<LoggedException>()) out.push_back(logged->Message());
      else out.push_back(e.Message.ToDebugString());
    }
    return out;
  }
  std::shared_ptr<Testing::ManualDevice> device_;
};

std::shared_ptr<RewardGold> Gold(std::int32_t n) {
  auto g = std::make_shared<RewardGold>();
  g->Gold = n;
  return g;
}

TEST_F(DataCollectionTest, RowsKeepFileOrderAndTakeTheTableIdInTheirDataIds) {
  // The keys are out of alphabetical order on purpose of the check: b, a, c must come back as they
  // stand. Row "a" has no local id, and row "c" has a number for one, which is read as the text
  // "7".
  auto c = DataCollection::LoadJson(R"({"Key":"Golds","TableId":"T","Data":[
      {"Key":"b","LocalId":"12","Component":[{"@type":"Fixture.RewardGold","Gold":2}]},
      {"Key":"a","Component":[{"@type":"Fixture.RewardGold","Gold":1}]},
      {"Key":"c","LocalId":7,"Component":[{"@type":"Fixture.RewardCard","CardKey":"x","Count":3}]}]})");
  EXPECT_EQ(c->Key(), "Golds");
  EXPECT_EQ(c->TableId(), "T");
  EXPECT_EQ(c->Keys().ToList(), (std::vector<NullableString>{"b", "a", "c"}));
  // A missing local id counts as empty: the data id ends in the dot.
  EXPECT_EQ(c->DataIds().ToList(), (std::vector<NullableString>{"T.12", "T.", "T.7"}));
  // Lookup goes by key or by position: key "a" is the second row, with 1, while position 0 is row
  // "b", with 2.
  EXPECT_EQ(c->GetObject<RewardGold>("a")->Gold, 1);
  EXPECT_EQ(c->GetObject<RewardGold>(0)->Gold, 2);
  // Row "c" holds a card, so asking it for gold gives null rather than an exception. Asking for
  // the base type gives the very object that the derived type gives at position 2.
  EXPECT_EQ(c->GetObject<RewardGold>("c"), nullptr);
  EXPECT_EQ(c->GetObject<Reward>("c"), c->GetObject<RewardCard>(2));
  EXPECT_EQ(c->GetObjects<Reward>().Count(), 3);
  EXPECT_EQ(c->GetObjects<RewardGold>().Count(), 2);
  // Positions outside the table give no value instead of throwing, at both ends: -1, and 3, which
  // equals the count.
  EXPECT_FALSE(c->GetKeyAt(-1).has_value());
  EXPECT_FALSE(c->GetKeyAt(c->Count()).has_value());
  EXPECT_FALSE(c->GetDataIdAt(3).has_value());
  EXPECT_EQ(c->ToString(), "T");

  // Without a table id there is no prefix and no dot: local id "5" is the whole data id, and a row
  // with neither id has a null one, not an empty text. The table's own text then falls back from
  // the table id to its key.
  auto noId = DataCollection::LoadJson(R"({"Key":"K","Data":[{"Key":"a","LocalId":"5","Component":[{"@type":"Fixture.RewardGold"}]},
      {"Key":"b","Component":[{"@type":"Fixture.RewardGold"}]}]})");
  EXPECT_EQ(noId->DataIds().ToList(), (std::vector<NullableString>{"5", std::nullopt}));
  EXPECT_EQ(noId->ToString(), "K");
}

TEST_F(DataCollectionTest, BadRowsAreDroppedAndTheRestLoads) {
  auto c = DataCollection::LoadJson(R"({"Key":"K","TableId":"T","Data":[
      {"Key":"","RawData":"lost","Component":[{"@type":"Fixture.RewardGold","Gold":1}]},
      {"Key":"raw-only","RawData":"script"},
      {"Key":"unknown","Component":[{"@type":"No.Such.Type"},null,{}]},
      {"Key":"malformed","Component":[{"@type":"Fixture.RewardGold","Gold":{"not":"a number"}}]},
      {"Key":"ok","Component":[{"@type":"Fixture.RewardGold","Gold":5}]},
      {"Key":"ok","RawData":"second","Component":[{"@type":"Fixture.RewardGold","Gold":6}]},
      {"Key":"last","Component":[{"@type":"Fixture.RewardGold","Gold":7},{"@type":"No.Such.Type"}]}]})");
  // Seven rows go in and two come out: a row needs a non-empty key, at least one component that
  // could be read, and a key not yet taken. The first "ok" wins, so its gold is 5 and not 6.
  EXPECT_EQ(c->Keys().ToList(), (std::vector<NullableString>{"ok", "last"}));
  EXPECT_EQ(c->GetObject<RewardGold>("ok")->Gold, 5);
  // One unreadable component does not cost the row its others: "last" keeps the gold and loses
  // only the unknown type.
  EXPECT_EQ(c->Find("last")->Count(), 1);
  // Raw texts stay with their key, also that of the dropped duplicate.
  ASSERT_EQ(c->RawDatas().size(), 2u);
  // A row without components still leaves its raw text behind. The text "lost" is not in the list,
  // because its row had an empty key.
  EXPECT_EQ(c->RawDatas()[0]->Name(), "raw-only");
  EXPECT_EQ(c->RawDatas()[1]->Data(), "second");
  // Only the duplicate is an error; unreadable components are skipped silently.
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Key exists : ok"}));
}

TEST_F(DataCollectionTest, NonObjectRootGivesAnEmptyTable) {
  auto c = DataCollection::LoadJson(R"([{"Key":"K"}])");
  EXPECT_EQ(c->Count(), 0);
  EXPECT_FALSE(c->Key().has_value());
  EXPECT_FALSE(c->TableId().has_value());
  EXPECT_TRUE(c->RawDatas().empty());
  // Text that does not parse throws, unlike the array above, which is valid JSON and merely has no
  // fields to read.
  EXPECT_THROW(DataCollection::LoadJson("{"), FormatException);
  EXPECT_THROW(DataCollection::LoadReader(nullptr), ArgumentNullException);
}

TEST_F(DataCollectionTest, WrittenTableReadsBackWithoutIdsOrKey) {
  auto c = DataCollection::LoadJson(R"({"Key":"K","TableId":"T","Data":[
      {"Key":"a","LocalId":"1","RawData":"r","Component":[{"@type":"Fixture.RewardGold","Gold":1},{"@type":"Fixture.RewardCard","CardKey":"c"}]}]})");
  JsonDataWriter w;
  c->WriteTo(&w);
  // The key is written under "Asset", while the table id, the local ids and the raw texts are not
  // written at all. The card's count, absent from the source, is written as 0.
  EXPECT_EQ(w.ToString(),
            R"({"Asset":"K","Data":[{"Key":"a","Component":[{"@type":"Fixture.RewardGold","Gold":1},)"
            R"({"@type":"Fixture.RewardCard","CardKey":"c","Count":0}]}]})");
  auto back = DataCollection::LoadJson(*w.ToString());
  EXPECT_FALSE(back->Key().has_value());
  EXPECT_FALSE(back->TableId().has_value());
  ASSERT_EQ(back->Count(), 1);
  EXPECT_FALSE(back->Find("a")->LocalId().has_value());
  EXPECT_EQ(back->Find("a")->Count(), 2);
  // The two cards come from separate loads and are different objects, so this comparison has to go
  // by content.
  EXPECT_TRUE(ObjectType::ObjectEquals(back->Find("a")->Item(1).ComponentObject, c->Find("a")->Item(1).ComponentObject));
}

TEST_F(DataCollectionTest, RowsAndTablesRefuseWhatTheyCannotHold) {
  EXPECT_THROW(DataObject(std::nullopt, std::nullopt), ArgumentException);
  // The exception's text and parameter name are checked too, which EXPECT_THROW cannot do. FAIL
  // ends the test if the constructor returns.
  try {
    DataObject bad("", "1");
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "key is empty");
    EXPECT_EQ(e.ParamName(), "key");
  }

  auto row = std::make_shared<DataObject>("k", "1");
  EXPECT_THROW(row->Add(nullptr, Boxed(Gold(1))), ArgumentNullException);
  EXPECT_THROW(row->Add(&TypeOf<RewardGold>(), Boxed()), ArgumentNullException);
  try {
    row->Add(&TypeOf<RewardCard>(), Boxed(Gold(1)));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "obj is not assignable from type");
    EXPECT_EQ(e.ParamName(), "obj");
  }
  // Stored under a base type: found by the base, not by a derived type.
  row->Add(&TypeOf<Reward>(), Boxed(Gold(3)));
  EXPECT_NE(row->GetObject<Reward>(), nullptr);
  EXPECT_EQ(row->GetObject<RewardGold>(), nullptr);
  EXPECT_TRUE(row->GetObject(nullptr).IsNull());
  // Position 1 is the first past the end: the row holds only the component stored last, so none of
  // the refused calls left anything behind.
  EXPECT_THROW(row->Item(1), ArgumentOutOfRangeException);

  DataCollection table("K", "T");
  // Joining a table settles the row's data id, "T" and "1" giving "T.1", and closes the row: a
  // further Add is refused even for a valid object.
  table.AddDataObject(row);
  EXPECT_EQ(row->DataId(), "T.1");
  EXPECT_EQ(row->ToString(), "T.1");
  EXPECT_THROW(row->Add(Boxed(Gold(1))), InvalidOperationException);

  struct Refusal {
    DataObjectPtr Row;
    const char* Message;
  };
  auto dup = std::make_shared<DataObject>("k", "2");
  // The first row also has a key the table already holds, yet the message is about the container:
  // that check comes before the one for duplicate keys. It applies even when the container is this
  // same table.
  const Refusal refusals[] = {{row, "DataObject is in another container"}, {dup, "Key exists : k"}};
  for (const auto& r : refusals) {
    try {
      table.AddDataObject(r.Row);
      // Unlike FAIL, this records the failure and lets the loop go on to the next case.
      ADD_FAILURE() << r.Message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), r.Message);
    }
  }
  EXPECT_THROW(table.AddDataObject(nullptr), ArgumentNullException);
}

// Hides which encoding it reads: tables read through it take the reading of
// any named-field reader, not the one that walks a parsed JSON document.
class OpaqueReader final : public IDataReader {
public:
  explicit OpaqueReader(IDataReader& inner) : inner_(&inner) {}
  // Children are wrapped as well. Otherwise a nested node would show its real reader, and the rows
  // could be read by the JSON walk after all.
  IDataReader& Node(std::string_view name) override { return Wrap(inner_->Node(name)); }
  DataNodes Nodes(std::string_view name) override {
    // Wraps each node as it is reached and passes the closing null through. It holds a plain
    // pointer to the reader that made it, so it must not outlive that reader.
    struct Cursor final : IDataNodeCursor {
      Cursor(OpaqueReader* owner, DataNodes nodes) : Owner(owner), Inner(std::move(nodes)) {}
      IDataReader* Next() override {
        IDataReader* r = Inner.Next();
        return r ? &Owner->Wrap(*r) : nullptr;
      }
      OpaqueReader* Owner;
      DataNodes Inner;
    };
    return DataNodes(std::make_unique<Cursor>(this, inner_->Nodes(name)));
  }
  // Values pass through unchanged, so a difference between two tables comes from how the fields
  // are walked, not from how a value is converted.
  bool ReadIsEmpty() override { return inner_->ReadIsEmpty(); }
  NullableString ReadTypeName() override { return inner_->ReadTypeName(); }
  bool ReadBoolean() override { return inner_->ReadBoolean(); }
  std::uint8_t ReadByte() override { return inner_->ReadByte(); }
  std::int8_t ReadSByte() override { return inner_->ReadSByte(); }
  std::int16_t ReadInt16() override { return inner_->ReadInt16(); }
  std::uint16_t ReadUInt16() override { return inner_->ReadUInt16(); }
  std::int32_t ReadInt32() override { return inner_->ReadInt32(); }
  std::uint32_t ReadUInt32() override { return inner_->ReadUInt32(); }
  std::int64_t ReadInt64() override { return inner_->ReadInt64(); }
  std::uint64_t ReadUInt64() override { return inner_->ReadUInt64(); }
  float ReadSingle() override { return inner_->ReadSingle(); }
  double ReadDouble() override { return inner_->ReadDouble(); }
  NullableString ReadString() override { return inner_->ReadString(); }
  DateTime ReadDateTime() override { return inner_->ReadDateTime(); }
  std::vector<std::uint8_t> ReadBytes() override { return inner_->ReadBytes(); }

private:
  // Each call adds a new wrapper that lives as long as this reader. The wrappers are held by
  // pointer, so references handed out earlier stay valid when the vector grows.
  OpaqueReader& Wrap(IDataReader& r) { return *children_.emplace_back(std::make_unique<OpaqueReader>(r)); }
  IDataReader* inner_;
  std::vector<std::unique_ptr<OpaqueReader>> children_;
};

// Everything a table read gives: key, table id, rows with their data ids and
// components, raw texts.
std::string Summary(const DataCollection& c) {
  // Absent texts get a marker of their own, so that a null key or id does not compare equal to an
  // empty one.
  std::string out = c.Key().value_or("<null>") + "|" + c.TableId().value_or("<null>") + "|";
  for (const auto& d : c.DataObjects()) {
    out += d->KeyText() + "=" + d->DataId().value_or("<null>") + "[";
    for (const auto& comp : d->Components()) {
      out += std::string(comp.ComponentType->FullName());
      if (auto g = comp.ComponentObject.TryGetRef<RewardGold>()) out += ":" + std::to_string(g->Gold);
      if (auto k = comp.ComponentObject.TryGetRef<RewardCard>()) out += ":" + k->CardKey.value_or("<null>");
      out += ",";
    }
    out += "]";
  }
  out += "|";
  for (const auto& r : c.RawDatas()) out += r->Name().value_or("<null>") + ":" + r->Data().value_or("<null>") + ";";
  return out;
}

TEST_F(DataCollectionTest, EveryReaderGivesTheSameTable) {
  const char* documents[] = {
      R"({"Key":"K","TableId":"T","Data":[
          {"Key":"","RawData":"lost","Component":[{"@type":"Fixture.RewardGold","Gold":1}]},
          {"Key":"raw-only","RawData":"script"},
          {"Key":"unknown","Component":[{"@type":"No.Such.Type"},null,{}]},
          {"Key":"malformed","Component":[{"@type":"Fixture.RewardGold","Gold":{"not":"a number"}}]},
          {"Key":"ok","Component":[{"@type":"Fixture.RewardGold","Gold":5}]},
          {"Key":"ok","RawData":"second","Component":[{"@type":"Fixture.RewardGold","Gold":6}]},
          {"Key":"two","LocalId":"2","Component":[{"@type":"Fixture.RewardCard","CardKey":"c"},{"@type":"Fixture.RewardGold","Gold":7}]}]})",
      // Texts read from numbers, booleans and objects; rows that are not objects.
      R"({"Key":12,"TableId":true,"Data":[null,5,"row",[],
          {"Key":3,"LocalId":4.5,"RawData":{"a":[1,2]},"Component":[{"@type":"Fixture.RewardGold","Gold":"8"}]},
          {"Key":"n","LocalId":null,"Component":{"@type":"Fixture.RewardGold"}}]})",
      R"({"Key":"NoRows","Data":{"Key":"x"}})",
      R"({"Data":[{"Key":"a","Component":[{"@type":"Fixture.RewardGold","Gold":1}]}]})",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    device_->ClearLogs();
    const auto json = DataCollection::LoadJson(text);
    const auto jsonErrors = ErrorTexts();
    // Cleared again between the two reads, or the second list of errors would also hold those of
    // the first. The duplicate "ok" has to be reported once by each read.
    device_->ClearLogs();
    auto root = JsonDataReader::Create(text);
    // Declared after the reader it wraps, and so destroyed before it: the wrapper only points to
    // it.
    OpaqueReader opaque(*root);
    const auto generic = DataCollection::LoadReader(&opaque);
    EXPECT_EQ(Summary(*json), Summary(*generic));
    EXPECT_EQ(jsonErrors, ErrorTexts());
  }
}

TEST_F(DataCollectionTest, ARowKeptPastItsTableNoLongerNamesIt) {
  DataObjectPtr row = std::make_shared<DataObject>("k", std::nullopt);
  {
    // This is the only owner of the table, so the table ends with the block while the row lives
    // on. If the row owned its table in turn, the two would keep each other alive and the last
    // check would fail.
    auto table = std::make_shared<DataCollection>("K", std::nullopt);
    table->AddDataObject(row);
    EXPECT_EQ(row->Collection().get(), table.get());
  }
  EXPECT_EQ(row->Collection(), nullptr);
}

}  // namespace
}  // namespace Vessa
