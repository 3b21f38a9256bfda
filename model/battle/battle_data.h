#pragma once
// The battle profile of one player as the game server keeps it. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/defense_records.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/fwd.h"
#include "model/pets/model_random.h"
#include "model/core/model_data.h"
#include "model/pets/board_enums.h"
#include "model/pets/fwd.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct PlayerBattleData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  Vessa::NullableString PlayerName;
  std::int32_t CharacterLevel = 0;
  std::vector<std::shared_ptr<PlayerPetItem>> Pets;
  ::Vavovi::Model::CardProfession Profession{};
  std::shared_ptr<PlayerDefenseInfo> DefenseLevelSetup;
  std::vector<std::shared_ptr<PlayerDefenseInfo>> DefenseInfos;
  std::int32_t BattleRank = 0;
  bool IsOnline = false;
  std::int64_t ChallengingPlayerId = 0;
  Vessa::NullableString ChallengingName;
  std::shared_ptr<BattleBriefInfo> ChallengingBrief;
  Vessa::DateTime OfflineTime;
  Vessa::DateTime ChallengingEndTime;
  Vessa::DateTime ProtectingEndTime;
  std::int32_t Gold = 0;
  std::int32_t GoldLost = 0;
  std::int32_t GoldLostMax = 0;
  std::int32_t Ring = 0;
  std::int32_t RingLost = 0;
  std::int32_t RingLostMax = 0;
  std::vector<std::shared_ptr<HotpotBattleItem>> Hotpots;
  std::int32_t HotpotLost = 0;
  std::vector<std::shared_ptr<BattleNotifyItem>> NotifyItems;
  std::int32_t DefendTimes = 0;
  bool CanBeMatch = false;
  bool ResourceIslandMatch = false;
  std::int32_t DataVersion = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &PlayerBattleData::Id),
                            Field("PlayerName", &PlayerBattleData::PlayerName),
                            Field("CharacterLevel", &PlayerBattleData::CharacterLevel),
                            Field("Pets", &PlayerBattleData::Pets),
                            Field("Profession", &PlayerBattleData::Profession),
                            Field("DefenseLevelSetup", &PlayerBattleData::DefenseLevelSetup),
                            Field("DefenseInfos", &PlayerBattleData::DefenseInfos),
                            Field("BattleRank", &PlayerBattleData::BattleRank),
                            Field("IsOnline", &PlayerBattleData::IsOnline),
                            Field("ChallengingPlayerId", &PlayerBattleData::ChallengingPlayerId),
                            Field("ChallengingName", &PlayerBattleData::ChallengingName),
                            Field("ChallengingBrief", &PlayerBattleData::ChallengingBrief),
                            Field("OfflineTime", &PlayerBattleData::OfflineTime),
                            Field("ChallengingEndTime", &PlayerBattleData::ChallengingEndTime),
                            Field("ProtectingEndTime", &PlayerBattleData::ProtectingEndTime),
                            Field("Gold", &PlayerBattleData::Gold),
                            Field("GoldLost", &PlayerBattleData::GoldLost),
                            Field("GoldLostMax", &PlayerBattleData::GoldLostMax),
                            Field("Ring", &PlayerBattleData::Ring),
                            Field("RingLost", &PlayerBattleData::RingLost),
                            Field("RingLostMax", &PlayerBattleData::RingLostMax),
                            Field("Hotpots", &PlayerBattleData::Hotpots),
                            Field("HotpotLost", &PlayerBattleData::HotpotLost),
                            Field("NotifyItems", &PlayerBattleData::NotifyItems),
                            Field("DefendTimes", &PlayerBattleData::DefendTimes),
                            Field("CanBeMatch", &PlayerBattleData::CanBeMatch),
                            Field("ResourceIslandMatch", &PlayerBattleData::ResourceIslandMatch),
                            Field("DataVersion", &PlayerBattleData::DataVersion)};
  }

  // The gold lost in the notifications: the sum of -GoldMod over the items
  // whose GoldMod is below 0 (null items skipped), at most INT32_MAX.
  std::int32_t CountTotalGoldLost() const;
  // The notifications that carry a hotpot.
  std::int32_t CountTotalHotpotLost() const;
  // Among the setups whose Level equals `levelKey` (ordinal), the one with
  // the highest TowerCount, the first among equals; null for an empty key
  // or when there is none.
  std::shared_ptr<PlayerDefenseInfo> GetDefenseInfo(const Vessa::NullableString& levelKey) const;
  // Each pet key of the side's lists in the notifications (OnStage and
  // Defeated of Attack or Defend) with the number of its occurrences over
  // both lists of all notifications, one pair per key in order of first
  // occurrence.
  std::vector<std::pair<std::string, std::int32_t>> GetOnStagePetsInNotifyItems(BattleSides side) const;
  // Sets the Strengthen of each pet whose key occurs among the defend-side
  // pets of the notifications to Level minus that count, not below 0, and
  // returns a new list holding the same pets.
  std::vector<std::shared_ptr<PlayerPetItem>> FixStrengthenPets();
  // HotpotLost has reached the MaxGrabbedHotpotCount of the player
  // configuration's row for CharacterLevel (read without clamping); false
  // without configuration or row.
  bool IsHotpotLostMaxReached() const;
  // One of the MatchConfig's PlayerDefenseLevelCountElected strongest setups
  // (most towers first, list order among equals) by random.Next(count); null,
  // and no draw, when there are fewer setups than that, the count is 0 or
  // below, or there is no match configuration. Null entries are no setups.
  std::shared_ptr<PlayerDefenseInfo> GetRandomDefenseInfo(IModelRandom& random) const;
  // One setup of the stronger half (count / 2 rounded down, of two or more);
  // a lone setup is the answer without a draw, none gives null.
  std::shared_ptr<PlayerDefenseInfo> GetRandomDefenseInfoHigher(IModelRandom& random) const;
};

}  // namespace Vavovi::Model
