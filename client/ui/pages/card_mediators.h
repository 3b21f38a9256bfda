#pragma once
// The card tile's mediator: a tap on the tile's menu toggle opens the
// card's information window (and keeps the tile in view on the card page)
// or, for a pet the player may not look at yet, says so; either way the
// tile squeezes. A new card's mark is cleared on the server the first time
// its window opens. Main thread only.
#include <cstdint>
#include <memory>

#include "client/ui/items/card_item.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper_object.h"

namespace Engine {
class ComponentRegistry;
class ToggleGroup;
}  // namespace Engine

namespace VavoviScripts::GuiComponent {

// What a tile's mediator asks of the card page, registered in the mapper
// while the page lives; without one a tap opens the window and moves no
// page.
class ICardTileHost {
public:
  virtual ~ICardTileHost() = default;
  static const Vessa::Type& StaticType();
  // Scrolls the page so that the tapped tile is in view.
  virtual void ClickCardFitCamera(Gui_CardItemBehavior& card) = 0;
  // The group of every tile's menu toggle on the page, or null.
  virtual Engine::ToggleGroup* PetToggleGroup() = 0;
};

class Gui_CardItemMediator final : public Vessa::Rez::RezMediator<Gui_CardItemBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  // The tap, as the tile's menu toggle switching on calls it.
  void MenuDisplay();

protected:
  void OnInitialize() override;
  void OnDispose() override;

private:
  std::uint64_t toggleListener_ = 0;
  bool subscribed_ = false;
};

// Registers the card page and sets the mapping module's rules for the
// tile, the page and the equip slots (their mediators; the tile and the
// slot are no handlers of their records).
void RegisterCardMediators(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
