/*
 * Gives the player name messages their runtime types, their family rows and their routes. The
 * three are tied by hand: a row and a route for the same message use the same position, and a
 * route's names are the full type names without the "Vavovi.Protocol." prefix. Change one and the
 * others must follow.
 */
#include "protocol/messages/player_name_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(SetPlayerName, "Vavovi.Protocol.SetPlayerName", nullptr)
VESSA_DEFINE_TYPE(SetPlayerNameResult, "Vavovi.Protocol.SetPlayerNameResult", nullptr)
VESSA_DEFINE_TYPE(PlayerNameUpdateNotify, "Vavovi.Protocol.PlayerNameUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(GameHeadlineMessageNotify, "Vavovi.Protocol.GameHeadlineMessageNotify", nullptr)
VESSA_DEFINE_TYPE(PlayerBriefUpdateNotify, "Vavovi.Protocol.PlayerBriefUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(ServerHeadUpMessageNotify, "Vavovi.Protocol.ServerHeadUpMessageNotify", nullptr)

namespace Internal {

// Positions 9 and 11 are absent here, which OrderRows accepts; it rejects only a position or key
// used twice.
std::vector<ProtocolTypeRow> PlayerNameMessageRows() {
  return {
    MessageRow<SetPlayerName>(7, "8f6a1ff9-fd68-4ecb-89f0-7c8fcd7fd28a"),
    MessageRow<SetPlayerNameResult>(8, "67772e6b-1545-4913-aefd-9c024ea6dc66"),
    MessageRow<PlayerNameUpdateNotify>(10, "f84fa1a6-4dac-49f4-a827-3ca69057ca01"),
    MessageRow<GameHeadlineMessageNotify>(12, "d29fa83e-3957-4060-ae2c-c8707873f3a4"),
    MessageRow<PlayerBriefUpdateNotify>(13, "684f5c47-224e-4a56-aa49-ab2db1ad2e09"),
    MessageRow<ServerHeadUpMessageNotify>(14, "99f2401b-921e-4bc0-a725-49f19fab8e0e"),
  };
}

// SetPlayerNameResult has a row at position 8 but no route of its own: it is named as the answer
// in the route of request 7.
std::vector<MessageRoute> PlayerNameMessageRoutes() {
  return {
    RequestRoute(7, "SetPlayerName", "SetPlayerNameResult", 1),
    PushRoute(10, "PlayerNameUpdateNotify"),
    PushRoute(12, "GameHeadlineMessageNotify"),
    PushRoute(13, "PlayerBriefUpdateNotify"),
    PushRoute(14, "ServerHeadUpMessageNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
