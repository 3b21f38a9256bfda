/*
 * Drives the chest row and the challenge notice on a small scene built in code, and checks both
 * what they show and what they send. A test first sets the configuration defaults and the chest
 * state, then sends an empty view object through the RezMapper and steps the world so that the
 * window draws itself. Taps are made by calling the components' methods, while server answers and
 * ad results are handed in by the test when it wants them. Questions, ads, detail tips and
 * requests are read back from recorded lists. The configuration defaults are shared beyond a
 * single test, so they are cleared at teardown.
 */
#include "client/ui/dialogs/challenge_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/daily_dialogs_fixture_test.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "model/config/ads_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi {
namespace {

using CatBox = ChallengeBoxComponent;
using DailyDialogsTesting::DailyDialogsFixture;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::ProgressBarComponent;

// A row of four chests built by hand, requirements 3, 6, 10 and 15 unless
// a test sets others; ads as a test sets them.
class ChallengeWindowsTest : public DailyDialogsFixture {
protected:
  void SetUp() override {
    DailyDialogsFixture::SetUp();
    Text("Label_DailyStarCollectTask", "Chest {0}");
    Text("AskAdStarChestAddition", "Watch for more?");
    // The configuration and the chest state are in place before the window's first step, so
    // nothing drawn there meets a missing record.
    Requirements({3, 6, 10, 15});
    game->ChallengeChest = std::make_shared<Model::ChestState>();
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("ChallengeCat", canvas);
    root->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    window = root->AddComponent<ChallengeCatWindowComponent>();
    // The row keeps its four boxes whatever number of requirements a test sets. With {3, 6} the
    // boxes 2 and 3 therefore stand past the end of the configuration, which one of the cases
    // below relies on.
    for (int i = 0; i < 4; ++i) {
      auto* o = world->CreateUIObject("Box" + std::to_string(i), root);
      auto* box = o->AddComponent<CatBox>();
      box->BoxIndex = i;
      box->TitleText = Add<Engine::Text>(o, "Title")->GetRefAs<Engine::Text>();
      auto* icon = world->CreateUIObject("Icon", o);
      icon->AddComponent<Engine::Image>();
      box->Icon = icon->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
      box->AdsIcon = Add<Engine::Image>(o, "Ad")->GetRefAs<Engine::Image>();
      auto* button = world->CreateUIObject("Button", o);
      button->AddComponent<Engine::Image>();
      button->AddComponent<IndexedImage>();
      box->ChallengeButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
      auto* bar = world->CreateUIObject("Bar", o)->AddComponent<ProgressBarComponent>();
      bar->Slider = Add<Engine::Image>(&bar->GetSceneObject(), "Fill")->GetRefAs<Engine::Image>();
      bar->PercentTxt = Add<Engine::Text>(&bar->GetSceneObject(), "Caption")->GetRefAs<Engine::Text>();
      box->ProgressBar = bar->GetRefAs<ProgressBarComponent>();
      box->Ok = Add<Engine::Image>(o, "Ok")->GetRefAs<Engine::Image>();
      window->ChallengeButtonBox.push_back(box->GetRefAs<CatBox>());
    }
    auto* tipsRoot = world->CreateUIObject("ChallengeTips", canvas);
    tipsRoot->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    tips = tipsRoot->AddComponent<ChallengeTipsWindowComponent>();
    tips->GoButton = Add<Engine::Button>(tipsRoot, "Go")->GetRefAs<Engine::Button>();
    tips->OkButton = Add<Engine::Button>(tipsRoot, "Ok")->GetRefAs<Engine::Button>();
    // The returned listeners are put in keep, and both write into fired, so a test can compare
    // which signals came and in what order.
    keep.push_back(Zozad::Get().GuiCheckTweenToHotpot.AddActionListener([this] { fired.push_back("hotpot"); }));
    keep.push_back(Zozad::Get().GuiHighlightGameSystem.AddActionListener([this](const Model::GameSystemEnum& s) {
      fired.push_back("highlight " + std::to_string(static_cast<int>(s)));
    }));
    // One step after the whole scene is wired lets the components start with their references
    // already set.
    world->Step(0.02);
  }
  // The two configuration defaults outlive the fixture object. They are reset here so that a later
  // test does not read this one's requirements or ad settings.
  void TearDown() override {
    Model::PlayerConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    DailyDialogsFixture::TearDown();
  }
  // Replaces the whole player configuration instead of adding to it. An empty list still installs
  // a PlayerConfig, one that holds no challenge-cat entries, and that is the state the tests call
  // "no configurations".
  static void Requirements(const std::vector<std::int32_t>& stars) {
    auto player = std::make_shared<Model::PlayerConfig>();
    for (auto s : stars) {
      auto e = std::make_shared<Model::ChallengeCatConfig>();
      e->Star = s;
      player->ChallengeCatConfigs.push_back(e);
    }
    Model::PlayerConfig::SetDefault(player);
  }
  // Ads allowed or not; with them, chests from `fromIndex` on go through one.
  static void Ads(bool allowed, std::int32_t fromIndex) {
    // The switch for ads in general and the star chest's own settings are separate. With allowed
    // false the chest addition stays enabled in the configuration, so the test sees that the
    // general switch alone is enough to stop the ads.
    SetAds(allowed);
    auto ads = std::make_shared<Model::AdsConfig>();
    ads->StarChestAdditionEnabled = true;
    ads->StarChestAdditionIndex = fromIndex;
    Model::AdsConfig::SetDefault(ads);
  }
  // Times is the number of chests already opened, and so also the index of the current one; Value
  // is the stars collected towards it. Chest(2, 4) leaves boxes 0 and 1 opened, makes box 2
  // current at 4 of its 10 stars and keeps box 3 unopened. The empty view object then makes the
  // window read this state.
  void Chest(std::int32_t times, std::int32_t value) {
    game->ChallengeChest->Times = times;
    game->ChallengeChest->Value = value;
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeCatVo::Empty());
    world->Step(0.02);
  }
  CatBox* At(int i) const { return window->ChallengeButtonBox[static_cast<std::size_t>(i)].Get(); }
  // Icon, interactable, caption, fill, button sprite, check mark.
  static std::string Look(const CatBox* b) {
    const auto* bar = b->ProgressBar.Get();
    const auto* button = b->ChallengeButton.Get();
    // The fill is cut to a whole percent, not rounded: 5 of 6 stars give 0.833 and read as 83%. A
    // current box at 4 of 10 stars thus reads "0 on [4/10] 40% 0", with " ok" added when the check
    // mark's object is active.
    return std::to_string(b->Icon.Get()->currentSprite) + (button->IsInteractable() ? " on " : " off ") + "[" +
           bar->PercentTxt.Get()->GetText() + "] " + std::to_string(static_cast<int>(bar->Slider.Get()->FillAmount() * 100)) +
           "% " + std::to_string(button->GetSceneObject().GetComponent<IndexedImage>()->currentSprite) +
           (b->Ok.Get()->GetSceneObject().ActiveSelf() ? " ok" : "");
  }
  std::vector<std::string> Looks() const {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(Look(At(i)));
    return out;
  }
  std::vector<bool> AdMarks() const {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(At(i)->AdsIcon.Get()->GetSceneObject().ActiveSelf());
    return out;
  }
  // The rewards are filled in for a failed opening too, so when nothing is shown it is the success
  // flag that decided it and not an empty reward list.
  std::shared_ptr<Protocol::OpenChestResult> Opened(bool success) {
    auto r = std::make_shared<Protocol::OpenChestResult>();
    r->IsSuccess = success;
    r->Rewards = Gold(30);
    return r;
  }

  // Both pointers are plain views of components that belong to the world. Once a test destroys the
  // window's object, window and the boxes reached through At must not be used again.
  ChallengeCatWindowComponent* window = nullptr;
  ChallengeTipsWindowComponent* tips = nullptr;
  std::vector<std::string> fired;
};

TEST_F(ChallengeWindowsTest, EachChestShowsItsStateByTheChestsOpened) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> requirements;
    std::int32_t times, value;
    std::vector<std::string> looks;
  };
  // A current chest that is full loses its caption, fills the bar, switches the button sprite to 1
  // and already carries the check mark, though its icon stays at 0 until it is opened. The stars
  // count for the current chest alone: with 8 stars and one chest opened, box 2 still reads
  // [0/10]. With four opened there is no current chest, and the 9 stars appear nowhere.
  const Case cases[] = {
      {"first of the day", {3, 6, 10, 15}, 0, 0,
       {"0 on [0/3] 0% 0", "0 off [0/6] 0% 0", "0 off [0/10] 0% 0", "0 off [0/15] 0% 0"}},
      {"stars above the requirement show it full", {3, 6, 10, 15}, 1, 8,
       {"1 off [] 0% 0 ok", "0 on [] 100% 1 ok", "0 off [0/10] 0% 0", "0 off [0/15] 0% 0"}},
      {"part of the way", {3, 6, 10, 15}, 2, 4,
       {"1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "0 on [4/10] 40% 0", "0 off [0/15] 0% 0"}},
      {"all opened", {3, 6, 10, 15}, 4, 9, {"1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "1 off [] 0% 0 ok"}},
      {"past the entries the last requirement holds", {3, 6}, 2, 5,
       {"1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "0 on [5/6] 83% 0", "0 off [0/6] 0% 0"}},
      // Mended: a requirement of 0 counts as full instead of dividing by it.
      {"a requirement of 0 is full", {3, 0, 10, 15}, 1, 0,
       {"1 off [] 0% 0 ok", "0 on [] 100% 1 ok", "0 off [0/10] 0% 0", "0 off [0/15] 0% 0"}},
      // Mended: without configurations there is nothing to read.
      {"no configurations", {}, 0, 0, {"1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "1 off [] 0% 0 ok", "1 off [] 0% 0 ok"}},
  };
  // The cases run on the same window, which stays open between them. Each redraw must therefore
  // also undo what the previous case left, such as the check marks of a fully opened row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Requirements(c.requirements);
    Chest(c.times, c.value);
    EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    EXPECT_EQ(Looks(), c.looks);
  }
  // Titles count from one while BoxIndex counts from zero, so box 2 is "Chest 3".
  EXPECT_EQ(At(2)->TitleText.Get()->GetText(), "Chest 3");
}

TEST_F(ChallengeWindowsTest, ATapBeforeTheChestIsFullOpensItsDetailTip) {
  Connect();
  // One star short: box 1 is current and needs 6. The tap must lead to the detail tip and send no
  // request.
  Chest(1, 5);
  At(1)->PressChest();
  Step();
  ASSERT_EQ(details->Seen.size(), 1u);
  EXPECT_EQ(details->Seen[0]->ChestType, Model::ChestTypes::Challenge);
  EXPECT_EQ(details->Seen[0]->OffSetPos, (Engine::Vector3{2.9f, 0, 0}));
  EXPECT_TRUE(SentOf<Protocol::OpenChest>().empty());
}

TEST_F(ChallengeWindowsTest, ChestsFromTheAdIndexOnAskAndPlayTheAdFirst) {
  Connect();
  struct Case {
    const char* name;
    bool adsAllowed;
    std::int32_t box;
    std::vector<bool> marks;
    bool asks;
    // None has no effect in the rows where no question is asked.
    Vessa::AdState answer;  // None: the question is declined
    std::vector<bool> sentAds;
  };
  using S = Vessa::AdState;
  const Case cases[] = {
      {"an early chest opens at once", true, 1, {false, false, true, true}, false, S::None, {false}},
      {"a watched ad opens with the bonus", true, 2, {false, false, true, true}, true, S::AdComplete, {true}},
      {"an ad that fails opens nothing", true, 2, {false, false, true, true}, true, S::AdNotLoaded, {}},
      {"a declined question opens nothing", true, 3, {false, false, true, true}, true, S::None, {}},
      {"ads off: no mark, at once", false, 3, {false, false, false, false}, false, S::None, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ads(c.adsAllowed, 2);
    // 20 stars are above the highest requirement of 15, so whichever box is current is full and
    // the ad rule alone decides what the tap does.
    Chest(c.box, 20);
    EXPECT_EQ(AdMarks(), c.marks);
    // The recorders keep their entries between cases, so they are emptied before the tap to make
    // the counts below belong to this case.
    questions->Seen.clear();
    ads->Shows.clear();
    transport->Sent.clear();
    At(c.box)->PressChest();
    Step();
    ASSERT_EQ(questions->Seen.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(questions->Seen[0]->Message, Vessa::NullableString("Watch for more?"));
      if (c.answer != S::None) {
        // Saying yes shows the ad but must not yet open the chest; the request depends on the
        // result given to the ad's callback below.
        questions->Seen[0]->OnYes();
        Step();
        ASSERT_EQ(ads->Shows.size(), 1u);
        EXPECT_EQ(ads->Shows[0].Id, "ViewAdStarChest");
        ads->Shows[0].Callback(c.answer);
        Step();
      }
    }
    std::vector<bool> sentAds;
    for (const auto& r : SentOf<Protocol::OpenChest>()) {
      EXPECT_EQ(r->ChestType, Model::ChestTypes::Challenge);
      EXPECT_FALSE(r->ConsumeDiamond);
      sentAds.push_back(r->Ads);
    }
    // Comparing the list checks the number of requests as well as their ad flag: {} means nothing
    // was sent, {false} exactly one request without the bonus.
    EXPECT_EQ(sentAds, c.sentAds);
    // An unsuccessful answer settles the pending request without bringing up a chest window, so
    // the next case starts with nothing outstanding.
    if (!sentAds.empty()) Answer(Opened(false));
  }
}

TEST_F(ChallengeWindowsTest, WithoutConfigurationsATapSendsNothing) {
  Connect();
  Requirements({});
  // 50 stars would fill any of the usual chests, so it is the missing configuration that holds the
  // tap back. The handler behind the tap is called directly as well, since it has to refuse on its
  // own.
  Chest(0, 50);
  At(0)->PressChest();
  At(0)->OnHandleChest();
  Step();
  EXPECT_TRUE(SentOf<Protocol::OpenChest>().empty());
  EXPECT_TRUE(details->Seen.empty());
}

TEST_F(ChallengeWindowsTest, AnOpenedChestShowsItsRewardsAndThenRefreshesTheRow) {
  Connect();
  // Exactly 3 stars for a requirement of 3: reaching the number is enough.
  Chest(0, 3);
  At(0)->PressChest();
  Step();
  Answer(Opened(false));
  EXPECT_TRUE(chests->Seen.empty()) << "an unsuccessful opening shows nothing";
  // The same chest can be tapped again after a failed opening, so the failure must not leave it
  // locked.
  At(0)->PressChest();
  Step();
  Answer(Opened(true));
  ASSERT_EQ(chests->Seen.size(), 1u);
  EXPECT_EQ(chests->Seen[0]->Quality, Model::ChestQuality::Quality3);
  // The window is closed first, so finding it open after the callback proves that the callback
  // brought it back, and with the new chest state.
  window->GetComponent<PopUpWindowComponent>()->Close(false);
  world->Step(0.5);
  game->ChallengeChest->Times = 1;  // the push's new state
  game->ChallengeChest->Value = 0;
  chests->Seen[0]->CallBack();
  world->Step(0.02);
  EXPECT_EQ(fired, (std::vector<std::string>{"hotpot"}));
  EXPECT_TRUE(Flew());
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(Look(At(0)), "1 off [] 0% 0 ok");
}

TEST_F(ChallengeWindowsTest, AnswersAndAdsAfterTheChestIsGoneReachNothing) {
  Connect();
  Ads(true, 0);
  Chest(0, 3);
  At(0)->PressChest();
  Step();
  ASSERT_EQ(questions->Seen.size(), 1u);
  questions->Seen[0]->OnYes();
  Step();
  ASSERT_EQ(ads->Shows.size(), 1u);
  // Leaves two things pending at once: the ad of box 0, whose callback has not run, and the
  // request box 1 sends here. Both must outlast the destruction of the row without touching it.
  Ads(false, 0);
  At(1)->OpenChestInternal(false);
  Step();
  world->Destroy(&window->GetSceneObject());
  Step();
  ads->Shows[0].Callback(Vessa::AdState::AdComplete);
  Step();
  // The single request counted is the one box 1 sent before the destruction.
  EXPECT_EQ(SentOf<Protocol::OpenChest>().size(), 1u) << "the ad of a destroyed chest sends nothing";
  Answer(Opened(true));
  EXPECT_TRUE(chests->Seen.empty());
}

TEST_F(ChallengeWindowsTest, TheTipsWindowsGoButtonLeadsToTheChallengeMode) {
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeTipsVo::Empty());
  world->Step(0.02);
  auto* popUp = tips->GetComponent<PopUpWindowComponent>();
  ASSERT_TRUE(popUp->IsPoppedUp());
  tips->HandleGo();
  world->Step(0.5);
  EXPECT_FALSE(popUp->IsPoppedUp());
  // The number is the cast value of the GameSystemEnum entry that was highlighted.
  EXPECT_EQ(fired, (std::vector<std::string>{"highlight 5"}));
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeTipsVo::Empty());
  world->Step(0.02);
  tips->HandleCloseWindow();
  world->Step(0.5);
  EXPECT_FALSE(popUp->IsPoppedUp());
  // The count stays at the one highlight from the go button, so closing the notice leads nowhere.
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace Vavovi
