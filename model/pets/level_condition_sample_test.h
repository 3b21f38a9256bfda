#pragma once
// The filled condition the family checks put in a polymorphic
// `LevelCondition` field: a battle count, which every folder holding level
// conditions can build. Test code only.
#include <memory>

#include "model/core/record_conformance_test.h"
#include "model/pets/level_conditions.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<LevelCondition> {
  static std::shared_ptr<LevelCondition> Make(int seed) {
    auto condition = std::make_shared<LvCondition_TimesBattle>();
    condition->Times = seed;
    return condition;
  }
};

}  // namespace Vavovi::Model::Conformance
