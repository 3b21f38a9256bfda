/*
 * Registers the statistics, error report and debug messages: type objects first, then the row
 * table with positions and keys, then the routes. StatEventParameter has a row but no route,
 * because it travels inside the Parameters of AddStatEvent and is not a message of its own.
 */
#include "protocol/messages/debug_messages.h"

#include <vector>

#include "model/battle/notify_records.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// DerivedKeyRow builds a type's key from its full name, so changing a name given here changes the
// key and peers using the old one no longer match.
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

namespace Internal {

// The keys follow the full names (type_key.h), but for StatEventParameter,
// whose key is fixed: other peers know it.
std::vector<ProtocolTypeRow> DebugMessageRows() {
  // MessageRow takes a written key, DerivedKeyRow computes one. Turning the last row into a
  // derived one would replace its fixed key.
  return {
    DerivedKeyRow<DebugAddHotpot>(158),
    DerivedKeyRow<DebugAddHotpotResult>(159),
    DerivedKeyRow<DebugAddBattleNotify>(160),
    DerivedKeyRow<DebugAddBattleNotifyResult>(161),
    DerivedKeyRow<DebugSetCurrency>(162),
    DerivedKeyRow<DebugSetCurrencyResult>(163),
    DerivedKeyRow<DebugClientError>(164),
    DerivedKeyRow<DebugClientErrorResult>(165),
    DerivedKeyRow<AddStatEvent>(166),
    MessageRow<StatEventParameter>(167, "c7e52bbd-37c7-438f-902a-b6ea957bc0d1"),
  };
}

// Each request has an even position here, from 158 to 166. The debug requests use channel 1, error
// reports 6 and statistics 7, so the channel cannot be assumed to be the same for a whole area.
std::vector<MessageRoute> DebugMessageRoutes() {
  return {
    RequestRoute(158, "DebugAddHotpot", "DebugAddHotpotResult", 1),
    RequestRoute(160, "DebugAddBattleNotify", "DebugAddBattleNotifyResult", 1),
    RequestRoute(162, "DebugSetCurrency", "DebugSetCurrencyResult", 1),
    RequestRoute(164, "DebugClientError", "DebugClientErrorResult", 6),
    RequestRoute(166, "AddStatEvent", "EmptyResult", 7),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
