/*
 * Supplies the default answers shared by the game modes, deriving them from the few operations a
 * mode must implement. Ability questions go through GetProfessionAbility, which starts from the
 * deck profession of the asked side, and level record questions go through PlayingLevelKey.
 * Missing records or configuration end in null, zero, false or a small default instead of an
 * exception. Nothing is cached here, so an answer follows whatever the overridden operations
 * return at that moment.
 */
#include "game/board/setups/dudod_game_setup.h"

#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/config/game_config.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace Vavovi::GameSetups {

using Model::CharacterAbilities;
using Model::PlayerSides;

std::int32_t DudodGameSetup::Seed() const {
  // [0, 2147483647) from the engine's effects random, never the board's.
  if (Engine::World* world = Engine::World::Current()) return world->Random().Range(0, 2147483647);
  // Serves calls made while no world is current. Being static, it continues one sequence across
  // calls instead of creating a new generator each time.
  static Engine::EffectRandom fallback;
  return fallback.Range(0, 2147483647);
}

// The stick of the player's own profession wins; the game-wide default is asked only when there is
// no profession record or it has no stick. The result can still be null.
std::shared_ptr<Model::StickInfo> DudodGameSetup::GetDefaultStick() const {
  auto profession = Model::ProfessionInfo::GetProfessionInfo(GetCardDeckProfession(PlayerSides::MySide));
  if (profession) {
    if (auto stick = profession->GetStickObject()) return stick;
  }
  auto config = Model::DudodGameConfig::Default();
  return config ? config->GetDefaultStickObject() : nullptr;
}

std::shared_ptr<Model::ProfessionAbilityInfo> DudodGameSetup::GetProfessionAbility(CharacterAbilities ability,
                                                                                   PlayerSides side) const {
  return Model::ProfessionInfo::GetAbilityInfo(GetCardDeckProfession(side), ability);
}

// The two abilities are alternatives and are not added together: with Energy2EachStep worth 2 and
// EnergyEachStep worth 1 the answer is 2. The first one found decides, even if its value is 0.
std::int32_t DudodGameSetup::AttackerEnergyBallEachStep() const {
  if (auto a = GetProfessionAbility(CharacterAbilities::Energy2EachStep, PlayerSides::MySide)) return a->Value;
  if (auto a = GetProfessionAbility(CharacterAbilities::EnergyEachStep, PlayerSides::MySide)) return a->Value;
  return 0;
}

bool DudodGameSetup::ShowDefenderCards() const {
  auto config = Infos::GameConfigInfo::Default();
  return config && config->ShowDefenderCards;
}

// Having no level is a normal case here; both record lookups below test for it before asking
// ModelData.
Vessa::NullableString DudodGameSetup::PlayingLevelKey() const {
  auto level = PlayingLevel();
  if (!level) return std::nullopt;
  return level->Key;
}

// Works down from three stars, since a high score passes the lower tests too. With thresholds 100,
// 200 and 300, a score of 301 gives 3, 300 gives 2 and 100 gives 0.
std::int32_t DudodGameSetup::GetStarByScore(std::int32_t score) const {
  // Strictly greater in every test: a score equal to a threshold earns the star below.
  if (score > GetStarScore(3)) return 3;
  if (score > GetStarScore(2)) return 2;
  if (score > GetStarScore(1)) return 1;
  return 0;
}

std::shared_ptr<Model::LevelBasicInfo> DudodGameSetup::GetLevelBasicInfo() const {
  auto key = PlayingLevelKey();
  if (!key) return nullptr;
  return Model::ModelData::GetObject<Model::LevelBasicInfo>(key);
}

std::shared_ptr<Model::LevelChallengeInfo> DudodGameSetup::GetLevelChallengeInfo() const {
  auto key = PlayingLevelKey();
  if (!key) return nullptr;
  return Model::ModelData::GetObject<Model::LevelChallengeInfo>(key);
}

bool DudodGameSetup::ContainsProfessionAbility(CharacterAbilities ability, PlayerSides side) const {
  return GetProfessionAbility(ability, side) != nullptr;
}
// Zero can mean a missing ability or one whose value is 0; ContainsProfessionAbility tells the two
// apart.
std::int32_t DudodGameSetup::GetProfessionAbilityValue(CharacterAbilities ability, PlayerSides side) const {
  auto a = GetProfessionAbility(ability, side);
  return a ? a->Value : 0;
}
std::int32_t DudodGameSetup::GetProfessionAbilityValueAlt(CharacterAbilities ability, PlayerSides side) const {
  auto a = GetProfessionAbility(ability, side);
  return a ? a->ValueAlt : 0;
}
std::int32_t DudodGameSetup::GetProfessionAbilityPower(CharacterAbilities ability, PlayerSides side) const {
  auto a = GetProfessionAbility(ability, side);
  return a ? a->Power : 0;
}
// The attack variants fix the side to MySide, so the defender's profession has no influence on
// them.
bool DudodGameSetup::ContainsAttackAbility(CharacterAbilities ability) const {
  return ContainsProfessionAbility(ability, PlayerSides::MySide);
}
std::int32_t DudodGameSetup::GetAttackAbilityValue(CharacterAbilities ability) const {
  return GetProfessionAbilityValue(ability, PlayerSides::MySide);
}
std::int32_t DudodGameSetup::GetAttackAbilityValueAlt(CharacterAbilities ability) const {
  return GetProfessionAbilityValueAlt(ability, PlayerSides::MySide);
}
std::int32_t DudodGameSetup::GetAttackAbilityPower(CharacterAbilities ability) const {
  return GetProfessionAbilityPower(ability, PlayerSides::MySide);
}

// Falls back to 1, not to the 0 that GetProfessionAbilityValue would give for a missing ability.
std::int32_t DudodGameSetup::AttackerDishLength() const {
  auto a = GetProfessionAbility(CharacterAbilities::DishLength, PlayerSides::MySide);
  return a ? a->Value : 1;
}

}  // namespace Vavovi::GameSetups
