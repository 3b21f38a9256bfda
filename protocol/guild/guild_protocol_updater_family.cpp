/*
 * Builds the guild protocol's updater family and offers its type in the registry of
 * implementations. The constructor passes the family's key and name to the base and then files one
 * updater per received type; Initialize registers the type without constructing a family.
 */
#include "protocol/guild/guild_protocol_updater_family.h"

#include <memory>
#include <string>

#include "framework/types/object_type.h"
#include "model/guild/guild_protocol_formatter.h"

namespace Vavovi::GuildProtocol {

VESSA_DEFINE_TYPE(GuildProtocolUpdaterFamily, "Vavovi.GuildProtocol.GuildProtocolUpdaterFamily",
                  &Vessa::Networking::NetworkUpdaterFamily::StaticType())

GuildProtocolUpdaterFamily::GuildProtocolUpdaterFamily()
    : NetworkUpdaterFamily(std::string(GuildProtocolFormatter::FamilyKey),
                           std::string(GuildProtocolFormatter::FamilyName)) {
  // The same five types, in the same order, as the receivers in GuildProtocolSender's constructor.
  RegisterUpdater(std::make_shared<GuildLoginResultUpdater>());
  RegisterUpdater(std::make_shared<GuildMessageAddedNotifyUpdater>());
  RegisterUpdater(std::make_shared<GuildMessageRemovedNotifyUpdater>());
  RegisterUpdater(std::make_shared<GuildHeartBeatResultUpdater>());
  RegisterUpdater(std::make_shared<GuildReceiveCardSupplyNotifyUpdater>());
}

void GuildProtocolUpdaterInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  // GuildProtocolSender is registered under this key too, so a lookup by key must also tell the
  // entries apart by type.
  Vessa::ObjectType::RegisterAssetImplement(std::string(GuildProtocolFormatter::FamilyKey),
                                            &GuildProtocolUpdaterFamily::StaticType(), nullptr);
}

}  // namespace Vavovi::GuildProtocol
