#pragma once
// The GUI module: the GUI service of the views, and the client-wide GUI
// reactions on the global tree (the main screen's redraw, the door
// transitions, the input switch, identified button clicks as controller
// events, click sounds, the home and shop pages' scrolls). It provides
// itself in the global mapper under IGuiService at start; every window
// operation goes through the window manager registered at the time of the
// call, and the main screen is reached through the seams of
// main_screen_seams.h, so nothing happens while those are absent.
#include <memory>

#include "client/viewobjects/gui_service.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/rez_module.h"
#include "framework/foundation/callback.h"

namespace Vavovi {

class GuiSubSystem final : public Vessa::Rez::RezModule, public Functions::IGuiService {
public:
  VESSA_DECLARE_TYPE()

  // The scene's window manager, or null.
  Functions::IWindowManager* WindowManager() const override;

  // The reactions, as the tree paths trigger them.
  static void PerformGuiDisplay();
  static void OpenDoorEnterMainUI();
  static void CloseDoorToMainScene(Functions::PageId page);
  static void CloseDoorToGameScene();
  static void RezComponent_ButtonClick(const std::string& id);
  // "Gui.InputEnabled" = custom switch and not a weak game signal.
  static void UpdateInputEnabled();
  // Scrolls the main screen's current page; without the page swiper
  // nothing moves and `afterwards` never runs.
  static void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> afterwards = {});
  // "Gui.GuiScaleUpHotpot" when a hot pot can be cooked.
  static void CheckHotpot();
  // To the shop page and its diamond or gold offers.
  static void NavigateToShop(bool diamond);
  // Asks, then posts the stored replay into the guild chat; without the
  // guild sender nothing is asked.
  static void ShareReplay(const Vessa::NullableString& replayStorageId);
  // Asks the guild for copies of the player's card, when its configuration
  // allows it, and posts the request into the guild chat.
  static void RequestCard(const Vessa::NullableString& card);

  // The start's wiring, in its order (the start calls it).
  void StartHandlers();

protected:
  void OnStart() override;

private:
  friend class Vessa::Rez::RezModule;
  GuiSubSystem() = default;
};

}  // namespace Vavovi
