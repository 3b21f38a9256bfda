/*
 * Carries the version check and the account logins to the login server over one TCP client and
 * publishes the outcomes through Zozad. Attach ties Zozad's actions to the methods; a request
 * method keeps its inputs in members and calls Connect, whose send step hands the request to
 * Track, which leads to a result handler or to HandleError. The counter op_ numbers the operations
 * and is raised whenever one ends, so callbacks that arrive late find their number out of date and
 * do nothing. sentAt_ holds the time of the request under way, and CheckDeadline ends it when it
 * has waited too long. Connections last for one operation: the result and error handlers close
 * them before they tell the listeners.
 */
#include "client/app/account_network_sub_system.h"

#include <exception>
#include <string>
#include <utility>

#include "client/app/app_prefs.h"
#include "client/app/internal/account_requests.h"
#include "client/app/network_settings.h"
#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/internal_localization.h"
#include "client/texts/status_code_helper.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/environment.h"
#include "framework/types/object_type.h"
#include "framework/foundation/logs.h"
#include "framework/net/future.h"
#include "framework/engine/platform_logins.h"
#include "framework/net/tcp_network_client.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "protocol/login/login_model_sender.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::AccountNetworkSubSystem, "Vavovi.AccountNetworkSubSystem",
                  &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

using LoginModel::CheckVersionResultV2;
using LoginModel::UserLoginResultV2;
using Model::AccountStatusCode;
using Vessa::Boxed;
using Vessa::ErrorResult;
using Vessa::LogMessageType;
using Vessa::NullableString;
using Vessa::Networking::NetworkDeliveryMethods;
// The requests here share this one channel, so a second can't be sent while the first waits.
// Connect therefore ends the earlier operation first.
constexpr std::int32_t kChannel = 1;
constexpr auto kMethod = NetworkDeliveryMethods::Default;

void UiLog(LogMessageType type, std::string text) { Zozad::Get().AddUiLog.Invoke(type, NullableString(std::move(text))); }
void ResLog(LogMessageType type, std::string text) {
  Zozad::Get().AddUiResLog.Invoke(type, NullableString(std::move(text)));
}
// Turns null into empty text, for log lines and for the address given to the client.
std::string Text(const NullableString& s) { return s.value_or(std::string()); }

using AccountRequests::Common;
using AccountRequests::Device;

bool HasFlag(const std::vector<NullableString>& flags, std::string_view flag) {
  return LoginModel::LoginFlags::Has(flags, flag);
}

// The configuration's text of the status; before the configuration is read
// (or where it lacks the key) its texts are markers ("miss-text:..."), and
// the built-in text stands in, as in the boot's dialogs.
std::string StatusText(const std::shared_ptr<ErrorResult>& error) {
  // A null error, or one without a code, still yields a text: the lookup gets a null code and the
  // fallback an empty one.
  const NullableString code = error ? error->StatusCode : NullableString();
  std::string text = Client::StatusCodeHelper::GetText(code);
  if (!text.empty() && !text.starts_with("miss-")) return text;
  return Client::InternalLocalization::GetNetworkProblem(code ? std::string_view(*code) : std::string_view());
}

}  // namespace

const Vessa::Type& IServerResourceInfoService::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IServerResourceInfoService", Vessa::TypeKind::Interface});
  return type;
}

// Makes just the client and its sender. Listeners need shared_from_this, which can't be used in a
// constructor, so they wait for Attach.
AccountNetworkSubSystem::AccountNetworkSubSystem() {
  _accountClient = std::make_shared<Vessa::Networking::TcpNetworkClient>(Vessa::PacketFormats::Bson, true, nullptr,
                                                                        true, true);
  // Each operation opens its own connection and closes it at its end; a client reconnecting by
  // itself would bring back one that was closed on purpose.
  _accountClient->SetTryReconnect(false);
  // The module keeps the deadline itself: the client's would reconnect.
  _accountClient->SetChannelTimeOutSpan(Vessa::TimeSpan::FromDays(1));
  _accountClient->SetName(NullableString("AccountClient"));
  _serverModelSender = std::make_shared<LoginModel::LoginModelSender>();
  // The sender issues its requests through this client, so the two must be joined before the first
  // Send call.
  _serverModelSender->SetRequester(_accountClient);
}

AccountNetworkSubSystem::~AccountNetworkSubSystem() {
  if (_accountClient) _accountClient->Close(NullableString("bye"));
}

// Call this on an object already owned by a shared_ptr, since shared_from_this throws otherwise.
// The callbacks hold weak pointers, so being registered doesn't keep the module alive.
void AccountNetworkSubSystem::Attach() {
  auto& z = Zozad::Get();
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  // Wraps a member function as a callback that takes whatever arguments the action passes, so one
  // helper serves the actions without arguments and those with two texts. If the module is gone,
  // the call does nothing.
  auto on = [weak](auto member) {
    return [weak, member](auto&&... args) {
      if (const auto self = weak.lock()) ((*self).*member)(args...);
    };
  };
  using S = NullableString;
  Listeners() += z.AccountCheckServerVersion.AddActionListener(
      Vessa::Callback<void()>(on(&AccountNetworkSubSystem::CheckServerVersion)));
  Listeners() += z.AccountMD5Login.AddActionListener(
      Vessa::Callback<void(const S&, const S&)>(on(&AccountNetworkSubSystem::MD5Login)));
  Listeners() += z.AccountPasswordLogin.AddActionListener(
      Vessa::Callback<void(const S&, const S&)>(on(&AccountNetworkSubSystem::PasswordLogin)));
  Listeners() += z.AccountAndroidMachineCodeLogin.AddActionListener(
      Vessa::Callback<void()>(on(&AccountNetworkSubSystem::MachineCodeLogin)));
  Listeners() += z.AccountAndroidCPLogin.AddActionListener(Vessa::Callback<void()>(on(&AccountNetworkSubSystem::AndroidCPLogin)));
  Listeners() += z.AccountIosGameCenterLogin.AddActionListener(
      Vessa::Callback<void()>(on(&AccountNetworkSubSystem::GameCenterLogin)));
  Listeners() += z.AccountFaceBookLogin.AddActionListener(Vessa::Callback<void()>(on(&AccountNetworkSubSystem::FaceBookLogin)));
  Listeners() += z.AccountGooglePlayLogin.AddActionListener(
      Vessa::Callback<void()>(on(&AccountNetworkSubSystem::GooglePlayLogin)));
  Listeners() += z.AccountUWPLogin.AddActionListener(Vessa::Callback<void()>(on(&AccountNetworkSubSystem::UWPLogin)));
  Listeners() += z.AccountRegister.AddActionListener(
      Vessa::Callback<void(const S&, const S&)>(on(&AccountNetworkSubSystem::Register)));
  Listeners() += z.AccountMobLogin.AddActionListener(
      Vessa::Callback<void(const S&, const S&)>(on(&AccountNetworkSubSystem::MobLogin)));
  Listeners() += z.AccountLumaroLogin.AddActionListener(Vessa::Callback<void()>(on(&AccountNetworkSubSystem::LumaroLogin)));
  Listeners() += z.AccountFastLogin.AddActionListener(
      Vessa::Callback<void(const S&, const S&)>(on(&AccountNetworkSubSystem::FastLogin)));
  // Published for others to read. Connect asks NetworkSettings again, so a selection made later is
  // used there without passing through this value.
  z.AccountEndPoint.SetValue(NetworkSettings::SelectedLoginEndPoint());
  // Timeouts are noticed only when this action fires, so a request can outlast RequestTimeOut by
  // up to the gap between two firings.
  Listeners() += z.SecondAction.AddActionListener(Vessa::Callback<void()>(on(&AccountNetworkSubSystem::CheckDeadline)));
  // The channel partner's SDK hears the module from the start.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak] {
    if (const auto self = weak.lock()) self->HookChannelPartner();
  }));
  // The role report, on every game login once the partner's SDK was used.
  Listeners() += z.IsInGameServer.Tree()->AddDataListener<bool>(
      z.IsInGameServer.Path(), Vessa::Callback<void(const bool&)>([weak](const bool& in) {
        if (const auto self = weak.lock(); self && in) self->ReportCPRole();
      }));
  // shared_from_this gives a pointer to a base, so it is cast down to this class first and then up
  // to the interface under which it is provided.
  Listeners() += Vessa::Rez::RezMapper::Global()->Provide<IServerResourceInfoService>(
      std::static_pointer_cast<IServerResourceInfoService>(
          std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this())));
}

// A stored resource address counts only once its download has finished. Otherwise it is set to
// null, and a version check that follows sends no address.
void AccountNetworkSubSystem::ClearResourceAddressIfNeeded() {
  if (!AppPrefs::DownloadFinished()) AppPrefs::ResoureUrl(std::nullopt);
}

// Stops the deadline clock first, so CheckDeadline can't fire for a closed connection. It doesn't
// raise op_: callers that end an operation do that themselves.
void AccountNetworkSubSystem::CloseConnection() {
  sentAt_.reset();
  // A failing close is logged and swallowed, because the callers still have to report their result
  // or error afterwards.
  try {
    _accountClient->Close(NullableString("bye"));
  } catch (...) {
    Vessa::LogsExtensions::LogError(std::current_exception(), NullableString("Closing the login connection failed"));
  }
}

void AccountNetworkSubSystem::Close() {
  // Raised before closing, so callbacks that the close sets off already count as out of date.
  ++op_;
  CloseConnection();
}

void AccountNetworkSubSystem::Connect(SendStep send, OnConnectFail onFail) {
  // An operation still under way (a boot started again, the first scene
  // loaded again) ends here: its request would keep channel 1 busy, and the
  // new one would be refused with ChannelNotIdle on the same connection.
  if (_accountClient->IsConnected()) CloseConnection();
  // The callbacks below carry this number. If op is 5 and another operation starts before they
  // run, op_ has moved on and they are dropped.
  const std::uint64_t op = ++op_;
  // The clock starts in Track, when a request is sent. The time spent connecting is not covered by
  // CheckDeadline.
  sentAt_.reset();
  const auto endPoint = NetworkSettings::SelectedLoginEndPoint();
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  std::shared_ptr<Vessa::Networking::IFuture<>> future;
  try {
    // If this throws, ConnectFailed is queued, so the caller meets the same later failure as with
    // a refused connection and not an exception.
    future = _accountClient->Connect(Text(endPoint->IP), endPoint->Port);
  } catch (...) {
    // An address that is no address is a connection that cannot be made.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, onFail] {
      if (const auto self = weak.lock())
        self->ConnectFailed(op, onFail, Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ClientError));
    }));
    return;
  }
  // Both outcomes pass through the action queue before they touch the module. The number is
  // checked when the queued action runs and not when it is queued, because the operation may be
  // closed or replaced in between.
  future
      ->OnResult(Vessa::Networking::ResultHandler([weak, op, send](const Boxed&) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, send] {
          if (const auto self = weak.lock(); self && self->Current(op)) send(*self, op);
        }));
      }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op, onFail](const std::shared_ptr<ErrorResult>& error) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, onFail, error] {
          if (const auto self = weak.lock()) self->ConnectFailed(op, onFail, error);
        }));
      }));
}

void AccountNetworkSubSystem::ConnectFailed(std::uint64_t op, OnConnectFail onFail,
                                            const std::shared_ptr<ErrorResult>& error) {
  // A failure of an operation already ended or replaced must not close the new connection or show
  // an error. Raising op_ next shuts out further callbacks of this one.
  if (!Current(op)) return;
  ++op_;
  // The logins take the common error path. What follows is for the version check: the player sees
  // the general text about the account server, while the log gets the text of the status itself.
  if (onFail == OnConnectFail::HandleError) {
    HandleError(error);
    return;
  }
  const std::string failed = Client::InternalLocalization::Account_ConnectAccountServerFailed();
  UiLog(LogMessageType::Error, failed);
  Vessa::Logs::LogError(Boxed(StatusText(error)));
  CloseConnection();
  // Queued, whereas the failure below is invoked at once, so listeners of OnLoginAccountFailed
  // hear first. HandleError keeps the same order.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { Zozad::Get().OnNetworkError.Invoke(); }));
  Zozad::Get().OnLoginAccountFailed.Invoke(AccountStatusCode::None, NullableString(failed));
}

// Waits for the answer to a request already sent, for whichever result type the future has. The
// result is handled directly in its callback, the error through the queue; both act only if op is
// still the current operation.
template <class Future, class OnResult>
void AccountNetworkSubSystem::Track(std::uint64_t op, const std::shared_ptr<Future>& future, OnResult onResult) {
  // Starts the clock that CheckDeadline reads; CloseConnection stops it.
  sentAt_ = Vessa::Environment::CurrentDevice().UtcNow();
  const std::weak_ptr<AccountNetworkSubSystem> weak =
      std::static_pointer_cast<AccountNetworkSubSystem>(shared_from_this());
  future->OnResult(typename Future::TypedResultHandler([weak, op, onResult](const auto& result) {
          if (const auto self = weak.lock(); self && self->Current(op)) {
            // The operation is ended before its handler runs. The handler's listeners may start
            // another one, and a late error of this request must not disturb it. With op 3, for
            // example, op_ becomes 4 here.
            ++self->op_;
            ((*self).*onResult)(result);
          }
        }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<ErrorResult>& error) {
        Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, op, error] {
          if (const auto self = weak.lock(); self && self->Current(op)) {
            ++self->op_;
            self->HandleError(error);
          }
        }));
      }));
}

void AccountNetworkSubSystem::CheckDeadline() {
  // No request is waiting, either because none was sent or because its connection has been closed.
  if (!sentAt_) return;
  if (Vessa::Environment::CurrentDevice().UtcNow() - *sentAt_ < RequestTimeOut) return;
  // Raised first so that an answer arriving now is ignored. HandleError closes the connection and
  // with it the clock, so one timeout is reported once.
  ++op_;
  HandleError(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::TimeOut));
}

// ---- the version check ---------------------------------------------------------

void AccountNetworkSubSystem::CheckServerVersion() {
  ForgetPlatformLogin();
  ClearResourceAddressIfNeeded();
  // The send step captures nothing: it gets the module and the operation's number once the
  // connection stands, and reads the settings at that moment, after the address was cleared above.
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        ResLog(LogMessageType::Info, Client::InternalLocalization::Account_CheckVersionInfo());
        auto request = std::make_shared<LoginModel::CheckVersionV2>();
        request->AppVersion = std::string(OpSettings::Version);
        request->ResourceUrl = AppPrefs::ResoureUrl();
        request->Operator = std::string(OpSettings::OpCode);
        request->SkipResCheck = NetworkSettings::SkipResCheck();
        self.Track(op, self._serverModelSender->SendCheckVersionV2(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleCheckVersionResult);
      },
      OnConnectFail::VersionCheck);
}

void AccountNetworkSubSystem::HandleCheckVersionResult(const std::shared_ptr<CheckVersionResultV2>& result) {
  auto& z = Zozad::Get();
  // An answer without a body is treated as a failed request, with the status DataNotFound.
  if (!result) {
    HandleError(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::DataNotFound));
    return;
  }
  Vessa::Logs::LogInfo(Boxed("LoginServer return app url : " + Text(result->AppUrl)));
  Vessa::Logs::LogInfo(Boxed("LoginServer return res url : " + Text(result->ResourceUrl)));
  Vessa::Logs::LogInfo(Boxed("LoginServer return res version : " + Text(result->GameResVersion)));
  z.VersionCode.SetValue(NullableString("Ver:" + std::string(OpSettings::Version) + "-" + Text(result->GameResVersion)));
  ResLog(LogMessageType::Debug, "CheckVersion Result :" + Vessa::ObjectType::EnumToString(Vessa::TypeOf<AccountStatusCode>(), static_cast<std::int64_t>(result->Result)));
  z.GameResVersion.SetValue(result->GameResVersion);
  // Kept for GetResFileSizeM. A later login result replaces it with its own list.
  _resFileInfos = result->ResFiles;
  // Closed before the listeners are called. One of them may start a login at once, and closing
  // afterwards would cut the connection just opened for it.
  CloseConnection();
  switch (result->Result) {
    case AccountStatusCode::Successful:
      // In each case the values are set before the action is invoked, so its listeners already
      // find them.
      z.TargetResUrl.SetValue(result->ResourceUrl);
      z.Login_NonResMode.SetValue(HasFlag(result->Flags, LoginModel::LoginFlags::NonResMode));
      z.Login_ResPrompt.SetValue(HasFlag(result->Flags, LoginModel::LoginFlags::AskBeforeDownload));
      z.OnCheckVersionOK.Invoke();
      break;
    case AccountStatusCode::RequestNewResVersion:
      z.TargetResUrl.SetValue(result->ResourceUrl);
      z.OnRequestNewResVersion.Invoke();
      break;
    case AccountStatusCode::RequestNewAppVersion:
      z.TargetAppUrl.SetValue(result->AppUrl);
      z.OnRequestNewAppVersion.Invoke();
      break;
    // Other statuses are refusals by the server, passed on with the status and its text, unlike
    // network failures, which report None.
    default:
      z.OnLoginAccountFailed.Invoke(result->Result, NullableString(Model::AccountStatusCodeText::GetText(result->Result)));
      break;
  }
}

// ---- the logins -------------------------------------------------------------------

void AccountNetworkSubSystem::MD5Login(const NullableString& userId, const NullableString& md5) {
  ForgetPlatformLogin();
  Vessa::Logs::LogInfo(Boxed(std::string("Account login through md5")));
  ClearResourceAddressIfNeeded();
  // Saved before the server has answered, so the name stays stored even if the login is refused.
  AppPrefs::UserId(userId);
  // The send step runs later and receives just the module, so the inputs wait in members until
  // then.
  userId_ = userId;
  secret_ = md5;
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        UiLog(LogMessageType::Debug, "connect socket success");
        auto request = Common<LoginModel::MD5LoginV2>();
        request->UserId = self.userId_;
        // Moves the digest into the request and leaves the member null, so it isn't kept once the
        // request has been made. PasswordLogin and Register do the same with the password.
        request->MD5 = std::exchange(self.secret_, std::nullopt);
        self.Track(op, self._serverModelSender->SendMD5LoginV2(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleLoginResult);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::PasswordLogin(const NullableString& name, const NullableString& password) {
  ForgetPlatformLogin();
  Vessa::Logs::LogInfo(Boxed(std::string("Account login through password")));
  AppPrefs::UserId(name);
  ClearResourceAddressIfNeeded();
  userId_ = name;
  secret_ = password;
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        auto request = Common<LoginModel::PasswordLoginV2>();
        request->UserId = self.userId_;
        request->Password = std::exchange(self.secret_, std::nullopt);
        self.Track(op, self._serverModelSender->SendPasswordLoginV2(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleLoginResult);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::MachineCodeLogin() {
  ForgetPlatformLogin();
  Vessa::Logs::LogInfo(Boxed(std::string("Account login through machine code")));
  // The device's identifier serves as the user id, and the request carries no secret.
  const std::string id = Device().Id;
  AppPrefs::UserId(id);
  ClearResourceAddressIfNeeded();
  userId_ = id;
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        auto request = Common<LoginModel::AndroidMachineCodeLoginV2>();
        request->UserId = self.userId_;
        self.Track(op, self._serverModelSender->SendAndroidMachineCodeLoginV2(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleLoginResult);
      },
      OnConnectFail::HandleError);
}

// The answer has the same type as a login's and goes to the same handler, so a successful
// registration also logs the player in.
void AccountNetworkSubSystem::Register(const NullableString& name, const NullableString& password) {
  ForgetPlatformLogin();
  AppPrefs::UserId(name);
  userId_ = name;
  secret_ = password;
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        auto request = Common<LoginModel::RegisterV2>();
        request->UserId = self.userId_;
        request->Password = std::exchange(self.secret_, std::nullopt);
        self.Track(op, self._serverModelSender->SendRegisterV2(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleLoginResult);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::FastLogin(const NullableString& opId, const NullableString& opUserId) {
  ForgetPlatformLogin();
  // The operator's user id is masked before it is logged.
  Vessa::Logs::LogInfo(
      Boxed("Account login through fast mode : opId:" + Text(opId) + " opUserId:" + MaskIdentity(Text(opUserId))));
  _upgradePlayerName.reset();
  opId_ = opId;
  userId_ = opUserId;
  Connect(
      [](AccountNetworkSubSystem& self, std::uint64_t op) {
        auto request = Common<LoginModel::MobShareFastLogin>();
        // The account is named by the pair of operator and user id. Unlike the logins by name,
        // this one doesn't store the id as AppPrefs::UserId.
        request->UserId = self.userId_;
        request->Operator = self.opId_;
        self.Track(op, self._serverModelSender->SendMobShareFastLogin(request, kMethod, kChannel),
                   &AccountNetworkSubSystem::HandleLoginResult);
      },
      OnConnectFail::HandleError);
}

void AccountNetworkSubSystem::HandleLoginResult(const std::shared_ptr<UserLoginResultV2>& result) {
  auto& z = Zozad::Get();
  if (!result) {
    HandleError(Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::DataNotFound));
    return;
  }
  // The version, the notice and the file list are published whatever the status, so a refused
  // login updates them too.
  z.GameResVersion.SetValue(result->GameResVersion);
  z.AccountServerNotice.SetValue(result->Notice);
  _resFileInfos = result->ResFiles;
  CloseConnection();
  switch (result->Result) {
    // A demand for new resources or a new app is not a refusal: it returns early and leaves the
    // stored digest and the pending platform pair as they are.
    case AccountStatusCode::RequestNewResVersion:
      z.TargetResUrl.SetValue(result->ResourceUrl);
      z.OnRequestNewResVersion.Invoke();
      return;
    case AccountStatusCode::RequestNewAppVersion:
      z.TargetAppUrl.SetValue(result->AppUrl);
      z.OnRequestNewAppVersion.Invoke();
      return;
    case AccountStatusCode::Successful: break;
    default: {
      CloseConnection();
      // The server has refused the login, so the stored digest is dropped instead of being offered
      // again.
      AppPrefs::MD5(std::nullopt);
      // A refused platform identity is no fast login for the next boot.
      if (std::exchange(lastLogin_, std::nullopt)) AppPrefs::ClearLastLogin();
      // The server's own notice goes before the status text, but only if it has content: both a
      // null and an empty notice fall back to the text.
      const std::string text = result->Notice && !result->Notice->empty()
                                   ? *result->Notice
                                   : Model::AccountStatusCodeText::GetText(result->Result);
      UiLog(LogMessageType::Error, text);
      z.OnLoginAccountFailed.Invoke(result->Result, NullableString(text));
      return;
    }
  }
  // The digest comes from the server's answer, also after a login by password or a registration.
  AppPrefs::MD5(result->MD5);
  // The platform pair is stored only after success. Taking it out of lastLogin_ keeps a later
  // login of another kind from storing it again.
  if (const auto pair = std::exchange(lastLogin_, std::nullopt)) {
    AppPrefs::LastOpId(NullableString(pair->first));
    AppPrefs::LastUserId(NullableString(pair->second));
  }
  // The login succeeded, so a later network error must not bring back the login choices.
  returnToChoices_ = false;
  // These values are in place before OnLoginAccountFinished, the last step, tells the listeners
  // that they can be used.
  z.TargetGameServerConfig.SetValue(result);
  z.UserId.SetValue(result->UserId);
  z.Login_NonResMode.SetValue(HasFlag(result->Flags, LoginModel::LoginFlags::NonResMode));
  z.Login_ResPrompt.SetValue(HasFlag(result->Flags, LoginModel::LoginFlags::AskBeforeDownload));
  z.OnLoginAccountFinished.Invoke(result->PlayerId);
}

// The common end for failed connections, failed requests, timeouts and empty answers. Apart from
// ConnectFailed's call for a login, the failure need not come from the connection itself, so the
// text is chosen by the error's status code.
void AccountNetworkSubSystem::HandleError(const std::shared_ptr<ErrorResult>& error) {
  CloseConnection();
  // The fast-login pair and the digest stay: a network failure says
  // nothing against them.
  const std::string text = StatusText(error);
  UiLog(LogMessageType::Error, text);
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { Zozad::Get().OnNetworkError.Invoke(); }));
  Zozad::Get().OnLoginAccountFailed.Invoke(AccountStatusCode::None, NullableString(text));
  // Drops the pair still waiting for this login to succeed; the one already stored in AppPrefs is
  // not touched.
  lastLogin_.reset();
  // The flag is cleared as it is read, so the dialog opens once per request for it, and after the
  // listeners have heard of the failure.
  if (std::exchange(returnToChoices_, false)) Zozad::Get().ShowSocialLoginDialog.Invoke();
}

// Gives 0 as long as no list is there, which is the case before the first answer and after one
// that carried none. A caller can't tell this from a file of size zero.
float AccountNetworkSubSystem::GetResFileSizeM(std::string_view resFullName) {
  if (!_resFileInfos) return 0;
  return LoginModel::ResFileSizeM(*_resFileInfos, resFullName);
}

}  // namespace Vavovi
