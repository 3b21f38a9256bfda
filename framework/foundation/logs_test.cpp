/*
 * Checks the logging front against a manual device that records what reaches it. The first tests
 * log directly and compare each recorded entry with its arguments, including the wrapped forms for
 * caught errors. The later ones open LogCaptures, on one thread or two, and check that nothing
 * reaches the device before Flush and that the order then matches the order of logging. Each
 * fixture test installs its own device first, because the Logs operations look up the current
 * device at each call.
 */
#include "framework/foundation/logs.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/foundation/errors.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

class Subject : public RootObject {
public:
  VESSA_DECLARE_TYPE()
};

}  // namespace
}  // namespace Vessa

// Written at global scope, outside the unnamed namespace; Vessa::Subject still names the class,
// because an unnamed namespace's members are visible in the one around it.
VESSA_DEFINE_TYPE(Vessa::Subject, "Vessa.Tests.Subject", nullptr)

namespace Vessa {
namespace {

class LogsTest : public ::testing::Test {
protected:
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
};
// GoogleTest names a suite after its fixture class, so this empty subclass gives the tests that
// start threads a suite name a filter can select or leave out.
class LogsThreads : public LogsTest {};

TEST_F(LogsTest, EachLevelFormReachesTheDeviceWithItsMessageUnchanged) {
  auto subject = std::make_shared<Subject>();
  Logs::LogDebug("d");
  Logs::LogInfo(std::int32_t{7});
  Logs::LogWarning(subject);
  // A null message is a valid entry: it must arrive as an Error whose message is null, not be
  // dropped.
  Logs::LogError(nullptr);
  // All has no short form of its own, so it goes through AddLog, which passes any type on as
  // given.
  Logs::AddLog(LogMessageType::All, "all");
  const auto logs = device->Logs();
  ASSERT_EQ(logs.size(), 5u);
  EXPECT_EQ(logs[0].Type, LogMessageType::Debug);
  EXPECT_EQ(logs[0].Message, Boxed("d"));
  EXPECT_EQ(logs[1].Type, LogMessageType::Info);
  EXPECT_EQ(logs[1].Message, Boxed(std::int32_t{7}));
  EXPECT_EQ(logs[2].Type, LogMessageType::Warning);
  EXPECT_EQ(logs[2].Message.TryGetRef<Subject>(), subject);
  EXPECT_EQ(logs[3].Type, LogMessageType::Error);
  EXPECT_TRUE(logs[3].Message.IsNull());
  EXPECT_EQ(logs[4].Type, LogMessageType::All);
}

TEST_F(LogsTest, NetworkResourceAndEntityEntriesKeepEveryArgument) {
  Logs::AddNetworkLog(LogMessageType::Info, Networking::NetworkDirection::Download, "s1", std::nullopt, "packet");
  Logs::AddResourceLog("key", std::nullopt);
  // The negative room id and an entity id beyond the 32-bit range would both come back changed if
  // either were narrowed or made unsigned on the way.
  Logs::AddEntityLog(-5, 9'000'000'000LL, "Pet", EntityActionTypes::RemoveValue, LogMessageType::Debug, 1.5);

  const auto net = device->NetworkLogs();
  ASSERT_EQ(net.size(), 1u);
  EXPECT_EQ(net[0].Direction, Networking::NetworkDirection::Download);
  EXPECT_EQ(net[0].SessionId, "s1");
  EXPECT_EQ(net[0].ChannelId, std::nullopt);
  EXPECT_EQ(net[0].Message, Boxed("packet"));

  EXPECT_EQ(device->ResourceLogs(), (std::vector<Testing::ResourceLogEntry>{{"key", std::nullopt}}));

  const auto entity = device->EntityLogs();
  ASSERT_EQ(entity.size(), 1u);
  EXPECT_EQ(entity[0].RoomId, -5);
  EXPECT_EQ(entity[0].EntityId, 9'000'000'000LL);
  EXPECT_EQ(entity[0].EntityName, "Pet");
  EXPECT_EQ(entity[0].ActionType, EntityActionTypes::RemoveValue);
  EXPECT_EQ(entity[0].MessageType, LogMessageType::Debug);
  EXPECT_EQ(entity[0].Value, Boxed(1.5));
}

// A caller skips a network entry nobody keeps; while a capture holds this
// thread's entries, some device hears them later, so they count as kept.
TEST_F(LogsTest, NetworkEntriesAreKeptAsTheDeviceSaysOrWhileCaptured) {
  // The device now says no, so the true seen inside the capture below can only come from the
  // capture itself.
  device->SetKeepsNetworkLogs(false);
  EXPECT_FALSE(Logs::KeepsNetworkLogs());
  {
    LogBuffer held;
    const LogCapture capture(held);
    EXPECT_TRUE(Logs::KeepsNetworkLogs());
  }
  EXPECT_FALSE(Logs::KeepsNetworkLogs());
  device->SetKeepsNetworkLogs(true);
  EXPECT_TRUE(Logs::KeepsNetworkLogs());
  EXPECT_FALSE(DefaultDevice::Default()->KeepsNetworkLogs()) << "it drops every entry";
}

TEST_F(LogsTest, ExceptionFormsCarryTheErrorAndTheirNavigationTarget) {
  std::exception_ptr error;
  try {
    throw InvalidOperationException("bad state");
  } catch (...) {
    error = std::current_exception();
  }
  auto subject = std::make_shared<Subject>();
  LogsExtensions::LogError(error);
  LogsExtensions::LogError(error, "while loading");
  LogsExtensions::LogWarning(error, "while loading", subject);
  // A null error makes no LoggedException, yet the entry is still made; it is the fourth one,
  // checked at the end for a null message.
  LogsExtensions::LogWarning(nullptr);

  const auto logs = device->Logs();
  ASSERT_EQ(logs.size(), 4u);

  // The error-only form makes the LoggedException itself the message, while the forms with a text
  // put it inside an ExceptionLogItem.
  auto bare = logs[0].Message.TryGetRef<LoggedException>();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Message(), "bad state");
  ASSERT_NE(bare->As<InvalidOperationException>(), nullptr);
  // As catches by type, so an error of an unrelated class gives null and does not let the
  // exception escape.
  EXPECT_EQ(bare->As<ArgumentException>(), nullptr);

  auto item = logs[1].Message.TryGetRef<ExceptionLogItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(logs[1].Type, LogMessageType::Error);
  EXPECT_EQ(item->Message, "while loading");
  // Two exception_ptr values are equal only when they refer to the same exception object, so this
  // shows that the original error was carried, not one rebuilt from its text.
  EXPECT_EQ(item->Exception->Error(), error);
  EXPECT_TRUE(item->GetNavigationTarget().IsNull());

  auto withObj = logs[2].Message.TryGetRef<ExceptionLogItem>();
  ASSERT_NE(withObj, nullptr);
  EXPECT_EQ(logs[2].Type, LogMessageType::Warning);
  EXPECT_EQ(withObj->GetNavigationTarget().TryGetRef<Subject>(), subject);
  // An ExceptionLogItem is an ObjectLogItem to a device that only knows those.
  EXPECT_NE(logs[2].Message.TryGetRef<ObjectLogItem>(), nullptr);

  EXPECT_TRUE(logs[3].Message.IsNull());
}

TEST(LoggedExceptionTest, AnythingThrownHasAText) {
  try {
    // An int is not a std::exception, so there is no what() to read and the fixed text is used.
    throw 42;
  } catch (...) {
    // Current must be called while the handler is active; the same call after the catch block
    // gives null.
    auto e = LoggedException::Current();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Message(), "Unknown exception.");
    EXPECT_EQ(e->As<std::exception>(), nullptr);
  }
  EXPECT_EQ(LoggedException::Current(), nullptr);
}

}  // namespace
}  // namespace Vessa

namespace Vessa {
namespace {

// The texts of the recorded entries in the order they arrived. Each message must hold a string,
// since the result of TryGet is dereferenced unchecked.
std::vector<std::string> Messages(const Testing::ManualDevice& device) {
  std::vector<std::string> out;
  for (const auto& e : device.Logs()) out.push_back(*e.Message.TryGet<std::string>());
  return out;
}

TEST_F(LogsTest, ACaptureHoldsItsThreadsEntriesUntilTheyAreFlushedInOrder) {
  // The buffers are declared outside the capture scopes, so they outlive the captures that point
  // at them and can be flushed afterwards.
  LogBuffer outer, inner;
  {
    LogCapture capture(outer);
    Logs::LogInfo("1");
    {
      LogCapture nested(inner);  // the innermost capture holds
      Logs::LogInfo("inner");
    }
    // Back in the outer capture: the end of the nested one restored it, so this entry and "2" join
    // "1" in the outer buffer.
    Logs::AddResourceLog("key", std::nullopt);
    Logs::LogWarning("2");
  }
  Logs::LogInfo("direct");
  // Only the line logged after both captures closed has arrived; "1", "2" and the resource entry
  // wait in outer, and "inner" waits in inner.
  EXPECT_EQ(Messages(*device), (std::vector<std::string>{"direct"}));
  EXPECT_TRUE(device->ResourceLogs().empty());

  outer.Flush();
  EXPECT_TRUE(outer.Empty());
  // Held entries arrive at flush time, behind "direct", although "1" and "2" were logged before
  // it.
  EXPECT_EQ(Messages(*device), (std::vector<std::string>{"direct", "1", "2"}));
  EXPECT_EQ(device->Logs()[2].Type, LogMessageType::Warning);
  EXPECT_EQ(device->ResourceLogs().size(), 1u);
  inner.Flush();
  EXPECT_EQ(Messages(*device).back(), "inner");
  outer.Flush();  // nothing left to hand on
  // Flush emptied the buffer, so a second call repeats nothing: "direct", "1", "2" and "inner"
  // make four.
  EXPECT_EQ(device->Logs().size(), 4u);
}

// A helper's buffer flushed by a thread that is itself capturing joins that
// thread's capture behind its earlier entries; handing it straight to the
// device put helper lines ahead of lines the thread logged before them.
TEST_F(LogsThreads, AFlushUnderAnOuterCaptureKeepsTheOneThreadOrder) {
  LogBuffer outer;
  {
    LogCapture capture(outer);
    Logs::LogInfo("before");
    LogBuffer helper;
    // The capture must be opened on the helper itself, since the capture on the test's thread does
    // not cover it. Joining before the flush means that the buffer is never used by two threads at
    // once.
    std::thread([&helper] {
      LogCapture onHelper(helper);
      Logs::LogInfo("helper");
    }).join();
    // This thread still has its own capture open, so "helper" moves into outer behind "before",
    // and the device sees nothing yet.
    helper.Flush();
    EXPECT_TRUE(helper.Empty());
    Logs::LogInfo("after");
  }
  EXPECT_TRUE(Messages(*device).empty());
  outer.Flush();
  EXPECT_EQ(Messages(*device), (std::vector<std::string>{"before", "helper", "after"}));
}

TEST_F(LogsThreads, ACaptureOnOneThreadLeavesOtherThreadsLoggingToTheDevice) {
  LogBuffer held;
  // Declared after held, so the capture closes before its buffer is destroyed.
  LogCapture capture(held);
  std::thread([] { Logs::LogInfo("other thread"); }).join();
  Logs::LogInfo("held");
  // "held" is missing because its buffer is not flushed; a buffer destroyed with entries in it
  // drops them.
  EXPECT_EQ(Messages(*device), (std::vector<std::string>{"other thread"}));
}

}  // namespace
}  // namespace Vessa
