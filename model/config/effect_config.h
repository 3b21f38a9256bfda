#pragma once
// The board's effect configuration: the effect actors and their emitters,
// the singleton of the board effects' actor keys, and the field-less target
// of the quest dialogs' links. Data files depend on the field order and the
// wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/configuration_default.h"

namespace Vavovi::Model {

// What an effect actor spawns, and how.
struct EffectEmitterInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Effect;  // name of the effect template object
  float LifeSpan = 0;            // seconds; 0 or less: never destroyed
  float DelayTimeSpan = 0;       // seconds between the instances of a batch
  float Scale = 0;
  std::int32_t Count = 0;
  float AreaRange = 0;
  float CurvePower = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = EffectEmitterInfo;
    return Vessa::FieldList{Field("Effect", &T::Effect),       Field("LifeSpan", &T::LifeSpan),
                            Field("DelayTimeSpan", &T::DelayTimeSpan), Field("Scale", &T::Scale),
                            Field("Count", &T::Count),         Field("AreaRange", &T::AreaRange),
                            Field("CurvePower", &T::CurvePower)};
  }
};

struct EffectActorInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t OrderInLayer = 0;  // above 0: the particle renderers' sorting order
  bool SoundEnabled = false;
  std::shared_ptr<EffectEmitterInfo> Main;
  std::shared_ptr<EffectEmitterInfo> ExtraImpact;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = EffectActorInfo;
    return Vessa::FieldList{Field("OrderInLayer", &T::OrderInLayer), Field("SoundEnabled", &T::SoundEnabled),
                            Field("Main", &T::Main), Field("ExtraImpact", &T::ExtraImpact)};
  }
};

// The actor keys of the board's effects (singleton without a setter: the
// record found first serves for the life of the process).
struct ClientEffectConfig final : Vessa::RootObject, ConfigurationDefault<ClientEffectConfig, false> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PopFoodEachStep;
  Vessa::NullableString PopTargetEachStep;
  Vessa::NullableString FloatFoodEachStep;
  Vessa::NullableString PopObstacleEachStep;
  Vessa::NullableString BlastEachStep;
  Vessa::NullableString MoveMatchEachStep;
  Vessa::NullableString UpgradeGarbageOrBossEachStep;
  Vessa::NullableString MultipleSiblingPop;
  Vessa::NullableString Shield_SleepOneStep;
  Vessa::NullableString Shield_Holy;
  Vessa::NullableString Wrap_LightSource;
  Vessa::NullableString Wrap_Dark;
  Vessa::NullableString AdditionalPopPower;
  Vessa::NullableString AdditionalDishPower;
  Vessa::NullableString AdditionalStickTouchPower;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ClientEffectConfig;
    return Vessa::FieldList{Field("PopFoodEachStep", &T::PopFoodEachStep),
                            Field("PopTargetEachStep", &T::PopTargetEachStep),
                            Field("FloatFoodEachStep", &T::FloatFoodEachStep),
                            Field("PopObstacleEachStep", &T::PopObstacleEachStep),
                            Field("BlastEachStep", &T::BlastEachStep),
                            Field("MoveMatchEachStep", &T::MoveMatchEachStep),
                            Field("UpgradeGarbageOrBossEachStep", &T::UpgradeGarbageOrBossEachStep),
                            Field("MultipleSiblingPop", &T::MultipleSiblingPop),
                            Field("Shield_SleepOneStep", &T::Shield_SleepOneStep),
                            Field("Shield_Holy", &T::Shield_Holy),
                            Field("Wrap_LightSource", &T::Wrap_LightSource),
                            Field("Wrap_Dark", &T::Wrap_Dark),
                            Field("AdditionalPopPower", &T::AdditionalPopPower),
                            Field("AdditionalDishPower", &T::AdditionalDishPower),
                            Field("AdditionalStickTouchPower", &T::AdditionalStickTouchPower)};
  }

  std::shared_ptr<EffectActorInfo> GetPopFoodEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetPopTargetEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetFloatFoodEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetPopObstacleEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetBlastEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetMoveMatchEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetUpgradeGarbageOrBossEachStepObject() const;
  std::shared_ptr<EffectActorInfo> GetMultipleSiblingPopObject() const;
  std::shared_ptr<EffectActorInfo> GetShield_SleepOneStepObject() const;
  std::shared_ptr<EffectActorInfo> GetShield_HolyObject() const;
  std::shared_ptr<EffectActorInfo> GetWrap_LightSourceObject() const;
  std::shared_ptr<EffectActorInfo> GetWrap_DarkObject() const;
  std::shared_ptr<EffectActorInfo> GetAdditionalPopPowerObject() const;
  std::shared_ptr<EffectActorInfo> GetAdditionalDishPowerObject() const;
  std::shared_ptr<EffectActorInfo> GetAdditionalStickTouchPowerObject() const;
};

// A record without fields: what the quest dialogs' links resolve to.
struct DialogHolderInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

}  // namespace Vavovi::Model
