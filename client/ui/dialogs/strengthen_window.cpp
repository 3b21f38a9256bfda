/*
 * Turns a strengthening record into a filled window and a press of its button into a server
 * request. The setup for the mode stores the card, price and cooldown span in the component, and
 * the drawing code and the tick read them from there. A purchase passes the same gates in both
 * modes: strengthenings left, then the cooldown, then the economy's test. Nothing is counted up
 * locally: each answer looks the card or its shop entry up again in the client's data cache. Gold
 * mode then sets the window up anew or closes it, while ring mode hands the card to the card info
 * dialog and closes.
 */
#include "client/ui/dialogs/strengthen_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/format.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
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
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/shop_messages.h"

namespace Vavovi {

namespace {

using Vessa::NullableString;

// Shared by the strengthen and the clear requests of both modes, so they all travel the same way.
constexpr auto kStrengthenMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr int kStrengthenChannel = 1;
// Each setup sets one of these two on the price label, so the red of an earlier card does not stay
// on the next one.
constexpr Engine::Color kAffordable{1, 1, 1, 1};
constexpr Engine::Color kShort{1, 0, 0, 1};

// The server's clock; the device's only before the first server time.
Vessa::DateTime StrengthenNow() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (cache && cache->ServerTime()) return cache->ServerTime()->RemoteNow();
  return Vessa::DateTime::UtcNow();
}

// Hands the text to whatever handler is registered for the record, so the window needs no
// reference to the dialog that shows it.
void StrengthenOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Passes a request's error on to the registered handler; a null error is dropped.
void StrengthenError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle(error);
}

// Searches the player's strengthening shop list from the front and returns the first entry for the
// card. Null means that there is no cache, no data or no such entry, and callers then leave the
// window as it is.
std::shared_ptr<Model::ShopCardItem> StrengthenEntry(const std::string& key) {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!data) return nullptr;
  for (const auto& entry : data->ShopCardStrengthen)
    if (entry && entry->Card.value_or(std::string()) == key) return entry;
  return nullptr;
}

// Reads the cache on each call, so an answer handler sees what the server has pushed since the
// window was set up. SetupGold takes null to mean that the player lacks the card.
std::shared_ptr<Model::PlayerPetItem> OwnCard(const std::string& key) {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->GetPetItem(key) : nullptr;
}

}  // namespace

// The table is built once, on the first call. It lists the scene references alone: a clone gets
// these, while the mode, price and card start from their defaults. A new reference member has to
// be added here as well, or a clone would lack it.
const Engine::FieldTable& StrengthenComponent::Fields() {
  using C = StrengthenComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("BuyOneBtn", &C::BuyOneBtn),
      Field("PriceLabel", &C::PriceLabel),
      Field("Descript", &C::Descript),
      Field("Tips", &C::Tips),
      Field("Times", &C::Times),
      Field("PriceGold", &C::PriceGold),
      Field("PriceRing", &C::PriceRing),
      Field("CardContainer", &C::CardContainer),
      Field("AbilityContainer", &C::AbilityContainer),
  });
  return table;
}

// Connects the window to its inputs: the record that opens it, the buy button and the tick. The
// callbacks capture a handle and resolve it when they run, not a bare `this`.
void StrengthenComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::StrengthenVo>(*this);
  const auto self = GetRefAs<StrengthenComponent>();
  DialogFrame::ListenButton(*this, BuyOneBtn.Get(), "BuyOneBtn", [self] {
    if (auto* me = self.Get()) me->PressBuyOne();
  });
  // The tick redraws the bar and nothing else. The buy methods read the clock themselves, so a
  // purchase does not depend on how fresh the bar is.
  Listeners += Zozad::Get().SecondAction.AddActionListener(ClockLoop([self] {
    if (auto* me = self.Get()) me->UpdateCooldownBar();
  }));
  // EnsureBoxes asks for AdditionBoxComponent products. The call may give null, when there is
  // nothing to add to the listeners.
  if (auto producer = ProvideAdditionBoxProducer()) Listeners += producer;
}

// Looks for the view interface among the tile's components, as the tile's concrete type is not
// known here; the first match wins. Gives null before the first Display and once the tile is gone,
// so callers must test it.
ICardTileView* StrengthenComponent::Tile() const {
  if (auto* tile = _tile.Get())
    for (auto* c : tile->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<ICardTileView*>(c)) return view;
  return nullptr;
}

// The collection card wins when a record carries both. A record with neither leaves the window
// untouched and does not open it.
void StrengthenComponent::Handle(const std::shared_ptr<ClientModel::StrengthenVo>& vo) {
  if (!vo) return;
  if (vo->PlayerPet) SetupRing(vo->PlayerPet);
  else if (vo->ShopCard) SetupGold(vo->ShopCard);
}

// Runs when the window opens and again after a purchase or a cleared cooldown, so it overwrites
// everything an earlier card left behind. The fields must be set before Display, which takes the
// key and price from them and not from its argument.
void StrengthenComponent::SetupGold(const std::shared_ptr<Model::ShopCardItem>& shopCard) {
  if (!shopCard) return;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _mode = Mode::Gold;
  _shopCard = shopCard;
  _pet = shopCard->Card.value_or(std::string());
  _cdStartTime = shopCard->CDStartTimeStamp;
  _cdEndTime = shopCard->CDEndTimeStamp;
  if (auto* o = PriceGold.Get()) o->SetActive(true);
  if (auto* o = PriceRing.Get()) o->SetActive(false);
  auto card = OwnCard(_pet);
  if (!card) {
    card = std::make_shared<Model::PlayerPetItem>();
    card->Pet = _pet;
  }
  _card = card;
  const auto shop = Model::ShopConfig::Default();
  // The price goes by the card's level, not by the strengthenings already bought: with prices 40,
  // 80 and 120, level 3 costs 120.
  _price = shop ? Model::GetStrengthenGold(*shopCard, *shop, card->Level) : -1;
  auto economy = Get<Game::IEconomyService>();
  // Without an economy service the price is shown in red, as if the player could not pay.
  if (auto* label = PriceLabel.Get()) label->SetColor(economy && economy->CanUseGold(_price) ? kAffordable : kShort);
  Display(card);
}

// The ring counterpart of SetupGold. The card itself supplies the cooldown and the price, so
// neither a shop entry nor the shop config is needed.
void StrengthenComponent::SetupRing(const std::shared_ptr<Model::PlayerPetItem>& pet) {
  if (!pet) return;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _mode = Mode::Ring;
  // Dropping the entry of an earlier gold card makes BuyGold and ClearShopCooldown stop at their
  // null tests.
  _shopCard = nullptr;
  _card = pet;
  _pet = pet->Pet.value_or(std::string());
  _cdStartTime = pet->CDStartTimeStamp;
  _cdEndTime = pet->CDEndTimeStamp;
  if (auto* o = PriceGold.Get()) o->SetActive(false);
  if (auto* o = PriceRing.Get()) o->SetActive(true);
  _price = pet->GetStrengthenRing();
  auto economy = Get<Game::IEconomyService>();
  if (auto* label = PriceLabel.Get()) label->SetColor(economy && economy->CanUseRing(_price) ? kAffordable : kShort);
  Display(pet);
}

// Zero and negative counts both give the word alone.
std::string StrengthenComponent::TimesText(std::int32_t left) {
  std::string text = Client::ClientText::Strengthen();
  if (left > 0) text += " x" + Client::StringHelper::StringYellow(std::to_string(left));
  return text;
}

// Hours are not wrapped into days and a negative span reads as zero. 3909 s gives 3909 / 3600 = 1,
// 65 % 60 = 5 and 3909 % 60 = 9, so "1:05:09"; 90000 s gives "25:00:00".
std::string StrengthenComponent::RestText(Vessa::TimeSpan rest) {
  const auto seconds = static_cast<std::int64_t>(rest.TotalSeconds());
  const std::int64_t s = std::max<std::int64_t>(seconds, 0);
  return Vessa::Format("{0}:{1:00}:{2:00}", {s / 3600, (s / 60) % 60, s % 60});
}

// Draws what a setup has just stored. The card must not be null, which both setups ensure.
void StrengthenComponent::Display(const std::shared_ptr<Model::PlayerPetItem>& card) {
  // The tile is produced once and reused for later cards. If the producer gives nothing, the rest
  // is still drawn and the next Display tries again.
  if (!_tile.Get()) {
    if (auto product = Produce<GameObjectResource>(std::string("GuiItems/PetCard")))
      if (auto* tile = product->Object.Get()) {
        tile->SetParent(CardContainer.Get(), false);
        tile->GetTransform().SetLocalPosition({0, 0, 0});
        tile->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
        _tile = tile->GetRef();
      }
  }
  DialogFrame::SetText(PriceLabel, std::to_string(_price));
  const auto info = card->GetPetObject();
  // A pet without known data is coloured as Normal. The colour is kept because FloatSuccess paints
  // the name with it later.
  _color = Client::CardHelper::GetRareHtmlColor(info ? info->Rare : Model::RareValue::Normal);
  DialogFrame::SetText(Descript, Client::StringHelper::StringColor(_color, Client::TextHelper::GetPetName(_pet)));
  // Each level allows one strengthening: level 3 with 1 bought leaves 2.
  DialogFrame::SetText(Times, TimesText(card->Level - card->Strengthen));
  if (auto* view = Tile()) view->Display(card);
  EnsureBoxes();
  // Drawn at once, so a new card does not show the previous card's bar until the next tick.
  UpdateCooldownBar();
}

// Brings the container to BoxCount box components whatever it held before: one box gains two,
// three stay as they are. Repeated calls therefore add no duplicates.
void StrengthenComponent::EnsureBoxes() {
  auto* container = AbilityContainer.Get();
  if (!container) return;
  std::vector<AdditionBoxComponent*> boxes;
  // Collected first and changed afterwards, so the child list is not altered while it is being
  // walked.
  for (int i = 0; i < container->ChildCount(); ++i)
    if (auto* child = container->GetChild(i))
      if (auto* box = child->GetComponent<AdditionBoxComponent>()) boxes.push_back(box);
  // Destroys the component and not its object: of five boxes, those at index 3 and 4 lose their
  // component while their objects remain children.
  for (std::size_t i = BoxCount; i < boxes.size(); ++i) GetWorld().Destroy(boxes[i]);
  for (std::size_t i = boxes.size(); i < BoxCount; ++i) {
    auto made = Produce<AdditionBoxComponent>();
    // A producer that gives nothing ends the loop with fewer boxes; the next Display makes up the
    // rest.
    if (!made) break;
    auto& obj = made->GetSceneObject();
    obj.SetParent(container, false);
    obj.GetTransform().SetLocalScale({BoxScale, BoxScale, BoxScale});
    obj.GetTransform().SetLocalPosition({1, 1, 1});
  }
}

void StrengthenComponent::UpdateCooldownBar() {
  auto* view = Tile();
  if (!view) return;
  auto* bar = view->CardNumBar();
  if (!bar) return;
  const double elapsed = (StrengthenNow() - _cdStartTime).TotalSeconds();
  const double total = (_cdEndTime - _cdStartTime).TotalSeconds();
  // No span to fill (end not after start): nothing to show.
  if (total <= 0 || elapsed >= total) {
    bar->GetSceneObject().SetActive(false);
    return;
  }
  // Needed because an earlier card, or one without a cooldown, may have hidden the bar.
  bar->GetSceneObject().SetActive(true);
  bar->SetText(RestText(_cdEndTime - StrengthenNow()));
  // A start still ahead gives a negative elapsed time, which is raised to 0 for an empty bar. The
  // upper end needs no clamp, as elapsed >= total has already returned.
  bar->UpdateProgress(static_cast<float>(std::max(elapsed, 0.0) / total), false);
}

std::shared_ptr<Model::PlayerPetItem> StrengthenComponent::ShownCard() const { return _card; }

// Before the first setup the mode is None and a press does nothing.
void StrengthenComponent::PressBuyOne() {
  if (_mode == Mode::Gold) BuyGold();
  else if (_mode == Mode::Ring) BuyRing();
}

// Offers to end the cooldown for the given price and runs `clear` on a yes. At 60 s a diamond, 600
// s left asks for 10. Callers pass 0 when there is no shop config, which asks nothing either.
void StrengthenComponent::AskClearCooldown(std::int32_t diamonds, std::function<void()> clear) {
  auto economy = Get<Game::IEconomyService>();
  if (!economy || !economy->CanUseDiamond(diamonds)) {
    StrengthenOk(Client::ClientText::NotEnoughDiamond());
    return;
  }
  // In its last second the cooldown's rest is worth no diamond here, yet a
  // clear is never free: asking to spend 0 would hide the price paid. The
  // cooldown ends on its own within that second.
  if (diamonds <= 0) return;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Vessa::Format(Client::ClientText::AskDiamondClearStrengthenCD(),
                              {Client::StringHelper::StringDiamond(std::to_string(diamonds))});
  vo->OnYes = ClientModel::ViewCallback(std::move(clear));
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Each gate returns on its own, so one press leads to at most one notice, question or purchase.
void StrengthenComponent::BuyGold() {
  const auto card = _card;
  if (!card || !_shopCard) return;
  // Tested before the cooldown, so diamonds are not asked for a card that has nothing left to buy.
  if (card->Strengthen >= card->Level) {
    StrengthenOk(Client::ClientText::TextOf(MaxStrengthenKey));
    return;
  }
  const auto self = GetRefAs<StrengthenComponent>();
  // One reading serves both the cooldown test and the clearing price, so the two cannot disagree
  // about the moment.
  const auto now = StrengthenNow();
  if (Model::IsInCD(*_shopCard, now)) {
    const auto shop = Model::ShopConfig::Default();
    AskClearCooldown(shop ? Model::GetClearCDDiamond(*_shopCard, *shop, now) : 0, [self] {
      if (auto* me = self.Get()) me->ClearShopCooldown();
    });
    return;
  }
  auto economy = Get<Game::IEconomyService>();
  if (!economy) return;
  // The economy settles how to pay, and its answer may come during this call or later. Any state
  // but Cancel sends the request; UseDiamond sets its diamond flag.
  economy->TestGoldOrDiamond(_price, Game::IEconomyService::ResultCallback([self](Game::ConsumeState state) {
                               if (auto* me = self.Get(); me && state != Game::ConsumeState::Cancel)
                                 me->SendShopStrengthen(state == Game::ConsumeState::UseDiamond);
                             }),
                             false);
}

// Same gates as BuyGold, with the cooldown read from the card and the price paid in rings.
void StrengthenComponent::BuyRing() {
  const auto card = _card;
  if (!card) return;
  if (card->Strengthen >= card->Level) {
    StrengthenOk(Client::ClientText::TextOf(MaxStrengthenKey));
    return;
  }
  const auto self = GetRefAs<StrengthenComponent>();
  const auto now = StrengthenNow();
  if (card->IsInCD(now)) {
    const auto shop = Model::ShopConfig::Default();
    AskClearCooldown(shop ? card->GetClearCDDiamond(*shop, now) : 0, [self] {
      if (auto* me = self.Get()) me->ClearPetCooldown();
    });
    return;
  }
  auto economy = Get<Game::IEconomyService>();
  if (!economy) return;
  economy->TestRingOrDiamond(_price, Game::IEconomyService::ResultCallback([self](Game::ConsumeState state) {
                               if (auto* me = self.Get(); me && state != Game::ConsumeState::Cancel)
                                 me->SendPetStrengthen(state == Game::ConsumeState::UseDiamond);
                             }),
                             false);
}

// Buys one strengthening for gold, or for diamonds if the flag is set.
void StrengthenComponent::SendShopStrengthen(bool consumeDiamond) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::ShopBuyStrengthen>();
  request->Card = _pet;
  request->Count = 1;
  request->ConsumeDiamond = consumeDiamond;
  const auto self = GetRefAs<StrengthenComponent>();
  sender->SendShopBuyStrengthen(request, kStrengthenMethod, kStrengthenChannel)
      ->OnResult([self](const std::shared_ptr<Protocol::ShopBuyStrengthenResult>&) {
        auto* me = self.Get();
        if (!me) return;
        // Relies on the cache already holding the new count when the answer comes. At level 3 a
        // count of 2 floats the message and refreshes the window; a count of 3, or no card at all,
        // ends in the top notice and closes it.
        const auto card = OwnCard(me->_pet);
        if (card && card->Strengthen < card->Level) {
          me->FloatSuccess();
          if (auto entry = StrengthenEntry(me->_pet)) me->SetupGold(entry);
          return;
        }
        StrengthenOk(Client::ClientText::TextOf(MaxStrengthenKey));
        if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) StrengthenError(error);
      });
}

// Unlike the gold purchase, one answer ends the window: the card as the cache now has it goes to
// the card info dialog.
void StrengthenComponent::SendPetStrengthen(bool consumeDiamond) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::PetStrengthen>();
  request->Key = _pet;
  request->ConsumeDiamond = consumeDiamond;
  const auto self = GetRefAs<StrengthenComponent>();
  sender->SendPetStrengthen(request, kStrengthenMethod, kStrengthenChannel)
      ->OnResult([self](const std::shared_ptr<Protocol::PetStrengthenResult>&) {
        auto* me = self.Get();
        if (!me) return;
        auto vo = std::make_shared<ClientModel::CardInfoVo>();
        vo->Pet = OwnCard(me->_pet);
        vo->State = ClientModel::CardUseState::Equip;
        Vessa::Rez::RezMapper::Global()->Handle(vo);
        // Handling the record runs other code that could destroy this window, so the handle is
        // resolved again before it is used.
        if ((me = self.Get()))
          if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) StrengthenError(error);
      });
}

// Clears the cooldown but does not buy: the answer sets the window up from the cached entry, and
// the player has to press again.
void StrengthenComponent::ClearShopCooldown() {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender || !_shopCard) return;
  auto request = std::make_shared<Protocol::ShopClearStrengthenCD>();
  request->Card = _shopCard->Card;
  const auto self = GetRefAs<StrengthenComponent>();
  // Copied now, because _shopCard may be replaced or dropped before the answer comes.
  const std::string key = _shopCard->Card.value_or(std::string());
  sender->SendShopClearStrengthenCD(request, kStrengthenMethod, kStrengthenChannel)
      ->OnResult([self, key](const std::shared_ptr<Protocol::ShopClearStrengthenCDResult>&) {
        auto* me = self.Get();
        if (!me) return;
        if (auto entry = StrengthenEntry(key)) me->SetupGold(entry);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) StrengthenError(error);
      });
}

// The ring counterpart: the answer looks the card up by the key copied here, and the window stays
// as it is if the cache has no such card.
void StrengthenComponent::ClearPetCooldown() {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::PetClearStrengthenCD>();
  request->Pet = _pet;
  const auto self = GetRefAs<StrengthenComponent>();
  const std::string key = _pet;
  sender->SendPetClearStrengthenCD(request, kStrengthenMethod, kStrengthenChannel)
      ->OnResult([self, key](const std::shared_ptr<Vessa::EmptyResult>&) {
        auto* me = self.Get();
        if (!me) return;
        if (auto card = OwnCard(key)) me->SetupRing(card);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) StrengthenError(error);
      });
}

// Floats the success text up from its resting place; a second success restarts the rise from
// there.
void StrengthenComponent::FloatSuccess() {
  auto* tips = Tips.Get();
  if (!tips) return;
  auto& t = tips->GetTransform();
  // Remembered on the first call alone. Reading it each time would take a half-risen label as the
  // resting place: from 0, a label caught at 12 would end at 32 and not at 20.
  if (!_pos) _pos = t.LocalPosition();
  // The running move must stop before the position is reset, or it would carry the label on from
  // its old path.
  GetWorld().Tweens().Kill(&t);
  t.SetLocalPosition(*_pos);
  tips->SetText(Client::StringHelper::StringColor(_color, Client::TextHelper::GetPetName(_pet)) +
                Client::ClientText::StrengthenSuccess());
  // The tween may end after the label is gone, so its callback holds a handle to the text.
  const auto label = tips->GetRefAs<Engine::Text>();
  Engine::Tweens::MoveLocalY(t, _pos->y + TipsRise, TipsSeconds)->OnComplete([label] {
    if (auto* l = label.Get()) l->SetText(std::string());
  });
}

}  // namespace Vavovi
