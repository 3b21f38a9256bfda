/*
 * Declares one setup class per way of starting a game, all derived from DudodGameSetup, which
 * answers whatever a class does not override. Constructors do the checking and the lookups, so the
 * const queries can be asked in any order and any number of times afterwards. Records are held
 * through shared pointers, and a change made to one elsewhere shows in answers read from it, but
 * not in values copied at construction, such as stored professions. OnGameStart and OnGameFinish
 * are the non-const hooks.
 */
#pragma once
// The six play modes: the setups of games the player plays with the own
// attack deck, built by their GamePlays entry points from the records the
// server or the data store supplied for that game. Each answers the base
// setup's operations from those records and from the player data cache
// (BoardServices::DataCache), read at the moment of the call.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/board/setups/dudod_game_setup.h"

namespace Vavovi::Model {
// Forward declarations are enough because the classes hold these types through shared_ptr, which
// accepts an incomplete type as a member. Code that dereferences them needs the full definitions.
struct LevelPetSetupInfo;
struct PlayerSoloAdventureItem;
struct AdventureLevelInfo;
struct PlayerBattleSetupInfo;
}  // namespace Vavovi::Model

namespace Vavovi::GameSetups {

// Plays a level by key, with the hero mode raising the monsters' level. The basic and pet setup
// records are optional, and each method that uses them has its own fallback. It is left open for
// derivation because the custom level builds on it.
class GameSetupLevel : public DudodGameSetup {
public:
  // A null or empty key: ArgumentNullException "levelKey"; a key without a
  // level fails in the level table's lookup.
  GameSetupLevel(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode, std::int32_t levelNumber);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t Seed() const override;
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  bool StepShieldEnabled() const override;
  std::int32_t GetStarScore(std::int32_t star) const override;
  std::int32_t SceneId() const override;
  std::int32_t LevelNumber() const override { return levelNumber_; }
  bool SupportGameMode(QuestModel::GameModeConditions mode) const override;
  // Among the modes declared here, only levels override this, and custom levels inherit it.
  bool SupportAdRespawn() const override { return true; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  // The player gains only the abilities unlocked on the character; the
  // defender never gains any.
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     Model::PlayerSides side) const override;
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  std::int32_t DefenderEnergyBallEachStep() const override;
  bool ShowDefenderCards() const override;
  std::shared_ptr<Model::MonsterConfigInfo> MonsterConfig() const override;
  std::int32_t MonsterLevelIndex() const override;
  void OnGameStart() override;
  void OnGameFinish(bool win) override;

  // Tells only what was unlocked when the setup was built. GetProfessionAbility asks it before it
  // passes a request on to the base setup.
  bool IsAbilityUnlocked(Model::CharacterAbilities ability) const;

protected:
  // Declaration order is initialisation order in this group: levelKey_ has to stay above the three
  // records that are looked up with it.
  std::int32_t levelNumber_;
  // Never empty after construction, as the constructor rejects a null or empty key before storing
  // it.
  std::string levelKey_;
  // Affects the monster level index and no other answer of this class.
  Model::LevelHeroMode heroMode_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  // May be null. Seed, step shield, star score and monster answers then use their defaults or the
  // level's own values.
  std::shared_ptr<Model::LevelBasicInfo> basicInfo_;
  // May be null. It serves the energy ball and card display answers; the decks look their record
  // up again on each call.
  std::shared_ptr<Model::LevelPetSetupInfo> petSetupInfo_;
  // Indexed by the numeric value of CharacterAbilities and false until the constructor sets a
  // flag. An ability numbered 30 or higher is ignored and reads as locked unless the array grows.
  std::array<bool, 30> charAbilities_{};
  // Both professions are chosen together in the constructor, either from the level's override or
  // from the player and the level's defender.
  Model::CardProfession attackProfession_{};
  Model::CardProfession defendProfession_{};
};

// A level started by a script: a level in every answer but its mode and
// the bonus dish of the win.
class GameSetupLevelCustom final : public GameSetupLevel {
public:
  using GameSetupLevel::GameSetupLevel;
  // Changes the reported mode only. SupportGameMode is inherited, so a custom game still meets
  // conditions that ask for a Level game.
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Custom; }
  bool CreateBonusDish() const override { return false; }
};

// Plays an activity level with a configured number of steps and the usual level deck rule. It
// keeps no profession or optional records, and leaves the seed and the supported conditions to the
// base setup.
class GameSetupBlackIronActivity final : public DudodGameSetup {
public:
  // The key is not checked here, unlike in GameSetupLevel: a null one goes to the level lookup as
  // an empty key.
  explicit GameSetupBlackIronActivity(const Vessa::NullableString& levelKey);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::BlackIronActivity; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  // One score for every star, so one, two and three stars do not differ.
  std::int32_t GetStarScore(std::int32_t) const override { return 1; }
  std::int32_t SceneId() const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;

private:
  // Kept in its original nullable form because the decks are looked up with it on every call.
  Vessa::NullableString levelKey_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
};

// Plays one of the player's adventures against a monster. Score, tower stacks and monster level
// depend on the player's rank; the score is fixed at construction and the other two are read when
// asked.
class GameSetupSoloAdventure final : public DudodGameSetup {
public:
  // A null adventure: ArgumentNullException "adventure"; one whose level
  // has no adventure record: NullReferenceException.
  GameSetupSoloAdventure(std::int32_t index, std::shared_ptr<Model::PlayerSoloAdventureItem> adventure);

  // Sent back with the result by the solo-adventure settlement.
  std::int32_t AdventureIndex;
  // The constructor ensures it is set, and the deck and monster methods read it without a null
  // test, so it must not be reset. Replacing it would also leave the level, adventure record and
  // score of the old item in place.
  std::shared_ptr<Model::PlayerSoloAdventureItem> AdventureItem;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::SoloAdventure; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  std::int32_t GetStarScore(std::int32_t star) const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;
  std::shared_ptr<Model::MonsterConfigInfo> MonsterConfig() const override;
  std::int32_t MonsterLevelIndex() const override;

private:
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  // Never null once constructed, which is why the tower count uses it directly.
  std::shared_ptr<Model::AdventureLevelInfo> advInfo_;
  // The full score at the rank the player had when the game was set up; the star scores are
  // derived from it.
  std::int32_t score_ = 0;
};

// Plays against the opponent stored in a match record. Seed, defender, towers and star scores come
// from the match, while steps, shield and the player's side come from the cache.
class GameSetupChallenge final : public DudodGameSetup {
public:
  // A null match: ArgumentNullException "matchInfo". The level played is
  // the one keyed by the data id of the challenge record the match names.
  explicit GameSetupChallenge(std::shared_ptr<Model::BattleMatchInfo> matchInfo);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::ChallengeBattle; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t Seed() const override;
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  std::int32_t GetStarScore(std::int32_t star) const override;
  bool SupportGameMode(QuestModel::GameModeConditions mode) const override;
  bool RequireAssessment() const override { return true; }
  bool RequireStepTime() const override { return true; }
  Vessa::TimeSpan BattleTimeSpan() const override;
  // Set here and for the resource island. The guild adventure has a time limit too, but leaves
  // this answer to the base setup.
  bool CanProlongBattleTime() const override { return true; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  // Only the opponent's name is shown, though GetDisplayName still answers for the player's side.
  bool ShowDisplayName(Model::PlayerSides side) const override { return side == Model::PlayerSides::DefenderSide; }
  // A computer opponent (id 0) whose name is a number shows that NPC's name.
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  // A constant, so the level's win condition has no effect here, unlike in GameSetupLevel, where
  // popping pieces gives 0.
  std::int32_t DefenderEnergyBallEachStep() const override { return 1; }
  // Hands out the shared record and not a copy. A change made through it shows in the seed, pets
  // and towers, but not in the defender's stored profession.
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return battleMatch_; }
  TowerList DefenseTowers() const override;
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;
  std::int32_t GetMyDefendScore() const override;
  void OnGameStart() override;
  void OnGameFinish(bool win) override;

private:
  // Declared first because the level and the defender's profession are initialised from it.
  std::shared_ptr<Model::BattleMatchInfo> battleMatch_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  Model::CardProfession attackProfession_{};
  Model::CardProfession defendProfession_{};
};

// Plays one round of an island battle against the other side. The opponent is worked out once from
// the player's id, and the tower count and stack limit come from the battle's current state.
class GameSetupResourceIsland final : public DudodGameSetup {
public:
  // A null battle: ArgumentNullException "data"; a battle in which the
  // player is neither side: NullReferenceException (it has no opponent).
  explicit GameSetupResourceIsland(std::shared_ptr<Model::ResourceIslandBattleData> data);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::ResourceIsland; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  std::int32_t GetStarScore(std::int32_t star) const override;
  bool SupportGameMode(QuestModel::GameModeConditions mode) const override;
  bool RequireAssessment() const override { return true; }
  bool RequireStepTime() const override { return true; }
  Vessa::TimeSpan BattleTimeSpan() const override;
  bool CanProlongBattleTime() const override { return true; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  bool ShowDisplayName(Model::PlayerSides side) const override { return side == Model::PlayerSides::DefenderSide; }
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  std::int32_t DefenderEnergyBallEachStep() const override { return 1; }
  std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const override { return data_; }
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;
  void OnGameStart() override;
  void OnGameFinish(bool win) override;

private:
  std::shared_ptr<Model::ResourceIslandBattleData> data_;
  // Never null after construction. It must stay below data_, from which it is found, and above
  // defendProfession_, which is read from it.
  std::shared_ptr<Model::PlayerBattleSetupInfo> opponentSetup_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  Model::CardProfession attackProfession_{};
  Model::CardProfession defendProfession_{};
};

// Plays a guild's adventure level, with seed and remaining towers taken from its map record. The
// defender uses the adventure's pets and is always Neutral, so only the player's profession is
// stored.
class GameSetupGuildAdventure final : public DudodGameSetup {
public:
  // A null adventure: NullReferenceException. Without a map record, the
  // seed and the tower count raise NullReferenceException when read.
  explicit GameSetupGuildAdventure(std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::GuildAdventure; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t Seed() const override;
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  // The argument is ignored and each star has the score 1, as in the black-iron activity.
  std::int32_t GetStarScore(std::int32_t) const override { return 1; }
  bool SupportGameMode(QuestModel::GameModeConditions mode) const override;
  bool RequireAssessment() const override { return true; }
  bool RequireStepTime() const override { return true; }
  Vessa::TimeSpan BattleTimeSpan() const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  // Shares ownership of the adventure, so the caller and this setup see the same record.
  std::shared_ptr<GuildModel::GuildAdventureInfo> GuildAdventure() const override { return advInfo_; }
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;
  void OnGameStart() override;
  void OnGameFinish(bool win) override;

private:
  // Declared first because the key below is copied from it, and the two records after that are
  // looked up with the key.
  std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo_;
  Vessa::NullableString levelKey_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  // May be null; it supplies the difficulty that selects the tower stack maximum.
  std::shared_ptr<Model::LevelBasicInfo> basicInfo_;
  // Taken from the cache once at construction, so it stays the same for the whole game.
  Model::CardProfession attackProfession_{};
};

}  // namespace Vavovi::GameSetups
