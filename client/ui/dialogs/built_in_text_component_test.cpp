// The boot's own windows, made before any client text is loaded, speak the
// player's language: the ui pack's templates of those windows as the
// client makes them, in each language the client has built-in texts for.
#include "client/ui/dialogs/built_in_text_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/rez_component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::LocalizationManager;

// Gives each test its own preferences and world, with the component types registered before a
// template is built. The localization manager is handed a pointer to prefs, so that pointer has to
// be cleared while prefs still lives.
class BootWindowCaptions : public ::testing::Test {
protected:
  void SetUp() override {
    LocalizationManager::SetPreferences(&prefs);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world.Components());
    RegisterClientComponents(world.Components());
    RegisterDialogComponents(world.Components());
  }
  // Runs before the fixture's members are destroyed, so the manager is not left pointing at dead
  // preferences.
  void TearDown() override { LocalizationManager::SetPreferences(nullptr); }

  // Never saved: the file is only named.
  Engine::Preferences prefs{std::filesystem::path("/nonexistent/dudod-boot-captions-test/prefs.json")};
  // Declared after prefs and so destroyed before it.
  Engine::World world;
};

TEST_F(BootWindowCaptions, EachCaptionIsInTheStoredLanguage) {
  struct Case {
    const char* Language;
    const char* Template;
    const char* Path;
    const char* Shown;
  };
  const std::vector<Case> cases{
      {"zh_cn", "Dialogs/Boot/OkDialog", "OkButton/Caption", "确定"},
      {"zh_tw", "Dialogs/Boot/OkDialog", "OkButton/Caption", "確定"},
      {"en_us", "Dialogs/Boot/OkDialog", "OkButton/Caption", "OK"},
      {"zh_cn", "Dialogs/Boot/YesNoDialog", "YesButton/Caption", "是"},
      {"zh_tw", "Dialogs/Boot/YesNoDialog", "AdYesButton/Caption", "是（看廣告）"},
      {"zh_cn", "Dialogs/Boot/YesNoDialog", "NoButton/Caption", "否"},
      {"en_us", "Dialogs/Boot/YesNoDialog", "AdYesButton/Caption", "Yes (ad)"},
      {"zh_cn", "Dialogs/ReconnectDialog", "Message", "连接已断开"},
      {"zh_tw", "Dialogs/ReconnectDialog", "Message", "連線已斷開"},
      {"zh_cn", "Dialogs/ReconnectDialog", "RetryBtn/Caption", "重试"},
      {"zh_tw", "Dialogs/ReconnectDialog", "ReloginBtn/Caption", "重新登入"},
      {"en_us", "Dialogs/ReconnectDialog", "ReloginBtn/Caption", "Log in again"},
      {"zh_cn", "Dialogs/UserNameInput", "Title", "你的名字"},
      {"zh_tw", "Dialogs/UserNameInput", "SubmitBtn/Caption", "確定"},
      {"en_us", "Dialogs/UserNameInput", "Title", "Your name"},
      // A language without built-in texts reads English, never a blank.
      {"jp", "Dialogs/UserNameInput", "Title", "Your name"},
  };
  // One load serves all the rows: the caption is looked up when a window is created, so the
  // language can change between rows without loading the pack again.
  const Engine::PackLoadResult pack =
      Engine::LoadResourcePack(world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
  ASSERT_TRUE(pack.Loaded);
  for (const Case& c : cases) {
    // Has to come before the window is made, because OnCreate writes the label once. Set
    // afterwards, the en_us row of OkDialog would still show the zh_tw caption of the row before
    // it.
    prefs.SetString("Language", c.Language);
    Engine::SceneObject* window = Engine::InstantiateTemplate(world, c.Template);
    ASSERT_NE(window, nullptr) << c.Template;
    const Engine::SceneObject* at = window->Find(c.Path);
    ASSERT_NE(at, nullptr) << c.Template << "/" << c.Path;
    const auto* label = at->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr) << c.Template << "/" << c.Path;
    EXPECT_EQ(label->GetText(), c.Shown) << c.Template << "/" << c.Path << " in " << c.Language;
    // The next row builds a fresh window, even from the same template, so no label carries over
    // from another language.
    world.Destroy(window);
  }
}

TEST_F(BootWindowCaptions, AKeyNamingNoBuiltInTextIsALoadWarningAndLeavesTheLabel) {
  prefs.SetString("Language", "zh_cn");
  // The label starts as "Retry" so that an overwritten or blanked text would show in the last
  // check.
  const auto desc = Engine::ParseSceneJson(R"({"name": "Caption", "components": [{"type": "Text", "text": "Retry"},
                                             {"type": "BuiltInTextComponent", "Key": "ButtonText_Again"}]})");
  ASSERT_TRUE(desc);
  std::vector<std::string> warnings;
  Engine::SceneObject* label = world.BuildTemplate(*desc, warnings);
  ASSERT_NE(label, nullptr);
  // Exactly one: Key is present, so only the unknown name is reported, and the second lookup in
  // OnCreate adds nothing.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ButtonText_Again"), std::string::npos) << warnings[0];
  // The lookup in OnCreate gives no text, so SetText is not called and the template's own text
  // stays.
  EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "Retry");
}

}  // namespace
}  // namespace Vavovi
