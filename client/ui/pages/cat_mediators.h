#pragma once
// The challenge cat's actions: its button opens the challenge-cat window,
// a new state of the challenge chest redraws it, and OnHandleChest opens
// the chest with the reward window.
#include "client/ui/items/cat_items.h"
#include "framework/reactive/rez_mapper_object.h"

namespace VavoviScripts::GuiComponent {

class Gui_Item_CatChallengeMediator final : public Vessa::Rez::RezMediator<Gui_Item_CatChallengeBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  // Redraws the cat from the cache's challenge chest.
  void Redisplay();
  void OnHandleChest();

protected:
  void OnInitialize() override;
};

// The mapping module's rule for the challenge cat's mediator (registered
// once for the process) and the gold cat's road to the one queue of
// channel-2 writes. RegisterPageComponents calls it.
void RegisterCatActions();

}  // namespace VavoviScripts::GuiComponent
