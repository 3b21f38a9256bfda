// The battle view's parts over each other rather than over doubles: the
// tile views over the real effect components (the effect table, pop stars,
// shakes and floats, flights following a tile), the tile view's handle as
// the goals and the stick use it, the one effect-actor service, and the
// board view as the effects, the stick and the tutorial see it.
#include <gtest/gtest.h>

#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/effects/effects_view_components.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/effects/gravity_updaters.h"
#include "game/view/stick/stick_board_view.h"
#include "game/view/tile_view/tile_view_handle.h"
#include "game/view/tile_view/tile_view_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Infos::PopStyles;

// Guards the mapping from effect kind to template field: a kind wired to a neighbour's field would
// return an object of the wrong name.
TEST(EffectTableForTiles, EveryKindIsTheFieldOfItsName) {
  Engine::World world;
  Engine::SceneObject* table = world.CreateObject("Table");
  auto* types = table->AddComponent<EffectTypeComponent>();
  using K = PieceEffectKind;
  const struct {
    K Kind;
    const char* Field;
  } cases[] = {
      {K::PieceObjectType, "PieceObjectType"},     {K::PopStarType, "PopStarType"},
      {K::SmokeEffectType, "SmokeEffectType"},     {K::PopEffectType, "PopEffectType"},
      {K::PowerPieceEffectType, "PowerPieceEffectType"}, {K::BlockingNoticeType, "BlockingNoticeType"},
      {K::TargetNoticeType, "TargetNoticeType"},   {K::MoveNoticeType, "MoveNoticeType"},
      {K::MatchingNoticeType, "MatchingNoticeType"}, {K::DishHorizontalType, "DishHorizontalType"},
      {K::DishVerticalType, "DishVerticalType"},   {K::DishAroundType, "DishAroundType"},
      {K::BlastEffectType, "BlastEffectType"},     {K::RainbowHaloEffectType, "RainbowHaloEffectType"},
      {K::HpDigiType, "HpDigiType"},               {K::StoveSmokeType, "StoveSmokeType"},
      {K::MatchPopParticleType, "MatchPopParticleType"}, {K::FloatingType, "FloatingType"},
      {K::WrapIceType, "WrapIceType"},
  };
  // Gives every field a template named after the field. The lookups wait for a second loop, so
  // that all fields are filled and a mix-up shows as a wrong name rather than a null.
  for (const auto& c : cases) {
    const auto& fields = EffectTypeComponent::TemplateFields();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.Name == c.Field; });
    // Stops the test here, because the iterator is dereferenced just below.
    ASSERT_NE(it, fields.end()) << c.Field;
    Engine::SceneObject* tmpl = world.CreateObject(c.Field);
    (types->*(it->Member)) = tmpl->GetRef();
  }
  for (const auto& c : cases) {
    Engine::SceneObject* got = types->Template(c.Kind);
    ASSERT_NE(got, nullptr) << c.Field;
    EXPECT_EQ(got->Name(), c.Field);
  }
  // 999 is none of the kinds listed above; an unknown kind gives null.
  EXPECT_EQ(types->Template(static_cast<K>(999)), nullptr);
}

// The tile view fixture with the real effect components registered, so that tiles get these by
// name.
class TilesOverEffects : public TileViewTest {
protected:
  void SetUp() override {
    TileViewTest::SetUp();
    // Comes after the base SetUp, since it needs the world's component registry.
    RegisterEffectsViewComponents(world->Components());
  }
};

TEST_F(TilesOverEffects, APopStarFliesByAGravityUpdaterAndLeaves) {
  Engine::SceneObject* star = MakeTemplate("RealStar");
  star->AddComponent<FxUpdateComponent>();
  // Puts a template with the real FxUpdateComponent in place for pop stars; the pop then clones
  // real behaviour.
  effectTypes->Templates[PieceEffectKind::PopStarType] = star->GetRef();
  Row("Apple")->PopStyle = PopStyles::Standard;
  auto piece = Put("Apple", 3, 2);
  // One star only, so the first child of the effects layer is the one to examine.
  ViewOf(*piece).PopStarCount = 1;
  ViewOf(*piece).DoPop(*board, true);
  Engine::SceneObject* flying = boardView->Effects->GetChild(0);
  ASSERT_NE(flying, nullptr);
  auto* host = flying->GetComponent<FxUpdateComponent>();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->Updaters().size(), 1u);
  const auto* gravity = dynamic_cast<const GravityFxUpdater*>(host->Updaters()[0].get());
  ASSERT_NE(gravity, nullptr);
  EXPECT_EQ(gravity->MaxForce, 0.5f) << "the pop's settings, not the updater's defaults";
  EXPECT_EQ(gravity->Duration, 1.5f);
  // A handle, not the pointer: the object is destroyed during the frames below and the handle then
  // resolves to null.
  const Engine::Ref<Engine::SceneObject> ref = flying->GetRef();
  const Vector3 start = flying->GetTransform().Position();
  Frames(2);
  ASSERT_TRUE(ref.Get());
  EXPECT_NE(ref->GetTransform().Position().y, start.y) << "it moves";
  // The wait has to outlast the Duration of 1.5 checked above.
  Frames(100);
  EXPECT_EQ(ref.Get(), nullptr) << "gone after its duration";
}

TEST_F(TilesOverEffects, ShakeAndFloatAreTheEffectComponents) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  // The first argument arrives as Strengh and the last as Vibrator; the middle one is not checked
  // here.
  view.StartShakeEffect(0.04f, 5, 0.06f);
  ASSERT_NE(view.ShapeImage(), nullptr);
  auto* shake = view.ShapeImage()->GetComponent<ShakeEffect>();
  ASSERT_NE(shake, nullptr) << "added by its registered name";
  EXPECT_EQ(shake->Strengh, 0.04f);
  EXPECT_EQ(shake->Vibrator, 0.06f);
  view.StopShakeEffect();
  // Floating is asked for through the piece's handle, whereas the shake above went to the
  // component directly.
  piece->PieceView->SetFloating(0.2f, 0.7f);
  auto* floating = view.ShapeImage()->GetComponent<FloatingEffect>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->Offset, 0.2f);
  EXPECT_EQ(floating->Duration, 0.7f);
  // Lets the shape float for a while, so that the stop has an offset to take back.
  Frames(120);
  piece->PieceView->StopFloatingEffect();
  // An exact comparison: stopping must restore the stored origin, not merely come close to it.
  EXPECT_EQ(view.ShapeImage()->GetTransform().LocalPosition().y, floating->OriginPosition().y) << "back at rest";
}

TEST_F(TilesOverEffects, AFlightToATileFollowsItsObjectUntilItGoes) {
  auto piece = Put("Apple", 1, 1);
  Engine::SceneObject* shot = world->CreateObject("Shot");
  shot->AddComponent<FxUpdateComponent>();
  int landed = 0;
  // Counting the landings, rather than setting a flag, also catches a callback that runs twice.
  EffectHelper::CurveMoveToPiece(*shot, *piece, 1, 0.5f, 0, [&] { ++landed; });
  // The tile moves while the shot is in the air: the shot follows.
  ViewOf(*piece).GetSceneObject().GetTransform().SetLocalPosition({5, 5, 0});
  Frames(40);
  EXPECT_EQ(landed, 1);
  // Read after the flight, so the shot is compared with the place the tile moved to and not with
  // the one it was aimed at first.
  const Vector3 goal = ViewOf(*piece).GetSceneObject().GetTransform().Position();
  EXPECT_NEAR(shot->GetTransform().Position().x, goal.x, 1.0f);
  EXPECT_NEAR(shot->GetTransform().Position().y, goal.y, 1.0f);
}

// The goals and the stick reach a tile's looks through the handle the
// piece holds, not through the component.
TEST_F(TilesOverEffects, TheHandleCarriesTheLooksTheGoalsAndTheStickAskFor) {
  auto piece = Put("Apple", 2, 2);
  PieceComponent& view = ViewOf(*piece);
  // The piece holds this object, which is why it can still be called after the component has been
  // destroyed.
  IPieceView& handle = *piece->PieceView;
  auto* sprite = view.ShapeImage()->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);

  EXPECT_EQ(handle.ViewObject(), &view.GetSceneObject());
  handle.SetRenderOrder(42);
  EXPECT_EQ(sprite->SortingOrder, 42);
  handle.SetImageOpacity(0.25f);
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.25f);

  // IStickPieceLooks is not reached through IPieceView, so the cast asks the concrete handle
  // whether it implements both.
  auto* looks = dynamic_cast<IStickPieceLooks*>(piece->PieceView.get());
  ASSERT_NE(looks, nullptr) << "the stick finds its looks beside IPieceView";
  looks->SetRenderOrderFlying();
  EXPECT_EQ(sprite->SortingOrder, PieceComponent::PieceFlyingRenderOrder);
  // The test sprite records the index it was given in Chosen, which shows that the call went
  // through to the shape's component.
  looks->SetImageIndex(3);
  EXPECT_EQ(view.ShapeImage()->GetComponent<TestIndexedSprite>()->Chosen, 3);
  looks->ShowMatchNotice(2);
  EXPECT_NE(view.MatchNotice(), nullptr);
  looks->HideMatchNotice();
  looks->ShakeEffect(0.07f, 4, 0.02f);
  auto* shake = view.ShapeImage()->GetComponent<ShakeEffect>();
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->Strengh, 0.07f);
  // Puts the scale off on purpose; otherwise the check after StopEffects would pass without
  // anything being restored.
  view.Shape()->GetTransform().SetLocalScale({3, 3, 3});
  looks->StopEffects();
  EXPECT_EQ(view.Shape()->GetTransform().LocalScale().x, view.ShapeSizeScale().x) << "the shape is back at its size";

  // Once the view has gone the handle answers nothing and does nothing.
  world->Destroy(&view.GetSceneObject());
  // No frame runs between the destruction and this check, so the handle must notice at once. From
  // here on only `handle` and `looks` may be used: `view`, `sprite` and `shake` belonged to the
  // destroyed object.
  EXPECT_EQ(handle.ViewObject(), nullptr);
  handle.SetRenderOrder(1);
  // These calls have no result to compare; they pass by returning.
  looks->GravityPop();
  looks->SetImageIndex(1);
}

// The callback must come exactly once on every path, since a collect that waits for it would
// otherwise hang or run twice.
TEST_F(TilesOverEffects, TheSettleBeforeACollectCallsBackWhenItEndsOrAtOnceWithoutAShape) {
  struct Case {
    const char* Name;
    bool Shape;
    bool Gone;
    // How often the callback has run by the time ScaleBeforeCollect returns: 0 when there is a
    // shape to animate, 1 when there is nothing to wait for.
    int CallsAtOnce;
  };
  const Case cases[] = {{"with a shape", true, false, 0}, {"without a shape", false, false, 1}, {"gone", true, true, 1}};
  // Gives each case a cell of its own: (0, 4), (1, 4) and (2, 4).
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto piece = Put("Apple", u++, 4);
    PieceComponent& view = ViewOf(*piece);
    if (!c.Shape) view.DestroyShape();
    if (c.Gone) world->Destroy(&view.GetSceneObject());
    int calls = 0;
    piece->PieceView->ScaleBeforeCollect([&] { ++calls; });
    EXPECT_EQ(calls, c.CallsAtOnce);
    Frames(30);
    // Holds for all three cases: the shaped tile goes from 0 to 1, the other two stay at 1.
    EXPECT_EQ(calls, 1) << "the grow of 0.4 s ends once";
    // The "gone" case has destroyed its object already, and `view` must not be touched there.
    if (!c.Gone) world->Destroy(&view.GetSceneObject());
    Frames(1);
  }
}

TEST_F(TilesOverEffects, TheStickGravityPopDropsTheViewByTheGravityUpdaterAndEndsIt) {
  auto piece = Put("Apple", 1, 1);
  PieceComponent& view = ViewOf(*piece);
  // Taken before the pop, as the view's object does not outlive the fall.
  const Engine::Ref<Engine::SceneObject> object = view.GetSceneObject().GetRef();
  // The reference form of the cast throws if the interface is missing, so no null check is needed.
  dynamic_cast<IStickPieceLooks&>(*piece->PieceView).GravityPop();
  // The updater sits on the tile's own object, so the whole view falls and not just its shape.
  EXPECT_NE(object->GetComponent<GravityUpdater>(), nullptr);
  Frames(200);
  EXPECT_EQ(object.Get(), nullptr);
}

// The tile views, the effects and the client share one effect-actor
// service: the one in the global mapper.
TEST_F(TilesOverEffects, OneEffectActorServiceServesTilesAndEffectsUntilItIsWithdrawn) {
  auto piece = Put("Apple", 0, 0);
  // Drops whatever was recorded while the tile was set up, so that the count below is the bomb's
  // alone.
  actors->Calls.clear();
  piece->PieceView->StartEffectActor("EffectActor.Bomb");
  ASSERT_EQ(actors->Calls.size(), 1u);

  // The least board CreateProjectile can work with here: a parent object, and no effect types.
  struct View final : IEffectBoardView {
    Engine::SceneObject* Board;
    Engine::SceneObject* BoardObject() override { return Board; }
    Vector3 GetOriginPosition(OriginPositionTypes, Model::PlayerSides, bool) override { return {}; }
    EffectTypeComponent* EffectTypes() override { return nullptr; }
  } effects;
  effects.Board = world->CreateObject("BoardObject");
  Engine::SceneObject* shot = EffectHelper::CreateProjectile(effects, "EffectActor.Shot", true);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Parent(), effects.Board);
  // The `true` passed above shows up as "sound" in the recorded call.
  EXPECT_EQ(actors->Calls.back(), "StartAsProjectile(EffectActor.Shot,sound)");

  // The log is cleared after the withdrawal, so any entry found at the end must come from the two
  // calls that follow.
  actorsRegistration->Dispose();
  actors->Calls.clear();
  piece->PieceView->StartEffectActor("EffectActor.Bomb");
  // Without a service there is no projectile, and the caller gets null.
  EXPECT_EQ(EffectHelper::CreateProjectile(effects, "EffectActor.Shot", true), nullptr);
  EXPECT_TRUE(actors->Calls.empty()) << "a withdrawn service is never reached";
}

TEST_F(TilesOverEffects, TheStickPictureTakesItsIndexFromTheRandomSprite) {
  Engine::SceneObject* picture = world->CreateObject("Picture");
  picture->AddComponent<Engine::SpriteRenderer>();
  auto* sprites = picture->AddComponent<RandomSprite>();
  for (const char* n : {"a", "b", "c"}) sprites->sprites.push_back(Engine::MakeSprite(n));
  IStickShape* shape = nullptr;
  // Searches by interface, so the test does not depend on which component of the picture
  // implements IStickShape.
  for (const auto& c : picture->Components())
    if ((shape = dynamic_cast<IStickShape*>(c.get()))) break;
  ASSERT_NE(shape, nullptr);
  shape->SetIndex(2);
  // Index 2 counts from 0: of "a", "b" and "c" it picks "c".
  EXPECT_EQ(picture->GetComponent<Engine::SpriteRenderer>()->GetSprite()->Name, "c");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
