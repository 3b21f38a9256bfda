/*
 * Runs each ad show as a chain of callbacks keyed by the network's unit code. A show resolves its
 * placement id, records a waiting entry with a deadline, starts a load, and shows the ad from the
 * load's callback. The waiting entry is shared by the load callback, the network's load listener
 * and the per-frame update, and whichever acts first sets its Done flag, so the others stand down.
 * From then on results find their way back through the listener stored under the unit code, which
 * must be stored before the ad is shown. A plain load follows the same path without a waiting
 * entry. A separate debug component registers empty platforms in place of a network.
 */
#include "client/entry/glue/dudod_shan_jia_ad.h"

#include <utility>

#include "client/app/ad_id.h"
#include "client/app/client_settings.h"
#include "client/app/network_settings.h"
#include "client/app/zozad.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_network.h"

namespace Vavovi {

namespace {

using Vessa::Logs;
using Vessa::Ads::AdListener;
using Vessa::Ads::AdProperties;
using Vessa::AdState;
using Vessa::Ads::LoadCallback;
using Vessa::Ads::ShowCallback;

// What AdsManager holds: forwards to the component while it lives.
class Forwarder final : public Vessa::RootObject, public Vessa::Ads::IAdsPlatform {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DudodShanJiaAdPlatform", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  explicit Forwarder(Engine::Ref<DudodShanJiaAd> owner) : owner_(std::move(owner)) {}
  void LoadRewardAd(const std::string& adId, LoadCallback callback) override {
    if (auto* o = owner_.Get()) o->LoadRewardAd(adId, std::move(callback));
  }
  void ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callback) override {
    // Returning here keeps the two paths apart: the callback is moved either into the component or
    // into NotLoaded, so it is neither used after a move nor answered twice.
    if (auto* o = owner_.Get()) return o->ShowRewardAd(adId, properties, std::move(callback));
    NotLoaded(std::move(callback));
  }
  void LoadInterstitial(const std::string& adId, LoadCallback callback) override {
    if (auto* o = owner_.Get()) o->LoadInterstitial(adId, std::move(callback));
  }
  void ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callback) override {
    if (auto* o = owner_.Get()) return o->ShowInterstitial(adId, properties, std::move(callback));
    NotLoaded(std::move(callback));
  }
  // Gives the component's name, not Forwarder's, and differs from the name in StaticType, which
  // ends in AdPlatform.
  std::string_view ClassName() const override { return "DudodShanJiaAd"; }

  // Queues the answer instead of calling it inside the show call, so the caller's own code returns
  // first. The lambda holds its own copy of the callback, and an empty callback queues nothing. It
  // is static because the component also uses it for placement ids it cannot resolve.
  static void NotLoaded(ShowCallback callback) {
    if (callback) Vessa::QueuedAction::Do([callback] { callback(AdState::AdNotLoaded); });
  }

private:
  Engine::Ref<DudodShanJiaAd> owner_;
};

// Keeps no state and only logs, so download progress has no effect on an ad's result. Each loaded
// ad gets its own instance.
class AppDownloadListener final : public Sdk::Ads::IAppDownloadListener {
public:
  void OnIdle() override {}
  void OnDownloadActive() override { Logs::LogDebug(std::string("下载中，点击下载区域暂停")); }
  void OnDownloadPaused() override { Logs::LogDebug(std::string("下载暂停，点击下载区域继续")); }
  void OnDownloadFailed() override { Logs::LogError(std::string("下载失败，点击下载区域重新下载")); }
  void OnDownloadFinished() override { Logs::LogDebug(std::string("下载完成，点击下载区域重新下载")); }
  void OnInstalled() override { Logs::LogDebug(std::string("安装完成，点击下载区域打开")); }
};

// Turns the events of one rewarded video into one result. It holds the unit code instead of the
// ad, and looks up both the ad and the caller's listener through the component when an event
// arrives.
class RewardAdInteractionListener final : public Sdk::Ads::IRewardAdInteractionListener {
public:
  RewardAdInteractionListener(Engine::Ref<DudodShanJiaAd> owner, std::string code)
      : owner_(std::move(owner)), code_(std::move(code)) {}
  void OnAdShow() override { Logs::LogDebug(std::string("rewardVideoAd show")); }
  void OnAdVideoBarClick() override { Logs::LogDebug(std::string("rewardVideoAd bar click")); }
  void OnVideoComplete() override {
    Logs::LogDebug(std::string("rewardVideoAd complete"));
    // Only remembered here; the result is reported at close. Complete then close gives the caller
    // OnVideoComplete and adds the stat, while a close with this flag still false removes the ad
    // and adds no stat.
    complete_ = true;
  }
  void OnAdClose() override {
    Logs::LogDebug(std::string("rewardVideoAd close"));
    auto* o = owner_.Get();
    // The component is checked first, so Ended() is marked only when there is a component to act
    // on.
    if (!o || Ended()) return;
    // Keeps this listener alive past the ad's removal below.
    const auto keep = o->GetAdListener(code_);
    // Removing the ad makes the next load of this unit go to the network again; while an entry
    // exists, LoadRewardAdByCode treats the unit as loaded.
    o->DisposeRewardAd(code_);
    if (!complete_ || !keep) return;
    keep->OnVideoComplete();
    DudodShanJiaAd::AddWatchedStat(*keep);
  }
  void OnVideoError() override {
    Logs::LogError(std::string("rewardVideoAd error"));
    auto* o = owner_.Get();
    if (!o || Ended()) return;
    const auto keep = o->GetAdListener(code_);
    o->DisposeRewardAd(code_);
    if (keep) keep->OnVideoError();
  }
  // Logged only. Whether the video counts as watched depends on complete_ at close, not on the
  // values passed here.
  void OnRewardVerify(bool verified, std::int32_t amount, const std::string& name) override {
    Logs::LogDebug("verify:" + std::string(verified ? "True" : "False") + " amount:" + std::to_string(amount) +
                   " name:" + name);
  }

private:
  // A video reports one outcome: events after its close or error (which
  // already removed it) would answer its caller a second time.
  bool Ended() {
    // Test and set: the first call returns false and lets its event through, later calls return
    // true. For an error followed by a close, the error reports and the close stops at its check.
    const bool was = ended_;
    ended_ = true;
    return was;
  }
  Engine::Ref<DudodShanJiaAd> owner_;
  std::string code_;
  bool complete_ = false;
  bool ended_ = false;
};

// Receives the answer to one rewarded load. waiting_ is null for a plain load, in which case
// GiveUp does nothing and a failure is only logged.
class RewardVideoAdListener final : public Sdk::Ads::IRewardVideoAdListener {
public:
  RewardVideoAdListener(Engine::Ref<DudodShanJiaAd> owner, std::string code, LoadCallback callBack,
                        std::shared_ptr<DudodShanJiaAd::WaitingShow> waiting)
      : owner_(std::move(owner)), code_(std::move(code)), callBack_(std::move(callBack)), waiting_(std::move(waiting)) {}
  void OnError(std::int32_t, const std::string& message) override {
    Logs::LogError("RewardVideoAdListener OnError: " + message);
    DudodShanJiaAd::GiveUp(waiting_);
  }
  void OnRewardVideoAdLoad(const std::shared_ptr<Sdk::Ads::RewardVideoAd>& ad) override {
    auto* o = owner_.Get();
    // With no ad the load callback is not run, so a waiting show stays open until OnUpdate finds
    // its deadline passed.
    if (!o || !ad) return;
    // Both listeners and the map entry must be in place before callBack_ runs, because for a show
    // that callback looks the ad up by code and starts it at once.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(owner_, code_));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    o->AddRewardAd(code_, ad);
    if (callBack_) callBack_();
  }

private:
  Engine::Ref<DudodShanJiaAd> owner_;
  std::string code_;
  LoadCallback callBack_;
  std::shared_ptr<DudodShanJiaAd::WaitingShow> waiting_;
};

class ExpressAdInteractionListener final : public Sdk::Ads::IExpressAdInteractionListener {
public:
  ExpressAdInteractionListener(Engine::Ref<DudodShanJiaAd> owner, std::string code)
      : owner_(std::move(owner)), code_(std::move(code)) {}
  void OnAdClicked() override { Logs::LogDebug(std::string("interstital click")); }
  void OnRenderSuccess() override { Logs::LogDebug(std::string("interstital success")); }
  // The listener found here was stored by ShowInterstitial's load callback just before the ad was
  // shown, so the lookup by code finds the caller of that show.
  void OnAdShow() override {
    Logs::LogDebug(std::string("interstital show"));
    auto* o = owner_.Get();
    if (!o) return;
    // Counted as watched once it is on screen.
    if (const auto l = o->GetAdListener(code_)) {
      l->OnVideoComplete();
      DudodShanJiaAd::AddWatchedStat(*l);
    }
  }
  void OnAdDismiss() override {
    Logs::LogDebug(std::string("interstital close"));
    // Only drops the ad, as the caller already had its result in OnAdShow.
    if (auto* o = owner_.Get()) o->DisposeInterstitial(code_);
  }
  void OnRenderFail(const std::string&, std::int32_t) override {
    Logs::LogDebug(std::string("interstital error"));
    auto* o = owner_.Get();
    if (!o) return;
    // Disposal erases the ad but leaves the entry in adListeners_, so the lookup after it can
    // still find the caller to tell about the error.
    o->DisposeInterstitial(code_);
    if (const auto l = o->GetAdListener(code_)) l->OnVideoError();
  }

private:
  Engine::Ref<DudodShanJiaAd> owner_;
  std::string code_;
};

class InterititialAdListener final : public Sdk::Ads::IExpressAdListener {
public:
  InterititialAdListener(Engine::Ref<DudodShanJiaAd> owner, std::string code, LoadCallback callBack,
                         std::shared_ptr<DudodShanJiaAd::WaitingShow> waiting)
      : owner_(std::move(owner)), code_(std::move(code)), callBack_(std::move(callBack)), waiting_(std::move(waiting)) {}
  void OnError(std::int32_t, const std::string& message) override {
    Logs::LogError("InterititialAdListener OnError: " + message);
    DudodShanJiaAd::GiveUp(waiting_);
  }
  void OnExpressAdLoad(const std::vector<std::shared_ptr<Sdk::Ads::ExpressAd>>& ads) override {
    auto* o = owner_.Get();
    if (!o) return;
    // Ads share one key, so if several arrived the last non-null one would be kept; the slot asks
    // for one.
    for (const auto& ad : ads) {
      if (!ad) continue;
      ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
      o->AddInterstitial(code_, ad);
    }
    // Runs once per answer, not per ad, and also for an empty list. A show then finds no ad under
    // its code, unless an earlier one is still stored, and reports OnVideoNotLoaded.
    if (callBack_) callBack_();
  }

private:
  Engine::Ref<DudodShanJiaAd> owner_;
  std::string code_;
  LoadCallback callBack_;
  std::shared_ptr<DudodShanJiaAd::WaitingShow> waiting_;
};

}  // namespace

DudodShanJiaAd::DudodShanJiaAd() = default;
// It reads no scene key: a copy starts with none of the original's run-time state.
DudodShanJiaAd::DudodShanJiaAd(const DudodShanJiaAd& o) : Engine::ComponentBase<DudodShanJiaAd, Vessa::Rez::RezBehaviour>(o) {}
DudodShanJiaAd::~DudodShanJiaAd() = default;

// Builds the handle that callbacks capture in place of a raw pointer; they call Get() and stop on
// null. It relies on shared_from_this, so the object must already be owned by a shared pointer,
// which rules out calling it from the constructor.
Engine::Ref<DudodShanJiaAd> DudodShanJiaAd::Self() {
  return Engine::Ref<DudodShanJiaAd>(std::static_pointer_cast<DudodShanJiaAd>(shared_from_this()));
}

void DudodShanJiaAd::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // The first scene is loaded again at every new login; the component kept
  // from the first load stays the one platform, and a new copy goes.
  for (const auto* other : GetWorld().FindAllOfType<DudodShanJiaAd>(true))
    if (other != this && !other->IsPendingDestroy()) {
      // Returning here leaves the extra copy without a platform and without a login subscription,
      // so it can never register itself. Copies already pending destruction are skipped above, so
      // a new one does not give way to one that is leaving.
      GetWorld().Destroy(&GetSceneObject());
      return;
    }
  GetWorld().KeepAcrossLoads(&GetSceneObject());
  // Created before the login subscription because Register hands out platform_.
  platform_ = std::make_shared<Forwarder>(Self());
  const Engine::Ref<DudodShanJiaAd> self = Self();
  Listeners += Zozad::Get().GameLoggedIn.AddActionListener(Vessa::Callback<void()>([self] {
    // Off the publishing builds the editor's role holds: no ad network.
    if (auto* o = self.Get(); o && NetworkSettings::IsPublishingPlatform()) o->Register();
  }));
}

void DudodShanJiaAd::Register() {
  // The login action can fire many times in the life of the kept component; init_ lets only the
  // first publishing login register.
  if (init_) return;
  init_ = true;
  Provide<Vessa::Ads::IAdsPlatform>(platform_);
  Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::DudodShanJia, platform_);
}

void DudodShanJiaAd::OnUpdate() {
  if (waiting_.empty()) return;
  // Unscaled time, the same clock Wait used for the deadline, so pausing or slowing the game's
  // time scale does not stretch the time-out.
  const double now = GetWorld().GetTime().UnscaledTime();
  // Iterates over a copy because GiveUp calls out to a listener; if that starts another show, Wait
  // appends to waiting_, which could invalidate iterators into it.
  const auto waiting = waiting_;
  for (const auto& w : waiting)
    if (!w->Done && now >= w->Deadline) GiveUp(w);
  // Also clears entries finished elsewhere, by a load that answered or by the network's error,
  // since those paths set Done without touching waiting_.
  std::erase_if(waiting_, [](const std::shared_ptr<WaitingShow>& w) { return w->Done; });
}

void DudodShanJiaAd::GiveUp(const std::shared_ptr<WaitingShow>& waiting) {
  if (!waiting || waiting->Done) return;
  // Set before the listener is called, so a second GiveUp or a load callback reached from inside
  // that call sees the show as settled.
  waiting->Done = true;
  if (waiting->Listener) waiting->Listener->OnVideoNotLoaded();
}

void DudodShanJiaAd::AddWatchedStat(const Vessa::Ads::IAdListener& listener) {
  // A listener without properties still produces a stat, with its id and an empty map.
  ObjectMap map;
  if (const auto& p = listener.Properties())
    for (const auto& [key, value] : *p) map.Set(key, value);
  Zozad::Get().AddStat.Invoke(listener.Id(), map);
}

std::shared_ptr<DudodShanJiaAd::WaitingShow> DudodShanJiaAd::Wait(const std::string& code,
                                                                  std::shared_ptr<AdListener> listener) {
  auto w = std::make_shared<WaitingShow>();
  w->Code = code;
  w->Listener = std::move(listener);
  // The clock starts before the load does. With a setting of 10 and a current time of 100 the
  // deadline is 110, and the first update at 110 or later gives up.
  w->Deadline = GetWorld().GetTime().UnscaledTime() + CurrentClientSettings().AdLoadTimeoutSeconds;
  waiting_.push_back(w);
  return w;
}

Sdk::Ads::AdNative& DudodShanJiaAd::Loader() {
  // Set up on the first load that needs the network and kept for the component's life. A rewarded
  // load answered from rewardAds_ does not get here.
  if (!adNative_) {
    const auto& network = Sdk::Ads::AdNetwork::Current();
    Sdk::SdkDriver::Drive(GetSceneObject(), network);
    adNative_ = network->CreateAdNative();
  }
  return *adNative_;
}

// Returns null for a code that no show has reached yet; plain loads store no listener. The entry
// is that of the latest show for the code, and callers must check for null.
std::shared_ptr<Vessa::Ads::IAdListener> DudodShanJiaAd::GetAdListener(const std::string& code) const {
  const auto it = adListeners_.find(code);
  return it == adListeners_.end() ? nullptr : it->second;
}

void DudodShanJiaAd::AddRewardAd(const std::string& code, std::shared_ptr<Sdk::Ads::RewardVideoAd> ad) {
  rewardAds_[code] = std::move(ad);
}
void DudodShanJiaAd::AddInterstitial(const std::string& code, std::shared_ptr<Sdk::Ads::ExpressAd> ad) {
  interstitialAds_[code] = std::move(ad);
}

// ---- rewarded videos ------------------------------------------------------

void DudodShanJiaAd::LoadRewardAd(const std::string& adId, LoadCallback callBack) {
  Vessa::NullableString code, name;
  std::int32_t amount = 0;
  if (!AdId::ReadAdConfig(adId, code, name, amount)) return Logs::LogError("Unknown ad id : " + adId);
  // No waiting entry is passed: nobody is waiting for a show, so there is no deadline and nothing
  // to give up on.
  LoadRewardAdByCode(code.value_or(""), name.value_or(""), amount, std::move(callBack), nullptr);
}

void DudodShanJiaAd::LoadRewardAdByCode(const std::string& code, const std::string& rewardName, std::int32_t amount,
                                        LoadCallback callBack, std::shared_ptr<WaitingShow> waiting) {
  if (rewardAds_.count(code)) {
    Logs::LogWarning("激励广告已经加载:" + code);
    // Queued, so the callback runs after this call returns, as it would for a network answer. A
    // show of a preloaded ad takes this path: its queued callback marks the wait done and then
    // finds the ad in rewardAds_.
    if (callBack) Vessa::QueuedAction::Do(callBack);
    return;
  }
  Sdk::Ads::AdSlot slot;
  slot.CodeId = code;
  slot.SupportDeepLink = true;
  slot.ImageAcceptedWidth = 1080;
  slot.ImageAcceptedHeight = 1920;
  slot.RewardName = rewardName;
  slot.RewardAmount = amount;
  slot.UserId = Zozad::Get().UserId.Value().value_or("");
  slot.MediaExtra = "media_extra";
  slot.Orientation = Sdk::Ads::Orientation::Vertical;
  Loader().LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>(Self(), code, std::move(callBack),
                                                                           std::move(waiting)));
}

void DudodShanJiaAd::ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callBack) {
  Vessa::NullableString code, name;
  std::int32_t amount = 0;
  if (!AdId::ReadAdConfig(adId, code, name, amount)) {
    Logs::LogError("Unknown ad id : " + adId);
    // Answered before Wait is called, so an unknown id leaves no entry behind and has no deadline.
    return Forwarder::NotLoaded(std::move(callBack));
  }
  const std::string unit = code.value_or("");
  // The entry must exist before the load starts, since both the load callback and the network's
  // error listener take it.
  const auto waiting = Wait(unit, std::make_shared<AdListener>(adId, properties, std::move(callBack)));
  const Engine::Ref<DudodShanJiaAd> self = Self();
  LoadRewardAdByCode(unit, name.value_or(""), amount, LoadCallback([self, waiting] {
                       auto* o = self.Get();
                       // Given up already (a failed or late load): the caller has had its answer.
                       if (!o || waiting->Done) return;
                       waiting->Done = true;
                       // Stored before showing, because ShowRewardAdByCode and the video's own
                       // events look the caller up by code.
                       o->adListeners_[waiting->Code] = waiting->Listener;
                       o->ShowRewardAdByCode(waiting->Code);
                     }),
                     waiting);
}

void DudodShanJiaAd::ShowRewardAdByCode(const std::string& code) {
  if (const auto it = rewardAds_.find(code); it != rewardAds_.end()) {
    // Holds its own reference: a close or error event erases the map entry, and the ad must
    // outlive the call in progress.
    const auto ad = it->second;
    return ad->ShowRewardVideoAd();
  }
  Logs::LogError(std::string("请先加载广告"));
  if (const auto l = GetAdListener(code)) l->OnVideoNotLoaded();
}

// ---- interstitials --------------------------------------------------------

void DudodShanJiaAd::LoadInterstitial(const std::string& adId, LoadCallback callBack) {
  Vessa::NullableString code, name;
  std::int32_t amount = 0;
  if (!AdId::ReadAdConfig(adId, code, name, amount)) return Logs::LogError("Unknown ad id : " + adId);
  LoadInterstitialByCode(code.value_or(""), std::move(callBack), nullptr);
}

// Unlike the rewarded path there is no check for an ad already loaded: each call asks the network,
// and the new ad replaces the one stored under the code.
void DudodShanJiaAd::LoadInterstitialByCode(const std::string& code, LoadCallback callBack,
                                            std::shared_ptr<WaitingShow> waiting) {
  Logs::LogInfo("LoadInterstitial : " + code);
  Sdk::Ads::AdSlot slot;
  slot.CodeId = code;
  slot.SupportDeepLink = true;
  slot.ImageAcceptedWidth = 1080;
  slot.ImageAcceptedHeight = 1920;
  slot.ExpressViewAcceptedWidth = 350.0f;
  slot.ExpressViewAcceptedHeight = 0.0f;
  slot.AdCount = 1;
  Loader().LoadExpressInterstitialAd(
      slot, std::make_shared<InterititialAdListener>(Self(), code, std::move(callBack), std::move(waiting)));
}

void DudodShanJiaAd::ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callBack) {
  Vessa::NullableString code, name;
  std::int32_t amount = 0;
  if (!AdId::ReadAdConfig(adId, code, name, amount)) {
    Logs::LogError("Unknown ad id : " + adId);
    return Forwarder::NotLoaded(std::move(callBack));
  }
  const std::string unit = code.value_or("");
  const auto waiting = Wait(unit, std::make_shared<AdListener>(adId, properties, std::move(callBack)));
  const Engine::Ref<DudodShanJiaAd> self = Self();
  LoadInterstitialByCode(unit, LoadCallback([self, waiting] {
                           auto* o = self.Get();
                           if (!o || waiting->Done) return;
                           // Marked first, so OnUpdate no longer times this show out; from here
                           // the outcome comes from the ad's own events.
                           waiting->Done = true;
                           Logs::LogInfo(std::string("IAdsPlatform.ShowInterstitial callback ok"));
                           o->adListeners_[waiting->Code] = waiting->Listener;
                           o->ShowInterstitialByCode(waiting->Code);
                         }),
                         waiting);
}

void DudodShanJiaAd::ShowInterstitialByCode(const std::string& code) {
  Logs::LogInfo("ShowInterstitial : " + code);
  if (const auto it = interstitialAds_.find(code); it != interstitialAds_.end()) {
    // The interaction listener is attached here, at show time, whereas a rewarded video gets its
    // own when it loads. The ad stays in the map until it is dismissed or fails to render.
    Sdk::Ads::AdNetwork::Current()->ShowExpressAd(it->second->Handle(),
                                                  std::make_shared<ExpressAdInteractionListener>(Self(), code));
    return;
  }
  Logs::LogError(std::string("请先加载广告"));
  if (const auto l = GetAdListener(code)) l->OnVideoNotLoaded();
}

// ---- the debug platform ---------------------------------------------------

const Engine::FieldTable& DudodDebugAd::Fields() {
  // Built on the first call and shared by every instance. A new flag needs a row here and another
  // in OnStart's list.
  static const Engine::FieldTable table({
      Engine::Field("DudodShanJia", &DudodDebugAd::DudodShanJia),
      Engine::Field("IronSource", &DudodDebugAd::IronSource),
      Engine::Field("AdTiming", &DudodDebugAd::AdTiming),
      Engine::Field("Custom", &DudodDebugAd::Custom),
  });
  return table;
}

void DudodDebugAd::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  using Vessa::AdsPlatforms;
  // The flags are read once, at start, so changing one later registers nothing. With DudodShanJia
  // and Custom set, the loop makes two registrations; with none set it makes none.
  const std::pair<bool, AdsPlatforms> flags[] = {{DudodShanJia, AdsPlatforms::DudodShanJia},
                                                 {IronSource, AdsPlatforms::IronSource},
                                                 {AdTiming, AdsPlatforms::AdTiming},
                                                 {Custom, AdsPlatforms::Custom}};
  for (const auto& [on, value] : flags)
    if (on) Vessa::Ads::AdsManager::RegisterAdsPlatform(value, Vessa::Ads::EmptyAdsPlatform::Empty());
}

}  // namespace Vavovi
