// The data store: layers newest first, a language layer over game data,
// factories, default objects, reloading, descriptors and the file loaders.
#include "framework/data/data_storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "framework/data/data_storage_extensions.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info_descriptor.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Fixture::Reward;
using Fixture::RewardCard;
using Fixture::RewardGold;

// Builds one row as JSON: Row("coin", "1", 100) has key "coin", local id "1" and one RewardGold
// component with Gold 100. Nothing is escaped, so the arguments must not hold quotes or
// backslashes.
std::string Row(const std::string& key, const std::string& localId, int gold) {
  return R"({"Key":")" + key + R"(","LocalId":")" + localId +
         R"(","Component":[{"@type":"Fixture.RewardGold","Gold":)" + std::to_string(gold) + "}]}";
}

// Builds one table as JSON. A row's data id is the table id and the local id joined by a dot, so
// local id "2" in table "T" is found as "T.2".
std::string Table(const std::string& key, const std::string& tableId, const std::vector<std::string>& rows) {
  std::string out = R"({"Key":")" + key + R"(","TableId":")" + tableId + R"(","Data":[)";
  // The comma goes before every row but the first, so an empty list gives a valid "Data":[].
  for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
  return out + "]}";
}

// Wraps tables in the layer document form that Load takes; the collection loaders take the bare
// text of Table instead.
std::string Document(const std::vector<std::string>& tables) {
  std::string out = R"({"DataCollection":[)";
  for (std::size_t i = 0; i < tables.size(); ++i) out += (i ? "," : "") + tables[i];
  return out + "]}";
}

// The store is process-wide: every test starts and ends with it empty.
class DataStorageTest : public testing::Test {
protected:
  void SetUp() override {
    Fixture::RegisterFixtureFamily();
    Testing::ManualDevice::Install();
    // Clears the default layer too, since tables left by an earlier test would otherwise still
    // answer.
    DataStorage::Clear(true);
  }
  void TearDown() override { DataStorage::Clear(true); }

  // The game data and a language layer over it, the way the data loader
  // builds them.
  static void LoadGameAndLanguage() {
    DataStorage::Clear(false);
    DataStorage::Load(Document({Table("Texts", "T", {Row("hello", "1", 1), Row("bye", "2", 2)}),
                                Table("Golds", "G", {Row("coin", "1", 100)})}),
                      DataConflictMode::Override);
    // Filled while outside the store, so no lookup can see the language layer half loaded.
    auto language = std::make_shared<DataLayer>();
    language->Load(Document({Table("Texts", "T", {Row("hello", "1", 10)})}), DataConflictMode::Override);
    // Clear(false) has already popped every pushed layer, so both pops find an empty stack and
    // change nothing.
    DataStorage::PopDataLayer();
    DataStorage::PopDataLayer();
    DataStorage::PushDataLayer(language);
  }
};

// Covers the stack rules: the default layer cannot be popped or pushed, a held layer is refused,
// and a popped one may come back.
TEST_F(DataStorageTest, PushAndPopKeepTheDefaultLayerAtTheBottom) {
  const auto defaultLayer = DataStorage::DefaultLayer();
  EXPECT_EQ(DataStorage::PopDataLayer(), nullptr);
  EXPECT_EQ(DataStorage::CurrentLayer(), defaultLayer);
  EXPECT_TRUE(defaultLayer->InStorage());

  try {
    DataStorage::PushDataLayer(defaultLayer);
    // Reached only if the push did not throw; without it a missing exception would pass unnoticed.
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Data layer is already in storage.");
    EXPECT_EQ(e.ParamName(), "dataLayer");
  }
  EXPECT_THROW(DataStorage::PushDataLayer(nullptr), ArgumentNullException);

  auto layer = DataStorage::PushDataLayer();
  EXPECT_EQ(DataStorage::CurrentLayer(), layer);
  // Refused because the first push marked the layer as in storage, not because it happens to be
  // current.
  EXPECT_THROW(DataStorage::PushDataLayer(layer), ArgumentException);
  EXPECT_EQ(DataStorage::Layers(), (std::vector<DataLayerPtr>{layer, defaultLayer}));
  EXPECT_EQ(DataStorage::PopDataLayer(), layer);
  EXPECT_FALSE(layer->InStorage());
  // Accepted this time, since the pop took the in-storage mark off.
  DataStorage::PushDataLayer(layer);
  EXPECT_EQ(DataStorage::CurrentLayer(), layer);
}

// Loads "hello" in both layers with different gold, 1 below and 10 above, so the number found
// shows which layer answered.
TEST_F(DataStorageTest, ALanguageLayerAnswersBeforeTheGameData) {
  LoadGameAndLanguage();
  const struct {
    const char* IdOrKey;
    std::int32_t Gold;  // 0: no record
  } lookups[] = {
      {"hello", 10},  // in both: the language layer's
      {"T.1", 10},    // by data id, likewise
      {"bye", 2},     // only in the game data
      {"T.2", 2},
      {"coin", 100},
      {"nothing", 0},
  };
  for (const auto& l : lookups) {
    auto gold = DataStorage::GetObject<RewardGold>(l.IdOrKey);
    // No record counts as 0, which works because no row here has 0 gold.
    EXPECT_EQ(gold ? gold->Gold : 0, l.Gold) << l.IdOrKey;
    // The untyped overload has its own loop over the layers, so each lookup is checked through
    // both.
    Boxed untyped = DataStorage::GetObject(l.IdOrKey, &TypeOf<RewardGold>());
    EXPECT_EQ(untyped.IsNull() ? 0 : untyped.GetRef<RewardGold>()->Gold, l.Gold) << l.IdOrKey;
  }
  // Through a base type, too: the look-back of each layer.
  EXPECT_EQ(DataStorage::GetObject<Reward>("hello")->GetType(), TypeOf<RewardGold>());

  // Every layer's records, the language layer's first; nothing de-duplicated.
  std::vector<std::int32_t> golds;
  for (const auto& g : DataStorage::GetObjects<RewardGold>()) golds.push_back(g->Gold);
  // 10 is from the language layer; 1, 2 and 100 follow from the default layer in the order its
  // tables and rows were loaded.
  EXPECT_EQ(golds, (std::vector<std::int32_t>{10, 1, 2, 100}));
  EXPECT_EQ(DataStorage::GetKeys<RewardGold>().ToList(), (std::vector<std::string>{"hello", "hello", "bye", "coin"}));

  auto hello = DataStorage::GetObject<RewardGold>("hello");
  // This object is the language layer's, so its id and its table must be found there.
  EXPECT_EQ(DataStorage::GetDataId(Boxed(hello)), "T.1");
  EXPECT_EQ(DataStorage::GetDataObject(Boxed(hello))->Collection()->Layer(), DataStorage::CurrentLayer().get());
  EXPECT_EQ(DataStorage::GetCollection("Golds")->Count(), 1);
  // A string is its own key, though no row is called "text".
  EXPECT_EQ(DataStorage::GetKey(Boxed("text")), "text");
  EXPECT_EQ(DataStorage::GetKey(Boxed()), std::nullopt);
}

// Fixes the order of the argument checks: an empty id gives null before the type is looked at, and
// a null type throws only with a real id.
TEST_F(DataStorageTest, EmptyKeysAndAbsentTypes) {
  EXPECT_TRUE(DataStorage::GetObject("", nullptr).IsNull());
  EXPECT_THROW(DataStorage::GetObject("x", nullptr), ArgumentNullException);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>(""), nullptr);
}

// A factory is asked only after every layer has failed, and only for the very type it was
// registered for. The counter shows whether it ran.
TEST_F(DataStorageTest, FactoriesStandBehindEveryLayerForTheirExactType) {
  // Static because the factory outlives this test: Clear does not remove factories, so the lambda
  // must not refer to a local that is gone.
  static std::atomic<int> asked{0};
  // Registers once per process, so repeated runs of the test in one process keep the same factory.
  static const bool once = [] {
    DataStorage::RegisterDataFactory<RewardCard>([](std::string_view key) {
      ++asked;
      auto c = std::make_shared<RewardCard>();
      c->CardKey = std::string(key);
      return c;
    });
    return true;
  }();
  (void)once;
  DataStorage::Load(Document({R"({"Key":"Cards","Data":[{"Key":"known","Component":[{"@type":"Fixture.RewardCard","CardKey":"from data"}]}]})"}),
                    DataConflictMode::Override);
  // The count carries over between runs in one process, so it starts again from zero here.
  asked = 0;
  EXPECT_EQ(DataStorage::GetObject<RewardCard>("known")->CardKey, "from data");
  EXPECT_EQ(asked, 0);
  // No row is called "made", so the factory runs and copies the id it was given into CardKey.
  EXPECT_EQ(DataStorage::GetObject<RewardCard>("made")->CardKey, "made");
  EXPECT_EQ(asked, 1);
  // The factory of a derived type is not asked for its base.
  EXPECT_EQ(DataStorage::GetObject<Reward>("made"), nullptr);
  EXPECT_EQ(asked, 1);
  // The null pointer becomes an empty std::function, which is refused before the map is touched,
  // so the earlier factory stays registered.
  EXPECT_THROW(DataStorage::RegisterDataFactory<RewardCard>(nullptr), ArgumentNullException);
}

// Both forms of Clear make the default layer current again; they differ in whether its tables
// still answer.
TEST_F(DataStorageTest, ClearKeepsOrEmptiesTheDefaultLayer) {
  LoadGameAndLanguage();
  DataStorage::Clear(false);
  EXPECT_EQ(DataStorage::CurrentLayer(), DataStorage::DefaultLayer());
  // The gold goes from 10 to 1: the language layer is gone, while the retired game tables answer
  // until the next load.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("hello")->Gold, 1);
  DataStorage::Clear(true);
  EXPECT_EQ(DataStorage::CurrentLayer(), DataStorage::DefaultLayer());
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("hello"), nullptr);
}

// Default objects go to the bottom layer even while another layer is current, so any loaded record
// with the same key hides them.
TEST_F(DataStorageTest, DefaultObjectsGoToTheDefaultLayerBelowEverything) {
  auto language = DataStorage::PushDataLayer();
  // Puts "both" into the upper layer with 7, against -1 in the fallback, so the value tells the
  // two apart.
  language->LoadCollection(Table("L", "", {Row("both", "", 7)}), DataConflictMode::Override);
  auto fallback = std::make_shared<RewardGold>();
  fallback->Gold = -1;
  DataStorage::AddDefaultObject<RewardGold>("both", "D.1", fallback, DataConflictMode::Override);
  // The same object is entered again under a second key, one that no layer above has.
  DataStorage::AddDefaultObject<RewardGold>("only", "D.2", fallback, DataConflictMode::Override);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("both")->Gold, 7);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("only"), fallback);
  // The data id is used just as it was passed; no table id is put in front of it.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("D.1"), fallback);
  // The object can be found by key but not traced back to it, because it has no row.
  EXPECT_EQ(DataStorage::GetKey(Boxed(fallback)), std::nullopt);
  // Asks the pushed layer alone, to show that the object did not land in the current layer.
  EXPECT_EQ(language->GetObject<RewardGold>("only"), nullptr);

  // An empty key and an absent key are refused alike; the third case has a good key, so the data
  // id check is reached.
  const struct {
    NullableString Key, DataId;
    const char* Message;
  } refusals[] = {{"", "x", "key can not be empty"}, {std::nullopt, "x", "key can not be empty"},
                  {"k", "", "dataId can not be empty"}};
  for (const auto& r : refusals) {
    try {
      DataStorage::AddDefaultObject<RewardGold>(r.Key, r.DataId, fallback, DataConflictMode::Override);
      // Records the failure and goes on, so one missing refusal does not hide the other cases.
      ADD_FAILURE() << r.Message;
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.Message(), r.Message);
    }
  }
}

TEST_F(DataStorageTest, ReloadingDataLeavesNothingOfThePreviousLoadAnswering) {
  // Regression: after the loader's Clear(false) and a new load, rows that the
  // new data no longer has still answered from the default layer.
  LoadGameAndLanguage();
  DataStorage::Clear(false);
  // Both tables come again, but "bye" is no longer in Texts and Golds has no rows, so their old
  // rows have to go.
  DataStorage::Load(Document({Table("Texts", "T", {Row("hello", "1", 5)}), Table("Golds", "G", {})}),
                    DataConflictMode::Override);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("hello")->Gold, 5);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("bye"), nullptr);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("T.2"), nullptr);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("coin"), nullptr);
  // Counts what is left by type, which would also show an old row that no key or id leads to any
  // more.
  EXPECT_EQ(DataStorage::GetObjects<RewardGold>().Count(), 1);
}

TEST_F(DataStorageTest, AReloadLeavesNoTableOfThePreviousLoadThatItNoLongerHas) {
  // Regression: only tables delivered again were taken out on a reload; a
  // table the new data no longer had went on answering by key, by table id
  // and through the look-back.
  LoadGameAndLanguage();
  // This pointer keeps the object alive after its table has gone, so the lookups by object below
  // ask about a live but unknown object.
  const auto coin = DataStorage::GetObject<RewardGold>("coin");
  ASSERT_NE(coin, nullptr);
  // Found by the boxed key; the row is held so that its link to the table can be read after the
  // reload.
  const auto oldRow = DataStorage::GetDataObject(Boxed("coin"));
  DataStorage::Clear(false);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("coin"), coin);  // answers until the new load ends
  // Golds is missing from this document altogether, so it can only be taken out because it was
  // retired and not delivered again.
  DataStorage::Load(Document({Table("Texts", "T", {Row("hello", "1", 5)})}), DataConflictMode::Override);

  // Takes both rows that are gone, each by key and by data id, through the typed, untyped and row
  // lookups.
  for (const char* gone : {"coin", "G.1", "bye", "T.2"}) {
    EXPECT_EQ(DataStorage::GetObject<RewardGold>(gone), nullptr) << gone;
    EXPECT_EQ(DataStorage::GetObject(gone, &TypeOf<RewardGold>()).IsNull(), true) << gone;
    EXPECT_EQ(DataStorage::GetDataObject(Boxed(std::string(gone))), nullptr) << gone;
  }
  EXPECT_EQ(DataStorage::GetCollection("Golds"), nullptr);
  EXPECT_EQ(DataStorage::GetCollection("G"), nullptr);
  // Asks by object and not by name, so the way back from a record to its key must be gone too.
  EXPECT_EQ(DataStorage::GetKey(Boxed(coin)), std::nullopt);
  EXPECT_EQ(DataStorage::GetDataId(Boxed(coin)), std::nullopt);
  EXPECT_EQ(DataStorage::GetDataObject(Boxed(coin)), nullptr);
  // The table was also entered in the type registry under its key, and that entry has to go with
  // it.
  EXPECT_FALSE(ObjectType::ContainsAssetImplement("Golds", DataCollection::StaticType()));
  // The row itself lives on because the test holds it, but it now reads as having no table.
  EXPECT_EQ(oldRow->Collection(), nullptr);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("hello")->Gold, 5);
  EXPECT_EQ(DataStorage::GetObjects<RewardGold>().Count(), 1);

  // Without a Clear(false) before it, a load adds to what the layer holds.
  DataStorage::Load(Document({Table("Golds", "G", {Row("coin", "1", 7)})}), DataConflictMode::Override);
  // Still 5: this load brings only Golds, and with nothing retired before it, Texts stays.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("hello")->Gold, 5);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("G.1")->Gold, 7);
}

// A type's descriptor is an ordinary record whose key is the key of its TypeInfo, so loading such
// a row gives the type a description.
TEST_F(DataStorageTest, DescriptorsAreFoundUnderTheirRegistrationKey) {
  const TypeInfo* info = ObjectType::GetTypeInfo(&TypeOf<RewardGold>());
  ASSERT_NE(info, nullptr);
  // Nothing is loaded under the key yet: the descriptor is null and the description is empty, not
  // an error.
  EXPECT_EQ(info->Descriptor(), nullptr);
  EXPECT_EQ(info->Description(), "");
  DataStorage::Load(Document({R"({"Key":"Descriptors","Data":[{"Key":")" + *info->Key() +
                              R"(","Component":[{"@type":"TypeInfoDescriptor","Description":"Gold reward"}]}]})"}),
                    DataConflictMode::Override);
  // The same TypeInfo answers now, because each call looks the record up afresh.
  ASSERT_NE(info->Descriptor(), nullptr);
  EXPECT_EQ(info->Description(), "Gold reward");
}

class DataStorageThreads : public DataStorageTest {
protected:
  // Runs `read` on `threads` threads over and over while `write` runs here;
  // the number of reads that answered false.
  static int WrongReadsWhile(int threads, const std::function<bool()>& read, const std::function<void()>& write) {
    // Both flags are atomic since the reader threads and this one use them at the same time.
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t) {
      readers.emplace_back([&] {
        // Each reader loops until the write has ended. One that starts late may not read at all,
        // so a result of 0 means that no read made was wrong.
        while (!done)
          if (!read()) ++wrong;
      });
    }
    // Must return normally: destroying a std::thread that was not joined ends the process.
    write();
    // Set before the joins; otherwise the readers would never leave their loops.
    done = true;
    for (auto& r : readers) r.join();
    return wrong;
  }
};

// Lookups must stay right while one layer outside the store is filled and the current layer grows.
// Golds is never loaded again, so G.1 has to answer with 1 in every read.
TEST_F(DataStorageThreads, ReadersOnManyThreadsWhileTheMainThreadLoadsAnotherLayer) {
  DataStorage::Load(Document({Table("Golds", "G", {Row("a", "1", 1), Row("b", "2", 2)})}), DataConflictMode::Override);
  auto language = std::make_shared<DataLayer>();
  const int wrong = WrongReadsWhile(
      4,
      [] {
        auto a = DataStorage::GetObject<RewardGold>("G.1");
        (void)DataStorage::GetDataObject(Boxed("b"));
        // At least 2 and not exactly 2, because each round adds another record to the current
        // layer while the readers count.
        return a && a->Gold == 1 && DataStorage::GetObjects<RewardGold>().Count() >= 2;
      },
      [&] {
        // The language layer is built off the store, then the current layer grows.
        for (int i = 0; i < 100; ++i) {
          // The number makes every table key and id new, so each load adds a table and replaces
          // none.
          const std::string n = std::to_string(i);
          language->Load(Document({Table("L" + n, "L" + n, {Row("a", "1", 1000 + i)})}), DataConflictMode::Override);
          DataStorage::Load(Document({Table("More" + n, "M" + n, {Row("m" + n, "1", i)})}),
                            DataConflictMode::Override);
        }
      });
  EXPECT_EQ(wrong, 0);
  // Pushed only after the readers have been joined, because a push changes the layer list that
  // lookups walk without a lock.
  DataStorage::PushDataLayer(language);
  // Every round wrote key "a" into the language layer with Override, so the last one wins: 1000 +
  // 99 = 1099.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("a")->Gold, 1099);
}

// Reloads the same table 200 times while readers follow a row to its table. A reader may find the
// row or its table gone, but never a table in pieces.
TEST_F(DataStorageThreads, ARowsTableStaysWholeOrReadsAsGoneWhileAnotherThreadReloads) {
  // Regression: a row's table was a plain pointer that the table's end
  // cleared, so a reader on another thread raced the reload and could be
  // handed a table that was being freed.
  auto load = [](int gold) {
    // No layer is pushed in this test, so the clear only retires tables and the list of layers
    // does not change under the readers.
    DataStorage::Clear(false);
    DataStorage::Load(Document({Table("Golds", "G", {Row("a", "1", gold), Row("b", "2", gold)})}),
                      DataConflictMode::Override);
  };
  // The first load runs before the readers start, so there is a table to find from the outset.
  load(0);
  const int wrong = WrongReadsWhile(
      3,
      [] {
        const auto row = DataStorage::GetDataObject(Boxed(std::string("a")));
        if (!row) return true;  // between a table going and the next one coming
        // Held in a local, so the table cannot be freed between this line and the checks below.
        const auto table = row->Collection();
        // The row was found, but its table ended before it was asked for; that counts as gone, not
        // as wrong.
        if (!table) return true;
        (void)table->Layer();
        // The last check compares addresses: the table must hold this very row, not one of the
        // same key from another load.
        return table->Key() == "Golds" && table->Count() == 2 && table->Find("a") == row.get();
      },
      [&] {
        for (int i = 1; i <= 200; ++i) load(i);
      });
  EXPECT_EQ(wrong, 0);
  // Each load uses its round number as gold, so 200 shows that the last reload is the one left.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("G.2")->Gold, 200);
}

class DataFilesTest : public DataStorageTest {
protected:
  void SetUp() override {
    // The base set-up comes first, and TearDown runs the other way round: the files go before the
    // store is cleared.
    DataStorageTest::SetUp();
    // Named after the process: the test runner starts the tests of this
    // fixture as processes side by side, which may share a seed and an
    // address.
    dir_ = std::filesystem::temp_directory_path() /
           ("data_files_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    DataStorageTest::TearDown();
  }
  // Writes the bytes unchanged and returns the full path. The stream closes when the function
  // returns, so the content is on file before a loader opens it.
  std::string WriteFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    const auto path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
  std::filesystem::path dir_;
};

// The same document must load from memory, from a compressed file, from plain text and from text
// with a byte-order mark. Tables loaded on their own are checked as well.
TEST_F(DataFilesTest, CompressedAndPlainFilesLoadAlike) {
  const std::string doc = Document({Table("Golds", "G", {Row("a", "1", 1)})});
  const auto frame = LZ4Codec::Pickle(Bytes(doc));
  // EF BB BF is the UTF-8 byte-order mark. The reader of plain files has to drop it, or the JSON
  // would not start with its brace.
  const auto bom = Bytes("\xEF\xBB\xBF" + doc);

  DataExtensions::LoadCompressed(frame, DataConflictMode::Override);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("a")->Gold, 1);
  // Empties the store so that the files below cannot pass on data loaded from memory.
  DataStorage::Clear(true);

  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    bool Compressed;
  } files[] = {{"doc.lz4", frame, true}, {"doc.json", Bytes(doc), false}, {"bom.json", bom, false}};
  for (const auto& f : files) {
    const auto path = WriteFile(f.Name, f.Bytes);
    DataExtensions::LoadFromFile(path, f.Compressed, DataConflictMode::Override);
    EXPECT_EQ(DataStorage::GetObject<RewardGold>("G.1")->Gold, 1) << f.Name;
    DataStorage::Clear(true);
  }

  // A bare table without the document wrapper, since the collection loaders read exactly one
  // table.
  const std::string table = Table("One", "O", {Row("x", "9", 9)});
  auto c = DataExtensions::LoadCollectionCompressed(LZ4Codec::Pickle(Bytes(table)), DataConflictMode::Override);
  EXPECT_EQ(c->Layer(), DataStorage::CurrentLayer().get());
  auto fromFile = DataExtensions::LoadJsonFile(WriteFile("t.json", Bytes(table)), false);
  // LoadJsonFile only reads the table, so unlike the one above it belongs to no layer.
  EXPECT_EQ(fromFile->Layer(), nullptr);
  // The data id is put together while the table is read, so it is there without a layer: "O" and
  // "9" give "O.9".
  EXPECT_EQ(fromFile->DataIds().ToList(), (std::vector<NullableString>{"O.9"}));
}

TEST_F(DataFilesTest, CompressedTextWithMalformedBytesLoadsWithReplacementCharacters) {
  // Valid documents are parsed where they were decoded; the others as text
  // with U+FFFD in place of each malformed byte.
  const std::string doc = Document({Table("Golds", "G", {Row("a\xFF", "1", 1), Row("b", "2", 2)})});
  // The byte FF never occurs in UTF-8, so the in-place parse is not used and the repaired text is
  // read instead.
  DataExtensions::LoadCompressed(LZ4Codec::Pickle(Bytes(doc)), DataConflictMode::Override);
  // The bad byte became U+FFFD, which is EF BF BD in UTF-8, so the key is now "a" followed by
  // those three bytes.
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("a\xEF\xBF\xBD")->Gold, 1);
  EXPECT_EQ(DataStorage::GetObject<RewardGold>("G.2")->Gold, 2);
  // C0 is never valid in UTF-8 either; only that byte is replaced and the "y" after it is kept.
  EXPECT_EQ(DataExtensions::UnpickleText(LZ4Codec::Pickle(Bytes("x\xC0y"))), "x\xEF\xBF\xBDy");

  const std::string table = Table("One", "O", {Row("x\xFE", "9", 9)});
  // The collection loader does not go through LoadCompressed, so its repair of bad bytes is
  // checked separately.
  auto c = DataExtensions::LoadCollectionCompressed(LZ4Codec::Pickle(Bytes(table)), DataConflictMode::Override);
  EXPECT_EQ(c->Keys().ToList(), (std::vector<NullableString>{"x\xEF\xBF\xBD"}));
  // Here the frame is whole and the text is valid UTF-8, so the error comes from the unfinished
  // JSON.
  EXPECT_THROW(DataExtensions::LoadCompressed(LZ4Codec::Pickle(Bytes("{")), DataConflictMode::Override),
               FormatException);
}

// Missing files and a damaged frame must fail with their own kinds of error and leave no table
// behind.
TEST_F(DataFilesTest, BadFilesFailBeforeAnythingLoads) {
  EXPECT_THROW(DataExtensions::LoadFromFile((dir_ / "missing").string(), false, DataConflictMode::Override),
               IOException);
  // Compressed files are opened by other code than plain ones, so the missing file is tried both
  // ways.
  EXPECT_THROW(DataExtensions::LoadFromFile((dir_ / "missing").string(), true, DataConflictMode::Override),
               IOException);
  auto frame = LZ4Codec::Pickle(Bytes(Document({Table("Golds", "G", {Row("a", "1", 1)})})));
  // Flips every bit of the last byte and then adds a stray byte, so both the content and the
  // length of the frame are wrong.
  frame.back() ^= 0xFF;
  frame.push_back(0);
  EXPECT_THROW(DataExtensions::LoadCompressed(frame, DataConflictMode::Override), ArgumentException);
  // The frame is decoded before the layer is given any text, so the failed load cannot have
  // entered the table.
  EXPECT_EQ(DataStorage::GetCollection("Golds"), nullptr);
}

}  // namespace
}  // namespace Vessa
