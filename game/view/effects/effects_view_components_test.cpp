#include <gtest/gtest.h>

#include "game/view/effects/effects_view_components.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

TEST(EffectsViewComponents, EveryComponentIsMadeUnderItsOwnTypeName) {
  Engine::World w;
  RegisterEffectsViewComponents(w.Components());
  for (const char* name :
       {"FxUpdateComponent", "GravityUpdater", "EffectTypeComponent", "RandomSprite", "ShakeEffect", "SmokeUpdater",
        "SpriteLibraryComponent", "StickSiblingPopEffect", "PopScoreComponent", "FloatingEffect", "HaloEffect3",
        "HighlightEfect", "GameComponent"}) {
    auto c = w.Components().Create(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->TypeName(), name);
  }
}

}  // namespace
}  // namespace Vavovi::Game
