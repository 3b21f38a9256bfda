// The start confirmation of an activity on the shipped "MainUI" scene, in
// each language, opened by each of its openers (the home page's iron raid
// entry and the island map's solo adventure): its title and line read the
// opener's texts, its cost reads as vitality (its caption, icon and number
// seen together: a bare number told the player nothing), and no band of its
// panel wider than a button is left empty (a one-line text in a tall box
// left one). DUDOD_ACTIVITY_START_SCREENSHOT names a PNG that keeps the
// window's frame of the last case run for a look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/activity_dialogs.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/items/island_items.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/activity_configs.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

class ActivityStartScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void TearDown() override {
    Model::BlackIronConfig::SetDefault(nullptr);
    ShippedSceneFixture::TearDown();
  }
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    descriptions_ = Vavovi::ShippedTextsTesting::ShippedDescriptions(GetParam());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_, &descriptions_);
    for (const auto& [key, text] : texts) texts_[key] = text;
    auto raid = std::make_shared<Model::BlackIronConfig>();
    raid->ActivityText = std::string(kRaidText);
    Model::BlackIronConfig::SetDefault(raid);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = 1;
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  static constexpr const char* kRaidText = "ClientText.Activity_BlackIron";
  static constexpr const char* kSoloText = "ClientText.SoloAdventure";
  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::map<std::string, std::string> descriptions_;
  std::map<std::string, std::string> texts_;
};

TEST_P(ActivityStartScene, EachOpenerShowsItsTextsAndACaptionedCostWithNoEmptyBand) {
  ASSERT_NO_FATAL_FAILURE(Load());
  struct Opener {
    const char* Name;
    const char* TextKey;
    std::function<bool()> Open;
  };
  const Opener openers[] = {
      {"the iron raid entry", kRaidText,
       [this] {
         auto* entry = world_->FindFirstOfType<Vavovi::BlackIronActivityButton>(true);
         if (!entry) return false;
         entry->HandleStartActivity1();
         return true;
       }},
      {"a solo adventure", kSoloText,
       [this] {
         auto* item = world_->FindFirstOfType<Gui_SoloAdventureItemBehavior>(true);
         if (!item) return false;
         item->HandleStartAdventure1();
         return true;
       }},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.Name);
    ASSERT_TRUE(opener.Open()) << "the scene holds the opener";
    Frames(60);
    auto* dialog = world_->FindFirstOfType<Vavovi::ActivityStartDialog>(true);
    ASSERT_NE(dialog, nullptr);
    Engine::SceneObject& window = dialog->GetSceneObject();
    ASSERT_TRUE(window.ActiveInHierarchy()) << "the window opens";
    ASSERT_FALSE(texts_[opener.TextKey].empty());
    ASSERT_FALSE(descriptions_[opener.TextKey].empty());
    ASSERT_NE(dialog->TitleText.Get(), nullptr);
    ASSERT_NE(dialog->DescriptionText.Get(), nullptr);
    EXPECT_EQ(dialog->TitleText.Get()->GetText(), texts_[opener.TextKey]);
    EXPECT_EQ(dialog->DescriptionText.Get()->GetText(), descriptions_[opener.TextKey]);
    EXPECT_SEEN(*world_, &dialog->TitleText.Get()->GetSceneObject());
    EXPECT_SEEN(*world_, &dialog->DescriptionText.Get()->GetSceneObject());

    // The cost: its caption, its icon and each digit of its number.
    ASSERT_NE(dialog->CurrencyValue.Get(), nullptr);
    ASSERT_NE(dialog->CurrencyIcon.Get(), nullptr);
    Engine::SceneObject* cost = dialog->CurrencyValue.Get()->GetSceneObject().Parent();
    ASSERT_NE(cost, nullptr);
    Engine::SceneObject* caption = cost->Find("Caption");
    ASSERT_NE(caption, nullptr) << "the cost has a caption";
    ASSERT_NE(caption->GetComponent<Engine::Text>(), nullptr);
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), texts_["ClientText.BattleConsumeVitality"]);
    EXPECT_SEEN(*world_, caption);
    EXPECT_SEEN(*world_, &dialog->CurrencyIcon.Get()->GetSceneObject());
    // The cost is vitality: its icon is vitality's heart, not a pet's energy
    // mark beside the vitality caption.
    const auto* icon = dialog->CurrencyIcon.Get()->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_NE(icon->GetSprite()->Name.find("Vitality"), std::string::npos) << icon->GetSprite()->Name;
    Engine::SceneObject& digits = dialog->CurrencyValue.Get()->GetSceneObject();
    int shownDigits = 0;
    for (int i = 0; i < digits.ChildCount(); ++i) {
      Engine::SceneObject* digit = digits.GetChild(i);
      if (!digit->ActiveSelf()) continue;
      ++shownDigits;
      EXPECT_SEEN(*world_, digit);
    }
    EXPECT_GT(shownDigits, 0) << "the cost's number is drawn";

    Engine::SceneObject* panel = window.Find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
    // A button's height of the reference canvas, in this screen's pixels.
    const float button = 84 * scale;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), window, *panel);
    EXPECT_LE(band.Height, button) << "an empty band of " << band.Height / scale << " units, " << band.Top / scale
                                   << " units under the panel's top";
    Keep("DUDOD_ACTIVITY_START_SCREENSHOT");

    ASSERT_NE(dialog->CloseButton.Get(), nullptr);
    TapAt(Engine::Testing::SeenBounds(*world_, *dialog->CloseButton.Get()->GetSceneObject().Find("Label")).Center());
    Frames(60);
    EXPECT_FALSE(window.ActiveInHierarchy()) << "the window closed";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ActivityStartScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
