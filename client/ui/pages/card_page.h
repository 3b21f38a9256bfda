#pragma once
// The card page: the attack deck's equip slots under five deck tabs, the
// owned and the unopened pet grids, the deck's battle figures (score rate,
// vitality, steps), its profession and the choice of the defence deck.
// The page view draws; its mediator (Gui_PageCardMediator) holds the deck
// choice and the equip or swap choice with the EquipPetAt request; each
// slot's mediator (Gui_Slot_EquipMediator) picks or buys its slot.
//
// The page is registered in the mapper as ICardPage (the script functions)
// and ICardTileHost (the tiles' mediators) while it lives. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/items/equip_slots.h"
#include "client/ui/items/pet_groups.h"
#include "client/ui/pages/card_mediators.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/event.h"
#include "framework/reactive/rez_mapper_object.h"
#include "model/player/game_data.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Image;
class Toggle;
class ToggleGroup;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace VavoviScripts::GuiComponent {

// The score rate's text: rate × 100, whole, then "%" (1.234 reads "123%").
std::string ScoreRateText(float rate);
// Slot i of n open slots: open below n; can be opened at n when the
// level allows (canOpenAt answers for the index).
struct EquipSlotState {
  bool Open;
  bool CanOpen;
};
EquipSlotState EquipSlotStateAt(std::int32_t index, std::int32_t openCount, bool canOpenAtIndex);

// How far a pet tile at world y moves the page to stay inside -3..6.2.
float PetTileFitMove(float worldY);

enum class EquipActionModes : std::int32_t { None = 0, Equip = 1, Swap = 2 };

class Gui_PageCardBehavior final
    : public Engine::ComponentBase<Gui_PageCardBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  using Base = Engine::ComponentBase<Gui_PageCardBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>;
  std::string_view TypeName() const override { return "Gui_PageCardBehavior"; }
  Gui_PageCardBehavior() : Base(false) {}
  // A clone starts from a fresh page given the declared fields: its own
  // event, no mediator's actions, no choice open.
  Gui_PageCardBehavior(const Gui_PageCardBehavior&) = delete;

  static constexpr float Band = 9.5f;

  std::vector<Engine::Ref<Gui_Slot_EquipBehavior>> EquipedPetContainers;
  std::vector<Engine::Ref<Engine::Toggle>> CardDecks;
  std::vector<Engine::Ref<Engine::Image>> DefendIcons;
  Engine::Ref<Engine::SceneObject> PageBox;
  Engine::Ref<Engine::SceneObject> ScoreRateAttack;
  Engine::Ref<Engine::SceneObject> Vitality;
  Engine::Ref<Engine::SceneObject> Step;
  Engine::Ref<Gui_Group_PetBehavior> PetGroup;
  Engine::Ref<Gui_Group_UnopenPetBehavior> UnopenGroup;
  Engine::Ref<Engine::Button> EmptyButton;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> ScoreRateAttackText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> VitalityText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> StepText;
  Engine::Ref<Engine::Button> ProfessionButton;
  Engine::Ref<Engine::Button> DefendButton;
  Engine::Ref<Engine::ToggleGroup> PetToggleGroup;
  // The bar drawn over the page's foot (optional): the page is seen only
  // above it.
  Engine::Ref<Engine::SceneObject> BottomBar;
  // Raised at the end of every redraw but the one the page makes at its
  // start: that draw shows the save it was handed before (or the cache's),
  // no change of the page's, and the screen's answer to a change (hiding
  // the bar's card tip) would leave the first frame without what every
  // redraw shows.
  Vessa::Event<> PageUpdated;
  // Set by the mediator to its EquipPetAt; scripts equip through it.
  std::function<void(const Vessa::NullableString&, std::int32_t)> EquipCardAction;
  // Set by the mediator to its CancelChoice. An open choice of slot holds
  // the strip's drag: the page drops it when it is left (another page
  // taken from the navigation bar, the scene closed), or every other page
  // would stay unable to scroll.
  std::function<void()> CancelChoiceAction;
  bool Choosing() const { return choosing_; }

  void UpdateDisplay() override;
  void UpdateCurrency();
  void UpdateEquipedPetCard();
  void UpdatePetGroup();
  void UpdateText();
  void UpdateCardDeck();
  void HideAllCardClickBox();
  std::int32_t IndexOfEquippedCard(std::string_view key) const;
  void CardEquipFadeIn(std::int32_t slotIndex);
  void CardSwapFadeIn(std::int32_t slotIndex, std::int32_t fromIndex);
  void SetEquipedCardSlotsShakeEffect(bool enabled, std::int32_t except);
  void ClickCardFitCamera(Gui_CardItemBehavior& card);
  Gui_Slot_EquipBehavior* SlotAt(std::int32_t index) const;
  // The scroll bound the page set last.
  float ScrollBound() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplayOnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  bool choosing_ = false;
  // While the page draws itself at its start.
  bool drawingAtStart_ = false;
  void ShowProfession(Vavovi::Model::CardProfession profession);
  void SetScrollBound();
  float GridsShownAtRest() const;
};

class Gui_PageCardMediator final : public Vessa::Rez::RezMediator<Gui_PageCardBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void HandleSelectCardDeck(Engine::Toggle* toggle, Vavovi::Model::CardDeckTypes deck);
  void HandleSelectDefendCardDeck();
  void HandleEquipCard(const Vessa::NullableString& key);
  void HandleSwapCard(std::int32_t index, const Vessa::NullableString& key);
  void CancelChoice();
  void SwapEquipSlot(std::int32_t index);
  void EquipPetAt(const Vessa::NullableString& key, std::int32_t index);

  EquipActionModes Mode() const { return _mode; }
  const std::string& EquipKey() const { return _equipKey; }

protected:
  void OnInitialize() override;
  void OnDispose() override;

private:
  void RedrawFromCache();
  Engine::Toggle* _selectedCardDeckToggle = nullptr;
  std::string _equipKey;
  EquipActionModes _mode = EquipActionModes::None;
  std::vector<std::pair<Engine::Ref<Engine::Toggle>, std::uint64_t>> toggleListeners_;
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> buttonListeners_;
};

class Gui_Slot_EquipMediator final : public Vessa::Rez::RezMediator<Gui_Slot_EquipBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void OnSelect();
  void OnUnlockButtonClicked();

protected:
  void OnInitialize() override;
  void OnDispose() override;

private:
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> buttonListeners_;
};

// Sends OpenPetSlot for the attack side; the answer raises EquipSlotOpened.
void RequestOpenPetSlot(bool useDiamond);

void RegisterCardPage(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
