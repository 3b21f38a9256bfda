#pragma once
// The navigation bar at the bottom of the main screen: one button per
// position of the page strip, a marker under the current one whose icon is
// raised and enlarged, the marker following a sideways drag, and a tooltip
// over the first button while a card can be levelled up with the gold the
// player has. The bar handles no clicks: each button fires
// "Gui.GuiTweenToPage" with its position and the strip moves the marker.
#include <cstdint>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
}

namespace VavoviScripts::GuiComponent {

class Gui_NaviBarItemBehavior final
    : public Engine::ComponentBase<Gui_NaviBarItemBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_NaviBarItemBehavior"; }

  Engine::Ref<Engine::SceneObject> Tips;
  float IconMoveX = 0;
  Engine::Ref<Engine::Image> Image;

  static const Engine::FieldTable& Fields();
};

// A highlight object; it has no behaviour of its own beyond collecting its
// mediators at the start.
class Gui_NaviBarHighLightBehavior final
    : public Engine::ComponentBase<Gui_NaviBarHighLightBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_NaviBarHighLightBehavior"; }
};

// The two strip positions that hold no page of their own open a sub-page
// of home: the level position the island map, and the position reported as
// Home beside the shop the castle (kitchen) ladder, the one main page
// without a position. Every other position is turned to as it is.
void TurnToStripPosition(std::int32_t position);
// The position holds no page of its own (a turn to it opens a sub-page).
bool IsSubPagePosition(std::int32_t position);

// A page button of the bar: a click on the Button of its object turns the
// strip to its position (TurnToStripPosition).
class NaviBarPageButton final : public Engine::ComponentBase<NaviBarPageButton> {
public:
  std::string_view TypeName() const override { return "NaviBarPageButton"; }
  std::int32_t Page = 0;

  static const Engine::FieldTable& Fields();

protected:
  // The listener holds only the position, so it may stay with the button.
  void OnStart() override;
};

class Gui_NaviBarBehavior final : public Engine::ComponentBase<Gui_NaviBarBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_NaviBarBehavior"; }

  // Item i is strip position i.
  std::vector<Engine::Ref<Gui_NaviBarItemBehavior>> NaviBarItems;
  Engine::Ref<Engine::SceneObject> SelectIcon;
  Engine::Vector3 SelectIconScale{1.2f, 1.2f, 1};
  Engine::Vector3 NormalIconScale{1, 1, 1};
  float SelectIconY = 20;
  float NormalIconY = 0;
  float BarWidth = 720;

  // Public so the main screen can redraw the bar.
  void UpdateDisplay() override;
  void UpdateChecking(bool showToolTip);
  std::int32_t CheckCards(bool checkGold) const;
  void SyncNaviBarIcon(std::int32_t pageIndex, float duration);
  void MoveIconMove(float nowX, float duration, Engine::SceneObject* nowPage);
  void UpdateDragHori(float barPosition);
  void ResetAndHighlightBottomIconSmall(float duration, Engine::SceneObject* nowPage);
  static std::int32_t CheckChest();
  static std::int32_t CheckGoldCat();
  static std::int32_t CheckRingCat();

  static const Engine::FieldTable& Fields();
};

}  // namespace VavoviScripts::GuiComponent
