#pragma once
// A guild connection over the network tests' in-memory transport, connected,
// with a GuildProtocolSender bound to it: tests play the guild server with
// Reply (an answer on a request's channel) and Push.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/net/network_client_test_support.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "testing/manual_device.h"

namespace Vavovi::GuildProtocol::Testing {

using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::Testing::LoopbackTransport;

class GuildConnectionTest : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    connection->SetName("Guild");
    sender->SetRequester(connection);
    connection->Connect("10.0.0.5", 7100);
    Drain();
    ASSERT_TRUE(connection->IsConnected());
  }
  void TearDown() override {
    sender.reset();
    connection->Dispose();
  }

  void Drain() { device->RunQueuedActions(); }
  // The answer on `channel`, handled as the main loop would.
  template <class T>
  void Reply(const std::shared_ptr<T>& body, std::int32_t channel) {
    connection->Reply(Vessa::Boxed(body), channel);
    Drain();
  }
  // A push as the guild server sends it.
  template <class T>
  void Push(const std::shared_ptr<T>& body) {
    PushBody(Vessa::Boxed(body));
  }
  void PushBody(const Vessa::Boxed& body) {
    connection->Reply(body, 0, NetworkDeliveryMethods::Unreliable);
    Drain();
  }

  // Records a future's outcome in the log as "<name>:ok" or "<name>:<status>".
  template <class T>
  void Watch(const std::shared_ptr<Vessa::Networking::IFuture<T>>& future, const std::string& name) {
    future->OnResult([this, name](const std::shared_ptr<T>& r) { log.push_back(name + (r ? ":ok" : ":null")); });
    future->OnError([this, name](const std::shared_ptr<Vessa::ErrorResult>& e) {
      log.push_back(name + ":" + e->StatusCode.value_or("null"));
    });
  }

  static std::shared_ptr<GuildModel::GuildMessageItem> Message(const char* id, const char* text = "") {
    auto item = std::make_shared<GuildModel::GuildMessageItem>();
    item->Id = id;
    item->MessageType = GuildModel::GuildMessageType::Chat;
    item->Message = text;
    return item;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  // Before the connection: continuations that write to it may run when the
  // connection fails its pending requests at destruction.
  std::vector<std::string> log;
  std::shared_ptr<LoopbackTransport> connection = std::make_shared<LoopbackTransport>(8, 4);
  std::shared_ptr<GuildProtocolSender> sender = std::make_shared<GuildProtocolSender>();
};

}  // namespace Vavovi::GuildProtocol::Testing
