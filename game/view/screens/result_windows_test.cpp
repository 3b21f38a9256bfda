// The battle scene's result windows and assessment on their scene objects:
// what the panels show over the settlements and the in-memory server, and
// where their buttons lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/texts/text_helper.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/screen_components.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/battle/finish_level_info.h"
#include "model/config/player_config.h"
#include "model/guild/guild_adventure.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

class ResultWindowsScene : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    BuildScene();
  }
  // Each battle loads the scene anew.
  void BuildScene() {
    world.reset();
    world = std::make_unique<Engine::World>();
    auto* screens = world->CreateObject("BattleScreens");
    windows = screens->AddComponent<BattleResultWindowsComponent>();
    auto* win = world->CreateObject("WinPanel");
    win->SetActive(false);
    windows->Win.Panel = win->GetRef();
    windows->Win.Title = Text("Title", win);
    windows->Win.Score = Text("Score", win);
    for (std::size_t i = 0; i < windows->Win.Stars.size(); ++i) {
      auto* star = world->CreateObject("Star" + std::to_string(i + 1), win);
      windows->Win.Stars[i] = star->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    }
    windows->Win.OkButton = Button("OkButton", win);
    auto* lose = world->CreateObject("LosePanel");
    lose->SetActive(false);
    windows->Lose.Panel = lose->GetRef();
    windows->Lose.Reason = Text("Reason", lose);
    // The scene's own reason, for a settlement that gives none.
    windows->Lose.Reason.Get()->SetText("the scene's reason");
    windows->Lose.BackButton = Button("BackButton", lose);
    world->Step();
    ASSERT_NE(windows->Handlers(), nullptr);
    // No board view in this scene: the settlements' board is the fixture's.
    windows->Handlers()->FindBoard = [this] {
      SettlementBoard sides;
      sides.BoardMain = board.get();
      return sides;
    };
  }
  void TearDown() override {
    world.reset();
    SettlementTest::TearDown();
  }
  Engine::Ref<Engine::Text> Text(const char* name, Engine::SceneObject* parent) {
    return world->CreateObject(name, parent)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  }
  Engine::Ref<Engine::Button> Button(const char* name, Engine::SceneObject* parent) {
    return world->CreateObject(name, parent)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  }
  static bool Lit(const Engine::Ref<Engine::Image>& star) { return star.Get()->GetColor().g > 0.5f; }
  bool Shown(const Engine::Ref<Engine::SceneObject>& panel) const { return panel.Get()->ActiveSelf(); }

  std::unique_ptr<Engine::World> world;
  BattleResultWindowsComponent* windows = nullptr;
};

TEST_F(ResultWindowsScene, AWonLevelShowsItsScoreAndStarsThenItsOkButtonLeadsHome) {
  Play(GameModeEnum::Level);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
  EXPECT_TRUE(Shown(windows->Win.Panel));
  EXPECT_FALSE(windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf()) << "no way on before the count";
  EXPECT_FALSE(Shown(windows->Lose.Panel));

  auto result = std::make_shared<Protocol::FinishLevelResult>();
  result->Star = 2;
  Answer(result);
  for (int i = 0; i < 600 && !windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf(); ++i) world->Step();
  ASSERT_TRUE(windows->Win.OkButton.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(windows->Win.Score.Get()->GetText(), "121");
  EXPECT_TRUE(Lit(windows->Win.Stars[0]));
  EXPECT_TRUE(Lit(windows->Win.Stars[1]));
  EXPECT_FALSE(Lit(windows->Win.Stars[2])) << "a two-star win";

  log.clear();
  windows->Win.OkButton.Get()->Press();
  EXPECT_FALSE(Shown(windows->Win.Panel));
  EXPECT_EQ(std::count(log.begin(), log.end(), "door 0"), 1) << "home once, with no reward to show";
}

TEST_F(ResultWindowsScene, ALostBattleShowsWhyAndItsBackButtonLeadsHome) {
  struct Case {
    const char* Name;
    GameModeEnum Mode;
    bool GivenUp;
    bool Opens;
    // The reason's text key; none for the scene's own.
    const char* Reason;
  };
  const Case cases[] = {
      {"a challenge given up", GameModeEnum::ChallengeBattle, true, true, "ClientText.LevelFailedReason_Tower"},
      // Its settlement gives no reason: the scene's own shows.
      {"a guild adventure lost", GameModeEnum::GuildAdventure, false, true, nullptr},
      {"a guild adventure given up", GameModeEnum::GuildAdventure, true, true, nullptr},
      // A main level leaves on its own once the server has the result.
      {"a main level given up", GameModeEnum::Level, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BuildScene();
    Play(c.Mode);
    Vessa::Rez::RezMapper::Global()->Handle(c.GivenUp ? ClientModel::LoseVo::GiveUp() : ClientModel::LoseVo::Lose());
    EXPECT_EQ(Shown(windows->Lose.Panel), c.Opens);
    if (!c.Opens) continue;
    EXPECT_EQ(windows->Lose.Reason.Get()->GetText(),
              c.Reason ? Client::TextHelper::GetText(c.Reason) : "the scene's reason");
    log.clear();
    windows->Lose.BackButton.Get()->Press();
    EXPECT_EQ(log, std::vector<std::string>{"door 0"});
  }
}

// A game's end reaches the server once, whatever comes first: the board's
// own end or the player's give-up before the door closes. A given-up game
// is over on the board too, so no tap makes a move after it.
TEST_F(ResultWindowsScene, AGameSendsItsEndOnceWhateverTheOrderOfLoseAndGiveUp) {
  enum End { Lost, GivenUp, Won };
  struct Case {
    const char* Name;
    GameModeEnum Mode;
    std::vector<End> Ends;
    GameResults Result;  // the board's result after them
  };
  const Case cases[] = {
      {"a main level lost, then given up", GameModeEnum::Level, {Lost, GivenUp}, GameResults::Lose},
      {"a main level given up, then lost", GameModeEnum::Level, {GivenUp, Lost}, GameResults::GiveUp},
      {"a main level given up twice", GameModeEnum::Level, {GivenUp, GivenUp}, GameResults::GiveUp},
      {"a main level given up, then won", GameModeEnum::Level, {GivenUp, Won}, GameResults::GiveUp},
      {"a main level won, then given up", GameModeEnum::Level, {Won, GivenUp}, GameResults::Win},
      {"a challenge lost, then given up", GameModeEnum::ChallengeBattle, {Lost, GivenUp}, GameResults::Lose},
      {"a challenge given up, then lost", GameModeEnum::ChallengeBattle, {GivenUp, Lost}, GameResults::GiveUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BuildScene();
    board->StartRecording(nullptr);  // a game of its own
    board->SetGameResult(GameResults::None);
    Play(c.Mode);
    client->Sent.clear();
    for (End end : c.Ends) {
      // The board decides a game once.
      if (end != GivenUp && board->GameResult() == GameResults::None)
        board->SetGameResult(end == Won ? GameResults::Win : GameResults::Lose);
      if (end == Won)
        Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
      else
        Vessa::Rez::RezMapper::Global()->Handle(end == GivenUp ? ClientModel::LoseVo::GiveUp()
                                                               : ClientModel::LoseVo::Lose());
    }
    EXPECT_EQ(client->Sent.size(), 1u);
    EXPECT_EQ(board->GameResult(), c.Result);
    EXPECT_FALSE(board->CanUserMove());
    Fail("done");  // the request answered, for the next case's
  }
  // The next game sends its own end.
  board->StartRecording(nullptr);
  board->SetGameResult(GameResults::None);
  client->Sent.clear();
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
  EXPECT_EQ(client->Sent.size(), 1u);
}

// The menu window's quit ends a game like the other three ends: once,
// whichever comes first, and the first is the one the server gets (the
// quit's carries no record). A quit that failed to reach the server may be
// sent again; the next game quits on its own.
TEST_F(ResultWindowsScene, AQuitEndsTheGameOnceWhateverTheOrderOfQuitLoseGiveUpAndWin) {
  enum End { Quit, Lost, GivenUp, Won };
  struct Case {
    const char* Name;
    GameModeEnum Mode;
    std::vector<End> Ends;
    GameResults Result;  // the board's result after them
  };
  const Case cases[] = {
      {"a main level quit twice", GameModeEnum::Level, {Quit, Quit}, GameResults::GiveUp},
      {"a main level quit, then lost", GameModeEnum::Level, {Quit, Lost}, GameResults::GiveUp},
      {"a main level lost, then quit", GameModeEnum::Level, {Lost, Quit}, GameResults::Lose},
      {"a main level quit, then given up", GameModeEnum::Level, {Quit, GivenUp}, GameResults::GiveUp},
      {"a main level given up, then quit", GameModeEnum::Level, {GivenUp, Quit}, GameResults::GiveUp},
      {"a main level quit, then won", GameModeEnum::Level, {Quit, Won}, GameResults::GiveUp},
      {"a main level won, then quit", GameModeEnum::Level, {Won, Quit}, GameResults::Win},
      {"a challenge quit, then lost", GameModeEnum::ChallengeBattle, {Quit, Lost}, GameResults::GiveUp},
      {"a challenge lost, then quit", GameModeEnum::ChallengeBattle, {Lost, Quit}, GameResults::Lose},
      {"a challenge quit, then given up", GameModeEnum::ChallengeBattle, {Quit, GivenUp}, GameResults::GiveUp},
      {"a challenge won, then quit", GameModeEnum::ChallengeBattle, {Won, Quit}, GameResults::Win},
  };
  const auto sentInfo = [this](std::size_t i) -> std::shared_ptr<Model::FinishLevelInfo> {
    if (i >= client->Sent.size()) return nullptr;
    if (auto b = client->Sent[i].Body.TryGetRef<Protocol::FinishBattle>()) return b->Info;
    if (auto l = client->Sent[i].Body.TryGetRef<Protocol::FinishLevel>()) return l->Info;
    return nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BuildScene();
    board->StartRecording(nullptr);  // a game of its own
    board->SetGameResult(GameResults::None);
    // A main level has no match.
    if (c.Mode == GameModeEnum::Level) Play(c.Mode)->Match = nullptr;
    else Play(c.Mode);
    client->Sent.clear();
    for (End end : c.Ends) {
      if (end == Quit) {
        windows->Handlers()->Quit();
        continue;
      }
      if (end != GivenUp && board->GameResult() == GameResults::None)
        board->SetGameResult(end == Won ? GameResults::Win : GameResults::Lose);
      if (end == Won)
        Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
      else
        Vessa::Rez::RezMapper::Global()->Handle(end == GivenUp ? ClientModel::LoseVo::GiveUp()
                                                               : ClientModel::LoseVo::Lose());
    }
    ASSERT_EQ(client->Sent.size(), 1u);
    const auto info = sentInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Record == nullptr, c.Ends.front() == Quit) << "the first end is the one sent";
    EXPECT_EQ(info->Cancelled, c.Ends.front() == Quit || c.Ends.front() == GivenUp);
    EXPECT_EQ(board->GameResult(), c.Result);
    EXPECT_FALSE(board->CanUserMove());
    Fail("done");  // the request answered, for the next case's
  }

  // A quit that failed: the error is shown and the next quit sends again;
  // once it is on its way, neither a quit nor the board's loss sends more.
  BuildScene();
  board->StartRecording(nullptr);
  board->SetGameResult(GameResults::None);
  Play(GameModeEnum::Level)->Match = nullptr;
  client->Sent.clear();
  windows->Handlers()->Quit();
  Fail("Refused");
  windows->Handlers()->Quit();
  ASSERT_EQ(client->Sent.size(), 2u);
  windows->Handlers()->Quit();
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::Lose());
  EXPECT_EQ(client->Sent.size(), 2u);
  log.clear();
  Answer(std::make_shared<Protocol::FinishLevelResult>());
  EXPECT_EQ(log, std::vector<std::string>{"door 0"});

  // The next game quits on its own.
  board->StartRecording(nullptr);
  board->SetGameResult(GameResults::None);
  client->Sent.clear();
  windows->Handlers()->Quit();
  EXPECT_EQ(client->Sent.size(), 1u);
}

TEST_F(ResultWindowsScene, AButtonPressedAfterItsWindowsAreGoneDoesNothing) {
  Play(GameModeEnum::ChallengeBattle);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::GiveUp());
  ASSERT_TRUE(Shown(windows->Lose.Panel));
  const Engine::Ref<Engine::Button> back = windows->Lose.BackButton;
  world->Destroy(&windows->GetSceneObject());
  world->Step();
  log.clear();
  ASSERT_NE(back.Get(), nullptr);
  back.Get()->Press();
  EXPECT_TRUE(log.empty());
}

// The assessment panel over a board waiting in its assessment, for a player
// whose character level allows two decks.
class AssessmentPanelScene : public SettlementTest {
protected:
  void SetUp() override {
    SettlementTest::SetUp();
    auto player = std::make_shared<Model::PlayerConfig>();
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->CardDeckCount = 2;
    player->CharacterLevelConfigs = {row};
    Model::PlayerConfig::SetDefault(player);
    Cache().Data()->CharacterLevel = 1;
    Cache().Data()->SelectedAttackCardDeck = Model::CardDeckTypes::A;
    decks = std::make_shared<RecordingDecks>();
    registrations.push_back(Vessa::Rez::RezMapper::Global()->Provide<ICardDeckService>(
        std::static_pointer_cast<ICardDeckService>(decks)));

    world = std::make_unique<Engine::World>();
    auto* screens = world->CreateObject("BattleScreens");
    assessment = screens->AddComponent<BattleAssessmentDialogComponent>();
    auto* panel = world->CreateObject("AssessmentPanel");
    panel->SetActive(false);
    auto& shown = assessment->Shown;
    shown.Panel = panel->GetRef();
    shown.GoldText = Text("Gold", panel);
    shown.GoldLabel = Text("GoldLabel", panel);
    shown.VitalityText = Text("Vitality", panel);
    shown.VitalityLabel = Text("VitalityLabel", panel);
    for (std::size_t i = 0; i < shown.Decks.size(); ++i) {
      auto* object = world->CreateObject(std::string("Attack") + static_cast<char>('A' + i), panel);
      auto* toggle = object->AddComponent<Engine::Toggle>();
      toggle->TargetGraphic = object->AddComponent<Engine::Image>()->GetRefAs<Engine::Graphic>();
      shown.Decks[i] = toggle->GetRefAs<Engine::Toggle>();
    }
    world->Step();
    ASSERT_NE(assessment->Dialog(), nullptr);
    // No board view in this scene: the dialog acts on the fixture's board.
    assessment->Dialog()->FindBoard = [this] { return board.get(); };
    board->GotoState(BoardActionStates::BattleAssessment, 0);
  }
  void TearDown() override {
    world.reset();
    for (auto& r : registrations) r->Dispose();
    Model::PlayerConfig::SetDefault(nullptr);
    SettlementTest::TearDown();
  }
  Engine::Ref<Engine::Text> Text(const char* name, Engine::SceneObject* parent) {
    return world->CreateObject(name, parent)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  }
  void OpenGuildAdventure() {
    auto vo = std::make_shared<ClientModel::AssessmentGuildAdventureVo>();
    vo->Data = std::make_shared<GuildModel::GuildAdventureInfo>();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step();
  }
  Engine::Toggle& Deck(std::size_t i) const { return *assessment->Shown.Decks[i].Get(); }
  // Shown, on and greyed, or none of them: the deck in use.
  std::string DeckState(std::size_t i) const {
    const Engine::Toggle& t = Deck(i);
    if (!t.GetSceneObject().ActiveSelf()) return "hidden";
    const bool grey = t.TargetGraphic.Get()->GetColor() == Engine::Color(0.5f, 0.5f, 0.5f, 1);
    return std::string(t.IsOn() ? "on" : "off") + (grey ? " grey" : "");
  }
  std::vector<std::string> DeckStates() const {
    std::vector<std::string> states;
    for (std::size_t i = 0; i < assessment->Shown.Decks.size(); ++i) states.push_back(DeckState(i));
    return states;
  }

  std::unique_ptr<Engine::World> world;
  BattleAssessmentDialogComponent* assessment = nullptr;
  std::shared_ptr<RecordingDecks> decks;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
};

TEST_F(AssessmentPanelScene, ItsDeckTogglesChooseTheAttackDeckTheLevelAllows) {
  OpenGuildAdventure();
  ASSERT_TRUE(assessment->Shown.Panel.Get()->ActiveSelf());
  using V = std::vector<std::string>;
  EXPECT_EQ(DeckStates(), (V{"on grey", "off", "hidden", "hidden", "hidden"}));

  Deck(1).SetIsOn(true);  // what a tap on B does
  EXPECT_EQ(decks->Changes, std::vector<Model::CardDeckTypes>{Model::CardDeckTypes::B});
  EXPECT_EQ(Cache().Data()->SelectedAttackCardDeck, Model::CardDeckTypes::B);
  world->Step();
  EXPECT_EQ(DeckStates(), (V{"off", "on grey", "hidden", "hidden", "hidden"}));

  // A tap on the deck in use turns its toggle off; the choice stays.
  Deck(1).SetIsOn(false);
  world->Step();
  EXPECT_EQ(DeckStates(), (V{"off", "on grey", "hidden", "hidden", "hidden"}));
  EXPECT_EQ(decks->Changes.size(), 1u);
}

TEST_F(AssessmentPanelScene, ItsFiguresAreLabelledAndTheGoldOnceAPlayerBattlePricesARefresh) {
  const auto& shown = assessment->Shown;
  OpenGuildAdventure();
  EXPECT_EQ(shown.VitalityLabel.Get()->GetText(), Client::TextHelper::GetText("ClientText.Type_Vitality"));
  EXPECT_EQ(shown.GoldLabel.Get()->GetText(), Client::TextHelper::GetText("ClientText.Type_Gold"));
  EXPECT_NE(shown.GoldLabel.Get()->GetText(), shown.VitalityLabel.Get()->GetText());
  EXPECT_FALSE(shown.VitalityText.Get()->GetText().empty());
  EXPECT_TRUE(shown.GoldText.Get()->GetText().empty());
  EXPECT_FALSE(shown.GoldLabel.Get()->GetSceneObject().ActiveSelf()) << "no price, no label";

  auto vo = std::make_shared<ClientModel::AssessmentChallengeVo>();
  vo->Match = std::make_shared<Model::BattleMatchInfo>();
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  world->Step();
  EXPECT_FALSE(shown.GoldText.Get()->GetText().empty());
  EXPECT_TRUE(shown.GoldLabel.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(shown.GoldText.Get()->GetColor(), Engine::Color(1, 0, 0, 1)) << "no economy accepts the price";
}

TEST_F(AssessmentPanelScene, AToggleTurnedOnAfterThePanelIsGoneChoosesNothing) {
  OpenGuildAdventure();
  const Engine::Ref<Engine::Toggle> b = assessment->Shown.Decks[1];
  world->Destroy(&assessment->GetSceneObject());
  world->Step();
  ASSERT_NE(b.Get(), nullptr);
  b.Get()->SetIsOn(true);
  EXPECT_TRUE(decks->Changes.empty());
  EXPECT_EQ(Cache().Data()->SelectedAttackCardDeck, Model::CardDeckTypes::A);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
