/*
 * Passes the caller's registry to the brief row, view and message registrations in turn and keeps
 * no state of its own.
 */
#include "client/ui/items/guild_items_registration.h"

#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_messages.h"
#include "client/ui/items/guild_views.h"
#include "platform/engine/scene.h"

namespace VavoviScripts::GuiComponent {

void RegisterGuildItems(Engine::ComponentRegistry& registry) {
  RegisterGuildBriefItem(registry);
  RegisterGuildViews(registry);
  RegisterGuildMessages(registry);
}

}  // namespace VavoviScripts::GuiComponent
