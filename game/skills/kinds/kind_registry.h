#pragma once
// One registration function per group of kind classes. Each fills the
// builders of the values its classes serve (by the tables of
// game/skills/skill_manager.cpp) and leaves every other row alone, so the
// groups can land one at a time.
#include "game/skills/skill_manager.h"

namespace Vavovi::Game {

void RegisterDefenderPlacingKinds(SkillKindBuilders& builders);
void RegisterDefenderLockKinds(SkillKindBuilders& builders);
void RegisterDefenderDishKinds(SkillKindBuilders& builders);
void RegisterDefenderSupportKinds(SkillKindBuilders& builders);
void RegisterUseLastSkillKind(SkillKindBuilders& builders);
void RegisterPopPositionKinds(SkillKindBuilders& builders);
void RegisterPopLineKinds(SkillKindBuilders& builders);
void RegisterPopShapeKinds(SkillKindBuilders& builders);
void RegisterStickAttackKinds(SkillKindBuilders& builders);
void RegisterStickFoodBackKind(SkillKindBuilders& builders);
void RegisterReplaceFoodKinds(SkillKindBuilders& builders);
void RegisterDishKinds(SkillKindBuilders& builders);
void RegisterDishMovingKinds(SkillKindBuilders& builders);
void RegisterBlastKinds(SkillKindBuilders& builders);
void RegisterMakerKinds(SkillKindBuilders& builders);
void RegisterAbsorbKinds(SkillKindBuilders& builders);
void RegisterBuffStickKinds(SkillKindBuilders& builders);

}  // namespace Vavovi::Game
