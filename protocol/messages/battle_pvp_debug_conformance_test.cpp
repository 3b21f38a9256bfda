// The battle and debug messages (areas "pvp" and "debug"), checked with the rest of
// their family by battle_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/battle_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

// The list is kept by hand: the 23 battle types come first, in the order of their positions 135 to
// 157, then the debug types. A message that is only declared in its header goes unchecked until
// it's added here.
AreaMessages PvpAndDebugMessages() {
  using Messages = std::tuple<
    RefreshBattle, RefreshBattleResult, RefreshRevenge, RefreshRevengeResult, StartBattle, StartBattleResult,
    CancelBattle, CancelBattleResult, ProlongBattleTime, GetBattleBrief, GetBattleBriefResult, FinishBattle,
    FinishBattleResult, SetupDefenseTower, SetupDefenseTowerResult, GetBattleReplay, GetBattleReplayResult,
    RefreshBattleNotify, RefreshBattlePriceNotify, BattleNotify, PreloginBattleStateNotify, RevengeStateNotify,
    BattleProtectEndTimeNotify, DebugAddHotpot, DebugAddHotpotResult, DebugAddBattleNotify,
    DebugAddBattleNotifyResult, DebugSetCurrency, DebugSetCurrencyResult, DebugClientError,
    DebugClientErrorResult, AddStatEvent, StatEventParameter>;
  // The null pointer carries nothing but the tuple type, from which the template argument can be
  // deduced, so no message is constructed for this call.
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
