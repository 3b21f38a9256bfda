#include "client/ui/dialogs/built_in_text_component.h"
#include "client/ui/dialogs/debug_window.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/login_forms.h"
#include "client/ui/dialogs/settings_dialog.h"
#include "client/ui/dialogs/status_overlays.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterStatusDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<TextBindComponent>("TextBindComponent");
  registry.Register<BuiltInTextComponent>("BuiltInTextComponent");
  registry.Register<ValueProgressComponent>("ValueProgressComponent");
  registry.Register<HaloEffect>("HaloEffect");
  registry.Register<NormalButtonClick>("NormalButtonClick");
  registry.Register<WindowCloseButton>("WindowCloseButton");
  registry.Register<LoadingLockComponent>("LoadingLockComponent");
  registry.Register<SignalWeakComponent>("SignalWeakComponent");
  registry.Register<NumTipsComponent>("NumTipsComponent");
  registry.Register<UiLogBehaviour>("UiLogBehaviour");
  registry.Register<RezDebugComponent>("RezDebugComponent");
#ifdef DUDOD_DEBUG_REQUESTS
  registry.Register<DebugWindowComponent>("DebugWindowComponent");
#endif
  registry.Register<SettingComponent>("SettingComponent");
  registry.Register<SimpleLoginComponent>("SimpleLoginComponent");
  registry.Register<FaceBookLoginComponent>("FaceBookLoginComponent");
  registry.Register<MobLoginComponent>("MobLoginComponent");
}

}  // namespace Vavovi::DialogRegistration
