// The tile views over the real effect components rather than doubles: the
// effect table answers each kind by the field of its name, a pop star flies
// by a gravity updater and leaves, a shake and a float are the effect
// components' own, and a flight to a tile follows the tile's object.
#include <gtest/gtest.h>

#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/effects/effects_view_components.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/effects/gravity_updaters.h"
#include "game/view/tile_view/tile_view_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Infos::PopStyles;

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
  for (const auto& c : cases) {
    const auto& fields = EffectTypeComponent::Fields();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.Name == c.Field; });
    ASSERT_NE(it, fields.end()) << c.Field;
    Engine::SceneObject* tmpl = world.CreateObject(c.Field);
    (types->*(it->Member)) = tmpl->GetRef();
  }
  for (const auto& c : cases) {
    Engine::SceneObject* got = types->Template(c.Kind);
    ASSERT_NE(got, nullptr) << c.Field;
    EXPECT_EQ(got->Name(), c.Field);
  }
  EXPECT_EQ(types->Template(static_cast<K>(999)), nullptr);
}

class TilesOverEffects : public TileViewTest {
protected:
  void SetUp() override {
    TileViewTest::SetUp();
    RegisterEffectsViewComponents(world->Components());
  }
};

TEST_F(TilesOverEffects, APopStarFliesByAGravityUpdaterAndLeaves) {
  Engine::SceneObject* star = MakeTemplate("RealStar");
  star->AddComponent<FxUpdateComponent>();
  effectTypes->Templates[PieceEffectKind::PopStarType] = star->GetRef();
  Row("Apple")->PopStyle = PopStyles::Standard;
  auto piece = Put("Apple", 3, 2);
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
  const Engine::Ref<Engine::SceneObject> ref = flying->GetRef();
  const Vector3 start = flying->GetTransform().Position();
  Frames(2);
  ASSERT_TRUE(ref.Get());
  EXPECT_NE(ref->GetTransform().Position().y, start.y) << "it moves";
  Frames(100);
  EXPECT_EQ(ref.Get(), nullptr) << "gone after its duration";
}

TEST_F(TilesOverEffects, ShakeAndFloatAreTheEffectComponents) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.StartShakeEffect(0.04f, 5, 0.06f);
  ASSERT_NE(view.ShapeImage(), nullptr);
  auto* shake = view.ShapeImage()->GetComponent<ShakeEffect>();
  ASSERT_NE(shake, nullptr) << "added by its registered name";
  EXPECT_EQ(shake->Strengh, 0.04f);
  EXPECT_EQ(shake->Vibrator, 0.06f);
  view.StopShakeEffect();
  piece->PieceView->SetFloating(0.2f, 0.7f);
  auto* floating = view.ShapeImage()->GetComponent<FloatingEffect>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->Offset, 0.2f);
  EXPECT_EQ(floating->Duration, 0.7f);
  Frames(120);
  piece->PieceView->StopFloatingEffect();
  EXPECT_EQ(view.ShapeImage()->GetTransform().LocalPosition().y, floating->OriginPosition().y) << "back at rest";
}

TEST_F(TilesOverEffects, AFlightToATileFollowsItsObjectUntilItGoes) {
  auto piece = Put("Apple", 1, 1);
  Engine::SceneObject* shot = world->CreateObject("Shot");
  shot->AddComponent<FxUpdateComponent>();
  int landed = 0;
  EffectHelper::CurveMoveToPiece(*shot, *piece, 1, 0.5f, 0, [&] { ++landed; });
  // The tile moves while the shot is in the air: the shot follows.
  ViewOf(*piece).GetSceneObject().GetTransform().SetLocalPosition({5, 5, 0});
  Frames(40);
  EXPECT_EQ(landed, 1);
  const Vector3 goal = ViewOf(*piece).GetSceneObject().GetTransform().Position();
  EXPECT_NEAR(shot->GetTransform().Position().x, goal.x, 1.0f);
  EXPECT_NEAR(shot->GetTransform().Position().y, goal.y, 1.0f);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
