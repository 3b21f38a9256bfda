/*
 * Pops pieces on the fixture's board and checks what each pop returns, what stays in the cell,
 * which records grow and which calls reach the log. The first group uses the Pop helper and the
 * cell-level entries; the second covers the link pop, the cell queries and the light source. Log,
 * layers and queues carry over from one step to the next, so several table-driven tests clear them
 * before a row acts. Some tests compare the order of logged calls, which makes that order part of
 * the expected behaviour.
 */
#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PopIntent;

class PopTest : public SidesTest {
protected:
  // Energy collection is fixed on here, so the check with it off calls PopPiece directly. By
  // default the piece decides whether it spreads, and a stack leaves its next level.
  PopState Pop(const PiecePtr& p, PopIntent intent = PopIntent::Normal, PopSiblingMode mode = PopSiblingMode::ByPiece,
               bool queueRainbow = false, bool skipDefend = false, bool makeStack = true) {
    return board->PopPiece(p, intent, mode, true, queueRainbow, makeStack, skipDefend);
  }
  std::string MainAt(std::int32_t u, std::int32_t v) {
    const std::string* k = board->LayerMain().GetPieceTypeId(u, v);
    return k ? *k : std::string("-");
  }
  // A missing record reads as 0, so a key that was refused and a key that was not used look the
  // same.
  std::int32_t Total(const std::string& key) {
    const PieceRecordItem* r = board->GetLevelPiecePopRecord(key);
    return r ? r->TotalPopCount : 0;
  }
};

// A goal that takes every piece of one type and keeps its win callback.
class TakingGoal final : public ILevelGoal {
public:
  std::string Takes;
  std::function<void()> Win;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.TypeId() == Takes; }
  bool IsTargetPieceType(std::string_view typeId, bool) const override { return typeId == Takes; }
  // Taking a piece does not lower this count, so the win arrives when a test calls Win and not by
  // itself.
  std::int32_t RestTargetCount() const override { return 1; }
  // The callback is stored without being run, which lets a test choose when, and in which game,
  // the answer arrives.
  bool HandleCollect(DudodPiece& piece, std::function<void()> winResult) override {
    if (piece.TypeId() != Takes) return false;
    Win = std::move(winResult);
    return true;
  }
};

// The tile is refused because it cannot pop, the second Apple pop because the piece is marked as
// popped. Both stop before the counting, so Apple ends at 1 and Tile at 0.
TEST_F(PopTest, RefusedPiecesLeaveNoRecord) {
  EXPECT_FALSE(Pop(nullptr).Success);
  PiecePtr tile = Put("Tile", 1, 1);
  const PopState r = Pop(tile);
  EXPECT_FALSE(r.Success);
  EXPECT_EQ(r.Result, PopResult::None);
  PiecePtr a = Put("Apple", 2, 2);
  EXPECT_TRUE(Pop(a).Success);
  EXPECT_FALSE(Pop(a).Success) << "a popped piece pops once";
  EXPECT_EQ(Total("Tile"), 0);
  EXPECT_EQ(Total("Apple"), 1);
  EXPECT_EQ(board->LevelFoodPopRecord.TotalPopCount, 1);
}

// Each row makes one pop at 3,3 and states the result, the success flag and whether the same piece
// is still in the cell. The queued rainbow is the row where success and staying go together.
TEST_F(PopTest, OutcomesOfOnePop) {
  struct Case {
    const char* name;
    const char* key;
    Infos::PieceWrapType wrap;
    PopIntent intent;
    bool queueRainbow;
    PopResult result;
    bool success;
    bool stays;
  };
  using W = Infos::PieceWrapType;
  const Case cases[] = {
      {"food leaves", "Apple", W::None, PopIntent::Normal, false, PopResult::Pop, true, false},
      {"armour takes one Hp", "Tower1", W::None, PopIntent::Normal, false, PopResult::ReduceHp, false, true},
      {"dark wrap is invincible", "Apple", W::Dark, PopIntent::Normal, false, PopResult::ReduceHp, false, true},
      {"ice melts in place", "Apple", W::Ice, PopIntent::Normal, false, PopResult::Unwrap, false, true},
      {"replace pops through the ice", "Apple", W::Ice, PopIntent::Replace, false, PopResult::Pop, true, false},
      {"a queued rainbow stays", "SpecialRainBow", W::None, PopIntent::Normal, true, PopResult::QueueRainbow, true, true},
      {"an attacked rainbow is destroyed", "SpecialRainBow", W::None, PopIntent::Attack, true, PopResult::Pop, true,
       false},
      {"a blasting dish is never popped here", "DishH", W::None, PopIntent::Normal, false, PopResult::None, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    PiecePtr p = Put(c.key, 3, 3);
    if (c.wrap != W::None) p->SetWrap(c.wrap, false);
    const std::int32_t hp = p->Hp();
    // The rainbow queue is not emptied between rows, so the check below looks at its growth: one
    // for the queued rainbow, none for the other rows.
    const std::size_t queued = board->BlastingRainbowPieces().size();
    log->Clear();
    const PopState r = Pop(p, c.intent, PopSiblingMode::ByPiece, c.queueRainbow);
    EXPECT_EQ(r.Result, c.result);
    EXPECT_EQ(r.Success, c.success);
    EXPECT_EQ(board->LayerMain().GetPiece(3, 3) == p.get(), c.stays);
    // The dark wrap also answers ReduceHp, but there invincibility keeps the piece in place, so
    // the Hp loss is checked for the unwrapped tower alone.
    if (c.result == PopResult::ReduceHp && c.wrap == W::None) {
      EXPECT_EQ(p->Hp(), hp - 1);
    }
    if (c.result == PopResult::Unwrap) {
      EXPECT_EQ(p->WrapType(), W::None);
    }
    if (c.intent == PopIntent::Attack) {
      EXPECT_EQ(log->Count("PlaySound(Game_Attack_Mid)"), 1u);
    }
    EXPECT_EQ(board->BlastingRainbowPieces().size() - queued, c.result == PopResult::QueueRainbow ? 1u : 0u);
    // The Attack and Replace rows appear here too, because those intents have no event name of
    // their own.
    EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.PiecePopNormal"), 1u) << "every pop past the refusal is reported";
  }
}

// The first pop ends at the defend area after it was counted and reported; the second passes with
// skipDefend. TargetCollected is 1 at the end, so the blocked attempt did not count as a collected
// target.
TEST_F(PopTest, ADefendedTargetIsCountedAndReportedBeforeItIsProtected) {
  config->OptionProtectTargetFromDefendArea = true;
  auto goal = std::make_shared<TakingGoal>();
  goal->Takes = "Apple";
  board->LevelGoal = goal;
  PiecePtr a = Put("Apple", 0, 0);
  const PopState r = Pop(a, PopIntent::Blast);
  EXPECT_EQ(r.Result, PopResult::DefendArea);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), a.get());
  EXPECT_EQ(Total("Apple"), 1);
  EXPECT_EQ(board->GetRoundPiecePopRecord("Apple")->PopCounts[static_cast<std::size_t>(PopIntent::Blast)], 1);
  EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.PiecePopBlast,Apple)"), 1u);
  EXPECT_TRUE(Pop(a, PopIntent::Blast, PopSiblingMode::ByPiece, false, true).Success) << "skipDefend";
  EXPECT_EQ(board->StatsLevel.TargetCollected, 1);
}

// The goal's answer may come long after the pop: it reaches only the game
// that handed it out.
TEST_F(PopTest, AGoalWinCallbackReachesOnlyItsOwnGame) {
  // The between step runs after the pop has handed out the callback and before the test calls it.
  // It takes the owning pointer so that a row can also destroy the board.
  struct Case {
    const char* name;
    void (*between)(std::unique_ptr<DudodBoard>& board);
    int wins;
  };
  const Case cases[] = {
      {"same game", [](std::unique_ptr<DudodBoard>&) {}, 1},
      {"game reset while pending", [](std::unique_ptr<DudodBoard>& b) { b->BoardReset(); }, 0},
      {"game restarted while pending", [](std::unique_ptr<DudodBoard>& b) { b->Restart(); }, 0},
      // Last: the fixture's board is gone after it.
      {"board destroyed while pending", [](std::unique_ptr<DudodBoard>& b) { b.reset(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the test cleanly if a row other than the last has destroyed the board, since the lines
    // below use it.
    ASSERT_TRUE(board);
    auto goal = std::make_shared<TakingGoal>();
    goal->Takes = "Apple";
    board->LevelGoal = goal;
    int wins = 0;
    board->GoalWinResultHook = [&wins] { ++wins; };
    Pop(Put("Apple", 0, 0));
    ASSERT_TRUE(goal->Win);
    c.between(board);
    goal->Win();
    EXPECT_EQ(wins, c.wins);
    if (board) {
      // A win handed out in the new game still counts there.
      goal->Win = nullptr;
      // This pop copies the current generation, so its callback is accepted: the count goes from 0
      // to 1 after a reset or restart, and from 1 to 2 in the row without one.
      Pop(Put("Apple", 1, 1));
      ASSERT_TRUE(goal->Win);
      goal->Win();
      EXPECT_EQ(wins, c.wins + 1);
    }
  }
}

// The Rock3 goes in with 5 extra score and a Cross dish, and both move to the Rock2 that replaces
// it. Nothing is scored or queued yet, because both wait for the last level.
TEST_F(PopTest, AStackLeavesItsNextLevelAndPassesTheExtraScoreOn) {
  PiecePtr rock = Put("Rock3", 2, 2);
  rock->ExtraScore = 5;
  rock->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  EXPECT_TRUE(Pop(rock).Success);
  DudodPiece* next = board->LayerMain().GetPiece(2, 2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->TypeId(), "Rock2");
  EXPECT_EQ(next->ExtraScore, 5);
  EXPECT_EQ(next->CompondDishType(), Infos::DishTypes::Cross);
  EXPECT_EQ(board->Score, 0) << "the next level inherits the extra score";
  EXPECT_TRUE(board->BlastingDishPieces().empty());
  // The pop is filed under the primary key, so a lookup by the level's own type finds nothing.
  EXPECT_EQ(Total("Rock3"), 0);
  EXPECT_EQ(Total(rock->PrimaryTypeId()), 1) << "records go by the primary key";
  EXPECT_EQ(board->StatsLevel.ObstaclePopTimes, 1);
}

TEST_F(PopTest, ACompoundDishLeavesAQueuedDishUnlessItIsABottomStoneAnEggOrAttacked) {
  struct Case {
    const char* name;
    const char* key;
    std::int32_t v;
    PopIntent intent;
    bool dish;
  };
  const Case cases[] = {
      {"food", "Apple", 3, PopIntent::Normal, true},
      {"stone above the bottom", "Rock1", 6, PopIntent::Normal, true},
      {"stone on the bottom row", "Rock1", 7, PopIntent::Normal, false},
      {"attack", "Apple", 3, PopIntent::Attack, false},
      {"the closed egg", "Bean", 3, PopIntent::Normal, false},
  };
  config->EggClosedPiece = "Bean";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Clearing Main alone is not enough: a dish queued by one row would still be counted in the
    // next.
    board->CleanPoppedBlasting();
    PiecePtr p = Put(c.key, 1, c.v);
    p->MakeCompondDish(*board, Infos::DishTypes::Horizontal, false);
    // With makeStack off a stone leaves no next level, which would otherwise take the dish over
    // and keep it out of the queue.
    EXPECT_TRUE(Pop(p, c.intent, PopSiblingMode::None, false, false, false).Success);
    EXPECT_EQ(MainAt(1, c.v), c.dish ? "DishH" : "-");
    ASSERT_EQ(board->BlastingDishPieces().size(), c.dish ? 1u : 0u);
    if (c.dish) {
      // The queued dish keeps the type of the piece it came from.
      EXPECT_EQ(board->BlastingDishPieces()[0]->OverrideTypeId, c.key);
      EXPECT_EQ(board->BlastingDishPieces()[0]->Power, 1);
    }
  }
}

// Both pieces are put at 4,4, but the Jelly lies on Down and the Apple on Main. PopPiece leaves
// the score of the requested piece to its caller, so the single score logged belongs to the Jelly.
TEST_F(PopTest, AFoodPopsTheDownPieceBeneathAndScoresIt) {
  Put("Jelly", 4, 4);
  PiecePtr a = Put("Apple", 4, 4);
  EXPECT_TRUE(Pop(a).Success);
  EXPECT_EQ(board->LayerDown().GetPiece(4, 4), nullptr);
  EXPECT_EQ(Total("Jelly"), 1);
  EXPECT_EQ(log->Count("CreateAdditionalPopScore(4,4,"), 1u);
}

TEST_F(PopTest, NeighboursPopInUpRightDownLeftOrder) {
  PiecePtr s = Put("Spreader", 3, 3);
  Put("Rock1", 3, 2);
  Put("Rock2", 4, 3);
  Put("Rock3", 3, 4);
  Put("Apple", 2, 3);  // no neighbour pop for plain food
  // The default ByPiece mode makes the Spreader itself decide to spread. Each rock loses one
  // level, the Apple refuses, and the three scores belong to the rocks, as the helper scores
  // nothing for the Spreader.
  Pop(s);
  EXPECT_EQ(CallsOf({"DoControllerAction"}),
            (std::vector<std::string>{"DoControllerAction(Vavovi.Functions.PiecePopNormal,Spreader)",
                                      "DoControllerAction(Vavovi.Functions.PiecePopSibling,Rock1)",
                                      "DoControllerAction(Vavovi.Functions.PiecePopSibling,Rock2)",
                                      "DoControllerAction(Vavovi.Functions.PiecePopSibling,Rock3)"}));
  EXPECT_EQ(MainAt(3, 2), "-");
  EXPECT_EQ(MainAt(4, 3), "Rock1");
  EXPECT_EQ(MainAt(2, 3), "Apple");
  EXPECT_EQ(log->Count("CreateAdditionalPopScore("), 3u);
}

// The iced Apple lets a neighbour pop it, but that pop just melts the ice and fails. The answer is
// still true, whereas a refusal before the pop gives false, as with plain food, an empty cell and
// a cell off the board.
TEST_F(PopTest, PopAsSiblingAnswersTrueEvenWhenThePopFailed) {
  PiecePtr iced = Put("Apple", 0, 0);
  iced->SetWrap(Infos::PieceWrapType::Ice, false);
  EXPECT_TRUE(board->PopAsSibling(0, 0, PopSiblingMode::Sibling, false));
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), iced.get());
  Put("Apple", 1, 0);
  EXPECT_FALSE(board->PopAsSibling(1, 0, PopSiblingMode::Sibling, false)) << "plain food does not let neighbours pop it";
  EXPECT_FALSE(board->PopAsSibling(5, 5, PopSiblingMode::Sibling, false)) << "empty";
  EXPECT_FALSE(board->PopAsSibling(-1, 0, PopSiblingMode::Sibling, false)) << "off the board";
}

// Both pops aim at the empty cell 2,2 and both fail. The difference shows in the rock above it,
// which survives ByPiece and pops under Sibling.
TEST_F(PopTest, PopPositionOfAnEmptyCellSpreadsOnlyWhenAskedTo) {
  Put("Rock1", 2, 1);
  EXPECT_FALSE(board->PopPosition(2, 2, PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false).Success);
  EXPECT_EQ(MainAt(2, 1), "Rock1");
  EXPECT_FALSE(board->PopPosition(2, 2, PopIntent::Normal, PopSiblingMode::Sibling, true, false, true, false).Success);
  EXPECT_EQ(MainAt(2, 1), "-");
  // A queued rainbow stays in its cell, so the attack that follows finds the same piece. The
  // queueRainbow argument is false in both calls and does not prevent the queueing.
  PiecePtr r = Put("SpecialRainBow", 5, 5);
  EXPECT_EQ(board->PopPosition(5, 5, PopIntent::Normal, PopSiblingMode::None, true, false, true, false).Result,
            PopResult::QueueRainbow);
  EXPECT_EQ(board->PopPosition(5, 5, PopIntent::Attack, PopSiblingMode::None, true, false, true, false).Result,
            PopResult::Pop);
}

TEST_F(PopTest, PopPositionMultiplePopsAStackLevelByLevel) {
  std::vector<std::string> popped;
  auto record = [&](DudodPiece& p, Int2) { popped.push_back(p.TypeId()); };
  Put("Rock3", 0, 0);
  // Three passes meet three levels, and the callback sees each piece as it was when popped.
  board->PopPositionMultiple(0, 0, 3, false, PopIntent::Skill, false, record);
  EXPECT_EQ(popped, (std::vector<std::string>{"Rock3", "Rock2", "Rock1"}));
  popped.clear();
  Put("Apple", 1, 0);
  board->PopPositionMultiple(1, 0, 3, false, PopIntent::Skill, false, record);
  EXPECT_EQ(popped, (std::vector<std::string>{"Apple"})) << "no refill between the passes";
  // Power 0 returns before a pop is tried, so the list keeps its one entry.
  board->PopPositionMultiple(1, 0, 0, true, PopIntent::Skill, false, record);
  EXPECT_EQ(popped.size(), 1u);
}

// With Attack 2 each neighbour goes from Rock3 through Rock2 to Rock1. The Apple at 5,5 lies two
// cells away from the centre, outside the nine, and stays.
TEST_F(PopTest, ABombPopsItsNineCellsAttackTimes) {
  PiecePtr bomb = Put("BombAttack", 3, 3);
  bomb->Attack = 2;
  for (auto [u, v] : {std::pair{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}}) Put("Rock3", u, v);
  Put("Apple", 5, 5);
  EXPECT_TRUE(Pop(bomb).Success);
  for (auto [u, v] : {std::pair{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}}) {
    EXPECT_EQ(MainAt(u, v), "Rock1") << u << "," << v;
  }
  EXPECT_EQ(MainAt(5, 5), "Apple");
  // The bomb has already left its own cell, so no pop succeeds there and it shows no number.
  EXPECT_EQ(view->DamageNumbers.size(), 8u) << "two pops succeeded in each neighbour";
  EXPECT_EQ(CallsOf({"CreatePopperTimer", "PlaySound(Game_Bomb", "StartEffectActorUV"}),
            (std::vector<std::string>{"CreatePopperTimer(2,0,0.2)", "PlaySound(Game_Bomb)",
                                      "StartEffectActorUV(3,3,EffectActor.Bomb)"}));
}

// The bomb sits in a corner, so five of its nine cells are off the board and are skipped. Attack 2
// selects Rock2 from the configured group. The Tile pieces lie on Down: the one at 1,0 keeps its
// cell empty, the one under the bomb does not.
TEST_F(PopTest, AGarbageBombFillsItsEmptyCellsButNotOverABlockPiece) {
  config->GarbagePieces = "RockGroup";
  PiecePtr bomb = Put("BombGarbage", 0, 0);
  bomb->Attack = 2;
  Put("Tile", 1, 0);
  Put("Tile", 0, 0);
  Put("Apple", 1, 1);
  EXPECT_TRUE(Pop(bomb).Success);
  EXPECT_EQ(MainAt(0, 0), "Rock2") << "its own cell whatever the Down layer holds";
  EXPECT_EQ(MainAt(1, 0), "-") << "a block piece below";
  EXPECT_EQ(MainAt(0, 1), "Rock2");
  EXPECT_EQ(MainAt(1, 1), "Rock2") << "the Apple popped, the cell filled";
  // The second argument is the side. It is 1 here and 0 for the ordinary bomb in the test above,
  // so the garbage bomb's timer works for the other side.
  EXPECT_EQ(log->Count("CreatePopperTimer(2,1,0.2)"), 1u);
}

TEST_F(PopTest, FavouriteFoodFeedsBothSidesAndTheStickOnlyMineWhenTheRuleSaysSo) {
  struct Case {
    const char* name;
    bool onBoard, myOnly, doubleEnergy;
    GameResults result;
    std::vector<std::string> calls;
  };
  // The first argument is the side that gets the energy: 0 for mine, 1 for the other.
  const std::string mine = "AniFillEnergyByFood(0,Apple,1,true,null)";
  const std::string theirs = "AniFillEnergyByFood(1,Apple,1,true,null)";
  // The first row has the option and the double ability on, yet each side is fed once, because
  // both rules apply to stick pieces alone. In the last row the result is already set, which
  // leaves just my side.
  const Case cases[] = {
      {"on the board", true, true, true, GameResults::None, {mine, theirs}},
      {"from the stick", false, false, false, GameResults::None, {mine, theirs}},
      {"from the stick, mine only", false, true, false, GameResults::None, {mine}},
      {"from the stick, double", false, true, true, GameResults::None, {mine, mine}},
      {"after the result", true, false, false, GameResults::Win, {mine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config->StickIncreaseMyEnergyOnly = c.myOnly;
    ability->Attack_StickDoubleEnergy = c.doubleEnergy;
    board->SetGameResult(c.result);
    PiecePtr a = c.onBoard ? Put("Apple", 0, 0) : board->CreatePiece("Apple");
    log->Clear();
    Pop(a);
    EXPECT_EQ(CallsOf({"AniFillEnergyByFood"}), c.calls);
  }
  log->Clear();
  board->PopPiece(Put("Apple", 0, 0), PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
  EXPECT_EQ(log->Count("AniFillEnergyByFood"), 0u) << "collectEnergy off";
}

// The buff search finds no position, so the pet's is used. The match logs power 2 with the sibling
// mode, the blast power 3 with no spreading, and the normal pop creates no popper.
TEST_F(PopTest, ExtraPoppersByIntent) {
  ability->Attack_AdditionalPopPower = 2;
  ability->Attack_AdditionalDishPower = 3;
  sides->PetPosition = OriginPositionTypes::Skill2;
  Pop(Put("Apple", 1, 2), PopIntent::MatchInBoard);
  Pop(Put("Apple", 1, 2), PopIntent::Blast);
  Pop(Put("Apple", 1, 2), PopIntent::Normal);
  EXPECT_EQ(CallsOf({"CreatePopperPosition"}),
            (std::vector<std::string>{"CreatePopperPosition(10,0,1:2,2,2,true,false,)",
                                      "CreatePopperPosition(10,0,1:2,3,0,true,false,)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

class PopQueryTest : public SidesTest {};

// The rocks from 0,0 to 2,1 touch each other in a chain, while the one at 5,5 stands apart. The
// first call comes without the ability and must change nothing.
TEST_F(PopQueryTest, TheLinkPopTakesTheConnectedObstaclesButNotTheTouchedCell) {
  for (auto [u, v] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {5, 5}}) Put("Rock1", u, v);
  board->HandleGarbageLinkPop(0, 0);
  EXPECT_NE(board->LayerMain().GetPiece(1, 0), nullptr) << "only with the ability";
  ability->Attack_StickTouchGarbageLink = true;
  board->HandleGarbageLinkPop(0, 0);
  EXPECT_NE(board->LayerMain().GetPiece(0, 0), nullptr);
  for (auto [u, v] : {std::pair{1, 0}, {2, 0}, {2, 1}}) EXPECT_EQ(board->LayerMain().GetPiece(u, v), nullptr);
  EXPECT_NE(board->LayerMain().GetPiece(5, 5), nullptr);
  // One highlight request for two calls: the first call returned before asking for the position.
  EXPECT_EQ(log->Count("FindBuffPosition(0,39,true)"), 1u);
}

TEST_F(PopQueryTest, CellQueries) {
  Put("Grass", 3, 3);
  Put("Grass", 3, 2);
  EXPECT_EQ(board->GetSiblingLandscapeCount(3, 3), 2) << "its own Down piece and the one above";
  PiecePtr a = Put("Apple", 0, 0);
  EXPECT_FALSE(board->GetIsEnergyPiece(0, 0));
  a->MakePowerPiece();
  EXPECT_TRUE(board->GetIsEnergyPiece(0, 0));
  Put("Chain1", 6, 6);
  EXPECT_TRUE(board->GetIsLockedPoppable(6, 6));
  // 5,6 lies directly left of the chain, whereas 5,5 touches it just diagonally, and diagonals do
  // not count.
  EXPECT_TRUE(board->GetIsBesideLockPoppable(5, 6));
  EXPECT_FALSE(board->GetIsBesideLockPoppable(5, 5));

  PiecePtr d = Put("Bean", 4, 0);
  // The answer is no while the Bean carries no dish. Once it has one, it turns to no again if the
  // filter rejects the type or the piece is operating.
  EXPECT_FALSE(board->CheckDishReplacer(Model::AreaModes::All, nullptr));
  d->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  EXPECT_TRUE(board->CheckDishReplacer(Model::AreaModes::All, nullptr));
  EXPECT_FALSE(board->CheckDishReplacer(Model::AreaModes::All, [](const DudodPiece& p) { return p.TypeId() == "Apple"; }));
  d->IsOperating = true;
  EXPECT_FALSE(board->CheckDishReplacer(Model::AreaModes::All, nullptr));
}

TEST_F(PopQueryTest, ALightWrapSendsItsLightToADarkPieceOrPopsALightTarget) {
  PiecePtr lit = Put("Apple", 0, 0);
  lit->SetWrap(Infos::PieceWrapType::Light, false);
  Put("Bean", 2, 2)->SetWrap(Infos::PieceWrapType::Dark, false);
  Put("Bean", 4, 1)->SetWrap(Infos::PieceWrapType::Dark, false);
  // Two draws for two dark pieces fix how much randomness the choice consumes, so replacing the
  // shuffle with a single pick would fail here.
  const std::int32_t before = Draws();
  EXPECT_TRUE(board->PopPiece(lit, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false).Success);
  EXPECT_EQ(Draws(), before + 2) << "the two dark pieces are shuffled";
  ASSERT_EQ(log->Count("CreateLightSourcePlacer("), 1u);

  board->LayerMain().Clear();
  config->LightSourcePiece = "Cherry";
  // No dark piece is left after the clear, so the light would have to pop as a target. Without a
  // goal that wants a Cherry this fails.
  EXPECT_FALSE(board->MakeLightSourcePop(Put("Apple", 0, 0)).Success) << "not a target of the level";
  class CherryGoal final : public ILevelGoal {
  public:
    bool IsTargetPiece(const DudodPiece& p) const override { return p.TypeId() == "Cherry"; }
    bool IsTargetPieceType(std::string_view t, bool) const override { return t == "Cherry"; }
    std::int32_t RestTargetCount() const override { return 1; }
  };
  board->LevelGoal = std::make_shared<CherryGoal>();
  const PopState r = board->MakeLightSourcePop(Put("Apple", 1, 0));
  EXPECT_TRUE(r.Success);
  ASSERT_NE(r.Piece, nullptr);
  EXPECT_EQ(r.Piece->TypeId(), "Cherry");
  // The light piece is popped as if matched in the stick, and that is the intent its record shows.
  EXPECT_EQ(board->GetLevelPiecePopRecord("Cherry")->PopCounts[static_cast<std::size_t>(Model::PopIntent::MatchInStick)], 1);

  log->Clear();
  // The light drops away with a sound and is not popped, so just the two effect calls are
  // expected.
  board->MakeLightSourceDisappear(*Put("Bean", 3, 3));
  EXPECT_EQ(CallsOf({"GravityPop", "PlaySound"}),
            (std::vector<std::string>{"GravityPop(Cherry)", "PlaySound(Game_Garbage)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
