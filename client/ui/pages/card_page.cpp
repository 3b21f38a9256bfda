/*
 * Runs the card page: it draws the player's decks, pets and equip slots, and turns taps into
 * server requests. Cache notices and the main screen feed PerformDisplay, and UpdateDisplay then
 * draws part at once and the rest through queued actions. Equipping takes two steps:
 * HandleEquipCard or HandleSwapCard stores the key and the mode and makes the slots shake, then a
 * tapped slot sends its index through GuiSwapEquipPetToIndex to SwapEquipSlot, which sends the
 * request. While that choice is open, screen dragging is off, and the choice must end through the
 * page so that dragging comes back. Views hold no mediator directly; mediators hang callbacks on
 * them and take them off again when disposed.
 */
#include "client/ui/pages/card_page.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/screen_drag.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/pets/level_curve.h"
#include "model/config/player_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/profession_records.h"
#include "model/player/state_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/pet_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Model::CardDeckTypes;

constexpr auto kCardPageDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kCardPageChannel = 1;
constexpr Engine::Color kSelectedDeckTint{0.5f, 0.5f, 0.5f, 1};

// May return a null pointer; callers test it before use.
const std::shared_ptr<Vavovi::Storage::ClientGameDataCache>& CardPageCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

std::shared_ptr<Vavovi::Game::ICardDeckService> CardPageDecks() {
  return Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::ICardDeckService>();
}

CardDeckTypes CardPageAttackDeck() {
  auto decks = CardPageDecks();
  // Without a deck service the answer is the value-initialised deck, the one numbered 0, so
  // callers always have a deck to work with.
  return decks ? decks->AttackCardDeck() : CardDeckTypes{};
}

void CardPageSetShown(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

void CardPageLogRequestError(std::string_view what, const std::exception& e) {
  Vessa::Logs::LogError(Vessa::Boxed(std::string(what) + " : " + e.what()));
}

// What the mapper holds for the page: engine components are not framework
// objects. Once the page is gone every call does nothing.
class CardPageService final : public Vessa::RootObject, public VavoviScripts::Functions::ICardPage, public ICardTileHost {
public:
  explicit CardPageService(Gui_PageCardBehavior& page) : page_(page.GetRefAs<Gui_PageCardBehavior>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&VavoviScripts::Functions::ICardPage::StaticType(), &ICardTileHost::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"VavoviScripts.GuiComponent.CardPageService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }

  // Returns a copy of the page's function. It is empty when the page is gone or its mediator has
  // been disposed, so a caller has to test it before calling.
  std::function<void(const Vessa::NullableString&, std::int32_t)> EquipCardAction() const override {
    auto* page = page_.Get();
    return page ? page->EquipCardAction : nullptr;
  }
  std::vector<VavoviScripts::Functions::IEquipSlot*> EquipedPetContainers() const override {
    std::vector<VavoviScripts::Functions::IEquipSlot*> out;
    // Missing slots are skipped, so a position in the result equals the slot's index only when all
    // slots are there. The raw pointers last no longer than the slots themselves.
    if (auto* page = page_.Get())
      for (const auto& slot : page->EquipedPetContainers)
        if (auto* s = slot.Get()) out.push_back(s);
    return out;
  }
  void ClickCardFitCamera(Gui_CardItemBehavior& card) override {
    if (auto* page = page_.Get()) page->ClickCardFitCamera(card);
  }
  Engine::ToggleGroup* PetToggleGroup() override {
    auto* page = page_.Get();
    return page ? page->PetToggleGroup.Get() : nullptr;
  }

private:
  // A handle rather than a pointer: the mapper may keep this service longer than the page lives,
  // and Get() then gives null.
  Engine::Ref<Gui_PageCardBehavior> page_;
};

template <class T>
void CardPageNotProvided() {
  Vessa::Rez::RezMapper::Global()->DoNotProvide<T>();
}

template <class View, class Mediator>
void CardPageMediatorFor() {
  // One list per View and Mediator pair, never freed, so the mapping stays in force until the
  // process ends.
  static std::vector<std::shared_ptr<Vessa::IDisposable>>* const kept =
      new std::vector<std::shared_ptr<Vessa::IDisposable>>();
  kept->push_back(Vessa::Rez::RezMapper::Global()->ProvideMediator<View, Mediator>());
}

}  // namespace

// The rate is a fraction and is shown as a whole percentage: 0.25 becomes 25.0 and is written
// "25%".
std::string ScoreRateText(float rate) { return Vessa::Format("{0:0}%", {rate * 100.0f}); }

// Gives how far the page must move in world units to bring a tile into the range -3 to 6.2. A tile
// at -5 gives 2 (up), one at 8 gives -1.8 (down), and one already inside gives 0, which the caller
// takes as nothing to do.
float PetTileFitMove(float worldY) {
  if (worldY < -3) return -3 - worldY;
  if (worldY > 6.2f) return 6.2f - worldY;
  return 0;
}

// Slots open in order, so only the first closed one can be offered for opening. With openCount 3,
// indexes 0 to 2 are open, index 3 is closed but can open if canOpenAtIndex is true, and index 4
// is closed and cannot open whatever the flag says.
EquipSlotState EquipSlotStateAt(std::int32_t index, std::int32_t openCount, bool canOpenAtIndex) {
  return {index < openCount, index <= openCount && canOpenAtIndex};
}

// ---- the page view -------------------------------------------------------------------

const Engine::FieldTable& Gui_PageCardBehavior::Fields() {
  using C = Gui_PageCardBehavior;
  static const Engine::FieldTable table({
      Engine::Field("EquipedPetContainers", &C::EquipedPetContainers).Required(),
      Engine::Field("CardDecks", &C::CardDecks).Required(),
      Engine::Field("DefendIcons", &C::DefendIcons).Required(),
      Engine::Field("PageBox", &C::PageBox),
      Engine::Field("ScoreRateAttack", &C::ScoreRateAttack),
      Engine::Field("Vitality", &C::Vitality),
      Engine::Field("Step", &C::Step),
      Engine::Field("PetGroup", &C::PetGroup),
      Engine::Field("UnopenGroup", &C::UnopenGroup),
      Engine::Field("EmptyButton", &C::EmptyButton),
      Engine::Field("ScoreRateAttackText", &C::ScoreRateAttackText),
      Engine::Field("VitalityText", &C::VitalityText),
      Engine::Field("StepText", &C::StepText),
      Engine::Field("ProfessionButton", &C::ProfessionButton),
      Engine::Field("DefendButton", &C::DefendButton),
      Engine::Field("PetToggleGroup", &C::PetToggleGroup),
      // A page with nothing over its foot is seen to its edge.
      Engine::Field("BottomBar", &C::BottomBar).Optional(),
  });
  return table;
}

void Gui_PageCardBehavior::OnStart() { Base::OnStart(); }

void Gui_PageCardBehavior::UpdateDisplayOnStart() {
  // The base start has started the mediator.
  auto service = std::make_shared<CardPageService>(*this);
  Provide<VavoviScripts::Functions::ICardPage>(std::shared_ptr<VavoviScripts::Functions::ICardPage>(service, service.get()));
  Provide<ICardTileHost>(std::shared_ptr<ICardTileHost>(service, service.get()));
  const Engine::Ref<Gui_PageCardBehavior> self = GetRefAs<Gui_PageCardBehavior>();
  if (const auto& cache = CardPageCache())
    Listeners += cache->ProfessionChanged.AddListener([self](const auto& notice) {
      auto* me = self.Get();
      const auto& data = me ? me->DisplayedData() : nullptr;
      // Only the deck shown as the attack deck has its profession on the button; a change to
      // another deck must not replace the icon.
      if (!me || !notice || !data || notice->CardDeck != data->SelectedAttackCardDeck) return;
      me->ShowProfession(notice->Profession);
    });
  for (const auto& icon : DefendIcons)
    if (auto* i = icon.Get()) i->GetSceneObject().SetActive(false);
  // The draw at the start reports no change (PageUpdated); the mark is
  // cleared however the draw ends, so one that threw silences nothing later.
  struct AtStart {
    bool& drawing;
    explicit AtStart(bool& flag) : drawing(flag) { drawing = true; }
    ~AtStart() { drawing = false; }
    AtStart(const AtStart&) = delete;
    AtStart& operator=(const AtStart&) = delete;
  } atStart(drawingAtStart_);
  // The main screen draws the page with the player's save; until it does,
  // the page shows the cache's.
  if (!DisplayedData()) {
    if (const auto& cache = CardPageCache(); cache && cache->Data()) PerformDisplay(cache->Data());
  } else {
    Base::UpdateDisplayOnStart();
  }
}

void Gui_PageCardBehavior::OnDisable() {
  // A page being destroyed redraws nothing: it only gives the drag back.
  if (choosing_ && CancelChoiceAction && !GetSceneObject().IsDestroyed()) CancelChoiceAction();
  // choosing_ is read again on purpose: it is still set when the cancel was skipped, either
  // because the object is being destroyed or because no mediator has set the action. Without this
  // step the shared drag switch would stay off for the other pages.
  if (choosing_) {
    choosing_ = false;
    Vavovi::Zozad::Get().GuiScreenDragEnabled.SetValue(true);
  }
  Base::OnDisable();
}

void Gui_PageCardBehavior::OnDestroy() {
  // The functions go before the base teardown, so a call made during it finds them empty.
  EquipCardAction = nullptr;
  CancelChoiceAction = nullptr;
  PageUpdated.Clear();
  Base::OnDestroy();
}

// Any index outside the list, -1 included, gives null, and so does a slot whose handle is empty.
// Callers can pass an unchecked index and test only the result.
Gui_Slot_EquipBehavior* Gui_PageCardBehavior::SlotAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= EquipedPetContainers.size()) return nullptr;
  return EquipedPetContainers[static_cast<std::size_t>(index)].Get();
}

// Draws tabs, defend mark, pet groups and slots at once, and leaves the figures, deck tabs and
// final scroll bound to two queued actions. It does nothing before the start or without data, so
// an early call is harmless: UpdateDisplayOnStart draws later.
void Gui_PageCardBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& data = DisplayedData();
  if (!data) return;
  auto decks = CardPageDecks();
  // The deck service is updated before the attack deck is read from it; the other way round, the
  // tab and the defend button would be drawn from the earlier choice.
  if (decks) decks->UpdateFocusingCardDeck();
  const CardDeckTypes attack = CardPageAttackDeck();
  const auto tab = static_cast<std::size_t>(attack);
  if (tab < CardDecks.size())
    if (auto* t = CardDecks[tab].Get()) t->SetIsOn(true);
  // All marks are hidden first, so that exactly the one of the current defend deck, if it has an
  // icon, is left visible.
  for (const auto& icon : DefendIcons)
    if (auto* i = icon.Get()) i->GetSceneObject().SetActive(false);
  const auto defend = static_cast<std::size_t>(data->SelectedDefendCardDeck);
  if (defend < DefendIcons.size())
    if (auto* i = DefendIcons[defend].Get()) i->GetSceneObject().SetActive(true);
  // The button makes the current attack deck the defend deck, so it is off when they are already
  // the same. HandleSelectDefendCardDeck makes the same test again.
  if (auto* b = DefendButton.Get()) b->SetInteractable(attack != data->SelectedDefendCardDeck);
  // The groups see the save's own list.
  auto pets = std::shared_ptr<PetItemList>(data, &data->Pets);
  if (auto* group = PetGroup.Get()) group->PerformDisplay(pets);
  if (auto* group = UnopenGroup.Get()) group->PerformDisplay(pets);
  SetScrollBound();
  UpdateEquipedPetCard();
  if (!drawingAtStart_) PageUpdated.Raise();
  // After the layout has settled: the figures, then the scroll bound.
  const Engine::Ref<Gui_PageCardBehavior> self = GetRefAs<Gui_PageCardBehavior>();
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    // The page may have been destroyed between queueing and running, so each queued action looks
    // it up again through the handle.
    if (!me || me->IsPendingDestroy()) return;
    const auto& cache = CardPageCache();
    // The deck is fetched from the cache when the action runs, not when it was queued, so a change
    // in between is shown. Without a deck the default profession is drawn.
    auto deck = cache ? cache->GetAttackCardDeck() : nullptr;
    me->ShowProfession(deck ? deck->Profession : Vavovi::Model::CardProfession{});
    const auto& shown = me->DisplayedData();
    // The ability button is visible only when the save has a character ability and it is enabled.
    const bool ability = shown && shown->CharacterAbility && shown->CharacterAbility->Enabled;
    if (auto* b = me->ProfessionButton.Get()) b->GetSceneObject().SetActive(ability);
    me->UpdateText();
    me->UpdateCardDeck();
  }));
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    if (me && !me->IsPendingDestroy()) me->SetScrollBound();
  }));
}

void Gui_PageCardBehavior::SetScrollBound() {
  // The groups' heights go to their spans and the page's blocks are stacked
  // again. The two spans' heights take in the rows the page shows at rest:
  // scrolled by their whole sum, the last row would stand where the first
  // stood at rest, a screen of nothing under it. The page scrolls only by
  // what lies below the view, so at its bound the last row stands at the
  // view's foot.
  float spans = 0;
  if (auto* group = PetGroup.Get()) {
    // The span heights must be written before the layout's UpdateDisplay below, which stacks the
    // blocks by them. Groups without a span still count in the sum.
    if (auto* span = group->GetComponent<Gui_SpanBehavior>()) span->Height = group->Height();
    spans += group->Height();
  }
  if (auto* group = UnopenGroup.Get()) {
    if (auto* span = group->GetComponent<Gui_SpanBehavior>()) span->Height = group->Height();
    spans += group->Height();
  }
  if (auto* layout = GetComponent<Gui_SpanVerticleLayoutBehavior>()) layout->UpdateDisplay();
  if (auto* box = PageBox.Get())
    if (auto* drag = box->GetComponent<ScreenDragPageComponent>())
      drag->MaxY = std::max(0.0f, spans - GridsShownAtRest());
}

float Gui_PageCardBehavior::GridsShownAtRest() const {
  // In the page's own units, from the grids' top down to the page's foot,
  // less the bar over the foot; the page moves as a whole, so the figure
  // is the same however far it is scrolled.
  auto* box = PageBox.Get();
  auto* group = PetGroup.Get();
  auto* rect = box ? box->GetRectTransform() : nullptr;
  // Zero here means that no rows count as shown at rest, so SetScrollBound then allows scrolling
  // by the full sum.
  if (!rect || !group) return 0;
  const auto& page = box->GetTransform();
  // The group's position is turned from world into page coordinates, which cancels the page's own
  // scroll.
  const float top = page.InverseTransformPoint(group->GetSceneObject().GetTransform().Position()).y;
  float foot = rect->GetRect().yMin();
  if (auto* bar = BottomBar.Get())
    if (auto* barRect = bar->GetRectTransform()) {
      const Engine::Rect r = barRect->GetRect();
      const auto& t = bar->GetTransform();
      // The bar's top and bottom edges are taken through world space into the page's units, and
      // their difference is its height there, whatever its own scale or offset. With the grids'
      // top at 2, the page's foot at -6 and a bar 1 high, the foot rises to -5 and 7 units are
      // shown.
      foot += page.InverseTransformPoint(t.TransformPoint({0, r.yMax(), 0})).y -
              page.InverseTransformPoint(t.TransformPoint({0, r.yMin(), 0})).y;
    }
  return std::max(0.0f, top - foot);
}

// Reads back the limit that SetScrollBound stored on the drag component, or 0 if the page has
// none.
float Gui_PageCardBehavior::ScrollBound() const {
  auto* box = PageBox.Get();
  auto* drag = box ? box->GetComponent<ScreenDragPageComponent>() : nullptr;
  return drag ? drag->MaxY : 0;
}

// The profession's number is used directly as the image index, so the icon's images have to stand
// in the order of the enum.
void Gui_PageCardBehavior::ShowProfession(Vavovi::Model::CardProfession profession) {
  auto* button = ProfessionButton.Get();
  auto* icon = button ? button->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::IndexedImage>() : nullptr;
  if (icon) icon->UpdateIndex(static_cast<int>(profession));
}

void Gui_PageCardBehavior::UpdateCurrency() {
  UpdatePetGroup();
  UpdateEquipedPetCard();
}

void Gui_PageCardBehavior::UpdatePetGroup() {
  if (auto* group = PetGroup.Get()) group->UpdateDisplay();
}

void Gui_PageCardBehavior::UpdateText() {
  const auto& cache = CardPageCache();
  if (!cache) return;
  // The side follows from the chosen attack deck. The three score boxes are shown only when that
  // deck belongs to the attacking side; their texts are refreshed either way, so they are current
  // when shown again.
  const bool attack = Vavovi::Storage::GameDataCache::GetBattleSideByCardDeck(CardPageAttackDeck()) ==
                      Vavovi::Model::BattleSides::Attack;
  CardPageSetShown(ScoreRateAttack, attack);
  CardPageSetShown(Vitality, attack);
  CardPageSetShown(Step, attack);
  if (auto* t = ScoreRateAttackText.Get())
    t->UpdateText(ScoreRateText(cache->GetScoreRate(Vavovi::Model::BattleSides::Attack)));
  if (auto* t = VitalityText.Get()) t->UpdateText(std::to_string(cache->GetBattleVitiality()));
  if (auto* t = StepText.Get()) t->UpdateText(std::to_string(cache->GetPlayerGameStepLimit(true)));
}

// Shows as many deck tabs as the character's level allows and tints the selected one. A level
// entry with CardDeckCount 3 shows tabs 0, 1 and 2; without a configuration for the level the
// count is 0 and every tab is hidden.
void Gui_PageCardBehavior::UpdateCardDeck() {
  const auto& data = DisplayedData();
  if (!data) return;
  const auto player = Vavovi::Model::PlayerConfig::Default();
  const auto levels = player ? player->GetCharLevelConfigMinMax(data->CharacterLevel) : nullptr;
  const std::int32_t count = levels ? levels->CardDeckCount : 0;
  for (std::size_t i = 0; i < CardDecks.size(); ++i) {
    auto* tab = CardDecks[i].Get();
    if (!tab) continue;
    tab->GetSceneObject().SetActive(count > static_cast<std::int32_t>(i));
    // Each tab goes back to white before the selected one is tinted below, or the previously
    // selected tab would keep its tint.
    if (auto* g = tab->TargetGraphic.Get()) g->SetColor(Engine::Color::White());
  }
  const auto selected = static_cast<std::size_t>(data->SelectedAttackCardDeck);
  if (selected < CardDecks.size())
    if (auto* tab = CardDecks[selected].Get())
      if (auto* g = tab->TargetGraphic.Get()) g->SetColor(kSelectedDeckTint);
}

// Refills every slot from the cache, not from the displayed save, so it can be called alone after
// an answer or a slot notice.
void Gui_PageCardBehavior::UpdateEquipedPetCard() {
  const auto& cache = CardPageCache();
  if (!cache) return;
  auto deck = cache->GetCardDeck(CardPageAttackDeck());
  const std::int32_t open = cache->GetEquipPetSlotCount();
  for (std::size_t i = 0; i < EquipedPetContainers.size(); ++i) {
    auto* slot = EquipedPetContainers[i].Get();
    if (!slot) continue;
    const auto index = static_cast<std::int32_t>(i);
    std::shared_ptr<Vavovi::Model::PlayerPetItem> pet;
    // A deck may list fewer cards than there are slots, or hold null or empty keys; in each case
    // pet stays null and the slot is drawn empty.
    if (deck && i < deck->Cards.size() && deck->Cards[i] && !deck->Cards[i]->empty())
      pet = cache->GetPetItem(*deck->Cards[i]);
    // The slot's mediator sends this number when the slot is tapped and asks the price by it, so
    // it has to match the slot's place in the list.
    slot->Index = index;
    // The cache is asked only for indexes up to the first closed slot; the test on the left stops
    // the call for those beyond it.
    const auto state = EquipSlotStateAt(index, open, index <= open && cache->CanPetSlotOpen(index));
    slot->SetOpenSlot(state.Open, state.CanOpen);
    // A slot that is not open shows its lock or price alone: a deck card
    // kept past the open slots would be drawn under "Opens at level n".
    slot->PerformDisplay(state.Open ? pet : nullptr);
  }
}

void Gui_PageCardBehavior::OnUpdate() {
  // Checked again on every update, since dragging and the tween in ClickCardFitCamera move the
  // page without any redraw.
  for (const auto& slot : EquipedPetContainers)
    if (auto* s = slot.Get()) ShowInsideBand(s->GetSceneObject(), Band);
  for (const auto* box : {&ScoreRateAttack, &Vitality, &Step})
    if (auto* o = box->Get()) ShowInsideBand(*o, Band);
}

void Gui_PageCardBehavior::HideAllCardClickBox() {
  if (auto* group = PetToggleGroup.Get()) group->SetAllTogglesOff();
}

// Searches what the slots display, not the cache. Closed slots are drawn without a pet and so
// never match. The result is -1 when the card is in no slot, which CardSwapFadeIn takes as nothing
// to play.
std::int32_t Gui_PageCardBehavior::IndexOfEquippedCard(std::string_view key) const {
  for (std::size_t i = 0; i < EquipedPetContainers.size(); ++i) {
    auto* slot = EquipedPetContainers[i].Get();
    const auto& pet = slot ? slot->DisplayedData() : nullptr;
    if (pet && pet->Pet && *pet->Pet == key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Starts the slot's fade at the place of the pet group's focused card; without such a card or
// slot, no effect plays.
void Gui_PageCardBehavior::CardEquipFadeIn(std::int32_t slotIndex) {
  auto* group = PetGroup.Get();
  auto* card = group ? group->FocusingPetCard() : nullptr;
  auto* slot = SlotAt(slotIndex);
  if (card && slot) slot->CardEquipFadeIn(card->GetSceneObject().GetTransform().Position());
}

void Gui_PageCardBehavior::CardSwapFadeIn(std::int32_t slotIndex, std::int32_t fromIndex) {
  if (fromIndex < 0) return;
  auto* to = SlotAt(slotIndex);
  auto* from = SlotAt(fromIndex);
  if (!to || !from || !to->CardHolder.Get() || !from->CardHolder.Get()) return;
  // Both holders are read before either card moves.
  const Engine::Vector3 toHolder = to->CardHolder.Get()->GetTransform().Position();
  const Engine::Vector3 fromHolder = from->CardHolder.Get()->GetTransform().Position();
  to->CardEquipFadeIn(fromHolder);
  from->CardEquipFadeIn(toHolder);
}

// Starts or ends the choice of a slot. While it is on, dragging is off and the slots' equip
// buttons are disabled. Calls that end it pass -1 for except, so that the slot left out at the
// start of a swap is told to stop as well.
void Gui_PageCardBehavior::SetEquipedCardSlotsShakeEffect(bool enabled, std::int32_t except) {
  choosing_ = enabled;
  Vavovi::Zozad::Get().GuiScreenDragEnabled.SetValue(!enabled);
  const auto& cache = CardPageCache();
  const std::int32_t open = cache ? cache->GetEquipPetSlotCount() : 0;
  for (std::size_t i = 0; i < EquipedPetContainers.size(); ++i) {
    auto* slot = EquipedPetContainers[i].Get();
    if (!slot) continue;
    const auto index = static_cast<std::int32_t>(i);
    slot->SetEquipButtonEnabled(!enabled);
    // Left out are the excepted slot and the first closed one, whose index equals the open count.
    // With 3 open and except 1, slots 0 and 2 shake while 1 and 3 do not.
    if (index != except && index != open) slot->Shake(enabled);
  }
}

void Gui_PageCardBehavior::ClickCardFitCamera(Gui_CardItemBehavior& card) {
  Engine::Transform& page = GetSceneObject().GetTransform();
  Engine::Vector3 p = page.LocalPosition();
  // A card with no Gui_SpanBehavior above it is not in the scrolled groups, so the page goes back
  // to its resting place instead of being fitted to the card.
  if (!card.GetSceneObject().Parent() || !card.GetSceneObject().Parent()->GetComponentInParent<Gui_SpanBehavior>()) {
    page.SetLocalPosition({p.x, 0, 0});
    return;
  }
  switch (card.CurrentCardType) {
    case CardType::stick: {
      const float c = card.GetSceneObject().GetTransform().LocalPosition().y;
      // Caps how far the page may be scrolled up for this card: at c = 100 the cap is 125, so a
      // page at 200 is set back to 125.
      if (p.y > 225 - c) p.y = 225 - c;
      if (c < -225 && p.y < c + 275) p.y = c + 275;
      page.SetLocalPosition({p.x, p.y, 0});
      break;
    }
    case CardType::pet: {
      const float move = PetTileFitMove(card.GetSceneObject().GetTransform().Position().y);
      if (move == 0) return;
      // A running tween on the page is stopped before its position is read for the new target,
      // otherwise two tweens would move the page against each other.
      GetWorld().Tweens().Kill(&page);
      Engine::Tweens::MoveY(page, page.Position().y + move, 0.2f);
      break;
    }
  }
}

// ---- the page's actions --------------------------------------------------------------

const Vessa::Type& Gui_PageCardMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_PageCardMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

// Connects the page's buttons, the cache's notices and the GUI events to this mediator. Listeners
// on buttons and toggles are recorded with their ids so that OnDispose can remove them.
void Gui_PageCardMediator::OnInitialize() {
  const auto& page = Target();
  if (!page) return;
  std::weak_ptr<Gui_PageCardMediator> weak = std::static_pointer_cast<Gui_PageCardMediator>(shared_from_this());
  // Wraps an action so that it runs only while the mediator is alive, not disposed and still has
  // its page. The handlers wrapped by it can therefore use Target() without a null test of their
  // own. The weak pointer keeps the listeners from holding the mediator alive.
  auto guard = [weak](auto action) {
    return [weak, action](auto&&... args) {
      if (auto me = weak.lock(); me && !me->IsDisposed() && me->Target()) action(*me, args...);
    };
  };
  if (const auto& cache = CardPageCache()) {
    Listeners() += cache->PetEquiped.AddListener(guard([](Gui_PageCardMediator& me, const auto&) { me.RedrawFromCache(); }));
    Listeners() += cache->PetUpdated.AddListener(guard([](Gui_PageCardMediator& me, const auto&) { me.RedrawFromCache(); }));
    // An opened slot changes only the slot row, so the rest of the page is not drawn again.
    Listeners() += cache->EquipPetOpenSlotUpdated.AddListener(
        guard([](Gui_PageCardMediator& me, const auto&) { me.Target()->UpdateEquipedPetCard(); }));
  }
  if (auto* empty = page->EmptyButton.Get()) {
    buttonListeners_.push_back({page->EmptyButton, empty->OnClick.Add(guard([](Gui_PageCardMediator& me) { me.CancelChoice(); }))});
    // The empty area reacts only while a choice is open; HandleEquipCard and HandleSwapCard switch
    // it on, and CancelChoice switches it off.
    empty->SetInteractable(false);
  }
  for (std::size_t i = 0; i < page->CardDecks.size(); ++i) {
    auto* tab = page->CardDecks[i].Get();
    if (!tab) continue;
    // A tab's place in the list is its deck number, so the order of CardDecks in the scene must
    // follow CardDeckTypes.
    const auto deck = static_cast<CardDeckTypes>(i);
    const Engine::Ref<Engine::Toggle> ref = page->CardDecks[i];
    toggleListeners_.push_back({ref, tab->OnValueChanged.Add(guard([ref, deck](Gui_PageCardMediator& me, bool on) {
                                  if (on) me.HandleSelectCardDeck(ref.Get(), deck);
                                }))});
  }
  if (auto* b = page->ProfessionButton.Get())
    buttonListeners_.push_back({page->ProfessionButton, b->OnClick.Add(guard([](Gui_PageCardMediator& me) {
                                  const auto& data = me.Target()->DisplayedData();
                                  // Tested again at the click, because the button's visibility was
                                  // set by an earlier draw and the data may have changed since.
                                  if (data && data->CharacterAbility && data->CharacterAbility->Enabled)
                                    me.Handle<Vavovi::ClientModel::CharacterAbilityDialogVo>(
                                        std::make_shared<Vavovi::ClientModel::CharacterAbilityDialogVo>());
                                }))});
  if (auto* b = page->DefendButton.Get())
    buttonListeners_.push_back(
        {page->DefendButton, b->OnClick.Add(guard([](Gui_PageCardMediator& me) { me.HandleSelectDefendCardDeck(); }))});
  auto& z = Vavovi::Zozad::Get();
  // Both arities of "Gui.EquipPet" share one path; each listener answers
  // only its own argument list.
  Listeners() += z.GuiEquipPet.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
      guard([](Gui_PageCardMediator& me, const Vessa::NullableString& key) { me.HandleEquipCard(key); })));
  Listeners() += z.GuiSwapPet.AddActionListener(Vessa::Callback<void(const std::int32_t&, const Vessa::NullableString&)>(
      guard([](Gui_PageCardMediator& me, const std::int32_t& index, const Vessa::NullableString& key) {
        me.HandleSwapCard(index, key);
      })));
  Listeners() += z.GuiSwapEquipPetToIndex.AddActionListener(Vessa::Callback<void(const std::int32_t&)>(
      guard([](Gui_PageCardMediator& me, const std::int32_t& index) { me.SwapEquipSlot(index); })));
  page->EquipCardAction = [weak](const Vessa::NullableString& key, std::int32_t index) {
    if (auto me = weak.lock(); me && !me->IsDisposed()) me->EquipPetAt(key, index);
  };
  // Lets the page end an open choice from OnDisable without knowing the mediator.
  page->CancelChoiceAction = guard([](Gui_PageCardMediator& me) { me.CancelChoice(); });
}

void Gui_PageCardMediator::OnDispose() {
  // Handles are looked up first, since a toggle or button may already be gone when the mediator is
  // disposed.
  for (auto& [ref, id] : toggleListeners_)
    if (auto* t = ref.Get()) t->OnValueChanged.Remove(id);
  for (auto& [ref, id] : buttonListeners_)
    if (auto* b = ref.Get()) b->OnClick.Remove(id);
  toggleListeners_.clear();
  buttonListeners_.clear();
  if (const auto& page = Target()) {
    // Emptied so that CardPageService and OnDisable find no action rather than one leading to a
    // disposed mediator.
    page->EquipCardAction = nullptr;
    page->CancelChoiceAction = nullptr;
  }
}

void Gui_PageCardMediator::RedrawFromCache() {
  const auto& cache = CardPageCache();
  if (cache) Target()->PerformDisplay(cache->Data());
}

void Gui_PageCardMediator::HandleSelectCardDeck(Engine::Toggle* toggle, CardDeckTypes deck) {
  const auto& page = Target();
  const auto& data = page ? page->DisplayedData() : nullptr;
  // Returns when the tab is the one handled last or its deck is already the attack deck. The
  // second test stops the listener when UpdateDisplay switches on the tab of the current deck.
  if (!page || toggle == _selectedCardDeckToggle || (data && deck == data->SelectedAttackCardDeck)) return;
  // Stored before the request and the redraw: UpdateDisplay switches a tab on, and a listener call
  // from there with this same toggle then ends at the test above.
  _selectedCardDeckToggle = toggle;
  if (auto decks = CardPageDecks()) decks->RequestChangeAttackCardDeck(deck);
  page->UpdateDisplay();
  for (const auto& slot : page->EquipedPetContainers)
    if (auto* s = slot.Get()) s->CardSimpleFadeIn();
}

// Makes the current attack deck the defend deck as well. Nothing is sent when it already is, and
// the redraw afterwards moves the mark and updates the button.
void Gui_PageCardMediator::HandleSelectDefendCardDeck() {
  const auto& page = Target();
  const auto& data = page ? page->DisplayedData() : nullptr;
  if (!data) return;
  const CardDeckTypes attack = CardPageAttackDeck();
  if (attack == data->SelectedDefendCardDeck) return;
  if (auto decks = CardPageDecks()) decks->RequestChangeDefendCardDeck(attack);
  page->UpdateDisplay();
}

void Gui_PageCardMediator::HandleEquipCard(const Vessa::NullableString& key) {
  // A null key or one with no PetInfo changes nothing, so a choice already open keeps its key and
  // mode.
  if (!key || !Vavovi::Model::ModelData::GetObject<Vavovi::Model::PetInfo>(key)) return;
  const auto& page = Target();
  _equipKey = *key;
  _mode = EquipActionModes::Equip;
  if (auto* b = page->EmptyButton.Get()) b->SetInteractable(true);
  // Exception -1 matches no slot: a card coming from the collection may go to any open slot,
  // unlike a swap, where the card's own slot is left out.
  page->SetEquipedCardSlotsShakeEffect(true, -1);
  page->HideAllCardClickBox();
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(key);
  // Scrolled back to its start; dragging has just been turned off, so the player could not bring
  // the slots into view by hand.
  if (auto* drag = page->GetComponent<ScreenDragPageComponent>()) drag->ResetPosition();
}

void Gui_PageCardMediator::HandleSwapCard(std::int32_t index, const Vessa::NullableString& key) {
  const auto& page = Target();
  // A null key becomes an empty string. Unlike HandleEquipCard, the key is not looked up here;
  // SwapEquipSlot asks the cache about it before anything is sent.
  _equipKey = key.value_or(std::string());
  _mode = EquipActionModes::Swap;
  if (auto* b = page->EmptyButton.Get()) b->SetInteractable(true);
  page->HideAllCardClickBox();
  page->SetEquipedCardSlotsShakeEffect(true, index);
  if (auto* drag = page->GetComponent<ScreenDragPageComponent>()) drag->ResetPosition();
}

// Ends the choice without a request: key and focus are cleared, and slots, dragging and empty area
// return to their resting state. It is reached from a tap on the empty area and from the page's
// OnDisable.
void Gui_PageCardMediator::CancelChoice() {
  const auto& page = Target();
  // Cleared before UpdatePetGroup, so that the redraw no longer finds a chosen card.
  Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
  _equipKey.clear();
  page->UpdatePetGroup();
  page->SetEquipedCardSlotsShakeEffect(false, -1);
  if (auto* b = page->EmptyButton.Get()) b->SetInteractable(false);
  page->HideAllCardClickBox();
}

void Gui_PageCardMediator::SwapEquipSlot(std::int32_t index) {
  const auto& page = Target();
  // Done first so that shaking ends and dragging comes back on both paths below, whether the card
  // is sent or refused.
  page->SetEquipedCardSlotsShakeEffect(false, -1);
  const auto& cache = CardPageCache();
  // The cache decides whether the stored card may go to this slot of the attack deck; a refusal
  // shows a dialog and sends no request.
  if (cache && cache->CanEquipPetAt(_equipKey, CardPageAttackDeck(), index)) {
    EquipPetAt(_equipKey, index);
    return;
  }
  auto ok = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
  ok->Message = Vavovi::Client::ClientText::NoEquipSlot();
  Handle<Vavovi::ClientModel::OkDialogVo>(ok);
}

void Gui_PageCardMediator::EquipPetAt(const Vessa::NullableString& key, std::int32_t index) {
  const auto& page = Target();
  // Copied because the answer comes later, when a new choice may already have changed _mode; the
  // effect played must fit the request that was sent.
  const EquipActionModes mode = _mode;
  // Taken before the request: the answer's push moves the card.
  const std::int32_t fromIndex = mode == EquipActionModes::Swap ? page->IndexOfEquippedCard(key.value_or("")) : -1;
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::EquipPetAt>();
  request->Key = key;
  request->CardDeck = CardPageAttackDeck();
  request->Index = index;
  // The answer reaches the page by handle: a page that left meanwhile
  // plays nothing, and the focus key is cleared all the same.
  const Engine::Ref<Gui_PageCardBehavior> pageRef = page->GetRefAs<Gui_PageCardBehavior>();
  try {
    sender->SendEquipPetAt(request, kCardPageDelivery, kCardPageChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
            [pageRef, mode, index, fromIndex, key](const std::shared_ptr<Vessa::EmptyResult>&) {
              Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
              if (auto* p = pageRef.Get(); p && !p->IsPendingDestroy()) {
                // The slots are filled first, so that the fades below move the cards now in place.
                // A fresh equip fades in from the collection, a swap moves two cards between
                // slots.
                p->UpdateEquipedPetCard();
                if (mode == EquipActionModes::Equip) p->CardEquipFadeIn(index);
                else if (mode == EquipActionModes::Swap) p->CardSwapFadeIn(index, fromIndex);
              }
              Vavovi::ObjectMap parameters;
              parameters.Add("PetKey", Vessa::Boxed(key));
              Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("EquipPet"), parameters);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          Vavovi::Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    CardPageLogRequestError("EquipPetAt", e);
  }
}

// ---- the equip slot's actions --------------------------------------------------------

void RequestOpenPetSlot(bool useDiamond) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::OpenPetSlot>();
  request->Type = Vavovi::Storage::GameDataCache::GetBattleSideByCardDeck(CardPageAttackDeck());
  request->Count = 1;
  request->UseDiamond = useDiamond;
  try {
    sender->SendOpenPetSlot(request, kCardPageDelivery, kCardPageChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>([](const std::shared_ptr<Vessa::EmptyResult>&) {
          Vavovi::Zozad::Get().DoControllerEvent.Invoke(
              Vessa::NullableString(std::string(Vavovi::Functions::GuiTypes::EquipSlotOpened)));
        }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    CardPageLogRequestError("OpenPetSlot", e);
  }
}

const Vessa::Type& Gui_Slot_EquipMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_Slot_EquipMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

void Gui_Slot_EquipMediator::OnInitialize() {
  const auto& slot = Target();
  if (!slot) return;
  std::weak_ptr<Gui_Slot_EquipMediator> weak = std::static_pointer_cast<Gui_Slot_EquipMediator>(shared_from_this());
  // Turns a member function into a button callback that does nothing once the mediator is disposed
  // or its slot is gone, so OnSelect and OnUnlockButtonClicked need not test Target().
  auto guarded = [weak](void (Gui_Slot_EquipMediator::*action)()) {
    return [weak, action] {
      if (auto me = weak.lock(); me && !me->IsDisposed() && me->Target()) ((*me).*action)();
    };
  };
  if (auto* b = slot->SelectBtn.Get()) {
    buttonListeners_.push_back({slot->SelectBtn, b->OnClick.Add(guarded(&Gui_Slot_EquipMediator::OnSelect))});
    // Selection is off at first; a slot can be chosen only after the page has started a choice.
    slot->SetSelectEnabled(false);
  }
  if (auto* b = slot->AddBtn.Get())
    buttonListeners_.push_back({slot->AddBtn, b->OnClick.Add(guarded(&Gui_Slot_EquipMediator::OnUnlockButtonClicked))});
  slot->ResetDisplay();
  // The function captures nothing, so calling it does not depend on this mediator; OnDispose
  // empties it all the same.
  slot->OpenRequest = [](bool useDiamond) { RequestOpenPetSlot(useDiamond); };
}

void Gui_Slot_EquipMediator::OnDispose() {
  for (auto& [ref, id] : buttonListeners_)
    if (auto* b = ref.Get()) b->OnClick.Remove(id);
  buttonListeners_.clear();
  if (const auto& slot = Target()) slot->OpenRequest = nullptr;
}

void Gui_Slot_EquipMediator::OnSelect() {
  const auto& slot = Target();
  // The tapped slot is reset here by itself; the page resets the whole row when the event below
  // reaches SwapEquipSlot.
  slot->Shake(false);
  slot->SetEquipButtonEnabled(true);
  Vavovi::Zozad::Get().GuiSwapEquipPetToIndex.Invoke(slot->Index);
}

void Gui_Slot_EquipMediator::OnUnlockButtonClicked() {
  const auto& slot = Target();
  const auto config = Vavovi::Model::DudodGameConfig::Default();
  // The price of opening one slot at this index; without a configuration it is 0.
  const std::int32_t price = config ? config->GetOpenEquipPetSlotPrice(slot->Index, 1) : 0;
  auto economy = Get<Vavovi::Game::IEconomyService>();
  if (!economy) return;
  economy->TestGoldOrDiamond(
      price,
      Vavovi::Game::IEconomyService::ResultCallback([](Vavovi::Game::ConsumeState state) {
        // Diamonds are spent only on UseDiamond, and Enough pays the normal way. Any other state
        // sends no request. The callback captures nothing, so it may run after the slot has gone.
        if (state == Vavovi::Game::ConsumeState::UseDiamond) RequestOpenPetSlot(true);
        else if (state == Vavovi::Game::ConsumeState::Enough) RequestOpenPetSlot(false);
      }),
      true);
}

void RegisterCardPage(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_PageCardBehavior>("Gui_PageCardBehavior");
  // The rules are stored as function pointers and take effect when the mapping module calls them,
  // so this must run before it does.
  auto& rules = Vavovi::MainScreenMapping();
  rules.CardPageMediator = &CardPageMediatorFor<Gui_PageCardBehavior, Gui_PageCardMediator>;
  rules.EquipSlotNotProvided = &CardPageNotProvided<Gui_Slot_EquipBehavior>;
  rules.EquipSlotMediator = &CardPageMediatorFor<Gui_Slot_EquipBehavior, Gui_Slot_EquipMediator>;
}

}  // namespace VavoviScripts::GuiComponent
