#include <functional>

#include "game/board/dudod_tile.h"
#include "game/view/tile_view/tile_view.h"
#include "game/view/tile_view/tile_view_test_support.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Infos::PopStyles;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class PiecePopTest : public TileViewTest {
protected:
  // Frames until the view of `piece` is gone (0: gone within the call).
  int FramesUntilGone(const DudodPiece& piece) {
    if (!piece.PieceView->IsAlive()) return 0;
    return FramesUntil([&] { return !piece.PieceView->IsAlive(); });
  }
  void FillEffectSpace(int n) {
    for (int i = 0; i < n; ++i) world->CreateObject("filler", boardView->Effects.Get());
  }
  int EffectSpaceChildren(std::string_view name) const {
    int n = 0;
    Engine::SceneObject* space = boardView->Effects.Get();
    for (int i = 0; i < space->ChildCount(); ++i)
      if (space->GetChild(i)->Name() == name) ++n;
    return n;
  }
};

// How long a popped view stays, by style: the scale-downs end on frame 18
// (0.3 s), the unlock after its three steps (0.15 + 1.5 + 0.3 s), the
// gravity fall at 2 s, the custom pop within the call. A style outside the
// table gets the standard pop, where it used to stay on screen for good.
TEST_F(PiecePopTest, APoppedViewGoesWhenItsStyleEnds) {
  struct Case {
    std::int32_t Style;
    int Frames;
  };
  const Case cases[] = {{1, 18}, {2, 18}, {3, 18}, {4, 18}, {5, 18}, {6, 120}, {7, 117}, {8, 0}, {0, 18}, {9, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Style);
    Row("Apple")->PopStyle = static_cast<PopStyles>(c.Style);
    auto piece = Put("Apple");
    ViewOf(*piece).DoPop(*board, true);
    EXPECT_EQ(FramesUntilGone(*piece), c.Frames);
  }
}

// Without a shape there is nothing to animate: every style that ends the
// view ends it at once (the unlock pop used to keep it for good).
TEST_F(PiecePopTest, AViewWithoutShapeGoesAtOnce) {
  for (std::int32_t style : {1, 3, 4, 5, 7, 8}) {
    SCOPED_TRACE(style);
    Row("Apple")->PopStyle = static_cast<PopStyles>(style);
    auto piece = Put("Apple");
    ViewOf(*piece).DestroyShape();
    ViewOf(*piece).DoPop(*board, true);
    EXPECT_EQ(FramesUntilGone(*piece), 0);
  }
}

TEST_F(PiecePopTest, APopWithoutDestroyLeavesTheViewInPlace) {
  for (std::int32_t style = 1; style <= 8; ++style) {
    SCOPED_TRACE(style);
    Row("Apple")->PopStyle = static_cast<PopStyles>(style);
    auto piece = Put("Apple", style - 1, 0);
    PieceComponent& view = ViewOf(*piece);
    const Vector3 at = view.GetPosition(true);
    view.DoPop(*board, false);
    Frames(150);
    ASSERT_TRUE(piece->PieceView->IsAlive());
    ExpectNear(view.GetPosition(true), at, "unmoved");
  }
}

// The pop clears the dish look, the back light and the blast effect, and
// resets the shape; the type's pop sound plays before the wrap's.
TEST_F(PiecePopTest, DoPopClearsTheLooksAndPlaysBothSounds) {
  Row("Apple")->PopSound = "Game_Crunch";
  auto piece = Put("Apple");
  piece->SetWrap(Infos::PieceWrapType::Ice, false);
  PieceComponent& view = ViewOf(*piece);
  view.MakeCompondDish_Cross();
  view.ReadyBlastEffect();
  view.ShowFocus();
  Frames(3);
  sounds->Clear();
  view.DoPop(*board, false);
  EXPECT_EQ(view.DishEffect(), nullptr);
  EXPECT_EQ(view.PowerEffect(), nullptr);
  EXPECT_EQ(view.DynamicEffect(), nullptr);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), PieceComponent::ShapeScale_Normal, "reset");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"PlaySound(Game_Crunch)", "PlaySound(Game_IcePop)"}));
  // A food pop puts its pop effect, a star and the smoke into the effect space.
  EXPECT_EQ(EffectSpaceChildren("Fx3(Clone)"), 1);
  EXPECT_EQ(EffectSpaceChildren("Star(Clone)"), 1);
  EXPECT_EQ(EffectSpaceChildren("Fx2(Clone)"), 1);
}

TEST_F(PiecePopTest, HitStylesPlayTheirActorInTheEffectSpace) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {3, "StartBatch(EffectSpace,EffectActor.TowerHit,global)"},
      {4, "StartBatch(EffectSpace,EffectActor.GarbageHit,global)"},
      {5, "StartBatch(EffectSpace,EffectActor.PlantHit,global)"}};
  for (auto [style, call] : cases) {
    SCOPED_TRACE(style);
    actors->Calls.clear();
    Row("Apple")->PopStyle = static_cast<PopStyles>(style);
    ViewOf(*Put("Apple")).DoPop(*board, true);
    EXPECT_EQ(actors->Calls, std::vector<std::string>{call});
  }
}

// Stars stop as soon as the effect space holds more than 40 objects, and
// the smoke is made only while it holds 40 or fewer; the view still goes.
TEST_F(PiecePopTest, PopStarsAndSmokeAreCappedByTheEffectSpace) {
  struct Case {
    int Filled;
    std::int32_t StarCount;
    int Stars;
    int Smoke;
  };
  const Case cases[] = {{0, 1, 1, 1}, {0, 3, 3, 1}, {39, 3, 2, 0}, {40, 1, 1, 0}, {41, 3, 0, 0}, {38, 1, 1, 1}};
  Row("Apple")->PopStyle = PopStyles::Standard;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Filled) + "+" + std::to_string(c.StarCount));
    world->Destroy(boardView->Effects.Get());
    boardView->Effects = world->CreateObject("EffectSpace")->GetRef();
    FillEffectSpace(c.Filled);
    auto piece = Put("Apple");
    PieceComponent& view = ViewOf(*piece);
    view.PopStarCount = c.StarCount;
    view.DoPop(*board, true);
    EXPECT_EQ(EffectSpaceChildren("Star(Clone)"), c.Stars);
    EXPECT_EQ(EffectSpaceChildren("Fx2(Clone)"), c.Smoke);
    EXPECT_EQ(FramesUntilGone(*piece), 18);
  }
}

TEST_F(PiecePopTest, AStarIsFlungWithThePopsSettings) {
  Row("Apple")->PopStyle = PopStyles::Standard;
  auto piece = Put("Apple", 3, 2);
  const Vector3 at = ViewOf(*piece).GetPosition(true);
  ViewOf(*piece).DoPop(*board, true);
  Engine::SceneObject* star = boardView->Effects->GetChild(0);
  ASSERT_NE(star, nullptr);
  ExpectNear(star->GetTransform().Position(), {at.x, at.y, at.z - 1}, "star");
  const auto& flings = star->GetComponent<TestFlingHost>()->Flings;
  ASSERT_EQ(flings.size(), 1u);
  const GravityFling& f = flings[0];
  EXPECT_EQ(f.MinForce, 0.3f);
  EXPECT_EQ(f.MaxForce, 0.5f);
  EXPECT_EQ(f.ScaleRate, 0.97f);
  EXPECT_EQ(f.Rotation, 5.0f);
  EXPECT_EQ(f.Duration, 1.5f);
  EXPECT_EQ(f.Gravity, 0.01f);
  EXPECT_EQ(f.StopRate, 0.8f);
}

// The goal's preparation grows the shape from nothing to 1.5 and calls back
// when that ends, at 0.4 s, as the 2 s settle begins.
TEST_F(PiecePopTest, ScaleBeforeCollectCallsBackAsTheSettleBegins) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.DoPop(*board, false);
  int calls = 0;
  view.ScaleBeforeCollect([&] { ++calls; });
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0, 0, 0}, "from nothing");
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 24);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f}, "grown");
  Frames(120);
  EXPECT_EQ(calls, 1);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), PieceComponent::ShapeScale_Normal, "settled");
}

// The entry hides the Hp digits while it runs and shows them again at its
// end when the Hp is above 1. The delayed shrink ends its entry when the
// shrink starts, without waiting for it.
TEST_F(PiecePopTest, EntryEffectsHideTheDigitsUntilTheirEnd) {
  struct Case {
    Infos::PieceEnterEffect Effect;
    std::int32_t Hp;
    float Delay;
    int DigitsBackAt;  // frame, or -1 for never
    Vector3 StartScale;
  };
  const float n = 0.89f;
  const Case cases[] = {
      {Infos::PieceEnterEffect::SizeDown, 3, 0, 18, {2 * n, 2 * n, 2 * n}},
      {Infos::PieceEnterEffect::SizeDown, 1, 0, -1, {2 * n, 2 * n, 2 * n}},
      {Infos::PieceEnterEffect::SizeUp, 3, 0, 18, {0, 0, 0}},
      {Infos::PieceEnterEffect::SizeUp, 3, 0.5f, 48, {0, 0, 0}},
      {Infos::PieceEnterEffect::SizeDown, 4, 0.5f, 36, {0, 0, 0}},
  };
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Effect)) + " hp " + std::to_string(c.Hp) + " delay " +
                 std::to_string(c.Delay));
    Row("Apple")->EnterEffect = c.Effect;
    auto piece = Put("Apple", u++, 0);
    piece->SetHp(c.Hp);
    PieceComponent& view = ViewOf(*piece);
    view.UpdateHp(c.Hp, true);
    view.ScaleEnterEffect(0.3f, c.Delay);
    EXPECT_EQ(view.HpDigits(), nullptr);
    ExpectNear(view.Shape()->GetTransform().LocalScale(), c.StartScale, "start");
    EXPECT_EQ(FramesUntil([&] { return view.HpDigits() != nullptr; }, 80), c.DigitsBackAt);
    if (c.Effect == Infos::PieceEnterEffect::SizeDown && c.Delay > 0) {
      ExpectNear(view.Shape()->GetTransform().LocalScale(), {2 * n, 2 * n, 2 * n}, "the shrink has just begun");
    }
    Frames(40);
    ExpectNear(view.Shape()->GetTransform().LocalScale(), PieceComponent::ShapeScale_Normal, "end");
  }
}

TEST_F(PiecePopTest, AWrongMoveShakeIgnoresCallsWhileItRuns) {
  auto piece = Put("Apple", 2, 2);
  PieceComponent& view = ViewOf(*piece);
  const Vector3 place = view.GetPosition(false);
  view.WrongEffect(0.2f, 0.5f);
  view.WrongEffect(0.2f, 0.5f);
  EXPECT_NEAR(view.GetPosition(false).x, place.x + 0.2f, 1e-5f) << "one offset, not two";
  EXPECT_TRUE(view.WrongWaving());
  EXPECT_EQ(FramesUntil([&] { return !view.WrongWaving(); }), 30);
  ExpectNear(view.GetPosition(false), place, "back");
  // A shake cut short by another move of the view does not lock the next one out.
  view.WrongEffect(0.2f, 0.5f);
  view.ScaleSqueeze();
  EXPECT_FALSE(view.WrongWaving());
  Frames(40);
  const float left = view.GetPosition(false).x;  // a killed shake stops where it is
  view.WrongEffect(0.3f, 0.5f);
  EXPECT_NEAR(view.GetPosition(false).x, left + 0.3f, 1e-4f);
}

// Sprite by matched count: 3 to 7+ pick 0 to 4; fewer leave it as it was
// (a new notice keeps the template's own).
TEST_F(PiecePopTest, MatchNoticeSpriteFollowsTheCount) {
  const std::pair<std::int32_t, std::int32_t> steps[] = {{2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 3},
                                                         {7, 4},  {9, 4}, {2, 4}, {1, 4}, {4, 1}};
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  for (auto [count, sprite] : steps) {
    SCOPED_TRACE(count);
    view.ShowMatchNotice(count);
    ASSERT_NE(view.MatchNotice(), nullptr);
    EXPECT_TRUE(view.MatchNotice()->ActiveSelf());
    EXPECT_EQ(view.MatchNotice()->GetComponent<TestIndexedSprite>()->Chosen, sprite);
  }
  Engine::SceneObject* notice = view.MatchNotice();
  view.HideMatchNotice();
  EXPECT_FALSE(notice->ActiveSelf());
  view.ShowMatchNotice(3);
  EXPECT_EQ(view.MatchNotice(), notice) << "reused";
  ExpectNear(notice->GetTransform().LocalPosition(), PieceComponent::ShapeOffset, "on the shape");
}

// The short focus waits its delay in unscaled time: a stopped game clock
// does not hold it.
TEST_F(PiecePopTest, ShowFocusShortWaitsInUnscaledTime) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  world->GetTime().SetTimeScale(0);
  view.ShowFocusShort(0.2f);
  Frames(11);
  EXPECT_EQ(view.TargetNotice(), nullptr);
  Frames(1);
  ASSERT_NE(view.TargetNotice(), nullptr);
  EXPECT_TRUE(view.TargetNotice()->ActiveSelf());
  world->GetTime().SetTimeScale(1);
  Frames(40);
  EXPECT_FALSE(view.TargetNotice()->ActiveSelf()) << "hidden when the throb ends";
}

TEST_F(PiecePopTest, HintNudgesOnlyForAStraightDirection) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.HintEffect(Infos::DirectionType::None, true);
  EXPECT_EQ(view.TargetNotice(), nullptr) << "not even the focus";
  view.HintEffect(Infos::DirectionType::Dir_Left, true);
  ASSERT_NE(view.TargetNotice(), nullptr);
  Frames(9);
  ExpectNear(view.Shape()->GetTransform().LocalPosition(), {0.3f, -0.5f, 0}, "nudged left");
  Frames(27);
  EXPECT_FALSE(view.TargetNotice()->ActiveSelf()) << "focus off after two nudges";
  ExpectNear(view.Shape()->GetTransform().LocalPosition(), PieceComponent::ShapeOffset, "back");
}

TEST_F(PiecePopTest, TheRandomFanCallsBackOnlyWhenItHasAFan) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  int calls = 0;
  view.DoRandomFan([&] { ++calls; });
  Frames(60);
  EXPECT_EQ(calls, 0);
  Engine::SceneObject* fan = world->CreateObject("Piece_RandomFan(Clone)", &view.GetSceneObject());
  view.HideRandomFan();
  EXPECT_FALSE(fan->ActiveSelf());
  view.DoRandomFan([&] { ++calls; });
  EXPECT_TRUE(fan->ActiveSelf());
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 24);
  EXPECT_EQ(FramesUntil([&] { return !fan->ActiveSelf(); }), 48);
}

TEST_F(PiecePopTest, ShakesAndFloatingAddTheirLooksToTheImage) {
  world->Components().Register<TestShakeLook>(std::string(ShakeEffectTypeName));
  world->Components().Register<TestFloatingLook>(std::string(FloatingEffectTypeName));
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.StartShakeEffect(0.04f, 5, 0.06f);
  view.StopShakeEffect();
  piece->StartFloating();
  piece->StopFloating();
  piece->StartFloating();
  auto* shake = view.ShapeImage()->GetComponent<TestShakeLook>();
  auto* floating = view.ShapeImage()->GetComponent<TestFloatingLook>();
  ASSERT_NE(shake, nullptr);
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(shake->Calls, (std::vector<std::string>{"Start", "Set(0.040000,5.000000,0.060000)", "Stop"}));
  EXPECT_EQ(floating->Calls,
            (std::vector<std::string>{"Set(0.500000,1.000000)", "Stop", "Start", "Set(0.500000,1.000000)"}));
}

// The view's effects draw from the world's effect random and never touch
// the board's generator.
TEST_F(PiecePopTest, EffectsNeverDrawFromTheBoardRandom) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  const auto before = board->Random();
  const auto effectsBefore = world->Random();
  view.HitEffect();
  view.FakeMove(3, -2, 1, Engine::Ease::OutQuad);
  view.ShowMatchNotice(5);
  Frames(70);
  view.DoPop(*board, true);
  Frames(30);
  auto a = board->Random();
  auto b = before;
  EXPECT_EQ(a.NextInt(), b.NextInt());
  EXPECT_EQ(a.NextInt(), b.NextInt());
  auto ea = world->Random();
  auto eb = effectsBefore;
  EXPECT_NE(ea.NextBits(), eb.NextBits()) << "the hit's shake drew from the effect random";
}

// The shape's scale effects, each from a reset shape, read at the frame
// given (0: at once), as multiples of the normal size.
TEST_F(PiecePopTest, ShapeScaleEffectsReachTheirScales) {
  struct Case {
    const char* Name;
    std::function<void(PieceComponent&)> Run;
    int Frame;
    float Times;
  };
  const Case cases[] = {
      {"up-down peak", [](PieceComponent& v) { v.ScaleUpDownEffect(1.5f, 0.3f, 2, 0); }, 18, 1.5f},
      {"up-down end", [](PieceComponent& v) { v.ScaleUpDownEffect(1.5f, 0.3f, 2, 0); }, 36, 1},
      {"up-down waits its delay", [](PieceComponent& v) { v.ScaleUpDownEffect(2, 0.3f, 2, 0.5f); }, 30, 1},
      {"repeated pulse goes on", [](PieceComponent& v) { v.ScaleUpDownRepeatedly(0.8f, 0.3f, 0); }, 54, 0.8f},
      {"to zero at once", [](PieceComponent& v) { v.ScaleToZero(0); }, 0, 0},
      {"to zero over time", [](PieceComponent& v) { v.ScaleToZero(0.5f); }, 15, 0.5f},
      {"to a multiple", [](PieceComponent& v) { v.ScaleTo(1.5f); }, 0, 1.5f},
      {"back to the size", [](PieceComponent& v) { v.ScaleTo(1.5f); v.ScaleToOrigin(0.3f); }, 18, 1},
      {"focus", [](PieceComponent& v) { v.ShowFocus(); }, 6, 1.2f},
      {"focus off", [](PieceComponent& v) { v.ShowFocus(); v.HideFocus(); }, 6, 1},
  };
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto piece = Put("Apple", u % 8, u / 8);
    ++u;
    PieceComponent& view = ViewOf(*piece);
    c.Run(view);
    Frames(c.Frame);
    const float k = 0.89f * c.Times;
    ExpectNear(view.Shape()->GetTransform().LocalScale(), {k, k, k}, c.Name);
  }
}

// Objects the view makes, where they stand and under what.
TEST_F(PiecePopTest, MadeObjectsStandAtTheirPlaces) {
  auto floating = Put("SpecialFloatButton", 1, 1);
  PieceComponent& fv = ViewOf(*floating);
  Engine::SceneObject* particle = fv.GetSceneObject().Find("Fx17(Clone)");
  ASSERT_NE(particle, nullptr) << "a float button gets the floating particle";
  ExpectNear(particle->GetTransform().LocalPosition(), {0.5f, -0.5f, 0}, "floating particle");

  auto piece = Put("Apple", 2, 1);
  PieceComponent& view = ViewOf(*piece);
  view.ChangeToGarbageEffect();
  Engine::SceneObject* garbage = view.GetSceneObject().Find("Fx16(Clone)");
  ASSERT_NE(garbage, nullptr);
  ExpectNear(garbage->GetTransform().LocalPosition(), {0.5f, -0.5f, -7}, "garbage particle");
  view.RainbowHaloEffect();
  Engine::SceneObject* halo = boardView->Pieces->Find("Fx13(Clone)");
  ASSERT_NE(halo, nullptr) << "the halo goes under the view's parent";
  const Vector3 local = view.GetPosition(false);
  ExpectNear(halo->GetTransform().LocalPosition(), {local.x + 0.5f, local.y - 0.5f, local.z - 5}, "halo");
  EXPECT_EQ(FramesUntil([&] { return view.GetSceneObject().Find("Fx16(Clone)") == nullptr; }), 300)
      << "the garbage particle ends after 5 s";
  EXPECT_NE(boardView->Pieces->Find("Fx13(Clone)"), nullptr) << "the halo ends itself, not by the view";
}

TEST_F(PiecePopTest, AHitPlaysTheBossHitTheTouchSoundAndAShake) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  const Vector3 rest = view.ShapeImage()->GetTransform().LocalPosition();
  sounds->Clear();
  piece->ReduceHp(*board, 1);
  EXPECT_EQ(actors->Calls, std::vector<std::string>{"StartBatch(Piece_Miss(Clone),EffectActor.BossHit,local)"});
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PlaySound(Game_GarbageTouch)"});
  Frames(20);
  const Vector3 shaken = view.ShapeImage()->GetTransform().LocalPosition();
  EXPECT_TRUE(shaken.x != rest.x || shaken.y != rest.y) << "shaking";
  Frames(45);
  ExpectNear(view.ShapeImage()->GetTransform().LocalPosition(), rest, "back at rest");
}

// Short moves that end where they started.
TEST_F(PiecePopTest, ShortMovesEndWhereTheyStarted) {
  Row("ArrowUp")->Direction = Infos::DirectionType::Dir_Up;
  auto arrow = Put("ArrowUp", 2, 2);
  PieceComponent& av = ViewOf(*arrow);
  Engine::Transform& image = av.ShapeImage()->GetTransform();
  const Vector3 rest = image.LocalPosition();
  av.DirectionMove(*board, 2, 1, 90, 0.8f);
  Frames(30);
  ExpectNear(image.LocalPosition(), {rest.x, rest.y + 0.8f, rest.z}, "moved up by the size");
  Frames(24);
  ExpectNear(image.LocalPosition(), rest, "back");
  EXPECT_EQ(image.LocalRotation(), 0.0f);

  auto piece = Put("Apple", 3, 3);
  PieceComponent& view = ViewOf(*piece);
  const Vector3 place = view.GetPosition(false);
  view.ScaleSqueeze();
  Frames(7);
  EXPECT_LT(view.GetTransform().LocalScale().y, 1.0f) << "squeezed";
  Frames(24);
  ExpectNear(view.GetTransform().LocalScale(), {1, 1, 1}, "squeeze over");
  ExpectNear(view.GetPosition(false), place, "squeeze over");
}

// The blocking notice pops in, fades out after 0.2 s over 0.5 s and goes;
// a call during the fade restarts it on the same notice.
TEST_F(PiecePopTest, TheBlockingNoticeFadesOutAndGoes) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.ShowSideBlockingNotice();
  Engine::SceneObject* notice = view.BlockingNotice();
  ASSERT_NE(notice, nullptr);
  ExpectNear(notice->GetTransform().LocalScale(), {0, 0, 0}, "pops in");
  Frames(30);
  view.ShowSideBlockingNotice();
  EXPECT_EQ(view.BlockingNotice(), notice);
  EXPECT_EQ(notice->GetComponent<Engine::SpriteRenderer>()->GetColor(), Engine::Color::White());
  EXPECT_EQ(FramesUntil([&] { return view.BlockingNotice() == nullptr; }), 42);
}

// A fill thrown in with fake moves deals the same pieces and leaves the
// board random where a fill without them leaves it, whatever the effect
// seed: the offsets are cosmetic and drawn from the effect random.
TEST_F(PiecePopTest, TheEffectSeedNeverChangesAFill) {
  auto fill = [&](std::uint64_t effectSeed, bool fake) {
    world->Random().Seed(effectSeed);
    auto fresh = std::make_unique<DudodBoard>(boardView);
    fresh->InitializeLayer();
    fresh->InitializeRandom(99);
    fresh->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    fresh->LayerMain().FillRandomAll(true, fake);
    std::vector<std::string> keys;
    for (std::int32_t v = 0; v < 8; ++v)
      for (std::int32_t u = 0; u < 8; ++u) {
        const DudodPiece* p = fresh->LayerMain().GetPiece(u, v);
        keys.push_back(p ? p->TypeId() : "-");
      }
    Frames(70);
    auto random = fresh->Random();
    keys.push_back(std::to_string(random.NextInt()));
    return keys;
  };
  const auto first = fill(1, true);
  EXPECT_EQ(fill(2, true), first);
  EXPECT_EQ(fill(3, false), first);
  EXPECT_NE(first.front(), "-");
}

// The image's colour: aiming dims it, the move focus blinks it grey until
// the focus goes, and the fades loop until stopped.
TEST_F(PiecePopTest, ImageColourEffectsEndOnWhite) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  auto* sprite = view.GetShapeChildComponent<Engine::SpriteRenderer>("image");
  ASSERT_NE(sprite, nullptr);
  view.SetImageOpacity(0.4f);
  EXPECT_EQ(sprite->GetColor(), (Engine::Color{1, 1, 1, 0.4f}));
  view.SetImageOpacity(1);
  EXPECT_EQ(sprite->GetColor(), Engine::Color::White());

  view.ShowMoveFocus();
  Frames(30);
  EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-5f) << "grey at the blink's far end";
  view.HideFocus();
  EXPECT_EQ(sprite->GetColor(), Engine::Color::White());
  Frames(20);
  EXPECT_EQ(sprite->GetColor(), Engine::Color::White()) << "the blink is over";

  view.SetImageFadeYoyo(0.2f, 0.5f);
  Frames(30);
  EXPECT_NEAR(sprite->GetColor().a, 0.2f, 1e-5f);
  view.StopImageFadeAnimation();
  Frames(10);
  EXPECT_EQ(sprite->GetColor(), Engine::Color::White());
}

// The boss skill grows the first child, pauses, and leaves it at scale 1
// (not the size scale) with its shake stopped.
TEST_F(PiecePopTest, TheBossSkillLeavesTheShapeAtUnitScale) {
  world->Components().Register<TestShakeLook>(std::string(ShakeEffectTypeName));
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.BossTianGouSkill();
  Frames(18);
  const float grown = 0.89f + 0.5f;
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {grown, grown, grown}, "grown by 0.5");
  Frames(48);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {1, 1, 1}, "unit scale");
  auto* shake = view.ShapeImage()->GetComponent<TestShakeLook>();
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->Calls.back(), "Stop");
}

// ---- lifetime ----

// Ending the scene in the middle of pops, collects and tweens: nothing is
// called back and nothing reaches freed memory.
TEST_F(PiecePopTest, DestroyingTheSceneMidPopAndMidTweenIsClean) {
  Row("Apple")->PopStyle = PopStyles::Unlock;
  auto unlock = Put("Apple", 0, 0);
  auto collect = Put("Cherry", 1, 0);
  auto fan = Put("Date", 2, 0);
  auto focus = Put("Egg", 3, 0);
  bool calledBack = false;
  ViewOf(*unlock).DoPop(*board, true);
  ViewOf(*collect).DoPop(*board, false);
  ViewOf(*collect).ScaleBeforeCollect([&] { calledBack = true; });
  world->CreateObject("Piece_RandomFan(Clone)", &ViewOf(*fan).GetSceneObject());
  ViewOf(*fan).DoRandomFan([&] { calledBack = true; });
  ViewOf(*focus).ShowFocusShort(0.1f);
  ViewOf(*focus).ShowSideBlockingNotice();
  ViewOf(*focus).ScaleEnterEffect(0.3f, 0.2f);
  ViewOf(*focus).SmallShake(0.3f);
  Frames(5);
  world->Destroy(boardView->Pieces.Get());
  Frames(200);
  EXPECT_FALSE(calledBack);
  for (const auto& p : {unlock, collect, fan, focus}) EXPECT_FALSE(p->PieceView->IsAlive());
}

TEST_F(PiecePopTest, EndingTheWorldMidPopIsClean) {
  auto a = Put("Apple", 0, 0);
  auto b = Put("Bean", 1, 0);
  ViewOf(*a).DoPop(*board, true);
  ViewOf(*b).GravityPop(*board, true);
  Frames(3);
  world.reset();
  EXPECT_FALSE(a->PieceView->IsAlive());
  a->PieceView->DoPop(*board, true);
  board.reset();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
