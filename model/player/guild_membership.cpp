/*
 * Implements the guild record's small state changes: leaving a guild, asking whether a reward kind
 * can be claimed, and clearing one kind after a claim. Each reward kind maps to its own pair of
 * point counter and flag.
 */
#include "model/player/guild_membership.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerGuildData, "Vavovi.Model.PlayerGuildData", nullptr)

using ::Vavovi::GuildModel::PlayerGuildRewardTypes;

void PlayerGuildData::Reset() {
  // The guild's name, icon and title keep their old values, so GuildId is the member that shows
  // the departure.
  GuildId.reset();
  ChallengePoint = 0;
  ResIslandPoint = 0;
  AdventurePoint = 0;
  OfferQuestPoint = 0;
}

bool PlayerGuildData::GetIsClaimable(PlayerGuildRewardTypes type) const {
  switch (type) {
    case PlayerGuildRewardTypes::Challenge: return ChallengeClaimable;
    case PlayerGuildRewardTypes::ResIsland: return ResIslandClaimable;
    case PlayerGuildRewardTypes::Adventure: return AdventureClaimable;
    case PlayerGuildRewardTypes::OfferQuest: return OfferQuestClaimable;
  }
  return false;
}

void PlayerGuildData::ResetPoint(PlayerGuildRewardTypes type) {
  // A value outside the enumeration changes nothing.
  switch (type) {
    case PlayerGuildRewardTypes::Challenge: ChallengePoint = 0; ChallengeClaimable = false; return;
    case PlayerGuildRewardTypes::ResIsland: ResIslandPoint = 0; ResIslandClaimable = false; return;
    case PlayerGuildRewardTypes::Adventure: AdventurePoint = 0; AdventureClaimable = false; return;
    case PlayerGuildRewardTypes::OfferQuest: OfferQuestPoint = 0; OfferQuestClaimable = false; return;
  }
}

}  // namespace Vavovi::Model
