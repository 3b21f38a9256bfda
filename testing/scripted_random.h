#pragma once
// The random source of rule tests: answers scripts of integers and floats
// in order and records every draw, so a test sees how many numbers a rule
// draws, of which kind and from which ranges. Past its script an integer
// draw answers the lower bound and a float draw 0. Header only: a test that
// includes it links the model rules (model_pets) already.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "model/pets/model_random.h"

namespace Vavovi::Model::Testing {

class ScriptedRandom final : public IModelRandom {
public:
  explicit ScriptedRandom(std::vector<std::int32_t> ints = {}) : Ints(ints.begin(), ints.end()) {}

  float NextFloat() override {
    ++Draws;
    if (Floats.empty()) return 0;
    const float v = Floats.front();
    Floats.pop_front();
    return v;
  }
  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override {
    ++Draws;
    Calls.emplace_back(min, max);
    // Taken wide: the width of extreme bounds does not fit 32 bits.
    Bounds.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(max) - min));
    if (Ints.empty()) return min;
    const std::int32_t v = Ints.front();
    Ints.pop_front();
    return v;
  }

  // What the next draws answer.
  std::deque<std::int32_t> Ints;
  std::deque<float> Floats;
  // Every draw, of either kind.
  int Draws = 0;
  // (min, max) of each integer draw in order; Next(max) is recorded as
  // (0, max). Bounds: max - min of each.
  std::vector<std::pair<std::int32_t, std::int32_t>> Calls;
  std::vector<std::int32_t> Bounds;
};

}  // namespace Vavovi::Model::Testing
