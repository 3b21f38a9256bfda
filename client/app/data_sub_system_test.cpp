// The data module: the built-in pack and its frames, the local read and the
// bundle load, the caches and queries it serves, and how a failed load ends.
#include <gtest/gtest.h>

#include "model/player/player_records.h"
#include "protocol/messages/protocol_model_enums.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/data_sub_system.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "client/app/resources/save_data.h"
#include "client/app/zozad.h"
#include "client/texts/app_services.h"
#include "framework/data/data_storage.h"
#include "framework/engine/localization_manager.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/lz4_codec.h"
#include "game/rules/rule_tables.h"
#include "model/config/client_text_info.h"
#include "model/config/effect_config.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_series.h"
#include "model/pets/pet_info.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "servers/loopback/http_resource_host.h"
#include "testing/manual_device.h"

#ifndef DUDOD_BUILTIN_PACK
// Stands in when the build defines no path. It is relative, so the program must then be started
// from a directory that holds data/packs/builtin; the rule folder below works the same way.
#define DUDOD_BUILTIN_PACK "data/packs/builtin"
#endif
#ifndef DUDOD_RULES_FOLDER
#define DUDOD_RULES_FOLDER "data/rules"
#endif

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Vessa::LogMessageType;
using Vessa::NullableString;
using Tessel = Vessa::Extensions::Tessel::LocalizationManager;

// The model's families take their rows before the family is first
// registered, whichever test of this program runs first.
class ModelFamilies : public ::testing::Environment {
public:
  void SetUp() override {
    // The rows go in before Initialize and only while the formatter is uninitialized, so a program
    // that has already set up its families does not add them a second time. Initialize itself is
    // called in both cases.
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::ConfigRecords::Register();
      // The network modules' tests run the loopback servers, which read
      // player and protocol records of the same family.
      Model::PlayerRecords::Register();
      Model::AddProtocolModelTypes();
    }
    Model::ModelFormatter::Initialize();
  }
};
// Registered while the program's statics are set up, so SetUp runs before the first test.
// GoogleTest takes ownership of the environment and deletes it; the pointer is kept just to give
// the call a place at namespace scope, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kFamilies = ::testing::AddGlobalTestEnvironment(new ModelFamilies);

// A file that cannot be opened gives an empty string rather than an error, because the iterator
// over a failed stream equals the end iterator at once. Tests that depend on a file being there
// must check for empty themselves. Binary mode keeps the frames' bytes as they are.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the caller's next line. An existing file is replaced. Missing folders are not created and
// a failed write is silent, so the folder must exist first.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Packs text the way the built-in .lz4 resources are packed, so a test can edit a JSON source and
// hand the module a frame it can decode. The XML resources are stored as plain text and must not
// go through here.
std::string Frame(const std::string& text) {
  const auto bytes = Vessa::LZ4Codec::Pickle(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return std::string(bytes.begin(), bytes.end());
}

const fs::path kPack = DUDOD_BUILTIN_PACK;

// The committed frames hold their committed sources, and the pack's rule
// document is the rule sample: an edited source without its frame would load
// old data. data/packs/builtin/generate.py writes all of them.
TEST(BuiltinPack, FramesAndTheRuleDocumentFollowTheirSources) {
  for (const char* name : {"data", "en_us", "zh_cn"}) {
    SCOPED_TRACE(name);
    const std::string source = ReadFile(kPack / (std::string(name) + ".json"));
    // ReadFile turns a missing file into an empty string, so this stops the test at a wrong pack
    // path instead of comparing nothing with nothing.
    ASSERT_FALSE(source.empty());
    const std::string frame = ReadFile(kPack / (std::string(name) + ".lz4"));
    const auto bytes = Vessa::LZ4Codec::Unpickle(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), source) << "run data/packs/builtin/generate.py";
  }
  const std::string rules = ReadFile(fs::path(DUDOD_RULES_FOLDER) / "DudodDirro.xml");
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(ReadFile(kPack / "DudodDirro.xml"), rules) << "run data/packs/builtin/generate.py";

  Engine::World world;
  const Engine::PackLoadResult loaded = Engine::LoadResourcePack(world, kPack);
  // The streamed message is evaluated only when the expectation fails, which means Warnings has an
  // entry by then; front() is not reached on an empty list.
  EXPECT_TRUE(loaded.Warnings.empty()) << loaded.Warnings.front();
  // One load asks for "data", "DudodDirro", "Text" and a single language, so the names for en_us
  // do not cover zh_cn, which is looked up on its own below.
  for (const std::string& name : DataSubSystem::ResourceNames("en_us"))
    EXPECT_NE(world.GetResources().FindTextAsset(name), nullptr) << name;
  EXPECT_NE(world.GetResources().FindTextAsset("zh_cn"), nullptr);
}

class DataSubSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test's name and the process id keep runs of this program that go on side by side out of
    // each other's folders. A process id can come round again, so leftovers under the same name
    // are removed before the folders are made.
    root = fs::temp_directory_path() /
           ("dudod-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root);
    // Made here because WriteFile creates no folders and PublishBundles writes straight into the
    // download folder.
    fs::create_directories(root / "data" / "Download");
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    Tessel::SetPreferences(prefs.get());
    Tessel::Language("en_us");
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    // The version lists, the data store and Zozad's values are shared by the whole program. They
    // are reset here as well as in TearDown, so that a test does not start with layers, lists or
    // flags that something earlier left behind.
    ResourceVersionCache::Instance().Clear();
    Vessa::DataStorage::Clear(true);
    Zozad& z = Zozad::Get();
    z.Login_NonResMode.SetValue(false);
    z.IsAssetBundleLoaded.SetValue(false);
    // The listeners capture the fixture, so the handles they return are kept and disposed in
    // TearDown. They record the lines in order, which lets a test compare a load's whole progress
    // as one list.
    resLog = z.AddUiResLog.AddActionListener(
        Vessa::Callback<void(const LogMessageType&, const NullableString&)>(
            [this](const LogMessageType&, const NullableString& text) { resLines.push_back(text.value_or("")); }));
    uiLog = z.AddUiLog.AddActionListener(Vessa::Callback<void(const LogMessageType&, const NullableString&)>(
        [this](const LogMessageType&, const NullableString& text) { uiLines.push_back(text.value_or("")); }));
    loaded = z.IsAssetBundleLoaded.Tree()->AddDataListener<bool>(
        z.IsAssetBundleLoaded.Path(), Vessa::Callback<void(const bool&)>([this](const bool& v) { loadedValues.push_back(v); }));
    // Drops whatever arrived while the listener was being added and the flag prepared, so
    // loadedValues holds just what the test's own loads set.
    loadedValues.clear();

    // The record resources are stored as LZ4 frames and the two XML documents as plain text, which
    // is the form the module expects of each.
    for (const char* name : {"data", "en_us", "zh_cn"})
      builtIn.AddTextAsset(name, ReadFile(kPack / (std::string(name) + ".lz4")));
    builtIn.AddTextAsset("DudodDirro", ReadFile(kPack / "DudodDirro.xml"));
    builtIn.AddTextAsset("Text", ReadFile(kPack / "Text.xml"));
  }

  void TearDown() override {
    // The module goes first, while the preferences, the built-in resources and the store it works
    // on are still there. The pointer is null when a test made no module or has already released
    // it.
    if (module) module->Detach();
    module.reset();
    resLog->Dispose();
    uiLog->Dispose();
    loaded->Dispose();
    Vessa::DataStorage::Clear(true);
    ResourceVersionCache::Instance().Clear();
    // Both classes hold a raw pointer to prefs, which is destroyed with the fixture; clearing them
    // keeps a later test from reaching a dead object before its own SetUp has run.
    Tessel::SetPreferences(nullptr);
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }

  // A module over `builtIn`, attached.
  DataSubSystem& Make(bool localResMode = true) {
    // The settings carry raw pointers to prefs and builtIn, so the fixture's members must outlive
    // the module. With localResMode false the module goes to the packs, since SetUp also cleared
    // Login_NonResMode.
    DataSubSystemSettings settings;
    settings.Preferences = prefs.get();
    settings.BuiltIn = &builtIn;
    settings.LocalResMode = localResMode;
    module = std::make_shared<DataSubSystem>(settings);
    // No module host runs here to call OnStart, so Attach is called by hand. It provides the
    // service globally, which is why the tests that loop over cases detach one module before they
    // make the next.
    module->Attach();
    return *module;
  }

  // The built-in resources as bundles in the download folder, known to the
  // lists under "<name>.bytes".
  void PublishBundles(const std::vector<std::string>& listed) {
    VersionList<std::string> md5;
    // Each name must exist in builtIn, because the result of FindTextAsset is dereferenced
    // unchecked. A name left out is neither written to the download folder nor entered in the
    // list, which is how a test makes one bundle fail.
    for (const std::string& name : listed) {
      WriteFile(PathConfig::DownloadedPath() / (name + ".bytes"), *builtIn.FindTextAsset(name));
      md5.push_back({name + ".bytes", ""});
    }
    ResourceVersionCache::Instance().SetVersionMd5(md5);
  }

  // Turns records into store keys so that an order can be compared as plain text. A pet without a
  // key still adds an entry, "?", so the size of the result equals the number of pets in either
  // case.
  std::vector<std::string> Keys(const Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>>& pets) {
    std::vector<std::string> keys;
    for (const auto& pet : pets) keys.push_back(Vessa::DataStorage::GetKey(Vessa::Boxed(pet)).value_or("?"));
    return keys;
  }

  // Looks for a part of the message, not the whole of it, among the entries of one type since the
  // logs were last cleared. An empty part matches any entry there is, so callers with nothing
  // particular to expect skip the call.
  bool Logged(LogMessageType type, const std::string& part) const {
    for (const auto& entry : device->Logs(type))
      if (entry.Message.Get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }

  static std::string TextOf(std::string_view key) {
    const auto info = Vessa::DataStorage::GetObject<Model::ClientTextInfo>(key);
    return info && info->Text ? *info->Text : "<none>";
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
  Engine::Resources builtIn;
  // Declared after prefs and builtIn, which it points to, so it would be destroyed before them
  // even without TearDown's reset.
  std::shared_ptr<DataSubSystem> module;
  std::vector<std::string> resLines, uiLines;
  std::vector<bool> loadedValues;
  std::shared_ptr<Vessa::IDisposable> resLog, uiLog, loaded;
};

TEST_F(DataSubSystemTest, ALocalReadRunsItsStepsAndFillsEveryCache) {
  DataSubSystem& data = Make();
  // Goes through the action rather than calling ReadAssetBundleData, so it also shows that Attach
  // has subscribed the module. The read is finished when Invoke returns.
  Zozad::Get().InitializeLocalData.Invoke();
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::Succeeded);
  EXPECT_EQ(resLines, (std::vector<std::string>{"Reading data(V2)...", "Reading data(V3)...", "Finished reading data."}));
  EXPECT_TRUE(loadedValues.empty()) << "a local read leaves the bundle flag alone";
  EXPECT_TRUE(Logged(LogMessageType::Debug, "S3Data loaded : data"));
  EXPECT_TRUE(Logged(LogMessageType::Debug, "S3Data loaded : en_us"));

  // The next checks reach beyond the record layer: the game configuration comes from the rule
  // document, the NPC names from "Text" and LanguageName from the language layer. One missing step
  // of the read would show in one of them.
  EXPECT_NE(Infos::GameConfigInfo::Default(), nullptr);
  // The effect actors the battle plays, each with the emitter it spawns.
  for (const char* key : {"EffectActor.FillEnergy", "EffectActor.PlacementDust", "EffectActor.BuffWithAbilityAura"}) {
    const auto actor = Vessa::DataStorage::GetObject<Model::EffectActorInfo>(key);
    ASSERT_NE(actor, nullptr) << key;
    ASSERT_NE(actor->Main, nullptr) << key;
    EXPECT_TRUE(actor->Main->Effect && !actor->Main->Effect->empty()) << key;
    EXPECT_GT(actor->Main->Count, 0) << key;
  }
  EXPECT_EQ(Infos::TextInfoManager::NpcName().Count(), 3);
  EXPECT_EQ(TextOf("ClientText.LanguageName"), "English");
  ASSERT_NE(data.LocalStorage(), nullptr);

  EXPECT_EQ(Keys(data.PetInfos()), (std::vector<std::string>{"Ember", "Pebble", "Sprout", "Ripple", "Clover", "Saffron",
                                                              "Tide", "Brine", "Thorn", "Cinder", "Aurora", "Zephyr"}))
      << "enabled and not abandoned, in collection order";
  EXPECT_EQ(Keys(data.GetPetInfosExceptWith({})),
            (std::vector<std::string>{"Sprout", "Clover", "Pebble", "Saffron", "Tide", "Brine", "Ember", "Ripple", "Thorn",
                                      "Cinder", "Aurora", "Zephyr"}))
      << "by rarity, then unlock rank; equal pets keep collection order";
  // Exclusion works on data ids, while Keys prints store keys. "P.5" and "P.1" take Sprout and
  // Ember out of the twelve pets above, and the ten that remain keep their sorted order.
  EXPECT_EQ(Keys(data.GetPetInfosExceptWith({"P.5", "P.1"})),
            (std::vector<std::string>{"Clover", "Pebble", "Saffron", "Tide", "Brine", "Ripple", "Thorn", "Cinder", "Aurora",
                                      "Zephyr"}));
  EXPECT_NE(data.GetPetCard("Gale"), nullptr) << "a disabled pet is still a card";
  // A card is found by its data id as well as by its key, and both lead to the same shared record.
  EXPECT_EQ(data.GetPetCard("P.2"), data.GetPetCard("Pebble"));
  EXPECT_EQ(data.GetPetCard("Nobody"), nullptr);

  ASSERT_NE(data.MainLevelData(), nullptr);
  EXPECT_EQ(data.MainLevelData()->Count(), 30);
  ASSERT_NE(data.StoryRewardData(), nullptr);
  EXPECT_EQ(data.StoryRewardData()->Count(), 2);
  EXPECT_EQ(data.Series().size(), 4u);
  EXPECT_EQ(data.GetLevelSeries("L.3"), Vessa::DataStorage::GetObject<Model::LevelSeries>("S.2"));
  EXPECT_EQ(data.GetLevelSeries("L.8"), nullptr) << "its series is not in the data";
  EXPECT_EQ(data.GetLevelSeriesKey("L.3"), NullableString("S.2"));
  EXPECT_EQ(data.GetLevelSeriesKey("nowhere"), std::nullopt);
  // The casts bring &data to the address of the base in question. A class with several bases may
  // hold a base at another address than its own, so the raw pointers could differ for one and the
  // same object.
  EXPECT_EQ(Client::FindLevelSeriesSource().get(), static_cast<Client::ILevelSeriesSource*>(&data));
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<IDataService>().get(), static_cast<IDataService*>(&data));

  // The choice is random, so any of the pack's three tips is accepted. An empty text would mean
  // that the tips were not cached.
  const std::string tip = data.GetRandomLoadingTips();
  EXPECT_TRUE(tip == "Tap two matching pieces to swap them." || tip == "A full dish feeds your pets." ||
              tip == "Stars unlock the next series.")
      << tip;
}

TEST_F(DataSubSystemTest, LevelQueriesAnswerByPositions) {
  DataSubSystem& data = Make();
  ASSERT_TRUE(data.ReadAssetBundleData());
  struct Case {
    const char* a;
    const char* b;
    std::int32_t want;
  };
  // Series positions: S.1 0, S.2 1, S.3 2, S.4 3; S.9 is not in the data.
  const Case cases[] = {
      {"L.3", "L.6", -1},     // one series, positions 2 and 5
      {"L.6", "L.3", 1},      //
      {"L.7", "L.1", 1},      // series at positions 3 and 1
      {"M.1", "L.1", -1},     // a main level's series comes first
      {"L.8", "L.1", -1},     // a series not in the data counts -1
      {"L.1", "nowhere", 0},  // a level not in the data
      {"L.4", "L.4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(data.CompareSideLevel(c.a, c.b), c.want) << c.a << " against " << c.b;

  // Side levels are counted on from the main levels of their series: ten main levels take 0 to 9,
  // so L.3 at side position 2 gets 10 + 2 = 12.
  EXPECT_EQ(data.GetLevelIndexInSeries("L.3"), 12) << "after the series' ten main levels";
  EXPECT_EQ(data.GetLevelIndexInSeries("L.8"), -1);
  EXPECT_EQ(data.GetMainLevelIndex("M.2"), 1);
  EXPECT_EQ(data.GetMainLevelIndex("L.1"), -1);
  // An empty key is an error here, whereas an unknown level gives -1. GetLevelSeriesIndex below is
  // milder and answers -1 for an empty key too, so a caller cannot treat the two lookups alike.
  EXPECT_THROW(data.GetMainLevelIndex(""), Vessa::ArgumentException);
  EXPECT_EQ(data.GetLevelSeriesIndex("S.3"), 2);
  EXPECT_EQ(data.GetLevelSeriesIndex(""), -1);
  EXPECT_EQ(data.GetLevelSeriesIndex("S.9"), -1);

  auto item = [](const char* level) {
    auto i = std::make_shared<Model::PlayerLevelItem>();
    i->Level = level;
    return i;
  };
  // A level the data lacks compares equal to every other, which no sort
  // can use as an order: such levels go last, in their own order.
  std::vector<std::shared_ptr<Model::PlayerLevelItem>> levels{item("L.7"), item("gone"), item("L.5"), item("nowhere"),
                                                              item("L.2"), item("M.3"), item("L.8")};
  // L.8 leads because its absent series counts -1, and L.7, whose series is at position 3, ends
  // the known levels. "gone" stood before "nowhere" in the input and still does, so the unknown
  // ones are moved behind without being reordered.
  data.SortSideLevel(levels);
  std::vector<std::string> order;
  for (const auto& l : levels) order.push_back(*l->Level);
  EXPECT_EQ(order, (std::vector<std::string>{"L.8", "M.3", "L.2", "L.5", "L.7", "gone", "nowhere"}));
}

TEST_F(DataSubSystemTest, ASecondLoadInAnotherLanguageReplacesTheLanguageLayer) {
  DataSubSystem& data = Make();
  Tessel::Language("zh_cn");
  ASSERT_TRUE(data.ReadAssetBundleData());
  EXPECT_EQ(TextOf("ClientText.LanguageName"), "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87");
  Tessel::Language("en_us");
  ASSERT_TRUE(data.ReadAssetBundleData());
  EXPECT_EQ(TextOf("ClientText.LanguageName"), "English");
  // Pushing the second language without letting go of the first would leave three layers, and
  // texts that only the first language has would still be found through it.
  EXPECT_EQ(Vessa::DataStorage::Layers().size(), 2u) << "the data and one language";
  // Positions start at zero, so M.3 is 2. An index that kept counting past the first read's thirty
  // main levels would give 32.
  EXPECT_EQ(data.GetMainLevelIndex("M.3"), 2) << "the indexes were rebuilt, not doubled";
}

// Every boot reads again after the version check. The very bytes of the
// last read, with the store as that read left it, keep their records; a
// resource changed in place since (the same name, other bytes), another
// language or a store whose layers changed is read whole again.
TEST_F(DataSubSystemTest, AReadAgainKeepsTheRecordsOfTheSameBytesAndReadsAChangedResource) {
  // Replaces the first match only. A source that no longer holds the text fails the test here and
  // comes back unchanged; EXPECT is used because an ASSERT cannot return from a function that
  // returns a value.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The records are edited as JSON and framed again, since a change to the compressed bytes would
  // not be a change of one value. The two XML documents are edited directly.
  const std::string records = ReadFile(kPack / "data.json"), english = ReadFile(kPack / "en_us.json");
  const std::string rules = ReadFile(kPack / "DudodDirro.xml"), text = ReadFile(kPack / "Text.xml");
  const std::string chinese = "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool kept;
    const char* hotpot;
    std::string language;
    std::int32_t buffCountMax;
    const char* npc;
  };
  // Each case runs its change between two reads and lists what the second read must show. Every
  // case but the first expects new records, also where the change has nothing to do with them: a
  // changed text document causes a whole read as well.
  const Case cases[] = {
      {"the same bytes", [] {}, true, "Mushroom broth", "English", 8, "Chef Thistle"},
      {"the records changed in place",
       [&] { builtIn.AddTextAsset("data", Frame(replaced(records, "Mushroom broth", "Mushroom stew"))); }, false,
       "Mushroom stew", "English", 8, "Chef Thistle"},
      {"the language's records changed in place",
       [&] { builtIn.AddTextAsset("en_us", Frame(replaced(english, "\"English\"", "\"Anglais\""))); }, false,
       "Mushroom broth", "Anglais", 8, "Chef Thistle"},
      {"the rules changed in place",
       [&] {
         builtIn.AddTextAsset("DudodDirro",
                              replaced(rules, "<BuffCountMax>8</BuffCountMax>", "<BuffCountMax>7</BuffCountMax>"));
       },
       false, "Mushroom broth", "English", 7, "Chef Thistle"},
      {"the text document changed in place",
       [&] { builtIn.AddTextAsset("Text", replaced(text, "Chef Thistle", "Chef Nettle")); }, false, "Mushroom broth",
       "English", 8, "Chef Nettle"},
      {"another language", [] { Tessel::Language("zh_cn"); }, false, "Mushroom broth", chinese, 8, "Chef Thistle"},
      {"the language layer popped, as a bundle load does", [] { Vessa::DataStorage::PopDataLayer(); }, false,
       "Mushroom broth", "English", 8, "Chef Thistle"},
  };
  // A copy taken before the cases start. It is put back at the top of each round, so one case's
  // changed resource does not reach the next.
  const Engine::Resources good = builtIn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    builtIn = good;
    Tessel::Language("en_us");
    DataSubSystem& data = Make();
    ASSERT_TRUE(data.ReadAssetBundleData());
    // Held across the second read on purpose. While this pointer keeps the old record alive, a new
    // record cannot be given the same address, so comparing the pointers below reliably tells a
    // kept record from one read again.
    const auto pet = Vessa::DataStorage::GetObject<Model::PetInfo>("Ember");
    ASSERT_NE(pet, nullptr);
    // The local store is the player's: read again whatever the data.
    SaveData saved;
    saved.Set("level", Vessa::Boxed(std::int32_t{9}));
    saved.SavePrefs(*prefs);
    c.change();
    resLines.clear();
    ASSERT_TRUE(data.ReadAssetBundleData());
    // The progress lines are the same for a kept read and a whole one, so they cannot tell the two
    // apart; the identity of the pet record below does.
    EXPECT_EQ(resLines,
              (std::vector<std::string>{"Reading data(V2)...", "Reading data(V3)...", "Finished reading data."}));
    EXPECT_EQ(Vessa::DataStorage::GetObject<Model::PetInfo>("Ember") == pet, c.kept);
    const auto hotpot = Vessa::DataStorage::GetObject<Model::HotpotInfo>("Hotpot.Mushroom");
    ASSERT_NE(hotpot, nullptr);
    EXPECT_EQ(hotpot->Name, NullableString(c.hotpot));
    EXPECT_EQ(TextOf("ClientText.LanguageName"), c.language);
    EXPECT_EQ(Infos::GameConfigInfo::Default()->BuffCountMax, c.buffCountMax);
    const auto npc = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name2", false);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->Text, c.npc);
    // In the popped case the store is down to one layer when the second read starts. That read
    // must build both again rather than trust that equal bytes mean an intact store.
    EXPECT_EQ(Vessa::DataStorage::Layers().size(), 2u) << "the data and one language";
    EXPECT_EQ(data.GetMainLevelIndex("M.3"), 2);
    ASSERT_NE(data.LocalStorage(), nullptr);
    EXPECT_EQ(data.LocalStorage()->Get("level"), Vessa::Boxed(std::int32_t{9}));
    module->Detach();
  }
}

TEST_F(DataSubSystemTest, TheLevelRequestWaitsForTheFirstRead) {
  DataSubSystem& data = Make();
  Zozad& z = Zozad::Get();
  // Before the first read there is no local store to write to, so the value is dropped: it reads
  // back as null and nothing reaches the preferences. It is not queued either, which is why the
  // test sets it again after the read.
  z.LocalLevelRequest.SetValue(Vessa::Boxed(std::int32_t{7}));
  EXPECT_TRUE(z.LocalLevelRequest.Value().IsNull());
  EXPECT_EQ(prefs->GetString("level"), "") << "nothing saved before the first read";

  ASSERT_TRUE(data.ReadAssetBundleData());
  z.LocalLevelRequest.SetValue(Vessa::Boxed(std::int32_t{7}));
  EXPECT_EQ(z.LocalLevelRequest.Value(), Vessa::Boxed(std::int32_t{7}));
  // Loads a second SaveData from the preferences, so the check sees what was saved and not what
  // the module still has in memory.
  const auto saved = SaveData::LoadPrefs(*prefs, "level");
  EXPECT_EQ(saved->Get("level"), Vessa::Boxed(std::int32_t{7}));

  data.Detach();
  // Detach has to withdraw the service under both interfaces, or a lookup would go on returning a
  // module that is no longer attached.
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<IDataService>(), nullptr);
  EXPECT_EQ(Client::FindLevelSeriesSource(), nullptr);
}

TEST_F(DataSubSystemTest, BundlesLoadedFromTheDownloadFolderCountDownThenRead) {
  PublishBundles(DataSubSystem::ResourceNames("en_us"));
  DataSubSystem& data = Make(false);
  Zozad::Get().DownloadAssetbundle.Invoke();
  // The count is what remains after each bundle, so four resources give 3, 2, 1, 0 and the read
  // begins at 0. Files already in the download folder finish inside Invoke, hence no polling. The
  // literals are split after \x9A because a hex escape takes in the hex digits that follow it,
  // such as the "da" of "data".
  EXPECT_EQ(resLines, (std::vector<std::string>{
                          "Start downloading resources", "Resource downloaded \xEF\xBC\x9A" "data count:3",
                          "Resource downloaded \xEF\xBC\x9A" "DudodDirro count:2",
                          "Resource downloaded \xEF\xBC\x9A" "Text count:1",
                          "Resource downloaded \xEF\xBC\x9A" "en_us count:0", "Reading data(V2)...",
                          "Reading data(V3)...", "Finished reading data."}));
  EXPECT_EQ(loadedValues, (std::vector<bool>{true})) << "set once, after the read";
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::Succeeded);
  EXPECT_EQ(data.NumLoadAssetBundleRest(), 0);
  EXPECT_EQ(Keys(data.PetInfos()).size(), 12u);

  // Every load sets it again, so its listeners hear the second load too.
  Zozad::Get().DownloadAssetbundle.Invoke();
  EXPECT_EQ(loadedValues, (std::vector<bool>{true, true}));
}

// A failed load never leaves the boot waiting in silence: the flag is set
// false (its listeners run) and the outcome names the failure.
TEST_F(DataSubSystemTest, AFailedBundleReadsNothingAndSaysSo) {
  PublishBundles({"data", "DudodDirro", "en_us"});  // "Text" is on no list
  // The built-in resources still hold "Text", but a load from the packs does not fall back on
  // them, so the unlisted bundle fails the load.
  DataSubSystem& data = Make(false);
  Zozad::Get().DownloadAssetbundle.Invoke();
  EXPECT_EQ(uiLines, (std::vector<std::string>{"Network connection failed(laube)"}));
  EXPECT_EQ(loadedValues, (std::vector<bool>{false}));
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::BundleFailed);
  // The count starts at four and goes down for loaded bundles only. It therefore stays at 1 and
  // never reaches the 0 that starts the read, which is why no reading line appears and the store
  // has no pets.
  EXPECT_EQ(data.NumLoadAssetBundleRest(), 1) << "the three others finished";
  for (const std::string& line : resLines) EXPECT_NE(line, "Reading data(V2)...");
  EXPECT_EQ(Vessa::DataStorage::GetCollection("Pet"), nullptr);
}

TEST_F(DataSubSystemTest, AReadThatStopsAtAnErrorIsRecordedAndKeepsEarlierTables) {
  struct Case {
    const char* name;
    const char* resource;
    std::string bytes;
    const char* logged;
    bool rulesStay;  // the error comes before the rule tables are replaced
  };
  // Well-formed XML with a configuration whose key is not the default one, so parsing succeeds and
  // the check for a default entry is what ends the read.
  const std::string noDefault = R"(<?xml version="1.0"?><data><Config><GameConfigInfo><Key>other</Key></GameConfigInfo></Config><Level/><Piece/><PieceGroup/></data>)";
  // The first two cases stop in the all-or-nothing rule load, so the earlier tables stand. The
  // third fails at "data", after the rules were replaced. Its bytes are given with a length, 4 + 7
  // = 11, because the zero bytes would otherwise end the string early. An empty logged text means
  // that no particular message is required.
  const Case cases[] = {
      {"no default configuration", "DudodDirro", noDefault, "Default game config is not defined.", true},
      {"rule text that is no XML", "DudodDirro", "<data", "", true},
      {"a data frame that does not decode", "data", std::string("\x40\x00\x00\x00garbage", 11), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSubSystem& data = Make();
    ASSERT_TRUE(data.ReadAssetBundleData());
    const auto config = Infos::GameConfigInfo::Default();
    // Copied by value, because AddTextAsset below replaces the entry this text comes from.
    const std::string good = *builtIn.FindTextAsset(c.resource);
    builtIn.AddTextAsset(c.resource, c.bytes);
    device->ClearLogs();
    resLines.clear();
    Zozad::Get().InitializeLocalData.Invoke();
    EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::ReadFailed);
    EXPECT_FALSE(device->Logs(LogMessageType::Error).empty());
    if (*c.logged) {
      EXPECT_TRUE(Logged(LogMessageType::Error, c.logged));
    }
    if (c.rulesStay) {
      // Compares pointers, so tables with equal contents that had been read again would not pass
      // for the earlier ones.
      EXPECT_EQ(Infos::GameConfigInfo::Default(), config) << "the earlier rule tables stay whole";
    }
    EXPECT_EQ(std::count(resLines.begin(), resLines.end(), "Finished reading data."), 0);
    builtIn.AddTextAsset(c.resource, good);
    // A failed read leaves nothing to compare with, so this is a whole read although the good
    // bytes are the same as at the start.
    EXPECT_TRUE(data.ReadAssetBundleData()) << "a good read after a bad one";
    module->Detach();
  }
}

// A read without the record resource once logged "S3Data not found" and
// went on, so the boot logged in with no record tables.
TEST_F(DataSubSystemTest, AMissingOrEmptyRecordResourceFailsTheReadAndKeepsTheRecords) {
  const struct {
    const char* name;
    bool present;
  } cases[] = {{"missing", false}, {"empty", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataSubSystem& data = Make();
    ASSERT_TRUE(data.ReadAssetBundleData());
    const auto pets = Keys(data.PetInfos());
    const Engine::Resources good = builtIn;
    // Built anew from the other four resources, so that "data" is truly absent in the first case
    // and present without bytes in the second.
    Engine::Resources changed;
    for (const char* name : {"en_us", "zh_cn", "DudodDirro", "Text"})
      changed.AddTextAsset(name, *good.FindTextAsset(name));
    if (c.present) changed.AddTextAsset("data", "");
    builtIn = changed;
    device->ClearLogs();
    resLines.clear();
    Zozad::Get().InitializeLocalData.Invoke();
    EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::ReadFailed);
    // The two cases fail for different reasons: the "not found" line belongs to the absent
    // resource and must not appear for one that is there but empty.
    EXPECT_EQ(Logged(LogMessageType::Error, "S3Data not found : data"), !c.present);
    EXPECT_EQ(std::count(resLines.begin(), resLines.end(), "Finished reading data."), 0);
    EXPECT_EQ(Keys(data.PetInfos()), pets) << "the records read before stay";
    builtIn = good;
    EXPECT_TRUE(data.ReadAssetBundleData());
    module->Detach();
  }
}

// A boot once logged in on half its built-in data: without the language
// the pack names ("S3Data not found : en_us"), or with the text document
// missing or no XML (a warning). Each fails the read, as a missing "data"
// does, and the records read before stay.
TEST_F(DataSubSystemTest, AMissingOrUnreadableBuiltInResourceFailsTheRead) {
  const struct {
    const char* name;
    const char* resource;
    std::optional<std::string> bytes;  // none: the pack names it, its file is unread
  } cases[] = {
      {"no language", "en_us", std::nullopt},
      {"no text document", "Text", std::nullopt},
      {"a text document that is no XML", "Text", std::string("<data")},
      {"no rule text", "DudodDirro", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataSubSystem& data = Make();
    ASSERT_TRUE(data.ReadAssetBundleData());
    const auto pets = Keys(data.PetInfos());
    const Engine::Resources good = builtIn;
    Engine::Resources changed;
    for (const char* name : {"data", "en_us", "zh_cn", "DudodDirro", "Text"})
      if (std::string_view(name) != c.resource) changed.AddTextAsset(name, *good.FindTextAsset(name));
    // Without bytes the name is still registered as one the pack lists. That sets these cases
    // apart from a language the pack does not name at all, which is logged and leaves the read
    // successful, as the "jp" case further down shows.
    if (c.bytes)
      changed.AddTextAsset(c.resource, *c.bytes);
    else
      changed.AddUnreadTextAsset(c.resource);
    builtIn = changed;
    Tessel::Language("en_us");
    device->ClearLogs();
    resLines.clear();
    Zozad::Get().InitializeLocalData.Invoke();
    EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::ReadFailed);
    EXPECT_TRUE(Logged(LogMessageType::Error, c.resource));
    EXPECT_EQ(std::count(resLines.begin(), resLines.end(), "Finished reading data."), 0);
    EXPECT_EQ(Keys(data.PetInfos()), pets) << "the records read before stay";
    builtIn = good;
    EXPECT_TRUE(data.ReadAssetBundleData());
    module->Detach();
  }
}

TEST_F(DataSubSystemTest, AReadFailureAfterTheBundlesClearsTheFlag) {
  PublishBundles(DataSubSystem::ResourceNames("en_us"));
  // Overwritten after publishing, so all four bundles load and the count reaches 0. The document
  // is XML but has no default configuration, so the outcome is ReadFailed and not BundleFailed,
  // and the flag is set once, to false.
  WriteFile(PathConfig::DownloadedPath() / "DudodDirro.bytes", "<data/>");
  DataSubSystem& data = Make(false);
  Zozad::Get().DownloadAssetbundle.Invoke();
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::ReadFailed);
  EXPECT_EQ(loadedValues, (std::vector<bool>{false}));
}

TEST_F(DataSubSystemTest, GapsInTheDataAreLoggedAndLeaveTheEarlierCaches) {
  DataSubSystem& data = Make();
  ASSERT_TRUE(data.ReadAssetBundleData());
  // Taken before the second read and walked only after it, to show that a sequence already handed
  // out does not change or break when the module reads again.
  const auto pets = data.PetInfos();
  const auto npcFirst = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name0", false);

  // The next "data" lacks the pets, the tips and the story rewards; the
  // text document lacks its NPC section; the language is missing.
  builtIn.AddTextAsset("data", Frame(R"({"DataCollection":[{"Key":"Other","TableId":"O","Data":[]}]})"));
  builtIn.AddTextAsset("Text", "<data><Other/></data>");
  // No resource of this name was added to builtIn, listed or otherwise. Such a gap is logged as an
  // error while the read as a whole still succeeds, as the assertion below requires.
  Tessel::Language("jp");
  device->ClearLogs();
  ASSERT_TRUE(data.ReadAssetBundleData());
  for (const char* line : {"Pet data not found.", "LoadingTipsText data not found.", "S3Data not found : jp", "\"Text\""})
    EXPECT_TRUE(Logged(LogMessageType::Error, line)) << line;
  EXPECT_EQ(Infos::TextInfoManager::NpcName().GetInfo("NPC_Name0", false), npcFirst) << "NPC names stay";
  EXPECT_EQ(Keys(data.PetInfos()).size(), 12u) << "the earlier pet cache stays";
  EXPECT_EQ(Keys(pets).size(), 12u) << "a reading handed out before walks what it read";
  EXPECT_NE(data.GetRandomLoadingTips(), "");
}

TEST_F(DataSubSystemTest, NoTipsGiveAnEmptyText) {
  DataSubSystem& data = Make();
  // The module is attached but has read nothing, so its collections are null at this point. The
  // queries must answer with empty results and not fail.
  EXPECT_EQ(data.GetRandomLoadingTips(), "");
  EXPECT_EQ(data.Series().size(), 0u);
  EXPECT_TRUE(Keys(data.GetPetInfosExceptWith({})).empty());
}

// "data" comes from the resource host on later frames, the other three from
// the download folder at once.
class DataBundleThreads : public DataSubSystemTest {
protected:
  void SetUp() override {
    DataSubSystemTest::SetUp();
    PublishBundles(DataSubSystem::ResourceNames("en_us"));
    fs::create_directories(root / "host" / "Android");
    // "data" stays on the version list but leaves the download folder, so it has to be fetched
    // while the other three are found on disk. Both folders lie under root, because a rename does
    // not work across file systems.
    fs::rename(PathConfig::DownloadedPath() / "data.bytes", root / "host" / "Android" / "data.bytes");
    host = std::make_unique<Servers::HttpResourceHost>(root / "host");
    host->Start();
    AppPrefs::ResoureUrl(host->Base());
  }
  void TearDown() override {
    // The downloads stop before the host they read from is destroyed, and both are gone before the
    // base class removes the folder the files are written to.
    FileDownloader::StopAndClearTask();
    host.reset();
    DataSubSystemTest::TearDown();
  }
  static void RunFrames() {
    // Polls in place of the frames an application would run. The limit of 20 seconds turns a
    // download that hangs into failed expectations in the test instead of a program that does not
    // end.
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
  }
  std::unique_ptr<Servers::HttpResourceHost> host;
};

TEST_F(DataBundleThreads, CountsFollowTheOrderTheLoadsFinishIn) {
  DataSubSystem& data = Make(false);
  Zozad::Get().DownloadAssetbundle.Invoke();
  // The three files on disk finished inside Invoke, which takes the count from four to one. The
  // outcome stays Loading and the flag untouched until the download delivers "data".
  EXPECT_EQ(data.NumLoadAssetBundleRest(), 1);
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::Loading);
  EXPECT_TRUE(loadedValues.empty());
  RunFrames();
  const std::string colon = "\xEF\xBC\x9A";
  EXPECT_EQ(resLines, (std::vector<std::string>{"Start downloading resources",
                                                "Resource downloaded " + colon + "DudodDirro count:3",
                                                "Resource downloaded " + colon + "Text count:2",
                                                "Resource downloaded " + colon + "en_us count:1",
                                                "\xE4\xB8\x8B\xE8\xBD\xBD\xE6\x88\x90\xE5\x8A\x9F: " + host->Base() +
                                                    "Android/data.bytes",  // the downloader's own line
                                                "Resource downloaded " + colon + "data count:0", "Reading data(V2)...",
                                                "Reading data(V3)...", "Finished reading data."}));
  EXPECT_EQ(loadedValues, (std::vector<bool>{true}));
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::Succeeded);
  // The download is stored beside the other bundles, so a later load can find it on disk.
  EXPECT_TRUE(fs::exists(PathConfig::DownloadedPath() / "data.bytes"));
}

// A second load, or the module's end, while "data" is on its way: the
// earlier download's completion reaches nothing.
TEST_F(DataBundleThreads, ANewLoadOrTheModulesEndWhileDownloadingIsSafe) {
  // Slows the host's answer, so that the download is still under way when the next load, and later
  // the module's end, comes in.
  host->SetFault("Android/data.bytes", {Servers::HttpFaultKind::Trickle, 500, 4096, 50ms});
  DataSubSystem& data = Make(false);
  Zozad::Get().DownloadAssetbundle.Invoke();
  FileDownloader::Poll();
  Zozad::Get().DownloadAssetbundle.Invoke();  // the first load's download now completes into nothing
  RunFrames();
  // A single true shows that one load ended, not two: the second call raised the generation, and
  // callbacks carrying the earlier one are ignored. Had they counted too, the rest count would
  // have fallen faster than the bundles arrived.
  EXPECT_EQ(loadedValues, (std::vector<bool>{true}));
  EXPECT_EQ(data.LastLoadOutcome(), DataLoadOutcome::Succeeded);

  // The finished load left "data" on disk. Without removing it the third load would complete
  // inside Invoke and there would be no download to interrupt.
  fs::remove(PathConfig::DownloadedPath() / "data.bytes");
  loadedValues.clear();
  Zozad::Get().DownloadAssetbundle.Invoke();
  FileDownloader::Poll();
  module->Detach();
  // Ends the module's life with the download still open, so data is a dangling reference from here
  // on and must not be used. RunFrames then lets the download complete with no module to receive
  // it, and the flag's listener hears nothing.
  module.reset();
  RunFrames();
  EXPECT_TRUE(loadedValues.empty());
}

}  // namespace
}  // namespace Vavovi
