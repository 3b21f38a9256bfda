// Dispatch rules of a path's listener set: order, replacement by callback
// identity, failures, re-entrancy, mappings and payload matching.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_mapper_object.h"
#include "testing/rez_test_support.h"
#include "framework/reactive/rez_tree.h"

namespace Vessa::Rez {
namespace {

using RezTesting::BaseRecord;
using RezTesting::Color;
using RezTesting::DerivedRecord;
using RezTesting::ErrorLog;

// GoogleTest builds a new fixture for each test, so every test starts with an empty tree and an
// empty call log. Listeners write to the log as they run, which makes the order of its entries the
// order of the dispatch.
class DispatchTest : public ::testing::Test {
protected:
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
  std::vector<std::string> calls;

  // Each call returns a new closure, and closures made anew count as different callbacks. Two
  // registrations made through this helper therefore sit side by side, even under one name. Tests
  // that need a replacement bind a method of Owner instead.
  Callback<void()> Named(const std::string& name) {
    return [this, name] { calls.push_back(name); };
  }
};

// Binding the same method of the same Owner twice gives callbacks that compare as one, which
// lambdas made anew do not. That is what lets the tests replace an entry, or remove it by
// callback.
struct Owner {
  std::vector<std::string>* calls;
  void OnAction() { calls->push_back("owner"); }
  void OnOther() { calls->push_back("other"); }
};

TEST_F(DispatchTest, OrderIsTheOrderAddedWithFreedPlacesReused) {
  auto l1 = tree->AddActionListener("p", Named("L1"));
  auto l2 = tree->AddActionListener("p", Named("L2"));
  auto l3 = tree->AddActionListener("p", Named("L3"));
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"L1", "L2", "L3"}));

  calls.clear();
  l2->Dispose();
  // L4 takes the place L2 left, so it runs between L1 and L3 although it was added last.
  auto l4 = tree->AddActionListener("p", Named("L4"));
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"L1", "L4", "L3"}));

  // The most recently freed place is taken first.
  calls.clear();
  // The places now hold L1, L4, L3. Freeing the first and then the third makes the third the most
  // recently freed, so L5 goes there and L6 goes to the first. No free place is left for L7, which
  // is appended, giving L6, L4, L5, L7.
  l1->Dispose();
  l3->Dispose();
  auto l5 = tree->AddActionListener("p", Named("L5"));
  auto l6 = tree->AddActionListener("p", Named("L6"));
  auto l7 = tree->AddActionListener("p", Named("L7"));
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"L6", "L4", "L5", "L7"}));
}

TEST_F(DispatchTest, SameCallbackTwiceKeepsOneEntryAtTheFirstPlace) {
  Owner owner{&calls};
  auto first = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnAction>(owner), std::string("one"));
  auto middle = tree->AddActionListener("p", Named("middle"));
  // The same owner and method give the same key as the first registration, so this replaces that
  // entry where it stands. The count stays at two, and the owner still runs ahead of the middle
  // listener.
  auto second = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnAction>(owner), std::string("two"));
  EXPECT_EQ(tree->GetListener("p")->ListenerCount(), 2);
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"owner", "middle"}));
  EXPECT_EQ(tree->RemoveListenersByTag(std::string("one")), 0) << "the entry now carries the later tag";

  // Disposing the replaced entry removes whatever is kept under its key.
  first->Dispose();
  calls.clear();
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"middle"}));
  second->Dispose();  // nothing left under the key: harmless
  second->Dispose();
  EXPECT_EQ(tree->GetListener("p")->ListenerCount(), 1);
}

TEST_F(DispatchTest, LambdasMadeAnewAreDifferentCallbacks) {
  // Both passes run the same lambda expression, yet each evaluation makes a new callback, so two
  // entries result and one firing logs "x" twice.
  for (int i = 0; i < 2; ++i) KeepForProcess(tree->AddActionListener("p", [this] { calls.push_back("x"); }));
  Owner owner{&calls};
  auto a = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnAction>(owner));
  // The owner is the same but the method differs, so this is a second entry. Identity takes in
  // both the object and the method.
  auto b = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnOther>(owner));
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "x", "owner", "other"}));
}

TEST_F(DispatchTest, FailingActionListenersAreLoggedAndTheOthersRun) {
  ErrorLog log;
  auto a = tree->AddActionListener("p", [] { throw InvalidOperationException("first failure"); });
  auto b = tree->AddActionListener("p", Named("B"));
  // The cancel exception gets no special treatment in an action dispatch: it is logged like the
  // other failure, and it does not stop D from running.
  auto c = tree->AddActionListener("p", [] { throw RezCancelException(); });
  auto d = tree->AddActionListener("p", Named("D"));
  EXPECT_NO_THROW(tree->DoAction("p"));
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "D"}));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0], "first failure");
  EXPECT_NE(log.Lines()[1].find("RezCancelException"), std::string::npos);
}

// A later entry taken out by an earlier one in the same dispatch is not called
// by it: its owner may already be gone.
TEST_F(DispatchTest, AnEntryRemovedDuringADispatchIsNotCalledLaterInIt) {
  Owner owner{&calls};
  // One callback value serves for the registration, the removal by callback and the replacement,
  // so all of them address the same key.
  const auto ownerCallback = Callback<void()>::Bind<&Owner::OnAction>(owner);
  struct Case {
    const char* name;
    std::function<void(RezTree&, const std::shared_ptr<RezNodeActionListener<>>&)> remove;
    std::vector<std::string> expected;
  };
  // Every row fires twice. A removed owner is missing from both firings, the one already under way
  // included. In the fourth row the old handle still removes the entry that replaced its own,
  // because disposal goes by key. In the last row the key stays registered, so the owner is called
  // each time.
  const std::vector<Case> cases = {
      {"dispose", [](RezTree&, const auto& later) { later->Dispose(); }, {"remover", "remover"}},
      {"by callback", [&](RezTree& t, const auto&) { t.RemoveListener("p", ownerCallback); }, {"remover", "remover"}},
      {"by tag", [](RezTree& t, const auto&) { t.RemoveListenersByTag(std::string("later")); }, {"remover", "remover"}},
      {"replaced, then disposed",
       [&](RezTree& t, const auto& later) {
         KeepForProcess(t.AddActionListener("p", ownerCallback));
         later->Dispose();
       },
       {"remover", "remover"}},
      {"replaced only",
       [&](RezTree& t, const auto&) { KeepForProcess(t.AddActionListener("p", ownerCallback)); },
       {"remover", "owner", "remover", "owner"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree = std::make_shared<RezTree>();
    tree->SetData("p", 0);  // removal by tag reaches only paths with a node
    calls.clear();
    std::shared_ptr<RezNodeActionListener<>> later;
    // The removal is made in the first firing only. The second firing then shows the state it left
    // behind, and does not touch the handle that has been reset.
    bool done = false;
    auto remover = tree->AddActionListener("p", [&] {
      calls.push_back("remover");
      if (done) return;
      done = true;
      c.remove(*tree, later);
      later.reset();  // the last outside reference: the entry must survive this dispatch
    });
    // This has to be registered after the remover, because the case is about an entry that the
    // running dispatch has yet to reach. The remover captures the variable by reference and so
    // sees the handle assigned here.
    later = tree->AddActionListener("p", ownerCallback, std::string("later"));
    tree->DoAction("p");
    tree->DoAction("p");
    EXPECT_EQ(calls, c.expected);
  }
}

// An earlier listener destroys a mediator whose bag holds a later entry bound
// to it; the dispatch must not reach the freed mediator (caught by ASan).
TEST_F(DispatchTest, AMediatorDestroyedByAnEarlierListenerIsNotCalled) {
  // Both entries call back into this object, so they must leave the tree when it is destroyed; the
  // listener bag of the base class holds their handles. The hit counter lives in the test, so it
  // can still be read once the object is gone.
  struct Watcher : RezMapperObject {
    Watcher(RezTree& t, int& hits) : hits_(hits) {
      Listeners() += t.AddActionListener("p", Callback<void()>::Bind<&Watcher::OnP>(*this));
      Listeners() += t.AddDataListener<int>("p", Callback<void(const int&)>::Bind<&Watcher::OnValue>(*this));
    }
    void OnP() { ++hits_; }
    void OnValue(const int&) { ++hits_; }
    int& hits_;
  };
  int hits = 0;
  std::unique_ptr<Watcher> watcher;
  // The two killers are registered before any watcher exists, so they come first in the order. One
  // answers the action and the other the write, so each route is tried with a watcher of its own.
  auto killer = tree->AddActionListener("p", [&] { watcher.reset(); });
  auto killerData = tree->AddDataListener<int>("p", [&](const int&) { watcher.reset(); });
  watcher = std::make_unique<Watcher>(*tree, hits);
  tree->DoAction("p");
  EXPECT_EQ(hits, 0);
  watcher = std::make_unique<Watcher>(*tree, hits);
  tree->SetData("p", 1);
  EXPECT_EQ(hits, 0);
  // Only the two killers remain: both watchers took their action entry and their data entry with
  // them.
  EXPECT_EQ(tree->GetListener("p")->ListenerCount(), 2);
}

TEST_F(DispatchTest, AListenerAddedDuringADispatchIsFirstCalledNextTime) {
  std::vector<std::shared_ptr<RezNodeActionListener<>>> added;
  auto adder = tree->AddActionListener("p", [&] {
    calls.push_back("adder");
    // The vector keeps the new handle and also serves as the guard against adding another in the
    // second firing.
    if (added.empty()) added.push_back(tree->AddActionListener("p", Named("added")));
  });
  tree->DoAction("p");
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

// A dispatch reached again from inside itself after the set changed walks
// the set as it is now, while the outer one keeps to what it began with; the
// outer's entries must stay valid through the inner one.
TEST_F(DispatchTest, AChangeThenARefireInsideADispatchKeepsEachWalkToItsOwnSnapshot) {
  std::vector<std::shared_ptr<RezNodeActionListener<>>> added;
  auto first = tree->AddActionListener("p", Named("first"));
  auto changer = tree->AddActionListener("p", [&] {
    calls.push_back("changer");
    // The nested firing below calls this listener again. By then the vector is filled, so the
    // inner call returns here and the recursion ends.
    if (!added.empty()) return;
    for (int i = 0; i < 8; ++i) added.push_back(tree->AddActionListener("p", Named("added" + std::to_string(i))));
    // Disposing after the eight additions matters for the expected order. Done before them, it
    // would free the first place, and "added0" would take it and run ahead of the changer.
    first->Dispose();
    tree->DoAction("p");
  });
  auto last = tree->AddActionListener("p", Named("last"));
  tree->DoAction("p");
  std::vector<std::string> added8;
  for (int i = 0; i < 8; ++i) added8.push_back("added" + std::to_string(i));
  // The outer walk logs "first" and "changer". The inner walk then runs whole, with "changer",
  // "last" and the eight added entries. The outer walk ends with its own "last" and calls none of
  // the eight, since they were not in the set when it began.
  std::vector<std::string> expected{"first", "changer", "changer", "last"};
  expected.insert(expected.end(), added8.begin(), added8.end());
  expected.push_back("last");
  EXPECT_EQ(calls, expected);

  calls.clear();
  tree->DoAction("p");
  expected = {"changer", "last"};
  expected.insert(expected.end(), added8.begin(), added8.end());
  EXPECT_EQ(calls, expected);
}

TEST_F(DispatchTest, AListenerThatDisposesItselfIsSafe) {
  std::shared_ptr<RezNodeDataListener<int>> self;
  self = tree->AddDataListener<int>("p", [&](const int&) {
    calls.push_back("self");
    // The handle is disposed and its outside reference dropped while its own callback is still
    // running, so the dispatch itself must keep the entry alive until the callback returns. The
    // second write then finds no listener.
    self->Dispose();
    self.reset();
  });
  tree->SetData("p", 1);
  tree->SetData("p", 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST_F(DispatchTest, WritingOwnPathHandsTheNewerValueFirstThenTheOlder) {
  auto before = tree->AddDataListener<int>("p", [&](const int& v) { calls.push_back("before=" + std::to_string(v)); });
  auto writer = tree->AddDataListener<int>("p", [&](const int& v) {
    calls.push_back("writer=" + std::to_string(v));
    // The nested write runs through all three listeners before it returns, and the outer write
    // then goes on with the value it started with. The last listener thus hears 2 and then 1 while
    // the tree holds 2, so the value heard last need not be the current one. The test on 1 ends
    // the recursion.
    if (v == 1) tree->SetData("p", 2);
  });
  auto after = tree->AddDataListener<int>("p", [&](const int& v) { calls.push_back("after=" + std::to_string(v)); });
  tree->SetData("p", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"before=1", "writer=1", "before=2", "writer=2", "after=2", "after=1"}));
  EXPECT_EQ(tree->GetData<int>("p"), 2);
}

TEST_F(DispatchTest, AListenerMayFireActionsFromInsideADispatch) {
  auto inner = tree->AddActionListener("inner", Named("inner"));
  auto outer1 = tree->AddActionListener("outer", [&] {
    calls.push_back("outer1");
    // The nested firing completes before the outer one moves on, so "inner" is logged ahead of
    // "outer2".
    tree->DoAction("inner");
  });
  auto outer2 = tree->AddActionListener("outer", Named("outer2"));
  tree->DoAction("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(DispatchTest, ReplacingAnEntryDuringADispatchStillCallsTheRunningCopy) {
  Owner owner{&calls};
  std::shared_ptr<RezNodeActionListener<>> replacement;
  auto first = tree->AddActionListener("p", [&] {
    calls.push_back("first");
    // This reuses the key of an entry that the running dispatch has yet to reach. As the key stays
    // registered, that entry is not skipped as a disposed one would be: the owner is called once,
    // and the count stays at two.
    replacement = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnAction>(owner), std::string("new"));
  });
  auto original = tree->AddActionListener("p", Callback<void()>::Bind<&Owner::OnAction>(owner));
  tree->DoAction("p");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "owner"}));
  EXPECT_EQ(tree->GetListener("p")->ListenerCount(), 2);
}

TEST_F(DispatchTest, MappingsRefreshTheirTargetsOnWritesAndActions) {
  int source = 0;
  auto target = tree->SetComputedData<int>("b", [&] { return source * 10; });
  auto seen = tree->AddDataListener<int>("b", [&](const int& v) { calls.push_back("b=" + std::to_string(v)); });
  tree->AddMappings("a", {RezPath("b")});
  tree->AddMappings("a", {RezPath("b")});  // the same mapping is not added twice
  EXPECT_EQ(tree->GetListener("a")->ListenerCount(), 1);
  // Changing the variable alone tells the tree nothing. The target is computed again when "a" is
  // written, giving 10, and again when "a" is fired, giving 20.
  source = 1;
  tree->SetData("a", 1);
  source = 2;
  tree->DoAction("a");
  // This names the target first and the source second, the reverse of the calls above, so the new
  // entry also lands on "a". Adding it refreshes nothing that the listener of "b" would hear.
  tree->AddMappingsFrom("b2", {RezPath("a")});
  EXPECT_EQ(tree->GetListener("a")->ListenerCount(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b=10", "b=20"}));
  EXPECT_EQ(tree->RemoveListenersByTag(std::nullopt), 3) << "mappings carry no tag; plus the untagged listener of b";
}

// Which listeners a firing or a write reaches. Each row names how the path
// was reached, and the listeners expected to be called.
TEST_F(DispatchTest, PayloadMatchingTable) {
  // All ten listeners share one path and are registered in the order in which the expected lists
  // name them.
  auto none = tree->AddActionListener("p", Named("()"));
  auto i32 = tree->AddActionListener<std::int32_t>("p", [&](const std::int32_t&) { calls.push_back("(int)"); });
  auto i64 = tree->AddActionListener<std::int64_t>("p", [&](const std::int64_t&) { calls.push_back("(long)"); });
  auto color = tree->AddActionListener<Color>("p", [&](const Color&) { calls.push_back("(Color)"); });
  auto base = tree->AddActionListener<std::shared_ptr<BaseRecord>>("p", [&](const std::shared_ptr<BaseRecord>&) { calls.push_back("(Base)"); });
  auto two = tree->AddActionListener<std::int32_t, NullableString>("p", [&](const std::int32_t&, const NullableString&) { calls.push_back("(int,text)"); });
  // A firing also reaches data listeners, which receive the payload object as the value. A data
  // listener typed by a payload class hears that kind of payload, and the one typed by the root
  // class hears them all.
  auto dataEmpty = tree->AddDataListener<std::shared_ptr<ActionArgument<>>>("p", [&](const auto&) { calls.push_back("data:ActionArgument"); });
  auto dataInt = tree->AddDataListener<std::shared_ptr<ActionArgument<std::int32_t>>>("p", [&](const auto&) { calls.push_back("data:ActionArgument<int>"); });
  auto dataAny = tree->AddDataListener<std::shared_ptr<RootObject>>("p", [&](const std::shared_ptr<RootObject>& v) { calls.push_back(v ? "data:object" : "data:null"); });
  auto dataBool = tree->AddDataListener<bool>("p", [&](const bool&) { calls.push_back("data:bool"); });

  // Action listeners match on the exact list of argument types: a derived type, a wider integer or
  // another order of arguments is a different kind. A plain written value reaches no action
  // listener, but a written payload object does, just as if it had been fired.
  struct Case {
    const char* name;
    std::function<void()> fire;
    std::vector<std::string> expected;
  } cases[] = {
      {"RezAction()", [&] { tree->DoAction("p"); }, {"()", "data:ActionArgument", "data:object"}},
      {"RezAction<int>", [&] { tree->DoAction<std::int32_t>("p", 1); }, {"(int)", "data:ActionArgument<int>", "data:object"}},
      {"RezAction<long>", [&] { tree->DoAction<std::int64_t>("p", 1); }, {"(long)", "data:object"}},
      {"RezAction<Color>", [&] { tree->DoAction<Color>("p", Color::Green); }, {"(Color)", "data:object"}},
      {"RezAction<Derived> is not RezAction<Base>",
       [&] { tree->DoAction<std::shared_ptr<DerivedRecord>>("p", std::make_shared<DerivedRecord>()); }, {"data:object"}},
      {"RezAction<Base> with a derived value",
       [&] { tree->DoAction<std::shared_ptr<BaseRecord>>("p", std::make_shared<DerivedRecord>()); }, {"(Base)", "data:object"}},
      {"RezAction<int,text>", [&] { tree->DoAction<std::int32_t, NullableString>("p", 1, "a"); }, {"(int,text)", "data:object"}},
      {"RezAction<text,int> is another kind", [&] { tree->DoAction<NullableString, std::int32_t>("p", "a", 1); }, {"data:object"}},
      {"SetData of an int", [&] { tree->SetData("p", std::int32_t{3}); }, {}},
      {"SetData of a bool", [&] { tree->SetData("p", true); }, {"data:bool"}},
      {"SetData of null: every class-typed data listener", [&] { tree->SetData("p", Boxed()); },
       {"data:ActionArgument", "data:ActionArgument<int>", "data:null"}},
      {"SetData of the empty payload", [&] { tree->SetData("p", ActionArgument<>::Empty()); },
       {"()", "data:ActionArgument", "data:object"}},
      {"SetData of an int payload", [&] { tree->SetData("p", std::make_shared<ActionArgument<std::int32_t>>(5)); },
       {"(int)", "data:ActionArgument<int>", "data:object"}},
  };
  for (const auto& c : cases) {
    // The rows share one tree and one log, so the log is emptied before each row.
    calls.clear();
    c.fire();
    EXPECT_EQ(calls, c.expected) << c.name;
  }
}

TEST_F(DispatchTest, NullReachesOnlyClassTypedDataListeners) {
  auto record = tree->AddDataListener<std::shared_ptr<BaseRecord>>("p", [&](const auto& v) { calls.push_back(v ? "record" : "record:null"); });
  auto text = tree->AddDataListener<NullableString>("p", [&](const NullableString& v) { calls.push_back(v ? "text" : "text:null"); });
  auto plainText = tree->AddDataListener<std::string>("p", [&](const std::string&) { calls.push_back("std::string"); });
  auto number = tree->AddDataListener<int>("p", [&](const int&) { calls.push_back("int"); });
  auto flag = tree->AddDataListener<bool>("p", [&](const bool&) { calls.push_back("bool"); });
  auto color = tree->AddDataListener<Color>("p", [&](const Color&) { calls.push_back("Color"); });
  // A shared pointer to an interface could hold null, yet this listener is not called. Being able
  // to hold null is not enough; here the record pointer and the nullable text are the ones that
  // hear it.
  auto iface = tree->AddDataListener<std::shared_ptr<RezTesting::IThing>>("p", [&](const auto&) { calls.push_back("interface"); });
  tree->SetData("p", Boxed());
  EXPECT_EQ(calls, (std::vector<std::string>{"record:null", "text:null"}));
}

TEST_F(DispatchTest, PushDeliversTheCurrentValueOrTheDefault) {
  std::vector<int> got;
  auto h = tree->AddDataListener<int>("p", [&](const int& v) { got.push_back(v); });
  // The path has no value yet, so this delivers 0. The text written next is not delivered to an
  // int listener, and the second push gives 0 again. Writing 6 calls the listener, and the last
  // push repeats the 6.
  h->Push();
  tree->SetData("p", std::string("not an int"));
  h->Push();
  tree->SetData("p", 6);
  EXPECT_EQ(h->Push().get(), static_cast<IRezHandle*>(h.get()));
  EXPECT_EQ(got, (std::vector<int>{0, 0, 6, 6}));
}

TEST_F(DispatchTest, RegistrationRefusesAMissingCallback) {
  // The refusal comes at registration, for action and data listeners alike, and not at the first
  // firing.
  EXPECT_THROW((void)tree->AddActionListener("p", nullptr), ArgumentNullException);
  EXPECT_THROW((void)tree->AddDataListener<int>("p", nullptr), ArgumentNullException);
  EXPECT_THROW((void)tree->AddActionListener<int>("p", nullptr), ArgumentNullException);
}

TEST_F(DispatchTest, RemoveListenerByCallback) {
  Owner owner{&calls};
  auto cb = Callback<void()>::Bind<&Owner::OnAction>(owner);
  auto h = tree->AddActionListener("p", cb);
  // Removal by callback looks at the named path alone, so the same callback registered at "p" is
  // untouched. The result tells whether an entry was removed, which is why the repeated call below
  // returns false.
  EXPECT_FALSE(tree->RemoveListener("q", cb));
  EXPECT_TRUE(tree->RemoveListener("p", cb));
  EXPECT_FALSE(tree->RemoveListener("p", cb));
  tree->DoAction("p");
  EXPECT_TRUE(calls.empty());
  // A handle that still reports a node is therefore no proof that its entry is registered.
  EXPECT_NE(h->Node(), nullptr) << "an entry removed by callback is not told";
}

// Writes take the same path as actions: an entry disposed by an earlier data
// listener is not called later in that write.
TEST_F(DispatchTest, ADataListenerDisposedDuringAWriteIsNotCalledLaterInIt) {
  // This is written before any listener exists, so the value 0 is not heard and the log starts
  // with the write of 1.
  tree->SetData("p", 0);
  std::shared_ptr<RezNodeDataListener<std::int32_t>> later;
  auto first = tree->AddDataListener<std::int32_t>("p", [&](const std::int32_t&) {
    calls.push_back("first");
    // The first write disposes the later entry and drops its last outside reference while the
    // dispatch is still under way. The second write finds the handle empty, hence the check.
    if (later) later->Dispose();
    later.reset();
  });
  later = tree->AddDataListener<std::int32_t>("p", [&](const std::int32_t&) { calls.push_back("later"); });
  tree->SetData("p", 1);
  tree->SetData("p", 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
}  // namespace Vessa::Rez
