// The resource island window on the shipped "MainUI" scene, in each
// language, for every role and moment of an island battle (the line under
// the rewards a button, a status or nothing) and every count of reward
// kinds an island can give: each shown row, the status and the button are
// seen, no band of the panel taller than a button is left empty (the
// hidden kinds' rows and a status far under them once left three), and the
// fitted panel stands in the screen's middle.
// DUDOD_RESOURCE_ISLAND_SCREENSHOT names a PNG that keeps the window's frame
// of the last case run for a look.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/island_windows.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/player_vos.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/island_battle.h"
#include "model/config/resource_island.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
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

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kOther = 9;

class ResourceIslandWindowScene : public PagesTesting::ShippedSceneFixture,
                                  public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    descriptions_ = Vavovi::ShippedTextsTesting::ShippedDescriptions(GetParam());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_, &descriptions_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = kMe;
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(now_));
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  // An island reward that gives the first `kinds` kinds of the window's
  // rows, in the rows' order.
  void SetReward(const std::string& key, int kinds) {
    auto r = std::make_shared<Model::ResourceIslandRewardItem>();
    float* amounts[] = {&r->WinGold,   &r->WinRing,        &r->WinExp,      &r->WinDiamond,    &r->WinWasabi,
                        &r->WinKetchup, &r->WinBeer,        &r->WinSala,     &r->WinSoySauce,   &r->WinJam,
                        &r->WinCardNormal, &r->WinCardRare, &r->WinCardEpic, &r->WinCardLegend};
    for (int i = 0; i < kinds && i < static_cast<int>(std::size(amounts)); ++i) *amounts[i] = 10.0f * (i + 1);
    data_.Add(key, r);
  }

  std::shared_ptr<Model::ResourceIslandBattleData> Battle(bool meDefending, int attackEnd, int defendEnd, int claimEnd,
                                                          const std::string& reward) {
    auto b = std::make_shared<Model::ResourceIslandBattleData>();
    b->PlayerIdA = kMe;
    b->PlayerIdB = kOther;
    b->DefendSide = meDefending ? Model::ABFactionSide::FactionA : Model::ABFactionSide::FactionB;
    b->PlayerSetupA = std::make_shared<Model::PlayerBattleSetupInfo>();
    b->PlayerSetupA->PlayerName = std::string("Me");
    b->PlayerSetupB = std::make_shared<Model::PlayerBattleSetupInfo>();
    b->PlayerSetupB->PlayerName = std::string("Pepper Rival");
    b->AttackEndTime = now_ + Vessa::TimeSpan::FromMinutes(attackEnd);
    b->DefendEndTime = now_ + Vessa::TimeSpan::FromMinutes(defendEnd);
    b->ClaimEndTime = now_ + Vessa::TimeSpan::FromMinutes(claimEnd);
    b->TowerCount = 5;
    b->Score = 640;
    b->RewardKey = reward;
    return b;
  }

  const Vessa::DateTime now_ = Vessa::DateTime::UtcNow();
  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::map<std::string, std::string> descriptions_;
};

TEST_P(ResourceIslandWindowScene, EveryRoleAndRewardCountShowsItsRowsAndLineWithNoEmptyBand) {
  ASSERT_NO_FATAL_FAILURE(Load());
  auto* window = world_->FindFirstOfType<Vavovi::ResourceIslandWindowComponent>(true);
  ASSERT_NE(window, nullptr);
  struct Role {
    const char* Name;
    bool MeDefending;
    int AttackEnd, DefendEnd, ClaimEnd;  // minutes from now
  };
  const Role roles[] = {
      {"attacking in time", false, 60, 120, 180},
      {"attacking too late", false, -10, 120, 180},
      {"defending, the island held", true, -30, -20, 60},
      {"defending, still protected", true, 60, 120, 180},
      {"defending, the claim over", true, -30, -20, -10},
  };
  bool sawButton = false, sawStatus = false;
  const int kinds = static_cast<int>(window->RewardEntries().size());
  for (const Role& role : roles) {
    for (int count = 0; count <= kinds; ++count) {
      SCOPED_TRACE(std::string(role.Name) + ", " + std::to_string(count) + " kinds of reward");
      const std::string key = "Island_Reward" + std::to_string(count);
      SetReward(key, count);
      auto vo = std::make_shared<Vavovi::ClientModel::ResourceIslandVo>();
      vo->Data = Battle(role.MeDefending, role.AttackEnd, role.DefendEnd, role.ClaimEnd, key);
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      Frames(30);
      Engine::SceneObject& root = window->GetSceneObject();
      ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";

      int shown = 0;
      for (Engine::SceneObject* entry : window->RewardEntries()) {
        if (!entry->ActiveSelf()) continue;
        ++shown;
        EXPECT_SEEN(*world_, entry->Find("Caption"));
      }
      EXPECT_EQ(shown, count);
      if (window->DefendText.Get() && window->DefendText.Get()->GetSceneObject().ActiveSelf()) {
        sawStatus = true;
        EXPECT_SEEN(*world_, &window->DefendText.Get()->GetSceneObject());
      }
      if (window->ActionButton.Get() && window->ActionButton.Get()->GetSceneObject().ActiveSelf()) {
        sawButton = true;
        EXPECT_SEEN(*world_, window->ActionButton.Get()->GetSceneObject().Find("Label"));
      }

      Engine::SceneObject* panel = root.Find("Panel");
      ASSERT_NE(panel, nullptr);
      ASSERT_NE(panel->GetRectTransform(), nullptr);
      const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
      const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
      const float button = 84 * scale;
      const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), root, *panel);
      EXPECT_LE(band.Height, button) << "an empty band of " << band.Height / scale << " units, "
                                     << band.Top / scale << " units under the panel's top";
      // The window pops up in the middle: the fitted panel too, its margin
      // above as wide as the one below (it kept the scene's top and sat high).
      const float above = static_cast<float>(world_->ScreenHeight()) - ground.yMax();
      EXPECT_NEAR(above, ground.yMin(), 3.0f) << "the panel from y " << ground.yMin() << " to " << ground.yMax()
                                              << " of a screen " << world_->ScreenHeight() << " high";
      Keep("DUDOD_RESOURCE_ISLAND_SCREENSHOT");
      window->GetComponent<Vavovi::PopUpWindowComponent>()->Close();
      Frames(30);
    }
  }
  EXPECT_TRUE(sawButton) << "a role shows the action button";
  EXPECT_TRUE(sawStatus) << "a role shows the status line";
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceIslandWindowScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
