// The recorder of the cache's change events: one listener on every event.
#include "protocol/core/cache_event_log_test.h"

#include <memory>

#include "model/cache/cache_events.h"

namespace Vavovi::Protocol::Testing {

template <class E, class T>
void CacheEventLog::Listen(E& event, const char* name) {
  handles_.push_back(event.AddListener([this, name](const std::shared_ptr<T>& record) { Note(name, record); }));
}

CacheEventLog::CacheEventLog(Storage::GameDataCache& cache) {
#define DUDOD_LOG_CACHE_EVENT(Raiser, Field, Type) Listen<decltype(cache.Field), Type>(cache.Field, #Field);
  DUDOD_CACHE_EVENTS(DUDOD_LOG_CACHE_EVENT)
#undef DUDOD_LOG_CACHE_EVENT
  Listen<decltype(cache.SiteAdded), QuestModel::PlayerSiteItem>(cache.SiteAdded, "SiteAdded");
  Listen<decltype(cache.SiteRemoved), QuestModel::PlayerSiteItem>(cache.SiteRemoved, "SiteRemoved");
  handles_.push_back(cache.QuestAdded.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool /*isInit*/) { Note("QuestAdded", quest); }));
  handles_.push_back(cache.QuestRemoved.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestRemoved", quest); }));
  handles_.push_back(cache.QuestCompleted.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestCompleted", quest); }));
  handles_.push_back(cache.QuestProgress.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestProgress", quest); }));
}

CacheEventLog::~CacheEventLog() {
  for (const auto& handle : handles_) handle->Dispose();
}

}  // namespace Vavovi::Protocol::Testing
