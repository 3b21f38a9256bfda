/*
 * Drives the daily task window and its rows through a hand-built scene and compares what they show
 * and send with the expected values. A test fills the player's task slots or the timer chest's
 * start time, opens the window through the global mapper or calls its update or tap directly, then
 * reads bars, captions, pictures and opacity back from the scene. Claims and chest openings go
 * through a simulated connection: the tap, a step, a look at the sent messages, then an answer or
 * a refusal. The last two tests destroy the window between the tap and the late answer or
 * callback. The base fixture supplies the world, the game data and the recorders for sounds,
 * statistics, errors and pop-ups.
 */
#include "client/ui/dialogs/daily_task_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/daily_dialogs_fixture_test.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "model/config/game_config.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi {
namespace {

using DailyDialogsTesting::DailyDialogsFixture;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::ProgressBarComponent;

// The window as its template builds it, by hand: the timer chest with its
// two pictures, bar and ready mark, the rows' parent, and an inactive row
// template whose background carries the claim button.
class DailyTaskWindowTest : public DailyDialogsFixture {
protected:
  // Sets the configuration first, then builds the scene, and steps the world only at the end, when
  // the references the window and the row template need are all in place. The 27 hours are the
  // base of the times in the timer chest tests; being more than a day, they also let a caption
  // show 26 hours instead of rolling over into days.
  void SetUp() override {
    DailyDialogsFixture::SetUp();
    auto config = std::make_shared<Model::DudodGameConfig>();
    config->TimerChestHours = 27;
    Model::DudodGameConfig::SetDefault(config);
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("DailyTask", canvas);
    root->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    window = root->AddComponent<DailyTaskWindow>();
    auto* chest = world->CreateUIObject("Chest", root);
    chest->AddComponent<Engine::Image>();
    chest->AddComponent<IndexedImage>();
    window->TimesChestButton = chest->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    window->TimerChestProgress = Bar(root, "TimerBar")->GetRefAs<ProgressBarComponent>();
    auto* ok = world->CreateUIObject("Ok", root);
    // Deliberately not 1, which is the default of the window's stored glint scale: the glint test
    // can thus tell the mark's real scale from that default.
    ok->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    window->TimesChestOkIcon = ok->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    window->DayWorkBoxParent = world->CreateUIObject("Rows", root)->GetRef();
    auto* row = world->CreateUIObject("Row", root);
    auto* box = row->AddComponent<DayWorkBoxComponent>();
    box->WorkDigi = Bar(row, "WorkDigi")->GetRefAs<ProgressBarComponent>();
    box->Name = Add<Engine::Text>(row, "Name")->GetRefAs<Engine::Text>();
    box->RewardValue = Add<DigiImageGroup>(row, "Reward")->GetRefAs<DigiImageGroup>();
    auto* bg = world->CreateUIObject("Bg", row);
    bg->AddComponent<Engine::Image>();
    bg->AddComponent<Engine::Button>();
    box->Bg = bg->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
    auto* icon = world->CreateUIObject("Icon", row);
    icon->AddComponent<Engine::Image>();
    box->Icon = icon->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
    // A picture that no currency in these tests selects, so a row still showing 11 proves that its
    // icon was left alone.
    box->Icon.Get()->UpdateIndex(11);  // the template's own picture
    // The template sits beside the rows' parent and not under it, so it doesn't count among that
    // parent's children.
    row->SetActive(false);
    window->DayWorkBox = box->GetRefAs<DayWorkBoxComponent>();
    world->Step(0.02);
  }
  void TearDown() override {
    // The default configuration is static and would outlive this test, so it is cleared here;
    // otherwise a later test would start with the 27 hour chest.
    Model::DudodGameConfig::SetDefault(nullptr);
    DailyDialogsFixture::TearDown();
  }
  // Builds a progress bar with its three parts wired: the fill image, the caption text and the
  // percent digits. The helpers below read these parts without a null check, so a bar built
  // without them would crash the test instead of failing it.
  ProgressBarComponent* Bar(Engine::SceneObject* parent, const std::string& name) {
    auto* o = world->CreateUIObject(name, parent);
    auto* bar = o->AddComponent<ProgressBarComponent>();
    bar->Slider = Add<Engine::Image>(o, "Fill")->GetRefAs<Engine::Image>();
    bar->PercentTxt = Add<Engine::Text>(o, "Caption")->GetRefAs<Engine::Text>();
    bar->PercentDigi = Add<DigiImageGroup>(o, "Percent")->GetRefAs<DigiImageGroup>();
    return bar;
  }
  // Registers a task record under the key that a slot names. Slots refer to records by this key
  // alone, so a key never registered here gives the missing record case.
  void Task(const std::string& key, std::int32_t max, Model::CurrencyTypes reward, std::int32_t value) {
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->MaxValue = max;
    info->RewardType = reward;
    info->RewardValue = value;
    data.Add(key, info);
  }
  // Replaces the player's whole slot list; the position in the argument becomes the slot index.
  // Rows already built stay as they are until the next Open.
  void Slots(std::vector<std::tuple<const char*, std::int32_t, bool>> slots) {
    game->DailyTaskSlots.clear();
    for (const auto& [key, value, claimed] : slots) {
      auto s = std::make_shared<Model::DailyTaskSlotItem>();
      s->DailyTask = std::string(key);
      s->Value = value;
      s->IsClaimed = claimed;
      game->DailyTaskSlots.push_back(s);
    }
  }
  // Opens the window by sending the value object through the global mapper instead of calling
  // Handle, so the window's registration with the mapper is exercised too. Calling it again
  // rebuilds the rows, which makes row pointers taken earlier unusable.
  void Open() {
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::AchievementVo::Empty());
    world->Step(0.02);
  }
  // The timer chest started this long before the server's now.
  void TimerStarted(Vessa::TimeSpan ago) {
    // A fresh state replaces the old one, and its start is counted back from the server's clock,
    // not the device's. With 27 hours configured, an age of 27 hours or more means ready.
    game->TimerChest = std::make_shared<Model::ChestState>();
    game->TimerChest->StartTime = VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow() - ago;
  }
  static float Fill(const Engine::Ref<ProgressBarComponent>& bar) { return bar.Get()->Slider.Get()->FillAmount(); }
  static std::string Caption(const Engine::Ref<ProgressBarComponent>& bar) { return bar.Get()->PercentTxt.Get()->GetText(); }
  // A null component counts as not shown, so a missing reference fails an expectation of true but
  // passes one of false.
  static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }
  static float Alpha(const Engine::Ref<IndexedImage>& image) {
    return image.Get()->GetSceneObject().GetComponent<Engine::Image>()->GetColor().a;
  }
  int ChestPicture() const { return window->TimesChestButton.Get()->GetSceneObject().GetComponent<IndexedImage>()->currentSprite; }

  // Owned by the world. The pointer dangles once a test destroys the window's object and must not
  // be used after that.
  DailyTaskWindow* window = nullptr;
};

TEST_F(DailyTaskWindowTest, RowsShowProgressTargetAndClaimState) {
  Task("Task_Five", 5, Model::CurrencyTypes::Gold, 40);
  Task("Task_Wasabi", 5, Model::CurrencyTypes::Wasabi, 3);
  Task("Task_NoTarget", 0, Model::CurrencyTypes::Diamond, 2);
  // The background is 1 once the target is reached, claimed or not; a claimed row differs by its
  // empty bar, hidden percent and half opacity. The fill is value over target held to 1: 4/5 gives
  // 0.8, while 7/5 fills the bar and keeps "7/5" as its caption.
  struct Case {
    const char* name;
    const char* task;
    std::int32_t value;
    bool claimed;
    const char* caption;
    float fill;
    int bg;
    bool percent;
    float alpha;
    int icon;
    bool claimable;
  };
  const Case cases[] = {
      {"4/5 runs", "Task_Five", 4, false, "4/5", 0.8f, 0, true, 1, 3, false},
      {"5/5 unclaimed is full", "Task_Five", 5, false, "5/5", 1, 1, true, 1, 3, true},
      {"5/5 claimed is empty and dimmed", "Task_Five", 5, true, "5/5", 0, 1, false, 0.5f, 3, false},
      {"7/5 counts as reached", "Task_Five", 7, false, "7/5", 1, 1, true, 1, 3, true},
      {"a later currency keeps the template's icon", "Task_Wasabi", 1, false, "1/5", 0.2f, 0, true, 1, 11, false},
      // Mended: no target would divide by 0.
      {"no target is never claimable", "Task_NoTarget", 3, false, "3/0", 0, 0, true, 1, 4, false},
  };
  // The cases run on one window, so a row must also show nothing left over from the case before,
  // such as the dimming of the claimed one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Slots({{c.task, c.value, c.claimed}});
    Open();
    const auto rows = window->Rows();
    ASSERT_EQ(rows.size(), 1u);
    auto* row = rows[0];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Caption(row->WorkDigi), c.caption);
    EXPECT_FLOAT_EQ(Fill(row->WorkDigi), c.fill);
    EXPECT_EQ(row->Bg.Get()->currentSprite, c.bg);
    EXPECT_EQ(Shown(row->WorkDigi.Get()->PercentDigi.Get()), c.percent);
    EXPECT_FLOAT_EQ(Alpha(row->Bg), c.alpha);
    EXPECT_FLOAT_EQ(Alpha(row->Icon), c.alpha);
    EXPECT_EQ(row->Icon.Get()->currentSprite, c.icon);
    // Spells out the claim condition from the row's public fields; no tap is made here. The claim
    // test below covers the tap itself.
    EXPECT_EQ(row->Rate >= 1.0f && !row->IsClaim, c.claimable);
  }
}

TEST_F(DailyTaskWindowTest, RowsStand65UnitsApartAndARebuildReplacesThem) {
  Task("Task_Five", 5, Model::CurrencyTypes::Gold, 40);
  Slots({});
  Open();
  EXPECT_TRUE(window->Rows().empty()) << "no task slots: the timer chest alone";
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  // The middle slot names an unregistered task. Its place stays in the list as null and its gap
  // stays on screen, so the third row keeps index 2 and stands at 92.05 - 2 * 65 = -37.95.
  Slots({{"Task_Five", 1, false}, {"Task_Missing", 1, false}, {"Task_Five", 2, false}});
  Open();
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], nullptr) << "a slot naming no task has no row";
  ASSERT_NE(rows[2], nullptr);
  EXPECT_FLOAT_EQ(rows[0]->GetTransform().LocalPosition().y, 92.05f);
  EXPECT_FLOAT_EQ(rows[2]->GetTransform().LocalPosition().y, 92.05f - 130);
  EXPECT_EQ(rows[2]->BoxIndex, 2);
  Open();
  world->Step(0.02);
  // Three slots give two children because the skipped slot creates no object. A rebuild that left
  // the old rows behind would give four.
  EXPECT_EQ(window->DayWorkBoxParent.Get()->ChildCount(), 2) << "the old rows are gone";
}

TEST_F(DailyTaskWindowTest, AReachedTaskClaimsOnceAndFliesItsReward) {
  Connect();
  Task("Task_Five", 5, Model::CurrencyTypes::Gold, 40);
  Slots({{"Task_Five", 4, false}, {"Task_Five", 5, false}});
  Open();
  auto rows = window->Rows();
  rows[0]->PressClaim();
  Step();
  EXPECT_TRUE(SentOf<Protocol::ClaimDailyTaskReward>().empty()) << "4/5 sends nothing";
  rows[1]->PressClaim();
  Step();
  const auto sent = SentOf<Protocol::ClaimDailyTaskReward>();
  ASSERT_EQ(sent.size(), 1u);
  // The message carries the slot index and not the task key. Both slots name the same task here,
  // so the index alone tells them apart.
  EXPECT_EQ(sent[0]->Index, 1);
  auto result = std::make_shared<Protocol::ClaimDailyTaskRewardResult>();
  result->Rewards = Gold(40);
  Answer(result);
  EXPECT_TRUE(Flew());
  EXPECT_EQ(sounds.back(), "UI_ItemRewardSmall");
  EXPECT_EQ(stats, (std::vector<std::string>{"ClaimDailyReward"}));
  // The answer changes the row in place, without a new opening. Rate falls to 0 and the bar
  // empties, while the caption keeps the reached count.
  EXPECT_FLOAT_EQ(rows[1]->Rate, 0);
  EXPECT_FLOAT_EQ(Fill(rows[1]->WorkDigi), 0);
  EXPECT_FLOAT_EQ(Alpha(rows[1]->Bg), 0.5f);
  EXPECT_FALSE(Shown(rows[1]->WorkDigi.Get()->PercentDigi.Get()));
  EXPECT_EQ(Caption(rows[1]->WorkDigi), "5/5");
  rows[1]->PressClaim();
  Step();
  EXPECT_EQ(SentOf<Protocol::ClaimDailyTaskReward>().size(), 1u) << "a second tap sends nothing";
}

TEST_F(DailyTaskWindowTest, ARefusedClaimShowsTheErrorAndLeavesTheRow) {
  Connect();
  Task("Task_Five", 5, Model::CurrencyTypes::Gold, 40);
  Slots({{"Task_Five", 5, false}});
  Open();
  auto* row = window->Rows()[0];
  row->PressClaim();
  Step();
  Refuse("DataNotFound");
  ASSERT_EQ(errors->Seen.size(), 1u);
  EXPECT_EQ(errors->Seen[0]->StatusCode, Vessa::NullableString("DataNotFound"));
  // Rate is still 5/5 = 1 and the row is not dimmed: a refusal must not put on the claimed look,
  // and no claim is counted in the statistics.
  EXPECT_FLOAT_EQ(row->Rate, 1);
  EXPECT_FLOAT_EQ(Alpha(row->Bg), 1);
  EXPECT_TRUE(stats.empty());
}

TEST_F(DailyTaskWindowTest, TheTimerChestReadsTheServerClock) {
  struct Case {
    const char* name;
    Vessa::TimeSpan ago;
    const char* caption;
    int picture;
    bool ok;
    float fill;
  };
  const auto h = [](std::int64_t hours) { return Vessa::TimeSpan::FromHours(hours); };
  // Half a second of slack: the caption truncates, and the test's own time passes.
  const Vessa::TimeSpan rest26 = h(26) + Vessa::TimeSpan::FromMinutes(5) + Vessa::TimeSpan::FromSeconds(9) +
                                 Vessa::TimeSpan::FromMilliseconds(500);
  // In the first case the chest started 27:00:00 - 26:05:09.5 = 54 min 50.5 s ago. That is 3290.5
  // of 97200 seconds, a fill of about 0.034, within the tolerance of the expected value. At 54
  // hours, twice the waiting time, the fill must stay at 1 and the caption empty.
  const Case cases[] = {
      {"26 h 5 min 9 s left", h(27) - rest26, "26:05:09", 0, false, 0.0337f},
      {"ready", h(27), "", 1, true, 1},
      {"long past", h(54), "", 1, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimerStarted(c.ago);
    // Called directly, so the check does not depend on when the window's own second tick comes
    // round.
    window->SecoundUpdate();
    EXPECT_EQ(Caption(window->TimerChestProgress), c.caption);
    EXPECT_EQ(ChestPicture(), c.picture);
    EXPECT_EQ(Shown(window->TimesChestOkIcon.Get()), c.ok);
    EXPECT_NEAR(Fill(window->TimerChestProgress), c.fill, 0.001f);
  }
  // A server ten hours ahead of the device: the chest of the server's clock
  // is ready although the device's would still wait.
  const Vessa::DateTime device = Vessa::DateTime::UtcNow();
  VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device + h(10), device));
  // By the server's clock the chest started 30 hours ago and is ready; by the device's it would be
  // 20 hours, with 7 still to wait. The chest state is the one left by the last case above.
  game->TimerChest->StartTime = device - h(20);
  window->SecoundUpdate();
  EXPECT_EQ(ChestPicture(), 1);
  EXPECT_EQ(Caption(window->TimerChestProgress), "");
  // 10807 seconds: the hours are not padded, the minutes and seconds take two digits.
  EXPECT_EQ(DailyTaskWindow::TimerCaption(Vessa::TimeSpan::FromSeconds(3 * 3600 + 7)), "3:00:07");
}

// One swing takes 0.3 seconds up to 1.3 and the same time back to the 0.8 given in SetUp.
TEST_F(DailyTaskWindowTest, TheReadyMarkGlintsFromItsOwnScale) {
  TimerStarted(Vessa::TimeSpan::FromHours(30));
  window->SecoundUpdate();
  auto& ok = window->TimesChestOkIcon.Get()->GetTransform();
  EXPECT_FLOAT_EQ(ok.LocalScale().x, 0.8f);
  world->Step(0.3);
  EXPECT_NEAR(ok.LocalScale().x, 1.3f, 0.02f);
  world->Step(0.3);
  EXPECT_NEAR(ok.LocalScale().x, 0.8f, 0.02f) << "back and forth";
  window->SecoundUpdate();
  // Compared exactly, unlike the two checks before it: a tick puts the scale back to its start
  // value, so repeated restarts can't let the mark drift in size.
  EXPECT_FLOAT_EQ(ok.LocalScale().x, 0.8f) << "each tick starts it over";
}

TEST_F(DailyTaskWindowTest, AWaitingChestPreviewsAndAReadyOneOpensThroughTheChestWindow) {
  Connect();
  TimerStarted(Vessa::TimeSpan::FromHours(27) - Vessa::TimeSpan::FromSeconds(1));
  window->PressTimerChest();
  Step();
  ASSERT_EQ(details->Seen.size(), 1u) << "one second before it is ready";
  EXPECT_EQ(details->Seen[0]->ChestType, Model::ChestTypes::Timer);
  EXPECT_TRUE(SentOf<Protocol::OpenChest>().empty());

  TimerStarted(Vessa::TimeSpan::FromHours(27));
  // No update or step runs between the new start time and the tap, so the tap must work out
  // readiness from the clock itself and not from the picture last drawn.
  window->PressTimerChest();
  Step();
  const auto sent = SentOf<Protocol::OpenChest>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ChestType, Model::ChestTypes::Timer);
  // The timer chest opens for free: the request asks neither to spend diamonds nor to count an
  // advertisement.
  EXPECT_FALSE(sent[0]->ConsumeDiamond);
  EXPECT_FALSE(sent[0]->Ads);
  auto result = std::make_shared<Protocol::OpenChestResult>();
  result->Rewards = Gold(25);
  Answer(result);
  ASSERT_EQ(chests->Seen.size(), 1u);
  EXPECT_EQ(chests->Seen[0]->Quality, Model::ChestQuality::Quality1);
  EXPECT_FALSE(Flew()) << "the flight waits for the chest window";
  chests->Seen[0]->CallBack();
  EXPECT_TRUE(Flew());
}

TEST_F(DailyTaskWindowTest, AnswersAfterTheWindowIsGoneReachNothing) {
  Connect();
  Task("Task_Five", 5, Model::CurrencyTypes::Gold, 40);
  Slots({{"Task_Five", 5, false}});
  Open();
  window->Rows()[0]->PressClaim();
  Step();
  // The claim is already sent and unanswered at this point. The step after the destruction lets it
  // take effect before the answer arrives, which must then find no row to change, no reward to fly
  // and nothing to count.
  world->Destroy(&window->GetSceneObject());
  Step();
  auto claim = std::make_shared<Protocol::ClaimDailyTaskRewardResult>();
  claim->Rewards = Gold(40);
  Answer(claim);
  EXPECT_TRUE(stats.empty());
  EXPECT_FALSE(Flew());
}

TEST_F(DailyTaskWindowTest, TheChestWindowsCallbackAfterTheWindowIsGoneFliesNothing) {
  Connect();
  TimerStarted(Vessa::TimeSpan::FromHours(28));
  window->PressTimerChest();
  Step();
  auto result = std::make_shared<Protocol::OpenChestResult>();
  result->Rewards = Gold(25);
  // Here the answer arrives while the window still lives, so the chest window already holds the
  // callback. Only then is the daily task window destroyed, which leaves the callback to find its
  // owner gone.
  Answer(result);
  ASSERT_EQ(chests->Seen.size(), 1u);
  world->Destroy(&window->GetSceneObject());
  Step();
  chests->Seen[0]->CallBack();
  EXPECT_FALSE(Flew());
}

}  // namespace
}  // namespace Vavovi
