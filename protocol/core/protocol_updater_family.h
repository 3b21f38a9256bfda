#pragma once
// ProtocolUpdaterFamily: every updater of the game-server protocol, one per
// received type, in the order of the received list (protocol_message_list.h),
// under key "192053a9-f07f-4ad0-8459-6c10a1fc022a" and name
// "Vavovi.Protocol.Protocol". VavoviClientGlobal::InitializeClient makes one
// and registers it on the game client, which copies the updaters into its
// own table; nothing else keeps the family.
#include "framework/net/network_updater.h"

namespace Vavovi::Protocol {

class ProtocolUpdaterFamily final : public Vessa::Networking::NetworkUpdaterFamily {
public:
  VESSA_DECLARE_TYPE()
  ProtocolUpdaterFamily();
};

// Offers ProtocolUpdaterFamily under the protocol family's key in the
// registry of implementations, once per process. Nothing in the client
// constructs it; the family in use is made by VavoviClientGlobal.
class ProtocolUpdaterInitializer {
public:
  ProtocolUpdaterInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace Vavovi::Protocol
