/*
 * Answers share requests from a script, some frames after they were made. Authorize and Shared
 * record the request, take the next scripted outcome at once, and hand Later an action that
 * OnUpdate runs when its frames are up. Actions hold a Ref to the component, so one that is gone,
 * or has no handler, reports nothing.
 */
#include "platform/sdk/share_sdk.h"

#include <algorithm>
#include <utility>

namespace Sdk::Share {

std::string_view PlatformName(PlatformType platform) {
  switch (platform) {
    case PlatformType::SinaWeibo: return "SinaWeibo";
    case PlatformType::QQ: return "QQ";
    case PlatformType::WeChat: return "WeChat";
    case PlatformType::WeChatMoments: return "WeChatMoments";
    case PlatformType::Unknown: break;
  }
  return "Unknown";
}

const std::vector<PlatformType>& ShareSdk::Platforms() {
  static const std::vector<PlatformType> list = {PlatformType::WeChat, PlatformType::WeChatMoments, PlatformType::QQ,
                                                 PlatformType::SinaWeibo};
  return list;
}

// Waits at least one frame, so no handler runs inside the request. The return value is the id that
// Authorize and Shared have just read from nextRequest_, so nothing may advance the counter in
// between.
std::int32_t ShareSdk::Later(std::function<void()> action) {
  due_.push_back(Due{std::max(ResultFrames, 1), std::move(action)});
  return nextRequest_++;
}

void ShareSdk::OnUpdate() {
  std::vector<Due> now;
  std::vector<Due> later;
  // The due actions leave due_ before the first one runs, so a request made by a handler joins the
  // queue for a later frame without disturbing this loop.
  for (auto& d : due_) (--d.Frames <= 0 ? now : later).push_back(std::move(d));
  due_ = std::move(later);
  // A handler may destroy this component; what it reports is already taken.
  for (auto& d : now) d.Action();
}

std::int32_t ShareSdk::Authorize(PlatformType platform) {
  requests_.push_back(Request{"authorize", platform, {}, 0, 0});
  AuthOutcome outcome;
  if (!AuthOutcomes.empty()) {
    outcome = std::move(AuthOutcomes.front());
    AuthOutcomes.pop_front();
  }
  const std::int32_t id = nextRequest_;
  Engine::Ref<ShareSdk> self(std::static_pointer_cast<ShareSdk>(shared_from_this()));
  return Later([self, id, platform, outcome] {
    auto* sdk = self.Get();
    if (!sdk || !sdk->AuthHandler) return;
    // Copied because the handler may replace AuthHandler or destroy the component while it runs.
    const ResultHandler handler = sdk->AuthHandler;
    handler(id, outcome.State, platform, outcome.Result);
  });
}

Table ShareSdk::GetAuthInfo(PlatformType platform) const {
  const auto it = AuthData.find(platform);
  return it == AuthData.end() ? nullptr : it->second;
}

std::int32_t ShareSdk::Shared(const Request& request) {
  requests_.push_back(request);
  std::vector<ResponseState> states = {ResponseState::Success};
  if (!ShareOutcomes.empty()) {
    states = std::move(ShareOutcomes.front());
    ShareOutcomes.pop_front();
  }
  const std::int32_t id = nextRequest_;
  const PlatformType platform =
      request.Platform == PlatformType::Unknown ? PlatformType::WeChat : request.Platform;
  Engine::Ref<ShareSdk> self(std::static_pointer_cast<ShareSdk>(shared_from_this()));
  return Later([self, id, platform, states] {
    for (const ResponseState s : states) {
      // Looked up again for each state, as the handler may have ended the component after the one
      // before.
      auto* sdk = self.Get();
      if (!sdk || !sdk->ShareHandler) return;
      const ResultHandler handler = sdk->ShareHandler;
      handler(id, s, platform, nullptr);
    }
  });
}

std::int32_t ShareSdk::ShareContent(PlatformType platform, const Sdk::Share::ShareContent& content) {
  return Shared(Request{"share", platform, content, 0, 0});
}

std::int32_t ShareSdk::ShowPlatformList(const std::vector<PlatformType>& platforms,
                                        const Sdk::Share::ShareContent& content, std::int32_t x, std::int32_t y) {
  return Shared(Request{"list", platforms.empty() ? PlatformType::Unknown : platforms.front(), content, x, y});
}

}  // namespace Sdk::Share
