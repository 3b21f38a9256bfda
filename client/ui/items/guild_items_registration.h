#pragma once
// Registers the guild page's views and rows: the navigation and main
// views, the reward bars, the brief rows and the message board's rows.
namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace VavoviScripts::GuiComponent {

void RegisterGuildItems(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
