#pragma once
// What the domain updaters' tests share: a case table row, a recorder of
// every change event of the cache, and the fixture that applies one row to
// a client cache over the fake configuration of the cache tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "framework/net/network_client.h"
#include "framework/net/network_client_test_support.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/cache_event_log_test.h"
#include "protocol/core/protocol_updater.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol::Testing {

using Cache = Storage::ClientGameDataCache;

class UpdaterFixture;
struct UpdaterCase;
// gtest names a failing row by its name instead of its bytes.
void PrintTo(const UpdaterCase& c, std::ostream* os);

// One updater applied to a logged-in cache. `apply` hands a record to the
// updater as the client does and answers it; `events` are the cache's
// change events it raises, in order.
struct UpdaterCase {
  std::string name{};
  std::function<void(UpdaterFixture&)> arrange{};   // configuration and save, before the login
  std::function<void(UpdaterFixture&)> loggedIn{};  // cache state after the login, before the record
  std::function<RecordPtr(UpdaterFixture&)> apply{};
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
    client = std::make_unique<Vessa::Networking::Testing::LoopbackTransport>();
    save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
  }

  // Runs the updater on a packet of the body, as the client's dispatch does
  // for a push.
  void Deliver(Vessa::Networking::NetworkUpdater<>& updater, RecordPtr body) {
    Vessa::Networking::NetworkClient::NetworkInfo info(updater.GetName(), Vessa::Boxed::FromObject(std::move(body)),
                                                       Vessa::Networking::NetworkDeliveryMethods::Unreliable, 0);
    updater.ExecuteUpdater(*client, Vessa::Boxed(), info);
  }

  Model::Testing::FakeModelData& Data() { return data; }
  std::vector<std::string> DebugLines() const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Debug)) out.push_back(e.Message.Get<std::string>());
    return out;
  }

  // The process-wide cache the updaters write to, fresh for each test.
  VavoviClientGlobal::TestScope scope;
  Cache& cache = *VavoviClientGlobal::DataCache();
  std::unique_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Model::GameData> save;
};

class DomainUpdaters : public UpdaterFixture {};
class UpdaterCases : public UpdaterFixture, public ::testing::WithParamInterface<UpdaterCase> {};
class UpdatersBeforeLogin : public UpdaterFixture, public ::testing::WithParamInterface<UpdaterCase> {};

// The record type of an updater with an effect (declaration only: read by
// decltype).
template <class T>
T* RecordOf(ProtocolUpdater<T>*);

// A row's apply step: a new record of the updater's type, filled, handed to
// a new updater.
template <class Updater, class Fill>
std::function<RecordPtr(UpdaterFixture&)> Sends(Fill fill) {
  return [fill](UpdaterFixture& t) -> RecordPtr {
    using Record = std::remove_pointer_t<decltype(RecordOf(static_cast<Updater*>(nullptr)))>;
    auto record = std::make_shared<Record>();
    fill(*record);
    Updater updater;
    t.Deliver(updater, record);
    return record;
  };
}

// The record a row sent, as its type.
template <class T>
std::shared_ptr<T> Sent(const RecordPtr& sent) {
  return std::static_pointer_cast<T>(sent);
}

// The rows whose updater writes into the save.
std::vector<UpdaterCase> ReachingTheSave(const std::vector<UpdaterCase>& cases);
std::string CaseName(const ::testing::TestParamInfo<UpdaterCase>& info);

}  // namespace Vavovi::Protocol::Testing

// Runs a domain's table logged in, and its rows that reach the save before
// any login.
#define DUDOD_UPDATER_CASES(Domain, Cases)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Domain, UpdaterCases, ::testing::ValuesIn(Cases()), CaseName);                    \
  INSTANTIATE_TEST_SUITE_P(Domain, UpdatersBeforeLogin, ::testing::ValuesIn(ReachingTheSave(Cases())), CaseName)
