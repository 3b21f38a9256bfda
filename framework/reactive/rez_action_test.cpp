#include "framework/reactive/rez_action.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/rez_test_support.h"

namespace Vessa::Rez {
namespace {

using RezTesting::Color;
using RezTesting::ManualQueue;

class RezActionTest : public ::testing::Test {
protected:
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
  std::vector<std::string> calls;
};

TEST_F(RezActionTest, FiringCreatesNoNodeAndStoresNothing) {
  RezAction<> start(tree, "Bootstrap.Actions.StartBoot");
  int raised = 0;
  tree->PathDoAction.Add([&](const RezTree&, const RezPathValueEventArgs&) { ++raised; });
  start.Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(tree->RootNode().ChildNodes().empty());
  EXPECT_TRUE(tree->GetData("Bootstrap.Actions.StartBoot").IsNull());
}

TEST_F(RezActionTest, HandlesOfOtherKindsAtOnePathDoNotMeet) {
  RezAction<> none(tree, "P");
  RezAction<std::int32_t> i32(tree, "P");
  RezAction<std::int64_t> i64(tree, "P");
  RezAction<Color> color(tree, "P");
  RezAction<std::int32_t, NullableString> two(tree, "P");
  auto a = none.AddActionListener([&] { calls.push_back("none"); });
  auto b = i32.AddActionListener([&](const std::int32_t& v) { calls.push_back("int " + std::to_string(v)); });
  auto c = i64.AddActionListener([&](const std::int64_t& v) { calls.push_back("long " + std::to_string(v)); });
  auto d = color.AddActionListener([&](const Color&) { calls.push_back("color"); });
  auto e = two.AddActionListener([&](const std::int32_t& v, const NullableString& s) { calls.push_back("two " + std::to_string(v) + *s); });
  none.Invoke();
  i32.Invoke(1);
  i64.Invoke(2);
  color.Invoke(Color::Green);
  two.Invoke(3, std::string("a"));
  tree->SetData("P", std::int32_t{4});  // a value is not an action
  EXPECT_EQ(calls, (std::vector<std::string>{"none", "int 1", "long 2", "color", "two 3a"}));
}

TEST_F(RezActionTest, SameCallbackTwiceIsOneCallPerFiring) {
  RezAction<std::int32_t> act(tree, "P");
  Callback<void(const std::int32_t&)> cb = [&](const std::int32_t&) { calls.push_back("cb"); };
  auto h1 = act.AddActionListener(cb);
  auto h2 = act.AddActionListener(cb);
  act.Invoke(1);
  EXPECT_EQ(calls.size(), 1u);
  h1->Dispose();
  act.Invoke(1);
  EXPECT_EQ(calls.size(), 1u) << "disposing either handle removes the one entry";
}

TEST_F(RezActionTest, QueuedListenersRunAtTheNextDrainWithTheirOwnArguments) {
  ManualQueue queue;
  RezAction<std::int32_t> act(tree, "P");
  Callback<void(const std::int32_t&)> cb = [&](const std::int32_t& v) { calls.push_back(std::to_string(v)); };
  auto q1 = act.AddQueuedActionListener(cb);
  auto q2 = act.AddQueuedActionListener(cb);  // a fresh wrapper: a second entry
  act.Invoke(1);
  act.Invoke(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(queue.Pending(), 4u);
  queue.Drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "1", "2", "2"}));
}

// Fire, dispose and destroy the owner, then drain: the queued call must not
// reach the freed owner (ASan catches the fault).
TEST_F(RezActionTest, CallsQueuedBeforeADisposeDoNotRun) {
  struct Owner {
    std::vector<std::string>* calls;
    void OnValue(const std::int32_t& v) { calls->push_back("owner " + std::to_string(v)); }
  };
  ManualQueue queue;
  RezAction<std::int32_t> act(tree, "P");
  tree->SetData("P", 0);  // removal by tag reaches only paths with a node
  auto owner = std::make_unique<Owner>(Owner{&calls});
  auto entry = act.AddQueuedActionListener(Callback<void(const std::int32_t&)>::Bind<&Owner::OnValue>(*owner));
  auto tagged = act.AddQueuedActionListener([&](const std::int32_t& v) { calls.push_back("tagged " + std::to_string(v)); },
                                            std::string("view"));
  auto kept = act.AddQueuedActionListener([&](const std::int32_t& v) { calls.push_back("kept " + std::to_string(v)); });
  act.Invoke(1);
  entry->Dispose();
  owner.reset();
  tree->RemoveListenersByTag(std::string("view"));
  queue.Drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept 1"}));
  act.Invoke(2);
  EXPECT_EQ(queue.Pending(), 1u);
}

TEST_F(RezActionTest, InvokeQueuedFiresAtTheDrainOrAtOnceWithoutAQueue) {
  RezAction<> act(tree, "P");
  auto h = act.AddActionListener([&] { calls.push_back("fired"); });
  {
    ManualQueue queue;
    act.InvokeQueued();
    EXPECT_TRUE(calls.empty());
    queue.Drain();
    EXPECT_EQ(calls.size(), 1u);
  }
  act.InvokeQueued();  // no queue installed: runs inside the call
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RezActionTest, PayloadTexts) {
  EXPECT_EQ(ActionArgument<>::Empty()->ToString(), "()");
  EXPECT_EQ((ActionArgument<std::int32_t, NullableString>(3, std::string("a")).ToString()), "(3, a)");
  EXPECT_EQ((ActionArgument<Color, NullableString>(Color::Green, std::nullopt).ToString()), "(Green, )");
  EXPECT_EQ(RezAction<>(tree, "Bootstrap.Actions.StartBoot").ToString(), "Bootstrap.Actions.StartBoot");
  EXPECT_EQ(ActionArgument<>::Empty().get(), ActionArgument<>::Empty().get());
}

// A handle remembers its path's listener set after the first firing that
// finds one, and remembers that none exists until the tree makes another
// set. Each row fires at the points a stale memory would go wrong.
TEST_F(RezActionTest, AHandleHearsListenersAddedAtAnyTime) {
  using Handles = std::vector<std::shared_ptr<IDisposable>>;
  using Action = RezAction<std::int32_t>;
  const auto listen = [](const Action& act, std::vector<std::string>& out, std::string name) {
    return act.AddActionListener([&out, name](const std::int32_t& v) { out.push_back(name + std::to_string(v)); });
  };
  struct Row {
    const char* name;
    // Runs between the handle's first firing and its second.
    std::function<Handles(const std::shared_ptr<RezTree>&, const Action&, std::vector<std::string>&)> between;
    std::vector<std::string> heard;
  };
  const std::vector<Row> rows = {
      {"the first listener comes after a firing that found none",
       [&](const auto&, const Action& act, auto& out) { return Handles{listen(act, out, "a")}; },
       {"a2"}},
      {"a set is made at another path first, then at this one",
       [&](const auto& t, const Action& act, auto& out) {
         auto other = t->AddActionListener("Other", [] {});
         return Handles{other, listen(act, out, "a")};
       },
       {"a2"}},
      {"a set is made at another path only",
       [&](const auto& t, const Action&, auto&) { return Handles{t->AddActionListener("Other", [] {})}; },
       {}},
      {"another handle of the path adds the listener",
       [&](const auto& t, const Action&, auto& out) { return Handles{listen(Action(t, "P"), out, "t")}; },
       {"t2"}},
      {"the tree adds it by path",
       [&](const auto& t, const Action&, auto& out) {
         return Handles{t->template AddActionListener<std::int32_t>(
             "P", [&out](const std::int32_t& v) { out.push_back("p" + std::to_string(v)); })};
       },
       {"p2"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto fresh = std::make_shared<RezTree>();
    const Action act(fresh, "P");
    std::vector<std::string> out;
    act.Invoke(1);
    const auto keep = row.between(fresh, act, out);
    act.Invoke(2);
    EXPECT_EQ(out, row.heard);
  }
}

TEST_F(RezActionTest, AHandlesRememberedSetFollowsEveryChangeOfItsListeners) {
  RezAction<> act(tree, "P");
  auto a = act.AddActionListener([&] { calls.push_back("a"); });
  act.Invoke();  // the set is found and kept from here on
  const RezAction<> copy = act;
  a->Dispose();
  act.Invoke();
  copy.Invoke();
  EXPECT_TRUE(calls == std::vector<std::string>{"a"}) << "a disposed entry is not heard through the kept set";

  // Added and removed during a firing: the running firing keeps its own
  // list (the one removed is skipped), the next firing sees the change.
  std::shared_ptr<RezNodeActionListener<>> late, gone;
  auto first = act.AddActionListener([&] {
    calls.push_back("first");
    if (!late) late = act.AddActionListener([&] { calls.push_back("late"); });
    if (gone) gone->Dispose();
  });
  gone = act.AddActionListener([&] { calls.push_back("gone"); });
  calls.clear();
  act.Invoke();
  copy.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));

  // The tree's own firing and the handle's reach the same set, and the
  // tree's event still comes before each.
  int raised = 0;
  tree->PathDoAction.Add([&](const RezTree&, const RezPathValueEventArgs&) { ++raised; });
  calls.clear();
  tree->DoAction("P");
  act.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late", "first", "late"}));
  EXPECT_EQ(raised, 2);
}

// The handle is the tree's last owner and a listener destroys the handle:
// the kept set must outlive the rest of that firing (the sanitizers see a
// freed set or tree being reached).
TEST_F(RezActionTest, AListenerMayDestroyTheFiringHandleAndItsTree) {
  auto handle = std::make_unique<RezAction<>>(std::make_shared<RezTree>(), "P");
  auto first = handle->AddActionListener([&] { calls.push_back("first"); });
  int firings = 0;
  auto drop = handle->AddActionListener([&] {
    calls.push_back("drop");
    if (++firings == 2) handle.reset();
  });
  auto after = handle->AddActionListener([&] { calls.push_back("after"); });
  handle->Invoke();  // keeps the set
  handle->Invoke();  // through the kept set; the handle and tree go in it
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "drop", "after", "first", "drop", "after"}));
  EXPECT_EQ(first->Node(), nullptr) << "entries outlive the tree and know it went";
  first->Dispose();
}

TEST_F(RezActionTest, AHandleNeedsATree) { EXPECT_THROW(RezAction<>(nullptr, "P"), ArgumentNullException); }

}  // namespace
}  // namespace Vessa::Rez
