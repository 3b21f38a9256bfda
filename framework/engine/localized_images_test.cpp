/*
 * Checks the code splitting and the sprite table as plain functions, then the components inside a
 * running world. The component tests share a fixture that points the language manager at a
 * temporary preferences file. They follow one order: choose the language, build the objects and
 * fill their fields, then step the world so that OnStart runs and the result can be read.
 */
#include "framework/engine/localized_images.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/engine/localization_manager.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

using Engine::MakeSprite;

TEST(LocalizedImageCodes, BlanksAroundAndBetweenCodesAndOtherWhiteSpaceSplit) {
  EXPECT_EQ(SplitLanguageCodes("  zh_cn   zh_tw  "), (std::vector<std::string>{"zh_cn", "zh_tw"}));
  EXPECT_EQ(SplitLanguageCodes("en_us\ten_uk\njp"), (std::vector<std::string>{"en_us", "en_uk", "jp"}));
  EXPECT_TRUE(SplitLanguageCodes("   ").empty());
  EXPECT_TRUE(SplitLanguageCodes("").empty());
}

TEST(LocalizedImageCodes, RowsWithoutSpriteOrCodesAreSkippedAndLaterRowsWin) {
  auto a = MakeSprite("a"), b = MakeSprite("b");
  // Five rows leave three keys: the first row gives two, the jp row has no sprite, the row with b
  // has no codes, and the two en_us rows share one key.
  auto map = BuildLocalizedSprites({{" zh_cn  zh_tw ", a}, {"jp", nullptr}, {"", b}, {"en_us", a}, {"en_us", b}});
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("zh_cn"), a);
  EXPECT_EQ(map.at("zh_tw"), a);
  EXPECT_EQ(map.at("en_us"), b);
  EXPECT_FALSE(map.contains("jp"));
}

// Gives each test empty preferences, so no language carries over from the test before.
class LocalizedArtTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefs.DeleteAll();
    LocalizationManager::SetPreferences(&prefs);
  }
  void TearDown() override {
    // The manager's pointer is static and outlives the fixture, so it is cleared before prefs is
    // destroyed.
    LocalizationManager::SetPreferences(nullptr);
    std::filesystem::remove(file);
  }
  // The process id keeps test processes running at the same time off each other's file. Must stay
  // declared before prefs, which is constructed from it: members are initialized in declaration
  // order.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dudod_localized_" + std::to_string(::getpid()) + ".prefs");
  Engine::World world;
  Engine::Preferences prefs{file};
};

// A chosen language restarts the client: it is in the file at once, for
// the next boot and the next run alike.
TEST_F(LocalizedArtTest, AChosenLanguageIsWrittenAtOnce) {
  LocalizationManager::Language("zh_tw");
  // A second object on the same file sees the value only if the setter saved it; the manager's own
  // read below would pass from memory alone.
  const Engine::Preferences again{file};
  EXPECT_EQ(again.GetString("Language"), "zh_tw");
  EXPECT_EQ(LocalizationManager::Language(), "zh_tw");
}

TEST_F(LocalizedArtTest, ImageAndRendererTakeTheLanguagesSpriteAtStartOnly) {
  LocalizationManager::Language("zh_tw");
  auto* obj = world.CreateUIObject("Title");
  auto* image = obj->AddComponent<Engine::Image>();
  image->SetSprite(MakeSprite("editor"));
  // One row with two codes: zh_tw must find "cn" although it is listed second.
  obj->AddComponent<LocalizedImage>()->sprites = {{"zh_cn zh_tw", MakeSprite("cn")}, {"en_us", MakeSprite("en")}};
  auto* worldObj = world.CreateObject("Banner");
  auto* renderer = worldObj->AddComponent<Engine::SpriteRenderer>();
  worldObj->AddComponent<LocalizedSpriteRenderer>()->sprites = {{"zh_tw", MakeSprite("tw")}};
  world.Step(0.02);
  EXPECT_EQ(image->GetSprite()->Name, "cn");
  EXPECT_EQ(renderer->GetSprite()->Name, "tw");
  // The image has an en_us row, so a repeated lookup in the next step would show up as "en".
  LocalizationManager::Language("en_us");
  world.Step(0.02);
  EXPECT_EQ(image->GetSprite()->Name, "cn") << "decided once, at start";
}

TEST_F(LocalizedArtTest, LanguageWithoutRowKeepsTheEditorsSprite) {
  LocalizationManager::Language("jp");
  auto* obj = world.CreateUIObject("Title");
  auto* image = obj->AddComponent<Engine::Image>();
  image->SetSprite(MakeSprite("editor"));
  // The jp row has no sprite and never enters the map, so the lookup misses just as it would with
  // no jp row at all.
  obj->AddComponent<LocalizedImage>()->sprites = {{"jp", nullptr}, {"en_us", MakeSprite("en")}};
  world.Step(0.02);
  EXPECT_EQ(image->GetSprite()->Name, "editor");
}

struct SwitchCase {
  const char* language;
  const char* codes;
  bool imageShown;
};

class LocalizedSwitchTest : public LocalizedArtTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LocalizedSwitchTest, ShowsImageOnlyForListedLanguages) {
  LocalizationManager::Language(GetParam().language);
  auto* root = world.CreateUIObject("Switch");
  auto* image = world.CreateUIObject("Image", root)->AddComponent<Engine::Image>();
  auto* text = world.CreateUIObject("Text", root)->AddComponent<Engine::Text>();
  auto* sw = root->AddComponent<LocalizedImageTextSwitch>();
  // The fields are filled after AddComponent but before the step, because OnStart reads them once.
  sw->imageLanguageCodes = GetParam().codes;
  sw->image = image->GetRefAs<Engine::Image>();
  sw->text = text->GetRefAs<Engine::Text>();
  world.Step(0.02);
  EXPECT_EQ(image->GetSceneObject().ActiveSelf(), GetParam().imageShown);
  EXPECT_EQ(text->GetSceneObject().ActiveSelf(), !GetParam().imageShown);
}

// Covers an unlisted language, a listed one with blanks around the list, and an empty list, which
// shows the text.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizedSwitchTest,
                         ::testing::Values(SwitchCase{"en_us", "zh_cn zh_tw", false},
                                           SwitchCase{"zh_tw", " zh_cn zh_tw ", true},
                                           SwitchCase{"zh_cn", "", false}));

// Both references stay unset, so OnStart must skip each of them; getting through the step is the
// whole check.
TEST_F(LocalizedArtTest, SwitchWithoutWidgetsDoesNotCrash) {
  LocalizationManager::Language("zh_cn");
  world.CreateUIObject("Switch")->AddComponent<LocalizedImageTextSwitch>()->imageLanguageCodes = "zh_cn";
  world.Step(0.02);
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
