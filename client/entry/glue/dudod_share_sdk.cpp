/*
 * Turns login, share and invitation calls into share SDK requests, and the SDK's results back into
 * listener and callback calls. Other code comes in through Service, which OnStart provides to the
 * mapper; OnStart also binds the SDK's handlers, and until then ssdk_ is empty, a login throws and
 * a share sends nothing. A login leaves its id and platform in opId_ and platformType_ for
 * OnAuthResult, and a share leaves its content in lastContent_ for OnShareResult. Each of these
 * holds the latest request only.
 */
#include "client/entry/glue/dudod_share_sdk.h"

#include <utility>

#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/network_settings.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/share_sdk.h"

namespace Vavovi {

namespace {

using Sdk::Share::ContentType;
using Sdk::Share::PlatformType;
using Sdk::Share::ResponseState;
using Vessa::Social::SimpleImageShareContent;

// Compared exactly, case included, with both the login's id and the operator preference.
constexpr std::string_view kWeChat = "wechat";

// Holds a handle and looks the component up at each call, so a caller may keep the service longer
// than the component lives. Without the component, shares and invitations are dropped and the
// listener reads as null.
class Service final : public Vessa::RootObject, public Vessa::Social::ISocial, public Vessa::Social::IShare {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DudodShareSDKService", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  explicit Service(Engine::Ref<DudodShareSDK> owner) : owner_(std::move(owner)) {}
  std::shared_ptr<Vessa::Social::ISocialListener> Listener() const override {
    auto* o = owner_.Get();
    return o ? o->Listener : nullptr;
  }
  void Listener(std::shared_ptr<Vessa::Social::ISocialListener> listener) override {
    if (auto* o = owner_.Get()) o->Listener = std::move(listener);
  }
  void DoLogin(const std::string& opId) override {
    if (auto* o = owner_.Get()) return o->DoLogin(opId);
    // A login cannot be dropped silently, since its caller waits for an answer; it fails with the
    // same error as a component without an SDK.
    throw Vessa::NullReferenceException("ssdk is null.");
  }
  void ShowShareMenu(const std::shared_ptr<SimpleImageShareContent>& content) override {
    if (auto* o = owner_.Get()) o->ShowShareMenu(content);
  }
  void Share(const std::shared_ptr<SimpleImageShareContent>& content) override {
    if (auto* o = owner_.Get()) o->Share(content);
  }
  void Invite(const std::string& msg) override {
    if (auto* o = owner_.Get()) o->Invite(msg);
  }

private:
  Engine::Ref<DudodShareSDK> owner_;
};

// The one text fills three fields. The callback is not part of the result: it stays with the
// content in lastContent_ until the SDK answers.
Sdk::Share::ShareContent ImageContent(const SimpleImageShareContent& c) {
  Sdk::Share::ShareContent s;
  s.Title = c.Title;
  s.Text = c.Text;
  s.Description = c.Text;
  s.Comment = c.Text;
  s.ImageUrl = c.ImageUrl;
  s.Type = ContentType::Image;
  return s;
}

}  // namespace

DudodShareSDK::DudodShareSDK() = default;
// It reads no scene key: a copy starts with none of the original's run-time state.
DudodShareSDK::DudodShareSDK(const DudodShareSDK& o) : Engine::ComponentBase<DudodShareSDK, Vessa::Rez::RezBehaviour>(o) {}
DudodShareSDK::~DudodShareSDK() = default;

// Returns a reference to the one shared reader, so assigning to it changes the preference for all
// later shares and invitations.
std::function<std::string()>& DudodShareSDK::OperatorPreference() {
  // Read at every share from the program's preferences, where a host or an
  // earlier install may have left it.
  static std::function<std::string()> preference = [] {
    Engine::Preferences* prefs = AppPrefs::Preferences();
    return prefs ? prefs->GetString("mobOpId") : std::string();
  };
  return preference;
}

void DudodShareSDK::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  auto* sdk = GetSceneObject().GetComponent<Sdk::Share::ShareSdk>();
  const Engine::Ref<DudodShareSDK> self(std::static_pointer_cast<DudodShareSDK>(shared_from_this()));
  const auto service = std::make_shared<Service>(self);
  // Both services are provided before the check for the SDK, so without one a login still reaches
  // DoLogin and gets its clear error.
  Provide<Vessa::Social::ISocial>(service);
  Provide<Vessa::Social::IShare>(service);
  if (!sdk) return;
  const auto& settings = CurrentClientSettings();
  sdk->AppKey = settings.ShareAppKey;
  sdk->AppSecret = settings.ShareAppSecret;
  ssdk_ = Engine::Ref<Sdk::Share::ShareSdk>(std::static_pointer_cast<Sdk::Share::ShareSdk>(sdk->shared_from_this()));
  sdk->AuthHandler = [self](std::int32_t id, ResponseState s, PlatformType p, const Sdk::Share::Table& t) {
    if (auto* o = self.Get()) o->OnAuthResult(id, s, p, t);
  };
  sdk->ShareHandler = [self](std::int32_t id, ResponseState s, PlatformType p, const Sdk::Share::Table&) {
    if (auto* o = self.Get()) o->OnShareResult(id, s, p);
  };
  // Results of these three kinds are taken and ignored.
  const auto nothing = [](std::int32_t, ResponseState, PlatformType, const Sdk::Share::Table&) {};
  sdk->ShowUserHandler = nothing;
  sdk->GetFriendsHandler = nothing;
  sdk->FollowFriendHandler = nothing;
}

void DudodShareSDK::LoginFailed() {
  if (Listener) Listener->LoginFailed();
}

void DudodShareSDK::DoLogin(const Vessa::NullableString& opId) {
  // Checked first, because *opId is read further down without another test.
  if (!opId) throw Vessa::ArgumentNullException("opId");
  opId_ = opId;
  if (!ssdk_) throw Vessa::NullReferenceException("ssdk is null.");
  if (NetworkSettings::IsPublishingPlatform()) {
    // The platform is set here and never cleared. A first login with "guest" finds none and fails;
    // after one with "wechat", a login with "qq" still authorises WeChat, and its answer carries
    // "qq".
    if (*opId == kWeChat) platformType_ = PlatformType::WeChat;
    if (!platformType_) {
      // Nothing to authorise with: say so, or the account login waits for ever.
      const auto listener = Listener;
      // Queued, so the answer comes after DoLogin has returned. The lambda owns a copy of the
      // listener and does not need the component to live until then.
      if (listener) Vessa::QueuedAction::Do([listener] { listener->LoginFailed(); });
      return;
    }
    ssdk_->Authorize(*platformType_);
    return;
  }
  const auto& test = CurrentClientSettings().SocialTest;
  // Answers inside the call, so the listener has to be ready before DoLogin is called.
  if (Listener) Listener->LoginSuccess(*opId, test.UserId, test.UserName, test.Gender);
}

void DudodShareSDK::OnAuthResult(std::int32_t, ResponseState state, PlatformType platform,
                                 const std::shared_ptr<const std::map<std::string, std::string>>& result) {
  switch (state) {
    case ResponseState::Success: {
      Engine::Log("authorize success !Platform :" + std::string(Sdk::Share::PlatformName(platform)));
      // The identity comes from the SDK's stored data for the chosen platform, not from result.
      // Missing data or keys leave empty strings, and the login still counts as successful.
      std::string userId, userName, gender;
      if (ssdk_ && platformType_)
        if (const auto data = ssdk_->GetAuthInfo(*platformType_)) {
          auto read = [&data](const char* key, std::string& into) {
            if (const auto it = data->find(key); it != data->end()) into = it->second;
          };
          read("unionID", userId);
          read("userName", userName);
          read("userGender", gender);
        }
      if (Listener) Listener->LoginSuccess(opId_.value_or(""), userId, userName, gender);
      return;
    }
    case ResponseState::Fail: {
      // A missing table or key reads as empty. Only the two named entries are logged, never the
      // whole table.
      auto entry = [&result](const char* key) {
        if (!result) return std::string();
        const auto it = result->find(key);
        return it == result->end() ? std::string() : it->second;
      };
      Engine::Log("fail! throwable stack = " + entry("stack") + "; error msg = " + entry("msg"));
      return LoginFailed();
    }
    case ResponseState::Cancel:
      Engine::Log("cancel !");
      return LoginFailed();
    default: return;
  }
}

void DudodShareSDK::OnShareResult(std::int32_t, ResponseState state, PlatformType platform) {
  Vessa::Logs::LogDebug("share result " + std::to_string(static_cast<int>(state)) + " " +
                        std::string(Sdk::Share::PlatformName(platform)));
  bool success = false;
  // Progress states return before lastContent_ is touched: Begin, BeginUPLoad and then Cancel give
  // one callback, with false.
  if (state == ResponseState::Success) success = true;
  else if (state != ResponseState::Fail && state != ResponseState::Cancel) return;
  // The slot is emptied before the callback runs, so a callback may start another share without
  // losing its content, and a repeated final result finds nothing to answer.
  const auto content = std::move(lastContent_);
  lastContent_ = nullptr;
  if (content && content->CallBack) content->CallBack(success);
}

void DudodShareSDK::ShowShareMenu(const std::shared_ptr<SimpleImageShareContent>& content) {
  // One share is awaited at a time: a share replaced here never hears back.
  lastContent_ = content;
  if (!content || !ssdk_) return;
  auto s = ImageContent(*content);
  // These two flags belong to the platform list only; a direct share leaves them unset.
  s.ClientShare = true;
  s.SinaWeiboApiShare = true;
  Vessa::Logs::LogDebug("ShowShareMenu : " + content->Text);
  ssdk_->ShowPlatformList({}, s, 100, 100);
}

void DudodShareSDK::Share(const std::shared_ptr<SimpleImageShareContent>& content) {
  // Any preference other than "wechat", an empty one included, leads to the list.
  if (OperatorPreference()() != kWeChat) return ShowShareMenu(content);
  lastContent_ = content;
  if (!content || !ssdk_) return;
  Vessa::Logs::LogDebug("Share : " + content->Text);
  ssdk_->ShareContent(PlatformType::WeChatMoments, ImageContent(*content));
}

void DudodShareSDK::Invite(const std::string& msg) {
  const bool wechat = OperatorPreference()() == kWeChat;
  // The invitation's result arrives at the same handler as a share's; with the slot empty it
  // cannot answer the callback of an earlier share.
  lastContent_ = nullptr;
  if (!ssdk_) return;
  Sdk::Share::ShareContent s;
  s.Text = msg;
  s.Type = ContentType::Text;
  Vessa::Logs::LogDebug("Invite : " + msg);
  if (wechat) ssdk_->ShareContent(PlatformType::WeChat, s);
  else ssdk_->ShowPlatformList({}, s, 100, 100);
}

// Hands the awaited content to the caller together with its callback: a result that arrives later
// finds the slot empty and calls nobody.
std::shared_ptr<SimpleImageShareContent> DudodShareSDK::PickUpShareContent() {
  auto content = std::move(lastContent_);
  lastContent_ = nullptr;
  return content;
}

}  // namespace Vavovi
