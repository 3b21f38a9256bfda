/*
 * Gives the battle messages their runtime types and lists them in two tables. PvpMessageRows binds
 * each C++ type to a protocol position from 135 to 157, and PvpMessageRoutes says which of those
 * positions are requests, with their answers, and which are pushes. The tables share no data and
 * meet only in the position numbers and the message names, so a new or changed message has to be
 * entered the same way in both. Each call builds its table anew and returns it by value.
 */
#include "protocol/messages/battle_messages.h"

#include <vector>

#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/core/reward_info.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// Each definition here completes a VESSA_DECLARE_TYPE in the header. The full name is a plain
// string that the compiler doesn't compare with the type beside it, so a pasted line with the old
// name still builds.
VESSA_DEFINE_TYPE(RefreshBattle, "Vavovi.Protocol.RefreshBattle", nullptr)
VESSA_DEFINE_TYPE(RefreshBattleResult, "Vavovi.Protocol.RefreshBattleResult", nullptr)
VESSA_DEFINE_TYPE(RefreshRevenge, "Vavovi.Protocol.RefreshRevenge", nullptr)
VESSA_DEFINE_TYPE(RefreshRevengeResult, "Vavovi.Protocol.RefreshRevengeResult", nullptr)
VESSA_DEFINE_TYPE(StartBattle, "Vavovi.Protocol.StartBattle", nullptr)
VESSA_DEFINE_TYPE(StartBattleResult, "Vavovi.Protocol.StartBattleResult", nullptr)
VESSA_DEFINE_TYPE(CancelBattle, "Vavovi.Protocol.CancelBattle", nullptr)
VESSA_DEFINE_TYPE(CancelBattleResult, "Vavovi.Protocol.CancelBattleResult", nullptr)
VESSA_DEFINE_TYPE(ProlongBattleTime, "Vavovi.Protocol.ProlongBattleTime", nullptr)
VESSA_DEFINE_TYPE(GetBattleBrief, "Vavovi.Protocol.GetBattleBrief", nullptr)
VESSA_DEFINE_TYPE(GetBattleBriefResult, "Vavovi.Protocol.GetBattleBriefResult", nullptr)
VESSA_DEFINE_TYPE(FinishBattle, "Vavovi.Protocol.FinishBattle", nullptr)
VESSA_DEFINE_TYPE(FinishBattleResult, "Vavovi.Protocol.FinishBattleResult", nullptr)
VESSA_DEFINE_TYPE(SetupDefenseTower, "Vavovi.Protocol.SetupDefenseTower", nullptr)
VESSA_DEFINE_TYPE(SetupDefenseTowerResult, "Vavovi.Protocol.SetupDefenseTowerResult", nullptr)
VESSA_DEFINE_TYPE(GetBattleReplay, "Vavovi.Protocol.GetBattleReplay", nullptr)
VESSA_DEFINE_TYPE(GetBattleReplayResult, "Vavovi.Protocol.GetBattleReplayResult", nullptr)
VESSA_DEFINE_TYPE(RefreshBattleNotify, "Vavovi.Protocol.RefreshBattleNotify", nullptr)
VESSA_DEFINE_TYPE(RefreshBattlePriceNotify, "Vavovi.Protocol.RefreshBattlePriceNotify", nullptr)
VESSA_DEFINE_TYPE(BattleNotify, "Vavovi.Protocol.BattleNotify", nullptr)
VESSA_DEFINE_TYPE(PreloginBattleStateNotify, "Vavovi.Protocol.PreloginBattleStateNotify", nullptr)
VESSA_DEFINE_TYPE(RevengeStateNotify, "Vavovi.Protocol.RevengeStateNotify", nullptr)
VESSA_DEFINE_TYPE(BattleProtectEndTimeNotify, "Vavovi.Protocol.BattleProtectEndTimeNotify", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h).
std::vector<ProtocolTypeRow> PvpMessageRows() {
  // Positions run without a gap, and a result follows its request directly: StartBattle is 139 and
  // StartBattleResult 140. ProlongBattleTime has no result type of its own, so 143 is followed at
  // once by the next request, 144. Inserting a row in the middle would shift later positions away
  // from the numbers written in the routes.
  return {
    DerivedKeyRow<RefreshBattle>(135),
    DerivedKeyRow<RefreshBattleResult>(136),
    DerivedKeyRow<RefreshRevenge>(137),
    DerivedKeyRow<RefreshRevengeResult>(138),
    DerivedKeyRow<StartBattle>(139),
    DerivedKeyRow<StartBattleResult>(140),
    DerivedKeyRow<CancelBattle>(141),
    DerivedKeyRow<CancelBattleResult>(142),
    DerivedKeyRow<ProlongBattleTime>(143),
    DerivedKeyRow<GetBattleBrief>(144),
    DerivedKeyRow<GetBattleBriefResult>(145),
    DerivedKeyRow<FinishBattle>(146),
    DerivedKeyRow<FinishBattleResult>(147),
    DerivedKeyRow<SetupDefenseTower>(148),
    DerivedKeyRow<SetupDefenseTowerResult>(149),
    DerivedKeyRow<GetBattleReplay>(150),
    DerivedKeyRow<GetBattleReplayResult>(151),
    DerivedKeyRow<RefreshBattleNotify>(152),
    DerivedKeyRow<RefreshBattlePriceNotify>(153),
    DerivedKeyRow<BattleNotify>(154),
    DerivedKeyRow<PreloginBattleStateNotify>(155),
    DerivedKeyRow<RevengeStateNotify>(156),
    DerivedKeyRow<BattleProtectEndTimeNotify>(157),
  };
}

std::vector<MessageRoute> PvpMessageRoutes() {
  // Results get no entry of their own; the request's entry names them, which is why the numbers
  // skip from 135 to 137. The names are strings, so a misspelled one compiles. The braces list the
  // notifications that belong to a request: both refreshes name RefreshBattleNotify, which also
  // has its own push entry at 152.
  return {
    RequestRoute(135, "RefreshBattle", "RefreshBattleResult", 1, {"RefreshBattleNotify"}),
    RequestRoute(137, "RefreshRevenge", "RefreshRevengeResult", 1, {"RefreshBattleNotify"}),
    RequestRoute(139, "StartBattle", "StartBattleResult", 1),
    RequestRoute(141, "CancelBattle", "CancelBattleResult", 1),
    RequestRoute(143, "ProlongBattleTime", "EmptyResult", 1),
    RequestRoute(144, "GetBattleBrief", "GetBattleBriefResult", 5),
    RequestRoute(146, "FinishBattle", "FinishBattleResult", 1),
    RequestRoute(148, "SetupDefenseTower", "SetupDefenseTowerResult", 1),
    RequestRoute(150, "GetBattleReplay", "GetBattleReplayResult", 1),
    PushRoute(152, "RefreshBattleNotify"),
    PushRoute(153, "RefreshBattlePriceNotify"),
    PushRoute(154, "BattleNotify"),
    PushRoute(155, "PreloginBattleStateNotify"),
    PushRoute(156, "RevengeStateNotify"),
    PushRoute(157, "BattleProtectEndTimeNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
