/*
 * Enters the five guild dialog components in the engine's component registry, each under a string
 * equal to its class name. The strings don't follow a renamed class, so the two have to be changed
 * together.
 */
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/guild_edit_dialog.h"
#include "client/ui/dialogs/guild_title_chat.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterGuildDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<GuildDetailDialog>("GuildDetailDialog");
  registry.Register<GuildAdventureRankDialog>("GuildAdventureRankDialog");
  registry.Register<CreateEditGuildDialog>("CreateEditGuildDialog");
  registry.Register<ChangeGuildTitleDialog>("ChangeGuildTitleDialog");
  registry.Register<GuildChatInputDialog>("GuildChatInputDialog");
}

}  // namespace Vavovi::DialogRegistration
