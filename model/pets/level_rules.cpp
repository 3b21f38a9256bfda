// The rules of the level records: the series and chapter caches, a level's
// place in its series, the challenge picks, progress of a condition and the
// per-game counters.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/foundation/format.h"
#include "framework/foundation/numeric.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/level_stats.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/stored_ids.h"

namespace Vavovi::Model {

namespace {

// Copies the non-null stored records of T as shared pointers, so the rebuilds below write to the
// stored objects themselves. No ids are needed for series and chapters; the levels bring theirs
// through StoredRows.
template <class T>
std::vector<std::shared_ptr<T>> StoredRecords() {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& record : Vessa::DataStorage::GetObjects<T>())
    if (record) out.push_back(record);
  return out;
}


}  // namespace

void LevelSeries::CreateCache() { CreateCache(StoredRecords<LevelSeries>(), StoredRows<LevelBasicInfo>()); }

void LevelSeries::CreateCache(const std::vector<std::shared_ptr<LevelSeries>>& series,
                              const std::vector<std::pair<std::string, std::shared_ptr<LevelBasicInfo>>>& levels) {
  // Clearing covers each given series before anything is added, so one that has lost its levels
  // ends up empty and a second run lists no id twice.
  for (const auto& s : series)
    if (s) s->LevelCaches.clear();
  for (const auto& [id, level] : levels) {
    if (!level) continue;
    // The target comes from the level's own reference, not from the series argument. The argument
    // must therefore hold each series a level can reach: one left out keeps its old ids and gains
    // more.
    if (const auto s = level->GetSeriesObject()) s->LevelCaches.emplace_back(id);
  }
}

std::int32_t LevelBasicInfo::GetIndexInSeries() const { return GetIndexInSeries(StoredDataId(*this)); }

// Zero-based position by linear search in the list that CreateCache built, so that must have run
// first. With A holding L1 and L3, L3 gives 1; a missing series, an empty id or an unlisted id
// gives -1.
std::int32_t LevelBasicInfo::GetIndexInSeries(const Vessa::NullableString& dataId) const {
  const auto series = GetSeriesObject();
  if (!series || Vessa::IsNullOrEmpty(dataId)) return -1;
  const auto& list = series->LevelCaches;
  const auto it = std::find(list.begin(), list.end(), dataId);
  if (it == list.end()) return -1;
  return static_cast<std::int32_t>(std::min<std::ptrdiff_t>(it - list.begin(), INT32_MAX));
}

void ChallengeChapterInfo::CreateCache() {
  CreateCache(StoredRecords<ChallengeChapterInfo>(), StoredRows<LevelChallengeInfo>());
}

void ChallengeChapterInfo::CreateCache(
    const std::vector<std::shared_ptr<ChallengeChapterInfo>>& chapters,
    const std::vector<std::pair<std::string, std::shared_ptr<LevelChallengeInfo>>>& levels) {
  // The list and the set are emptied together, or a key left in the set would still count as
  // matchable. Keys added through AddMatchableLevels go too and must be added again after a
  // rebuild.
  for (const auto& c : chapters) {
    if (!c) continue;
    c->LevelCaches.clear();
    c->MatchableLevelCaches.clear();
    c->MatchableLevelCachesHash.clear();
  }
  for (const auto& [id, level] : levels) {
    if (!level) continue;
    const auto chapter = level->GetChapterObject();
    if (!chapter) continue;
    chapter->LevelCaches.emplace_back(id);
    // Written without AddMatchableLevel's duplicate check, so the given ids must be distinct.
    chapter->MatchableLevelCaches.emplace_back(id);
    chapter->MatchableLevelCachesHash.insert(id);
  }
}

// The set answers whether a key is present and the list keeps the order, so the two must change
// together.
void ChallengeChapterInfo::AddMatchableLevel(const Vessa::NullableString& key) {
  if (Vessa::IsNullOrEmpty(key) || MatchableLevelCachesHash.contains(*key)) return;
  MatchableLevelCachesHash.insert(*key);
  MatchableLevelCaches.push_back(key);
}

void ChallengeChapterInfo::AddMatchableLevels(const std::vector<Vessa::NullableString>& keys) {
  for (const auto& key : keys) AddMatchableLevel(key);
}

Vessa::NullableString ChallengeChapterInfo::GetRandomLevel(IModelRandom& random) const {
  // Leaving here also keeps the clamp below valid: with a count of 0 its upper bound would be -1,
  // under its lower bound.
  if (MatchableLevelCaches.empty()) return std::nullopt;
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(MatchableLevelCaches.size(), INT32_MAX));
  const std::int32_t pick = std::clamp(random.Next(count), 0, count - 1);
  return MatchableLevelCaches[static_cast<std::size_t>(pick)];
}

bool ChallengeChapterInfo::ContainsMatchableLevel(const Vessa::NullableString& key) const {
  return !Vessa::IsNullOrEmpty(key) && MatchableLevelCachesHash.contains(*key);
}

bool LevelChallengeInfo::ContainsLevelChallengeInfo(const Vessa::NullableString& level) {
  return ModelData::GetObject<LevelChallengeInfo>(level) != nullptr;
}

// Draws from half to one and a half times the chapter's InitialScore, upper bound excluded.
// Without a chapter that is 5000 to 14999; a score of 3 gives the bounds 1 and 4, so 1 to 3.
std::int32_t LevelChallengeInfo::GetInitialScore(IModelRandom& random) const {
  const auto chapter = GetChapterObject();
  const float base = chapter ? static_cast<float>(chapter->InitialScore) : 10000.0f;
  const float lo = base * 0.5f;
  const float hi = base * 1.5f;
  return random.Next(Vessa::TruncateToInt32(lo), Vessa::TruncateToInt32(hi));
}

float LevelCondition::GetRate(std::int32_t required, std::int32_t current) {
  const std::int32_t need = std::max(required, 1);
  const std::int32_t have = std::clamp(current, 0, need);
  return static_cast<float>(have) / static_cast<float>(need);
}

std::string LevelCondition::GetTextDescription(const std::string& valueRequired) const {
  const Vessa::FormatArg args[] = {valueRequired};
  return PetConfigReaders::GetTypeDescriptionFormat(GetType(), args);
}

std::string LevelCondition::GetTextBrief() const { return PetConfigReaders::GetTypeBrief(GetType()); }

// Ignores the required value: the format gets the text of System as its first and only argument.
std::string LvCondition_SystemOpen::GetTextDescription(const std::string&) const {
  const std::string system = PetConfigReaders::GetEnumValueText(Vessa::Boxed(System));
  const Vessa::FormatArg args[] = {system};
  return PetConfigReaders::GetTypeDescriptionFormat(GetType(), args);
}

std::string LvCondition_PetObtain::GetTextDescription(const std::string& valueRequired) const {
  const std::string name = PetInfo::GetPetName(Pet);
  const Vessa::FormatArg args[] = {valueRequired, name};
  return PetConfigReaders::GetTypeDescriptionFormat(GetType(), args);
}

std::string LvCondition_PetLevelReach::GetTextDescription(const std::string& valueRequired) const {
  const std::string name = PetInfo::GetPetName(Pet);
  // The description text relies on this order: required value, pet name, level.
  const Vessa::FormatArg args[] = {valueRequired, name, Level};
  return PetConfigReaders::GetTypeDescriptionFormat(GetType(), args);
}

void LevelStats::Clear() {
  // Saved first because the assignment resets it too. Assigning a whole new object means that a
  // counter added later is reset without a change here.
  const std::int32_t floor = Floor;
  *this = LevelStats();
  Floor = floor;
}

bool PlayerLevelItem::IsInTutorial() const {
  // Looked up as a MainLevelInfo, so the key of a challenge level finds nothing and counts as no
  // tutorial.
  const auto level = ModelData::GetObject<MainLevelInfo>(Level);
  return level && !Vessa::IsNullOrEmpty(level->Tutorial);
}

}  // namespace Vavovi::Model
