/*
 * Drives one 8 x 8 grid through its public operations and checks the cells, the pieces' own state
 * and what the views were told. The first fixture uses a fake view that logs its calls as text, so
 * tests clear the log after their setup and then compare strings or counts, and it also counts
 * random draws. The second hangs pieces with real scene objects under a parent that can be moved,
 * so local and world positions differ and changes of parent show up.
 */
#include "game/board/board_layer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/board/board_test_support.h"
#include "game/board/scene_tile_view_test_support.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::LayerId;

class LayerTest : public BoardTest {};

TEST_F(LayerTest, GetPieceOutsideTheStorageIsEmptyAndNeverThrows) {
  Put("Apple", 0, 0);
  BoardLayer& main = board->LayerMain();
  // The cells are stored flat as u * 8 + v, so each coordinate needs its own range check: (0, 8)
  // would give index 8, which is the cell (1, 0). The two extreme values must be turned away
  // before they reach that multiplication.
  for (auto [u, v] : {std::pair{-1, 0}, {8, 0}, {0, 8}, {0, -1}, {INT32_MIN, INT32_MAX}}) {
    EXPECT_EQ(main.GetPiece(u, v), nullptr) << u << "," << v;
  }
  EXPECT_NE(main.GetPiece(0, 0), nullptr);
}

TEST_F(LayerTest, SetPieceRefusesAnotherLayerAndCellsOutsideTheStorage) {
  PiecePtr apple = board->CreatePiece("Apple");
  try {
    // The board made this piece for its Main layer, so the Down layer must refuse it before
    // changing anything: the cell stays empty and the piece stays off the board.
    board->LayerDown().SetPiece(0, 0, apple, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    FAIL() << "no throw";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "方块放置的层不匹配:Apple");
  }
  EXPECT_EQ(board->LayerDown().GetPiece(0, 0), nullptr);
  EXPECT_FALSE(apple->IsInBoard());

  struct Case {
    std::int32_t U, V;
    const char* Param;
  };
  // (8, 8) is wrong in both coordinates and expects "u:8", so u has to be checked before v. The
  // exception's parameter name carries the refused value too.
  for (const Case c : {Case{8, 0, "u:8"}, Case{0, 8, "v:8"}, Case{8, 8, "u:8"}, Case{-1, 3, "u:-1"}}) {
    try {
      board->LayerMain().SetPiece(c.U, c.V, apple, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      ADD_FAILURE() << "no throw for " << c.Param;
    } catch (const Vessa::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), c.Param);
    }
  }
  EXPECT_FALSE(apple->IsInBoard());
}

TEST_F(LayerTest, SetPieceDisplacesTheOccupantAndEmptiesTheOldCell) {
  PiecePtr a = Put("Apple", 1, 1);
  PiecePtr b = Put("Bean", 2, 2);
  // The piece still stands on (2, 2) here. SetPiece must empty that cell itself, or one piece
  // would sit in two cells. The occupant of (1, 1) is popped, unlike in UnsafeMovePiece, where it
  // only leaves the map.
  board->LayerMain().SetPiece(1, 1, b, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  EXPECT_TRUE(a->Popped);
  EXPECT_EQ(a->Layer(), LayerId::None);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), b.get());
  EXPECT_EQ(b->U(), 1);
  EXPECT_EQ(b->V(), 1);
}

TEST_F(LayerTest, APoppedPieceFillsItsCellButItsViewStays) {
  PiecePtr a = board->CreatePiece("Apple");
  a->Popped = true;
  view->Log->Clear();
  // Tween and curve are both asked for, which for a live piece would move the view and draw a
  // number. The silence checked below therefore comes from Popped alone.
  board->LayerMain().SetPiece(3, 3, a, true, Engine::Ease::OutBack, 0, 0, true, nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(3, 3), a.get());
  EXPECT_TRUE(view->Log->Calls.empty());
  EXPECT_EQ(Draws(), 0) << "a popped piece draws nothing";
}

TEST_F(LayerTest, CurvedPlacementDrawsOneNumberAndStraightNone) {
  PiecePtr a = board->CreatePiece("Apple");
  board->LayerMain().SetPiece(0, 0, a, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
  EXPECT_EQ(Draws(), 0);
  board->LayerMain().SetPiece(1, 0, a, true, Engine::Ease::OutBack, 0, 0, true, nullptr);
  EXPECT_EQ(Draws(), 1);
  board->LayerMain().SetPiece(2, 0, a, true, Engine::Ease::OutBack, 0.2f, 0.1f, true, nullptr);
  EXPECT_EQ(Draws(), 2);
  // The curves follow the drawn number: the same seed gives the same path.
  Vessa::Helpers::SeededRandom ref(kSeed);
  // A second generator with the same seed replays the layer's draws in order: the first belongs to
  // the move to column 1, the second to column 2. This holds only while creating the piece and the
  // straight move draw nothing.
  const float t1 = ref.NextFloat();
  const float t2 = ref.NextFloat();
  const auto xCurve = [](float t) { return std::to_string(static_cast<int>(t < 0.5f ? Engine::Ease::OutCubic : Engine::Ease::InCubic)); };
  // The duration was passed as 0 and is logged as 0.5, the MoveDownDuration default. The next line
  // shows that a given 0.2 and its delay are kept.
  EXPECT_EQ(view->Log->Count("MoveLocalX(1,0.5," + xCurve(t1) + ",0)"), 1u);
  EXPECT_EQ(view->Log->Count("MoveLocalX(2,0.2," + xCurve(t2) + ",0.1)"), 1u);
}

TEST_F(LayerTest, TimedPlacementCompletesThroughTheView) {
  PiecePtr a = board->CreatePiece("Apple");
  bool done = false;
  board->LayerMain().SetPiece(0, 1, a, true, Engine::Ease::Linear, 0, 0.25f, false, [&] { done = true; });
  // The end lies at 0.25 + 0.5 = 0.75 s, so 0.7 s falls just short of it and the next step, to 0.8
  // s, passes it.
  view->Log->Advance(0.7f);
  EXPECT_FALSE(done) << "0.25 s delay plus the default 0.5 s";
  view->Log->Advance(0.1f);
  EXPECT_TRUE(done);
}

TEST_F(LayerTest, Geometry) {
  const BoardLayer& main = board->LayerMain();
  // Rows grow downwards while y grows upwards. GetMidY(0) is also -0.5, yet this y belongs to row
  // 1, so a middle y does not lead back to its own row through GetV.
  EXPECT_EQ(main.GetV(-0.5f), 1);
  EXPECT_EQ(main.GetV(0.0f), 0);
  EXPECT_EQ(main.GetV(-1.0f), 1);
  EXPECT_EQ(main.GetU(7.99f), 7);
  // Columns round down, not towards zero. Truncation would give 0 and make a point just left of
  // the board count as inside.
  EXPECT_EQ(main.GetU(-0.01f), -1);
  EXPECT_FLOAT_EQ(main.GetMidY(0), -0.5f);
  EXPECT_FLOAT_EQ(main.GetPieceZ(2), -10.6f);
}

TEST_F(LayerTest, DelayEnterEffectWalksRowByRowWithTheWaveDelay) {
  // The pieces are put in an order unlike the expected one, so the order must come from the walk;
  // going by columns would reach (0, 1) before (1, 0). The delays fit 0.05 s per column plus 0.1 s
  // per row: 7 * 0.05 + 7 * 0.1 = 1.05 for (7, 7).
  Put("Apple", 7, 7);
  Put("Bean", 1, 0);
  Put("Cherry", 0, 1);
  view->Log->Clear();
  board->LayerMain().DelayEnterEffect(0, nullptr);
  ASSERT_EQ(view->Log->Calls.size(), 3u);
  EXPECT_EQ(view->Log->Calls[0], "ScaleEnterEffect(0.6,0.05)") << "(1, 0) first: row by row";
  EXPECT_EQ(view->Log->Calls[1], "ScaleEnterEffect(0.6,0.1)");
  EXPECT_EQ(view->Log->Calls[2], "ScaleEnterEffect(0.6,1.05)");
}

TEST_F(LayerTest, DoPiecesActionWalksColumnsAndVisitsPiecesDestroyedOnTheWay) {
  PiecePtr a = Put("Apple", 1, 0);
  PiecePtr b = Put("Bean", 0, 1);
  PiecePtr c = Put("Cherry", 0, 5);
  std::vector<std::string> order;
  board->LayerMain().DoPiecesAction([&](DudodPiece& p) {
    order.push_back(p.TypeId() + (p.Popped ? "*" : ""));
    // The first visited destroys one that comes later in the same walk.
    if (p.TypeId() == "Bean") board->LayerMain().DestroyPiece(1, 0);
  });
  // Column 0 gives Bean and Cherry, then column 1 gives Apple, whose star shows it was already
  // popped when its turn came.
  EXPECT_EQ(order, (std::vector<std::string>{"Bean", "Cherry", "Apple*"}));
  EXPECT_EQ(a->U(), -1);
  EXPECT_EQ(a->Layer(), LayerId::None);
  // The inner walk is refused while the outer one holds the scratch list. The exception leaves
  // through the outer walk, which must release the list on the way out or every later walk would
  // be refused.
  EXPECT_THROW(board->LayerMain().DoPiecesAction([&](DudodPiece&) {
    board->LayerMain().DoPiecesAction([](DudodPiece&) {});
  }),
               Vessa::InvalidOperationException);
  // The walk is usable again after the refusal.
  int n = 0;
  board->LayerMain().DoPiecesAction([&](DudodPiece&) { ++n; });
  EXPECT_EQ(n, 2);
}

// Regression (ASan): an OnNewStep handler that destroys a piece later in the
// same broadcast walk; every collected piece is still visited.
TEST_F(LayerTest, NewStepHandlerDestroyingALaterPiece) {
  PiecePtr a = Put("Apple", 0, 0);
  PiecePtr b = Put("Bean", 0, 1);
  // The cast is unchecked and relies on the second logic of a food piece being a StandInLogic.
  auto& food = static_cast<StandInLogic&>(*a->Logics()[1]);
  food.OnNewStepHook = [&] { board->LayerMain().DestroyPiece(0, 1); };
  // A weak pointer watches the piece without keeping it alive. After the reset, only the walk's
  // own reference can carry the piece from its destruction to its visit.
  std::weak_ptr<DudodPiece> weakB = b;
  b.reset();  // the layer held the last reference
  int visited = 0;
  board->DoMainDownUpLayerAction([&](DudodPiece& p) {
    ++visited;
    p.Send_OnNewStep(*board);
  });
  EXPECT_EQ(visited, 2);
  EXPECT_TRUE(weakB.expired()) << "freed once the walk let it go";
}

TEST_F(LayerTest, ClearAndClearByTypeIdDestroy) {
  // These local references keep the destroyed pieces alive, so that Popped can still be read
  // afterwards.
  PiecePtr a = Put("Apple", 0, 0);
  PiecePtr b = Put("Bean", 3, 3);
  board->LayerMain().ClearByTypeId("Bean");
  EXPECT_TRUE(b->Popped);
  EXPECT_FALSE(a->Popped);
  board->LayerMain().Clear();
  EXPECT_TRUE(a->Popped);
  EXPECT_TRUE(board->LayerMain().FindEmptyPositions().size() == 64u);
}

TEST_F(LayerTest, AViewCallOnAGoneViewDoesNothing) {
  PiecePtr a = Put("Apple", 0, 0);
  // The piece keeps its view object, but that view now reports itself gone. Changes of state and
  // of cell must still go through without a call to it.
  FakeBoardView::ViewOf(*a).Alive = false;
  view->Log->Clear();
  a->SetHp(3);
  a->SetWrap(Infos::PieceWrapType::Ice, true);
  a->StartFloating();
  board->LayerMain().SetPiece(1, 1, a, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
  EXPECT_TRUE(view->Log->Calls.empty());
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), a.get());
}

// A layer over a real pieces' space that stands offset in the world, as the
// battle scene's does, with pieces whose views are scene objects.
class LayerInSceneTest : public BoardTest {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    boardObject = world.CreateObject("Board");
    space = world.CreateObject("PieceSpace", boardObject);
  }
  void TearDown() override {
    pieces.clear();
    BoardTest::TearDown();
  }
  // A piece of the Main layer whose view is a new object under the space.
  std::pair<PiecePtr, ScenePieceView*> ScenePiece(const std::string& key) {
    PiecePtr p = board->CreatePiece(key);
    auto sceneView = std::make_shared<ScenePieceView>(*world.CreateObject(key, space));
    p->PieceView = sceneView;
    // The fixture's reference keeps the piece, and with it the view, alive after the layer lets
    // go, so the raw view pointer returned here stays usable until TearDown.
    pieces.push_back(p);
    return {p, sceneView.get()};
  }

  Engine::World world;
  Engine::SceneObject* boardObject = nullptr;
  Engine::SceneObject* space = nullptr;
  std::vector<PiecePtr> pieces;
};

// A picked piece's view used to keep its local position when it left the
// space, so it jumped by the space's offset in the world.
TEST_F(LayerInSceneTest, APickedPieceStaysWhereItWasSeenToTheBit) {
  struct Case {
    Engine::Vector3 Offset;  // where the board stands in the world
    std::int32_t U, V;
    Engine::Vector3 Drift;  // the view not yet settled on its cell
  };
  const Case cases[] = {
      {{-4, 3, 0}, 3, 2, {0, 0, 0}},
      {{-4, 3, 0}, 0, 7, {0.3f, -0.7f, 0}},
      {{-3.55f, 2.8f, 1.25f}, 5, 1, {0.123f, 0.456f, -0.1f}},
      {{0, 0, 0}, 7, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.U << "," << c.V);
    boardObject->GetTransform().SetLocalPosition(c.Offset);
    // The layer is built by hand to hang its views under this space. Its id must be Main, because
    // SetPiece refuses pieces of another layer.
    BoardLayer layer(*board, LayerId::Main, 8, 8, 8, space);
    auto [piece, sceneView] = ScenePiece("Apple");
    layer.SetPiece(c.U, c.V, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    const Engine::Vector3 at = layer.GetPiecePosition(c.U, c.V);
    sceneView->SetLocalPosition({at.x + c.Drift.x, at.y + c.Drift.y, at.z + c.Drift.z});
    // For the first case the cell's local (3, -2) under the offset (-4, 3) is seen at (-1, 1).
    // Keeping the local values once the parent is gone would show it at (3, -2).
    const Engine::Vector3 seen = sceneView->GetWorldPosition();

    ASSERT_EQ(layer.PickPiece(c.U, c.V), piece);
    EXPECT_EQ(sceneView->ViewObject()->Parent(), nullptr) << "off the board the view has no parent";
    EXPECT_EQ(Bits(sceneView->GetWorldPosition()), Bits(seen));
    EXPECT_EQ(piece->Layer(), LayerId::None);
  }
}

// Back on a cell with a tween, a picked piece moves from where it was seen;
// without one it stands on its cell; a view that never left the space keeps
// its place in it to the bit.
TEST_F(LayerInSceneTest, APickedPieceSetAgainMovesFromWhereItWasSeen) {
  boardObject->GetTransform().SetLocalPosition({-4, 3, 0});
  BoardLayer layer(*board, LayerId::Main, 8, 8, 8, space);
  const auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
  };
  for (const bool curved : {false, true}) {
    SCOPED_TRACE(curved ? "curved" : "straight");
    auto [piece, sceneView] = ScenePiece("Apple");
    layer.SetPiece(2, 5, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    const Engine::Vector3 seen = sceneView->GetWorldPosition();
    // The argument is evaluated before SetPiece runs, so the piece has already left the grid and
    // its view has no parent when it is placed again.
    layer.SetPiece(2, 6, layer.PickPiece(2, 5), true, Engine::Ease::OutBack, 0, 0, curved, nullptr);
    ASSERT_EQ(sceneView->MovedFrom.size(), 1u);
    const Engine::Vector3 from = sceneView->MovedFrom[0];
    // Only x and y are compared, within a small tolerance; z is set to 0 on both sides.
    EXPECT_TRUE(near({from.x, from.y, 0}, {seen.x, seen.y, 0}))
        << from.x << "," << from.y << " against " << seen.x << "," << seen.y;
    EXPECT_EQ(sceneView->ViewObject()->Parent(), space);
    EXPECT_EQ(Bits(sceneView->GetLocalPosition()), Bits(layer.GetPiecePosition(2, 6)));

    layer.SetPiece(4, 4, layer.PickPiece(2, 6), false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    EXPECT_EQ(Bits(sceneView->GetLocalPosition()), Bits(layer.GetPiecePosition(4, 4)));
    layer.DestroyPiece(4, 4);
  }

  auto [fresh, freshView] = ScenePiece("Bean");
  freshView->SetLocalPosition({0.3f, -0.7f, -3});
  layer.SetPiece(1, 1, fresh, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
  ASSERT_EQ(freshView->MovedFrom.size(), 1u);
  // MovedFrom holds world positions, so the local start is taken through the space first: (0.3,
  // -0.7) becomes about (-3.7, 2.3).
  EXPECT_EQ(Bits(freshView->MovedFrom[0]), Bits(space->GetTransform().TransformPoint({0.3f, -0.7f, -3})));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
