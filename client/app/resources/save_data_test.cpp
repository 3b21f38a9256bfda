// The local save store: its XML form in the preferences and in files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "client/app/resources/save_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "model/config/ads_config.h"
#include "model/config/config_records.h"
#include "model/config/social_config.h"
#include "model/core/model_formatter.h"
#include "platform/engine/component.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

// Stores values through SaveData, reads them back and compares, both by way of preferences under
// the key "level" and by way of ".uml" files. Each test gets its own empty folder, a Preferences
// object inside it and a manual device whose log tells whether a load complained. The config
// records are registered once before the first test, since stored records are written and resolved
// by their registered names.
class SaveDataTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Model::ConfigRecords::Register();
    Model::ModelFormatter::Initialize();
  }
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test name and process id keep runs at the same time out of each other's folder. Clearing
    // it first removes what a stopped run with the same id may have left.
    folder = fs::temp_directory_path() /
             ("dudod-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    prefs = std::make_unique<Engine::Preferences>(folder / "prefs.json");
  }
  void TearDown() override { fs::remove_all(folder); }
  // Counts all warnings since the device was installed, so a test that expects several must
  // compare with an earlier count.
  std::size_t Warnings() const { return device->Logs(Vessa::LogMessageType::Warning).size(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path folder;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(SaveDataTest, ValuesRoundTripThroughThePreference) {
  SaveData store("Mine");
  auto ads = std::make_shared<Model::AdsConfig>();
  ads->VitalityRecoverCount = 7;
  ads->SiteChestAdditionRate = 0.155f;
  ads->RespawnEnabled = true;
  auto second = std::make_shared<Model::AdsConfig>();
  second->CookingSpeedUpM = 3;
  store.Set("flag", true);
  store.Set("count", std::int32_t{-12});
  // The largest 64-bit unsigned value; a reader going through a signed 64-bit integer could not
  // hold it.
  store.Set("big", std::uint64_t{18446744073709551615u});
  // 0.1f and 0.1 are different numbers once widened, and both are compared exactly below, so the
  // text must carry enough digits for each type.
  store.Set("rate", 0.1f);
  store.Set("precise", 0.1);
  // Holds characters that XML reserves, so the value survives only if it is escaped on writing and
  // unescaped on reading.
  store.Set("name", std::string("<a & b>"));
  store.Set("ads", ads);
  store.Set("ads2", second);
  store.Set("gone", Vessa::Boxed());
  store.Set("count", std::int32_t{5});  // replaces, keeping its place
  store.SavePrefs(*prefs);

  const std::string xml = prefs->GetString("level");
  EXPECT_EQ(xml.find("gone"), std::string::npos) << "a null value is not written";
  const auto typeName = Vessa::ObjectType::GetClassTypeInfo(&Model::AdsConfig::StaticType())->RegisteredName();
  std::size_t listed = 0;
  // Each search resumes one character past the last hit, so a second listing of the name would be
  // counted too.
  for (std::size_t at = xml.find("<string>" + typeName + "</string>"); at != std::string::npos;
       at = xml.find("<string>" + typeName + "</string>", at + 1))
    ++listed;
  EXPECT_EQ(listed, 1u) << "two values of one type list it once";

  const auto back = SaveData::LoadPrefs(*prefs, "level");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileName, "Mine");
  EXPECT_EQ(back->Keys(), (std::vector<std::string>{"flag", "count", "big", "rate", "precise", "name", "ads", "ads2"}));
  EXPECT_FALSE(back->HasKey("gone"));
  EXPECT_EQ(back->GetValue<bool>("flag"), true);
  EXPECT_EQ(back->GetValue<std::int32_t>("count"), 5);
  EXPECT_EQ(back->GetValue<std::uint64_t>("big"), 18446744073709551615u);
  EXPECT_EQ(back->GetValue<float>("rate"), 0.1f);
  EXPECT_EQ(back->GetValue<double>("precise"), 0.1);
  EXPECT_EQ(back->GetValue<std::string>("name"), "<a & b>");
  const auto ads2 = back->GetValue<std::shared_ptr<Model::AdsConfig>>("ads");
  ASSERT_TRUE(ads2);
  EXPECT_EQ(ads2->VitalityRecoverCount, 7);
  EXPECT_EQ(ads2->SiteChestAdditionRate, 0.155f);
  EXPECT_TRUE(ads2->RespawnEnabled);
  EXPECT_EQ(back->GetValue<std::shared_ptr<Model::AdsConfig>>("ads2")->CookingSpeedUpM, 3);
  // A failed load also returns a store, but with a warning; none here means the text was read
  // normally.
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(SaveDataTest, TypedLookupsMatchTheExactType) {
  SaveData store;
  store.Set("n", std::int32_t{3});
  store.Set("ads", std::make_shared<Model::AdsConfig>());
  // Starts at 9 so that the 0 below proves a failed lookup resets the result instead of leaving it
  // alone.
  std::int64_t wide = 9;
  EXPECT_FALSE(store.TryGetValue("n", wide)) << "an int32 is not an int64";
  EXPECT_EQ(wide, 0);
  std::int32_t n = 0;
  EXPECT_TRUE(store.TryGetValue("n", n));
  EXPECT_EQ(n, 3);
  // The lookup compares the object's run-time type with the pointer's element type, so AdsConfig
  // does not match RootObject even though the pointer could convert.
  std::shared_ptr<Vessa::RootObject> base;
  EXPECT_FALSE(store.TryGetValue("ads", base)) << "a base type does not count";
  std::shared_ptr<Model::SocialConfig> other;
  EXPECT_FALSE(store.TryGetValue("ads", other));
  std::shared_ptr<Model::AdsConfig> exact;
  EXPECT_TRUE(store.TryGetValue("ads", exact));
  EXPECT_TRUE(exact);
  EXPECT_TRUE(store.Get("missing").IsNull());
  EXPECT_THROW(store.GetValue<std::int32_t>("missing"), Vessa::InvalidCastException);
  EXPECT_THROW(store.GetValue<std::string>("n"), Vessa::InvalidCastException);
}

TEST_F(SaveDataTest, ComponentsAreRefusedAndTheStoreStaysAsItWas) {
  SaveData store;
  store.Set("c", std::int32_t{1});
  try {
    // The pointer is null: the overload is picked by its static type, so the refusal needs no
    // actual component. Reusing key "c" would reveal a value overwritten before the throw.
    store.Set("c", std::shared_ptr<Engine::Component>());
    FAIL() << "a component was accepted";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Cannot serialize classes derived from Component!");
  }
  EXPECT_EQ(store.GetValue<std::int32_t>("c"), 1);
}

TEST_F(SaveDataTest, MissingOrUnreadableTextsGiveAnEmptyStore) {
  const auto fresh = SaveData::LoadPrefs(*prefs, "level");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->fileName, "SavedData");
  EXPECT_TRUE(fresh->Keys().empty());
  EXPECT_EQ(Warnings(), 0u) << "a missing preference is no fault";

  // In order: broken markup, a wrong root, an unknown listed type, a number with trailing text, a
  // number beyond a byte's range, and a value of an unknown type.
  const char* const unreadable[] = {
      "not xml <",
      "<?xml version=\"1.0\"?><Other/>",
      "<SaveData><serializedTypes><string>No.Such.Type</string></serializedTypes></SaveData>",
      "<SaveData><serializedData><DataContainer><key>k</key><value xsi:type=\"xsd:int\">12x</value>"
      "</DataContainer></serializedData></SaveData>",
      "<SaveData><serializedData><DataContainer><key>k</key><value xsi:type=\"xsd:byte\">300</value>"
      "</DataContainer></serializedData></SaveData>",
      "<SaveData><serializedData><DataContainer><key>k</key><value xsi:type=\"Gone.Type\">{}</value>"
      "</DataContainer></serializedData></SaveData>",
  };
  for (const char* text : unreadable) {
    prefs->SetString("level", text);
    // Taken anew for each text because the log keeps growing: the third text starts at 2 warnings
    // and must end at 3.
    const std::size_t before = Warnings();
    const auto store = SaveData::LoadPrefs(*prefs, "level");
    ASSERT_TRUE(store) << text;
    EXPECT_TRUE(store->Keys().empty()) << text;
    EXPECT_EQ(Warnings(), before + 1) << text;
  }
}

TEST_F(SaveDataTest, FilesNeedTheStoreExtension) {
  SaveData store("Slot");
  store.Set("k", std::string("v"));
  store.SaveInFolder(folder);
  ASSERT_TRUE(fs::exists(folder / "Slot.uml"));
  // Loading takes the name with its extension, while SaveInFolder adds ".uml" to fileName itself.
  const auto back = SaveData::LoadFromStreamingAssets(folder, "Slot.uml");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetValue<std::string>("k"), "v");

  // The copy has the same content as the file that just loaded, so only its extension can cause
  // the refusal.
  fs::copy_file(folder / "Slot.uml", folder / "Slot.xml");
  EXPECT_EQ(SaveData::Load(folder / "Slot.xml"), nullptr) << "another extension";
  EXPECT_EQ(SaveData::Load(folder / "None.uml"), nullptr) << "no file";
  // This path exists and ends in ".uml", so neither the extension nor mere existence is enough to
  // load it.
  fs::create_directories(folder / "Dir.uml");
  EXPECT_EQ(SaveData::Load(folder / "Dir.uml"), nullptr) << "a folder";
}

}  // namespace
}  // namespace Vavovi
