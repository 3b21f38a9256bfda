/*
 * Registers the panel and the ranking row under the same names their TypeName returns, so both can
 * be created by name.
 */
#include "client/ui/items/guild_adventure.h"
#include "platform/engine/scene.h"

namespace VavoviScripts::GuiComponent {

void RegisterGuildAdventureItems(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_GuildAdventureBehavior>("Gui_GuildAdventureBehavior");
  registry.Register<Gui_GuildAdventurePlayerItemBehavior>("Gui_GuildAdventurePlayerItemBehavior");
}

}  // namespace VavoviScripts::GuiComponent
