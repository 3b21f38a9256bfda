/*
 * Shows the player's gold and diamonds with their shop buttons, runs the vitality countdown, and
 * stacks spans in a column. On a clock tick the header's mediator works out the recovery progress
 * and publishes it through Zozad; the vitality view listens there, so the two never hold each
 * other. Once a period has run out, the mediator sends a recover request through ChannelTwoWrites,
 * and a successful answer stores the new recover time in the shared client cache, where the next
 * check reads it. A watched advert is a second, separate way to vitality. Callbacks that need a
 * view or mediator look it up again when they run, because it may be gone by then.
 */
#include "client/ui/pages/header.h"

#include <exception>
#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/purchase.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/season_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
namespace Model = Vavovi::Model;

// May be null, and Data() may be null as well, so callers test both before reading the player's
// values.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> HeaderCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// Answers false until the player's data is in the cache, which keeps the shop buttons hidden and
// their clicks idle until then.
bool ShopCardOpen() {
  auto cache = HeaderCache();
  return cache && cache->Data() && cache->IsGameSystemOpened(Model::GameSystemEnum::ShopCard);
}

// Null when there is no shop configuration or it has no primary gold product. UpdateDisplay and
// OnGoldClick both branch on that null.
std::shared_ptr<Model::InAppPurchaseInfo> PrimaryGold() {
  auto shop = Model::ShopConfig::Default();
  return shop ? shop->GetPrimaryProduct(Model::CurrencyTypes::Gold) : nullptr;
}

constexpr auto kDefaultDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;

}  // namespace

// The share of the current recovery period that has passed, with rest and period in seconds. With
// a period of 300 and 75 seconds left it gives 1 - 75/300 = 0.75. Full vitality gives 1 whatever
// the rest is. The result is not clamped: a rest below zero gives a value above 1.
float VitalityProgress(std::int32_t vitality, std::int32_t max, Vessa::TimeSpan rest, std::int32_t period) {
  if (vitality >= max) return 1.0f;
  if (period <= 0) return 1.0f;  // a zero period would divide by zero; nothing is left to wait for
  return 1.0f - static_cast<float>(rest.TotalSeconds()) / static_cast<float>(period);
}

// ---- Gui_HeaderBehavior -------------------------------------------------------

const Engine::FieldTable& Gui_HeaderBehavior::Fields() {
  using C = Gui_HeaderBehavior;
  // Built once, on the first call, and shared by all headers: it holds pointers to members, not
  // values of one header.
  static const Engine::FieldTable table({
      Engine::Field("GoldBtn", &C::GoldBtn),
      Engine::Field("DiamondBtn", &C::DiamondBtn),
      Engine::Field("SettingBtn", &C::SettingBtn),
      Engine::Field("GoldBar", &C::GoldBar),
      Engine::Field("DiamondText", &C::DiamondText),
  });
  return table;
}

void Gui_HeaderBehavior::OnStart() { ViewBehaviourOf::OnStart(); }

void Gui_HeaderBehavior::UpdateDisplayOnStart() {
  // The base start has started the mediators; the buttons come next, then
  // the first display.
  const Engine::Ref<Gui_HeaderBehavior> self = GetRefAs<Gui_HeaderBehavior>();
  auto subscribe = [&](const Engine::Ref<Engine::Button>& button, void (Gui_HeaderBehavior::*click)()) {
    // The button's listener holds the header by handle, so a button that
    // outlives it reaches nothing.
    if (auto* b = button.Get())
      b->OnClick.Add([self, click] {
        if (auto* me = self.Get()) (me->*click)();
      });
  };
  subscribe(SettingBtn, &Gui_HeaderBehavior::OnSettingClick);
  subscribe(GoldBtn, &Gui_HeaderBehavior::OnGoldClick);
  subscribe(DiamondBtn, &Gui_HeaderBehavior::OnDiamondClick);
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_HeaderBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  // The gold button is settled in three steps, and the last one that applies wins. The diamond
  // button follows this first rule alone.
  const bool shopOpen = ShopCardOpen();
  const auto social = Model::SocialConfig::Default();
  const bool currencyShop = social && social->ShopCurrencyEnabled();
  if (auto* b = GoldBtn.Get()) b->GetSceneObject().SetActive(shopOpen && currencyShop);
  if (auto* b = DiamondBtn.Get()) b->GetSceneObject().SetActive(shopOpen && currencyShop);
  // Without a primary gold product the button is hidden even if the currency shop is enabled.
  if (!PrimaryGold())
    if (auto* b = GoldBtn.Get()) b->GetSceneObject().SetActive(false);
  // Must come after the product check, since it overrides it. With the shop card open, the
  // currency shop disabled and AdsShopCurrency set, gold is shown while diamond stays hidden.
  if (social && social->AdsShopCurrency && shopOpen)
    if (auto* b = GoldBtn.Get()) b->GetSceneObject().SetActive(true);
  UpdateGold();
  UpdateDiamond();
  // The vitality view is not reached from here directly; this event makes it rewrite its text from
  // the cache.
  Zozad::Get().UpdateVitality.Invoke();
}

// The bar shows gold against the cache's limit while the text shows the plain amount: 250 of 1000
// gives 0.25 and "250". Gold above the limit is passed on as a ratio above 1.
void Gui_HeaderBehavior::UpdateGold() {
  const auto& data = DisplayedData();
  auto* bar = GoldBar.Get();
  if (!data || !bar) return;
  auto cache = HeaderCache();
  const std::int32_t max = cache ? cache->GetMaxGold() : 0;
  // A limit of 0 (no configuration) shows a full bar rather than a
  // division by zero.
  bar->UpdateProgress(max > 0 ? static_cast<float>(data->Gold) / static_cast<float>(max) : 1.0f, false);
  bar->SetText(std::to_string(data->Gold));
}

void Gui_HeaderBehavior::UpdateDiamond() {
  const auto& data = DisplayedData();
  if (auto* digits = DiamondText.Get(); digits && data) digits->UpdateText(std::to_string(data->Diamond));
}

void Gui_HeaderBehavior::OnSettingClick() {
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::SettingVo::Empty());
}

// A primary product starts its purchase at once; the gold shop page is opened only when there is
// no such product or the shop card is closed, and then only if the currency shop is enabled.
void Gui_HeaderBehavior::OnGoldClick() {
  const auto product = PrimaryGold();
  if (product && ShopCardOpen()) {
    if (auto purchase = Vessa::Rez::RezMapper::Global()->Get<Vessa::Purchasing::IPurchase>())
      purchase->BuyProductID(product->ProductId.value_or(""));
    // Returns even when no purchase service is registered, so this branch never falls through to
    // the shop page.
    return;
  }
  const auto social = Model::SocialConfig::Default();
  if (social && social->ShopCurrencyEnabled()) Zozad::Get().GuiNavigateToGoldShop.Invoke();
}

void Gui_HeaderBehavior::OnDiamondClick() {
  if (ShopCardOpen()) Zozad::Get().GuiNavigateToDiamondShop.Invoke();
}

// ---- Gui_HeaderMediator -------------------------------------------------------

const Vessa::Type& Gui_HeaderMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_HeaderMediator", Vessa::TypeKind::Class,
                                                  &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

void Gui_HeaderMediator::OnInitialize() {
  // shared_from_this needs the mediator to be owned by a shared_ptr already, so this cannot move
  // into a constructor. The weak pointer keeps the tick from prolonging the mediator's life.
  std::weak_ptr<Gui_HeaderMediator> weak = std::static_pointer_cast<Gui_HeaderMediator>(shared_from_this());
  auto tick = [weak] {
    if (auto me = weak.lock()) me->SecondAction();
  };
  // The vitality's countdown is drawn on the header.
  if (const auto& header = Target()) header->AddClockLoop(tick);
  Listeners() += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(tick));
}

// Ticks can arrive before the player's data is loaded; they are dropped here.
void Gui_HeaderMediator::SecondAction() {
  auto cache = HeaderCache();
  if (cache && cache->Data()) OnCheckVitality();
}

// Publishes the progress first and asks for recovery afterwards, so the bar is refreshed even on
// the tick that sends the request. Nothing happens until the cache, its data, the server time and
// the header are all present.
void Gui_HeaderMediator::OnCheckVitality() {
  auto cache = HeaderCache();
  const auto& header = Target();
  if (!cache || !cache->Data() || !header || !cache->ServerTime()) return;
  const auto config = Model::PlayerConfig::Default();
  const auto game = Model::DudodGameConfig::Default();
  const float seconds = config ? static_cast<float>(config->VitalityRecoverTime) : 0.0f;
  // The configured recover time passes through the game configuration's GetTimeSpan when there is
  // one, and is used as plain seconds otherwise. Without a player configuration it starts from 0,
  // and a period of 0 makes VitalityProgress return 1.
  const auto period = static_cast<std::int32_t>(game ? game->GetTimeSpan(seconds) : seconds);
  const std::int32_t max = cache->GetMaxVitality();
  const Vessa::TimeSpan rest = cache->ServerTime()->GetRestTimeSpan(cache->Data()->LastVitalityRecoverTime, period);
  const auto& shown = header->DisplayedData();
  // The header's displayed data comes first and the cache is the fallback, so the progress agrees
  // with what the header was given.
  const std::int32_t vitality = shown ? shown->Vitality : cache->Data()->Vitality;
  Zozad::Get().UpdateVitalityRecoverProgress.Invoke(VitalityProgress(vitality, max, rest, period));
  // Both conditions are needed: a negative rest means the period is over, but at full vitality
  // there is nothing to ask for, however old the last recover time is.
  if (rest.Ticks < 0 && vitality < max) OnVitalityRecover();
}

void Gui_HeaderMediator::OnVitalityRecover() {
  auto& writes = ChannelTwoWrites::Global();
  // One request at a time: the next tick asks again only once this one
  // was answered, so channel 2 never refuses a second send.
  if (writes.IsPending("VitalityRecover")) {
    // Ticks keep coming while a request is pending, so the notice is logged once per wait; the
    // flag is cleared when the next request goes out.
    if (!refusalLogged_) Vessa::Logs::LogInfo(Vessa::Boxed(std::string("VitalityRecover : waiting for the answer")));
    refusalLogged_ = true;
    return;
  }
  refusalLogged_ = false;
  // The lambda must call done on each way out: no sender, an answer, an error or an exception. A
  // path that skipped it would leave the name pending and hold back later recoveries.
  writes.Send("VitalityRecover", [](Vessa::Callback<void()> done) {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) {
      done();
      return;
    }
    try {
      sender->SendVitalityRecover(std::make_shared<Vavovi::Protocol::VitalityRecover>(), kDefaultDelivery,
                                  ChannelTwoWrites::Channel)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::VitalityRecoverResult>&)>(
              [done](const std::shared_ptr<Vavovi::Protocol::VitalityRecoverResult>& result) {
                done();
                // The cache's record, not a view's: the answer may come
                // after the scene is gone.
                auto cache = HeaderCache();
                if (result && result->Success && cache && cache->Data()) {
                  // OnCheckVitality measures the next period from this time. An unsuccessful
                  // answer leaves it untouched, so a later tick can ask again.
                  cache->Data()->LastVitalityRecoverTime = result->RecoverTime;
                  Zozad::Get().UpdateVitality.Invoke();
                }
              }))
          .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>& error) {
            done();
            Vessa::Logs::LogError(Vessa::Boxed("VitalityRecover : " + (error ? error->StatusCode.value_or("") : "")));
          }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("VitalityRecover : ") + e.what()));
      done();
    }
  });
}

// ---- Gui_VitalityBehavior ------------------------------------------------------

const Engine::FieldTable& Gui_VitalityBehavior::Fields() {
  using C = Gui_VitalityBehavior;
  static const Engine::FieldTable table({
      Engine::Field("Progress", &C::Progress),
      Engine::Field("RecoverButton", &C::RecoverButton),
  });
  return table;
}

// Subscribes to the two Zozad events that drive this view. The handlers capture a handle, not
// this, so an event raised after the view is gone does nothing.
void Gui_VitalityBehavior::OnStart() {
  if (auto* bar = Progress.Get()) bar->DisableLightOnFull = true;
  const Engine::Ref<Gui_VitalityBehavior> self = GetRefAs<Gui_VitalityBehavior>();
  auto& z = Zozad::Get();
  Listeners += z.UpdateVitalityRecoverProgress.AddActionListener(Vessa::Callback<void(const float&)>([self](const float& v) {
    auto* me = self.Get();
    if (!me) return;
    if (auto* bar = me->Progress.Get()) bar->UpdateProgress(v, false);
    // The text is renewed with each progress update too, so the numbers keep up with the bar.
    me->UpdateVitality();
  }));
  Listeners += z.UpdateVitality.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateVitality();
  }));
  if (auto* b = RecoverButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->AdsVitalityRecover();
    });
  // Without an adverts configuration the button keeps the state the scene gave it; a click then
  // ends at the checks in AdsVitalityRecover.
  if (auto ads = Model::AdsConfig::Default(); ads)
    if (auto* b = RecoverButton.Get())
      b->GetSceneObject().SetActive(Vavovi::OpSettings::AdsEnabled() && ads->VitalityRecoverEnabled);
  // The base start (its mediators: none are registered for this view).
  ViewBehaviour::OnStart();
}

// Writes current and maximum vitality from the cache, such as "12/30". Missing player data counts
// as 0, and without a cache the text is "0/0".
void Gui_VitalityBehavior::UpdateVitality() {
  auto* bar = Progress.Get();
  if (!bar) return;
  auto cache = HeaderCache();
  const std::int32_t vitality = cache && cache->Data() ? cache->Data()->Vitality : 0;
  const std::int32_t max = cache ? cache->GetMaxVitality() : 0;
  bar->SetText(Vessa::Format("{0}/{1}", {vitality, max}));
}

// Passes its checks in order: adverts enabled, this reward enabled, vitality below the maximum,
// views left today. Only then is the player asked, and the request to the server waits until the
// advert has been watched to its end.
void Gui_VitalityBehavior::AdsVitalityRecover() {
  Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Handle ads vitality recover")));
  if (!Vavovi::OpSettings::AdsEnabled()) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Ads disabled.")));
    return;
  }
  const auto ads = Model::AdsConfig::Default();
  if (!ads || !ads->VitalityRecoverEnabled) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Ads vitality recover disabled.")));
    return;
  }
  auto cache = HeaderCache();
  // The advert's vitality stops at the maximum: at or above it the advert
  // would give nothing and spend one of the day's adverts, so the player
  // is told the vitality is full instead of being asked.
  if (cache && cache->Data() && cache->Data()->Vitality >= cache->GetMaxVitality()) {
    auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
    vo->Message = Vavovi::Client::ClientText::TextOf(VitalityFullKey);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  if (cache && cache->CanViewAds()) {
    // Loading starts before the question is shown, so the advert can load while the player
    // decides. ShowRewardAd below must use the same placement name.
    Vessa::Ads::AdsManager::LoadRewardAd("ViewAdVitalityRecover", Vessa::Ads::LoadCallback([] {}));
    auto vo = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
    // Clamped so that the question never shows a negative number of remaining views.
    const std::int32_t rest = std::max(0, cache->RestAdViewTimes());
    vo->Message = Vessa::Format(Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_AskAdVitalityRecover),
                                {rest, ads->VitalityRecoverCount});
    const Engine::Ref<Gui_VitalityBehavior> self = GetRefAs<Gui_VitalityBehavior>();
    vo->OnYes = Vavovi::ClientModel::ViewCallback([self] {
      Vessa::Ads::AdsManager::ShowRewardAd("ViewAdVitalityRecover", nullptr,
                                           Vessa::Ads::ShowCallback([self](Vessa::AdState state) {
                                             // Any state other than AdComplete ends here without a
                                             // request, so an advert that was not completed earns
                                             // nothing.
                                             if (state != Vessa::AdState::AdComplete) return;
                                             if (auto* me = self.Get()) me->AdRecoverFinish();
                                           }));
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  // Reached when the cache allows no more views or there is no cache. The error is made locally
  // but goes through the same mapper as server errors.
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string("max ads view times reach.")));
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = "MaxAdsViewTimesReach";
  Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// Asks the server for the advert's reward. The handlers capture nothing, so the answer can still
// be shown after this view is gone. The amount in the message comes from the local configuration,
// with 0 if that is missing, not from the answer.
void Gui_VitalityBehavior::AdRecoverFinish() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  try {
    sender->SendAdsRecoverVitality(std::make_shared<Vavovi::Protocol::AdsRecoverVitality>(), kDefaultDelivery, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::AdsRecoverVitalityResult>&)>([](const auto&) {
          auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
          const auto ads = Model::AdsConfig::Default();
          vo->Message = Vessa::Format(
              Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_Dialog_AdVitalityRecover),
              {ads ? ads->VitalityRecoverCount : 0});
          Vessa::Rez::RezMapper::Global()->Handle(vo);
        }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("AdsRecoverVitality : ") + e.what()));
  }
}

// ---- span layout ---------------------------------------------------------------

const Engine::FieldTable& Gui_SpanBehavior::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Width", &Gui_SpanBehavior::Width),
      Engine::Field("Height", &Gui_SpanBehavior::Height),
  });
  return table;
}

const Engine::FieldTable& Gui_SpanVerticleLayoutBehavior::Fields() {
  using C = Gui_SpanVerticleLayoutBehavior;
  static const Engine::FieldTable table({
      Engine::Field("YBegin", &C::YBegin),
      Engine::Field("Padding", &C::Padding),
      Engine::Field("Spans", &C::Spans).Required(),
  });
  return table;
}

// Stacks the spans downwards from YBegin in list order. With YBegin 10, Padding 5 and heights 40
// and 60, BeginY becomes 10 and 55, and the local y positions -10 and -55. Activity is not
// checked, so a hidden span still takes its place.
void Gui_SpanVerticleLayoutBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  float y = static_cast<float>(YBegin);
  for (const auto& ref : Spans) {
    auto* span = ref.Get();
    // An empty reference takes neither height nor padding, so the next span moves up into its
    // place.
    if (!span) continue;
    span->BeginY = y;
    auto& t = span->GetTransform();
    // y grows downwards in this layout but upwards in the transform, hence the minus sign. x is
    // kept and z is reset to 0.
    t.SetLocalPosition({t.LocalPosition().x, -y, 0});
    y += span->Height + static_cast<float>(Padding);
  }
}

}  // namespace VavoviScripts::GuiComponent
