#pragma once
// The state of one resource-island battle between side A and side B, with
// the battle setup of each side. Messages depend on the field order and the
// wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/resource_island.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

// One side of an island battle: who fights, at which level and rank, with
// which profession and cards.
struct PlayerBattleSetupInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  std::int32_t CharacterLevel = 0;
  std::int32_t Rank = 0;
  CardProfession Profession{};
  std::vector<std::shared_ptr<PlayerPetItem>> Cards;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerBattleSetupInfo;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),       Field("PlayerName", &T::PlayerName),
                            Field("CharacterLevel", &T::CharacterLevel), Field("Rank", &T::Rank),
                            Field("Profession", &T::Profession),   Field("Cards", &T::Cards)};
  }
};

struct ResourceIslandBattleData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int32_t RewardIndex = 0;
  Vessa::NullableString RewardKey;  // key or data id of a ResourceIslandRewardItem
  std::int32_t BattleRound = 0;
  ABFactionSide DefendSide{};
  Vessa::DateTime AttackEndTime;
  Vessa::DateTime DefendEndTime;
  Vessa::DateTime ClaimEndTime;
  Vessa::NullableString Level;
  std::int32_t TowerCount = 0;
  std::int32_t TowerIncrement = 0;
  std::int32_t Score = 0;
  std::int64_t PlayerIdA = 0;
  Vessa::NullableString PlayerLocationA;
  std::shared_ptr<PlayerBattleSetupInfo> PlayerSetupA;
  std::int64_t PlayerIdB = 0;
  Vessa::NullableString PlayerLocationB;
  std::shared_ptr<PlayerBattleSetupInfo> PlayerSetupB;
  std::int32_t DataVersion = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ResourceIslandBattleData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("RewardIndex", &T::RewardIndex),
                            Field("RewardKey", &T::RewardKey),
                            Field("BattleRound", &T::BattleRound),
                            Field("DefendSide", &T::DefendSide),
                            Field("AttackEndTime", &T::AttackEndTime),
                            Field("DefendEndTime", &T::DefendEndTime),
                            Field("ClaimEndTime", &T::ClaimEndTime),
                            Field("Level", &T::Level),
                            Field("TowerCount", &T::TowerCount),
                            Field("TowerIncrement", &T::TowerIncrement),
                            Field("Score", &T::Score),
                            Field("PlayerIdA", &T::PlayerIdA),
                            Field("PlayerLocationA", &T::PlayerLocationA),
                            Field("PlayerSetupA", &T::PlayerSetupA),
                            Field("PlayerIdB", &T::PlayerIdB),
                            Field("PlayerLocationB", &T::PlayerLocationB),
                            Field("PlayerSetupB", &T::PlayerSetupB),
                            Field("DataVersion", &T::DataVersion)};
  }

  // ---- sides: the attacker is B while A defends, and A while B does ----
  std::int64_t GetOpponentId(std::int64_t playerId) const;  // 0 for an id of neither side
  std::int64_t GetAttackerId() const;
  std::int64_t GetDefenderId() const;
  Vessa::NullableString GetPlayerLocation(std::int64_t playerId) const;  // null for another id
  bool GetIsPlayerLocationDefined(std::int64_t playerId) const;
  bool SetPlayerLocation(std::int64_t playerId, const Vessa::NullableString& location);  // false for another id
  std::shared_ptr<PlayerBattleSetupInfo> GetPlayerSetup(std::int64_t playerId) const;
  std::shared_ptr<PlayerBattleSetupInfo> GetAttackerSetup() const;
  std::shared_ptr<PlayerBattleSetupInfo> GetDefenderSetup() const;
  bool SetDefendSide(std::int64_t playerId);
  // The defending side's profession and cards; nothing without its setup.
  void SetDefendCardDeck(CardProfession profession, const std::vector<std::shared_ptr<PlayerPetItem>>& pets);

  // ---- stars, against Score and BattleConfig::Default()'s star tables ----
  std::int32_t GetScoreStar(std::int32_t score) const;
  std::int32_t GetNewBattleStar(std::int32_t score) const { return GetScoreStar(score); }
  std::int32_t GetScoreByScoreStar(std::int32_t star) const;

  // ---- the three deadlines against the server's now ----
  Vessa::TimeSpan GetDefendRestTime(Vessa::DateTime now) const { return DefendEndTime - now; }
  Vessa::TimeSpan GetAttackRestTime(Vessa::DateTime now) const { return AttackEndTime - now; }
  Vessa::TimeSpan GetClaimRestTime(Vessa::DateTime now) const { return ClaimEndTime - now; }
  // The windows' progress by ResourceIslandConfig::Default() (its
  // fallbacks without one or with windows of no length).
  float GetDefendRestTimeProgress(Vessa::DateTime now) const;
  float GetAttackRestTimeProgress(Vessa::DateTime now) const;
  float GetClaimRestTimeProgress(Vessa::DateTime now) const;
  // Passed once now is strictly later.
  bool GetDefendTimeIsUp(Vessa::DateTime now) const { return now > DefendEndTime; }
  bool GetAttackTimeIsUp(Vessa::DateTime now) const { return now > AttackEndTime; }
  bool GetClaimTimeIsUp(Vessa::DateTime now) const { return now > ClaimEndTime; }
  bool GetIsDefending(std::int64_t playerId, Vessa::DateTime now) const;
  bool GetIsAttacking(std::int64_t playerId, Vessa::DateTime now) const;
  bool CanChallenge(std::int64_t playerId, Vessa::DateTime now) const;
  bool CanClaim(std::int64_t playerId, Vessa::DateTime now) const;
};

}  // namespace Vavovi::Model
