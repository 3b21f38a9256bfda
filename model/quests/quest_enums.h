#pragma once
// The enumerations of the quest model. Stored and transmitted by value name:
// never rename or renumber a value (the misspelt AchivementQuest included).
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::QuestModel {

enum class QuestTypes : std::int32_t {
  None = 0,
  MainQuest = 1,
  SideQuest = 2,
  AchivementQuest = 3,
  DailyOffer = 4,
  WeeklyOffer = 5,
  Shop = 6,
  RewardQuest = 7,
  DailyAdventure = 8,
};

// The game modes in which a condition item's client conditions count; the
// running game's setup says which values it satisfies.
enum class GameModeConditions : std::int32_t {
  Any = 0,
  AnyBattle = 1,
  Level = 2,
  Challenge = 3,
  ResourceIsland = 4,
  BlackIronActivity = 5,
  SoloAdventure = 6,
  GuildAdventure = 7,
};

// The kind of place where the player's ship stands on the island map.
enum class ShipPositionTypes : std::int32_t {
  Homeland = 0,
  MainLineLevel = 1,
  Site = 2,
};

}  // namespace Vavovi::QuestModel

VESSA_DECLARE_ENUM(Vavovi::QuestModel::QuestTypes)
VESSA_DECLARE_ENUM(Vavovi::QuestModel::GameModeConditions)
VESSA_DECLARE_ENUM(Vavovi::QuestModel::ShipPositionTypes)
