// What a firing may meet while it runs: a subscriber of the tree's
// PathDoAction or one of the path's own listeners drops the handle that
// fires, drops the tree, removes the other listeners, fires the same action
// again or adds listeners. Every row runs for each way of firing; the
// sanitizers see a freed handle, set or tree being reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_property.h"

namespace Vessa::Rez {
namespace {

// A tree held only by the test and the two handles, and three listeners at
// the handles' path.
struct Scene {
  std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
  std::unique_ptr<RezAction<>> plain = std::make_unique<RezAction<>>(tree, "P");
  std::unique_ptr<RezAction<std::int32_t>> typed = std::make_unique<RezAction<std::int32_t>>(tree, "P");
  std::vector<std::shared_ptr<RezNodeListener>> entries;
  std::vector<std::string> calls;
  // Set before the firing under test; the hook that finds it set acts once.
  bool armed = false;

  std::shared_ptr<RezNodeListener> Listen(const std::string& name, bool payload, std::function<void()> also = {}) {
    auto record = [this, name, also] {
      calls.push_back(name);
      if (also) also();
    };
    if (payload) return tree->AddActionListener<std::int32_t>("P", [record](const std::int32_t&) { record(); });
    return tree->AddActionListener("P", record);
  }
  void DropHandles() {
    plain.reset();
    typed.reset();
  }
  std::string Heard() {
    std::string text;
    for (const auto& c : calls) text += (text.empty() ? "" : " ") + c;
    calls.clear();
    return text;
  }
};

struct Firing {
  const char* name;
  bool payload;
  bool byHandle;
  // Answers false when what it fires with is gone.
  bool Fire(Scene& s) const {
    if (byHandle) {
      if (!s.plain) return false;
      if (payload) s.typed->Invoke(7);
      else s.plain->Invoke();
      return true;
    }
    if (!s.tree) return false;
    if (payload) s.tree->DoAction<std::int32_t>("P", 7);
    else s.tree->DoAction("P");
    return true;
  }
};

enum class Hook { PathDoAction, FirstListener };

struct Row {
  const char* name;
  Hook hook;
  std::function<void(Scene&, const Firing&)> act;
  // What the firing under test calls, then a firing after it (by the same
  // way, or by path once the handles are gone).
  std::string heard, after;
};

const Firing kFirings[] = {
    {"Handle", false, true},
    {"TypedHandle", true, true},
    {"Path", false, false},
    {"PathWithPayload", true, false},
};

std::vector<Row> Rows() {
  const auto dropHandles = [](Scene& s, const Firing&) { s.DropHandles(); };
  const auto dropTree = [](Scene& s, const Firing&) {
    s.DropHandles();
    s.tree.reset();
  };
  const auto removeOthers = [](Scene& s, const Firing&) {
    s.entries[1]->Dispose();
    s.entries[2]->Dispose();
    s.entries.resize(1);  // their last outside references
  };
  const auto fireAgain = [](Scene& s, const Firing& f) { f.Fire(s); };
  const auto addEight = [](Scene& s, const Firing& f) {
    for (int i = 1; i <= 8; ++i) s.entries.push_back(s.Listen("a" + std::to_string(i), f.payload));
  };
  const std::string eight = "a1 a2 a3 a4 a5 a6 a7 a8";
  return {
      {"EventDropsTheHandles", Hook::PathDoAction, dropHandles, "event first second third", "event first second third"},
      {"EventDropsTheHandlesAndTheTree", Hook::PathDoAction, dropTree, "event first second third", ""},
      {"EventRemovesTheListenersButOne", Hook::PathDoAction, removeOthers, "event first", "event first"},
      {"EventFiresAgain", Hook::PathDoAction, fireAgain, "event event first second third first second third",
       "event first second third"},
      {"EventAddsListeners", Hook::PathDoAction, addEight, "event first second third " + eight,
       "event first second third " + eight},
      {"ListenerDropsTheHandles", Hook::FirstListener, dropHandles, "first second third", "first second third"},
      {"ListenerDropsTheHandlesAndTheTree", Hook::FirstListener, dropTree, "first second third", ""},
      {"ListenerRemovesTheOthers", Hook::FirstListener, removeOthers, "first", "first"},
      {"ListenerFiresAgain", Hook::FirstListener, fireAgain, "first first second third second third",
       "first second third"},
      {"ListenerAddsListeners", Hook::FirstListener, addEight, "first second third", "first second third " + eight},
  };
}

// Names for the test listing.
void PrintTo(const Firing& f, std::ostream* os) { *os << f.name; }
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class RezFiringLifetime : public ::testing::TestWithParam<std::tuple<Firing, Row>> {};

TEST_P(RezFiringLifetime, WhatAFiringMeetsWhileItRuns) {
  const auto& [firing, row] = GetParam();
  Scene s;
  const auto hook = [&s, &row = row, &firing = firing] {
    if (std::exchange(s.armed, false)) row.act(s, firing);
  };
  std::shared_ptr<IDisposable> subscription;
  if (row.hook == Hook::PathDoAction)
    subscription = s.tree->PathDoAction.Add([&s, hook](const RezTree&, const RezPathValueEventArgs&) {
      s.calls.push_back("event");
      hook();
    });
  s.entries.push_back(
      s.Listen("first", firing.payload, row.hook == Hook::FirstListener ? std::function<void()>(hook) : nullptr));
  s.entries.push_back(s.Listen("second", firing.payload));
  s.entries.push_back(s.Listen("third", firing.payload));
  ASSERT_TRUE(firing.Fire(s));  // a handle keeps the set it finds
  s.calls.clear();

  s.armed = true;
  ASSERT_TRUE(firing.Fire(s));
  EXPECT_EQ(s.Heard(), row.heard);
  if (!firing.Fire(s)) Firing{"Path", firing.payload, false}.Fire(s);
  EXPECT_EQ(s.Heard(), row.after);
  if (!s.tree)
    for (const auto& e : s.entries) {
      EXPECT_EQ(e->Node(), nullptr) << "entries outlive their tree and know it went";
      e->Dispose();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RezFiringLifetime,
                         ::testing::Combine(::testing::ValuesIn(kFirings), ::testing::ValuesIn(Rows())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The first firing of a handle finds no set and remembers that; a subscriber
// of the event that drops the handle there leaves nothing to write that to.
TEST(RezFiringLifetimeFirst, TheEventMayDropAHandleThatFoundNoSetYet) {
  Scene s;
  auto subscription = s.tree->PathDoAction.Add([&s](const RezTree&, const RezPathValueEventArgs& e) {
    s.calls.push_back("event " + e.Path.ToString());
    s.DropHandles();
  });
  s.plain->Invoke();
  EXPECT_EQ(s.Heard(), "event P");
  EXPECT_EQ(s.plain, nullptr);
}

// The tree's other events come before their operations too: a subscriber
// that drops the property handle whose path the operation reads, or the
// tree with it, leaves the operation to finish as though nothing went.
TEST(RezFiringLifetimeOtherEvents, ASubscriberMayDropTheHandleOrTheTree) {
  struct Scene {
    std::shared_ptr<RezTree> tree = std::make_shared<RezTree>();
    std::unique_ptr<RezProperty<std::int32_t>> property = std::make_unique<RezProperty<std::int32_t>>(tree, "P.Q", 3);
    std::shared_ptr<IDisposable> computed;
    std::vector<std::string> calls;
  };
  using Subscribe = std::function<std::shared_ptr<IDisposable>(RezTree&, std::function<void()>)>;
  const auto onValue = [](auto RezTree::*event) -> Subscribe {
    return [event](RezTree& t, std::function<void()> hook) {
      return (t.*event).Add([hook](const RezTree&, const RezPathValueEventArgs&) { hook(); });
    };
  };
  const auto onPath = [](auto RezTree::*event) -> Subscribe {
    return [event](RezTree& t, std::function<void()> hook) {
      return (t.*event).Add([hook](const RezTree&, const RezPathEventArgs&) { hook(); });
    };
  };
  struct Row {
    const char* name;
    Subscribe subscribe;
    std::function<void(Scene&)> run;
    std::string heard;
  };
  const std::vector<Row> rows = {
      {"a write", onValue(&RezTree::PathSet), [](Scene& s) { s.property->SetValue(5); }, "5"},
      {"an update", onPath(&RezTree::PathUpdate), [](Scene& s) { s.property->Update(); }, "3"},
      {"a read", onPath(&RezTree::PathGet), [](Scene& s) { EXPECT_EQ(s.property->Value(), 3); }, ""},
      {"a computed value", onPath(&RezTree::PathSetComputed),
       [](Scene& s) {
         s.computed = s.property->SetComputed([] { return 9; });
         if (s.tree) {
           EXPECT_EQ(s.tree->GetData<std::int32_t>("P.Q"), 9);
         }
       },
       ""},
  };
  for (const auto& row : rows) {
    for (const bool dropTree : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (dropTree ? ", the tree dropped" : ", the handle dropped"));
      Scene s;
      auto heard = s.tree->AddDataListener<std::int32_t>("P.Q", [&s](const std::int32_t& v) {
        s.calls.push_back(std::to_string(v));
      });
      bool armed = true;
      auto subscription = row.subscribe(*s.tree, [&s, &armed, dropTree] {
        if (!std::exchange(armed, false)) return;
        s.property.reset();
        if (dropTree) s.tree.reset();
      });
      row.run(s);
      std::string text;
      for (const auto& c : s.calls) text += c;
      EXPECT_EQ(text, row.heard);
      EXPECT_EQ(heard->Node() == nullptr, dropTree);
      if (s.computed) s.computed->Dispose();
    }
  }
}

}  // namespace
}  // namespace Vessa::Rez
