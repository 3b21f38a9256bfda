/*
 * Runs the window that opens a chest and reveals its rewards one by one. A record is opened,
 * queued while the window is busy, or passed on without a window when it holds nothing. An opening
 * resets the window, builds a hidden slot per reward, shakes the chest and after a delay shows the
 * first reward. Presses then run through _nextAction into Advance, which moves the shown card to
 * its grid place and reveals the next, and at the end closes or offers an additional reward.
 * Delayed work holds the window by handle, and _count says how far the reveal has come.
 */
#include "client/ui/dialogs/chest_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/res_path_helper.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/config/player_config.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Client::ResourceType;
using Model::CurrencyTypes;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::ProgressBarComponent;

// In seconds. Presses do nothing during this time, because _nextAction is set only when the chest
// opens.
constexpr float kChestOpenDelay = 1.0f;

void ShowObject(const Engine::Ref<Engine::SceneObject>& obj, bool shown) {
  if (auto* o = obj.Get()) o->SetActive(shown);
}

void ShowButton(const Engine::Ref<Engine::Button>& b, bool shown) { DialogFrame::SetShown(b, shown); }

void SetButtonEnabled(const Engine::Ref<Engine::Button>& b, bool enabled) {
  if (auto* button = b.Get()) button->SetInteractable(enabled);
}

void PlaySound(std::string_view name) { Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string(name))); }

void FireChestClosed() {
  Zozad::Get().DoControllerEvent.Invoke(
      Vessa::NullableString(std::string(Functions::GuiTypes::OnChestWindowClose)));
}

// The result is null when no resource is produced for this quality and state, and it is passed on
// to SetSprite as it is.
Engine::SpritePtr ChestSprite(Model::ChestQuality quality, QualityResState state) {
  auto product = Vessa::Rez::RezBehaviour::Produce<SpriteResource>(ResPathHelper::GetChestQualityPath(quality, state));
  return product ? product->Sprite : nullptr;
}

// The type tag and the boxed value are checked separately, so a currency reward holding some other
// data gives no value instead of a wrong read.
std::optional<CurrencyTypes> CurrencyOf(const Client::RewardVo& reward) {
  if (reward.Type != ResourceType::Currency) return std::nullopt;
  if (!reward.Data.Is<CurrencyTypes>()) return std::nullopt;
  return reward.Data.Get<CurrencyTypes>();
}

ChestRewardMaximum Limit(std::int32_t m) {
  // A maximum of 0 (the top character level, no configuration) cannot be a
  // fraction's divisor: the bar is hidden.
  if (m <= 0) return {ChestRewardMaximum::Kind::Hidden, 0};
  return {ChestRewardMaximum::Kind::Limit, m};
}

// Finds the number a reward's bar is measured against. Missing data ends up as 0 and so as Hidden,
// for example when there is no cache. Currencies and reward kinds not listed get a default result,
// and ShowCurrent acts only on Limit and Hidden.
ChestRewardMaximum CacheMaximum(const Client::RewardVo& reward) {
  auto cache = VavoviClientGlobal::DataCache();
  if (auto currency = CurrencyOf(reward)) {
    switch (*currency) {
      case CurrencyTypes::Experience: return Limit(cache ? cache->GetNextLevelExperience() : 0);
      case CurrencyTypes::Vitality: return Limit(cache ? cache->GetMaxVitality() : 0);
      case CurrencyTypes::Gold: return Limit(cache ? cache->GetMaxGold() : 0);
      case CurrencyTypes::Ring:
      case CurrencyTypes::Wasabi:
      case CurrencyTypes::Ketchup:
      case CurrencyTypes::Beer:
      case CurrencyTypes::Sala:
      case CurrencyTypes::SoySauce:
      case CurrencyTypes::Jam: {
        // These currencies share one storage limit, which comes from the player configuration and
        // not from the cache.
        auto player = Model::PlayerConfig::Default();
        return Limit(player ? player->CurrencyBankingStorageMax : 0);
      }
      case CurrencyTypes::Diamond: return {ChestRewardMaximum::Kind::Hidden, 0};
      default: return {};
    }
  }
  if (reward.Type == ResourceType::Pet) {
    // A card without a pet name looks up the empty key. No pet found, or no rows for it, leads to
    // the hidden bar below.
    auto card = reward.Data.TryGetRef<Model::CardInstance>();
    auto pet = card && cache ? cache->GetPetItem(card->PetCard.value_or(std::string())) : nullptr;
    auto rows = pet ? pet->GetCardLevelUpInfo() : nullptr;
    // A pet at its top level has no row for its level.
    if (!rows || pet->Level < 0 || static_cast<std::size_t>(pet->Level) >= rows->LevelUps.size() ||
        !rows->LevelUps[static_cast<std::size_t>(pet->Level)])
      return {ChestRewardMaximum::Kind::Hidden, 0};
    // The pet's current level is the row's index: a pet at level 3 reads LevelUps[3] and needs
    // that row's CardNum. The range check above has to stay in front of this access.
    return Limit(rows->LevelUps[static_cast<std::size_t>(pet->Level)]->CardNum);
  }
  return {};
}

// Cuts the fraction off instead of rounding, so 12.9 gives "12": a counter running upwards shows a
// number only once it is reached.
std::string WholeNumber(float v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

}  // namespace

// ---- ChestCardComponent -------------------------------------------------------

const Engine::FieldTable& ChestCardComponent::Fields() {
  using C = ChestCardComponent;
  using Engine::Field;
  // The amount is drawn in glyph digits or as a caption: a slot needs one.
  static const Engine::FieldTable table({
      Field("CardNum", &C::CardNum).Or("CardNumText"),
      Field("CardHolder", &C::CardHolder),
      Field("NewImage", &C::NewImage),
      Field("CardNumText", &C::CardNumText).Optional(),
  });
  return table;
}

// ---- ChestGetWindowComponent --------------------------------------------------

const Engine::FieldTable& ChestGetWindowComponent::Fields() {
  using C = ChestGetWindowComponent;
  using Engine::Field;
  using Engine::Into;
  // Built on the first call and shared by later ones. The Into rows set parts of the bar that
  // ProgressBar refers to, so they depend on that field.
  static const Engine::FieldTable table({
      Field("CardContainer", &C::CardContainer),
      Field("CardPrefab", &C::CardPrefab),
      Field("Light", &C::Light),
      Field("Chest", &C::Chest),
      Field("nextBtn", &C::nextBtn),
      Field("OkBtn", &C::OkBtn),
      Field("AdditionalRewardBtn", &C::AdditionalRewardBtn),
      Field("AdditionalRewardText", &C::AdditionalRewardText),
      Field("IntroGroup", &C::IntroGroup),
      Field("CardIntro", &C::CardIntro),
      Field("ProgressBar", &C::ProgressBar),
      // The bar reads no properties of its own: a template gives its parts here.
      Into("BarSlider", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::Slider),
      Into("BarCaption", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::PercentTxt),
      Into("BarFull", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::FullSlider),
      Engine::Places("Titles", &C::Titles).Required(),
  });
  return table;
}

// The reference leads to one static function shared by all windows of this class. Assigning it
// replaces the cache lookup for every reward until it is emptied again.
ChestGetWindowComponent::MaximumFn& ChestGetWindowComponent::MaximumSource() {
  static MaximumFn source;
  return source;
}

ChestRewardMaximum ChestGetWindowComponent::MaximumOf(const Client::RewardVo& reward) {
  if (const auto& source = MaximumSource()) return source(reward);
  return CacheMaximum(reward);
}

void ChestGetWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ChestGetVo>(*this);
  DialogFrame::ProvideHandler<Model::RewardInfo>(*this);
  _count = 0;
  const auto self = GetRefAs<ChestGetWindowComponent>();
  if (auto* window = GetComponent<PopUpWindowComponent>()) {
    // Closed by anything (another window clearing the layer included): the
    // next waiting record may open.
    _closedId = window->WindowClosed.Add([self] {
      auto* me = self.Get();
      if (!me) return;
      me->_busy = false;
      // The next record is opened by a call with zero delay and not from inside the close event,
      // because CloseWithEvent still has its own event and the callback to deliver after Close.
      Engine::Tweens::DelayedCall(me->GetWorld(), 0, [self] {
        if (auto* later = self.Get()) later->OpenWaiting();
      }, true);
    });
  }
  DialogFrame::ListenButton(*this, nextBtn.Get(), "nextBtn", [self] {
    if (auto* me = self.Get()) me->PressNext();
  });
  DialogFrame::ListenButton(*this, OkBtn.Get(), "OkBtn", [self] {
    if (auto* me = self.Get()) me->PressOk();
  });
  DialogFrame::ListenButton(*this, AdditionalRewardBtn.Get(), "AdditionalRewardBtn", [self] {
    if (auto* me = self.Get()) me->PressAdditional();
  });
  // State before the first opening: no title and just the next button. The other two buttons
  // belong to the end of a reveal that has an additional reward.
  for (const auto& t : Titles) ShowObject(t, false);
  ShowButton(nextBtn, true);
  ShowButton(OkBtn, false);
  ShowButton(AdditionalRewardBtn, false);
}

// Openings still waiting are dropped together with their callbacks, which are not called. The
// listener is removed by the id kept in OnStart.
void ChestGetWindowComponent::OnDestroy() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->WindowClosed.Remove(_closedId);
  _waiting.clear();
  RezBehaviour::OnDestroy();
}

void ChestGetWindowComponent::PressNext() {
  // A direct call skips the button's own check, so it is repeated here. ShowNext disables the
  // button while a card flies to its place.
  if (auto* b = nextBtn.Get(); b && !b->Interactable()) return;
  if (_nextAction) {
    // The action is copied before it runs because Advance sets _nextAction to null on closing,
    // which would destroy the function while it is being executed.
    auto action = _nextAction;
    action();
  }
}

void ChestGetWindowComponent::PressOk() {
  // With the additional callback gone, Advance takes its closing branch, so this press declines
  // the offer and closes the window.
  _additionalCallBack = {};
  if (_nextAction) {
    auto action = _nextAction;
    action();
  }
}

void ChestGetWindowComponent::PressAdditional() {
  // The callback is taken out before it is called, so a second press cannot grant the additional
  // reward twice. Advance then finds none left and closes.
  if (auto additional = std::exchange(_additionalCallBack, Vessa::Callback<void()>())) additional();
  if (_nextAction) {
    auto action = _nextAction;
    action();
  }
}

void ChestGetWindowComponent::Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) {
  if (!vo) return;
  Open({vo->Reward, vo->Quality, vo->CallBack, vo->AdditionalCallBack, vo->AdditionalRate, vo->AdsButtonDelaySec});
}

// A bare reward has no chest data of its own: it gets a Quality3 chest, no callbacks, a rate of 1
// and no button delay.
void ChestGetWindowComponent::Handle(const std::shared_ptr<Model::RewardInfo>& reward) {
  Open({reward, Model::ChestQuality::Quality3, {}, {}, 1, 0});
}

void ChestGetWindowComponent::Open(Opening opening) {
  // Being busy is checked before being empty, so an empty record also waits its turn and its
  // callback does not overtake those of earlier records.
  if (_busy) {
    _waiting.push_back(std::move(opening));
    return;
  }
  if (Model::RewardInfo::IsNullOrEmpty(opening.Reward.get())) {
    PassOn(std::move(opening.CallBack));
    return;
  }
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  SetupWindow(opening.Reward, opening.Quality, std::move(opening.CallBack), std::move(opening.AdditionalCallBack),
              opening.AdditionalRate, opening.ButtonDelay);
}

void ChestGetWindowComponent::OpenWaiting() {
  // Checked again here because this runs from delayed calls, and another record may have taken the
  // window in the meantime.
  if (_busy || _waiting.empty()) return;
  auto next = std::move(_waiting.front());
  // The record leaves the queue before Open runs, since Open may itself add to the queue.
  _waiting.pop_front();
  Open(std::move(next));
}

void ChestGetWindowComponent::KillTweensOf(const Engine::Ref<Engine::SceneObject>& obj) {
  if (auto* o = obj.Get()) GetWorld().Tweens().Kill(o);
}

// Brings the window back to its state before an opening, whatever stage the last one had reached.
// Both callbacks are dropped without being called, so a caller that still needs the close callback
// must take it first.
void ChestGetWindowComponent::ResetWindow() {
  ShowButton(nextBtn, true);
  SetButtonEnabled(nextBtn, true);
  ShowButton(OkBtn, false);
  ShowButton(AdditionalRewardBtn, false);
  _onCloseCallback = {};
  _additionalCallBack = {};
  // The counting tween writes the bar's caption while it runs, so it is stopped before the bar is
  // reset.
  if (_tweenBarText) _tweenBarText->Kill();
  _tweenBarText = nullptr;
  DialogFrame::SetText(CardIntro, std::string());
  if (auto* bar = ProgressBar.Get()) {
    bar->Reset();
    bar->GetSceneObject().SetActive(false);
  }
  for (const auto& card : _cards)
    if (auto* c = card.Get()) GetWorld().Destroy(&c->GetSceneObject());
  // Cards, places and rewards are matched by index, so the three lists are emptied together.
  _cards.clear();
  _pos.clear();
  _rewards.clear();
  _nextAction = nullptr;
  _count = 0;
  ShowObject(Light, false);
  KillTweensOf(IntroGroup);
  ShowObject(IntroGroup, false);
}

void ChestGetWindowComponent::SetupWindow(const std::shared_ptr<Model::RewardInfo>& reward, Model::ChestQuality quality,
                                          Vessa::Callback<void()> callback, Vessa::Callback<void()> additionalCallBack,
                                          float additionalRate, float buttonDelay) {
  ResetWindow();
  // The delayed chest opening carries this number. If a new opening starts within the delay, the
  // numbers differ and the old call does nothing.
  const std::uint64_t generation = ++_generation;
  _busy = true;
  // The callbacks are stored after ResetWindow, which would otherwise clear them.
  _onCloseCallback = std::move(callback);
  _additionalCallBack = std::move(additionalCallBack);
  if (Model::RewardInfo::IsNullOrEmpty(reward.get())) {
    // Only a direct call gets here with nothing to reveal: the window does
    // not stay up for it.
    if (auto* window = GetComponent<PopUpWindowComponent>(); window && window->IsPoppedUp()) window->Close(false);
    _additionalCallBack = {};
    // PassOn sets the window busy again until the callback has run, which covers the case that
    // Close has just cleared the flag.
    PassOn(PickupCloseCallBack());
    return;
  }
  ShowTitle(reward->Type);
  _btnDelay = buttonDelay;
  _quality = quality;
  auto rewards = RewardVoHelper::CreateRewardVos(reward.get());
  DialogFrame::SetText(AdditionalRewardText,
                       Client::TextHelper::GetDescriptionFormat(Client::ClientText::Key_ButtonText_AdditionalReward,
                                                                std::initializer_list<Vessa::FormatArg>{additionalRate}));
  // A missing list leaves the window without slots. The position passed along does not decide the
  // place in the grid.
  if (rewards)
    for (std::size_t i = 0; i < rewards->size(); ++i) AddRewardReceiveItem((*rewards)[i], static_cast<std::int32_t>(i));
  // Comes after the slots are made, because the number of rows is taken from the registered cards
  // and not from the reward.
  FitToRows();
  if (auto* chest = Chest.Get()) {
    chest->SetSprite(ChestSprite(quality, QualityResState::close));
    Engine::Tweens::ShakePosition(chest->GetSceneObject().GetTransform(), 1, 50, 20, 90, true);
  }
  PlaySound("UI_OpenChestBig");
  const auto self = GetRefAs<ChestGetWindowComponent>();
  Engine::Tweens::DelayedCall(GetWorld(), kChestOpenDelay, [self, generation] {
    if (auto* me = self.Get()) me->OnChestOpen(generation);
  });
}

void ChestGetWindowComponent::ShowTitle(Model::RewardTypes type) {
  for (const auto& t : Titles) ShowObject(t, false);
  // The titles have fixed places: 3 is for reward types not listed below. A title list too short
  // for the chosen place shows no title at all.
  std::size_t index = 3;
  switch (type) {
    case Model::RewardTypes::FirstTime: index = 0; break;
    case Model::RewardTypes::Challenge: index = 1; break;
    case Model::RewardTypes::Star3: index = 2; break;
    case Model::RewardTypes::Hotpot: index = 4; break;
    default: break;
  }
  if (index < Titles.size()) ShowObject(Titles[index], true);
}

void ChestGetWindowComponent::AddRewardReceiveItem(const std::shared_ptr<Client::RewardVo>& reward, std::int32_t index) {
  auto* prefab = CardPrefab.Get();
  if (!prefab || !reward) return;
  // The slot is made before the picture, so each failure below has to destroy it again. Nothing is
  // registered until both exist, which keeps the lists in step.
  auto* slotObject = GetWorld().Instantiate(prefab, CardContainer.Get(), false);
  auto* slot = slotObject ? slotObject->GetComponent<ChestCardComponent>() : nullptr;
  if (!slot) {
    if (slotObject) GetWorld().Destroy(slotObject);
    return;
  }
  bool isNew = false;
  CardImageComponent* image = nullptr;
  // CreateCard also sets isNew, which decides on the badge further down. Without a factory the
  // picture stays null and the reward is left out.
  if (auto factory = Get<ICardImageFactory>()) image = RewardVoHelper::CreateCard(factory.get(), reward.get(), isNew);
  if (!image) {
    // Registering nothing here would pair every later reward with the
    // wrong slot: the reward is left out of the reveal.
    Vessa::Logs::LogWarning(Vessa::Boxed("Chest reward without a card picture left out: " +
                                         reward->Data.ToDebugString()));
    GetWorld().Destroy(slotObject);
    return;
  }
  // A count of 5 reads "+5", while 0 gives an empty text that clears the prefab's own. The same
  // text goes to the digits and to the caption, as a slot may have either.
  const std::string amount = reward->Count == 0 ? std::string() : "+" + std::to_string(reward->Count);
  if (auto* num = slot->CardNum.Get()) num->UpdateText(amount);
  DialogFrame::SetText(slot->CardNumText, amount);
  if (auto* badge = slot->NewImage.Get()) badge->GetSceneObject().SetActive(isNew);
  auto& imageTransform = image->GetSceneObject();
  // A slot without a holder takes the picture directly. The local position is then zeroed so that
  // the picture sits on its parent's origin.
  imageTransform.SetParent(slot->CardHolder.Get() ? slot->CardHolder.Get() : slotObject, false);
  imageTransform.GetTransform().SetLocalPosition({0, 0, 0});
  // Placed by its order among the registered slots, so a left-out reward
  // leaves no gap.
  (void)index;
  const auto placed = static_cast<std::int32_t>(_cards.size());
  // Five slots to a row. The seventh slot has placed = 6, so column 1 and row 1, which gives x =
  // -173 + 85.8 = -87.2 and y = 80 - 109.55 = -29.55.
  const Engine::Vector3 pos{-173.0f + 85.8f * static_cast<float>(placed % 5),
                            80.0f - 109.55f * static_cast<float>(placed / 5), 1.0f};
  auto& t = slotObject->GetTransform();
  t.SetLocalScale(_size);
  t.SetLocalPosition(pos);
  // The slot stays hidden until ShowCurrent reaches it. Its grid place is kept in _pos because the
  // reveal moves it elsewhere first.
  slotObject->SetActive(false);
  _pos.push_back(pos);
  _cards.push_back(slot->GetRefAs<ChestCardComponent>());
  _rewards.push_back(reward);
}

// The scene leaves room for a full grid; a bundle of a row or two left the
// rest of it an empty band above the buttons. The chest, its title and the
// grid come down together to stand just over the buttons, and the panel's
// top comes down with them; then the whole body, buttons included, rises
// by half of what the panel lost, so the window stands in the middle where
// it pops up (kept on the scene's foot it sat low, its margin above it far
// wider than the one below).
void ChestGetWindowComponent::FitToRows() {
  Engine::SceneObject* panel = GetSceneObject().Find("Panel");
  auto* panelRect = panel ? panel->GetRectTransform() : nullptr;
  auto* container = CardContainer.Get() ? CardContainer.Get()->GetRectTransform() : nullptr;
  auto* prefab = CardPrefab.Get();
  auto* next = nextBtn.Get() ? nextBtn.Get()->GetSceneObject().GetRectTransform() : nullptr;
  // If one of these parts is missing, the scene's layout stays as it is. The check comes before
  // measuring, so a later opening can still take the measurements.
  if (!panelRect || !container || !prefab || !prefab->GetRectTransform() || !next) return;
  // The scene's layout is recorded once, before anything is moved. Each fit starts from these
  // values, so repeated openings with different row counts do not add up.
  if (!_measured) {
    _measured = true;
    _panelRestPosition = panelRect->AnchoredPosition();
    _panelRestSize = panelRect->SizeDelta();
    std::vector<Engine::SceneObject*> moved{CardContainer.Get(), Light.Get(),
                                            Chest.Get() ? &Chest.Get()->GetSceneObject() : nullptr, IntroGroup.Get(),
                                            ProgressBar.Get() ? &ProgressBar.Get()->GetSceneObject() : nullptr};
    for (const auto& t : Titles) moved.push_back(t.Get());
    for (Engine::SceneObject* o : moved)
      if (auto* rect = o ? o->GetRectTransform() : nullptr) _movedRest.emplace_back(o->GetRef(), rect->AnchoredPosition());
    // The buttons are kept apart from the other parts because they only rise, while the rest also
    // comes down towards them.
    for (const Engine::Button* b : {nextBtn.Get(), OkBtn.Get(), AdditionalRewardBtn.Get()})
      if (auto* rect = b ? b->GetSceneObject().GetRectTransform() : nullptr)
        _buttonsRest.emplace_back(b->GetSceneObject().GetRef(), rect->AnchoredPosition());
    _containerRestY = container->AnchoredPosition().y;
    _nextRestY = next->AnchoredPosition().y;
  }
  // How far a slot reaches under its centre, its children's boxes (the
  // count hangs below the card) at the grid's scale.
  float reach = prefab->GetRectTransform()->SizeDelta().y / 2;
  // A child reaches half its height below its own centre, plus its offset downwards: a height of
  // 20 at y = -60 gives 10 + 60 = 70. The deepest of the slot and its children counts.
  for (int i = 0; i < prefab->ChildCount(); ++i)
    if (auto* r = prefab->GetChild(i)->GetRectTransform())
      reach = std::max(reach, r->SizeDelta().y / 2 - r->AnchoredPosition().y);
  reach *= _size.y;
  // Rounds up to whole rows: 5 cards give 1 and 6 give 2. With no cards it still counts one row,
  // so the last row's offset cannot wrap below zero.
  const std::size_t rows = std::max<std::size_t>(1, (_cards.size() + 4) / 5);
  // The 80 and 109.55 are the grid's start and row step from AddRewardReceiveItem, and the values
  // in both places have to change together.
  const float lastRowBottom = _containerRestY + 80.0f - 109.55f * static_cast<float>(rows - 1) - reach;
  constexpr float kGap = 24;
  const float buttonTop = _nextRestY + next->SizeDelta().y / 2;
  // The unused height between the last row and the buttons, less the gap. With a row bottom at 100
  // and a button top at 20 it is 100 - 24 - 20 = 56. A negative value works the same way and makes
  // the panel taller.
  const float lift = lastRowBottom - kGap - buttonTop;
  // The panel's foot stays under the buttons; its top comes down with what
  // it holds, and the whole rises back to the scene panel's middle.
  const float top = _panelRestPosition.y + _panelRestSize.y / 2 - lift;
  const float foot = _panelRestPosition.y - _panelRestSize.y / 2;
  // This comes to half the lift. With a lift of 56 the rise is 28, so the buttons go up by 28 and
  // the chest, titles and cards go down by 28.
  const float rise = _panelRestPosition.y - (top + foot) / 2;
  for (const auto& [ref, rest] : _movedRest)
    if (auto* o = ref.Get())
      if (auto* rect = o->GetRectTransform()) rect->SetAnchoredPosition({rest.x, rest.y - lift + rise});
  for (const auto& [ref, rest] : _buttonsRest)
    if (auto* o = ref.Get())
      if (auto* rect = o->GetRectTransform()) rect->SetAnchoredPosition({rest.x, rest.y + rise});
  panelRect->SetSizeDelta({_panelRestSize.x, top - foot});
  // Lowering the top moves the middle down by half the lift and the rise brings it back, so the
  // panel keeps its resting centre and loses only height.
  panelRect->SetAnchoredPosition({_panelRestPosition.x, (top + foot) / 2 + rise});
}

void ChestGetWindowComponent::OnChestOpen(std::uint64_t generation) {
  // An opening that was reset since: its reveal belongs to a newer one.
  if (generation != _generation) return;
  if (auto* chest = Chest.Get()) {
    // Stops the shake and puts the scale back to one before the open picture is set, so the pulses
    // in ShowCurrent start from a known size.
    GetWorld().Tweens().Kill(&chest->GetSceneObject());
    chest->GetSceneObject().GetTransform().SetLocalScale(Engine::Vector3::One());
    chest->SetSprite(ChestSprite(_quality, QualityResState::open));
  }
  ShowObject(Light, true);
  // The first reward appears without a press. Presses get an effect only from the assignment of
  // _nextAction below.
  ShowCurrent();
  if (auto* ok = OkBtn.Get()) {
    ok->GetSceneObject().SetActive(false);
    // An OK button still waiting out its delay from an earlier opening would otherwise appear in
    // the middle of this reveal.
    GetWorld().Tweens().Kill(&ok->GetSceneObject());
  }
  const auto self = GetRefAs<ChestGetWindowComponent>();
  _nextAction = [self] {
    if (auto* me = self.Get()) me->Advance();
  };
}

std::string ChestGetWindowComponent::GetCardMessage(const Model::CardInstance& card) const {
  std::string text;
  auto cache = VavoviClientGlobal::DataCache();
  const std::string key = card.PetCard.value_or(std::string());
  // A pet the player does not have yet gets the "new" word in front of its name. A missing cache
  // counts the same way.
  if (!(cache && cache->GetPetItem(key))) text += Client::StringHelper::StringYellow(Client::ClientText::New());
  auto info = card.GetPetCardObject();
  text += Client::CardHelper::GetRareColorString(info ? info->Rare : Model::RareValue{},
                                                  Client::TextHelper::GetPetName(key));
  return text;
}

void ChestGetWindowComponent::ShowCurrent() {
  // Returns quietly once the last card has been shown: ShowNext calls this after the last flight
  // too, when _count is already past the end.
  if (_cards.empty() || _count >= static_cast<std::int32_t>(_cards.size())) return;
  const auto reward = _rewards[static_cast<std::size_t>(_count)];
  const auto slotRef = _cards[static_cast<std::size_t>(_count)];
  // Counted up before the card is drawn, so from here on the card on show has index _count - 1,
  // which ShowNext relies on.
  ++_count;
  std::string name;
  switch (reward->Type) {
    case ResourceType::Currency:
      name = Model::ClientTextInfo::GetTextByEnumValue(reward->Data);
      PlaySound("UI_ItemRewardSmall");
      break;
    case ResourceType::Pet: {
      auto card = reward->Data.TryGetRef<Model::CardInstance>();
      if (!card) break;
      name = GetCardMessage(*card);
      // A card with strengthening but no count gets the plain sound. Other pet cards play their
      // rarity, provided the pet is in the cache and its record exists.
      if (card->Strengthen >= 1 && card->Count == 0) {
        PlaySound("UI_ItemRewardSmall");
      } else {
        auto cache = VavoviClientGlobal::DataCache();
        auto pet = cache ? cache->GetPetItem(card->PetCard.value_or(std::string())) : nullptr;
        auto info = card->GetPetCardObject();
        if (pet && info) Zozad::Get().PlayRare.Invoke(info->Rare);
      }
      break;
    }
    case ResourceType::InventoryItem: {
      // Data that is not a string gives an empty key, so the lookup does not read a wrong type. A
      // missing record falls back to the default rarity.
      const std::string key = reward->Data.Is<std::string>() ? reward->Data.Get<std::string>() : std::string();
      auto info = Model::ModelData::GetObject<Model::InventoryItemInfo>(key);
      const auto rare = info ? info->Rare : Model::RareValue{};
      name = Client::CardHelper::GetRareColorString(rare, Client::TextHelper::GetText<Model::InventoryItemInfo>(key));
      Zozad::Get().PlayRare.Invoke(rare);
      break;
    }
    case ResourceType::Hotpot: {
      auto info = reward->Data.TryGetRef<Model::HotpotInfo>();
      const auto rare = info ? info->Rare : Model::RareValue{};
      name = Client::CardHelper::GetRareColorString(rare, Client::TextHelper::GetText(info));
      Zozad::Get().PlayRare.Invoke(rare);
      break;
    }
    default: PlaySound("UI_ItemRewardSmall"); break;
  }
  if (auto* chest = Chest.Get()) {
    // Two loops in yoyo fashion bring the chest back to the size it started from, so the pulse
    // leaves no change behind.
    Engine::Tweens::Scale(chest->GetSceneObject().GetTransform(), Engine::Vector3{1.2f, 1.2f, 0}, 0.1f)
        ->SetLoops(2, Engine::LoopType::Yoyo);
  }
  DialogFrame::SetText(CardIntro, name);
  if (auto* intro = IntroGroup.Get()) {
    intro->SetActive(true);
    // A pop still running from the previous reward is stopped first, since it would go on writing
    // the scale that is set to 0 here.
    GetWorld().Tweens().Kill(intro);
    intro->GetTransform().SetLocalScale({0, 0, 0});
    Engine::Tweens::Scale(intro->GetTransform(), 1.0f, 0.5f)->SetEase(Engine::Ease::OutBack);
  }
  // TotalCount is taken as the amount before this reward. With 30 held, 20 gained and a limit of
  // 100, the bar runs from 0.3 to 0.5 and the caption from "30/100" to "50/100".
  const float before = static_cast<float>(reward->TotalCount);
  const float after = static_cast<float>(reward->TotalCount) + static_cast<float>(reward->Count);
  const ChestRewardMaximum max = MaximumOf(*reward);
  if (max.Kind == ChestRewardMaximum::Kind::Limit) {
    const float m = static_cast<float>(max.Limit);
    // The bar is put at the old amount first and animated from there. CacheMaximum gives a Limit
    // only above 0, and a source set through MaximumSource has to do the same because of this
    // division.
    ShowProgress(before / m, Vessa::Format("{0}/{1}", {reward->TotalCount, max.Limit}));
    if (auto* bar = ProgressBar.Get()) bar->UpdateProgressAnimate(before / m, after / m, false);
  } else if (max.Kind == ChestRewardMaximum::Kind::Hidden) {
    if (auto* bar = ProgressBar.Get()) bar->GetSceneObject().SetActive(false);
  }
  auto* slot = slotRef.Get();
  // Without its slot the reward still has its name, sound and bar; just the flight of the card is
  // left out.
  if (!slot) return;
  auto& so = slot->GetSceneObject();
  so.SetActive(true);
  // Out of the chest: the ui pack's window puts its chest at this point of
  // the card grid's space (data/packs/ui/reward_dialogs.py, FLIGHT_FROM).
  auto& t = so.GetTransform();
  t.SetLocalPosition({0, 330, 0});
  t.SetLocalScale({0, 0, 0});
  const auto self = GetRefAs<ChestGetWindowComponent>();
  const std::int32_t limit = max.Limit;
  const auto kind = max.Kind;
  // The caption starts counting when the card arrives after 0.3 s, while the bar has been moving
  // since the reveal. The numbers are captured by value because this function has long returned by
  // then.
  Engine::Tweens::MoveLocal(t, {-100, 500, 0}, 0.3f)->OnComplete([self, kind, before, after, limit] {
    auto* me = self.Get();
    if (!me) return;
    if (kind == ChestRewardMaximum::Kind::Limit) {
      me->TweenProgress(before, after, limit);
    } else if (kind == ChestRewardMaximum::Kind::Hidden) {
      if (auto* bar = me->ProgressBar.Get()) bar->GetSceneObject().SetActive(false);
    }
  });
  Engine::Tweens::Scale(t, 0.6f, 0.2f);
}

void ChestGetWindowComponent::ShowProgress(float rate, const std::string& text) {
  auto* bar = ProgressBar.Get();
  if (!bar) return;
  // The fraction and caption are set before the bar is made active, so it does not appear with the
  // previous reward's values.
  bar->UpdateProgress(rate, false);
  bar->SetText(text);
  bar->GetSceneObject().SetActive(true);
}

void ChestGetWindowComponent::TweenProgress(float from, float to, std::int32_t limit) {
  // Two tweens writing the same caption would make it flicker between their numbers, so the older
  // one is stopped.
  if (_tweenBarText) _tweenBarText->Kill();
  const auto bar = ProgressBar;
  const std::string suffix = "/" + std::to_string(limit);
  // The tween holds the bar by handle and not the window. With 30 to 50 and a limit of 100, a
  // value of 41.7 is written as "41/100".
  _tweenBarText = Engine::Tweens::Float(GetWorld(), from, to, 0.5f, [bar, suffix](float v) {
    if (auto* b = bar.Get()) b->SetText(WholeNumber(v) + suffix);
  });
  _tweenBarText->SetEase(Engine::Ease::Linear);
}

// Puts the card on show into its grid place and, once it has landed, reveals the next one. The
// name and the bar belong to the old card and are taken away first.
void ChestGetWindowComponent::ShowNext() {
  DialogFrame::SetText(CardIntro, std::string());
  if (auto* bar = ProgressBar.Get()) {
    bar->Reset();
    bar->GetSceneObject().SetActive(false);
  }
  // Disabled for the flight, so a quick second press cannot start another move. Each way on from
  // here that leaves a reveal or a close to press for must enable it again.
  SetButtonEnabled(nextBtn, false);
  if (_tweenBarText) _tweenBarText->Kill();
  _tweenBarText = nullptr;
  KillTweensOf(IntroGroup);
  ShowObject(IntroGroup, false);
  const auto slots = static_cast<std::int32_t>(_cards.size());
  if (_count > slots) return;
  if (_count >= 1) {
    const auto index = static_cast<std::size_t>(_count - 1);
    if (auto* slot = _cards[index].Get()) {
      auto& so = slot->GetSceneObject();
      // The card may still be on its way out of the chest. That move is stopped, or it would pull
      // against the move to the grid.
      GetWorld().Tweens().Kill(&so);
      auto& t = so.GetTransform();
      Engine::Tweens::Scale(t, _size, 0.2f);
      const auto self = GetRefAs<ChestGetWindowComponent>();
      Engine::Tweens::MoveLocal(t, _pos[index], 0.3f)->OnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        // Enabled before the next reveal and after the last card as well, where ShowCurrent does
        // nothing and this button has to take the closing press.
        SetButtonEnabled(me->nextBtn, true);
        me->ShowCurrent();
      });
    } else {
      SetButtonEnabled(nextBtn, true);
    }
  } else {
    SetButtonEnabled(nextBtn, true);
  }
  // Steps past the end once the last card is put away. With two rewards _count is 1, then 2 at the
  // second reveal and 3 here, so the third press finds it above the slot count and Advance ends
  // the reveal. With no slots it goes from 0 to 1.
  if (_count == slots) ++_count;
}

// The busy flag falls before Close, so listeners to the close find the window free. The controller
// event follows once the window has been told to close.
void ChestGetWindowComponent::CloseWithEvent() {
  _busy = false;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
  FireChestClosed();
}

void ChestGetWindowComponent::Advance() {
  const auto slots = static_cast<std::int32_t>(_cards.size());
  if (_count <= slots) {
    ShowNext();
    return;
  }
  // A waiting level-up takes the close over, and no additional reward is
  // offered then.
  if (Zozad::Get().RequireCharacterLevelUpPop.Value() || !_additionalCallBack) {
    // Cleared so that a further press during or after the close has no action to run.
    _nextAction = nullptr;
    const auto self = GetRefAs<ChestGetWindowComponent>();
    // The callback is taken before closing, since a listener to the close could start a new
    // opening, whose reset would drop it.
    auto callback = PickupCloseCallBack();
    CloseWithEvent();
    // Closing may destroy the window. In that case the callback is not run.
    if (!self.Get()) return;
    AfterClose(std::move(callback));
    return;
  }
  // Offers the additional reward. _nextAction stays set to Advance, so both buttons come back
  // here, and with the additional callback gone they reach the closing branch.
  ShowButton(nextBtn, false);
  ShowButton(AdditionalRewardBtn, true);
  auto* ok = OkBtn.Get();
  if (!ok) return;
  // The additional button is there at once, while OK can be held back for the given seconds. With
  // no delay it is shown directly.
  if (_btnDelay > 0) {
    ok->GetSceneObject().SetActive(false);
    GetWorld().Tweens().Kill(&ok->GetSceneObject());
    const auto okRef = OkBtn;
    // A move by nothing: a delay that dies with the button.
    Engine::Tweens::MoveLocal(ok->GetSceneObject().GetTransform(), Engine::Vector3{}, _btnDelay)
        ->SetRelative()
        .OnComplete([okRef] {
          if (auto* b = okRef.Get()) b->GetSceneObject().SetActive(true);
        });
  } else {
    ok->GetSceneObject().SetActive(true);
  }
}

// Runs what follows a close. With a level-up waiting, the callback is handed to the level-up
// record instead of being called here, so the follow-up is left to that record's handler.
void ChestGetWindowComponent::AfterClose(Vessa::Callback<void()> callback) {
  if (Zozad::Get().RequireCharacterLevelUpPop.Value()) {
    auto vo = std::make_shared<ClientModel::CharacterLevelUpVo>();
    if (callback) vo->CallBack = std::move(callback);
    Vessa::Rez::RezBehaviour::Handle<ClientModel::CharacterLevelUpVo>(vo);
    return;
  }
  if (callback) callback();
}

void ChestGetWindowComponent::PassOn(Vessa::Callback<void()> callback) {
  // A chest with nothing in it would read as a reward lost, so none opens.
  // The caller still gets what follows a close, as late as a close comes:
  // after its own code that handed the record over. The window counts as
  // busy until then, so that the records behind keep their order. A window
  // destroyed before then takes the call with it, as it would its close.
  _busy = true;
  const auto self = GetRefAs<ChestGetWindowComponent>();
  Engine::Tweens::DelayedCall(
      GetWorld(), 0,
      [self, callback = std::move(callback)]() mutable {
        // The event is sent although no window was shown, so a listener waiting for the chest to
        // close gets it for an empty chest too.
        FireChestClosed();
        AfterClose(std::move(callback));
        if (auto* me = self.Get()) {
          // The flag falls after the callback has run, so a record handed over by the callback
          // joins the end of the queue instead of opening ahead of those waiting.
          me->_busy = false;
          me->OpenWaiting();
        }
      },
      true)
      ->SetTarget(GetSceneObject().GetRef());
}

Vessa::Callback<void()> ChestGetWindowComponent::PickupCloseCallBack() {
  // Taking the callback leaves an empty one behind, so it can be run once at most, whichever way
  // the window closes.
  return std::exchange(_onCloseCallback, Vessa::Callback<void()>());
}

}  // namespace Vavovi
