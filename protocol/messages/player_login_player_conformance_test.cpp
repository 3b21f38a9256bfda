// The login and player name messages (areas "login" and "player"), checked with the rest of
// their family by player_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/login_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

AreaMessages LoginAndPlayerNameMessages() {
  using Messages = std::tuple<
    DebugLogin, GameLogin, GameLoginResult, ReLogin, ReLoginResult, HeartBeat, HeartBeatResult, SetPlayerName,
    SetPlayerNameResult, KickedNotify, PlayerNameUpdateNotify, ServerTimeUpdateNotify,
    GameHeadlineMessageNotify, PlayerBriefUpdateNotify, ServerHeadUpMessageNotify>;
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
