#pragma once
// Player-versus-player match records: the matched opponent, the hotpots at
// stake, a running battle's brief and the defence summaries. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder or rename.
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
#include "model/battle/fwd.h"
#include "model/pets/model_random.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct BattleMatchInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::BattleTypes BattleType{};
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  std::int32_t PlayerCharLevel = 0;
  std::vector<std::shared_ptr<PlayerPetItem>> PlayerPets;
  ::Vavovi::Model::CardProfession Profession{};
  std::int32_t Rank = 0;
  Vessa::NullableString Level;
  std::int32_t Seed = 0;
  std::int32_t Score = 0;
  std::vector<std::shared_ptr<PlayerDefenseTowerItem>> Towers;
  std::int32_t Gold = 0;
  std::int32_t Ring = 0;
  std::vector<std::shared_ptr<HotpotBattleItem>> Hotpots;
  std::int32_t MyDefendScore = 0;
  std::int32_t RankMod = 0;
  std::int32_t TowerIncrement = 0;
  std::int32_t TowerCount = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("BattleType", &BattleMatchInfo::BattleType),
                            Field("PlayerId", &BattleMatchInfo::PlayerId),
                            Field("PlayerName", &BattleMatchInfo::PlayerName),
                            Field("PlayerCharLevel", &BattleMatchInfo::PlayerCharLevel),
                            Field("PlayerPets", &BattleMatchInfo::PlayerPets),
                            Field("Profession", &BattleMatchInfo::Profession),
                            Field("Rank", &BattleMatchInfo::Rank),
                            Field("Level", &BattleMatchInfo::Level),
                            Field("Seed", &BattleMatchInfo::Seed),
                            Field("Score", &BattleMatchInfo::Score),
                            Field("Towers", &BattleMatchInfo::Towers),
                            Field("Gold", &BattleMatchInfo::Gold),
                            Field("Ring", &BattleMatchInfo::Ring),
                            Field("Hotpots", &BattleMatchInfo::Hotpots),
                            Field("MyDefendScore", &BattleMatchInfo::MyDefendScore),
                            Field("RankMod", &BattleMatchInfo::RankMod),
                            Field("TowerIncrement", &BattleMatchInfo::TowerIncrement),
                            Field("TowerCount", &BattleMatchInfo::TowerCount)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }

  // The name, else "ID:" and the id, else "System".
  std::string GetPlayerDisplayName() const;
  // Stars of a score against the level's reference Score: 3, 2 or 1 when
  // the score is strictly above that star's ScoreRate x Score (float),
  // else 0; 0 without battle configuration.
  std::int32_t GetScoreStar(std::int32_t score) const;
  std::int32_t GetNewBattleStar(std::int32_t score) const { return GetScoreStar(score); }
  // ScoreRate x Score of star 1 to 3, truncated; 0 for another star.
  std::int32_t GetScoreByScoreStar(std::int32_t star) const;
  // (GoldRate x Gold) x exRate, (RingRate x Ring) x exRate of that star in
  // float, truncated (saturated); 0 for another star or without
  // configuration.
  std::int32_t GetGoldByScoreStar(std::int32_t star, float exRate) const;
  std::int32_t GetRingByScoreStar(std::int32_t star, float exRate) const;
  // The star's ProtectingTime seconds through the game configuration's time
  // scale; zero for another star.
  Vessa::TimeSpan GetProtectingTimeSpan(std::int32_t star) const;
  // Rank points won with that many stars against this opponent's level.
  std::int32_t GetRankWin(std::int32_t myLevel, std::int32_t star) const;

  // The hotpots that can be grabbed at `now` (the server clock): key not
  // empty and no finish time or one later than now. The random picks draw
  // once, by random.Next(count) in list order, and not at all when there is
  // nothing to pick.
  std::shared_ptr<HotpotBattleItem> GetRandomHotpots(IModelRandom& random, Vessa::DateTime now) const;
  // By stars: 3 the high-level (Epic, Legend) pick, else mid (Rare), else
  // low (Normal); 2 mid, else low; 1 low; 0 or less null. Each level prefers
  // the waiting hotpots to the cooking ones.
  std::shared_ptr<HotpotBattleItem> GetRandomHotpots(IModelRandom& random, std::int32_t star,
                                                     Vessa::DateTime now) const;
  bool HasHotpot(Vessa::DateTime now) const;
  // Only the star's own level counts, no lower one.
  bool HasHotpot(Vessa::DateTime now, std::int32_t star) const;
  // Every pet passes PlayerPetItem::AssertIsValid; the first failure is
  // raised (a null entry is "Pet is not defined : ").
  void AssertPetsValid() const;
};

struct PerfectProtectInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t LevelCount = 0;
  std::int32_t DiamondWinned = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LevelCount", &PerfectProtectInfo::LevelCount),
                            Field("DiamondWinned", &PerfectProtectInfo::DiamondWinned)};
  }
};

struct HotpotBattleItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool IsCookingHotpot = false;
  std::int32_t Index = 0;
  Vessa::NullableString Hotpot;
  bool HasFinishTime = false;
  Vessa::DateTime FinishTime;
  std::int32_t Duration = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("IsCookingHotpot", &HotpotBattleItem::IsCookingHotpot),
                            Field("Index", &HotpotBattleItem::Index),
                            Field("Hotpot", &HotpotBattleItem::Hotpot),
                            Field("HasFinishTime", &HotpotBattleItem::HasFinishTime),
                            Field("FinishTime", &HotpotBattleItem::FinishTime),
                            Field("Duration", &HotpotBattleItem::Duration)};
  }

  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotObject() const {
    return ModelData::GetObject<Target>(Hotpot);
  }
  // The rarity of the item's kind; Normal when the key names none.
  RareValue GetRare() const;

  HotpotBattleItem() = default;
  // The hotpot waiting in hotpot slot `index`.
  HotpotBattleItem(const HotpotSlotItem& slot, std::int32_t index);
  // The hotpot cooking in cooking slot `index`: Duration is the whole
  // seconds from `now` to the slot's FinishTime, truncated toward zero, 0
  // once it has passed. `now` is the server clock's UTC time.
  HotpotBattleItem(const CookingSlotItem& slot, std::int32_t index, Vessa::DateTime now);
};

struct BattleBriefInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::BattlePhase Phase{};
  std::int32_t Score = 0;
  std::int32_t ScoreMax = 0;
  std::int32_t StepRest = 0;
  std::int32_t TargetRest = 0;
  bool Cleared = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Phase", &BattleBriefInfo::Phase),
                            Field("Score", &BattleBriefInfo::Score),
                            Field("ScoreMax", &BattleBriefInfo::ScoreMax),
                            Field("StepRest", &BattleBriefInfo::StepRest),
                            Field("TargetRest", &BattleBriefInfo::TargetRest),
                            Field("Cleared", &BattleBriefInfo::Cleared)};
  }
  // Stars of Score against ScoreMax, as a match counts them.
  std::int32_t GetStar() const;
};

struct BattleMatchChallengeInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::DateTime ClearTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &BattleMatchChallengeInfo::PlayerId),
                            Field("ClearTime", &BattleMatchChallengeInfo::ClearTime)};
  }
};

}  // namespace Vavovi::Model
