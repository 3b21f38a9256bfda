// The lose window's flow over the settlements, its buttons and the respawn
// offer.
#include "game/view/screens/lose_window.h"

#include <gtest/gtest.h>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

// Records every dialog and error the window hands to the mapper.
template <class T>
class Dialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  // The static inside the template gives each T a Type object of its own, though they share one
  // name.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.LoseWindowDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Only records. A test plays the player by calling OnYes, OnNo or OnOk on the stored object.
  void Handle(const std::shared_ptr<T>& value) override { Seen.push_back(value); }
  std::vector<std::shared_ptr<T>> Seen;
};

// Writes the popup into the fixture's log, where its place relative to the report can be checked.
class ShownLoseWindow final : public LoseWindow {
public:
  explicit ShownLoseWindow(std::vector<std::string>& log) : log_(log) {}

protected:
  void PopUp() override { log_.push_back("pop up"); }

private:
  // A reference, so the entries fall in order among the fixture's own; the log must outlive the
  // window.
  std::vector<std::string>& log_;
};

// Answers inside the call, so the effect of a retry can be checked as soon as HandleRetryButton
// returns.
class ScriptedEconomy final : public IVitalityGate {
public:
  ConsumeState Answer = ConsumeState::Enough;
  std::vector<std::int32_t> Asked;
  void TestVitalityOrDiamond(std::int32_t vitality, Vessa::Callback<void(ConsumeState)> callback) override {
    Asked.push_back(vitality);
    callback(Answer);
  }
};

class LoseWindows : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    yesNo = std::make_shared<Dialogs<ClientModel::YesNoDialogVo>>();
    ok = std::make_shared<Dialogs<ClientModel::OkDialogVo>>();
    errors = std::make_shared<Dialogs<Vessa::ErrorResult>>();
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(yesNo));
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(ok));
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(errors));
    // A door to the game scene becomes a log line, so a test that expects an empty log also proves
    // that no level was entered.
    ListenTo<>(ScreenZozad::CloseDoorToGameScenePath, [] { return std::string("door to game"); });
    window = std::make_shared<ShownLoseWindow>(log);
    window->Board.BoardMain = board.get();
    economy = std::make_shared<ScriptedEconomy>();
    window->Economy = economy;
  }
  void TearDown() override {
    // The mapper is global: a handler left in it would go on recording the dialogs of later tests.
    for (auto& r : registrations) r->Dispose();
    window.reset();
    SettlementTest::TearDown();
  }
  std::shared_ptr<Dialogs<ClientModel::YesNoDialogVo>> yesNo;
  std::shared_ptr<Dialogs<ClientModel::OkDialogVo>> ok;
  std::shared_ptr<Dialogs<Vessa::ErrorResult>> errors;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
  std::shared_ptr<ShownLoseWindow> window;
  std::shared_ptr<ScriptedEconomy> economy;
};

TEST_F(LoseWindows, TheFlowRunsTheSettlementPopsUpForBattlesAndReportsLast) {
  struct Case {
    const char* name;
    GameModeEnum mode;
    bool cancelled;
    // How many requests the settlement sends to the server; the report is checked through the log
    // instead.
    std::size_t sent;
    std::vector<std::string> want;
  };
  // The order within each list matters, as the popup comes before the finish line. Result 2
  // belongs to the game given up and result 1 to the lost ones.
  const Case cases[] = {
      // The settlement replaces the level's score with both sides' sum.
      {"given-up level", GameModeEnum::Level, true, 1, {"finish 1 score 121 star 0 result 2"}},
      {"lost challenge", GameModeEnum::ChallengeBattle, false, 1, {"pop up", "finish 2 score 100 star 0 result 1"}},
      {"lost guild adventure", GameModeEnum::GuildAdventure, false, 0, {"pop up", "finish 6 score 100 star 0 result 1"}},
      {"lost custom level", GameModeEnum::Custom, false, 0, {"finish 7 score 100 star 0 result 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    client->Sent.clear();
    Play(c.mode);
    window->HandleLose(c.cancelled);
    EXPECT_EQ(window->GiveUp, c.cancelled);
    EXPECT_EQ(client->Sent.size(), c.sent);
    EXPECT_EQ(log, c.want);
    if (c.sent) Fail("TimeOut");  // frees the channel for the next case
  }
}

TEST_F(LoseWindows, TheResendSendsTheSameRequestFromTheQueue) {
  Play(GameModeEnum::ChallengeBattle);
  window->HandleLose(false);
  // Taken before the failure, to be compared with the body of the second request.
  const auto first = client->Sent[0].Body;
  Fail("ServerNoResponse");
  ASSERT_EQ(ok->Seen.size(), 1u);
  ok->Seen[0]->OnOk();
  // The OK by itself sends nothing: the count stays at 1 until the queue runs, and is 2
  // afterwards.
  EXPECT_EQ(client->Sent.size(), 1u);
  device->RunQueuedActions();
  ASSERT_EQ(client->Sent.size(), 2u);
  EXPECT_EQ(client->Sent[1].Body.GetRef<Protocol::FinishBattle>(), first.GetRef<Protocol::FinishBattle>());
}

TEST_F(LoseWindows, RetryTestsTheVitalityAndStartsTheLevelAgain) {
  struct Case {
    const char* name;
    Vessa::NullableString key;
    ConsumeState answer;
    std::size_t asked;
    // An empty optional means that no StartLevel may go out, which differs from false, a start
    // that uses no diamonds.
    std::optional<bool> diamond;  // the StartLevel sent, if any
  };
  // The two cases without a key must turn home before the economy is asked, hence 0 in the asked
  // column; the other three ask once, whatever the answer.
  const Case cases[] = {
      {"no level key", std::nullopt, ConsumeState::Enough, 0, std::nullopt},
      {"empty level key", std::string(), ConsumeState::Enough, 0, std::nullopt},
      {"enough vitality", std::string("BoardNone"), ConsumeState::Enough, 1, false},
      {"paid in diamonds", std::string("BoardNone"), ConsumeState::UseDiamond, 1, true},
      {"cancelled", std::string("BoardNone"), ConsumeState::Cancel, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    client->Sent.clear();
    economy->Asked.clear();
    Play(GameModeEnum::Level);
    window->CurrentLevelKey = c.key;
    economy->Answer = c.answer;
    window->HandleRetryButton();
    EXPECT_EQ(economy->Asked.size(), c.asked);
    if (!c.diamond) {
      EXPECT_TRUE(client->Sent.empty());
      // Going home logs "door 0". A cancelled vitality test must leave the log empty, as the
      // player stays in the window.
      EXPECT_EQ(log, (c.asked == 0 ? std::vector<std::string>{"door 0"} : std::vector<std::string>{}));
      continue;
    }
    ASSERT_EQ(client->Sent.size(), 1u);
    const auto request = client->Sent[0].Body.TryGetRef<Protocol::StartLevel>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->LevelKey, "BoardNone");
    EXPECT_EQ(request->ConsumeDiamond, *c.diamond);
    // The start is made to fail, so the error must reach the mapper, and the empty log shows that
    // no door closed. It also answers the request before the next case sends its own.
    Fail("NotEnoughVitality");
    ASSERT_FALSE(errors->Seen.empty());
    EXPECT_EQ(errors->Seen.back()->StatusCode, "NotEnoughVitality");
    EXPECT_TRUE(log.empty());
  }
}

// Each case must end with exactly one false, whether it comes from the queue, the dialog or the
// ad.
TEST_F(LoseWindows, TheRespawnOfferAnswersOnceWhateverHappens) {
  struct Case {
    const char* name;
    bool offered;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"ads off", false, [] {}},
      {"declined", true, [this] { yesNo->Seen.back()->OnNo(); }},
      // No ad platform: the show answers PlatformNotFound.
      {"no ad platform", true, [this] { yesNo->Seen.back()->OnYes(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> answers;
    window->RespawnOffered = [&c] { return c.offered; };
    window->HandleAdRespawn(Vessa::Callback<void(bool)>([&](bool watched) { answers.push_back(watched); }));
    // Never inside the board's own call.
    EXPECT_TRUE(answers.empty());
    if (c.offered) {
      ASSERT_FALSE(yesNo->Seen.empty());
      EXPECT_TRUE(yesNo->Seen.back()->Ads);
    }
    c.act();
    // Several rounds, so that an action queued by another queued action also gets its turn.
    for (int i = 0; i < 3; ++i) device->RunQueuedActions();
    // Tries to draw a second answer by letting the full wait pass at once. The offer is already
    // answered, so Update only drops it; a second no would make the list {false, false}.
    window->Update(window->RespawnAnswerTimeout);
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

// Without a test's own switch the offer follows the configurations: made
// only while an ad platform serves the player and the ad configuration
// turns the respawn on; a declined one tells the board no, so the level is
// lost as without an offer.
TEST_F(LoseWindows, TheRespawnIsOfferedExactlyWhenAdsAndItsSwitchAreOn) {
  struct Case {
    bool platform, respawn;
  };
  // All four pairs of the two switches. Only the first may open a question, but each must end with
  // one no.
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    // The trace shows the pair as digits: "10" is the platform on and the respawn switch off.
    SCOPED_TRACE(std::to_string(c.platform) + std::to_string(c.respawn));
    auto social = std::make_shared<Model::SocialConfig>();
    social->Platform = c.platform ? Model::AdsPlatforms::Custom : Model::AdsPlatforms::None;
    Model::SocialConfig::SetDefault(social);
    auto ads = std::make_shared<Model::AdsConfig>();
    ads->RespawnEnabled = c.respawn;
    Model::AdsConfig::SetDefault(ads);
    // A new window has the default RespawnOffered and no offer left from the pair before.
    auto fresh = std::make_shared<ShownLoseWindow>(log);
    // The recorder keeps the dialogs of earlier pairs, so the check is on growth: one more when
    // offered, none otherwise.
    const std::size_t asked = yesNo->Seen.size();
    std::vector<bool> answers;
    fresh->HandleAdRespawn(Vessa::Callback<void(bool)>([&](bool watched) { answers.push_back(watched); }));
    const bool offered = c.platform && c.respawn;
    ASSERT_EQ(yesNo->Seen.size(), asked + (offered ? 1u : 0u));
    if (offered) yesNo->Seen.back()->OnNo();
    for (int i = 0; i < 3; ++i) device->RunQueuedActions();
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
  // These defaults are global and would otherwise decide the offers of later tests.
  Model::SocialConfig::SetDefault(nullptr);
  Model::AdsConfig::SetDefault(nullptr);
}

// An ad network whose rewarded ads load at once and answer only when told.
class HeldAds final : public Vessa::Ads::IAdsPlatform {
public:
  // One callback for each ad shown. Calling it is the network's answer, at the moment a case
  // chooses.
  std::vector<Vessa::Ads::ShowCallback> Shows;
  void LoadRewardAd(const std::string&, Vessa::Ads::LoadCallback callback) override {
    if (callback) callback();
  }
  void ShowRewardAd(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback callback) override {
    Shows.push_back(std::move(callback));
  }
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback callback) override {
    if (callback) callback();
  }
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  std::string_view ClassName() const override { return "HeldAds"; }
};

// The wait for the ad runs from the player's yes: the question itself may
// stay up for as long as the player likes, and an offer that ends while its
// question is up closes it, so no later yes shows an ad nobody waits for.
TEST_F(LoseWindows, TheRespawnWaitRunsFromThePlayersYes) {
  auto ads = std::make_shared<HeldAds>();
  // The chooser and the registered platform must name the same kind, so that the manager's calls
  // reach the held ads.
  Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return Vessa::AdsPlatforms::Custom; });
  Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, ads);
  ListenTo<>(BoardZozad::ClosePopupWindowsPath, [] { return std::string("close popups"); });
  window->RespawnOffered = [] { return true; };
  const float timeout = window->RespawnAnswerTimeout;
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<bool> answers;
    std::size_t shows;
    std::vector<std::string> log;
  };
  const auto yes = [this] { yesNo->Seen.back()->OnYes(); };
  // Steps one second at a time, as frames would. With a timeout of 90, wait(timeout - 2) makes 88
  // updates and stays short of the end, while wait(timeout) makes 90 and reaches it.
  const auto wait = [this](float seconds) {
    for (float waited = 0; waited < seconds; waited += 1.0f) window->Update(1.0f);
  };
  // Waiting three timeouts before an answer makes 270 updates that must not count, as Update
  // returns early until the yes. Where the ad's wait ends, the last update has already said no, so
  // the late AdComplete changes nothing and the list stays {false}.
  const Case cases[] = {
      {"the question waits for the player", [&] { wait(3 * timeout); }, {}, 0, {}},
      {"a no after a long wait", [&] { wait(3 * timeout); yesNo->Seen.back()->OnNo(); }, {false}, 0, {}},
      {"the ad answers within the wait", [&] { wait(3 * timeout); yes(); wait(timeout - 2); ads->Shows.back()(Vessa::AdState::AdComplete); }, {true}, 1, {}},
      {"the ad never answers", [&] { yes(); wait(timeout - 2); }, {}, 1, {}},
      {"the ad's wait ends", [&] { yes(); wait(timeout); ads->Shows.back()(Vessa::AdState::AdComplete); }, {false}, 1, {}},
      // A newer offer answers this one and takes its question down; the yes
      // of the old question then shows nothing.
      {"a newer offer", [&] {
         // Kept in hand because the newer offer puts its own dialog at the back of Seen.
         auto old = yesNo->Seen.back();
         window->HandleAdRespawn(Vessa::Callback<void(bool)>([](bool) {}));
         // The old offer is already answered, so this yes must return before the show; the case
         // expects 0 shows.
         old->OnYes();
       }, {false}, 0, {"close popups"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> answers;
    // Cleared at the start of each case because the clean-up of the one before may have closed a
    // question and logged it after the checks.
    ads->Shows.clear();
    log.clear();
    window->HandleAdRespawn(Vessa::Callback<void(bool)>([&answers](bool watched) { answers.push_back(watched); }));
    ASSERT_FALSE(yesNo->Seen.empty());
    c.act();
    // The queue is run so that an answer waiting there is counted too, before the lists are
    // compared.
    for (int i = 0; i < 3; ++i) device->RunQueuedActions();
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(ads->Shows.size(), c.shows);
    EXPECT_EQ(log, c.log);
    // Ends the case's offer before the next one starts.
    window->HandleAdRespawn(Vessa::Callback<void(bool)>([](bool) {}));
    // Two of the cases leave their offer open, and its callback refers to the local answers. The
    // newer offer above answers it while that list still exists, and this no then ends the newer
    // one.
    yesNo->Seen.back()->OnNo();
  }
  // Takes the chooser and the held ads out of the global manager, so later tests do not meet them.
  Vessa::Ads::AdsManager::Reset();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
