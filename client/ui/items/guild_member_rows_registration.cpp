/*
 * Makes the member row and the flag tile known to the registry under the same strings their
 * TypeName methods return.
 */
#include "client/ui/items/guild_member_rows.h"
#include "platform/engine/scene.h"

namespace VavoviScripts::GuiComponent {

void RegisterGuildMemberRows(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_GuildMemberItemBehavior>("Gui_GuildMemberItemBehavior");
  registry.Register<Gui_GuildFlagSelectionBehavior>("Gui_GuildFlagSelectionBehavior");
}

}  // namespace VavoviScripts::GuiComponent
