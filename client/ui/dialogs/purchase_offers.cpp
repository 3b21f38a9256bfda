/*
 * Drives two purchase offers, a first-charge panel and a season pass pop-up, from the shop
 * configuration and the purchase service. Login makes each one look up its product, and store
 * readiness makes it draw again so that the price can replace its placeholder. A buy button just
 * starts a purchase; the grant comes back through Zozad's InAppProductPurchased action, which both
 * offers hear and filter by their own product id. The panel also follows its promotion record and
 * a tick, while the pop-up holds a view object that is taken out on purchase or dropped on close.
 */
#include "client/ui/dialogs/purchase_offers.h"

#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/purchase.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_tree.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
#include "model/config/social_config.h"
#include "model/core/card_records.h"
#include "model/core/purchase_records.h"
#include "model/core/reward_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_messages.h"

namespace Vavovi {

namespace {

using Vessa::NullableString;

// Gives null while no default shop config is set, so callers test the product and not the config.
std::shared_ptr<Model::InAppPurchaseInfo> ProductNamed(const NullableString& name) {
  const auto shop = Model::ShopConfig::Default();
  return shop ? shop->GetInAppProductByName(name) : nullptr;
}

NullableString FirstChargeName() {
  const auto shop = Model::ShopConfig::Default();
  return shop ? shop->FirstChargeProductName : NullableString();
}

// Calls `run` now when the bool property is true, and each time it is set
// to true.
template <class Property, class Run>
std::shared_ptr<Vessa::IDisposable> WhenTrue(Property& property, Run run) {
  // The listener keeps its own copy of `run`, so whatever that captures must outlive the
  // subscription or be checked on use; the callers here capture a Ref and test it on each call.
  auto listener = property.Tree()->template AddDataListener<bool>(property.Path(), [run](const bool& on) {
    if (on) run();
  });
  // Without this, a component created after login or after the store was ready would wait for the
  // next time the property is set.
  if (property.Value()) run();
  return listener;
}

}  // namespace

std::string PurchaseOffers::PriceText(const std::shared_ptr<Model::InAppPurchaseInfo>& product) {
  auto purchase = Vessa::Rez::RezBehaviour::Get<Vessa::Purchasing::IPurchase>();
  // Both conditions are tested because they are set independently: the flag can be up while no
  // purchase service is provided.
  if (!Zozad::Get().InAppPurchaseInitialized.Value() || !purchase) return "---";
  auto item = product ? purchase->GetProduct(product->ProductId.value_or(std::string())) : nullptr;
  const std::string text = item ? item->LocalizedPriceText() : std::string();
  return text.empty() ? "???" : text;
}

// ---- FirstChargeComponent -----------------------------------------------------

const Engine::FieldTable& FirstChargeComponent::Fields() {
  using C = FirstChargeComponent;
  using Engine::Field;
  // Built at the first call and shared by all instances, so the entries are pointers to members
  // and not addresses inside one object.
  static const Engine::FieldTable table({
      Field("_cardSpace", &C::_cardSpace),
      Field("_cardNum", &C::_cardNum),
      Field("_currencyImage", &C::_currencyImage),
      Field("_currencyNum", &C::_currencyNum),
      Field("_timerText", &C::_timerText),
      Field("_purchaseButton", &C::_purchaseButton),
      Field("_prizeText", &C::_prizeText),
  });
  return table;
}

// Either WhenTrue may run its callback before this method goes on. If the store is ready but login
// has not happened, the display finds no product and hides the panel, and ReadProduct brings it
// back later.
void FirstChargeComponent::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<FirstChargeComponent>();
  auto& z = Zozad::Get();
  Listeners += WhenTrue(z.IsInGameServer, [self] {
    if (auto* me = self.Get()) me->ReadProduct();
  });
  Listeners += WhenTrue(z.InAppPurchaseInitialized, [self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  DialogFrame::ListenButton(*this, _purchaseButton.Get(), "_purchaseButton", [self] {
    if (auto* me = self.Get()) me->HandlePurchase();
  });
  Listeners += z.InAppProductPurchased.AddActionListener(
      [self](const NullableString& id, const std::shared_ptr<Model::RewardInfo>& reward) {
        auto* me = self.Get();
        // The action reports purchases of other products too, so a season pass grant stops here
        // and opens no chest.
        if (!me || !me->_product || id != me->_product->ProductId) return;
        auto vo = std::make_shared<ClientModel::ChestGetVo>();
        vo->Reward = reward;
        vo->Quality = Model::ChestQuality::Quality5;
        Vessa::Rez::RezMapper::Global()->Handle(vo);
      });
  // The cache has to exist when the component starts for promotion notices to be heard; the record
  // read at login comes from ReadProduct instead.
  if (const auto& cache = VavoviClientGlobal::DataCache())
    Listeners += cache->PromotionUpdated.AddListener([self](const std::shared_ptr<Protocol::PromotionNotify>& notify) {
      auto* me = self.Get();
      if (!me || !notify || !notify->Promotion || notify->Promotion->ProductName != FirstChargeName()) return;
      // The notice's record replaces the one read at login, and the display then decides again
      // whether the offer still stands.
      me->_firstCharge = notify->Promotion;
      me->UpdateDisplay();
    });
  Listeners += z.SecondAction.AddActionListener(ClockLoop([self] {
    // A hidden panel is skipped because UpdateTimeRest can hide the panel but never shows it;
    // showing is left to UpdateDisplay.
    if (auto* me = self.Get(); me && me->GetSceneObject().ActiveSelf()) me->UpdateTimeRest();
  }));
}

void FirstChargeComponent::OnDestroy() {
  RezBehaviour::OnDestroy();
  if (auto* card = _card.Get()) GetWorld().Destroy(card);
  _card = {};
}

// Looks up both the product and the promotion by the configured first-charge name. Either may come
// back null, which UpdateDisplay treats as no offer.
void FirstChargeComponent::ReadProduct() {
  const auto name = FirstChargeName();
  _product = ProductNamed(name);
  const auto& cache = VavoviClientGlobal::DataCache();
  _firstCharge = cache ? cache->GetPromotion(name.value_or(std::string())) : nullptr;
  // A missing product is logged but does not stop the method: the display must still run to hide a
  // panel left visible by an earlier login.
  if (!_product) Vessa::Logs::LogError(Vessa::Boxed("First charge product not found : " + name.value_or(std::string())));
  UpdateDisplay();
}

// Decides visibility first and fills the content only when the offer stands. It can run
// repeatedly, since each part it touches is set outright or replaced.
void FirstChargeComponent::UpdateDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  // With no cache the panel is left as it is, neither shown nor hidden.
  if (!cache) return;
  const auto social = Model::SocialConfig::Default();
  auto& self = GetSceneObject();
  if (!social || !social->InAppPurchaseEnabled || !_product || !_firstCharge) {
    self.SetActive(false);
    return;
  }
  // The server's clock is preferred; the device's UTC time serves only while the cache has no
  // server clock.
  const auto now = cache->ServerTime() ? cache->ServerTime()->RemoteNow() : Vessa::DateTime::UtcNow();
  if (!Model::GetIsAvailable(*_firstCharge, now)) {
    self.SetActive(false);
    return;
  }
  self.SetActive(true);
  // An amount of 60 shows the picture and "60"; an amount of 0 hides both, as for a product that
  // grants cards alone.
  const bool currency = _product->Amount >= 1;
  if (auto* image = _currencyImage.Get()) {
    image->GetSceneObject().SetActive(currency);
    if (currency) image->UpdateIndex(static_cast<int>(_product->Currency));
  }
  if (auto* digits = _currencyNum.Get()) {
    digits->GetSceneObject().SetActive(currency);
    if (currency) digits->UpdateText(std::to_string(_product->Amount));
  }
  // The old card goes before a new one is made, so displays repeated by login, store readiness and
  // notices do not stack cards in the space.
  if (auto* card = _card.Get()) GetWorld().Destroy(card);
  _card = {};
  auto factory = Get<ICardImageFactory>();
  // Only the first card is pictured, however many the product grants. An empty list and a null
  // first entry both count as no card.
  const auto first = _product->Cards.empty() ? nullptr : _product->Cards.front();
  const bool withCard = factory && first;
  if (auto* space = _cardSpace.Get()) space->SetActive(withCard);
  if (auto* digits = _cardNum.Get()) digits->GetSceneObject().SetActive(withCard);
  // Called for both outcomes, because an offer that gains a card after having none needs its
  // currency moved back to the row.
  PlaceCurrency(!withCard);
  if (withCard) {
    if (auto* image = factory->CreatePetCard(first->PetCard.value_or(std::string()))) {
      auto& obj = image->GetSceneObject();
      obj.SetParent(_cardSpace.Get(), false);
      obj.GetTransform().SetLocalPosition({0, 0, 0});
      _card = obj.GetRef();
    }
    if (auto* digits = _cardNum.Get()) digits->UpdateText(std::to_string(first->Count));
  }
  DialogFrame::SetText(_prizeText, PurchaseOffers::PriceText(_product));
}

// Sets position and scale outright from the stored homes, so a second call with the same argument
// changes nothing.
void FirstChargeComponent::PlaceCurrency(bool asPicture) {
  auto* space = _cardSpace.Get();
  Engine::SceneObject* image = _currencyImage.Get() ? &_currencyImage.Get()->GetSceneObject() : nullptr;
  Engine::SceneObject* number = _currencyNum.Get() ? &_currencyNum.Get()->GetSceneObject() : nullptr;
  const auto* spaceRect = space ? space->GetRectTransform() : nullptr;
  auto* imageRect = image ? image->GetRectTransform() : nullptr;
  auto* numberRect = number ? number->GetRectTransform() : nullptr;
  // Only siblings of the card's space can stand in it by its coordinates.
  if (!spaceRect || !imageRect || !numberRect || image->Parent() != space->Parent() || number->Parent() != space->Parent())
    return;
  const auto read = [](const Engine::RectTransform& r) {
    return Placement{r.AnchoredPosition().x, r.AnchoredPosition().y, r.LocalScale().x};
  };
  // The homes are read once, before the first move. Read again later, they would hold the enlarged
  // layout, and a scale of 1 would grow to 2, then 4.
  if (!_placementsRead) {
    _currencyHome = read(*imageRect);
    _currencyNumHome = read(*numberRect);
    _placementsRead = true;
  }
  // Scale is taken as uniform: only its x was read, and it is written back to both x and y.
  const auto put = [](Engine::RectTransform& r, const Placement& p) {
    r.SetAnchoredPosition({p.X, p.Y});
    r.SetLocalScale({p.Scale, p.Scale, 1});
  };
  if (!asPicture) {
    put(*imageRect, _currencyHome);
    put(*numberRect, _currencyNumHome);
    return;
  }
  // The picture twice its row's size in the space; the amount, alone in
  // its row, twice as large in the row's middle.
  const Engine::Vector2 at = spaceRect->AnchoredPosition();
  put(*imageRect, {at.x, at.y, _currencyHome.Scale * 2});
  // With homes at x = 20 and x = 100 the amount lands at (20 + 100) / 2 = 60. Its y stays the
  // row's own.
  put(*numberRect, {(_currencyHome.X + _currencyNumHome.X) / 2, _currencyNumHome.Y, _currencyNumHome.Scale * 2});
}

// Refreshes the countdown and ends the offer on screen when time runs out. A promotion without a
// fixed end hides the label and leaves the panel alone.
void FirstChargeComponent::UpdateTimeRest() {
  auto* timer = _timerText.Get();
  if (!_firstCharge || !_firstCharge->HasEndTime) {
    if (timer) timer->GetSceneObject().SetActive(false);
    return;
  }
  // The countdown's own label: the price label is not the timer.
  if (timer) timer->GetSceneObject().SetActive(true);
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto now = cache && cache->ServerTime() ? cache->ServerTime()->RemoteNow() : Vessa::DateTime::UtcNow();
  const auto rest = _firstCharge->EndTime - now;
  DialogFrame::SetText(_timerText, Vessa::Format(Client::ClientText::Desc_TimeLeft(),
                                                 {Client::DateTimeHelper::GetFormatString(rest)}));
  // Exactly zero ticks still counts as running. Once hidden, the panel is passed over by the tick,
  // so a later end time takes effect through UpdateDisplay.
  if (rest.Ticks < 0) GetSceneObject().SetActive(false);
}

// Does nothing until both a product and a purchase service are there. The panel does not change
// here; the reward is handled by the listener set in OnStart.
void FirstChargeComponent::HandlePurchase() {
  auto purchase = Get<Vessa::Purchasing::IPurchase>();
  if (_product && purchase) purchase->BuyProductID(_product->ProductId.value_or(std::string()));
}

// ---- SeasonPassPromotionDialog ------------------------------------------------

const Engine::FieldTable& SeasonPassPromotionDialog::Fields() {
  using C = SeasonPassPromotionDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("_prizeText", &C::_prizeText),
      Field("_purchaseButton", &C::_purchaseButton),
      Field("_closeButton", &C::_closeButton),
  });
  return table;
}

void SeasonPassPromotionDialog::OnCreate() {
  RezBehaviour::OnCreate();
  // Registered at creation: the pass view may hand its record over before
  // the window has ever been shown and started.
  DialogFrame::ProvideHandler<ClientModel::SeasonPassVo>(*this);
  const auto self = GetRefAs<SeasonPassPromotionDialog>();
  auto& z = Zozad::Get();
  // Login reads and draws even when no view object is held, so the price can be in place before
  // the dialog is opened.
  Listeners += WhenTrue(z.IsInGameServer, [self] {
    if (auto* me = self.Get()) {
      me->ReadProduct();
      me->UpdateDisplay();
    }
  });
  Listeners += WhenTrue(z.InAppPurchaseInitialized, [self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  Listeners += z.InAppProductPurchased.AddActionListener(
      [self](const NullableString& id, const std::shared_ptr<Model::RewardInfo>&) {
        auto* me = self.Get();
        if (!me || !me->_product || id != me->_product->ProductId) return;
        // Closing comes before the callback, so a callback that opens this dialog again does not
        // have it shut behind it.
        if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
        // Taking the view object out is what makes the callback run once: a second notice for the
        // same product finds none.
        auto vo = me->GetVo();
        if (vo && vo->PurchaseCallBack) vo->PurchaseCallBack();
      });
}

void SeasonPassPromotionDialog::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<SeasonPassPromotionDialog>();
  DialogFrame::ListenButton(*this, _purchaseButton.Get(), "_purchaseButton", [self] {
    if (auto* me = self.Get()) me->HandlePurchase();
  });
  DialogFrame::ListenButton(*this, _closeButton.Get(), "_closeButton", [self] {
    if (auto* me = self.Get()) me->PressClose();
  });
}

// Handle runs this too, so a season config set after login is picked up when the dialog opens.
void SeasonPassPromotionDialog::ReadProduct() {
  const auto season = Model::SeasonConfig::Default();
  _product = season ? ProductNamed(season->SeasonPassProduct) : nullptr;
}

// A new view object replaces one that was never answered, and the older one's callback is then
// dropped.
void SeasonPassPromotionDialog::Handle(const std::shared_ptr<ClientModel::SeasonPassVo>& vo) {
  _vo = vo;
  ReadProduct();
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  UpdateDisplay();
}

void SeasonPassPromotionDialog::Redisplay() { UpdateDisplay(); }

void SeasonPassPromotionDialog::UpdateDisplay() {
  // With no product the label keeps its last text rather than turning into a placeholder.
  if (!VavoviClientGlobal::DataCache() || !_product) return;
  DialogFrame::SetText(_prizeText, PurchaseOffers::PriceText(_product));
}

void SeasonPassPromotionDialog::HandlePurchase() {
  auto purchase = Get<Vessa::Purchasing::IPurchase>();
  if (_product && purchase) purchase->BuyProductID(_product->ProductId.value_or(std::string()));
}

// Dropping the view object means that a purchase granted after the close runs no callback.
void SeasonPassPromotionDialog::PressClose() {
  _vo = nullptr;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

// Hands the view object over and leaves none behind, so a second call returns null. It is a take,
// not a plain getter.
std::shared_ptr<ClientModel::SeasonPassVo> SeasonPassPromotionDialog::GetVo() {
  auto vo = std::move(_vo);
  _vo = nullptr;
  return vo;
}

}  // namespace Vavovi
