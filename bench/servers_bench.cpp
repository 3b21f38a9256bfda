// Request round trips through the loopback game server, enciphered both ways
// (the server deciphers, unpacks and reads each request and writes,
// packs and enciphers each answer), against a bare loopback echo that
// answers each request frame with the same answer frame bytes over the same
// kind of socket, in the same run. Two bodies: a heartbeat and a login (the
// developer login, whose answer carries the whole sample save); one channel
// and eight channels in flight.
//
// The server's own work for the economy's requests, in process: a level
// finish (with a reward pool's draw), a timer chest's opening and a card's
// level-up, each from the same save every time, against a heartbeat served
// the same way, timed in thread CPU time. Goal: each request's serving per
// frame it moves (itself and its answers and pushes) within 3x of the
// heartbeat's per frame; the whole request's ratio is printed beside it, for
// information, as the frames are the wire's. The finish's codec share (its request read, its six answers written from their
// documents) is given beside it.
//
// Goals, as rates of round trips: at least 0.85x of the echo's on one
// channel and 0.6x with eight channels in flight (time ratios, ours / echo,
// at most 1 / 0.85 = 1.18 and 1 / 0.6 = 1.67). The table after the runs
// gives both medians, the time and rate ratios and the goal.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ratio_report.h"
#include "thread_cpu_clock.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "model/battle/finish_level_info.h"
#include "model/config/game_config.h"
#include "model/core/reward_pool.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/pet_messages.h"
#include "framework/types/bson_data.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/server_codec.h"

namespace {

using namespace Vavovi::Servers;
using Bytes = std::vector<std::uint8_t>;

Bytes Frame(Vessa::Networking::PacketFormatter& codec, const Vessa::Boxed& body, std::int32_t method,
            std::int32_t channel) {
  Vessa::BinaryDataWriter buffer;
  return Vessa::Networking::TcpPacketFrame::Frame(buffer, codec, body, method, channel);
}

Bytes ReadFrame(asio::ip::tcp::socket& s) {
  Bytes frame(5);
  asio::read(s, asio::buffer(frame));
  std::int32_t length = 0;
  std::memcpy(&length, frame.data() + 1, 4);
  frame.resize(5 + static_cast<std::size_t>(length));
  asio::read(s, asio::buffer(frame.data() + 5, static_cast<std::size_t>(length)));
  return frame;
}

struct World {
  World() {
    RegisterServerFamilies();
    keys = Vessa::Networking::AesKey::GenerateKeys();
    ServerSettings s;
    s.CipherKey = keys->KeyPart();
    s.CipherIv = keys->IvPart();
    s.Clock = [] { return Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc); };
    auto logins = std::make_shared<DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
    auto guilds = std::make_shared<DigestBook>(Vessa::TimeSpan(0), false);
    game = std::make_unique<GameServer>(
        GameServerSettings{s, logins, guilds, "", true, LoadSamples(DefaultSamplesFolder())});
    game->Start();
    codec = game->MakeCodec();
    auto login = std::make_shared<Vavovi::Protocol::DebugLogin>();
    login->PlayerId = 42;
    for (std::int32_t channel = 1; channel <= 8; ++channel) {
      heartbeat.push_back(Frame(*codec, Vessa::Boxed(std::make_shared<Vavovi::Protocol::HeartBeat>()), 5, channel));
      loginRequest.push_back(Frame(*codec, Vessa::Boxed(login), 5, channel));
    }
    // The answers as the server frames them, for the echo to send back.
    asio::ip::tcp::socket probe(io);
    probe.connect(Game());
    for (std::int32_t channel = 1; channel <= 8; ++channel) {
      asio::write(probe, asio::buffer(heartbeat[channel - 1]));
      heartbeatAnswer.push_back(ReadFrame(probe));
      asio::write(probe, asio::buffer(loginRequest[channel - 1]));
      loginAnswer.push_back(ReadFrame(probe));
    }
    echoAcceptor = std::make_unique<asio::ip::tcp::acceptor>(
        echoIo, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    echoThread = std::thread([this] { Echo(); });
  }
  ~World() {
    stopping.store(true);
    {
      // A blocking accept is woken by a connection, not by a close.
      asio::io_context wakeIo;
      asio::ip::tcp::socket wake(wakeIo);
      asio::error_code ignored;
      wake.connect(EchoEnd(), ignored);
      if (echoThread.joinable()) echoThread.join();
    }
    game->Stop();
  }
  // One connection at a time: each request frame is answered with the
  // prepared answer frame of its kind and channel.
  void Echo() {
    while (!stopping.load()) {
      asio::ip::tcp::socket s(echoIo);
      asio::error_code ec;
      echoAcceptor->accept(s, ec);
      if (ec || stopping.load()) return;
      s.set_option(asio::ip::tcp::no_delay(true), ec);
      try {
        for (;;) {
          const Bytes request = ReadFrame(s);
          const auto channel = static_cast<std::size_t>(request[0] % 32);
          const bool isLogin = request.size() == loginRequest[channel - 1].size();
          const Bytes& answer = isLogin ? loginAnswer[channel - 1] : heartbeatAnswer[channel - 1];
          asio::write(s, asio::buffer(answer));
        }
      } catch (const std::exception&) {
      }
    }
  }
  asio::ip::tcp::endpoint Game() const { return {asio::ip::make_address("127.0.0.1"), game->Port()}; }
  asio::ip::tcp::endpoint EchoEnd() const { return echoAcceptor->local_endpoint(); }

  asio::io_context io, echoIo;
  std::shared_ptr<Vessa::Networking::AesKey> keys;
  std::unique_ptr<GameServer> game;
  std::shared_ptr<Vessa::Networking::PacketFormatter> codec;
  std::vector<Bytes> heartbeat, loginRequest, heartbeatAnswer, loginAnswer;
  std::unique_ptr<asio::ip::tcp::acceptor> echoAcceptor;
  std::thread echoThread;
  std::atomic<bool> stopping{false};
};

// The same answers from asio's reactor on a thread of its own, one read in
// flight per connection and each answer written at once, as the server
// serves: after an answer the next read is tried at once and, finding
// nothing, waits in the reactor for the socket to be ready, where the
// blocking echo's thread sleeps in its read. Given for information beside
// the blocking echo, so a run shows what of the difference is the
// transport's shape and what the server's work.
class ReactorEcho {
public:
  explicit ReactorEcho(const World& world)
      : world_(world), acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~ReactorEcho() {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }
  ReactorEcho(const ReactorEcho&) = delete;
  ReactorEcho& operator=(const ReactorEcho&) = delete;
  asio::ip::tcp::endpoint End() const { return acceptor_.local_endpoint(); }

private:
  struct Connection {
    explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    Bytes pending;
  };
  void Accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      if (ec) return;
      auto c = std::make_shared<Connection>(std::move(socket));
      asio::error_code ignored;
      c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      Read(c);
      Accept();
    });
  }
  void Read(const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->chunk), [this, c](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      c->pending.insert(c->pending.end(), c->chunk.begin(), c->chunk.begin() + static_cast<std::ptrdiff_t>(n));
      std::size_t used = 0;
      while (c->pending.size() - used >= 5) {
        std::int32_t length = 0;
        std::memcpy(&length, c->pending.data() + used + 1, 4);
        const std::size_t channel = c->pending[used] % 32;
        // Only the bench's own frames come here: anything else ends the
        // connection.
        if (length < 0 || channel < 1 || channel > world_.heartbeat.size()) return;
        const std::size_t size = 5 + static_cast<std::size_t>(length);
        if (c->pending.size() - used < size) break;
        const bool isLogin = size == world_.loginRequest[channel - 1].size();
        const Bytes& answer = isLogin ? world_.loginAnswer[channel - 1] : world_.heartbeatAnswer[channel - 1];
        asio::error_code written;
        asio::write(c->socket, asio::buffer(answer), written);
        if (written) return;
        used += size;
      }
      c->pending.erase(c->pending.begin(), c->pending.begin() + static_cast<std::ptrdiff_t>(used));
      Read(c);
    });
  }

  const World& world_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

World& TheWorld() {
  static World world;
  return world;
}

ReactorEcho& TheReactorEcho() {
  // Made after the world and so ended before it: it reads the world's
  // frames until its thread stops.
  static ReactorEcho echo(TheWorld());
  return echo;
}

enum class Peer { Server, Echo, ReactorEcho };

void RoundTrips(benchmark::State& state, Peer peer, bool login, std::size_t inFlight) {
  World& w = TheWorld();
  asio::ip::tcp::socket s(w.io);
  s.connect(peer == Peer::Server ? w.Game() : peer == Peer::Echo ? w.EchoEnd() : TheReactorEcho().End());
  s.set_option(asio::ip::tcp::no_delay(true));
  const auto& requests = login ? w.loginRequest : w.heartbeat;
  Bytes batch;
  for (std::size_t i = 0; i < inFlight; ++i) batch.insert(batch.end(), requests[i].begin(), requests[i].end());
  for (auto _ : state) {
    asio::write(s, asio::buffer(batch));
    for (std::size_t i = 0; i < inFlight; ++i) benchmark::DoNotOptimize(ReadFrame(s));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inFlight));
}

void BM_ServerHeartBeat(benchmark::State& s) { RoundTrips(s, Peer::Server, false, 1); }
void BM_EchoHeartBeat(benchmark::State& s) { RoundTrips(s, Peer::Echo, false, 1); }
void BM_ReactorEchoHeartBeat(benchmark::State& s) { RoundTrips(s, Peer::ReactorEcho, false, 1); }
void BM_ServerLogin(benchmark::State& s) { RoundTrips(s, Peer::Server, true, 1); }
void BM_EchoLogin(benchmark::State& s) { RoundTrips(s, Peer::Echo, true, 1); }
void BM_ReactorEchoLogin(benchmark::State& s) { RoundTrips(s, Peer::ReactorEcho, true, 1); }
void BM_ServerHeartBeat8(benchmark::State& s) { RoundTrips(s, Peer::Server, false, 8); }
void BM_EchoHeartBeat8(benchmark::State& s) { RoundTrips(s, Peer::Echo, false, 8); }
void BM_ServerLogin8(benchmark::State& s) { RoundTrips(s, Peer::Server, true, 8); }
void BM_EchoLogin8(benchmark::State& s) { RoundTrips(s, Peer::Echo, true, 8); }
// The server's own work for one request, without sockets: cutting,
// deciphering, unpacking and reading the request, serving it, and writing,
// packing and enciphering the answer (for the figures, not a goal).
void ServeInProcess(benchmark::State& state, bool login) {
  World& w = TheWorld();
  SessionCore session(*w.game, 1'000'000);
  const Bytes& request = login ? w.loginRequest[0] : w.heartbeat[0];
  // As the socket's session does: one list of steps kept from read to read,
  // and the written arrays handed back.
  std::vector<WriteStep> steps;
  for (auto _ : state) {
    steps.clear();
    session.Receive(request, steps);
    benchmark::DoNotOptimize(steps);
    for (auto& step : steps) session.Recycle(std::move(step.Bytes));
  }
}
void BM_SessionHeartBeat(benchmark::State& s) { ServeInProcess(s, false); }
void BM_SessionLogin(benchmark::State& s) { ServeInProcess(s, true); }

// The economy's requests, each served from the same save before: the save
// is put back outside the timing, so every iteration does the whole work
// (the checks, the draw, the pushes and the answer).
struct Economy {
  static constexpr std::int64_t Player = 43;
  Economy() {
    World& w = TheWorld();
    GameRules rules;
    auto level = std::make_shared<Vavovi::Model::LevelBasicInfo>();
    level->ScoreStar2 = 200;
    level->ScoreStar3 = 300;
    level->Rewards = "Pool.Level";
    rules.Levels["Level_1"] = level;
    auto pool = std::make_shared<Vavovi::Model::RewardPool>();
    for (float rate : {0.25f, 0.5f, 0.25f}) {
      auto item = std::make_shared<Vavovi::Model::RewardPoolItem>();
      item->PoolRate = rate;
      item->GoldMin = 10;
      item->GoldMax = 300;
      item->RingMin = 1;
      item->RingMax = 5;
      pool->PoolItems.push_back(item);
    }
    rules.Pools["Pool.Level"] = pool;
    rules.Pools["Pool.Timer"] = pool;
    rules.Game = std::make_shared<Vavovi::Model::DudodGameConfig>();
    rules.Game->TimerChestHours = 4;
    rules.Game->TimerChestReward = "Pool.Timer";
    rules.PetRarities["Sprout"] = Vavovi::Model::RareValue::Normal;
    auto table = std::make_shared<Vavovi::Model::CardLevelUpInfo>();
    for (int i = 0; i < 10; ++i) {
      auto row = std::make_shared<Vavovi::Model::CardLevelUpItem>();
      row->CardNum = 2;
      row->Gold = 10;
      row->Ring = 1;
      row->Experience = 4;
      table->LevelUps.push_back(row);
    }
    rules.CardLevelUps[0] = table;
    w.game->SetRules(rules);

    auto login = std::make_shared<Vavovi::Protocol::DebugLogin>();
    login->PlayerId = Player;
    steps.clear();
    session.Receive(Frame(*w.codec, Vessa::Boxed(login), 5, 1), steps);
    save = w.game->SaveOf(Player);
    save->Vitality = 30;
    save->Gold = 100000;
    save->Ring = 1000;
    save->CurrentLevel = "Level_1";
    save->IsLevelStarted = true;
    save->TimerChest = std::make_shared<Vavovi::Model::ChestState>();
    for (const auto& pet : save->Pets)
      if (pet && pet->Pet == "Sprout") {
        pet->Level = 1;
        pet->CardNum = 1000;
      }

    auto finish = std::make_shared<Vavovi::Protocol::FinishLevel>();
    finish->Info = std::make_shared<Vavovi::Model::FinishLevelInfo>();
    finish->Info->LevelKey = "Level_1";
    finish->Info->TargetCleared = true;
    finish->Info->Score = 250;
    finishLevel = Frame(*w.codec, Vessa::Boxed(finish), 5, 1);
    auto chest = std::make_shared<Vavovi::Protocol::OpenChest>();
    chest->ChestType = Vavovi::Model::ChestTypes::Timer;
    openChest = Frame(*w.codec, Vessa::Boxed(chest), 5, 1);
    auto up = std::make_shared<Vavovi::Protocol::PetLevelUp>();
    up->Key = "Sprout";
    petLevelUp = Frame(*w.codec, Vessa::Boxed(up), 5, 1);
    heartbeat = w.heartbeat[0];
  }
  SessionCore session{*TheWorld().game, 2'000'000};
  std::vector<WriteStep> steps;
  std::shared_ptr<Vavovi::Model::GameData> save;
  Bytes finishLevel, openChest, petLevelUp, heartbeat;
};

Economy& TheEconomy() {
  static Economy economy;
  return economy;
}

// `request` served in process from the same save each time; the heartbeat
// gets the same put-back, so the two differ only in the serving. Only the
// serving is timed, by the steady clock around it: pausing the benchmark's
// own timers reads the thread's CPU clock, a system call, and a pause and
// a resume left more time in each iteration than a heartbeat's whole
// serving, which made every ratio look smaller than it is.
void ServeEconomy(benchmark::State& state, const Bytes Economy::*request) {
  Economy& e = TheEconomy();
  World& w = TheWorld();
  const Bytes& frame = e.*request;
  for (auto _ : state) {
    w.game->SetSave(Economy::Player, e.save);
    const double begin = Bench::ThreadCpuSeconds();
    e.steps.clear();
    e.session.Receive(frame, e.steps);
    benchmark::DoNotOptimize(e.steps);
    for (auto& step : e.steps) e.session.Recycle(std::move(step.Bytes));
    state.SetIterationTime(Bench::ThreadCpuSeconds() - begin);
  }
}
// The codec's share of a finish (for the figures, not a goal): its request
// deciphered, unpacked and read, and its six answers packed and enciphered
// from the documents the record writer made of them, the very frames the
// server sends. No change to the serving takes this away while the frames
// stay as they are.
void BM_EconomyFinishLevelCodec(benchmark::State& state) {
  Economy& e = TheEconomy();
  World& w = TheWorld();
  auto key = [&] { return std::make_shared<Vessa::Networking::AesKey>(w.keys->KeyPart(), w.keys->IvPart()); };
  ServerCodec reader(key()), codec(key());
  Vessa::BsonDataWriter bson;
  w.game->SetSave(Economy::Player, e.save);
  e.steps.clear();
  e.session.Receive(e.finishLevel, e.steps);
  std::vector<std::pair<Vessa::Boxed, std::uint8_t>> answers;
  Bytes frame;
  for (const auto& step : e.steps) {
    Vessa::NullableString type;
    Vessa::Boxed body;
    reader.Decode(step.Bytes, 5, static_cast<std::int32_t>(step.Bytes.size() - 5), type, body);
    answers.emplace_back(Vessa::Boxed(std::make_shared<PreparedDocument>(BsonOf(bson, body),
                                                                         std::vector<PreparedDocument::Range>{})),
                         step.Bytes[0]);
    codec.WriteFrame(frame, answers.back().first, answers.back().second);
    if (frame != step.Bytes) return state.SkipWithError("a frame written from its document differs from the server's");
  }
  const auto length = static_cast<std::int32_t>(e.finishLevel.size() - 5);
  for (auto _ : state) {
    // The same put-back as the served requests', for the same caches after.
    w.game->SetSave(Economy::Player, e.save);
    const double begin = Bench::ThreadCpuSeconds();
    {
      Vessa::NullableString type;
      Vessa::Boxed body;
      codec.Decode(e.finishLevel, 5, length, type, body);
      benchmark::DoNotOptimize(body);
    }
    for (const auto& [document, header] : answers) {
      codec.WriteFrame(frame, document, header);
      benchmark::DoNotOptimize(frame);
    }
    state.SetIterationTime(Bench::ThreadCpuSeconds() - begin);
  }
}
// The frames a request moves: itself and every answer and push it is
// served with.
int EconomyFrames(const Bytes Economy::*request) {
  Economy& e = TheEconomy();
  TheWorld().game->SetSave(Economy::Player, e.save);
  e.steps.clear();
  e.session.Receive(e.*request, e.steps);
  const int frames = 1 + static_cast<int>(e.steps.size());
  for (auto& step : e.steps) e.session.Recycle(std::move(step.Bytes));
  e.steps.clear();
  return frames;
}
void BM_EconomyHeartBeat(benchmark::State& s) { ServeEconomy(s, &Economy::heartbeat); }
void BM_EconomyFinishLevel(benchmark::State& s) { ServeEconomy(s, &Economy::finishLevel); }
void BM_EconomyOpenChest(benchmark::State& s) { ServeEconomy(s, &Economy::openChest); }
void BM_EconomyPetLevelUp(benchmark::State& s) { ServeEconomy(s, &Economy::petLevelUp); }
BENCHMARK(BM_EconomyHeartBeat)->UseManualTime();
BENCHMARK(BM_EconomyFinishLevel)->UseManualTime();
BENCHMARK(BM_EconomyOpenChest)->UseManualTime();
BENCHMARK(BM_EconomyPetLevelUp)->UseManualTime();
BENCHMARK(BM_EconomyFinishLevelCodec)->UseManualTime();
BENCHMARK(BM_SessionHeartBeat);
BENCHMARK(BM_SessionLogin);
BENCHMARK(BM_ServerHeartBeat)->UseRealTime();
BENCHMARK(BM_EchoHeartBeat)->UseRealTime();
BENCHMARK(BM_ServerLogin)->UseRealTime();
BENCHMARK(BM_EchoLogin)->UseRealTime();
BENCHMARK(BM_ReactorEchoHeartBeat)->UseRealTime();
BENCHMARK(BM_ReactorEchoLogin)->UseRealTime();
BENCHMARK(BM_ServerHeartBeat8)->UseRealTime();
BENCHMARK(BM_EchoHeartBeat8)->UseRealTime();
BENCHMARK(BM_ServerLogin8)->UseRealTime();
BENCHMARK(BM_EchoLogin8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithReport(argc, argv, [] { TheEconomy(); }, [](const std::map<std::string, double>& medians) {
    // The goals are rates: at least 0.85x of the echo's round trips per
    // second on one channel and 0.6x with eight in flight.
    struct Row {
      const char* Ours;
      const char* Floor;
      double Rate;
    };
    const Row rows[] = {{"BM_ServerHeartBeat", "BM_EchoHeartBeat", 0.85},
                        {"BM_ServerLogin", "BM_EchoLogin", 0.85},
                        {"BM_ServerHeartBeat8", "BM_EchoHeartBeat8", 0.6},
                        {"BM_ServerLogin8", "BM_EchoLogin8", 0.6}};
    std::printf("\n%-22s %12s %12s %10s %10s %10s\n", "round trips", "ours (us)", "echo (us)", "time x", "rate x",
                "goal rate");
    for (const Row& r : rows) {
      const auto a = medians.find(r.Ours), b = medians.find(r.Floor);
      if (a == medians.end() || b == medians.end() || a->second == 0) continue;
      const double rate = b->second / a->second;
      std::printf("%-22s %12.1f %12.1f %10.2f %10.2f %9.2f+ %s\n", r.Ours, a->second / 1000, b->second / 1000,
                  a->second / b->second, rate, r.Rate, rate >= r.Rate ? "ok" : "MISSED");
    }
    // For information: the same round trips against the echo served from
    // asio's reactor, the server's transport without its work.
    std::printf("%-22s %12s %12s %10s %10s %10s\n", "against reactor echo", "ours (us)", "echo (us)", "time x",
                "rate x", "");
    for (const auto& [ours, floor] : {std::pair{"BM_ServerHeartBeat", "BM_ReactorEchoHeartBeat"},
                                      std::pair{"BM_ServerLogin", "BM_ReactorEchoLogin"}}) {
      const auto a = medians.find(ours), b = medians.find(floor);
      if (a == medians.end() || b == medians.end() || a->second == 0) continue;
      std::printf("%-22s %12.1f %12.1f %10.2f %10.2f %10s info\n", ours, a->second / 1000, b->second / 1000,
                  a->second / b->second, b->second / a->second, "-");
    }
    // The economy's goal is per frame moved: each request's serving (its
    // request read and every answer and push written) over its frames, at
    // most 3x of the heartbeat's per frame. The frames are the wire's, which
    // the protocol fixes; the whole request's ratio is given beside it.
    std::printf("\n%-22s %12s %12s %7s %10s %12s %10s (thread CPU time)\n", "served in process", "ours (us)",
                "beat (us)", "frames", "request x", "per frame x", "goal");
    const int beatFrames = EconomyFrames(&Economy::heartbeat);
    const std::pair<const char*, const Bytes Economy::*> served[] = {{"BM_EconomyFinishLevel", &Economy::finishLevel},
                                                                     {"BM_EconomyOpenChest", &Economy::openChest},
                                                                     {"BM_EconomyPetLevelUp", &Economy::petLevelUp}};
    for (const auto& [ours, request] : served) {
      const auto a = medians.find(ours), b = medians.find("BM_EconomyHeartBeat");
      if (a == medians.end() || b == medians.end() || b->second == 0) continue;
      const int frames = EconomyFrames(request);
      const double whole = a->second / b->second;
      const double perFrame = (a->second / frames) / (b->second / beatFrames);
      std::printf("%-22s %12.2f %12.2f %7d %10.2f %12.2f %9.2fx %s\n", ours, a->second / 1000, b->second / 1000,
                  frames, whole, perFrame, 3.0, perFrame <= 3.0 ? "ok" : "MISSED");
    }
    // What the finish's frames cost the codec alone: the least the finish's
    // ratio can come to while it sends these frames.
    const auto codec = medians.find("BM_EconomyFinishLevelCodec"), beat = medians.find("BM_EconomyHeartBeat");
    if (codec != medians.end() && beat != medians.end() && beat->second != 0)
      std::printf("%-22s %12.2f %12.2f %10.2f %10s\n", "  its codec share", codec->second / 1000, beat->second / 1000,
                  codec->second / beat->second, "(figure)");
  });
}
