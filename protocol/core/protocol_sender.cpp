#include "protocol/core/protocol_sender.h"

#include "framework/foundation/errors.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(ProtocolSender, "Vavovi.Protocol.ProtocolSender", &Vessa::Networking::NetworkSender::StaticType())

namespace {

template <class Result, class Request>
std::shared_ptr<Vessa::Networking::IFuture<Result>> SendThrough(Vessa::Networking::NetworkRequest* client,
                                                                const std::shared_ptr<Request>& request,
                                                                Vessa::Networking::NetworkDeliveryMethods method,
                                                                std::int32_t channel) {
  if (!request) throw Vessa::ArgumentNullException();
  if (!client) throw Vessa::InvalidOperationException("ProtocolSender is not bound to a game client.");
  return client->Send<Request, Result>(request, method, channel);
}

}  // namespace

ProtocolSender::ProtocolSender() {
  // The receiver reads the event when the body arrives, so a subscription
  // made after construction is heard.
#define VAVOVI_PROTOCOL_RECEIVER(Domain, Type)                                                          \
  RegisterReceiver<Type>(Vessa::Callback<void(const std::shared_ptr<Type>&)>(                            \
      [this](const std::shared_ptr<Type>& body) { Type##Notify.Raise(body); }));
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_PROTOCOL_RECEIVER)
#undef VAVOVI_PROTOCOL_RECEIVER
}

#define VAVOVI_PROTOCOL_SEND_DEFINITION(Domain, Req, Res)                                         \
  std::shared_ptr<Vessa::Networking::IFuture<Res>> ProtocolSender::Send##Req(                      \
      const std::shared_ptr<Req>& request, Vessa::Networking::NetworkDeliveryMethods method,              \
      std::int32_t channel) {                                                                              \
    return SendThrough<Res>(Request().get(), request, method, channel);                          \
  }
VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_PROTOCOL_SEND_DEFINITION)
#undef VAVOVI_PROTOCOL_SEND_DEFINITION

void ProtocolSenderInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(ProtocolFormatter::FamilyKey), &ProtocolSender::StaticType(),
                                            nullptr);
}

}  // namespace Vavovi::Protocol
