/*
 * Registers the level configuration records and turns a score into stars.
 */
#include "model/pets/level_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(LevelBasicInfo, "Vavovi.Model.LevelBasicInfo", nullptr)
VESSA_DEFINE_TYPE(LevelChallengeInfo, "Vavovi.Model.LevelChallengeInfo", nullptr)
VESSA_DEFINE_TYPE(LevelPetSetupInfo, "Vavovi.Model.LevelPetSetupInfo", nullptr)
VESSA_DEFINE_TYPE(MainLevelInfo, "Vavovi.Model.MainLevelInfo", nullptr)
VESSA_DEFINE_TYPE(SideLevelInfo, "Vavovi.Model.SideLevelInfo", nullptr)


std::int32_t LevelBasicInfo::GetStars(std::int32_t score) const {
  // Tested from the highest down, so the first match wins: with thresholds 100, 200 and 300, a
  // score of 250 gives 2.
  if (score >= ScoreStar3) return 3;
  if (score >= ScoreStar2) return 2;
  if (score >= ScoreStar1) return 1;
  return 0;
}

}  // namespace Vavovi::Model
