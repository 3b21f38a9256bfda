#pragma once
// ProtocolSender: the client's one door to the game server. One send
// operation per request, Send<Request>(request, method, channel), answering
// the future of the request's result; and one event per type the server
// sends, <Type>Notify (a push already ending in Notify gets the suffix
// again: KickedNotifyNotify), raised with every received record of that
// type after its updater has run and after the request's continuations.
// Both are generated from protocol_message_list.h. The developer cheats
// (SendDebugLogin, SendDebugAddHotpot, SendDebugSetCurrency,
// SendDebugAddBattleNotify) exist only in builds made with the option
// DUDOD_DEBUG_REQUESTS, which the release presets leave off: a release
// caller fails to compile, and the release library holds none of them.
//
// A send passes the caller's method and channel unchanged: refusals of the
// client (closed connection, busy channel) come back as failed futures. The
// events are the framework's NetworkEvent: subscribing and unsubscribing are
// safe from any thread and during a raise, and a raise calls the
// subscribers it found at its start (one removed meanwhile is skipped).
//
// The one instance belongs to VavoviClientGlobal, which binds it to the game
// client. Threads: sends and raises on the main thread.
#include <cstdint>
#include <memory>

#include "framework/net/network_sender.h"
#include "framework/net/network_types.h"
#include "protocol/core/protocol_message_list.h"

namespace Vavovi::Protocol {

class ProtocolSender final : public Vessa::Networking::NetworkSender {
public:
  VESSA_DECLARE_TYPE()

  // Registers one receiver per received type; the client is bound later
  // (SetRequester).
  ProtocolSender();
  // Out of line: destroying the events of every received type is one
  // instantiation per type, made once here rather than in every file that
  // holds a sender.
  ~ProtocolSender() override;

  // A null request is an argument-null error; nothing is sent. Sending
  // before a client is bound is an invalid-operation error (the client binds
  // the sender at start-up, before anything can send).
#define VAVOVI_PROTOCOL_SEND_DECLARATION(Domain, Req, Res)                                                 \
  std::shared_ptr<Vessa::Networking::IFuture<Res>> Send##Req(const std::shared_ptr<Req>& request,      \
                                                                    Vessa::Networking::NetworkDeliveryMethods method, \
                                                                    std::int32_t channel);
  VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_PROTOCOL_SEND_DECLARATION)
#undef VAVOVI_PROTOCOL_SEND_DECLARATION

#define VAVOVI_PROTOCOL_EVENT_DECLARATION(Domain, Type) \
  Vessa::Networking::NetworkEvent<const std::shared_ptr<Type>&> Type##Notify;
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_PROTOCOL_EVENT_DECLARATION)
#undef VAVOVI_PROTOCOL_EVENT_DECLARATION

private:
  // The receiver of bodies of T: raises `Event` with the body. A member
  // bound to the sender rather than a lambda, so that each received type
  // costs its event and this one small function, not a closure class, its
  // shared state and a typed callback around it (150 of each made this the
  // largest compile of the library).
  template <class T, Vessa::Networking::NetworkEvent<const std::shared_ptr<T>&> ProtocolSender::*Event>
  void Deliver(const Vessa::Boxed& body);
};

// Offers ProtocolSender under the protocol family's key in the registry of
// implementations, once per process. Nothing in the client looks it up; the
// sender in use is VavoviClientGlobal's.
class ProtocolSenderInitializer {
public:
  ProtocolSenderInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace Vavovi::Protocol
