#pragma once
// AccountNetworkSubSystem: the login-server module. Every operation opens
// the one login connection, sends one request on channel 1, handles its
// one answer and closes with "bye". Answers become values of the global
// entries and boot actions (the boot follows them); a successful login
// leaves the game server's address and digest in TargetGameServerConfig.
//
// The connection has no reconnection; the module keeps the request
// deadline itself (7 s of the device clock, checked on every one-second
// tick) and closes with "bye", because the client's own deadline would
// reconnect a connection that must carry one request only.
//
// A network failure (no connection, a refused send, a time-out) keeps the
// stored fast-login pair and digest: one blip must not force the player to
// log in again. A refusal by the server clears the digest at once.
//
// Secrets (password, digest, tokens) never reach a log: the connection's
// event log records type names only.
//
// Lifetime: every queued step and continuation holds the module weakly and
// carries the operation's number; an answer of an earlier operation, or one
// arriving after Close, changes nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/engine/rez_module.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"

namespace Vessa {
struct ErrorResult;
class Type;
}  // namespace Vessa
namespace Vessa::Social {
struct LumaroUser;
}
namespace Vavovi::ClientModel {
struct AndroidCPLoginVo;
}
namespace Vessa::Networking {
class TcpNetworkClient;
}
namespace Vavovi::LoginModel {
class LoginModelSender;
struct ResFileConfig;
struct UserLoginResultV2;
struct CheckVersionResultV2;
}  // namespace Vavovi::LoginModel

namespace Vavovi {

// The sizes the login server announced for the resource files.
class IServerResourceInfoService {
public:
  // "Vavovi.IServerResourceInfoService", the mapper's key.
  static const Vessa::Type& StaticType();
  virtual ~IServerResourceInfoService() = default;
  virtual float GetResFileSizeM(std::string_view resFullName) = 0;
};

class AccountNetworkSubSystem final : public Vessa::Rez::RezModule, public IServerResourceInfoService {
public:
  VESSA_DECLARE_TYPE()
  // The start-up makes it with RezModule::Create; tests may make one
  // themselves and call Attach.
  AccountNetworkSubSystem();
  ~AccountNetworkSubSystem() override;

  // What OnStart does: the thirteen login actions, the deadline tick and
  // the resource-size service (kept in Listeners).
  void Attach();
  // Withdraws what Attach made.
  void Detach() {
    if (const auto& l = Listeners()) l->Dispose();
  }

  // The request deadline of the login connection.
  static constexpr Vessa::TimeSpan RequestTimeOut = Vessa::TimeSpan::FromSeconds(7);

  void CheckServerVersion();
  void MD5Login(const Vessa::NullableString& userId, const Vessa::NullableString& md5);
  void PasswordLogin(const Vessa::NullableString& name, const Vessa::NullableString& password);
  void MachineCodeLogin();
  void Register(const Vessa::NullableString& name, const Vessa::NullableString& password);
  void FastLogin(const Vessa::NullableString& opId, const Vessa::NullableString& opUserId);

  // The platform logins, each through its adapter in the mapper, fetched
  // at each use. A missing adapter does nothing (with an error line for the
  // social-network and the two store logins).
  void AndroidCPLogin();
  void MobLogin(const Vessa::NullableString& opId, const Vessa::NullableString& upgradePlayerName);
  void LumaroLogin();
  void GameCenterLogin();
  void FaceBookLogin();
  void GooglePlayLogin();
  void UWPLogin();
  // The adapters' listener callbacks (the adapters hold a forwarder that
  // reaches the module weakly, on the main thread).
  void CPLoginSuccess(const std::string& opId, const std::string& opUserId, const std::string& opUserName,
                      const std::string& token, const std::string& productCode);
  void CPLoginFailed(bool dataProblem);
  void CPLogoutNotify();
  void CPExitNotify();
  void SocialLoginSuccess(const std::string& opId, const std::string& userId, const std::string& userName,
                          const std::string& gender);
  void SocialLoginFailed();
  void LumaroLoginSuccess(const std::shared_ptr<Vessa::Social::LumaroUser>& user);
  bool CPLoginMode() const { return _cpLoginMode; }

  void HandleLoginResult(const std::shared_ptr<LoginModel::UserLoginResultV2>& result);
  void HandleError(const std::shared_ptr<Vessa::ErrorResult>& error);
  float GetResFileSizeM(std::string_view resFullName) override;
  // Closes with "bye"; an operation under way ends without an outcome.
  void Close();

  const std::shared_ptr<Vessa::Networking::TcpNetworkClient>& AccountClient() const { return _accountClient; }
  // Whether a request waits for its answer.
  bool IsWaiting() const { return sentAt_.has_value(); }

private:
  void OnStart() override { Attach(); }
  // The application's end: nothing under way reaches the module after it,
  // and the connection is closed before the program stops its servers.
  void OnDestroy() override {
    Close();
    RezModule::OnDestroy();
  }

  using SendStep = void (*)(AccountNetworkSubSystem&, std::uint64_t);
  enum class OnConnectFail { VersionCheck, HandleError };
  // The connection step: connect to the selected end point, then queue
  // `send` (with the operation's number).
  void Connect(SendStep send, OnConnectFail onFail);
  void ConnectFailed(std::uint64_t op, OnConnectFail onFail, const std::shared_ptr<Vessa::ErrorResult>& error);
  void HandleCheckVersionResult(const std::shared_ptr<LoginModel::CheckVersionResultV2>& result);
  void ClearResourceAddressIfNeeded();
  void CloseConnection();
  // Marks the request sent (for the deadline) and attaches the outcome.
  template <class Future, class OnResult>
  void Track(std::uint64_t op, const std::shared_ptr<Future>& future, OnResult onResult);
  void CheckDeadline();
  bool Current(std::uint64_t op) const { return op == op_; }
  // The platform logins' server steps and their shared pieces.
  void CPServerStep(const std::shared_ptr<ClientModel::AndroidCPLoginVo>& record);
  void SocialServerStep(const std::string& opId, const std::string& userId, const std::string& userName,
                        const std::string& gender);
  void LumaroServerStep(const std::shared_ptr<Vessa::Social::LumaroUser>& user);
  template <class Request>
  void StoreServerStep(std::shared_ptr<Request> request, std::string opId, std::string userId);
  void ShowPlatformFailure(std::string content);
  void ReportCPRole();
  // The forwarder the adapters hold as their listener, made once.
  std::shared_ptr<void> PlatformListener();
  void HookChannelPartner();
  template <class Request>
  void StoreAnswered(std::int32_t code, const std::string& id, const std::string& name, const std::string& failedText);
  // Nothing of an earlier platform login reaches this operation.
  void ForgetPlatformLogin() { lastLogin_.reset(), returnToChoices_ = false; }

  std::shared_ptr<Vessa::Networking::TcpNetworkClient> _accountClient;
  std::shared_ptr<LoginModel::LoginModelSender> _serverModelSender;
  bool _cpLoginMode = false;
  std::optional<std::vector<std::shared_ptr<LoginModel::ResFileConfig>>> _resFileInfos;
  Vessa::NullableString _upgradePlayerName;
  // The operation under way; bumped by every operation and by Close.
  std::uint64_t op_ = 0;
  std::optional<Vessa::DateTime> sentAt_;
  // The identities of the operation under way, used by its send step.
  Vessa::NullableString userId_, secret_, opId_;
  // The fast-login pair of the platform login under way: written when the
  // login server accepts it, so a refused identity never becomes the next
  // boot's fast login.
  std::optional<std::pair<std::string, std::string>> lastLogin_;
  // A failure of this login brings back the login choices.
  bool returnToChoices_ = false;
  std::shared_ptr<void> platformListener_;
  // What the platform logins' send steps send.
  std::shared_ptr<ClientModel::AndroidCPLoginVo> cpRecord_;
  std::function<void(AccountNetworkSubSystem&, std::uint64_t)> platformRequest_;
};

// An identity for a log line: its first and last two characters.
std::string MaskIdentity(std::string_view id);

}  // namespace Vavovi
