#pragma once
// GuildProtocolSender: the client's one door to the guild server. One send
// operation per request, answering the future of the request's answer, and
// one event per type the server sends, <Type>Notify (the pushes already end
// in Notify, so their events end in NotifyNotify).
//
// A send passes the caller's method and channel unchanged; refusals of the
// connection (closed, busy channel, unexpected answer, server error) come
// back as failed futures. The guild server answers the logins with
// GuildLoginResult, the posts and the removal with EmptyResult and the
// heartbeat, which travels on its own channel, with GuildHeartBeatResult.
//
// The events are the framework's NetworkEvent: subscribing and
// unsubscribing are safe from any thread and during a raise, and a raise
// calls the subscribers present at its start, skipping one removed
// meanwhile. A reply is raised after the request's continuations.
//
// The guild network module owns the one instance and binds it to the guild
// connection (SetRequester). Threads: sends and raises on the main thread.
#include <cstdint>
#include <memory>

#include "framework/net/network_sender.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/guild/fwd.h"

namespace Vavovi::GuildProtocol {

class GuildProtocolSender final : public Vessa::Networking::NetworkSender {
public:
  VESSA_DECLARE_TYPE()

  // The channel of every request but the heartbeat, and the heartbeat's.
  static constexpr std::int32_t RequestChannel = 1;
  static constexpr std::int32_t HeartBeatChannel = 3;

  using Method = Vessa::Networking::NetworkDeliveryMethods;
  template <class T>
  using Future = std::shared_ptr<Vessa::Networking::IFuture<T>>;
  template <class T>
  using Event = Vessa::Networking::NetworkEvent<const std::shared_ptr<T>&>;

  // Registers one receiver per received type; the connection is bound later.
  GuildProtocolSender();

  // Each: a null request is an argument-null error and nothing is sent;
  // sending before a connection is bound is an invalid-operation error.
  Future<GuildLoginResult> SendGuildLogin(const std::shared_ptr<GuildLogin>& request, Method method = Method::Default,
                                          std::int32_t channel = RequestChannel);
  Future<GuildLoginResult> SendGuildJoinLogin(const std::shared_ptr<GuildJoinLogin>& request,
                                              Method method = Method::Default, std::int32_t channel = RequestChannel);
  Future<GuildLoginResult> SendGuildCreateLogin(const std::shared_ptr<GuildCreateLogin>& request,
                                                Method method = Method::Default,
                                                std::int32_t channel = RequestChannel);
  Future<Vessa::EmptyResult> SendAddGuildChatMessage(const std::shared_ptr<AddGuildChatMessage>& request,
                                                     Method method = Method::Default,
                                                     std::int32_t channel = RequestChannel);
  Future<Vessa::EmptyResult> SendAddGuildReplayMessage(const std::shared_ptr<AddGuildReplayMessage>& request,
                                                       Method method = Method::Default,
                                                       std::int32_t channel = RequestChannel);
  Future<Vessa::EmptyResult> SendAddGuildCardRequestMessage(
      const std::shared_ptr<AddGuildCardRequestMessage>& request, Method method = Method::Default,
      std::int32_t channel = RequestChannel);
  Future<Vessa::EmptyResult> SendRemoveGuildMessage(const std::shared_ptr<RemoveGuildMessage>& request,
                                                    Method method = Method::Default,
                                                    std::int32_t channel = RequestChannel);
  Future<GuildHeartBeatResult> SendGuildHeartBeat(const std::shared_ptr<GuildHeartBeat>& request,
                                                  Method method = Method::Default,
                                                  std::int32_t channel = HeartBeatChannel);

  Event<GuildLoginResult> GuildLoginResultNotify;
  Event<GuildMessageAddedNotify> GuildMessageAddedNotifyNotify;
  Event<GuildMessageRemovedNotify> GuildMessageRemovedNotifyNotify;
  Event<GuildHeartBeatResult> GuildHeartBeatResultNotify;
  Event<GuildReceiveCardSupplyNotify> GuildReceiveCardSupplyNotifyNotify;
};

// Offers GuildProtocolSender under the guild protocol family's key in the
// registry of implementations, once per process. The client constructs none:
// the sender in use is the guild network module's.
class GuildProtocolSenderInitializer {
public:
  GuildProtocolSenderInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace Vavovi::GuildProtocol
