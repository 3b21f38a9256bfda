// The screen's centre notice on the shipped "MainUI" scene, in each
// language: what a window says in it ("Copied." of the player window's and
// the guild detail's copy buttons) is seen above the open window, and the
// whole text stands on the notice's plate, which is drawn over everything
// under it, so that the text reads over any page or window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

// "MainUI" behind its opened door, with the shipped texts of the language
// the test is given, a player and a guild to show.
class CenterNotifyScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = 1;
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    cache->PlayerPubId = std::string("PUB-2041");
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    main_ = world_->FindFirstOfType<Gui_MainUIBehavior>();
    ASSERT_NE(main_, nullptr);
    ASSERT_NE(main_->CenterNotifyText.Get(), nullptr);
    ASSERT_NE(main_->CenterNotifyPlate.Get(), nullptr);
  }
  // A tap at the centre of what a button of a window draws.
  void TapButton(const Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const auto box = Engine::Testing::SeenBounds(*world_, button->GetSceneObject());
    TapAt({box.x + box.width / 2, box.y + box.height / 2});
  }
  // The notice as a player reads it: its text seen, drawn whole inside its
  // plate, and the plate topmost at every corner of the text's ink and at
  // its middle (texts drawn there do not count: a text covers only its
  // glyphs), so that nothing under it shows between the letters.
  void ExpectReadable(const std::string& said) {
    auto* label = main_->CenterNotifyText.Get();
    EXPECT_EQ(label->GetText(), said);
    EXPECT_SEEN(*world_, &label->GetSceneObject());
    const auto* plate = main_->CenterNotifyPlate.Get();
    const Engine::SdlRenderer::DrawnText* drawn = nullptr;
    for (const auto& d : backend_->Drawing().DrawnTexts())
      if (d.Object == label->GetSceneObject().InstanceId()) drawn = &d;
    ASSERT_NE(drawn, nullptr) << "the notice's text is not drawn";
    // The ink in screen pixels from the bottom, as the draw list counts them.
    const float height = static_cast<float>(world_->ScreenHeight());
    const Engine::Rect ink{drawn->Ink.x, height - drawn->Ink.y - drawn->Ink.h, drawn->Ink.w, drawn->Ink.h};
    ASSERT_GT(ink.width, 0.f);
    const Engine::Rect back = Engine::Testing::SeenBounds(*world_, *plate);
    EXPECT_TRUE(ink.xMin() >= back.xMin() && ink.xMax() <= back.xMax() && ink.yMin() >= back.yMin() &&
                ink.yMax() <= back.yMax())
        << "ink " << ink.x << ", " << ink.y << ", " << ink.width << " x " << ink.height << " runs past the plate "
        << back.x << ", " << back.y << ", " << back.width << " x " << back.height;
    const Engine::Vector2 points[] = {{ink.xMin() + 1, ink.yMin() + 1}, {ink.xMax() - 1, ink.yMin() + 1},
                                      {ink.xMin() + 1, ink.yMax() - 1}, {ink.xMax() - 1, ink.yMax() - 1},
                                      {ink.x + ink.width / 2, ink.y + ink.height / 2}};
    for (const auto& at : points) {
      const auto* top = Engine::Testing::TopmostDrawnAt(*world_, at);
      EXPECT_EQ(top, plate) << "at " << at.x << ", " << at.y << " the text stands on "
                            << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
    }
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  Gui_MainUIBehavior* main_ = nullptr;
};

// Each window that says something in the notice, opened, then its button
// tapped: the notice shows while the window stays open, above it.
TEST_P(CenterNotifyScene, WhatAWindowSaysIsReadAboveIt) {
  Load();
  struct Case {
    const char* Name;
    std::function<Engine::SceneObject*()> Open;
    std::function<const Engine::Button*(Engine::SceneObject&)> Button;
  };
  const Case cases[] = {
      {"the player window's copy",
       [this]() -> Engine::SceneObject* {
         Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
         auto* w = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
         return w ? &w->GetSceneObject() : nullptr;
       },
       [](Engine::SceneObject& w) -> const Engine::Button* {
         return w.GetComponent<Vavovi::PlayerInfoWindow>()->CopyButton.Get();
       }},
      {"the guild detail's copy",
       [this]() -> Engine::SceneObject* {
         auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
         vo->Guild = std::make_shared<Vavovi::GuildModel::GuildData>();
         vo->Guild->Id = Vessa::NullableString("G-2041");
         vo->Guild->Name = Vessa::NullableString("Loopback Cooks");
         Vessa::Rez::RezMapper::Global()->Handle(vo);
         auto* w = world_->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
         return w ? &w->GetSceneObject() : nullptr;
       },
       [](Engine::SceneObject& w) -> const Engine::Button* {
         return w.GetComponent<Vavovi::GuildDetailDialog>()->ButtonCopyGuidId.Get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* window = c.Open();
    ASSERT_NE(window, nullptr);
    Frames(60);
    ASSERT_TRUE(window->ActiveInHierarchy()) << "the window opens";
    TapButton(c.Button(*window));
    Frames(20);  // grown, and held
    EXPECT_TRUE(window->ActiveInHierarchy()) << "the copy leaves the window open";
    ExpectReadable(Vavovi::Client::ClientText::Notice_TextCopied());
    // The notice goes of itself; the window closes for the next case.
    Frames(120);
    EXPECT_FALSE(main_->CenterNotifyPlate.Get()->ActiveInHierarchy()) << "the notice has gone";
    auto* popup = window->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(60);
  }
  // The longest thing the notice says, over the card page: two lines, held
  // whole on the plate.
  const std::string rank = Vavovi::Client::ClientText::RankLevelNotEnougthToSHowCardInfo();
  Vavovi::Zozad::Get().GuiShowCenterNotifyText.Invoke(Vessa::NullableString(rank));
  Frames(20);
  ExpectReadable(rank);
  if (std::string(GetParam()) == "en_us") Keep("DUDOD_CENTER_NOTICE_SCREENSHOT");
}

INSTANTIATE_TEST_SUITE_P(Languages, CenterNotifyScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
