// The daily task window and the challenge cat's window as the ui pack
// builds them: every reference of the templates set, three task rows built
// from the player's slots with the timer chest waiting, and a row of five
// star chests part of the way through the day. DUDOD_DAILYTASK_SCREENSHOT
// and DUDOD_CHALLENGECAT_SCREENSHOT name PNGs to keep the frames for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/challenge_windows.h"
#include "client/ui/dialogs/daily_dialogs_fixture_test.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl/sdl_backend.h"

namespace Vavovi {
namespace {

using DailyDialogsTesting::DailyDialogsFixture;

class DailyDialogsSceneTest : public DailyDialogsFixture {
protected:
  void SetUp() override {
    DailyDialogsFixture::SetUp();
    Text("Label_DailyStarCollectTask", "Chest {0}");
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      // The enumeration texts read the game's text store, which this test leaves empty.
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).find("not found") == std::string_view::npos)
        logs.push_back(std::string(m.Text));
    });
    backend = DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
    ASSERT_TRUE(pack.Loaded);
  }
  void TearDown() override {
    Engine::RemoveLogListener(logId);
    backend.reset();
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    DailyDialogsFixture::TearDown();
  }
  // The window of the template, made by a host as MainUI's is.
  template <class W>
  W* Host(const char* name) {
    auto* host = DialogsTesting::BuildDialogHost(*world, {name});
    return host ? host->Made()[0].Get()->GetComponent<W>() : nullptr;
  }
  void Save(const char* variable) {
    if (const char* path = std::getenv(variable)) {
      std::string error;
      EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
    }
  }

  std::shared_ptr<Engine::SdlBackend> backend;
  std::vector<std::string> logs;
  std::uint64_t logId = 0;
};

TEST_F(DailyDialogsSceneTest, TheDailyTaskTemplateShowsThreeTasksAndTheWaitingChest) {
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestHours = 4;
  Model::DudodGameConfig::SetDefault(config);
  const struct {
    const char* key;
    std::int32_t max, value;
    bool claimed;
    Model::CurrencyTypes reward;
  } tasks[] = {{"Task_Win", 3, 1, false, Model::CurrencyTypes::Gold},
               {"Task_Cook", 5, 5, false, Model::CurrencyTypes::Diamond},
               {"Task_Play", 2, 2, true, Model::CurrencyTypes::Star}};
  for (const auto& t : tasks) {
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->MaxValue = t.max;
    info->RewardType = t.reward;
    info->RewardValue = 20;
    data.Add(t.key, info);
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = std::string(t.key);
    slot->Value = t.value;
    slot->IsClaimed = t.claimed;
    game->DailyTaskSlots.push_back(slot);
  }
  game->TimerChest = std::make_shared<Model::ChestState>();
  game->TimerChest->StartTime = VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow() - Vessa::TimeSpan::FromHours(1);
  auto* window = Host<DailyTaskWindow>("Dialogs/DailyTask");
  ASSERT_NE(window, nullptr);
  for (const auto* ref : {static_cast<const void*>(window->TimesChestButton.Get()), static_cast<const void*>(window->TimerChestProgress.Get()),
                          static_cast<const void*>(window->TimesChestOkIcon.Get()), static_cast<const void*>(window->DayWorkBoxParent.Get()),
                          static_cast<const void*>(window->DayWorkBox.Get())})
    EXPECT_NE(ref, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::AchievementVo::Empty());
  window->SecoundUpdate();
  for (int i = 0; i < 12; ++i) world->Step(0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (auto* row : rows) {
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->WorkDigi.Get()->Slider.Get(), nullptr) << "the bar's parts are wired from the template";
  }
  ASSERT_EQ(rows[1]->WorkDigi.Get()->PercentTxt.Get(), nullptr) << "the count is drawn once, in digits";
  EXPECT_EQ(rows[1]->WorkDigi.Get()->PercentDigi.Get()->text(), "5/5");
  EXPECT_EQ(rows[1]->Bg.Get()->currentSprite, 1);
  EXPECT_EQ(window->TimerChestProgress.Get()->PercentTxt.Get()->GetText().substr(0, 4), "2:59");
  Save("DUDOD_DAILYTASK_SCREENSHOT");
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(DailyDialogsSceneTest, TheChallengeCatTemplateShowsFiveChestsInTheirStates) {
  auto player = std::make_shared<Model::PlayerConfig>();
  for (auto star : {3, 6, 10, 15, 20}) {
    auto e = std::make_shared<Model::ChallengeCatConfig>();
    e->Star = star;
    player->ChallengeCatConfigs.push_back(e);
  }
  Model::PlayerConfig::SetDefault(player);
  game->ChallengeChest = std::make_shared<Model::ChestState>();
  game->ChallengeChest->Times = 2;
  game->ChallengeChest->Value = 4;
  auto* window = Host<ChallengeCatWindowComponent>("Dialogs/ChallengeCat");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->ChallengeButtonBox.size(), 5u);
  for (const auto& box : window->ChallengeButtonBox) {
    ASSERT_NE(box.Get(), nullptr);
    EXPECT_NE(box.Get()->ProgressBar.Get()->Slider.Get(), nullptr);
  }
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeCatVo::Empty());
  for (int i = 0; i < 12; ++i) world->Step(0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  const auto* current = window->ChallengeButtonBox[2].Get();
  EXPECT_EQ(current->ProgressBar.Get()->PercentTxt.Get()->GetText(), "4/10");
  EXPECT_EQ(current->TitleText.Get()->GetText(), "Chest 3");
  EXPECT_EQ(window->ChallengeButtonBox[4].Get()->ProgressBar.Get()->PercentTxt.Get()->GetText(), "0/20");
  Save("DUDOD_CHALLENGECAT_SCREENSHOT");
  EXPECT_TRUE(logs.empty()) << logs.front();
}

}  // namespace
}  // namespace Vavovi
