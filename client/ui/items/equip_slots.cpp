/*
 * Draws one equipment slot: the pet card in it, and the price or level notice shown while the slot
 * is closed. The two halves run apart: a record arriving through UpdateDisplay builds or refreshes
 * the card, while SetOpenSlot stores two flags and queues the redraw of the notice. Shaking
 * doubles as selection mode, since it also switches the select button, and it depends on the
 * opened flag. The two fade-ins move different things, the holder for the drop and the card itself
 * for the flight, and each kills earlier tweens on its transform first.
 */
#include "client/ui/items/equip_slots.h"

#include <string>
#include <utility>
#include <vector>

#include "client/app/helpers/scene_effect_components.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/pets/level_curve.h"
#include "model/pets/profession_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

constexpr float kSlotCardScale = 0.28f;
constexpr float kSlotShakeStrength = 3;
constexpr float kSlotShakeRotate = 3;
constexpr float kSlotShakeVibrator = 0.1f;

void SlotShowObject(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}
// The component's whole object is switched, not the component alone. A handle that yields nothing
// is skipped, so callers need no check of their own.
template <class C>
void SlotShow(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}

}  // namespace

const Engine::FieldTable& Gui_Slot_EquipBehavior::Fields() {
  using C = Gui_Slot_EquipBehavior;
  using Engine::Field;
  // Built once, on the first call, and shared by all slots. Index is the field marked required:
  // the price, the opening level and the drop's delay are all worked out from it.
  static const Engine::FieldTable table({
      Field("CardHolder", &C::CardHolder),
      Field("GoldIcon", &C::GoldIcon),
      Field("Light", &C::Light),
      Field("GoldText", &C::GoldText),
      Field("LevelOpenText", &C::LevelOpenText),
      Field("AddBtn", &C::AddBtn),
      Field("SelectBtn", &C::SelectBtn),
      Field("Index", &C::Index).Required(),
  });
  return table;
}

void Gui_Slot_EquipBehavior::OnStart() { Base::OnStart(); }

void Gui_Slot_EquipBehavior::UpdateDisplayOnStart() {
  // The base start has started the mediator; the level text hides before
  // the first display.
  SlotShow(LevelOpenText, false);
  Base::UpdateDisplayOnStart();
}

void Gui_Slot_EquipBehavior::OnDestroy() {
  Engine::World& world = GetWorld();
  // Tweens are tied to a transform, so they are killed here while the handles can still reach the
  // holder and the card.
  if (auto* holder = CardHolder.Get()) world.Tweens().Kill(&holder->GetTransform());
  if (auto* card = _equippedCard.Get()) world.Tweens().Kill(&card->GetSceneObject().GetTransform());
  OpenRequest = nullptr;
  Base::OnDestroy();
}

void Gui_Slot_EquipBehavior::UpdateDisplay() {
  // A record that comes before the start draws nothing yet; the display made on start picks it up.
  if (!IsStarted()) return;
  const auto& pet = DisplayedData();
  if (!pet) {
    ClearDisplay();
    return;
  }
  // A record without a pet key is logged and changes nothing on screen: a card shown before stays
  // as it was.
  if (!pet->Pet || pet->Pet->empty()) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("Object reference not set to an instance of an object : Pet")));
    return;
  }
  // The card is produced for the first record and then reused; ClearDisplay merely hides it. A
  // binding Id of "Slot" would ask for the product "Slot_Card".
  auto* card = _equippedCard.Get();
  if (!card) {
    auto* binding = GetComponent<Vessa::Extensions::Tessel::RezComponent>();
    const std::string id = binding ? binding->Id : std::string();
    auto product = Produce<Gui_CardItemBehavior>(id + "_Card");
    card = product.get();
    if (!card) return;
    // SetEquipButtonEnabled finds the card by this name under the holder, so the two strings must
    // stay equal.
    card->GetSceneObject().SetName("PetCard");
    card->GetSceneObject().SetParent(CardHolder.Get() ? CardHolder.Get() : &GetSceneObject(), false);
    _equippedCard = card->GetRefAs<Gui_CardItemBehavior>();
  }
  Engine::SceneObject& o = card->GetSceneObject();
  o.SetActive(true);
  card->CancelOverrideFoodType();
  // A reused card may still be moving. Its tweens go before the position and scale are reset, or
  // they would write over the new values on the next step.
  GetWorld().Tweens().Kill(&o.GetTransform());
  o.GetTransform().SetLocalPosition({0, 0, 0});
  o.GetTransform().SetLocalScale({kSlotCardScale, kSlotCardScale, 1});
  card->PerformDisplay(pet);
  card->EquipIndex = Index;
  card->UseState(CardUseState::Equip);
  auto decks = Get<Vavovi::Game::ICardDeckService>();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // The profession comes from the current attack deck. Without the service, the cache or the deck,
  // a default CardProfession is passed.
  auto deck = decks && cache ? cache->GetCardDeck(decks->AttackCardDeck()) : nullptr;
  card->SetCardDeckProfession(deck ? deck->Profession : Vavovi::Model::CardProfession{}, false);
}

void Gui_Slot_EquipBehavior::ClearDisplay() {
  if (auto* card = _equippedCard.Get()) card->GetSceneObject().SetActive(false);
}

// The flags change at once, the widgets later. Two calls before the queue runs give two redraws,
// both showing the last flags, and Shake already obeys the new opened flag in between.
void Gui_Slot_EquipBehavior::SetOpenSlot(bool opened, bool canOpen) {
  _isOpened = opened;
  _canOpened = canOpen;
  const Engine::Ref<Gui_Slot_EquipBehavior> self = GetRefAs<Gui_Slot_EquipBehavior>();
  // On a later tick, after the page's own update; a slot gone by then
  // shows nothing.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get(); me && !me->IsPendingDestroy()) me->UpdateOpenSlot();
  }));
}

void Gui_Slot_EquipBehavior::ResetDisplay() {
  SlotShowObject(GoldIcon, false);
  SlotShow(AddBtn, false);
  SlotShow(GoldText, false);
  SlotShow(LevelOpenText, false);
  if (auto* text = GoldText.Get()) text->UpdateText(std::string());
  SlotShow(Light, false);
}

// Opened wins over openable: with both flags set the notice is cleared. A closed slot shows its
// price if it can be opened now, otherwise the level at which it opens.
void Gui_Slot_EquipBehavior::UpdateOpenSlot() {
  if (auto* text = GoldText.Get()) text->UpdateText(std::string());
  if (_isOpened) {
    ResetDisplay();
    return;
  }
  if (_canOpened) {
    SlotShow(GoldText, true);
    SlotShowObject(GoldIcon, true);
    SlotShow(AddBtn, true);
    SlotShow(LevelOpenText, false);
    const auto config = Vavovi::Model::DudodGameConfig::Default();
    // Without a configuration the price reads "0"; the missing cache below likewise gives level 0.
    const std::int32_t price = config ? config->GetOpenEquipPetSlotPrice(Index, 1) : 0;
    if (auto* text = GoldText.Get()) text->UpdateText(std::to_string(price));
    SlotShow(Light, true);
    return;
  }
  SlotShow(GoldText, false);
  SlotShowObject(GoldIcon, false);
  SlotShow(AddBtn, false);
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const std::int32_t level = cache ? cache->GetPetSlotOpenLevel(Index) : 0;
  if (auto* text = LevelOpenText.Get()) {
    text->GetSceneObject().SetActive(true);
    text->SetText(Vessa::Format(Vavovi::Client::ClientText::LvOpen(), {std::to_string(level)}));
  }
  SlotShow(Light, false);
}

// The component's presence is the whole shaking state; no flag is kept beside it.
bool Gui_Slot_EquipBehavior::IsShaking() const {
  auto* holder = CardHolder.Get();
  return holder && holder->GetComponent<Vavovi::ShakeComponent>();
}

void Gui_Slot_EquipBehavior::Shake(bool enabled) {
  // A slot that is not opened ignores both directions, so its select button is left alone too.
  if (!_isOpened) return;
  auto* holder = CardHolder.Get();
  if (holder) {
    auto* shake = holder->GetComponent<Vavovi::ShakeComponent>();
    // Repeated calls are harmless: a second start adds no second component, and a stop without one
    // skips the restoring.
    if (enabled && !shake) {
      shake = holder->AddComponent<Vavovi::ShakeComponent>();
      shake->Strengh = kSlotShakeStrength;
      shake->Rotate = kSlotShakeRotate;
      shake->Vibrator = kSlotShakeVibrator;
    } else if (!enabled && shake) {
      // Stopping restores the holder's place and tilt.
      const Engine::Vector3 origin = shake->Origin();
      // Origin was read above because the component goes away here. The tweens are killed before
      // the place is written, so that a running one cannot move the holder off it again.
      GetWorld().Destroy(shake);
      GetWorld().Tweens().Kill(&holder->GetTransform());
      holder->GetTransform().SetLocalPosition(origin);
      holder->GetTransform().SetLocalRotation(0);
    }
  }
  SetSelectEnabled(enabled);
}

void Gui_Slot_EquipBehavior::SetSelectEnabled(bool enabled) {
  auto* select = SelectBtn.Get();
  if (!select) return;
  select->SetInteractable(enabled);
  // The graphic follows the button, so that a disabled select button is no raycast target over the
  // card either.
  if (auto* glass = select->GetSceneObject().GetComponent<Engine::Graphic>()) glass->RaycastTarget = enabled;
}

void Gui_Slot_EquipBehavior::SetEquipButtonEnabled(bool enabled) {
  auto* holder = CardHolder.Get();
  // Before the first record there is no card and nothing happens. The same holds during
  // CardEquipFadeIn, when the card hangs under the slot's parent instead of the holder.
  auto* card = holder ? holder->Find("PetCard") : nullptr;
  if (!card) return;
  std::vector<Engine::Button*> buttons;
  card->GetComponentsInChildren<Engine::Button>(buttons, true);
  for (auto* b : buttons) b->SetInteractable(enabled);
  if (auto* toggle = card->GetComponentInChildren<Engine::Toggle>(true)) toggle->SetInteractable(enabled);
}

void Gui_Slot_EquipBehavior::CardSimpleFadeIn() {
  auto* holder = CardHolder.Get();
  if (!holder) return;
  Engine::Transform& t = holder->GetTransform();
  GetWorld().Tweens().Kill(&t);
  // Hidden through the delay, or the holder would hang visibly at DropHeight until its turn. The
  // delay is Index * DropStagger: slot 0 starts without one, slot 2 after two staggers.
  holder->SetActive(false);
  t.SetLocalPosition({0, DropHeight, 0});
  const Engine::Ref<Engine::SceneObject> ref = CardHolder;
  Engine::Tweens::MoveLocalY(t, 0, DropSeconds)
      ->SetDelay(static_cast<float>(Index) * DropStagger)
      .OnStart([ref] {
        if (auto* o = ref.Get()) o->SetActive(true);
      });
}

void Gui_Slot_EquipBehavior::CardEquipFadeIn(Engine::Vector3 globalPositionFrom) {
  auto* card = _equippedCard.Get();
  if (!card) return;
  Vavovi::Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_Button1")));
  Engine::SceneObject& o = card->GetSceneObject();
  Engine::Transform& t = o.GetTransform();
  // The resting place inside the holder, taken before the card changes parent; the landing puts it
  // back exactly there.
  const Engine::Vector3 local = t.LocalPosition();
  GetWorld().Tweens().Kill(&t);
  // Under the slot's parent and last among its siblings, the card is ordered after the other slots
  // while it flies. The world position is kept, so the target read next is still the resting place
  // and must be read before the card jumps to its starting point.
  o.SetParent(GetSceneObject().Parent(), true);
  o.SetAsLastSibling();
  const Engine::Vector3 target = t.Position();
  t.SetPosition(globalPositionFrom);
  // Up for 0.2 s, then down for 0.2 s, both after the 0.1 s wait; each
  // takes its start where the card is when it begins.
  Engine::Tweens::MoveY(t, target.y + 2, 0.2f)->SetEase(Engine::Ease::OutQuad).SetDelay(0.1f);
  // The delay is the 0.1 s wait plus the 0.2 s rise. The fall ends at 0.5 s, together with the
  // sideways move (0.1 + 0.4), whose completion ends the flight; change these times together.
  Engine::Tweens::MoveY(t, target.y, 0.2f)->SetEase(Engine::Ease::InQuad).SetDelay(0.3f);
  const Engine::Ref<Gui_CardItemBehavior> cardRef = _equippedCard;
  const Engine::Ref<Engine::SceneObject> holderRef = CardHolder;
  // The card and the holder are held by handle: a slot or card destroyed
  // mid-flight is reached by nothing.
  Engine::Tweens::MoveX(t, target.x, 0.4f)
      ->SetEase(Engine::Ease::Linear)
      .SetDelay(0.1f)
      .OnComplete([cardRef, holderRef, local] {
        auto* c = cardRef.Get();
        if (!c) return;
        Engine::SceneObject& co = c->GetSceneObject();
        if (auto* holder = holderRef.Get()) co.SetParent(holder, true);
        // Whatever is left of the vertical tweens stops here, before the saved position is set; a
        // last step of the fall would otherwise shift the landed card.
        co.GetWorld().Tweens().Kill(&co.GetTransform());
        co.GetTransform().SetLocalPosition(local);
      });
}

void RegisterEquipSlots(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Slot_EquipBehavior>("Gui_Slot_EquipBehavior");
}

}  // namespace VavoviScripts::GuiComponent
