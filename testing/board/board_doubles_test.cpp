// The doubles' timed calls run through the engine's tweens in the log's
// headless world, and its frames drain the device's queue in the fixed step.
#include "testing/board/board_doubles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "framework/foundation/action_queue.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "testing/board/call_log_text.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

// The log and its world are built with the fixture, before SetUp installs the device. That order
// works because the world's tick looks the device up in each frame.
class DoublesTest : public ::testing::Test {
protected:
  void SetUp() override { device = Vessa::Testing::ManualDevice::Install(); }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<ViewLog> log = std::make_shared<ViewLog>();
  FakePieceView view{log};
};

TEST_F(DoublesTest, TimedCallsCompleteThroughTheEngineTweensInDueOrder) {
  std::vector<std::string> done;
  // Due at 0.25 + 0.5 = 0.75 s, although it is started first; the two moves below are both due at
  // 0.2 s and must finish in the order they were started.
  view.MoveLocal({1, 2, 0}, 0.5f, Engine::Ease::Linear, 0.25f, [&] { done.push_back("late"); });
  view.MoveLocalX(3, 0.2f, Engine::Ease::Linear, 0, [&] { done.push_back("early"); });
  view.MoveLocalX(4, 0.1f, Engine::Ease::Linear, 0.1f, [&] { done.push_back("same time, called later"); });
  EXPECT_EQ(log->World().Tweens().ActiveCount(), 3) << "each timed call is one tween of the world";
  // Runs 42 frames, which stops short of the 45 that 0.75 s needs. The next 0.1 s brings the total
  // to 48.
  log->Advance(0.7f);
  EXPECT_EQ(done, (std::vector<std::string>{"early", "same time, called later"}));
  log->Advance(0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"early", "same time, called later", "late"}));
  EXPECT_EQ(log->World().Tweens().ActiveCount(), 0);
  EXPECT_EQ(log->Count("MoveLocalX("), 2u);
}

TEST_F(DoublesTest, FramesDrainTheQueueAndMoveTheDeviceClock) {
  int ran = 0;
  Vessa::QueuedAction::Do([&] { ++ran; });
  EXPECT_EQ(ran, 0) << "queued until a frame's fixed step";
  log->Advance(static_cast<float>(ViewLog::FrameDelta / 4));
  EXPECT_EQ(ran, 0) << "less than half a frame runs none";
  // The quarter frame from before is still in Now, so the total is 3.25 frames and three run. The
  // queue is drained in each of them, yet the action runs once.
  log->Advance(0.05f);
  EXPECT_EQ(ran, 1);
  EXPECT_NEAR(device->Time(), 0.05, 1e-4) << "three frames of 1/60 s";
  const Vessa::DateTime start = device->UtcNow();
  log->Advance(1);
  // Compares ticks exactly, which holds from any starting frame because the clock is derived from
  // the frame count and not from a sum of rounded steps.
  EXPECT_EQ((device->UtcNow() - start).Ticks, Vessa::TimeSpan::FromSeconds(1).Ticks) << "60 frames, in whole ticks";
}

TEST_F(DoublesTest, PendingCallOfAGoneLogNeverRuns) {
  bool ran = false;
  {
    auto shortLived = std::make_shared<ViewLog>();
    FakePieceView other(shortLived);
    // The callback captures only the flag, not the view or its log, so nothing keeps the log alive
    // past this block. Its world goes with the move still pending.
    other.MoveLocal({0, 0, 0}, 0.5f, Engine::Ease::Linear, 0, [&] { ran = true; });
  }
  // Steps the fixture's own world well past 0.5 s, to show that the pending call did not pass to
  // another world.
  log->Advance(1);
  EXPECT_FALSE(ran);
}

// The tests' tables hold the stream's text of each number: the log must
// write the same text for every float, not only for the tidy ones.
TEST(CallLogTextTest, NumbersAreWrittenAsTheStreamWritesThem) {
  const auto streamed = [](float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  };
  // Covers the edges of the format: 123456 still fits six digits, 1234567 becomes 1.23457e+06,
  // 0.0001 stays in fixed form and 1e-5 turns to an exponent.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.1f,
                               0.6f,
                               0.05f,
                               1.0f / 60.0f,
                               123456.0f,
                               1234567.0f,
                               1e-5f,
                               0.0001f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // Every sign, exponent and a spread of mantissas: a prime stride walks
  // the bit patterns without settling on round mantissas.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    // The counter has 64 bits because a 32-bit one would wrap and never pass the bound. The stride
    // gives 65,552 patterns, each reread here as a float.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isnan(value)) values.push_back(value);
  }
  // ASSERT stops at the first mismatch, which keeps one formatting error from printing thousands
  // of failures.
  for (const float value : values)
    ASSERT_EQ(LogNum(value), streamed(value)) << "bits " << std::bit_cast<std::uint32_t>(value);
  EXPECT_EQ(LogNum(std::numeric_limits<float>::quiet_NaN()), streamed(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
