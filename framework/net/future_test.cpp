// Futures: continuation rules by state, first completion wins, queued
// completion, the ready-made futures and the type-converting wrapper.
#include "framework/net/future.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/network_test_support.h"
#include "testing/manual_device.h"

namespace Vessa::Networking {
namespace {

using Testing::Ping;
using Testing::Pong;

// Each test gets a new fixture, and so an empty call log. The recorders capture the fixture, so a
// continuation made by them must not run after its test has ended.
class FutureTest : public ::testing::Test {
protected:
  // Installed before any future is completed, because the queued completions land in this device
  // and wait there until a test runs them.
  void SetUp() override { device = Vessa::Testing::ManualDevice::Install(); }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::vector<std::string> calls;

  // Logs "name:value", such as "r1:5", so one comparison of the log checks which continuations
  // ran, in what order and with what. A null result is logged as "null" instead of being
  // dereferenced.
  IFuture<Pong>::TypedResultHandler RecordResult(std::string name) {
    return [this, name](const std::shared_ptr<Pong>& r) {
      calls.push_back(name + ":" + (r ? std::to_string(r->Value) : std::string("null")));
    };
  }
  ErrorHandler RecordError(std::string name) {
    return [this, name](const std::shared_ptr<ErrorResult>& e) {
      calls.push_back(name + ":" + (e ? e->StatusCode.value_or("null") : std::string("null")));
    };
  }
};

// In the result case SetResult(5) calls r1, r2 and r3 from the kept list, then late-r runs during
// its own attach; e1 and late-e leave no entry. The error case mirrors this with the status name
// as the value.
TEST_F(FutureTest, ContinuationsFollowTheStateTheyAreAttachedIn) {
  struct Case {
    const char* Name;
    bool CompleteWithResult;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      // Attached before: result ones in attachment order once each; error one dropped at completion.
      {"result", true, {"r1:5", "r2:5", "r3:5", "late-r:5"}},
      {"error", false, {"e1:TimeOut", "late-e:TimeOut"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    calls.clear();
    // A future completes only once, so each case needs its own.
    Future<Pong> f;
    f.OnResult(RecordResult("r1")).OnResult(RecordResult("r2")).OnError(RecordError("e1"));
    f.OnResult(RecordResult("r3"));
    if (c.CompleteWithResult) f.SetResult(std::make_shared<Pong>(5));
    else f.SetError(StatusCodes::TimeOut, std::nullopt, std::nullopt);
    // After completion: the matching kind runs at once, before the attach returns; the other never.
    f.OnResult(RecordResult("late-r"));
    f.OnError(RecordError("late-e"));
    EXPECT_EQ(calls, c.Expected);
  }
}

TEST_F(FutureTest, TheFirstCompletionWins) {
  Future<Pong> f;
  auto first = std::make_shared<Pong>(1);
  f.OnResult(RecordResult("r"));
  f.SetResult(first);
  // Returns early because the state is no longer None, so the stored result stays and no error is
  // kept; the error continuation attached below is therefore dropped.
  f.SetError(StatusCodes::TimeOut, "late", std::nullopt);
  f.SetResult(std::make_shared<Pong>(2));
  f.OnError(RecordError("e"));
  f.OnResult(RecordResult("after"));
  EXPECT_EQ(calls, (std::vector<std::string>{"r:1", "after:1"}));
  EXPECT_EQ(f.State(), ResultTypes::Result);
  // Compares pointers: the future must hold the very object of the first completion, not an equal
  // one.
  EXPECT_EQ(f.Result(), first);
}

TEST_F(FutureTest, ProgressIsReportedOnlyWhilePending) {
  Future<Pong> f;
  std::vector<std::int32_t> seen;
  f.OnProgress([&](const Boxed& p) { seen.push_back(p.Get<std::int32_t>()); });
  f.SetProgress(std::int32_t{10});
  f.SetProgress(std::int32_t{20});
  EXPECT_TRUE(f.IsPending());
  // A null result still completes the future, since the state and not the value decides; the 30
  // reported next is refused.
  f.SetResult(nullptr);
  f.SetProgress(std::int32_t{30});
  // Kept after completion, never called again.
  f.OnProgress([&](const Boxed&) { seen.push_back(-1); });
  f.SetProgress(std::int32_t{40});
  EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 20}));
}

// Queuing delays only the continuation calls. The state and the result are set before SetResult
// returns, which is why a later attach can run ahead of the queued ones.
TEST_F(FutureTest, AQueuedCompletionRunsOnTheMainLoop) {
  // Nothing attached: nothing queued.
  Future<Pong> bare;
  bare.SetResult(std::make_shared<Pong>(1), true);
  EXPECT_EQ(device->QueuedCount(), 0u);

  auto f = std::make_shared<Future<Pong>>();
  f->OnResult(RecordResult("early"));
  f->SetResult(std::make_shared<Pong>(3), true);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(device->QueuedCount(), 1u);
  // Attached between the queued completion and its run: called at once, not again by the run.
  f->OnResult(RecordResult("between"));
  // "early" is still waiting in the queue, while "between" found the state already at Result and
  // ran inside its attach.
  EXPECT_EQ(calls, (std::vector<std::string>{"between:3"}));
  // The queued run does not need the future itself.
  f.reset();
  // The queued action owns copies of the list and the value, taken at completion. It therefore
  // works after the future is destroyed, and it does not include "between".
  device->RunQueuedActions();
  EXPECT_EQ(calls, (std::vector<std::string>{"between:3", "early:3"}));
}

// The first continuation destroys the future in the middle of its completion. The second must
// still run, which holds because the calls go over a local copy of the list and touch no member
// afterwards.
TEST_F(FutureTest, AContinuationMayDropTheLastReferenceToItsFuture) {
  auto f = std::make_shared<Future<Pong>>();
  f->OnResult([&](const std::shared_ptr<Pong>&) { f.reset(); });
  f->OnResult(RecordResult("second"));
  // A raw pointer, so that f stays the only owner and the reset really destroys the future. It
  // dangles once SetResult returns and must not be used after that.
  auto keep = f.get();
  keep->SetResult(std::make_shared<Pong>(4));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:4"}));
}

TEST_F(FutureTest, UntypedContinuationsSeeTheSameValues) {
  Future<Pong> f;
  auto value = std::make_shared<Pong>(9);
  Boxed seen;
  f.Untyped().OnResult([&](const Boxed& v) { seen = v; });
  f.SetResult(value);
  // Equal pointers show that boxing passes on the same object and makes no copy of it.
  EXPECT_EQ(seen.TryGetRef<Pong>(), value);
}

// Covers the ways to build a failed future. A code without a name, such as 7, becomes its number
// as text, and an omitted message or location stays absent instead of becoming an empty string.
TEST_F(FutureTest, ErrorFutureStatusTexts) {
  struct Case {
    const char* Name;
    std::shared_ptr<ErrorFuture<Pong>> Future;
    std::string Status;
    NullableString Message;
    NullableString Location;
  };
  const Case cases[] = {
      {"named code", std::make_shared<ErrorFuture<Pong>>(StatusCodes::TimeOut), "TimeOut", std::nullopt, std::nullopt},
      {"unnamed code", std::make_shared<ErrorFuture<Pong>>(static_cast<StatusCodes>(7)), "7", std::nullopt, std::nullopt},
      {"code and message", std::make_shared<ErrorFuture<Pong>>(StatusCodes::Full, "m"), "Full", "m", std::nullopt},
      {"text code", std::make_shared<ErrorFuture<Pong>>("Custom", "m", "here"), "Custom", "m", "here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::shared_ptr<ErrorResult> seen;
    bool resultCalled = false;
    c.Future->OnResult([&](const std::shared_ptr<Pong>&) { resultCalled = true; });
    c.Future->OnError([&](const std::shared_ptr<ErrorResult>& e) { seen = e; });
    // An absent callback must be ignored; this future is already failed, so attaching it would
    // otherwise call it at once.
    c.Future->OnError(nullptr);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(resultCalled);
    EXPECT_EQ(seen->StatusCode, c.Status);
    EXPECT_EQ(seen->Message, c.Message);
    EXPECT_EQ(seen->Location, c.Location);
  }
  // The very error given is kept.
  auto own = MakeErrorResult("Own");
  std::shared_ptr<ErrorResult> seen;
  // The future is a temporary, which is enough because the continuation runs during the attach,
  // before the end of the statement.
  ErrorFuture<Pong>(own).OnError([&](const std::shared_ptr<ErrorResult>& e) { seen = e; });
  EXPECT_EQ(seen, own);
}

TEST_F(FutureTest, ReadyMadeFutures) {
  auto value = std::make_shared<Pong>(2);
  ResultFuture<Pong> done(value);
  done.OnResult(RecordResult("r")).OnError(RecordError("e"));
  // The untyped attach goes through the typed one and boxes the result, so it too runs at once and
  // must yield the same object.
  done.Untyped().OnResult([&](const Boxed& v) { calls.push_back(v.TryGetRef<Pong>() == value ? "untyped" : "?"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"r:2", "untyped"}));

  calls.clear();
  EmptyFuture<Pong>::Empty()->OnResult(RecordResult("r")).OnError(RecordError("e"));
  // This is the separate void specialization, with its own shared instance, so it is checked
  // besides the typed one.
  EmptyFuture<>::Empty()->OnResult([&](const Boxed&) { calls.push_back("untyped"); });
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EmptyFuture<Pong>::Empty(), EmptyFuture<Pong>::Empty());
}

// The typed result continuation runs only for a present Pong. A Ping or a null is turned into an
// InvalidCast error, which goes to the handler attached through Untyped(), or nowhere if there is
// none.
TEST_F(FutureTest, WrappedFutureReportsAWrongTypeOnlyThroughTheUntypedErrorContinuation) {
  struct Case {
    const char* Name;
    Boxed Value;
    bool UntypedError;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"right type", Boxed(std::make_shared<Pong>(1)), true, {"r:1"}},
      {"wrong type, typed error only", Boxed(std::make_shared<Ping>(1)), false, {}},
      {"wrong type, untyped error", Boxed(std::make_shared<Ping>(1)), true,
       {"untyped:InvalidCast:Can not cast Ping to Pong."}},
      {"null, untyped error", Boxed(), true, {"untyped:InvalidCast:Can not cast null to Pong."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    calls.clear();
    // Declared for the base class so that it can carry a Ping, a Pong or null; the wrapper then
    // has to find the real type when the result arrives.
    auto inner = std::make_shared<Future<RootObject>>();
    auto wrapped = std::make_shared<WrappedFuture<Pong>>(inner);
    wrapped->OnResult(RecordResult("r"));
    wrapped->OnError([&](const std::shared_ptr<ErrorResult>& e) {
      if (e->StatusCode != "InvalidCast") calls.push_back("typed:" + e->StatusCode.value_or(""));
    });
    // Attached after the result continuation on purpose: the handler cell is read when the result
    // arrives, so the order of the two attaches does not matter.
    if (c.UntypedError) {
      wrapped->Untyped().OnError([&](const std::shared_ptr<ErrorResult>& e) {
        calls.push_back("untyped:" + e->StatusCode.value_or("") + ":" + e->Message.value_or(""));
      });
    }
    // The wrapper may be gone before the inner future completes.
    wrapped.reset();
    // The callback kept by the inner future shares ownership of the handler cell, so it can still
    // report the failed conversion although the wrapper is gone.
    inner->SetResult(c.Value.TryGetRef<RootObject>());
    EXPECT_EQ(calls, c.Expected);
  }
  // A missing inner future is refused at construction, so the attach methods can use it without a
  // check.
  EXPECT_THROW(WrappedFuture<Pong>(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace Vessa::Networking
