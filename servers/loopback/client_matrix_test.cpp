// The client's connections under the servers' fault plan: the login
// connection (no reconnection) and the long-lived game and guild
// connections, over real sockets with the real transport and senders, every
// timer on the manual device. One table of server misbehaviours, run for
// each connection kind; each row ends with every request completed exactly
// once within 8 s of the device's clock.
#include <dirent.h>

#include <algorithm>
#include <functional>

#include "framework/net/network_updater.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using Vessa::Networking::INetworkInfo;
using Vessa::Networking::NetworkUpdater;

// One request's completions, with the device time of the first.
struct Completion {
  int Count = 0;
  std::string Status;  // empty: a result
  DateTime At;
};

template <class T>
class CountingUpdater final : public NetworkUpdater<T> {
public:
  int Runs = 0;

protected:
  void Execute(NetworkClient&, const Boxed&, const std::shared_ptr<T>&, const INetworkInfo&) override { ++Runs; }
};

// Threads of this process.
std::size_t ThreadCount() {
  std::size_t n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++n;
    closedir(d);
  }
  return n;
}

struct Conn {
  std::string Name;
  LoopbackServer* Server = nullptr;
  bool LongTerm = false;
  std::shared_ptr<TcpNetworkClient> Client;
  std::shared_ptr<void> Keep;  // the sender and the updater
  std::function<std::shared_ptr<Completion>(std::int32_t channel)> Send;
  std::function<int()> UpdaterRuns;
  std::vector<std::string> Events;
  int Count(const std::string& e) const { return static_cast<int>(std::count(Events.begin(), Events.end(), e)); }
};

enum class Kind { Login, Game, Guild };

class ClientMatrixThreads : public ServerWorld {
public:
  template <class T>
  std::shared_ptr<Completion> Track(const std::shared_ptr<IFuture<T>>& future) {
    auto c = std::make_shared<Completion>();
    auto dev = device;
    future->OnResult([c, dev](const std::shared_ptr<T>&) {
      if (c->Count++ == 0) c->At = dev->UtcNow();
    });
    future->OnError([c, dev](const std::shared_ptr<Vessa::ErrorResult>& e) {
      if (c->Count++ == 0) c->At = dev->UtcNow();
      c->Status = e ? e->StatusCode.value_or("null") : "null";
    });
    return c;
  }

  std::unique_ptr<Conn> Make(Kind kind) {
    auto c = std::make_unique<Conn>();
    if (kind == Kind::Login) {
      c->Name = "Login";
      c->Server = login.get();
      c->Client = LoginClient();
      auto sender = std::make_shared<LoginModel::LoginModelSender>();
      auto updater = std::make_shared<CountingUpdater<LoginModel::CheckVersionResultV2>>();
      sender->SetRequester(c->Client);
      c->Client->AddUpdater(updater);
      c->Send = [this, sender](std::int32_t channel) {
        return Track(sender->SendCheckVersionV2(LoginRequest<LoginModel::CheckVersionV2>(), Default, channel));
      };
      c->UpdaterRuns = [updater] { return updater->Runs; };
      c->Keep = std::make_shared<std::pair<decltype(sender), decltype(updater)>>(sender, updater);
    } else if (kind == Kind::Game) {
      c->Name = "Game";
      c->Server = game.get();
      c->LongTerm = true;
      c->Client = LongTermClient("Game");
      auto sender = std::make_shared<Protocol::ProtocolSender>();
      auto updater = std::make_shared<CountingUpdater<Protocol::HeartBeatResult>>();
      sender->SetRequester(c->Client);
      c->Client->AddUpdater(updater);
      c->Send = [this, sender](std::int32_t channel) {
        return Track(sender->SendHeartBeat(std::make_shared<Protocol::HeartBeat>(), Default, channel));
      };
      c->UpdaterRuns = [updater] { return updater->Runs; };
      c->Keep = std::make_shared<std::pair<decltype(sender), decltype(updater)>>(sender, updater);
    } else {
      c->Name = "Guild";
      c->Server = guild.get();
      c->LongTerm = true;
      c->Client = LongTermClient("Guild");
      auto sender = std::make_shared<GuildProtocol::GuildProtocolSender>();
      auto updater = std::make_shared<CountingUpdater<GuildProtocol::GuildHeartBeatResult>>();
      sender->SetRequester(c->Client);
      c->Client->AddUpdater(updater);
      c->Send = [this, sender](std::int32_t channel) {
        return Track(sender->SendGuildHeartBeat(std::make_shared<GuildProtocol::GuildHeartBeat>(), Default, channel));
      };
      c->UpdaterRuns = [updater] { return updater->Runs; };
      c->Keep = std::make_shared<std::pair<decltype(sender), decltype(updater)>>(sender, updater);
    }
    Conn* raw = c.get();
    c->Client->Connected.Add([raw](NetworkClient&) { raw->Events.push_back("Connected"); });
    c->Client->Reconnected.Add([raw](NetworkClient&) { raw->Events.push_back("Reconnected"); });
    c->Client->Closed.Add([raw](NetworkClient&) { raw->Events.push_back("Closed"); });
    return c;
  }

  bool Wait(const std::shared_ptr<Completion>& r) {
    return Pump([&] { return r->Count > 0; });
  }
  // The long-lived client comes back by itself: the application's
  // once-a-second Update, on the device clock, until it has reconnected.
  void ExpectReconnect(Conn& c) {
    ASSERT_TRUE(Pump([&] { return !c.Client->IsConnected(); }));
    EXPECT_TRUE(c.Client->IsSignalWeak()) << "a lost long-lived connection is weak";
    int seconds = 0;
    while (seconds < 8 && c.Count("Reconnected") == 0) {
      device->AdvanceUtc(TimeSpan::FromSeconds(1));
      ++seconds;
      c.Client->Update();
      // An attempt the check started is waited out, however long the
      // machine takes to connect: the clock moves on only once it has
      // reconnected or failed, so the count is of checks, not of real time.
      Pump([&] {
        const auto state = c.Client->State();
        return c.Count("Reconnected") > 0 ||
               (state != Vessa::Networking::ConnectionState::Connecting &&
                state != Vessa::Networking::ConnectionState::Connected);
      });
    }
    Pump([&] { return c.Count("Reconnected") > 0; });
    EXPECT_EQ(c.Count("Reconnected"), 1);
    // The first check after the loss: its 5 s wait, and at most a fifth of
    // it more of jitter. Neither earlier nor a check later.
    EXPECT_GE(seconds, 5) << "reconnected before the first check";
    EXPECT_LE(seconds, 6) << "missed the first check";
    EXPECT_EQ(c.Count("Connected"), 1) << "a reconnection is not a first connection";
    EXPECT_TRUE(c.Client->IsConnected());
  }
  // After a loss: the long-lived client reconnects by itself; the login
  // client is opened again, as the account module does for each request.
  void ComeBack(Conn& c) {
    if (c.LongTerm) {
      ExpectReconnect(c);
    } else {
      ASSERT_TRUE(Pump([&] { return !c.Client->IsConnected(); }));
      EXPECT_EQ(c.Count("Closed"), 1);
      ASSERT_TRUE(ConnectTo(*c.Client, c.Server->EndPoint()));
    }
    const auto next = c.Send(1);
    ASSERT_TRUE(Wait(next));
    EXPECT_EQ(next->Status, "");
  }
  bool WarnedStray(std::int32_t channel) const {
    const std::string tail = "Channel=" + std::to_string(channel) + ", but no request is waiting.";
    for (const auto& e : device->Logs(Vessa::LogMessageType::Warning))
      if (const auto* s = e.Message.TryGet<std::string>(); s && s->find(tail) != std::string::npos) return true;
    return false;
  }

  // The transport's own destructor joins its thread.
  void Drop(Conn& c) {
    c.Client->Dispose();
    std::erase(clients, std::static_pointer_cast<NetworkClient>(c.Client));
    c.Keep.reset();
    c.Client.reset();
  }

  struct Row {
    std::string Name;
    Fault Plan;
    // After the two requests were sent (channel 1 gets the fault's reply).
    std::function<void(ClientMatrixThreads&, Conn&, Completion& first, Completion& second)> Check;
  };

  // Every row's expectations, for every kind.
  std::vector<Row> Rows(const Conn& probe) {
    std::vector<Row> rows;
    auto lost = [](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
      ASSERT_TRUE(t.Pump([&] { return a.Count > 0 && b.Count > 0; }));
      EXPECT_EQ(a.Status, "ConnectionClosed");
      EXPECT_EQ(b.Status, "ConnectionClosed");
      t.ComeBack(c);
    };
    // The frame of the answer: every length of its header up to the whole
    // of it, then its body's first, middle and last byte.
    const std::size_t frame = AnswerFrameSize(probe);
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                                std::size_t{5}, std::size_t{6}, 5 + (frame - 5) / 2, frame - 1}) {
      Fault f{FaultKind::CloseAfterBytes};
      f.Bytes = static_cast<std::int32_t>(n);
      rows.push_back({"closes after " + std::to_string(n) + " bytes", f, lost});
    }
    Fault slow{FaultKind::Delay};
    slow.Wait = std::chrono::milliseconds(300);
    rows.push_back({"slow within 3 s", slow, [](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
                      t.device->AdvanceUtc(TimeSpan::FromSeconds(2));
                      c.Client->HealthCheck();
                      EXPECT_FALSE(c.Client->IsSignalWeak());
                      ASSERT_TRUE(t.Pump([&] { return a.Count > 0 && b.Count > 0; }));
                      EXPECT_EQ(a.Status, "");
                      EXPECT_EQ(b.Status, "");
                      c.Client->HealthCheck();
                      EXPECT_FALSE(c.Client->IsSignalWeak());
                    }});
    rows.push_back({"slower than 3 s", slow, [](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
                      t.device->AdvanceUtc(TimeSpan::FromSeconds(4));
                      c.Client->HealthCheck();
                      EXPECT_TRUE(c.Client->IsSignalWeak()) << "weak while waiting";
                      ASSERT_TRUE(t.Pump([&] { return a.Count > 0 && b.Count > 0; }));
                      EXPECT_EQ(a.Status, "");
                      EXPECT_EQ(b.Status, "");
                      c.Client->HealthCheck();
                      EXPECT_FALSE(c.Client->IsSignalWeak()) << "cleared afterwards";
                    }});
    rows.push_back({"never answers", {FaultKind::NeverAnswer}, [](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
                      ASSERT_TRUE(t.Wait(std::shared_ptr<Completion>(&b, [](Completion*) {})));
                      EXPECT_EQ(b.Status, "");
                      t.PumpFor(std::chrono::milliseconds(30));
                      EXPECT_EQ(a.Count, 0);
                      t.device->AdvanceUtc(TimeSpan::FromSeconds(7) + TimeSpan(1));
                      c.Client->Update();
                      ASSERT_TRUE(t.Pump([&] { return a.Count > 0; }));
                      EXPECT_EQ(a.Status, "TimeOut");
                      if (c.LongTerm) t.ComeBack(c);
                      else EXPECT_TRUE(c.Client->IsConnected()) << "the login client keeps its connection";
                    }});
    Fault other{FaultKind::OtherChannel};
    other.Channel = 9;
    rows.push_back({"answers on another channel", other, [](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
                      ASSERT_TRUE(t.Pump([&] { return b.Count > 0 && t.WarnedStray(9); }));
                      EXPECT_EQ(b.Status, "");
                      EXPECT_EQ(a.Count, 0) << "the waiting request waits";
                      EXPECT_EQ(c.UpdaterRuns(), 1) << "the stray reply reaches no updater";
                      t.device->AdvanceUtc(TimeSpan::FromSeconds(7) + TimeSpan(1));
                      c.Client->Update();
                      ASSERT_TRUE(t.Pump([&] { return a.Count > 0; }));
                      EXPECT_EQ(a.Status, "TimeOut");
                      if (c.LongTerm) t.ComeBack(c);
                    }});
    auto dropped = [](std::int32_t channel) {
      return [channel](ClientMatrixThreads& t, Conn& c, Completion& a, Completion& b) {
        ASSERT_TRUE(t.Pump([&] { return a.Count > 0 && b.Count > 0 && t.WarnedStray(channel); }));
        EXPECT_EQ(a.Status, "");
        EXPECT_EQ(b.Status, "");
        EXPECT_EQ(c.UpdaterRuns(), 2) << "the extra reply reaches no updater";
        EXPECT_TRUE(c.Client->IsConnected());
      };
    };
    rows.push_back({"sends the reply twice", {FaultKind::Twice}, dropped(1)});
    Fault stray{FaultKind::Unrequested};
    stray.Channel = 9;
    rows.push_back({"sends a reply nobody asked for", stray, dropped(9)});
    auto garbage = [&](const char* name, GarbageKind kind, std::int32_t length = 0) {
      Fault g{FaultKind::Garbage};
      g.Garbage = kind;
      g.Length = length;
      rows.push_back({std::string("garbage: ") + name, g, lost});
    };
    garbage("length -1", GarbageKind::NegativeLength);
    garbage("the cap + 1", GarbageKind::Length, probe.Client->MaxBodyLength() + 1);
    garbage("2^31 - 1", GarbageKind::Length, 0x7FFFFFFF);
    garbage("cipher padding fails", GarbageKind::BadPadding);
    garbage("an LZ4 length that lies", GarbageKind::LyingLz4Length);
    garbage("a BSON length that lies", GarbageKind::LyingBsonLength);
    Fault trickle{FaultKind::Trickle};
    trickle.Wait = std::chrono::milliseconds(2);
    rows.push_back({"trickles a reply", trickle, [](ClientMatrixThreads& t, Conn&, Completion& a, Completion& b) {
                      ASSERT_TRUE(t.Pump([&] { return a.Count > 0 && b.Count > 0; }));
                      EXPECT_EQ(a.Status, "");
                      EXPECT_EQ(b.Status, "");
                    }});
    rows.push_back({"restarts", {FaultKind::Restart}, lost});
    return rows;
  }

  // The size of the frame the server answers the probe's request with.
  std::size_t AnswerFrameSize(const Conn& c) {
    SessionCore core(*c.Server, 0);
    Boxed answer;
    if (c.Server == login.get()) answer = Boxed(std::make_shared<LoginModel::CheckVersionResultV2>());
    else if (c.Server == game.get()) answer = Boxed(std::make_shared<Protocol::HeartBeatResult>());
    else answer = Boxed(std::make_shared<GuildProtocol::GuildHeartBeatResult>());
    return core.Frame(answer, 5, 1).size();
  }

  void RunMatrix(Kind kind) {
    const auto start = std::chrono::steady_clock::now();
    auto probe = Make(kind);
    const auto rows = Rows(*probe);
    Drop(*probe);
    // What the first client started once for the process stays; what a
    // connection starts must go with it.
    const std::size_t threadsBefore = ThreadCount();
    // Refusal first: nothing listens, the connect fails at once.
    {
      SCOPED_TRACE("refused");
      auto c = Make(kind);
      c->Server->SetFault({FaultKind::NotListening});
      const auto failed = std::make_shared<std::string>();
      c->Client->Connect(c->Server->EndPoint())->OnError([failed](const std::shared_ptr<Vessa::ErrorResult>& e) {
        *failed = e->StatusCode.value_or("?");
      });
      if (!c->LongTerm) {
        EXPECT_TRUE(Pump([&] { return !failed->empty(); }));
        EXPECT_EQ(*failed, "ClientError");
      } else {
        // A refused attempt of a reconnecting client is a failed attempt:
        // the connect stays open and is made again by the policy, whose
        // wait starts once the refusal has reached the main loop.
        EXPECT_TRUE(Pump([&] { return c->Client->State() == Vessa::Networking::ConnectionState::Waiting; }))
            << ToString(c->Client->State());
        EXPECT_EQ(*failed, "");
        EXPECT_FALSE(c->Client->IsConnected());
        EXPECT_TRUE(c->Client->IsSignalWeak());
        c->Server->ClearFault();
        for (int second = 0; second < 8 && !c->Client->IsConnected(); ++second) {
          device->AdvanceUtc(TimeSpan::FromSeconds(1));
          c->Client->Update();
          Pump([&] { return c->Client->IsConnected(); }, std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(Pump([&] { return c->Client->IsConnected(); }));
        // The retried attempt is still the client's first connection.
        EXPECT_EQ(c->Count("Connected"), 1) << ::testing::PrintToString(c->Events);
        EXPECT_EQ(c->Count("Reconnected"), 0) << ::testing::PrintToString(c->Events);
      }
      c->Server->ClearFault();
      Drop(*c);
    }
    for (const auto& row : rows) {
      SCOPED_TRACE(row.Name);
      device->ClearLogs();
      auto c = Make(kind);
      ASSERT_TRUE(ConnectTo(*c->Client, c->Server->EndPoint()));
      c->Server->SetFault(row.Plan);
      const DateTime began = device->UtcNow();
      const auto first = c->Send(1);
      const auto second = c->Send(2);
      row.Check(*this, *c, *first, *second);
      PumpFor(std::chrono::milliseconds(20));
      for (const auto* r : {first.get(), second.get()}) {
        EXPECT_EQ(r->Count, 1) << "exactly one completion";
        EXPECT_LE((r->At - began).Ticks, TimeSpan::FromSeconds(8).Ticks) << "within 8 s of the device clock";
      }
      c->Server->ClearFault();
      Drop(*c);
    }
    EXPECT_LE(ThreadCount(), threadsBefore) << "no thread is left";
    // Every timer runs on the device clock, so the matrix never waits out a
    // real time-out; the bound is for a hang, far beyond a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(5)) << "the real-time budget";
  }
};

TEST_F(ClientMatrixThreads, TheLoginConnection) { RunMatrix(Kind::Login); }
TEST_F(ClientMatrixThreads, TheGameConnection) { RunMatrix(Kind::Game); }
TEST_F(ClientMatrixThreads, TheGuildConnection) { RunMatrix(Kind::Guild); }

}  // namespace
}  // namespace Vavovi::Servers::Testing
