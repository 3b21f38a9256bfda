/*
 * Fills a component registry with the battle view's thirteen effect components, so that a scene
 * description or a Create call can make each one from a string.
 */
#include "game/view/effects/effects_view_components.h"

#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/effect_widgets.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/effects/gravity_updaters.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

// Each string has to equal the class's TypeName(), letter for letter, as "HighlightEfect" shows;
// renaming one means changing the class, this call and the scene descriptions that use the name.
void RegisterEffectsViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<FxUpdateComponent>("FxUpdateComponent");
  registry.Register<GravityUpdater>("GravityUpdater");
  registry.Register<EffectTypeComponent>("EffectTypeComponent");
  registry.Register<RandomSprite>("RandomSprite");
  registry.Register<ShakeEffect>("ShakeEffect");
  registry.Register<SmokeUpdater>("SmokeUpdater");
  registry.Register<SpriteLibraryComponent>("SpriteLibraryComponent");
  registry.Register<StickSiblingPopEffect>("StickSiblingPopEffect");
  registry.Register<PopScoreComponent>("PopScoreComponent");
  registry.Register<FloatingEffect>("FloatingEffect");
  registry.Register<HaloEffect3>("HaloEffect3");
  registry.Register<HighlightEfect>("HighlightEfect");
  registry.Register<GameComponent>("GameComponent");
}

}  // namespace Vavovi::Game
