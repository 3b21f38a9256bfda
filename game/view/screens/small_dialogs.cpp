#include "game/view/screens/small_dialogs.h"

#include <algorithm>

#include "model/config/battle_config.h"

namespace Vavovi::Game {

ConditionProgress MakeConditionProgress(std::int32_t current, std::int32_t required) {
  ConditionProgress p;
  p.Required = std::max<std::int32_t>(required, 1);
  p.Shown = current < 1 ? 0 : std::min(current, p.Required);
  p.Fill = static_cast<float>(p.Shown) / static_cast<float>(p.Required);
  p.Text = std::to_string(p.Shown) + "/" + std::to_string(p.Required);
  return p;
}

RankDetailPage MakeRankDetailPage(std::int32_t level, const std::vector<std::shared_ptr<Model::RankConfig>>& bands) {
  RankDetailPage page;
  const auto count = static_cast<std::int32_t>(bands.size());
  if (count == 0) return page;
  page.Level = std::clamp<std::int32_t>(level, 1, count);
  const auto& band = bands[static_cast<std::size_t>(page.Level - 1)];
  if (!band) return page;
  page.Visible = true;
  page.RankText = std::to_string(band->Rank) + "+";
  page.NextEnabled = page.Level < count;
  page.PreviousEnabled = page.Level > 1;
  return page;
}

}  // namespace Vavovi::Game
