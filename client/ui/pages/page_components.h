#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi {

// Registers every component of the main screen and its pages under its
// class name, the `type` a scene description gives it, and hands the
// mapping module the view rules of these classes. Called beside
// RegisterDialogComponents.
void RegisterPageComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi
