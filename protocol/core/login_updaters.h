#pragma once
// The updaters of login and connection: the game login and the login again
// after a reconnection (the save, the server clock and what the login
// brings), the heartbeat, the kick, and the player's pushes (name, brief,
// headline, mail state). In the family's registration order.
#include "protocol/core/protocol_updater.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol {

// Only once the client globals are initialised: the save and its tables,
// the public id, a new server clock, the battle notifications, the main
// levels, the islands, the notice, the resource version (when the result
// carries one) and the guild; then
// the configuration records the answer carries replace those in force.
VAVOVI_PROTOCOL_UPDATER(GameLoginResult)
// The save, a new server clock, and the battle notifications when the
// answer lists any.
VAVOVI_PROTOCOL_UPDATER(ReLoginResult)
// Once initialised: re-anchors the server clock in place; the resource
// version when the result carries one.
VAVOVI_PROTOCOL_UPDATER(HeartBeatResult)
using SetPlayerNameResultUpdater = EmptyProtocolUpdater<SetPlayerNameResult>;
// Logs the reason and stops the client reconnecting.
VAVOVI_PROTOCOL_UPDATER(KickedNotify)
VAVOVI_PROTOCOL_UPDATER(PlayerNameUpdateNotify)
// Re-anchors the server clock in place and refreshes "ServerTime".
VAVOVI_PROTOCOL_UPDATER(ServerTimeUpdateNotify)
VAVOVI_PROTOCOL_UPDATER(GameHeadlineMessageNotify)
VAVOVI_PROTOCOL_UPDATER(PlayerBriefUpdateNotify)
using ServerHeadUpMessageNotifyUpdater = EmptyProtocolUpdater<ServerHeadUpMessageNotify>;
VAVOVI_PROTOCOL_UPDATER(MailStateNotify)

UpdaterList LoginUpdaters();

}  // namespace Vavovi::Protocol
