// The island's unlock-condition window in the shipped "MainUI" scene, as a
// player meets it on main level 3 of the sample world (character level 2,
// 80 gold once): it is drawn over the map with the player's progress, the
// reward and its buttons; while the condition is not met the start button
// takes no tap and the close button takes the window away, and once it is
// met the start button closes the window and starts the level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/battle_view_components.h"
#include "game/view/screens/window_components.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
namespace ClientModel = Vavovi::ClientModel;
using Vavovi::Game::MainLevelConditionDialogComponent;

// "MainUI" drawn offscreen with the dialogs' pack, its door opened; the
// window comes with the scene's own pack.
class LevelConditionScene : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 1;
  }
  void Load() {
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}, true));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    dialog_ = world_->FindFirstOfType<MainLevelConditionDialogComponent>(true);
    ASSERT_NE(dialog_, nullptr) << "the scene holds the condition window";
  }
  // What the island's tap on main level 3 hands over: its condition record
  // as the sample world gives it.
  void OpenLevelThree() {
    auto info = std::make_shared<Model::LevelConditionInfo>();
    auto condition = std::make_shared<Model::LvCondition_CharacterLevel>();
    condition->Level = 2;
    info->Condition = condition;
    info->RewardType = Model::CurrencyTypes::Gold;
    info->RewardValue = 80;
    auto vo = std::make_shared<ClientModel::MainLevelConditionDialogVo>();
    vo->Condition = info;
    vo->OnOk = ClientModel::ViewCallback([this] { ++started_; });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(40);
  }
  static const Engine::SceneObject* Caption(const Engine::Ref<Engine::Button>& button) {
    const auto* b = button.Get();
    return b ? b->GetSceneObject().Find("Caption") : nullptr;
  }
  static const Engine::SceneObject* Of(const Engine::Ref<Engine::Text>& text) {
    const auto* t = text.Get();
    return t ? &t->GetSceneObject() : nullptr;
  }
  static std::string TextOf(const Engine::Ref<Engine::Text>& text) {
    const auto* t = text.Get();
    return t ? t->GetText() : std::string("<no text>");
  }

  Model::Testing::FakeModelData data_;
  std::shared_ptr<Model::GameData> save_;
  MainLevelConditionDialogComponent* dialog_ = nullptr;
  int started_ = 0;
};

TEST_F(LevelConditionScene, ANewPlayerSeesWhatLevelThreeAsksAndClosesTheWindow) {
  Load();
  EXPECT_NOT_SEEN(*world_, Caption(dialog_->CloseButton)) << "closed until a level asks";
  OpenLevelThree();
  const auto& d = *dialog_;
  EXPECT_SEEN(*world_, Of(d.ProgressText));
  EXPECT_EQ(TextOf(d.ProgressText), "1/2");
  EXPECT_SEEN(*world_, Of(d.RewardText));
  EXPECT_EQ(TextOf(d.RewardText), "+80");
  EXPECT_SEEN(*world_, d.LockIcon.Get());
  EXPECT_NOT_SEEN(*world_, d.OkIcon.Get());
  EXPECT_NOT_SEEN(*world_, Caption(d.GotoButton)) << "a character level is not won in battles";
  EXPECT_SEEN(*world_, Caption(d.StartButton));
  EXPECT_SEEN(*world_, Caption(d.CloseButton));

  TapOverlay(*Caption(d.StartButton));
  Frames(40);
  EXPECT_EQ(started_, 0) << "start takes no tap while the condition is not met";
  EXPECT_SEEN(*world_, Caption(d.CloseButton));

  TapOverlay(*Caption(d.CloseButton));
  Frames(40);
  EXPECT_NOT_SEEN(*world_, Caption(d.CloseButton));
  EXPECT_NOT_SEEN(*world_, Of(d.ProgressText));
  EXPECT_EQ(started_, 0);

  // The island opens the window again on the next tap.
  OpenLevelThree();
  EXPECT_SEEN(*world_, Caption(d.CloseButton));
}

TEST_F(LevelConditionScene, OnceTheConditionIsMetStartClosesTheWindowAndStartsTheLevel) {
  save_->CharacterLevel = 2;
  Load();
  OpenLevelThree();
  const auto& d = *dialog_;
  EXPECT_EQ(TextOf(d.ProgressText), "2/2");
  EXPECT_SEEN(*world_, d.OkIcon.Get());
  EXPECT_NOT_SEEN(*world_, d.LockIcon.Get());
  ASSERT_SEEN(*world_, Caption(d.StartButton));
  TapOverlay(*Caption(d.StartButton));
  Frames(40);
  EXPECT_EQ(started_, 1);
  EXPECT_NOT_SEEN(*world_, Caption(d.StartButton));
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
