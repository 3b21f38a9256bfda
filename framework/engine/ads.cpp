/*
 * Sends ad requests to the platform registered for the device's language. Loads and shows first go
 * through Choose(), which asks the chooser for a platform value and looks it up; a show's outcome
 * comes back through Finish(), which raises the matching event and then calls the caller. A
 * rewarded show is two steps, load and then show, with a time-out racing the load. Platforms,
 * chooser, events and time-out share one Registry that has no lock, so a platform and a chooser
 * that names it must be set before a request can succeed.
 */
#include "framework/engine/ads.h"

#include <array>
#include <atomic>

#include "framework/engine/development_settings.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/local_time.h"
#include "framework/foundation/logs.h"

namespace {
// Each name is paired by hand with the enumerator's value in the header, so both must change
// together.
constexpr std::array<Vessa::EnumValueName, 5> kAdState{
    {{"None", 0}, {"AdComplete", 1}, {"AdNotLoaded", 2}, {"AddError", 3}, {"PlatformNotFound", 4}}};
constexpr std::array<Vessa::EnumValueName, 5> kAdsPlatforms{
    {{"None", 0}, {"DudodShanJia", 1}, {"IronSource", 2}, {"AdTiming", 3}, {"Custom", 4}}};
}  // namespace

VESSA_DEFINE_ENUM(Vessa::AdState, "Vessa.Ads.AdState", kAdState)
VESSA_DEFINE_ENUM(Vessa::AdsPlatforms, "Vavovi.Model.AdsPlatforms", kAdsPlatforms)

namespace Vessa::Ads {

using Extensions::Tessel::LocalizationManager;

namespace {

// A value without an entry in the table prints as its number, so a cast 7 gives "7" rather than
// failing.
std::string PlatformName(AdsPlatforms p) {
  if (const auto* n = TypeOf<AdsPlatforms>().FindEnumValue(static_cast<std::int64_t>(p))) return std::string(n->Name);
  return std::to_string(static_cast<int>(p));
}

// Finish callbacks hold references to the two events in here, so this object must stay in place
// while a show is running.
struct Registry {
  std::map<AdsPlatforms, std::shared_ptr<IAdsPlatform>> Platforms;  // looked up by key
  AdsManager::PlatformChooser Chooser;
  Event<const std::string&, AdState> RewardFinished;
  Event<const std::string&, AdState> InterstitialFinished;
  float RewardLoadTimeout = AdsManager::DefaultRewardLoadTimeout;
};
// Built on the first call, so registering from another file's static initialisation does not
// depend on initialisation order.
Registry& Get() {
  static Registry r;
  return r;
}

// Platform is null when nothing is registered under Value; callers test it before they use it.
struct Choice {
  std::string Code;
  AdsPlatforms Value = AdsPlatforms::None;
  std::shared_ptr<IAdsPlatform> Platform;
};

// Runs anew for every request, so a new chooser, registration or system language counts from the
// next request on. It uses the device's language, not the language the player stored. A failed
// lookup is logged here, which leaves the callers only the answer to give.
Choice Choose() {
  auto& r = Get();
  Choice c;
  const LanguageCodes code = LocalizationManager::GetLanguageCode(LocalizationManager::SystemLanguage());
  c.Code = std::string(LocalizationManager::CodeName(code));
  c.Value = r.Chooser ? r.Chooser(code) : AdsPlatforms::None;
  auto it = r.Platforms.find(c.Value);
  if (it != r.Platforms.end()) c.Platform = it->second;
  else Logs::LogError(Boxed("Ads platform " + PlatformName(c.Value) + " Not found."));
  return c;
}

// With `withClass` the platform is dereferenced, so the choice must have found one. A result reads
// "Loading en_us IronSource reward Ads... (EmptyAdsPlatform)".
std::string Describe(const char* verb, const Choice& c, const char* kind, bool withClass) {
  std::string line = std::string(verb) + " " + c.Code + " " + PlatformName(c.Value) + " " + kind + " Ads...";
  if (withClass) line += " (" + std::string(c.Platform->ClassName()) + ")";
  return line;
}

// The finish callback of one show request: the event first, then the caller.
ShowCallback Finish(Event<const std::string&, AdState>& event, std::string adId, ShowCallback callback) {
  // The id is owned by the closure because the answer may come long after the caller's string is
  // gone; the event is only referenced, as it lives in the static Registry.
  return ShowCallback([&event, adId = std::move(adId), callback](AdState state) {
    try {
      event.Raise(adId, state);
    } catch (...) {
      // Swallowed after logging, so that a throwing listener cannot keep the caller from its
      // answer.
      LogsExtensions::LogError(std::current_exception());
    }
    if (callback) callback(state);
  });
}

// One rewarded show waiting for its load: the load's answer and the
// time-out race (the load may answer on the SDK's thread), and the first
// settles it.
struct PendingRewardLoad {
  // Settled by exchange(true), which returns the old value: just one of the two rivals reads false
  // and goes on.
  std::atomic<bool> Settled{false};
  std::shared_ptr<IDisposable> Tick;  // main thread only
};

}  // namespace

// ---- EmptyAdsPlatform ------------------------------------------------------

const std::shared_ptr<EmptyAdsPlatform>& EmptyAdsPlatform::Empty() {
  static const auto empty = std::make_shared<EmptyAdsPlatform>();
  return empty;
}

void EmptyAdsPlatform::LoadRewardAd(const std::string&, LoadCallback callback) {
  if (callback) QueuedAction::Do(std::move(callback));
}

void EmptyAdsPlatform::ShowRewardAd(const std::string& adId, const AdProperties&, ShowCallback callback) {
  if (!Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild.load())
    Logs::LogWarning(Boxed("EmptyAdsPlatform : no ad network; the rewarded ad " + adId + " is not shown."));
  if (!callback) return;
  const AdState state =
      Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild.load() ? AdState::AdComplete : AdState::AdNotLoaded;
  // The state was picked when the show was called; changing the build switch before the queue runs
  // does not alter this answer.
  QueuedAction::Do([callback, state] { callback(state); });
}

void EmptyAdsPlatform::LoadInterstitial(const std::string&, LoadCallback callback) {
  if (callback) QueuedAction::Do(std::move(callback));
}

void EmptyAdsPlatform::ShowInterstitial(const std::string&, const AdProperties&, ShowCallback callback) {
  if (callback) QueuedAction::Do([callback] { callback(AdState::AdComplete); });
}

// ---- AdsManager -------------------------------------------------------------------

void AdsManager::SetPlatformChooser(PlatformChooser chooser) { Get().Chooser = std::move(chooser); }

void AdsManager::RegisterAdsPlatform(AdsPlatforms name, std::shared_ptr<IAdsPlatform> platform) {
  if (!platform) throw ArgumentNullException("platform");
  auto& r = Get();
  if (r.Platforms.count(name)) {
    Logs::LogError(Boxed("Ads platform already registered : " + PlatformName(name) + "."));
    return;
  }
  // Must come before the emplace, which moves `platform` away and would leave ClassName() called
  // on a null pointer.
  Logs::LogInfo(Boxed("Register ads platform : " + PlatformName(name) + " type=" + std::string(platform->ClassName())));
  r.Platforms.emplace(name, std::move(platform));
}

bool AdsManager::ContainsAdsPlatform(AdsPlatforms name) { return Get().Platforms.count(name) != 0; }

void AdsManager::LoadRewardAd(const std::string& adId, LoadCallback callback) {
  Choice c = Choose();
  if (!c.Platform) {
    // Called inside the request itself, not queued. The callback has no argument, so a caller
    // cannot tell this from a finished load.
    if (callback) callback();
    return;
  }
  Logs::LogInfo(Boxed(Describe("Loading", c, "reward", true)));
  c.Platform->LoadRewardAd(adId, std::move(callback));
}

void AdsManager::ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callback) {
  Choice c = Choose();
  if (!c.Platform) {
    if (callback) QueuedAction::Do([callback] { callback(AdState::PlatformNotFound); });
    return;
  }
  Logs::LogInfo(Boxed(Describe("Showing", c, "reward", true)));
  // Shared by the time-out and the real show, so whichever wins raises the event and answers the
  // caller in the same way.
  ShowCallback finish = Finish(Get().RewardFinished, adId, std::move(callback));
  auto pending = std::make_shared<PendingRewardLoad>();
  // A load that never calls back would leave the caller waiting for ever:
  // past the time-out the show answers AdNotLoaded, and a load that answers
  // later is not shown. Checked on the application's update, by the device
  // clock.
  if (const float timeout = Get().RewardLoadTimeout; timeout > 0) {
    // Start and limit are captured by value, so SetRewardLoadTimeout affects later shows only.
    // With a start of 10 and a limit of 5, an update at 14.75 returns and one at 15 gives up. The
    // listener is added before the load begins, because a platform may answer inside LoadRewardAd.
    const float start = LocalTime::Time();
    pending->Tick = Extensions::Tessel::TesselRezApplication::UpdateAction().AddActionListener(
        Callback<void()>([pending, start, timeout, adId, finish] {
          // The load won. The listener is removed here, on the update, and not in the load's
          // callback, which may run on another thread where Tick must not be touched.
          if (pending->Settled.load()) {
            if (auto tick = std::move(pending->Tick)) tick->Dispose();
            return;
          }
          if (LocalTime::Time() - start < timeout) return;
          // The load can still settle between the check above and this line; then the next update
          // removes the listener.
          if (pending->Settled.exchange(true)) return;
          if (auto tick = std::move(pending->Tick)) tick->Dispose();
          Logs::LogWarning(Boxed("Reward ad " + adId + " did not load in time; it is not available."));
          finish(AdState::AdNotLoaded);
        }));
  }
  // A platform may store this callback, and a strong pointer inside it would then form a cycle
  // that keeps the platform alive.
  std::weak_ptr<IAdsPlatform> weak = c.Platform;
  c.Platform->LoadRewardAd(adId, LoadCallback([weak, adId, properties, finish, pending] {
    if (pending->Settled.exchange(true)) return;  // answered already: too late
    if (auto p = weak.lock()) p->ShowRewardAd(adId, properties, finish);
  }));
}

void AdsManager::SetRewardLoadTimeout(float seconds) { Get().RewardLoadTimeout = seconds; }
float AdsManager::RewardLoadTimeout() { return Get().RewardLoadTimeout; }

void AdsManager::LoadInterstitial(const std::string& adId, LoadCallback callback) {
  Choice c = Choose();
  if (!c.Platform) {
    if (callback) callback();
    return;
  }
  Logs::LogInfo(Boxed(Describe("Loading", c, "screen", true)));
  c.Platform->LoadInterstitial(adId, std::move(callback));
}

// There is no load step here: the platform is asked to show directly, and loading beforehand is up
// to the caller.
void AdsManager::ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callback) {
  Choice c = Choose();
  if (!c.Platform) {
    // No ad was shown: say so, rather than report a completed ad.
    if (callback) callback(AdState::PlatformNotFound);
    return;
  }
  Logs::LogInfo(Boxed(Describe("Showing", c, "screen", false)));
  c.Platform->ShowInterstitial(adId, properties, Finish(Get().InterstitialFinished, adId, std::move(callback)));
}

Event<const std::string&, AdState>& AdsManager::RewardAdsFinished() { return Get().RewardFinished; }
Event<const std::string&, AdState>& AdsManager::InterstitialAdsFinished() { return Get().InterstitialFinished; }

// Members are assigned one by one so that the events keep their addresses, which finish callbacks
// still running refer to.
void AdsManager::Reset() {
  auto& r = Get();
  r.Platforms.clear();
  r.Chooser = nullptr;
  r.RewardFinished = {};
  r.InterstitialFinished = {};
  r.RewardLoadTimeout = DefaultRewardLoadTimeout;
}

}  // namespace Vessa::Ads
