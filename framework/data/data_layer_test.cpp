// Data layers: conflict modes, lookups by data id, key, base type and raw
// data, reloading, and the layer's lock.
#include "framework/data/data_layer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "framework/foundation/logs.h"
#include "framework/data/data_storage.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/types/json_data.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/object_type.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Fixture::MagicItemDiamondConsume;
using Fixture::Reward;
using Fixture::RewardCard;
using Fixture::RewardGold;

// A document of one table "Golds" (table id "G") whose rows are golds with
// the given keys; each row's local id is its position, its Gold `base` plus
// its position.
std::string GoldTable(const std::vector<std::string>& keys, int base, const char* tableKey = "Golds",
                      const char* tableId = "G") {
  std::string out = std::string(R"({"Key":")") + tableKey + R"(","TableId":")" + tableId + R"(","Data":[)";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ",";
    out += R"({"Key":")" + keys[i] + R"(","LocalId":")" + std::to_string(i) +
           R"(","Component":[{"@type":"Fixture.RewardGold","Gold":)" + std::to_string(base + static_cast<int>(i)) +
           "}]}";
  }
  return out + "]}";
}

std::string Document(const std::vector<std::string>& tables) {
  std::string out = R"({"DataCollection":[)";
  for (std::size_t i = 0; i < tables.size(); ++i) out += (i ? "," : "") + tables[i];
  return out + "]}";
}

std::vector<std::int32_t> Golds(DataLayer& layer) {
  std::vector<std::int32_t> out;
  for (const auto& g : layer.GetObjects<RewardGold>()) out.push_back(g->Gold);
  return out;
}

class DataLayerTest : public testing::Test {
protected:
  void SetUp() override {
    Fixture::RegisterFixtureFamily();
    device_ = Testing::ManualDevice::Install();
  }
  std::shared_ptr<Testing::ManualDevice> device_;
  DataLayerPtr layer_ = std::make_shared<DataLayer>();
};

TEST_F(DataLayerTest, LooksUpByDataIdThenKeyThenBaseType) {
  layer_->Load(Document({GoldTable({"a", "b"}, 10)}), DataConflictMode::Override);
  EXPECT_EQ(layer_->GetObject<RewardGold>("G.1")->Gold, 11);
  EXPECT_EQ(layer_->GetObject<RewardGold>("a")->Gold, 10);
  // Through the look-back only: the typed indexes hold exactly RewardGold.
  EXPECT_EQ(layer_->GetObject<Reward>("b")->GetType(), TypeOf<RewardGold>());
  EXPECT_EQ(layer_->GetObjects<Reward>().Count(), 0);
  EXPECT_EQ(layer_->GetObject<RewardCard>("a"), nullptr);
  EXPECT_EQ(layer_->GetObject(std::string_view(), nullptr), Boxed());
  EXPECT_THROW(layer_->GetObject("a", nullptr), ArgumentNullException);
  // The text type answers the text, even for no record at all.
  EXPECT_EQ(layer_->GetObject("anything", &TypeOf<std::string>()), Boxed("anything"));
  EXPECT_EQ(std::make_shared<DataLayer>()->GetObject("x", &TypeOf<std::string>()), Boxed("x"));

  auto gold = layer_->GetObject<RewardGold>("a");
  EXPECT_EQ(layer_->GetKey(Boxed(gold)), "a");
  EXPECT_EQ(layer_->GetDataId(Boxed(gold)), "G.0");
  EXPECT_EQ(layer_->GetKey(Boxed("no such")), "no such");
  EXPECT_EQ(layer_->GetDataObject(Boxed("G.1"))->KeyText(), "b");
  EXPECT_EQ(layer_->GetDataObject(Boxed(gold))->KeyText(), "a");
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(layer_->GetDataIds<RewardGold>().ToList(), (std::vector<std::string>{"G.0", "G.1"}));
  EXPECT_EQ(layer_->GetObjects<MagicItemDiamondConsume>().Count(), 0);

  device_->ClearLogs();
  layer_->GetObject<RewardGold>("a");
  EXPECT_EQ(device_->ResourceLogs(), (std::vector<Testing::ResourceLogEntry>{{"a", std::nullopt}}));
  EXPECT_EQ(layer_->GetCollection("G"), layer_->GetCollection("Golds"));
}

TEST_F(DataLayerTest, RowsWithoutDataIdAnswerTheirKey) {
  layer_->LoadCollection(R"({"Key":"K","Data":[{"Key":"a","Component":[{"@type":"Fixture.RewardGold","Gold":1}]}]})",
                         DataConflictMode::Override);
  auto gold = layer_->GetObject<RewardGold>("a");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(layer_->GetDataId(Boxed(gold)), "a");
  EXPECT_TRUE(layer_->GetDataIds<RewardGold>().ToList().empty());
}

TEST_F(DataLayerTest, LoadingTwiceByMode) {
  const std::string doc = Document({GoldTable({"a", "b"}, 0)});
  layer_->Load(doc, DataConflictMode::Override);
  auto firstA = layer_->GetObject<RewardGold>("a");
  auto firstTable = layer_->GetCollection("Golds");

  auto overridden = std::make_shared<DataLayer>();
  overridden->Load(doc, DataConflictMode::Override);
  overridden->Load(Document({GoldTable({"a", "b"}, 100)}), DataConflictMode::Override);
  EXPECT_EQ(Golds(*overridden), (std::vector<std::int32_t>{100, 101}));

  layer_->Load(Document({GoldTable({"a", "b"}, 100)}), DataConflictMode::Ignore);
  EXPECT_EQ(layer_->GetObject<RewardGold>("a"), firstA);
  EXPECT_EQ(layer_->GetCollection("Golds"), firstTable);
  // The texts of the look-back lead to the second load's rows.
  EXPECT_NE(layer_->GetDataObject(Boxed("a"))->Collection().get(), firstTable.get());

  auto thrown = std::make_shared<DataLayer>();
  thrown->Load(doc, DataConflictMode::Throw);
  EXPECT_THROW(thrown->Load(Document({GoldTable({"z"}, 0, "Other", "O"), GoldTable({"a"}, 50)}),
                            DataConflictMode::Throw),
               DuplicateKeyException);
  // The table before the failing one stays.
  EXPECT_NE(thrown->GetCollection("Other"), nullptr);
  EXPECT_EQ(thrown->GetObject<RewardGold>("a")->Gold, 0);
}

TEST_F(DataLayerTest, ThrowEntersATableWholeOrNotAtAll) {
  // Regression: a conflict on the third row left the first two entered and
  // the table marked as held.
  layer_->Load(Document({GoldTable({"c"}, 0, "First", "F")}), DataConflictMode::Throw);
  auto table = DataCollection::LoadJson(GoldTable({"a", "b", "c"}, 10, "Second", "S"));
  EXPECT_THROW(layer_->AddCollection(table, DataConflictMode::Throw), DuplicateKeyException);
  EXPECT_EQ(table->Layer(), nullptr);
  EXPECT_EQ(layer_->GetObject<RewardGold>("a"), nullptr);
  EXPECT_EQ(layer_->GetCollection("Second"), nullptr);
  EXPECT_EQ(layer_->GetObject<RewardGold>("c")->Gold, 0);
  // Two components of one type in one row meet the same key twice.
  auto twice = std::make_shared<DataCollection>("Twice", std::nullopt);
  auto row = std::make_shared<DataObject>("t", std::nullopt);
  row->Add(Boxed(std::make_shared<RewardGold>()));
  row->Add(Boxed(std::make_shared<RewardGold>()));
  twice->AddDataObject(row);
  EXPECT_THROW(layer_->AddCollection(twice, DataConflictMode::Throw), DuplicateKeyException);
  EXPECT_EQ(layer_->GetObject<RewardGold>("t"), nullptr);

  EXPECT_THROW(layer_->RegisterObject("c", "new-id", &TypeOf<RewardGold>(), Boxed(std::make_shared<RewardGold>()),
                                      DataConflictMode::Throw),
               DuplicateKeyException);
  EXPECT_EQ(layer_->GetObject<RewardGold>("new-id"), nullptr);
}

TEST_F(DataLayerTest, AReloadedTableLeavesNothingOfTheEarlierOneAnswering) {
  // Regression: rows removed from a table between loads kept answering from
  // the layer after the reload, through the indexes and the look-back.
  layer_->Load(Document({GoldTable({"a", "b", "c"}, 0)}), DataConflictMode::Override);
  auto oldTable = layer_->GetCollection("Golds");
  auto oldB = layer_->GetObject<RewardGold>("b");
  layer_->Load(Document({GoldTable({"a", "c", "d"}, 10)}), DataConflictMode::Override);

  EXPECT_EQ(layer_->GetObject<RewardGold>("b"), nullptr);
  EXPECT_EQ(layer_->GetObject<Reward>("b"), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed("b")), nullptr);
  EXPECT_EQ(layer_->GetKey(Boxed(oldB)), std::nullopt);
  // "c" moved from local id 2 to 1: the old data id names nothing now.
  EXPECT_EQ(layer_->GetObject<RewardGold>("G.2")->Gold, 12);
  EXPECT_EQ(layer_->GetObject<RewardGold>("c")->Gold, 11);
  // Kept keys keep their places; new ones follow.
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(Golds(*layer_), (std::vector<std::int32_t>{10, 11, 12}));
  EXPECT_EQ(oldTable->Layer(), nullptr);

  // A record of another table under the same key is not the replaced
  // table's to remove.
  layer_->Load(Document({GoldTable({"shared"}, 0, "One", "1"), GoldTable({"shared"}, 5, "Two", "2")}),
               DataConflictMode::Override);
  layer_->Load(Document({GoldTable({"other"}, 0, "One", "1")}), DataConflictMode::Override);
  EXPECT_EQ(layer_->GetObject<RewardGold>("shared")->Gold, 5);
}

TEST_F(DataLayerTest, AReplacementTakesOutTheRowsOfTablesThatLostUnderIgnore) {
  // Regression: a row that only an ignored load of the table brought kept
  // answering after the table was loaded again with Override.
  layer_->Load(Document({GoldTable({"a"}, 0)}), DataConflictMode::Override);
  layer_->Load(Document({GoldTable({"a", "b"}, 10)}), DataConflictMode::Ignore);
  ASSERT_EQ(layer_->GetObject<RewardGold>("b")->Gold, 11);
  auto ignoredB = layer_->GetObject<RewardGold>("b");
  auto ignoredTable = layer_->GetDataObject(Boxed("b"))->Collection();
  layer_->Load(Document({GoldTable({"a"}, 20)}), DataConflictMode::Override);

  EXPECT_EQ(layer_->GetObject<RewardGold>("b"), nullptr);
  EXPECT_EQ(layer_->GetObject<RewardGold>("G.1"), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed("b")), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed("G.1")), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed(ignoredB)), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed("a"))->Collection(), layer_->GetCollection("Golds"));
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Golds(*layer_), (std::vector<std::int32_t>{20}));
  EXPECT_EQ(ignoredTable->Layer(), nullptr);

  // A keyless table that lost its table id under Ignore goes the same way.
  auto keyless = std::make_shared<DataLayer>();
  keyless->Load(Document({GoldTable({"x"}, 0, "", "K")}), DataConflictMode::Override);
  keyless->Load(Document({GoldTable({"x", "y"}, 10, "", "K")}), DataConflictMode::Ignore);
  ASSERT_NE(keyless->GetObject<RewardGold>("y"), nullptr);
  keyless->Load(Document({GoldTable({"x"}, 20, "", "K")}), DataConflictMode::Override);
  EXPECT_EQ(keyless->GetObject<RewardGold>("y"), nullptr);
  EXPECT_EQ(keyless->GetDataObject(Boxed("y")), nullptr);
  EXPECT_EQ(keyless->GetObject<RewardGold>("x")->Gold, 20);
}

TEST_F(DataLayerTest, TextsOutliveTheTablesAndCallersTheyCameFrom) {
  layer_->Load(Document({GoldTable({"x", "y"}, 10, "A", "IA")}), DataConflictMode::Override);
  layer_->Load(Document({GoldTable({"x"}, 20, "B", "IB")}), DataConflictMode::Override);
  // A again, without "x": its first rows are gone, while "x" (now B's) and
  // "IA.0" (now the new "y"'s) still answer.
  layer_->Load(Document({GoldTable({"y"}, 30, "A", "IA")}), DataConflictMode::Override);
  EXPECT_EQ(layer_->GetObject<RewardGold>("x")->Gold, 20);
  EXPECT_EQ(layer_->GetObject<RewardGold>("IA.0")->Gold, 30);
  EXPECT_EQ(layer_->GetObject<RewardGold>("IA.1"), nullptr);
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(layer_->GetDataIds<RewardGold>().ToList(), (std::vector<std::string>{"IA.0", "IB.0"}));

  auto gold = std::make_shared<RewardGold>();
  gold->Gold = 40;
  {
    NullableString key = std::string("registered key, longer than a short text");
    NullableString id = std::string("R.1");
    layer_->RegisterObject(key, id, &TypeOf<RewardGold>(), Boxed(gold), DataConflictMode::Override);
  }
  EXPECT_EQ(layer_->GetObject<RewardGold>("registered key, longer than a short text"), gold);
  EXPECT_EQ(layer_->GetObject<RewardGold>("R.1"), gold);

  // Registered again under the same texts: the new record answers, the
  // earlier one is let go.
  auto second = std::make_shared<RewardGold>();
  std::weak_ptr<RewardGold> first = gold;
  layer_->RegisterObject(std::string("registered key, longer than a short text"), std::string("R.1"),
                         &TypeOf<RewardGold>(), Boxed(second), DataConflictMode::Override);
  gold.reset();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(layer_->GetObject<RewardGold>("R.1"), second);
  EXPECT_EQ(layer_->GetObjects<RewardGold>().Count(), 3);
}

TEST_F(DataLayerTest, ReloadsThatShrinkAndGrowATableKeepEveryIndexInStep) {
  // Enough rows go at each reload for the indexes to drop what they lost and
  // to reuse it for later keys.
  std::vector<std::string> many, few, again;
  for (int i = 0; i < 200; ++i) many.push_back("k" + std::to_string(i));
  for (int i = 0; i < 200; i += 20) few.push_back("k" + std::to_string(i));
  for (int i = 0; i < 100; ++i) again.push_back("n" + std::to_string(i));
  again.insert(again.begin() + 50, "k40");
  layer_->Load(Document({GoldTable(many, 0), GoldTable({"k3", "other"}, 1000, "Others", "O")}),
               DataConflictMode::Override);
  const auto oldK5 = layer_->GetObject<RewardGold>("k5");
  layer_->Load(Document({GoldTable(few, 500)}), DataConflictMode::Override);
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(),
            (std::vector<std::string>{"k0", "k3", "k20", "k40", "k60", "k80", "k100", "k120", "k140", "k160",
                                      "k180", "other"}));
  EXPECT_EQ(layer_->GetDataIds<RewardGold>().Count(), 12);  // G.0 .. G.9, O.0, O.1
  EXPECT_EQ(layer_->GetObject<RewardGold>("k3")->Gold, 1000);
  EXPECT_EQ(layer_->GetObject<RewardGold>("G.3")->Gold, 503);
  EXPECT_EQ(layer_->GetObject<RewardGold>("k5"), nullptr);
  EXPECT_EQ(layer_->GetDataObject(Boxed(oldK5)), nullptr);

  layer_->Load(Document({GoldTable(again, 2000)}), DataConflictMode::Override);
  const auto keys = layer_->GetKeys<RewardGold>().ToList();
  // The other table's k3 keeps its place; so does k40, which the new rows
  // have too; the new rows follow in file order.
  ASSERT_EQ(keys.size(), 103u);
  EXPECT_EQ(keys[0], "k3");
  EXPECT_EQ(keys[1], "k40");
  EXPECT_EQ(keys[2], "other");
  EXPECT_EQ(keys[3], "n0");
  EXPECT_EQ(keys.back(), "n99");
  EXPECT_EQ(layer_->GetObject<RewardGold>("k40")->Gold, 2050);
  EXPECT_EQ(layer_->GetObject<RewardGold>("n99")->Gold, 2100);
  EXPECT_EQ(layer_->GetObject<RewardGold>("G.100")->Gold, 2100);
  EXPECT_EQ(layer_->GetObject<RewardGold>("k20"), nullptr);
  EXPECT_EQ(layer_->GetObject<RewardGold>("O.1")->Gold, 1001);
  const auto n7 = layer_->GetObject<RewardGold>("n7");
  EXPECT_EQ(layer_->GetKey(Boxed(n7)), "n7");
  EXPECT_EQ(layer_->GetDataId(Boxed(n7)), "G.7");
}

TEST_F(DataLayerTest, ATableBelongsToOneLayerUntilThatLayerIsCleared) {
  auto table = DataCollection::LoadJson(GoldTable({"a"}, 1));
  layer_->AddCollection(table, DataConflictMode::Override);
  EXPECT_THROW(table->AddDataObject(std::make_shared<DataObject>("x", std::nullopt)), InvalidOperationException);
  auto other = std::make_shared<DataLayer>();
  try {
    other->AddCollection(table, DataConflictMode::Override);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Collection is in another data layer");
    EXPECT_EQ(e.ParamName(), "collection");
  }
  EXPECT_TRUE(ObjectType::ContainsAssetImplement("Golds", DataCollection::StaticType()));
  layer_->Clear();
  EXPECT_FALSE(ObjectType::ContainsAssetImplement("Golds", DataCollection::StaticType()));
  EXPECT_EQ(layer_->GetObject<RewardGold>("a"), nullptr);
  EXPECT_EQ(layer_->GetCollection("Golds"), nullptr);
  other->AddCollection(table, DataConflictMode::Override);
  EXPECT_EQ(other->GetObject<RewardGold>("a")->Gold, 1);

  // A layer that goes away lets its tables go.
  auto keyless = std::make_shared<DataCollection>(std::nullopt, "OnlyId");
  {
    auto shortLived = std::make_shared<DataLayer>();
    shortLived->AddCollection(keyless, DataConflictMode::Override);
    EXPECT_EQ(keyless->Layer(), shortLived.get());
  }
  EXPECT_EQ(keyless->Layer(), nullptr);
}

TEST_F(DataLayerTest, ALayerLetsGoOnlyTheRegistrationsThatAreStillItsOwn) {
  auto registered = [] {
    return ObjectType::GetAssetImplement("Shared", DataCollection::StaticType(), false).TryGetRef<DataCollection>();
  };
  auto first = std::make_shared<DataLayer>();
  first->Load(Document({GoldTable({"a"}, 1, "Shared", "S1")}), DataConflictMode::Override);
  auto second = std::make_shared<DataLayer>();
  second->Load(Document({GoldTable({"b"}, 2, "Shared", "S2")}), DataConflictMode::Override);
  const auto secondTable = second->GetCollection("Shared");
  EXPECT_EQ(registered(), secondTable);

  // The first layer's table lost its registration to the second's: clearing
  // the first leaves the second's in place.
  first->Clear();
  EXPECT_EQ(registered(), secondTable);
  // A layer dropped without being cleared takes its registrations with it.
  second.reset();
  EXPECT_EQ(registered(), nullptr);
  EXPECT_EQ(secondTable->Layer(), nullptr);

  // Under Ignore a table that loses to an earlier one is still registered
  // (as every added table is); clearing its layer lets that go as well.
  auto ignoring = std::make_shared<DataLayer>();
  ignoring->Load(Document({GoldTable({"c"}, 3, "Shared", "S3")}), DataConflictMode::Ignore);
  ignoring->Load(Document({GoldTable({"d"}, 4, "Shared", "S4")}), DataConflictMode::Ignore);
  ASSERT_NE(registered(), nullptr);
  ignoring->Clear();
  EXPECT_EQ(registered(), nullptr);
}

class RawScript final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  std::string Source;
};
VESSA_DEFINE_TYPE(RawScript, "Fixture.RawScript", nullptr)

TEST_F(DataLayerTest, RawTextsBuildObjectsOnEveryLookupByTableName) {
  static std::atomic<int> calls{0};
  static const bool registered = [] {
    DataStorage::RegisterRawDataResolver<RawScript>(
        [](std::string_view, const RawStringDataPtr& raw) -> std::shared_ptr<RawScript> {
          ++calls;
          if (raw->Data() == "skip") return nullptr;
          auto s = std::make_shared<RawScript>();
          s->Source = raw->Data().value_or("");
          return s;
        });
    return true;
  }();
  (void)registered;
  layer_->LoadCollection(R"json({"Key":"Scripts","TableId":"S","Data":[{"Key":"one","RawData":"skip"},
      {"Key":"two","RawData":"print(2)"}]})json",
                         DataConflictMode::Override);
  calls = 0;
  auto script = layer_->GetObject<RawScript>("Scripts");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->Source, "print(2)");
  EXPECT_EQ(calls, 2);
  EXPECT_NE(layer_->GetObject<RawScript>("S"), script);  // nothing cached
  // A row's key names no table: the resolver is not asked.
  calls = 0;
  EXPECT_EQ(layer_->GetObject<RawScript>("two"), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(layer_->GetRawData("S")->size(), 2u);
  EXPECT_FALSE(layer_->GetRawData("none").has_value());
}

class DataLayerThreads : public DataLayerTest {};

TEST_F(DataLayerThreads, ReadersOnOtherThreadsWhileTablesArrive) {
  layer_->Load(Document({GoldTable({"a", "b", "c"}, 0)}), DataConflictMode::Override);
  std::atomic<bool> done{false};
  std::atomic<int> misses{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!done) {
        auto g = layer_->GetObject<RewardGold>("b");
        if (!g || g->Gold != 1) ++misses;
        for (const auto& x : layer_->GetObjects<RewardGold>()) (void)x->Gold;
        (void)layer_->GetKey(Boxed(g));
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    const std::string key = "T" + std::to_string(i);
    layer_->Load(Document({GoldTable({"x" + std::to_string(i)}, i, key.c_str(), key.c_str())}),
                 DataConflictMode::Override);
  }
  done = true;
  for (auto& r : readers) r.join();
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(layer_->GetObjects<RewardGold>().Count(), 203);
}

}  // namespace
}  // namespace Vessa

namespace Vessa {
namespace {

// A document large enough to be read on helper threads: `tables` tables of
// 500 golds, table t keyed "K<t>" (id "I<t>") unless `keys` names it, where
// every third table also has a row that cannot be read and a key twice
// (which is logged).
std::vector<std::string> LargeTables(int tables, const std::vector<std::string>& keys = {}) {
  std::vector<std::string> out;
  for (int t = 0; t < tables; ++t) {
    const std::string n = std::to_string(t);
    const std::string key = t < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(t)] : "K" + n;
    std::string table = R"({"Key":")" + key + R"(","TableId":"I)" + n + R"(","Data":[)";
    for (int r = 0; r < 500; ++r) {
      table += (r ? "," : "") + std::string(R"({"Key":"k)") + n + "_" + std::to_string(r) + R"(","LocalId":")" +
               std::to_string(r) + R"(","Component":[{"@type":"Fixture.RewardGold","Gold":)" +
               std::to_string(t * 1000 + r) + "}]}";
    }
    if (t % 3 == 1) {
      table += R"(,{"Key":"bad)" + n + R"(","Component":[{"@type":"Fixture.RewardGold","Gold":{"not":"a number"}}]})";
      table += R"(,{"Key":"k)" + n + R"(_7","Component":[{"@type":"Fixture.RewardGold","Gold":-1}]})";
    }
    out.push_back(table + "]}");
  }
  return out;
}

// Large documents are read on helper threads.
class LargeDocumentThreads : public DataLayerTest {
protected:
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const auto& e : device_->Logs(LogMessageType::Error)) {
      if (auto logged = e.Message.TryGetRef<LoggedException>()) out.push_back(logged->Message());
    }
    return out;
  }
};

TEST_F(LargeDocumentThreads, LoadsAsTheSameTablesEnteredOneByOne) {
  const auto tables = LargeTables(9);
  layer_->Load(Document(tables), DataConflictMode::Override);
  const auto errors = ErrorTexts();

  device_->ClearLogs();
  auto oneByOne = std::make_shared<DataLayer>();
  for (const auto& t : tables) oneByOne->LoadCollection(t, DataConflictMode::Override);

  // The repeated keys of tables 1, 4 and 7 were logged in file order, as a
  // load one table at a time logs them.
  EXPECT_EQ(errors, ErrorTexts());
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Key exists : k1_7");
  EXPECT_EQ(errors[2], "Key exists : k7_7");

  EXPECT_EQ(Golds(*layer_), Golds(*oneByOne));
  EXPECT_EQ(layer_->GetKeys<RewardGold>().ToList(), oneByOne->GetKeys<RewardGold>().ToList());
  EXPECT_EQ(layer_->GetObjects<RewardGold>().Count(), 9 * 500);
  EXPECT_EQ(layer_->GetObject<RewardGold>("I8.499")->Gold, 8499);
  EXPECT_EQ(layer_->GetObject<RewardGold>("k4_7")->Gold, 4007);
  EXPECT_EQ(layer_->GetCollection("K5")->Count(), 500);
}

TEST_F(LargeDocumentThreads, AConflictEndsTheLoadAtItsTableUnderThrow) {
  // Table 3 comes under table 1's key.
  EXPECT_THROW(layer_->Load(Document(LargeTables(6, {"K0", "K1", "K2", "K1"})), DataConflictMode::Throw),
               DuplicateKeyException);
  for (const char* key : {"K0", "K1", "K2"}) EXPECT_NE(layer_->GetCollection(key), nullptr) << key;
  for (const char* id : {"I3", "I4", "I5"}) EXPECT_EQ(layer_->GetCollection(id), nullptr) << id;
  EXPECT_EQ(layer_->GetObjects<RewardGold>().Count(), 3 * 500);
  // Only the tables before the conflict were logged: table 4's repeated key
  // was never reached.
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Key exists : k1_7"}));
}

}  // namespace
}  // namespace Vessa

namespace Vessa {
namespace {

// What a load left: the error it ended with, the error entries it logged,
// and what the layer then answers.
std::string Outcome(Testing::ManualDevice& device, const std::function<void(DataLayer&)>& load) {
  device.ClearLogs();
  auto layer = std::make_shared<DataLayer>();
  std::string out;
  try {
    load(*layer);
  } catch (const std::exception& e) {
    out += std::string("threw ") + e.what() + "\n";
  }
  out += "logged " + std::to_string(device.Logs(LogMessageType::Error).size()) + "\n";
  for (const auto& key : layer->GetKeys<RewardGold>()) out += key + "=" + std::to_string(layer->GetObject<RewardGold>(key)->Gold) + " ";
  for (const auto& id : layer->GetDataIds<RewardGold>()) out += id + " ";
  return out;
}

TEST_F(LargeDocumentThreads, EveryFormOfLargeTextLoadsAsTheParsedDocumentDoes) {
  const auto tables = LargeTables(4);
  const std::string body = tables[0] + "," + tables[1] + "," + tables[2] + "," + tables[3];
  std::string malformedLate = body;
  malformedLate.replace(malformedLate.rfind("\"Gold\":"), 8, "\"Gold\":tru");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", R"({"DataCollection":[)" + body + "]}"},
      {"white space around everything", " \n{ \"DataCollection\" :\t[ " + body + " ] }\r\n"},
      {"an escaped member name", R"({"Data\u0043ollection":[)" + body + "]}"},
      {"another member first", R"({"Other":[1,{"a":2}],"DataCollection":[)" + body + "]}"},
      {"another member after", R"({"DataCollection":[)" + body + R"(],"Other":null})"},
      {"the member twice", R"({"DataCollection":[)" + tables[0] + R"(],"DataCollection":[)" + tables[1] + "]}"},
      {"a table that is not an object", R"({"DataCollection":[)" + tables[0] + ",null,7," + tables[1] + "]}"},
      {"a malformed value in the last table", R"({"DataCollection":[)" + malformedLate + "]}"},
      {"an unclosed array", R"({"DataCollection":[)" + body + "}"},
      {"text after the document", R"({"DataCollection":[)" + body + "]} {}"},
      {"a root that is an array", "[" + body + "]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string asText = Outcome(*device_, [&](DataLayer& l) { l.Load(c.text, DataConflictMode::Override); });
    const std::string asDocument = Outcome(*device_, [&](DataLayer& l) {
      auto reader = JsonDataReader::Create(c.text);
      l.Load(reader.get(), DataConflictMode::Override);
    });
    const std::string compressed = Outcome(*device_, [&](DataLayer& l) {
      const auto frame = LZ4Codec::Pickle(std::span(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
      DataExtensions::LoadCompressed(l, frame, DataConflictMode::Override);
    });
    EXPECT_EQ(asText, asDocument);
    EXPECT_EQ(compressed, asDocument);
  }
}

TEST_F(LargeDocumentThreads, AVeryLargeTextAndABadlyEncodedFrameLoadAsExpected) {
  // Over a mebibyte: copied for the parser by several threads.
  const std::string text = Document(LargeTables(24));
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  const std::string asText = Outcome(*device_, [&](DataLayer& l) { l.Load(text, DataConflictMode::Override); });
  const std::string asDocument = Outcome(*device_, [&](DataLayer& l) {
    auto reader = JsonDataReader::Create(text);
    l.Load(reader.get(), DataConflictMode::Override);
  });
  EXPECT_EQ(asText, asDocument);

  // A frame whose content is not valid UTF-8 loads with the bad byte
  // replaced.
  std::string bad = Document(LargeTables(4));
  bad.insert(bad.find("k2_3\""), "\xff");
  const auto frame = LZ4Codec::Pickle(std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()));
  auto layer = std::make_shared<DataLayer>();
  DataExtensions::LoadCompressed(*layer, frame, DataConflictMode::Override);
  EXPECT_EQ(layer->GetObject<RewardGold>("\xEF\xBF\xBD" "k2_3")->Gold, 2003);
  EXPECT_EQ(layer->GetObjects<RewardGold>().Count(), 4 * 500);
}

}  // namespace
}  // namespace Vessa
