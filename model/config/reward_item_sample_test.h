#pragma once
// A reward entry for tests: the concrete reward kinds belong to another
// family, so the polymorphic reward fields here are checked with this one,
// registered in a test family of its own under its full name
// "Vavovi.Model.Testing.RewardItemSample".
#include <cstdint>
#include <memory>
#include <tuple>

#include "model/core/reward_pool.h"

namespace Vavovi::Model::Testing {

struct RewardItemSample final : RewardItem {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;
  static constexpr auto Fields() { return std::tuple{Vessa::Field("Count", &RewardItemSample::Count)}; }
};

// Registers the test family once.
void RegisterRewardItemSample();
std::shared_ptr<RewardItem> MakeRewardItemSample(int count);

}  // namespace Vavovi::Model::Testing
