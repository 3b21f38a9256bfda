/*
 * Sends the guild requests over the bound connection and turns received bodies into events. Every
 * send operation goes through one helper, which checks the request, then the connection, and hands
 * both to the connection's Send. In the other direction, the constructor files one receiver per
 * received type, and each raises the event member of that type. The connection comes from the base
 * class through Request(), so a sender must be bound before its first send, while subscribing
 * needs no connection.
 */
#include "protocol/guild/guild_protocol_sender.h"

#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_protocol_formatter.h"

namespace Vavovi::GuildProtocol {

VESSA_DEFINE_TYPE(GuildProtocolSender, "Vavovi.GuildProtocol.GuildProtocolSender",
                  &Vessa::Networking::NetworkSender::StaticType())

namespace {

// Result stands first so that callers name only it and Request is deduced from the argument. Both
// checks throw to the caller instead of failing a future, and the request is checked first: a null
// request on an unbound sender is an argument-null error. The raw connection pointer is used only
// during the call, while the caller's Request() expression still stands.
template <class Result, class Request>
GuildProtocolSender::Future<Result> SendThrough(Vessa::Networking::NetworkRequest* connection,
                                                const std::shared_ptr<Request>& request,
                                                GuildProtocolSender::Method method, std::int32_t channel) {
  if (!request) throw Vessa::ArgumentNullException();
  if (!connection)
    throw Vessa::InvalidOperationException("GuildProtocolSender is not bound to a guild connection.");
  return connection->Send<Request, Result>(request, method, channel);
}

// The receiver of one received type: raises its event with the body. The
// event is read when the body arrives, so a later subscription is heard.
template <class T>
Vessa::Callback<void(const std::shared_ptr<T>&)> RaiseOn(GuildProtocolSender::Event<T>& event) {
  // Captures the event by reference, so the callback may run only while the sender that owns the
  // event exists.
  return Vessa::Callback<void(const std::shared_ptr<T>&)>(
      [&event](const std::shared_ptr<T>& body) { event.Raise(body); });
}

}  // namespace

// The event members are already constructed when this body runs, so the references handed out here
// are valid. A received type without a line here raises no event.
GuildProtocolSender::GuildProtocolSender() {
  RegisterReceiver<GuildLoginResult>(RaiseOn(GuildLoginResultNotify));
  RegisterReceiver<GuildMessageAddedNotify>(RaiseOn(GuildMessageAddedNotifyNotify));
  RegisterReceiver<GuildMessageRemovedNotify>(RaiseOn(GuildMessageRemovedNotifyNotify));
  RegisterReceiver<GuildHeartBeatResult>(RaiseOn(GuildHeartBeatResultNotify));
  RegisterReceiver<GuildReceiveCardSupplyNotify>(RaiseOn(GuildReceiveCardSupplyNotifyNotify));
}

// All three logins share GuildLoginResult, so the answer to any of them also raises
// GuildLoginResultNotify.
GuildProtocolSender::Future<GuildLoginResult> GuildProtocolSender::SendGuildLogin(
    const std::shared_ptr<GuildLogin>& request, Method method, std::int32_t channel) {
  return SendThrough<GuildLoginResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<GuildLoginResult> GuildProtocolSender::SendGuildJoinLogin(
    const std::shared_ptr<GuildJoinLogin>& request, Method method, std::int32_t channel) {
  return SendThrough<GuildLoginResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<GuildLoginResult> GuildProtocolSender::SendGuildCreateLogin(
    const std::shared_ptr<GuildCreateLogin>& request, Method method, std::int32_t channel) {
  return SendThrough<GuildLoginResult>(Request().get(), request, method, channel);
}

// No receiver is registered for EmptyResult, so the outcome of a post or a removal is seen only
// through its future.
GuildProtocolSender::Future<Vessa::EmptyResult> GuildProtocolSender::SendAddGuildChatMessage(
    const std::shared_ptr<AddGuildChatMessage>& request, Method method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<Vessa::EmptyResult> GuildProtocolSender::SendAddGuildReplayMessage(
    const std::shared_ptr<AddGuildReplayMessage>& request, Method method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<Vessa::EmptyResult> GuildProtocolSender::SendAddGuildCardRequestMessage(
    const std::shared_ptr<AddGuildCardRequestMessage>& request, Method method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<Vessa::EmptyResult> GuildProtocolSender::SendRemoveGuildMessage(
    const std::shared_ptr<RemoveGuildMessage>& request, Method method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

GuildProtocolSender::Future<GuildHeartBeatResult> GuildProtocolSender::SendGuildHeartBeat(
    const std::shared_ptr<GuildHeartBeat>& request, Method method, std::int32_t channel) {
  return SendThrough<GuildHeartBeatResult>(Request().get(), request, method, channel);
}

// The flag is shared by direct calls and by every constructed initializer, so two objects still
// add one entry.
void GuildProtocolSenderInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(GuildProtocolFormatter::FamilyKey),
                                            &GuildProtocolSender::StaticType(), nullptr);
}

}  // namespace Vavovi::GuildProtocol
