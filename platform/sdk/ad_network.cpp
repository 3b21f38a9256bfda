/*
 * Plays a pretend ad network on a frame clock. Load and show requests do not call listeners
 * directly; they queue closures in due_, which Tick counts down and runs. A load hands its
 * listener an ad object, and showing that ad queues its scripted events one frame apart, then the
 * download events. Loaders and rewarded ads hold the network weakly and do nothing once it is
 * gone.
 */
#include "platform/sdk/ad_network.h"

#include <algorithm>
#include <utility>

namespace Sdk::Ads {

namespace {
void PlayDownload(const std::shared_ptr<IAppDownloadListener>& l, DownloadEvent e) {
  if (!l) return;
  switch (e) {
    case DownloadEvent::Idle: l->OnIdle(); break;
    case DownloadEvent::Active: l->OnDownloadActive(); break;
    case DownloadEvent::Paused: l->OnDownloadPaused(); break;
    case DownloadEvent::Failed: l->OnDownloadFailed(); break;
    case DownloadEvent::Finished: l->OnDownloadFinished(); break;
    case DownloadEvent::Installed: l->OnInstalled(); break;
  }
}
}  // namespace

std::shared_ptr<AdNetwork>& AdNetwork::Current() {
  static std::shared_ptr<AdNetwork> network = Create();
  return network;
}

std::shared_ptr<AdNative> AdNetwork::CreateAdNative() {
  return std::shared_ptr<AdNative>(new AdNative(weak_from_this()));
}

void AdNetwork::Later(int frames, std::function<void()> action) {
  // Zero or negative counts become 1, so an action waits for at least one Tick.
  due_.push_back(Due{std::max(frames, 1), std::move(action)});
}

// Rewarded and express loads draw from the same queue. An empty message still counts as a failure,
// since only nullopt means success.
std::optional<std::string> AdNetwork::TakeFailure() {
  if (FailNextLoads.empty()) return std::nullopt;
  std::string message = std::move(FailNextLoads.front());
  FailNextLoads.pop_front();
  return message;
}

void AdNetwork::Tick() {
  // Work scheduled by a callback of this tick waits for the next one.
  std::vector<Due> now;
  std::vector<Due> later;
  // An entry queued with 3 drops to 2, then 1, and runs on the third tick; entries due together
  // keep their queueing order.
  for (auto& d : due_) (--d.Frames <= 0 ? now : later).push_back(std::move(d));
  // Must come before the actions run: they may call Later, and assigning afterwards would discard
  // what they added.
  due_ = std::move(later);
  for (auto& d : now) d.Action();
}

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) {
  const auto network = network_.lock();
  if (!network || !listener) return;
  network->requests_.push_back(slot);
  // The outcome is fixed at the request, so a message queued while this load is pending hits a
  // later load.
  const auto failure = network->TakeFailure();
  // The closure lives inside the network's own due_, so a strong pointer here would make the
  // network keep itself alive.
  std::weak_ptr<AdNetwork> weak = network;
  const std::string code = slot.CodeId;
  network->Later(network->LoadFrames, [weak, code, failure, listener] {
    if (failure) return listener->OnError(-1, *failure);
    listener->OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>(new RewardVideoAd(weak, code)));
  });
}

void AdNative::LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
  const auto network = network_.lock();
  if (!network || !listener) return;
  network->requests_.push_back(slot);
  const auto failure = network->TakeFailure();
  std::weak_ptr<AdNetwork> weak = network;
  const std::string code = slot.CodeId;
  network->Later(network->LoadFrames, [weak, code, failure, listener] {
    if (failure) return listener->OnError(-1, *failure);
    const auto n = weak.lock();
    if (!n) return;
    std::vector<std::shared_ptr<ExpressAd>> ads;
    // The count is read when the answer falls due; zero gives an empty list through
    // OnExpressAdLoad, not an error.
    for (int i = 0; i < n->ExpressAdsPerLoad; ++i) {
      auto ad = std::shared_ptr<ExpressAd>(new ExpressAd(code, n->nextHandle_++));
      n->express_.push_back(ad);
      ads.push_back(std::move(ad));
    }
    listener->OnExpressAdLoad(ads);
  });
}

void RewardVideoAd::ShowRewardVideoAd() {
  if (const auto network = network_.lock()) network->Play(interaction_, download_);
}

void AdNetwork::Play(const std::shared_ptr<IRewardAdInteractionListener>& l,
                     const std::shared_ptr<IAppDownloadListener>& download) {
  ++shows_;
  int frame = 1;
  for (const RewardEvent e : RewardScript) {
    // With three reward events they land on frames 1, 2 and 3, and the first download event on
    // frame 4.
    Later(frame++, [l, e] {
      if (!l) return;
      switch (e) {
        case RewardEvent::Show: l->OnAdShow(); break;
        case RewardEvent::BarClick: l->OnAdVideoBarClick(); break;
        case RewardEvent::VideoComplete: l->OnVideoComplete(); break;
        case RewardEvent::RewardVerify: l->OnRewardVerify(true, 1, "reward"); break;
        case RewardEvent::Close: l->OnAdClose(); break;
        case RewardEvent::VideoError: l->OnVideoError(); break;
      }
    });
  }
  for (const DownloadEvent e : DownloadScript) Later(frame++, [download, e] { PlayDownload(download, e); });
}

void AdNetwork::ShowExpressAd(std::int64_t handle, std::shared_ptr<IExpressAdInteractionListener> l) {
  ++shows_;
  // Recorded before the lookup, so an unknown handle also counts as a show.
  lastShown_ = handle;
  std::shared_ptr<ExpressAd> ad;
  for (const auto& a : express_)
    if (a->Handle() == handle) ad = a;
  if (!ad) {
    Later(1, [l] {
      if (l) l->OnRenderFail("no such ad", -2);
    });
    return;
  }
  // A handle works for one show; using it again ends in OnRenderFail with -2.
  std::erase(express_, ad);
  int frame = 1;
  for (const ExpressEvent e : ExpressScript) {
    Later(frame++, [l, e] {
      if (!l) return;
      switch (e) {
        case ExpressEvent::RenderSuccess: l->OnRenderSuccess(); break;
        case ExpressEvent::Show: l->OnAdShow(); break;
        case ExpressEvent::Click: l->OnAdClicked(); break;
        case ExpressEvent::Dismiss: l->OnAdDismiss(); break;
        case ExpressEvent::RenderFail: l->OnRenderFail("render failed", -3); break;
      }
    });
  }
  const auto download = ad->DownloadListener();
  for (const DownloadEvent e : DownloadScript) Later(frame++, [download, e] { PlayDownload(download, e); });
}

}  // namespace Sdk::Ads
