#pragma once
// How other players and the server see a player: NPC and identity records,
// battle sides, invitations, stored replays and notifications. Packets and
// server records depend on the field order, the wire names and the kinds:
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/battle/notify_records.h"
#include "model/pets/fwd.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"
#include "model/config/island_battle.h"  // PlayerBattleSetupInfo
#include "model/player/statistics_records.h"
#include "model/guild/guild_enums.h"

namespace Vavovi::Model {

// Another player's profile as the game server answers for it. The client
// builds one itself for the own profile, sharing the save's own statistics
// object as `Brief` rather than copying it.
struct PlayerPublicInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  Vessa::NullableString PlayerPubId;
  std::int32_t CharacterLevel = 0;
  std::int32_t BattleRank = 0;
  std::int32_t AverageDefendTowerCount = 0;
  std::vector<std::shared_ptr<PlayerPetItem>> AttackPets;
  std::shared_ptr<PlayerBriefInfo> Brief;
  Vessa::NullableString GuildId;
  Vessa::NullableString GuildName;
  Vessa::NullableString GuildFlagKey;
  ::Vavovi::GuildModel::GuildMemberTitle GuildTitle{};
  std::int32_t GuildContribution = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerPublicInfo;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),
                            Field("PlayerName", &T::PlayerName),
                            Field("PlayerPubId", &T::PlayerPubId),
                            Field("CharacterLevel", &T::CharacterLevel),
                            Field("BattleRank", &T::BattleRank),
                            Field("AverageDefendTowerCount", &T::AverageDefendTowerCount),
                            Field("AttackPets", &T::AttackPets),
                            Field("Brief", &T::Brief),
                            Field("GuildId", &T::GuildId),
                            Field("GuildName", &T::GuildName),
                            Field("GuildFlagKey", &T::GuildFlagKey),
                            Field("GuildTitle", &T::GuildTitle),
                            Field("GuildContribution", &T::GuildContribution)};
  }
};


// An NPC opponent's public figures; kept by the server.
struct NpcData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  Vessa::NullableString PlayerName;
  std::int32_t CharacterLevel = 0;
  std::int32_t BattleRank = 0;
  std::int32_t AverageDefendTowerCount = 0;
  std::shared_ptr<PlayerBriefInfo> Brief;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = NpcData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("PlayerName", &T::PlayerName),
                            Field("CharacterLevel", &T::CharacterLevel),
                            Field("BattleRank", &T::BattleRank),
                            Field("AverageDefendTowerCount", &T::AverageDefendTowerCount),
                            Field("Brief", &T::Brief)};
  }
};

// Names a player or an NPC; kept by the server.
struct PlayerIdentityData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  Vessa::NullableString PlayerName;
  Vessa::NullableString PlayerPubId;
  bool IsNpc = false;
  Vessa::NullableString Player;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerIdentityData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("PlayerName", &T::PlayerName),
                            Field("PlayerPubId", &T::PlayerPubId),
                            Field("IsNpc", &T::IsNpc),
                            Field("Player", &T::Player)};
  }
};

// An invitation made by one player and redeemed by another.
struct InvitationCodeData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int64_t Inviter = 0;
  std::int64_t Invitee = 0;
  Vessa::NullableString RequestPet;
  Vessa::NullableString RequestGuildId;
  bool InviterClaimed = false;
  bool InviteeClaimed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = InvitationCodeData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("Inviter", &T::Inviter),
                            Field("Invitee", &T::Invitee),
                            Field("RequestPet", &T::RequestPet),
                            Field("RequestGuildId", &T::RequestGuildId),
                            Field("InviterClaimed", &T::InviterClaimed),
                            Field("InviteeClaimed", &T::InviteeClaimed)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetRequestPetObject() const {
    return ModelData::GetObject<Target>(RequestPet);
  }
};

// A stored replay filed by rank level; kept by the server.
struct ReplayRecordData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int32_t RankLevel = 0;
  std::shared_ptr<PlayerReplayItem> Replay;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ReplayRecordData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("RankLevel", &T::RankLevel),
                            Field("Replay", &T::Replay)};
  }
};

// The battle notifications and TV replays kept for one player.
struct PlayerNotifyData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  std::vector<std::shared_ptr<BattleNotifyItem>> BattleNotifyItems;
  std::vector<std::shared_ptr<BattleNotifyItem>> TVReplays;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerNotifyData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("BattleNotifyItems", &T::BattleNotifyItems),
                            Field("TVReplays", &T::TVReplays)};
  }
};

}  // namespace Vavovi::Model
