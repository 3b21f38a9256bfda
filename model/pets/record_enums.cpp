/*
 * Ties the enumerations of this folder to the names they are written by. Each table pairs
 * enumerator names with numbers, and the macros after the namespaces bind a table to its enum type
 * and to a dotted type name. The numbers are literals, not taken from the enumerators, so the
 * compiler does not notice when a table and the header drift apart: a new enumerator needs an
 * entry in both.
 */
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
namespace {

constexpr Vessa::EnumValueName kStickMatchPopMode[] = {
    {"Normal", 0}, {"ManualPop", 1}, {"ManualOnePop", 2},
};
// The highest number, 5, is the last that fits ProfessionInfo::MaxProfessionCount of 6; a
// profession numbered 6 would be left out of the lookup tables until that size grows.
constexpr Vessa::EnumValueName kCardProfession[] = {
    {"Neutral", 0}, {"Cooking", 1}, {"Warrior", 2}, {"Energy", 3}, {"Spell", 4}, {"Potion", 5},
};
// Numbers up to 9 fit ProfessionInfo::MaxSlotCount of 10, so one is still free after Defend.
constexpr Vessa::EnumValueName kProfessionSlots[] = {
    {"Top", 0}, {"LeftSide", 1}, {"RightSide", 2}, {"Match45", 3}, {"Match6", 4}, {"StickLength", 5},
    {"DishLength", 6}, {"Step", 7}, {"Defend", 8},
};
// ProfessionInfo::MaxAbilityCount is 30, so new abilities can take 27 to 29 before the lookup
// table has to grow.
constexpr Vessa::EnumValueName kCharacterAbilities[] = {
    {"FoodCount", 0}, {"DishLength", 1}, {"DishFloating", 2}, {"StickMakeDish", 3}, {"StickMakeRainbow", 4},
    {"StickTouch", 5}, {"StickSiblingPop", 6}, {"EnergyEachStep", 7}, {"Energy2EachStep", 8},
    {"CastSkillAddHalfShield", 9}, {"Match45AddShield", 10}, {"Match6AddShield", 11}, {"Match45AddEnergy", 12},
    {"Match6AddEnergy", 13}, {"AddStepShieldEachStep", 14}, {"EnergyBallStorage", 15}, {"Match45DrawCard", 16},
    {"Match6DrawCard", 17}, {"FillEnergyFoodEachStep", 18}, {"Match45AddHp", 19}, {"Match6AddHp", 20},
    {"AddHpEachStep", 21}, {"ClearObstacleEachStep", 22}, {"AdditionalDrawCardEachStep", 23},
    {"FoodFloatingEachStep", 24}, {"Match45FoodFloat", 25}, {"Match6FoodFloat", 26},
};
// These are plain consecutive numbers, not bit flags: All is a value of its own and cannot be
// tested with a mask.
constexpr Vessa::EnumValueName kHotpotTypes[] = {
    {"Card", 0}, {"Gold", 1}, {"Experience", 2}, {"Diamond", 3}, {"Ring", 4}, {"Strengthen", 5}, {"Vitality", 6},
    {"All", 7},
};
constexpr Vessa::EnumValueName kCookingSlotStates[] = {
    {"Empty", 0}, {"SlotOpening", 1}, {"HasHotPot", 2}, {"HotpotLost", 3},
};
// Some names return in kGameModeEnum under other numbers, such as ResourceIsland, 8 here and 3
// there, so the two enums must not be cast into each other.
constexpr Vessa::EnumValueName kGameSystemEnum[] = {
    {"GoldCat", 0}, {"RingCat", 1}, {"ChallengeCat", 2}, {"ProtectCat", 3}, {"PetStrengthen", 4},
    {"ChallengeMode", 5}, {"ShopCard", 6}, {"ShopStrengthen", 7}, {"ResourceIsland", 8}, {"BlackIronActivity", 9},
    {"SoloAdventure", 10}, {"Guild", 11},
};
// There is no None here: a value-initialised result reads as Complete.
constexpr Vessa::EnumValueName kGamePlayResult[] = {{"Complete", 0}, {"Failed", 1}, {"Cancel", 2}};
constexpr Vessa::EnumValueName kGameModeEnum[] = {
    {"None", 0}, {"Level", 1}, {"ChallengeBattle", 2}, {"ResourceIsland", 3}, {"BlackIronActivity", 4},
    {"SoloAdventure", 5}, {"GuildAdventure", 6}, {"Custom", 7},
};
constexpr Vessa::EnumValueName kLevelTypes[] = {
    {"None", 0}, {"Main", 1}, {"Side", 2}, {"Activity", 3}, {"Chapter", 4},
};
// Normal is 1 here but 0 in kLevelHeroMode.
constexpr Vessa::EnumValueName kLevelDifficulty[] = {
    {"Easy", 0}, {"Normal", 1}, {"Hard", 2}, {"VeryHard", 3},
};
constexpr Vessa::EnumValueName kLevelHeroMode[] = {
    {"Normal", 0}, {"Warrior", 1}, {"Hero", 2}, {"Master", 3}, {"God", 4},
};
constexpr Vessa::EnumValueName kLevelPlayState[] = {
    {"New", 0}, {"Played", 1}, {"Cleared", 2},
};

}  // namespace
}  // namespace Vavovi::Model

// These stand outside the namespaces, hence the fully qualified names.
VESSA_DEFINE_ENUM(Vavovi::Model::StickMatchPopMode, "Vavovi.Model.StickMatchPopMode", Vavovi::Model::kStickMatchPopMode)
VESSA_DEFINE_ENUM(Vavovi::Model::CardProfession, "Vavovi.Model.CardProfession", Vavovi::Model::kCardProfession)
VESSA_DEFINE_ENUM(Vavovi::Model::ProfessionSlots, "Vavovi.Model.ProfessionSlots", Vavovi::Model::kProfessionSlots)
VESSA_DEFINE_ENUM(Vavovi::Model::CharacterAbilities, "Vavovi.Model.CharacterAbilities", Vavovi::Model::kCharacterAbilities)
VESSA_DEFINE_ENUM(Vavovi::Model::HotpotTypes, "Vavovi.Model.HotpotTypes", Vavovi::Model::kHotpotTypes)
VESSA_DEFINE_ENUM(Vavovi::Model::CookingSlotStates, "Vavovi.Model.CookingSlotStates", Vavovi::Model::kCookingSlotStates)
VESSA_DEFINE_ENUM(Vavovi::Model::GameSystemEnum, "Vavovi.Model.GameSystemEnum", Vavovi::Model::kGameSystemEnum)
VESSA_DEFINE_ENUM(Vavovi::Model::GamePlayResult, "Vavovi.Model.GamePlayResult", Vavovi::Model::kGamePlayResult)
VESSA_DEFINE_ENUM(Vavovi::Model::GameModeEnum, "Vavovi.Model.GameModeEnum", Vavovi::Model::kGameModeEnum)
VESSA_DEFINE_ENUM(Vavovi::Model::LevelTypes, "Vavovi.Model.LevelTypes", Vavovi::Model::kLevelTypes)
VESSA_DEFINE_ENUM(Vavovi::Model::LevelDifficulty, "Vavovi.Model.LevelDifficulty", Vavovi::Model::kLevelDifficulty)
VESSA_DEFINE_ENUM(Vavovi::Model::LevelHeroMode, "Vavovi.Model.LevelHeroMode", Vavovi::Model::kLevelHeroMode)
VESSA_DEFINE_ENUM(Vavovi::Model::LevelPlayState, "Vavovi.Model.LevelPlayState", Vavovi::Model::kLevelPlayState)
