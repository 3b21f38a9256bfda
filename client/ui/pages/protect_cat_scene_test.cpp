// The guard cat's window on the shipped "MainUI" scene, in each language and
// in each of its states (the cat ready to protect, the cat cooling down):
// its caption of the state, its hours or its rest, and its button are seen,
// and no band of its panel taller than a row's gap is left empty (the ready
// cat shows no rest, and the rest's row stood an empty strip of 80 units
// over the button). DUDOD_PROTECT_CAT_SCREENSHOT names a PNG that
// keeps the frame of the last case for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/protection_windows.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

class ProtectCatScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    save_ = std::make_shared<Model::GameData>();
    save_->Id = 1;
    save_->CharacterLevel = 12;
    save_->DefendTowerMin = 3;
    save_->DefendTowerMax = 7;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::shared_ptr<Model::GameData> save_;
};

TEST_P(ProtectCatScene, EachStateShowsItsRowsWithNoEmptyBand) {
  ASSERT_NO_FATAL_FAILURE(Load());
  for (const bool cooling : {false, true}) {
    SCOPED_TRACE(cooling ? "cooling down" : "ready to protect");
    save_->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    if (cooling) save_->ProtectionCat->CoolDownFinishTime = Vessa::DateTime::UtcNow() + Vessa::TimeSpan::FromHours(2);
    Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::ProtectCatVo::Empty());
    Frames(60);
    // The figures follow the clock's second: one tick draws them.
    Vavovi::Zozad::Get().SecondAction.Invoke();
    Frames(30);
    auto* window = world_->FindFirstOfType<Vavovi::ProtectCatWindowComponent>(true);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& root = window->GetSceneObject();
    ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";

    ASSERT_NE(window->ConditionText.Get(), nullptr);
    EXPECT_SEEN(*world_, &window->ConditionText.Get()->GetSceneObject());
    ASSERT_NE(window->SetDefendButton.Get(), nullptr);
    EXPECT_SEEN(*world_, window->SetDefendButton.Get()->GetSceneObject().Find("Label"));
    // The rest while cooling, each of its digits; the hours it protects on
    // the bar when ready.
    ASSERT_NE(window->ProtectText.Get(), nullptr);
    Engine::SceneObject& rest = window->ProtectText.Get()->GetSceneObject();
    EXPECT_EQ(rest.ActiveInHierarchy(), cooling);
    if (cooling) {
      int digits = 0;
      for (int i = 0; i < rest.ChildCount(); ++i) {
        Engine::SceneObject* digit = rest.GetChild(i);
        if (!digit->ActiveSelf()) continue;
        ++digits;
        EXPECT_SEEN(*world_, digit);
        // The rest reads on its bar, over the fill as over the bar's ground.
        EXPECT_GE(PagesTesting::ContrastInside(*backend_, Engine::Testing::SeenBounds(*world_, *digit)), 4.5f)
            << Engine::Testing::PathOf(*digit);
      }
      EXPECT_GT(digits, 0) << "the rest is drawn";
    }
    // The hours and their unit are the ready cat's: the cooling cat's bar
    // is its cool-down and reads no hours (it kept the ready state's).
    Engine::SceneObject* hours = root.Find("Protect/Bar/Caption");
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(hours->GetComponent<Engine::Text>(), nullptr);
    ASSERT_NE(window->Hour.Get(), nullptr);
    Engine::SceneObject& unit = window->Hour.Get()->GetSceneObject();
    if (cooling) {
      EXPECT_EQ(hours->GetComponent<Engine::Text>()->DisplayedText(), "");
      EXPECT_NOT_SEEN(*world_, &unit);
    } else {
      EXPECT_SEEN(*world_, hours);
      EXPECT_SEEN(*world_, &unit);
    }

    Engine::SceneObject* panel = root.Find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
    // A row's gap of the reference canvas, with its texts' leading, in this
    // screen's pixels: the guild windows' bound.
    const float most = 60 * scale;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), root, *panel);
    EXPECT_LE(band.Height, most) << "an empty band of " << band.Height / scale << " units, " << band.Top / scale
                                   << " units under the panel's top";
    Keep("DUDOD_PROTECT_CAT_SCREENSHOT");
    auto* popup = root.GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(60);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProtectCatScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
