#pragma once
// The shapes of the game-server updaters. Each received type T has one
// updater, filed under T's full name ("Vavovi.Protocol.KickedNotify"); the
// client runs it before the request's continuations and the sender's event.
//
//  - ProtocolUpdater<T>: an updater with an effect. Execute hands a present
//    record to Apply; a packet without body changes nothing and is logged,
//    so no effect ever reads a missing record.
//  - EmptyProtocolUpdater<T>: the updater of a type whose data the caller's
//    continuation applies itself (or nobody); it changes nothing.
//
// An updater's failure is not caught here: the client's dispatch logs it
// with the packet's type and goes on with the next packet.
//
// Threads: main thread, inside the game client's dispatch.
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/logs.h"
#include "framework/net/network_updater.h"

namespace Vavovi::Protocol {

using UpdaterList = std::vector<std::shared_ptr<Vessa::Networking::NetworkUpdater<>>>;

template <class T>
class ProtocolUpdater : public Vessa::Networking::NetworkUpdater<T> {
protected:
  virtual void Apply(Vessa::Networking::NetworkClient& client, const std::shared_ptr<T>& record) = 0;

  void Execute(Vessa::Networking::NetworkClient& client, const Vessa::Boxed& /*request*/,
               const std::shared_ptr<T>& result, const Vessa::Networking::INetworkInfo& /*info*/) override {
    if (!result) {
      Vessa::Logs::LogWarning(Vessa::Boxed(std::string(Vessa::TypeOf<T>().FullName()) + " without body: ignored"));
      return;
    }
    Apply(client, result);
  }
};

template <class T>
class EmptyProtocolUpdater final : public Vessa::Networking::NetworkUpdater<T> {
protected:
  void Execute(Vessa::Networking::NetworkClient&, const Vessa::Boxed&, const std::shared_ptr<T>&,
               const Vessa::Networking::INetworkInfo&) override {}
};

// Declares <Type>Updater, a ProtocolUpdater<Type> whose Apply the domain's
// .cpp defines.
#define VAVOVI_PROTOCOL_UPDATER(Type)                                                                 \
  class Type##Updater final : public ::Vavovi::Protocol::ProtocolUpdater<Type> {                      \
  protected:                                                                                          \
    void Apply(::Vessa::Networking::NetworkClient& client, const std::shared_ptr<Type>& record) override; \
  };

// The updaters of one domain in its registration order, one per type.
template <class... Updaters>
UpdaterList MakeUpdaters() {
  return UpdaterList{std::make_shared<Updaters>()...};
}

}  // namespace Vavovi::Protocol
