#include "client/entry/client_components.h"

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
}

}  // namespace Vavovi
