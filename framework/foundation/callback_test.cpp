/*
 * Checks what makes two Callback values equal, and how Event relies on that equality when entries
 * are added, removed, disposed or copied, even in the middle of a raise. The callback tests build
 * values from members, free functions and lambdas, compare them, then call them and read the
 * effect on plain variables. Several event tests let subscribers append to one string, so a single
 * comparison shows both who ran and in what order. The others count calls, which is enough where
 * order does not matter.
 */
#include "framework/foundation/callback.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "framework/foundation/errors.h"
#include "framework/foundation/event.h"

namespace Vessa {
namespace {

// OnValue and OnOther share a signature, so callbacks to them on one object differ in the member
// alone. Peek is const so that it can be bound through a const reference.
struct Counter {
  int Total = 0;
  void OnValue(int v) { Total += v; }
  void OnOther(int v) { Total -= v; }
  int Peek(int v) const { return Total + v; }
};

struct BaseA { virtual ~BaseA() = default; int A = 0; };
struct BaseB { virtual ~BaseB() = default; int B = 0; void OnB(int v) { B += v; } };
// Both bases hold data, so they cannot share an address; in the usual layouts the BaseB part lies
// past the start of Both.
struct Both : BaseA, BaseB {};

// Free functions carry no object, so their effect lands here. The value outlives a test, so set it
// before relying on it.
int g_free = 0;
void FreeAdd(int v) { g_free += v; }
void FreeSub(int v) { g_free -= v; }

using IntCallback = Callback<void(int)>;

TEST(Callback, IdentityOfMembersFreeFunctionsAndLambdas) {
  Counter a, b;
  const IntCallback aValue = IntCallback::Bind<&Counter::OnValue>(a);
  // Bind accepts a reference or a pointer, and the form used must not affect identity.
  const auto sameAgain = IntCallback::Bind<&Counter::OnValue>(&a);
  EXPECT_EQ(aValue, sameAgain);                                          // same member, same object
  EXPECT_NE(aValue, IntCallback::Bind<&Counter::OnValue>(b));            // other object
  EXPECT_NE(aValue, IntCallback::Bind<&Counter::OnOther>(a));            // other member
  EXPECT_EQ(IntCallback(&FreeAdd), IntCallback(FreeAdd));
  EXPECT_NE(IntCallback(&FreeAdd), IntCallback(&FreeSub));

  // Both results come from one lambda expression with the same capture, so type and contents
  // cannot tell them apart.
  auto makeLambda = [&a] { return IntCallback([&a](int v) { a.OnValue(v); }); };
  const IntCallback l1 = makeLambda();
  const IntCallback l2 = makeLambda();
  EXPECT_NE(l1, l2);                 // a lambda made anew is a new callback
  const IntCallback copy = l1;
  EXPECT_EQ(copy, l1);               // copies keep their identity
  const IntCallback captureless1([](int) {});
  const IntCallback captureless2([](int) {});
  EXPECT_NE(captureless1, captureless2);
  EXPECT_NE(captureless1, IntCallback(&FreeAdd));

  EXPECT_EQ(IntCallback(), IntCallback(nullptr));
  EXPECT_TRUE(IntCallback() == nullptr);
  EXPECT_NE(IntCallback(), aValue);
  EXPECT_EQ(aValue.Target(), reinterpret_cast<std::uintptr_t>(&a));
  // A free function has no object behind it, which shows as target 0.
  EXPECT_EQ(IntCallback(&FreeAdd).Target(), 0u);
}

TEST(Callback, SameObjectThroughAnotherBaseIsTheSameTarget) {
  Both both;
  BaseB& asB = both;
  // This starts from the whole object and the next from its BaseB part. If the unconverted address
  // served as identity, the two would compare unequal.
  const auto viaDerived = IntCallback::Bind<&BaseB::OnB>(both);
  const auto viaBase = IntCallback::Bind<&BaseB::OnB>(asB);
  EXPECT_EQ(viaDerived, viaBase);
  viaBase(3);
  EXPECT_EQ(both.B, 3);
}

TEST(Callback, CallsWhatItWasMadeOf) {
  Counter c;
  IntCallback::Bind<&Counter::OnValue>(c)(5);
  EXPECT_EQ(c.Total, 5);
  const Counter& cc = c;
  // Total is still 5 from the call above, so Peek(1) gives 5 + 1 = 6.
  EXPECT_EQ(Callback<int(int)>::Bind<&Counter::Peek>(cc)(1), 6);
  g_free = 0;
  const IntCallback freeAdd(&FreeAdd);
  freeAdd(4);
  EXPECT_EQ(g_free, 4);

  Callback<int()> counting([calls = 0]() mutable { return ++calls; });
  const Callback<int()> copy = counting;
  // This call brings the captured count to 1, so the copy answers 2; with a count of its own it
  // would answer 1.
  counting();
  EXPECT_EQ(copy(), 2);  // copies share the captured state, as copies of a delegate share their closure
  std::string seen;
  Callback<void(const std::string&)> text([&seen](const std::string& s) { seen = s; });
  text("abc");
  EXPECT_EQ(seen, "abc");
  // An empty callback can be built and fails only when called, while binding a null object fails
  // at Bind, before there is anything to call.
  EXPECT_THROW(IntCallback()(1), NullReferenceException);
  EXPECT_THROW(IntCallback::Bind<&Counter::OnValue>(static_cast<Counter*>(nullptr)), ArgumentNullException);
}

TEST(Callback, IdentityKeysOrderedAndHashedContainers) {
  Counter a, b;
  std::set<CallbackId> ordered;
  std::unordered_set<IntCallback> hashed;
  const IntCallback entries[] = {IntCallback::Bind<&Counter::OnValue>(a), IntCallback::Bind<&Counter::OnValue>(b),
                                 IntCallback(&FreeAdd), IntCallback([](int) {})};
  for (const auto& e : entries) {
    ordered.insert(e.Id());
    hashed.insert(e);
  }
  // Both repeats are built afresh, so the sizes stay at 4 only if equal callbacks also give equal
  // ids and equal hashes.
  ordered.insert(IntCallback::Bind<&Counter::OnValue>(a).Id());
  hashed.insert(IntCallback(&FreeAdd));
  EXPECT_EQ(ordered.size(), 4u);
  EXPECT_EQ(hashed.size(), 4u);
  EXPECT_EQ(hashed.count(IntCallback::Bind<&Counter::OnValue>(b)), 1u);
}

// Records the order of calls so tests can check which subscribers ran.
struct Recorder {
  std::string Log;
  void A(int v) { Log += "A" + std::to_string(v); }
  void B(int v) { Log += "B" + std::to_string(v); }
};

TEST(Event, RemoveTakesTheLastEqualEntry) {
  Recorder r;
  Event<int> e;
  const auto a = Event<int>::Handler::Bind<&Recorder::A>(r);
  const auto b = Event<int>::Handler::Bind<&Recorder::B>(r);
  e.Add(a);
  e.Add(b);
  e.Add(a);
  // A null handler is accepted but makes no entry, so the count stays at 3.
  e.Add(nullptr);
  EXPECT_EQ(e.Count(), 3u);
  EXPECT_TRUE(e.Remove(Event<int>::Handler::Bind<&Recorder::A>(r)));  // an equal, newly built callback
  // The entries were A, B, A. Dropping the last A leaves A, B; dropping the first would have
  // logged "B1A1".
  e.Raise(1);
  EXPECT_EQ(r.Log, "A1B1");  // the first A stays: the last one went
  EXPECT_TRUE(e.Remove(a));
  EXPECT_FALSE(e.Remove(a));
  EXPECT_TRUE(e.Contains(b));
  EXPECT_TRUE(e.Remove(b));
  EXPECT_TRUE(e.Empty());
  e.Raise(2);  // nothing to call
  EXPECT_EQ(r.Log, "A1B1");
}

// An entry added during a raise waits for the next one; an entry removed
// during a raise is not called later in it, since its target may be going
// away with it.
TEST(Event, ChangesDuringARaise) {
  Event<int> e;
  std::string log;
  Event<int>::Handler late([&log](int v) { log += "late" + std::to_string(v) + ";"; });
  Event<int>::Handler second([&log](int v) { log += "second" + std::to_string(v) + ";"; });
  Event<int>::Handler third([&log](int v) { log += "third" + std::to_string(v) + ";"; });
  std::shared_ptr<IDisposable> thirdHandle;
  // Captures by reference because thirdHandle is still null here. It must be assigned before the
  // first raise, which dereferences it.
  e.Add([&](int v) {
    log += "first" + std::to_string(v) + ";";
    // Changes the list on the first raise only; otherwise the second raise would add late once
    // more.
    if (v != 1) return;
    e.Add(late);
    e.Remove(second);
    thirdHandle->Dispose();
  });
  e.Add(second);
  thirdHandle = e.Add(third);
  // Second is removed by value and third through its handle, both before their turn, and late is
  // not yet due, so only first logs.
  e.Raise(1);
  EXPECT_EQ(log, "first1;");
  log.clear();
  e.Raise(2);
  EXPECT_EQ(log, "first2;late2;");
}

TEST(Event, AHandleRemovesExactlyItsOwnEntry) {
  Recorder r;
  Event<int> e;
  const auto a = Event<int>::Handler::Bind<&Recorder::A>(r);
  auto first = e.Add(a);
  e.Add(Event<int>::Handler::Bind<&Recorder::B>(r));
  auto last = e.Add(a);
  // Entries A, B, A become B, A. Removing by value would leave A, B and log "A1B1".
  first->Dispose();  // Remove(a) would take the last one
  e.Raise(1);
  EXPECT_EQ(r.Log, "B1A1");
  first->Dispose();  // a second Dispose does nothing
  EXPECT_EQ(e.Count(), 2u);
  // Takes the remaining A, the very entry that last refers to, so the Dispose below finds nothing
  // and B must survive it.
  EXPECT_TRUE(e.Remove(a));
  last->Dispose();  // its entry is gone already
  EXPECT_EQ(e.Count(), 1u);
  // Even a null handler yields a handle that can be disposed, so callers need no null check.
  EXPECT_NO_THROW(e.Add(nullptr)->Dispose());
}

TEST(Event, HandlesAndCopiesAreIndependentOfTheEvent) {
  int calls = 0;
  std::shared_ptr<IDisposable> handle;
  Event<> copy;
  {
    Event<> e;
    handle = e.Add([&] { ++calls; });
    // Copied while the entry is still present; disposing the original's handle later must not
    // reach the copy's entry.
    copy = e;
  }
  handle->Dispose();  // outlives its event (ASan)
  copy.Raise();
  EXPECT_EQ(calls, 1) << "the copy has entries of its own";
  Event<> again = copy;
  // Clearing the source must leave again with its entry, which brings calls from 1 to 2.
  copy.Clear();
  again.Raise();
  EXPECT_EQ(calls, 2);
}

TEST(Event, ThrowingSubscriberStopsTheRaiseAndReachesTheRaiser) {
  Event<> e;
  int after = 0;
  // The throwing entry goes first, so after stays 0 only if the raise ends there.
  e.Add([] { throw InvalidOperationException("boom"); });
  e.Add([&after] { ++after; });
  EXPECT_THROW(e.Raise(), InvalidOperationException);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(e.Count(), 2u);  // the list is unchanged
}

TEST(Event, SubscriberMayDestroyTheEvent) {
  auto e = std::make_unique<Event<>>();
  int calls = 0;
  // Destroys the event while its Raise is still running, then uses the captured calls. The running
  // closure must therefore stay alive until it returns, even though its event is gone.
  e->Add([&] { e.reset(); ++calls; });
  e->Add([&] { ++calls; });
  e->Raise();
  EXPECT_EQ(calls, 1) << "a destroyed event calls nobody after";
  EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace Vessa
