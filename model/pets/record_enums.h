#pragma once
// Enumerations held by the stick, profession, hotpot, game system and level
// records of this folder.
// Written by value name; wire and data files depend on the names and the
// values: never rename or renumber an enumerator.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class StickMatchPopMode : std::int32_t { Normal = 0, ManualPop = 1, ManualOnePop = 2 };

enum class CardProfession : std::int32_t { Neutral = 0, Cooking = 1, Warrior = 2, Energy = 3, Spell = 4, Potion = 5 };

enum class ProfessionSlots : std::int32_t {
  Top = 0, LeftSide = 1, RightSide = 2, Match45 = 3, Match6 = 4, StickLength = 5, DishLength = 6, Step = 7,
  Defend = 8,
};

enum class CharacterAbilities : std::int32_t {
  FoodCount = 0, DishLength = 1, DishFloating = 2, StickMakeDish = 3, StickMakeRainbow = 4, StickTouch = 5,
  StickSiblingPop = 6, EnergyEachStep = 7, Energy2EachStep = 8, CastSkillAddHalfShield = 9, Match45AddShield = 10,
  Match6AddShield = 11, Match45AddEnergy = 12, Match6AddEnergy = 13, AddStepShieldEachStep = 14,
  EnergyBallStorage = 15, Match45DrawCard = 16, Match6DrawCard = 17, FillEnergyFoodEachStep = 18, Match45AddHp = 19,
  Match6AddHp = 20, AddHpEachStep = 21, ClearObstacleEachStep = 22, AdditionalDrawCardEachStep = 23,
  FoodFloatingEachStep = 24, Match45FoodFloat = 25, Match6FoodFloat = 26,
};

enum class HotpotTypes : std::int32_t {
  Card = 0, Gold = 1, Experience = 2, Diamond = 3, Ring = 4, Strengthen = 5, Vitality = 6, All = 7,
};

// HasHotPot with a capital P, unlike HasHotpot of HotpotSlotStates: each reads only its own spelling.
enum class CookingSlotStates : std::int32_t { Empty = 0, SlotOpening = 1, HasHotPot = 2, HotpotLost = 3 };

enum class GameSystemEnum : std::int32_t {
  GoldCat = 0, RingCat = 1, ChallengeCat = 2, ProtectCat = 3, PetStrengthen = 4, ChallengeMode = 5, ShopCard = 6,
  ShopStrengthen = 7, ResourceIsland = 8, BlackIronActivity = 9, SoloAdventure = 10, Guild = 11,
};

// The outcome a finished game reports to its settlement and to the server.
enum class GamePlayResult : std::int32_t { Complete = 0, Failed = 1, Cancel = 2 };

// The mode of the game being played; the settlement and the assessment are
// chosen by it.
enum class GameModeEnum : std::int32_t {
  None = 0, Level = 1, ChallengeBattle = 2, ResourceIsland = 3, BlackIronActivity = 4, SoloAdventure = 5,
  GuildAdventure = 6, Custom = 7,
};

enum class LevelTypes : std::int32_t { None = 0, Main = 1, Side = 2, Activity = 3, Chapter = 4 };

enum class LevelDifficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3 };

// The hero mode a quest's bound side level is played in.
enum class LevelHeroMode : std::int32_t { Normal = 0, Warrior = 1, Hero = 2, Master = 3, God = 4 };

enum class LevelPlayState : std::int32_t { New = 0, Played = 1, Cleared = 2 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::StickMatchPopMode)
VESSA_DECLARE_ENUM(Vavovi::Model::CardProfession)
VESSA_DECLARE_ENUM(Vavovi::Model::ProfessionSlots)
VESSA_DECLARE_ENUM(Vavovi::Model::CharacterAbilities)
VESSA_DECLARE_ENUM(Vavovi::Model::HotpotTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::CookingSlotStates)
VESSA_DECLARE_ENUM(Vavovi::Model::GameSystemEnum)
VESSA_DECLARE_ENUM(Vavovi::Model::GamePlayResult)
VESSA_DECLARE_ENUM(Vavovi::Model::GameModeEnum)
VESSA_DECLARE_ENUM(Vavovi::Model::LevelTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::LevelDifficulty)
VESSA_DECLARE_ENUM(Vavovi::Model::LevelHeroMode)
VESSA_DECLARE_ENUM(Vavovi::Model::LevelPlayState)
