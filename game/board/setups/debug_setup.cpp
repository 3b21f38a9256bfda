/*
 * Turns the values typed into a level tester into a game description and answers the board's
 * questions from copies of them. The constructor checks the input, resolves the level record and
 * packs the six slots of each side into a list; the getters then choose between two stored values,
 * treating every side other than DefenderSide as the player's own. After construction only the
 * fallback stick changes, built on the first request that finds no configured one.
 */
#include "game/board/setups/debug_setup.h"

#include "framework/foundation/errors.h"
#include "game/board/setups/replay_setups.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "framework/foundation/logs.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::GameSetups {

using Model::PlayerSides;

namespace {

const LevelTestSettings& Checked(const LevelTestSettings* test) {
  if (!test) throw Vessa::ArgumentNullException("test");
  if (Vessa::IsNullOrEmpty(test->DebugLevel)) throw Vessa::ArgumentNullException("DebugLevel");
  return *test;
}

// The filled slots in slot order, without gaps; none unless the side is enabled.
PetList SlotPets(bool enabled, const std::array<Vessa::NullableString, 6>& keys,
                 const std::array<std::int32_t, 6>& levels) {
  PetList out;
  if (!enabled) return out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Skipping a slot shifts the later pets down: keys a, empty, c with levels 3, 5, 7 give a at
    // index 0 with level 3 and c at index 1 with level 7.
    if (Vessa::IsNullOrEmpty(keys[i])) continue;
    auto pet = std::make_shared<Model::PlayerPetItem>();
    pet->Pet = keys[i];
    pet->Level = levels[i];
    out.push_back(std::move(pet));
  }
  return out;
}

}  // namespace

GameSetupDebug::GameSetupDebug(const LevelTestSettings* test) {
  const LevelTestSettings& t = Checked(test);
  // The dereference relies on Checked having refused a null or empty DebugLevel, so it must stay
  // after that call.
  playingLevel_ = Infos::LevelInfoManager::Global().GetInfo(*t.DebugLevel, true);
  myCharLevel_ = t.MyCharacterLevel;
  defenderCharLevel_ = t.DefenderCharacterLevel;
  targetScore_ = t.TargetScore;
  stepLimit_ = t.StepLimit;
  myProfession_ = t.MyProfession;
  defenderProfession_ = t.DefenderProfession;
  myPets_ = SlotPets(t.MyPetEnabled, t.MyPet, t.MyPetLevel);
  defenderPets_ = SlotPets(t.DefenderPetEnabled, t.DefenderPet, t.DefenderPetLevel);
}

std::int32_t GameSetupDebug::GetStarScore(std::int32_t star) const { return StarRateScore(star, targetScore_, 1); }

std::int32_t GameSetupDebug::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defenderCharLevel_ : myCharLevel_;
}

Model::CardProfession GameSetupDebug::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defenderProfession_ : myProfession_;
}

PetPtr GameSetupDebug::GetPet(PlayerSides side, std::int32_t index) const {
  const PetList& pets = side == PlayerSides::DefenderSide ? defenderPets_ : myPets_;
  // The bound is the number of filled slots, not six: with two pets, index 2 gives null.
  if (index < 0 || static_cast<std::size_t>(index) >= pets.size()) return nullptr;
  return pets[static_cast<std::size_t>(index)];
}

std::shared_ptr<Model::StickInfo> GameSetupDebug::GetDefaultStick() const {
  // The qualified call runs the base lookup; an unqualified one would dispatch back to this
  // override and recurse without end.
  if (auto stick = DudodGameSetup::GetDefaultStick()) return stick;
  if (!fallbackStick_) {
    // Said once per tested game: the tester plays on, with a stick of its own.
    Vessa::Logs::LogWarning("level tester: no default stick configured, using a start-up stick of " +
                            std::to_string(FallbackStickLength) + " places");
    auto stick = std::make_shared<Model::StickInfo>();
    stick->StickLength = FallbackStickLength;
    stick->MatchPopMode = Model::StickMatchPopMode::Normal;
    stick->IsStartupStick = true;
    // Keeping the stick makes later calls return the same object and skip the warning. The member
    // is mutable because this getter is const.
    fallbackStick_ = std::move(stick);
  }
  return fallbackStick_;
}

PetList GameSetupDebug::GetPets(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defenderPets_ : myPets_;
}

}  // namespace Vavovi::GameSetups
