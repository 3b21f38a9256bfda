#include "protocol/login/login_model_sender.h"

#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "protocol/login/login_model_formatter.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(LoginModelSender, "Vavovi.LoginModel.LoginModelSender",
                  &Vessa::Networking::NetworkSender::StaticType())
VESSA_DEFINE_TYPE(LoginModelUpdaterFamily, "Vavovi.LoginModel.LoginModelUpdaterFamily",
                  &Vessa::Networking::NetworkUpdaterFamily::StaticType())

namespace {

template <class Result, class Request>
std::shared_ptr<Vessa::Networking::IFuture<Result>> SendThrough(Vessa::Networking::NetworkRequest* client,
                                                                const std::shared_ptr<Request>& request,
                                                                Vessa::Networking::NetworkDeliveryMethods method,
                                                                std::int32_t channel) {
  if (!request) throw Vessa::ArgumentNullException();
  if (!client) throw Vessa::InvalidOperationException("LoginModelSender is not bound to a login client.");
  return client->Send<Request, Result>(request, method, channel);
}

}  // namespace

LoginModelSender::LoginModelSender() {
  // The receivers read the events when the body arrives, so a subscription
  // made after construction is heard.
  RegisterReceiver<CheckVersionResultV2>(Vessa::Callback<void(const std::shared_ptr<CheckVersionResultV2>&)>(
      [this](const std::shared_ptr<CheckVersionResultV2>& body) { CheckVersionResultV2Notify.Raise(body); }));
  RegisterReceiver<UserLoginResultV2>(Vessa::Callback<void(const std::shared_ptr<UserLoginResultV2>&)>(
      [this](const std::shared_ptr<UserLoginResultV2>& body) { UserLoginResultV2Notify.Raise(body); }));
}

#define VAVOVI_LOGIN_SEND_DEFINITION(Req, Res)                                                           \
  std::shared_ptr<Vessa::Networking::IFuture<Res>> LoginModelSender::Send##Req(                          \
      const std::shared_ptr<Req>& request, Vessa::Networking::NetworkDeliveryMethods method, std::int32_t channel) { \
    return SendThrough<Res>(Request().get(), request, method, channel);                                  \
  }
VAVOVI_LOGIN_REQUESTS(VAVOVI_LOGIN_SEND_DEFINITION)
#undef VAVOVI_LOGIN_SEND_DEFINITION

LoginModelUpdaterFamily::LoginModelUpdaterFamily()
    : NetworkUpdaterFamily(std::string(LoginModelFormatter::FamilyKey), std::string(LoginModelFormatter::FamilyName)) {
  RegisterUpdater(std::make_shared<CheckVersionResultV2Updater>());
  RegisterUpdater(std::make_shared<UserLoginResultV2Updater>());
}

void LoginModelSenderInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(LoginModelFormatter::FamilyKey),
                                            &LoginModelSender::StaticType(), nullptr);
}

void LoginModelUpdaterInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(LoginModelFormatter::FamilyKey),
                                            &LoginModelUpdaterFamily::StaticType(), nullptr);
}

}  // namespace Vavovi::LoginModel
