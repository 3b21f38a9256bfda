#pragma once
// The send operations of ProtocolSender, defined a few domains to a file.
// Each operation instantiates the client's send and the future of its result
// type; all of them in one file made the heaviest compile of the build (over
// 3 GiB of compiler memory), so each protocol_sender_<domains>.cpp defines
// the domains it names and leaves the others:
//
//   #define VAVOVI_PROTOCOL_SENDS_Login VAVOVI_PROTOCOL_SEND_DEFINE
//   #include "protocol/core/internal/protocol_sender_sends.h"
//
// A domain no file defines leaves its operations undefined (the sender's
// tests call every one, so they fail to link); one defined twice is a
// duplicate symbol.
#include <cstdint>
#include <memory>

#include "framework/foundation/errors.h"
#include "framework/types/error_result.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/core/protocol_sender.h"

namespace Vavovi::Protocol::Internal {

template <class Result, class Request>
std::shared_ptr<Vessa::Networking::IFuture<Result>> SendThrough(Vessa::Networking::NetworkRequest* client,
                                                                const std::shared_ptr<Request>& request,
                                                                Vessa::Networking::NetworkDeliveryMethods method,
                                                                std::int32_t channel) {
  if (!request) throw Vessa::ArgumentNullException();
  if (!client) throw Vessa::InvalidOperationException("ProtocolSender is not bound to a game client.");
  return client->Send<Request, Result>(request, method, channel);
}

}  // namespace Vavovi::Protocol::Internal

#define VAVOVI_PROTOCOL_SEND_DEFINE(Req, Res)                                                                \
  std::shared_ptr<Vessa::Networking::IFuture<Res>> ProtocolSender::Send##Req(                                \
      const std::shared_ptr<Req>& request, Vessa::Networking::NetworkDeliveryMethods method,                 \
      std::int32_t channel) {                                                                                \
    return Internal::SendThrough<Res>(Request().get(), request, method, channel);                            \
  }
#define VAVOVI_PROTOCOL_SEND_SKIP(Req, Res)

// Every domain the including file did not claim is left to another file.
#ifndef VAVOVI_PROTOCOL_SENDS_Login
#define VAVOVI_PROTOCOL_SENDS_Login VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Levels
#define VAVOVI_PROTOCOL_SENDS_Levels VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Pets
#define VAVOVI_PROTOCOL_SENDS_Pets VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Vitality
#define VAVOVI_PROTOCOL_SENDS_Vitality VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Cooking
#define VAVOVI_PROTOCOL_SENDS_Cooking VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Daily
#define VAVOVI_PROTOCOL_SENDS_Daily VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_CustomData
#define VAVOVI_PROTOCOL_SENDS_CustomData VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Battles
#define VAVOVI_PROTOCOL_SENDS_Battles VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Debug
#define VAVOVI_PROTOCOL_SENDS_Debug VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Sites
#define VAVOVI_PROTOCOL_SENDS_Sites VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Ads
#define VAVOVI_PROTOCOL_SENDS_Ads VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Season
#define VAVOVI_PROTOCOL_SENDS_Season VAVOVI_PROTOCOL_SEND_SKIP
#endif
#ifndef VAVOVI_PROTOCOL_SENDS_Guild
#define VAVOVI_PROTOCOL_SENDS_Guild VAVOVI_PROTOCOL_SEND_SKIP
#endif

#define VAVOVI_PROTOCOL_SEND_IN_DOMAIN(Domain, Req, Res) VAVOVI_PROTOCOL_SENDS_##Domain(Req, Res)

namespace Vavovi::Protocol {
VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_PROTOCOL_SEND_IN_DOMAIN)
}  // namespace Vavovi::Protocol
