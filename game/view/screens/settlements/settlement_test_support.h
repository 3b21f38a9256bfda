/*
 * Builds a complete battle around one settlement so a test can run it end to end without a scene
 * or a server. SetUp prepares the board, connects and logs in the client, then subscribes to the
 * application's actions; Play chooses the game mode, Win or Lose makes a window over the board,
 * and StartWin or StartLose drives the settlement up to its send. Answer or Fail then delivers the
 * server's reply. The windows and the action listeners write to one shared log, so a test can
 * check the order of effects across both.
 */
#pragma once
// The settlements' fixture: a finished board of a scripted game, the mode's
// setup, a logged-in client over the in-memory transport, win and lose
// windows that record what the settlements ask of their scene parts, a
// deck service that records the attack decks chosen, and a log of the
// application's tree actions they fire.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_result_host.h"
#include "game/board/board_test_support.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/view/screens/battle_windows.h"
#include "game/view/screens/screen_zozad.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "model/battle/defense_records.h"
#include "model/battle/match_records.h"
#include "model/battle/replay_records.h"
#include "model/config/island_battle.h"
#include "protocol/core/protocol_core_test_support_test.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Game::Testing {

// A goal with a fixed state.
class FixedGoal final : public ILevelGoal, public ILevelGoalResult, public ILevelGoalTowers {
public:
  // Tests change these fields directly. CalculateLevelClear computes nothing here: it returns the
  // same flag as IsLevelCleared, so the two cannot disagree.
  std::int32_t RestTargets = 2;
  std::int32_t RestTowers = 1;
  bool Cleared = false;
  bool ScoreWin = false;
  bool IsTargetPiece(const DudodPiece&) const override { return false; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  std::int32_t RestTargetCount() const override { return RestTargets; }
  bool CalculateLevelClear() override { return Cleared; }
  bool IsLevelCleared() const override { return Cleared; }
  bool CheckScoreWin() const override { return ScoreWin; }
  void SetupCounter() override {}
  std::int32_t RestTowerCount() const override { return RestTowers; }
};

// A setup of any mode over the sample level.
class ModeSetup final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum Mode = Model::GameModeEnum::Level;
  std::shared_ptr<Infos::LevelInfo> Level;
  GameSetups::TowerList Towers;
  std::shared_ptr<Model::BattleMatchInfo> Match;
  std::shared_ptr<Model::ResourceIslandBattleData> Island;
  // Stays null unless a test sets it, so a setup counts as a played game and not as a watched
  // replay.
  std::shared_ptr<Model::ReplayInfo> Watched;

  Model::GameModeEnum GameMode() const override { return Mode; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 20; }
  std::int32_t StepShield() const override { return 0; }
  // Linear thresholds: one star needs 1000, two need 2000 and three need 3000.
  std::int32_t GetStarScore(std::int32_t star) const override { return 1000 * star; }
  std::string GetDisplayName(Model::PlayerSides) const override { return {}; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override { return {}; }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return Match; }
  std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const override { return Island; }
  GameSetups::TowerList DefenseTowers() const override { return Towers; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return Watched; }
};

// Records a deck change in the save, as the support module does.
class RecordingDecks final : public Vessa::RootObject, public ICardDeckService {
public:
  static const Vessa::Type& StaticType() {
    // A function-local static is built once, so each call returns the same object and types can be
    // compared by address.
    static const Vessa::Type type(Vessa::Type::Init{"Testing.RecordingDecks"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::vector<Model::CardDeckTypes> Changes;
  // Reads the choice from the data cache instead of a field of its own, so code that looks at the
  // save and code that asks this service see the same deck.
  Model::CardDeckTypes AttackCardDeck() const override {
    return VavoviClientGlobal::DataCache()->Data()->SelectedAttackCardDeck;
  }
  Model::CardDeckTypes DefendCardDeck() const override { return {}; }
  void UpdateFocusingCardDeck() override {}
  // Asking for the deck already selected returns false and records nothing, so Changes holds real
  // switches only. A real switch is written to the save at once, without a request to the server.
  bool RequestChangeAttackCardDeck(Model::CardDeckTypes deck) override {
    if (deck == AttackCardDeck()) return false;
    Changes.push_back(deck);
    VavoviClientGlobal::DataCache()->Data()->SelectedAttackCardDeck = deck;
    return true;
  }
  bool RequestChangeDefendCardDeck(Model::CardDeckTypes) override { return false; }
};

// Stands in for the win window's scene parts. It keeps a reference to the fixture's log, so the
// window must not outlive the fixture.
class RecordingWin final : public WinWindowComponent {
public:
  explicit RecordingWin(std::vector<std::string>& log) : log_(log) {}
  void MoveLevelGoal(float x, float y, bool relative, std::function<void()> done) override {
    // Coordinates are cut to whole numbers to keep the expected text simple: a relative move by
    // 12.7 and -3.2 is logged as "move 12,-3 by".
    log_.push_back("move " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
                   (relative ? " by" : " to"));
    // The continuation is kept, not run. A test calls Moved itself when the move should count as
    // finished, and can check the state before that.
    Moved = std::move(done);
  }
  void AskForResending() override { log_.push_back("ask resend"); }
  void ShowRefusal(const std::shared_ptr<Vessa::ErrorResult>& e) override {
    // An error without a status code is logged as "refused " with nothing after the space.
    log_.push_back("refused " + e->StatusCode.value_or(""));
  }
  std::function<void()> Moved;

private:
  std::vector<std::string>& log_;
};

// Its resend entry has the same text as the win window's, so the log alone does not tell which
// window asked.
class RecordingLose final : public LoseWindowComponent {
public:
  explicit RecordingLose(std::vector<std::string>& log) : log_(log) {}
  void AskForResend() override { log_.push_back("ask resend"); }

private:
  std::vector<std::string>& log_;
};

class SettlementTest : public Protocol::Testing::ProtocolCoreTest {
protected:
  // The order matters: the sample data must be loaded before the level is looked up, and the
  // listeners come last, so nothing that happens during connection or login gets into the log.
  void SetUp() override {
    ProtocolCoreTest::SetUp();
    LoadBoardSample();
    RegisterStandIns();
    GamePlays::ResetForTests();
    view = std::make_shared<FakeBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    // A fixed seed makes the board's random choices repeat from run to run.
    board->InitializeRandom(12345);
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    board->SetPlayingLevel(level);
    goal = std::make_shared<FixedGoal>();
    board->LevelGoal = goal;
    // Distinct figures for each statistic, so a request that mixes up two of them fails its test.
    // The scores have fractions to exercise the truncation: 100.5 plus 20.75 is 121.25 before it.
    board->StepUsed = 7;
    board->StepRest = 3;
    board->Score = 100.5f;
    board->ScoreFromDefender = 20.75f;
    board->MaxTotalCombo = 4;
    board->InitialTowerCount = 5;
    board->StatsLevel.TargetCollected = 6;
    // Recording must start before the steps are recorded; the two clicks give the record some
    // content to send.
    board->StartRecording(nullptr);
    board->RecordStep(Model::ReplayActionType::Click, 2, 3);
    board->RecordStep(Model::ReplayActionType::Click, 4, 1);
    Initialize();
    Connect();
    LogIn();
    ResetTree();
    Listen();
  }
  void TearDown() override {
    // The listeners capture this fixture while the tree is global, so they must be disposed here
    // or a later action would call into a destroyed test.
    for (auto& l : listeners) l->Dispose();
    listeners.clear();
    // The board goes before the piece logic factories are cleared and the current setup is reset.
    board.reset();
    PieceLogicFactories::Clear();
    GamePlays::ResetForTests();
    ProtocolCoreTest::TearDown();
  }

  static bool LevelUnset() { return !BoardZozad::LevelController().has_value(); }
  // The tree outlives a single test, so values left by an earlier one are overwritten with their
  // unset forms: null, or -1 for the star and the rank.
  static void ResetTree() {
    ScreenZozad::SetLocalLevelRequest(Vessa::Boxed());
    ScreenZozad::SetDelayRewards(nullptr);
    ScreenZozad::SetDelayStar(-1);
    ScreenZozad::SetDelayRank(-1);
    ScreenZozad::SetIsGameServerStopping(false);
  }

  // The type_identity_t wrapper keeps the compiler from deducing Ts from the lambda, which would
  // fail because a lambda is not a std::function. The caller names the types and the lambda
  // converts.
  template <class... Ts>
  void ListenTo(const char* path, std::type_identity_t<std::function<std::string(const Ts&...)>> text) {
    Vessa::Rez::RezAction<Ts...> action(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(path));
    listeners.push_back(action.AddActionListener([this, text](const Ts&... args) { log.push_back(text(args...)); }));
  }
  // Enum values are logged as their numbers, so an expected entry reads like "door 0" for the home
  // page.
  void Listen() {
    ListenTo<Vessa::NullableString>(BoardZozad::PlaySoundPath,
                                    [](const Vessa::NullableString& s) { return "sound " + s.value_or(""); });
    ListenTo<Functions::PageId>(ScreenZozad::CloseDoorToMainScenePath, [](const Functions::PageId& p) {
      return "door " + std::to_string(static_cast<int>(p));
    });
    ListenTo<GameResults>(BoardZozad::OnStageResultPath,
                          [](const GameResults& r) { return "stage " + std::to_string(static_cast<int>(r)); });
    ListenTo<GameResults, std::int32_t>(BoardZozad::OnPvpResultPath, [](const GameResults& r, const std::int32_t& s) {
      return "pvp " + std::to_string(static_cast<int>(r)) + " " + std::to_string(s);
    });
    ListenTo<Model::GameModeEnum, std::shared_ptr<DudodGameSimpleStat>>(
        BoardZozad::FinishGameModePath,
        [](const Model::GameModeEnum& m, const std::shared_ptr<DudodGameSimpleStat>& s) {
          return "finish " + std::to_string(static_cast<int>(m)) + " score " + std::to_string(s->Score) + " star " +
                 std::to_string(s->Star) + " result " + std::to_string(static_cast<int>(s->Result));
        });
  }

  // Makes `mode` current, with the towers, match and island a battle reads.
  std::shared_ptr<ModeSetup> Play(Model::GameModeEnum mode) {
    auto setup = std::make_shared<ModeSetup>();
    setup->Mode = mode;
    setup->Level = level;
    // A single tower is enough to tell a request that carries the towers from one that leaves them
    // out.
    auto tower = std::make_shared<Model::PlayerDefenseTowerItem>();
    setup->Towers = {tower};
    // The match and the island are filled in whatever the mode is. A test of a plain level clears
    // Match through the returned pointer, which works after SetupLevel because the setup is
    // shared.
    setup->Match = std::make_shared<Model::BattleMatchInfo>();
    setup->Island = std::make_shared<Model::ResourceIslandBattleData>();
    setup->Island->Id = "island-7";
    GamePlays::SetupLevel(setup);
    // Gives the level controller a value, so LevelUnset turns true only once the code under test
    // has cleared it.
    BoardZozad::SetLevelController("controller");
    return setup;
  }

  std::shared_ptr<RecordingWin> Win() {
    auto w = std::make_shared<RecordingWin>(log);
    w->Board.BoardMain = board.get();
    // A win counts the defender's score as well; Lose below uses the board's own score alone.
    w->FinalScore = TruncatedScore(board->Score + board->ScoreFromDefender);
    return w;
  }
  std::shared_ptr<RecordingLose> Lose() {
    auto w = std::make_shared<RecordingLose>(log);
    w->Board.BoardMain = board.get();
    w->FinalScore = TruncatedScore(board->Score);
    return w;
  }

  // The settlement's win flow up to the send, as the win window runs it.
  std::shared_ptr<GameSettlement> StartWin(RecordingWin& w) {
    // The settlement is picked by the current setup's mode, so Play must have run first. The
    // window keeps it too, as its later steps need it.
    w._settlement = GameSettlement::GetSettlement(GamePlays::Setup()->GameMode());
    w._settlement->SetupWinRequest(w);
    w._settlement->HandleWinRequest(w);
    return w._settlement;
  }
  std::shared_ptr<GameSettlement> StartLose(RecordingLose& w) {
    w._settlement = GameSettlement::GetSettlement(GamePlays::Setup()->GameMode());
    w._settlement->SetupLoseRequest(w);
    w._settlement->HandleLoseRequest(w);
    return w._settlement;
  }
  template <class T>
  void Answer(const std::shared_ptr<T>& body) {
    // Running the queued actions right after the reply lets its handlers finish before this
    // returns, so the test can check the log at once.
    client->Reply(Vessa::Boxed(body), 1);
    device->RunQueuedActions();
  }
  void Fail(const std::string& status) {
    // The failure travels the same path as an answer, with an error result as its body.
    client->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult(Vessa::NullableString(status))), 1);
    device->RunQueuedActions();
  }

  std::shared_ptr<FakeBoardView> view;
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<FixedGoal> goal;
  // Shared by the listeners and the recording windows, in the order things happen.
  std::vector<std::string> log;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
};

}  // namespace Vavovi::Game::Testing
