/*
 * Ties a battle notification to the replay it may carry, and groups stored replays under a level.
 * A BattleNotifyItem can point to a PlayerReplayItem, which can point to the ReplayInfo with the
 * recorded steps and to a LevelPreStat; these pointers start out null. Each record's Fields()
 * pairs its members with their wire names. The notification also works on the player's own data:
 * it finds the grabbed hotpot again by slot kind, index and key, and tells from its own fields
 * whether a revenge is open.
 */
#pragma once
// Battle notifications and the stored replays of battles and levels. Wire and
// data files depend on the field order, the wire names and the enumerator
// values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/battle_enums.h"
#include "model/battle/defense_records.h"
#include "model/battle/match_records.h"
#include "model/battle/replay_records.h"
#include "model/battle/statistics_records.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

// How battle records show a player: the stored name; when it is null or
// empty, "ID:" and the id, or "System" for id 0.
std::string PlayerDisplayName(const Vessa::NullableString& name, std::int64_t playerId);

// Replays that share one level key. The list holds shared pointers, so an entry can be null and a
// copy of this record shares its replay items with the source.
struct PlayerReplayData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  // A key, not the level itself; GetLevelObject looks it up on each call and keeps no result.
  Vessa::NullableString Level;
  std::int32_t CharacterLevel = 0;
  std::vector<std::shared_ptr<PlayerReplayItem>> Replays;

  // A member added above also needs an entry here, because code that walks this list sees only
  // what it names.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &PlayerReplayData::Id),
                            Field("Level", &PlayerReplayData::Level),
                            Field("CharacterLevel", &PlayerReplayData::CharacterLevel),
                            Field("Replays", &PlayerReplayData::Replays)};
  }

  // The body is compiled only where it is called, so this header needs no full definition of the
  // level type; the caller does.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

// One battle seen from both sides: the Player members describe the attacker's side and the
// Defender members mirror them. A change to one side usually needs the same change to the other,
// in the members, in Fields() and in the accessors.
struct PlayerReplayItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  std::int32_t PlayerCharLevel = 0;
  std::int32_t PlayerRank = 0;
  std::vector<std::shared_ptr<PlayerPetItem>> PlayerPets;
  ::Vavovi::Model::CardProfession PlayerProfession{};
  // With the default 0 and no name, the defender is shown as "System".
  std::int64_t DefenderId = 0;
  Vessa::NullableString DefenderName;
  std::int32_t DefenderCharLevel = 0;
  std::int32_t DefenderRank = 0;
  std::vector<std::shared_ptr<PlayerPetItem>> DefenderPets;
  ::Vavovi::Model::CardProfession DefenderProfession{};
  std::vector<std::shared_ptr<PlayerDefenseTowerItem>> Towers;
  std::int32_t TowerCount = 0;
  std::int32_t TowerIncrement = 0;
  std::int32_t ScoreMax = 0;
  std::int32_t Score = 0;
  std::int32_t ScoreBase = 0;
  float ScoreRate = 0;
  bool Cleared = false;
  std::int32_t Star = 0;
  // Null until statistics are attached, so check it before use.
  std::shared_ptr<LevelPreStat> PreStat;
  // Null until a recording is attached; the scores and stars above can be read without it.
  std::shared_ptr<ReplayInfo> Record;
  // Separate from ReplayInfo::Version, which travels inside Record; nothing in this struct keeps
  // the two equal.
  std::int32_t DataVersion = 0;

  // The list follows the order of the declarations, which makes a forgotten member easy to spot
  // when the two are compared.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &PlayerReplayItem::PlayerId),
                            Field("PlayerName", &PlayerReplayItem::PlayerName),
                            Field("PlayerCharLevel", &PlayerReplayItem::PlayerCharLevel),
                            Field("PlayerRank", &PlayerReplayItem::PlayerRank),
                            Field("PlayerPets", &PlayerReplayItem::PlayerPets),
                            Field("PlayerProfession", &PlayerReplayItem::PlayerProfession),
                            Field("DefenderId", &PlayerReplayItem::DefenderId),
                            Field("DefenderName", &PlayerReplayItem::DefenderName),
                            Field("DefenderCharLevel", &PlayerReplayItem::DefenderCharLevel),
                            Field("DefenderRank", &PlayerReplayItem::DefenderRank),
                            Field("DefenderPets", &PlayerReplayItem::DefenderPets),
                            Field("DefenderProfession", &PlayerReplayItem::DefenderProfession),
                            Field("Towers", &PlayerReplayItem::Towers),
                            Field("TowerCount", &PlayerReplayItem::TowerCount),
                            Field("TowerIncrement", &PlayerReplayItem::TowerIncrement),
                            Field("ScoreMax", &PlayerReplayItem::ScoreMax),
                            Field("Score", &PlayerReplayItem::Score),
                            Field("ScoreBase", &PlayerReplayItem::ScoreBase),
                            Field("ScoreRate", &PlayerReplayItem::ScoreRate),
                            Field("Cleared", &PlayerReplayItem::Cleared),
                            Field("Star", &PlayerReplayItem::Star),
                            Field("PreStat", &PlayerReplayItem::PreStat),
                            Field("Record", &PlayerReplayItem::Record),
                            Field("DataVersion", &PlayerReplayItem::DataVersion)};
  }

  // Worked out on each call and not stored: a null or empty name with PlayerId 42 gives "ID:42".
  std::string GetPlayerDisplayName() const { return PlayerDisplayName(PlayerName, PlayerId); }
  std::string GetDefenderDisplayName() const { return PlayerDisplayName(DefenderName, DefenderId); }
  // The pet at `index`; null outside the list.
  std::shared_ptr<PlayerPetItem> GetPlayerPet(std::int32_t index) const;
  // Follows the same index rule as GetPlayerPet, on DefenderPets. A null result can also be a null
  // entry of the list.
  std::shared_ptr<PlayerPetItem> GetDefenderPet(std::int32_t index) const;
};

// What one battle changed for the player who is notified: the gains or losses, the grabbed hotpot,
// the replay and the state of a possible revenge. BattleType and AttackerWin together decide
// whether a revenge is possible at all.
struct BattleNotifyItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString StorageId;
  Vessa::DateTime Time;
  ::Vavovi::Model::BattleNotifyTypes BattleType{};
  Vessa::NullableString Level;
  bool AttackerWin = false;
  // This and the three changes below are signed, so a loss can be stored as a negative amount.
  std::int32_t GoldMod = 0;
  std::int32_t RingMod = 0;
  std::int32_t DiamondMod = 0;
  std::int32_t RankMod = 0;
  std::int32_t ProtectedTimesInARow = 0;
  // The grabbed hotpot, null when there was none. Its IsCookingHotpot selects the slot list and
  // its Index the slot; the key guards against a slot that holds another hotpot by now.
  std::shared_ptr<HotpotBattleItem> Hotpot;
  std::shared_ptr<PlayerReplayItem> Replay;
  // Read together with RevengeEndTime, which counts for CanRevenge only once this is true.
  bool RevengeStarted = false;
  // The end itself still belongs to the running revenge: with an end at 10:00:00, CanRevenge is
  // false at 10:00:00 and true one tick later.
  Vessa::DateTime RevengeEndTime;
  // This list and the three below hold strings, not pet objects, and an entry can be null.
  std::vector<Vessa::NullableString> OnStageAttackPets;
  std::vector<Vessa::NullableString> OnStageDefendPets;
  std::vector<Vessa::NullableString> DefeatedAttackPets;
  std::vector<Vessa::NullableString> DefeatedDefendPets;

  // OnStage and Defeated lists are separate entries; nothing here checks that a defeated pet is
  // also listed as on stage.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("StorageId", &BattleNotifyItem::StorageId),
                            Field("Time", &BattleNotifyItem::Time),
                            Field("BattleType", &BattleNotifyItem::BattleType),
                            Field("Level", &BattleNotifyItem::Level),
                            Field("AttackerWin", &BattleNotifyItem::AttackerWin),
                            Field("GoldMod", &BattleNotifyItem::GoldMod),
                            Field("RingMod", &BattleNotifyItem::RingMod),
                            Field("DiamondMod", &BattleNotifyItem::DiamondMod),
                            Field("RankMod", &BattleNotifyItem::RankMod),
                            Field("ProtectedTimesInARow", &BattleNotifyItem::ProtectedTimesInARow),
                            Field("Hotpot", &BattleNotifyItem::Hotpot),
                            Field("Replay", &BattleNotifyItem::Replay),
                            Field("RevengeStarted", &BattleNotifyItem::RevengeStarted),
                            Field("RevengeEndTime", &BattleNotifyItem::RevengeEndTime),
                            Field("OnStageAttackPets", &BattleNotifyItem::OnStageAttackPets),
                            Field("OnStageDefendPets", &BattleNotifyItem::OnStageDefendPets),
                            Field("DefeatedAttackPets", &BattleNotifyItem::DefeatedAttackPets),
                            Field("DefeatedDefendPets", &BattleNotifyItem::DefeatedDefendPets)};
  }

  // Looks up this notification's own Level; the replay's recording has a Level of its own, which
  // is not consulted.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }

  // A revenge is open: a Defend notification the attacker won, whose
  // revenge has not started or ended before `now` (the server clock).
  bool CanRevenge(Vessa::DateTime now) const;
  // Removes from the profile's hotpots every one with this notification's
  // grabbed hotpot's slot kind, index and key; nothing without one.
  void RemoveHotpot(PlayerBattleData& battleData) const;
  // Marks the player's slot of the grabbed hotpot lost: the cooking slot
  // (or hotpot slot) at its index, when it holds the same key and a hotpot.
  // The slot lists are the save's (the data cache's) own.
  void GrabHotpot(const std::vector<std::shared_ptr<HotpotSlotItem>>& hotpotSlots,
                  const std::vector<std::shared_ptr<CookingSlotItem>>& cookingSlots) const;
};

}  // namespace Vavovi::Model
