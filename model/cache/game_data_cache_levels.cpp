// Levels, chapters and story rewards: the player's main line as the cache
// holds it (its own tables, not GameData.MainLevels), the level pushes, the
// playing state and the story reward chests.
#include <algorithm>
#include <random>
#include <string>

#include "framework/foundation/array_helper.h"
#include "model/cache/cache_text.h"
#include "model/cache/config_provider.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/model_random.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::LevelPlayState;
using Model::PlayerLevelItem;

namespace {

// The cache's general-purpose generator seen as the model's random source.
class CacheRandom final : public Model::IModelRandom {
public:
  // The generator is held by reference: draws made through this object move the cache's own
  // sequence on, and the generator has to outlive it.
  explicit CacheRandom(std::mt19937& rnd) : rnd_(rnd) {}
  // Scaled from one 32-bit draw by hand: the standard distributions give
  // other numbers on other standard libraries.
  float NextFloat() override { return static_cast<float>(rnd_() >> 8) * 0x1.0p-24f; }
  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override {
    // Drawn before the range is checked, so an empty range also uses up one number and the
    // sequence moves by one for each call.
    const std::uint64_t draw = rnd_();
    if (max <= min) return min;
    // Widened first because the distance may not fit in 32 bits, as from INT_MIN to INT_MAX.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The draw is below 2^32, so this scales it to 0 up to span - 1. For 10 to 15 the span is 5: a
    // draw of 2^31 gives 2 and so 12, and the largest draw gives 14. The maximum itself is never
    // returned.
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>((draw * span) >> 32));
  }

private:
  std::mt19937& rnd_;
};

}  // namespace

// Looks in the cache's own levels without asking whether the key names a main level;
// GetPlayableLevel adds that check.
std::shared_ptr<PlayerLevelItem> GameDataCache::GetMainLevel(std::string_view key) const {
  if (key.empty()) return nullptr;
  return GetLevelItem(key);
}

std::shared_ptr<PlayerLevelItem> GameDataCache::GetPlayableLevel(const Vessa::NullableString& key) const {
  if (Vessa::IsNullOrEmpty(key)) return nullptr;
  auto info = Model::ModelData::GetObject<Model::LevelBasicInfo>(key);
  if (!info || info->LevelType != Model::LevelTypes::Main) return nullptr;
  return GetMainLevel(*key);
}

// A level that is unknown, not of the main line or not yet held by the player counts as not
// cleared.
bool GameDataCache::IsLevelCleared(const Vessa::NullableString& key) const {
  auto item = GetPlayableLevel(key);
  return item && item->State == LevelPlayState::Cleared;
}

// The player must hold the given level itself, otherwise the answer is false before its series is
// looked at.
bool GameDataCache::FindIsSeriesCleared(const Vessa::NullableString& levelKey) const {
  auto item = GetMainLevel(Internal::Text(levelKey));
  if (!item) return false;
  auto info = item->GetLevelObject();
  if (!info) return false;
  auto series = info->GetSeriesObject();
  // A level outside a series gives true, whatever its own state is.
  if (!series) return true;
  // A level of the series that the player does not hold yet counts as not cleared. A series with
  // no levels gives true.
  return std::all_of(series->LevelCaches.begin(), series->LevelCaches.end(), [this](const auto& key) {
    auto level = GetMainLevel(Internal::Text(key));
    return level && level->State == LevelPlayState::Cleared;
  });
}

// Only the last level of the list decides; earlier ones are not looked at. An empty list, or a
// null in the last place, counts as cleared.
bool GameDataCache::IsMainLevelCleared() const {
  if (_mainLevelList.empty()) return true;
  const auto& last = _mainLevelList.back();
  return !last || last->State == LevelPlayState::Cleared;
}

std::shared_ptr<PlayerLevelItem> GameDataCache::GetMainLevelAt(std::int32_t index) const {
  return Vessa::Collections::ArrayHelper::GetListItemSafe(_mainLevelList, index);
}

std::shared_ptr<PlayerLevelItem> GameDataCache::GetLastMainLevel() const {
  return _mainLevelList.empty() ? nullptr : _mainLevelList.back();
}

std::shared_ptr<Model::PlayerStoryRewardItem> GameDataCache::GetStoryRewardChest(const Vessa::NullableString& key) const {
  if (!key) return nullptr;
  return GetStoryRewardItem(*key);
}

std::shared_ptr<Model::ChallengeChapterInfo> GameDataCache::GetCurrentChapter(const IConfigProvider* config) const {
  // Without a save or the rank table there is no rank to choose by.
  auto battle = Model::BattleConfig::Default();
  if (!config || !_data || !battle) return nullptr;
  // The player's rank gives a rank index, the index gives a chapter id, and the id is then looked
  // up in the model data.
  const Vessa::NullableString chapter = config->GetChapterId(battle->GetRankIndex(_data->BattleRank), true);
  return Model::ModelData::GetObject<Model::ChallengeChapterInfo>(chapter);
}

Vessa::NullableString GameDataCache::GetRandomChallengeLevelKey(const IConfigProvider* config) {
  auto chapter = GetCurrentChapter(config);
  if (!chapter) return std::nullopt;
  // Wraps the cache's generator by reference, so each call moves it on; this is why the method is
  // not const. Without a chapter it returns before drawing.
  CacheRandom random(_rnd);
  return chapter->GetRandomLevel(random);
}

// ---- changes ---------------------------------------------------------------

std::shared_ptr<PlayerLevelItem> GameDataCache::EnsurePlayableLevel(const Vessa::NullableString& key) {
  // The same conditions as in GetPlayableLevel, but a main level that the player lacks is added
  // instead of answered with null. For other keys the result is null, and callers have to expect
  // it.
  if (Vessa::IsNullOrEmpty(key)) return nullptr;
  auto info = Model::ModelData::GetObject<Model::LevelBasicInfo>(key);
  if (!info || info->LevelType != Model::LevelTypes::Main) return nullptr;
  return EnsureMainLevel(*key);
}

std::shared_ptr<PlayerLevelItem> GameDataCache::EnsureMainLevel(const std::string& key) {
  // A level already held comes back as it is, with its state and stars, so calling this twice does
  // not add it twice.
  if (auto item = GetLevelItem(key)) return item;
  auto item = std::make_shared<PlayerLevelItem>();
  item->Level = key;
  Fix_AddMainLine(item);
  return item;
}

void GameDataCache::AddLevel(const Vessa::NullableString& level, bool notify) {
  if (!RequireData("AddLevel")) return;
  // A level that is already held ends the call here, so a repeated push raises no second event.
  if (GetPlayableLevel(level)) return;
  EnsurePlayableLevel(level);
  if (!notify) return;
  auto push = std::make_shared<P::LevelAddNotify>();
  push->Key = level;
  OnLevelAdded(push);
}

void GameDataCache::AddLevel(const std::shared_ptr<P::LevelAddNotify>& push) {
  if (push) AddLevel(push->Key, true);
}

// Adds a missing level without raising the added event, unlike AddLevel with notify set.
std::shared_ptr<PlayerLevelItem> GameDataCache::GetOrAddLevel(const Vessa::NullableString& level) {
  return EnsurePlayableLevel(level);
}

namespace {

// The push carries the cache's own item and not a copy, so a listener that keeps it will see later
// changes.
std::shared_ptr<P::LevelStateNotify> StateOf(const std::shared_ptr<PlayerLevelItem>& item) {
  auto push = std::make_shared<P::LevelStateNotify>();
  push->Item = item;
  return push;
}

}  // namespace

void GameDataCache::UpdateLevelStateAsPlayed(const Vessa::NullableString& key) {
  if (!RequireData("UpdateLevelStateAsPlayed")) return;
  auto item = EnsurePlayableLevel(key);
  // Only a new level moves to played. A cleared one is never set back, and a second call raises no
  // event.
  if (!item || item->State != LevelPlayState::New) return;
  item->State = LevelPlayState::Played;
  OnLevelStateUpdated(StateOf(item));
}

// Results only ever improve. With 2 stars and 900 points stored, a run of 1 star and 1200 points
// keeps the 2 stars, raises the score to 1200 and sends one event. A run that improves nothing
// sends none, once the level is cleared.
void GameDataCache::UpdateLevelState(const Vessa::NullableString& key, std::int32_t star, std::int32_t highScore) {
  if (!RequireData("UpdateLevelState")) return;
  auto item = EnsurePlayableLevel(key);
  if (!item) return;
  bool changed = false;
  if (item->State != LevelPlayState::Cleared) {
    item->State = LevelPlayState::Cleared;
    changed = true;
  }
  if (item->Star < star) {
    item->Star = star;
    changed = true;
  }
  if (item->HighScore < highScore) {
    item->HighScore = highScore;
    changed = true;
  }
  if (changed) OnLevelStateUpdated(StateOf(item));
}

// The pushed item is not stored. Its values go through the rules above, so an older push cannot
// lower a score or undo a clear. States other than played and cleared are ignored.
void GameDataCache::UpdateLevelState(const std::shared_ptr<P::LevelStateNotify>& push) {
  if (!push || !push->Item) return;
  const auto& item = *push->Item;
  if (item.State == LevelPlayState::Played)
    UpdateLevelStateAsPlayed(item.Level);
  else if (item.State == LevelPlayState::Cleared)
    UpdateLevelState(item.Level, item.Star, item.HighScore);
}

void GameDataCache::UpdateLevelAdsAdditionalReward(const Vessa::NullableString& key) {
  if (!RequireData("UpdateLevelAdsAdditionalReward")) return;
  auto item = EnsurePlayableLevel(key);
  // The flag is only ever switched on, so a repeated call stays silent. The level's state, stars
  // and score are not touched.
  if (!item || item->AdsAdditionalReward) return;
  item->AdsAdditionalReward = true;
  OnLevelStateUpdated(StateOf(item));
}

// The end time comes before the start time in this list. Both have the same type, so swapped
// arguments would compile without a word.
void GameDataCache::UpdatePlayingState(const Vessa::NullableString& currentLevel, bool isLevelStarted,
                                       bool isBattleStarted, Vessa::DateTime playingEndTime, Vessa::DateTime startTime) {
  auto push = std::make_shared<P::LevelPlayingStateNotify>();
  push->CurrentLevel = currentLevel;
  push->StartTime = startTime;
  push->IsLevelStarted = isLevelStarted;
  push->IsBattleStarted = isBattleStarted;
  push->PlayingEndTime = playingEndTime;
  UpdatePlayingState(push);
}

// All five fields are replaced before the event, including by null or false, so a push must carry
// the whole state and not just what changed.
void GameDataCache::UpdatePlayingState(const std::shared_ptr<P::LevelPlayingStateNotify>& push) {
  if (!RequireData("UpdatePlayingState") || !push) return;
  Model::GameData& d = *_data;
  d.CurrentLevel = push->CurrentLevel;
  d.IsLevelStarted = push->IsLevelStarted;
  d.IsBattleStarted = push->IsBattleStarted;
  d.LevelStartTime = push->StartTime;
  d.PlayingEndTime = push->PlayingEndTime;
  OnLevelPlayingStateUpdated(push);
}

void GameDataCache::AddStoryRewardChest(const Vessa::NullableString& key) {
  // A chest already held is left alone; going on would set a claimed one back to unclaimed. The
  // key is checked before it is dereferenced for the lookup.
  if (!RequireData("AddStoryRewardChest") || Vessa::IsNullOrEmpty(key) || _storyRewards.contains(*key)) return;
  UpdateStoryRewardChest(key, false);
}

void GameDataCache::UpdateStoryRewardChest(const Vessa::NullableString& key, bool isClaimed) {
  if (!RequireData("UpdateStoryRewardChest") || Vessa::IsNullOrEmpty(key)) return;
  // Indexing inserts a null entry for a new key, and the reference lets the lines below fill that
  // entry in place. An empty key must therefore have returned before this.
  auto& item = _storyRewards[*key];
  if (!item) {
    item = std::make_shared<Model::PlayerStoryRewardItem>();
    item->Reward = key;
  }
  item->IsClaimed = isClaimed;
  auto push = std::make_shared<P::StoryRewardUpdateNotify>();
  push->RewardKey = key;
  push->IsClaimed = isClaimed;
  // Sent on every call, even when the claimed flag already had this value, unlike the level
  // updates.
  OnStoryRewardUpdated(push);
}

void GameDataCache::UpdateStoryRewardChest(const std::shared_ptr<P::StoryRewardUpdateNotify>& push) {
  if (push) UpdateStoryRewardChest(push->RewardKey, push->IsClaimed);
}

}  // namespace Vavovi::Storage
