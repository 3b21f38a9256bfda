// The stick on screen and the touch input, on a headless battle: the board,
// its turn machine and the sample rules of testing/board's harness, with the
// stick component as the board's main stick, played by scripted pointer
// events through the engine's input.
#include "game/view/stick/stick_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/board/stick_actions.h"
#include "game/board/tile_logic.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/rules/game_config_info.h"
#include "game/board/game_play_ability.h"
#include "game/pieces/stick_hints.h"
#include "game/view/stick/stick_board_view.h"
#include "game/view/stick/stick_step_host.h"
#include "game/view/stick/stick_view_components.h"
#include "model/battle/replay_records.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/touch_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

// The scale and origin place local x = 0 at pixel 100 and local y = 0 at pixel 600, with 40 pixels
// to a unit. Cell and GetMousePosition both use them, one as the inverse of the other, so a
// changed value keeps the two in agreement.
constexpr float PixelsPerUnit = 40;
constexpr float OriginX = 100;
constexpr float OriginY = 600;

// The board view as the stick sees it: the harness's board, a pointer that
// maps screen pixels linearly onto the board's local units, and recorded
// head-up display and window answers.
class StickTestBoardView final : public Engine::ComponentBase<StickTestBoardView>, public IStickBoardView {
public:
  std::string_view TypeName() const override { return "StickTestBoardView"; }
  DudodBoard* Main = nullptr;
  std::shared_ptr<StickHintCollection> Hints;
  // HitStickInitIndicator gives this answer whatever point it is asked about, so while it is set a
  // tap at any place counts as a hit on the indicator.
  bool IndicatorHit = false;
  std::int32_t AssistWindows = 0;
  // The texts are kept in order, but the cases compare only how many there are, so a reworded
  // notice breaks no test.
  std::vector<std::string> Notices;
  // A pointer held at a local point, for calls outside the frame's input.
  std::optional<Engine::Vector2> PointerLocal;

  DudodBoard* BoardMain() override { return Main; }
  // A set PointerLocal wins over the engine's pointer. Without one, pixel (200, 340) becomes ((200
  // - 100) / 40, (340 - 600) / 40) = (2.5, -6.5), the middle of column 2, row 7.
  Engine::Vector2 GetMousePosition(bool) override {
    if (PointerLocal) return *PointerLocal;
    const Engine::Vector2 p = GetWorld().GetInput().PointerPosition();
    return {(p.x - OriginX) / PixelsPerUnit, (p.y - OriginY) / PixelsPerUnit};
  }
  StickHintCollection* StickHints() override { return Hints.get(); }
  bool HitStickInitIndicator(float, float) override { return IndicatorHit; }
  void ShowSmallNotifyText(std::string_view text) override { Notices.emplace_back(text); }
  // Only layer 0 reports the windows a test sets; a question about any other layer gets 0, so a
  // check of the wrong layer would make the assist window case fail.
  std::int32_t GetWindowCount(std::int32_t layer) override { return layer == 0 ? AssistWindows : 0; }
};

// The screen point of a cell's middle (row v spans local y from -v to -v + 1).
Engine::Vector2 Cell(float u, float v) {
  // The half unit keeps the point away from cell edges, where rounding could pick the neighbour.
  // Cell(2, 7) gives 100 + 2.5 * 40 = 200 and 600 - 6.5 * 40 = 340. Values off the grid, such as
  // Cell(-2, 10), are allowed and used.
  return {OriginX + (u + 0.5f) * PixelsPerUnit, OriginY + (-v + 0.5f) * PixelsPerUnit};
}

// Each step becomes "action(u,v) " with a space after it, the last one too. Expected texts must
// therefore end in a space, and a test can append them to an earlier result. A board without a
// record gives an empty text, the same as a record without steps.
std::string StepsOf(const DudodBoard& board) {
  std::string out;
  const auto record = board.GetRecordInfo();
  if (!record) return out;
  for (const auto& step : record->Steps) {
    char text[48];
    std::snprintf(text, sizeof text, "%d(%d,%d) ", step->Action, step->U, step->V);
    out += text;
  }
  return out;
}

// Counts the clicks a click-interaction piece receives.
class ClickCounter final : public DudodPieceLogic {
public:
  // Counts for one piece only: the logic is added to a single piece and goes with it, so a count
  // must be read before the battle is torn down.
  int Clicks = 0;
  void OnClickInteraction(DudodBoard&) override { ++Clicks; }
};

// Each test gets its own battle, world and stick. Some tests call TearDown and SetUp again in
// their body to restart with other settings or for each case of a table, so the pair must work any
// number of times in one test.
class StickTouchTest : public ::testing::Test {
protected:
  // The rules and the matcher must be in place before the battle is made, and the battle must be
  // idle before the stick joins it. An ASSERT that fails here leaves the later members null, which
  // TearDown allows for.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
    if (draggableFood) {
      // The same level on food the player may drag.
      level = std::make_shared<Infos::LevelInfo>(*level);
      // The pieces are cleared on the copy, not on the record the level manager handed out, so
      // later tests still get the plain level.
      level->Pieces.clear();
      for (const char* key : {"Move_A", "Move_B", "Move_C", "Move_D"}) {
        auto setup = std::make_shared<Infos::PieceSetup>();
        setup->Piece = key;
        level->Pieces.push_back(setup);
      }
    }
    battle = std::make_unique<BattleHarness>(*level, 77, 10, 1e9f);
    // Swaps of plain pieces are open to the player, as the swap ability opens them.
    if (draggableFood) GamePlays::Ability()->Attack_SwapPieceAllArea = true;
    ASSERT_TRUE(battle->RunUntilIdle());
    // The world belongs to the battle's view log. This pointer and the objects made from it are
    // good only until the battle is reset.
    world = &battle->View->Log->World();
    // The harness's board view update was made first, so it runs before
    // the stick in every frame, as the parent board view's does.
    boardObject = world->CreateObject("Board");
    boardView = boardObject->AddComponent<StickTestBoardView>();
    boardView->Main = battle->Board.get();
    boardView->Hints = std::make_shared<StickHintCollection>(battle->Board.get(), nullptr);
    stickObject = world->CreateObject("Stick", boardObject);
    stick = stickObject->AddComponent<StickComponent>();
    battle->Board->SetStickMain(stick->StickMain());
    // The stick starts hidden; the board then sets its stick up.
    Frames(1);
    EXPECT_FLOAT_EQ(stickObject->GetTransform().LocalPosition().y, -15.0f);
    // This follows the first frame on purpose: the stick's start has by then put it at the hidden
    // height -15, and the set-up brings it to rest at -9.5. Most tests begin from that height.
    stick->StickMain()->Initialize();
    stick->StickMain()->SetupStick(nullptr, nullptr, false, nullptr);
    // Seven leaves room for the most pieces a test takes, four, so a stick is full only where a
    // test lowers this number itself.
    stick->StickMain()->StickSize = 7;
    Frames(1);
  }
  // The skill panel flag, the time scale and the profession cache are global and outlive the
  // battle, so they are put back here; a value left by one case would change the touches of the
  // next.
  void TearDown() override {
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.IsMySkillPanelOpened", false);
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    Model::ProfessionInfo::CreateCache(std::vector<std::shared_ptr<Model::ProfessionInfo>>{});
    // Both checks are needed: a test that destroyed the stick sets the pointer to null, and SetUp
    // may have stopped before making the objects. The stick goes before its parent.
    if (stickObject && !stickObject->IsDestroyed()) world->Destroy(stickObject);
    if (boardObject && !boardObject->IsDestroyed()) world->Destroy(boardObject);
    // A frame frees what was destroyed: the stick's pieces hold the views'
    // log, which owns the world that keeps the destroyed stick until then.
    if (battle) Frames(1);
    stickObject = boardObject = nullptr;
    battle.reset();
    // SetUp registers the matcher anew each time, so the registration must be taken back here or
    // repeated set-ups would add to it.
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) battle->RunFrame();
  }
  // Frames until the board rests for the player and the stick stands still.
  void Settle() {
    // The check comes before the frame, so a settled board costs no frame. It also works right
    // after a tap, because the release frame already leaves the automation working. After 3000
    // frames, 50 seconds of play, it reports a failure but lets the test go on.
    for (int i = 0; i < 3000; ++i) {
      if (!stick->Automation().IsWorking() && battle->Board->IsInIdleState()) return;
      battle->RunFrame();
    }
    ADD_FAILURE() << "the board never rests";
  }
  // A press at `from`, held `frames` frames (moving to `to` on the way when
  // given), released where the pointer is then.
  void Press(Engine::Vector2 from, int frames, std::optional<Engine::Vector2> to = std::nullopt) {
    // The first frame sees the press at `from`; the pointer moves to `to` only from the second
    // frame, so `frames` must be at least 2 for a drag. At 1/60 s a frame, 5 frames are about 0.08
    // s, a quick release, and 30 are 0.5 s, past the 0.3 s limit.
    Engine::Input& input = world->GetInput();
    input.MovePointer(from);
    input.PressPointer(from);
    Frames(1);
    for (int i = 1; i < frames; ++i) {
      if (to) input.MovePointer(*to);
      Frames(1);
    }
    input.ReleasePointer();
    Frames(1);
  }
  // A tap takes two frames, one pressed and one for the release. It does not wait for what it
  // started; tests that need the result call Settle, and others leave it out to touch a board that
  // is still busy.
  void Tap(Engine::Vector2 at) { Press(at, 1); }
  void Replace(BoardLayer& layer, std::int32_t u, std::int32_t v, const char* key) {
    // The old piece is taken out of the cell before the new one is put in. Its handle is dropped,
    // so a test that needs the old piece must hold it beforehand.
    layer.PickPiece(u, v);
    layer.SetPiece(u, v, battle->Board->CreatePiece(key), false, Engine::Ease::Linear, 0, 0, false, nullptr);
  }
  // The new cache replaces the whole profession table with one neutral entry that carries the
  // touch ability at value 1. TearDown empties it again, so a case calls this after its SetUp.
  void GiveStickTouch() {
    auto entry = std::make_shared<Model::ProfessionAbilityInfo>();
    entry->Ability = Model::CharacterAbilities::StickTouch;
    entry->Value = 1;
    auto info = std::make_shared<Model::ProfessionInfo>();
    info->Profession = Model::CardProfession::Neutral;
    info->Abilities = {entry};
    Model::ProfessionInfo::CreateCache({info});
  }
  void AddTouchHint() {
    StickTouchHint hint;
    // No case taps this cell: the release rules need a touch hint to be there and the taps go
    // elsewhere.
    hint.Position = Int2{3, 3};
    boardView->Hints->TouchHints.push_back(hint);
  }

  // Only SetUp reads this, and it has already run when a test body starts. A test that wants it
  // must call TearDown, set it and call SetUp again.
  bool draggableFood = false;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<BattleHarness> battle;
  // This pointer and the four below borrow from the battle's world and own nothing. A test that
  // destroys the stick must also clear stickObject, since TearDown would otherwise ask a freed
  // object whether it is destroyed.
  Engine::World* world = nullptr;
  Engine::SceneObject* boardObject = nullptr;
  StickTestBoardView* boardView = nullptr;
  Engine::SceneObject* stickObject = nullptr;
  StickComponent* stick = nullptr;
};

// Rest is at -9.5, the middle of row 10 (which spans -10 to -9), and hidden is at -15. The table
// then runs frames without a touch, which shows the correction the stick makes by itself.
TEST_F(StickTouchTest, TheStickRestsHidesAndStartsAtTheBoardsHeightsAndDropsWhenBelowRest) {
  EXPECT_FLOAT_EQ(stick->GetStickInitialY(), -9.5f);
  EXPECT_FLOAT_EQ(stick->GetStickInvisibleY(), -15.0f);
  EXPECT_FLOAT_EQ(stick->GetStickStartX(), 4.0f);
  // The model's set-up placed it at rest, in row 10, column 4: inside the action area.
  EXPECT_EQ(stick->GetStickU(), 4);
  EXPECT_EQ(stick->GetStickV(), 10);
  EXPECT_TRUE(stick->IsInActionArea(stick->GetStickU(), stick->GetStickV()));

  struct Case {
    const char* name;
    float startY;
    std::vector<float> afterFrames;
  };
  const Case cases[] = {
      {"above the rest height it snaps down at once", -7.25f, {-9.5f, -9.5f}},
      {"at the rest height it stays", -9.5f, {-9.5f, -9.5f}},
      {"below it drops by the back speed each frame", -10.0f, {-10.1f, -10.2f, -10.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same stick, and each sets its start height, so what the case before left
    // behind does not matter.
    stick->UpdateLocalPosition(4, c.startY);
    float expected = c.startY;
    for (float y : c.afterFrames) {
      Frames(1);
      // Worked out in float, as the frame does it.
      expected = expected >= -9.5f ? -9.5f : std::min(-9.5f, expected - 0.1f);
      // The table's rounded number is compared with tolerance, but the stick's height must equal
      // the stepped value exactly. From -10.0 the steps are -10.1, -10.2 and -10.3; adding them up
      // in another way could differ in the last bit.
      EXPECT_FLOAT_EQ(expected, y);
      EXPECT_EQ(stickObject->GetTransform().LocalPosition().y, expected);
    }
    EXPECT_EQ(stick->LastV(), battle->Board->LayerMain().GetV(expected));
  }
}

// A board that starts before its stick sets the stick up first: the stick's
// own start leaves it at rest, where the first pierce starts from.
TEST_F(StickTouchTest, AStickSetUpBeforeItStartsStaysAtRest) {
  // This second stick never becomes the board's main stick. It is set up before any frame has run
  // it, so its own start comes after the set-up, the reverse of the order in SetUp.
  Engine::SceneObject* second = world->CreateObject("SecondStick", boardObject);
  StickComponent* early = second->AddComponent<StickComponent>();
  early->StickMain()->Initialize();
  early->StickMain()->SetupStick(nullptr, nullptr, false, nullptr);
  // A stick that its start had pushed below rest would keep dropping 0.1 a frame and could not
  // return, so thirty frames make a wrong start height plain.
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_FLOAT_EQ(second->GetTransform().LocalPosition().y, early->GetStickInitialY());
  // TearDown knows only the fixture's own stick, so the extra one is destroyed here and a frame is
  // run to free it.
  world->Destroy(second);
  Frames(1);
}

// The area is rows 9 to 11 in columns 2 to 5. Row 8, directly under the board's last row 7, is
// outside it, as are row 12 and the two columns at either side.
TEST_F(StickTouchTest, TheActionAreaIsThreeRowsBelowTheBoardWithoutTheOuterColumns) {
  struct Case {
    std::int32_t u, v;
    bool in;
  };
  const Case cases[] = {{2, 9, true},   {5, 9, true},   {4, 10, true}, {3, 11, true}, {2, 8, false},
                        {4, 12, false}, {0, 10, false}, {1, 10, false}, {6, 10, false}, {7, 10, false},
                        {4, 7, false}};
  for (const Case& c : cases) EXPECT_EQ(stick->IsInActionArea(c.u, c.v), c.in) << c.u << "," << c.v;
}

// Offsets other than the defaults show that both enter the layout. Piece i sits at y = 1.5 - 0.8 *
// i, so the fourth is at 1.5 - 2.4 = -0.9, and each new piece moves the older ones one place down.
TEST_F(StickTouchTest, PiecesAreLaidOutTipFirst) {
  stick->PieceOffsetX = 0.25f;
  stick->PieceOffsetY = 1.5f;
  std::vector<PiecePtr> taken;
  for (std::int32_t u : {0, 1, 2, 3}) {
    // The piece is held before the tap, because afterwards its cell no longer contains it.
    taken.push_back(battle->Board->LayerMain().GetPiece(u, 7)->shared_from_this());
    Tap(Cell(static_cast<float>(u), 7));
    Settle();
  }
  ASSERT_EQ(stick->StickMain()->PieceCount(), 4);
  // Laying out without a tween puts the pieces in place at once, so their positions can be read
  // without running frames.
  stick->UpdatePiecesPosition(false);
  for (std::int32_t i = 0; i < 4; ++i) {
    const PiecePtr piece = stick->StickMain()->GetPieceAt(i);
    const Engine::Vector3 at = piece->PieceView->GetLocalPosition();
    EXPECT_EQ(at.x, 0.25f) << i;
    EXPECT_EQ(at.y, 1.5f - 0.8f * static_cast<float>(i)) << i;
    EXPECT_EQ(at.z, -3.0f) << i;
  }
  // Index 0 is the piece taken last: the one of column 3.
  EXPECT_EQ(stick->StickMain()->GetPieceAt(0), taken[3]);
  EXPECT_EQ(stick->StickMain()->GetPieceAt(3), taken[0]);
  EXPECT_FLOAT_EQ(stick->StickMain()->GetPieceAt(3)->PieceView->GetLocalPosition().y, 1.5f - 2.4f);
}


// The release rules and the touch's edge cases: each case prepares the
// board, plays its pointer script, and expects the steps it recorded, the
// small notices shown and the skill window's uses.
TEST_F(StickTouchTest, ReleaseRulesAndEdgeCases) {
  // The middle of the action area, local point (4.5, -9.5). Cases that must miss the area use
  // other cells.
  const Engine::Vector2 area = Cell(4, 10);
  // Settling after the tap makes each pierce complete before the next touch. Two taps in a row
  // without it would test the queue instead.
  const auto pierce = [this](float u) {
    Tap(Cell(u, 7));
    Settle();
  };
  // The steps are in StepsOf's form. Action 0 is a pierce with its cell, 1 a pop that leaves the
  // step open and 24 a pop that finishes it; the last two carry (0,0). An empty text means the
  // script must record nothing.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> play;
    const char* steps;
    std::size_t notices = 0;
    int skillUses = 0;
    // What else the case shows, after its steps.
    std::function<void()> expect = nullptr;
  };
  // `button` fills these two anew for each case that uses it. After a case's battle is torn down,
  // `clicks` points at a freed logic, so only cases that ran `button` may read it.
  ClickCounter* clicks = nullptr;
  std::shared_ptr<FakeTouchHost> touch;
  const auto button = [&] {
    Replace(battle->Board->LayerMain(), 2, 7, "Move_Button");
    clicks = battle->Board->LayerMain().GetPiece(2, 7)->AddLogic<ClickCounter>();
    touch = std::make_shared<FakeTouchHost>();
    battle->Board->TouchHost = touch;
  };
  const auto cover = [&] {
    // The cover lies on the upper layer over the same cell (2, 7), so the Main piece stays in
    // place and only the way to it is blocked.
    battle->Board->LayerUp().SetPiece(2, 7, battle->Board->CreatePiece("Move_UpBlock"), false, Engine::Ease::Linear,
                                      0, 0, false, nullptr);
  };
  const std::vector<Case> cases = {
      {"a press held two seconds on a cell still pierces it", [] {}, [&] { Press(Cell(2, 7), 120); }, "0(2,7) "},
      {"a release after the drag registered another cell does not pierce", [] {},
       [&] { Press(Cell(2, 7), 5, Cell(3, 7)); }, ""},
      {"a quick action-area tap with nothing taken, a free stick and no pop yet does nothing", [] {},
       [&] { Tap(area); }, ""},
      {"the same tap after one pierce pops and finishes the step", [&] { pierce(2); }, [&] { Tap(area); },
       "24(0,0) "},
      {"a press in the action area held past 0.3 s does nothing", [&] { pierce(2); }, [&] { Press(area, 30); },
       ""},
      {"a board press dragged off the grid pops when released quickly in the action area", [&] { pierce(2); },
       [&] { Press(Cell(4, 7), 5, area); }, "24(0,0) "},
      {"the same drag released after 0.3 s does nothing", [&] { pierce(2); },
       [&] { Press(Cell(4, 7), 30, area); }, ""},
      {"with touch hints and the touch ability the first tap only shows the notice, the second finishes",
       [&] {
         GiveStickTouch();
         AddTouchHint();
         pierce(2);
       },
       [&] {
         // The first tap adds the one notice and no step; the second, with nothing between them,
         // records 24(0,0).
         Tap(area);
         Tap(area);
       },
       "24(0,0) ", 1},
      {"a board tap between two action-area taps re-arms the notice",
       [&] {
         GiveStickTouch();
         AddTouchHint();
         pierce(2);
       },
       [&] {
         // The pierce between the taps makes the next area tap a first one again: two notices, and
         // the pierce at (3, 7) is the only step.
         Tap(area);
         pierce(3);
         Tap(area);
       },
       "0(3,7) ", 2},
      {"a quick tap while the automation still moves queues a pop after the queued pierce", [] {},
       [&] {
         // There is no Settle between the taps, and that is the point: the second arrives while
         // the stick is on its way and queues action 1. After a settled pierce the same tap would
         // record 24.
         Tap(Cell(2, 5));
         Tap(area);
         Settle();
       },
       "0(2,5) 1(0,0) "},
      {"taps in the outer columns below the board or four rows below are not in the action area",
       [&] { pierce(2); },
       [&] {
         // `prepare` has put a piece on the stick, so a tap wrongly taken as inside the area would
         // record a pop. On an empty stick the case would prove nothing.
         for (const auto& at : {Cell(0, 10), Cell(1, 9), Cell(6, 11), Cell(7, 10), Cell(4, 12), Cell(4, 8)}) Tap(at);
       },
       ""},
      {"a tap on the shown hint indicator plays the best hint and never pierces the cell below it",
       [&] {
         // The hint's cell (5, 7) differs from the tapped cell (2, 7), so the recorded step tells
         // which of the two was played.
         boardView->IndicatorHit = true;
         StickFoodHint hint;
         hint.Positions.emplace_back(5, 7, false);
         boardView->Hints->FoodHints.push_back(hint);
       },
       [&] {
         Tap(Cell(2, 7));
         Settle();
       },
       "0(5,7) "},
      {"a board tap while the own skill window is open uses that window and pierces nothing",
       [] { Vessa::Rez::RezTree::Global()->SetData("GameSystem.IsMySkillPanelOpened", true); },
       [&] { Tap(Cell(2, 7)); }, "", 0, 1},
      {"the tutorial gate swallows a tap outside its cells and takes its own cell",
       [&] { battle->Board->SetTutorialPositions({Int2{5, 7}}); },
       [&] {
         // The first tap leaves no step. The tap on (5, 7) is taken and uses the gate up, so the
         // same tap on (2, 7) then pierces.
         Tap(Cell(2, 7));
         Settle();
         Tap(Cell(5, 7));
         Settle();
         Tap(Cell(2, 7));
         Settle();
       },
       "0(5,7) 0(2,7) "},
      {"a tap on a click-interaction piece clicks it and pierces nothing", button,
       [&] {
         Tap(Cell(2, 7));
         Settle();
       },
       "", 0, 0,
       [&] {
         // The shake count of zero shows that the click was accepted, not refused as a wrong move.
         EXPECT_EQ(clicks->Clicks, 1);
         EXPECT_EQ(touch->Log->Count("WrongMoveShake"), 0u);
       }},
      {"a cover over a click-interaction piece shakes it and the piece is not clicked",
       [&] {
         button();
         cover();
       },
       [&] {
         Tap(Cell(2, 7));
         Settle();
       },
       "", 0, 0,
       [&] {
         EXPECT_EQ(clicks->Clicks, 0);
         EXPECT_EQ(touch->Log->Count("WrongMoveShake"), 1u);
       }},
      {"a cover that blocks the stick refuses the pierce",
       [&] { battle->Board->LayerUp().SetPiece(2, 7, battle->Board->CreatePiece("Move_UpBlock"), false,
                                              Engine::Ease::Linear, 0, 0, false, nullptr); },
       [&] {
         Tap(Cell(2, 7));
         Settle();
       },
       ""},
      {"a board tap while the board is not idle (the finished step still runs) pierces nothing",
       [&] { pierce(2); },
       [&] {
         // The tap finishes the step and the board is busy with it. The ASSERT confirms this
         // before the second tap, since on an idle board that tap would pierce. It leaves only
         // this lambda; the loop's checks still run.
         Tap(area);
         ASSERT_NE(battle->Board->ActionState(), BoardActionStates::Idle);
         Tap(Cell(3, 7));
         Settle();
       },
       "24(0,0) "},
      {"a board tap with the stick disabled pierces nothing",
       [&] { stick->StickMain()->StickEnabled = false; },
       [&] {
         Tap(Cell(2, 7));
         Settle();
       },
       ""},
      {"an action-area tap with the stick disabled does nothing",
       [&] {
         // The pierce must come first, because a disabled stick takes nothing and the tap would
         // then find an empty stick anyway.
         pierce(2);
         stick->StickMain()->StickEnabled = false;
       },
       [&] { Tap(area); }, ""},
      {"a quick action-area tap with a match on the stick pops the match without finishing the step",
       [&] {
         // Left for the player's tap rather than popped as it forms.
         stick->StickMain()->AutoMatchPop = false;
         // Three equal pieces in a row on the stick form the match. The ASSERT after the pierces
         // confirms it is still there, so the tap has something to pop; the record is then 1, not
         // 24.
         for (std::int32_t u : {2, 3, 4}) Replace(battle->Board->LayerMain(), u, 7, "Apple");
         for (float u : {2.0f, 3.0f, 4.0f}) pierce(u);
         ASSERT_TRUE(stick->StickMain()->Match(false));
       },
       [&] { Tap(area); }, "1(0,0) "},
      {"a press in the action area held past 0.3 s while the automation moves still queues a pop", [] {},
       [&] {
         Tap(Cell(2, 2));
         Engine::Input& input = world->GetInput();
         input.MovePointer(area);
         input.PressPointer(area);
         // Nineteen frames are about 0.317 s, just past the 0.3 s limit. The target in row 2 is
         // far enough away that the stick is still moving then, which the ASSERT checks; a nearer
         // cell could end the trip too early.
         Frames(19);
         ASSERT_TRUE(stick->Automation().IsWorking()) << "still on its way at the release";
         input.ReleasePointer();
         Frames(1);
         Settle();
       },
       "0(2,2) 1(0,0) "},
      {"the focus on the pressed piece is hidden at the end of the release that queued its pierce", [] {},
       [&] {
         Engine::Input& input = world->GetInput();
         input.MovePointer(Cell(4, 7));
         input.PressPointer(Cell(4, 7));
         // The finger must rest for some frames so that the focus is there to be hidden. One
         // release frame then has to do both: queue the pierce and clear the focus, before the
         // stick reaches the piece.
         Frames(3);
         ASSERT_NE(stick->FocusPiece(), nullptr) << "the finger's piece shows its focus";
         input.ReleasePointer();
         Frames(1);
         EXPECT_TRUE(stick->Automation().IsWorking()) << "the release queued the pierce";
         EXPECT_EQ(stick->FocusPiece(), nullptr);
         Settle();
       },
       "0(4,7) "},
      {"a full stick ignores board taps",
       [&] {
         pierce(2);
         // Lowering the size to the one piece already taken makes the stick full without more
         // pierces.
         stick->StickMain()->StickSize = 1;
       },
       [&] {
         Tap(Cell(3, 7));
         Settle();
       },
       ""},
      {"a board tap with piercing disabled pierces nothing", [&] { battle->Board->Config.StickPierceDisabled = true; },
       [&] { Tap(Cell(2, 7)); }, ""},
      {"an action-area tap with stick pops disabled does nothing",
       [&] {
         pierce(2);
         battle->Board->Config.StickPopDisabled = true;
       },
       [&] { Tap(area); }, ""},
      {"an action-area tap under an open assist window does nothing",
       [&] {
         pierce(2);
         boardView->AssistWindows = 1;
       },
       [&] { Tap(area); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new battle, the first one too, which discards the fixture's own set-up.
    // The lambdas read the fixture's members when they run, so they act on the new objects.
    TearDown();
    SetUp();
    int uses = 0;
    // The listener sits on the global tree and writes to this round's `uses`. It is disposed at
    // the end of the round, before that variable is gone.
    const auto listener =
        Vessa::Rez::RezAction<>(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath("GameSystem.UseCurrentSkill"))
            .AddActionListener(Vessa::Callback<void()>([&uses] { ++uses; }));
    c.prepare();
    // Taken after `prepare`, so the pierces that set a case up are not counted among its steps.
    const std::string before = StepsOf(*battle->Board);
    c.play();
    Frames(2);
    const std::string after = StepsOf(*battle->Board);
    // The old steps must still stand at the front of the record. This also protects the substr
    // below, which throws when the text has become shorter than `before`.
    ASSERT_EQ(after.compare(0, before.size(), before), 0) << after;
    EXPECT_EQ(after.substr(before.size()), c.steps);
    EXPECT_EQ(boardView->Notices.size(), c.notices);
    EXPECT_EQ(uses, c.skillUses);
    if (c.expect) c.expect();
    listener->Dispose();
    battle->Board->TouchHost.reset();
  }
}

TEST_F(StickTouchTest, APieceDragUndoesTheStepsPiercesBeforeItIsRecordedAndTheLiftFinishesIt) {
  // The fixture was already set up with plain pieces, so it is made again with the flag on.
  TearDown();
  draggableFood = true;
  SetUp();
  // A food that goes on the stick, where the stick will take it.
  BoardLayer& main = battle->Board->LayerMain();
  main.PickPiece(5, 7);
  main.SetPiece(5, 7, battle->Board->CreatePiece("Apple"), false, Engine::Ease::Linear, 0, 0, false, nullptr);
  Tap(Cell(5, 7));
  Settle();
  ASSERT_EQ(stick->StickMain()->PieceCount(), 1);
  const std::string before = StepsOf(*battle->Board);
  // The press is on (2, 7) and the next two frames are on (3, 7), so the drag enters one neighbour
  // cell and is then lifted: 3 at the start cell, 4 at the cell entered, 5 for the lift.
  Press(Cell(2, 7), 3, Cell(3, 7));
  // The pierce at (5, 7) stays in the record although it is undone: the drag's steps follow
  // `before` and do not replace it. Only the board goes back, with the piece in its old cell and
  // the stick empty.
  EXPECT_EQ(StepsOf(*battle->Board), before + "3(2,7) 4(3,7) 5(0,0) ");
  EXPECT_EQ(stick->StickMain()->PieceCount(), 0) << "the step's pierce went back";
  EXPECT_EQ(main.GetPiece(5, 7)->TypeId(), "Apple");
}

// The scale goes 1, 2, 4 and then stays at 4. A value outside this row, such as 3, is neither
// doubled nor reset.
TEST_F(StickTouchTest, LevelClearTapsInTheActionAreaSpeedTheGameUpOnlyTwice) {
  auto& tree = Vessa::Rez::RezTree::Global();
  tree->SetData("GameSystem.TimeScale", 1.0f);
  battle->Board->SetGameResult(GameResults::LevelClear);
  Tap(Cell(4, 3));
  EXPECT_EQ(tree->GetData<float>("GameSystem.TimeScale"), 1.0f) << "a tap on the board is no speed-up";
  for (float expected : {2.0f, 4.0f, 4.0f}) {
    Tap(Cell(4, 10));
    EXPECT_EQ(tree->GetData<float>("GameSystem.TimeScale"), expected);
  }
  tree->SetData("GameSystem.TimeScale", 3.0f);
  Tap(Cell(4, 10));
  EXPECT_EQ(tree->GetData<float>("GameSystem.TimeScale"), 3.0f) << "any other value is left alone";
}

// Frames of 1/60 s, summed in float as the board's timer does, until `seconds`.
int FramesUntil(float seconds) {
  // The count comes from adding in float, not from seconds * 60, because the sum may pass the
  // limit a frame earlier or later than exact arithmetic says. The frame in which the sum first
  // reaches `seconds` is included.
  const float frame = static_cast<float>(1.0 / 60.0);
  float time = 0;
  int frames = 0;
  while (time < seconds) {
    time += frame;
    ++frames;
  }
  return frames;
}

// The stick's picture, recording the sprite index it is given.
class PictureDouble final : public Engine::ComponentBase<PictureDouble>, public IStickShape {
public:
  std::string_view TypeName() const override { return "PictureDouble"; }
  // -1 means that no index was given yet; the change test uses it to see that the picture is still
  // the old one when the out callback runs.
  std::int32_t Index = -1;
  void SetIndex(std::int32_t index) override { Index = index; }
};

// The callbacks read `frame` by reference, so each notes the frame it ran in. The in callback is
// expected at twice FramesUntil(0.5), not at FramesUntil(1), because the second timer sums from
// zero again and rounds on its own.
TEST_F(StickTouchTest, AnAnimatedChangeCallsOutAfterHalfASecondAndInAfterOneOnBoardTimers) {
  Engine::SceneObject* shape = world->CreateObject("Shape", stickObject);
  auto* picture = shape->AddComponent<PictureDouble>();
  stick->Shape = shape->GetRef();
  auto info = std::make_shared<Model::StickInfo>();
  info->ImageIndex = 2;
  int frame = 0, outAt = 0, inAt = 0, indexAtOut = 0;
  stick->SetupStick(info, true, [&] { outAt = frame; indexAtOut = picture->Index; }, [&] { inAt = frame; });
  EXPECT_TRUE(stick->HasPendingStickChange());
  EXPECT_GT(battle->Board->PopperCount(), 0u) << "the turn machine waits for the change";
  for (frame = 1; frame <= 120; ++frame) Frames(1);
  // The second timer is made inside the first one's pass and counts from the next.
  EXPECT_EQ(outAt, FramesUntil(0.5f));
  EXPECT_EQ(inAt, FramesUntil(0.5f) + FramesUntil(0.5f));
  EXPECT_FALSE(stick->HasPendingStickChange());
  EXPECT_FLOAT_EQ(stickObject->GetTransform().LocalPosition().y, -9.5f);
  EXPECT_EQ(indexAtOut, -1) << "the picture changes after the old stick has left";
  EXPECT_EQ(picture->Index, 2);
}

TEST_F(StickTouchTest, ASecondChangeCancelsTheFirstOnesCallbacks) {
  int firstOut = 0, firstIn = 0, secondOut = 0, secondIn = 0, hidden = 0;
  const auto info = std::make_shared<Model::StickInfo>();
  struct Case {
    const char* name;
    int framesBetween;
  };
  // Before the first out callback, and between its out and in callbacks. A
  // killed board timer is ticked once more by its queue: one killed a frame
  // before it is due would still fire.
  for (const Case& c : {Case{"before its out callback", 10}, Case{"a frame before its out callback", FramesUntil(0.5f) - 1},
                        Case{"before its in callback", 40}}) {
    SCOPED_TRACE(c.name);
    firstOut = firstIn = secondOut = secondIn = 0;
    stick->SetupStick(info, true, [&] { ++firstOut; }, [&] { ++firstIn; });
    Frames(c.framesBetween);
    // With 40 frames between the changes the first out callback has already run, so the later
    // check compares with this count, not with zero.
    const int outsSoFar = firstOut;
    stick->SetupStick(info, true, [&] { ++secondOut; }, [&] { ++secondIn; });
    // A change takes two waits of half a second, about 60 frames. 150 frames would also bring out
    // a late callback of the cancelled one.
    Frames(150);
    EXPECT_EQ(firstOut, outsSoFar);
    EXPECT_EQ(firstIn, 0);
    EXPECT_EQ(secondOut, 1);
    EXPECT_EQ(secondIn, 1);
  }
  // A hide cancels a change as well.
  stick->SetupStick(info, true, [&] { ++firstOut; }, [&] { ++firstIn; });
  firstOut = firstIn = 0;
  Frames(5);
  stick->StickMain()->DisableStick(true, [&] { ++hidden; });
  // Long enough for the hide's own half second and for both callbacks of the cancelled change, had
  // they survived.
  Frames(FramesUntil(0.5f) + 60);
  EXPECT_EQ(firstOut + firstIn, 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(stickObject->GetTransform().LocalPosition().y, -15.0f);
}

TEST_F(StickTouchTest, EndingTheStickMidChangeIsClean) {
  const auto info = std::make_shared<Model::StickInfo>();
  struct Case {
    const char* name;
    bool destroyInOutCallback;
  };
  for (const Case& c : {Case{"the stick unloaded mid-change", false}, Case{"an out callback destroys the stick", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    int outs = 0, ins = 0;
    stick->SetupStick(
        info, true,
        [&] {
          ++outs;
          // Here the stick is destroyed from inside its own timer's callback, so the code after
          // that call must not go on to use the stick or start the second timer.
          if (c.destroyInOutCallback) world->Destroy(stickObject);
        },
        [&] { ++ins; });
    // Ten frames are well before the out callback at half a second, so the unload falls in the
    // first wait.
    Frames(10);
    if (!c.destroyInOutCallback) world->Destroy(stickObject);
    Frames(120);
    EXPECT_EQ(outs, c.destroyInOutCallback ? 1 : 0);
    EXPECT_EQ(ins, 0);
    EXPECT_EQ(battle->Board->StickMain(), nullptr) << "the model went with its view";
    stickObject = nullptr;
  }
}

TEST_F(StickTouchTest, APierceLandsOnTheFrameTheFrameOrderPredicts) {
  // The press reaches the stick in frame 1, the release in frame 2; in that
  // frame the board's update has already run, then the stick's input queues
  // the pierce and its automation starts it (recorded). Each later frame
  // rises 0.5 from the rest height -9.5: the bottom row's edge at -7 is
  // reached in the fifth frame after the start.
  const PiecePtr target = battle->Board->LayerMain().GetPiece(2, 7)->shared_from_this();
  const std::string before = StepsOf(*battle->Board);
  Engine::Input& input = world->GetInput();
  input.MovePointer(Cell(2, 7));
  input.PressPointer(Cell(2, 7));
  Frames(1);
  EXPECT_EQ(StepsOf(*battle->Board), before);
  input.ReleasePointer();
  Frames(1);
  EXPECT_EQ(StepsOf(*battle->Board), before + "0(2,7) ");
  // From -9.5 four frames reach -7.5, still short of the row's edge; the fifth reaches -7.0 and
  // takes the piece. A change to the frame order or the pace shifts this count.
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_EQ(battle->Board->LayerMain().GetPiece(2, 7), target.get()) << frame;
    EXPECT_EQ(stick->StickMain()->PieceCount(), 0) << frame;
  }
  Frames(1);
  EXPECT_NE(battle->Board->LayerMain().GetPiece(2, 7), target.get());
  ASSERT_EQ(stick->StickMain()->PieceCount(), 1);
  EXPECT_EQ(stick->StickMain()->GetPieceAt(0), target);
  // Taken in this frame: moved under the stick, then pulsed.
  const std::vector<std::string>& calls = battle->View->Log->Calls;
  const auto parent = std::find(calls.begin(), calls.end(), "SetParent(space)");
  const auto pulse = std::find(calls.begin(), calls.end(), "ScaleUpDownEffect(1.5,0.3,2,0)");
  EXPECT_NE(pulse, calls.end());
  // If the move under the stick were missing, `parent` would be the end of the list and this would
  // fail too, so no separate check for it is needed. The 1.5 and 0.3 in the pulse are the defaults
  // of PierceScale and PierceScaleDuration.
  EXPECT_LT(parent, pulse);
}

TEST_F(StickTouchTest, TheStepHostHandsTheStepToTheBoardAndTheStickAndNothingOnceTheStickIsGone) {
  const auto host = std::make_shared<StickStepHost>(*stick);
  // From here the board's steps go through the stick's own host instead of the harness's, which
  // the last line puts back.
  battle->Board->StickStepHost = host;
  const std::string before = StepsOf(*battle->Board);
  Tap(Cell(2, 7));
  Settle();
  ASSERT_EQ(stick->StickMain()->PieceCount(), 1) << "the touch and the cell went through the host";
  const std::int32_t used = battle->Board->StepUsed;
  Tap(Cell(4, 10));
  Settle();
  EXPECT_EQ(StepsOf(*battle->Board), before + "0(2,7) 24(0,0) ");
  EXPECT_EQ(battle->Board->StepUsed, used + 1) << "the step ended through the host";

  world->Destroy(stickObject);
  // The frames free the destroyed stick while the host still exists, so the calls below reach a
  // host whose stick is gone.
  Frames(2);
  stickObject = nullptr;
  const std::string after = StepsOf(*battle->Board);
  EXPECT_EQ(host->StickTouch(2, 6, true, false), StickTouchState::None);
  host->RecordStep(Model::ReplayActionType::StickPierce, 2, 6);
  host->SetLastUV(3, 3);
  host->SetInitialPosition();
  host->HideFocus();
  host->ShakeStick();
  host->FinishStep();
  // LastU is 0 although (3, 3) was set just before: without a stick the host stores nothing and
  // answers with defaults.
  EXPECT_EQ(host->LastU(), 0);
  EXPECT_EQ(StepsOf(*battle->Board), after);
  battle->Board->StickStepHost = battle->StepHost;
}

// Only x follows the pointer. Local x 9.5 is past column 7 and becomes 7.9, and -1.5 becomes 0.1,
// so the stick's column stays a real one from 0 to 7.
TEST_F(StickTouchTest, APressBelowTheBoardSlidesTheStickInsideTheBoardsWidth) {
  struct Case {
    const char* name;
    Engine::Vector2 to;
    float x;
  };
  const Case cases[] = {
      {"inside the width it follows the pointer", {OriginX + 2.25f * PixelsPerUnit, OriginY - 10 * PixelsPerUnit}, 2.25f},
      {"past the last column it keeps 0.9 of that column", Cell(9, 10), 7.9f},
      {"before the first column it keeps 0.1 of it", Cell(-2, 10), 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = StepsOf(*battle->Board);
    Engine::Input& input = world->GetInput();
    input.MovePointer(Cell(4, 10));
    input.PressPointer(Cell(4, 10));
    Frames(1);
    input.MovePointer(c.to);
    Frames(1);
    const Engine::Vector3 at = stickObject->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, -9.5f) << "the slide keeps the height";
    EXPECT_EQ(stick->LastU(), battle->Board->LayerMain().GetU(c.x));
    input.ReleasePointer();
    // The extra frames would bring out a pierce that was queued by mistake and recorded late.
    Frames(40);
    EXPECT_EQ(StepsOf(*battle->Board), before) << "a slide pierces nothing";
  }
}

// The handlers are called directly with no frame between them, so neither the board's update nor
// the automation moves anything: each height in the table comes from one HandleStickMove call.
TEST_F(StickTouchTest, ADirectStickDragRisesARowACallPiercingOnItsWayAndFocusesTheNextPiece) {
  BoardLayer& main = battle->Board->LayerMain();
  const PiecePtr row7 = main.GetPiece(4, 7)->shared_from_this();
  const PiecePtr row6 = main.GetPiece(4, 6)->shared_from_this();
  const PiecePtr row5 = main.GetPiece(4, 5)->shared_from_this();
  const PiecePtr row4 = main.GetPiece(4, 4)->shared_from_this();
  boardView->PointerLocal = Engine::Vector2{4.5f, -9.5f};
  stick->HandleMouseDown();
  struct Step {
    float pointerY;
    float stickY;
    std::int32_t pieces;
  };
  // Below the board the drag re-anchors until it reaches row 8; from there
  // the stick follows the pointer's rise, one row a call at most.
  const Step steps[] = {{-8.5f, -9.51f, 0}, {-7.0f, -8.0f, 0}, {-6.0f, -7.0f, 1}, {-5.0f, -6.0f, 2}, {-1.0f, -5.0f, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.pointerY);
    boardView->PointerLocal = Engine::Vector2{4.5f, s.pointerY};
    stick->HandleStickMove();
    EXPECT_FLOAT_EQ(stickObject->GetTransform().LocalPosition().y, s.stickY);
    EXPECT_EQ(stick->StickMain()->PieceCount(), s.pieces);
  }
  EXPECT_EQ(stick->StickMain()->GetPieceAt(0), row5);
  EXPECT_EQ(stick->StickMain()->GetPieceAt(1), row6);
  EXPECT_EQ(stick->StickMain()->GetPieceAt(2), row7);
  EXPECT_EQ(stick->LastV(), 5);
  EXPECT_EQ(stick->FocusPiece(), row4.get()) << "the next piece up the column";
  // The size is lowered to the three pieces taken, so the same cell that offered a focus just
  // before now gives none.
  stick->StickMain()->StickSize = stick->StickMain()->PieceCount();
  EXPECT_EQ(stick->GetFocusPiece(4, 5), nullptr) << "a full stick focuses nothing";
  boardView->PointerLocal.reset();
}

// The board view's flight of the fly-off, recorded.
struct Flight {
  // This reference keeps the dummy alive after the call that made it, until the test lets go.
  PiecePtr piece;
  Engine::Vector3 goal;
  float scale, duration, power;
  // The recorder never runs this by itself, so the test decides when the dummy arrives.
  std::function<void()> landed;
};

TEST_F(StickTouchTest, TheFlyOffAndTheOverflowParticlesStartAtTheStick) {
  auto config = Infos::GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  // The default config is shared, so the old key is kept here and written back once the fly-off
  // has been checked.
  const std::string dummyKey = config->PowerPieceDummy;
  config->PowerPieceDummy = "Apple";
  stick->UpdateLocalPosition(4, -9.5f);
  std::vector<Flight> flights;
  struct FlyingBoardView final : Engine::ComponentBase<FlyingBoardView>, IStickBoardView {
    std::string_view TypeName() const override { return "FlyingBoardView"; }
    DudodBoard* Main = nullptr;
    std::vector<Flight>* Flights = nullptr;
    DudodBoard* BoardMain() override { return Main; }
    Engine::Vector2 GetMousePosition(bool) override { return {}; }
    void CurvePieceToLocal(const PiecePtr& piece, Engine::Vector3 goal, float scale, float duration, float power,
                           std::function<void()> landed) override {
      Flights->push_back({piece, goal, scale, duration, power, std::move(landed)});
    }
  };
  auto* flying = boardObject->AddComponent<FlyingBoardView>();
  flying->Main = battle->Board.get();
  flying->Flights = &flights;
  // Replaces the view the stick found in its parent. The fixture's own view stays on the same
  // object, but the stick now sends its flights to the recorder.
  stick->SetBoardView(*flying);

  const PiecePtr matched = battle->Board->LayerMain().GetPiece(3, 2)->shared_from_this();
  stick->StickPopBackEffect({matched});
  ASSERT_EQ(flights.size(), 1u);
  const Flight& f = flights[0];
  ASSERT_NE(f.piece, nullptr);
  EXPECT_NE(f.piece, matched) << "a dummy flies, not the matched piece";
  const Engine::Vector3 from = f.piece->PieceView->GetLocalPosition();
  const Engine::Vector3 matchedAt = matched->PieceView->GetLocalPosition();
  EXPECT_EQ(from.x, matchedAt.x);
  EXPECT_EQ(from.y, matchedAt.y);
  // The dummy takes x and y from the matched piece but its depth from the Main layer, so the two
  // depths need not agree.
  EXPECT_EQ(from.z, battle->Board->LayerMain().PieceZ);
  EXPECT_EQ(f.goal.x, 4.0f);
  EXPECT_EQ(f.goal.y, -9.5f);
  EXPECT_EQ(f.scale, 0.8f);
  EXPECT_EQ(f.duration, 0.5f);
  EXPECT_EQ(f.power, 3.0f);
  const std::weak_ptr<DudodPiece> dummy = f.piece;
  // The recorder's reference is dropped before the arrival. If something else still holds the
  // dummy, the check below asks for a dead view instead of a freed piece.
  flights[0].piece.reset();
  flights[0].landed();
  EXPECT_TRUE(dummy.expired() || !dummy.lock()->PieceView->IsAlive()) << "the dummy goes on arrival";
  config->PowerPieceDummy = dummyKey;

  Engine::SceneObject* particles = world->CreateObject("MatchPopParticles");
  particles->SetActive(false);
  stick->MatchPopParticleType = particles->GetRef();
  stick->StartMatchPopParticleEffect();
  Engine::SceneObject* made = stick->MatchPopParticleEffect();
  ASSERT_NE(made, nullptr);
  // The effect hangs on the stick's object and so moves with it; its position is local, centred in
  // x at depth -7.
  EXPECT_EQ(made->Parent(), stickObject);
  EXPECT_EQ(made->GetTransform().LocalPosition().z, -7.0f);
  EXPECT_EQ(made->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(StickTouchTest, RegistersTheStickByItsTypeName) {
  // A registry of its own shows that this one call registers the stick, whatever other code may
  // have registered elsewhere.
  Engine::ComponentRegistry registry;
  RegisterStickViewComponents(registry);
  const auto made = registry.Create("StickComponent");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->TypeName(), "StickComponent");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
