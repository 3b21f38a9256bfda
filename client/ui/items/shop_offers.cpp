/*
 * Runs two kinds of shop tile: one shows a chest and sends its opening, the other shows a pet card
 * offer and passes a tap on to a dialog. Both redraw in UpdateDisplay from the displayed config or
 * offer plus the player's data in the client cache, and reach dialogs by handing view objects to
 * the global RezMapper. A chest tap is sorted by ShopChestTapCheck; the dialog route and the ad
 * route then meet again in Send. Cooldowns are measured on the server time kept by the cache.
 * Callbacks that may outlive a tile hold a Ref to it and look it up again when they run.
 */
#include "client/ui/items/shop_offers.h"

#include <exception>
#include <map>
#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "model/pets/pet_enums.h"
#include "framework/engine/progress_bar_component.h"
#include "client/texts/text_helper.h"
#include "client/texts/card_helper.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/items/card_item.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/shop_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Client::ClientText;

// Both shop requests go out with this one delivery method and channel.
constexpr auto kOfferDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kOfferChannel = 1;
constexpr float kOfferCardScale = 0.35f;

// Without a cache or a server time this gives a default DateTime, so callers get a value to
// compare with and need no check of their own.
Vessa::DateTime OfferNow() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  return cache && cache->ServerTime() ? cache->ServerTime()->RemoteNow() : Vessa::DateTime();
}

void OfferShow(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

// Switches the scene object that carries the component, not just the component. An unset Ref is
// skipped, which lets a tile run with only some of its fields wired.
template <class T>
void OfferShowComponent(const Engine::Ref<T>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}

// Takes the text by value and moves it into the view object; what is then shown is up to the
// handler registered for OkDialogVo.
void OfferOk(std::string message) {
  auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
  vo->Message = Vessa::NullableString(std::move(message));
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::OkDialogVo>(vo);
}

// A limit of 0 or below means no limit at all. With a limit of 3, counts 0 to 2 may still buy, and
// 3 or more counts as reached.
bool OfferLimitReached(const Vavovi::Model::PlayerShopChestItem& item, const Vavovi::Model::ShopChestConfig& chest) {
  return chest.DailyCountLimit >= 1 && item.BuyCount >= chest.DailyCountLimit;
}

}  // namespace

// The order decides which message the player gets: with a limit of 3, 3 bought and 10 minutes of
// cooldown left, the answer is the limit and not the cooldown. The time is a parameter so that the
// caller picks the clock.
ShopChestTap ShopChestTapCheck(const Vavovi::Model::PlayerShopChestItem& item,
                               const Vavovi::Model::ShopChestConfig& chest, Vessa::DateTime now) {
  if (OfferLimitReached(item, chest)) return ShopChestTap::LimitReached;
  if (Vavovi::Model::IsInCD(item, now)) return ShopChestTap::InCooldown;
  // An ad pays for the chest as long as GetAdDisabled is false; once it is true the chest's price
  // applies and the dialog shows it.
  if (!Vavovi::Model::GetAdDisabled(item, chest)) return ShopChestTap::AdRoute;
  return ShopChestTap::ChestDialog;
}

std::string ShopChestLimitText(const Vavovi::Model::PlayerShopChestItem& item,
                               const Vavovi::Model::ShopChestConfig& chest) {
  // The empty string is what tells UpdateDisplay to keep the line hidden.
  if (chest.DailyCountLimit <= 0) return {};
  // The text receives the count left, not the count used: a limit of 3 with 1 bought prints 2. A
  // count past the limit falls through to the reached text, so no negative number is printed.
  if (item.BuyCount < chest.DailyCountLimit)
    return Vessa::Format(ClientText::ShopChestDailyLimit(), {chest.DailyCountLimit - item.BuyCount});
  return ClientText::ShopChestDailyLimitReach();
}

// ---- chest ---------------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_ShopChestBehavior::Fields() {
  using C = Gui_Item_ShopChestBehavior;
  using Engine::Field;
  // Built once, on the first call. The entries are member pointers, so the one table serves
  // different tiles.
  static const Engine::FieldTable table({
      Field("PriceIcon", &C::PriceIcon),
      Field("Price", &C::Price),
      Field("AdIcon", &C::AdIcon),
      Field("AdText", &C::AdText),
      Field("BuyBtn", &C::BuyBtn),
      // A chest may have no preview.
      Field("PreviewBtn", &C::PreviewBtn).Optional(),
      Field("ChestImg", &C::ChestImg),
      Field("ExInfoText", &C::ExInfoText),
      Field("TimerText", &C::TimerText),
      Field("Index", &C::Index).Required(),
  });
  return table;
}

void Gui_Item_ShopChestBehavior::OnStart() {
  // The listeners capture this Ref instead of the bare pointer, so a call that comes after the
  // tile is gone finds null and does nothing.
  const Engine::Ref<Gui_Item_ShopChestBehavior> self = GetRefAs<Gui_Item_ShopChestBehavior>();
  if (auto* button = BuyBtn.Get()) {
    // The returned id is what OnDestroy needs to remove this listener and no other. The flag
    // beside it records that there is something to remove, so no id value has to mean "none".
    buyListener_ = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnBuyClick();
    });
    buySubscribed_ = true;
  }
  if (auto* button = PreviewBtn.Get()) {
    previewListener_ = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnPreviewClick();
    });
    previewSubscribed_ = true;
  }
  // The countdown is driven by the shared SecondAction, not by an update method of the tile. The
  // subscription is handed to Listeners; OnDestroy below removes just the two button listeners.
  Listeners += Vavovi::Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->RefreshCountdown();
  })));
  Base::OnStart();
}

// A button may be gone before its tile, so each Ref is looked up again before the removal.
// Clearing the flags makes a second run remove nothing.
void Gui_Item_ShopChestBehavior::OnDestroy() {
  if (buySubscribed_)
    if (auto* button = BuyBtn.Get()) button->OnClick.Remove(buyListener_);
  if (previewSubscribed_)
    if (auto* button = PreviewBtn.Get()) button->OnClick.Remove(previewListener_);
  buySubscribed_ = previewSubscribed_ = false;
  Base::OnDestroy();
}

std::shared_ptr<Vavovi::Model::PlayerShopChestItem> Gui_Item_ShopChestBehavior::Item() const {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // A negative index is turned away before the cache is asked, because the lookup creates a record
  // when there is none. Callers treat null as "nothing to show or buy".
  if (!cache || !cache->Data() || Index < 0) return nullptr;
  return cache->GetOrCreateShopItem(Index);
}

// Returns without touching the display until the tile has started, has an index, and both the
// chest and the player's record are there. The work is safe to repeat, and Send repeats it after
// an answer.
void Gui_Item_ShopChestBehavior::UpdateDisplay() {
  if (!IsStarted() || Index < 0) return;
  const auto& chest = DisplayedData();
  const auto item = Item();
  if (!chest || !item) return;
  // One flag drives both halves of the tile: price and currency icon when the ad is off, ad icon
  // and ad text otherwise, so the two are not shown together.
  const bool adDisabled = Vavovi::Model::GetAdDisabled(*item, *chest);
  OfferShowComponent(PriceIcon, adDisabled);
  OfferShowComponent(Price, adDisabled);
  OfferShow(AdIcon, !adDisabled);
  OfferShowComponent(AdText, !adDisabled);
  if (adDisabled) {
    // The enum's number is used as the image index, so the icon's images must stay in the order of
    // the currency enum. ChestImg depends on the rarity enum in the same way.
    if (auto* icon = PriceIcon.Get()) icon->UpdateIndex(static_cast<int>(chest->Currency));
    if (auto* price = Price.Get()) {
      price->text(std::to_string(chest->Value));
      // Coloured by the balance it is paid from, as the buy check reads it.
      const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
      // A missing cache counts as a balance of 0, which colours any positive price red.
      const std::int32_t have = cache ? cache->GetCurrency(chest->Currency) : 0;
      price->color(have < chest->Value ? Red : Engine::Color::White());
    }
  }
  if (auto* image = ChestImg.Get()) image->UpdateIndex(static_cast<int>(chest->Rare));
  // Both lines are hidden first and switched on again below only if they still apply; otherwise a
  // reached limit or an old countdown would stay from the last display.
  OfferShowComponent(ExInfoText, false);
  OfferShowComponent(TimerText, false);
  const std::string limit = ShopChestLimitText(*item, *chest);
  if (!limit.empty())
    if (auto* text = ExInfoText.Get()) {
      text->GetSceneObject().SetActive(true);
      text->SetText(limit);
    }
  // Fills in the timer at once instead of leaving it blank until the next SecondAction.
  if (chest->CoolDownM > 0 && Vavovi::Model::IsInCD(*item, OfferNow())) RefreshCountdown();
}

void Gui_Item_ShopChestBehavior::RefreshCountdown() {
  // The tick also arrives while the shop is closed or the tile is hidden, so inactive tiles skip
  // the work.
  if (!IsStarted() || !GetSceneObject().ActiveInHierarchy()) return;
  const auto& chest = DisplayedData();
  const auto item = Item();
  auto* timer = TimerText.Get();
  if (!chest || !item || !timer) return;
  const Vessa::DateTime now = OfferNow();
  // This branch is what takes the timer away when a cooldown runs out while the tile is on screen.
  // A chest configured without a cooldown shows no timer, whatever end time the record holds.
  if (chest->CoolDownM <= 0 || !Vavovi::Model::IsInCD(*item, now)) {
    timer->GetSceneObject().SetActive(false);
    return;
  }
  timer->GetSceneObject().SetActive(true);
  // The time left is recomputed from the end time on each tick, so late or missed ticks cause no
  // drift. An end at 12:10 read at 12:00 formats ten minutes.
  timer->SetText(Vavovi::Client::DateTimeHelper::GetFormatString(item->CoolDownEndTime - now));
}

// The state is worked out afresh at the tap and not taken from the last display, since the
// cooldown may have ended or the count changed in between.
void Gui_Item_ShopChestBehavior::OnBuyClick() {
  const auto& chest = DisplayedData();
  const auto item = Item();
  if (!chest || !item) return;
  switch (ShopChestTapCheck(*item, *chest, OfferNow())) {
    case ShopChestTap::LimitReached: OfferOk(ClientText::ShopChestDailyLimitReach()); return;
    case ShopChestTap::InCooldown: OfferOk(ClientText::ShopChestIsInCD()); return;
    // Goes to Buy without a dialog; Buy asks GetAdDisabled again and turns to BuyByAd.
    case ShopChestTap::AdRoute: Buy(); return;
    // The purchase dialog and the preview are the same dialog. Its buy callback leads back to Buy.
    case ShopChestTap::ChestDialog: OnPreviewClick(); return;
  }
}

void Gui_Item_ShopChestBehavior::OnPreviewClick() {
  const auto& chest = DisplayedData();
  const auto item = Item();
  if (!chest || !item) return;
  auto vo = std::make_shared<Vavovi::ClientModel::ShopChestVo>();
  vo->Chest = chest;
  // The dialog gets the ad state as it was on opening. Buy works it out again when the callback
  // comes, so the two may differ if the count changed meanwhile.
  vo->DisableAd = Vavovi::Model::GetAdDisabled(*item, *chest);
  const Engine::Ref<Gui_Item_ShopChestBehavior> self = GetRefAs<Gui_Item_ShopChestBehavior>();
  // The dialog can stay open after the tile is destroyed; the Ref then gives null and the callback
  // buys nothing.
  vo->BuyCallBack = [self] {
    if (auto* me = self.Get()) me->Buy();
  };
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ShopChestVo>(vo);
}

void Gui_Item_ShopChestBehavior::Buy() {
  const auto& chest = DisplayedData();
  const auto item = Item();
  if (!chest || !item) return;
  // Decided here and not in the callers, because Buy is reached both from a tap and from the
  // dialog's callback.
  if (!Vavovi::Model::GetAdDisabled(*item, *chest)) {
    BuyByAd();
    return;
  }
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // The balance is read at the moment of buying, not when the dialog opened. A balance of 80
  // against a price of 100 ends in the message below and sends nothing; exactly 100 is enough.
  const std::int32_t have = cache ? cache->GetCurrency(chest->Currency) : 0;
  if (have >= chest->Value) {
    Send();
    return;
  }
  OfferOk(Vessa::Format(ClientText::Msg_NotEnoughCurrencyToBuyShopChest(), {Vavovi::Model::CurrencyTypesText::GetText(chest->Currency), have, chest->Value}));
}

// Passes four gates before the ad starts: limit, cooldown, the general ads switch and the shop
// chest switch. The first two tell the player why; the last two only write a warning to the log.
void Gui_Item_ShopChestBehavior::BuyByAd() {
  Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Handle ads buy chest")));
  const auto& chest = DisplayedData();
  const auto item = Item();
  if (!chest || !item) return;
  // Checked again because the preview button leads here through the dialog without passing
  // OnBuyClick.
  const auto check = ShopChestTapCheck(*item, *chest, OfferNow());
  if (check == ShopChestTap::LimitReached) return OfferOk(ClientText::ShopChestDailyLimitReach());
  if (check == ShopChestTap::InCooldown) return OfferOk(ClientText::ShopChestIsInCD());
  if (!Vavovi::OpSettings::AdsEnabled()) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Ads disabled.")));
    return;
  }
  const auto ads = Vavovi::Model::AdsConfig::Default();
  if (!ads || !ads->AdShopChestEnabled) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Ads shop chest disabled.")));
    return;
  }
  auto properties = std::make_shared<std::map<std::string, Vessa::Boxed>>();
  (*properties)["Index"] = Vessa::Boxed(Index);
  const Engine::Ref<Gui_Item_ShopChestBehavior> self = GetRefAs<Gui_Item_ShopChestBehavior>();
  Vessa::Ads::AdsManager::ShowRewardAd("ViewAdOpenShopChest", properties,
                                       Vessa::Ads::ShowCallback([self](Vessa::AdState state) {
                                         // Only a completed ad opens the chest. Other states end
                                         // here without a request or a message.
                                         if (state != Vessa::AdState::AdComplete) return;
                                         if (auto* me = self.Get()) me->Send();
                                       }));
}

// Common end of the price route and the ad route. It checks neither price nor limit itself, so
// callers must have done that.
void Gui_Item_ShopChestBehavior::Send() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  // Held by value, unlike in the other methods: the answer handler still needs the chest's rarity
  // after this method has returned, perhaps after the tile is gone.
  const auto chest = DisplayedData();
  if (!sender || !chest) return;
  auto request = std::make_shared<Vavovi::Protocol::ShopOpenChest>();
  request->Index = Index;
  // Also after an ad: the server decides from the day's count what is paid.
  request->ConsumeDiamond = true;
  const std::int32_t index = Index;
  const Engine::Ref<Gui_Item_ShopChestBehavior> self = GetRefAs<Gui_Item_ShopChestBehavior>();
  // Catches what is thrown while sending. A failure reported later arrives through OnError and is
  // shown by the ErrorResult handler.
  try {
    sender->SendShopOpenChest(request, kOfferDelivery, kOfferChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ShopOpenChestResult>&)>(
            [self, chest, index](const std::shared_ptr<Vavovi::Protocol::ShopOpenChestResult>& result) {
              // Without a result there is no reward dialog, no statistic and no redraw.
              if (!result) return;
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              vo->Reward = result->Rewards;
              vo->Quality = chest->Rare;
              // The reward and the statistic use captured values only, so the player gets to see
              // the reward even if the shop was closed before the answer came.
              Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
              Vavovi::ObjectMap parameters;
              parameters.Add("Index", Vessa::Boxed(index));
              Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("BuyShopChest"), parameters);
              // Only the redraw needs the tile. A tile already marked for destruction may still be
              // found through the Ref, hence the second test.
              if (auto* me = self.Get(); me && !me->IsPendingDestroy()) me->UpdateDisplay();
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ShopOpenChest : ") + e.what()));
  }
}

// ---- card ----------------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_ShopCardBehavior::Fields() {
  using C = Gui_Item_ShopCardBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Card", &C::Card),
      Field("Name", &C::Name),
      Field("Price", &C::Price),
      Field("BuyButton", &C::BuyButton),
      Field("StrengThen", &C::StrengThen),
  });
  return table;
}

// Null until UpdateDisplay has shown an offer for the first time, since the picture is created
// there.
Gui_CardItemBehavior* Gui_Item_ShopCardBehavior::CardTile() const { return _createCardImage.Get(); }

void Gui_Item_ShopCardBehavior::OnStart() {
  const Engine::Ref<Gui_Item_ShopCardBehavior> self = GetRefAs<Gui_Item_ShopCardBehavior>();
  if (auto* button = BuyButton.Get()) {
    buyListener_ = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnBuyClick();
    });
    buySubscribed_ = true;
    // Stays off until UpdateDisplay has an offer to show, so an empty tile cannot be tapped.
    button->SetInteractable(false);
  }
  ClockLoop([self] {
    auto* me = self.Get();
    if (!me || !me->StrengThen || !me->DisplayedData()) return;
    me->_waitTime = 0;
    me->RefreshCooldown();
  });
  Base::OnStart();
}

void Gui_Item_ShopCardBehavior::OnDestroy() {
  if (buySubscribed_)
    if (auto* button = BuyButton.Get()) button->OnClick.Remove(buyListener_);
  buySubscribed_ = false;
  Base::OnDestroy();
}

void Gui_Item_ShopCardBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& offer = DisplayedData();
  // Cleared before the checks, so that an early return leaves OnBuyClick with nothing to buy
  // instead of the previous offer.
  _buyOffer = nullptr;
  // An offer with no card id hides the whole tile. A later display with a valid offer switches it
  // back on.
  if (!offer || !offer->Card || offer->Card->empty()) {
    GetSceneObject().SetActive(false);
    return;
  }
  GetSceneObject().SetActive(true);
  if (auto* button = BuyButton.Get()) button->SetInteractable(true);
  // The card picture is created once and reused; later displays only hand it another pet.
  if (!_createCardImage.Get()) {
    auto product = Vessa::Rez::RezMapper::Global()->Produce<Gui_CardItemBehavior>(Vessa::NullableString());
    if (auto* tile = product.get()) {
      Engine::Transform& t = tile->GetSceneObject().GetTransform();
      // Falls back to the tile itself when no Card slot is wired. Position and scale are set after
      // this because both are relative to the parent.
      tile->GetSceneObject().SetParent(Card.Get() ? Card.Get() : &GetSceneObject(), false);
      t.SetLocalPosition({0, 0, 0});
      t.SetLocalScale({kOfferCardScale, kOfferCardScale, 1});
      _createCardImage = tile->GetRefAs<Gui_CardItemBehavior>();
    }
  }
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  auto pet = cache ? cache->GetPetItem(*offer->Card) : nullptr;
  // For a card the player does not own, a temporary item with just the pet id is made, so that
  // pricing and picture need no special case. It is not put into the cache here.
  if (!pet) {
    pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
    pet->Pet = offer->Card;
  }
  const auto config = Vavovi::Model::ShopConfig::Default();
  // These values remain when there is no shop config: the price then reads -1, and in copy mode
  // the count reads 0.
  std::int32_t gold = -1;
  std::int32_t remaining = 0;
  if (StrengThen) {
    // The strengthening price follows the level of the player's card: with prices 100, 200 and
    // 300, a level 2 card costs 200.
    gold = config ? Vavovi::Model::GetStrengthenGold(*offer, *config, pet->Level) : -1;
    remaining = pet->GetRestStrengthenTimes();
  } else if (config) {
    gold = Vavovi::Model::GetLevelGold(*offer, *config, 1);
    remaining = Vavovi::Model::GetLevelUpRemainTimes(*offer, *config);
  }
  if (auto* price = Price.Get()) {
    price->text(std::to_string(gold));
    auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
    // No economy service counts as not affordable, so the price turns red.
    const bool covered = economy && economy->CanUseGold(gold);
    price->color(covered ? Engine::Color::White() : Red);
  }
  if (auto* name = Name.Get())
    name->SetText(Vessa::Format(StrengThen ? ClientText::AvailableStrengthenTimes() : ClientText::AvailableBuyTimes(),
                                {Vavovi::Client::StringHelper::StringGold(std::to_string(remaining))}));
  if (auto* tile = _createCardImage.Get()) tile->PerformDisplay(pet);
  // Stored last, together with the count, so a tap acts on exactly what this display showed.
  _buyOffer = offer;
  _remaining = remaining;
}

// Works from the stored offer and count, not from DisplayedData. No gold is checked here; the
// dialogs only receive the offer.
void Gui_Item_ShopCardBehavior::OnBuyClick() {
  if (!_buyOffer) return;
  if (!StrengThen) {
    auto vo = std::make_shared<Vavovi::ClientModel::BuyingCardVo>();
    vo->Card = _buyOffer;
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::BuyingCardVo>(vo);
    return;
  }
  if (_remaining < 1) {
    // The key itself is the message: the text is not looked up here.
    auto ok = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
    ok->Message = std::string("ClientText.MaxStrengthen");
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::OkDialogVo>(ok);
    return;
  }
  auto vo = std::make_shared<Vavovi::ClientModel::StrengthenVo>();
  vo->ShopCard = _buyOffer;
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::StrengthenVo>(vo);
}

void Gui_Item_ShopCardBehavior::BuyStrengthen(bool diamond) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  const auto& offer = DisplayedData();
  if (!sender || !offer || !offer->Card) return;
  auto request = std::make_shared<Vavovi::Protocol::ShopBuyStrengthen>();
  request->Card = offer->Card;
  request->Count = 1;
  request->ConsumeDiamond = diamond;
  // The id is copied out because it is all the answer handler needs, and the answer may arrive
  // after the tile and its offer are gone.
  const std::string pet = *offer->Card;
  try {
    sender->SendShopBuyStrengthen(request, kOfferDelivery, kOfferChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ShopBuyStrengthenResult>&)>(
            [pet](const std::shared_ptr<Vavovi::Protocol::ShopBuyStrengthenResult>&) {
              const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
              // The rarity is looked up when the answer arrives. A card missing from the cache is
              // named in the Normal colour.
              const auto item = cache ? cache->GetPetItem(pet) : nullptr;
              const auto rare = item ? item->GetRare() : Vavovi::Model::RareValue::Normal;
              auto ok = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
              ok->Message = Vavovi::Client::StringHelper::StringColor(Vavovi::Client::CardHelper::GetRareHtmlColor(rare),
                                                                      Vavovi::Client::TextHelper::GetPetName(pet)) +
                            ClientText::StrengthenSuccess();
              Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::OkDialogVo>(ok);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ShopBuyStrengthen : ") + e.what()));
  }
}

void Gui_Item_ShopCardBehavior::OnUpdate() {
  if (!StrengThen) return;
  // The counter starts at 1, so the first update with an offer refreshes at once instead of a
  // second later. While there is no offer it keeps growing, with the same effect.
  _waitTime += GetWorld().GetTime().DeltaTime();
  if (_waitTime < 1 || !DisplayedData()) return;
  // Starting over from 0 can stretch a period by part of a frame. That does not add up in the
  // text, which is computed from the clock.
  _waitTime = 0;
  RefreshCooldown();
}

// The bar belongs to the created card picture, so until that exists there is nothing to refresh.
void Gui_Item_ShopCardBehavior::RefreshCooldown() {
  const auto& offer = DisplayedData();
  auto* tile = _createCardImage.Get();
  auto* bar = tile ? tile->CardNumProgress.Get() : nullptr;
  if (!offer || !bar) return;
  const double total = (offer->CDEndTimeStamp - offer->CDStartTimeStamp).TotalSeconds();
  const double elapsed = (OfferNow() - offer->CDStartTimeStamp).TotalSeconds();
  // With a start 30 s ago and an end in 90 s, 30 of 120 is drawn, a quarter of the bar. Once
  // elapsed equals total the bar is hidden.
  if (elapsed < total) {
    bar->GetSceneObject().SetActive(true);
    bar->SetText(Vavovi::Client::DateTimeHelper::GetFormatString(offer->CDEndTimeStamp - OfferNow()));
    bar->UpdateProgress(static_cast<float>(elapsed), static_cast<float>(total), false);
  } else {
    bar->GetSceneObject().SetActive(false);
  }
}

// The names must match what each class returns from TypeName.
void RegisterShopOffers(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Item_ShopCardBehavior>("Gui_Item_ShopCardBehavior");
  registry.Register<Gui_Item_ShopChestBehavior>("Gui_Item_ShopChestBehavior");
}

}  // namespace VavoviScripts::GuiComponent
