/*
 * Gives the mapper-registered GUI interfaces their runtime types and passes two script calls on to
 * the battle screens.
 */
#include "client/entry/scripts/gui_targets.h"

#include "framework/engine/rez_behaviour.h"
#include "game/view/pets/pet_card_tips.h"
#include "game/view/screens/window_components.h"

namespace VavoviScripts::Functions {

// The function-local static is built on the first call and shared by later ones; IFingerTips gets
// the name "VavoviScripts.Functions.IFingerTips".
#define DUDOD_GUI_TARGET_TYPE(Name)                                                                          \
  const Vessa::Type& Name::StaticType() {                                                                    \
    static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.Functions." #Name, Vessa::TypeKind::Interface}); \
    return type;                                                                                             \
  }
// An interface declaring StaticType() in the header needs its line here, or using it fails to
// link.
DUDOD_GUI_TARGET_TYPE(IFingerTips)
DUDOD_GUI_TARGET_TYPE(IHighlightCircle)
DUDOD_GUI_TARGET_TYPE(IScenarioPanel)
DUDOD_GUI_TARGET_TYPE(IIslandPage)
DUDOD_GUI_TARGET_TYPE(ILevelSelectPage)
DUDOD_GUI_TARGET_TYPE(ICardPage)
DUDOD_GUI_TARGET_TYPE(ICardInfoWindow)
DUDOD_GUI_TARGET_TYPE(IHotpotSlotGroup)
DUDOD_GUI_TARGET_TYPE(ICookingSlotGroup)
#undef DUDOD_GUI_TARGET_TYPE

bool StartBeginWindowLevel() {
  const auto window = Vessa::Rez::RezBehaviour::Get<Vavovi::Game::GameBeginWindowScene>();
  if (!window) return false;
  // The true below says only that this handler was called, not that a level began.
  window->Gui_HandleBeginLevel();
  return true;
}

bool ShowBattlePetCardTips(Vavovi::Model::PlayerSides side, std::string_view pet, const std::string& message) {
  // Nothing is checked here: a false answer comes from ShowPetCardTips itself.
  return Vavovi::Game::ShowPetCardTips(side, pet, message);
}

}  // namespace VavoviScripts::Functions
