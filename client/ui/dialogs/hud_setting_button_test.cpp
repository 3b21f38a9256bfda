/*
 * Builds a small world with a HUD, its button and the linking component, then presses the button
 * before and after the link is destroyed and counts what reaches the mapper.
 */
#include "client/ui/dialogs/hud_setting_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

class HudSettingRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::SettingVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.HudSettingRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::SettingVo>& vo) override {
    // Compares pointers: only the shared Empty object counts.
    if (vo == ClientModel::SettingVo::Empty()) ++Count;
  }
  int Count = 0;
};

TEST(HudSettingButton, TheHudsSettingButtonOpensTheSettingsUntilTheLinkGoes) {
  // Called on both sides of the world's scope, so that mapper state from another test does not
  // enter and none of this one's remains.
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  {
    Engine::World world;
    auto* hud = world.CreateObject("Hud")->AddComponent<Game::IndicatorComponent>();
    auto* button = world.CreateUIObject("SettingButton")->AddComponent<Engine::Button>();
    hud->SettingButton = button->GetSceneObject().GetRef();
    auto* link = world.CreateObject("Dialogs")->AddComponent<HudSettingButton>();
    // Lets OnStart run; the HUD and its button must exist by now, as they are looked up only once.
    world.Step(0.02);
    auto recorder = std::make_shared<HudSettingRecorder>();
    auto held = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::SettingVo>(recorder);
    button->Press();
    EXPECT_EQ(recorder->Count, 1);
    // Only the link goes; the button lives on and can still be pressed.
    world.Destroy(link);
    button->Press();
    EXPECT_EQ(recorder->Count, 1);
    held->Dispose();
  }
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
}

}  // namespace
}  // namespace Vavovi
