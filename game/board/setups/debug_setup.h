#pragma once
// The developers' level tester: a game of one level with the sides, decks
// and step budget typed into the tester, run without the application.
#include <array>
#include <cstdint>
#include <memory>

#include "game/board/setups/dudod_game_setup.h"

namespace Vavovi::GameSetups {

// What the level tester of the battle scene holds. The six slots of a side
// are MyPet1 to MyPet6 (MyPet[0] to MyPet[5]) with their levels.
struct LevelTestSettings {
  Vessa::NullableString DebugLevel;
  std::int32_t TargetScore = 0;
  std::int32_t StepLimit = 0;
  Model::CardProfession MyProfession{};
  Model::CardProfession DefenderProfession{};
  std::int32_t MyCharacterLevel = 0;
  std::int32_t DefenderCharacterLevel = 0;
  bool MyPetEnabled = false;
  bool DefenderPetEnabled = false;
  std::array<Vessa::NullableString, 6> MyPet;
  std::array<std::int32_t, 6> MyPetLevel{};
  std::array<Vessa::NullableString, 6> DefenderPet;
  std::array<std::int32_t, 6> DefenderPetLevel{};
};

class GameSetupDebug final : public DudodGameSetup {
public:
  // A null tester or an empty DebugLevel: ArgumentNullException. The
  // settings are read once, here.
  explicit GameSetupDebug(const LevelTestSettings* test);

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return playingLevel_; }
  std::int32_t StepCount() const override { return stepLimit_; }
  std::int32_t StepShield() const override { return stepLimit_; }
  std::int32_t GetStarScore(std::int32_t star) const override;
  bool ShowDisplayName(Model::PlayerSides side) const override { return side == Model::PlayerSides::DefenderSide; }
  std::string GetDisplayName(Model::PlayerSides) const override { return "Debug"; }
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override;
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override;
  PetPtr GetPet(Model::PlayerSides side, std::int32_t index) const override;
  PetList GetPets(Model::PlayerSides side) const override;
  bool ShowDefenderCards() const override { return true; }
  std::int32_t DefenderEnergyBallEachStep() const override { return 1; }
  bool IsDebuging() const override { return true; }
  // The configured stick of the tester's profession, or the game's default
  // stick; with neither (a level tested without a data cache) a start-up
  // stick of `FallbackStickLength` places, so the battle still starts
  // instead of failing inside its first frame.
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override;
  static constexpr std::int32_t FallbackStickLength = 7;

private:
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  std::int32_t myCharLevel_ = 0;
  std::int32_t defenderCharLevel_ = 0;
  std::int32_t targetScore_ = 0;
  std::int32_t stepLimit_ = 0;
  Model::CardProfession myProfession_{};
  Model::CardProfession defenderProfession_{};
  PetList myPets_;
  PetList defenderPets_;
  mutable std::shared_ptr<Model::StickInfo> fallbackStick_;
};

}  // namespace Vavovi::GameSetups
