// Listener chains: sources, operators, push and disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_extensions.h"
#include "framework/reactive/rez_property.h"
#include "testing/rez_test_support.h"
#include "framework/reactive/rez_tree_extensions.h"

namespace Vessa::Rez {
namespace {

using RezTesting::BaseRecord;
using X = RezExtensions;
using TX = RezTreeExtensions;

// Exercises listener chains end to end: a source over a tree path, property, action, value or
// event is wrapped by operators, given recording callbacks, and driven by writes or by Push.
// Values travel from the source down to the callbacks, while Push and Dispose are called on the
// chain's end and act back up to the source. The fixture gives each test its own tree and a log,
// seen, so that the order and number of deliveries are compared as strings. Where a test clears
// the log midway, its earlier chains stay registered, so the later part writes other paths or
// pushes just the new chain.
class ChainTest : public ::testing::Test {
protected:
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
  std::vector<std::string> seen;

  // The callback holds a pointer to the fixture, so it is valid only while the test object lives.
  // It logs name and value as one string: Rec("a") called with 3 appends "a=3".
  Callback<void(const int&)> Rec(const std::string& name) {
    return [this, name](const int& v) { seen.push_back(name + "=" + std::to_string(v)); };
  }
  // A path without a listener set counts as 0, so a path never listened to and one whose listeners
  // have all ended can read the same.
  int Listeners(const RezPath& p) const {
    auto set = tree->GetListener(p);
    return set ? set->ListenerCount() : 0;
  }
};

TEST_F(ChainTest, SubscribeDeliversNothingUntilPushThenEveryChange) {
  tree->SetData("p", 3);
  auto chain = TX::AsRezListener<int>(tree, "p")->Subscribe(Rec("a"));
  EXPECT_TRUE(seen.empty());
  // Push delivers the value already stored, 3, which the subscription alone did not; the write of
  // 4 then arrives without a push.
  chain->Push();
  tree->SetData("p", 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=3", "a=4"}));
}

TEST_F(ChainTest, PushOfAnEmptyOrOtherTypedPathDeliversTheDefault) {
  auto chain = TX::AsRezListener<int>(tree, "empty")->Subscribe(Rec("a"));
  chain->Push();
  tree->SetData("text", std::string("x"));
  // The path holds a string while the chain asks for int, so the push reads as int's default, 0,
  // rather than throwing.
  auto other = TX::AsRezListener<int>(tree, "text")->Subscribe(Rec("b"));
  other->Push();
  auto rec = TX::AsRezListener<std::shared_ptr<BaseRecord>>(tree, "r")->Subscribe([&](const auto& v) { seen.push_back(v ? "rec" : "null"); });
  rec->Push();
  EXPECT_EQ(seen, (std::vector<std::string>{"a=0", "b=0", "null"}));
}

TEST_F(ChainTest, OperatorsTable) {
  tree->SetData("n", 5);
  // The filter passes the pushed 5 but stops the later write of 1, so "where" is logged once; the
  // doubling chain logs both, as 10 and 2.
  auto where = X::Where<int>(TX::AsRezListener<int>(tree, "n"), [](const int& v) { return v > 4; })->Subscribe(Rec("where"));
  auto select = X::Select<int, int>(TX::AsRezListener<int>(tree, "n"), [](const int& v) { return v * 2; })->Subscribe(Rec("select"));
  where->Push();
  select->Push();
  tree->SetData("n", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"where=5", "select=10", "select=2"}));

  seen.clear();
  // The callback dereferences v unchecked and relies on NotNull to stop the null record that is
  // written first.
  auto notNull = X::NotNull(TX::AsRezListener<std::shared_ptr<BaseRecord>>(tree, "r"))
                     ->Subscribe([&](const auto& v) { seen.push_back("record " + std::to_string(v->Value)); });
  tree->SetData("r", std::shared_ptr<BaseRecord>());
  auto rec = std::make_shared<BaseRecord>();
  rec->Value = 7;
  tree->SetData("r", rec);
  EXPECT_EQ(seen, (std::vector<std::string>{"record 7"}));

  seen.clear();
  // The elements arrive one by one in list order, and the empty list written first yields no call
  // at all.
  auto each = X::Each(TX::AsRezListeners<int>(tree, "list"))->Subscribe(Rec("each"));
  tree->SetData("list", std::vector<int>{});
  tree->SetData("list", std::vector<int>{1, 2, 3});
  EXPECT_EQ(seen, (std::vector<std::string>{"each=1", "each=2", "each=3"}));
}

TEST_F(ChainTest, TwoCallbacksRunInOrderAndOneDisposeRemovesBoth) {
  // The chain is kept in a variable because both subscriptions are added to it and their results
  // are discarded; its single Dispose must end both.
  auto chain = TX::AsRezListener<int>(tree, "p");
  (void)chain->Subscribe(Rec("a"));
  (void)chain->Subscribe(Rec("b"));
  tree->SetData("p", 1);
  chain->Dispose();
  tree->SetData("p", 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=1"}));
  EXPECT_EQ(Listeners("p"), 0);
  chain->Dispose();  // twice is harmless
}

TEST_F(ChainTest, CombineWaitsForBothThenUsesTheLatestPair) {
  // With only a = 1 there is no pair and no call. Then b = 2 gives 1 * 10 + 2 = 12, and a = 3
  // reuses the stored b for 3 * 10 + 2 = 32.
  auto chain = X::Combine<int, int, int>(TX::AsRezListener<int>(tree, "a"), TX::AsRezListener<int>(tree, "b"),
                                         [](const int& x, const int& y) { return x * 10 + y; })
                   ->Subscribe(Rec("c"));
  tree->SetData("a", 1);
  EXPECT_TRUE(seen.empty());
  tree->SetData("b", 2);
  tree->SetData("a", 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"c=12", "c=32"}));

  seen.clear();
  auto fresh = X::Combine<int, int, int>(TX::AsRezListener<int>(tree, "a"), TX::AsRezListener<int>(tree, "b"),
                                         [](const int& x, const int& y) { return x + y; })
                   ->Subscribe(Rec("fresh"));
  // Both paths already hold values, a = 3 and b = 2. The push has two sources to read but must log
  // the sum 5 once, not once per source.
  fresh->Push();
  EXPECT_EQ(seen, (std::vector<std::string>{"fresh=5"})) << "a fresh Combine pushes exactly once";
}

// Regression: disposing one chain must not end another chain built on the
// same upstream listener.
TEST_F(ChainTest, ChainsOnASharedUpstreamEndIndependently) {
  auto shared = TX::AsRezListener<int>(tree, "p");
  auto first = X::Where<int>(shared, [](const int&) { return true; })->Subscribe(Rec("first"));
  auto second = X::Select<int, int>(shared, [](const int& v) { return -v; })->Subscribe(Rec("second"));
  first->Dispose();
  tree->SetData("p", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"second=-1"}));
  // Two chains were built on the source, yet the tree counts one listener: the source registers
  // once and fans out itself. It must stay registered while the second chain lives.
  EXPECT_EQ(Listeners("p"), 1);
  second->Dispose();
  EXPECT_EQ(Listeners("p"), 0) << "the shared source detaches with its last chain";
}

TEST_F(ChainTest, PushThroughOneChainReachesTheOtherSubscribersOfASharedUpstream) {
  tree->SetData("p", 2);
  auto shared = TX::AsRezListener<int>(tree, "p");
  auto first = X::Where<int>(shared, [](const int&) { return true; })->Subscribe(Rec("first"));
  auto second = X::Where<int>(shared, [](const int&) { return true; })->Subscribe(Rec("second"));
  // The push goes up to the shared source, which then delivers to everything subscribed on it, so
  // the second chain logs 2 although nobody pushed it.
  first->Push();
  EXPECT_EQ(seen, (std::vector<std::string>{"first=2", "second=2"}));
}

// One rule for every handle: dropping it keeps the registration, disposing
// ends it. A chain is held by its source's registration, as a tree entry is
// held by the tree (it used to end when its last element was dropped).
TEST_F(ChainTest, DroppingAHandleKeepsTheChainUntilItIsDisposed) {
  // A weak pointer lets the test watch the chain without being the one that keeps it alive.
  std::weak_ptr<IRezListener<int>> weak;
  {
    auto chain = X::Where<int>(TX::AsRezListener<int>(tree, "p"), [](const int&) { return true; })->Subscribe(Rec("a"));
    weak = chain;
  }
  tree->SetData("p", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=1"}));
  // This is an ASSERT because the next statement dereferences the locked pointer.
  ASSERT_NE(weak.lock(), nullptr);
  weak.lock()->Dispose();
  EXPECT_EQ(Listeners("p"), 0);
  tree->SetData("p", 2);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(weak.lock(), nullptr) << "nothing holds a disposed chain";

  // A kept chain goes with its tree: nothing holds it in a cycle (LSan).
  auto other = std::make_shared<RezTree>();
  auto kept = X::Select<int, int>(TX::AsRezListener<int>(other, "q"), [](const int& v) { return v; })->Subscribe(Rec("b"));
  KeepForProcess(X::Where<int>(TX::AsRezListener<int>(other, "q"), [](const int&) { return true; })->Subscribe(Rec("c")));
  // This drops the test's own reference to the tree while kept still holds a chain on it, so the
  // Push and Dispose below must cope with a source whose tree is gone.
  other.reset();
  EXPECT_NO_THROW(kept->Push());
  EXPECT_NO_THROW(kept->Dispose());
}

// An earlier subscriber of a shared upstream destroys an owner whose bag holds
// a later chain on it bound to the owner; the delivery must not reach the
// freed owner (ASan catches a call that does).
TEST_F(ChainTest, AnOwnerDestroyedDuringADeliveryIsNotCalled) {
  struct Owner {
    Owner(const std::shared_ptr<IRezListener<int>>& source, int& hits) : hits_(hits) {
      // The callback is bound to this object by reference and does not keep it alive, so the
      // destructor has to dispose the bag. The bag pointer starts null and is filled by this +=.
      bag += X::Where<int>(source, [](const int&) { return true; })
                 ->Subscribe(Callback<void(const int&)>::Bind<&Owner::OnValue>(*this));
    }
    ~Owner() { bag->Dispose(); }
    void OnValue(const int&) { ++hits_; }
    // The counter lives outside the owner, so the test can still read it after the owner has been
    // destroyed.
    int& hits_;
    std::shared_ptr<DisposeCollector> bag;
  };
  int hits = 0;
  std::unique_ptr<Owner> owner;
  auto shared = TX::AsRezListener<int>(tree, "p");
  // It captures the owner variable by reference, so it destroys whatever owner is held at delivery
  // time. It is a named object because the same callback is passed to Unsubscribe later.
  const Callback<void(const int&)> killer = [&](const int&) { owner.reset(); };
  // This must come before the owner is built: callbacks run in subscription order, so the owner is
  // destroyed before its own turn in the same delivery.
  shared->Subscribe(killer);
  owner = std::make_unique<Owner>(shared, hits);
  tree->SetData("p", 1);
  EXPECT_EQ(hits, 0);
  // The counter-check: with the killer unsubscribed, the same kind of owner does receive the write
  // of 2, so the earlier 0 came from its destruction and not from a chain that never worked.
  owner = std::make_unique<Owner>(shared, hits);
  shared->Unsubscribe(killer);
  tree->SetData("p", 2);
  EXPECT_EQ(hits, 1);
}

TEST_F(ChainTest, RemovedByTagTheChainStaysValid) {
  tree->SetData("p", 0);
  auto chain = TX::AsRezListener<int>(tree, "p", std::string("view"))->Subscribe(Rec("a"));
  // The result is the number of listeners removed. The chain object outlives its registration, so
  // its later Dispose finds nothing left to remove and must not throw.
  EXPECT_EQ(tree->RemoveListenersByTag(std::string("view")), 1);
  tree->SetData("p", 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_NO_THROW(chain->Dispose());
}

TEST_F(ChainTest, SetDataToWritesAtTheComputedPathOrFailsForNone) {
  // The first function computes the path and the second the value: writing 4 stores true at
  // "dst.[4]", since 4 is even.
  auto toKeyed = TX::SetDataTo<int, bool>(TX::AsRezListener<int>(tree, "src"), tree,
                                          [](const int& v) -> std::optional<RezPath> {
                                            if (v < 0) return std::nullopt;
                                            return RezPath("dst") + v;
                                          },
                                          [](const int& v) { return v % 2 == 0; });
  tree->SetData("src", 4);
  EXPECT_TRUE(tree->GetData<bool>("dst.[4]"));
  // The write of -1 makes the path function answer nullopt. The failure surfaces from the SetData
  // call that triggered the chain, and nothing is stored under "dst".
  EXPECT_THROW(tree->SetData("src", -1), NullReferenceException);
  EXPECT_TRUE(tree->GetData("dst.[-1]").IsNull());

  RezProperty<int> target(tree, "target");
  auto toHandle = TX::SetDataTo<int>(TX::AsRezListener<int>(tree, "src2"), target);
  tree->SetData("src2", 9);
  EXPECT_EQ(target.Value(), 9);
}

TEST_F(ChainTest, MapActionToFiresBeforeTheChainsOwnSubscribers) {
  RezAction<> click(tree, "Widget.Click");
  RezAction<> open(tree, "Dialog.Open");
  auto onOpen = open.AddActionListener([&] { seen.push_back("open fired"); });
  // The mapping fires the open action as the click passes through, before the value goes on to the
  // chain's subscriber, hence "open fired" ahead of "chain".
  auto chain = TX::MapActionTo<std::shared_ptr<ActionArgument<>>>(TX::AsRezListener(click), tree, open.Path())
                   ->Subscribe([&](const auto&) { seen.push_back("chain"); });
  click.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"open fired", "chain"}));
}

TEST_F(ChainTest, PropertyHandleSourceListensFromNowOn) {
  RezProperty<int> prop(tree, "prop", 1);
  // The initial value 1 is never logged because nothing pushes the chain. A write through the
  // handle and one through the tree both reach it, as they share the path.
  auto chain = TX::AsRezListener(prop)->Subscribe(Rec("prop"));
  prop.SetValue(2);
  tree->SetData("prop", 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"prop=2", "prop=3"}));
}

TEST_F(ChainTest, ValueAndEventSources) {
  auto value = std::make_shared<RezValue<int>>(4);
  auto fromValue = X::AsRezListener(value)->Subscribe(Rec("value"));
  fromValue->Push();
  value->SetValue(5);

  auto typed = std::make_shared<RezEventHandle<int>>();
  auto fromEvent = X::AsRezListener(typed)->Subscribe(Rec("event"));
  fromEvent->Push();  // an event has no current value
  typed->Invoke(6);

  auto bare = std::make_shared<RezEventHandle<>>();
  auto fromBare = X::Subscribe(X::AsRezListener(bare), [&] { seen.push_back("bare"); });
  bare->Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"value=4", "value=5", "event=6", "bare"}));

  // After disposal, the writes of 7 and 8 must leave the log at its four entries.
  fromValue->Dispose();
  fromEvent->Dispose();
  value->SetValue(7);
  typed->Invoke(8);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(typed->ListenerCount(), 0u);
}

TEST_F(ChainTest, EmptyListenerDeliversNothing) {
  auto empty = EmptyRezListener<int>::Empty();
  // Subscribing hands back the same object instead of a new chain, and neither Push nor Dispose on
  // it calls the callback.
  auto same = empty->Subscribe(Rec("x"));
  EXPECT_EQ(same.get(), empty.get());
  empty->Push();
  empty->Dispose();
  EXPECT_TRUE(seen.empty());
}

TEST_F(ChainTest, ArgumentErrors) {
  EXPECT_THROW((void)X::Where<int>(nullptr, [](const int&) { return true; }), ArgumentNullException);
  auto src = TX::AsRezListener<int>(tree, "p");
  EXPECT_THROW((void)X::Where<int>(src, nullptr), ArgumentNullException);
  EXPECT_THROW((void)(X::Select<int, int>(src, nullptr)), ArgumentNullException);
  EXPECT_THROW((void)X::Subscribe<int>(src, nullptr), ArgumentNullException);
  EXPECT_THROW((void)X::AsRezListener(std::shared_ptr<RezValue<int>>()), ArgumentNullException);
  EXPECT_THROW((void)X::AsRezListener(std::shared_ptr<RezEventHandle<>>()), ArgumentException);
  // The one listener is src itself, which registers on creation, before any subscription. The
  // rejected calls neither added a listener nor removed that one.
  EXPECT_EQ(Listeners("p"), 1) << "a failed construction leaves the source untouched";
}

TEST_F(ChainTest, ACallbackFailureReachesTheWriter) {
  auto chain = TX::AsRezListener<int>(tree, "p");
  (void)chain->Subscribe([](const int&) { throw InvalidOperationException(); });
  (void)chain->Subscribe(Rec("after"));
  // The exception passes through SetData to its caller and ends the delivery, so the callback
  // subscribed after the throwing one does not run.
  EXPECT_THROW(tree->SetData("p", 1), InvalidOperationException);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace Vessa::Rez
