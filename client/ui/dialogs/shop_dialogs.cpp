/*
 * Drives two pop-up windows of the shop, one for a chest and one for copies of a pet card. Each
 * registers itself in OnStart as the handler of its view object, so a window is opened by sending
 * that object through the RezMapper; Handle keeps the offer and SetupWindow draws it. The chest
 * dialog sends no request itself: it tests the held currency and runs the caller's callback. The
 * card window asks the economy service first, then sends the purchase and, once the answer comes,
 * redraws from the player data in the cache.
 */
#include "client/ui/dialogs/shop_dialogs.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/status_code_helper.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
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
#include "protocol/messages/shop_messages.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;

// White marks a price the player can pay, red one they cannot; both windows tint their digits with
// this pair.
constexpr Engine::Color kShopWhite{1, 1, 1, 1};
constexpr Engine::Color kShopRed{1, 0, 0, 1};

// Posts the message to the handler registered for OkDialogVo, so neither window needs a reference
// to the OK dialog.
void ShopOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// A preview line: shown with its amount on its first digit display, or
// hidden at 0.
void PreviewLine(const Engine::Ref<Engine::SceneObject>& line, std::int32_t amount) {
  auto* o = line.Get();
  if (!o) return;
  o->SetActive(amount > 0);
  if (amount <= 0) return;
  if (auto* digits = o->GetComponentInChildren<DigiImageGroup>(true)) digits->UpdateText(std::to_string(amount));
}

}  // namespace

// ---- ShopChestDialog ----------------------------------------------------------

const Engine::FieldTable& ShopChestDialog::Fields() {
  using C = ShopChestDialog;
  using Engine::Field;
  // Built once, on the first call, and shared by all instances. A clone receives just the declared
  // fields, so a new scene reference has to be listed here too or it stays empty in clones.
  static const Engine::FieldTable table({
      Field("CurrencyGold", &C::CurrencyGold),
      Field("CurrencyRing", &C::CurrencyRing),
      Field("CurrencyExp", &C::CurrencyExp),
      Field("CurrencyDiamond", &C::CurrencyDiamond),
      Field("CardNormal", &C::CardNormal),
      Field("CardRare", &C::CardRare),
      Field("CardEpic", &C::CardEpic),
      Field("CardLegend", &C::CardLegend),
      Field("PriceIcon", &C::PriceIcon),
      Field("PriceNumber", &C::PriceNumber),
      Field("AdsIcon", &C::AdsIcon),
      Field("ActionButton", &C::ActionButton),
      Field("ActionButtonText", &C::ActionButtonText),
  });
  return table;
}

// The scene references must be set before this runs, because the button is looked up here. The
// click holds the dialog by handle and checks it again when it fires.
void ShopChestDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ShopChestVo>(*this);
  const auto self = GetRefAs<ShopChestDialog>();
  DialogFrame::ListenButton(*this, ActionButton.Get(), "ActionButton", [self] {
    if (auto* me = self.Get()) me->PressAction();
  });
}

void ShopChestDialog::Handle(const std::shared_ptr<ClientModel::ShopChestVo>& vo) {
  if (!vo || !vo->Chest) return;
  _chest = vo->Chest;
  const auto pool = _chest->GetRewardObject();
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  // The rank level is read only for a pool that goes by it: it needs the
  // battle configuration, which a pool by character level does not.
  const bool byRank = pool && pool->PoolSegmentBy == Model::SegmentalBasis::ByRankLevel;
  // The row is chosen by the player's level, so without a pool, player data or a matching row
  // there is nothing to preview, and the window is not popped up.
  _reward = pool && data ? pool->GetItem(data->CharacterLevel, byRank ? cache->GetRankLevel() : 0) : nullptr;
  _disableAd = vo->DisableAd;
  if (!_reward) return;
  _buyCallBack = vo->BuyCallBack;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  SetupWindow();
}

// Once the purchase has been handed over the row is gone, and a redraw then leaves the closing
// window as it is.
void ShopChestDialog::Redisplay() {
  if (_reward) SetupWindow();
}

// The advert replaces the price only while the caller has not disabled it; a chest that requires
// ads is otherwise sold for its currency and value.
bool ShopChestDialog::AdMode() const { return _chest && _chest->RequireAds && !_disableAd; }

void ShopChestDialog::SetupWindow() {
  if (!_chest) return;
  auto show = [](auto* c, bool shown) {
    if (c) c->GetSceneObject().SetActive(shown);
  };
  if (AdMode()) {
    show(AdsIcon.Get(), true);
    DialogFrame::SetText(ActionButtonText, Client::ClientText::Button_ViewAd());
    show(PriceIcon.Get(), false);
    show(PriceNumber.Get(), false);
  } else {
    show(AdsIcon.Get(), false);
    DialogFrame::SetText(ActionButtonText, Client::ClientText::Button_Buy());
    // A chest without a currency is free: it keeps the buy caption but shows neither icon nor
    // number.
    const bool priced = _chest->Currency != Model::CurrencyTypes::None;
    show(PriceIcon.Get(), priced);
    show(PriceNumber.Get(), priced);
    if (priced) {
      // The currency's enum number is used directly as the sprite index, so the icon's sprites
      // must stand in the order of CurrencyTypes.
      if (auto* icon = PriceIcon.Get()) icon->UpdateIndex(static_cast<int>(_chest->Currency));
      if (auto* number = PriceNumber.Get()) {
        number->UpdateText(std::to_string(_chest->Value));
        // The same test that the button makes, without its message, so the colour and the outcome
        // of a click agree as long as the held amount stays the same.
        number->UpdateColor(TestCurrency(false) ? kShopWhite : kShopRed);
      }
    }
  }
  const auto r = _reward;
  // Each line shows the guaranteed minimum of its reward, and a minimum of 0 hides the line.
  PreviewLine(CurrencyGold, r ? r->GoldMin : 0);
  PreviewLine(CurrencyRing, r ? r->RingMin : 0);
  PreviewLine(CurrencyExp, r ? r->ExperienceMin : 0);
  PreviewLine(CurrencyDiamond, r ? r->DiamondMin : 0);
  PreviewLine(CardNormal, r ? r->PetCardCount : 0);
  PreviewLine(CardRare, r ? r->PetCardMinR : 0);
  PreviewLine(CardEpic, r ? r->PetCardMinSR : 0);
  PreviewLine(CardLegend, r ? r->PetCardMinSSR : 0);
  // Must come after the switches above, since it reads which lines and price parts are active.
  CloseUpLines();
}

// Places are worked out from the scene's recorded layout. Take eight lines at y 0, -40 down to
// -280 with two shown: the last used place is -40 and the lowest -280, so 240 is cut. If nothing
// below is empty, the shown lines go to -120 and -160, what stands above moves down 120, what
// stands below moves up 120, and the panel loses 240 in height.
void ShopChestDialog::CloseUpLines() {
  const Engine::Ref<Engine::SceneObject>* lines[] = {&CurrencyGold, &CurrencyRing, &CurrencyExp, &CurrencyDiamond,
                                                     &CardNormal,   &CardRare,     &CardEpic,    &CardLegend};
  auto& window = GetSceneObject();
  // The layout is measured on the first call only, before anything has been moved. Measuring again
  // later would take shifted positions for the scene's own, and each redraw would shrink the
  // window further.
  if (!_placesKnown) {
    _placesKnown = true;
    float lowest = 0;
    bool any = false;
    for (const auto* line : lines) {
      const auto* o = line->Get();
      const auto* r = o ? o->GetRectTransform() : nullptr;
      if (!r) continue;
      // Places are kept for hidden lines as well, in field order, because a later chest may show
      // more lines than this one.
      _lineSlots.push_back(r->AnchoredPosition());
      lowest = any ? std::min(lowest, r->AnchoredPosition().y) : r->AnchoredPosition().y;
      any = true;
    }
    if (!any) return;
    const auto* windowRect = window.GetRectTransform();
    const float windowHeight = windowRect ? windowRect->SizeDelta().y : 0;
    for (int i = 0; i < window.ChildCount(); ++i) {
      Engine::SceneObject* child = window.GetChild(i);
      const auto* r = child ? child->GetRectTransform() : nullptr;
      if (!r) continue;
      // The preview lines are placed one by one further down, so they must not also be moved as
      // part of a group.
      if (std::any_of(std::begin(lines), std::end(lines), [&](const auto* l) { return l->Get() == child; })) continue;
      const PlacedObject placed{child->GetRef(), r->AnchoredPosition(), r->SizeDelta()};
      // What covers the window's whole height is its ground.
      if (windowHeight > 0 && placed.Size.y >= windowHeight - 0.5f) _panels.push_back(placed);
      else if (placed.Position.y >= lowest) _aboveLines.push_back(placed);
      else _underLines.push_back(placed);
    }
    // Sorted from top to bottom, so that the next entry is the next row down when the gap between
    // two rows is taken. Objects at equal height have a gap of 0.
    std::stable_sort(_underLines.begin(), _underLines.end(),
                     [](const PlacedObject& a, const PlacedObject& b) { return a.Position.y > b.Position.y; });
  }
  if (_lineSlots.empty()) return;
  // The shown lines take the first places; what lies between the last of
  // them and the lowest place is cut out of the panel.
  std::size_t used = 0;
  for (const auto* line : lines) {
    const auto* o = line->Get();
    // Adds 1 for a shown line and 0 otherwise. The loop that places the lines skips by the same
    // conditions, so the count and the places it fills match.
    used += o && o->GetRectTransform() && o->ActiveSelf();
  }
  used = std::min(used, _lineSlots.size());
  float lowest = _lineSlots.front().y;
  for (const auto& slot : _lineSlots) lowest = std::min(lowest, slot.y);
  // With no line shown the first place still counts as used, so one row's height remains.
  const float last = _lineSlots[used > 0 ? used - 1 : 0].y;
  // What stands under the lines moves up by what is cut above it: the
  // empty rows, then each row under them that shows nothing (the price in
  // the advert's mode), down to the next row's place.
  std::vector<float> lifts;
  float cut = std::max(0.0f, last - lowest);
  for (std::size_t i = 0; i < _underLines.size(); ++i) {
    lifts.push_back(cut);
    const auto* o = _underLines[i].Object.Get();
    bool shows = o && o->ActiveSelf();
    // A container that is active itself but has only inactive children counts as empty, so a row
    // whose parts were all switched off is closed up too.
    if (shows && o->ChildCount() > 0) {
      shows = false;
      for (int c = 0; c < o->ChildCount(); ++c) shows = shows || (o->GetChild(c) && o->GetChild(c)->ActiveSelf());
    }
    if (shows) continue;
    // An empty row adds the distance to the next one: with 240 cut so far, an empty row at -320
    // and a button at -380, the cut grows by 60, so the button is lifted 300 while the empty row
    // keeps its 240. The last row has no successor and gives up its own height.
    cut += i + 1 < _underLines.size() ? _underLines[i].Position.y - _underLines[i + 1].Position.y
                                      : _underLines[i].Size.y;
  }
  // The panel loses the cut half at each end, so that the window stays
  // centred.
  used = 0;
  // Runs after the loop above because it needs the final cut, including what empty rows below the
  // lines added.
  for (const auto* line : lines) {
    auto* o = line->Get();
    auto* r = o ? o->GetRectTransform() : nullptr;
    if (!r || !o->ActiveSelf() || used >= _lineSlots.size()) continue;
    r->SetAnchoredPosition({_lineSlots[used].x, _lineSlots[used].y - cut / 2});
    ++used;
  }
  // Moves from the recorded position, not the current one, so repeated calls do not add up.
  auto move = [](const PlacedObject& p, float dy) {
    if (auto* o = p.Object.Get())
      if (auto* r = o->GetRectTransform()) r->SetAnchoredPosition({p.Position.x, p.Position.y + dy});
  };
  for (const auto& p : _aboveLines) move(p, -cut / 2);
  for (std::size_t i = 0; i < _underLines.size(); ++i) move(_underLines[i], lifts[i] - cut / 2);
  for (const auto& p : _panels)
    if (auto* o = p.Object.Get())
      if (auto* r = o->GetRectTransform()) r->SetSizeDelta({p.Size.x, p.Size.y - cut});
}

// Passes at exactly the price. Without a data cache the player counts as holding 0, and without a
// chest, as after the purchase was handed over, the answer is no.
bool ShopChestDialog::TestCurrency(bool showDialog) {
  if (!_chest) return false;
  if (AdMode()) return true;
  const auto& cache = VavoviClientGlobal::DataCache();
  const std::int32_t held = cache ? cache->GetCurrency(_chest->Currency) : 0;
  if (held >= _chest->Value) return true;
  if (showDialog)
    ShopOk(Vessa::Format(Client::ClientText::Msg_NotEnoughCurrencyToBuyShopChest(),
                         {Model::CurrencyTypesText::GetText(_chest->Currency), held, _chest->Value}));
  return false;
}

// Empties the dialog before the caller's code runs. A second click during the closing then finds
// no chest, fails the currency test without a message and cannot start the purchase twice.
ClientModel::ViewCallback ShopChestDialog::GetBuyCallBack() {
  auto callback = std::move(_buyCallBack);
  _buyCallBack = {};
  _chest = nullptr;
  _reward = nullptr;
  return callback;
}

void ShopChestDialog::PressAction() {
  if (!TestCurrency(true)) return;
  // The callback is the caller's code and may destroy this dialog, so the window is reached
  // through the handle afterwards.
  const auto self = GetRefAs<ShopChestDialog>();
  if (auto callback = GetBuyCallBack()) callback();
  if (auto* me = self.Get())
    if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
}

// ---- BuyingWindowComponent ----------------------------------------------------

const Engine::FieldTable& BuyingWindowComponent::Fields() {
  using C = BuyingWindowComponent;
  using Engine::Field;
  // Only scene references are declared; the offer, the prices and the produced tile are not, so a
  // clone starts without them and makes its own tile.
  static const Engine::FieldTable table({
      Field("BuyAllBtn", &C::BuyAllBtn),
      Field("BuyOneBtn", &C::BuyOneBtn),
      Field("TotalPrice", &C::TotalPrice),
      Field("OnePrice", &C::OnePrice),
      Field("Descript", &C::Descript),
      Field("CardHolder", &C::CardHolder),
  });
  return table;
}

void BuyingWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::BuyingCardVo>(*this);
  const auto self = GetRefAs<BuyingWindowComponent>();
  DialogFrame::ListenButton(*this, BuyAllBtn.Get(), "BuyAllBtn", [self] {
    if (auto* me = self.Get()) me->OnBuyAll();
  });
  DialogFrame::ListenButton(*this, BuyOneBtn.Get(), "BuyOneBtn", [self] {
    if (auto* me = self.Get()) me->OnBuyOne();
  });
}

// ICardTileView is an interface, so the tile's components are cast one by one until one implements
// it. Null before the tile has been produced.
ICardTileView* BuyingWindowComponent::Tile() const {
  if (auto* tile = _cardImg.Get())
    for (auto* c : tile->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<ICardTileView*>(c)) return view;
  return nullptr;
}

void BuyingWindowComponent::Handle(const std::shared_ptr<ClientModel::BuyingCardVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _card = vo ? vo->Card : nullptr;
  SetupWindow(_card);
}

void BuyingWindowComponent::Redisplay() { SetupWindow(_card); }

// Works out prices and remaining copies, then updates digits, buttons, description and tile. It
// runs on opening, on a redraw and after a purchase, and the buy buttons use the values it stored
// last.
void BuyingWindowComponent::SetupWindow(const std::shared_ptr<Model::ShopCardItem>& card) {
  if (!card || !card->Card || card->Card->empty()) return;
  _pet = *card->Card;
  const auto shop = Model::ShopConfig::Default();
  _onePrice = shop ? Model::GetLevelGold(*card, *shop, 1) : -1;
  _totalTimes = shop ? Model::GetLevelUpRemainTimes(*card, *shop) : 0;
  // The price of all copies is asked for as one sum, since the copies need not cost the same: with
  // a price of 100 and two of five bought, the rest cost 300, 400 and 500, together 1200.
  _totalPrice = shop ? Model::GetLevelGold(*card, *shop, _totalTimes) : -1;
  auto economy = Get<Game::IEconomyService>();
  // Without an economy service the price is shown in red, as one that cannot be paid.
  auto tint = [&](const Engine::Ref<DigiImageGroup>& digits, std::int32_t price) {
    if (auto* d = digits.Get()) {
      d->UpdateColor(economy && economy->CanUseGold(price) ? kShopWhite : kShopRed);
      d->UpdateText(std::to_string(price));
    }
  };
  tint(TotalPrice, _totalPrice);
  tint(OnePrice, _onePrice);
  // No price (no card or row) or no copy left: nothing to buy, whatever the
  // economy would say of a price of -1 or 0.
  const bool canBuy = _onePrice > 0 && _totalTimes > 0 && _totalPrice > 0;
  if (auto* b = BuyOneBtn.Get()) b->SetInteractable(canBuy);
  if (auto* b = BuyAllBtn.Get()) b->SetInteractable(canBuy);
  const auto info = card->GetCardObject();
  DialogFrame::SetText(Descript, Client::StringHelper::StringColor(
                                     Client::CardHelper::GetRareHtmlColor(info ? info->Rare : Model::RareValue::Normal),
                                     Client::TextHelper::GetPetName(_pet)) +
                                     Vessa::Format(Client::ClientText::AvailableBuyTimes(),
                                                   {Client::StringHelper::StringGold(std::to_string(_totalTimes))}));
  // The tile is produced once and reused for later cards; if it has been destroyed, its handle is
  // empty and the next draw produces another.
  if (!_cardImg.Get())
    if (auto product = Produce<GameObjectResource>(std::string("GuiItems/PetCard")))
      if (auto* tile = product->Object.Get()) {
        tile->SetParent(CardHolder.Get(), false);
        tile->GetTransform().SetLocalPosition({0, 0, 0});
        tile->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
        _cardImg = tile->GetRef();
      }
  if (auto* view = Tile()) {
    const auto& cache = VavoviClientGlobal::DataCache();
    auto item = cache ? cache->GetPetItem(_pet) : nullptr;
    // A card the player does not own has no item in the cache, so a temporary one carrying just
    // the pet's key is displayed.
    if (!item) {
      item = std::make_shared<Model::PlayerPetItem>();
      item->Pet = _pet;
    }
    view->Display(item);
  }
}

void BuyingWindowComponent::OnBuyOne() { Buy(_onePrice, 1); }
void BuyingWindowComponent::OnBuyAll() { Buy(_totalPrice, _totalTimes); }

void BuyingWindowComponent::Buy(std::int32_t price, std::int32_t count) {
  // Repeats the condition of the buttons, because the buy methods are public and can be called
  // without a click.
  if (price <= 0 || count <= 0) return;
  auto economy = Get<Game::IEconomyService>();
  if (!economy) return;
  const auto self = GetRefAs<BuyingWindowComponent>();
  // The purchase continues in the callback. Cancel ends it there; of the other answers, UseDiamond
  // sets the request's diamond flag and the rest leave it off.
  economy->TestGoldOrDiamond(price, Game::IEconomyService::ResultCallback([self, count](Game::ConsumeState state) {
                               auto* me = self.Get();
                               if (!me || state == Game::ConsumeState::Cancel) return;
                               me->BuyHandle(count, state == Game::ConsumeState::UseDiamond);
                             }),
                             false);
}

void BuyingWindowComponent::BuyHandle(std::int32_t count, bool daimond) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::ShopBuyCard>();
  request->Card = _pet;
  request->Count = count;
  request->ConsumeDiamond = daimond;
  const auto self = GetRefAs<BuyingWindowComponent>();
  // Copied for the answer, since the window may be given another card while the request is under
  // way.
  const std::string pet = _pet;
  sender->SendShopBuyCard(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
      ->OnResult([self, pet](const std::shared_ptr<Protocol::ShopBuyCardResult>&) {
        auto* me = self.Get();
        if (!me) return;
        if (auto info = Model::ModelData::GetObject<Model::PetInfo>(Vessa::NullableString(pet)))
          Zozad::Get().PlayRare.Invoke(info->Rare);
        if (auto* tile = me->_cardImg.Get()) {
          auto tween = Engine::Tweens::Scale(tile->GetTransform(), 1.5f, 0.2f);
          tween->SmoothRewind();
        }
        // The answer's body is not read. The new prices come from the player's list of offers in
        // the cache, so that list must be up to date by the time this runs.
        const auto& cache = VavoviClientGlobal::DataCache();
        const auto data = cache ? cache->Data() : nullptr;
        if (data)
          for (const auto& entry : data->ShopCardItems)
            if (entry && entry->Card.value_or(std::string()) == pet) {
              me->SetupWindow(entry);
              break;
            }
        // Counted on a successful answer only, and not when the window has gone by then.
        ObjectMap stat;
        stat.Set("PetKey", Vessa::Boxed(pet));
        Zozad::Get().AddStat.Invoke(Vessa::NullableString("ShopBuyCard"), stat);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) ShopOk(Client::StatusCodeHelper::GetText(error->StatusCode));
      });
}

}  // namespace Vavovi
