/*
 * Shows the abilities of a profession as icons in fixed slots, lets the player switch the attack
 * deck's profession, and opens a detail window with texts and a preview for a single ability. The
 * main dialog draws from the data cache: it first gives its icons the chosen profession, then
 * lights those whose ability the player owns, and finally fits the panel to whether any slot is in
 * use. Pressing an icon sends a view object through the RezMapper, which the detail dialog
 * handles. That dialog keeps the last view object and reuses the same icon component. Callbacks
 * hold their component by handle and do nothing once it is gone.
 */
#include "client/ui/dialogs/character_abilities.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "game/view/effects/effect_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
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

namespace Vavovi {

namespace {

// Gives null when there is no cache, no data in it or no ability record, so callers test this one
// result and not the steps in between.
std::shared_ptr<Model::CharacterAbilityInfo> AbilityState() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  return data ? data->CharacterAbility : nullptr;
}

// Null when the component's object carries no pop-up window; the callers check for that.
PopUpWindowComponent* WindowOf(const Engine::Component& c) { return c.GetComponent<PopUpWindowComponent>(); }

}  // namespace

// ---- CharacterAbilityIcon -----------------------------------------------------

const Engine::FieldTable& CharacterAbilityIcon::Fields() {
  using C = CharacterAbilityIcon;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Slot", &C::Slot),
      Field("Icon", &C::Icon),
      Field("Highlight", &C::Highlight),
      Field("ValueNumber", &C::ValueNumber),
  });
  return table;
}

// The highlight and the number start hidden. UpdateProfession is what may show the number later,
// so an icon that is set through UpdateIcon alone, as in the detail dialog, keeps it hidden.
void CharacterAbilityIcon::OnStart() {
  RezBehaviour::OnStart();
  if (auto* h = Highlight.Get()) h->GetSceneObject().SetActive(false);
  if (auto* v = ValueNumber.Get()) v->GetSceneObject().SetActive(false);
  // The button is looked up on the object of the icon image itself. Switching that object off in
  // SetIconEnabled therefore takes the button away with the picture.
  auto* button = Icon.Get() ? Icon.Get()->GetSceneObject().GetComponent<Engine::Button>() : nullptr;
  const auto self = GetRefAs<CharacterAbilityIcon>();
  if (button)
    DialogFrame::ListenButton(*this, button, "Icon", [self] {
      if (auto* me = self.Get()) me->PressIcon();
    });
}

// Sends the profession and ability last stored on this icon, so they have to be kept in step with
// the picture shown.
void CharacterAbilityIcon::PressIcon() {
  auto vo = std::make_shared<ClientModel::CharacterAbilityDetailDialogVo>();
  vo->Profession = Profession;
  vo->Ability = Ability;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Looks up what the profession has in this icon's slot. Without an entry the whole slot is hidden,
// and CloseUp later counts it as unused. InitProfessionSlot must have set SlotType before this
// gives the right entry.
void CharacterAbilityIcon::UpdateProfession(Model::CardProfession profession) {
  Profession = profession;
  const auto entry = Model::ProfessionInfo::GetAbilityInfo(profession, SlotType);
  auto* number = ValueNumber.Get();
  if (!entry) {
    GetSceneObject().SetActive(false);
    if (number) number->GetSceneObject().SetActive(false);
    return;
  }
  UpdateIcon(entry->Ability);
  if (number) {
    // The text is written only when the number is shown; a hidden number may keep an old text.
    number->GetSceneObject().SetActive(entry->DisplayValue);
    if (entry->DisplayValue) number->UpdateText(std::to_string(entry->Value));
  }
}

// Makes the slot visible again, which undoes the hiding done for a profession without an entry.
// The value of the ability is also the index of its sprite, so the order of the sprites must
// follow the enum.
void CharacterAbilityIcon::UpdateIcon(Model::CharacterAbilities ability) {
  GetSceneObject().SetActive(true);
  Ability = ability;
  if (auto* icon = Icon.Get()) icon->UpdateIndex(static_cast<int>(ability));
}

// Switches the picture and not the slot: an ability not yet owned leaves its empty slot standing.
void CharacterAbilityIcon::SetIconEnabled(bool enabled) {
  if (auto* icon = Icon.Get()) icon->GetSceneObject().SetActive(enabled);
}

// Hides the icon by scaling it to nothing, waits, then lets it pop up with the highlight and
// sound. The pop comes after the given delay plus UnlockWaitSeconds, so callers can stagger
// several icons through the delay.
void CharacterAbilityIcon::UnlockEffect(float delay) {
  auto* icon = Icon.Get();
  auto* image = icon ? icon->GetSceneObject().GetComponent<Engine::Image>() : nullptr;
  if (!image) return;
  auto& obj = image->GetSceneObject();
  auto& world = GetWorld();
  // Tweens still running from an earlier effect are stopped first; otherwise they would go on
  // changing the scale that is set to zero below.
  world.Tweens().Kill(&obj.GetTransform());
  world.Tweens().Kill(image);
  obj.SetActive(true);
  obj.GetTransform().SetLocalScale({0, 0, 0});
  const auto self = GetRefAs<CharacterAbilityIcon>();
  const auto imageRef = image->GetRefAs<Engine::Image>();
  // This tween goes from zero to zero and serves as a timer: the visible animation starts in its
  // completion. The OutBack ease there overshoots full size a little before it settles at 1.
  Engine::Tweens::Scale(obj.GetTransform(), 0.0f, UnlockWaitSeconds)
      ->SetDelay(delay)
      .OnComplete([self, imageRef] {
        auto* me = self.Get();
        auto* img = imageRef.Get();
        // The icon or its image may have been destroyed during the wait, so both handles are read
        // again before use.
        if (!me || !img) return;
        Engine::Tweens::Scale(img->GetTransform(), 1.0f, PopInSeconds)->SetEase(Engine::Ease::OutBack);
        img->GetSceneObject().SetActive(true);
        me->HighlightEffect();
      });
}

// The wave needs both the highlight and a parent object for it; the sound is played even when
// either is missing.
void CharacterAbilityIcon::HighlightEffect() {
  if (auto* highlight = Highlight.Get())
    if (auto* parent = highlight->GetSceneObject().Parent())
      Game::EffectHelper::WaveEffect(*highlight, *parent, 3, 5, 1, 0.2f);
  Zozad::Get().PlaySoundOverlap.Invoke(Vessa::NullableString("UI_QuestComplete"));
}

// ---- CharacterAbilityDialog ---------------------------------------------------

const Engine::FieldTable& CharacterAbilityDialog::Fields() {
  using C = CharacterAbilityDialog;
  using Engine::Field;
  // Panel and SlotRows may be left out of a layout. OnStart then records no rest layout and
  // CloseUp leaves the window as it is.
  static const Engine::FieldTable table({
      Field("CloseButton", &C::CloseButton),
      Field("IconTop", &C::IconTop),
      Field("IconLeftSide", &C::IconLeftSide),
      Field("IconRightSide", &C::IconRightSide),
      Field("IconPop4And5", &C::IconPop4And5),
      Field("IconPop6", &C::IconPop6),
      Field("IconStickLen", &C::IconStickLen),
      Field("IconDishLen", &C::IconDishLen),
      Field("IconExtra", &C::IconExtra),
      // An entry that names no button keeps its place, unset, so that the
      // list stays indexed by the profession.
      Engine::Places("ProfessionIcons", &C::ProfessionIcons).Required(),
      Field("Panel", &C::Panel).Optional(),
      Field("SlotRows", &C::SlotRows).Optional(),
  });
  return table;
}

void CharacterAbilityDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::CharacterAbilityDialogVo>(*this);
  const auto self = GetRefAs<CharacterAbilityDialog>();
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get())
      if (auto* window = WindowOf(*me)) window->Close();
  });
  auto& z = Zozad::Get();
  // The effect goes to the first icon that shows the ability. When no slot of the displayed
  // profession has it, the signal is ignored.
  Listeners += z.CharacterAbilityUnlockEffect.AddActionListener(
      [self](const Model::CharacterAbilities& ability, const float& delay) {
        if (auto* me = self.Get())
          if (auto* icon = me->FirstWith(ability)) icon->UnlockEffect(delay);
      });
  // A profession's unlock has no effect of its own on this window.
  Listeners += z.ProfessionUnlockEffect.AddActionListener([](const Model::CardProfession&, const float&) {});
  // The position in the list is the profession's number, so an unset entry is skipped without
  // moving the ones after it.
  for (std::size_t p = 0; p < ProfessionIcons.size(); ++p)
    if (auto* button = ProfessionIcons[p].Get()) {
      const auto profession = static_cast<Model::CardProfession>(p);
      DialogFrame::ListenButton(*this, button, "ProfessionIcons", [self, profession] {
        if (auto* me = self.Get()) me->OnChangeProfession(profession);
      });
    }
  using S = Model::ProfessionSlots;
  const std::pair<Engine::Ref<CharacterAbilityIcon>*, S> slots[] = {
      {&IconTop, S::Top},         {&IconLeftSide, S::LeftSide},       {&IconRightSide, S::RightSide},
      {&IconPop4And5, S::Match45}, {&IconPop6, S::Match6},             {&IconStickLen, S::StickLength},
      {&IconDishLen, S::DishLength}, {&IconExtra, S::Step}};
  // Unset icons are left out of the list, and the order of the table above is kept. That order
  // decides which icon FirstWith returns if two show the same ability.
  _icons.clear();
  for (const auto& [ref, slot] : slots)
    if (auto* icon = ref->Get()) {
      icon->InitProfessionSlot(slot);
      _icons.push_back(*ref);
    }
  // The size and positions are recorded here, before CloseUp has changed anything. CloseUp works
  // from these values each time, so repeated redraws do not shrink the panel further or let the
  // positions drift.
  _restPlaces.clear();
  _restKept = false;
  auto* panel = Panel.Get();
  auto* rows = SlotRows.Get();
  if (panel && rows && panel->GetRectTransform() && rows->GetRectTransform()) {
    _restPanelSize = panel->GetRectTransform()->SizeDelta();
    _restKept = true;
    if (auto* parent = rows->Parent())
      for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* child = parent->GetChild(i);
        // The panel is resized and the rows are switched on or off, so neither is moved with the
        // other siblings; an object without a rect has no anchored position to record.
        if (child == panel || child == rows || !child->GetRectTransform()) continue;
        _restPlaces.push_back({child->GetRef(), child->GetRectTransform()->AnchoredPosition()});
      }
  }
}

// Takes the band of the slot rows out of the window when no slot is used, and puts it back when
// one is. With a panel 600 high and rows 200 high, the panel becomes 400, a sibling at 250 above
// the rows moves to 150 and one at -250 moves to -150. With anySlot true the band is 0, which
// restores the recorded layout.
void CharacterAbilityDialog::CloseUp(bool anySlot) {
  auto* panel = Panel.Get();
  auto* rows = SlotRows.Get();
  if (!_restKept || !panel || !rows || !panel->GetRectTransform() || !rows->GetRectTransform()) return;
  rows->SetActive(anySlot);
  const float band = anySlot ? 0.0f : rows->GetRectTransform()->SizeDelta().y;
  panel->GetRectTransform()->SetSizeDelta({_restPanelSize.x, _restPanelSize.y - band});
  // What stood above the band comes down by half of it, what stood below
  // goes up by half: the window stays centred where it pops up.
  const float middle = rows->GetRectTransform()->AnchoredPosition().y;
  for (const auto& place : _restPlaces)
    if (auto* o = place.object.Get()) {
      const float shift = place.position.y > middle ? -band / 2 : band / 2;
      o->GetRectTransform()->SetAnchoredPosition({place.position.x, place.position.y + shift});
    }
}

// Compares with the ability stored by the last UpdateIcon, so the icons must have been given their
// profession before this is asked. Returns null when none matches.
CharacterAbilityIcon* CharacterAbilityDialog::FirstWith(Model::CharacterAbilities ability) const {
  for (const auto& ref : _icons)
    if (auto* icon = ref.Get(); icon && icon->Ability == ability) return icon;
  return nullptr;
}

// Does nothing while abilities are missing or not enabled, or when the window is already open. The
// content is drawn before the pop-up, so the window does not open with the previous state.
void CharacterAbilityDialog::Handle(const std::shared_ptr<ClientModel::CharacterAbilityDialogVo>&) {
  const auto state = AbilityState();
  auto* window = WindowOf(*this);
  if (!state || !state->Enabled || (window && window->IsPoppedUp())) return;
  UpdateDisplay();
  if (window) window->PopUp(true, Functions::Valigns::Middle);
}

void CharacterAbilityDialog::Redisplay() { UpdateDisplay(); }

void CharacterAbilityDialog::UpdateDisplay() {
  // Hides and re-enables the buttons first, so a profession no longer owned disappears and the
  // formerly current one can be pressed again.
  for (auto& ref : ProfessionIcons)
    if (auto* b = ref.Get()) {
      b->GetSceneObject().SetActive(false);
      b->SetInteractable(true);
    }
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto current = cache ? cache->GetAttackProfession() : Model::CardProfession::Neutral;
  if (const auto state = AbilityState())
    for (const auto profession : state->Professions) {
      const auto index = static_cast<std::size_t>(profession);
      // A profession whose number lies outside the button list has nothing to show: with five
      // entries, number 5 is skipped.
      if (static_cast<std::int32_t>(profession) < 0 || index >= ProfessionIcons.size()) continue;
      if (auto* b = ProfessionIcons[index].Get()) {
        b->GetSceneObject().SetActive(true);
        // The current profession stays visible but cannot be chosen again.
        if (profession == current) b->SetInteractable(false);
      }
    }
  UpdateProfessionIcons(current);
}

void CharacterAbilityDialog::UpdateProfessionIcons(Model::CardProfession profession) {
  // The order of the passes matters. The first stores the new abilities on the icons, the second
  // switches the pictures off, and the third finds the owned ones through FirstWith, which would
  // search the previous profession's abilities if it ran earlier. Without an ability state the
  // pictures stay off.
  for (const auto& ref : _icons)
    if (auto* icon = ref.Get()) icon->UpdateProfession(profession);
  for (const auto& ref : _icons)
    if (auto* icon = ref.Get()) icon->SetIconEnabled(false);
  if (const auto state = AbilityState())
    for (const auto ability : state->Abilities)
      if (auto* icon = FirstWith(ability)) icon->SetIconEnabled(true);
  // Asks for the slot's own active flag and not the picture's, so a slot whose ability is still
  // locked keeps the rows open.
  CloseUp(std::any_of(_icons.begin(), _icons.end(), [](const auto& ref) {
    const auto* icon = ref.Get();
    return icon && icon->GetSceneObject().ActiveSelf();
  }));
}

// Changes nothing on the screen by itself: the buttons and icons are redrawn when the server has
// answered. Without a sender or data the press is dropped.
void CharacterAbilityDialog::OnChangeProfession(Model::CardProfession profession) {
  const auto& sender = VavoviClientGlobal::Sender();
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!sender || !data) return;
  auto request = std::make_shared<Protocol::ChangeProfession>();
  request->CardDeck = data->SelectedAttackCardDeck;
  request->Profession = profession;
  const auto self = GetRefAs<CharacterAbilityDialog>();
  // The server pushes the deck's new profession before this answer, so the
  // redraw on the answer already reads it.
  sender->SendChangeProfession(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
      ->OnResult([self](const std::shared_ptr<Vessa::EmptyResult>&) {
        if (auto* me = self.Get()) me->UpdateDisplay();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        // The error is passed on for display only while the dialog still exists.
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

// ---- CharacterAbilityDetailDialog -----------------------------------------------

const Engine::FieldTable& CharacterAbilityDetailDialog::Fields() {
  using C = CharacterAbilityDetailDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CloseButton", &C::CloseButton),
      Field("Icon", &C::Icon),
      Field("TitleText", &C::TitleText),
      Field("DescText", &C::DescText),
      Field("PreviewSpace", &C::PreviewSpace),
  });
  return table;
}

void CharacterAbilityDetailDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::CharacterAbilityDetailDialogVo>(*this);
  const auto self = GetRefAs<CharacterAbilityDetailDialog>();
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get())
      if (auto* window = WindowOf(*me)) window->Close();
  });
}

void CharacterAbilityDetailDialog::Handle(const std::shared_ptr<ClientModel::CharacterAbilityDetailDialogVo>& vo) {
  if (!vo) return;
  // The preview of the previous ability is removed before the new one is looked up, so an ability
  // without a preview does not show the old one.
  if (auto* preview = PreviewObject.Get()) GetWorld().Destroy(preview);
  PreviewObject = {};
  if (auto* window = WindowOf(*this)) window->PopUp(true, Functions::Valigns::Middle);
  // Stored before ShowAbility, which reads it without a null check, and kept for Redisplay.
  _vo = vo;
  if (!ShowAbility()) return;
  // The preview's resource path is PreviewPath followed by the enum entry's name, so renaming an
  // entry changes which resource is loaded. A value without a name gets no preview, though its
  // texts are already shown.
  const auto* named = Vessa::TypeOf<Model::CharacterAbilities>().FindEnumValue(static_cast<std::int64_t>(vo->Ability));
  if (!named) return;
  if (auto product = Produce<GameObjectResource>(std::string(PreviewPath) + std::string(named->Name)))
    if (auto* preview = product->Object.Get()) {
      // Parented without keeping its world placement and then reset, so the preview sits at the
      // origin of PreviewSpace at scale 1. The handle stored afterwards is what the next opening
      // destroys.
      preview->SetParent(PreviewSpace.Get(), false);
      preview->GetTransform().SetLocalPosition({0, 0, 0});
      preview->GetTransform().SetLocalScale({1, 1, 1});
      PreviewObject = preview->GetRef();
    }
}

// The preview made at the opening plays on: only the icon and the texts
// are drawn again.
void CharacterAbilityDetailDialog::Redisplay() {
  // Before the first opening there is no view object and nothing to draw.
  if (_vo) ShowAbility();
}

// Draws the icon and both texts from the stored view object, which must be set. The result tells
// whether a text and an ability entry were found; Handle makes a preview only then.
bool CharacterAbilityDetailDialog::ShowAbility() {
  const auto& vo = *_vo;
  if (auto* icon = Icon.Get()) {
    // The icon's own click opens the detail of the profession shown here.
    icon->Profession = vo.Profession;
    icon->UpdateIcon(vo.Ability);
  }
  const auto text = Model::ClientTextInfo::GetTextInfoByEnumValue(Vessa::Boxed(vo.Ability));
  const auto entry = Model::ProfessionInfo::GetAbilityInfo(vo.Profession, vo.Ability);
  // Both texts are emptied so that those of the previously shown ability do not stay beside the
  // new icon.
  if (!text || !entry) {
    DialogFrame::SetText(TitleText, std::string());
    DialogFrame::SetText(DescText, std::string());
    return false;
  }
  // Title and description share the same arguments: {0} is the value, {1} the alternative value
  // and {2} the power. With a value of 5, a title "Bonus {0}" reads "Bonus 5". A text may leave
  // out the ones it does not need.
  const Vessa::FormatArg args[] = {entry->Value, entry->ValueAlt, entry->Power};
  DialogFrame::SetText(TitleText, Vessa::Format(text->Text.value_or(std::string()), std::span<const Vessa::FormatArg>(args)));
  DialogFrame::SetText(DescText, Vessa::Format(text->Description.value_or(std::string()), std::span<const Vessa::FormatArg>(args)));
  return true;
}

}  // namespace Vavovi
