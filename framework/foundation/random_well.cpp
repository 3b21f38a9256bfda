#include "framework/foundation/random_well.h"

#include "framework/foundation/datetime.h"
#include "framework/foundation/environment.h"

namespace Vessa::Helpers {

RandomWELL::RandomWELL() { srand(TimeSeed()); }

void RandomWELL::srand(std::int32_t seed) {
  const std::uint32_t s = static_cast<std::uint32_t>(seed) & 0x7FFFFFFFu;
  seed_ = s;
  index_ = 0;
  state_[0] = s;
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(N); ++i) {
    const std::uint32_t w = state_[i];
    state_[i + 1] = (1812433253u * (w ^ (w >> 30)) + i + 1) & 0x7FFFFFFFu;
  }
}

std::int32_t RandomWELL::TimeSeed() {
  // Through the device, the framework's one wall-clock reading, so that a test
  // device can fix the seed of an unseeded game.
  const auto ticks = static_cast<std::uint64_t>(Environment::CurrentDevice().UtcNow().Ticks());
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

}  // namespace Vessa::Helpers
