#include "protocol/messages/battle_messages.h"

namespace Vavovi::Protocol {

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

}  // namespace Vavovi::Protocol
