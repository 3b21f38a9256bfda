/*
 * Answers who fights on which side of one island battle and what each player may do at a given
 * moment. Player ids are matched against the stored pair A and B, while attacker and defender are
 * derived from DefendSide on each call, so no role has to be refreshed when that field changes.
 * The time questions combine such a role with deadline tests against a now that the caller passes
 * in. Stars and progress hand the battle's own numbers to the default readers of BattleConfig and
 * ResourceIslandConfig.
 */
#include "model/config/island_battle.h"

#include "model/config/battle_config.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerBattleSetupInfo, "Vavovi.Model.PlayerBattleSetupInfo", nullptr)
VESSA_DEFINE_TYPE(ResourceIslandBattleData, "Vavovi.Model.ResourceIslandBattleData", nullptr)

std::int64_t ResourceIslandBattleData::GetOpponentId(std::int64_t playerId) const {
  // A is tested before B, so equal ids, such as the two zeros of a fresh record, resolve to side A
  // here and in the other lookups by id.
  if (playerId == PlayerIdA) return PlayerIdB;
  if (playerId == PlayerIdB) return PlayerIdA;
  // A known player whose opposite id is still 0 gets this answer too, so 0 alone does not tell a
  // stranger from an unfilled side.
  return 0;
}

std::int64_t ResourceIslandBattleData::GetAttackerId() const {
  // The four role getters compare with FactionB alone, which keeps attacker and defender on
  // opposite sides whatever value the field holds.
  return DefendSide == ABFactionSide::FactionB ? PlayerIdA : PlayerIdB;
}
std::int64_t ResourceIslandBattleData::GetDefenderId() const {
  return DefendSide == ABFactionSide::FactionB ? PlayerIdB : PlayerIdA;
}

Vessa::NullableString ResourceIslandBattleData::GetPlayerLocation(std::int64_t playerId) const {
  if (playerId == PlayerIdA) return PlayerLocationA;
  if (playerId == PlayerIdB) return PlayerLocationB;
  return std::nullopt;
}

bool ResourceIslandBattleData::GetIsPlayerLocationDefined(std::int64_t playerId) const {
  return !Vessa::IsNullOrEmpty(GetPlayerLocation(playerId));
}

bool ResourceIslandBattleData::SetPlayerLocation(std::int64_t playerId, const Vessa::NullableString& location) {
  if (playerId == PlayerIdA) PlayerLocationA = location;
  else if (playerId == PlayerIdB) PlayerLocationB = location;
  else return false;
  return true;
}

std::shared_ptr<PlayerBattleSetupInfo> ResourceIslandBattleData::GetPlayerSetup(std::int64_t playerId) const {
  if (playerId == PlayerIdA) return PlayerSetupA;
  if (playerId == PlayerIdB) return PlayerSetupB;
  return nullptr;
}

std::shared_ptr<PlayerBattleSetupInfo> ResourceIslandBattleData::GetAttackerSetup() const {
  return DefendSide == ABFactionSide::FactionB ? PlayerSetupA : PlayerSetupB;
}
std::shared_ptr<PlayerBattleSetupInfo> ResourceIslandBattleData::GetDefenderSetup() const {
  return DefendSide == ABFactionSide::FactionB ? PlayerSetupB : PlayerSetupA;
}

bool ResourceIslandBattleData::SetDefendSide(std::int64_t playerId) {
  if (playerId == PlayerIdA) DefendSide = ABFactionSide::FactionA;
  else if (playerId == PlayerIdB) DefendSide = ABFactionSide::FactionB;
  else return false;
  return true;
}

void ResourceIslandBattleData::SetDefendCardDeck(CardProfession profession,
                                                 const std::vector<std::shared_ptr<PlayerPetItem>>& pets) {
  const auto setup = GetDefenderSetup();
  if (!setup) return;
  // The setup object is shared with the battle, so writing through the pointer changes the record
  // itself. The deck belongs to the side defending now: a later SetDefendSide does not move it.
  setup->Profession = profession;
  setup->Cards = pets;
}

std::int32_t ResourceIslandBattleData::GetScoreStar(std::int32_t score) const {
  // A float holds whole numbers exactly only up to 16777216, so larger scores may be rounded
  // before they are compared.
  return BattleConfig::GetDefaultScoreStar(static_cast<float>(score), static_cast<float>(Score));
}

std::int32_t ResourceIslandBattleData::GetScoreByScoreStar(std::int32_t star) const {
  return BattleConfig::GetDefaultScoreByScoreStar(star, static_cast<float>(Score));
}

float ResourceIslandBattleData::GetDefendRestTimeProgress(Vessa::DateTime now) const {
  return ResourceIslandConfig::GetDefaultDefendProgress(GetDefendRestTime(now));
}
float ResourceIslandBattleData::GetAttackRestTimeProgress(Vessa::DateTime now) const {
  return ResourceIslandConfig::GetDefaultAttackProgress(GetAttackRestTime(now));
}
float ResourceIslandBattleData::GetClaimRestTimeProgress(Vessa::DateTime now) const {
  return ResourceIslandConfig::GetDefaultClaimProgress(GetClaimRestTime(now));
}

bool ResourceIslandBattleData::GetIsDefending(std::int64_t playerId, Vessa::DateTime now) const {
  return playerId == GetDefenderId() && !GetClaimTimeIsUp(now) && !GetDefendTimeIsUp(now);
}
bool ResourceIslandBattleData::GetIsAttacking(std::int64_t playerId, Vessa::DateTime now) const {
  return playerId == GetAttackerId() && !GetClaimTimeIsUp(now) && !GetAttackTimeIsUp(now);
}
bool ResourceIslandBattleData::CanChallenge(std::int64_t playerId, Vessa::DateTime now) const {
  // The claim deadline plays no part here, unlike in GetIsAttacking.
  return playerId == GetAttackerId() && !GetAttackTimeIsUp(now);
}
bool ResourceIslandBattleData::CanClaim(std::int64_t playerId, Vessa::DateTime now) const {
  // At exactly DefendEndTime the defender is still defending; claiming opens just after it and
  // lasts through ClaimEndTime itself.
  return playerId == GetDefenderId() && GetDefendTimeIsUp(now) && !GetClaimTimeIsUp(now);
}

}  // namespace Vavovi::Model
