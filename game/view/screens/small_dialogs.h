#pragma once
// The arithmetic of the small battle dialogs: a condition's progress and the
// rank-detail pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vavovi::Model {
struct RankConfig;
}

namespace Vavovi::Game {

// A condition's progress as the condition dialog shows it: the required
// number raised to 1, the shown value capped at it and raised to 0.
struct ConditionProgress {
  std::int32_t Shown = 0;
  std::int32_t Required = 1;
  float Fill = 0;
  std::string Text;  // "{shown}/{required}"
};
ConditionProgress MakeConditionProgress(std::int32_t current, std::int32_t required);

// One page of the rank detail. The level is clamped into the bands, so a
// rank level past the configured ones shows the last band; with no bands
// nothing is shown.
struct RankDetailPage {
  bool Visible = false;
  std::int32_t Level = 1;
  std::string RankText;  // the band's lower bound followed by "+"
  bool NextEnabled = false;
  bool PreviousEnabled = false;
};
RankDetailPage MakeRankDetailPage(std::int32_t level, const std::vector<std::shared_ptr<Model::RankConfig>>& bands);

}  // namespace Vavovi::Game
