#pragma once
// Updaters of the season and of the social features: only the season
// progress reaches the cache.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/social_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_SEASON_UPDATERS(Empty, Cache) \
  Empty(ClaimSeasonLevelRewardResult)       \
  Empty(ClaimSeasonChestRewardResult)       \
  Cache(SeasonDataNotify)                   \
  Empty(SocialShareNewCardResult)           \
  Empty(GetInvitationCodeResult)            \
  Empty(GetInvitationRewardResult)

namespace Vavovi::Protocol {

DUDOD_SEASON_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
