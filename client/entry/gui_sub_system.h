#pragma once
// The GUI module: the GUI service of the views. It provides itself in the
// global mapper under IGuiService at start; every window operation goes
// through the window manager registered at the time of the call.
#include "client/viewobjects/gui_service.h"
#include "framework/engine/rez_module.h"

namespace Vavovi {

class GuiSubSystem final : public Vessa::Rez::RezModule, public Functions::IGuiService {
public:
  VESSA_DECLARE_TYPE()

  // The scene's window manager, or null.
  Functions::IWindowManager* WindowManager() const override;

protected:
  void OnStart() override;

private:
  friend class Vessa::Rez::RezModule;
  GuiSubSystem() = default;
};

}  // namespace Vavovi
