#pragma once
// What the domain updaters' tests share: a case table row, a recorder of
// every change event of the cache, and the fixture that applies one row to
// a client cache over the fake configuration of the cache tests.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/client_game_data_cache.h"

namespace Vavovi::Protocol::Testing {

using Cache = Storage::ClientGameDataCache;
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

class UpdaterFixture;
struct UpdaterCase;
// gtest names a failing row by its name instead of its bytes.
void PrintTo(const UpdaterCase& c, std::ostream* os);

// One updater applied to a logged-in cache. `apply` sends the record through
// the updater's Apply and answers it; `events` are the cache's change events
// it raises, in order.
struct UpdaterCase {
  std::string name{};
  std::function<void(UpdaterFixture&)> arrange{};   // configuration and save, before the login
  std::function<void(UpdaterFixture&)> loggedIn{};  // cache state after the login, before the record
  std::function<RecordPtr(Cache&)> apply{};
  std::vector<std::string> events{};
  std::function<void(UpdaterFixture&, const RecordPtr&)> check{};
  // The first event carries the received record itself.
  bool raisesReceived = false;
  // False for the updaters whose change lives beside the save (or nowhere).
  bool reachesSave = true;
};

class UpdaterFixture : public Storage::Testing::CacheTest {
public:
  using CacheTest::AddPet;
  using CacheTest::AddQuest;
  using CacheTest::Pet;
  using CacheTest::Quest;
  using CacheTest::Warnings;

  void SetUp() override {
    CacheTest::SetUp();
    save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
  }

  Model::Testing::FakeModelData& Data() { return data; }
  std::vector<std::string> DebugLines() const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Debug)) out.push_back(e.Message.Get<std::string>());
    return out;
  }
  Cache cache;
  std::shared_ptr<Model::GameData> save;
};

class UpdaterCases : public UpdaterFixture, public ::testing::WithParamInterface<UpdaterCase> {};
// A row's apply step: a new record of the updater's type, filled, sent
// through its Apply.
template <class Updater, class Fill>
std::function<RecordPtr(Cache&)> Sends(Fill fill) {
  return [fill](Cache& cache) -> RecordPtr {
    auto record = std::make_shared<typename Updater::Record>();
    fill(*record);
    Updater::Apply(cache, record);
    return record;
  };
}

// The record a row sent, as its type.
template <class T>
std::shared_ptr<T> Sent(const RecordPtr& sent) {
  return std::static_pointer_cast<T>(sent);
}

class UpdatersBeforeLogin : public UpdaterFixture, public ::testing::WithParamInterface<UpdaterCase> {};

// The rows whose updater writes into the save.
std::vector<UpdaterCase> ReachingTheSave(const std::vector<UpdaterCase>& cases);
std::string CaseName(const ::testing::TestParamInfo<UpdaterCase>& info);

}  // namespace Vavovi::Protocol::Testing

// Runs a domain's table logged in, and its rows that reach the save before
// any login.
#define DUDOD_UPDATER_CASES(Domain, Cases)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Domain, UpdaterCases, ::testing::ValuesIn(Cases()), CaseName);                    \
  INSTANTIATE_TEST_SUITE_P(Domain, UpdatersBeforeLogin, ::testing::ValuesIn(ReachingTheSave(Cases())), CaseName)
