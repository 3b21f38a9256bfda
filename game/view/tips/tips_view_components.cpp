/*
 * Binds the component classes of the battle view to string keys in a registry that the caller
 * passes in, keeping no state of its own.
 */
#include "game/view/tips/tips_view_components.h"

#include "game/view/buffs/game_buff_component.h"
#include "game/view/buffs/game_buff_list_component.h"
#include "game/view/pets/energy_ball_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/view/tips/board_widgets.h"
#include "game/view/tips/skill_tips_component.h"
#include "game/view/tips/skill_tips_window.h"
#include "game/view/tips/stick_info_tips.h"
#include "game/view/tips/tutorial_hands.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

// The strings are lookup keys for data, not derived from the classes, so renaming a class must
// leave its string as it is. A new component of these folders needs its own line here before a
// scene can name it.
void RegisterPetsAndTipsViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<GamePetComponent>("GamePetComponent");
  registry.Register<GamePetListComponent>("GamePetListComponent");
  registry.Register<EnergyBallComponent>("EnergyBallComponent");
  registry.Register<GameBuffComponent>("GameBuffComponent");
  registry.Register<GameBuffListComponent>("GameBuffListComponent");
  registry.Register<StickDefendComponent>("StickDefendComponent");
  registry.Register<AnimatedImage>("AnimatedImage");
  registry.Register<BoardDirectionMove>("BoardDirectionMove");
  registry.Register<BoardUIComponent>("BoardUIComponent");
  registry.Register<SkillTipsComponent>("SkillTipsComponent");
  registry.Register<SkillTipsWindow>("SkillTipsWindow");
  // For this panel and the two tutorial behaviours below, the key is the same string that the
  // class returns from TypeName().
  registry.Register<StickInfoTips>("StickInfoTips");
  registry.Register<TutorialDragBehaviour>("TutorialDragBehaviour");
  registry.Register<TutorialMultipleClickBehaviour>("TutorialMultipleClickBehaviour");
}

}  // namespace Vavovi::Game
