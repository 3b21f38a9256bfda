/*
 * Checks the board's touch, undo, overflow, defender attack, score and blocking rules with fake
 * hosts that log each call. Most tests walk a table of cases: they clear the board, set the
 * ability or config switches, lay pieces on one cell, call one board method and compare its
 * answer, the cells and the log. The pieces come from extra rows added to the sample rules, each
 * with just the flags a rule asks about. Abilities changed by a test are set back at its end.
 */
#include <optional>

#include "framework/foundation/type.h"
#include "game/board/dudod_tile.h"
#include "game/board/stick_actions.h"
#include "testing/board/sides_fixture.h"
#include "testing/board/steps_doubles.h"
#include "testing/board/touch_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::LayerId;
using Model::CharacterAbilities;
using Model::ReplayActionType;

// Kinds the touch rules tell apart: a plain piece, pieces that pop when
// touched (or only when touched exactly), a lock and blocking pieces.
std::string TouchPieceRows() {
  // Plum carries no touch flag, so a first hit leaves it alone while a later one pops it. Shell
  // reacts only to an exact touch, and Moss in the same layer has neither flag. Bar, Wall, Post
  // and Fence exist only to block and are not marked as poppable.
  return R"(
    <PieceInfo><Key>Plum</Key><Name>Plum</Name><Layer>Main</Layer><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Puff</Key><Name>Puff</Name><Layer>Main</Layer><StickTouchPop>True</StickTouchPop><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Crab</Key><Name>Crab</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle><StickTouchPop>True</StickTouchPop><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Cage</Key><Name>Cage</Name><Layer>Up</Layer><IsLock>True</IsLock><StickTouchPop>True</StickTouchPop><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Shell</Key><Name>Shell</Name><Layer>Down</Layer><StickTouchPopExactly>True</StickTouchPopExactly><ShouldRemoveFromLayerDown>True</ShouldRemoveFromLayerDown><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Moss</Key><Name>Moss</Name><Layer>Down</Layer><ShouldRemoveFromLayerDown>True</ShouldRemoveFromLayerDown><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>Bar</Key><Name>Bar</Name><Layer>Up</Layer><IsBlockingStickUp>True</IsBlockingStickUp></PieceInfo>
    <PieceInfo><Key>Wall</Key><Name>Wall</Name><Layer>Down</Layer><IsBlockingStickUp>True</IsBlockingStickUp><IsBlockingStickPan>True</IsBlockingStickPan></PieceInfo>
    <PieceInfo><Key>Post</Key><Name>Post</Name><Layer>Main</Layer><IsBlockingStickUp>True</IsBlockingStickUp></PieceInfo>
    <PieceInfo><Key>Fence</Key><Name>Fence</Name><Layer>Main</Layer><IsBlockingStickPan>True</IsBlockingStickPan></PieceInfo>
)";
}

// Adds the touch pieces, the fake step and touch hosts, round score numbers and an initialised
// stick to the base fixture.
class TouchTest : public SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    // The rules are the sample file with more rows, so the tests also need that file to be
    // readable.
    std::ifstream in(DUDOD_BOARD_SAMPLE);
    std::stringstream text;
    text << in.rdbuf();
    std::string rules = text.str();
    const std::string close = "\n  </Piece>";
    // The rows go in right before the closing tag of the piece table. If the text is not found,
    // find gives npos and insert throws, so a changed sample layout stops the setup at once.
    rules.insert(rules.find(close), ExtraPieceRows() + TouchPieceRows());
    Infos::LoadRuleTables(rules);
    // Set after the tables are loaded, because the level is looked up by its name.
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    config = Infos::GameConfigInfo::Default();
    // Small numbers that keep the expected scores easy to work out: the base is 10, and the combo
    // factor may reach 3 at most.
    config->BaseScore = 10;
    config->ComboTimesMax = 3;
    config->TotalComboTimes = 0.5f;
    config->BonusTimes = 2;
    stepHost = std::make_shared<FakeStepHost>(log);
    touchHost = std::make_shared<FakeTouchHost>(log);
    board->StickStepHost = stepHost;
    board->TouchHost = touchHost;
    Stick().Initialize();
    Stick().StickSize = 7;
    // One hit per touch unless a test raises the power.
    Stick().StickAttackPower = 1;
    SetStickTouch(true);
  }

  // Empties the ability list and the profession cache first, so switching off leaves nothing
  // behind and switching on twice does not stack the ability.
  void SetStickTouch(bool on) {
    professionAbilities.clear();
    Model::ProfessionInfo::CreateCache(std::vector<std::shared_ptr<Model::ProfessionInfo>>{});
    if (on) GiveAbility(CharacterAbilities::StickTouch, 1);
  }
  // Puts up to three pieces on a cell (Up, Main, Down); null keys leave a layer empty.
  void PutCell(std::int32_t u, std::int32_t v, const char* up, const char* main, const char* down) {
    // Put gets no layer: the piece's own row decides where it goes. A key passed in the wrong
    // place would still land in its own layer.
    for (const char* key : {up, main, down})
      if (key) Put(key, u, v);
  }
  // Reads the piece id in one layer, with "-" for an empty cell, so a whole cell can be compared
  // as one string.
  std::string At(LayerId layer, std::int32_t u, std::int32_t v) const {
    DudodPiece* p = board->GetLayer(layer)->GetPiece(u, v);
    return p ? p->TypeId() : "-";
  }
  // "up/main/down" of a cell.
  std::string CellOf(std::int32_t u, std::int32_t v) const {
    return At(LayerId::Up, u, v) + "/" + At(LayerId::Main, u, v) + "/" + At(LayerId::Down, u, v);
  }
  // Needed between table cases, since pieces that survive one case would be hit in the next.
  void ClearBoard() {
    board->LayerUp().Clear();
    board->LayerMain().Clear();
    board->LayerDown().Clear();
  }

  std::shared_ptr<FakeStepHost> stepHost;
  std::shared_ptr<FakeTouchHost> touchHost;
};

TEST_F(TouchTest, ReplayActionTypeHoldsTheRecordTable) {
  // The values travel in stored records and battle notifications.
  const std::pair<const char*, std::int32_t> expected[] = {
      {"StickPierce", 0},     {"Fire", 1},           {"Click", 2},          {"DragStart", 3},
      {"DragMove", 4},        {"DragFinish", 5},     {"UseMagicItem1", 6},  {"UseMagicItem2", 7},
      {"UseMagicItem3", 8},   {"UseMagicItem4", 9},  {"UseMagicItem5", 10}, {"Overflow", 11},
      {"GarbageTouch", 12},   {"StickSkill", 13},    {"PetSkill1", 14},     {"PetSkill2", 15},
      {"PetSkill3", 16},      {"PetSkill4", 17},     {"TimeUp", 18},        {"Undo", 19},
      {"End", 20},            {"AutoPetSkill1", 21}, {"AutoPetSkill2", 22}, {"AutoPetSkill3", 23},
      {"FireAndFinishStep", 24},
  };
  // Compares names, values and order through the reflected type, so renaming, renumbering or
  // moving an entry fails here.
  const auto values = Vessa::EnumTraits<ReplayActionType>::StaticType().EnumValues();
  // Has to stop the test on a mismatch, as the loop indexes both lists with one counter.
  ASSERT_EQ(values.size(), std::size(expected));
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].Name, expected[i].first);
    EXPECT_EQ(values[i].Value, expected[i].second) << expected[i].first;
  }
  // These read the enum itself rather than its reflected table.
  EXPECT_EQ(static_cast<std::int32_t>(ReplayActionType::Overflow), 11);
  EXPECT_EQ(static_cast<std::int32_t>(ReplayActionType::Undo), 19);
  EXPECT_EQ(static_cast<std::int32_t>(ReplayActionType::FireAndFinishStep), 24);
}

TEST_F(TouchTest, OneHitFindsItsTargetLayerByLayer) {
  struct Case {
    const char* name;
    const char *up, *main, *down;
    std::int32_t count;
    bool exact, attackDown, skipObstacle, stickTouch;
    bool hit;
    const char* after;  // up/main/down after the hit
  };
  // The cases follow the search order Up, Main, Down. `count` stands for the hits that landed
  // before, so 1 shows what a second hit may reach without making a first one.
  const Case cases[] = {
      {"an Up piece that pops when touched goes first", "Cage", "Plum", "Moss", 0, false, false, false, true, true,
       "-/Plum/Moss"},
      {"a plain Main piece stops the first hit", nullptr, "Plum", "Moss", 0, false, false, false, true, false,
       "-/Plum/Moss"},
      {"every later hit reaches the Main piece", nullptr, "Plum", "Moss", 1, false, false, false, true, true,
       "-/-/Moss"},
      {"a Main piece that pops when touched", nullptr, "Puff", nullptr, 0, false, false, false, true, true, "-/-/-"},
      {"the first hit passes to a Down piece hit exactly", nullptr, "Plum", "Shell", 0, true, false, false, true, true,
       "-/Plum/-"},
      {"not exactly, it does not", nullptr, "Plum", "Shell", 0, false, false, false, true, false, "-/Plum/Shell"},
      {"attacking the Down layer under an empty cell", nullptr, nullptr, "Moss", 0, false, true, false, true, true,
       "-/-/-"},
      {"attacking the Down layer under a piece", nullptr, "Plum", "Moss", 0, false, true, false, true, false,
       "-/Plum/Moss"},
      {"a later hit on an empty cell reaches Down", nullptr, nullptr, "Moss", 1, false, false, false, true, true,
       "-/-/-"},
      {"skip obstacle fails every inexact hit", "Cage", "Crab", nullptr, 1, false, false, true, true, false,
       "Cage/Crab/-"},
      {"skip obstacle lets an exact hit through", nullptr, "Crab", nullptr, 0, true, false, true, true, true,
       "-/-/-"},
      {"without the touch ability the target only shakes", nullptr, "Puff", nullptr, 0, false, false, false, false,
       true, "-/Puff/-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBoard();
    log->Clear();
    // Each case chooses the ability anew, because the last one runs without it.
    SetStickTouch(c.stickTouch);
    ability->Attack_SkipObstacle = c.skipObstacle;
    PutCell(3, 4, c.up, c.main, c.down);
    // Calls the single hit directly, without the power loop, the effects and the step end of
    // StickTouch.
    const PopState state = board->InternalStickTouchUV(3, 4, c.count, c.exact, c.attackDown);
    EXPECT_EQ(state.PieceHit(), c.hit);
    EXPECT_EQ(CellOf(3, 4), c.after);
    // The shake appears only for a hit that found a target but had no ability to pop it. A failed
    // hit shakes nothing.
    EXPECT_EQ(log->Count("WrongMoveShake("), !c.stickTouch && c.hit ? 1u : 0u);
    if (!c.stickTouch && c.hit) {
      EXPECT_EQ(state.Result, PopResult::None);
      EXPECT_EQ(state.Piece, nullptr) << "a hit that did nothing names no piece";
    }
  }
  ability->Attack_SkipObstacle = false;
}

TEST_F(TouchTest, AnIceWrapComesOffInsteadOfThePiece) {
  for (bool stickTouch : {true, false}) {
    SCOPED_TRACE(stickTouch ? "with the touch ability" : "without it");
    ClearBoard();
    log->Clear();
    SetStickTouch(stickTouch);
    // Puff would pop from a touch, and the count of 1 passed below would take any Main piece, so
    // only the wrap can explain that it stays.
    PiecePtr p = Put("Puff", 2, 2);
    p->SetWrap(Infos::PieceWrapType::Ice, false);
    const PopState state = board->InternalStickTouchUV(2, 2, 1, false, false);
    EXPECT_TRUE(state.PieceHit());
    EXPECT_EQ(board->LayerMain().GetPiece(2, 2), p.get()) << "the piece stays";
    EXPECT_EQ(p->WrapType(), stickTouch ? Infos::PieceWrapType::None : Infos::PieceWrapType::Ice);
    EXPECT_EQ(state.Result, stickTouch ? PopResult::Unwrap : PopResult::None);
    // With the ability the state names the unwrapped piece; without it the hit counts but names
    // none.
    EXPECT_EQ(state.Piece, stickTouch ? p : nullptr);
    EXPECT_EQ(log->Count("ShakePiece(Puff@2:2,0.3)"), stickTouch ? 1u : 0u);
    EXPECT_EQ(log->Count("WrongMoveShake(Puff@2:2,0.2,0.5)"), stickTouch ? 0u : 1u);
  }
}

TEST_F(TouchTest, ATouchHitsAsOftenAsThePowerPassingTheHitsSoFar) {
  struct Case {
    const char* name;
    const char *up, *main, *down;
    std::int32_t power;
    bool exact;
    StickTouchState expected;
    std::int32_t hits;  // -1: no damage number
    const char* after;
  };
  // In the second case all three attempts pass a count of 0, because none of them lands, so Plum
  // is never reached. In the third the exact hit takes Shell under Plum first, and the count of 1
  // then opens Plum.
  const Case cases[] = {
      {"three hits go through the three layers", "Cage", "Plum", "Moss", 3, false, StickTouchState::TouchFinishStep,
       3, "-/-/-"},
      {"a plain piece refuses a hit that never landed", nullptr, "Plum", "Moss", 3, false, StickTouchState::None, -1,
       "-/Plum/Moss"},
      {"an exact first hit on Down, then the Main piece", nullptr, "Plum", "Shell", 2, true,
       StickTouchState::TouchFinishStep, 2, "-/-/-"},
      {"power 0 counts as 1, no damage number", nullptr, "Puff", "Moss", 0, false, StickTouchState::TouchFinishStep,
       -1, "-/-/Moss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBoard();
    log->Clear();
    view->DamageNumbers.clear();
    PutCell(4, 3, c.up, c.main, c.down);
    // A power of 0 must act like 1 and, being no more than 1, must not show a damage number.
    Stick().StickAttackPower = c.power;
    EXPECT_EQ(board->StickTouch(4, 3, c.exact, false), c.expected);
    EXPECT_EQ(CellOf(4, 3), c.after);
    if (c.hits < 0) {
      EXPECT_TRUE(view->DamageNumbers.empty());
    } else {
      // Stops here if there is no number, since the next line reads the first entry.
      ASSERT_EQ(view->DamageNumbers.size(), 1u);
      EXPECT_EQ(view->DamageNumbers[0].Amount, c.hits);
    }
    // The step may be finished only together with the answer that says so.
    EXPECT_EQ(log->Count("FinishStep()"), c.expected == StickTouchState::TouchFinishStep ? 1u : 0u);
  }
}

TEST_F(TouchTest, AbilityBranchesAnswerInTheirOrder) {
  struct Case {
    const char* name;
    const char* up;
    const char* main;
    bool byHp, obstacleByHp, attackTwice, stickTouch;
    StickTouchState expected;
    const char* buffHp;  // the buff Hp call, or null
  };
  // The second case turns on attack twice as well, to show that paying by Hp is decided first. The
  // numbers 40 and 41 in the log are the ability values of touch by Hp and obstacle by Hp.
  const Case cases[] = {
      {"no ability ends the step", nullptr, "Puff", false, false, false, true, StickTouchState::TouchFinishStep,
       nullptr},
      {"touch by Hp", nullptr, "Puff", true, false, true, true, StickTouchState::TouchOnly, "HandleReduceBuffHp(40)"},
      {"an obstacle hit by Hp", nullptr, "Crab", false, true, false, true, StickTouchState::TouchOnly,
       "HandleReduceBuffHp(41)"},
      {"a lock hit by Hp", "Cage", "Plum", false, true, false, true, StickTouchState::TouchOnly,
       "HandleReduceBuffHp(41)"},
      {"obstacle by Hp on a plain piece", nullptr, "Puff", false, true, false, true,
       StickTouchState::TouchFinishStep, nullptr},
      {"attack twice, first touch", nullptr, "Puff", false, false, true, true, StickTouchState::TouchOnly, nullptr},
      {"without the touch ability", nullptr, "Puff", false, false, false, false, StickTouchState::TouchOnly,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBoard();
    log->Clear();
    // Left set by an earlier case, the flag would let the attack-twice case finish its step at
    // once.
    board->MyStickAttackTwiceFlag = false;
    SetStickTouch(c.stickTouch);
    ability->Attack_StickTouchByHp = c.byHp;
    ability->Attack_StickTouchObstacleByHp = c.obstacleByHp;
    ability->Attack_StickAttackTwice = c.attackTwice;
    PutCell(1, 1, c.up, c.main, nullptr);
    EXPECT_EQ(board->StickTouch(1, 1, false, false), c.expected);
    EXPECT_EQ(log->Count("HandleReduceBuffHp("), c.buffHp ? 1u : 0u);
    if (c.buffHp) {
      EXPECT_EQ(log->Count(c.buffHp), 1u);
    }
    EXPECT_EQ(log->Count("FinishStep()"), c.expected == StickTouchState::TouchFinishStep ? 1u : 0u);
    // The flag is spent only when the touch gets as far as that branch: not without the touch
    // ability and not when Hp pays. Obstacle by Hp is left out because no case combines it with
    // attack twice.
    const bool twice = c.attackTwice && !c.byHp && c.stickTouch;
    EXPECT_EQ(board->MyStickAttackTwiceFlag, twice);
    EXPECT_EQ(log->Count("ShowNotice(Game_Notice_StickAttackTwice,true)"), twice ? 1u : 0u);
    EXPECT_EQ(log->Count("ShowHitEffect("), c.stickTouch ? 1u : 0u) << "without the ability the touch stops early";
  }
  ability->Attack_StickTouchByHp = ability->Attack_StickTouchObstacleByHp = ability->Attack_StickAttackTwice = false;
}

TEST_F(TouchTest, AttackTwiceAnswersTouchOnlyOncePerStep) {
  ability->Attack_StickAttackTwice = true;
  // The first touch keeps the step open. The flag then stays set, so the second and third both
  // finish the step, which makes the two FinishStep calls counted below.
  const StickTouchState expected[] = {StickTouchState::TouchOnly, StickTouchState::TouchFinishStep,
                                      StickTouchState::TouchFinishStep};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Every touch pops the Puff, so each round needs a new one to hit.
    Put("Puff", 5, 5);
    EXPECT_EQ(board->StickTouch(5, 5, false, false), expected[i]);
  }
  EXPECT_EQ(log->Count("FinishStep()"), 2u);
  // Clears the flag by the board's own method; the next touch keeps the step open again.
  board->ResetMyStickAttackTwiceFlag();
  Put("Puff", 5, 5);
  EXPECT_EQ(board->StickTouch(5, 5, false, false), StickTouchState::TouchOnly) << "a pet skill ended: again once";
  ability->Attack_StickAttackTwice = false;
}

TEST_F(TouchTest, TheTouchAbilitiesActAroundTheCell) {
  // Crab obstacles at (3,2) above and (4,4) below right of (3,3); Plum at (2,3) on the left.
  struct Case {
    const char* name;
    std::int32_t additional;
    bool garbage3x3;
    std::int32_t sibling;
    bool clearStick;
    const char *above, *belowRight, *left;
  };
  // The three neighbours are chosen to tell the abilities apart. The Crab above is reached by both
  // patterns, the diagonal Crab only by the 3x3, and Plum, being no obstacle, only by the sibling
  // pops.
  const Case cases[] = {
      {"none", 0, false, 0, false, "Crab", "Crab", "Plum"},
      {"3x3 pops the obstacles around", 0, true, 0, false, "-", "-", "Plum"},
      {"siblings pop the four neighbours", 0, false, 1, false, "-", "Crab", "-"},
      {"additional power sends a popper", 2, false, 0, false, "Crab", "Crab", "Plum"},
      {"the stick is cleared", 0, false, 0, true, "Crab", "Crab", "Plum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBoard();
    log->Clear();
    Stick().ClearStick();
    // Apple passes through a far cell onto the stick, so that there is one piece for the clearing
    // case to remove.
    Put("Apple", 7, 7);
    Stick().InternalInsert(board->LayerMain().PickPiece(7, 7), false);
    ability->Attack_AdditionalStickTouchPower = c.additional;
    ability->Attack_StickTouchGarbage3x3 = c.garbage3x3;
    ability->Attack_StickTouchSibling = c.sibling;
    ability->Attack_StickTouchClearStick = c.clearStick;
    Put("Puff", 3, 3);
    Put("Crab", 3, 2);
    Put("Crab", 4, 4);
    Put("Plum", 2, 3);
    // None of these abilities changes how the touch ends.
    EXPECT_EQ(board->StickTouch(3, 3, false, false), StickTouchState::TouchFinishStep);
    EXPECT_EQ(At(LayerId::Main, 3, 2), c.above);
    EXPECT_EQ(At(LayerId::Main, 4, 4), c.belowRight);
    EXPECT_EQ(At(LayerId::Main, 2, 3), c.left);
    EXPECT_EQ(log->Count("CreatePopperPosition("), c.additional > 0 ? 1u : 0u);
    if (c.additional > 0) {
      // The logged values are the origin 4, side 0, cell 3:3, power 2, sibling mode 0 and the two
      // flags.
      EXPECT_EQ(log->Count("CreatePopperPosition(4,0,3:3,2,0,true,false,"), 1u);
    }
    EXPECT_EQ(Stick().PieceCount(), c.clearStick ? 0 : 1);
    // One for the touched cell, and one for each of the four neighbours when the sibling ability
    // runs: 1 or 5. The 3x3 pops add none.
    EXPECT_EQ(log->Count("MakeBlastingBG("), 1u + (c.sibling > 0 ? 4u : 0u));
    EXPECT_EQ(log->Count("ShakeHud(0.3)"), 1u);
    // One hit only: the pops around the cell are not counted as hits of the touch.
    EXPECT_EQ(log->Count("ShowHitEffect(3,3,1)"), 1u);
  }
  // Sets the four switches back so that no ability outlives the test.
  ability->Attack_AdditionalStickTouchPower = 0;
  ability->Attack_StickTouchGarbage3x3 = false;
  ability->Attack_StickTouchSibling = 0;
  ability->Attack_StickTouchClearStick = false;
}

TEST_F(TouchTest, StickTouchDisabledTouchesNothing) {
  Put("Puff", 3, 3);
  // Puff would pop from this touch, so its staying in place shows that the switch stops the touch
  // before any hit.
  board->Config.StickTouchDisabled = true;
  EXPECT_EQ(board->StickTouch(3, 3, true, true), StickTouchState::None);
  EXPECT_EQ(At(LayerId::Main, 3, 3), "Puff");
  board->Config.StickTouchDisabled = false;
  // With the switch off again, the bounds check alone has to refuse the cell.
  EXPECT_EQ(board->StickTouch(-1, 9, true, true), StickTouchState::None) << "off the board";
}

TEST_F(TouchTest, UndoWaitsForTheAutomationAndShowsWhatTheStepLeft) {
  struct Case {
    const char* name;
    bool working;
    std::int32_t stickPops;
    const char* shown;  // null: ignored
  };
  const Case cases[] = {
      {"while the automation works", true, 0, nullptr},
      {"before any pop", false, 0, "HideStickIndicators()"},
      {"after a pop of this step", false, 1, "ShowClickToMoveDown()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    // Starts from another state with a timer of 0.5, so that both the Undo state and its delay of
    // 0 show up as changes.
    board->GotoState(BoardActionStates::Idle, 0.5f);
    touchHost->AutomationWorking = c.working;
    // The stick pops of this round decide which of the two indicator calls is made.
    board->StatsRound.StickPopTimes = c.stickPops;
    board->PerformUndo();
    // An ignored undo must leave the state alone and make no host call at all.
    if (!c.shown) {
      EXPECT_EQ(board->ActionState(), BoardActionStates::Idle);
      EXPECT_TRUE(log->Calls.empty());
      continue;
    }
    EXPECT_EQ(board->ActionState(), BoardActionStates::Undo);
    EXPECT_EQ(board->ActionStateTimer(), 0);
    // The whole log is compared, which fixes the order: the button goes first and the event comes
    // last.
    EXPECT_EQ(log->Calls, (std::vector<std::string>{"HideUndoButton()", c.shown,
                                                    "DoControllerEvent(Vavovi.Functions.UndoPressed)"}));
  }
}

TEST_F(TouchTest, OverflowRunsInItsOrder) {
  struct Case {
    const char* name;
    bool weapon, reduceStep;
    std::int32_t addEnergy;
    std::vector<std::string> calls;
  };
  // The first case also sets reduceStep, to show that the weapon is asked before that setting. An
  // energy of 0 still fills 1, and side 1 in the log is the defender.
  const Case cases[] = {
      {"a weapon takes it and ends the step", true, true, 0,
       {"ShakeHud(0.5)", "RemoveWeaponBuff(0)", "FinishStep()", "FillEnergyAll(1,1)"}},
      {"without one the step ends", false, false, 2,
       {"ShakeHud(0.5)", "DoControllerEvent(Vavovi.Functions.StickOverflow)", "FinishStep()", "FillEnergyAll(1,2)"}},
      {"or a step is lost and the step goes on", false, true, 0,
       {"ShakeHud(0.5)", "DoControllerEvent(Vavovi.Functions.StickOverflow)", "ShowLostStep()",
        "FillEnergyAll(1,1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    // Starts above zero, so the check for 0 below proves that the combo is reset in all three
    // cases.
    board->TotalCombo = 4;
    touchHost->MyWeaponBuff = c.weapon;
    config->StickOverflowReduceStep = c.reduceStep;
    ability->Defend_StickOverflowAddEnergy = c.addEnergy;
    std::int32_t told = 0;
    board->StickOverflowHook = [&] { ++told; };
    board->OnStickOverflow();
    // Equality with the full list also rules out extra calls, such as a FinishStep in the case
    // that loses a step.
    EXPECT_EQ(log->Calls, c.calls);
    EXPECT_EQ(board->TotalCombo, 0);
    EXPECT_EQ(told, 1);
  }
  config->StickOverflowReduceStep = false;
  ability->Defend_StickOverflowAddEnergy = 0;
  // The hook refers to a local of the loop that is gone by now, so it must not stay on the board.
  board->StickOverflowHook = nullptr;
}

TEST_F(TouchTest, DefenderWeaponsAttackInTurn) {
  struct Case {
    const char* name;
    std::int32_t weapons;
    bool twice;
    // Each visit of the state: the weapon that attacked (-1 none), the next state and its delay.
    std::vector<std::tuple<std::int32_t, BoardActionStates, float>> visits;
  };
  using S = BoardActionStates;
  // In the first case weapon 0 attacks and sets the flag with a delay of 0.6, attacks again and
  // moves the index to 1 with a delay of 1, then weapon 1 attacks once, as the flag is still set,
  // and the turn ends after 1.6.
  const Case cases[] = {
      {"two weapons, one attacks twice", 2, true,
       {{0, S::DefendStickAttack, 0.6f}, {0, S::DefendStickAttack, 1.0f}, {1, S::InNewStep, 1.6f}}},
      {"two weapons, once each", 2, false, {{0, S::DefendStickAttack, 1.0f}, {1, S::InNewStep, 1.6f}}},
      {"one weapon twice", 1, true, {{0, S::DefendStickAttack, 0.6f}, {0, S::InNewStep, 1.6f}}},
      {"no weapon", 0, true, {{-1, S::InNewStep, 0.6f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touchHost->DefenderWeapons = c.weapons;
    ability->Defend_StickAttackTwice = c.twice;
    // The index and the flag carry over from visit to visit, so each case has to start them
    // afresh.
    board->DefenderStickIndex = 0;
    board->DefenderStickAttackTwiceFlag = false;
    board->GotoState(S::DefendStickAttack, 0);
    for (std::size_t i = 0; i < c.visits.size(); ++i) {
      SCOPED_TRACE(i);
      log->Clear();
      // The handler is called by hand, so this makes sure the visit before really asked for
      // another attack.
      ASSERT_EQ(board->ActionState(), S::DefendStickAttack);
      board->DoState_DefenderStickAttack();
      const auto& [weapon, state, delay] = c.visits[i];
      const std::vector<std::string> attacked =
          weapon < 0 ? std::vector<std::string>{}
                     : std::vector<std::string>{"DefenderStickAttack(" + std::to_string(weapon) + ")"};
      EXPECT_EQ(log->Calls, attacked);
      EXPECT_EQ(board->ActionState(), state);
      // The delay of 1 between two different weapons comes from Duration_DefendStickAttack.
      EXPECT_FLOAT_EQ(board->ActionStateTimer(), delay);
    }
  }
  ability->Defend_StickAttackTwice = false;
}

TEST_F(TouchTest, StickPopScoreMultipliesItsFactorsInOrder) {
  config->StickCountTimes = 0.25f;
  config->RoundStickPopTimes = 0.5f;
  config->PowerTimes = 0.1f;
  config->RainbowTimes = 0.3f;
  struct Case {
    const char* name;
    std::int32_t totalCombo, stickPops, popCount, power, rainbow;
    float rate, multiplier;
    GameResults result;
  };
  // Every factor: 10 * 2 * 1.5 * 1.5 * 1.3 * 1.3 * 1.1 * 1.3 is about 108.75. After the level is
  // cleared: 10 * 1.5 * 1.25 * 2 * 1 * 1.6 * 0.7 = 42, doubled to 84, and the multiplier of 5
  // stays out.
  const Case cases[] = {
      {"a plain pop of three", 0, 0, 3, 0, 0, 1.5f, 2, GameResults::None},
      {"every factor", 2, 1, 5, 3, 1, 1.1f, 1.3f, GameResults::None},
      {"after the level is cleared", 1, 2, 4, 0, 2, 0.7f, 5, GameResults::LevelClear},
      {"after a win nothing scales it", 1, 2, 4, 1, 0, 0.7f, 5, GameResults::Win},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->Score = 0;
    board->TotalCombo = c.totalCombo;
    board->StatsRound.StickPopTimes = c.stickPops;
    // Starts away from the round's count, so that a mix-up of the two counters would show.
    board->StatsLevel.StickPopTimes = 7;
    board->StatsRound.Combo = 0;
    ability->Attack_ScoreRate = c.rate;
    ability->ScoreMultiplier = c.multiplier;
    board->SetGameResult(c.result);
    // Single precision, multiplied left to right; the pops of the round before this one.
    float want = 10.0f;
    want = want * (1.0f + 0.5f * static_cast<float>(c.totalCombo));
    want = want * (1.0f + 0.25f * static_cast<float>(c.popCount - 3));
    want = want * (1.0f + 0.5f * static_cast<float>(c.stickPops));
    want = want * (1.0f + 0.1f * static_cast<float>(c.power));
    want = want * (1.0f + 0.3f * static_cast<float>(c.rainbow));
    want = want * c.rate;
    // The 2 is the BonusTimes from SetUp.
    if (c.result == GameResults::LevelClear) want = want * 2.0f;
    if (c.result == GameResults::None) want = want * c.multiplier;
    board->HandleStickPopScore(c.popCount, c.power, c.rainbow);
    // Compared exactly and not nearly. Float products depend on the order of the factors, so a
    // reordered formula may fail here although its result looks the same.
    EXPECT_EQ(board->Score, want);
    // The count goes up by one per pop, not by the number of pieces.
    EXPECT_EQ(board->StatsRound.StickPopTimes, c.stickPops + 1);
    EXPECT_EQ(board->StatsLevel.StickPopTimes, 8);
    EXPECT_EQ(board->TotalCombo, c.totalCombo + 1);
  }
  // Puts the result, rate, multiplier, combo and round count back to neutral, so that all factors
  // are 1 and only the base score is left.
  board->SetGameResult(GameResults::None);
  ability->Attack_ScoreRate = 1;
  ability->ScoreMultiplier = 1;
  board->Score = 0;
  board->TotalCombo = 0;
  board->StatsRound.StickPopTimes = 0;
  board->HandleStickPopScore(3, 0, 0);
  EXPECT_EQ(board->Score, 10.0f) << "a pop of three with nothing else scores the base score";
}

TEST_F(TouchTest, SkillPopsOnTheStickAndReductionsScore) {
  struct Case {
    const char* name;
    std::int32_t popCount, combo;
    float expected;
  };
  // Combo 2 gives 10 * (1 + 0.5 * 2) = 20, with six pieces popped or one. Combo 9 would give a
  // factor of 5.5, which is held at 3 and scores 30.
  const Case cases[] = {
      {"nothing popped", 0, 2, 0},
      {"combo 2, the count does not enter", 6, 2, 20},
      {"capped", 1, 9, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->Score = 0;
    board->StatsRound.Combo = c.combo;
    board->HandleSkillPopScoreOnStick(c.popCount);
    EXPECT_FLOAT_EQ(board->Score, c.expected);
  }
  log->Clear();
  board->Score = 50;
  // 50 - 30 leaves 20, and the second loss of 30 stops at 0. The number shown is the full -30 both
  // times, even where less was left to lose.
  board->HandleStickReduceScore(30);
  EXPECT_FLOAT_EQ(board->Score, 20);
  board->HandleStickReduceScore(30);
  EXPECT_FLOAT_EQ(board->Score, 0) << "never below zero";
  EXPECT_EQ(log->Count("ShowScoreReduce(-30)"), 2u);
}

TEST_F(TouchTest, BlockingTestsSteerTheStick) {
  struct Case {
    const char *up, *main, *down;
    bool up_ok, pan_ok, blockUp, interactionBlocked;
    const char* shaken;  // the piece that shows the refusal of the upward test
  };
  // Bar with Post shows the order: the upward test shakes Post, since Main is asked before Up,
  // while the interaction test looks only at the Up layer and shakes Bar. Wall blocks from the
  // Down layer both upwards and sideways.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true, true, false, false, nullptr},
      {nullptr, "Plum", nullptr, true, true, false, false, nullptr},
      {nullptr, "Post", "Moss", false, true, true, false, "Post"},
      {"Bar", "Plum", nullptr, false, true, true, true, "Bar"},
      {"Bar", "Post", nullptr, false, true, true, true, "Post"},
      {nullptr, "Plum", "Wall", false, false, true, false, "Wall"},
      {nullptr, "Fence", "Moss", true, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    ClearBoard();
    PutCell(6, 2, c.up, c.main, c.down);
    SCOPED_TRACE(CellOf(6, 2));
    log->Clear();
    // Asked without the effect first, so the answer must be the same while nothing is logged.
    EXPECT_EQ(board->TestBlockingStickUp(6, 2, false), c.up_ok);
    EXPECT_TRUE(log->Calls.empty()) << "no effect asked";
    EXPECT_EQ(board->TestBlockingStickUp(6, 2, true), c.up_ok);
    EXPECT_EQ(log->Count("WrongMoveShake("), c.shaken ? 1u : 0u);
    if (c.shaken) {
      EXPECT_EQ(log->Count(std::string("WrongMoveShake(") + c.shaken + "@6:2,0.2,0.5)"), 1u);
    }
    log->Clear();
    // A refusal to the side has its own effect and does not use the shake.
    EXPECT_EQ(board->TestBlockingStickPan(6, 2, true), c.pan_ok);
    EXPECT_EQ(log->Count("ShowSideBlocking("), c.pan_ok ? 0u : 1u);
    // In every row the opposite of the upward answer, as both read the same flag.
    EXPECT_EQ(board->GetBlockStickUp(6, 2), c.blockUp);
    log->Clear();
    EXPECT_EQ(board->GetInteractionBlocked(6, 2, true), c.interactionBlocked);
    // Bar is the only blocking Up piece in the table, so it is the only one that may shake here.
    EXPECT_EQ(log->Count("WrongMoveShake(Bar"), c.interactionBlocked ? 1u : 0u);
  }
}

TEST_F(TouchTest, ABareBoardSkipsEveryHostCall) {
  // Takes away every helper the touch code may call, so that any call without a null check would
  // crash this test.
  board->TouchHost = nullptr;
  board->StickStepHost = nullptr;
  board->Effects = nullptr;
  board->Sides = nullptr;
  board->PieceActions = nullptr;
  // Turns on the one ability that needs PieceActions, which is gone.
  ability->Attack_AdditionalStickTouchPower = 1;
  Put("Puff", 3, 3);
  // The answer still says that the step ended, although there is no step host to tell.
  EXPECT_EQ(board->StickTouch(3, 3, false, false), StickTouchState::TouchFinishStep);
  board->OnStickOverflow();
  // Without a host there is no automation to wait for, so the undo always goes through.
  board->PerformUndo();
  EXPECT_EQ(board->ActionState(), BoardActionStates::Undo);
  board->GotoState(BoardActionStates::DefendStickAttack, 0);
  // With no host the weapon count is 0, and the turn passes on at once.
  board->DoState_DefenderStickAttack();
  EXPECT_EQ(board->ActionState(), BoardActionStates::InNewStep);
  Put("Post", 1, 1);
  // The refusal is answered in full; only the shake is left out.
  EXPECT_FALSE(board->TestBlockingStickUp(1, 1, true));
  ability->Attack_AdditionalStickTouchPower = 0;
}

}  // namespace
}  // namespace Vavovi::Game::Testing
