#pragma once
// The recorder of the cache's change events that the domain updaters' tests
// read. Apart from their fixture, so that the file defining it, which
// listens to every event of the cache, reads the cache's header and not
// GoogleTest and the test supports besides: together the two passed 2 GiB
// of compiler memory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "model/cache/cache_push_records.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Protocol::Testing {

using RecordPtr = std::shared_ptr<Vessa::RootObject>;

// The change events one update raised, in order, with their records.
class CacheEventLog {
public:
  explicit CacheEventLog(Storage::GameDataCache& cache);
  ~CacheEventLog();
  CacheEventLog(const CacheEventLog&) = delete;
  CacheEventLog& operator=(const CacheEventLog&) = delete;

  std::vector<std::string> names;
  std::vector<RecordPtr> records;

private:
  template <class E, class T>
  void Listen(E& event, const char* name);
  void Note(const char* name, RecordPtr record) {
    names.emplace_back(name);
    records.push_back(std::move(record));
  }

  std::vector<std::shared_ptr<Vessa::IDisposable>> handles_;
};

}  // namespace Vavovi::Protocol::Testing
