/*
 * Answers the board's questions from stored records: a recorded battle, a battle attached to a
 * notification, and a defence being edited or landed on. The constructors reject missing records
 * at once, because the getters dereference them without a test. A replay reads both sides from its
 * record, while the defence setups put the player on the defender side and can switch from the
 * saved pets to a deck in the data cache. The helpers that come first derive star scores, tower
 * limits and names, and cover missing configuration.
 */
#include "game/board/setups/replay_setups.h"

#include <charconv>

#include "client/texts/text_helper.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/numeric.h"
#include "game/board/board_services.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/defense_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/player_config.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/player/game_data.h"

namespace Vavovi::GameSetups {

using Model::PlayerSides;

// The star range is tested before the configuration, so star 0 or 4 gives otherStar even when
// nothing is configured. A missing configuration gives 0, a threshold that GetStarByScore lets any
// positive score pass.
std::int32_t StarRateScore(std::int32_t star, std::int32_t score, std::int32_t otherStar) {
  if (star < 1 || star > 3) return otherStar;
  auto config = Model::BattleConfig::Default();
  if (!config) return 0;
  const auto& starConfig = star == 1 ? config->Star1Config : star == 2 ? config->Star2Config : config->Star3Config;
  if (!starConfig) return 0;
  // Single precision, truncated toward zero.
  const float product = starConfig->ScoreRate * static_cast<float>(score);
  return Vessa::TruncateToInt32(product);
}

// Goes from the setup's level key to its challenge record and on to the chapter; null at any step
// means that no chapter rules apply.
static std::shared_ptr<Model::ChallengeChapterInfo> ChapterOf(const DudodGameSetup& setup) {
  auto challenge = setup.GetLevelChallengeInfo();
  return challenge ? challenge->GetChapterObject() : nullptr;
}

// The chapter can only lower the count: with a limit of 3, a count of 5 becomes 3 and 2 stays 2.
// Without a chapter the count passes unchanged.
std::int32_t ChapterTowerCount(const DudodGameSetup& setup, std::int32_t count) {
  auto chapter = ChapterOf(setup);
  return chapter ? std::min(chapter->TowerLimit, count) : count;
}

std::int32_t ChapterTowerStackMax(const DudodGameSetup& setup) {
  auto chapter = ChapterOf(setup);
  return chapter ? chapter->TowerStackMax : 4;
}

std::string NpcNameOrName(const std::string& name) {
  std::int32_t number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data(), end, number);
  // The whole text must be a number that fits 32 bits. "12" is looked up as NPC 12, while "12a"
  // stops before the end and "99999999999" is out of range, so both come back unchanged. A leading
  // minus is accepted, a leading plus is not.
  if (ec == std::errc() && ptr == end && !name.empty()) return Client::TextHelper::GetNpcName(number);
  return name;
}

// ---- replay ----

static std::shared_ptr<Model::PlayerReplayItem> CheckedReplay(std::shared_ptr<Model::PlayerReplayItem> replay) {
  if (!replay) throw Vessa::ArgumentNullException("replay");
  // Tested here because the constructor below reads Record while initialising its members, before
  // its body could check anything.
  if (!replay->Record) throw Vessa::NullReferenceException("ReplayItem record == null");
  return replay;
}

// Members are initialised in the order of their declaration, and playingLevel_ reads replay_, so
// replay_ has to be declared first.
GameSetupReplay::GameSetupReplay(std::shared_ptr<Model::PlayerReplayItem> replay)
    : replay_(CheckedReplay(std::move(replay))),
      playingLevel_(Infos::LevelInfoManager::Global().GetInfo(replay_->Record->Level.value_or(""), true)) {}

// Gives the recorded seed on every read in place of the base's fresh random number, so the board
// starts from the same seed as the recorded game.
std::int32_t GameSetupReplay::Seed() const { return replay_->Record->Seed; }
std::shared_ptr<Model::ReplayInfo> GameSetupReplay::Replay() const { return replay_->Record; }

std::int32_t GameSetupReplay::StepCount() const {
  // The recorded player's budget: the record's character level and cards
  // (AddSteps only, no buffs), not the watching player's.
  auto config = Model::PlayerConfig::Default();
  const std::int32_t limit = config ? config->GetPlayerGameStepLimit(replay_->PlayerCharLevel) : 0;
  const float added =
      Storage::GameDataCache::GetAbilitySumValue(Model::AttackAbilities::AddSteps, replay_->PlayerPets, nullptr);
  // Only the bonus is truncated, before the addition: a limit of 20 and a sum of 2.9 give 22
  // steps.
  return limit + Vessa::TruncateToInt32(added);
}

std::int32_t GameSetupReplay::StepShield() const {
  auto config = Model::PlayerConfig::Default();
  return config ? config->GetPlayerGameStepShield(replay_->PlayerCharLevel) : 0;
}

std::int32_t GameSetupReplay::GetStarScore(std::int32_t star) const { return StarRateScore(star, replay_->ScoreMax, 1); }

std::string GameSetupReplay::GetDisplayName(PlayerSides side) const {
  if (side == PlayerSides::MySide) return replay_->GetPlayerDisplayName();
  // Tried whatever the defender id, unlike the challenge battle.
  return NpcNameOrName(replay_->GetDefenderDisplayName());
}

std::int32_t GameSetupReplay::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? replay_->DefenderCharLevel : replay_->PlayerCharLevel;
}

Model::CardProfession GameSetupReplay::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? replay_->DefenderProfession : replay_->PlayerProfession;
}

PetPtr GameSetupReplay::GetPet(PlayerSides side, std::int32_t index) const {
  return side == PlayerSides::DefenderSide ? replay_->GetDefenderPet(index) : replay_->GetPlayerPet(index);
}

PetList GameSetupReplay::GetPets(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? replay_->DefenderPets : replay_->PlayerPets;
}

TowerList GameSetupReplay::DefenseTowers() const { return replay_->Towers; }
// The recorded count is still subject to the limit of the level's chapter, which is found through
// this setup's own PlayingLevel.
std::int32_t GameSetupReplay::DefenseTowerCount() const { return ChapterTowerCount(*this, replay_->TowerCount); }
std::int32_t GameSetupReplay::DefenseTowerStackMax() const { return ChapterTowerStackMax(*this); }

// Takes the notification by reference and leaves it intact, since the constructor below still has
// to move it into notify_.
static std::shared_ptr<Model::PlayerReplayItem> ReplayOf(const std::shared_ptr<Model::BattleNotifyItem>& notify) {
  if (!notify) throw Vessa::ArgumentNullException("notify");
  return notify->Replay;
}

// The base is built first, so ReplayOf reads the notification before the move empties the
// parameter. A notification without a replay is refused by CheckedReplay.
GameSetupBattleNotify::GameSetupBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notify)
    : GameSetupReplay(ReplayOf(notify)), notify_(std::move(notify)) {}

// ---- defence editor ----

GameSetupDefenseSetup::GameSetupDefenseSetup(std::shared_ptr<Model::PlayerDefenseInfo> defense)
    : defense_(std::move(defense)) {
  // Tests the member, because the parameter has already been moved from.
  if (!defense_) throw Vessa::ArgumentNullException("defense");
}

// Looked up on each call, unlike the replay's stored level, so a change of the level in the shared
// defence record shows at the next read.
std::shared_ptr<Infos::LevelInfo> GameSetupDefenseSetup::PlayingLevel() const {
  return Infos::LevelInfoManager::Global().GetInfo(defense_->Level.value_or(""), true);
}

std::int32_t GameSetupDefenseSetup::GetStarScore(std::int32_t star) const {
  return StarRateScore(star, defense_->Score, 1);
}

std::string GameSetupDefenseSetup::GetDisplayName(PlayerSides side) const {
  if (side == PlayerSides::MySide) return "";
  // The player's display name: a player who has not named themselves yet
  // is shown by id, as everywhere else, not by an empty plate.
  const auto& cache = Game::BoardServices::DataCache();
  return cache ? cache->GetDisplayName() : std::string();
}

// The player's own level is reported for the defender side; the attacking side is empty in this
// setup and has level 0.
std::int32_t GameSetupDefenseSetup::GetCharacterLevel(PlayerSides side) const {
  if (side == PlayerSides::MySide) return 0;
  const auto& cache = Game::BoardServices::DataCache();
  return cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
}

PetPtr GameSetupDefenseSetup::GetPet(PlayerSides side, std::int32_t index) const {
  if (side == PlayerSides::MySide) return nullptr;
  // A chosen deck replaces the saved pets completely: without a data cache the answer is null, not
  // a pet from the defence record. GetPets makes the same choice, and the two must stay in step.
  if (cardDeckType_) {
    const auto& cache = Game::BoardServices::DataCache();
    return cache ? cache->GetEquipedPet(*cardDeckType_, index) : nullptr;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= defense_->Pets.size()) return nullptr;
  return defense_->Pets[static_cast<std::size_t>(index)];
}

PetList GameSetupDefenseSetup::GetPets(PlayerSides side) const {
  if (side == PlayerSides::MySide) return {};
  if (cardDeckType_) {
    const auto& cache = Game::BoardServices::DataCache();
    return cache ? cache->GetSelectedPets(*cardDeckType_) : PetList();
  }
  return defense_->Pets;
}

TowerList GameSetupDefenseSetup::DefenseTowers() const { return defense_->Towers; }
// The saved count is returned as it stands, without the chapter limit that a replay applies; only
// the stack maximum follows the chapter.
std::int32_t GameSetupDefenseSetup::DefenseTowerCount() const { return defense_->TowerCount; }
std::int32_t GameSetupDefenseSetup::DefenseTowerStackMax() const { return ChapterTowerStackMax(*this); }

static std::shared_ptr<DudodGameSetup> CheckedBase(std::shared_ptr<DudodGameSetup> baseGameMode) {
  if (!baseGameMode) throw Vessa::ArgumentNullException("baseGameMode");
  return baseGameMode;
}

// The base constructor finishes before CheckedBase runs, so when both arguments are null the
// exception names defense.
GameSetupDefenseLanding::GameSetupDefenseLanding(std::shared_ptr<DudodGameSetup> baseGameMode,
                                                 std::shared_ptr<Model::PlayerDefenseInfo> defense)
    : GameSetupDefenseSetup(std::move(defense)), baseGameMode_(CheckedBase(std::move(baseGameMode))) {}

}  // namespace Vavovi::GameSetups
