/*
 * Gathers the nine groups of dialog registrations behind one call, handing each the same registry
 * in turn; a component added to an existing group needs no change here, while a new group does.
 */
#include "client/ui/dialogs/dialog_components.h"

namespace Vavovi {

void RegisterDialogComponents(Engine::ComponentRegistry& registry) {
  DialogRegistration::RegisterFrameDialogs(registry);
  DialogRegistration::RegisterStatusDialogs(registry);
  DialogRegistration::RegisterRewardDialogs(registry);
  DialogRegistration::RegisterCardDialogs(registry);
  DialogRegistration::RegisterGuildDialogs(registry);
  DialogRegistration::RegisterDailyDialogs(registry);
  DialogRegistration::RegisterPlayerDialogs(registry);
  DialogRegistration::RegisterQuestDialogs(registry);
  DialogRegistration::RegisterBattleEntryDialogs(registry);
}

}  // namespace Vavovi
