/*
 * Checks the effect components from the outside: they are created by name through the registry,
 * and their public fields are read back after a scene loads from JSON text. Both tests build their
 * own world and register the components before using them, so they share no state. The scene test
 * also covers references: paths that resolve to components or objects, references left out, and
 * references inside a cloned object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/effects/effects_view_components.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

TEST(EffectsViewComponents, EveryComponentIsMadeUnderItsOwnTypeName) {
  Engine::World w;
  RegisterEffectsViewComponents(w.Components());
  // The list repeats the registered names by hand, so a newly registered component is covered here
  // only once its name is added.
  for (const char* name :
       {"FxUpdateComponent", "GravityUpdater", "EffectTypeComponent", "RandomSprite", "ShakeEffect", "SmokeUpdater",
        "SpriteLibraryComponent", "StickSiblingPopEffect", "PopScoreComponent", "FloatingEffect", "HaloEffect3",
        "HighlightEfect", "GameComponent"}) {
    auto c = w.Components().Create(name);
    // ASSERT ends the test on null, before the next line dereferences the pointer; the streamed
    // name tells which entry failed.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->TypeName(), name);
  }
}

TEST(EffectsViewComponents, TheSceneSetsTheirFields) {
  Engine::World w;
  RegisterEffectsViewComponents(w.Components());
  std::string error;
  // FloatingEffect starts with Duration 1 and Offset 0 and is given 0.7 and 0.25, so reading those
  // back proves that the scene wrote them. References are written as paths from the scene's top
  // object, such as "Canvas/Pop/Text", even when the component sits on "Pop" itself.
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format": 1, "name": "Fields", "objects": [
    {"name": "Shake", "components": [{"type": "ShakeEffect", "Strengh": 0.2, "Rotate": 20, "Vibrator": 0.04}]},
    {"name": "Smoke", "children": [{"name": "Puff", "components": [
      {"type": "SpriteRenderer"}, {"type": "SmokeUpdater", "Scale": 4, "DistanceY": 2, "Duration": 5}]}]},
    {"name": "Library", "components": [{"type": "SpriteLibraryComponent", "SpriteLibrary": ["Panda", "Fox"]}]},
    {"name": "Burst", "components": [{"type": "StickSiblingPopEffect", "SiblingEffectUp": "Burst/Up",
      "SiblingEffectDown": "Burst/Down", "SiblingEffectLeft": "Burst/Left", "SiblingEffectRight": "Burst/Right"}],
     "children": [{"name": "Up", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "Down", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "Left", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "Right", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Canvas", "rect": {}, "children": [
      {"name": "Pop", "rect": {}, "components": [{"type": "PopScoreComponent", "ScoreText": "Canvas/Pop/Text",
        "DistanceY": 3, "Duration": 1.5}], "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]},
      {"name": "Highlight", "rect": {}, "components": [{"type": "Image"}, {"type": "HighlightEfect", "Img": "Canvas/Highlight"}]}]},
    {"name": "Float", "components": [{"type": "FloatingEffect", "Duration": 0.7, "Offset": 0.25}]},
    {"name": "Halo", "components": [{"type": "HaloEffect3", "Halo1": "Halo/A", "TargetScale": [2, 2, 2],
      "ScaleDuration": 0.4, "SpanDuration": 0.2}], "children": [{"name": "A"}]},
    {"name": "Notice", "components": [{"type": "SpriteRenderer"},
      {"type": "RandomSprite", "sprites": ["n0", "n1"], "currentSprite": 1}]}]})",
                                       &error))
      << error;
  ASSERT_TRUE(w.LoadScene("Fields"));
  // The one-ring halo is the load's only complaint.
  EXPECT_EQ(w.LastSceneWarnings(),
            (std::vector<std::string>{"HaloEffect3 on \"Halo\" needs \"Halo2\", which the scene leaves out",
                                      "HaloEffect3 on \"Halo\" needs \"Halo3\", which the scene leaves out"}));
  auto* shake = w.FindFirstOfType<ShakeEffect>();
  ASSERT_NE(shake, nullptr);
  EXPECT_FLOAT_EQ(shake->Strengh, 0.2f);
  EXPECT_FLOAT_EQ(shake->Rotate, 20);
  EXPECT_FLOAT_EQ(shake->Vibrator, 0.04f);
  auto* smoke = w.FindFirstOfType<SmokeUpdater>();
  EXPECT_FLOAT_EQ(smoke->Scale, 4);
  EXPECT_FLOAT_EQ(smoke->DistanceY, 2);
  EXPECT_FLOAT_EQ(smoke->Duration, 5);
  auto* lib = w.FindFirstOfType<SpriteLibraryComponent>();
  // Looks up the second of the two entries, so returning whichever sprite comes first would not
  // pass.
  ASSERT_NE(lib->GetSprite("Fox"), nullptr);
  EXPECT_EQ(lib->GetSprite("Fox")->Name, "Fox");
  // The burst's object is inactive after the load, as checked below, so this search passes true
  // where the others take the default.
  auto* burst = w.FindFirstOfType<StickSiblingPopEffect>(true);
  ASSERT_NE(burst, nullptr);
  Engine::SceneObject& burstObject = burst->GetSceneObject();
  EXPECT_FALSE(burstObject.ActiveSelf());  // hidden until the first pierce
  ASSERT_NE(burst->SiblingEffectRight.Get(), nullptr);
  // Compares addresses, not names: the field must lead to the very child of this burst.
  EXPECT_EQ(&burst->SiblingEffectRight.Get()->GetSceneObject(), burstObject.Find("Right"));
  EXPECT_EQ(&burst->SiblingEffectUp.Get()->GetSceneObject(), burstObject.Find("Up"));
  // A clone's references point into the clone.
  Engine::SceneObject* copy = w.Instantiate(&burstObject);
  auto* copied = copy->GetComponent<StickSiblingPopEffect>();
  // The copy has its own "Left" child, so a reference still aimed at the original's child would
  // fail here.
  EXPECT_EQ(&copied->SiblingEffectLeft.Get()->GetSceneObject(), copy->Find("Left"));
  auto* pop = w.FindFirstOfType<PopScoreComponent>();
  EXPECT_NE(pop->ScoreText.Get(), nullptr);
  EXPECT_FLOAT_EQ(pop->DistanceY, 3);
  EXPECT_FLOAT_EQ(pop->Duration, 1.5f);
  EXPECT_NE(w.FindFirstOfType<HighlightEfect>()->Img.Get(), nullptr);
  auto* floating = w.FindFirstOfType<FloatingEffect>();
  EXPECT_FLOAT_EQ(floating->Duration, 0.7f);
  EXPECT_FLOAT_EQ(floating->Offset, 0.25f);
  auto* halo = w.FindFirstOfType<HaloEffect3>();
  EXPECT_NE(halo->Halo1.Get(), nullptr);
  // Halo2 was left out of the scene: the load succeeds with a warning, and the reference stays
  // null.
  EXPECT_EQ(halo->Halo2.Get(), nullptr);
  EXPECT_EQ(halo->TargetScale, Engine::Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(halo->ScaleDuration, 0.4f);
  EXPECT_FLOAT_EQ(halo->SpanDuration, 0.2f);
  auto* notice = w.FindFirstOfType<RandomSprite>();
  ASSERT_EQ(notice->sprites.size(), 2u);
  EXPECT_EQ(notice->currentSprite, 1);
}

}  // namespace
}  // namespace Vavovi::Game
