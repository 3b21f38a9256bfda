#pragma once
// A scripted source for the level's random picks: answers the given numbers
// in order and writes down every draw's bounds, so a table of cases pins
// both the number of draws and what each one asked for. Running out of
// numbers is a test fault, reported as std::out_of_range.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/level_records.h"

namespace Vavovi::Game::Testing {

class ScriptedRuleRandom final : public Infos::RuleRandom {
public:
  explicit ScriptedRuleRandom(std::vector<std::int32_t> answers) : answers_(std::move(answers)) {}

  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    Calls.push_back("Range(" + std::to_string(min) + "," + std::to_string(max) + ")");
    if (next_ >= answers_.size()) throw std::out_of_range("the script has no draw left for " + Calls.back());
    return answers_[next_++];
  }
  std::size_t Left() const { return answers_.size() - next_; }

  std::vector<std::string> Calls;

private:
  std::vector<std::int32_t> answers_;
  std::size_t next_ = 0;
};

}  // namespace Vavovi::Game::Testing
