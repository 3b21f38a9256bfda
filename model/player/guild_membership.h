#pragma once
// The player's guild membership and weekly guild reward periods, as the save
// holds them. Saves and packets depend on the field order, the wire names
// and the kinds: never reorder or rename.
#include <cstdint>
#include <tuple>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/guild/guild_enums.h"

namespace Vavovi::Model {

struct PlayerGuildData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString GuildId;
  Vessa::NullableString GuildName;
  Vessa::NullableString GuildIconKey;
  ::Vavovi::GuildModel::GuildMemberTitle GuildTitle{};
  std::int32_t GuildContribution = 0;
  std::int32_t ChallengePoint = 0;
  std::int32_t ResIslandPoint = 0;
  std::int32_t AdventurePoint = 0;
  std::int32_t OfferQuestPoint = 0;
  bool ChallengeClaimable = false;
  bool ResIslandClaimable = false;
  bool AdventureClaimable = false;
  bool OfferQuestClaimable = false;
  Vessa::DateTime RewardEndTime;
  std::int32_t TotalGuildContribution = 0;

  // The player has left or lost the guild: the id and this period's points
  // go, the claimable flags stay until the server sends new guild data.
  void Reset();
  // The claimable flag of one reward kind; false for a value outside the
  // enumeration.
  bool GetIsClaimable(::Vavovi::GuildModel::PlayerGuildRewardTypes type) const;
  // Clears one kind's point counter and flag together (the server's side of
  // a claim).
  void ResetPoint(::Vavovi::GuildModel::PlayerGuildRewardTypes type);

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerGuildData;
    return Vessa::FieldList{Field("GuildId", &T::GuildId),
                            Field("GuildName", &T::GuildName),
                            Field("GuildIconKey", &T::GuildIconKey),
                            Field("GuildTitle", &T::GuildTitle),
                            Field("GuildContribution", &T::GuildContribution),
                            Field("ChallengePoint", &T::ChallengePoint),
                            Field("ResIslandPoint", &T::ResIslandPoint),
                            Field("AdventurePoint", &T::AdventurePoint),
                            Field("OfferQuestPoint", &T::OfferQuestPoint),
                            Field("ChallengeClaimable", &T::ChallengeClaimable),
                            Field("ResIslandClaimable", &T::ResIslandClaimable),
                            Field("AdventureClaimable", &T::AdventureClaimable),
                            Field("OfferQuestClaimable", &T::OfferQuestClaimable),
                            Field("RewardEndTime", &T::RewardEndTime),
                            Field("TotalGuildContribution", &T::TotalGuildContribution)};
  }
};


}  // namespace Vavovi::Model
