#pragma once
// A logged-out client bound to a fresh access point, over the network
// tests' in-memory transport: tests play the game server with Push and
// Reply and read the access point's cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/logs.h"
#include "framework/net/network_client_test_support.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol::Testing {

using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::Testing::LoopbackTransport;

class ProtocolCoreTest : public Storage::Testing::CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    client = std::make_shared<LoopbackTransport>(32, 32);
  }
  void TearDown() override {
    client->Dispose();
    client.reset();
    scope.reset();
    CacheTest::TearDown();
  }

  void Initialize() { VavoviClientGlobal::InitializeClient(client); }
  void Connect() {
    client->Connect("10.0.0.1", 7000);
    device->RunQueuedActions();
  }
  // A push as the server sends it, handled as the main loop would.
  template <class T>
  void Push(const std::shared_ptr<T>& body) {
    client->Reply(Vessa::Boxed(body), 0, NetworkDeliveryMethods::Unreliable);
    device->RunQueuedActions();
  }
  // The reply on `channel`, answering the request pending there. The client
  // drops a reply that no request waits for, so when the test has not sent
  // one, a stand-in request (the body itself, unread by the updaters, which
  // take their request by its own type) is left pending first and taken out
  // of the sent list again.
  template <class T>
  void Reply(const std::shared_ptr<T>& body, std::int32_t channel) {
    if (!client->IsChannelBusy(channel)) {
      client->template Send<T, T>(body, NetworkDeliveryMethods::ReliableOrdered, channel);
      if (!client->Sent.empty()) client->Sent.pop_back();
    }
    client->Reply(Vessa::Boxed(body), channel);
    device->RunQueuedActions();
  }

  // A logged-in cache: a save and a server clock two hours ahead.
  void LogIn() {
    auto data = std::make_shared<Model::GameData>();
    data->Id = 900;
    Cache().SetData(data);
    Cache().SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow() + Vessa::TimeSpan::FromHours(2)));
  }
  static Storage::ClientGameDataCache& Cache() { return *VavoviClientGlobal::DataCache(); }

  // Texts of the log entries of one level; an exception entry by its message.
  std::vector<std::string> Lines(Vessa::LogMessageType type) const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(type)) {
      if (auto item = e.Message.TryGetRef<Vessa::ObjectLogItem>()) out.push_back(item->Message.value_or(""));
      else if (e.Message.Is<std::string>()) out.push_back(e.Message.Get<std::string>());
    }
    return out;
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<LoopbackTransport> client;
};

}  // namespace Vavovi::Protocol::Testing
