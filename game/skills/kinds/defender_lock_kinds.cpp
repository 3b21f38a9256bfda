/*
 * Fills the defender table with one builder per lock kind, keyed by the kind's number, so that a
 * skill can be made from its type alone; what differs between kinds of one class is passed to the
 * constructor here.
 */
#include "game/skills/kinds/dskill_create_lock.h"
#include "game/skills/kinds/dskill_create_lock_on_attack_area.h"
#include "game/skills/kinds/dskill_create_lock_on_boundary.h"
#include "game/skills/kinds/dskill_create_lock_on_boundary_cross.h"
#include "game/skills/kinds/dskill_create_lock_on_target_buttom_up.h"
#include "game/skills/kinds/dskill_create_lock_thick.h"
#include "game/skills/kinds/dskill_lock_target.h"
#include "game/skills/kinds/dskill_lock_target_on_attack_area.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

using Model::AreaModes;
using Model::PieceFindOptions;

// LockVertLine3, LockVertLine3Buttom and LockCross5 have no class.
void RegisterDefenderLockKinds(SkillKindBuilders&builders) {
  auto &d = builders.Defend;
  // The return type is spelled out so that each builder yields the base pointer whatever class it
  // makes. A builder makes a new skill on each call, so two casts never share an object through
  // this table.
  d[30] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<DSkill_CreateLock>(PieceFindOptions::BesideTarget, AreaModes::All);
  };
  d[34] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<DSkill_CreateLockOnAttackArea>(PieceFindOptions::FoodUp7);
  };
  d[35] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateLockOnBoundary>(); };
  d[36] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateLockOnBoundaryCross>(); };
  d[37] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<DSkill_CreateLock>(PieceFindOptions::FoodUp4, AreaModes::All);
  };
  d[38] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_LockTarget>(); };
  d[39] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_LockTargetOnAttackArea>(); };
  d[40] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateLockOnTargetButtomUp>(); };
  // Same class as 30 and 41; only the find option differs, so a change to DSkill_CreateLock
  // reaches all three keys.
  d[41] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<DSkill_CreateLock>(PieceFindOptions::BesideTarget, AreaModes::All);
  };
  d[42] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateLockThick>(AreaModes::All); };
}

}  // namespace Vavovi::Game
