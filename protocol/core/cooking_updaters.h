#pragma once
// Updaters of hotpot cooking: the hotpot and stove slots.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/cooking_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using StartCookingResultUpdater = EmptyProtocolUpdater<StartCookingResult>;
using ProtectCookingSlotResultUpdater = EmptyProtocolUpdater<ProtectCookingSlotResult>;
using GetCookingRewardResultUpdater = EmptyProtocolUpdater<GetCookingRewardResult>;
using ClearLostHotpotResultUpdater = EmptyProtocolUpdater<ClearLostHotpotResult>;
VAVOVI_PROTOCOL_UPDATER(HotpotSlotStateNotify)
VAVOVI_PROTOCOL_UPDATER(CookingSlotStateNotify)

}  // namespace Vavovi::Protocol
