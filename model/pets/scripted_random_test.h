#pragma once
// A random source for rule tests: answers a script of numbers in order and
// records every call with its bounds, so a test sees how many numbers a rule
// draws and from which ranges. Past the script it answers the lower bound.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "model/pets/model_random.h"

namespace Vavovi::Model::Testing {

class ScriptedRandom final : public IModelRandom {
public:
  explicit ScriptedRandom(std::vector<std::int32_t> script = {}) : script_(script.begin(), script.end()) {}

  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override {
    Calls.emplace_back(min, max);
    if (script_.empty()) return min;
    const std::int32_t v = script_.front();
    script_.pop_front();
    return v;
  }

  // (min, max) of each call in order; Next(max) is recorded as (0, max).
  std::vector<std::pair<std::int32_t, std::int32_t>> Calls;

private:
  std::deque<std::int32_t> script_;
};

}  // namespace Vavovi::Model::Testing
