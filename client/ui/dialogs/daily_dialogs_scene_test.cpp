// The daily task window and the challenge cat's window as the ui pack
// builds them: every reference of the templates set, three task rows built
// from the player's slots with the timer chest waiting, and a row of five
// star chests part of the way through the day. DUDOD_DAILYTASK_SCREENSHOT
// and DUDOD_CHALLENGECAT_SCREENSHOT name PNGs to keep the frames for a look.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/data/data_storage.h"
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
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using DailyDialogsTesting::DailyDialogsFixture;

// Puts real components, an offscreen window and the ui pack on top of the shared daily fixture, so
// tests can check templates as they are drawn. Warnings and errors logged on the way are gathered
// in logs, which the template tests expect to be empty at their end.
class DailyDialogsSceneTest : public DailyDialogsFixture {
protected:
  void SetUp() override {
    DailyDialogsFixture::SetUp();
    // The placeholder takes the chest's number counted from one, so the third box reads "Chest 3".
    Text("Label_DailyStarCollectTask", "Chest {0}");
    // The component types are registered before the pack is loaded further down, so they are known
    // by the time its templates need them.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    // Listening starts before the window and the pack are set up, so trouble in either of them
    // counts against the test too.
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      // The enumeration texts read the game's text store, which this test leaves empty.
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).find("not found") == std::string_view::npos)
        logs.push_back(std::string(m.Text));
    });
    backend = DialogsTesting::AttachOffscreenWindow(*world);
    // A fatal failure here ends SetUp and skips the test's body, but TearDown still runs, so it
    // has to cope with an empty backend.
    ASSERT_TRUE(backend);
    const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
    ASSERT_TRUE(pack.Loaded);
  }
  // The listener captures this and is removed first. The backend is released while the world it
  // was attached to still exists, since the base class's TearDown comes last.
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
    // The host is given this one template, so its first made object is the window. The result is
    // null when no host was built or the object lacks the component, and callers assert on it
    // before use.
    auto* host = DialogsTesting::BuildDialogHost(*world, {name});
    return host ? host->Made()[0].Get()->GetComponent<W>() : nullptr;
  }
  // Does nothing unless the environment variable is set. A failed save marks the test as failed
  // but lets it carry on.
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

// Every row says how far its task went, whatever its state: the count is
// the bar's caption, seen on the row, and the bar shows the rate while the
// task is unclaimed; a claimed row keeps its count over an emptied, dimmed
// bar. The timer chest's bar says what it times.
TEST_F(DailyDialogsSceneTest, TheDailyTaskTemplateShowsEveryTasksCountAndTheWaitingChest) {
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestHours = 4;
  Model::DudodGameConfig::SetDefault(config);
  // The fill column is the expected bar, not an input. Task_Over has gone past its goal, so its
  // caption must read "7/5", uncapped, over a full bar. Task_Play has reached 2 of 2 but is
  // claimed, so its expected fill is 0 rather than 1.
  const struct {
    const char* key;
    std::int32_t max, value;
    bool claimed;
    Model::CurrencyTypes reward;
    float fill;
  } tasks[] = {{"Task_None", 4, 0, false, Model::CurrencyTypes::Gold, 0.0f},
               {"Task_Win", 3, 1, false, Model::CurrencyTypes::Gold, 1.0f / 3},
               {"Task_Cook", 5, 5, false, Model::CurrencyTypes::Diamond, 1.0f},
               {"Task_Over", 5, 7, false, Model::CurrencyTypes::Ring, 1.0f},
               {"Task_Play", 2, 2, true, Model::CurrencyTypes::Star, 0.0f}};
  for (const auto& t : tasks) {
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->MaxValue = t.max;
    info->RewardType = t.reward;
    info->RewardValue = 20;
    // The slot carries just the key, the progress and the claim; the goal and the reward sit in
    // the info stored under the same key, so the two must agree.
    data.Add(t.key, info);
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = std::string(t.key);
    slot->Value = t.value;
    slot->IsClaimed = t.claimed;
    game->DailyTaskSlots.push_back(slot);
  }
  game->TimerChest = std::make_shared<Model::ChestState>();
  // Counted back from the server clock in the data cache, the same clock SetUp filled in, rather
  // than from the machine's time.
  game->TimerChest->StartTime = VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow() - Vessa::TimeSpan::FromHours(1);
  auto* window = Host<DailyTaskWindow>("Dialogs/DailyTask");
  ASSERT_NE(window, nullptr);
  // The references point to different classes; casting them to one pointer type lets a single loop
  // check them.
  for (const auto* ref : {static_cast<const void*>(window->TimesChestButton.Get()), static_cast<const void*>(window->TimerChestProgress.Get()),
                          static_cast<const void*>(window->TimesChestOkIcon.Get()), static_cast<const void*>(window->DayWorkBoxParent.Get()),
                          static_cast<const void*>(window->DayWorkBox.Get())})
    EXPECT_NE(ref, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::AchievementVo::Empty());
  // Refreshes the timer chest by hand. The twelve frames that follow come to 0.6 seconds of world
  // time, which lets the window finish popping up before it is checked.
  window->SecoundUpdate();
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  const auto rows = window->Rows();
  // Fatal, because the loop below indexes tasks by row and a surplus row would read past the
  // table.
  ASSERT_EQ(rows.size(), std::size(tasks));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& t = tasks[i];
    SCOPED_TRACE(t.key);
    auto* row = rows[i];
    ASSERT_NE(row, nullptr);
    auto* bar = row->WorkDigi.Get();
    ASSERT_NE(bar->Slider.Get(), nullptr) << "the bar's parts are wired from the template";
    ASSERT_NE(bar->PercentTxt.Get(), nullptr) << "the count is the bar's caption";
    EXPECT_EQ(bar->PercentDigi.Get(), nullptr) << "and is drawn once";
    EXPECT_EQ(bar->PercentTxt.Get()->GetText(), std::to_string(t.value) + "/" + std::to_string(t.max));
    EXPECT_SEEN(*world, &bar->PercentTxt.Get()->GetSceneObject());
    EXPECT_GE(bar->PercentTxt.Get()->FontSize, 16);
    // A full bar is a separate object that is switched on, so the fill amount is compared just for
    // rows short of full. Task_Win, at 1 of 3, must give about 0.3333 and keep the full bar
    // hidden.
    if (t.fill >= 1) {
      ASSERT_NE(bar->FullSlider.Get(), nullptr);
      EXPECT_TRUE(bar->FullSlider.Get()->ActiveInHierarchy()) << "a reached task's bar is full";
    } else {
      EXPECT_NEAR(bar->Slider.Get()->FillAmount(), t.fill, 1e-4f);
      if (bar->FullSlider.Get()) {
        EXPECT_FALSE(bar->FullSlider.Get()->ActiveInHierarchy());
      }
    }
    // The background follows the count and not the claim: the claimed row at 2 of 2 has sprite 1
    // although its bar is emptied.
    EXPECT_EQ(row->Bg.Get()->currentSprite, t.value >= t.max ? 1 : 0);
  }
  // Four hours less the one already waited leaves three, and the moments gone since the start time
  // was set bring that just under, hence 2:59. The seconds are cut off because they depend on how
  // fast the test runs.
  EXPECT_EQ(window->TimerChestProgress.Get()->PercentTxt.Get()->GetText().substr(0, 4), "2:59");
  const Engine::SceneObject* label = window->GetSceneObject().Find("TimerLabel");
  ASSERT_NE(label, nullptr) << "the timer's bar says what it times";
  EXPECT_SEEN(*world, label);
  EXPECT_FALSE(label->GetComponent<Engine::Text>()->GetText().empty());
  Save("DUDOD_DAILYTASK_SCREENSHOT");
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logs.empty()) << logs.front();
}

// The parameter is the language code whose shipped texts the test loads.
class DailyTimerChestLanguages : public DailyDialogsSceneTest, public ::testing::WithParamInterface<const char*> {};

// The timer chest's bar says where its chest is in each state, in each
// shipped language: while it waits the caption counts the time left down;
// once it is ready the bar is full, its caption empty, and the full bar
// reads the language's "ready to open" beside the ready mark; claimed, it
// waits and counts down again. (A ready chest's bar was a bare full bar.)
TEST_P(DailyTimerChestLanguages, TheTimerChestsBarSaysWhetherItsChestIsReadyInEveryState) {
  const auto texts = ShippedTextsTesting::ShippedTexts(GetParam());
  ASSERT_GT(texts.size(), 100u) << "the language file";
  Vessa::DataStorage::PushDataLayer();
  // Pops the layer on every way out of the test, including the early return of a failed ASSERT, so
  // one language's texts do not stay behind for the next.
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  ShippedTextsTesting::AddShippedTexts(data, texts, rows);
  std::string ready;
  // The expected word comes from the language's own texts, so the comparison below holds no
  // translation of its own. A missing or empty entry stops the test at the next assertion.
  for (const auto& [key, text] : texts)
    if (key == "ClientText.CanOpen") ready = text;
  ASSERT_FALSE(ready.empty());
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestHours = 4;
  Model::DudodGameConfig::SetDefault(config);
  // Read once, so all the states are counted back from the same moment. Time that passes during
  // the test can only lengthen a wait, which keeps the state at exactly four hours ready.
  const Vessa::DateTime now = VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow();
  game->TimerChest = std::make_shared<Model::ChestState>();
  game->TimerChest->StartTime = now - Vessa::TimeSpan::FromHours(1);
  auto* window = Host<DailyTaskWindow>("Dialogs/DailyTask");
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::AchievementVo::Empty());
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  ASSERT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  auto* bar = window->TimerChestProgress.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->PercentTxt.Get(), nullptr);
  ASSERT_NE(bar->FullSlider.Get(), nullptr);
  const Engine::SceneObject* word = bar->FullSlider.Get()->Find("Ready");
  ASSERT_NE(word, nullptr) << "the full bar carries its word";
  // The limit is the configured four hours and counts as reached: a wait of 3:59:59 is not ready,
  // 4:00:00 is. Claiming is represented by a start time of now, a wait of zero. It comes after the
  // ready states, so it also proves that the full bar and the mark are switched off again.
  const struct {
    const char* Name;
    Vessa::TimeSpan Waited;
    bool Ready;
  } states[] = {{"counting down", Vessa::TimeSpan::FromHours(1), false},
                {"a second before it is ready", Vessa::TimeSpan::FromHours(4) - Vessa::TimeSpan::FromSeconds(1), false},
                {"ready to the second", Vessa::TimeSpan::FromHours(4), true},
                {"ready long ago", Vessa::TimeSpan::FromHours(30), true},
                {"claimed", Vessa::TimeSpan(0), false}};
  for (const auto& state : states) {
    SCOPED_TRACE(state.Name);
    // The same window goes through all the states; just the start time changes, and SecoundUpdate
    // makes the window read it again without waiting for real time to pass.
    game->TimerChest->StartTime = now - state.Waited;
    window->SecoundUpdate();
    world->Step(0.05);
    const std::string caption = bar->PercentTxt.Get()->GetText();
    EXPECT_EQ(window->TimesChestOkIcon.Get()->GetSceneObject().ActiveInHierarchy(), state.Ready) << "the ready mark";
    EXPECT_EQ(bar->FullSlider.Get()->ActiveInHierarchy(), state.Ready) << "the full bar";
    if (state.Ready) {
      EXPECT_EQ(caption, "") << "no time is left to count";
      ASSERT_TRUE(word->ActiveInHierarchy());
      EXPECT_SEEN(*world, word);
      const auto* text = word->GetComponent<Engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText(), ready);
      EXPECT_GE(text->FontSize, 16);
      const auto box = word->GetRectTransform()->GetRect();
      EXPECT_TRUE(ShippedTextsTesting::CaptionEstimatedToFit(text->GetText(), text->FontSize, box.width, box.height));
      // Dark ink on the light fill: the darkest and the lightest pixel
      // where the word is drawn stand well apart.
      const Engine::Rect seen = Engine::Testing::SeenBounds(*world, *word);
      const auto pixels = backend->ReadPixels();
      // Both start at the wrong end of the range so that the first pixel sets them. If no pixel is
      // sampled, the difference is 0 - 765 and the contrast check fails instead of passing
      // unnoticed.
      int darkest = 255 * 3, lightest = 0;
      // Leaves out a pixel at each edge, where the word's surroundings may blend in. Bounds from
      // 10.4 to 30.7 are sampled from 11 to 28.
      for (int y = static_cast<int>(seen.yMin()) + 1; y < static_cast<int>(seen.yMax()) - 1; ++y)
        for (int x = static_cast<int>(seen.xMin()) + 1; x < static_cast<int>(seen.xMax()) - 1; ++x) {
          // Bounds may reach past the frame, and such a pixel would index outside the buffer.
          if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
          // World y grows upwards while the picture's rows are stored from the top, so the row is
          // flipped. In a picture 100 wide and 50 high, x 3 and y 0 give row 49, pixel 4903 and
          // byte 19612, at four bytes a pixel.
          const auto* p = &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
          // A plain sum of red, green and blue, from 0 to 765; alpha is left out.
          const int grey = p[0] + p[1] + p[2];
          darkest = std::min(darkest, grey);
          lightest = std::max(lightest, grey);
        }
      // The threshold is 765 / 2, which is 382 in whole numbers, so the two must differ by at
      // least 383. Ink summing to 150 on a fill of 600 passes with 450.
      EXPECT_GT(lightest - darkest, 255 * 3 / 2) << "the word stands out of the full bar";
    } else {
      EXPECT_FALSE(word->ActiveInHierarchy()) << "a waiting chest's bar does not say it is ready";
      EXPECT_FALSE(caption.empty()) << "the time left";
      EXPECT_SEEN(*world, &bar->PercentTxt.Get()->GetSceneObject());
    }
  }
}

// Each code becomes a test of its own with a fresh SetUp. A language added here needs a shipped
// file with more than 100 texts, ClientText.CanOpen among them.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, DailyTimerChestLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

TEST_F(DailyDialogsSceneTest, TheChallengeCatTemplateShowsFiveChestsInTheirStates) {
  auto player = std::make_shared<Model::PlayerConfig>();
  // The stars each of the five chests asks for, in box order; the captions checked at the end take
  // their right-hand number from here.
  for (auto star : {3, 6, 10, 15, 20}) {
    auto e = std::make_shared<Model::ChallengeCatConfig>();
    e->Star = star;
    player->ChallengeCatConfigs.push_back(e);
  }
  Model::PlayerConfig::SetDefault(player);
  game->ChallengeChest = std::make_shared<Model::ChestState>();
  // Two chests are done and four stars are gathered towards the next, which makes the box at index
  // 2 the current one.
  game->ChallengeChest->Times = 2;
  game->ChallengeChest->Value = 4;
  auto* window = Host<ChallengeCatWindowComponent>("Dialogs/ChallengeCat");
  ASSERT_NE(window, nullptr);
  // Fatal, since boxes 2 and 4 are indexed directly further down.
  ASSERT_EQ(window->ChallengeButtonBox.size(), 5u);
  for (const auto& box : window->ChallengeButtonBox) {
    ASSERT_NE(box.Get(), nullptr);
    EXPECT_NE(box.Get()->ProgressBar.Get()->Slider.Get(), nullptr);
  }
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeCatVo::Empty());
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  // Index 2 is the third chest, which asks for 10 stars, so its bar reads "4/10" and its title
  // counts from one. The last chest's turn has not come, so it shows "0/20" and none of the four
  // stars.
  const auto* current = window->ChallengeButtonBox[2].Get();
  EXPECT_EQ(current->ProgressBar.Get()->PercentTxt.Get()->GetText(), "4/10");
  EXPECT_EQ(current->TitleText.Get()->GetText(), "Chest 3");
  EXPECT_EQ(window->ChallengeButtonBox[4].Get()->ProgressBar.Get()->PercentTxt.Get()->GetText(), "0/20");
  Save("DUDOD_CHALLENGECAT_SCREENSHOT");
  EXPECT_TRUE(logs.empty()) << logs.front();
}

}  // namespace
}  // namespace Vavovi
