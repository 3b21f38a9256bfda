// The player window on the shipped "MainUI" scene, in each language, for
// the player's own: its figures
// stand close over the rank box, with no band taller than a button between
// (the rank box stood about a hundred units under the figures).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_records.h"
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

class PlayerInfoBandsScene : public PagesTesting::ShippedSceneFixture,
                             public ::testing::WithParamInterface<const char*> {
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
    save->PlayerName = std::string("Pepper");
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
};

TEST_P(PlayerInfoBandsScene, TheRankBoxFollowsTheFigures) {
  ASSERT_NO_FATAL_FAILURE(Load());
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
  Frames(60);
  auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
  ASSERT_NE(window, nullptr);
  Engine::SceneObject& root = window->GetSceneObject();
  ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";
  ASSERT_NE(window->BattleGroup.Get(), nullptr);
  Engine::SceneObject& battle = *window->BattleGroup.Get();
  EXPECT_SEEN(*world_, battle.Find("RankCaption"));
  Engine::SceneObject* panel = root.Find("Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetRectTransform(), nullptr);
  const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
  const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
  // A button's height of the reference canvas, in this screen's pixels.
  const float button = 84 * scale;
  // From the lowest figure shown to the rank box: every figure, not only
  // the last row's first.
  Engine::SceneObject* figures = root.Find("Figures");
  ASSERT_NE(figures, nullptr);
  const Engine::Rect box = Engine::Testing::SeenBounds(*world_, battle);
  // The vertical gap between the figure nearest the box and the box.
  float gap = -1;
  for (int i = 0; i < figures->ChildCount(); ++i) {
    Engine::SceneObject* figure = figures->GetChild(i);
    if (!figure->ActiveInHierarchy()) continue;
    EXPECT_SEEN(*world_, figure->Find("Caption"));
    // A holder draws nothing of its own: its caption stands for it (its
    // digits lie under the caption, within the gap allowed).
    const Engine::Rect r = Engine::Testing::SeenBounds(*world_, *figure->Find("Caption"));
    const float apart = std::max(r.yMin() - box.yMax(), box.yMin() - r.yMax());
    gap = gap < 0 ? std::max(apart, 0.f) : std::min(gap, std::max(apart, 0.f));
  }
  ASSERT_GE(gap, 0) << "the figures are drawn";
  EXPECT_LE(gap, button) << "an empty band of " << gap / scale << " units between the figures and the rank box";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayerInfoBandsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
