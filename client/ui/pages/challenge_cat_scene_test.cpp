// The challenge cat's star chest window on the shipped "MainUI" scene, in
// each language and at each chest the player has reached (none opened to
// all five): its title and each box's chest are seen, and no band of its
// panel taller than a chest is left empty (the bars ended well above the
// panel's foot, over an empty strip).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/challenge_windows.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/player_config.h"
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

// Both the highest round of the loop below and the number of boxes the window must have. The star
// list in Load has one entry for each of these chests, so the two change together.
constexpr int kStarChests = 5;

class ChallengeCatScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // Called from the test's body through ASSERT_NO_FATAL_FAILURE, since a failed ASSERT in here
  // returns from Load alone and the test would otherwise run on with a half-made world. The texts,
  // the star records and the save are all in place before the scene loads.
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    auto player = std::make_shared<Model::PlayerConfig>();
    for (auto star : {3, 6, 10, 15, 20}) {
      auto e = std::make_shared<Model::ChallengeCatConfig>();
      e->Star = star;
      player->ChallengeCatConfigs.push_back(e);
    }
    Model::PlayerConfig::SetDefault(player);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    // The fixture keeps hold of the save because the test changes its chest state again before
    // each opening of the window.
    save_ = std::make_shared<Model::GameData>();
    save_->Id = 1;
    save_->CharacterLevel = 12;
    save_->ChallengeChest = std::make_shared<Model::ChestState>();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  // The default config is shared by the whole process, so it is cleared here; otherwise these five
  // star records would still be set for the next test.
  void TearDown() override {
    ShippedSceneFixture::TearDown();
    Model::PlayerConfig::SetDefault(nullptr);
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::shared_ptr<Model::GameData> save_;
};

TEST_P(ChallengeCatScene, EachChestReachedShowsItsBoxesWithNoEmptyBand) {
  ASSERT_NO_FATAL_FAILURE(Load());
  for (int opened = 0; opened <= kStarChests; ++opened) {
    SCOPED_TRACE("chests opened: " + std::to_string(opened));
    // Six rounds, from 0 to 5 chests opened. Value stays at 2, under the smallest Star of 3, so
    // the rounds differ by Times alone.
    save_->ChallengeChest->Times = opened;
    save_->ChallengeChest->Value = 2;
    // The chest state is written before this request, so the window opens on this round's numbers;
    // the frames after it give the window time to appear before it is looked up.
    Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::ChallengeCatVo::Empty());
    Frames(60);
    auto* window = world_->FindFirstOfType<Vavovi::ChallengeCatWindowComponent>(true);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& root = window->GetSceneObject();
    ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";
    EXPECT_SEEN(*world_, root.Find("Title"));
    ASSERT_EQ(window->ChallengeButtonBox.size(), static_cast<std::size_t>(kStarChests));
    for (const auto& ref : window->ChallengeButtonBox) {
      auto* box = ref.Get();
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->ChallengeButton.Get(), nullptr);
      EXPECT_SEEN(*world_, &box->ChallengeButton.Get()->GetSceneObject());
    }

    Engine::SceneObject* panel = root.Find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    // Screen pixels for one unit of the panel's own rect. A panel 800 units high seen 400 pixels
    // high gives 0.5, so the limit below is 52 pixels; an empty band of 60 pixels then fails and
    // is reported as 120 units.
    const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
    // A box's chest button of the reference canvas, in this screen's pixels.
    const float chest = 104 * scale;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), root, *panel);
    EXPECT_LE(band.Height, chest) << "an empty band of " << band.Height / scale << " units, " << band.Top / scale
                                  << " units under the panel's top";
    auto* popup = root.GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    // Closed with frames to settle, so that the next round opens the window anew instead of
    // finding it already up.
    popup->Close(false);
    Frames(60);
  }
}

// Each language runs the whole loop on a world of its own, and its name reaches Load through
// GetParam.
INSTANTIATE_TEST_SUITE_P(Languages, ChallengeCatScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
