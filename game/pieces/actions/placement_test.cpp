#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/pieces/actions/placer.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;

// An action whose start is the test's, with the helpers opened up and its
// hooks recorded together with the frame they ran in.
class ProbeAction final : public PieceAction {
public:
  ProbeAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, const std::int32_t* frame)
      : PieceAction(board, std::move(request)), frame_(frame) {}
  std::function<void(ProbeAction&)> Begin;
  std::vector<std::string> Events;
  std::vector<std::int32_t> Frames;

  using PieceAction::PlacePiece;
  using PieceAction::PlacePieceBottom;
  using PieceAction::ReplacePiece;
  using PieceAction::GetOriginLocalPosition;

protected:
  void OnStart() override {
    if (Begin) Begin(*this);
  }
  void OnPiecePlaced(DudodPiece& piece) override {
    Events.push_back("placed " + piece.TypeId() + " " + std::to_string(piece.U()) + "," + std::to_string(piece.V()));
    Frames.push_back(*frame_);
  }
  void OnPiecePlaceNoResult() override {
    Events.push_back("no result");
    Frames.push_back(*frame_);
  }

private:
  const std::int32_t* frame_;
};

class PlacementTest : public ActionsTest {
protected:
  std::shared_ptr<PieceActionRequest> Request(OriginPositionTypes origin = OriginPositionTypes::Tower) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = origin;
    return r;
  }
  std::shared_ptr<ProbeAction> Probe(std::function<void(ProbeAction&)> begin,
                                     std::shared_ptr<PieceActionRequest> request = nullptr) {
    auto a = std::make_shared<ProbeAction>(board.get(), request ? request : Request(), &frame);
    a->Begin = std::move(begin);
    return a;
  }
  static bool ViewAlive(const PiecePtr& piece) { return FakeBoardView::ViewOf(*piece).Alive; }
};

TEST_F(PlacementTest, APlacementLandsOnTheFrameReachingItsDurationAndClearsTheCellFirst) {
  struct Case {
    const char* name;
    const char* before;  // what stands on the cell, "" for nothing
    bool placed;
    const char* trace;  // a call that shows what happened to the old piece
  } cases[] = {
      {"an empty cell takes the piece", "", true, ""},
      {"a food on the layer falls away", "Bean", true, "GravityPop(Bean)"},
      {"any other piece is popped first", "Rock1", true, ""},
      {"a closed cell discards the new piece", "ClosedArea", false, ""},
  };
  std::int32_t u = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    PiecePtr old = *c.before ? Put(c.before, u, 2) : nullptr;
    PiecePtr made;
    auto action = Probe([&](ProbeAction& a) { made = a.PlacePiece(u, 2, "Apple", 0.5f, 0, "Game_Drop"); });
    board->AddPlacer(action, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FakeBoardView::ViewOf(*made).Local, (Engine::Vector3{static_cast<float>(OriginPositionTypes::Tower), -1,
                                                                  board->LayerMain().PieceZ}))
        << "the new piece starts at the anchor, in front of its layer";
    EXPECT_EQ(log->Count("PlaySound(Game_Drop)"), 1u);
    Step(0.25f);
    EXPECT_FALSE(action->IsFinished()) << "half way";
    Step(0.25f);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(board->LayerMain().GetPiece(u, 2) == made.get(), c.placed);
    EXPECT_EQ(ViewAlive(made), c.placed);
    EXPECT_EQ(action->Events.size(), c.placed ? 1u : 0u) << "a discarded piece calls no hook";
    if (old && c.placed) {
      EXPECT_FALSE(old->IsInBoard());
    }
    if (*c.trace) {
      EXPECT_EQ(log->Count(c.trace), 1u);
    }
    if (c.placed) {
      EXPECT_EQ(actionView->Calls.back(), "Normal(Apple)") << "the flying order ends at the landing";
    }
    ++u;
  }
}

TEST_F(PlacementTest, ThePlacementWaitsOnScaledTimeAndTheReplacementOnUnscaledTime) {
  World().GetTime().SetTimeScale(0.5f);
  PiecePtr target = Put("Bean", 5, 5);
  auto place = Probe([](ProbeAction& a) { a.PlacePiece(1, 1, "Apple", 0.25f, 0.5f, ""); });
  auto replaceRequest = Request();
  replaceRequest->Delay = 0.5f;
  auto replace = Probe(
      [&](ProbeAction& a) {
        a.ReplacePiece(target, board->CreatePiece("Cherry"), 0.25f, "", "");
      },
      replaceRequest);
  place->Start();
  replace->Start();
  // Frames of 0.25 s unscaled are 0.125 s scaled: the replacement's wait is
  // two frames, the placement's four; each flight then takes two more.
  StepFrames(8, 0.25f);
  EXPECT_EQ(replace->Frames, std::vector<std::int32_t>{4});
  EXPECT_EQ(place->Frames, std::vector<std::int32_t>{6});
  EXPECT_EQ(replace->Events, std::vector<std::string>{"placed Cherry 5,5"});
}

TEST_F(PlacementTest, AReplacementWhoseTargetWentDiscardsItsPiece) {
  struct Case {
    const char* name;
    std::function<void(const PiecePtr&)> meanwhile;
  } cases[] = {
      {"the target is popped",
       [this](const PiecePtr& t) {
         board->PopPiece(t, Model::PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
       }},
      {"the target's cell is closed", [this](const PiecePtr& t) { Put("ClosedArea", t->U(), t->V()); }},
  };
  std::int32_t u = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PiecePtr target = Put("Bean", u, 4);
    PiecePtr made;
    auto action = Probe([&](ProbeAction& a) { made = a.ReplacePiece(target, "Apple", 0.5f, "", ""); });
    action->Start();
    EXPECT_TRUE(target->IsOperating) << "no finder picks it again";
    c.meanwhile(target);
    StepFrames(2, 0.25f);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(action->Events, std::vector<std::string>{"no result"});
    EXPECT_FALSE(ViewAlive(made));
    EXPECT_NE(board->LayerMain().GetPiece(u, 4), made.get());
    ++u;
  }
}

TEST_F(PlacementTest, TheProjectileRidesOnlyWhenTheRequestNamesOne) {
  struct Case {
    const char* name;
    NullableKey key;
    bool serviceAnswersNone;
    std::size_t projectiles;
  } cases[] = {
      {"no key, no projectile", NullableKey(), false, 0},
      {"an empty key, no projectile", NullableKey(std::string()), false, 0},
      {"a key flies its projectile", NullableKey("EffectActor.DishGarbage"), false, 1},
      {"the service answers none: the piece lands without one", NullableKey("EffectActor.DishGarbage"), true, 0},
  };
  std::int32_t u = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    actionView->Projectiles.clear();
    actionView->AnswersNone = c.serviceAnswersNone;
    PiecePtr target = Put("Bean", u, 0);
    auto r = Request();
    r->EffectActorKey = c.key;
    auto action = Probe([&](ProbeAction& a) { a.ReplacePiece(target, "Apple", 0.25f, "Game_Start", "Game_End"); }, r);
    action->Start();
    Step(0.25f);
    EXPECT_EQ(action->Events, std::vector<std::string>{"placed Apple " + std::to_string(u) + ",0"});
    ASSERT_EQ(actionView->Projectiles.size(), c.projectiles);
    if (c.projectiles) {
      EXPECT_EQ(actionView->Projectiles[0]->Messages, std::vector<std::string>{"Impact"});
      EXPECT_EQ(actionView->Projectiles[0]->DestroyedAfter, 2.0f);
    }
    EXPECT_EQ(FakeBoardView::ViewOf(*board->LayerMain().GetPiece(u, 0)).Local, board->LayerMain().GetPiecePosition(u, 0));
    ++u;
  }
  EXPECT_EQ(log->Count("PlaySound(Game_Start)"), 4u);
  EXPECT_EQ(log->Count("PlaySound(Game_End)"), 4u);
}

TEST_F(PlacementTest, TheFirstLandingFinishesTheActionAndItsOtherFlightsStillLand) {
  std::vector<PiecePtr> targets{Put("Bean", 0, 6), Put("Bean", 1, 6), Put("Bean", 2, 6)};
  auto action = Probe([&](ProbeAction& a) {
    float duration = 0.25f;
    for (const PiecePtr& t : targets) {
      a.ReplacePiece(t, "Apple", duration, "", "");
      duration += 0.25f;
    }
  });
  board->AddPopper(action, true);
  Step(0.25f);
  EXPECT_TRUE(action->IsFinished());
  board->UpdatePoppers();
  EXPECT_EQ(board->PopperCount(), 0u) << "the queue lets it go with two pieces in the air";
  StepFrames(2, 0.25f);
  EXPECT_EQ(action->Events, (std::vector<std::string>{"placed Apple 0,6", "placed Apple 1,6", "placed Apple 2,6"}));
}

TEST_F(PlacementTest, KillCancelsNoScheduledFlight) {
  PiecePtr bean = Put("Bean", 0, 5);
  auto r = Request();
  r->Delay = 0.25f;
  auto action = Probe([&](ProbeAction& a) {
    a.PlacePiece(1, 5, "Apple", 0.25f, 0.25f, "");
    a.ReplacePiece(bean, "Cherry", 0.25f, "", "");
  }, r);
  board->AddPlacer(action, true);
  action->Kill();
  board->UpdatePlacers();
  EXPECT_EQ(board->PlacerCount(), 0u) << "the queue drops the killed action";
  StepFrames(3, 0.25f);
  // Both land on the same frame, in the order their waits were made.
  EXPECT_EQ(action->Events, (std::vector<std::string>{"placed Apple 1,5", "placed Cherry 0,5"}))
      << "the wait, the delayed call and both flights still ran";
}

TEST_F(PlacementTest, FlightsOutliveTheirTargetsAndTheirBoard) {
  // Every target goes while the pieces are in the air.
  std::vector<PiecePtr> targets{Put("Bean", 3, 1), Put("Rock1", 4, 1), Put("Cherry", 5, 1)};
  auto action = Probe([&](ProbeAction& a) {
    for (const PiecePtr& t : targets) a.ReplacePiece(t, "Apple", 0.5f, "", "");
  });
  board->AddPopper(action, true);
  for (const PiecePtr& t : targets) board->DestroyPiece(t);
  targets.clear();
  board->UpdatePoppers();
  StepFrames(2, 0.25f);
  EXPECT_EQ(action->Events, (std::vector<std::string>{"no result", "no result", "no result"}));

  // The board goes while a wait, a delayed call and a flight are pending.
  PiecePtr bean = Put("Bean", 6, 6);
  auto wait = Probe([](ProbeAction& a) { a.PlacePiece(0, 0, "Apple", 0.25f, 0.5f, ""); });
  auto delayedRequest = Request();
  delayedRequest->Delay = 0.5f;
  auto delayed = Probe([&](ProbeAction& a) { a.ReplacePiece(bean, "Apple", 0.25f, "", ""); }, delayedRequest);
  auto flying = Probe([](ProbeAction& a) { a.PlacePiece(1, 0, "Apple", 0.25f, 0, ""); });
  wait->Start();
  delayed->Start();
  flying->Start();
  board.reset();
  StepFrames(6, 0.25f);
  EXPECT_TRUE(wait->Events.empty());
  EXPECT_TRUE(delayed->Events.empty());
  EXPECT_TRUE(flying->Events.empty());
}

TEST_F(PlacementTest, BadKeysAndPiecesEndTheActionWithOneErrorLine) {
  PiecePtr bean = Put("Bean", 2, 2);
  struct Case {
    const char* name;
    std::function<void(ProbeAction&)> begin;
  } cases[] = {
      {"a placement of a key naming no type", [](ProbeAction& a) { a.PlacePiece(0, 0, "NoSuchPiece", 1, 0, ""); }},
      {"a placement off the grid", [](ProbeAction& a) { a.PlacePiece(0, 9, "Apple", 1, 0, ""); }},
      {"a replacement of no piece", [](ProbeAction& a) { a.ReplacePiece(nullptr, "Apple", 1, "", ""); }},
      {"a replacement by a key naming no type", [&](ProbeAction& a) { a.ReplacePiece(bean, "NoSuchPiece", 1, "", ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = ErrorLines();
    auto action = Probe(c.begin);
    action->Start();
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(ErrorLines(), before + 1);
  }
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), bean.get()) << "nothing was changed";
  EXPECT_FALSE(bean->IsOperating);
}

TEST_F(PlacementTest, AReplacementByAPieceOfAnotherLayerLeavesTheOldPiece) {
  PiecePtr bean = Put("Bean", 3, 3);
  auto action = Probe([&](ProbeAction& a) { a.ReplacePiece(bean, "Chain1", 0.25f, "", ""); });
  action->Start();
  const std::size_t before = ErrorLines();
  Step(0.25f);
  EXPECT_EQ(ErrorLines(), before + 1);
  EXPECT_TRUE(action->IsFinished());
  EXPECT_EQ(action->Events, std::vector<std::string>{"no result"});
  EXPECT_EQ(board->LayerMain().GetPiece(3, 3), bean.get());
  EXPECT_FALSE(bean->IsOperating) << "it may be chosen again";
}

TEST_F(PlacementTest, TheOriginIsTheFixedPointOnlyForTheFixedAnchor) {
  auto r = Request(OriginPositionTypes::FixedPosition);
  r->FixedOriginLocalPosition = {7, 8, 9};
  EXPECT_EQ(Probe(nullptr, r)->GetOriginLocalPosition(), (Engine::Vector3{7, 8, 9}));
  EXPECT_EQ(Probe(nullptr, Request(OriginPositionTypes::Step))->GetOriginLocalPosition(),
            (Engine::Vector3{static_cast<float>(OriginPositionTypes::Step), -1, 0}));
}

TEST_F(PlacementTest, PlacePieceBottomPicksOnlyACellWithNothingBelow) {
  Layout(
      "A A\n"
      ". .\n");
  Put("Grass", 0, 0);
  PiecePtr made;
  auto action = Probe([&](ProbeAction& a) {
    made = a.PlacePieceBottom(Model::PieceFindOptions::FoodAll, PieceFindAdditonalFlags::None, "Cherry", 0.25f, 0, "");
  });
  action->Start();
  Step(0.25f);
  EXPECT_EQ(action->Events, std::vector<std::string>{"placed Cherry 1,0"});
  board->LayerMain().Clear();
  auto none = Probe([&](ProbeAction& a) {
    made = a.PlacePieceBottom(Model::PieceFindOptions::FoodAll, PieceFindAdditonalFlags::None, "Cherry", 0.25f, 0, "");
  });
  none->Start();
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(none->Events.empty()) << "no hook without a cell";
}

// ---- PiecePlacer ----

TEST_F(PlacementTest, PiecePlacerTargets) {
  struct Case {
    const char* name;
    Model::PieceFindOptions option;
    std::optional<std::vector<Int2>> multiple;
    bool operating;  // the fixed cell's piece is being operated on
    std::optional<Int2> placed;
  } cases[] = {
      {"only the first of several fixed cells", Model::PieceFindOptions::None,
       std::vector<Int2>{{1, 1}, {2, 2}, {3, 3}}, false, Int2{1, 1}},
      {"the fixed position even when its piece is operated on", Model::PieceFindOptions::FixedPosition,
       std::nullopt, true, Int2{4, 4}},
      {"no cell passes: finished at once", Model::PieceFindOptions::Defender, std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    PiecePtr bean = Put("Bean", 4, 4);
    bean->IsOperating = c.operating;
    auto r = Request();
    r->FindOption = c.option;
    r->FixedPosition = {4, 4};
    r->TypeHint = "Apple";
    r->Duration = 0.25f;
    auto placer = std::make_shared<PiecePlacer>(board.get(), r);
    if (c.multiple) {
      placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
      placer->MultipleRequest->Positions = c.multiple;
    }
    placer->Start();
    EXPECT_EQ(placer->IsFinished(), !c.placed) << "finished at once only without a cell";
    Step(0.25f);
    EXPECT_TRUE(placer->IsFinished());
    std::int32_t apples = 0;
    for (std::int32_t u = 0; u < 8; ++u)
      for (std::int32_t v = 0; v < 8; ++v)
        if (DudodPiece* p = board->LayerMain().GetPiece(u, v); p && p->TypeId() == "Apple") {
          ++apples;
          EXPECT_EQ((Int2{u, v}), *c.placed);
        }
    EXPECT_EQ(apples, c.placed ? 1 : 0);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
