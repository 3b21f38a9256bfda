#pragma once
// The player's daily task slots filed by the event key of their task's
// condition, so that a game event finds the slots it advances without
// scanning the save. Slots are compared by identity, not by content.
//
// Threads: main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/player/daily_tasks.h"

namespace Vavovi::Storage {

class GameDataCache;

class DailyTaskCollection {
public:
  // Files the slot under its condition's event key. Nothing for a null slot,
  // a task missing from the configuration, a task without condition or a
  // condition without event key; a slot already filed stays once.
  void AddDailyTask(const std::shared_ptr<Model::DailyTaskSlotItem>& item);
  // The same tests; drops the key once its last slot goes.
  void RemoveDailyTask(const std::shared_ptr<Model::DailyTaskSlotItem>& item);
  // The slots filed under the key, in filing order.
  std::vector<std::shared_ptr<Model::DailyTaskSlotItem>> GetTasks(std::string_view eventKey) const;
  void Clear() { _task.clear(); }
  // One occurrence of the game event `key`: each slot filed under it whose
  // task is below its maximum counts up by 1, and a slot still in the
  // cache's DailyTaskSlots is announced through UpdateDailyTask. Nothing for
  // an empty or unknown key.
  void HandleEvent(GameDataCache& cache, std::string_view key);
  std::size_t KeyCount() const { return _task.size(); }

private:
  static const char* EventKeyOf(const std::shared_ptr<Model::DailyTaskSlotItem>& item);

  // Few keys (one per condition kind): a flat list keeps filing order.
  struct Entry {
    std::string Key;
    std::vector<std::shared_ptr<Model::DailyTaskSlotItem>> Items;
  };
  std::vector<Entry> _task;
};

}  // namespace Vavovi::Storage
