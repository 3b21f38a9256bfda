#pragma once
// The result of one played game as the client reports it in the finish
// requests. Wire and data files depend on the field order, the wire names and
// the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/defense_records.h"
#include "model/battle/replay_records.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Model {

struct FinishLevelInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString LevelKey;
  std::int32_t StepUsed = 0;
  bool TargetCleared = false;
  bool TowerCleared = false;
  bool Cancelled = false;
  std::int32_t Score = 0;
  std::int32_t MaxCombo = 0;
  std::int32_t TargetRests = 0;
  std::int32_t StepRest = 0;
  std::int32_t TowerCount = 0;
  std::vector<Vessa::NullableString> OnStageAttackPets;
  std::vector<Vessa::NullableString> OnStageDefendPets;
  std::vector<Vessa::NullableString> DefeatedAttackPets;
  std::vector<Vessa::NullableString> DefeatedDefendPets;
  std::vector<std::shared_ptr<PlayerDefenseTowerItem>> Towers;
  std::shared_ptr<ReplayInfo> Record;
  std::shared_ptr<LevelStats> Stats;
  std::int32_t AdsRespawn = 0;
  bool IsDebugging = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LevelKey", &FinishLevelInfo::LevelKey),
                            Field("StepUsed", &FinishLevelInfo::StepUsed),
                            Field("TargetCleared", &FinishLevelInfo::TargetCleared),
                            Field("TowerCleared", &FinishLevelInfo::TowerCleared),
                            Field("Cancelled", &FinishLevelInfo::Cancelled),
                            Field("Score", &FinishLevelInfo::Score),
                            Field("MaxCombo", &FinishLevelInfo::MaxCombo),
                            Field("TargetRests", &FinishLevelInfo::TargetRests),
                            Field("StepRest", &FinishLevelInfo::StepRest),
                            Field("TowerCount", &FinishLevelInfo::TowerCount),
                            Field("OnStageAttackPets", &FinishLevelInfo::OnStageAttackPets),
                            Field("OnStageDefendPets", &FinishLevelInfo::OnStageDefendPets),
                            Field("DefeatedAttackPets", &FinishLevelInfo::DefeatedAttackPets),
                            Field("DefeatedDefendPets", &FinishLevelInfo::DefeatedDefendPets),
                            Field("Towers", &FinishLevelInfo::Towers),
                            Field("Record", &FinishLevelInfo::Record),
                            Field("Stats", &FinishLevelInfo::Stats),
                            Field("AdsRespawn", &FinishLevelInfo::AdsRespawn),
                            Field("IsDebugging", &FinishLevelInfo::IsDebugging)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelKeyObject() const {
    return ModelData::GetObject<Target>(LevelKey);
  }

  // The challenge record filed under the same level key.
  template <class Target = ::Vavovi::Model::LevelChallengeInfo>
  std::shared_ptr<Target> GetLevelChallengeObject() const {
    return ModelData::GetObject<Target>(LevelKey);
  }
  // The defender's share of a played level: the battle configuration's
  // StepBonusScoreRate x defenderScore x StepRest plus PetDefeatedScoreRate
  // x defenderScore x the defeated defenders, each product in float and
  // truncated before the sum (saturated); 0 for a negative StepRest or
  // without battle configuration.
  std::int32_t GetScoreFromDefender(std::int32_t defenderScore) const;
};

}  // namespace Vavovi::Model
