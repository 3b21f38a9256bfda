/*
 * Applies the NPC reward cap and tower floor to an account and walks two tutorial queues. The
 * queues themselves live in the PlayerConfig singleton; the account keeps only its position in
 * each. Peek looks up the current entry, and Read calls Peek before it moves the position by one,
 * stopping once it equals the list's size.
 */
#include "model/player/account_records.h"

#include <cstddef>

#include "framework/foundation/boxed.h"
#include "model/config/battle_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_formatter.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerInternalData, "Vavovi.Model.PlayerInternalData", nullptr)

namespace {

// A queue index of the record inside a list of `size` entries. A negative
// index (a damaged record) is past every entry: it hands out nothing.
bool Inside(std::int32_t index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}
// Call only after Inside has passed: a negative index would wrap to a huge subscript.
std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }

}  // namespace

bool PlayerInternalData::HasNpcReward() const {
  const auto match = MatchConfig::Default();
  // The maximum itself is already refused: with NpcRewardMaxTime 3, counts 0 to 2 pass and 3 does
  // not.
  return match && ChallengNpcRewardTimes < match->NpcRewardMaxTime;
}

void PlayerInternalData::VerifyNpcTowerCountByRankConfig(const RankConfig* rankConfig) {
  if (rankConfig && NpcTowerCount < rankConfig->NpcTowerMin) NpcTowerCount = rankConfig->NpcTowerMin;
}

std::shared_ptr<HotpotSlotItem> PlayerInternalData::PeekTutorialHotpot() const {
  const auto player = PlayerConfig::Default();
  if (!player || !Inside(TutorialHotpotIndex, player->TutorialHotpots.size())) return nullptr;
  const auto& hotpot = player->TutorialHotpots[At(TutorialHotpotIndex)];
  if (!hotpot || hotpot->State == HotpotSlotStates::Empty) return nullptr;
  // A clone keeps callers from changing the configuration entry that all accounts share.
  return ModelFormatter::TypeInfoOf<HotpotSlotItem>()
      ->Clone(Vessa::Boxed(hotpot), Vessa::Boxed(), false)
      .GetRef<HotpotSlotItem>();
}

std::shared_ptr<HotpotSlotItem> PlayerInternalData::ReadTutorialHotpot() {
  auto hotpot = PeekTutorialHotpot();
  const auto player = PlayerConfig::Default();
  // Tests the range and not the result, because an Empty entry also gives null and would otherwise
  // block the queue for good.
  if (player && Inside(TutorialHotpotIndex, player->TutorialHotpots.size()))
    ++TutorialHotpotIndex;
  return hotpot;
}

Vessa::NullableString PlayerInternalData::PeekTutorialChallengeLevel() const {
  const auto player = PlayerConfig::Default();
  if (!player || !Inside(TutorialChallangeLevelIndex, player->TutorialChallangeLevels.size())) return {};
  return player->TutorialChallangeLevels[At(TutorialChallangeLevelIndex)];
}

Vessa::NullableString PlayerInternalData::ReadTutorialChallengeLevel() {
  // Taken before the index moves; peeking afterwards would skip the first level.
  auto level = PeekTutorialChallengeLevel();
  const auto player = PlayerConfig::Default();
  if (player && Inside(TutorialChallangeLevelIndex, player->TutorialChallangeLevels.size()))
    ++TutorialChallangeLevelIndex;
  return level;
}

bool PlayerInternalData::IsTutorialChallengeLevelFinished() const {
  const auto player = PlayerConfig::Default();
  return !player || !Inside(TutorialChallangeLevelIndex, player->TutorialChallangeLevels.size());
}

}  // namespace Vavovi::Model
