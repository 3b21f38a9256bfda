// StateMonitor over an in-memory transport: login, batching per kind, the
// put-back of failed batches, tree and mapper activity, the host's notices
// and the lifetime rules around Stop and destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/inspector/state_monitor.h"
#include "framework/net/network_client_test_support.h"
#include "framework/types/error_result.h"
#include "testing/manual_device.h"

namespace StateMonitoring {
namespace {

using Vessa::Boxed;
using Vessa::LogMessageType;
using Vessa::Networking::NetworkDirection;
using Vessa::Networking::Testing::LoopbackTransport;
using Vessa::Testing::ManualDevice;

// Runs the monitor against a manual device and an in-memory transport, so tests step the work by
// hand: Reply queues a host message, Drain runs what is queued, and Tick makes the monitor flush.
// Channels as used here: 0 brings the host's notices, 1 carries login and full state, 2 log lines,
// 3 network entries, 4 resource entries.
class StateMonitorTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = ManualDevice::Install();
    tree = std::make_shared<Vessa::Rez::RezTree>();
    mapper = std::make_shared<Vessa::Rez::RezMapper>();
    update = std::make_shared<Vessa::Rez::RezAction<>>(tree, Vessa::Rez::RezPath("UpdateAction"));
    monitor = StateMonitor::Create(tree, mapper, update);
    // `transport` stays null until the monitor calls this factory after Start, so a test must
    // start the monitor before it touches the transport.
    monitor->MakeClient = [this](const StateMonitor&) {
      transport = std::make_shared<LoopbackTransport>(32, 32);
      // Read at the moment the client is made, so a test has to set hangConnect before Start.
      // FinishConnect then completes the connection by hand.
      if (hangConnect) transport->NextConnect = LoopbackTransport::ConnectOutcomes::Hang;
      return transport;
    };
  }

  // The mapper holds the monitor until Stop, as the application's does.
  void TearDown() override {
    // Null after a test that gave up its own reference. Tests that stopped the monitor themselves
    // get a second Stop here, so Stop has to bear being repeated.
    if (monitor) monitor->Stop();
  }

  void Drain() { device->RunQueuedActions(); }

  // The ASSERT inside returns from this helper alone; the calling test carries on after a failed
  // connection.
  void StartAndConnect() {
    monitor->Start();
    Drain();
    ASSERT_TRUE(transport->IsConnected());
  }
  // Answers the login request waiting on channel 1, so the client must be connected first. The
  // monitor counts as logged in once Drain has delivered the reply.
  void LogIn() {
    transport->Reply(Boxed(std::make_shared<LoginResult>()), 1);
    Drain();
    ASSERT_TRUE(monitor->IsLoggedIn());
  }
  void StartLoggedIn() {
    StartAndConnect();
    LogIn();
  }
  // The invocation is itself activity in the tree, on the path UpdateAction. Tests that turn on
  // LogRezEnabled exclude that path first, or the ticks would add entries of their own.
  void Tick() { update->Invoke(); }

  // Looks through everything sent since the transport was made, in sending order. Counts are
  // therefore cumulative: after one batch and its retry the result has two elements.
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf(std::int32_t channel) const {
    std::vector<std::shared_ptr<T>> sent;
    for (const auto& p : transport->Sent)
      if (auto body = p.Body.TryGetRef<T>(); body && p.Channel == channel) sent.push_back(body);
    return sent;
  }
  static std::vector<std::string> LogTexts(const AddLog& batch) {
    std::vector<std::string> texts;
    for (const auto& item : batch.Items) texts.push_back(item->Value->Text.value_or("<null>"));
    return texts;
  }
  // Answers the request waiting on the channel with an error, which makes the monitor take the
  // batch back into its queue.
  void Fail(std::int32_t channel) {
    auto error = std::make_shared<Vessa::ErrorResult>();
    error->StatusCode = "ServerError";
    transport->Reply(Boxed(error), channel);
    Drain();
  }
  // Answers the request waiting on the channel with success, which frees the channel and lets the
  // monitor forget the batch.
  void Ok(std::int32_t channel) {
    transport->Reply(Boxed(std::make_shared<Vessa::EmptyResult>()), channel);
    Drain();
  }

  std::shared_ptr<ManualDevice> device;
  std::shared_ptr<Vessa::Rez::RezTree> tree;
  std::shared_ptr<Vessa::Rez::RezMapper> mapper;
  std::shared_ptr<Vessa::Rez::RezAction<>> update;
  std::shared_ptr<LoopbackTransport> transport;
  std::shared_ptr<StateMonitor> monitor;
  bool hangConnect = false;
};

// The later arguments are null in these calls too, so the name that comes back shows which check
// runs first.
TEST_F(StateMonitorTest, AbsentArgumentsAreRefusedInOrder) {
  const auto refused = [](const std::function<void()>& create) -> std::string {
    try {
      create();
    } catch (const Vessa::ArgumentNullException& e) {
      return e.ParamName();
    }
    // Reached when nothing was thrown; the comparison then fails with a readable word instead of
    // an empty one.
    return "accepted";
  };
  EXPECT_EQ(refused([] { StateMonitor::Create(nullptr, nullptr, nullptr); }), "tree");
  EXPECT_EQ(refused([this] { StateMonitor::Create(tree, nullptr, nullptr); }), "mapper");
  EXPECT_EQ(refused([this] { StateMonitor::Create(tree, mapper, nullptr); }), "updateAction");
}

TEST_F(StateMonitorTest, LogsInWithItsNameAndIsFoundInTheMapper) {
  monitor->LoginName = "Development";
  int loggedIn = 0;
  const auto handle = monitor->LoggedIn.Add([&loggedIn](StateMonitor&) { ++loggedIn; });
  StartAndConnect();
  const auto logins = SentOf<Login>(1);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]->Name, "Development");
  // Sending the request is not enough: the state changes with the host's reply.
  EXPECT_FALSE(monitor->IsLoggedIn());
  LogIn();
  EXPECT_EQ(loggedIn, 1);
  EXPECT_EQ(mapper->Get<StateMonitor>(), monitor);
}

TEST_F(StateMonitorTest, LogsInAgainAfterAReconnection) {
  int loggedIn = 0;
  const auto handle = monitor->LoggedIn.Add([&loggedIn](StateMonitor&) { ++loggedIn; });
  StartLoggedIn();
  transport->Drop();
  Drain();
  // The client reconnects after its policy's wait (5 s and up to a fifth).
  EXPECT_FALSE(transport->IsConnected());
  // The longest wait is 5 s plus a fifth of it, 6 s in all, so this step passes it whatever extra
  // was drawn.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(6));
  transport->Update();
  Drain();
  ASSERT_TRUE(transport->IsConnected()) << ::testing::PrintToString(transport->Calls);
  // Both logins are in one Sent list, so the reconnection kept the same transport and the factory
  // did not replace it.
  ASSERT_EQ(SentOf<Login>(1).size(), 2u);
  LogIn();
  EXPECT_EQ(loggedIn, 1);  // LoggedIn is raised for the first login only
}

TEST_F(StateMonitorTest, LinesOfferedWhileNotConnectedAreDropped) {
  // Keeps the client in the connecting state, so that the second line is offered after Start but
  // before there is a connection.
  hangConnect = true;
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("before start")));
  monitor->Start();
  Drain();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("while connecting")));
  transport->FinishConnect();
  Drain();
  LogIn();
  Tick();
  // Neither line was held back for later: a tick after login finds nothing to send.
  EXPECT_TRUE(SentOf<AddLog>(2).empty());
  EXPECT_EQ(monitor->PendingLogCount(), 0u);
}

// The dividing line is the connection, not the login: once connected, lines are kept, and they
// wait until the login is answered.
TEST_F(StateMonitorTest, LinesBeforeTheLoginReplyGoInTheFirstBatch) {
  StartAndConnect();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("one")));
  monitor->AddLog(LogMessageType::Warning, Boxed(std::string("two")));
  // This tick must neither send the lines nor lose them; the batch checked below still holds both.
  Tick();
  EXPECT_TRUE(SentOf<AddLog>(2).empty());
  LogIn();
  Tick();
  const auto batches = SentOf<AddLog>(2);
  ASSERT_EQ(batches.size(), 1u);
  // The inner quotes belong to the display form: StateNode::FromObject puts text values in quotes.
  EXPECT_EQ(LogTexts(*batches[0]), (std::vector<std::string>{"\"one\"", "\"two\""}));
  EXPECT_EQ(batches[0]->Items[1]->Priority, MonitorLogMessageType::Warning);
}

TEST_F(StateMonitorTest, AFailedBatchComesBackInFrontOfLaterLines) {
  StartLoggedIn();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("1")));
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("2")));
  Tick();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("3")));
  Tick();  // channel 2 busy: nothing more goes
  ASSERT_EQ(SentOf<AddLog>(2).size(), 1u);
  Fail(2);
  // The two lines of the failed batch are back beside the one that waited: 2 + 1 = 3.
  EXPECT_EQ(monitor->PendingLogCount(), 3u);
  Tick();
  const auto batches = SentOf<AddLog>(2);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(LogTexts(*batches[1]), (std::vector<std::string>{"\"1\"", "\"2\"", "\"3\""}));
  Ok(2);
  Tick();
  // After a success the queue is empty, and a tick with an empty queue sends no empty batch.
  EXPECT_EQ(SentOf<AddLog>(2).size(), 2u);
  EXPECT_EQ(monitor->PendingLogCount(), 0u);
}

TEST_F(StateMonitorTest, PendingEntriesAreBoundedForASilentHost) {
  // With room for two, the third line is refused and the older ones stay. The batch below
  // therefore holds 1 and 2, not 2 and 3.
  monitor->MaxPendingItems = 2;
  StartLoggedIn();
  for (const char* text : {"1", "2", "3"}) monitor->AddLog(LogMessageType::Info, Boxed(std::string(text)));
  EXPECT_EQ(monitor->PendingLogCount(), 2u);
  Tick();
  const auto batches = SentOf<AddLog>(2);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(LogTexts(*batches[0]), (std::vector<std::string>{"\"1\"", "\"2\""}));
}

TEST_F(StateMonitorTest, EachKindHasItsOwnChannel) {
  StartLoggedIn();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("a")));
  Tick();  // channel 2 now waits for its reply
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("b")));
  monitor->AddNetworkLog(LogMessageType::Error, NetworkDirection::Download, std::string("Game"),
                         std::string("ReliableOrdered:1"), Boxed(7));
  monitor->AddResourceLog(std::string("PetInfo:3"), std::nullopt);
  Tick();
  // Line b is still waiting, because a has no reply yet. The same tick sends on channels 3 and 4,
  // so one silent channel does not hold up the others.
  EXPECT_EQ(SentOf<AddLog>(2).size(), 1u);
  const auto network = SentOf<AddNetworkLog>(3);
  ASSERT_EQ(network.size(), 1u);
  ASSERT_EQ(network[0]->Items.size(), 1u);
  const auto& entry = *network[0]->Items[0];
  EXPECT_EQ(entry.Priority, MonitorLogMessageType::Error);
  EXPECT_EQ(entry.Direction, MonitorNetworkDirection::Download);
  EXPECT_EQ(entry.SessionId, "Game");
  EXPECT_EQ(entry.ChannelId, "ReliableOrdered:1");
  // A number is shown without the quotes that a text value gets.
  EXPECT_EQ(entry.Value->Text, "7");
  const auto resources = SentOf<AddResourceLog>(4);
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0]->Items[0]->Key, "PetInfo:3");
  EXPECT_EQ(resources[0]->Items[0]->Path, std::nullopt);
}

TEST_F(StateMonitorTest, LevelsAndDirectionsMapToTheHostsValues) {
  // The last two rows are the fallback: All and a value with no mapping of its own both become
  // Debug.
  const std::pair<LogMessageType, MonitorLogMessageType> levels[] = {
      {LogMessageType::Debug, MonitorLogMessageType::Debug},
      {LogMessageType::Info, MonitorLogMessageType::Info},
      {LogMessageType::Warning, MonitorLogMessageType::Warning},
      {LogMessageType::Error, MonitorLogMessageType::Error},
      {LogMessageType::All, MonitorLogMessageType::Debug},
      {static_cast<LogMessageType>(3), MonitorLogMessageType::Debug},
  };
  for (const auto& [level, expected] : levels)
    EXPECT_EQ(StateMonitor::GetMessageType(level), expected) << static_cast<int>(level);
  // An unmapped direction becomes None, as the last row shows.
  const std::pair<NetworkDirection, MonitorNetworkDirection> directions[] = {
      {NetworkDirection::None, MonitorNetworkDirection::None},
      {NetworkDirection::Upload, MonitorNetworkDirection::Upload},
      {NetworkDirection::Download, MonitorNetworkDirection::Download},
      {static_cast<NetworkDirection>(3), MonitorNetworkDirection::None},
  };
  for (const auto& [direction, expected] : directions)
    EXPECT_EQ(StateMonitor::GetDirection(direction), expected) << static_cast<int>(direction);
}

TEST_F(StateMonitorTest, TreeActivityIsRecordedOnlyWhenAskedAndNotOnExcludedPaths) {
  StartLoggedIn();
  monitor->AddDisabledPath(Vessa::Rez::RezPath("UpdateAction"));
  // Set while recording is off. It must leave no entry, not even one that appears after the flag
  // is turned on.
  tree->SetData("a.b", 5);
  Tick();
  EXPECT_EQ(monitor->PendingNetworkLogCount(), 0u);
  EXPECT_TRUE(SentOf<AddNetworkLog>(3).empty());

  monitor->LogRezEnabled = true;
  // The value is the same as before and is recorded all the same: an entry stands for the call,
  // not for a change of value.
  tree->SetData("a.b", 5);
  tree->UpdateData(Vessa::Rez::RezPath("a.b"));
  Tick();  // the tick itself is on an excluded path
  const auto batches = SentOf<AddNetworkLog>(3);
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0]->Items.size(), 2u);
  const auto& set = *batches[0]->Items[0];
  EXPECT_EQ(set.SessionId, "Rez.Set");
  EXPECT_EQ(set.ChannelId, "a.b");
  EXPECT_EQ(set.Value->Text, "5");
  EXPECT_EQ(set.Priority, MonitorLogMessageType::Debug);
  EXPECT_EQ(set.Direction, MonitorNetworkDirection::None);
  EXPECT_EQ(batches[0]->Items[1]->SessionId, "Rez.Update");
  // An update carries no value, so its entry shows null although the node holds 5.
  EXPECT_EQ(batches[0]->Items[1]->Value->Text, "null");
}

// Regression: a fired action's arguments went to the host as they were, so
// the password form's login (name, password) streamed the password.
TEST_F(StateMonitorTest, FiredActionsAreRecordedWithoutTheirArguments) {
  StartLoggedIn();
  monitor->AddDisabledPath(Vessa::Rez::RezPath("UpdateAction"));
  monitor->LogRezEnabled = true;
  Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString> login(tree, Vessa::Rez::RezPath("Account.Login"));
  Vessa::Rez::RezAction<> boot(tree, Vessa::Rez::RezPath("Boot.Start"));
  login.Invoke(std::string("Bob"), std::string("hunter2"));
  boot.Invoke();
  Tick();
  const auto batches = SentOf<AddNetworkLog>(3);
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0]->Items.size(), 2u);
  // An action with arguments shows one quoted mark in their place, while one without arguments
  // shows null.
  const struct {
    const char* path;
    const char* shown;
  } expected[] = {{"Account.Login", "\"******\""}, {"Boot.Start", "null"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& item = *batches[0]->Items[i];
    EXPECT_EQ(item.SessionId, "Rez.DoAction");
    EXPECT_EQ(item.ChannelId, expected[i].path);
    EXPECT_EQ(item.Value->Text, expected[i].shown);
    // No child nodes either, so the entry does not give away how many arguments there were.
    EXPECT_TRUE(item.Value->ChildNodes.empty());
  }
}

TEST_F(StateMonitorTest, AFullStateRequestSendsBothSnapshots) {
  StartLoggedIn();
  tree->SetData("a", 1);
  // The notice arrives unreliably on channel 0, but the answer goes out on channel 1, which the
  // login used before.
  transport->Reply(Boxed(std::make_shared<RequestFullStateNotify>()), 0,
                   Vessa::Networking::NetworkDeliveryMethods::Unreliable);
  Drain();
  const auto updates = SentOf<FullStateUpdate>(1);
  ASSERT_EQ(updates.size(), 1u);
  ASSERT_EQ(updates[0]->Nodes.size(), 2u);
  // The order is fixed: the reactive tree first, the mapping second.
  EXPECT_EQ(updates[0]->Nodes[0]->Text, "RezTree");
  EXPECT_EQ(updates[0]->Nodes[1]->Text, "RezMapping");
}

TEST_F(StateMonitorTest, HostNoticesChangeNoState) {
  StartLoggedIn();
  tree->SetData("a", 1);
  int assetUpdates = 0;
  const auto handle = monitor->AssetUpdated.Add([&assetUpdates](StateMonitor&) { ++assetUpdates; });
  // Taken after login, so that the comparison below covers just what the notices cause.
  const auto sentBefore = transport->Sent.size();

  auto command = std::make_shared<RequestConsoleCommandNotify>();
  // Would turn a into 2 if it were carried out; the check on a below relies on that.
  command->Command = "a = 2";
  auto asset = std::make_shared<GetAssetResult>();
  asset->Data = "text";
  auto assets = std::make_shared<AssetUpdateNotify>();
  // One asset notice names a key and the last one in the list names none, so both forms are
  // covered.
  assets->AssetKeys = {std::string("ui/main")};
  const Boxed notices[] = {Boxed(command), Boxed(asset), Boxed(std::make_shared<GetAssetsResult>()), Boxed(assets),
                           Boxed(std::make_shared<AssetUpdateNotify>())};
  for (const auto& notice : notices)
    transport->Reply(notice, 0, Vessa::Networking::NetworkDeliveryMethods::Unreliable);
  Drain();

  EXPECT_EQ(tree->GetData<int>("a"), 1);
  // The root still has a as its single child, so no notice added a node beside it.
  EXPECT_EQ(tree->RootNode().ChildNodes().size(), 1u);
  EXPECT_EQ(transport->Sent.size(), sentBefore);
  EXPECT_EQ(assetUpdates, 0);  // nothing is watched
}

TEST_F(StateMonitorTest, AStoppedMonitorStaysStopped) {
  StartLoggedIn();
  monitor->Stop();
  EXPECT_FALSE(transport->IsConnected());
  // Stop lets go of the tree and, as the next check shows, of the mapper's registration.
  EXPECT_EQ(monitor->Tree(), nullptr);
  EXPECT_EQ(mapper->Get<StateMonitor>(), nullptr);
  const auto sent = transport->Sent.size();
  // Starting again has no effect: there is no new connection, and the late line is not sent.
  monitor->Start();
  Drain();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("late")));
  Tick();
  EXPECT_FALSE(transport->IsConnected());
  EXPECT_EQ(transport->Sent.size(), sent);
}

TEST_F(StateMonitorTest, NothingReachesAMonitorThatIsGone) {
  StartLoggedIn();
  monitor->AddLog(LogMessageType::Info, Boxed(std::string("pending")));
  Tick();  // a batch waits on channel 2
  // The mapper holds the monitor until Stop releases the registration.
  const std::weak_ptr<StateMonitor> weak = monitor;
  // Drops the fixture's reference, which leaves the mapper's. TearDown then finds a null pointer
  // and skips its Stop.
  monitor.reset();
  ASSERT_FALSE(weak.expired());
  // The temporary from lock() keeps the monitor alive while Stop removes the mapper's reference.
  // It dies at the end of this statement, and the monitor with it.
  weak.lock()->Stop();
  EXPECT_TRUE(weak.expired());
  // The update action, the tree's events and late replies find nobody.
  Tick();
  // From here on the test passes by not crashing: the tree and the transport outlive the monitor
  // and still raise their events.
  tree->SetData("a", 1);
  transport->Reply(Boxed(std::make_shared<RequestFullStateNotify>()), 0,
                   Vessa::Networking::NetworkDeliveryMethods::Unreliable);
  Drain();
}

class StateMonitorThreads : public StateMonitorTest {};

TEST_F(StateMonitorThreads, LinesFromOtherThreadsDuringStopAreDroppedSafely) {
  StartLoggedIn();
  std::atomic<bool> go{true};
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t) {
    // t is captured by value because the loop changes it. go is captured by reference, which holds
    // because the threads are joined before it goes out of scope.
    writers.emplace_back([this, &go, t] {
      while (go.load()) {
        monitor->AddLog(LogMessageType::Info, Boxed(std::to_string(t)));
        monitor->AddResourceLog(std::string("k"), std::nullopt);
      }
    });
  }
  for (int i = 0; i < 20; ++i) Tick();
  // Called while the writers are still running, so lines arrive before, during and after it.
  monitor->Stop();
  // Read while the writers still offer lines. An equal count after the join shows that none was
  // accepted once Stop had returned; the count itself need not be zero.
  const auto pending = monitor->PendingLogCount();
  go = false;
  // Destroying a joinable std::thread ends the process, so the writers are joined before the
  // vector goes.
  for (auto& w : writers) w.join();
  EXPECT_EQ(monitor->PendingLogCount(), pending);
}

}  // namespace
}  // namespace StateMonitoring
