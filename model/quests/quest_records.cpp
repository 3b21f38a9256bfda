/*
 * Resolves quest configuration by key and applies the rules that turn a player's stored counts
 * into fractions, completion, time-out and quest type. Creating a state looks up the
 * configuration, repairs the progress list to match the condition items, then sets the start and
 * end times; the static condition check relies on such a repair having run. A player's state holds
 * the quest's key and not its record, so its answers follow the data loaded at the time of the
 * call. Two process-wide pools, refilled together in one pass over the quests, list the daily and
 * weekly offers of each site.
 */
#include "model/quests/quest_records.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/data/data_storage.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/unique_multi_dictionary.h"
#include "model/config/client_text_info.h"
#include "model/config/effect_config.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/quests/quest_bases.h"
#include "model/quests/site_records.h"

namespace Vavovi::QuestModel {

VESSA_DEFINE_TYPE(QuestConditionItem, "Vavovi.QuestModel.QuestConditionItem", nullptr)
VESSA_DEFINE_TYPE(QuestInfo, "Vavovi.QuestModel.QuestInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerQuestProgress, "Vavovi.QuestModel.PlayerQuestProgress", nullptr)
VESSA_DEFINE_TYPE(PlayerQuest, "Vavovi.QuestModel.PlayerQuest", nullptr)
VESSA_DEFINE_TYPE(PlayerClaimedQuest, "Vavovi.QuestModel.PlayerClaimedQuest", nullptr)

namespace {

using Model::ModelData;
using Pool = Vessa::Collections::UniqueMultiDictionary<std::string, std::string>;

// Site key -> data ids of the site's offer quests. Process-wide, filled only
// by CreateCache, during a data load on the main thread.
Pool& DailyPool() {
  static Pool pool;
  return pool;
}
Pool& WeeklyPool() {
  static Pool pool;
  return pool;
}

Vessa::Collections::Enumerable<std::string> PoolView(const Pool& pool, const Vessa::NullableString& siteKey) {
  if (!siteKey) {
    // The generator's body runs when the sequence is walked, which is what postpones the error; a
    // throw placed here directly would already fail a caller that merely asks for the view.
    return Vessa::Collections::Enumerable<std::string>::Generate([]() -> std::function<const std::string*()> {
      throw Vessa::ArgumentNullException("key");
    });
  }
  return pool[*siteKey];
}

// The fraction of one entry; `limit` keeps it within 0 and 1.
float Fraction(const PlayerQuestProgress& entry, const QuestConditionItem& item, bool limit) {
  // The flag outranks the count: a completed entry is 1 even at 0 of 5 or with a target below 1.
  if (entry.Completed) return 1.0f;
  // Keeps the division below away from a zero or negative target.
  if (item.ValueMax < 1) return 0.0f;
  // Both sides are converted first, since integer division would drop the fraction: 2 of 4 gives
  // 0.5, 7 of 5 gives 1.4.
  const float f = static_cast<float>(entry.Progress) / static_cast<float>(item.ValueMax);
  if (!limit) return f;
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

}  // namespace

// ---- QuestConditionItem ----

std::shared_ptr<Model::ClientTextInfo> QuestConditionItem::GetTitleObject() const {
  return ModelData::GetObject<Model::ClientTextInfo>(Title);
}

// ---- QuestInfo ----

std::string QuestInfo::GetQuestName() const {
  const auto text = GetTextObject();
  if (!text) return {};
  // A text record may lack its Text; a step of 2 then gives the name "(2)".
  const std::string name = text->Text.value_or("");
  if (QuestStep >= 1) return name + "(" + std::to_string(QuestStep) + ")";
  return name;
}

std::string QuestInfo::GetQuestDescription() const {
  const auto text = GetTextObject();
  return text ? text->Description.value_or("") : std::string();
}

std::shared_ptr<Model::ClientTextInfo> QuestInfo::GetTextObject() const {
  return ModelData::GetObject<Model::ClientTextInfo>(Text);
}
std::shared_ptr<Model::DialogHolderInfo> QuestInfo::GetSiteIntroDialogObject() const {
  return ModelData::GetObject<Model::DialogHolderInfo>(SiteIntroDialog);
}
std::shared_ptr<Model::DialogHolderInfo> QuestInfo::GetIntroDialogObject() const {
  return ModelData::GetObject<Model::DialogHolderInfo>(IntroDialog);
}
std::shared_ptr<Model::DialogHolderInfo> QuestInfo::GetOutroDialogObject() const {
  return ModelData::GetObject<Model::DialogHolderInfo>(OutroDialog);
}
std::shared_ptr<SiteInfo> QuestInfo::GetOwnerSiteObject() const { return ModelData::GetObject<SiteInfo>(OwnerSite); }
std::shared_ptr<Model::SideLevelInfo> QuestInfo::GetBindingSideLevelObject() const {
  return ModelData::GetObject<Model::SideLevelInfo>(BindingSideLevel);
}

// Only gathers the records; filtering and filling are left to the overload that takes a list. The
// order of this walk becomes the order of ids in the pools.
void QuestInfo::CreateCache() {
  std::vector<PoolEntry> quests;
  for (const auto& quest : Vessa::DataStorage::GetObjects<QuestInfo>()) {
    if (!quest) continue;
    quests.push_back({Vessa::DataStorage::GetDataId(Vessa::Boxed(quest)), quest});
  }
  CreateCache(quests);
}

void QuestInfo::CreateCache(const std::vector<PoolEntry>& quests) {
  // Without clearing first, offers that are gone from the data would stay listed after a reload.
  DailyPool().Clear();
  WeeklyPool().Clear();
  for (const PoolEntry& entry : quests) {
    if (!entry.Quest || Vessa::IsNullOrEmpty(entry.Quest->OwnerSite)) continue;
    // A record stored without a data id has nothing to name it by.
    if (!entry.DataId) continue;
    // An id that a site already holds is neither doubled nor moved: adding d1, d5, d1 leaves d1,
    // d5. Quests of other types enter neither pool.
    if (entry.Quest->Type == QuestTypes::WeeklyOffer) WeeklyPool().Add(*entry.Quest->OwnerSite, *entry.DataId);
    else if (entry.Quest->Type == QuestTypes::DailyOffer) DailyPool().Add(*entry.Quest->OwnerSite, *entry.DataId);
  }
}

Vessa::Collections::Enumerable<std::string> QuestInfo::GetDailyOfferQuests(const Vessa::NullableString& siteKey) {
  return PoolView(DailyPool(), siteKey);
}
Vessa::Collections::Enumerable<std::string> QuestInfo::GetWeeklyOfferQuests(const Vessa::NullableString& siteKey) {
  return PoolView(WeeklyPool(), siteKey);
}

// ---- PlayerQuestProgress ----

float PlayerQuestProgress::GetProgress(const QuestConditionItem* item) const {
  if (item == nullptr) return 0.0f;
  // Limited, unlike the quest's own GetProgress: an open 7 of 5 answers 1 here and 1.4 there.
  return Fraction(*this, *item, true);
}

// ---- PlayerQuest ----

std::shared_ptr<PlayerQuest> PlayerQuest::Create(const Vessa::NullableString& questKey) {
  const auto info = ModelData::GetObject<QuestInfo>(questKey);
  // Checked before the state is built, because EnsureProgressValid silently does nothing without a
  // record and would leave a quest with no entries.
  if (!info) throw Vessa::NullReferenceException("Side quest not found : " + questKey.value_or(""));
  auto quest = std::make_shared<PlayerQuest>();
  quest->Quest = questKey;
  // Needs the key set just before, since the repair finds the configuration through it. Items with
  // a target of 0 or less come out completed.
  quest->EnsureProgressValid();
  quest->StartTime = Vessa::Environment::CurrentDevice().UtcNow();
  quest->IsNew = true;
  if (info->TimeLimitDays > 0) {
    // The span is taken to the nearest millisecond, halves away from zero.
    const double ms = std::round(static_cast<double>(info->TimeLimitDays) * 86'400'000.0);
    // Beyond the range of DateTime (an infinite limit included): no cast of
    // a value that does not fit.
    if (!(ms <= static_cast<double>(Vessa::DateTime::MaxTicks / Vessa::TimeSpan::TicksPerMillisecond)))
      throw Vessa::ArgumentOutOfRangeException("value");
    // The value is whole and in range by now, so 0.5 days arrives as exactly 43,200,000 ms.
    quest->EndTime = quest->StartTime.AddMilliseconds(static_cast<std::int64_t>(ms));
  }
  return quest;
}

std::shared_ptr<QuestInfo> PlayerQuest::GetQuestObject() const { return ModelData::GetObject<QuestInfo>(Quest); }

void PlayerQuest::EnsureProgressValid() {
  const auto info = GetQuestObject();
  if (!info) return;
  // Entries pair with items by index alone. The list therefore grows only at its end, and changing
  // the order of a quest's items would hand saved counts to other items.
  const auto& items = info->Items;
  while (Progress.size() < items.size()) Progress.push_back(std::make_shared<PlayerQuestProgress>());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Without an item there is no target to repair against, so the entry stays as it is.
    if (!items[i]) continue;
    auto& entry = Progress[i];
    if (!entry) entry = std::make_shared<PlayerQuestProgress>();
    const std::int32_t max = items[i]->ValueMax;
    // For a completed entry the flag wins over a low count: 1 of 5 becomes 5 of 5.
    if (entry->Completed && entry->Progress < max) entry->Progress = max;
    // Must come before the completion test: with a target of -2, a count of -4 becomes 0 and
    // completes, whereas tested first it would stay open.
    if (entry->Progress < 0) entry->Progress = 0;
    if (entry->Progress >= max) entry->Completed = true;
  }
}

// An item's conditions are alternatives: the first that holds completes it and the rest are not
// asked. An item with none that holds keeps its entry unchanged; nothing is reset here.
void PlayerQuest::CheckStaticCondition(Model::GameDataCache* cache) {
  const auto info = GetQuestObject();
  if (!info) return;
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    // The list must have been repaired: a short list or an absent item is
    // the caller's fault, reported as the errors the callers expect.
    const auto& item = info->Items[i];
    if (!item) throw Vessa::NullReferenceException();
    if (i >= Progress.size()) throw Vessa::ArgumentOutOfRangeException("index");
    for (const auto& condition : item->ServerConditions) {
      if (!condition) throw Vessa::NullReferenceException();
      if (!condition->CheckIsComplated(cache)) continue;
      if (!Progress[i]) throw Vessa::NullReferenceException();
      // The count becomes 1 whatever the target is; for a larger target, a later
      // EnsureProgressValid raises it to ValueMax because the entry is completed.
      Progress[i]->Progress = 1;
      Progress[i]->Completed = true;
      break;
    }
  }
}

bool PlayerQuest::GetIsOutOfTime(Vessa::DateTime now) const {
  const auto info = GetQuestObject();
  if (!info) return true;
  // A limit of 0, below 0 or not a number means no limit, and EndTime is then not consulted.
  if (!(info->TimeLimitDays > 0)) return false;
  return now.Ticks() > EndTime.Ticks();
}

bool PlayerQuest::GetIsOffer() const {
  const auto info = GetQuestObject();
  return info && info->IsOffer();
}

float PlayerQuest::GetProgress(std::int32_t index) const {
  const auto info = GetQuestObject();
  if (!info || index < 0) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  // A gap on either side, in the items or in the entries, reads as no progress instead of an
  // error.
  if (i >= info->Items.size() || i >= Progress.size()) return 0.0f;
  if (!info->Items[i] || !Progress[i]) return 0.0f;
  return Fraction(*Progress[i], *info->Items[i], false);
}

float PlayerQuest::GetTotalProgress() const {
  const auto info = GetQuestObject();
  if (!info || info->Items.empty()) return 0.0f;
  double sum = 0;
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    // A skipped item still counts in the divisor and so weighs as 0: fractions of 1 and 0.5 beside
    // a missing entry average 0.5.
    if (!info->Items[i] || i >= Progress.size() || !Progress[i]) continue;
    sum += Fraction(*Progress[i], *info->Items[i], false);
  }
  return static_cast<float>(sum / static_cast<double>(info->Items.size()));
}

// Reads the flags and not the counts, so an open entry at 5 of 1 keeps the quest open until a
// repair completes it. A quest without items is completed from the start.
bool PlayerQuest::GetIsCompleted() const {
  const auto info = GetQuestObject();
  if (!info) return false;
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    if (!info->Items[i] || i >= Progress.size() || !Progress[i] || !Progress[i]->Completed) return false;
  }
  return true;
}

// Sets flags only; a count below its target stays there until EnsureProgressValid raises it.
void PlayerQuest::DebugForceComplete() {
  const auto info = GetQuestObject();
  if (!info) return;
  for (std::size_t i = 0; i < info->Items.size() && i < Progress.size(); ++i)
    if (Progress[i]) Progress[i]->Completed = true;
}

QuestTypes PlayerQuest::GetQuestType() const {
  const auto info = GetQuestObject();
  return info ? info->Type : QuestTypes::None;
}

// ---- PlayerClaimedQuest ----

std::shared_ptr<QuestInfo> PlayerClaimedQuest::GetQuestObject() const {
  return ModelData::GetObject<QuestInfo>(Quest);
}

}  // namespace Vavovi::QuestModel
