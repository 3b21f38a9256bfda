#pragma once
// A game's own setup with a replay record attached: every answer is the
// setup's, except the record itself and the seed, which is the record's.
// The verifier plays under it so that a replay meets the very setup answers
// its live game had.
#include <memory>

#include "game/board/setups/dudod_game_setup.h"

namespace Vavovi::Game {

class AttachedReplaySetup final : public GameSetups::DudodGameSetup {
public:
  // Both must be set; the verifier checks them before building one.
  AttachedReplaySetup(std::shared_ptr<GameSetups::DudodGameSetup> live, std::shared_ptr<Model::ReplayInfo> record)
      : live_(std::move(live)), record_(std::move(record)) {}

  Model::GameModeEnum GameMode() const override { return live_->GameMode(); }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return live_->PlayingLevel(); }
  std::int32_t StepCount() const override { return live_->StepCount(); }
  std::int32_t StepShield() const override { return live_->StepShield(); }
  std::int32_t GetStarScore(std::int32_t star) const override { return live_->GetStarScore(star); }
  std::string GetDisplayName(Model::PlayerSides side) const override { return live_->GetDisplayName(side); }
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override { return live_->GetCharacterLevel(side); }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override {
    return live_->GetCardDeckProfession(side);
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override {
    return live_->GetPet(side, index);
  }
  GameSetups::PetList GetPets(Model::PlayerSides side) const override { return live_->GetPets(side); }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return live_->BattleMatch(); }
  std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const override { return live_->ResourceIsland(); }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return record_; }
  std::shared_ptr<GuildModel::GuildAdventureInfo> GuildAdventure() const override { return live_->GuildAdventure(); }
  bool IsDebuging() const override { return live_->IsDebuging(); }
  bool RequireAssessment() const override { return live_->RequireAssessment(); }
  bool SupportGameMode(QuestModel::GameModeConditions c) const override { return live_->SupportGameMode(c); }
  // The record carries no respawn: a replay never offers one.
  bool SupportAdRespawn() const override { return false; }
  std::int32_t LevelNumber() const override { return live_->LevelNumber(); }
  std::int32_t Seed() const override;
  std::int32_t SceneId() const override { return live_->SceneId(); }
  GameSetups::TowerList DefenseTowers() const override { return live_->DefenseTowers(); }
  std::int32_t DefenseTowerCount() const override { return live_->DefenseTowerCount(); }
  std::int32_t DefenseTowerStackMax() const override { return live_->DefenseTowerStackMax(); }
  bool StepShieldEnabled() const override { return live_->StepShieldEnabled(); }
  std::shared_ptr<Model::MonsterConfigInfo> MonsterConfig() const override { return live_->MonsterConfig(); }
  std::int32_t MonsterLevelIndex() const override { return live_->MonsterLevelIndex(); }
  bool ShowDisplayName(Model::PlayerSides side) const override { return live_->ShowDisplayName(side); }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return live_->GetDefaultStick(); }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     Model::PlayerSides side) const override {
    return live_->GetProfessionAbility(ability, side);
  }
  bool CreateBonusDish() const override { return live_->CreateBonusDish(); }
  std::int32_t AttackerEnergyBallEachStep() const override { return live_->AttackerEnergyBallEachStep(); }
  std::int32_t DefenderEnergyBallEachStep() const override { return live_->DefenderEnergyBallEachStep(); }
  std::int32_t GetMyDefendScore() const override { return live_->GetMyDefendScore(); }
  bool ShuffleCards() const override { return live_->ShuffleCards(); }
  bool ShowDefenderCards() const override { return live_->ShowDefenderCards(); }
  bool IsDefenseSetup() const override { return live_->IsDefenseSetup(); }
  bool IsDefenseLanding() const override { return live_->IsDefenseLanding(); }
  void SetDefenseCardDeck(std::optional<Model::CardDeckTypes>) override {}
  // The battle clock runs on the frames, so it replays as it ran live; a
  // prolonging is never offered again.
  bool RequireStepTime() const override { return live_->RequireStepTime(); }
  Vessa::TimeSpan BattleTimeSpan() const override { return live_->BattleTimeSpan(); }
  bool CanProlongBattleTime() const override { return false; }
  // Starting and finishing a verification reaches no server.
  void OnGameStart() override {}
  void OnGameFinish(bool) override {}

  const std::shared_ptr<GameSetups::DudodGameSetup>& Live() const { return live_; }

private:
  std::shared_ptr<GameSetups::DudodGameSetup> live_;
  std::shared_ptr<Model::ReplayInfo> record_;
};

}  // namespace Vavovi::Game
