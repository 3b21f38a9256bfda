/*
 * Finds the HUD's settings button when the component starts, hands the shared SettingVo to the
 * mapper on each click, and takes that listener off again when the component is destroyed.
 */
#include "client/ui/dialogs/hud_setting_button.h"

#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {

void HudSettingButton::OnStart() {
  const auto* hud = GetWorld().FindFirstOfType<Game::IndicatorComponent>(true);
  auto* object = hud ? hud->SettingButton.Get() : nullptr;
  auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  if (!button) {
    // Not fatal: button_ stays empty and OnDestroy then has nothing to remove.
    Engine::LogWarning("HudSettingButton : the scene has no HUD with a \"SettingButton\" button");
    return;
  }
  button_ = button->GetRefAs<Engine::Button>();
  click_ = button->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(ClientModel::SettingVo::Empty()); });
}

void HudSettingButton::OnDestroy() {
  // The handle also yields null when the button went first.
  if (auto* b = button_.Get()) b->OnClick.Remove(click_);
}

}  // namespace Vavovi
