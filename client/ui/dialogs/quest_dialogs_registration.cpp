/*
 * Puts four quest and site dialog components into the given component registry, each under a
 * string equal to its type's name, so that a registry passed through here knows them by those
 * strings.
 */
#include "client/entry/card_image_component.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/quest_detail_dialog.h"
#include "client/ui/dialogs/site_chest.h"
#include "client/ui/dialogs/site_dialog.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterQuestDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<QuestDetailDialog>("QuestDetailDialog");
  registry.Register<SiteDialog>("SiteDialog");
  registry.Register<BankingCurrencyComponent>("BankingCurrencyComponent");
  registry.Register<SiteChestPreviewDialog>("SiteChestPreviewDialog");
}

}  // namespace Vavovi::DialogRegistration
