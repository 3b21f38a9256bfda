#pragma once
// The names the level pages give their level buttons and tiles, the
// number an island shows, and which main level the home page's Play
// button starts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"
#include "model/pets/level_progress.h"

namespace VavoviScripts::GuiComponent {

// The id scripts and tutorials address an island's level button by:
// "Dialog_Level_MainLevel_" and the level's data id after its table name.
// The table name ends at the first "."; an id without one is kept whole,
// so "M.1" gives "Dialog_Level_MainLevel_1" and "MainLevel.Main1" gives
// "Dialog_Level_MainLevel_Main1".
std::string IslandButtonBindingId(std::string_view levelKey);

// The id of a level list tile: "Dialog_Level_" and the key with every "."
// made "_".
std::string LevelTileTreeId(std::string_view levelKey);

// The number an island shows for its index in the main line: index + 1,
// with a leading "0" below 10 ("09" for index 8, "10" for index 9).
std::string LevelNumberText(int levelIndex);

// The main level the player goes on with: the first level of the main
// line, in its table order, that the player has no cleared record of; when
// every level is cleared, the last one. Null for an empty main line.
Vessa::NullableString NextMainLevel(const std::vector<std::string>& mainLine,
                                    const std::vector<std::shared_ptr<Vavovi::Model::PlayerLevelItem>>& records);

}  // namespace VavoviScripts::GuiComponent
