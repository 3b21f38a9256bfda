#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi {

// Registers every dialog component under its class name, the `type` a scene
// description gives it. Called beside RegisterClientComponents.
void RegisterDialogComponents(Engine::ComponentRegistry& registry);

namespace DialogRegistration {
// The message dialogs, their frame, the door and the window host.
void RegisterFrameDialogs(Engine::ComponentRegistry& registry);
// The text binding, small widgets, status overlays, settings and login forms.
void RegisterStatusDialogs(Engine::ComponentRegistry& registry);
void RegisterRewardDialogs(Engine::ComponentRegistry& registry);
void RegisterCardDialogs(Engine::ComponentRegistry& registry);
void RegisterGuildDialogs(Engine::ComponentRegistry& registry);
// The daily task window, the challenge windows and the daily reward panels.
void RegisterDailyDialogs(Engine::ComponentRegistry& registry);
// The world cameras' screen fit and the player's card.
void RegisterPlayerDialogs(Engine::ComponentRegistry& registry);
// The quest detail, the site dialog with its banking chest, the chest preview.
void RegisterQuestDialogs(Engine::ComponentRegistry& registry);
// The defence panel, protection, resource-island and activity windows.
void RegisterBattleEntryDialogs(Engine::ComponentRegistry& registry);
}  // namespace DialogRegistration

}  // namespace Vavovi
