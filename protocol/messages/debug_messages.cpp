#include "protocol/messages/debug_messages.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(DebugAddHotpot, "Vavovi.Protocol.DebugAddHotpot", nullptr)
VESSA_DEFINE_TYPE(DebugAddHotpotResult, "Vavovi.Protocol.DebugAddHotpotResult", nullptr)
VESSA_DEFINE_TYPE(DebugAddBattleNotify, "Vavovi.Protocol.DebugAddBattleNotify", nullptr)
VESSA_DEFINE_TYPE(DebugAddBattleNotifyResult, "Vavovi.Protocol.DebugAddBattleNotifyResult", nullptr)
VESSA_DEFINE_TYPE(DebugSetCurrency, "Vavovi.Protocol.DebugSetCurrency", nullptr)
VESSA_DEFINE_TYPE(DebugSetCurrencyResult, "Vavovi.Protocol.DebugSetCurrencyResult", nullptr)
VESSA_DEFINE_TYPE(DebugClientError, "Vavovi.Protocol.DebugClientError", nullptr)
VESSA_DEFINE_TYPE(DebugClientErrorResult, "Vavovi.Protocol.DebugClientErrorResult", nullptr)
VESSA_DEFINE_TYPE(AddStatEvent, "Vavovi.Protocol.AddStatEvent", nullptr)
VESSA_DEFINE_TYPE(StatEventParameter, "Vavovi.Protocol.StatEventParameter", nullptr)

}  // namespace Vavovi::Protocol
