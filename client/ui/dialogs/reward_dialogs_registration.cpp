/*
 * Adds the component classes of the chest, currency, level-up, detail tip, quest notice and key
 * event dialogs to a component registry handed in by the caller, each under a string spelled like
 * its class.
 */
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/key_event_panel.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/quest_notices.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

// The compiler does not compare a string with the class beside it, so renaming a class means
// changing its string by hand too.
void RegisterRewardDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<ChestCardComponent>("ChestCardComponent");
  registry.Register<ChestGetWindowComponent>("ChestGetWindowComponent");
  registry.Register<CurrencyFlyEffectComponent>("CurrencyFlyEffectComponent");
  registry.Register<LevelupComponent>("LevelupComponent");
  registry.Register<CardLevelupComponent>("CardLevelupComponent");
  registry.Register<CharacterLevelupComponent>("CharacterLevelupComponent");
  registry.Register<CastleLevelupComponent>("CastleLevelupComponent");
  registry.Register<DetailWindowComponent>("DetailWindowComponent");
  registry.Register<QuestNoticeTips>("QuestNoticeTips");
  registry.Register<QuestLightEffect>("QuestLightEffect");
  registry.Register<KeyEventPanel>("KeyEventPanel");
}

}  // namespace Vavovi::DialogRegistration
