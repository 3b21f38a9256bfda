#include "client/entry/gui_sub_system.h"

#include "client/app/window_manager_component.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_mapper.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::GuiSubSystem, "Vavovi.GuiSubSystem", &Vessa::Rez::RezModule::StaticType())

Functions::IWindowManager* GuiSubSystem::WindowManager() const {
  // The mapper's stand-in reads absent once the component is destroyed; the
  // component itself lives until the end of the frame, past any caller.
  return Vessa::Rez::RezBehaviour::Get<WindowManagerComponent>().get();
}

void GuiSubSystem::OnStart() {
  RezModule::OnStart();
  auto self = std::dynamic_pointer_cast<GuiSubSystem>(shared_from_this());
  Listeners() += Vessa::Rez::RezMapper::Global()->Provide<Functions::IGuiService>(
      std::shared_ptr<Functions::IGuiService>(self));
}

}  // namespace Vavovi
