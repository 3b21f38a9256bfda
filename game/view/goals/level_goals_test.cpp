/*
 * Checks the level goals on a real board and engine world, stepped by hand at 1/60 s a frame. The
 * goal tests build a panel, give it a condition through SetupGoal, hand it pieces and then run
 * frames, so that what changes at the take can be told from what changes at the landing. Wins
 * reach the caller by two paths, a landing or an action queued on the main thread; the second
 * needs a fixed step to run. Later tests end the goal, the board or the world before those calls
 * come due and expect silence. The flight's timing is checked apart, in worlds of its own.
 */
#include "game/view/goals/level_goals.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/board_states.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/hud/board_hud_effects.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/match_doubles.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Infos::SizerTypes;

// The setup the score questions read: stars at 100, 200 and 300.
class StarSetup final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  // Linear on purpose: star 1 gives 100, star 2 gives 200, star 3 gives 300, which are the
  // thresholds the score test passes to ComputeGoalBar.
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return nullptr; }
  std::int32_t Seed() const override { return 1; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return nullptr; }
  bool SupportAdRespawn() const override { return false; }
};

// Drains the main-thread queue in the fixed step, as the client's tick does,
// and counts the fixed steps so a test can tell which one ran an action.
class QueueTick final : public Engine::ComponentBase<QueueTick> {
public:
  std::string_view TypeName() const override { return "QueueTick"; }
  int FixedSteps = 0;
  void OnFixedUpdate() override {
    // Counted before the queue is drained, so an action that reads FixedSteps sees the number of
    // the step that runs it. The boss test relies on this when it expects `before + 1`.
    ++FixedSteps;
    // The pointer form of the cast gives null for another kind of device, and the step then leaves
    // the queue alone.
    if (auto* d = dynamic_cast<Vessa::Testing::ManualDevice*>(&Vessa::Environment::CurrentDevice()))
      d->RunQueuedActions();
  }
};

// Builds a fresh device, board, world and sound log for each test. The members are public because
// the flight test's lambdas reach them through a plain GoalTest reference, which protected access
// would refuse from the derived test class.
class GoalTest : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The rule tables must be loaded before the lookup of "BoardNone" below and before a piece is
    // created by key.
    Testing::LoadMatchRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    // A reset first, then this test's setup, so no setup from an earlier test answers the star
    // score questions.
    GamePlays::SetupLevel(std::make_shared<StarSetup>());
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 7;
    world = std::make_unique<Engine::World>(settings);
    tick = world->CreateObject("Tick")->AddComponent<QueueTick>();
    view = std::make_shared<Testing::MatchBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(11);
    // Copies the record, so a change made to this level stays out of the shared table.
    level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->SetPlayingLevel(level);
    sounds = std::make_shared<Testing::CallLog>();
    recorder = std::make_unique<Testing::ZozadRecorder>(sounds);
  }
  // The board goes before the world. Resetting an empty pointer does nothing, so this may run
  // after a test has already ended the board or the world, and may run twice.
  void TearDown() override {
    recorder.reset();
    board.reset();
    world.reset();
    GamePlays::ResetForTests();
  }

  // One step is 1/60 s of frame time: 60 frames make a second. Fixed steps are counted apart by
  // the tick component and need not match the frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  PiecePtr Put(const std::string& key, std::int32_t u, std::int32_t v, bool small = false) {
    PiecePtr p = board->CreatePiece(key);
    // The size is set before the piece goes on the board, so it is already small when the layer
    // receives it.
    if (small) p->SetSmall(true);
    board->LayerMain().SetPiece(u, v, p, false, Engine::Ease::Linear, 0, 0, false, nullptr);
    return p;
  }

  // A pop-piece panel with four slots, each with an icon template and a text.
  LevelGoalPopPieceComponent* MakePopPanel() {
    auto* panel = world->CreateObject("LevelGoalPopPiece");
    auto* goal = panel->AddComponent<LevelGoalPopPieceComponent>();
    auto* prefab = world->CreateObject("IconTemplate");
    prefab->AddComponent<Engine::Image>();
    // One inactive template serves the four slots.
    prefab->SetActive(false);
    std::vector<LevelGoal_PieceCountComponent*> slots;
    for (int i = 0; i < 4; ++i) {
      auto* slotObj = world->CreateObject("Goal" + std::to_string(i + 1), panel);
      // The slots stand at x = 0, 2, 4 and 6 under the panel, so each has a counter position of
      // its own.
      slotObj->GetTransform().SetLocalPosition({static_cast<float>(i) * 2, 5, 0});
      auto* slot = slotObj->AddComponent<LevelGoal_PieceCountComponent>();
      auto* text = world->CreateObject("Text", slotObj)->AddComponent<Engine::Text>();
      slot->TextCount = text->GetRefAs<Engine::Text>();
      slot->ImageFinish = world->CreateObject("Finish", slotObj)->GetRef();
      slot->PieceImagePrefab = prefab->GetRef();
      slots.push_back(slot);
    }
    goal->Goal1 = slots[0]->GetRefAs<LevelGoal_PieceCountComponent>();
    goal->Goal2 = slots[1]->GetRefAs<LevelGoal_PieceCountComponent>();
    goal->Goal3 = slots[2]->GetRefAs<LevelGoal_PieceCountComponent>();
    goal->Goal4 = slots[3]->GetRefAs<LevelGoal_PieceCountComponent>();
    // One frame lets the new components start before a test calls SetupGoal.
    Frames(1);
    return goal;
  }
  // Turns rows of key, count and size into a condition, keeping their order: the first row goes to
  // Goal1, the second to Goal2. An empty list gives a valid condition with no pieces, which is not
  // the same as a null condition.
  static std::shared_ptr<Infos::LevelWinCondition_PopPiece> PopCondition(
      std::vector<std::tuple<std::string, std::int32_t, SizerTypes>> rows) {
    auto c = std::make_shared<Infos::LevelWinCondition_PopPiece>();
    for (auto& [key, count, sizer] : rows) {
      auto row = std::make_shared<Infos::PopPieceCondition>();
      row->Piece = key;
      row->Count = count;
      row->Sizer = sizer;
      c->Pieces.push_back(row);
    }
    return c;
  }
  template <class T>
  T* MakeCountingGoal(const char* name) {
    auto* obj = world->CreateObject(name);
    auto* goal = obj->AddComponent<T>();
    // Must be set before SetupGoal, which reads the anchor. The text and icon references stay
    // unset here, so tests of these goals read ShownCount instead of a drawn number.
    goal->TowerAnchor = [] { return Engine::Vector3{3, 9, 0}; };
    Frames(1);
    return goal;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  // Owned by the world, so the pointer is dead once `world` is reset and until SetUp assigns it
  // again.
  QueueTick* tick = nullptr;
  std::shared_ptr<Testing::MatchBoardView> view;
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Infos::LevelInfo> level;
  // Shared with the recorder and made anew in SetUp, so sound and event counts start from 0.
  std::shared_ptr<Testing::CallLog> sounds;
  std::unique_ptr<Testing::ZozadRecorder> recorder;
};

TEST_F(GoalTest, APopPieceGoalCountsAtOnceAndShowsOnArrival) {
  auto* goal = MakePopPanel();
  goal->SetupGoal(board.get(), PopCondition({{"Apple", 5, SizerTypes::None}}));
  auto* slot = goal->GetPieceCounter("Apple");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->TextCount->GetText(), "5");
  int wins = 0;
  // Three of five are taken before a frame runs: the counter drops from 5 to 2 at the takes while
  // the three flights are still to land.
  for (int u = 0; u < 3; ++u) EXPECT_TRUE(goal->HandleCollect(*Put("Apple", u, 0), [&wins] { ++wins; }));
  EXPECT_EQ(slot->RestCount(), 2) << "counted when taken";
  EXPECT_EQ(slot->TextCount->GetText(), "5") << "shown only when a piece arrives";
  // 100 frames are about 1.67 s, long enough for the flights to end.
  Frames(100);
  EXPECT_EQ(slot->TextCount->GetText(), "2");
  // One scoring sound for each landing, none at the take.
  EXPECT_EQ(sounds->Count("PlaySound(Game_PieceScoring)"), 3u);
  EXPECT_EQ(wins, 0);

  // The last two: both arrivals find every counter at 0.
  for (int u = 3; u < 5; ++u) EXPECT_TRUE(goal->HandleCollect(*Put("Apple", u, 0), [&wins] { ++wins; }));
  EXPECT_TRUE(goal->CalculateLevelClear()) << "the count is already spent";
  EXPECT_FALSE(goal->IsTargetPiece(*Put("Apple", 6, 0))) << "a spent counter takes nothing";
  EXPECT_FALSE(goal->HandleCollect(*Put("Apple", 7, 0), [&wins] { ++wins; }));
  EXPECT_EQ(wins, 0) << "the win waits for the landing";
  Frames(100);
  // Each of the two landings finds the goal spent and calls its callback, so one cleared goal can
  // report the win more than once. The callback has to bear that; InstallGoalWinResult does so by
  // acting only on an Idle board.
  EXPECT_EQ(wins, 2);
  // At 0 the number gives way to the finish mark.
  EXPECT_FALSE(slot->TextCount->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(slot->ImageFinish->ActiveSelf());
}

TEST_F(GoalTest, ThePreviewGrowsHoldsAndSettlesBackHome) {
  auto* goal = MakePopPanel();
  auto& panel = goal->GetSceneObject();
  auto* backGround = world->CreateObject("BackGround", &panel);
  auto* title = world->CreateObject("Title", &panel);
  goal->BackGround = backGround->GetRef();
  goal->LevelGoalText = title->GetRef();
  goal->PreviewPosition = {0, -3, 0};
  goal->PreviewScale = {2, 2, 2};
  // Moved after the helper has already run a frame, so the home checked at the end is the place
  // held when the preview begins, not the one at creation.
  panel.GetTransform().SetLocalPosition({5, 6, 0});
  goal->SetupGoal(board.get(), PopCondition({{"Apple", 2, SizerTypes::None}}));
  goal->ShowPreview(1.5f);
  EXPECT_TRUE(backGround->ActiveSelf());
  EXPECT_TRUE(title->ActiveSelf());
  // The position jumps at once, before a frame has run; the scale is what grows over the first
  // second.
  EXPECT_EQ(panel.GetTransform().LocalPosition(), Engine::Vector3(0, -3, 0));
  // 105 frames in all. Growth ends at 1.0 s and the delay of 1.5 s holds until 2.5 s, so 1.75 s
  // lies well inside the hold.
  Frames(60 + 45);  // 1.75 s: grown in 1 s, holding for 1.5 s
  EXPECT_EQ(panel.GetTransform().LocalScale(), Engine::Vector3(2, 2, 2));
  EXPECT_TRUE(backGround->ActiveSelf());
  Frames(50);  // 2.58 s: the settle began at 2.5 s
  EXPECT_FALSE(backGround->ActiveSelf()) << "the backdrop goes as the panel moves home";
  EXPECT_TRUE(title->ActiveSelf());
  // 200 frames in all, about 3.33 s, by which time the settle is over and the title is hidden too.
  Frames(45);
  EXPECT_EQ(panel.GetTransform().LocalPosition(), Engine::Vector3(5, 6, 0)) << "the home captured when it started";
  EXPECT_EQ(panel.GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
  EXPECT_FALSE(title->ActiveSelf());
}

// Sets up the same panel again and again, so it also shows that SetupGoal replaces the earlier
// counters instead of adding to them.
TEST_F(GoalTest, CountersTakePiecesBySizeAndByTheLastSlotOfAKey) {
  struct Case {
    const char* name;
    SizerTypes sizer;
    bool small;
    bool taken;
  };
  const Case cases[] = {
      {"none takes large", SizerTypes::None, false, true},  {"none takes small", SizerTypes::None, true, true},
      {"small takes small", SizerTypes::Small, true, true}, {"small refuses large", SizerTypes::Small, false, false},
      {"large takes large", SizerTypes::Large, false, true}, {"large refuses small", SizerTypes::Large, true, false},
  };
  auto* goal = MakePopPanel();
  // Moves on one column per case, so no two pieces are put in the same cell.
  int u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    goal->SetupGoal(board.get(), PopCondition({{"Apple", 3, c.sizer}}));
    EXPECT_EQ(goal->IsTargetPieceType("Apple", c.small), c.taken);
    // The null callback is never reached: no frame runs after the panel is made, so none of this
    // test's flights lands.
    EXPECT_EQ(goal->HandleCollect(*Put("Apple", u++, 1, c.small), nullptr), c.taken);
    // Each case starts again from 3, so a taken piece leaves 2 and a refused one leaves 3.
    EXPECT_EQ(goal->GetTargetRest("Apple"), c.taken ? 2 : 3);
  }
  // The last case set a Large condition, so the icon has the full scale of 1; the tolerance of 0
  // asks for an exact match.
  EXPECT_NEAR(goal->Goal1->IconScaleInUse().x, 1.0f, 0) << "a large goal's icon";
  goal->SetupGoal(board.get(), PopCondition({{"Apple", 3, SizerTypes::Small}}));
  EXPECT_EQ(goal->Goal1->IconScaleInUse().x, 0.5f) << "a small goal's icon";

  // Two slots of one key: the later one counts and decides the win.
  goal->SetupGoal(board.get(), PopCondition({{"Apple", 4, SizerTypes::None}, {"Apple", 1, SizerTypes::None}}));
  // 1 and not 5: a key has one counter, and the second slot has replaced the first under "Apple".
  EXPECT_EQ(goal->RestTargetCount(), 1);
  EXPECT_TRUE(goal->HandleCollect(*Put("Apple", 0, 2), nullptr));
  EXPECT_EQ(goal->Goal1->RestCount(), 4) << "the earlier slot keeps its start count";
  EXPECT_TRUE(goal->CalculateLevelClear());
  EXPECT_TRUE(goal->IsLevelCleared());

  // Beyond four conditions nothing is shown, counted or needed.
  goal->SetupGoal(board.get(), PopCondition({{"Apple", 1, SizerTypes::None},
                                             {"Bean", 1, SizerTypes::None},
                                             {"Cherry", 1, SizerTypes::None},
                                             {"Date", 1, SizerTypes::None},
                                             {"Egg", 1, SizerTypes::None}}));
  // Five conditions of one piece each give 4, since the fifth has no slot.
  EXPECT_EQ(goal->RestTargetCount(), 4);
  EXPECT_FALSE(goal->ContainsPieceCounter("Egg"));
  EXPECT_FALSE(goal->HandleCollect(*Put("Egg", 0, 3), nullptr));

  // No conditions: cleared at once, all four slots hidden.
  goal->SetupGoal(board.get(), PopCondition({}));
  // With nothing to count the rest is 0, which reads as cleared before a piece is taken.
  EXPECT_TRUE(goal->CalculateLevelClear());
  EXPECT_TRUE(goal->IsLevelCleared());
  EXPECT_FALSE(goal->Goal4->GetSceneObject().ActiveSelf());
}

TEST_F(GoalTest, AGoalRefusesAConditionOfAnotherKind) {
  auto* pop = MakePopPanel();
  EXPECT_THROW(pop->SetupGoal(board.get(), std::make_shared<Infos::LevelWinCondition_Battle>()),
               Vessa::InvalidOperationException);
  // A null condition is refused like one of the wrong kind, unlike the empty condition, which is
  // accepted and cleared at once.
  EXPECT_THROW(pop->SetupGoal(board.get(), nullptr), Vessa::InvalidOperationException);
  auto* boss = MakeCountingGoal<LevelGoalBossComponent>("Boss");
  EXPECT_THROW(boss->SetupGoal(board.get(), PopCondition({})), Vessa::InvalidOperationException);
  // The slot's own check throws a different exception from the goal's.
  EXPECT_THROW(pop->Goal1->SetCondition(nullptr, SizerTypes::None), Vessa::ArgumentNullException);
}

// Follows the two paths of a boss win: one call queued at a take that leaves no boss, and one call
// from each landing.
TEST_F(GoalTest, ABossGoalQueuesItsWinAtEachTakeWhileNothingIsLeft) {
  auto* goal = MakeCountingGoal<LevelGoalBossComponent>("Boss");
  auto condition = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  condition->Pieces = {"Apple"};
  condition->Count = 1;
  goal->SetupGoal(board.get(), condition);
  goal->SetupCounter();
  std::vector<int> winSteps;
  // Records the fixed step in which each win runs, not just how many there were.
  auto win = [&] { winSteps.push_back(tick->FixedSteps); };

  EXPECT_FALSE(goal->HandleCollect(*Put("Bean", 0, 0), win)) << "not a boss";
  // A frame need not hold a fixed step, so the loop below runs frames until this number moves.
  const int before = tick->FixedSteps;
  EXPECT_TRUE(goal->HandleCollect(*Put("Apple", 1, 0), win));
  EXPECT_EQ(goal->RestTargetCount(), 0);
  EXPECT_TRUE(winSteps.empty()) << "queued, not called";
  while (tick->FixedSteps == before) Frames(1);
  ASSERT_EQ(winSteps.size(), 1u);
  EXPECT_EQ(winSteps[0], before + 1) << "runs at the next fixed step";

  // Unlike a spent pop-piece counter, the boss goal still takes a matching piece at 0. The count
  // stays at 0 and does not go negative.
  EXPECT_TRUE(goal->HandleCollect(*Put("Apple", 2, 0), win)) << "taken with no boss left";
  EXPECT_EQ(goal->RestTargetCount(), 0);
  Frames(3);
  EXPECT_EQ(winSteps.size(), 2u) << "queued again";
  // The real count is already 0 here; the shown one still has its starting value of 1 because
  // neither piece has landed.
  EXPECT_EQ(goal->ShownCount(), 1) << "the shown count waits for the landings";
  Frames(80);
  // Two queued at the takes and two from the landings.
  EXPECT_EQ(winSteps.size(), 4u) << "each landing calls it once more";
  // The first landing brings the shown count from 1 to 0 and the second leaves it there.
  EXPECT_EQ(goal->ShownCount(), 0) << "never below the real count";
  EXPECT_EQ(sounds->Count("Event(Vavovi.Functions.TowerCollected)"), 2u);
}

TEST_F(GoalTest, TowersCountByStackLevelOverMainAndDown) {
  auto tower = Infos::PieceInfoManager::Global().GetInfo("Tower1", true);
  // The record comes from the shared rule table, so the old value is kept and put back at the end
  // of the test.
  const std::int32_t savedStack = tower->StackNum;
  tower->StackNum = 3;
  auto* goal = MakeCountingGoal<LevelGoalTowerComponent>("Tower");
  goal->SetupGoal(board.get(), std::make_shared<Infos::LevelWinCondition_Battle>());
  Put("Tower1", 0, 0);
  PiecePtr second = Put("Tower1", 1, 0);
  Put("Apple", 2, 0);
  goal->SetupCounter();
  // Two towers of 3 levels make 6; the Apple is no tower and adds nothing.
  EXPECT_EQ(goal->RestTowerCount(), 6);
  // A Down-layer kind made a tower of two levels for this test.
  auto downTower = Infos::PieceInfoManager::Global().GetInfo("SizerSmall", true);
  // A copy of the record, not of the pointer: the next lines change the record itself, and a
  // second pointer would show the changed values.
  const auto savedDown = *downTower;
  downTower->IsBattleTower = true;
  downTower->StackNum = 2;
  board->LayerDown().SetPiece(4, 2, board->CreatePiece("SizerSmall"), false, Engine::Ease::Linear, 0, 0, false,
                              nullptr);
  goal->SetupCounter();
  // 6 on Main and 2 on Down.
  EXPECT_EQ(goal->RestTowerCount(), 8) << "the Down layer counts too";
  board->LayerDown().PickPiece(4, 2);
  downTower->IsBattleTower = savedDown.IsBattleTower;
  downTower->StackNum = savedDown.StackNum;
  goal->SetupCounter();
  EXPECT_EQ(goal->RestTowerCount(), 6);
  EXPECT_EQ(goal->ShownCount(), 6);
  EXPECT_TRUE(goal->IsTargetPieceType("Tower1", false));
  EXPECT_FALSE(goal->IsTargetPieceType("Apple", false));

  // One tower leaves the board: the recount drops at once, the shown count
  // steps down by one per landing and never below the recount.
  board->LayerMain().PickPiece(1, 0);
  int wins = 0;
  EXPECT_TRUE(goal->HandleCollect(*second, [&wins] { ++wins; }));
  EXPECT_EQ(goal->RestTargetCount(), 3);
  Frames(80);
  // The shown count falls by one per landing, not by the tower's 3 levels: one landing takes it
  // from 6 to 5 although the real count is 3.
  EXPECT_EQ(goal->ShownCount(), 5);
  EXPECT_EQ(wins, 0);
  // The goal inherits CalculateLevelClear from two bases, one returning bool and one returning
  // nothing, so a call on the goal itself would be ambiguous. The reference picks the result
  // question; the cast below picks the recount.
  ILevelGoalResult& result = *goal;
  EXPECT_FALSE(result.CalculateLevelClear());
  board->LayerMain().PickPiece(0, 0);
  static_cast<ILevelGoalRecount&>(*goal).CalculateLevelClear();
  EXPECT_EQ(goal->RestTargetCount(), 0) << "the board's recount question counts again";
  tower->StackNum = savedStack;
}

// Holds the win and the first star of the bar to one threshold, so the bar can't light while the
// score still fails to win.
TEST_F(GoalTest, TheScoreWinsAndTheBarLightsOnlyAboveTheOneStarScore) {
  struct Case {
    float score;
    bool wins;
    bool starLit;
  };
  // Stars at 100, 200, 300; the win reads the truncated total.
  const Case cases[] = {{99.0f, false, false}, {100.0f, false, false}, {100.9f, false, false}, {101.0f, true, true}};
  auto* goal = MakeCountingGoal<LevelGoalBossComponent>("Boss");
  auto condition = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  goal->SetupGoal(board.get(), condition);
  auto* free = world->CreateObject("Free")->AddComponent<LevelGoalFreeBattleComponent>();
  free->SetupGoal(board.get(), std::make_shared<Infos::LevelWinCondition_FreeBattle>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    board->Score = c.score;
    // 100.9 is cut to 100, which is not above 100, so it fails; 101 is the first whole score that
    // wins.
    EXPECT_EQ(goal->CheckScoreWin(), c.wins);
    // A free battle has no win by score, whatever the total.
    EXPECT_FALSE(free->CheckScoreWin());
    EXPECT_EQ(ComputeGoalBar(board->Score, board->ScoreFromDefender, 100, 200, 300).Stars[0], c.starLit);
  }
  board->Score = 90;
  board->ScoreFromDefender = 20;
  // 90 and 20 make 110, which is above 100, though neither part would be enough alone.
  EXPECT_TRUE(goal->CheckScoreWin()) << "the defender's part counts for the win";
}

TEST_F(GoalTest, TheWinResultMovesOnlyAnIdleBoard) {
  // Installs the callback that OnGoalWinResult runs below.
  InstallGoalWinResult(*board);
  board->GotoState(BoardActionStates::MatchPop, 0);
  board->OnGoalWinResult();
  // A win that arrives while pieces are popping is dropped: the state stays as it was.
  EXPECT_EQ(board->ActionState(), BoardActionStates::MatchPop);
  board->GotoState(BoardActionStates::Idle, 0);
  board->OnGoalWinResult();
  EXPECT_EQ(board->ActionState(), BoardActionStates::GameResult);
  EXPECT_EQ(board->ActionStateTimer(), 1.5f);
  // The result is looked at once 1.5 s of frames have run out: 1.5f less
  // 1/60 s in float reaches 0 at the 91st frame, not the 90th (worked out
  // in 32-bit float apart from the code).
  const float frame = static_cast<float>(1.0 / 60.0);
  // Updates the board directly with the float frame time, so the count of 90 does not depend on
  // the world's stepping.
  for (int i = 1; i <= 90; ++i) {
    board->Update(frame);
    ASSERT_EQ(board->ActionState(), BoardActionStates::GameResult) << "frame " << i;
  }
  EXPECT_GT(board->ActionStateTimer(), 0.0f);
  board->Update(frame);
  EXPECT_NE(board->ActionState(), BoardActionStates::GameResult) << "the result was looked at in frame 91";
}

TEST_F(GoalTest, SetupLevelGoalSkipsAbsentPanelsAndPicksByKind) {
  auto* boss = MakeCountingGoal<LevelGoalBossComponent>("Boss");
  LevelGoalPanels panels;
  panels.Boss = boss->GetRefAs<LevelGoalBossComponent>();
  // The condition's kind has no panel here, so there is no goal to hand out, but the panels that
  // do exist are hidden all the same.
  EXPECT_EQ(SetupLevelGoal(panels, board.get(), PopCondition({})), nullptr) << "no pop-piece panel";
  EXPECT_FALSE(boss->GetSceneObject().ActiveSelf());
  auto condition = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  condition->Count = 2;
  auto goal = SetupLevelGoal(panels, board.get(), condition);
  // The handle refers to the scene's own component and not to a copy.
  ASSERT_EQ(goal.get(), static_cast<LevelGoalComponent*>(boss));
  EXPECT_TRUE(boss->GetSceneObject().ActiveSelf());
  EXPECT_EQ(goal->RestTargetCount(), 2);
  EXPECT_EQ(SetupLevelGoal(panels, board.get(), nullptr), nullptr);
}

TEST_F(GoalTest, FlightsLandingAfterTheirGoalOrBoardIsGoneDoNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; what they act on
    // comes in through the parameters.
    void (*between)(GoalTest& t, Engine::SceneObject* goal);
  };
  const Case cases[] = {
      {"goal destroyed", [](GoalTest& t, Engine::SceneObject* g) { t.world->Destroy(g); }},
      {"board destroyed", [](GoalTest& t, Engine::SceneObject*) { t.board.reset(); }},
      {"world ended", [](GoalTest& t, Engine::SceneObject*) { t.world.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case first clears that or the case
    // before it. The closing TearDown then meets whatever the last case left, here a world already
    // gone.
    TearDown();
    SetUp();
    auto* goal = MakeCountingGoal<LevelGoalBossComponent>("Boss");
    auto condition = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
    condition->Pieces = {"Apple"};
    // One take leaves 4 bosses, so no win is queued at the take. The scoring sound is what tells
    // whether a landing ran.
    condition->Count = 5;
    goal->SetupGoal(board.get(), condition);
    int wins = 0;
    ASSERT_TRUE(goal->HandleCollect(*Put("Apple", 0, 0), [&wins] { ++wins; }));
    // Ten frames are about 0.17 s, so the piece is still in the air when its goal, board or world
    // goes.
    Frames(10);
    c.between(*this, &goal->GetSceneObject());
    // With the world ended there is nothing to step. `goal` must not be used from here on either,
    // since two of the cases have destroyed it.
    if (world) Frames(100);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(sounds->Count("PlaySound(Game_PieceScoring)"), 0u);
  }
}

TEST_F(GoalTest, AQueuedWinAfterTheBoardEndedDoesNothing) {
  auto* goal = MakeCountingGoal<LevelGoalBossComponent>("Boss");
  auto condition = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  condition->Pieces = {"Apple"};
  // A single boss, so the one pop below spends the count and queues the win.
  condition->Count = 1;
  goal->SetupGoal(board.get(), condition);
  // The cast shares ownership with the component's own handle, so the board holds the goal as it
  // does in play.
  board->LevelGoal = std::dynamic_pointer_cast<ILevelGoal>(goal->shared_from_this());
  int wins = 0;
  board->GoalWinResultHook = [&wins] { ++wins; };
  PiecePtr boss = Put("Apple", 0, 0);
  // Goes through the board's pop instead of calling HandleCollect, so the win is queued by the
  // board's own path.
  board->PopPiece(boss, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  // No frame has run since the pop, so the queued win is still waiting when its board ends. The
  // frames that follow drain the queue.
  board.reset();
  Frames(100);
  EXPECT_EQ(wins, 0);
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

// Landing updates worked out apart from the code, summing 1/60 s in float
// (a double sum lands 0.2 s and 0.5 s a frame later, 0.75 s and 1 s a frame
// earlier).
TEST(GoalFlight, LandsOnTheFirstUpdateWhoseFloatSumReachesTheDuration) {
  auto device = Vessa::Testing::ManualDevice::Install();
  // Pairs of seconds and updates. 0.75 s is 45 frames on paper, but the float sum is still short
  // after 45 and the flight lands on the 46th; 0.5 s lands on the 30th exactly.
  const std::pair<float, int> cases[] = {{0.2f, 12}, {0.3f, 18}, {0.5f, 30}, {0.6f, 36},
                                         {0.75f, 46}, {1.0f, 61}, {1.5f, 91}};
  for (auto [duration, updates] : cases) {
    SCOPED_TRACE(duration);
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    // A new world for each duration, so no flight or summed time carries over.
    Engine::World world(settings);
    int landed = 0, frames = 0;
    // Without a piece there is nothing to move, yet the flight must still sum its time and call
    // `landed`.
    StartStraightGoalFlight(world, nullptr, {1, 2, 3}, 1, duration, [&] { ++landed; });
    // The limit of 200 makes a flight that never lands fail the check below instead of looping for
    // ever; the longest case needs 91.
    while (landed == 0 && frames < 200) {
      world.Step();
      ++frames;
    }
    EXPECT_EQ(frames, updates);
    // Ten more updates would show a flight that goes on calling `landed` after its end.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(landed, 1) << "once";
  }
}

}  // namespace
}  // namespace Vavovi::Game
