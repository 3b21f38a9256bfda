/*
 * Runs piece views in a test world and reads the results back through the views' accessors, the
 * recorded sounds and the error log. Put() sets a piece on the board, ViewOf() reaches its view
 * and Frames() moves time on; a check made without Frames() in between demands that the effect is
 * immediate. The tests first cover looks, then moves, and end with ownership: who keeps the piece
 * alive, and what calls do once the view is gone.
 */
#include "game/view/tile_view/tile_view.h"

#include <algorithm>

#include "framework/engine/digi_sprite.h"
#include "game/board/dudod_tile.h"
#include "game/rules/game_config_info.h"
#include "game/view/tile_view/tile_view_components.h"
#include "game/view/tile_view/tile_view_test_support.h"
#include "model/config/effect_config.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Infos::PieceWrapType;

// Compares each axis with a small tolerance, because tweened values are floats that need not land
// exactly. The label tells apart the several calls within one test.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Looks at direct children only and returns the first match; a null parent gives null.
Engine::SceneObject* Child(const Engine::SceneObject* parent, std::string_view name) {
  for (int i = 0; parent && i < parent->ChildCount(); ++i)
    if (parent->GetChild(i)->Name() == name) return parent->GetChild(i);
  return nullptr;
}

class PieceViewTest : public TileViewTest {};

// Asks a fresh registry instead of the world, so only RegisterTileViewComponents can have supplied
// the type.
TEST_F(PieceViewTest, RegistersThePieceViewByItsTypeName) {
  Engine::ComponentRegistry registry;
  RegisterTileViewComponents(registry);
  auto made = registry.Create("PieceComponent");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PieceComponent>(made), nullptr);
}

// The shape sits on the cell's centre at the normal size, or at the small
// size for a small piece, and a reset keeps whichever the piece has.
TEST_F(PieceViewTest, TheShapeTakesTheSizeOfThePiece) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  ASSERT_NE(view.Shape(), nullptr);
  ASSERT_NE(view.ShapeImage(), nullptr);
  EXPECT_EQ(view.Shape()->Parent(), &view.GetSceneObject());
  ExpectNear(view.Shape()->GetTransform().LocalPosition(), PieceComponent::ShapeOffset, "offset");
  // The numbers are written out instead of using ShapeScale_Normal, so a changed constant fails
  // here. The small size is 0.6 of the normal one: 0.89 * 0.6 = 0.534.
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0.89f, 0.89f, 0.89f}, "normal");

  // The model sets its flag before it calls: the reset already gives the
  // small size, and the tween holds it there.
  piece->SetSmall(true);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0.534f, 0.534f, 0.534f}, "small at once");
  Frames(40);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0.534f, 0.534f, 0.534f}, "small after the tween");
  // The piece is still small at this point, so a reset that went to the normal size would give
  // 0.89 and fail.
  view.StopShapeEffect(true);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0.534f, 0.534f, 0.534f}, "small after a reset");
  piece->SetSmall(false);
  // Growing back is checked only after the tween has had its frames, unlike the shrink above,
  // which is also checked at once.
  Frames(40);
  ExpectNear(view.Shape()->GetTransform().LocalScale(), {0.89f, 0.89f, 0.89f}, "normal again");
}

TEST_F(PieceViewTest, SetUpRefusesASecondPieceAndLogsAShapeWithoutImage) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  // Put() has already set the view up, so this is the second call. The refusal must also leave the
  // first piece bound.
  EXPECT_THROW(view.InitializePiece(*piece), Vessa::InvalidOperationException);
  EXPECT_EQ(view.PieceMain(), piece.get());

  std::vector<std::string> errors;
  // Collects errors only, so other log output cannot upset the exact comparison below.
  const auto id = Engine::AddLogListener([&](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Error) errors.emplace_back(m.Text);
  });
  auto bean = Put("Bean", 1, 0);
  // The listener refers to the local errors vector and must be gone before that vector is.
  Engine::RemoveLogListener(id);
  EXPECT_EQ(errors, std::vector<std::string>{"_image == null : Bean"});
  // The missing image is logged but does not stop set-up: the shape is there and only the image
  // reads as null.
  ASSERT_NE(ViewOf(*bean).Shape(), nullptr);
  EXPECT_EQ(ViewOf(*bean).ShapeImage(), nullptr);
}

TEST_F(PieceViewTest, CreationSoundPlaysOnSetUp) {
  // The sound goes into the row before the piece is made, because set-up is what plays it. Apple,
  // put down next, must add nothing to the list.
  Row("Cherry")->CreationSound = "Game_Made";
  Put("Cherry");
  Put("Apple", 1, 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PlaySound(Game_Made)"});
}

// A dish has no shape: its look is the dish template with its shake, and
// the ready-to-blast effect; the shape's operations do nothing on it.
TEST_F(PieceViewTest, AnEmptyDishShowsItsTemplateAndTheBlastEffect) {
  struct Case {
    Infos::DishTypes Dish;
    const char* Look;  // null: no dish look
  };
  // Cross and Around share one template. None and Line give no dish look, yet the blast effect is
  // still expected for them.
  const Case cases[] = {{Infos::DishTypes::Horizontal, "DishH(Clone)"}, {Infos::DishTypes::Vertical, "DishV(Clone)"},
                        {Infos::DishTypes::Cross, "DishA(Clone)"},      {Infos::DishTypes::Around, "DishA(Clone)"},
                        {Infos::DishTypes::None, nullptr},              {Infos::DishTypes::Line, nullptr}};
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Dish));
    // The row is changed before Put(), since the view picks its template during set-up. Each case
    // gets a column of its own through u.
    Row("SpecialDish")->DishType = c.Dish;
    auto piece = Put("SpecialDish", u++, 0);
    PieceComponent& view = ViewOf(*piece);
    EXPECT_EQ(view.Shape(), nullptr);
    if (c.Look) {
      ASSERT_NE(view.DishEffect(), nullptr);
      EXPECT_EQ(view.DishEffect()->Name(), c.Look);
    } else {
      EXPECT_EQ(view.DishEffect(), nullptr);
    }
    ASSERT_NE(view.DynamicEffect(), nullptr);
    ExpectNear(view.DynamicEffect()->GetTransform().LocalPosition(), PieceComponent::ActionOffset, "blast");
    // Nothing is asserted after these two calls: the test passes if they return quietly on a view
    // without a shape.
    view.SetRenderOrderFlying();
    view.ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  }
}

TEST_F(PieceViewTest, RenderOrderReachesTheImageOnly) {
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  auto* sprite = view.GetShapeChildComponent<Engine::SpriteRenderer>("image");
  ASSERT_NE(sprite, nullptr);
  // Normal comes last, so its 0 has to replace the 3 left by the highlight and cannot pass as an
  // untouched default.
  const std::pair<void (PieceComponent::*)(), int> rows[] = {{&PieceComponent::SetRenderOrderFlying, 99},
                                                             {&PieceComponent::SetRenderOrderHighLight, 3},
                                                             {&PieceComponent::SetRenderOrderNormal, 0}};
  for (auto [op, order] : rows) {
    (view.*op)();
    EXPECT_EQ(sprite->SortingOrder, order);
  }
  // After the rainbow look the image is looked up anew on the new shape,
  // while the image-bound effects find nothing.
  view.MakeRainbowPiece();
  ASSERT_NE(view.Shape(), nullptr);
  auto* rainbowSprite = view.GetShapeChildComponent<Engine::SpriteRenderer>("image");
  ASSERT_NE(rainbowSprite, nullptr);
  // A different sprite shows that the lookup went to the new shape and did not return the one
  // found earlier.
  EXPECT_NE(rainbowSprite, sprite);
  view.SetRenderOrderFlying();
  EXPECT_EQ(rainbowSprite->SortingOrder, 99);
  // The shake works on the image remembered by the view, which the rainbow look does not set, so
  // no shake look may turn up on the new image.
  view.StartShakeEffect(0.1f, 5, 0.1f);
  EXPECT_EQ(view.Shape()->Find("image")->GetComponent<TestShakeLook>(), nullptr);
}

// Overlays by wrap; leaving Ice with the effect on plays the ice pop,
// whatever the new wrap.
TEST_F(PieceViewTest, WrapOverlaysFollowTheWrapTable) {
  Model::Testing::FakeModelData data;
  auto config = Model::ClientEffectConfig::Default();
  // The shared config may not exist yet. In that case one is added through the fake data, and
  // Default() is asked again.
  if (!config) {
    data.Add("effects", std::make_shared<Model::ClientEffectConfig>());
    config = Model::ClientEffectConfig::Default();
  }
  ASSERT_NE(config, nullptr);
  // The config is shared with other tests, so the three fields are kept here and put back at the
  // end.
  const auto keptSleep = config->Shield_SleepOneStep;
  const auto keptLight = config->Wrap_LightSource;
  const auto keptDark = config->Wrap_Dark;
  // Each actor name comes back as the name of the overlay object, so a row in the table also
  // proves which config field was read.
  config->Shield_SleepOneStep = std::string("Actor.Sleep");
  config->Wrap_LightSource = std::string("Actor.Light");
  config->Wrap_Dark = std::string("Actor.Dark");

  struct Case {
    PieceWrapType Wrap, Last;
    bool WithEffect;
    const char* Overlay;  // null: none
    bool IcePop;
  };
  // All rows run on the same view, so each one also checks that the overlay of the row before is
  // gone. Last is what the caller passes, not what the view remembers: the final row says Jam
  // although Light was shown just before. Rows two and three differ only in WithEffect, which
  // alone decides about the ice pop.
  const Case cases[] = {
      {PieceWrapType::Ice, PieceWrapType::None, true, "Fx18(Clone)", false},
      {PieceWrapType::None, PieceWrapType::Ice, true, nullptr, true},
      {PieceWrapType::None, PieceWrapType::Ice, false, nullptr, false},
      {PieceWrapType::Jam, PieceWrapType::None, true, nullptr, false},
      {PieceWrapType::SleepOneStep, PieceWrapType::Ice, true, "Actor.Sleep", true},
      {PieceWrapType::Light, PieceWrapType::None, true, "Actor.Light", false},
      {PieceWrapType::Dark, PieceWrapType::Jam, true, "Actor.Dark", false},
  };
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  for (const Case& c : cases) {
    // Packs both wraps into one number for the failure message: new wrap times ten plus the
    // previous one.
    SCOPED_TRACE(static_cast<int>(c.Wrap) * 10 + static_cast<int>(c.Last));
    // Sounds add up over the rows, so the list is emptied before each step for the exact
    // comparison.
    sounds->Clear();
    view.UpdateWrap(c.Wrap, c.Last, c.WithEffect);
    if (c.Overlay) {
      ASSERT_NE(view.WrapOverlay(), nullptr);
      EXPECT_EQ(view.WrapOverlay()->Name(), c.Overlay);
      EXPECT_EQ(view.WrapOverlay()->Parent(), view.Shape());
      ExpectNear(view.WrapOverlay()->GetTransform().LocalPosition(), {0, 0, 0}, "overlay");
    } else {
      EXPECT_EQ(view.WrapOverlay(), nullptr);
    }
    EXPECT_EQ(Sounds(), c.IcePop ? std::vector<std::string>{"PlaySound(Game_IcePop)"} : std::vector<std::string>{});
    // One overlay at a time.
    int overlays = 0;
    // The children named image and light belong to the shape itself; whatever else is found counts
    // as an overlay. No frame runs after UpdateWrap, so the old overlay must leave the shape at
    // once.
    for (int i = 0; i < view.Shape()->ChildCount(); ++i)
      if (view.Shape()->GetChild(i)->Name() != "image" && view.Shape()->GetChild(i)->Name() != "light") ++overlays;
    EXPECT_EQ(overlays, c.Overlay ? 1 : 0);
  }
  // Without a shape the ice pop still plays.
  view.DestroyShape();
  // Empties the list so that the one sound expected can only come from the call on the view
  // without a shape.
  sounds->Clear();
  view.UpdateWrap(PieceWrapType::None, PieceWrapType::Ice, true);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PlaySound(Game_IcePop)"});
  config->Shield_SleepOneStep = keptSleep;
  config->Wrap_LightSource = keptLight;
  config->Wrap_Dark = keptDark;
}

TEST_F(PieceViewTest, CompoundDishLooksAndBackLights) {
  struct Case {
    void (PieceComponent::*Make)();
    const char* Look;
    std::int32_t BackLight;
  };
  // Around and Cross use the same dish template, and only the back light index, 0 against 1, tells
  // them apart.
  const Case cases[] = {{&PieceComponent::MakeCompondDish_Hori, "DishH(Clone)", 0},
                        {&PieceComponent::MakeCompondDish_Vert, "DishV(Clone)", 0},
                        {&PieceComponent::MakeCompondDish_Around, "DishA(Clone)", 0},
                        {&PieceComponent::MakeCompondDish_Cross, "DishA(Clone)", 1}};
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  // The looks follow one another on one piece with no unmake in between, so each call has to clear
  // the look before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Look);
    (view.*c.Make)();
    ASSERT_NE(view.DishEffect(), nullptr);
    EXPECT_EQ(view.DishEffect()->Name(), c.Look);
    ASSERT_NE(view.PowerEffect(), nullptr);
    ExpectNear(view.PowerEffect()->GetTransform().LocalPosition(), {0, 0, 0.25f}, "back light");
    EXPECT_EQ(Child(view.PowerEffect(), "image")->GetComponent<TestIndexedSprite>()->Chosen, c.BackLight);
    // A new look replaces the old one: one dish look under the view.
    int looks = 0;
    // rfind with position 0 is a starts-with test, so it counts DishH, DishV and DishA clones
    // alike.
    for (int i = 0; i < view.GetSceneObject().ChildCount(); ++i)
      if (view.GetSceneObject().GetChild(i)->Name().rfind("Dish", 0) == 0) ++looks;
    EXPECT_EQ(looks, 1);
  }
  // Hiding only switches the two objects off; they still exist, and the unmake below is what
  // removes them.
  view.SetCompondDishEffectVisible(false);
  EXPECT_FALSE(view.DishEffect()->ActiveSelf());
  EXPECT_FALSE(view.PowerEffect()->ActiveSelf());
  // Goes through the piece and not the view, so the way from the model over the handle is covered
  // too.
  piece->UnmakeCompondDishPiece();
  EXPECT_EQ(view.DishEffect(), nullptr);
  EXPECT_EQ(view.PowerEffect(), nullptr);

  // The power look and the rainbow back light.
  piece->MakePowerPiece();
  EXPECT_EQ(Child(view.PowerEffect(), "image")->GetComponent<TestIndexedSprite>()->Chosen, 0);
  // Changes the index on the back light that the power look has just made.
  view.BackLightEffect(2);
  EXPECT_EQ(Child(view.PowerEffect(), "image")->GetComponent<TestIndexedSprite>()->Chosen, 2);
}

TEST_F(PieceViewTest, ImageIndexLogsEachMissingStep) {
  auto apple = Put("Apple");
  auto bean = Put("Bean", 1, 0);
  std::vector<std::string> errors;
  const auto id = Engine::AddLogListener([&](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Error) errors.emplace_back(m.Text);
  });
  PieceComponent& view = ViewOf(*apple);
  auto* chosen = view.ShapeImage()->GetComponent<TestIndexedSprite>();
  view.SetImageIndex(3);
  EXPECT_EQ(chosen->Chosen, 3);
  ViewOf(*bean).SetImageIndex(1);
  // Removes only the sprite component and leaves the image in place, which separates the second
  // message from the first. The pointer must not be used after this.
  world->Destroy(chosen);
  view.SetImageIndex(1);
  view.DestroyShape();
  view.SetImageIndex(1);
  Engine::RemoveLogListener(id);
  // The messages stand in the order of the failing calls: Bean without an image, Apple without the
  // component, Apple without a shape. The exact list also shows that the successful
  // SetImageIndex(3) logged nothing.
  EXPECT_EQ(errors, (std::vector<std::string>{"shape.image not found.", "shape.image.RandomSprite component not found.",
                                              "shape = null."}));
}

TEST_F(PieceViewTest, HpDigitsShowOnlyAboveZeroAndWhenAsked) {
  struct Case {
    std::int32_t Hp;
    bool Show;
    bool Shown;
  };
  // Digits need both a value above zero and the request to show: 5 without the request stays
  // hidden, and so do 0 and -1 with it. As the view is shared, the second row also checks that the
  // digits of the first are taken away.
  const Case cases[] = {{1, true, true}, {0, true, false}, {5, false, false}, {5, true, true}, {-1, true, false}};
  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hp);
    view.UpdateHp(c.Hp, c.Show);
    if (!c.Shown) {
      EXPECT_EQ(view.HpDigits(), nullptr);
      continue;
    }
    ASSERT_NE(view.HpDigits(), nullptr);
    ExpectNear(view.HpDigits()->GetTransform().LocalPosition(), {1.4f, 0, -4}, "digits");
    EXPECT_EQ(view.HpDigits()->GetComponent<Vessa::Extensions::Tessel::DigiSprite>()->LastValue(), c.Hp);
  }
  // Reused while shown.
  view.UpdateHp(2, true);
  // Comparing addresses shows that a new value goes into the existing digits instead of a fresh
  // clone.
  Engine::SceneObject* digits = view.HpDigits();
  view.UpdateHp(3, true);
  EXPECT_EQ(view.HpDigits(), digits);
}

TEST_F(PieceViewTest, StoveSmokeRateFollowsTheLevelAndTheTwoStepOption) {
  struct Case {
    bool TwoStep;
    std::int32_t Level;
    float Rate;  // the template's 7 when unchanged
  };
  // Levels 1, 2 and 3 give the rates 1, 3 and 12. The two-step option moves this up by one, so
  // level 1 gives 3 and level 2 gives 12. Levels past the end keep the template's own 7.
  const Case cases[] = {{false, 1, 1}, {false, 2, 3}, {false, 3, 12}, {false, 4, 7},
                        {true, 1, 3},  {true, 2, 12}, {true, 3, 7},   {true, 5, 7}};
  auto config = Infos::GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Level) + (c.TwoStep ? " two-step" : ""));
    config->OptionTwoStepStove = c.TwoStep;
    // A new piece for each case means new smoke, so a rate left by an earlier case cannot pass for
    // the template's value.
    auto piece = Put("Apple", u++, 0);
    PieceComponent& view = ViewOf(*piece);
    view.SetStoveSmokeParticle(c.Level);
    Engine::SceneObject* smoke = Child(&view.GetSceneObject(), "StoveSmokeEffect");
    ASSERT_NE(smoke, nullptr);
    ExpectNear(smoke->GetTransform().LocalPosition(), {0.5f, -0.5f, -7}, "smoke");
    EXPECT_EQ(smoke->GetComponent<Engine::ParticleEmitter>()->EmissionRate, c.Rate);
    // A later level reuses the smoke; level 0 removes it.
    view.SetStoveSmokeParticle(c.Level);
    EXPECT_EQ(Child(&view.GetSceneObject(), "StoveSmokeEffect"), smoke);
    view.SetStoveSmokeParticle(0);
    // No frame has run since level 0 was set, so the smoke must be out of the view's children at
    // once.
    EXPECT_EQ(Child(&view.GetSceneObject(), "StoveSmokeEffect"), nullptr);
  }
  // The option lives in the shared default config, so it is switched back for the tests that
  // follow.
  config->OptionTwoStepStove = false;
}

TEST_F(PieceViewTest, FakeMovesSlideBackToThePlace) {
  auto piece = Put("Apple", 2, 3);
  PieceComponent& view = ViewOf(*piece);
  const Vector3 place = view.GetPosition(false);
  // The view jumps to the offset at once and then slides home: with y = 1 it stands one unit off
  // before any frame has run.
  view.FakeMove(0, 1, 0.5f, Engine::Ease::OutBack);
  ExpectNear(view.GetPosition(false), {place.x, place.y + 1, place.z}, "jumped");
  // The frame counts follow the durations at 60 per second: 0.5 takes 30 frames here, and 0.3
  // takes 18 below.
  Frames(30);
  ExpectNear(view.GetPosition(false), place, "back");

  // This form starts from another cell's position instead of an offset, but ends at the piece's
  // own place all the same.
  view.FakeMove(*board, 5, 6, 0.3f, Engine::Ease::OutBack);
  ExpectNear(view.GetPosition(false), board->LayerMain().GetPiecePosition(5, 6), "at the other cell");
  Frames(18);
  ExpectNear(view.GetPosition(false), place, "back again");

  // The push goes out and back on the shape.
  view.FakePushForce(0.2f, 0, 0.2f);
  // The duration of 0.2 holds for each way: 12 frames out bring x from 0.5 to 0.7, and another 12
  // bring it back.
  Frames(12);
  ExpectNear(view.Shape()->GetTransform().LocalPosition(), {0.7f, -0.5f, 0}, "pushed");
  Frames(12);
  ExpectNear(view.Shape()->GetTransform().LocalPosition(), PieceComponent::ShapeOffset, "returned");
}

// ---- ownership ----

TEST_F(PieceViewTest, TheViewOwnsItsModel) {
  std::weak_ptr<DudodPiece> weak;
  Engine::Ref<PieceComponent> viewRef;
  {
    // The only outside owner is this local pointer, so after the block the view alone can be
    // keeping the piece alive.
    auto piece = board->CreatePiece("Apple");
    weak = piece;
    viewRef = ViewOf(*piece).GetRefAs<PieceComponent>();
  }
  EXPECT_FALSE(weak.expired()) << "the view holds its piece";
  // The piece is let go when the view ends, which the test allows one frame for.
  world->Destroy(&viewRef->GetSceneObject());
  Frames(1);
  EXPECT_TRUE(weak.expired()) << "and lets it go when it ends";

  // A piece owned by its view alone that ends itself ends its view at once;
  // it is not freed under its own call, only at the next frame.
  DudodPiece* raw = nullptr;
  {
    auto piece = board->CreatePiece("Apple");
    raw = piece.get();
    weak = piece;
  }
  // The raw pointer is still valid because the view owns the piece, and it stays valid for the
  // next two checks because the release waits for the frame.
  raw->Destroy();
  EXPECT_FALSE(weak.expired());
  EXPECT_FALSE(raw->PieceView->IsAlive());
  Frames(1);
  EXPECT_TRUE(weak.expired());
}

// The clean-up runs once and tells the piece once, however the view ends.
TEST_F(PieceViewTest, TheCleanUpRunsOnce) {
  auto piece = Put("Apple");
  ASSERT_FALSE(piece->Logics().empty());
  // The cast relies on the test set-up giving its pieces StandInLogic, which records the events it
  // receives.
  auto* logic = static_cast<StandInLogic*>(piece->Logics().front().get());
  PieceComponent& view = ViewOf(*piece);
  Engine::SceneObject& obj = view.GetSceneObject();
  // The view is ended three times before a frame runs, twice by itself and once through the world.
  // The piece's logic must still hear of it only once.
  view.Destroy();
  view.Destroy();
  world->Destroy(&obj);
  Frames(2);
  EXPECT_EQ(std::count(logic->Events.begin(), logic->Events.end(), "OnDestroy"), 1);
  EXPECT_FALSE(piece->PieceView->IsAlive());
}

// A model calling a view that is gone does nothing, whatever it calls.
TEST_F(PieceViewTest, AModelCallingAGoneViewDoesNothing) {
  auto piece = Put("Apple");
  world->Destroy(&ViewOf(*piece).GetSceneObject());
  Frames(1);
  ASSERT_FALSE(piece->PieceView->IsAlive());
  EXPECT_EQ(PieceComponent::Of(*piece), nullptr);
  // Counted after the view has gone, so any effect object made by the calls below would raise the
  // number.
  const std::int64_t live = world->LiveObjectCount();
  piece->SetHp(5);
  piece->SetWrap(PieceWrapType::Ice, true);
  piece->MakePowerPiece();
  piece->MakeCompondDish_Cross();
  piece->SetSmall(true);
  piece->StartFloating();
  piece->Destroy();
  IPieceView& handle = *piece->PieceView;
  handle.DoPop(*board, true);
  handle.ScaleEnterEffect(0.3f, 0);
  // The callback reports a failure if it ever runs, since a move asked of a gone view must not
  // report completion.
  handle.MoveLocal({1, 1, 0}, 0.2f, Engine::Ease::Linear, 0, [] { ADD_FAILURE() << "no callback"; });
  handle.SetParent(boardView->Pieces.Get());
  // Reading a position from a gone view gives the zero vector.
  EXPECT_EQ(handle.GetWorldPosition().x, 0);
  // Runs well past the 0.2 move and the 0.3 effect, so anything started by mistake would have time
  // to show.
  Frames(30);
  EXPECT_EQ(world->LiveObjectCount(), live);
}

// Ending the world with pieces whose views hold them, and with the
// board still up, ends every view cleanly; the pieces read them as gone.
TEST_F(PieceViewTest, EndingTheWorldLeavesThePiecesWithGoneViews) {
  auto apple = Put("Apple");
  auto bean = Put("Bean", 1, 0);
  // One effect repeats without end and the other lasts 0.5, so both are still under way when the
  // world ends five frames later.
  ViewOf(*apple).ScaleUpDownRepeatedly(0.8f, 0.3f, 0);
  ViewOf(*bean).WrongEffect(0.2f, 0.5f);
  Frames(5);
  world.reset();
  EXPECT_FALSE(apple->PieceView->IsAlive());
  EXPECT_FALSE(bean->PieceView->IsAlive());
  // The test's own pointers keep both pieces alive after the world is gone, so the model can still
  // be called and must not reach for its view.
  apple->SetHp(3);
  bean->Destroy();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
