#pragma once
// The updaters of the game server's message domains from levels to the
// guild, one per received type, named after it (`LevelAddNotifyUpdater`
// for `LevelAddNotify`), in the shapes of protocol_updater.h. Each function
// gives its domain's updaters in registration order, for
// ProtocolUpdaterFamily.
//
// An updater with an effect makes it through one update operation of the
// process-wide cache (VavoviClientGlobal::DataCache), so a record that
// arrives before the first login is ignored there with a warning
// (GameDataCache::RequireData).
#include "protocol/core/protocol_updater.h"

namespace Vavovi::Protocol {

UpdaterList LevelUpdaters();
UpdaterList PetUpdaters();
UpdaterList PlayerUpdaters();
UpdaterList CookingUpdaters();
UpdaterList ShopUpdaters();
UpdaterList BattleUpdaters();
UpdaterList DebugUpdaters();
UpdaterList SiteUpdaters();
UpdaterList AdUpdaters();
UpdaterList SeasonUpdaters();
UpdaterList GuildUpdaters();

}  // namespace Vavovi::Protocol
