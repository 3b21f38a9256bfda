#pragma once
// BattleRequests: the game-server requests the battle screens send, behind
// one interface so that a window never names the sender. Every request goes
// with delivery Default on channel 1. The continuations attached to an
// answer always run from the main-thread queue: replies arrive there
// anyway, and a request the client refuses at once (closed connection, busy
// channel) is answered on the next queue pass instead of inside the call,
// so a window never sees its error before the send returned.
//
// Threads: main thread only.
#include <memory>

#include "framework/net/future.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"

// X(Request, Result), one entry per request the screens send.
// clang-format off
#define VAVOVI_BATTLE_REQUESTS(X)                         \
  X(FinishLevel, FinishLevelResult)                       \
  X(FinishBattle, FinishBattleResult)                     \
  X(FinishResIslandBattle, FinishResIslandBattleResult)   \
  X(FinishBlackIronActivity, FinishBlackIronActivityResult) \
  X(FinishSoloAdventure, FinishSoloAdventureResult)       \
  X(FinishGuildAdventure, FinishGuildAdventureResult)     \
  X(AdsClaimExLevelReward, AdsClaimExLevelRewardResult)   \
  X(StartLevel, StartLevelResult)                         \
  X(GetReplay, GetReplayResult)                           \
  X(StartBattle, StartBattleResult)                       \
  X(StartResIslandBattle, StartResIslandBattleResult)     \
  X(EnterGuildAdventure, EnterGuildAdventureResult)       \
  X(CancelBattle, CancelBattleResult)                     \
  X(RefreshBattle, RefreshBattleResult)                   \
  X(UseMagicItem, UseMagicItemResult)
// clang-format on

namespace Vavovi::Game {

template <class T>
using RequestFuture = std::shared_ptr<Vessa::Networking::IFuture<T>>;

class IBattleRequests {
public:
  virtual ~IBattleRequests() = default;
  // A null request is an argument-null error; nothing is sent.
#define VAVOVI_BATTLE_REQUEST_DECLARATION(Req, Res) \
  virtual RequestFuture<Protocol::Res> Req(const std::shared_ptr<Protocol::Req>& request) = 0;
  VAVOVI_BATTLE_REQUESTS(VAVOVI_BATTLE_REQUEST_DECLARATION)
#undef VAVOVI_BATTLE_REQUEST_DECLARATION
};

// The requests through the process's protocol sender
// (VavoviClientGlobal::Sender()).
class ProtocolBattleRequests final : public IBattleRequests {
public:
#define VAVOVI_BATTLE_REQUEST_OVERRIDE(Req, Res) \
  RequestFuture<Protocol::Res> Req(const std::shared_ptr<Protocol::Req>& request) override;
  VAVOVI_BATTLE_REQUESTS(VAVOVI_BATTLE_REQUEST_OVERRIDE)
#undef VAVOVI_BATTLE_REQUEST_OVERRIDE
};

// The requests the screens use: ProtocolBattleRequests unless a test set
// another (null restores it).
IBattleRequests& BattleRequests();
void SetBattleRequests(std::shared_ptr<IBattleRequests> requests);

}  // namespace Vavovi::Game
