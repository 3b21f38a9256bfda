/*
 * Exercises value handles over a RezTree path: the plain one, which reads the tree on each call,
 * and the cached one, which keeps a copy fed by a data listener. The tests write through a handle
 * or through the tree itself, then compare what handles, listeners and tree report. Order matters:
 * a listener added before a handle is built hears the write its construction makes, one added
 * afterwards does not.
 */
#include "framework/reactive/rez_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/rez_test_support.h"

namespace Vessa::Rez {
namespace {

using RezTesting::BaseRecord;
using RezTesting::ManualQueue;

class RezPropertyTest : public ::testing::Test {
protected:
  // googletest builds a fresh fixture for every test, so paths such as "v" can be reused without
  // values or listeners carrying over.
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
};

TEST_F(RezPropertyTest, ConstructionWritesTheCurrentOrDefaultValue) {
  std::vector<bool> told;
  // No node exists at this path yet: the listener set waits in the tree, and AddChild attaches it
  // when the handle's write creates the node.
  auto early = tree->AddDataListener<bool>("flag", [&](const bool& v) { told.push_back(v); });
  RezProperty<bool> flag(tree, "flag");
  EXPECT_EQ(told, (std::vector<bool>{false}));
  EXPECT_FALSE(tree->GetData("flag").IsNull());

  tree->SetData("n", std::string("text"));
  RezProperty<std::int32_t> n(tree, "n");
  EXPECT_EQ(tree->GetData("n"), Boxed(std::int32_t{0})) << "a value of another type is replaced by the default";

  tree->SetData("k", std::int32_t{5});
  RezProperty<std::int32_t> k(tree, "k");
  EXPECT_EQ(k.Value(), 5);
}

TEST_F(RezPropertyTest, TheLaterHandleDecidesTheValueAndTheCachedOneFollows) {
  RezPropertyCached<std::int32_t> cached(tree, "v", 1);
  // An explicit initial value overwrites what the path holds, here 1 with 2, whereas a handle
  // built without one keeps a stored value of its own type.
  RezProperty<std::int32_t> later(tree, "v", 2);
  EXPECT_EQ(cached.Value(), 2);
  later.SetValue(3);
  EXPECT_EQ(cached.Value(), 3);
  tree->SetData("v", 4);
  EXPECT_EQ(cached.Value(), 4);
}

TEST_F(RezPropertyTest, WritingTheSameValueDispatchesAgain) {
  RezProperty<std::int32_t> p(tree, "v", 1);
  int told = 0;
  auto h = tree->AddDataListener<std::int32_t>("v", [&](const std::int32_t&) { ++told; });
  p.SetValue(1);
  p.SetValue(1);
  EXPECT_EQ(told, 2);
}

TEST_F(RezPropertyTest, CachedCopyIgnoresOtherTypesAndQueuedWritesUntilTheyRun) {
  ManualQueue queue;
  RezPropertyCached<bool> cached(tree, "b", true);
  RezProperty<bool> plain(tree, "b2", true);
  tree->SetData("b", std::int32_t{1});
  EXPECT_TRUE(cached.Value()) << "a value of another type leaves the copy";
  tree->SetData("b2", std::int32_t{1});
  EXPECT_FALSE(plain.Value()) << "while a plain handle reads the default";

  RezPropertyCached<std::int32_t> n(tree, "n", 3);
  // The queue holds the write as a call, so the copy stays 3 until Drain runs it.
  n.SetValueQueued(5);
  EXPECT_EQ(n.Value(), 3);
  queue.Drain();
  EXPECT_EQ(n.Value(), 5);
}

TEST_F(RezPropertyTest, ComputedPathAndTheCachedCopy) {
  RezProperty<std::int32_t> p(tree, "c", 1);
  RezPropertyCached<std::int32_t> cached(tree, "c");
  int source = 7;
  auto computed = p.SetComputed([&] { return source; });
  EXPECT_EQ(p.Value(), 7);
  EXPECT_EQ(cached.Value(), 1) << "installing computed data dispatches nothing";
  cached.Update();
  EXPECT_EQ(cached.Value(), 7);
  // SetComputed emptied the node's stored data, so dropping the computed source does not bring the
  // earlier 1 back.
  computed->Dispose();
  EXPECT_EQ(p.Value(), 0) << "after removal the path reads the default until written";
}

TEST_F(RezPropertyTest, DisposedCachedHandleStopsFollowing) {
  auto cached = std::make_unique<RezPropertyCached<std::int32_t>>(tree, "v", 1);
  cached->Dispose();
  tree->SetData("v", 2);
  EXPECT_EQ(cached->Value(), 1);
  cached->SetValue(3);
  EXPECT_EQ(cached->Value(), 3);
  EXPECT_EQ(tree->GetData<std::int32_t>("v"), 3);
  // The tree never removes a listener set, so the lookup still finds one, now without entries.
  EXPECT_EQ(tree->GetListener("v")->ListenerCount(), 0);
}

TEST_F(RezPropertyTest, ADestroyedCachedHandleIsNeverCalled) {
  // A listener destroys the handle whose copy-listener comes later in the
  // same dispatch: the running dispatch still calls it, safely.
  auto cached = std::make_unique<RezPropertyCached<std::int32_t>>(tree, "v", 1);
  RezTree* raw = tree.get();
  auto killer = tree->AddDataListener<std::int32_t>("v", [&](const std::int32_t&) { cached.reset(); });
  raw->SetData("v", 2);
  EXPECT_EQ(cached, nullptr);
  // Only the entry held by killer is left.
  EXPECT_EQ(tree->GetListener("v")->ListenerCount(), 1);
}

TEST_F(RezPropertyTest, NullReachesRecordListenersOnly) {
  RezProperty<std::shared_ptr<BaseRecord>> rec(tree, "r", std::make_shared<BaseRecord>());
  std::vector<std::string> seen;
  auto a = tree->AddDataListener<std::shared_ptr<BaseRecord>>("r", [&](const auto& v) { seen.push_back(v ? "record" : "null"); });
  auto b = tree->AddDataListener<std::int32_t>("r", [&](const std::int32_t&) { seen.push_back("int"); });
  // Both listeners joined after construction, so the handle's initial record is not in seen.
  rec.SetValue(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"null"}));
}

TEST_F(RezPropertyTest, Texts) {
  RezProperty<bool> login(tree, "Bootstrap.Values.LoginAvailable", true);
  EXPECT_EQ(login.ToString(), "Bootstrap.Values.LoginAvailable = True");
  RezProperty<std::shared_ptr<BaseRecord>> rec(tree, "r");
  EXPECT_EQ(rec.ToString(), "r = null");
  RezPropertyCached<RezTesting::Color> color(tree, "c", RezTesting::Color::Green);
  EXPECT_EQ(color.ToString(), "c = Green");
}

}  // namespace
}  // namespace Vessa::Rez
