// The daily tasks' and challenge cat's windows of the shipped "MainUI"
// scene as a player meets them: the chest tip a window opens is drawn over
// the window, beside its chest, and a full bar still shows its count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/challenge_windows.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/client_text_info.h"
#include "model/config/player_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_pool.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/graphic.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
namespace ClientModel = Vavovi::ClientModel;

// "MainUI" loaded offscreen with its door opened, a player whose record the
// test fills before Load(), and a chest reward pool of gold and diamonds
// behind the timer and challenge chests, so that their tips have rows.
class WindowTipsScene : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    auto pool = std::make_shared<Model::RewardPool>();
    auto item = std::make_shared<Model::RewardPoolItem>();
    item->GoldMin = 40;
    item->GoldMax = 90;
    item->DiamondMin = 2;
    item->DiamondMax = 2;
    pool->PoolItems = {item};
    data_.Add("tips-scene-chest", pool);
    auto text = std::make_shared<Model::ClientTextInfo>();
    text->Text = std::string("Chest {0}");
    data_.Add("ClientText.Label_DailyStarCollectTask", text);
    config_ = std::make_shared<Model::DudodGameConfig>();
    config_->TimerChestReward = std::string("tips-scene-chest");
    config_->ChallengeChestReward = std::string("tips-scene-chest");
    config_->TimerChestHours = 4;
    Model::DudodGameConfig::SetDefault(config_);
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 1;
  }
  void Load() {
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  void TearDown() override {
    ShippedSceneFixture::TearDown();
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
  }
  // The chest tip the windows share (the one a dialog host made, wherever
  // the scene puts its host), and the caption of its gold row.
  Vavovi::DetailWindowComponent* WindowTip() {
    for (auto* tip : world_->FindAllOfType<Vavovi::DetailWindowComponent>(true))
      if (const auto* parent = tip->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>())
        return tip;
    return nullptr;
  }
  static const Engine::SceneObject* GoldCaption(Vavovi::DetailWindowComponent& tip) {
    auto* gold = tip.Gold.Get();
    return gold ? gold->GetSceneObject().Parent()->Find("Caption") : nullptr;
  }
  void AddTask(const char* key, std::int32_t max, std::int32_t value) {
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->MaxValue = max;
    info->RewardType = Model::CurrencyTypes::Gold;
    info->RewardValue = 20;
    data_.Add(key, info);
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = std::string(key);
    slot->Value = value;
    save_->DailyTaskSlots.push_back(slot);
  }
  Vavovi::DailyTaskWindow* OpenDailyTasks() {
    auto* window = world_->FindFirstOfType<Vavovi::DailyTaskWindow>(true);
    if (!window) return nullptr;
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::AchievementVo::Empty());
    window->SecoundUpdate();
    Frames(20);
    return window;
  }

  Model::Testing::FakeModelData data_;
  std::shared_ptr<Model::DudodGameConfig> config_;
  std::shared_ptr<Model::GameData> save_;
};

// A tap on the waiting timer chest shows what it holds over the window,
// and a task done but not claimed shows its full bar with its count.
TEST_F(WindowTipsScene, TheDailyTasksShowTheWaitingChestsTipAndAFullRowsCount) {
  AddTask("Task_Win", 2, 2);
  AddTask("Task_Play", 3, 1);
  save_->TimerChest = std::make_shared<Model::ChestState>();
  // An hour into the four: the server's clock is the test's own.
  save_->TimerChest->StartTime = Vessa::DateTime::UtcNow() - Vessa::TimeSpan::FromHours(1);
  Load();
  auto* window = OpenDailyTasks();
  ASSERT_NE(window, nullptr);
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 2u);
  auto* full = rows[0]->WorkDigi.Get();
  // The count is the bar's caption.
  ASSERT_NE(full->PercentTxt.Get(), nullptr);
  EXPECT_EQ(full->PercentTxt.Get()->GetText(), "2/2");
  ASSERT_NE(full->FullSlider.Get(), nullptr);
  EXPECT_TRUE(full->FullSlider.Get()->ActiveInHierarchy()) << "the bar shows full";
  for (auto* row : rows) EXPECT_SEEN(*world_, &row->WorkDigi.Get()->PercentTxt.Get()->GetSceneObject());

  auto* tip = WindowTip();
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(window->TimesChestButton.Get(), nullptr);
  TapOverlay(window->TimesChestButton.Get()->GetSceneObject());
  ASSERT_NE(GoldCaption(*tip), nullptr);
  EXPECT_SEEN(*world_, GoldCaption(*tip));
}

// A tap on the current star chest at 7 of its 15 stars shows its tip over
// the challenge window.
TEST_F(WindowTipsScene, TheChallengeWindowShowsTheStarChestsTipPartWayThrough) {
  auto player = std::make_shared<Model::PlayerConfig>();
  for (auto star : {3, 6, 10, 15, 20}) {
    auto e = std::make_shared<Model::ChallengeCatConfig>();
    e->Star = star;
    player->ChallengeCatConfigs.push_back(e);
  }
  Model::PlayerConfig::SetDefault(player);
  save_->ChallengeChest = std::make_shared<Model::ChestState>();
  save_->ChallengeChest->Times = 3;
  save_->ChallengeChest->Value = 7;
  Load();
  auto* window = world_->FindFirstOfType<Vavovi::ChallengeCatWindowComponent>(true);
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeCatVo::Empty());
  Frames(20);
  ASSERT_EQ(window->ChallengeButtonBox.size(), 5u);
  auto* box = window->ChallengeButtonBox[3].Get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ProgressBar.Get()->PercentTxt.Get()->GetText(), "7/15");
  EXPECT_SEEN(*world_, &box->ProgressBar.Get()->PercentTxt.Get()->GetSceneObject());

  auto* tip = WindowTip();
  ASSERT_NE(tip, nullptr);
  TapOverlay(box->ChallengeButton.Get()->GetSceneObject());
  ASSERT_NE(GoldCaption(*tip), nullptr);
  EXPECT_SEEN(*world_, GoldCaption(*tip));
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
