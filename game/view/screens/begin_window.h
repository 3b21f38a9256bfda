#pragma once
// What the game begin window shows of a level before it starts.
#include <cstdint>
#include <string>

#include "model/core/chest_quality.h"

namespace Vavovi::Game {

// The first-time reward picture: the currency's picture for the currency
// qualities (Ring, Gold, Vitality, Diamond), the chest's for the others; open
// once the level has a star.
std::string BeginChestTexture(Model::ChestQuality quality, std::int32_t star);

// The best score: its digits above 0, "-----" for none; a negative score
// leaves the shown text as it is.
std::string BestScoreText(std::int32_t highScore, const std::string& current);

// A game's vitality cost: nothing for a level that takes none.
std::int32_t BeginLevelCost(bool vitalityDisabled, std::int32_t battleVitality);

}  // namespace Vavovi::Game
