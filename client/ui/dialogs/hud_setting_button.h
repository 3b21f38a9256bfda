#pragma once
// Opens the settings window from the battle HUD: the HUD's SettingButton
// hands SettingVo.Empty to the mapper. The battle view shows and hides the
// button but does not answer it; this component, placed beside the scene's
// dialogs, does. Found at its start: the HUD of the world's scene.
//
// Threads: main thread only.
#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
}

namespace Vavovi {

class HudSettingButton final : public Engine::ComponentBase<HudSettingButton> {
public:
  std::string_view TypeName() const override { return "HudSettingButton"; }

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  Engine::Ref<Engine::Button> button_;
  std::uint64_t click_ = 0;
};

}  // namespace Vavovi
