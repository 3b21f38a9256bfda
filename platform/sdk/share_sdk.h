#pragma once
// The share SDK's stand-in: a component that authorises a social platform
// and shares content to one, or through its platform list. Outcomes are
// scripted by tests and reported through the handlers an app installs, a
// number of frames after the request (from OnUpdate, on the main thread).
// Nothing leaves the process.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Sdk::Share {

enum class PlatformType : std::int32_t { Unknown = 0, SinaWeibo = 1, QQ = 24, WeChat = 22, WeChatMoments = 23 };
enum class ResponseState : std::int32_t { Begin = 0, Success = 1, Fail = 2, Cancel = 3, BeginUPLoad = 7 };
enum class ContentType : std::int32_t { Auto = 0, Text = 1, Image = 2 };

std::string_view PlatformName(PlatformType platform);

// A result or authorisation table; null when the SDK has none.
using Table = std::shared_ptr<const std::map<std::string, std::string>>;

struct ShareContent {
  std::optional<std::string> Title;
  std::optional<std::string> Text;
  std::optional<std::string> Description;
  std::optional<std::string> Comment;
  std::optional<std::string> ImageUrl;
  ContentType Type = ContentType::Auto;
  std::optional<bool> ClientShare;
  std::optional<bool> SinaWeiboApiShare;
};

// (request id, state, platform, result table)
using ResultHandler = std::function<void(std::int32_t, ResponseState, PlatformType, const Table&)>;

class ShareSdk final : public Engine::ComponentBase<ShareSdk> {
public:
  std::string_view TypeName() const override { return "ShareSDK"; }

  std::string AppKey;
  std::string AppSecret;

  ResultHandler AuthHandler;
  ResultHandler ShareHandler;
  ResultHandler ShowUserHandler;
  ResultHandler GetFriendsHandler;
  ResultHandler FollowFriendHandler;

  // The platforms the list offers.
  static const std::vector<PlatformType>& Platforms();

  std::int32_t Authorize(PlatformType platform);
  // The stored authorisation data of a platform; null when it has none.
  Table GetAuthInfo(PlatformType platform) const;
  std::int32_t ShareContent(PlatformType platform, const ShareContent& content);
  // Shows the list (all platforms when `platforms` is empty) at (x, y).
  std::int32_t ShowPlatformList(const std::vector<PlatformType>& platforms, const Sdk::Share::ShareContent& content,
                                std::int32_t x, std::int32_t y);

  // ---- scripts and records (tests) ----
  int ResultFrames = 1;
  // The outcome of the next authorisations (Success when none is queued),
  // with the result table each one reports.
  struct AuthOutcome {
    ResponseState State = ResponseState::Success;
    Table Result;
  };
  std::deque<AuthOutcome> AuthOutcomes;
  // What a successful authorisation stores for its platform.
  std::map<PlatformType, Table> AuthData;
  // The states the next shares report, in order (Success when none).
  std::deque<std::vector<ResponseState>> ShareOutcomes;
  struct Request {
    std::string Kind;  // "authorize", "share" or "list"
    PlatformType Platform = PlatformType::Unknown;
    Sdk::Share::ShareContent Content;
    std::int32_t X = 0, Y = 0;
  };
  const std::vector<Request>& Requests() const { return requests_; }

private:
  void OnUpdate() override;
  std::int32_t Later(std::function<void()> action);
  std::int32_t Shared(const Request& request);

  struct Due {
    int Frames;
    std::function<void()> Action;
  };
  std::vector<Due> due_;
  std::vector<Request> requests_;
  std::int32_t nextRequest_ = 1;
};

}  // namespace Sdk::Share
