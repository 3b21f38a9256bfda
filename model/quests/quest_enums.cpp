/*
 * Pairs the values of the three quest enumerations with their names and ties each table to its
 * type and full name. The definitions stand at global scope, after the namespace closes, and so
 * spell out every name in full.
 */
#include "model/quests/quest_enums.h"

namespace Vavovi::QuestModel {
namespace {
// A new enumerator needs a row here with the number it has in the header, as DailyOffer is 4 in
// both.
constexpr Vessa::EnumValueName kQuestTypes[] = {
    {"None", 0},       {"MainQuest", 1},   {"SideQuest", 2},   {"AchivementQuest", 3}, {"DailyOffer", 4},
    {"WeeklyOffer", 5}, {"Shop", 6},       {"RewardQuest", 7}, {"DailyAdventure", 8}};
constexpr Vessa::EnumValueName kGameModeConditions[] = {
    {"Any", 0},           {"AnyBattle", 1},         {"Level", 2},         {"Challenge", 3},
    {"ResourceIsland", 4}, {"BlackIronActivity", 5}, {"SoloAdventure", 6}, {"GuildAdventure", 7}};
constexpr Vessa::EnumValueName kShipPositionTypes[] = {{"Homeland", 0}, {"MainLineLevel", 1}, {"Site", 2}};
}  // namespace
}  // namespace Vavovi::QuestModel

VESSA_DEFINE_ENUM(Vavovi::QuestModel::QuestTypes, "Vavovi.QuestModel.QuestTypes", Vavovi::QuestModel::kQuestTypes)
VESSA_DEFINE_ENUM(Vavovi::QuestModel::GameModeConditions, "Vavovi.QuestModel.GameModeConditions",
                  Vavovi::QuestModel::kGameModeConditions)
VESSA_DEFINE_ENUM(Vavovi::QuestModel::ShipPositionTypes, "Vavovi.QuestModel.ShipPositionTypes",
                  Vavovi::QuestModel::kShipPositionTypes)
