/*
 * Draws a site's banking chest, opens it by a request through the protocol sender, and previews
 * the pets it can hold. RefreshBanking feeds two currency slots with the player's balance against
 * the site's amounts. HandleOpenBankingChest tests those figures again and raises a question, and
 * the answer leads to HandleOpenBankingChestInternal, which sends the request and shows the
 * reward. Windows are raised by handing records to the global RezMapper, and callbacks hold a Ref
 * to the dialog that they test before use. The preview dialog stands apart: it keeps the food and
 * pet keys of the last record and redraws its tiles from them.
 */
#include "client/ui/dialogs/site_chest.h"

#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/row_slots.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "platform/engine/layout.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/quests/site_records.h"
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
#include "protocol/messages/chest_messages.h"

namespace Vavovi {

namespace {

using Model::CurrencyTypes;
using Vessa::Extensions::Tessel::IndexedImage;

// Loading and showing must name the same placement, since the ad requested when the question opens
// is the one shown on the answer.
constexpr const char* kSiteChestAdPlacement = "ViewAdSiteChestAddition";
// An absolute local scale, not a factor: a mark resting at 0.8 swings between 0.8 and 1.3.
constexpr float kGlintScale = 1.3f;
// Seconds for one direction; out and back takes 0.6.
constexpr float kGlintSeconds = 0.3f;

// Without a data cache the balance reads as 0, so a slot shows as not full and no chest can be
// opened.
std::int32_t BankingBalance(CurrencyTypes currency) {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->GetCurrency(currency) : 0;
}

std::string BankingCurrencyName(CurrencyTypes currency) {
  return Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(currency));
}

}  // namespace

// ---- BankingCurrencyComponent ---------------------------------------------------

const Engine::FieldTable& BankingCurrencyComponent::Fields() {
  using C = BankingCurrencyComponent;
  using Bar = Vessa::Extensions::Tessel::ProgressBarComponent;
  using Engine::Field;
  using Engine::Into;
  // Built once, on the first call, and shared by all slots. The two Into entries are declared on
  // the slot but land in the Slider and PercentTxt of the bar that ProgressBar refers to.
  static const Engine::FieldTable table({
      Field("BackGroundButton", &C::BackGroundButton),
      Field("ProgressBar", &C::ProgressBar),
      // The bar is a framework widget without scene properties of its own.
      Into("BarSlider", &C::ProgressBar, &Bar::Slider),
      Into("BarCaption", &C::ProgressBar, &Bar::PercentTxt),
      Field("CurrencyIcon", &C::CurrencyIcon),
      Field("OkIcon", &C::OkIcon),
  });
  return table;
}

void BankingCurrencyComponent::OnStart() { TakeOkIconScale(); }

// Called from both OnStart and UpdateCurrency, so the scale is taken whichever runs first. Later
// calls must do nothing, because by then a pulse may have changed the scale and a mid-swing value
// would become the new resting size. While OkIcon is empty the flag stays false, so a later call
// tries again.
void BankingCurrencyComponent::TakeOkIconScale() {
  if (_scaleTaken) return;
  if (auto* mark = OkIcon.Get()) {
    _bankingOkIconScale = mark->GetTransform().LocalScale();
    _scaleTaken = true;
  }
}

// Restarts the pulse from the given resting scale. The running tween is killed first, or two
// tweens would write the same scale; the scale is then reset, because the new tween swings between
// its starting value and kGlintScale.
void BankingCurrencyComponent::OkIconGlint(Engine::SceneObject& obj, Engine::Vector3 okIconScale) {
  auto& transform = obj.GetTransform();
  obj.GetWorld().Tweens().Kill(&transform);
  transform.SetLocalScale(okIconScale);
  // With -1 loops the tween never ends by itself, so whoever hides the mark has to kill it, as
  // UpdateCurrency does.
  Engine::Tweens::Scale(transform, kGlintScale, kGlintSeconds)
      ->SetEase(Engine::Ease::OutQuad)
      .SetLoops(-1, Engine::LoopType::Yoyo);
}

// Redraws the whole slot from the three values and may be called repeatedly. Each widget is
// optional: a missing one is skipped and the rest are still drawn.
void BankingCurrencyComponent::UpdateCurrency(CurrencyTypes currency, std::int32_t value, std::int32_t valueMax) {
  TakeOkIconScale();
  auto* icon = CurrencyIcon.Get();
  if (icon) icon->UpdateIndex(static_cast<int>(currency));
  auto* bar = ProgressBar.Get();
  if (bar) bar->SetText(Vessa::Format("{0}/{1}", {value, valueMax}));
  // The ratio is not capped: 40 of 100 gives 0.4, and 120 of 100 gives 1.2, which goes to the bar
  // as it is. A valueMax of 0 or less gives 0 instead of dividing, and the slot then never counts
  // as full.
  const float ratio = valueMax > 0 ? static_cast<float>(value) / static_cast<float>(valueMax) : 0.0f;
  _full = valueMax > 0 && ratio >= 1.0f;
  auto* button = BackGroundButton.Get();
  if (button) {
    if (auto* look = button->GetComponent<IndexedImage>()) look->UpdateIndex(_full ? 1 : 0);
    // The button object is active only while the slot is full, so an unfilled slot offers nothing
    // to press.
    button->GetSceneObject().SetActive(_full);
  }
  // While full, the icon's image stops taking pointer hits, which puts its tooltip out of reach.
  if (icon)
    if (auto* image = icon->GetComponent<Engine::Image>()) image->RaycastTarget = !_full;
  // Each update of a full slot starts the pulse afresh. When the balance has dropped below the
  // amount, hiding the mark is not enough: the endless tween is killed too.
  if (auto* mark = OkIcon.Get()) {
    mark->SetActive(_full);
    if (_full) OkIconGlint(*mark, _bankingOkIconScale);
    else mark->GetWorld().Tweens().Kill(&mark->GetTransform());
  }
  if (bar) bar->UpdateProgress(ratio, false);
  if (icon)
    if (auto* tip = icon->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>()) tip->text = BankingCurrencyName(currency);
}

// ---- SiteDialog: the banking chest ----------------------------------------------

void SiteDialog::RefreshBanking() {
  // The first currency decides whether the site has a chest at all: if it is None the whole group
  // is hidden, whatever the second one holds.
  auto* group = BankingGroup.Get();
  const auto& site = _siteInfo;
  if (!site || site->BankingCurrency1 == CurrencyTypes::None) {
    if (group) group->SetActive(false);
    return;
  }
  if (group) group->SetActive(true);
  DialogFrame::SetText(BankingChestTitleText, GetChestName());
  // An amount below 1 has no fill to show and no chest to open.
  const auto show = [](const Engine::Ref<BankingCurrencyComponent>& slot, CurrencyTypes currency,
                       std::int32_t amount) {
    // A slot that is not shown is not updated either, so its IsFull keeps the answer of its last
    // update.
    auto* s = slot.Get();
    if (!s) return;
    const bool shown = currency != CurrencyTypes::None && amount >= 1;
    s->GetSceneObject().SetActive(shown);
    if (shown) s->UpdateCurrency(currency, BankingBalance(currency), amount);
  };
  show(BankingCurrency1, site->BankingCurrency1, site->BankingAmount1);
  show(BankingCurrency2, site->BankingCurrency2, site->BankingAmount2);
  // For Any and EnergyBall the icon is left alone and keeps the sprite it already has.
  if (site->FavFood != Model::PetFoodType::Any && site->FavFood != Model::PetFoodType::EnergyBall)
    if (auto* food = BankingFavFoodIcon.Get()) food->UpdateIndex(static_cast<int>(site->FavFood));
}

// The site's own chest name wins if it has non-empty text. Otherwise the food's name is put into
// the general title, or stands alone when that title is missing. Without a site the name is empty.
std::string SiteDialog::GetChestName() const {
  if (!_siteInfo) return {};
  if (auto custom = _siteInfo->GetCustomChestNameObject())
    if (custom->Text && !custom->Text->empty()) return *custom->Text;
  const auto title = Client::ClientText::GetBankingChestTitle();
  const std::string food = Model::PetFoodTypeText::GetText(_siteInfo->FavFood);
  return title ? title->GetTextFormat(std::initializer_list<Vessa::FormatArg>{food}) : food;
}

// Expects one of the site's own two currencies, as everything but the first is answered with the
// second amount. It reads _siteInfo unchecked, so the caller must have tested it, as
// HandleOpenBankingChest does.
std::int32_t SiteDialog::BankingAmountOf(CurrencyTypes currency) const {
  return currency == _siteInfo->BankingCurrency1 ? _siteInfo->BankingAmount1 : _siteInfo->BankingAmount2;
}

// Returns true once the question is raised, not once a chest is opened; the request goes out only
// after the player's answer. False means nothing was shown.
bool SiteDialog::HandleOpenBankingChest(CurrencyTypes currency) {
  if (currency == CurrencyTypes::None || !_siteInfo || _siteId.empty()) return false;
  const std::int32_t amount = BankingAmountOf(currency);
  // With an amount of 100, a balance of 40 is refused here and one of 100 passes.
  if (amount < 1 || BankingBalance(currency) < amount) return false;
  const auto ask = Client::ClientText::GetAskOpenSiteChest();
  const std::string question =
      ask ? ask->GetTextFormat(std::initializer_list<Vessa::FormatArg>{amount, BankingCurrencyName(currency), GetChestName()})
          : std::string();
  // The answer may come after this dialog is gone, so the callbacks hold a Ref and the currency by
  // value rather than the raw object.
  const auto self = GetRefAs<SiteDialog>();
  auto plain = ClientModel::ViewCallback([self, currency] {
    if (auto* me = self.Get()) me->HandleOpenBankingChestInternal(currency, false);
  });
  if (!OpSettings::AdsEnabled()) {
    // Without an ad platform the ad choice could only end in an ad that
    // never plays: the plain chest is all there is to offer.
    auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
    vo->Message = question;
    vo->OnYes = std::move(plain);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return true;
  }
  // Requested as the question opens, to give the ad time to load while the player reads.
  Vessa::Ads::AdsManager::LoadRewardAd(kSiteChestAdPlacement, {});
  const auto adsConfig = Model::AdsConfig::Default();
  auto vo = std::make_shared<ClientModel::WatchAdsDialogVo>();
  vo->Message = question;
  vo->NormalText = Client::ClientText::ButtonText_Claim();
  const auto additional = Client::ClientText::GetButtonText_AdditionalReward();
  const float rate = adsConfig ? adsConfig->SiteChestAdditionRate : 0.0f;
  vo->AdsText = additional ? additional->GetDescriptionFormat(std::initializer_list<Vessa::FormatArg>{rate})
                           : std::string();
  // The delay applies only if the configuration exists and enables it; otherwise it is 0.
  vo->AdsButtonDelaySec = adsConfig && adsConfig->ButtonDelayEnabled ? adsConfig->SiteRewardButtonDelaySec : 0;
  vo->OnNormal = std::move(plain);
  vo->OnAds = ClientModel::ViewCallback([self, currency] {
    if (!self.Get()) return;
    Vessa::Ads::AdsManager::ShowRewardAd(kSiteChestAdPlacement, {},
                                         Vessa::Ads::ShowCallback([self, currency](Vessa::AdState state) {
                                           auto* me = self.Get();
                                           // Only a completed ad sends the request with the ad
                                           // flag. After any other outcome nothing is sent and the
                                           // player has to ask again. The dialog is tested a
                                           // second time because it may have closed during the ad.
                                           if (me && state == Vessa::AdState::AdComplete)
                                             me->HandleOpenBankingChestInternal(currency, true);
                                         }));
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  return true;
}

// Sends the request and handles its reply. Amount and balance are not looked at here;
// HandleOpenBankingChest tests them before it asks.
void SiteDialog::HandleOpenBankingChestInternal(CurrencyTypes currency, bool ads) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender || !_siteInfo) return;
  auto request = std::make_shared<Protocol::OpenSiteChest>();
  request->Site = _siteId;
  request->Currency = currency;
  request->Ads = ads;
  const auto self = GetRefAs<SiteDialog>();
  // Copied now so that the statistic names the site the request was for, even if the dialog's own
  // id has changed when the reply arrives.
  const std::string siteId = _siteId;
  sender->SendOpenSiteChest(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::OpenSiteChestResult>&)>(
          [self, currency, siteId](const std::shared_ptr<Protocol::OpenSiteChestResult>& result) {
            auto* me = self.Get();
            // If the dialog has gone, neither the chest window nor the statistic follows.
            if (!me) return;
            Engine::Ref<Engine::SceneObject> source;
            const auto buttonOf = [](const Engine::Ref<BankingCurrencyComponent>& slot) {
              auto* s = slot.Get();
              auto* b = s ? s->BackGroundButton.Get() : nullptr;
              return b ? b->GetSceneObject().GetRef() : Engine::Ref<Engine::SceneObject>();
            };
            // The slot whose currency was spent supplies the button from which the rewards fly. If
            // neither currency matches, or the slot has no button, the source stays empty.
            if (me->_siteInfo && currency == me->_siteInfo->BankingCurrency1) source = buttonOf(me->BankingCurrency1);
            else if (me->_siteInfo && currency == me->_siteInfo->BankingCurrency2)
              source = buttonOf(me->BankingCurrency2);
            // An empty reply still raises the chest window, with null rewards.
            const auto rewards = result ? result->Rewards : nullptr;
            auto chest = std::make_shared<ClientModel::ChestGetVo>();
            chest->Reward = rewards;
            chest->Quality = Model::ChestQuality::Quality4;
            // Runs when the chest window calls back. Capturing the shared pointer keeps the
            // rewards alive until then, as StartRewardFly is given only a raw pointer.
            chest->CallBack = ClientModel::ViewCallback([self, rewards, source] {
              auto* dialog = self.Get();
              if (!dialog) return;
              Zozad::Get().GuiCheckTweenToHotpot.Invoke();
              if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards.get(), source.Get(), 0);
              dialog->UpdateDisplay();
            });
            Vessa::Rez::RezMapper::Global()->Handle(chest);
            // Recorded as soon as the reply is handled, without waiting for the chest window's
            // callback.
            ObjectMap stat;
            stat.Set("SiteId", Vessa::Boxed(siteId));
            Zozad::Get().AddStat.Invoke(Vessa::NullableString("OpenSiteChest"), stat);
          }))
      .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        // An error is shown only while the dialog that asked still exists.
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      }));
}

void SiteDialog::PressPreview() {
  // The same test as in RefreshBanking: where no chest is drawn, there is none to preview.
  if (!_siteInfo || _siteInfo->BankingCurrency1 == CurrencyTypes::None) return;
  auto vo = std::make_shared<ClientModel::SiteChestPreviewDialogVo>();
  vo->FoodType = _siteInfo->FavFood;
  vo->Pets = _siteInfo->PreviewPets;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// ---- SiteChestPreviewDialog -----------------------------------------------------

const Engine::FieldTable& SiteChestPreviewDialog::Fields() {
  using C = SiteChestPreviewDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CloseButton", &C::CloseButton),
      Field("Icon", &C::Icon),
      Field("Cards", &C::Cards).Required(),
  });
  return table;
}

namespace {
ICardTileView* PreviewTileViewOf(Engine::SceneObject* object) { return RowSlots::ViewOf<ICardTileView>(object); }
}  // namespace

void SiteChestPreviewDialog::OnStart() {
  RezBehaviour::OnStart();
  // The order matters: tiles are filled first so that ClearDisplay can find their views, and the
  // handler is registered last so that a record meets tiles ready to draw.
  for (const auto& card : Cards) RowSlots::Fill<ICardTileView>(card.Get(), "GuiItems/PetCard");
  ClearDisplay();
  DialogFrame::ProvideHandler<ClientModel::SiteChestPreviewDialogVo>(*this);
  const auto self = GetRefAs<SiteChestPreviewDialog>();
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    auto* me = self.Get();
    if (!me) return;
    if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
  });
}

// A null record is dropped before the window pops up. Food and keys are copied into the dialog, so
// Redisplay can draw them again without the record.
void SiteChestPreviewDialog::Handle(const std::shared_ptr<ClientModel::SiteChestPreviewDialogVo>& vo) {
  if (!vo) return;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _foodType = vo->FoodType;
  _pets = vo->Pets;
  UpdateDisplay();
}

void SiteChestPreviewDialog::Redisplay() { UpdateDisplay(); }

void SiteChestPreviewDialog::ClearDisplay() {
  // Hides each tile's object even if it has no view to clear; empty references are skipped.
  for (const auto& card : Cards) {
    auto* object = card.Get();
    if (!object) continue;
    object->SetActive(false);
    if (auto* tile = PreviewTileViewOf(object)) tile->Clear();
  }
}

void SiteChestPreviewDialog::UpdateDisplay() {
  // Clearing first removes what an earlier, longer list left: after three pets, a list of two
  // leaves the third tile hidden.
  ClearDisplay();
  if (auto* icon = Icon.Get()) icon->UpdateIndex(static_cast<int>(_foodType));
  const auto& cache = VavoviClientGlobal::DataCache();
  // Stops at the shorter of the two lists, so four keys over three tiles draw the first three.
  for (std::size_t i = 0; i < _pets.size() && i < Cards.size(); ++i) {
    const auto& key = _pets[i];
    // A key without a pet keeps its tile hidden; the tiles after it keep
    // their own keys.
    if (!Model::ModelData::GetObject<Model::PetInfo>(key)) continue;
    auto* object = Cards[i].Get();
    auto* tile = PreviewTileViewOf(object);
    if (!tile) continue;
    auto card = cache ? cache->GetPetItem(key.value_or("")) : nullptr;
    // A pet the player lacks gets a level-1 card made for this tile alone; it is not added to the
    // cache.
    if (!card) {
      card = std::make_shared<Model::PlayerPetItem>();
      card->Pet = key;
      card->Level = 1;
      card->CardNum = 1;
      card->IsNew = true;
    }
    object->SetActive(true);
    tile->SetDisplayOnly();
    tile->Display(card);
  }
  // Comes after the loop because the row's width depends on which tiles are active.
  FitTileRow();
}

// A row of tiles sized to the tiles shown stands centred in the window: a
// chest of two pets does not leave the window's right half empty.
void SiteChestPreviewDialog::FitTileRow() {
  // The row is found as the first tile's parent, so the tiles are expected to share one parent.
  auto* first = Cards.empty() ? nullptr : Cards.front().Get();
  auto* row = first ? first->Parent() : nullptr;
  auto* layout = row ? row->GetComponent<Engine::LayoutGroup>() : nullptr;
  auto* rect = row ? row->GetRectTransform() : nullptr;
  if (!layout || !rect || layout->Direction != Engine::Axis::Horizontal) return;
  // Only the width changes. The rebuild then places the tiles within it.
  rect->SetSizeDelta({layout->PreferredSize(), rect->SizeDelta().y});
  layout->Rebuild();
}

}  // namespace Vavovi
