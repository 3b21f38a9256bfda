#pragma once
// The guild protocol's updaters: one per received type, filed under the
// type's full name ("Vavovi.GuildProtocol.GuildLoginResult"). None has an
// effect: the client reads guild answers through the futures of its
// requests and the pushes through GuildProtocolSender's events, and no
// connection is given this family. Running one only counts the run.
#include "framework/net/network_updater.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {

template <class T>
class GuildProtocolUpdater final : public Vessa::Networking::NetworkUpdater<T> {
protected:
  void Execute(Vessa::Networking::NetworkClient&, const Vessa::Boxed&, const std::shared_ptr<T>&,
               const Vessa::Networking::INetworkInfo&) override {}
};

// In the family's registration order.
using GuildLoginResultUpdater = GuildProtocolUpdater<GuildLoginResult>;
using GuildMessageAddedNotifyUpdater = GuildProtocolUpdater<GuildMessageAddedNotify>;
using GuildMessageRemovedNotifyUpdater = GuildProtocolUpdater<GuildMessageRemovedNotify>;
using GuildHeartBeatResultUpdater = GuildProtocolUpdater<GuildHeartBeatResult>;
using GuildReceiveCardSupplyNotifyUpdater = GuildProtocolUpdater<GuildReceiveCardSupplyNotify>;

// The five updaters under the guild protocol family's key
// "3d9da653-73c9-457c-bd5c-ea053b8d5d83" and name
// "Vavovi.GuildProtocol.GuildProtocol", version "0".
class GuildProtocolUpdaterFamily final : public Vessa::Networking::NetworkUpdaterFamily {
public:
  VESSA_DECLARE_TYPE()
  GuildProtocolUpdaterFamily();
};

// Offers GuildProtocolUpdaterFamily under the family's key in the registry
// of implementations, once per process. The client constructs none.
class GuildProtocolUpdaterInitializer {
public:
  GuildProtocolUpdaterInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace Vavovi::GuildProtocol
