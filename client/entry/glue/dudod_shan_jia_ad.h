#pragma once
// The ad platform of the domestic ad network: loads and shows rewarded
// videos and interstitials by the ad network's unit code, and turns the
// network's listener callbacks into the framework's ad results. Screens
// never call it: AdsManager does, once the component registered itself at
// the first game login of a publishing build.
//
// Lifetime: AdsManager keeps what it was given for the whole process, so it
// is given a small forwarder that holds this component by handle; once the
// component is gone, a show through it reports AdNotLoaded and a load does
// nothing. The network's listeners hold the component the same way, so a
// callback that arrives after a scene reload reaches nothing destroyed.
//
// A show that waits on a load reports AdNotLoaded when the load fails or has
// not answered within the settings' time-out; a load that answers later is
// then ignored, so the caller hears exactly once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/ads.h"
#include "framework/engine/rez_behaviour.h"

namespace Sdk::Ads {
class AdNative;
class RewardVideoAd;
class ExpressAd;
}  // namespace Sdk::Ads

namespace Vavovi {

class DudodShanJiaAd final : public Engine::ComponentBase<DudodShanJiaAd, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodShanJiaAd"; }
  DudodShanJiaAd();
  DudodShanJiaAd(const DudodShanJiaAd& o);
  ~DudodShanJiaAd() override;

  // What AdsManager and the mapper hold.
  const std::shared_ptr<Vessa::Ads::IAdsPlatform>& Platform() const { return platform_; }
  bool Registered() const { return init_; }

  // The four platform operations, by placement id.
  void LoadRewardAd(const std::string& adId, Vessa::Ads::LoadCallback callBack);
  void ShowRewardAd(const std::string& adId, const Vessa::Ads::AdProperties& properties,
                    Vessa::Ads::ShowCallback callBack);
  void LoadInterstitial(const std::string& adId, Vessa::Ads::LoadCallback callBack);
  void ShowInterstitial(const std::string& adId, const Vessa::Ads::AdProperties& properties,
                        Vessa::Ads::ShowCallback callBack);

  // Bookkeeping by unit code.
  std::shared_ptr<Vessa::Ads::IAdListener> GetAdListener(const std::string& code) const;
  bool HasRewardAd(const std::string& code) const { return rewardAds_.count(code) != 0; }
  bool HasInterstitial(const std::string& code) const { return interstitialAds_.count(code) != 0; }
  void DisposeRewardAd(const std::string& code) { rewardAds_.erase(code); }
  void DisposeInterstitial(const std::string& code) { interstitialAds_.erase(code); }
  void DisposeAds() { rewardAds_.clear(); }

  // One show waiting on its load. Public for the network's listeners.
  struct WaitingShow {
    std::string Code;
    std::shared_ptr<Vessa::Ads::AdListener> Listener;
    double Deadline = 0;
    bool Done = false;
  };

  // Used by the network's listeners.
  void AddRewardAd(const std::string& code, std::shared_ptr<Sdk::Ads::RewardVideoAd> ad);
  void AddInterstitial(const std::string& code, std::shared_ptr<Sdk::Ads::ExpressAd> ad);
  void ShowRewardAdByCode(const std::string& code);
  void ShowInterstitialByCode(const std::string& code);
  // The waiting show gives up: AdNotLoaded, once.
  static void GiveUp(const std::shared_ptr<WaitingShow>& waiting);
  // "Stat.AddStat" with the listener's id and properties.
  static void AddWatchedStat(const Vessa::Ads::IAdListener& listener);

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  void Register();
  void LoadRewardAdByCode(const std::string& code, const std::string& rewardName, std::int32_t amount,
                          Vessa::Ads::LoadCallback callBack, std::shared_ptr<WaitingShow> waiting);
  void LoadInterstitialByCode(const std::string& code, Vessa::Ads::LoadCallback callBack,
                              std::shared_ptr<WaitingShow> waiting);
  std::shared_ptr<WaitingShow> Wait(const std::string& code, std::shared_ptr<Vessa::Ads::AdListener> listener);
  Sdk::Ads::AdNative& Loader();
  Engine::Ref<DudodShanJiaAd> Self();

  bool init_ = false;
  std::shared_ptr<Sdk::Ads::AdNative> adNative_;
  std::map<std::string, std::shared_ptr<Sdk::Ads::RewardVideoAd>> rewardAds_;
  std::map<std::string, std::shared_ptr<Sdk::Ads::ExpressAd>> interstitialAds_;
  std::map<std::string, std::shared_ptr<Vessa::Ads::IAdListener>> adListeners_;
  std::vector<std::shared_ptr<WaitingShow>> waiting_;
  std::shared_ptr<Vessa::Ads::IAdsPlatform> platform_;
};

// Registers the framework's empty platform under each flagged value, in
// the order of the values, so ad placements complete without a network.
class DudodDebugAd final : public Engine::ComponentBase<DudodDebugAd, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodDebugAd"; }
  bool DudodShanJia = false;
  bool IronSource = false;
  bool AdTiming = false;
  bool Custom = false;
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
