// The battle assessment dialog: its three setups, the delayed buttons, the
// deck choice, the start, refresh and exit requests and the battle clock.
#include "game/view/screens/assessment_dialog.h"

#include <gtest/gtest.h>

#include "client/viewobjects/dialog_vos.h"
#include "game/board/economy_services.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_adventure.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"

namespace Vavovi::Game::Testing {
namespace {

using States = BoardActionStates;

// Answers inside the call itself, so a press has had its whole effect by the time the dialog's
// handler returns. The gold and vitality questions call back; the ring and diamond ones drop their
// callback, so a dialog that asked one of them would never go on.
class ScriptedEconomy final : public Vessa::RootObject, public IEconomyService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.AssessmentEconomy"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  ConsumeState Answer = ConsumeState::Enough;
  // Feeds CanUseGold alone and is independent of Answer, so a price can show as affordable while
  // the question about paying is still cancelled.
  std::int32_t Gold = 0;
  std::vector<std::string> Asked;
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool ask) override {
    // The text carries the ask flag as well: a plain "gold 30" in an expectation also proves that
    // the flag was false.
    Asked.push_back("gold " + std::to_string(gold) + (ask ? " ask" : ""));
    cb(Answer);
  }
  void TestVitalityOrDiamond(std::int32_t vitality, ResultCallback cb) override {
    Asked.push_back("vitality " + std::to_string(vitality));
    cb(Answer);
  }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool,
                   ResultCallback) override {}
  // The limit is inclusive: 30 gold covers a price of 30, 29 does not.
  bool CanUseGold(std::int32_t gold) override { return gold <= Gold; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
};

// Keeps the records themselves rather than a copy of their text, so that a test can later run a
// record's CallBack as if the player had closed the message.
template <class T>
class Seen final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.AssessmentDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override { Values.push_back(value); }
  std::vector<std::shared_ptr<T>> Values;
};

class AssessmentDialogs : public SettlementTest {
public:
  void SetUp() override {
    // The base comes first because the lines below already use the cached data, the server time
    // and the board.
    SettlementTest::SetUp();
    auto player = std::make_shared<Model::PlayerConfig>();
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    // Two decks at the player's level, so decks A and B are offered and C to E stay hidden.
    row->CardDeckCount = 2;
    player->CharacterLevelConfigs = {row};
    Model::PlayerConfig::SetDefault(player);
    Data().CharacterLevel = 1;
    Data().RefreshBattleGold = 30;
    // A player battle's clock runs from its setup; a day is left unless a
    // test says otherwise.
    Data().PlayingEndTime = Cache().ServerTime()->RemoteNow() + Vessa::TimeSpan::FromHours(24);
    economy = std::make_shared<ScriptedEconomy>();
    decks = std::make_shared<RecordingDecks>();
    errors = std::make_shared<Seen<ClientModel::ErrorResultVo>>();
    // The mapper is global to the process. Each registration is kept so that TearDown can dispose
    // it and the next test starts without these services.
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    registrations.push_back(mapper.Provide<IEconomyService>(std::static_pointer_cast<IEconomyService>(economy)));
    registrations.push_back(mapper.Provide<ICardDeckService>(std::static_pointer_cast<ICardDeckService>(decks)));
    registrations.push_back(mapper.ProvideHandler<ClientModel::ErrorResultVo>(errors));
    // The listeners turn board and screen signals into lines of the log. Tests compare the whole
    // log, so an unexpected door to the game or a stray stat fails them too.
    ListenTo<>(BoardZozad::ClosePopupWindowsPath, [] { return std::string("close popups"); });
    ListenTo<>(ScreenZozad::CloseDoorToGameScenePath, [] { return std::string("door to game"); });
    ListenTo<Vessa::NullableString, StatParameters>(
        BoardZozad::AddStatPath,
        [](const Vessa::NullableString& name, const StatParameters&) { return "stat " + name.value_or(""); });
    dialog = std::make_shared<BattleAssessmentDialog>();
    // A raw pointer: the fixture keeps the board alive. FindBoard stays unset, so CurrentBoard
    // falls back to this one.
    dialog->Board = board.get();
    // Must come before any record is opened, since the Open helpers reach the dialog only through
    // the mapper.
    dialog->Start();
    // Presses act only while the board waits in its assessment, so every test begins in that
    // state.
    board->GotoState(States::BattleAssessment, 0);
  }
  // Undoes SetUp in reverse: the dialog goes before its services, and the base goes last because
  // it holds the board the dialog points to.
  void TearDown() override {
    // The mapper holds its handlers: the end hook gives them back.
    dialog->End();
    dialog.reset();
    for (auto& r : registrations) r->Dispose();
    Model::PlayerConfig::SetDefault(nullptr);
    SettlementTest::TearDown();
  }
  static Model::GameData& Data() { return *VavoviClientGlobal::DataCache()->Data(); }

  // The match names no level. That is enough for the setup, but a reload of it after a refresh
  // fails, which the refresh test relies on.
  std::shared_ptr<Model::BattleMatchInfo> Match(Model::BattleTypes type = Model::BattleTypes::Challenge) {
    auto match = std::make_shared<Model::BattleMatchInfo>();
    match->BattleType = type;
    return match;
  }
  // Goes through the mapper instead of calling the setup directly, so the registration made by
  // Start is exercised as well.
  void OpenChallenge(Model::BattleTypes type = Model::BattleTypes::Challenge) {
    auto vo = std::make_shared<ClientModel::AssessmentChallengeVo>();
    vo->Match = Match(type);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  void OpenIsland() {
    auto vo = std::make_shared<ClientModel::AssessmentResourceIslandVo>();
    vo->Data = std::make_shared<Model::ResourceIslandBattleData>();
    vo->Data->Id = "island-3";
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  void OpenGuild() {
    auto vo = std::make_shared<ClientModel::AssessmentGuildAdventureVo>();
    vo->Data = std::make_shared<GuildModel::GuildAdventureInfo>();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }
  // One second equals the default ButtonDelay, so a single frame completes the wait.
  void WaitForButtons() { dialog->Update(1.0f); }
  // The type name of every request sent since the last call.
  std::vector<std::string> Requests() {
    // Emptying the list on each call lets a test call this only to discard earlier requests.
    // Anyone who needs the bodies must copy client->Sent first.
    std::vector<std::string> out;
    for (const auto& p : client->Sent) out.emplace_back(p.Body.GetType()->ShortName());
    client->Sent.clear();
    return out;
  }

  std::shared_ptr<ScriptedEconomy> economy;
  std::shared_ptr<RecordingDecks> decks;
  std::shared_ptr<Seen<ClientModel::ErrorResultVo>> errors;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
  std::shared_ptr<BattleAssessmentDialog> dialog;
};

TEST_F(AssessmentDialogs, EachRecordSetsItsVariantAndClearsTheOthers) {
  struct Case {
    const char* name;
    std::function<void(AssessmentDialogs&)> open;
    // The expected outcome: which of the three records is held, and whether a new opponent can be
    // asked for. A revenge arrives in the same record as a challenge and differs only in its
    // battle type, yet hides the refresh.
    bool match, island, guild, refresh;
  };
  const Case cases[] = {
      {"challenge", [](AssessmentDialogs& t) { t.OpenChallenge(); }, true, false, false, true},
      {"revenge", [](AssessmentDialogs& t) { t.OpenChallenge(Model::BattleTypes::Revenge); }, true, false, false,
       false},
      {"island", [](AssessmentDialogs& t) { t.OpenIsland(); }, false, true, false, false},
      {"guild", [](AssessmentDialogs& t) { t.OpenGuild(); }, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every record follows one of another kind, so a stale one would show.
    if (c.match) OpenGuild();
    else OpenChallenge();
    c.open(*this);
    EXPECT_TRUE(dialog->Shown.Popped);
    EXPECT_EQ(dialog->_match != nullptr, c.match);
    EXPECT_EQ(dialog->_resIsland != nullptr, c.island);
    EXPECT_EQ(dialog->_guildAdventure != nullptr, c.guild);
    EXPECT_EQ(dialog->Shown.RefreshVisible, c.refresh);
  }
}

// Both prices are tried on each side of their limit. For gold, 30 against 30 is white and 29 is
// red; for vitality, 0 against a cost of 0 is white and -1 is red.
TEST_F(AssessmentDialogs, PricesAreColouredByWhatThePlayerHas) {
  struct Case {
    std::int32_t gold, vitality;
    ShownColour goldColour, vitalityColour;
  };
  // The battle costs 0 vitality without pets in the attack deck.
  for (const auto& c : {Case{30, 0, ShownColour::White, ShownColour::White},
                        Case{29, -1, ShownColour::Red, ShownColour::Red}}) {
    // The balances are set before the record arrives, because the texts and colours are read
    // straight after the setup.
    economy->Gold = c.gold;
    Data().Vitality = c.vitality;
    OpenChallenge();
    EXPECT_EQ(dialog->Shown.GoldText, "30");
    EXPECT_EQ(dialog->Shown.GoldColour, c.goldColour);
    EXPECT_EQ(dialog->Shown.VitalityText, "0");
    EXPECT_EQ(dialog->Shown.VitalityColour, c.vitalityColour);
  }
}

TEST_F(AssessmentDialogs, ButtonsWaitASecondOfUnscaledTimeAfterEachSetup) {
  OpenGuild();
  EXPECT_FALSE(dialog->Shown.ButtonsEnabled);
  // Half of the wait is still left, so the press below must not even reach the economy.
  dialog->Update(0.5f);
  dialog->HandleStartBattle();
  EXPECT_TRUE(economy->Asked.empty());
  dialog->Update(0.5f);
  EXPECT_TRUE(dialog->Shown.ButtonsEnabled);
  // A second record starts the wait again from its own setup.
  OpenGuild();
  dialog->Update(0.5f);
  // Still on from the first wait: a new setup restarts the countdown but does not switch the
  // buttons off. The test therefore switches them off by hand before the next record.
  EXPECT_TRUE(dialog->Shown.ButtonsEnabled);
  dialog->SetButtonEnabled(false);
  OpenGuild();
  // The previous record had 0.5 s left, so 0.75 s would have enabled the buttons if its countdown
  // had survived. Only the new one counts: 0.75 + 0.25 = 1 s.
  dialog->Update(0.75f);
  EXPECT_FALSE(dialog->Shown.ButtonsEnabled);
  dialog->Update(0.25f);
  EXPECT_TRUE(dialog->Shown.ButtonsEnabled);
  // After the end hook the pending enabling never fires.
  dialog->SetButtonEnabled(false);
  OpenGuild();
  // TearDown calls End again, so the hook has to bear a second call.
  dialog->End();
  dialog->Update(2.0f);
  EXPECT_FALSE(dialog->Shown.ButtonsEnabled);
}

TEST_F(AssessmentDialogs, DecksShowByTheLevelAndOnlyARecordedChangeReloads) {
  Data().SelectedAttackCardDeck = Model::CardDeckTypes::B;
  OpenIsland();
  // A reference into Shown, so the checks further down see each later change without fetching it
  // again.
  const auto& d = dialog->Shown.Decks;
  EXPECT_TRUE(d[0].Visible);
  EXPECT_TRUE(d[1].Visible);
  EXPECT_FALSE(d[2].Visible);
  EXPECT_FALSE(d[4].Visible);
  EXPECT_EQ(d[1].Graphic, ShownColour::Grey);
  EXPECT_EQ(d[0].Graphic, ShownColour::White);
  EXPECT_TRUE(d[1].On);
  EXPECT_FALSE(d[0].On);
  // Setting the toggles during the setup must not count as a choice by the player.
  EXPECT_TRUE(decks->Changes.empty());

  // Choosing the deck that is already selected records nothing. It is tried before the change to
  // A, while B is still the selected one.
  dialog->HandleChangeCardDeck(Model::CardDeckTypes::B);
  EXPECT_TRUE(decks->Changes.empty());
  dialog->HandleChangeCardDeck(Model::CardDeckTypes::A);
  EXPECT_EQ(decks->Changes, (std::vector<Model::CardDeckTypes>{Model::CardDeckTypes::A}));
  EXPECT_EQ(d[0].Graphic, ShownColour::Grey);
  EXPECT_TRUE(d[0].On);
  EXPECT_FALSE(d[1].On);
  // The choice goes to the deck service; the dialog itself sends no request for it.
  EXPECT_TRUE(Requests().empty());

  // Without a character-level row, or with a row of no decks, only deck A
  // is offered.
  Model::PlayerConfig::Default()->CharacterLevelConfigs[0]->CardDeckCount = 0;
  // No new record follows the changed configuration, so the decks are refreshed by hand.
  dialog->UpdateCardDeck();
  EXPECT_TRUE(d[0].Visible);
  EXPECT_FALSE(d[1].Visible);
  Model::PlayerConfig::Default()->CharacterLevelConfigs.clear();
  dialog->UpdateCardDeck();
  EXPECT_TRUE(d[0].Visible);
  EXPECT_FALSE(d[1].Visible);
}

TEST_F(AssessmentDialogs, StartSendsTheModesRequestOrStartsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(AssessmentDialogs&)> open;
    ConsumeState answer;
    std::vector<std::string> requests;
    // The expected ConsumeDiamond. It is compared for the challenge and island requests, the two
    // whose bodies are opened below.
    bool diamond;
  };
  const Case cases[] = {
      {"challenge", [](AssessmentDialogs& t) { t.OpenChallenge(); }, ConsumeState::Enough, {"StartBattle"}, false},
      {"challenge with diamonds", [](AssessmentDialogs& t) { t.OpenChallenge(); }, ConsumeState::UseDiamond,
       {"StartBattle"}, true},
      {"challenge cancelled", [](AssessmentDialogs& t) { t.OpenChallenge(); }, ConsumeState::Cancel, {}, false},
      {"island with diamonds", [](AssessmentDialogs& t) { t.OpenIsland(); }, ConsumeState::UseDiamond,
       {"StartResIslandBattle"}, true},
      {"guild", [](AssessmentDialogs& t) { t.OpenGuild(); }, ConsumeState::Enough, {"EnterGuildAdventure"}, false},
      {"guild with diamonds", [](AssessmentDialogs& t) { t.OpenGuild(); }, ConsumeState::UseDiamond,
       {"EnterGuildAdventure"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful case leaves the board in GameStart, where the next case's press would be
    // ignored.
    board->GotoState(States::BattleAssessment, 0);
    c.open(*this);
    WaitForButtons();
    economy->Answer = c.answer;
    Data().SelectedAttackCardDeck = Model::CardDeckTypes::B;
    // Drops whatever the opening sent, so that only the start's own request is compared.
    Requests();
    dialog->HandleStartBattle();
    // Every mode asks about vitality before anything is sent, even at a cost of 0.
    EXPECT_EQ(economy->Asked.back(), "vitality 0");
    // A copy, because Requests on the next line empties the list.
    const auto sent = client->Sent;
    EXPECT_EQ(Requests(), c.requests);
    // A cancelled payment sends nothing, so there is no sent[0] to look at and no answer to give.
    if (c.requests.empty()) continue;
    // TryGetRef gives null for a body of another type, so only the block that fits the case runs.
    if (auto r = sent[0].Body.TryGetRef<Protocol::StartBattle>()) {
      EXPECT_EQ(r->ConsumeDiamond, c.diamond);
      EXPECT_EQ(r->CardDeck, Model::CardDeckTypes::B);
      EXPECT_NE(r->Brief, nullptr);
    }
    if (auto r = sent[0].Body.TryGetRef<Protocol::StartResIslandBattle>()) {
      EXPECT_EQ(r->Id, "island-3");
      EXPECT_EQ(r->ConsumeDiamond, c.diamond);
      EXPECT_EQ(r->CardDeck, Model::CardDeckTypes::B);
    }
    log.clear();
    // The reply must have the result type of the request that was sent. Only this answer closes
    // the popups and moves the board on to GameStart.
    if (c.requests[0] == "StartBattle") Answer(std::make_shared<Protocol::StartBattleResult>());
    else if (c.requests[0] == "StartResIslandBattle") Answer(std::make_shared<Protocol::StartResIslandBattleResult>());
    else Answer(std::make_shared<Protocol::EnterGuildAdventureResult>());
    EXPECT_EQ(log, (std::vector<std::string>{"close popups"}));
    EXPECT_EQ(board->ActionState(), States::GameStart);
  }
}

TEST_F(AssessmentDialogs, WithoutARecordTheBoardStartsWithoutARequest) {
  // Without a record no setup has started the wait, so the buttons are switched on directly.
  dialog->SetButtonEnabled(true);
  dialog->HandleStartBattle();
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(economy->Asked.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"close popups"}));
  EXPECT_EQ(board->ActionState(), States::GameStart);
}

TEST_F(AssessmentDialogs, PressesOutsideTheAssessmentDoNothing) {
  OpenChallenge();
  WaitForButtons();
  // The buttons are on by now, so the board's state is the only thing left that can stop the three
  // presses.
  board->GotoState(States::Idle, 0);
  dialog->HandleStartBattle();
  dialog->HandleRefresh();
  dialog->HandleExit();
  EXPECT_TRUE(economy->Asked.empty());
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(AssessmentDialogs, AStartOrCancelErrorShowsItsTextThenGoesHome) {
  struct Case {
    const char* name;
    std::function<void(AssessmentDialogs&)> press;
    const char* request;
  };
  const Case cases[] = {
      {"start", [](AssessmentDialogs& t) { t.dialog->HandleStartBattle(); }, "StartBattle"},
      {"exit", [](AssessmentDialogs& t) { t.dialog->HandleExit(); }, "CancelBattle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenChallenge();
    WaitForButtons();
    c.press(*this);
    EXPECT_EQ(Requests(), (std::vector<std::string>{c.request}));
    log.clear();
    Fail("ServerNoResponse");
    // The error alone leads nowhere: the message is shown while the board stays in its assessment,
    // and the way home runs only from the message's CallBack.
    EXPECT_TRUE(log.empty());
    ASSERT_FALSE(errors->Values.empty());
    const auto vo = errors->Values.back();
    EXPECT_EQ(vo->StatusCode, "ServerNoResponse");
    EXPECT_EQ(board->ActionState(), States::BattleAssessment);
    vo->CallBack();
    EXPECT_EQ(log, (std::vector<std::string>{"close popups", "door 0"}));
  }
}

TEST_F(AssessmentDialogs, ExitCancelsOnlyAMatch) {
  OpenIsland();
  WaitForButtons();
  dialog->HandleExit();
  // An island battle has no match to cancel, so the exit goes home at once. The challenge below
  // must wait for the server's answer before its door closes.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"close popups", "door 0"}));

  log.clear();
  OpenChallenge();
  WaitForButtons();
  dialog->HandleExit();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"CancelBattle"}));
  EXPECT_TRUE(log.empty());
  Answer(std::make_shared<Protocol::CancelBattleResult>());
  EXPECT_EQ(log, (std::vector<std::string>{"close popups", "door 0"}));
}

TEST_F(AssessmentDialogs, RefreshPaysThenReloadsTheBattleAndAFailureGivesTheButtonsBack) {
  economy->Gold = 100;
  OpenChallenge();
  WaitForButtons();
  economy->Answer = ConsumeState::Cancel;
  dialog->HandleRefresh();
  // A cancelled payment sends nothing and leaves the buttons on, so the second press below works
  // without another wait.
  EXPECT_EQ(economy->Asked, (std::vector<std::string>{"gold 30"}));
  EXPECT_TRUE(Requests().empty());

  economy->Answer = ConsumeState::UseDiamond;
  dialog->HandleRefresh();
  ASSERT_EQ(client->Sent.size(), 1u);
  EXPECT_TRUE(client->Sent[0].Body.TryGetRef<Protocol::RefreshBattle>()->ConsumeDiamond);
  Requests();
  // Off while the request is under way, which keeps a second press from sending another refresh.
  EXPECT_FALSE(dialog->Shown.ButtonsEnabled);
  Fail("ServerNoResponse");
  ASSERT_EQ(errors->Values.size(), 1u);
  EXPECT_EQ(errors->Values[0]->StatusCode, "ServerNoResponse");
  // Unlike a failed start or exit, a failed refresh keeps the player in the dialog, so the buttons
  // must come back.
  EXPECT_TRUE(dialog->Shown.ButtonsEnabled);
  EXPECT_TRUE(log.empty());

  economy->Answer = ConsumeState::Enough;
  // The match the dialog loads again once the refresh succeeds.
  Data().CurrentBattleMatch = Match();
  dialog->HandleRefresh();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"RefreshBattle"}));
  Answer(std::make_shared<Protocol::RefreshBattleResult>());
  // The match names no level this client knows: it cannot be played.
  EXPECT_EQ(log, (std::vector<std::string>{"close popups", "door 0"}));
  EXPECT_FALSE(Lines(Vessa::LogMessageType::Error).empty());
}

TEST_F(AssessmentDialogs, TheBattleClockShowsTheRestAndClosesTheDoorOnceAtZero) {
  std::vector<std::int64_t> shown;
  dialog->UpdateRestTime = [&](Vessa::TimeSpan rest, bool ex) {
    EXPECT_FALSE(ex);
    // Whole seconds, so the expected values do not depend on fractions of a second.
    shown.push_back(rest.Ticks / Vessa::TimeSpan::TicksPerSecond);
  };
  // No clock before a match.
  dialog->Update(0.1f);
  EXPECT_TRUE(shown.empty());

  Data().PlayingEndTime = Cache().ServerTime()->RemoteNow() + Vessa::TimeSpan::FromSeconds(2);
  OpenChallenge();
  dialog->Update(0.1f);
  // The clock follows the server time, not the frame delta. Moving 3 s on puts it 1 s past the
  // end, and the rest is shown as 0 rather than -1.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(3));
  // Three frames at zero give three displays of 0 but a single exit, so the log holds the door
  // once.
  for (int frame = 0; frame < 3; ++frame) dialog->Update(0.1f);
  EXPECT_EQ(shown, (std::vector<std::int64_t>{2, 0, 0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"close popups", "door 0"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
