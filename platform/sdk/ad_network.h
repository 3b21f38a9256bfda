#pragma once
// The ad network's stand-in: an ad loader that fetches rewarded videos and
// express interstitials by unit code, and the native ad manager that shows
// an interstitial. Nothing leaves the process: a load answers after a
// number of frames (or fails, when a test asks it to), and a shown ad plays
// the events a test scripted, one per frame. Every listener is called from
// Tick, that is on the main thread, never inside the call that asked.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/sdk_driver.h"

namespace Sdk::Ads {

enum class Orientation { Unset, Vertical, Horizontal };

// What one ad request asks for; unset fields are left to the network.
struct AdSlot {
  std::string CodeId;
  bool SupportDeepLink = false;
  std::int32_t ImageAcceptedWidth = 0;
  std::int32_t ImageAcceptedHeight = 0;
  std::optional<float> ExpressViewAcceptedWidth;
  std::optional<float> ExpressViewAcceptedHeight;
  std::optional<std::int32_t> AdCount;
  std::optional<std::string> RewardName;
  std::optional<std::int32_t> RewardAmount;
  std::optional<std::string> UserId;
  std::optional<std::string> MediaExtra;
  Sdk::Ads::Orientation Orientation = Sdk::Ads::Orientation::Unset;
};

// Download progress of an advertised app.
class IAppDownloadListener {
public:
  virtual ~IAppDownloadListener() = default;
  virtual void OnIdle() = 0;
  virtual void OnDownloadActive() = 0;
  virtual void OnDownloadPaused() = 0;
  virtual void OnDownloadFailed() = 0;
  virtual void OnDownloadFinished() = 0;
  virtual void OnInstalled() = 0;
};

class IRewardAdInteractionListener {
public:
  virtual ~IRewardAdInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnRewardVerify(bool verified, std::int32_t amount, const std::string& name) = 0;
};

class AdNetwork;
class AdNative;

// One loaded rewarded video.
class RewardVideoAd {
public:
  void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) {
    interaction_ = std::move(listener);
  }
  void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) { download_ = std::move(listener); }
  // Plays the network's rewarded script through the interaction listener.
  void ShowRewardVideoAd();
  const std::string& CodeId() const { return codeId_; }
  const std::shared_ptr<IAppDownloadListener>& DownloadListener() const { return download_; }

private:
  friend class AdNative;
  RewardVideoAd(std::weak_ptr<AdNetwork> network, std::string codeId)
      : network_(std::move(network)), codeId_(std::move(codeId)) {}
  std::weak_ptr<AdNetwork> network_;
  std::string codeId_;
  std::shared_ptr<IRewardAdInteractionListener> interaction_;
  std::shared_ptr<IAppDownloadListener> download_;
};

class IRewardVideoAdListener {
public:
  virtual ~IRewardVideoAdListener() = default;
  virtual void OnError(std::int32_t code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& ad) = 0;
};

// One loaded express (interstitial) ad.
class ExpressAd {
public:
  void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) { download_ = std::move(listener); }
  // The handle the native ad manager shows it by.
  std::int64_t Handle() const { return handle_; }
  const std::string& CodeId() const { return codeId_; }
  const std::shared_ptr<IAppDownloadListener>& DownloadListener() const { return download_; }

private:
  friend class AdNative;
  ExpressAd(std::string codeId, std::int64_t handle) : codeId_(std::move(codeId)), handle_(handle) {}
  std::string codeId_;
  std::int64_t handle_;
  std::shared_ptr<IAppDownloadListener> download_;
};

class IExpressAdListener {
public:
  virtual ~IExpressAdListener() = default;
  virtual void OnError(std::int32_t code, const std::string& message) = 0;
  virtual void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& ads) = 0;
};

class IExpressAdInteractionListener {
public:
  virtual ~IExpressAdInteractionListener() = default;
  virtual void OnAdClicked() = 0;
  virtual void OnAdShow() = 0;
  virtual void OnAdDismiss() = 0;
  virtual void OnRenderFail(const std::string& message, std::int32_t code) = 0;
  virtual void OnRenderSuccess() = 0;
};

// The events a shown ad plays, in script order.
enum class RewardEvent { Show, BarClick, VideoComplete, RewardVerify, Close, VideoError };
enum class ExpressEvent { RenderSuccess, Show, Click, Dismiss, RenderFail };
// What the download listener of the next loaded ad hears.
enum class DownloadEvent { Idle, Active, Paused, Failed, Finished, Installed };

// The loader an app makes through the network.
class AdNative {
public:
  void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener);
  void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener);

private:
  friend class AdNetwork;
  explicit AdNative(std::weak_ptr<AdNetwork> network) : network_(std::move(network)) {}
  std::weak_ptr<AdNetwork> network_;
};

// The network and its scripts. Tests set the public fields; the app only
// makes loaders and shows interstitials.
class AdNetwork final : public Tickable, public std::enable_shared_from_this<AdNetwork> {
public:
  static std::shared_ptr<AdNetwork> Create() { return std::shared_ptr<AdNetwork>(new AdNetwork()); }
  // The network the app's factory reaches; a test may put a fresh one in.
  static std::shared_ptr<AdNetwork>& Current();

  std::shared_ptr<AdNative> CreateAdNative();
  // The native ad manager's show of a loaded express ad. An unknown handle
  // fails to render.
  void ShowExpressAd(std::int64_t handle, std::shared_ptr<IExpressAdInteractionListener> listener);

  // Frames from a load request to its answer (at least one).
  int LoadFrames = 1;
  // Messages of the next loads to fail, oldest first; each load takes one.
  std::deque<std::string> FailNextLoads;
  // How many ads one express load returns.
  int ExpressAdsPerLoad = 1;
  std::vector<RewardEvent> RewardScript = {RewardEvent::Show, RewardEvent::VideoComplete, RewardEvent::Close};
  std::vector<ExpressEvent> ExpressScript = {ExpressEvent::RenderSuccess, ExpressEvent::Show, ExpressEvent::Dismiss};
  // Played through the download listener right after a show.
  std::vector<DownloadEvent> DownloadScript;

  // Every ad slot asked for, in order.
  const std::vector<AdSlot>& Requests() const { return requests_; }
  // Shows asked for, rewarded and express alike.
  int Shows() const { return shows_; }
  // The handle of the express ad shown last (0: none).
  std::int64_t LastShownHandle() const { return lastShown_; }

  void Tick() override;

private:
  friend class AdNative;
  friend class RewardVideoAd;
  AdNetwork() = default;
  void Later(int frames, std::function<void()> action);
  std::optional<std::string> TakeFailure();
  void Play(const std::shared_ptr<IRewardAdInteractionListener>& listener,
            const std::shared_ptr<IAppDownloadListener>& download);

  struct Due {
    int Frames;
    std::function<void()> Action;
  };
  std::vector<Due> due_;
  std::vector<AdSlot> requests_;
  std::vector<std::shared_ptr<ExpressAd>> express_;
  std::int64_t nextHandle_ = 1;
  int shows_ = 0;
  std::int64_t lastShown_ = 0;
};

}  // namespace Sdk::Ads
