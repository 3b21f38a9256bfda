/*
 * Keeps a set of whole-number counters as one record that the type system can handle field by
 * field. The members are public and start at 0, and the field list ties each of them to its wire
 * name. Clear starts a new count by going back to those defaults while Floor is carried over.
 * Members, defaults and field list therefore have to be kept in step when a counter is added.
 */
#pragma once
// The board's counters of one game or one step. Wire and data files depend on
// the field order, the wire names and the enumerator values: never reorder or
// rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

// A plain value: copying it takes a snapshot of all the counters, and a new object is the zero
// state that Clear assigns.
struct LevelStats final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t StickPopTimes = 0;
  // The 0 written at each counter matters, since Clear resets to these defaults: another default
  // would become the value after a Clear.
  std::int32_t TargetCollected = 0;
  std::int32_t BoardPopTimes = 0;
  std::int32_t BoardMatchPopTimes = 0;
  std::int32_t Combo = 0;
  std::int32_t LineDishMade = 0;
  std::int32_t CrossDishMade = 0;
  std::int32_t LineDishBlast = 0;
  std::int32_t CrossDishBlast = 0;
  std::int32_t RainbowMade = 0;
  std::int32_t RainbowBlast = 0;
  std::int32_t DonutMade = 0;
  std::int32_t SkillUseTimes = 0;
  std::int32_t PieceDragged = 0;
  std::int32_t StepDamaged = 0;
  std::int32_t RoundLimitedPieceCreated = 0;
  std::int32_t MyPetDefeated = 0;
  std::int32_t MySkillCasted = 0;
  std::int32_t OpponentSkillCasted = 0;
  std::int32_t OpponentPetDefeated = 0;
  std::int32_t TowerPopTimes = 0;
  std::int32_t ObstaclePopTimes = 0;
  std::int32_t BossPopTimes = 0;
  std::int32_t FoodEnergyAdded = 0;
  // The one member that outlives a Clear, which saves it and puts it back. A copy or an assignment
  // of the whole record does carry it along.
  std::int32_t Floor = 0;

  // Sets every counter but Floor to 0: Floor belongs to the level scripts.
  void Clear();

  // Pairs each wire name with its member, in the order of the declarations above. A new counter
  // needs an entry here as well as a member; without one it would be left out of whatever works
  // through this list, such as the record's equality.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("StickPopTimes", &LevelStats::StickPopTimes),
                            Field("TargetCollected", &LevelStats::TargetCollected),
                            Field("BoardPopTimes", &LevelStats::BoardPopTimes),
                            Field("BoardMatchPopTimes", &LevelStats::BoardMatchPopTimes),
                            Field("Combo", &LevelStats::Combo),
                            Field("LineDishMade", &LevelStats::LineDishMade),
                            Field("CrossDishMade", &LevelStats::CrossDishMade),
                            Field("LineDishBlast", &LevelStats::LineDishBlast),
                            Field("CrossDishBlast", &LevelStats::CrossDishBlast),
                            Field("RainbowMade", &LevelStats::RainbowMade),
                            Field("RainbowBlast", &LevelStats::RainbowBlast),
                            Field("DonutMade", &LevelStats::DonutMade),
                            Field("SkillUseTimes", &LevelStats::SkillUseTimes),
                            Field("PieceDragged", &LevelStats::PieceDragged),
                            Field("StepDamaged", &LevelStats::StepDamaged),
                            Field("RoundLimitedPieceCreated", &LevelStats::RoundLimitedPieceCreated),
                            Field("MyPetDefeated", &LevelStats::MyPetDefeated),
                            Field("MySkillCasted", &LevelStats::MySkillCasted),
                            Field("OpponentSkillCasted", &LevelStats::OpponentSkillCasted),
                            Field("OpponentPetDefeated", &LevelStats::OpponentPetDefeated),
                            Field("TowerPopTimes", &LevelStats::TowerPopTimes),
                            Field("ObstaclePopTimes", &LevelStats::ObstaclePopTimes),
                            Field("BossPopTimes", &LevelStats::BossPopTimes),
                            Field("FoodEnergyAdded", &LevelStats::FoodEnergyAdded),
                            Field("Floor", &LevelStats::Floor)};
  }
};

}  // namespace Vavovi::Model
