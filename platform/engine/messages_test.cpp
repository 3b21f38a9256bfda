/*
 * Tests how a world's objects pass named messages, application events and binding ids, then how
 * the log serves its sink and listeners. The message tests hang recording components on objects
 * and compare the order of what they wrote. The log tests swap the process-wide sink, so each puts
 * the old one back before its checks, where a failed ASSERT would leave early.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

#include <thread>

namespace Engine {
namespace {

class Listener : public ComponentBase<Listener> {
public:
  std::string_view TypeName() const override { return "Listener"; }
  // Borrowed from the test and null until it assigns one; the handlers write through it unchecked,
  // so set it before sending anything.
  std::vector<std::string>* log = nullptr;
  bool OnMessage(std::string_view name, const std::any& arg) override {
    if (name != "Impact") return false;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a string
    // or an empty argument is recorded as -1.
    const int* strength = std::any_cast<int>(&arg);
    log->push_back("impact " + std::to_string(strength ? *strength : -1));
    return true;
  }
  void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST(MessageTest, ByNameMessagesReachTheComponentsThatTakeThem) {
  World w;
  std::vector<std::string> log;
  auto* o = w.CreateObject("piece");
  o->AddComponent<Listener>()->log = &log;
  o->AddComponent<Listener>()->log = &log;
  EXPECT_EQ(o->SendMessage("Impact", 3), 2);
  EXPECT_EQ(o->SendMessage("Other"), 0);
  // The count is of handlers that returned true, not of arguments understood: both listeners take
  // the name and record -1.
  EXPECT_EQ(o->SendMessage("Impact", std::string("not an int")), 2);
  o->SetActive(false);
  EXPECT_EQ(o->SendMessage("Impact", 1), 0);  // inactive objects hear nothing
  EXPECT_EQ(log, (std::vector<std::string>{"impact 3", "impact 3", "impact -1", "impact -1"}));
}

TEST(MessageTest, ApplicationEventsReachLiveComponentsInCreationOrder) {
  // Declared before the world so that it outlives the components that point to it.
  std::vector<std::string> log;
  World w;
  w.CreateObject("a")->AddComponent<Listener>()->log = &log;
  auto* off = w.CreateObject("b");
  off->AddComponent<Listener>()->log = &log;
  off->SetActive(false);
  w.SendApplicationPause(true);
  w.SendApplicationFocus(false);
  w.SendApplicationPause(false);
  w.Quit();
  EXPECT_TRUE(w.IsQuitting());
  // Quit reaches every created component, active or not, as engines do at
  // exit.
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "resume", "quit", "quit"}));
}

TEST(BindingIdTest, LookupFindsTheLiveHolderOfAnId) {
  World w;
  auto* a = w.CreateObject("a");
  a->SetBindingId("hero");
  EXPECT_EQ(w.FindByBindingId("hero"), a);
  w.Destroy(a);
  EXPECT_EQ(w.FindByBindingId("hero"), nullptr);
  auto* b = w.CreateObject("b");
  b->SetBindingId("hero");
  EXPECT_EQ(w.FindByBindingId("hero"), b);
  b->SetBindingId("villain");
  EXPECT_EQ(w.FindByBindingId("hero"), nullptr);
  EXPECT_EQ(w.FindByBindingId("villain"), b);
}

TEST(LogThreads, LinesFromManyThreadsArriveWhole) {
  std::vector<std::pair<LogType, std::string>> lines;
  // The vector needs no lock of its own, because the log calls the sink while holding its mutex.
  auto old = SetLogSink([&](LogType t, std::string_view s) { lines.emplace_back(t, std::string(s)); });
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([] {
      for (int j = 0; j < 100; ++j) LogWarning("warn");
    });
  // Joining first fixes the order checked below: 4 threads of 100 lines fill indexes 0 to 399, so
  // "plain" lands at 400 and "bad" at 401.
  for (auto& t : threads) t.join();
  Log("plain");
  LogError("bad");
  SetLogSink(old);
  ASSERT_EQ(lines.size(), 402u);
  EXPECT_EQ(lines[0], std::make_pair(LogType::Warning, std::string("warn")));
  EXPECT_EQ(lines[400], std::make_pair(LogType::Log, std::string("plain")));
  EXPECT_EQ(lines[401], std::make_pair(LogType::Error, std::string("bad")));
}

// Owns copies of the strings, since a LogMessage holds only views, and its trace and type name die
// when the write returns.
struct Heard {
  LogType type;
  std::string text, exceptionType;
  bool traced;
};

TEST(LogTest, ListenersHearTracesOfErrorsAndTheTypeOfExceptions) {
  std::vector<Heard> heard;
  auto old = SetLogSink([](LogType, std::string_view) {});
  auto id = AddLogListener([&](const LogMessage& m) {
    heard.push_back({m.Type, std::string(m.Text), std::string(m.ExceptionType), !m.StackTrace.empty()});
  });
  Log("plain");
  LogWarning("careful");
  LogError("broken");
  try {
    throw std::out_of_range("index 7");
  } catch (const std::exception& e) {
    // Caught by base reference, yet typeid on a polymorphic object gives the thrown type, hence
    // "std::out_of_range" below.
    LogException(e);
  }
  RemoveLogListener(id);
  LogError("after removal");
  SetLogSink(old);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].type, LogType::Log);
  EXPECT_FALSE(heard[0].traced);
  EXPECT_FALSE(heard[1].traced);
  EXPECT_EQ(heard[2].type, LogType::Error);
  EXPECT_TRUE(heard[2].traced);
  EXPECT_EQ(heard[3].type, LogType::Exception);
  EXPECT_EQ(heard[3].text, "index 7");
  EXPECT_EQ(heard[3].exceptionType, "std::out_of_range");
  EXPECT_TRUE(heard[3].traced);
}

TEST(LogTest, AListenerRemovedDuringADispatchIsNotCalledAgain) {
  auto old = SetLogSink([](LogType, std::string_view) {});
  int first = 0, second = 0;
  // Captured by reference because the first listener is added before this id exists; ids start at
  // 1, so 0 matches none.
  std::uint64_t secondId = 0;
  // The first listener removes the second one and writes a line itself: the
  // second is skipped at once, and the line goes to the sink only.
  auto firstId = AddLogListener([&](const LogMessage&) {
    ++first;
    RemoveLogListener(secondId);
    Log("from inside");
  });
  secondId = AddLogListener([&](const LogMessage&) { ++second; });
  // During "one" the second entry is only marked removed, which the loop skips, and it is erased
  // once the loop ends; "two" then finds the first listener alone.
  Log("one");
  Log("two");
  RemoveLogListener(firstId);
  SetLogSink(old);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  // The entry is already gone, so a repeated removal reports false.
  EXPECT_FALSE(RemoveLogListener(secondId));
}

}  // namespace
}  // namespace Engine
