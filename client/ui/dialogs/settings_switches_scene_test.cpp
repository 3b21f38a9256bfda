// The settings window's switches as the ui pack builds them, in each shipped
// language: every switch, on and off, shows its word where the player sees
// it, beside its picture and never under the picture's knob, and the word
// fits its place. DUDOD_SETTINGS_SWITCHES_SCREENSHOT names a PNG prefix to
// keep each frame for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/settings_dialog.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using ShippedTextsTesting::AddShippedTexts;
using ShippedTextsTesting::CaptionEstimatedToFit;
using ShippedTextsTesting::ShippedTexts;

// Runs once per language code. The base supplies the world and its data, and this class adds the
// backend that draws into an offscreen window.
class SettingsSwitchLanguages : public CardDialogsTesting::CardDialogsFixture,
                                public ::testing::WithParamInterface<const char*> {
protected:
  void TearDown() override {
    // Let go before the base takes its own state down, so the fixture doesn't hold the backend
    // beyond that.
    backend.reset();
    CardDialogsFixture::TearDown();
  }
  std::shared_ptr<Engine::SdlBackend> backend;
};

// True only for a shared area. Boxes that merely touch, such as one ending at x 10 where the other
// begins, have an intersection of no width and don't count.
bool SwitchOverlap(const Engine::Rect& a, const Engine::Rect& b) {
  const Engine::Rect both = Engine::Intersect(a, b);
  return both.width > 0 && both.height > 0;
}

TEST_P(SettingsSwitchLanguages, EverySwitchShowsItsWordClearOfItsKnobInBothStates) {
  const auto texts = ShippedTexts(GetParam());
  // A missing or nearly empty language file stops the test here, not later as a puzzling blank
  // caption.
  ASSERT_GT(texts.size(), 100u) << "the language file";
  Vessa::DataStorage::PushDataLayer();
  // Takes the data layer off again however the test ends, including the early return of a failed
  // ASSERT.
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  AddShippedTexts(data, texts, rows);
  // Component types have to be known before the pack is loaded and the dialog is built from it.
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  backend = DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/Setting"});
  ASSERT_NE(host, nullptr);
  // Only one dialog was asked for, so the first one made is the settings window.
  auto* window = host->Made()[0].Get()->GetComponent<SettingComponent>();
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::SettingVo::Empty());
  // Twelve steps of 0.05 give the opening 0.6 of scene time to finish before anything is measured.
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  ASSERT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());

  int checked = 0;
  for (const auto* ref : {&window->SoundSwitchButton, &window->BgmSwitchButton, &window->MscSwitchButton}) {
    auto* button = ref->Get();
    ASSERT_NE(button, nullptr);
    auto* word = button->GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    auto* picture = button->GetSceneObject().GetComponentInChildren<Vessa::Extensions::Tessel::IndexedImage>(true);
    ASSERT_NE(word, nullptr);
    ASSERT_NE(picture, nullptr);
    for (const bool on : {true, false}) {
      SCOPED_TRACE(button->GetSceneObject().Name() + (on ? " on" : " off"));
      // Sets the look directly, so no stored preference changes and a switch that can't be pressed
      // is still tried in both states.
      window->UpdateButtonStatus(button, on);
      // The boxes below come from what is drawn, so the new state needs a step first.
      world->Step(0.05);
      // A blank word has no area and would pass the overlap check for nothing.
      ASSERT_FALSE(word->GetText().empty());
      EXPECT_EQ(picture->currentSprite, on ? 0 : 1);
      EXPECT_SEEN(*world, &word->GetSceneObject());
      // The knob stands at one end of the picture or the other: the word
      // lies clear of the whole picture.
      const Engine::Rect wordBox = Engine::Testing::SeenBounds(*world, word->GetSceneObject());
      const Engine::Rect pictureBox = Engine::Testing::SeenBounds(*world, picture->GetSceneObject());
      // A picture that isn't drawn would likewise never overlap, so it must have a width before
      // the comparison means anything.
      ASSERT_GT(pictureBox.width, 0) << "the switch's picture is drawn";
      EXPECT_FALSE(SwitchOverlap(wordBox, pictureBox))
          << "\"" << word->GetText() << "\" at (" << wordBox.x << ", " << wordBox.y << ") " << wordBox.width << " x "
          << wordBox.height << " under the picture at (" << pictureBox.x << ", " << pictureBox.y << ") "
          << pictureBox.width << " x " << pictureBox.height;
      // The room laid out for the word, as opposed to wordBox, which is what was seen of it.
      const auto place = word->GetSceneObject().GetRectTransform()->GetRect();
      EXPECT_TRUE(CaptionEstimatedToFit(word->GetText(), word->FontSize, place.width, place.height))
          << place.width << "x" << place.height << " at " << word->FontSize;
      ++checked;
    }
  }
  // Three switches in two states each make six.
  EXPECT_EQ(checked, 6);
  // The prefix "shot" gives "shot.en_us.png". The loop ends on off, so the picture shows all three
  // switches off.
  if (const char* path = std::getenv("DUDOD_SETTINGS_SWITCHES_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(std::string(path) + "." + GetParam() + ".png", &error)) << error;
  }
}

// The same codes serve to load the texts and to name the screenshots.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, SettingsSwitchLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace Vavovi
