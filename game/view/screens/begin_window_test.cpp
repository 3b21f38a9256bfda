// What the begin window shows of a level.
#include "game/view/screens/begin_window.h"

#include <gtest/gtest.h>

#include "client/texts/res_path_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {
namespace {

using Model::ChestQuality;

// The expected paths come from ResPathHelper itself, so this checks which picture and which open
// flag are chosen, not how a path is spelled.
TEST(BeginWindow, TheRewardPictureIsTheCurrencysOrTheChestsOpenOnceWon) {
  struct Case {
    ChestQuality quality;
    std::int32_t star;
    std::string want;
  };
  const Case cases[] = {
      {ChestQuality::Ring, 0, ResPathHelper::GetCurrencyTexture("Ring", false)},
      {ChestQuality::Gold, 2, ResPathHelper::GetCurrencyTexture("Gold", true)},
      {ChestQuality::Vitality, 1, ResPathHelper::GetCurrencyTexture("Vitality", true)},
      {ChestQuality::Diamond, 0, ResPathHelper::GetCurrencyTexture("Diamond", false)},
      {ChestQuality::Quality1, 0, ResPathHelper::GetChestTexture(ChestQuality::Quality1, false)},
      {ChestQuality::Quality5, 3, ResPathHelper::GetChestTexture(ChestQuality::Quality5, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    EXPECT_EQ(BeginChestTexture(c.quality, c.star), c.want);
  }
  // Open and closed differ, so the star really chooses.
  EXPECT_NE(BeginChestTexture(ChestQuality::Gold, 0), BeginChestTexture(ChestQuality::Gold, 1));
}

// One case for each sign of the score: 1234 gives its digits, 0 the dashes, and -1 keeps "old".
// The same battle vitality of 6 costs 0 or 6 depending on the level's flag.
TEST(BeginWindow, TheBestScoreAndTheCost) {
  EXPECT_EQ(BestScoreText(1234, "old"), "1234");
  EXPECT_EQ(BestScoreText(0, "old"), "-----");
  EXPECT_EQ(BestScoreText(-1, "old"), "old");
  EXPECT_EQ(BeginLevelCost(true, 6), 0);
  EXPECT_EQ(BeginLevelCost(false, 6), 6);
}

}  // namespace
}  // namespace Vavovi::Game

// The begin window's flow: filling, starting, watching and their errors.
namespace Vavovi::Game::Testing {
namespace {

using Model::LevelPlayState;

// Stands in for the real dialog view: it takes the view objects sent through the RezMapper and
// keeps them, so a test can read a dialog's text and press its buttons by hand.
template <class T>
class Seen final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    // A static inside a template, so each T has its own type object, all under the same name.
    static const Vessa::Type type(Vessa::Type::Init{"Testing.BeginWindowDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeping the shared pointer keeps the dialog's call-backs callable after the window has
  // returned from Handle.
  void Handle(const std::shared_ptr<T>& value) override { Values.push_back(value); }
  std::vector<std::shared_ptr<T>> Values;
};

// Counts the calls to the window's hooks in place of real scene work. BattleScene is set by a test
// to choose where an error leads.
class ShownBeginWindow final : public GameBeginWindowComponent {
public:
  bool BattleScene = false;
  int Closed = 0;
  int Goals = 0;

protected:
  void SetupLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>&) override { ++Goals; }
  void ClosePopUp() override { ++Closed; }
  bool InBattleScene() const override { return BattleScene; }
};

// The table tests call TearDown and SetUp themselves before each case, so that no window, record
// or sent request carries over. Anything added to SetUp therefore has to bear being run several
// times on one fixture object.
class BeginWindowFlow : public SettlementTest {
public:
  static constexpr const char* kLevel = "BoardNone";
  void SetUp() override {
    SettlementTest::SetUp();
    // The fake data is a member and outlives a manual TearDown, so texts and levels added by an
    // earlier case are dropped here.
    data.Clear();
    basic = std::make_shared<Model::LevelBasicInfo>();
    basic->LevelType = Model::LevelTypes::Main;
    // A currency quality, so the filling test expects the Ring picture, closed or open.
    basic->FirstTimeChestQuality = Model::ChestQuality::Ring;
    data.Add(kLevel, basic);
    auto ask = std::make_shared<Model::ClientTextInfo>();
    // Both placeholders stand in the text, so a test can find the missing amount in the finished
    // message.
    ask->Text = "Pay {0} diamonds for {1} vitality?";
    data.Add("ClientText.AskDiamondReplaceVitalityChallenge", ask);
    yesNo = std::make_shared<Seen<ClientModel::YesNoDialogVo>>();
    ok = std::make_shared<Seen<ClientModel::OkDialogVo>>();
    errors = std::make_shared<Seen<ClientModel::ErrorResultVo>>();
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The registrations are kept because TearDown has to dispose them; otherwise the handlers
    // would stay in the global mapper.
    registrations.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(yesNo));
    registrations.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(ok));
    registrations.push_back(mapper.ProvideHandler<ClientModel::ErrorResultVo>(errors));
    // The returned string ends up in `log`, which lets the start test check the door's place among
    // the other events.
    ListenTo<>(ScreenZozad::CloseDoorToGameScenePath, [] { return std::string("door to game"); });
    // Starts out showing, so that the start test can see it switched off.
    ScreenZozad::SetSubPageShowing(true);
    window = std::make_shared<ShownBeginWindow>();
  }
  void TearDown() override {
    window.reset();
    for (auto& r : registrations) r->Dispose();
    SettlementTest::TearDown();
  }
  // The player's own data in the cache, such as vitality and authority; the member `data` holds
  // the level and text records instead.
  static Model::GameData& Data() { return *VavoviClientGlobal::DataCache()->Data(); }
  // Creates the player's record if there is none. A test that skips this call gets the "no record"
  // window with both buttons off.
  std::shared_ptr<Model::PlayerLevelItem> Record(LevelPlayState state, std::int32_t highScore, std::int32_t star) {
    auto item = Cache().GetOrAddLevel(kLevel);
    item->State = state;
    item->HighScore = highScore;
    item->Star = star;
    return item;
  }
  // The short type names of the sent requests, in sending order.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const auto& p : client->Sent) out.emplace_back(p.Body.GetType()->ShortName());
    return out;
  }

  Model::Testing::FakeModelData data;
  // The same object that `data` hands out, so a test can change a level's flags after SetUp.
  std::shared_ptr<Model::LevelBasicInfo> basic;
  std::shared_ptr<Seen<ClientModel::YesNoDialogVo>> yesNo;
  std::shared_ptr<Seen<ClientModel::OkDialogVo>> ok;
  std::shared_ptr<Seen<ClientModel::ErrorResultVo>> errors;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
  std::shared_ptr<ShownBeginWindow> window;
};

// Walks both sides of the early return in SetupWindow: three levels that can be started, then one
// without a player record and one without its basic record.
TEST_F(BeginWindowFlow, FillingShowsTheRecordTheCostAndTheButtons) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument, because it has to run after the fresh SetUp of its case.
    std::function<void(BeginWindowFlow&)> arrange;
    std::string levelText;
    bool start, watch;
    BeginTextColour vitality;
    std::string chest;
  };
  const std::string ringClosed = ResPathHelper::GetCurrencyTexture("Ring", false);
  const std::string ringOpen = ResPathHelper::GetCurrencyTexture("Ring", true);
  const Case cases[] = {
      {"new level", [](BeginWindowFlow& t) { t.Record(LevelPlayState::New, 0, 0); }, "-----", true, false, kBeginGold,
       ringClosed},
      {"played", [](BeginWindowFlow& t) { t.Record(LevelPlayState::Played, 120, 1); }, "120", true, true, kBeginGold,
       ringOpen},
      {"short of vitality",
       [](BeginWindowFlow& t) {
         t.Record(LevelPlayState::Cleared, 5, 0);
         // The cost is 0 in this fixture, so it takes a negative vitality to fall short: -1 >= 0
         // fails and the text turns red.
         t.Data().Vitality = -1;
       },
       "5", true, true, kBeginRed, ringClosed},
      {"no record", [](BeginWindowFlow&) {}, "-----", false, false, kBeginGold, ""},
      {"no basic record",
       [](BeginWindowFlow& t) {
         t.Record(LevelPlayState::Played, 9, 0);
         // Runs after Record, so the player's record stays while the basic record is gone, which
         // is the other half of the check.
         t.data.Clear();
       },
       "-----", false, false, kBeginGold, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    int closed = 0;
    window->SetupWindow(kLevel, Vessa::Callback<void()>([&closed] { ++closed; }));
    // Holds for the last two cases as well, since the goal is filled before the records are
    // checked.
    EXPECT_EQ(window->Goals, 1);
    EXPECT_EQ(window->Shown.LevelText, c.levelText);
    EXPECT_EQ(window->Shown.VitalityText, "0");
    EXPECT_EQ(window->Shown.StartEnabled, c.start);
    EXPECT_EQ(window->Shown.WatchEnabled, c.watch);
    EXPECT_EQ(window->Shown.VitalityColour, c.vitality);
    EXPECT_EQ(window->Shown.ChestTexture, c.chest);
    // The key is kept exactly when the level can be started, so the start flag serves as the
    // expected value.
    EXPECT_EQ(window->_currentLevelKey.has_value(), c.start);
    window->Close();
    window->Close();
    EXPECT_EQ(closed, 1) << "the close call-back runs once";
  }
}

TEST_F(BeginWindowFlow, StartSendsOnceAndEntersTheBattleScene) {
  Record(LevelPlayState::Played, 0, 0);
  window->SetupWindow(kLevel, {});
  window->Gui_HandleBeginLevel();
  // Pressed again while the first request is unanswered; the cleared button flag has to swallow
  // it, leaving one request and one sound.
  window->Gui_HandleBeginLevel();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"StartLevel"}));
  const auto request = client->Sent[0].Body.TryGetRef<Protocol::StartLevel>();
  EXPECT_EQ(request->LevelKey, kLevel);
  EXPECT_FALSE(request->ConsumeDiamond);
  EXPECT_TRUE(yesNo->Values.empty());
  // Up to here nothing has been set up or closed; the checks below all depend on the answer.
  Answer(std::make_shared<Protocol::StartLevelResult>());
  EXPECT_EQ(GamePlays::Setup()->PlayingLevel()->Key, kLevel);
  EXPECT_EQ(window->Closed, 1);
  EXPECT_FALSE(ScreenZozad::SubPageShowing());
  // The sound belongs to the press and the door to the answer, so the order is checked too.
  EXPECT_EQ(log, (std::vector<std::string>{"sound UI_Button2", "door to game"}));
}

TEST_F(BeginWindowFlow, MissingVitalityAsksForDiamondsUnlessThePlayerHasEndlessVitality) {
  struct Case {
    const char* name;
    bool infinity;
    bool yes;
    std::vector<std::string> requests;
    bool asked;
    bool enabledAfter;
  };
  const Case cases[] = {
      {"yes pays diamonds", false, true, {"StartLevel"}, true, false},
      {"no gives the button back", false, false, {}, true, true},
      {"endless vitality", true, false, {"StartLevel"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Record(LevelPlayState::Played, 0, 0);
    // With a cost of 0 the missing vitality is 0 - (-3) = 3, the number looked for in the message
    // below.
    Data().Vitality = -3;
    if (c.infinity) Data().Authority = {Model::DevAuthority::InfinityVitality};
    window->SetupWindow(kLevel, {});
    window->Gui_HandleBeginLevel();
    // Has to stop the test on a mismatch, because the first dialog is read right after.
    ASSERT_EQ(yesNo->Values.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      const auto& vo = yesNo->Values[0];
      // The leading space makes sure that the whole number is 3 and not, say, the end of 13.
      EXPECT_NE(vo->Message.value_or("").find(" 3 vitality"), std::string::npos) << vo->Message.value_or("");
      if (c.yes) vo->OnYes();
      else vo->OnNo();
    }
    EXPECT_EQ(Requests(), c.requests);
    if (!c.requests.empty()) {
      // A request goes out either after a "yes" or without a question, so having been asked is the
      // same as paying diamonds.
      EXPECT_EQ(client->Sent[0].Body.TryGetRef<Protocol::StartLevel>()->ConsumeDiamond, c.asked);
    }
    // The requests are left unanswered here, so the button comes back in the "no" case alone.
    EXPECT_EQ(window->_buttonEnabled, c.enabledAfter);
  }
}

TEST_F(BeginWindowFlow, ErrorsShowTheStatusAndGoHomeOnlyFromTheBattleScene) {
  struct Case {
    const char* name;
    bool watch;
    bool battleScene;
    const char* line;
  };
  for (const auto& c : {Case{"start", false, false, "Game start Error"}, Case{"start", false, true, "Game start Error"},
                        Case{"watch", true, true, "Get replay data Error"}}) {
    SCOPED_TRACE(std::string(c.name) + (c.battleScene ? " in battle" : ""));
    TearDown();
    SetUp();
    Record(LevelPlayState::Played, 0, 0);
    window->BattleScene = c.battleScene;
    window->SetupWindow(kLevel, {});
    if (c.watch) window->HandleWatch();
    else window->Gui_HandleBeginLevel();
    // The request is still pending, so the button has to be off before the failure arrives.
    EXPECT_FALSE(window->_buttonEnabled);
    // Drops the sound of the press, leaving just what the error dialog's call-back causes.
    log.clear();
    Fail("ServerNoResponse");
    // Checked before the dialog's call-back runs: the button does not wait for the player to
    // dismiss the error.
    EXPECT_TRUE(window->_buttonEnabled);
    ASSERT_EQ(errors->Values.size(), 1u);
    EXPECT_EQ(errors->Values[0]->StatusCode, "ServerNoResponse");
    const auto lines = Lines(Vessa::LogMessageType::Info);
    // Guards the `end() - 3` below, which needs three lines to exist. Just the last three are
    // compared, so earlier log lines do not matter.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"o is: ServerNoResponse", "current Level: BoardNone", c.line}));
    errors->Values[0]->CallBack();
    // The battle scene logs one door; elsewhere the log stays empty, as the window remains open.
    EXPECT_EQ(log, c.battleScene ? std::vector<std::string>{"door 0"} : std::vector<std::string>{});
  }
}

TEST_F(BeginWindowFlow, WatchAnswersEachMissingReplayWithItsOwnDialog) {
  struct Case {
    const char* name;
    std::function<void(BeginWindowFlow&)> arrange;
    bool sends;
    const char* message;
  };
  const Case cases[] = {
      {"before a level is set", [](BeginWindowFlow&) {}, false, "No such level"},
      {"replays disabled",
       [](BeginWindowFlow& t) {
         // Set before the press, so the refusal comes from the level record and no request is
         // sent.
         t.basic->ReplayDisabled = true;
         t.window->SetupWindow(kLevel, {});
       },
       false, "No replays here"},
      {"no replay in the answer", [](BeginWindowFlow& t) { t.window->SetupWindow(kLevel, {}); }, true, "Nothing recorded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Each refusal reads in the player's language.
    for (const auto& [key, shown] : {std::pair{"ClientText.Msg_LevelNotExist", "No such level"},
                                     std::pair{"ClientText.Msg_LevelReplayDisabled", "No replays here"},
                                     std::pair{"ClientText.Msg_NoReplayRecord", "Nothing recorded"}}) {
      auto text = std::make_shared<Model::ClientTextInfo>();
      text->Text = std::string(shown);
      data.Add(key, text);
    }
    Record(LevelPlayState::Played, 0, 0);
    c.arrange(*this);
    window->HandleWatch();
    // The first two cases are refused locally; the third has to ask the server before it knows
    // that there is no replay.
    EXPECT_EQ(Requests().size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(client->Sent[0].Body.TryGetRef<Protocol::GetReplay>()->LevelKey, kLevel);
      auto answer = std::make_shared<Protocol::GetReplayResult>();
      // A replay object for the right level but with no items in it, so the pick finds nothing,
      // although the answer itself is not empty.
      answer->Replay = std::make_shared<Model::PlayerReplayData>();
      answer->Replay->Id = kLevel;
      Answer(answer);
    }
    ASSERT_EQ(ok->Values.size(), 1u);
    EXPECT_EQ(ok->Values[0]->Message, c.message);
    EXPECT_TRUE(window->_buttonEnabled);
    // A refusal leaves the window open, so the player can still start the level.
    EXPECT_EQ(window->Closed, 0);
  }
}

// Unlike the watch button, start shows no dialog without a level: it returns before the flag is
// cleared or the sound is played.
TEST_F(BeginWindowFlow, StartBeforeALevelIsSetSendsNothingAndKeepsTheButton) {
  window->Gui_HandleBeginLevel();
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(window->_buttonEnabled);
  // The missing item ends the call at its first check, so the picture stays empty.
  window->ChangeChestSprite(nullptr, nullptr);
  EXPECT_EQ(window->Shown.ChestTexture, "");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
