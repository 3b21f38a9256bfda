#pragma once
// The framework's side of the ad networks: the platform interface the SDK
// glue implements, the listener record of one request, the registry that
// picks the platform for the player's language, and the empty platform that
// stands in when no SDK is present.
//
// Threads: called on the main thread; the platforms call back on whatever
// thread their SDK uses, and AdsManager passes that on unchanged.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/localization_manager.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/event.h"
#include "framework/foundation/type.h"

namespace Vessa {

// The outcome of one ad. Explicit values: never renumber.
enum class AdState : std::int32_t { None = 0, AdComplete = 1, AdNotLoaded = 2, AddError = 3, PlatformNotFound = 4 };
// The shared model's ad networks; None names no platform. Explicit values.
enum class AdsPlatforms : std::int32_t { None = 0, DudodShanJia = 1, IronSource = 2, AdTiming = 3, Custom = 4 };

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::AdState)
VESSA_DECLARE_ENUM(Vessa::AdsPlatforms)

namespace Vessa::Ads {

// Extra data of an ad request, passed through; may be absent.
using AdProperties = std::shared_ptr<const std::map<std::string, Boxed>>;
using LoadCallback = Callback<void()>;
using ShowCallback = Callback<void(AdState)>;

class IAdsPlatform {
public:
  virtual ~IAdsPlatform() = default;
  virtual void LoadRewardAd(const std::string& adId, LoadCallback callback) = 0;
  virtual void ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callback) = 0;
  virtual void LoadInterstitial(const std::string& adId, LoadCallback callback) = 0;
  virtual void ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callback) = 0;
  // The implementing class's name, for log lines.
  virtual std::string_view ClassName() const = 0;
};

class IAdListener {
public:
  virtual ~IAdListener() = default;
  virtual const std::string& Id() const = 0;
  virtual const AdProperties& Properties() const = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoNotLoaded() = 0;
  virtual void OnVideoError() = 0;
};

// One ad request: each outcome calls the callback (when given) with its state.
class AdListener final : public IAdListener {
public:
  AdListener(std::string adId, AdProperties properties, ShowCallback callBack)
      : id_(std::move(adId)), properties_(std::move(properties)), callBack_(std::move(callBack)) {}
  const std::string& Id() const override { return id_; }
  const AdProperties& Properties() const override { return properties_; }
  void OnVideoComplete() override { Report(AdState::AdComplete); }
  void OnVideoNotLoaded() override { Report(AdState::AdNotLoaded); }
  void OnVideoError() override { Report(AdState::AddError); }

private:
  void Report(AdState s) {
    if (callBack_) callBack_(s);
  }
  std::string id_;
  AdProperties properties_;
  ShowCallback callBack_;
};

// Stands in for an ad network. Loads and interstitials answer on the next
// pass of the main-thread queue as if they had worked. A rewarded ad is
// granted (AdComplete) only in a development build; elsewhere it answers
// AdNotLoaded, so no reward is ever given for an ad nobody watched.
class EmptyAdsPlatform final : public IAdsPlatform {
public:
  static const std::shared_ptr<EmptyAdsPlatform>& Empty();
  void LoadRewardAd(const std::string& adId, LoadCallback callback) override;
  void ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callback) override;
  void LoadInterstitial(const std::string& adId, LoadCallback callback) override;
  void ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callback) override;
  std::string_view ClassName() const override { return "EmptyAdsPlatform"; }
};

// Picks the platform for the device's language and runs the load-then-show
// flow. Which platform serves a language is the game's configuration; the
// game sets the chooser when its configuration is loaded. Until then every
// language maps to None, which no platform is registered under.
class AdsManager {
public:
  AdsManager() = delete;
  using PlatformChooser = std::function<AdsPlatforms(LanguageCodes)>;

  static void SetPlatformChooser(PlatformChooser chooser);
  // A missing platform is an absent-argument error naming "platform"; a
  // value already registered keeps the first platform (an error line).
  static void RegisterAdsPlatform(AdsPlatforms name, std::shared_ptr<IAdsPlatform> platform);
  static bool ContainsAdsPlatform(AdsPlatforms name);

  static void LoadRewardAd(const std::string& adId, LoadCallback callback);
  // Loads, then shows once loaded. Not found: PlatformNotFound on the next
  // pass of the main-thread queue; no event. A load that has not answered
  // within RewardLoadTimeout() seconds of the device clock (checked on the
  // application's update) ends the show with AdNotLoaded, and its late
  // answer is ignored.
  static void ShowRewardAd(const std::string& adId, const AdProperties& properties, ShowCallback callback);
  // Seconds a rewarded show waits for its load; 0 or less waits for ever.
  static constexpr float DefaultRewardLoadTimeout = 30.0f;
  static void SetRewardLoadTimeout(float seconds);
  static float RewardLoadTimeout();
  static void LoadInterstitial(const std::string& adId, LoadCallback callback);
  // Not found: PlatformNotFound at once; no event.
  static void ShowInterstitial(const std::string& adId, const AdProperties& properties, ShowCallback callback);

  // Raised with (adId, state) when a show request ends, before the caller's
  // callback; a listener that throws is logged and ends that raise.
  static Event<const std::string&, AdState>& RewardAdsFinished();
  static Event<const std::string&, AdState>& InterstitialAdsFinished();

  // Forgets every platform and listener, and restores the time-out (tests).
  static void Reset();
};

}  // namespace Vessa::Ads
