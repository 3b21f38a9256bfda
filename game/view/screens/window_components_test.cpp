// The begin window and the small dialogs opened from a scene description:
// each is found by the mapper or handles its record while its object lives,
// and pops up and closes through the pop-up behaviour on its object.
#include "game/view/screens/window_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "client/viewobjects/gui_service.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/screen_components.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/player/statistics_records.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game::Testing {
namespace {

// The window manager's pop-up behaviour, recorded.
class RecordedPopUp final : public Engine::ComponentBase<RecordedPopUp>, public Functions::IPopUpWindow {
public:
  std::string_view TypeName() const override { return "RecordedPopUp"; }
  // Calls are kept in order as short words, so a test compares the whole list at once. For
  // example, PopUp(true, valign 1) is kept as "pop alone 1" and PopUpTips with valign 0 and no
  // mask as "tip 0".
  std::vector<std::string> Calls;
  bool PopUp(bool forceClearOthers, Functions::Valigns valign) override {
    Calls.push_back(std::string("pop ") + (forceClearOthers ? "alone " : "") +
                    std::to_string(static_cast<int>(valign)));
    return true;
  }
  void PopUpTips(Functions::Valigns valign, bool mask) override {
    Calls.push_back(std::string("tip ") + std::to_string(static_cast<int>(valign)) + (mask ? " mask" : ""));
  }
  void Close() override { Calls.push_back("close"); }
};

// The rank detail's ship, recorded: the band it last sailed to.
class RecordedShip final : public Engine::ComponentBase<RecordedShip>, public IShipView {
public:
  std::string_view TypeName() const override { return "RecordedShip"; }
  // Starts at -1, which is no band index, so a ship that was never told to sail can't pass for one
  // at the first band, index 0.
  int Band = -1;
  void SetShipSailTransfrom(int index) override { Band = index; }
};

// A stand-alone handler for records of type T. It holds the shared pointers it is handed, so a
// test can still read a record's fields after the code that sent it has let go.
template <class T>
class Seen final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.WindowComponentsSeen"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override { Values.push_back(value); }
  std::vector<std::shared_ptr<T>> Values;
};

// Widget references are object paths from the scene's root, so renaming an object means changing
// the paths that name it. RewardGroup and RewardText point at one object here. The piece message's
// Content starts inactive while the component sits on its active parent. All digits share the
// sprite "d", because the tests compare the rank's text and not its pictures. Chest C alone has a
// position, which the rank test reads back from the click.
constexpr const char* kScene = R"({"format": 1, "name": "Windows", "objects": [
  {"name": "Begin", "components": [{"type": "RecordedPopUp"}, {"type": "GameBeginWindowComponent"}]},
  {"name": "Condition", "components": [{"type": "RecordedPopUp"}, {"type": "MainLevelConditionDialog",
      "ConditionText": "Condition/Text", "ProgressText": "Condition/Progress", "ProgressFill": "Condition/Fill",
      "RewardGroup": "Condition/Reward", "RewardText": "Condition/Reward", "OkIcon": "Condition/Ok",
      "LockIcon": "Condition/Lock", "StartButton": "Condition/Start", "CloseButton": "Condition/Close",
      "GotoButton": "Condition/Goto"}],
   "children": [{"name": "Text", "components": [{"type": "Text"}]},
                {"name": "Progress", "components": [{"type": "Text"}]},
                {"name": "Fill", "components": [{"type": "Image"}]},
                {"name": "Reward", "components": [{"type": "Text"}]},
                {"name": "Ok", "components": [{"type": "Image"}]},
                {"name": "Lock", "components": [{"type": "Image"}]},
                {"name": "Start", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Goto", "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "PieceMessage", "components": [{"type": "RecordedPopUp"}, {"type": "PieceMessageWindowComponent",
      "PiecePic": "PieceMessage/Content/Picture", "MessageObj": "PieceMessage/Content/Message",
      "NextButton": "PieceMessage/Content/Next"}],
   "children": [{"name": "Content", "active": false, "children": [
                {"name": "Picture", "components": [{"type": "Image"}]},
                {"name": "Message", "components": [{"type": "Text"}]},
                {"name": "Next", "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "ClearStick", "components": [{"type": "RecordedPopUp"}, {"type": "ClearStickDialog",
      "YesButton": "ClearStick/Yes", "NoButton": "ClearStick/No"}],
   "children": [{"name": "Yes", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "No", "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "RankDetail", "components": [{"type": "RecordedPopUp"}, {"type": "BattleDetalWindowComponent",
      "NextButton": "RankDetail/Next", "PreviousButton": "RankDetail/Previous", "RankText": "RankDetail/Rank",
      "RankLevelText": "RankDetail/Level", "Ship": "RankDetail/Ship",
      "ChestDetailButton": ["RankDetail/Chests/A", "RankDetail/Chests/B", "RankDetail/Chests/C"]}],
   "children": [{"name": "Next", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Previous", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Rank", "components": [{"type": "DigiImageGroup", "ImageSample": "RankDetail/Next",
                   "Number0": "d", "Number1": "d", "Number2": "d", "Number3": "d", "Number4": "d", "Number5": "d",
                   "Number6": "d", "Number7": "d", "Number8": "d", "Number9": "d", "SymbolPlus": "d"}]},
                {"name": "Level", "components": [{"type": "Text"}]},
                {"name": "Ship", "components": [{"type": "RecordedShip"}]},
                {"name": "Chests", "children": [
                  {"name": "A", "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "B", "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "C", "transform": {"position": [1, 2, 0]},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

class WindowComponents : public SettlementTest {
public:
  static constexpr const char* kLevel = "BoardNone";
  void SetUp() override {
    SettlementTest::SetUp();
    // Reset while no world exists: here before the new world is made, and in TearDown after the
    // old one is gone. Keep that order on both sides.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    data.Clear();
    auto basic = std::make_shared<Model::LevelBasicInfo>();
    basic->LevelType = Model::LevelTypes::Main;
    data.Add(kLevel, basic);
    auto rankText = std::make_shared<Model::ClientTextInfo>();
    // The level number takes the place of {0}, so rank level 2 reads "Rank 2".
    rankText->Text = "Rank {0}";
    data.Add("ClientText.RankLevel", rankText);
    world = std::make_unique<Engine::World>();
    // The scene description names its components by these type strings, so the types are
    // registered before the scene is loaded.
    RegisterScreenComponents(world->Components());
    world->Components().Register<RecordedPopUp>("RecordedPopUp");
    world->Components().Register<RecordedShip>("RecordedShip");
    world->Components().Register<Vessa::Extensions::Tessel::DigiImageGroup>("DigiImageGroup");
    world->GetResources().AddSprite(Engine::MakeSprite("d"));  // the rank's digits
    std::string error;
    // A failed ASSERT in SetUp ends SetUp and gtest then skips the test's body, so no test runs on
    // a scene that didn't load.
    ASSERT_TRUE(world->Scenes().AddDescription(kScene, &error)) << error;
    ASSERT_TRUE(world->LoadScene("Windows"));
    EXPECT_TRUE(world->LastSceneWarnings().empty());
    // The dialogs take records and bind their buttons from their start on, so the world steps once
    // before a test hands over a record.
    world->Step();
    // The listeners turn what is published on these two paths into lines of the log, which the
    // tests then compare. The number in "highlight" is the enum's value.
    ListenTo<Model::GameSystemEnum>(ScreenZozad::GuiHighlightGameSystemPath, [](const Model::GameSystemEnum& s) {
      return "highlight " + std::to_string(static_cast<int>(s));
    });
    ListenTo<float>(ScreenZozad::TutorialHoldOnPath, [](const float& s) { return "hold on " + std::to_string(s); });
    // Drops whatever the setup itself logged, so a test's expected log holds just its own lines.
    log.clear();
  }
  // Undoes SetUp in reverse: the world goes first, while the model data and the base fixture still
  // stand. The battle config's default is static and would outlast the test that set it, so it is
  // put back to null here.
  void TearDown() override {
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Model::BattleConfig::SetDefault(nullptr);
    SettlementTest::TearDown();
  }
  // Gives null both for an object that isn't in the scene and for one without a T.
  template <class T>
  T* Window(const char* object) {
    auto* o = world->Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The object must carry a RecordedPopUp, since the result is dereferenced unchecked. The list
  // comes back by reference so that a test can clear it between steps.
  std::vector<std::string>& PopUpCalls(const char* object) { return Window<RecordedPopUp>(object)->Calls; }

  // Declared before the world, so even without TearDown's reset it would be destroyed after it.
  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
};

TEST_F(WindowComponents, TheBeginWindowIsFoundByTypeAndStartsItsLevel) {
  auto begin = Vessa::Rez::RezBehaviour::Get<GameBeginWindowScene>();
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin.get(), Window<GameBeginWindowScene>("Begin"));
  // The level's state is set before SetupWindow, so the window is filled from a level already
  // played.
  Cache().GetOrAddLevel(kLevel)->State = Model::LevelPlayState::Played;
  begin->SetupWindow(kLevel, {});
  EXPECT_TRUE(begin->Window()->Shown.StartEnabled);
  begin->Gui_HandleBeginLevel();
  ASSERT_EQ(client->Sent.size(), 1u);
  EXPECT_EQ(client->Sent[0].Body.TryGetRef<Protocol::StartLevel>()->LevelKey, kLevel);
  // The window's calls are compared after the server's answer. That the list is exactly one
  // "close" also shows that filling the window pops nothing up by itself.
  Answer(std::make_shared<Protocol::StartLevelResult>());
  EXPECT_EQ(PopUpCalls("Begin"), std::vector<std::string>{"close"}) << "the window closes on its own object";

  world->Destroy(&begin->GetSceneObject());
  // A step runs between Destroy and the lookup, so the test doesn't demand that the component be
  // gone the moment Destroy returns.
  world->Step();
  EXPECT_EQ(Vessa::Rez::RezBehaviour::Get<GameBeginWindowScene>(), nullptr) << "gone with its object";
}

TEST_F(WindowComponents, TheConditionDialogShowsProgressAndLeadsToBattles) {
  Cache().Data()->Stats = std::make_shared<Model::PlayerBriefInfo>();
  // One win against the three asked for leaves the condition unmet, which gives the "1/3" below.
  Cache().Data()->Stats->WinTimes = 1;
  auto condition = std::make_shared<Model::LvCondition_TimesBattleWin>();
  condition->Times = 3;
  auto vo = std::make_shared<ClientModel::MainLevelConditionDialogVo>();
  vo->Condition = std::make_shared<Model::LevelConditionInfo>();
  vo->Condition->Condition = condition;
  vo->Condition->RewardType = Model::CurrencyTypes::Gold;
  vo->Condition->RewardValue = 50;
  vo->IsClaimed = true;
  int started = 0;
  vo->OnOk = ClientModel::ViewCallback([&started] { ++started; });
  // Handed to the mapper and not to the dialog, so the test also covers the dialog being
  // registered as the handler of its record.
  Vessa::Rez::RezMapper::Global()->Handle(vo);

  auto* dialog = Window<MainLevelConditionDialogComponent>("Condition");
  // "alone" says the dialog asked for the other windows to be cleared, and 1 is its vertical
  // alignment.
  EXPECT_EQ(PopUpCalls("Condition"), std::vector<std::string>{"pop alone 1"});
  EXPECT_FALSE(dialog->Shown.Met);
  EXPECT_EQ(dialog->Shown.Progress.Text, "1/3");
  EXPECT_TRUE(dialog->Shown.LockIcon);
  EXPECT_TRUE(dialog->Shown.GotoButton);
  EXPECT_FALSE(dialog->Shown.StartInteractable);
  EXPECT_FLOAT_EQ(dialog->Shown.StartAlpha, 0.5f);
  EXPECT_TRUE(dialog->Shown.Reward.Visible);
  EXPECT_FLOAT_EQ(dialog->Shown.Reward.IconAlpha, 0.5f);
  // Called directly, past the button that is shown as off, so the refusal to start has to come
  // from HandleStart itself.
  dialog->HandleStart();
  EXPECT_EQ(started, 0) << "start is off while the condition is not met";
  dialog->HandleGoto();
  EXPECT_EQ(log, std::vector<std::string>{"highlight " + std::to_string(static_cast<int>(
                                                            Model::GameSystemEnum::ChallengeMode))});
  // Compares just the last call, because the calls of the first showing are still in the list.
  EXPECT_EQ(PopUpCalls("Condition").back(), "close");

  // Met: start closes, then runs the record's call-back.
  Cache().Data()->Stats->WinTimes = 5;
  // The same record is handed over again with the reward unclaimed, so the dialog has to work out
  // its whole state afresh, including the icon's alpha, which goes from 0.5 back to 1.
  vo->IsClaimed = false;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  // Five wins against three are capped at the target: the text reads "3/3", not "5/3", and the
  // fill stops at 1.
  EXPECT_EQ(dialog->Shown.Progress.Text, "3/3");
  EXPECT_FLOAT_EQ(dialog->Shown.Progress.Fill, 1.0f);
  EXPECT_FLOAT_EQ(dialog->Shown.Reward.IconAlpha, 1.0f);
  EXPECT_FALSE(dialog->Shown.GotoButton);
  // Cleared after the second showing, so its pop-up call doesn't stand before the single "close"
  // expected from start.
  PopUpCalls("Condition").clear();
  dialog->HandleStart();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(PopUpCalls("Condition"), std::vector<std::string>{"close"});
}

TEST_F(WindowComponents, ThePieceMessageFollowsItsMode) {
  using M = Functions::TutorialDialogModes;
  // One row per mode: the pop-up calls right after the record, whether the next button shows, then
  // the calls and log after one press, and how often the call-back runs. The second press is added
  // in the loop.
  struct Case {
    M mode;
    std::vector<std::string> shown;
    bool next;
    std::vector<std::string> afterNext;  // pop-up calls after the next button
    std::vector<std::string> log;
    int calls;
  };
  // Built with the same std::to_string as the listener, so both sides print the float alike, as
  // "hold on 0.100000".
  const std::string holdOn = "hold on " + std::to_string(0.1f);
  // The first two modes pop up alone, and both tip modes go through PopUpTips without a mask.
  // TipsNoClose has no next button, and HandleOK neither closes it nor runs the call-back.
  // TipsDelayClose makes no pop-up call when its record arrives, yet a press still closes it. The
  // hold-on message is published in the three modes that aren't Tips or TipsNoClose.
  const Case cases[] = {
      {M::FullScreenClose, {"pop alone 0"}, true, {"pop alone 0", "close"}, {holdOn}, 1},
      {M::ConfirmButton, {"pop alone 0"}, true, {"pop alone 0", "close"}, {holdOn}, 1},
      {M::Tips, {"tip 0"}, true, {"tip 0", "close"}, {}, 1},
      {M::TipsNoClose, {"tip 0"}, false, {"tip 0"}, {}, 0},
      {M::TipsDelayClose, {}, true, {"close"}, {holdOn}, 1},
  };
  auto* window = Window<PieceMessageWindowComponent>("PieceMessage");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // One window serves all the rows, so its recorded calls and the log are emptied before each
    // record.
    PopUpCalls("PieceMessage").clear();
    log.clear();
    int calls = 0;
    auto vo = std::make_shared<ClientModel::PieceMessageVo>();
    vo->Message = "Pop the tomatoes";
    vo->PieceKey = "NoSuchPiece";
    vo->Align = Functions::Valigns::Top;
    vo->Mode = c.mode;
    vo->CallBack = ClientModel::ViewCallback([&calls] { ++calls; });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    EXPECT_EQ(PopUpCalls("PieceMessage"), c.shown);
    EXPECT_EQ(window->Shown.Message, "Pop the tomatoes");
    EXPECT_EQ(window->Shown.PieceSprite, "") << "a key that names no piece shows no picture";
    EXPECT_EQ(window->Shown.NextButton, c.next);
    window->HandleOK();
    // The second press finds the call-back already used. A mode that closes then closes again and
    // leaves the count at 1.
    window->HandleOK();
    EXPECT_EQ(calls, c.calls) << "the call-back runs at most once";
    std::vector<std::string> afterNext = c.afterNext;
    // A row's call count also tells whether its mode closes on a press: Tips ends as "tip 0",
    // "close", "close", while TipsNoClose stays at "tip 0".
    if (c.calls) afterNext.push_back("close");  // the second press closes again, calling nothing
    EXPECT_EQ(PopUpCalls("PieceMessage"), afterNext);
    std::vector<std::string> wantLog = c.log;
    // Hold-on goes out on both presses, unlike the call-back, so a row that expects it once
    // expects it twice here.
    if (!wantLog.empty()) wantLog.push_back(holdOn);
    EXPECT_EQ(log, wantLog);
  }
}

TEST_F(WindowComponents, TheClearStickQuestionRunsTheChosenSideOnce) {
  auto* dialog = Window<ClearStickDialogComponent>("ClearStick");
  // Both answers are tried on the same dialog, so the second pass also shows that a new record
  // replaces the answered one.
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    PopUpCalls("ClearStick").clear();
    std::vector<std::string> answers;
    auto vo = std::make_shared<ClientModel::ClearStickVo>();
    vo->OnYes = ClientModel::ViewCallback([&answers] { answers.push_back("yes"); });
    vo->OnNo = ClientModel::ViewCallback([&answers] { answers.push_back("no"); });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    EXPECT_TRUE(dialog->Popped());
    // The scene's buttons answer; a second answer finds nothing stored.
    (yes ? dialog->YesButton : dialog->NoButton)->OnClick.Invoke();
    // Yes is pressed second in both passes: once as a repeat of the same answer, once as the
    // opposite answer after No. Neither adds to the answers, but the press still closes, hence the
    // two "close" calls below.
    dialog->YesButton->OnClick.Invoke();
    EXPECT_EQ(answers, std::vector<std::string>{yes ? "yes" : "no"});
    EXPECT_FALSE(dialog->Popped());
    EXPECT_EQ(PopUpCalls("ClearStick"), (std::vector<std::string>{"pop alone 1", "close", "close"}));
  }
}

TEST_F(WindowComponents, TheRankDetailPagesWithinTheBandsAndOpensTheShownLevelsChest) {
  auto config = std::make_shared<Model::BattleConfig>();
  // Three bands by their lower bounds. Rank levels count from 1 and the list from 0, so level 2 is
  // the band that starts at 100.
  for (int rank : {0, 100, 250}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    config->RankConfigs.push_back(band);
  }
  Model::BattleConfig::SetDefault(config);
  auto details = std::make_shared<Seen<ClientModel::HotpotDetailVo>>();
  // Stands in for the chest detail window, so that a chest click can be checked by the record it
  // sends.
  auto registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::HotpotDetailVo>(details);

  auto* window = Window<BattleDetalWindowComponent>("RankDetail");
  auto* ship = Window<RecordedShip>("RankDetail/Ship");
  ASSERT_NE(ship, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::BattleDetalVo::Empty());
  EXPECT_EQ(PopUpCalls("RankDetail"), std::vector<std::string>{"pop alone 1"});
  // With three bands the level is held to 1 to 3: a player at level 0 would see level 1, and one
  // at level 5 would see level 3.
  EXPECT_EQ(window->_currentRankLevel, std::clamp(Cache().GetRankLevel(), 1, 3))
      << "the player's rank level, kept inside the bands";
  struct Step {
    bool next;
    std::int32_t level;
    std::string rankText;
    bool nextEnabled, previousEnabled;
  };
  // Set by hand and redrawn, so the paging below starts from the first band whatever the player's
  // own level is.
  window->_currentRankLevel = 1;
  window->UpdateWindowInfo();
  // The third and sixth steps press a button that the step before left off. The click is raised on
  // OnClick directly, so it is the paging code that must keep the level within the bands.
  const Step steps[] = {
      {true, 2, "100+", true, true},
      {true, 3, "250+", false, true},
      {true, 3, "250+", false, true},  // past the last band, the last is kept
      {false, 2, "100+", true, true},
      {false, 1, "0+", true, false},
      {false, 1, "0+", true, false},
  };
  for (const Step& s : steps) {
    (s.next ? window->NextButton : window->PreviousButton)->OnClick.Invoke();
    SCOPED_TRACE(s.level);
    EXPECT_EQ(window->_currentRankLevel, s.level);
    EXPECT_EQ(window->Page.RankText, s.rankText);
    EXPECT_EQ(window->RankText->text(), s.rankText);
    EXPECT_EQ(window->RankLevelText->GetText(), "Rank " + std::to_string(s.level));
    EXPECT_EQ(window->NextButton->Interactable(), s.nextEnabled);
    EXPECT_EQ(window->PreviousButton->Interactable(), s.previousEnabled);
    // The ship takes the index from 0, so level 3 is band 2.
    EXPECT_EQ(ship->Band, s.level - 1) << "the ship sails to the band shown";
  }
  // The chest buttons are named by their index, the quality they show, and
  // a click opens the detail once, for the level shown at the click.
  window->NextButton->OnClick.Invoke();
  // Asserted before the list is indexed, since reading the third button of a shorter list would be
  // undefined.
  ASSERT_EQ(window->ChestDetailButton.size(), 3u);
  EXPECT_EQ(window->ChestDetailButton[2]->GetSceneObject().Name(), "2");
  window->ChestDetailButton[2]->OnClick.Invoke();
  // Exactly one record after many redraws shows that paging doesn't add another listener to the
  // chest buttons.
  ASSERT_EQ(details->Values.size(), 1u);
  EXPECT_EQ(details->Values[0]->RankLV, 2) << "the level shown at the click";
  EXPECT_EQ(details->Values[0]->Quality, 2);
  // The scene puts this chest at (1, 2, 0) under parents without a transform of their own, so its
  // world position has the same numbers.
  EXPECT_EQ(details->Values[0]->Pos.x, 1);
  EXPECT_EQ(details->Values[0]->Pos.y, 2) << "at the button's world position";
  registration->Dispose();

  // Without bands nothing is shown and nothing is read past the list.
  Model::BattleConfig::SetDefault(std::make_shared<Model::BattleConfig>());
  // The window still stands at level 2 while the list is now empty, so index 1 would lie past its
  // end. The page has to be hidden before a band is read.
  window->UpdateWindowInfo();
  EXPECT_FALSE(window->Page.Visible);
}

// A pack's template of a window is built with its components, before the
// scene, but never started: the window the scene shows takes the record,
// and once that window's object goes no copy of it takes one.
TEST_F(WindowComponents, OnlyAStartedDialogTakesItsRecordAndAGoneOneTakesNone) {
  struct Case {
    const char* object;
    const char* type;
    std::function<void()> hand;  // hands the dialog's record to the mapper
  };
  // Counts the clear-stick question's yes. No button is pressed in this test, so it must still be
  // 0 at the end, including after the window is destroyed.
  int answered = 0;
  const Case cases[] = {
      {"Condition", "MainLevelConditionDialog",
       [] {
         auto vo = std::make_shared<ClientModel::MainLevelConditionDialogVo>();
         // Has no inner condition, so the dialog must also cope with a record that gives nothing
         // to measure.
         vo->Condition = std::make_shared<Model::LevelConditionInfo>();
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       }},
      {"PieceMessage", "PieceMessageWindowComponent",
       [] {
         auto vo = std::make_shared<ClientModel::PieceMessageVo>();
         // A mode that pops up as soon as the record arrives. TipsDelayClose would record no call
         // and so couldn't show who took the record.
         vo->Mode = Functions::TutorialDialogModes::ConfirmButton;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       }},
      {"ClearStick", "ClearStickDialog",
       [&answered] {
         auto vo = std::make_shared<ClientModel::ClearStickVo>();
         vo->OnYes = ClientModel::ViewCallback([&answered] { ++answered; });
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       }},
      {"RankDetail", "BattleDetalWindowComponent",
       [] { Vessa::Rez::RezMapper::Global()->Handle(ClientModel::BattleDetalVo::Empty()); }},
  };
  // Filled in the order of the cases, so templates[i] is the copy that belongs to cases[i].
  std::vector<RecordedPopUp*> templates;
  for (const Case& c : cases) {
    // Gives, for example, an object named "TemplateCondition" with a recorded pop-up and the
    // dialog. The prefix keeps the copy's name apart from the scene's window, which the test finds
    // by name.
    const std::string description = std::string(R"({"name": "Template)") + c.object +
                                    R"(", "components": [{"type": "RecordedPopUp"}, {"type": ")" + c.type + R"("}]})";
    std::string error;
    const auto desc = Engine::ParseSceneJson(description, &error);
    ASSERT_TRUE(desc) << error;
    std::vector<std::string> warnings;  // the copies' unset references, beside the point here
    auto* copy = world->BuildTemplate(*desc, warnings);
    ASSERT_NE(copy, nullptr);
    templates.push_back(copy->GetComponent<RecordedPopUp>());
  }
  // As a pack comes before the scene that shows its windows: the copies
  // were made before the windows of the scene loaded now.
  ASSERT_TRUE(world->LoadScene("Windows"));
  // Starts the windows of the scene just loaded, which makes them the handlers of their records.
  // The copies stay unstarted.
  world->Step();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].object);
    cases[i].hand();
    // The piece message, at index 1, is aligned by its record, which is left at its default and
    // gives 0. The other three pop up with alignment 1.
    EXPECT_EQ(PopUpCalls(cases[i].object), std::vector<std::string>{"pop alone " + std::to_string(i == 1 ? 0 : 1)})
        << "the scene's window takes its record";
    EXPECT_TRUE(templates[i]->Calls.empty()) << "the template's copy takes none";
  }

  for (const Case& c : cases) world->Destroy(world->Find(c.object));
  // Lets the destroyed windows go before their records are handed out again.
  world->Step();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].object);
    // With no window left to take it, handing over a record must pass quietly: it neither throws
    // nor falls back to a template's copy.
    EXPECT_NO_THROW(cases[i].hand());
    EXPECT_TRUE(templates[i]->Calls.empty()) << "nor once the window went";
  }
  EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
