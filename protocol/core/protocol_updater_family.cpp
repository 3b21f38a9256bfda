/*
 * Collects the updaters of all thirteen domains into one family under the formatter's key and
 * name. Constructing a family calls each domain's function and registers what it returns;
 * separately, the initializer offers the family's type, not an instance, under the same key.
 */
#include "protocol/core/protocol_updater_family.h"

#include <string>

#include "framework/types/object_type.h"
#include "protocol/core/custom_data_updaters.h"
#include "protocol/core/domain_updaters.h"
#include "protocol/core/login_updaters.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(ProtocolUpdaterFamily, "Vavovi.Protocol.ProtocolUpdaterFamily",
                  &Vessa::Networking::NetworkUpdaterFamily::StaticType())

ProtocolUpdaterFamily::ProtocolUpdaterFamily()
    : NetworkUpdaterFamily(std::string(ProtocolFormatter::FamilyKey), std::string(ProtocolFormatter::FamilyName)) {
  // Domain by domain in the order of the received list; each domain's
  // function answers its updaters in that list's order.
  for (const auto& domain : {
           // The calls run top to bottom and all finish before the first RegisterUpdater; the
           // lists live until the loop ends. A domain left out here registers none of its
           // updaters.
           LoginUpdaters(),
           LevelUpdaters(),
           PetUpdaters(),
           PlayerUpdaters(),
           CookingUpdaters(),
           ShopUpdaters(),
           CustomDataUpdaters(),
           BattleUpdaters(),
           DebugUpdaters(),
           SiteUpdaters(),
           AdUpdaters(),
           SeasonUpdaters(),
           GuildUpdaters(),
       })
    for (const auto& updater : domain) RegisterUpdater(updater);
}

void ProtocolUpdaterInitializer::Initialize() {
  // Shared by all initializers: constructing two still registers one entry.
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(ProtocolFormatter::FamilyKey),
                                            &ProtocolUpdaterFamily::StaticType(), nullptr);
}

}  // namespace Vavovi::Protocol
