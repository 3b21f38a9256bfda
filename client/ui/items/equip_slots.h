#pragma once
// One equip slot of the card page: an open slot shows the pet card placed
// in it and, while the page waits for the player to pick a slot, shakes
// and takes the tap; a slot not yet open shows its price with a buy button
// or the level that unlocks it. The slot also plays the page's card
// animations: the drop-in when a deck is chosen and the fly-in when a card
// is equipped or swapped into it. Its taps are its mediator's
// (Gui_Slot_EquipMediator, with the card page). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/items/card_item.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace VavoviScripts::GuiComponent {

class Gui_Slot_EquipBehavior final
    : public Engine::ComponentBase<Gui_Slot_EquipBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerPetItem>>,
      public VavoviScripts::Functions::IEquipSlot {
public:
  using Base = Engine::ComponentBase<Gui_Slot_EquipBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerPetItem>>;
  std::string_view TypeName() const override { return "Gui_Slot_EquipBehavior"; }
  Gui_Slot_EquipBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Slot_EquipBehavior(const Gui_Slot_EquipBehavior&) = delete;

  static constexpr float DropHeight = 22;
  static constexpr float DropSeconds = 0.15f;
  static constexpr float DropStagger = 0.1f;

  Engine::Ref<Engine::SceneObject> CardHolder;
  Engine::Ref<Engine::SceneObject> GoldIcon;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldText;
  Engine::Ref<Engine::Text> LevelOpenText;
  Engine::Ref<Engine::Button> AddBtn;
  Engine::Ref<Engine::Button> SelectBtn;
  std::int32_t Index = 0;
  // Set by the mediator: sends the opening request (true: pay with diamonds).
  std::function<void(bool)> OpenRequest;

  std::function<void(bool)> RequestOpenEquipSlot() const override { return OpenRequest; }
  Gui_CardItemBehavior* EquippedCard() const { return _equippedCard.Get(); }
  bool IsOpened() const { return _isOpened; }
  bool CanOpened() const { return _canOpened; }
  bool IsShaking() const;

  // Stores the flags and queues the price-or-level display, which reads them
  // when it runs.
  void SetOpenSlot(bool opened, bool canOpen);
  void UpdateOpenSlot();
  void ResetDisplay();
  void Shake(bool enabled);
  void CardSimpleFadeIn();
  void CardEquipFadeIn(Engine::Vector3 globalPositionFrom);
  void SetEquipButtonEnabled(bool enabled);
  // The select button covers the slot's card: disabled, it lets taps
  // through to the card beneath, so an idle deck card opens its info.
  void SetSelectEnabled(bool enabled);

  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplayOnStart() override;
  void OnDestroy() override;
  // An emptied slot hides its card rather than leaving it showing.
  void ClearDisplay() override;

private:
  Engine::Ref<Gui_CardItemBehavior> _equippedCard;
  bool _isOpened = false;
  bool _canOpened = false;
};

void RegisterEquipSlots(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
