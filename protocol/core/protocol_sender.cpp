#include "protocol/core/protocol_sender.h"

#include "framework/types/object_type.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(ProtocolSender, "Vavovi.Protocol.ProtocolSender", &Vessa::Networking::NetworkSender::StaticType())

template <class T, Vessa::Networking::NetworkEvent<const std::shared_ptr<T>&> ProtocolSender::*Event>
void ProtocolSender::Deliver(const Vessa::Boxed& body) {
  (this->*Event).Raise(body.TryGetRef<T>());
}

ProtocolSender::ProtocolSender() {
  // The receiver reads the event when the body arrives, so a subscription
  // made after construction is heard.
#define VAVOVI_PROTOCOL_RECEIVER(Domain, Type) \
  RegisterReceiver(Vessa::TypeOf<Type>(), Receiver::Bind<&ProtocolSender::Deliver<Type, &ProtocolSender::Type##Notify>>(*this));
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_PROTOCOL_RECEIVER)
#undef VAVOVI_PROTOCOL_RECEIVER
}

ProtocolSender::~ProtocolSender() = default;

// The send operations are defined in protocol_sender_<domains>.cpp.

void ProtocolSenderInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(ProtocolFormatter::FamilyKey), &ProtocolSender::StaticType(),
                                            nullptr);
}

}  // namespace Vavovi::Protocol
