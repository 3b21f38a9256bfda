// Computed data, stand-alone values and events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/computed_data.h"
#include "framework/reactive/rez_event_handle.h"
#include "testing/rez_test_support.h"
#include "framework/reactive/rez_value.h"

namespace Vessa::Rez {
namespace {

// With a null getter, GetData answers a null box. A boxed value that does not fit the type is
// dropped without an error: of 5, "text" and null, only 5 reaches the setter.
TEST(ComputedDataTest, SetterTakesOnlyValuesOfItsType) {
  std::vector<int> got;
  ComputedData<int> onlySetter(nullptr, [&](const int& v) { got.push_back(v); });
  EXPECT_TRUE(onlySetter.GetData().IsNull());
  onlySetter.SetData(Boxed(5));
  onlySetter.SetData(Boxed("text"));
  onlySetter.SetData(Boxed());
  EXPECT_EQ(got, (std::vector<int>{5}));

  int nulls = 0;
  // The lambda counts null pointers alone, so a count of 1 proves the setter ran; the int case
  // above drops the same null box.
  ComputedData<std::shared_ptr<RezTesting::BaseRecord>> record(nullptr, [&](const auto& v) { nulls += v ? 0 : 1; });
  record.SetData(Boxed());
  EXPECT_EQ(nulls, 1) << "a class type takes null";
}

TEST(ComputedDataTest, GetterRunsOnEveryRead) {
  int reads = 0;
  // Returning ++reads makes a cached result visible: the second read would still answer 1.
  ComputedData<int> onlyGetter([&] { return ++reads; }, nullptr);
  EXPECT_EQ(onlyGetter.GetData(), Boxed(1));
  EXPECT_EQ(onlyGetter.GetData(), Boxed(2));
  onlyGetter.SetData(Boxed(9));  // dropped without a report
}

TEST(RezValueTest, SettingCallsEveryListenerAlsoForAnEqualValue) {
  // Starts at true so that the first SetValue below stores an equal value.
  RezValue<bool> v(true);
  std::vector<bool> seen;
  v.AddListener([&](const bool& b) { seen.push_back(b); });
  EXPECT_TRUE(seen.empty()) << "adding does not call";
  v.SetValue(true);
  v.SetValue(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(v.Value());
}

TEST(RezValueTest, AFailingListenerStopsTheRestAfterTheValueIsStored) {
  RezValue<int> v;
  int later = 0;
  // Must be added before the counter: listeners run in order, so the other way round `later` would
  // reach 1.
  v.AddListener([](const int&) { throw InvalidOperationException(); });
  v.AddListener([&](const int&) { ++later; });
  EXPECT_THROW(v.SetValue(3), InvalidOperationException);
  EXPECT_EQ(v.Value(), 3);
  EXPECT_EQ(later, 0);
}

TEST(RezEventHandleTest, DuplicatesAndRemovalOfTheLastEqualEntry) {
  RezEventHandle<> ev;
  int calls = 0;
  Callback<void()> cb = [&] { ++calls; };
  ev.AddListener(cb);
  ev.AddListener(cb);
  ev.Invoke();
  EXPECT_EQ(calls, 2);
  ev.RemoveListener(cb);
  ev.Invoke();
  EXPECT_EQ(calls, 3);
  ev.RemoveListener(cb);
  // The line before took the last entry, so this removal finds none and has to pass quietly.
  ev.RemoveListener(cb);
  ev.Invoke();
  EXPECT_EQ(calls, 3);
}

TEST(RezEventHandleTest, ChangesDuringAnInvokeApplyFromTheNextOne) {
  RezEventHandle<std::string> ev;
  std::vector<std::string> seen;
  // Declared before it is assigned, because the lambda captures it by reference to remove itself.
  Callback<void(const std::string&)> self;
  self = [&](const std::string& s) {
    seen.push_back("self " + s);
    ev.RemoveListener(self);
    // Added while "1" is being delivered, so it is first called with "2".
    ev.AddListener([&](const std::string& t) { seen.push_back("added " + t); });
  };
  ev.AddListener(self);
  ev.Invoke("1");
  ev.Invoke("2");
  EXPECT_EQ(seen, (std::vector<std::string>{"self 1", "added 2"}));
}

// The handles that AddListener answers end exactly their own entry, also one
// of equal duplicates, and a listener ended during a call is not called later
// in it (its owner may be gone).
TEST(RezValueTest, AddListenerAnswersAHandleForItsOwnEntry) {
  RezValue<bool> v;
  std::vector<std::string> seen;
  const Callback<void(const bool&)> same = [&](const bool&) { seen.push_back("same"); };
  // Still empty when `ender` captures it by reference; it must be assigned before SetValue runs
  // the listeners.
  std::shared_ptr<IDisposable> later;
  auto first = v.AddListener(same);
  auto ender = v.AddListener([&](const bool&) {
    seen.push_back("ender");
    later->Dispose();
  });
  later = v.AddListener([&](const bool&) { seen.push_back("later"); });
  auto second = v.AddListener(same);
  // Takes the entry in front of "ender" and leaves its equal at the end. Removal by value would
  // take the last one and give "same", "ender".
  first->Dispose();
  v.SetValue(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"ender", "same"}));

  RezEventHandle<> ev;
  int calls = 0;
  auto h = ev.AddListener([&] { ++calls; });
  h->Dispose();
  ev.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

}  // namespace
}  // namespace Vessa::Rez
