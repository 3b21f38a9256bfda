/*
 * Supplies the login and connection area's type definitions, type rows and routes to the shared
 * gathering functions. The routes refer to answers by name alone, so a request can be routed even
 * where its answer has no type row.
 */
#include "protocol/messages/login_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(GameLogin, "Vavovi.Protocol.GameLogin", nullptr)
VESSA_DEFINE_TYPE(DebugLogin, "Vavovi.Protocol.DebugLogin", nullptr)
VESSA_DEFINE_TYPE(ReLogin, "Vavovi.Protocol.ReLogin", nullptr)
VESSA_DEFINE_TYPE(HeartBeat, "Vavovi.Protocol.HeartBeat", nullptr)
VESSA_DEFINE_TYPE(HeartBeatResult, "Vavovi.Protocol.HeartBeatResult", nullptr)
VESSA_DEFINE_TYPE(ServerTimeUpdateNotify, "Vavovi.Protocol.ServerTimeUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(KickedNotify, "Vavovi.Protocol.KickedNotify", nullptr)

namespace Internal {

// GameLoginResult (2) and ReLoginResult (4) carry the player's save
// (GameData), which no model folder builds yet.
std::vector<ProtocolTypeRow> LoginMessageRows() {
  // The numbers are fixed positions and not a running index. A gap has to stay a gap: closing one
  // would give later messages new positions that no longer agree with the routes below.
  return {
    MessageRow<DebugLogin>(0, "4bd29504-cee1-4b67-9396-1e482000ecb6"),
    MessageRow<GameLogin>(1, "f3208a21-09ab-448b-8031-78ea37a0057f"),
    MessageRow<ReLogin>(3, "32d86c16-da8d-44d0-a871-6cd64cd52d88"),
    MessageRow<HeartBeat>(5, "0b3a7d5e-c190-4273-a3fe-f0bc5cba0104"),
    MessageRow<HeartBeatResult>(6, "f464c2ce-16ab-4270-a2df-241b3362c47f"),
    MessageRow<KickedNotify>(9, "4a751f53-7c2a-427a-8787-bfb0a500a5e8"),
    MessageRow<ServerTimeUpdateNotify>(11, "8d9745cd-ec8f-4f1b-8621-010c33e9c16a"),
  };
}

std::vector<MessageRoute> LoginMessageRoutes() {
  // DebugLogin and GameLogin share one answer type, so the type of an answer alone does not tell
  // which of them was sent.
  return {
    RequestRoute(0, "DebugLogin", "GameLoginResult", 1),
    RequestRoute(1, "GameLogin", "GameLoginResult", 1),
    RequestRoute(3, "ReLogin", "ReLoginResult", 1),
    RequestRoute(5, "HeartBeat", "HeartBeatResult", 3),
    PushRoute(9, "KickedNotify"),
    PushRoute(11, "ServerTimeUpdateNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
