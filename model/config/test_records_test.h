#pragma once
// Stand-ins for records of other families that the configuration records
// hold or link to. A reward entry: the concrete reward kinds belong to
// another family, so the polymorphic reward fields here are checked with
// this one, registered in a test family of its own under its full name
// "Vavovi.Model.Testing.RewardItemSample". A level curve: the rules that
// read a curve take its type as a parameter, and CurveStub answers the
// values it is given, clamped to its ends as curves are.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "model/core/reward_pool.h"

namespace Vavovi::Model::Testing {

struct RewardItemSample final : RewardItem {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &RewardItemSample::Count)}; }
};

struct CurveStub final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<float> Values;
  float GetValue(std::int32_t index) const {
    if (Values.empty()) return 0;
    const auto last = static_cast<std::int32_t>(Values.size()) - 1;
    return Values[static_cast<std::size_t>(std::clamp(index, 0, last))];
  }
};

inline std::shared_ptr<CurveStub> Curve(std::vector<float> values) {
  auto curve = std::make_shared<CurveStub>();
  curve->Values = std::move(values);
  return curve;
}

// Registers the test family once.
void RegisterRewardItemSample();
std::shared_ptr<RewardItem> MakeRewardItemSample(int count);

}  // namespace Vavovi::Model::Testing
