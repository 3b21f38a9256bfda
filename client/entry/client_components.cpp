#include "client/entry/client_components.h"

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/dudod_startup.h"
#include "client/entry/loading_scene.h"
#include "platform/engine/scene.h"

namespace Vavovi {

void RegisterClientComponents(Engine::ComponentRegistry& registry) {
  registry.Register<DudodStartup>("DudodStartup");
  registry.Register<DudodLoading>("DudodLoading");
  registry.Register<GameLoadingComponent>("GameLoadingComponent");
  registry.Register<BlackFadeScreen>("BlackFadeScreen");
  registry.Register<LogoAnimactionComponent>("LogoAnimactionComponent");
  registry.Register<WindowManagerComponent>("WindowManagerComponent");
  registry.Register<PopUpWindowComponent>("PopUpWindowComponent");
}

}  // namespace Vavovi
