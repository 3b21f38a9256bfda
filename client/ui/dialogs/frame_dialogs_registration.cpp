/*
 * Ties the dialog component types to the text names under which a component registry knows them,
 * in one function that keeps no state of its own.
 */
#include "client/ui/dialogs/dialog_components.h"

#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/hud_setting_button.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/dialogs/user_name_input.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

// The names are written out by hand, so renaming a class leaves its key as it was; whatever refers
// to a component by that key depends on it.
void RegisterFrameDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<OkDialog>("OkDialog");
  registry.Register<YesNoDialog>("YesNoDialog");
  registry.Register<CommonDialogComponent>("CommonDialogComponent");
  registry.Register<WatchAdDialog>("WatchAdDialog");
  registry.Register<ReconnectDialog>("ReconnectDialog");
  registry.Register<UserNameInput>("UserNameInput");
  registry.Register<DoorComponent>("DoorComponent");
  registry.Register<TVWindowComponent>("TVWindowComponent");
  registry.Register<DialogHost>("DialogHost");
  registry.Register<HudSettingButton>("HudSettingButton");
}

}  // namespace Vavovi::DialogRegistration
