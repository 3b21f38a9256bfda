/*
 * Defines the effect records' types and the getters that turn an actor key of ClientEffectConfig
 * into its EffectActorInfo. Each getter asks ModelData on every call and stores nothing in the
 * record. The macro builds the getter's name from the field's name, so a new key needs the field,
 * its entry in Fields(), the declared getter and a line here, all spelled alike.
 */
#include "model/config/effect_config.h"

#include "model/core/model_data.h"

namespace Vavovi::Model {

// One definition for each VESSA_DECLARE_TYPE() of the header.
VESSA_DEFINE_TYPE(EffectEmitterInfo, "Vavovi.Model.EffectEmitterInfo", nullptr)
VESSA_DEFINE_TYPE(EffectActorInfo, "Vavovi.Model.EffectActorInfo", nullptr)
VESSA_DEFINE_TYPE(ClientEffectConfig, "Vavovi.Model.ClientEffectConfig", nullptr)
VESSA_DEFINE_TYPE(DialogHolderInfo, "Vavovi.Model.DialogHolderInfo", nullptr)

#define DUDOD_EFFECT_ACTOR_LINK(Field)                                   \
  std::shared_ptr<EffectActorInfo> ClientEffectConfig::Get##Field##Object() const { \
    return ModelData::GetObject<EffectActorInfo>(Field);                 \
  }
DUDOD_EFFECT_ACTOR_LINK(PopFoodEachStep)
DUDOD_EFFECT_ACTOR_LINK(PopTargetEachStep)
DUDOD_EFFECT_ACTOR_LINK(FloatFoodEachStep)
DUDOD_EFFECT_ACTOR_LINK(PopObstacleEachStep)
DUDOD_EFFECT_ACTOR_LINK(BlastEachStep)
DUDOD_EFFECT_ACTOR_LINK(MoveMatchEachStep)
DUDOD_EFFECT_ACTOR_LINK(UpgradeGarbageOrBossEachStep)
DUDOD_EFFECT_ACTOR_LINK(MultipleSiblingPop)
DUDOD_EFFECT_ACTOR_LINK(Shield_SleepOneStep)
DUDOD_EFFECT_ACTOR_LINK(Shield_Holy)
DUDOD_EFFECT_ACTOR_LINK(Wrap_LightSource)
DUDOD_EFFECT_ACTOR_LINK(Wrap_Dark)
DUDOD_EFFECT_ACTOR_LINK(AdditionalPopPower)
DUDOD_EFFECT_ACTOR_LINK(AdditionalDishPower)
DUDOD_EFFECT_ACTOR_LINK(AdditionalStickTouchPower)
#undef DUDOD_EFFECT_ACTOR_LINK

}  // namespace Vavovi::Model
