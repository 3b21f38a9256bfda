/*
 * Answers questions about the player's progress from the save the cache holds at the moment of
 * each call, keeping no copy. Without a save the methods that read it give zero, false or empty
 * results, except GetRankLevel, which throws.
 */
#include "model/cache/level_condition_view.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "model/config/battle_config.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Storage {

std::int32_t LevelConditionView::CharacterLevel() const {
  const auto& data = cache_.Data();
  return data ? data->CharacterLevel : 0;
}

std::int32_t LevelConditionView::BattleRank() const {
  const auto& data = cache_.Data();
  return data ? data->BattleRank : 0;
}

// Turns the zero-based band index into a level that starts at 1, so index 0 gives 1. The save is
// checked before the configuration, which decides the message when both are absent.
std::int32_t LevelConditionView::GetRankLevel() const {
  const auto& data = cache_.Data();
  if (!data) throw Vessa::NullReferenceException(NoDataMessage);
  const auto config = Model::BattleConfig::Default();
  if (!config) throw Vessa::NullReferenceException(NoBattleConfigMessage);
  // The band index is at most the table's size, far below the 32-bit limit;
  // the +1 is taken wide all the same.
  const std::int64_t level = static_cast<std::int64_t>(config->GetRankIndex(data->BattleRank)) + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(level, INT32_MAX));
}

bool LevelConditionView::IsGameSystemOpened(Model::GameSystemEnum system) const {
  const auto& data = cache_.Data();
  if (!data) return false;
  const auto& opened = data->OpenedGameSystem;
  return std::find(opened.begin(), opened.end(), system) != opened.end();
}

std::shared_ptr<Model::PlayerPetItem> LevelConditionView::GetPetItem(std::string_view key) const {
  return key.empty() ? nullptr : cache_.GetPetItem(key);
}

const std::vector<std::shared_ptr<Model::PlayerPetItem>>& LevelConditionView::Pets() const {
  // The method returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<std::shared_ptr<Model::PlayerPetItem>> none;
  const auto& data = cache_.Data();
  return data ? data->Pets : none;
}

bool LevelConditionView::IsPetEquiped(std::string_view key) const {
  const auto& data = cache_.Data();
  if (key.empty() || !data) return false;
  const auto index = static_cast<std::int64_t>(data->SelectedAttackCardDeck);
  const auto& decks = data->CardDecks;
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  // With three decks, index 3 is refused too.
  if (index < 0 || index >= static_cast<std::int64_t>(decks.size())) return false;
  const auto& deck = decks[static_cast<std::size_t>(index)];
  if (!deck) return false;
  return std::any_of(deck->Cards.begin(), deck->Cards.end(),
                     [key](const Vessa::NullableString& card) { return card.has_value() && *card == key; });
}

Model::LevelConditionStats LevelConditionView::Stats() const {
  const auto& data = cache_.Data();
  if (!data || !data->Stats) return {};
  const auto& s = *data->Stats;
  // Filled by position, so the order must follow the members of LevelConditionStats.
  return {s.BattleTimes,       s.WinTimes,        s.WinStar3Times,        s.HotpotObtainTimes,
          s.HotpotGrabTimes,   s.HotpotCookTimes, s.BigHotpotObtainTimes, s.BigHotpotGrabTimes};
}

}  // namespace Vavovi::Storage
