#pragma once
// Updaters of the season and of the social features: only the season
// progress reaches the cache.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using ClaimSeasonLevelRewardResultUpdater = EmptyProtocolUpdater<ClaimSeasonLevelRewardResult>;
using ClaimSeasonChestRewardResultUpdater = EmptyProtocolUpdater<ClaimSeasonChestRewardResult>;
VAVOVI_PROTOCOL_UPDATER(SeasonDataNotify)
using SocialShareNewCardResultUpdater = EmptyProtocolUpdater<SocialShareNewCardResult>;
using GetInvitationCodeResultUpdater = EmptyProtocolUpdater<GetInvitationCodeResult>;
using GetInvitationRewardResultUpdater = EmptyProtocolUpdater<GetInvitationRewardResult>;

}  // namespace Vavovi::Protocol
