/*
 * Tests the cat's window and the perfect-protection report against a world assembled by hand, with
 * player data, configs and server time set by the fixture. The fill formula is checked directly as
 * a static function, while the other tests drive the windows through the mapper, button presses or
 * the one-second tick and then read the resulting texts, sprites and fill. Several of the objects
 * involved are global, so SetUp installs them and TearDown puts them back before the next test.
 */
#include "client/ui/dialogs/protection_windows.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "game/board/setups/replay_setups.h"
#include "model/battle/match_records.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/state_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::ProgressBarComponent;

// Stands in for the OK dialog: registered with the mapper, it collects the message of each
// OkDialogVo, so a test can check what the tip button sent without building a dialog.
class ProtectionRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ProtectionRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // A view object without a message is recorded as an empty string, so it still counts as one
  // received call.
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back(vo->Message.value_or("")); }
  std::vector<std::string> Seen;
};

// The cat's window built by hand over a server clock standing still, a
// player of level 2 whose row gives 6 protection hours and a cool-down of
// 4 hours.
class ProtectCatWindowTest : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("ProtectCatNotice", "The cat protects");
    Text("ProtectCatCD", "Cooling");
    Text("ProtectCatTime", "Ready");
    pugi::xml_document doc;
    // Registers the level key that the editor test later puts into the band's level list. With no
    // battle configuration set, this registration alone does not let the editor open.
    ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>ProtectTest_Level</Key></LevelInfo></Levels>"));
    Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
    player = std::make_shared<Model::PlayerConfig>();
    // The rows stand in level order, so level 1 gives 3 hours and level 2 gives 6. The player is
    // at level 2, and there is no row for level 9, which a later test relies on.
    for (int hours : {3, 6}) {
      auto row = std::make_shared<Model::CharacterLevelConfig>();
      row->ProtectionCatHours = hours;
      player->CharacterLevelConfigs.push_back(row);
    }
    player->ProtectionCatCdHour = 4;
    Model::PlayerConfig::SetDefault(player);
    game->CharacterLevel = 2;
    game->DefendTowerMin = 8;
    game->DefendTowerMax = 12;
    game->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kNow));
    // Both registrations go into keep, because they sit in global objects and have to be disposed
    // by hand in TearDown.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(recorder));
    auto& z = Zozad::Get();
    keep.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { ++doorsToBattle; })));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("ProtectCat", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->SoundOpen = pop->SoundClose = false;
    w = root->AddComponent<ProtectCatWindowComponent>();
    w->SetDefendButton = Add<Engine::Button>(root, "SetDefend")->GetRefAs<Engine::Button>();
    auto* tip = world->CreateUIObject("Tip", root);
    tip->AddComponent<Engine::Image>();
    tipImage = tip->AddComponent<IndexedImage>();
    w->ShowPtotectCatTipButton = tip->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    w->DefenseTowerCount = Add<DigiImageGroup>(root, "Range")->GetRefAs<DigiImageGroup>();
    w->ProtectCatTimeNum = Add<DigiImageGroup>(root, "TimeNum")->GetRefAs<DigiImageGroup>();
    w->ProtectText = Add<DigiImageGroup>(root, "Rest")->GetRefAs<DigiImageGroup>();
    auto* barObject = world->CreateUIObject("Bar", root);
    auto* bar = barObject->AddComponent<ProgressBarComponent>();
    // The bar gets its slider and caption here, so the window's OnStart finds them set and leaves
    // them as they are.
    bar->Slider = Add<Engine::Image>(barObject, "Slider")->GetRefAs<Engine::Image>();
    bar->PercentTxt = Add<Engine::Text>(barObject, "Caption")->GetRefAs<Engine::Text>();
    w->NextProtectTime = bar->GetRefAs<ProgressBarComponent>();
    w->Hour = Add<Engine::Text>(root, "Hour")->GetRefAs<Engine::Text>();
    w->ConditionText = Add<Engine::Text>(root, "Condition")->GetRefAs<Engine::Text>();
    // Lets the components start: the window's handler, button listeners and tick listener are
    // registered in OnStart, so the tests can send view objects and ticks from here on.
    world->Step(0.02);
  }
  void TearDown() override {
    // Comes first because the door listener captures this fixture and hangs on a global signal;
    // left registered, it would outlive the object it counts into.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    // The world is destroyed before the globals below are reset, so the components are gone by the
    // time the configs they read are taken away.
    world.reset();
    Game::GamePlays::ResetForTests();
    Model::PlayerConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Zozad::Get().PerfectProtect.SetValue(nullptr);
    CardDialogsFixture::TearDown();
  }
  // Reads the image's own fill amount, that is, what is displayed and not what CooldownFill
  // returned.
  float Fill() const { return w->NextProtectTime.Get()->Slider.Get()->FillAmount(); }

  const Vessa::DateTime kNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);
  std::shared_ptr<Model::PlayerConfig> player;
  std::shared_ptr<ProtectionRecorder> recorder = std::make_shared<ProtectionRecorder>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  // Raw pointers into the world, valid until TearDown resets it.
  ProtectCatWindowComponent* w = nullptr;
  IndexedImage* tipImage = nullptr;
  int doorsToBattle = 0;
};

// Calls the formula without any window, so values outside 0 to 1 can be seen as computed. For
// example, 1800 seconds are 0.5 hours, and (4 - 0.5) / 4 = 0.875.
TEST(ProtectCatFill, TheShareOfTheCooldownRunInHours) {
  struct Case {
    const char* name;
    std::int64_t restSeconds;
    std::int32_t cdHours;
    float fill;
  };
  const Case cases[] = {
      {"HalfAnHourLeftOfFour", 1800, 4, 0.875f},
      {"AllOfItLeft", 4 * 3600, 4, 0.0f},
      {"MoreLeftThanTheLengthIsNegative", 6 * 3600, 4, -0.5f},
      // Regression: a length of 0 divided by zero.
      {"NoLengthIsFull", 1800, 0, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(ProtectCatWindowComponent::CooldownFill(Vessa::TimeSpan::FromSeconds(c.restSeconds), c.cdHours),
                    c.fill);
  }
}

TEST_F(ProtectCatWindowTest, TheTickShowsTheCooldownOrTheProtectionHours) {
  struct Case {
    const char* name;
    std::int64_t finishAfterSeconds;
    bool cooling;
    const char* rest;
    float fill;
  };
  // A fill of 0 in a cooling row means that the fill is not compared, as the guard below tests for
  // a value above 0. The day-long row expects hours that run past 24: 97389 seconds read as
  // 27:03:09.
  const Case cases[] = {
      {"HalfAnHourLeft", 1800, true, "0:30:00", 0.875f},
      {"MoreThanADayLeft", 27 * 3600 + 3 * 60 + 9, true, "27:03:09", 0},
      {"MoreThanTheLengthLeft", 5 * 3600, true, "5:00:00", 0},
      {"FinishedExactlyNow", 0, false, nullptr, 0},
      {"FinishedBefore", -60, false, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Half a second over: the server clock runs on from kNow while the test does.
    game->ProtectionCat->CoolDownFinishTime = kNow + Vessa::TimeSpan::FromMilliseconds(c.finishAfterSeconds * 1000 +
                                                                                      (c.cooling ? 500 : 0));
    // Fires the global signal instead of calling the method, so the listener registered in OnStart
    // is covered as well.
    Zozad::Get().SecondAction.Invoke();
    EXPECT_EQ(w->ProtectText.Get()->GetSceneObject().ActiveSelf(), c.cooling);
    EXPECT_EQ(w->ProtectCatTimeNum.Get()->GetSceneObject().ActiveSelf(), !c.cooling);
    EXPECT_EQ(tipImage->currentSprite, c.cooling ? 0 : 1);
    EXPECT_EQ(w->ConditionText.Get()->GetText(), c.cooling ? "Cooling" : "Ready");
    if (c.cooling) {
      EXPECT_EQ(w->ProtectText.Get()->text(), c.rest);
      if (c.fill > 0) {
        // The extra half second shifts the fill by 0.5 / 14400, about 0.000035, which stays inside
        // the tolerance of 0.0001.
        EXPECT_NEAR(Fill(), c.fill, 1e-4);
      }
    } else {
      // The hours of the level 2 row, written as the bar's caption.
      EXPECT_EQ(w->NextProtectTime.Get()->PercentTxt.Get()->GetText(), "6");
    }
  }
}

// Ticks once while cooling to give the bar a known fill, then moves the finish time to the present
// and ticks again. The second tick must change the caption but not the fill.
TEST_F(ProtectCatWindowTest, AvailableLeavesTheFillAndALevelWithoutItsRowReadsNoHours) {
  game->ProtectionCat->CoolDownFinishTime = kNow + Vessa::TimeSpan::FromSeconds(1800);
  w->SecoundUpdate();
  game->ProtectionCat->CoolDownFinishTime = kNow;
  w->SecoundUpdate();
  // The tolerance covers the running clock: 0.0001 of 4 hours is about 1.4 seconds.
  EXPECT_NEAR(Fill(), 0.875f, 1e-4) << "the available state leaves the bar as it was";
  // Regression: a level without its row was dereferenced.
  game->CharacterLevel = 9;
  w->SecoundUpdate();
  EXPECT_EQ(w->NextProtectTime.Get()->PercentTxt.Get()->GetText(), "0");
}

TEST_F(ProtectCatWindowTest, OpeningShowsTheRangeAndTheTipTellsTheNotice) {
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ProtectCatVo::Empty());
  world->Step(0.02);
  EXPECT_TRUE(w->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(w->DefenseTowerCount.Get()->text(), "8-12");
  // Changed after opening, so that a tick which redrew the range would show 8-20 and fail the next
  // check.
  game->DefendTowerMax = 20;
  w->SecoundUpdate();
  EXPECT_EQ(w->DefenseTowerCount.Get()->text(), "8-12") << "the range is drawn only on opening";
  // The notice text comes from the ProtectCatNotice entry made in SetUp and arrives at the
  // recorder through the mapper.
  w->ShowPtotectCatTipButton.Get()->Press();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"The cat protects"}));
}

// Presses the same button twice, first without and then with a battle configuration, so the failed
// press is also shown to leave the button working.
TEST_F(ProtectCatWindowTest, TheEditorButtonNeedsALevelOfThePlayersBand) {
  auto& z = Zozad::Get();
  // Starts as true so that both outcomes are visible: the failed press must leave it, the
  // successful one must clear it.
  z.SubPageShowing.SetValue(true);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ProtectCatVo::Empty());
  world->Step(0.02);
  ASSERT_TRUE(w->SetDefendButton.Get()->IsInteractable());
  w->SetDefendButton.Get()->Press();
  EXPECT_EQ(doorsToBattle, 0) << "no battle configuration: no level, no door";
  EXPECT_TRUE(z.SubPageShowing.Value());
  EXPECT_FALSE(Game::GamePlays::Setup());

  auto battle = std::make_shared<Model::BattleConfig>();
  auto band = std::make_shared<Model::RankConfig>();
  battle->RankConfigs.push_back(band);
  battle->CreateCache();
  // Names the key registered in SetUp, giving the band a level that can be found.
  band->LevelCaches = {"ProtectTest_Level"};
  Model::BattleConfig::SetDefault(battle);
  w->SetDefendButton.Get()->Press();
  EXPECT_EQ(doorsToBattle, 1);
  EXPECT_FALSE(z.SubPageShowing.Value());
  // The cast yields null for any other kind of setup, so this checks the type as well as the
  // presence.
  EXPECT_TRUE(std::dynamic_pointer_cast<GameSetups::GameSetupDefenseSetup>(Game::GamePlays::Setup()));
}

TEST_F(ProtectCatWindowTest, APerfectProtectionIsReportedOncePerLogin) {
  // Placed beside the cat's window under the same canvas, which carries the window manager.
  auto* root = world->CreateUIObject("Perfect", w->GetSceneObject().Parent());
  auto* pop = root->AddComponent<PopUpWindowComponent>();
  pop->SoundOpen = pop->SoundClose = false;
  auto* report = root->AddComponent<PerfectProtectDialog>();
  report->LevelText = Add<Engine::Text>(root, "Level")->GetRefAs<Engine::Text>();
  report->DiamondText = Add<Engine::Text>(root, "Diamonds")->GetRefAs<Engine::Text>();
  report->SubmitBtn = Add<Engine::Button>(root, "Submit")->GetRefAs<Engine::Button>();
  world->Step(0.02);
  // The count reads in the player's language.
  Model::Testing::FakeModelData data;
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = std::string("Held off {0} attacks");
  data.Add("ClientText.PerfectProtect_Count", text);
  auto info = std::make_shared<Model::PerfectProtectInfo>();
  info->LevelCount = 3;
  info->DiamondWinned = 40;
  Zozad::Get().PerfectProtect.SetValue(info);
  // The first pass fills the texts and empties the stored report. The second finds no report, yet
  // the window must open again with the same texts.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::PerfectProtectVo>());
    world->Step(0.02);
    EXPECT_TRUE(pop->IsPoppedUp());
    EXPECT_EQ(report->LevelText.Get()->GetText(), "Held off 3 attacks");
    EXPECT_EQ(report->DiamondText.Get()->GetText(), "40");
    EXPECT_FALSE(Zozad::Get().PerfectProtect.Value());
  }
}

}  // namespace
}  // namespace Vavovi
