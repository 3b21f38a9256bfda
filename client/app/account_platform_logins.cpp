// The account module's platform logins: the channel-partner, social and
// publisher SDKs through their listeners, the game centre, the social
// network and the two stores through callbacks. Each hands an identity to
// its login-server request and follows the answer with the module's own
// HandleLoginResult and HandleError.
//
// The fast-login pair ("lastOpId", "lastUserId") of a platform login is
// written only when the login server accepts the login, and a refusal
// clears it: written at the SDK's success, a refused identity would become
// the next boot's fast login.
//
// Identities that work as credentials are logged masked; the social
// network's token is never logged. The SDKs may answer on another thread:
// every answer is queued to the main thread before it touches an entry, a
// preference or a dialog.
#include <string>
#include <utility>

#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/internal/account_requests.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/platform_logins.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/net/future.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "client/texts/enum_text_classes.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/login/login_results.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi {

namespace {

using Client::InternalLocalization;
using Model::AccountStatusCode;
using Vessa::Boxed;
using Vessa::LogMessageType;
using Vessa::NullableString;
using Vessa::Rez::RezMapper;
using AccountRequests::Common;
constexpr std::int32_t kChannel = 1;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

void UiLog(LogMessageType type, std::string text) { Zozad::Get().AddUiLog.Invoke(type, NullableString(std::move(text))); }
void Info(std::string text) { Vessa::Logs::LogInfo(Boxed(std::move(text))); }
void Debug(std::string text) { Vessa::Logs::LogDebug(Boxed(std::move(text))); }
void Error(std::string text) { Vessa::Logs::LogError(Boxed(std::move(text))); }

template <class T>
std::shared_ptr<T> Adapter() {
  return RezMapper::Global()->Get<T>();
}

bool OnAndroid() {
  Engine::World* world = Engine::World::Current();
  return world && world->Application().Device.Platform == Engine::RuntimePlatform::Android;
}

void ShowLoginChoices() { Zozad::Get().ShowSocialLoginDialog.Invoke(); }

// The adapters hold this as their listener: it reaches the module weakly
// and on the main thread, so an adapter that outlives the module, or calls
// from its own thread, reaches nothing freed.
class PlatformListeners final : public Vessa::Social::ICPAndroidListener,
                                public Vessa::Social::ISocialListener,
                                public Vessa::Social::ILumaroListener {
public:
  explicit PlatformListeners(std::weak_ptr<AccountNetworkSubSystem> module) : module_(std::move(module)) {}

  template <class F>
  void Queue(F f) {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([module = module_, f = std::move(f)] {
      if (const auto m = module.lock()) f(*m);
    }));
  }

  // The channel partner's and the social SDK's log lines.
  void LogInfo(const std::string& message) override {
    Queue([message](AccountNetworkSubSystem&) { UiLog(LogMessageType::Info, message); });
  }
  void LogDebug(const std::string& message) override {
    Queue([message](AccountNetworkSubSystem&) { UiLog(LogMessageType::Debug, message); });
  }
  void LoginSuccess(std::int64_t, const std::string& opId, const std::string& opUserId, const std::string& opUserName,
                    const std::string& token, const std::string& productCode) override {
    Queue([=](AccountNetworkSubSystem& m) { m.CPLoginSuccess(opId, opUserId, opUserName, token, productCode); });
  }
  void LoginDataProblem() override {
    Queue([](AccountNetworkSubSystem& m) { m.CPLoginFailed(true); });
  }
  // The channel partner's and the social SDK's failures share a name; the
  // forwarder keeps which SDK it was asked for last.
  void LoginFailed() override {
    const Kind kind = lastAsked_;
    Queue([kind](AccountNetworkSubSystem& m) {
      if (kind == Kind::Social) m.SocialLoginFailed();
      else if (kind == Kind::ChannelPartner) m.CPLoginFailed(false);
      // A publisher refusal changes nothing.
    });
  }
  void LogoutNotify() override {
    Queue([](AccountNetworkSubSystem& m) { m.CPLogoutNotify(); });
  }
  void ExitNotify() override {
    Queue([](AccountNetworkSubSystem& m) { m.CPExitNotify(); });
  }
  void LoginSuccess(const std::string& opId, const std::string& userId, const std::string& userName,
                    const std::string& gender) override {
    Queue([=](AccountNetworkSubSystem& m) { m.SocialLoginSuccess(opId, userId, userName, gender); });
  }
  void LoginSuccess(const std::shared_ptr<Vessa::Social::LumaroUser>& user) override {
    Queue([user](AccountNetworkSubSystem& m) { m.LumaroLoginSuccess(user); });
  }

  enum class Kind { None, ChannelPartner, Social, Publisher };
  void Asked(Kind kind) { lastAsked_ = kind; }

private:
  std::weak_ptr<AccountNetworkSubSystem> module_;
  Kind lastAsked_ = Kind::None;
};

PlatformListeners& Forwarder(const std::shared_ptr<void>& p) { return *std::static_pointer_cast<PlatformListeners>(p); }

}  // namespace

// The first two and last two characters; the rest is hidden.
std::string MaskIdentity(std::string_view id) {
  if (id.size() <= 4) return std::string(id.size(), '*');
  return std::string(id.substr(0, 2)) + std::string(id.size() - 4, '*') + std::string(id.substr(id.size() - 2));
}

std::shared_ptr<void> AccountNetworkSubSystem::PlatformListener() {
  if (!platformListener_)
    platformListener_ = std::make_shared<PlatformListeners>(
        std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this()));
  return platformListener_;
}

void AccountNetworkSubSystem::HookChannelPartner() {
  if (const auto sdk = Adapter<Vessa::Social::ICPAndroid>())
    sdk->Listener(std::static_pointer_cast<PlatformListeners>(PlatformListener()));
}

// ---- the channel partner ------------------------------------------------------------

void AccountNetworkSubSystem::AndroidCPLogin() {
  Info("Account login through CP");
  ForgetPlatformLogin();
  if (!OnAndroid()) {
    // Off the partner's phones the test record of the settings logs in.
    const auto& test = CurrentClientSettings().ChannelPartnerTest;
    auto record = std::make_shared<ClientModel::AndroidCPLoginVo>();
    record->Operator = test.Operator;
    record->OpUserId = test.OpUserId;
    record->OpUserName = test.OpUserName;
    record->OpToken = test.OpToken;
    record->OpProductCode = test.OpProductCode;
    CPServerStep(record);
    return;
  }
  if (const auto stored = Zozad::Get().CPUserInfo.Value()) {
    CPServerStep(stored);
    return;
  }
  _cpLoginMode = true;
  if (const auto sdk = Adapter<Vessa::Social::ICPAndroid>()) {
    const auto listener = PlatformListener();
    Forwarder(listener).Asked(PlatformListeners::Kind::ChannelPartner);
    sdk->Listener(std::static_pointer_cast<PlatformListeners>(listener));
    sdk->DoLogin();
  }
}

void AccountNetworkSubSystem::CPLoginSuccess(const std::string& opId, const std::string& opUserId,
                                             const std::string& opUserName, const std::string& token,
                                             const std::string& productCode) {
  UiLog(LogMessageType::Info, InternalLocalization::Account_GameLogin() + ":" + opUserName);
  auto record = std::make_shared<ClientModel::AndroidCPLoginVo>();
  record->Operator = opId;
  record->OpUserId = opUserId;
  record->OpUserName = opUserName;
  record->OpToken = token;
  record->OpProductCode = productCode;
  Zozad::Get().CPUserInfo.SetValue(record);
  CPServerStep(record);
}

void AccountNetworkSubSystem::CPLoginFailed(bool dataProblem) {
  auto& z = Zozad::Get();
  z.CPUserInfo.SetValue(nullptr);
  UiLog(LogMessageType::Error, dataProblem ? InternalLocalization::Account_GameLoginDataProblem()
                                           : InternalLocalization::Account_GameLoginFailed());
  z.OnLoginAccountFailed.Invoke(AccountStatusCode::UserIdInvalid,
                                NullableString(Model::AccountStatusCodeText::GetText(AccountStatusCode::UserIdInvalid)));
}

void AccountNetworkSubSystem::CPLogoutNotify() {
  Zozad::Get().CPUserInfo.SetValue(nullptr);
  UiLog(LogMessageType::Info, InternalLocalization::Account_GameLogout());
}

void AccountNetworkSubSystem::CPExitNotify() { Zozad::Get().CPUserInfo.SetValue(nullptr); }

void AccountNetworkSubSystem::CPServerStep(const std::shared_ptr<ClientModel::AndroidCPLoginVo>& record) {
  ClearResourceAddressIfNeeded();
  auto request = Common<LoginModel::AndroidCPLoginV2_1>();
  request->Operator = record->Operator;
  request->OpUserId = record->OpUserId;
  request->OpUserName = record->OpUserName;
  request->OpToken = record->OpToken;
  request->OpProductCode = record->OpProductCode;
  platformRequest_ = [request](AccountNetworkSubSystem& self, std::uint64_t op) {
    self.Track(op, self._serverModelSender->SendAndroidCPLoginV2_1(request, kMethod, kChannel),
               &AccountNetworkSubSystem::HandleLoginResult);
  };
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        if (const auto send = std::exchange(self.platformRequest_, nullptr)) send(self, op);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::ReportCPRole() {
  if (!_cpLoginMode) return;
  const auto sdk = Adapter<Vessa::Social::ICPAndroid>();
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!sdk || !cache || !cache->Data()) return;
  sdk->SetRoleData(cache->PlayerPubId.value_or(std::string()), cache->Data()->PlayerName.value_or(std::string()),
                   std::to_string(cache->Data()->CharacterLevel), "1", "Default");
}

// ---- the social SDK and the publisher -------------------------------------------------

void AccountNetworkSubSystem::MobLogin(const NullableString& opId, const NullableString& upgradePlayerName) {
  Info("Account login through MOB");
  ForgetPlatformLogin();
  _upgradePlayerName = upgradePlayerName;
  if (const auto sdk = Adapter<Vessa::Social::ISocial>()) {
    const auto listener = PlatformListener();
    Forwarder(listener).Asked(PlatformListeners::Kind::Social);
    sdk->Listener(std::static_pointer_cast<PlatformListeners>(listener));
    sdk->DoLogin(opId.value_or(std::string()));
  }
}

void AccountNetworkSubSystem::SocialLoginSuccess(const std::string& opId, const std::string& userId,
                                                 const std::string& userName, const std::string& gender) {
  SocialServerStep(opId, userId, userName, gender);
}

void AccountNetworkSubSystem::SocialLoginFailed() {
  auto& z = Zozad::Get();
  AppPrefs::ClearLastLogin();
  z.CPUserInfo.SetValue(nullptr);
  UiLog(LogMessageType::Error, InternalLocalization::Account_GameLoginFailed());
  z.OnLoginAccountFailed.Invoke(AccountStatusCode::UserIdInvalid,
                                NullableString(Model::AccountStatusCodeText::GetText(AccountStatusCode::UserIdInvalid)));
  ShowLoginChoices();
}

void AccountNetworkSubSystem::SocialServerStep(const std::string& opId, const std::string& userId,
                                               const std::string& userName, const std::string& gender) {
  auto request = Common<LoginModel::MobShareLogin>();
  request->Operator = opId;
  request->UserId = userId;
  request->UserName = userName;
  request->Gender = gender;
  // The upgrade option goes out once.
  request->UpgradePlayerName = std::exchange(_upgradePlayerName, std::nullopt);
  StoreServerStep(request, opId, userId);
}

void AccountNetworkSubSystem::LumaroLogin() {
  Info("Account login through Lumaro");
  ForgetPlatformLogin();
  if (const auto sdk = Adapter<Vessa::Social::ILumaro>()) {
    const auto listener = PlatformListener();
    Forwarder(listener).Asked(PlatformListeners::Kind::Publisher);
    sdk->Listener(std::static_pointer_cast<PlatformListeners>(listener));
    sdk->DoLogin();
  }
}

void AccountNetworkSubSystem::LumaroLoginSuccess(const std::shared_ptr<Vessa::Social::LumaroUser>& user) {
  if (user) LumaroServerStep(user);
}

void AccountNetworkSubSystem::LumaroServerStep(const std::shared_ptr<Vessa::Social::LumaroUser>& user) {
  ClearResourceAddressIfNeeded();
  auto request = Common<LoginModel::LumaroLogin>();
  request->UserId = user->OpenID;
  request->UserName = user->NickName;
  request->LoginMode = user->LoginType;
  request->Avatar = user->Avatar;
  request->IsRealNameVerified = user->IsRealNameVerified;
  request->IsAdult = user->IsAdult;
  request->Operator = std::string("mob");
  StoreServerStep(request, "mob", user->OpenID);
}

// ---- the game centre, the social network and the stores --------------------------------

template <class Request>
void AccountNetworkSubSystem::StoreServerStep(std::shared_ptr<Request> request, std::string opId, std::string userId) {
  ClearResourceAddressIfNeeded();
  if (!opId.empty()) lastLogin_ = std::make_pair(std::move(opId), std::move(userId));
  platformRequest_ = [request](AccountNetworkSubSystem& self, std::uint64_t op) {
    if constexpr (std::is_same_v<Request, LoginModel::MobShareLogin>)
      self.Track(op, self._serverModelSender->SendMobShareLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
    else if constexpr (std::is_same_v<Request, LoginModel::LumaroLogin>)
      self.Track(op, self._serverModelSender->SendLumaroLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
    else if constexpr (std::is_same_v<Request, LoginModel::IosGameCenterLogin>)
      self.Track(op, self._serverModelSender->SendIosGameCenterLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
    else if constexpr (std::is_same_v<Request, LoginModel::FaceBookLogin>)
      self.Track(op, self._serverModelSender->SendFaceBookLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
    else if constexpr (std::is_same_v<Request, LoginModel::GooglePlayLogin>)
      self.Track(op, self._serverModelSender->SendGooglePlayLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
    else
      self.Track(op, self._serverModelSender->SendUWPLogin(request, kMethod, kChannel),
                 &AccountNetworkSubSystem::HandleLoginResult);
  };
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        if (const auto send = std::exchange(self.platformRequest_, nullptr)) send(self, op);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::ShowPlatformFailure(std::string content) {
  auto vo = std::make_shared<ClientModel::CommonDialogVo>();
  vo->ButtonText = InternalLocalization::ButtonText_OK();
  vo->ContentText = std::move(content);
  vo->OnClick = Vessa::Callback<void()>([] { ShowLoginChoices(); });
  RezMapper::Global()->Handle(vo);
}

void AccountNetworkSubSystem::GameCenterLogin() {
  Info("Account login through IOS GameCenter");
  ForgetPlatformLogin();
  UiLog(LogMessageType::Info, InternalLocalization::Account_IosLoginGameCenter());
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  auto answered = [weak](bool success) {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, success] {
      const auto self = weak.lock();
      if (!self) return;
      Debug(std::string("IosGameCenter authenticate: success = ") + (success ? "True" : "False"));
      const auto user = Adapter<Vessa::Social::ILocalUser>();
      if (!success || !user) {
        UiLog(LogMessageType::Error, InternalLocalization::Account_IosLoginGameCenterFailed());
        self->ShowPlatformFailure(InternalLocalization::Account_IosLoginGameCenterHelp());
        return;
      }
      Debug("UserName:" + user->UserName() + "\nUser ID:" + MaskIdentity(user->Id()) +
            " \nIsUnderage: " + (user->Underage() ? "True" : "False"));
      auto request = Common<LoginModel::IosGameCenterLogin>();
      request->UserId = user->Id();
      request->UserName = user->UserName();
      request->Underage = user->Underage();
      request->MachineCode = std::string();
      self->StoreServerStep(request, std::string(), std::string());
    }));
  };
  // Without the platform's local player there is nothing to authenticate.
  if (const auto user = Adapter<Vessa::Social::ILocalUser>()) user->Authenticate(Vessa::Callback<void(bool)>(answered));
  else answered(false);
}

void AccountNetworkSubSystem::FaceBookLogin() {
  Info("Account login through FackBook");
  ForgetPlatformLogin();
  const auto sdk = Adapter<Vessa::Social::IFaceBook>();
  if (!sdk) {
    Error("Facebook interface not found.");
    return;
  }
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  sdk->FaceBookLogin(Vessa::Callback<void(const std::shared_ptr<Vessa::Social::IFaceBookLoginResult>&)>(
      [weak](const std::shared_ptr<Vessa::Social::IFaceBookLoginResult>& result) {
        if (!result) return;
        const bool in = result->IsLoggedIn();
        const bool cancelled = result->IsUserCancelled();
        const std::string id = result->UserId();
        const std::string token = result->TokenString();
        const std::string error = result->Error();
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, in, cancelled, id, token, error] {
          const auto self = weak.lock();
          if (!self) return;
          if (in) {
            Debug("FaceBook user : " + MaskIdentity(id));
            auto request = Common<LoginModel::FaceBookLogin>();
            request->UserId = id;
            request->TokenString = token;
            self->returnToChoices_ = true;
            self->StoreServerStep(request, "mob", id);
          } else if (cancelled) {
            ShowLoginChoices();
          } else {
            UiLog(LogMessageType::Error, InternalLocalization::Account_FaceBookLoginFailed());
            self->ShowPlatformFailure(InternalLocalization::Account_FaceBookLoginFailed() + " : " + error);
          }
        }));
      }));
}

// The two stores answer alike; only their texts and requests differ.
template <class Request>
void AccountNetworkSubSystem::StoreAnswered(std::int32_t code, const std::string& id, const std::string& name,
                                            const std::string& failedText) {
  if (code == 0) {
    Debug("UserId:" + MaskIdentity(id) + "\nName:" + name);
    auto request = Common<Request>();
    request->UserId = id;
    request->UserName = name;
    returnToChoices_ = true;
    StoreServerStep(request, "mob", id);
  } else if (code == Vessa::Social::GooglePlayResultCode::UserCancelled) {
    ShowLoginChoices();
  } else {
    UiLog(LogMessageType::Error, failedText);
    ShowPlatformFailure(Vessa::Format("{0} : {1}", failedText, code));
  }
}

void AccountNetworkSubSystem::GooglePlayLogin() {
  Info("Account login through GooglePlay");
  ForgetPlatformLogin();
  const auto sdk = Adapter<Vessa::Social::IGooglePlay>();
  if (!sdk) {
    Error("GooglePlay interface not found.");
    return;
  }
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  sdk->GooglePlayLogin(Vessa::Callback<void(const Vessa::Social::GooglePlayLoginResult&)>(
      [weak](const Vessa::Social::GooglePlayLoginResult& result) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, code = result.Code, id = result.Id, name = result.Name] {
          if (const auto self = weak.lock())
            self->StoreAnswered<LoginModel::GooglePlayLogin>(code, id, name,
                                                             InternalLocalization::Account_GooglePlayLoginFailed());
        }));
      }));
}

void AccountNetworkSubSystem::UWPLogin() {
  Info("Account login through UWP");
  ForgetPlatformLogin();
  const auto sdk = Adapter<Vessa::Social::IUWP>();
  if (!sdk) {
    Error("UWP interface not found.");
    return;
  }
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  sdk->UWPLogin(Vessa::Callback<void(const Vessa::Social::UWPLoginResult&)>([weak](const Vessa::Social::UWPLoginResult& result) {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, code = result.Code, id = result.Id, name = result.Name] {
      if (const auto self = weak.lock())
        self->StoreAnswered<LoginModel::UWPLogin>(code, id, name, InternalLocalization::Account_UWPLoginFailed());
    }));
  }));
}

}  // namespace Vavovi
