/*
 * Connects button presses on stoves, hotpot slots and hotpot tiles to server requests, dialogs and
 * reward windows. A press runs a mediator method, which checks the cached save and configuration,
 * may ask the player through a dialog handed to the mapper, and then sends a request on one shared
 * channel. The tile mediator calls actions stored on its tile, while the stove mediator fills the
 * matching actions on its stove. Callbacks reach a mediator through a weak pointer, or carry just
 * the slot index when they need nothing else. RegisterHotpotMediators fills in function pointers,
 * so the mappings take effect when those are called.
 */
#include "client/ui/pages/hotpot_mediators.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/navi_bar.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/ads.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/disposable_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
#include "model/core/model_status_codes.h"
#include "model/pets/hotpot_info.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/season_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
namespace Protocol = Vavovi::Protocol;
using Vavovi::Zozad;
using Vavovi::Client::ClientText;
using Vavovi::ClientModel::OkDialogVo;
using Vavovi::ClientModel::YesNoDialogVo;

// These two values go with every request sent here. As the channel is shared, a request made while
// another is still unanswered is refused: a reward request blocks a purchase just as it blocks a
// second reward request.
constexpr auto kHotpotDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kHotpotChannel = 1;
// Names the advert both when it is loaded and when it is shown; the two calls must use the same
// id, or the preloaded advert is not the one shown.
constexpr const char* kCookingSpeedUpAd = "ViewAdCookingSpeedUp";

// Returns an owning pointer, so a caller that keeps it in a local holds the cache for the rest of
// the method. Callers test it for null, and where they need the save they test Data() as well.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> MediatorCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// A null error is dropped here, so callers can pass on what they receive without testing it.
void ToMapper(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}
// The handler captures nothing, so it still works when the mediator that sent the request has
// gone: errors are reported even then, unlike results.
Vessa::Networking::ErrorHandler ErrorsToMapper() {
  return Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) { ToMapper(error); });
}

// The mapper picks the receiver by the type of the object, so a handler for OkDialogVo must be
// registered for the message to appear.
void OkMessage(std::string message) {
  auto vo = std::make_shared<OkDialogVo>();
  vo->Message = std::move(message);
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Shared refusal of both BuySlot methods, given before any price is asked.
void NotEnoughLevel() {
  OkMessage(Model::VavoviStatusCodeText::GetText(Model::VavoviStatusCode::NotEnoughCharacterLevel));
}

// Sends through the sender the client holds; a refusal of the sender
// itself (busy channel, closed connection) goes to the mapper as an error.
template <class F>
void SendHotpotRequest(const char* what, F&& send) {
  // Without a sender the request is dropped silently: neither the result nor the error callback
  // will run.
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  try {
    // The callable runs before this function returns, which is why callers may capture their
    // locals by reference. The callbacks they attach inside it run later and must capture by
    // value.
    send(*sender);
  } catch (const std::exception& e) {
    // A throw ends here instead of leaving the click handler. The log line starts with the
    // request's name, as in "GetCookingReward : " followed by the exception's text.
    Vessa::Logs::LogError(Vessa::Boxed(std::string(what) + " : " + e.what()));
  }
}

// Clicks of a button or a toggle for as long as the returned handle is
// kept; the widget may outlive its listener.
std::shared_ptr<Vessa::IDisposable> OnHotpotClick(const Engine::Ref<Engine::Button>& button, std::function<void()> press) {
  // A missing button gives a null handle; callers test for it before adding it to their listeners.
  auto* b = button.Get();
  if (!b) return nullptr;
  const auto id = b->OnClick.Add([press = std::move(press)] { press(); });
  // The handle keeps the reference and the listener's id, not the raw pointer, and looks the
  // button up again on disposal. If the button was destroyed first, there is nothing to remove.
  return std::make_shared<Vessa::Rez::DisposableAction>([button, id] {
    if (auto* still = button.Get()) still->OnClick.Remove(id);
  });
}
// Works as OnHotpotClick does, but for a change of the toggle. The new value is not passed on, so
// the listener has to read the state from its view.
std::shared_ptr<Vessa::IDisposable> OnHotpotToggle(const Engine::Ref<Engine::Toggle>& toggle, std::function<void()> change) {
  auto* t = toggle.Get();
  if (!t) return nullptr;
  const auto id = t->OnValueChanged.Add([change = std::move(change)](bool) { change(); });
  return std::make_shared<Vessa::Rez::DisposableAction>([toggle, id] {
    if (auto* still = toggle.Get()) still->OnValueChanged.Remove(id);
  });
}

// Turns a member function without arguments into a callable that a view can store. It holds the
// mediator weakly, so a view and its mediator do not keep each other alive. The view is tested
// too, because a mediator may outlive its Target().
template <class M, class F>
std::function<void()> WeakCall(const std::shared_ptr<M>& self, F member) {
  std::weak_ptr<M> weak = self;
  return [weak, member] {
    if (auto me = weak.lock(); me && me->Target()) ((*me).*member)();
  };
}

// Pays `price` gold, or diamonds for a shortfall, then sends through
// `open` with whether diamonds pay; Cancel sends nothing.
void PayThenOpen(std::int32_t price, std::function<void(bool)> open) {
  // Without an economy service the purchase ends here, with no question and no request.
  auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  if (!economy) return;
  economy->TestGoldOrDiamond(
      price, Vavovi::Game::IEconomyService::ResultCallback([open = std::move(open)](Vavovi::Game::ConsumeState state) {
        // Enough sends open(false) and UseDiamond sends open(true). Any other state, such as
        // Cancel, matches neither branch and drops the purchase.
        if (state == Vavovi::Game::ConsumeState::UseDiamond) open(true);
        else if (state == Vavovi::Game::ConsumeState::Enough) open(false);
      }),
      true);
}

}  // namespace

// ---- Gui_Slot_CookingMediator -------------------------------------------------------

const Vessa::Type& Gui_Slot_CookingMediator::StaticType() {
  // Built once, on first use. It names RezMapperObject as its base type rather than the
  // RezMediator template the class derives from.
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_Slot_CookingMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

// Needs the mediator to be owned by a shared_ptr already, so it cannot be called from a
// constructor. Callbacks that wait for an answer, a dialog or an advert capture this.
std::weak_ptr<Gui_Slot_CookingMediator> Gui_Slot_CookingMediator::Weak() {
  return std::static_pointer_cast<Gui_Slot_CookingMediator>(shared_from_this());
}

// Wires the stove once its view is known. Three actions are stored on the view for others to call,
// and two buttons are listened to directly.
void Gui_Slot_CookingMediator::OnInitialize() {
  const auto& slot = Target();
  if (!slot) return;
  // The chest button starts hidden, and this mediator does not show it again; that is left to the
  // view's own display.
  if (auto* b = slot->ChestBtn.Get()) b->GetSceneObject().SetActive(false);
  auto self = std::static_pointer_cast<Gui_Slot_CookingMediator>(shared_from_this());
  slot->DiamondOpenAction = WeakCall(self, &Gui_Slot_CookingMediator::DiamondOpen);
  slot->AdSpeedUpAction = WeakCall(self, &Gui_Slot_CookingMediator::AdSpeedUp);
  slot->PressOpenHotpotAction = WeakCall(self, &Gui_Slot_CookingMediator::OnHandleHotpotByDiamond);
  // Listeners() keeps the handles, so the subscriptions last as long as that collection does. A
  // handle is null when the template lacks the button, and is then skipped.
  if (auto h = OnHotpotClick(slot->ChestBtn, WeakCall(self, &Gui_Slot_CookingMediator::HandleButtonClick))) Listeners() += h;
  if (auto h = OnHotpotClick(slot->AddBtn, WeakCall(self, &Gui_Slot_CookingMediator::BuySlot))) Listeners() += h;
}

// Empties the stored actions so that a caller which tests them before use finds none. The button
// listeners are not touched here, since their handles sit in Listeners().
void Gui_Slot_CookingMediator::OnDispose() {
  if (const auto& slot = Target()) {
    slot->DiamondOpenAction = nullptr;
    slot->AdSpeedUpAction = nullptr;
    slot->PressOpenHotpotAction = nullptr;
  }
}

// Walks from view to record to hotpot configuration, any of which may be null, and maps the rarity
// to a chest. In the tests Normal gives Quality2 and Legend gives Quality5, while a key without
// configuration gives Quality1.
Model::ChestQuality Gui_Slot_CookingMediator::CurrentQuality() const {
  const auto& slot = Target();
  const auto& record = slot ? slot->DisplayedData() : nullptr;
  const auto info = record ? record->GetHotpotObject() : nullptr;
  // A hotpot without configuration has no rarity: the plainest chest.
  return Vavovi::Client::CardHelper::GetRareChestQuality(info ? info->Rare : static_cast<Model::RareValue>(-1));
}

// A cooked stove is collected and the method ends. A stove with a hotpot still cooking toggles its
// menu. What remains, such as an empty or lost stove, just raises the scroll to the hotpots.
void Gui_Slot_CookingMediator::HandleButtonClick() {
  const auto& slot = Target();
  if (!slot) return;
  if (slot->CanOpenHotpot()) {
    auto cache = MediatorCache();
    // Both events go out before the request, ChestHotpot first and then HotpotReady, so a tutorial
    // waiting for them has moved on before the reward arrives.
    if (cache && cache->Data() && cache->HasTutorialLevel()) {
      auto& z = Zozad::Get();
      z.DoControllerEvent.Invoke(Vessa::NullableString(std::string(Vavovi::Functions::GuiTypes::ChestHotpot)));
      z.DoControllerEvent.Invoke(Vessa::NullableString(std::string(Vavovi::Functions::GuiTypes::HotpotReady)));
    }
    SendGetCookingReward(false);
    return;
  }
  if (slot->HotpotState() == Model::HotpotSlotStates::HasHotpot) {
    if (auto* tile = slot->HotpotItem()) {
      // Closing an open menu returns at once. Opening one falls through to the scroll below, so
      // the two halves of the toggle differ on purpose: a closing tap must not move the page.
      if (tile->IsMenuShowing()) {
        tile->SetMenuShow(false);
        return;
      }
      tile->SetMenuShow(true);
    }
  }
  Zozad::Get().GuiTweenToHotpot.Invoke();
}

// Common end of each way to collect: false for a hotpot that is already cooked, true when diamonds
// finish it. The server gets just the index and this flag; no price is sent.
void Gui_Slot_CookingMediator::SendGetCookingReward(bool consumeDiamond) {
  const auto& slot = Target();
  if (!slot) return;
  // Taken before sending, because a push may change the stove's record while the answer is on its
  // way. The window should match the hotpot that was asked for.
  const Model::ChestQuality quality = CurrentQuality();
  auto request = std::make_shared<Protocol::GetCookingReward>();
  request->Index = slot->Index;
  request->ConsumeDiamond = consumeDiamond;
  auto weak = Weak();
  SendHotpotRequest("GetCookingReward", [&](Protocol::ProtocolSender& sender) {
    sender.SendGetCookingReward(request, kHotpotDelivery, kHotpotChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GetCookingRewardResult>&)>(
            [weak, quality](const std::shared_ptr<Protocol::GetCookingRewardResult>& result) {
              auto me = weak.lock();
              // With the stove gone, or with an empty result, no window is shown and nothing is
              // redrawn.
              if (!me || !me->Target() || !result) return;
              me->ShowReward(result->Rewards, quality);
            }))
        .OnError(ErrorsToMapper());
  });
}

// Hands the reward window to the mapper, then redraws the stove at once, without waiting for the
// window to close.
void Gui_Slot_CookingMediator::ShowReward(const std::shared_ptr<Model::RewardInfo>& rewards, Model::ChestQuality quality) {
  const auto& slot = Target();
  if (!slot) return;
  auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
  vo->Reward = rewards;
  vo->Quality = quality;
  // The window may close after the stove is gone: the fly then has no
  // source and is left out, the scroll still runs.
  const Engine::Ref<Engine::Image> source = slot->Backgroud;
  // Captures the rewards and a reference to the image, not the mediator, so closing the window
  // still works after the stove was destroyed.
  vo->CallBack = Vavovi::ClientModel::ViewCallback([rewards, source] {
    Zozad::Get().GuiCheckTweenToHotpot.Invoke();
    auto* from = source.Get();
    auto fly = Vessa::Rez::RezBehaviour::Get<Vavovi::CurrencyFlyEffectComponent>();
    // The flight needs both the effect component and a living source image; with either missing it
    // is skipped.
    if (fly && from) fly->StartRewardFly(rewards.get(), &from->GetSceneObject(), 0);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  // Draws the record the stove already shows, so changes made to that record since the last
  // drawing become visible.
  slot->PerformDisplay(slot->DisplayedData());
}

// The level is tested first and the price asked afterwards, so a stove out of reach costs the
// player no question. The index is copied into the callbacks, which therefore need neither the
// view nor the mediator.
void Gui_Slot_CookingMediator::BuySlot() {
  const auto& slot = Target();
  auto cache = MediatorCache();
  if (!slot || !cache || !cache->Data()) return;
  const std::int32_t index = slot->Index;
  if (!cache->CanCookingSlotOpen(index)) {
    NotEnoughLevel();
    return;
  }
  // With the tests' price curve 0, 150, 900, 1000, index 1 asks for 150. The callback may run long
  // after this method returned, so it builds its request from captured values.
  PayThenOpen(cache->GetCookingSlotOpenPrice(index), [index](bool diamonds) {
    auto request = std::make_shared<Protocol::OpenCookingSlot>();
    request->Index = index;
    request->ConsumeDiamond = diamonds;
    SendHotpotRequest("OpenCookingSlot", [&](Protocol::ProtocolSender& sender) {
      // No result callback: the new stove appears with the server's push, and just a failure needs
      // telling.
      sender.SendOpenCookingSlot(request, kHotpotDelivery, kHotpotChannel)->OnError(ErrorsToMapper());
    });
  });
}

// Finishes a cooking hotpot for diamonds after a question. The price is worked out from the
// remaining time on the server's clock: 120 seconds at 60 seconds a diamond asks for 2.
void Gui_Slot_CookingMediator::DiamondOpen() {
  const auto& slot = Target();
  const auto& record = slot ? slot->DisplayedData() : nullptr;
  auto cache = MediatorCache();
  const auto shop = Model::ShopConfig::Default();
  // A missing record, cache, server time or shop configuration ends the method before the time is
  // read, since the price needs each of them.
  if (!record || !cache || !cache->ServerTime() || !shop) return;
  // The price is fixed now and not refreshed while the question is open.
  const std::int32_t diamonds = Model::ConvertDiamondFromRestTime(*record, *shop, cache->ServerTime()->RemoteNow());
  // Cooked by now (the menu stayed open past the finish): nothing is paid,
  // so nothing is asked; the hotpot is collected as a cooked one is.
  if (diamonds <= 0) {
    SendGetCookingReward(false);
    return;
  }
  auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  // Checked before asking, so the player is not asked about a price the save cannot cover.
  if (economy && economy->CanUseDiamond(diamonds)) {
    auto vo = std::make_shared<YesNoDialogVo>();
    vo->Message = Vessa::Format(ClientText::AskOpenCookingByDiamond(),
                                {Vavovi::Client::StringHelper::StringDiamond(std::to_string(diamonds))});
    auto weak = Weak();
    // A yes sends the request whatever time has passed since the question. If the stove has gone
    // meanwhile, nothing is sent.
    vo->OnYes = Vavovi::ClientModel::ViewCallback([weak] {
      if (auto me = weak.lock(); me && me->Target()) me->OnHandleHotpotByDiamond();
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  OkMessage(ClientText::NotEnoughDiamond());
}

// Reached from the yes of the question and directly through PressOpenHotpotAction. It neither asks
// nor checks the diamonds, so a refusal has to come back as an error.
void Gui_Slot_CookingMediator::OnHandleHotpotByDiamond() { SendGetCookingReward(true); }

// The checks run in a fixed order: adverts off returns silently, an already cooked hotpot is
// collected, a free view leads to the question, and a used-up daily limit is reported as an error.
void Gui_Slot_CookingMediator::AdSpeedUp() {
  const auto ads = Model::AdsConfig::Default();
  if (!Vavovi::OpSettings::AdsEnabled() || !ads || !ads->CookingSpeedUpEnabled) return;
  auto cache = MediatorCache();
  // Cooked by now, as for the gems button: an advert would speed up nothing,
  // so the hotpot is collected instead of asking.
  const auto& record = Target() ? Target()->DisplayedData() : nullptr;
  // The stove must hold a hotpot: an empty one may also carry a finish time in the past, and
  // without this test it would be collected. A finish time equal to now counts as cooked.
  if (record && !Vessa::IsNullOrEmpty(record->Hotpot) && cache && cache->ServerTime() &&
      record->FinishTime <= cache->ServerTime()->RemoteNow()) {
    SendGetCookingReward(false);
    return;
  }
  if (cache && cache->CanViewAds()) {
    // Loading starts before the question, so the advert has the player's thinking time to arrive.
    // Nothing waits for the load, hence the empty callback.
    Vessa::Ads::AdsManager::LoadRewardAd(kCookingSpeedUpAd, Vessa::Ads::LoadCallback([] {}));
    auto vo = std::make_shared<YesNoDialogVo>();
    // The count is held at zero or above. With 3 views a day, 1 used and 15 minutes configured,
    // the tests' text reads "2 left, 15 min".
    vo->Message = Vessa::Format(ClientText::AskAdCookingSpeedUp(),
                                {std::max(0, cache->RestAdViewTimes()), ads->CookingSpeedUpM});
    auto weak = Weak();
    vo->OnYes = Vavovi::ClientModel::ViewCallback([weak] {
      Vessa::Ads::AdsManager::ShowRewardAd(kCookingSpeedUpAd, nullptr, Vessa::Ads::ShowCallback([weak](Vessa::AdState state) {
                                             // Any state but AdComplete ends here, so an advert
                                             // that failed or was not loaded brings no speed-up.
                                             if (state != Vessa::AdState::AdComplete) return;
                                             if (auto me = weak.lock(); me && me->Target()) me->AdSpeedUpFinish();
                                           }));
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  auto error = std::make_shared<Vessa::ErrorResult>();
  // Sent to the mapper as an error with a status code, the same route a server error takes, so one
  // handler can show both.
  error->StatusCode = "MaxAdsViewTimesReach";
  ToMapper(error);
}

// Runs after a completed advert. The index is read now, from the view, not at the time of the
// click.
void Gui_Slot_CookingMediator::AdSpeedUpFinish() {
  const auto& slot = Target();
  if (!slot) return;
  auto request = std::make_shared<Protocol::AdsCookingSpeedUp>();
  request->CookingIndex = slot->Index;
  auto weak = Weak();
  SendHotpotRequest("AdsCookingSpeedUp", [&](Protocol::ProtocolSender& sender) {
    sender.SendAdsCookingSpeedUp(request, kHotpotDelivery, kHotpotChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::AdsCookingSpeedUpResult>&)>(
            [weak](const std::shared_ptr<Protocol::AdsCookingSpeedUpResult>&) {
              auto me = weak.lock();
              if (!me || !me->Target()) return;
              // Redrawn before the message, so the new countdown is already in place behind the
              // dialog.
              me->Target()->PerformDisplay(me->Target()->DisplayedData());
              const auto ads = Model::AdsConfig::Default();
              // The configuration is read again when the answer comes; should it be gone by then,
              // the text says 0 minutes.
              OkMessage(Vessa::Format(ClientText::Dialog_AdCookingSpeedUpOk(), {ads ? ads->CookingSpeedUpM : 0}));
            }))
        .OnError(ErrorsToMapper());
  });
}

// ---- Gui_Slot_HotpotMediator --------------------------------------------------------

const Vessa::Type& Gui_Slot_HotpotMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_Slot_HotpotMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

// One button is all this mediator listens to; the tile lying in the slot has a mediator of its
// own.
void Gui_Slot_HotpotMediator::OnInitialize() {
  const auto& slot = Target();
  if (!slot) return;
  auto self = std::static_pointer_cast<Gui_Slot_HotpotMediator>(shared_from_this());
  if (auto h = OnHotpotClick(slot->AddBtn, WeakCall(self, &Gui_Slot_HotpotMediator::BuySlot))) Listeners() += h;
}

// Follows the same path as buying a stove, with the level test, price and request of the hotpot
// slots instead.
void Gui_Slot_HotpotMediator::BuySlot() {
  const auto& slot = Target();
  auto cache = MediatorCache();
  if (!slot || !cache || !cache->Data()) return;
  const std::int32_t index = slot->Index;
  if (!cache->CanHotpotSlotOpen(index)) {
    NotEnoughLevel();
    return;
  }
  PayThenOpen(cache->GetHotpotSlotOpenPrice(index), [index](bool diamonds) {
    auto request = std::make_shared<Protocol::OpenHotpotSlot>();
    request->Index = index;
    request->ConsumeDiamond = diamonds;
    SendHotpotRequest("OpenHotpotSlot", [&](Protocol::ProtocolSender& sender) {
      sender.SendOpenHotpotSlot(request, kHotpotDelivery, kHotpotChannel)->OnError(ErrorsToMapper());
    });
  });
}

// ---- Gui_Item_HotpotMediator --------------------------------------------------------

const Vessa::Type& Gui_Item_HotpotMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_Item_HotpotMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

void Gui_Item_HotpotMediator::OnInitialize() {
  const auto& tile = Target();
  if (!tile) return;
  auto self = std::static_pointer_cast<Gui_Item_HotpotMediator>(shared_from_this());
  // Pairs each button with its method, so a new button needs one more row. The pointers lead into
  // the tile and are used just within this call.
  const std::pair<const Engine::Ref<Engine::Button>*, void (Gui_Item_HotpotMediator::*)()> clicks[] = {
      {&tile->CookingBtn, &Gui_Item_HotpotMediator::Cook},
      {&tile->ProtectBtn, &Gui_Item_HotpotMediator::Protect},
      {&tile->DiamondOpenBtn, &Gui_Item_HotpotMediator::OpenByDiamond},
      {&tile->SpeedUpBtn, &Gui_Item_HotpotMediator::SpeedUp},
      {&tile->GrabbedBtn, &Gui_Item_HotpotMediator::Grab}};
  for (const auto& [button, action] : clicks)
    if (auto h = OnHotpotClick(*button, WeakCall(self, action))) Listeners() += h;
  if (auto h = OnHotpotToggle(tile->SelectBtn, WeakCall(self, &Gui_Item_HotpotMediator::MenuChanged))) Listeners() += h;
}

// Sends no request itself: it raises GuiCookHotpot with the slot's index and leaves the choice of
// a stove to the listener.
void Gui_Item_HotpotMediator::Cook() {
  if (const auto& tile = Target()) Zozad::Get().GuiCookHotpot.Invoke(tile->Index);
}

void Gui_Item_HotpotMediator::Protect() {
  const auto& tile = Target();
  if (!tile) return;
  auto request = std::make_shared<Protocol::ProtectCookingSlot>();
  request->Index = tile->Index;
  SendHotpotRequest("ProtectCookingSlot", [&](Protocol::ProtocolSender& sender) {
    sender.SendProtectCookingSlot(request, kHotpotDelivery, kHotpotChannel)->OnError(ErrorsToMapper());
  });
}

// The action is supplied from outside the tile; when it is unset the press does nothing.
void Gui_Item_HotpotMediator::OpenByDiamond() {
  const auto& tile = Target();
  if (tile && tile->DiamondOpen) tile->DiamondOpen();
}

void Gui_Item_HotpotMediator::SpeedUp() {
  const auto& tile = Target();
  if (tile && tile->AdSpeedUp) tile->AdSpeedUp();
}

// Runs on each change of the toggle, also when its group switches it off because another tile was
// chosen. The view must update first, since the preview below reads IsMenuShowing().
void Gui_Item_HotpotMediator::MenuChanged() {
  const auto& tile = Target();
  if (!tile) return;
  tile->UpdateMenuShowing();
  // The reward preview shows exactly while the menu is open.
  if (auto* tips = tile->DetailWindow.Get()) tips->SetActive(tile->IsMenuShowing());
}

// Starts the coins at once and sends afterwards, so the effect plays whether or not the server
// accepts.
void Gui_Item_HotpotMediator::Grab() {
  const auto& tile = Target();
  if (!tile) return;
  if (auto fly = Vessa::Rez::RezBehaviour::Get<Vavovi::CurrencyFlyEffectComponent>()) fly->StartGoldCatFly(30, 0);
  auto request = std::make_shared<Protocol::ClearLostHotpot>();
  request->Index = tile->Index;
  // Index alone is ambiguous, as stoves and hotpot slots each count from 0; this flag says which
  // row is meant.
  request->IsCooking = tile->IsCooking;
  // Neither the answer nor an error is shown: the slot's push empties it.
  SendHotpotRequest("ClearLostHotpot", [&](Protocol::ProtocolSender& sender) {
    // The empty handler replaces ErrorsToMapper on purpose, to keep a server error off the screen.
    // A throw while sending is still logged by SendHotpotRequest.
    sender.SendClearLostHotpot(request, kHotpotDelivery, kHotpotChannel)
        ->OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>&) {}));
  });
}

}  // namespace VavoviScripts::GuiComponent

// ---- registration ---------------------------------------------------------------------

namespace Vavovi {

namespace {

using namespace VavoviScripts::GuiComponent;

// Each pair of view and mediator has its own vector, created on the first call and not freed. A
// second call for the same pair would register the mediator again, so the rules should be applied
// once.
template <class View, class Mediator>
void HotpotMediatorFor() {
  // Kept for the process, as the mapping module's rules are.
  static std::vector<std::shared_ptr<Vessa::IDisposable>>* const kept =
      new std::vector<std::shared_ptr<Vessa::IDisposable>>();
  kept->push_back(Vessa::Rez::RezMapper::Global()->ProvideMediator<View, Mediator>());
}
// A plain function per type, so that its address can be stored in the mapping rules.
template <class T>
void HotpotNotProvided() {
  Vessa::Rez::RezMapper::Global()->DoNotProvide<T>();
}

// Null when the main screen or its home page is absent; callers must test for it.
Gui_PageHomeBehavior* ShownHomePage() {
  auto main = Vessa::Rez::RezBehaviour::Get<Gui_MainUIBehavior>();
  return main ? main->HomePage.Get() : nullptr;
}

// Prefers the group on the child named "HotpotToggleGroup" and falls back to one on the home page
// itself. With neither the result is null.
Engine::ToggleGroup* HomeHotpotToggleGroup() {
  auto* home = ShownHomePage();
  if (!home) return nullptr;
  if (auto* holder = home->GetSceneObject().Find("HotpotToggleGroup"))
    if (auto* group = holder->GetComponent<Engine::ToggleGroup>()) return group;
  return home->GetSceneObject().GetComponent<Engine::ToggleGroup>();
}

// Does nothing while the main screen or its bar does not exist.
void RedrawHomeNaviBar() {
  auto main = Vessa::Rez::RezBehaviour::Get<Gui_MainUIBehavior>();
  if (auto* bar = main ? main->NaviBar.Get() : nullptr) bar->UpdateDisplay();
}

}  // namespace

// Stores function pointers and maps nothing by itself. Calling it again stores the same pointers,
// so repeating it changes nothing.
void RegisterHotpotMediators(Engine::ComponentRegistry& registry) {
  static_cast<void>(registry);
  auto& rules = MainScreenMapping();
  rules.CookingSlotNotProvided = &HotpotNotProvided<Gui_Slot_CookingBehavior>;
  rules.HotpotSlotNotProvided = &HotpotNotProvided<Gui_Slot_HotpotBehavior>;
  rules.HotpotItemNotProvided = &HotpotNotProvided<Gui_Item_HotpotBehavior>;
  rules.CookingSlotMediator = &HotpotMediatorFor<Gui_Slot_CookingBehavior, Gui_Slot_CookingMediator>;
  rules.HotpotSlotMediator = &HotpotMediatorFor<Gui_Slot_HotpotBehavior, Gui_Slot_HotpotMediator>;
  rules.HotpotItemMediator = &HotpotMediatorFor<Gui_Item_HotpotBehavior, Gui_Item_HotpotMediator>;
  // These let the items reach the home page and the navigation bar without including the page
  // classes. The functions look the page up on each call, so they follow a rebuilt screen.
  auto& seams = HotpotScreen();
  seams.HotpotToggleGroup = &HomeHotpotToggleGroup;
  seams.RedrawNaviBar = &RedrawHomeNaviBar;
}

}  // namespace Vavovi
