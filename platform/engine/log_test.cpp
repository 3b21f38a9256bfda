// The log's listeners: one that throws silences neither the log nor the
// other listeners.
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(LogListenerThreads, AThrowingListenerIsReportedOnceAndTheOthersHearEveryLine) {
  // Regression: the first throw left the thread marked as inside a
  // listener, so no listener heard any later line of that thread.
  auto old = SetLogSink([](LogType, std::string_view) {});
  std::vector<std::string> before, after, late;
  int throwingCalls = 0;
  auto beforeId = AddLogListener([&](const LogMessage& m) { before.emplace_back(m.Text); });
  auto throwingId = AddLogListener([&](const LogMessage&) {
    ++throwingCalls;
    if (throwingCalls % 2) throw std::runtime_error("listener broke");
    throw 42;  // not a std::exception either
  });
  auto afterId = AddLogListener([&](const LogMessage& m) { after.emplace_back(m.Text); });

  testing::internal::CaptureStderr();
  Log("one");
  LogError("two");
  Log("three");
  auto lateId = AddLogListener([&](const LogMessage& m) { late.emplace_back(m.Text); });
  Log("four");
  // Another thread is not silenced either.
  std::thread([] { Log("five"); }).join();
  const std::string err = testing::internal::GetCapturedStderr();

  for (auto id : {beforeId, throwingId, afterId, lateId}) RemoveLogListener(id);
  SetLogSink(old);

  const std::vector<std::string> all{"one", "two", "three", "four", "five"};
  EXPECT_EQ(before, all);
  EXPECT_EQ(after, all);
  EXPECT_EQ(late, (std::vector<std::string>{"four", "five"}));
  EXPECT_EQ(throwingCalls, 5);
  // Reported once, with its message, and never as a line the listeners hear.
  const std::string report = "log listener " + std::to_string(throwingId) + " failed: listener broke";
  EXPECT_NE(err.find(report), std::string::npos) << err;
  EXPECT_EQ(err.find("log listener"), err.rfind("log listener")) << err;
  for (const auto& line : after) EXPECT_EQ(line.find("failed"), std::string::npos);
}

}  // namespace
}  // namespace Engine
