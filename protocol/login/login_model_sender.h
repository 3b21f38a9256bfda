#pragma once
// LoginModelSender: the account module's one door to the login server. One
// send operation per login-server request, answering the future of the
// request's answer, and one event per answer type, raised after the
// request's continuations. The login connection carries one request and
// its answer: the account module connects, sends on channel 1 with the
// method Default and closes with "bye" once it has the answer.
//
// LoginModelUpdaterFamily holds the two answers' updaters, which do
// nothing; no client registers it, so answers reach their callers through
// the futures alone. Threads: sends and raises on the main thread; the
// events may be subscribed from any thread.
#include <cstdint>
#include <memory>

#include "framework/net/future.h"
#include "framework/net/network_sender.h"
#include "framework/net/network_types.h"
#include "framework/net/network_updater.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_results.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {

// Every request in declaration order with its answer.
#define VAVOVI_LOGIN_REQUESTS(X)                     \
  X(CheckVersionV2, CheckVersionResultV2)            \
  X(RegistAndLoginV2, UserLoginResultV2)             \
  X(PasswordLoginV2, UserLoginResultV2)              \
  X(PlatformLoginV2, UserLoginResultV2)              \
  X(AndroidMachineCodeLoginV2, UserLoginResultV2)    \
  X(AndroidCPLoginV2, UserLoginResultV2)             \
  X(AndroidCPLoginV2_1, UserLoginResultV2)           \
  X(MD5LoginV2, UserLoginResultV2)                   \
  X(RegisterV2, UserLoginResultV2)                   \
  X(IosGameCenterLogin, UserLoginResultV2)           \
  X(FaceBookLogin, UserLoginResultV2)                \
  X(GooglePlayLogin, UserLoginResultV2)              \
  X(UWPLogin, UserLoginResultV2)                     \
  X(MobShareLogin, UserLoginResultV2)                \
  X(MobShareFastLogin, UserLoginResultV2)            \
  X(LumaroLogin, UserLoginResultV2)

class LoginModelSender final : public Vessa::Networking::NetworkSender {
public:
  VESSA_DECLARE_TYPE()

  // Registers the receivers of the two answers; the login client is bound
  // later (SetRequester).
  LoginModelSender();

  // A null request is an argument-null error; nothing is sent. Sending
  // before a client is bound is an invalid-operation error. The client's
  // refusals (closed connection, busy channel) come back as failed futures.
#define VAVOVI_LOGIN_SEND_DECLARATION(Req, Res)                                                      \
  std::shared_ptr<Vessa::Networking::IFuture<Res>> Send##Req(const std::shared_ptr<Req>& request, \
                                                             Vessa::Networking::NetworkDeliveryMethods method, \
                                                             std::int32_t channel);
  VAVOVI_LOGIN_REQUESTS(VAVOVI_LOGIN_SEND_DECLARATION)
#undef VAVOVI_LOGIN_SEND_DECLARATION

  Vessa::Networking::NetworkEvent<const std::shared_ptr<CheckVersionResultV2>&> CheckVersionResultV2Notify;
  Vessa::Networking::NetworkEvent<const std::shared_ptr<UserLoginResultV2>&> UserLoginResultV2Notify;
};

// The two answers' updaters: registered under the answers' full names and
// doing nothing.
class CheckVersionResultV2Updater final : public Vessa::Networking::NetworkUpdater<CheckVersionResultV2> {
protected:
  void Execute(Vessa::Networking::NetworkClient&, const Vessa::Boxed&, const std::shared_ptr<CheckVersionResultV2>&,
               const Vessa::Networking::INetworkInfo&) override {}
};

class UserLoginResultV2Updater final : public Vessa::Networking::NetworkUpdater<UserLoginResultV2> {
protected:
  void Execute(Vessa::Networking::NetworkClient&, const Vessa::Boxed&, const std::shared_ptr<UserLoginResultV2>&,
               const Vessa::Networking::INetworkInfo&) override {}
};

class LoginModelUpdaterFamily final : public Vessa::Networking::NetworkUpdaterFamily {
public:
  VESSA_DECLARE_TYPE()
  LoginModelUpdaterFamily();
};

// Offer LoginModelSender and LoginModelUpdaterFamily under the family's key
// in the registry of implementations, once per process. Nothing in the
// client looks them up.
class LoginModelSenderInitializer {
public:
  LoginModelSenderInitializer() { Initialize(); }
  static void Initialize();
};

class LoginModelUpdaterInitializer {
public:
  LoginModelUpdaterInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace Vavovi::LoginModel
