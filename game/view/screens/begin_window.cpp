#include "game/view/screens/begin_window.h"

#include "client/texts/res_path_helper.h"

namespace Vavovi::Game {

std::string BeginChestTexture(Model::ChestQuality quality, std::int32_t star) {
  const bool open = star > 0;
  switch (quality) {
    case Model::ChestQuality::Ring: return ResPathHelper::GetCurrencyTexture("Ring", open);
    case Model::ChestQuality::Gold: return ResPathHelper::GetCurrencyTexture("Gold", open);
    case Model::ChestQuality::Vitality: return ResPathHelper::GetCurrencyTexture("Vitality", open);
    case Model::ChestQuality::Diamond: return ResPathHelper::GetCurrencyTexture("Diamond", open);
    default: return ResPathHelper::GetChestTexture(quality, open);
  }
}

std::string BestScoreText(std::int32_t highScore, const std::string& current) {
  if (highScore > 0) return std::to_string(highScore);
  if (highScore == 0) return "-----";
  return current;
}

std::int32_t BeginLevelCost(bool vitalityDisabled, std::int32_t battleVitality) {
  return vitalityDisabled ? 0 : battleVitality;
}

}  // namespace Vavovi::Game
