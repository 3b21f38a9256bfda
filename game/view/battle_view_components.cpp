#include "game/view/battle_view_components.h"

#include "framework/engine/digi_sprite.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/view/board_view/board_view_components.h"
#include "game/view/effects/effects_view_components.h"
#include "game/view/hud/hud_view_components.h"
#include "game/view/screens/screen_components.h"
#include "game/view/stick/stick_view_components.h"
#include "game/view/tips/tips_view_components.h"
#include "game/view/tile_view/tile_view_components.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

void RegisterBattleViewComponents(Engine::ComponentRegistry& registry) {
  // The board attaches a piece's behaviours only for kinds with a factory;
  // registering again on a second world changes nothing.
  PieceLogic::RegisterPieceLogics();
  RegisterEffectsViewComponents(registry);
  RegisterTileViewComponents(registry);
  RegisterStickViewComponents(registry);
  RegisterHudViewComponents(registry);
  RegisterBoardViewComponents(registry);
  RegisterPetsAndTipsViewComponents(registry);
  RegisterScreenComponents(registry);
  // The tile views' Hp digits: the battle scene's digit template is a
  // framework component, and a battle world registers no more than this.
  registry.Register<Vessa::Extensions::Tessel::DigiSprite>("DigiSprite");
}

}  // namespace Vavovi::Game
