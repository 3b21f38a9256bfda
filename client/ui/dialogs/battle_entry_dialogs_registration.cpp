/*
 * Ties the component classes of the battle-entry dialogs to text names in whichever registry the
 * caller passes, keeping no state of its own.
 */
#include "client/ui/dialogs/activity_dialogs.h"
#include "client/ui/dialogs/defense_setup_dialog.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/island_windows.h"
#include "client/ui/dialogs/protection_windows.h"
#include "game/view/screens/window_components.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

// Call this before loading a pack or scene that names these components. The strings are separate
// from the class names they repeat, so renaming a class does not rename its entry.
void RegisterBattleEntryDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<DefenseSetupDialog>("DefenseSetupDialog");
  registry.Register<ProtectCatWindowComponent>("ProtectCatWindowComponent");
  registry.Register<PerfectProtectDialog>("PerfectProtectDialog");
  registry.Register<ResourceIslandWindowComponent>("ResourceIslandWindowComponent");
  registry.Register<ActivityStartDialog>("ActivityStartDialog");
  registry.Register<BlackIronActivityButton>("BlackIronActivityButton");
  // The pack's clear-stick question is the battle's own window: whoever
  // loads the pack can make it.
  Vavovi::Game::RegisterWindowComponents(registry);
}

}  // namespace Vavovi::DialogRegistration
