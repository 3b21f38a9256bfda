/*
 * Groups daily task slots by the event key of their task's condition and advances them when that
 * event occurs. Filing and removal derive the key from the slot itself, while an event supplies
 * its key directly. A counted slot is then reported to the cache by its position in the save's
 * list.
 */
#include "model/cache/daily_task_collection.h"

#include <algorithm>

#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage {

// Folds every reason a slot cannot be filed, an empty key included, into null, so callers need one
// test.
const char* DailyTaskCollection::EventKeyOf(const std::shared_ptr<Model::DailyTaskSlotItem>& item) {
  if (!item) return nullptr;
  auto info = item->GetDailyTaskObject();
  if (!info || !info->Type) return nullptr;
  const char* key = info->Type->EventKey();
  return key && *key ? key : nullptr;
}

void DailyTaskCollection::AddDailyTask(const std::shared_ptr<Model::DailyTaskSlotItem>& item) {
  const char* key = EventKeyOf(item);
  if (!key) return;
  auto it = std::find_if(_task.begin(), _task.end(), [&](const Entry& e) { return e.Key == key; });
  if (it == _task.end()) {
    _task.push_back({key, {item}});
    return;
  }
  if (std::find(it->Items.begin(), it->Items.end(), item) == it->Items.end()) it->Items.push_back(item);
}

void DailyTaskCollection::RemoveDailyTask(const std::shared_ptr<Model::DailyTaskSlotItem>& item) {
  // The key is read afresh, so take a slot out before its task changes, or its old entry is
  // missed.
  const char* key = EventKeyOf(item);
  if (!key) return;
  auto it = std::find_if(_task.begin(), _task.end(), [&](const Entry& e) { return e.Key == key; });
  if (it == _task.end()) return;
  std::erase(it->Items, item);
  if (it->Items.empty()) _task.erase(it);
}

std::vector<std::shared_ptr<Model::DailyTaskSlotItem>> DailyTaskCollection::GetTasks(std::string_view eventKey) const {
  for (const Entry& e : _task)
    if (e.Key == eventKey) return e.Items;
  return {};
}

void DailyTaskCollection::HandleEvent(GameDataCache& cache, std::string_view key) {
  if (key.empty()) return;
  // A copy: UpdateDailyTask files the slot again while this walks the set.
  for (const auto& item : GetTasks(key)) {
    auto task = item->GetDailyTaskObject();
    // With a maximum of 3, a value of 2 rises to 3 and later events skip the slot.
    if (!task || item->Value >= task->MaxValue) continue;
    item->Value += 1;
    const auto& data = cache.Data();
    // Without a save the count has still risen; there is just no list position to announce.
    if (!data) continue;
    const auto& slots = data->DailyTaskSlots;
    const auto it = std::find(slots.begin(), slots.end(), item);
    if (it != slots.end()) cache.UpdateDailyTask(static_cast<std::int32_t>(it - slots.begin()), item);
  }
}

}  // namespace Vavovi::Storage
