#pragma once
// The updaters of custom data, client global triggers, TV replays and
// public profiles, in the family's registration order. The results of the
// two background writes and of the profile request change nothing: the
// cache takes custom values and trigger states only from the pushes, and
// the profile goes to the caller.
#include "protocol/core/protocol_updater.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi::Protocol {

using SetCustomDataResultUpdater = EmptyProtocolUpdater<SetCustomDataResult>;
using SetClientGlobalTriggerResultUpdater = EmptyProtocolUpdater<SetClientGlobalTriggerResult>;
// Appends to the cache's TV replays, caps them and sets the next refresh.
VAVOVI_PROTOCOL_UPDATER(GetTVReplaysResult)
VAVOVI_PROTOCOL_UPDATER(GetNewTVReplaysResult)
using GetPlayerPublicInfoResultUpdater = EmptyProtocolUpdater<GetPlayerPublicInfoResult>;
VAVOVI_PROTOCOL_UPDATER(CustomDataNotify)
VAVOVI_PROTOCOL_UPDATER(ClientGlobalTriggerNotify)

UpdaterList CustomDataUpdaters();

}  // namespace Vavovi::Protocol
