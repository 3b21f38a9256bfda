/*
 * Looks up rows of a loaded player configuration and turns them into step limits, chest decisions
 * and bar fractions. Level lookups read level L at index L - 1 and either refuse or clamp an index
 * outside the list; the step getters build on the clamped form. The chest methods index their rows
 * by the number of openings, and a claim joins the exhaustion test to the star threshold. Only the
 * tutorial membership test changes the object, by filling a set on its first call.
 */
#include "model/config/player_config.h"

#include <algorithm>

#include "framework/foundation/logs.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerConfig, "Vavovi.Model.PlayerConfig", nullptr)

namespace {

constexpr std::int32_t kStepsWithoutRow = 10;

// The quotient is not clamped: 150 against a mark of 100 gives 1.5, and a negative amount gives a
// negative bar.
float Bar(std::int32_t amount, std::int32_t mark, const char* field) {
  if (mark <= 0) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("PlayerConfig: ") + field + " " + std::to_string(mark) +
                                         " is no positive full mark; the bar shows full."));
    return 1.0f;
  }
  return static_cast<float>(amount) / static_cast<float>(mark);
}

}  // namespace

std::shared_ptr<NewCardRateConfig> PlayerConfig::GetDefaultNewCardConfigObject() const {
  return ModelData::GetObject<NewCardRateConfig>(DefaultNewCardConfig);
}

std::shared_ptr<CharacterLevelConfig> PlayerConfig::GetCharLevelConfig(std::int32_t level) const {
  // Widened before the subtraction, since the lowest 32-bit level minus 1 would overflow.
  const std::int64_t index = static_cast<std::int64_t>(level) - 1;
  if (index < 0 || static_cast<std::uint64_t>(index) >= CharacterLevelConfigs.size()) return nullptr;
  return CharacterLevelConfigs[static_cast<std::size_t>(index)];
}

std::shared_ptr<CharacterLevelConfig> PlayerConfig::GetCharLevelConfigMinMax(std::int32_t level) const {
  if (CharacterLevelConfigs.empty()) return nullptr;
  const std::int64_t last = static_cast<std::int64_t>(CharacterLevelConfigs.size()) - 1;
  // With 3 rows, level 0 reads index 0 and level 9 reads index 2. The empty list has to be ruled
  // out first: last would be -1, and std::clamp is undefined when its bounds are reversed.
  const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0, last);
  return CharacterLevelConfigs[static_cast<std::size_t>(index)];
}

std::int32_t PlayerConfig::GetPlayerGameStepLimit(std::int32_t level) const {
  const auto row = GetCharLevelConfigMinMax(level);
  return row ? row->GameStep : kStepsWithoutRow;
}

std::int32_t PlayerConfig::GetPlayerGameStepShield(std::int32_t level) const {
  const auto row = GetCharLevelConfigMinMax(level);
  return row ? row->StepShield : kStepsWithoutRow;
}

bool PlayerConfig::ContainsTutorialChallengeLevel(const Vessa::NullableString& key) {
  if (!_tutorialChallengeLevels) {
    // Happens before the key is examined, so even a call with a null key fixes the set.
    _tutorialChallengeLevels.emplace();
    for (const auto& level : TutorialChallangeLevels)
      if (level) _tutorialChallengeLevels->insert(*level);
  }
  if (Vessa::IsNullOrEmpty(key)) return false;
  return _tutorialChallengeLevels->contains(*key);
}

bool PlayerConfig::IsChallengeCatExhausted(std::int32_t times, std::int32_t characterLevel) const {
  const std::size_t index = times < 0 ? 0 : static_cast<std::size_t>(times);
  if (index >= ChallengeCatConfigs.size()) return true;
  const auto& row = ChallengeCatConfigs[index];
  return !row || characterLevel < row->CharacterLevel;
}

std::int32_t PlayerConfig::GetChallengeCatStar(std::int32_t times) const {
  if (ChallengeCatConfigs.empty()) return 0;
  const std::int64_t last = static_cast<std::int64_t>(ChallengeCatConfigs.size()) - 1;
  const auto& row = ChallengeCatConfigs[static_cast<std::size_t>(std::clamp<std::int64_t>(times, 0, last))];
  return row ? row->Star : 0;
}

bool PlayerConfig::CanClaimChallengeChest(std::int32_t times, std::int32_t characterLevel, std::int32_t stars,
                                          bool challengeCatOpen) const {
  // The exhaustion test is what ends the claims after the last row: the star getter clamps its
  // index and would keep returning that row's Star.
  return !IsChallengeCatExhausted(times, characterLevel) && challengeCatOpen && stars >= GetChallengeCatStar(times);
}

float PlayerConfig::GetRingChestProgress(std::int32_t rings) const {
  return Bar(rings, CurrencyBankingMax, "CurrencyBankingMax");
}

float PlayerConfig::GetCurrencyBankingStorageProgress(std::int32_t amount) const {
  return Bar(amount, CurrencyBankingStorageMax, "CurrencyBankingStorageMax");
}

}  // namespace Vavovi::Model
