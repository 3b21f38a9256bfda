#pragma once
// Games the player does not play for a result: re-driving a stored game
// and editing the player's own defence. All report GameMode None.
#include <memory>
#include <optional>

#include "game/board/setups/dudod_game_setup.h"

namespace Vavovi::Model {
struct PlayerReplayItem;
struct BattleNotifyItem;
struct PlayerDefenseInfo;
}  // namespace Vavovi::Model

namespace Vavovi::GameSetups {

class GameSetupReplay : public DudodGameSetup {
public:
  // A null replay: ArgumentNullException; one without Record:
  // NullReferenceException "ReplayItem record == null".
  explicit GameSetupReplay(std::shared_ptr<Model::PlayerReplayItem> replay);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t Seed() const override;
  std::shared_ptr<Model::ReplayInfo> Replay() const override;
  std::int32_t StepCount() const override;
  std::int32_t StepShield() const override;
  std::int32_t GetStarScore(std::int32_t star) const override;
  bool ShowDisplayName(Model::PlayerSides) const override { return true; }
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  bool ShowDefenderCards() const override { return true; }
  std::int32_t DefenderEnergyBallEachStep() const override { return 1; }
  TowerList DefenseTowers() const override;
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;

protected:
  std::shared_ptr<Model::PlayerReplayItem> replay_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
};

class GameSetupBattleNotify final : public GameSetupReplay {
public:
  // Builds the replay setup on notify.Replay (a null notify:
  // ArgumentNullException).
  explicit GameSetupBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notify);

private:
  std::shared_ptr<Model::BattleNotifyItem> notify_;
};

class GameSetupDefenseSetup : public DudodGameSetup {
public:
  // A null defence: ArgumentNullException. (Its towers are a list, never
  // absent, in this client.)
  explicit GameSetupDefenseSetup(std::shared_ptr<Model::PlayerDefenseInfo> defense);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override;
  std::int32_t Seed() const override { return 0; }
  std::int32_t StepCount() const override { return 0; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override;
  bool ShowDisplayName(Model::PlayerSides side) const override { return side == Model::PlayerSides::DefenderSide; }
  std::string GetDisplayName(Model::PlayerSides side) const override;
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return nullptr; }
  TowerList DefenseTowers() const override;
  std::int32_t DefenseTowerCount() const override;
  std::int32_t DefenseTowerStackMax() const override;
  bool IsDefenseSetup() const override { return true; }
  void SetDefenseCardDeck(std::optional<Model::CardDeckTypes> cardDeckType) override { cardDeckType_ = cardDeckType; }

protected:
  std::shared_ptr<Model::PlayerDefenseInfo> defense_;
  std::optional<Model::CardDeckTypes> cardDeckType_;
};

// The defence edited over another game (the base game mode): its level,
// match and towers are the base game's. No entry point builds it yet.
class GameSetupDefenseLanding final : public GameSetupDefenseSetup {
public:
  // A null base game or defence: ArgumentNullException.
  GameSetupDefenseLanding(std::shared_ptr<DudodGameSetup> baseGameMode, std::shared_ptr<Model::PlayerDefenseInfo> defense);

  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return baseGameMode_->PlayingLevel(); }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return baseGameMode_->BattleMatch(); }
  TowerList DefenseTowers() const override { return baseGameMode_->DefenseTowers(); }
  std::int32_t DefenseTowerCount() const override { return baseGameMode_->DefenseTowerCount(); }
  bool IsDefenseLanding() const override { return true; }

private:
  std::shared_ptr<DudodGameSetup> baseGameMode_;
};

// The star score of a star rate: rate N of the battle configuration times
// `score`, in single precision, truncated toward zero; 1 outside 1 to 3.
std::int32_t StarRateScore(std::int32_t star, std::int32_t score, std::int32_t otherStar);
// The chapter's tower limit and stack maximum of a level's challenge record.
std::int32_t ChapterTowerCount(const DudodGameSetup& setup, std::int32_t count);
std::int32_t ChapterTowerStackMax(const DudodGameSetup& setup);
// A display name that is a decimal number names an NPC.
std::string NpcNameOrName(const std::string& name);

}  // namespace Vavovi::GameSetups
