/*
 * Declares the interface through which the board learns the rules of the current game. The pure
 * virtual operations are what each mode has to decide for itself, the other virtual ones carry a
 * neutral default, and the non-virtual helpers combine them. Overriding a basic operation
 * therefore reaches further than its own callers: PlayingLevel steers the level key and the
 * records found by it, and GetCardDeckProfession steers the default stick and the ability lookups.
 */
#pragma once
// The description of one game: level, seed, replay, steps, both sides'
// pets, professions and names, stars, towers and the player's profession
// abilities. One subclass per mode; every place that behaves differently by
// mode asks the current setup. A setup holds records it does not own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "model/pets/board_enums.h"
#include "model/pets/record_enums.h"
#include "model/player/player_enums.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Infos {
// These records are only declared, which is enough for the shared_ptr signatures below and keeps
// their headers out of this one. Code that reads a record's fields has to include the header that
// defines it.
struct LevelInfo;
}
namespace Vavovi::Model {
struct PlayerPetItem;
struct BattleMatchInfo;
struct ResourceIslandBattleData;
struct ReplayInfo;
struct PlayerDefenseTowerItem;
struct MonsterConfigInfo;
struct StickInfo;
struct ProfessionAbilityInfo;
struct LevelBasicInfo;
struct LevelChallengeInfo;
}  // namespace Vavovi::Model
namespace Vavovi::GuildModel {
struct GuildAdventureInfo;
}

namespace Vavovi::GameSetups {

using PetPtr = std::shared_ptr<Model::PlayerPetItem>;
using PetList = std::vector<PetPtr>;
using TowerList = std::vector<std::shared_ptr<Model::PlayerDefenseTowerItem>>;

// The queries are const and may compute their answer anew on each call, so a caller that needs a
// stable value should keep it. Only SetDefenseCardDeck, OnGameStart and OnGameFinish may change a
// setup through its ordinary interface.
class DudodGameSetup {
public:
  // Virtual because setups are held through pointers to this base, and destroying one must run the
  // destructor of the actual mode.
  virtual ~DudodGameSetup() = default;

  virtual Model::GameModeEnum GameMode() const = 0;
  // May be null; PlayingLevelKey then yields no key, and the two level record getters return null.
  virtual std::shared_ptr<Infos::LevelInfo> PlayingLevel() const = 0;
  virtual std::int32_t StepCount() const = 0;
  virtual std::int32_t StepShield() const = 0;
  // GetStarByScore asks for stars 1, 2 and 3 and tests from the top, so the thresholds should rise
  // with the star. If star 3 needed less than star 1, a score between them would earn three stars
  // at once.
  virtual std::int32_t GetStarScore(std::int32_t star) const = 0;
  virtual std::string GetDisplayName(Model::PlayerSides side) const = 0;
  virtual std::int32_t GetCharacterLevel(Model::PlayerSides side) const = 0;
  virtual Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const = 0;
  // Can return null, for instance in the level tester when the index is past the filled slots, so
  // callers have to test the result.
  virtual PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const = 0;
  virtual PetList GetPets(Model::PlayerSides side) const = 0;
  // Null from this and the next three getters means that the mode has no such record, and callers
  // must test for it.
  virtual std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const { return nullptr; }
  virtual std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const { return nullptr; }
  virtual std::shared_ptr<Model::ReplayInfo> Replay() const { return nullptr; }
  virtual std::shared_ptr<GuildModel::GuildAdventureInfo> GuildAdventure() const { return nullptr; }
  virtual bool IsDebuging() const { return false; }
  virtual bool RequireAssessment() const { return false; }
  virtual bool SupportGameMode(QuestModel::GameModeConditions) const { return false; }
  virtual bool SupportAdRespawn() const { return false; }
  virtual std::int32_t LevelNumber() const { return 0; }
  // A new value of the engine's effects random on every read, never the
  // board's generator: the board reads it once and seeds its own from it.
  virtual std::int32_t Seed() const;
  virtual std::int32_t SceneId() const { return 0; }
  virtual TowerList DefenseTowers() const { return {}; }
  virtual std::int32_t DefenseTowerCount() const { return 0; }
  // ChapterTowerStackMax repeats this 4 as its own fallback for levels without a chapter; change
  // both together.
  virtual std::int32_t DefenseTowerStackMax() const { return 4; }
  virtual bool StepShieldEnabled() const { return true; }
  virtual std::shared_ptr<Model::MonsterConfigInfo> MonsterConfig() const { return nullptr; }
  virtual std::int32_t MonsterLevelIndex() const { return 0; }
  virtual bool ShowDisplayName(Model::PlayerSides) const { return false; }
  virtual std::shared_ptr<Model::StickInfo> GetDefaultStick() const;
  // The single source for the ability helpers below, including the flags such as DishFloating. An
  // override here changes all of them.
  virtual std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                             Model::PlayerSides side) const;
  virtual bool CreateBonusDish() const { return true; }
  // The default is read from the player's abilities, whereas the defender's counterpart is a plain
  // 0 until a mode overrides it.
  virtual std::int32_t AttackerEnergyBallEachStep() const;
  virtual std::int32_t DefenderEnergyBallEachStep() const { return 0; }
  virtual std::int32_t GetMyDefendScore() const { return 0; }
  virtual bool ShuffleCards() const { return true; }
  virtual bool ShowDefenderCards() const;
  virtual bool IsDefenseSetup() const { return false; }
  virtual bool IsDefenseLanding() const { return false; }
  // Ignores the deck by default, so it can be called on a setup that has no deck choice.
  virtual void SetDefenseCardDeck(std::optional<Model::CardDeckTypes>) {}
  virtual bool RequireStepTime() const { return false; }
  virtual Vessa::TimeSpan BattleTimeSpan() const { return Vessa::TimeSpan(); }
  virtual bool CanProlongBattleTime() const { return false; }
  // These two hooks are empty by default, so a mode overrides only the one it needs.
  virtual void OnGameStart() {}
  virtual void OnGameFinish(bool) {}

  // Non-virtual: all of them read the operations above.
  Vessa::NullableString PlayingLevelKey() const;
  std::int32_t GetStarByScore(std::int32_t score) const;
  std::shared_ptr<Model::LevelBasicInfo> GetLevelBasicInfo() const;
  std::shared_ptr<Model::LevelChallengeInfo> GetLevelChallengeInfo() const;
  bool ContainsProfessionAbility(Model::CharacterAbilities ability, Model::PlayerSides side) const;
  std::int32_t GetProfessionAbilityValue(Model::CharacterAbilities ability, Model::PlayerSides side) const;
  std::int32_t GetProfessionAbilityValueAlt(Model::CharacterAbilities ability, Model::PlayerSides side) const;
  std::int32_t GetProfessionAbilityPower(Model::CharacterAbilities ability, Model::PlayerSides side) const;
  bool ContainsAttackAbility(Model::CharacterAbilities ability) const;
  std::int32_t GetAttackAbilityValue(Model::CharacterAbilities ability) const;
  std::int32_t GetAttackAbilityValueAlt(Model::CharacterAbilities ability) const;
  std::int32_t GetAttackAbilityPower(Model::CharacterAbilities ability) const;
  // This flag and the four after it test only whether the player's profession has the ability; one
  // with a value of 0 still switches the behaviour on.
  bool DishFloating() const { return ContainsAttackAbility(Model::CharacterAbilities::DishFloating); }
  bool StickMakeDish() const { return ContainsAttackAbility(Model::CharacterAbilities::StickMakeDish); }
  bool StickMakeRainbow() const { return ContainsAttackAbility(Model::CharacterAbilities::StickMakeRainbow); }
  bool StickTouch() const { return ContainsAttackAbility(Model::CharacterAbilities::StickTouch); }
  bool StickSiblingPop() const { return ContainsAttackAbility(Model::CharacterAbilities::StickSiblingPop); }
  std::int32_t AttackerDishLength() const;
};

}  // namespace Vavovi::GameSetups
