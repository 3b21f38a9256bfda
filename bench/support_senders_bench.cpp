// The quest-progress sender's cost: 1,000 progress items handed over in one
// frame while the quest channel is busy, then the one batch built and sent
// once the channel is idle; against building one ModifyQuestProgress of the
// same 1,000 prebuilt items and sending it directly, in the same run, over
// the same connection to the loopback game server. Only the client's side
// is timed: the waits for the channel and the answers are paused.
//
// Goal (time ratio, ours / direct): at most 1.5.
#include <array>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ratio_report.h"
#include "client/app/support_senders.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/future.h"
#include "framework/net/tcp_network_client.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/site_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/server_samples.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
constexpr int kItems = 1000;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

struct World {
  std::shared_ptr<Vessa::Testing::ManualDevice> device = Vessa::Testing::ManualDevice::Install();
  std::shared_ptr<Vessa::Networking::AesKey> keys = Vessa::Networking::AesKey::GenerateKeys();
  std::unique_ptr<Servers::GameServer> server;
  std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient> client;
  std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>> items;
  std::shared_ptr<SupportSenders> senders = std::make_shared<SupportSenders>();
  std::int64_t player = 1;

  World() {
    Servers::RegisterServerFamilies();
    Servers::ServerSettings s;
    s.CipherKey = keys->KeyPart();
    s.CipherIv = keys->IvPart();
    s.Clock = [] { return Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc); };
    server = std::make_unique<Servers::GameServer>(Servers::GameServerSettings{
        s, std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true),
        std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false), "", false,
        Servers::LoadSamples(Servers::DefaultSamplesFolder())});
    server->Start();
    client = std::make_shared<Vessa::Networking::LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true, keys, true,
                                                                          true);
    VavoviClientGlobal::InitializeClient(client);
    bool connected = false;
    client->Connect(server->EndPoint())->OnResult([&connected](const Vessa::Boxed&) { connected = true; });
    Pump([&] { return connected && client->IsConnected(); });
    for (int i = 0; i < kItems; ++i) {
      auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
      item->Quest = "Quest." + std::to_string(i % 37);
      item->ItemIndex = i % 3;
      item->ValueIncrement = 1 + i % 5;
      items.push_back(std::move(item));
    }
  }
  template <class F>
  void Pump(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      device->RunQueuedActions();
      std::this_thread::yield();
    }
  }
  void WaitIdle() { Pump([&] { return !client->IsChannelBusy(SupportSenders::QuestChannel); }); }
  // A small request that keeps the quest channel busy while items arrive.
  void MakeBusy() {
    auto busy = std::make_shared<Protocol::ModifyQuestProgress>();
    VavoviClientGlobal::Sender()->SendModifyQuestProgress(busy, kMethod, SupportSenders::QuestChannel);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SenderBatch(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.WaitIdle();
    w.MakeBusy();
    state.ResumeTiming();
    for (const auto& item : w.items) w.senders->AddQuestItem(item);
    state.PauseTiming();
    w.WaitIdle();
    state.ResumeTiming();
    w.senders->CheckQuestProgress();
    state.PauseTiming();
    w.WaitIdle();
    w.device->RunQueuedActions();
    // The server refuses a client that never logged in and the batch comes
    // back; a new player id empties the queue for the next round.
    w.senders->OnGameLoggedIn(++w.player);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SenderBatch)->Unit(benchmark::kMicrosecond);

void BM_DirectBatch(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.WaitIdle();
    state.ResumeTiming();
    auto request = std::make_shared<Protocol::ModifyQuestProgress>();
    request->Items.assign(w.items.begin(), w.items.end());
    VavoviClientGlobal::Sender()->SendModifyQuestProgress(request, kMethod, SupportSenders::QuestChannel);
    state.PauseTiming();
    w.WaitIdle();
    w.device->RunQueuedActions();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DirectBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  static const std::array<Bench::Goal, 1> goals{{{"BM_SenderBatch", "BM_DirectBatch", 1.5}}};
  return Bench::RunWithRatios(argc, argv, goals, [] { TheWorld(); });
}
