// The quest listeners: filing under every key of each client condition,
// removal by quest identity, the tests that stop a listener, the items
// handed to the mapper, and dispatches that change the registry under way.
#include "model/cache/client_quest_listeners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/cache_test_support_test.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

using QuestModel::GameModeConditions;
using QuestModel::PlayerQuest;
using QuestPtr = std::shared_ptr<PlayerQuest>;
using Item = Protocol::ModifyQuestProgressItem;

// A condition that listens to the given keys and answers a fixed increment.
struct FakeCondition final : QuestModel::ClientQuestCondition {
  FakeCondition(std::vector<std::string> k, std::int32_t a) : keys(std::move(k)), answer(a) {}
  std::vector<std::string> EventKeys() const override { return keys; }
  std::int32_t CheckCondition(const Vessa::FunctionContext&) const override {
    // Counted so that a test can tell a condition that was never asked from one that was asked and
    // answered 0. The counter is mutable because the overridden method is const.
    ++calls;
    return answer;
  }
  std::vector<std::string> keys;
  std::int32_t answer;
  mutable int calls = 0;
};

// The mapper's handler of progress items: records them and runs a hook,
// as the support module would queue them.
struct ItemSink final : Vessa::RootObject, Vessa::Rez::IRezHandler<Item> {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.ItemSink"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Item>& item) override {
    // Written as quest/item index/increment: an increment of 5 for item 1 of "Q" becomes "Q/1/5".
    // A message without a quest shows "-" in the first place.
    got.push_back(item->Quest.value_or("-") + "/" + std::to_string(item->ItemIndex) + "/" +
                  std::to_string(item->ValueIncrement));
    // The hook runs after the message is recorded and still inside the dispatch that sent it, so
    // it can change the registry while listeners are being run.
    if (hook) hook(*item);
  }
  std::vector<std::string> got;
  std::function<void(const Item&)> hook;
};

// A fixed moment, so the end-time cases can sit exactly on it or one tick before it.
const Vessa::DateTime kNow(2026, 12, 27, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);

// Gives each test a sink registered for progress items, helpers that build configurations and
// quests, and a default environment. A test first adds the configuration, then opens a quest with
// the same key and adds it to its own collection.
class QuestListeners : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    sink = std::make_shared<ItemSink>();
    // The mapper is global, so the registration is kept for TearDown to end it.
    registration = Vessa::Rez::RezMapper::Global()->ProvideHandler<Item>(sink);
  }
  void TearDown() override {
    // Ends this test's registration before the base fixture is taken down, so that the next test's
    // sink is not joined by this one.
    registration->Dispose();
    CacheTest::TearDown();
  }

  // A quest configuration whose items carry the given conditions, in the
  // given game mode.
  void AddInfo(const std::string& key,
               std::vector<std::vector<std::shared_ptr<QuestModel::ClientQuestCondition>>> items,
               GameModeConditions mode = GameModeConditions::Any, bool timeLimited = false) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    if (timeLimited) info->TimeLimitDays = 1;
    for (auto& conditions : items) {
      auto item = std::make_shared<QuestModel::QuestConditionItem>();
      item->ValueMax = 10;
      item->GameMode = mode;
      // The conditions are moved out of the by-value parameter, so the caller's own pointers to
      // them stay valid for checking calls afterwards.
      item->ClientConditions = std::move(conditions);
      info->Items.push_back(item);
    }
    // Quests find their configuration by this key, so the entry must exist before AddQuest or a
    // listener's constructor looks for it.
    data.Add(key, info);
  }
  // Returns the concrete type rather than the interface, so tests can read the call counter.
  static std::shared_ptr<FakeCondition> Cond(std::vector<std::string> keys, std::int32_t answer = 1) {
    return std::make_shared<FakeCondition>(std::move(keys), answer);
  }
  // A quest of `key` with one open progress entry per item.
  static QuestPtr Open(const std::string& key, int items = 1) {
    auto q = Quest(key);
    // The progress entries run parallel to the configuration's items; the completed case below
    // marks entry 0.
    for (int i = 0; i < items; ++i) q->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
    return q;
  }
  static Vessa::FunctionContext Event(const std::string& key) { return Vessa::FunctionContext(key); }

  // The environment of a main level played on the server clock at kNow.
  ClientQuestEnvironment env{[] { return kNow; },
                             [](GameModeConditions m) {
                               return m == GameModeConditions::Any || m == GameModeConditions::Level;
                             }};
  std::shared_ptr<ItemSink> sink;
  std::shared_ptr<Vessa::IDisposable> registration;
};

// The three items cover two conditions, no condition, and a condition without keys. Only the first
// item files anything, under A, B and C, which makes the key count 3.
TEST_F(QuestListeners, FilingFollowsEveryKeyOfEveryCondition) {
  auto ab = Cond({"A", "B"});
  auto twice = Cond({"C", "C"});
  auto none = Cond({});
  AddInfo("Q", {{ab, twice}, {}, {none}});
  ClientQuestListenerCollection listeners(env);
  auto q = Open("Q", 3);
  listeners.AddQuest(q);

  ASSERT_EQ(listeners.KeyCount(), 3);
  ASSERT_EQ(listeners.GetListeners("A").size(), 1u);
  EXPECT_EQ(listeners.GetListeners("A")[0], listeners.GetListeners("B")[0]);  // one listener, two keys
  EXPECT_EQ(listeners.GetListeners("C").size(), 1u);                          // a key named twice holds it once
  const auto& l = *listeners.GetListeners("C")[0];
  EXPECT_EQ(l.Quest(), q);
  EXPECT_EQ(l.ProgressIndex(), 0);
  EXPECT_EQ(l.Condition(), twice);
  EXPECT_EQ(l.ConditionItem(), q->GetQuestObject()->Items[0]);
  EXPECT_EQ(listeners.GetListeners("a").size(), 0u);  // keys are case-sensitive

  listeners.DoAction(Event("A"));
  listeners.DoAction(Event("C"));
  // Both conditions belong to item 0 and answer 1, so two different listeners leave equal strings.
  // A second entry for C would have added a third.
  EXPECT_EQ(sink->got, (std::vector<std::string>{"Q/0/1", "Q/0/1"}));
  EXPECT_EQ(ab->calls, 1);
  EXPECT_EQ(twice->calls, 1);
  // Its listener was built but filed under no key, so no event can reach it.
  EXPECT_EQ(none->calls, 0);
}

TEST_F(QuestListeners, AddingRefusesOrSkipsBadQuests) {
  ClientQuestListenerCollection listeners(env);
  EXPECT_THROW(listeners.AddQuest(nullptr), Vessa::ArgumentNullException);
  listeners.AddQuest(Open("Missing"));  // no configuration: nothing filed, no error
  EXPECT_EQ(listeners.KeyCount(), 0);

  auto info = std::make_shared<QuestModel::QuestInfo>();
  auto first = std::make_shared<QuestModel::QuestConditionItem>();
  first->ClientConditions = {Cond({"A"})};
  // Items are handled in order: item 0 is filed under A before the empty item 1 throws.
  info->Items = {first, nullptr};
  data.Add("Broken", info);
  EXPECT_THROW(listeners.AddQuest(Open("Broken", 2)), Vessa::NullReferenceException);
  EXPECT_EQ(listeners.GetListeners("A").size(), 1u);  // what was filed before the error stays
}

TEST_F(QuestListeners, ListenerConstructionErrors) {
  AddInfo("Q", {{Cond({"A"})}});
  auto info = std::make_shared<QuestModel::QuestInfo>();
  info->Items = {nullptr};
  data.Add("NullItem", info);
  auto c = Cond({"A"});
  EXPECT_THROW(ClientQuestListener(nullptr, 0, c), Vessa::ArgumentNullException);
  EXPECT_THROW(ClientQuestListener(Open("Q"), 0, nullptr), Vessa::ArgumentNullException);
  // The configuration has one item, so 0 is the only valid index; this case and the next lie just
  // outside it on either side.
  EXPECT_THROW(ClientQuestListener(Open("Q"), 1, c), Vessa::ArgumentOutOfRangeException);
  EXPECT_THROW(ClientQuestListener(Open("Q"), -1, c), Vessa::ArgumentOutOfRangeException);
  try {
    ClientQuestListener(Open("Gone"), 0, c);
    // Reached only if the constructor did not throw. An exception of another type passes the catch
    // and fails the test as well.
    FAIL();
  } catch (const Vessa::NullReferenceException& e) {
    // The message is compared because a missing configuration and an empty item raise the same
    // exception type.
    EXPECT_STREQ(e.what(), "QuestInfo not found : Gone");
  }
  try {
    ClientQuestListener(Open("NullItem"), 0, c);
    FAIL();
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "QuestConditionItem is null : 0");
  }
}

// Each case departs from an open quest in a main level by as little as possible, so an unexpected
// result points to one test in the listener. Every case has a single item and a single condition
// on key A.
TEST_F(QuestListeners, OnlyQuestsThatCanStillAdvanceSendAnItem) {
  struct Case {
    const char* name;
    std::function<void(PlayerQuest&)> quest;
    ClientQuestEnvironment env;
    GameModeConditions mode;
    std::int32_t answer;
    // Given without the quest key, which the loop puts in front: "0/3" in the first case becomes
    // "Q0/0/3".
    std::vector<std::string> expected;
  };
  const auto mainLevel = env.SupportGameMode;
  const auto challenge = [](GameModeConditions m) {
    // Unlike the main level's answer, this one refuses Level and accepts Challenge, so the two
    // challenge cases differ only in the item's mode.
    return m == GameModeConditions::Any || m == GameModeConditions::AnyBattle || m == GameModeConditions::Challenge;
  };
  // Refuses even Any, which shows that the listener leaves the decision to the environment and has
  // no shortcut for that mode.
  const auto soloAdventure = [](GameModeConditions) { return false; };
  const auto clock = env.ServerNow;
  // The end time itself still counts as in time; the next case, ended one tick earlier, is the
  // first that does not.
  const auto endsAtNow = [](PlayerQuest& q) { q.EndTime = kNow; };
  const auto endedATickAgo = [](PlayerQuest& q) { q.EndTime = Vessa::DateTime(kNow.Ticks() - 1); };
  const auto completed = [](PlayerQuest& q) { q.Progress[0]->Completed = true; };
  const auto open = [](PlayerQuest&) {};
  const std::vector<Case> cases = {
      {"open quest, main level", open, {clock, mainLevel}, GameModeConditions::Any, 3, {"0/3"}},
      {"negative increment sent as given", open, {clock, mainLevel}, GameModeConditions::Any, -1, {"0/-1"}},
      {"no increment", open, {clock, mainLevel}, GameModeConditions::Any, 0, {}},
      {"completed", completed, {clock, mainLevel}, GameModeConditions::Any, 1, {}},
      {"at its end time", endsAtNow, {clock, mainLevel}, GameModeConditions::Any, 1, {"0/1"}},
      {"one tick after its end time", endedATickAgo, {clock, mainLevel}, GameModeConditions::Any, 1, {}},
      {"level item in a challenge", open, {clock, challenge}, GameModeConditions::Level, 1, {}},
      {"challenge item in a challenge", open, {clock, challenge}, GameModeConditions::Challenge, 1, {"0/1"}},
      {"any item after a solo adventure", open, {clock, soloAdventure}, GameModeConditions::Any, 1, {}},
      {"no game started", open, {clock, nullptr}, GameModeConditions::Any, 1, {}},
      {"no server clock", open, {nullptr, mainLevel}, GameModeConditions::Any, 1, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new key for every case, Q0 to Q10, because the configurations added in earlier rounds stay
    // in the data.
    const std::string key = "Q" + std::to_string(n++);
    AddInfo(key, {{Cond({"A"}, c.answer)}}, c.mode, true);
    // The sink serves all cases, so the messages of the round before must go first.
    sink->got.clear();
    auto q = Open(key);
    // Set before the case's own change, which may overwrite it; the other way round the two
    // end-time cases would lose their values.
    q->EndTime = Vessa::DateTime(kNow.Ticks() + 1000);
    c.quest(*q);
    ClientQuestListenerCollection listeners(c.env);
    listeners.AddQuest(q);
    listeners.DoAction(Event("A"));
    std::vector<std::string> expected;
    for (const auto& e : c.expected) expected.push_back(key + "/" + e);
    EXPECT_EQ(sink->got, expected);
  }
}

TEST_F(QuestListeners, ItemsNameTheQuestAndTheItemOncePerListener) {
  // The increments 2, 5 and 7 all differ, so a recorded message shows which condition sent it.
  AddInfo("Q", {{Cond({"A"}, 2)}, {Cond({"A"}, 5), Cond({"B"}, 7)}});
  ClientQuestListenerCollection listeners(env);
  auto q = Open("Q", 2);
  listeners.AddQuest(q);
  listeners.DoAction(Event("A"));
  // Item 0 was filed before item 1 and runs first. The condition on B, though it belongs to item 1
  // too, stays silent.
  EXPECT_EQ(sink->got, (std::vector<std::string>{"Q/0/2", "Q/1/5"}));

  sink->got.clear();
  // AddQuest builds new listener objects each time, so the once-per-key rule does not hold them
  // back: key B now has two listeners, each sending 7.
  listeners.AddQuest(q);  // the same object again: every condition listens twice
  listeners.DoAction(Event("B"));
  EXPECT_EQ(sink->got, (std::vector<std::string>{"Q/1/7", "Q/1/7"}));

  listeners.RemoveQuest(q);  // one removal takes both sets
  // The removal compares quests, not listeners, so both sets go and the emptied keys with them.
  EXPECT_EQ(listeners.KeyCount(), 0);
  sink->got.clear();
  listeners.DoAction(Event("A"));
  EXPECT_TRUE(sink->got.empty());
}

TEST_F(QuestListeners, RemovalGoesByIdentityNotByKey) {
  AddInfo("Q", {{Cond({"A", "B"})}});
  ClientQuestListenerCollection listeners(env);
  // Two quest objects with the same key share one configuration and one condition; only the object
  // tells their listeners apart.
  auto first = Open("Q");
  auto second = Open("Q");
  listeners.AddQuest(first);
  listeners.AddQuest(second);
  listeners.RemoveQuest(first);
  ASSERT_EQ(listeners.GetListeners("A").size(), 1u);
  EXPECT_EQ(listeners.GetListeners("A")[0]->Quest(), second);
  EXPECT_EQ(listeners.GetListeners("B")[0]->Quest(), second);
  listeners.RemoveQuest(nullptr);  // nothing, no error
  // This object has the right key but was never added, so keys A and B both remain.
  listeners.RemoveQuest(Open("Q"));
  EXPECT_EQ(listeners.KeyCount(), 2);
  listeners.RemoveQuest(second);
  EXPECT_EQ(listeners.KeyCount(), 0);  // empty keys lose their entries
}

TEST_F(QuestListeners, UnknownKeysDoNothingAndAMissingKeyIsRefused) {
  auto c = Cond({"A"});
  AddInfo("Q", {{c}});
  ClientQuestListenerCollection listeners(env);
  listeners.AddQuest(Open("Q"));
  listeners.DoAction(Event("Other"));
  // Checked beside the empty sink, because a condition asked in vain would leave the sink empty as
  // well.
  EXPECT_EQ(c->calls, 0);
  EXPECT_TRUE(sink->got.empty());
  // A context without a key is an error, unlike the unknown key above, which merely finds no
  // listeners.
  EXPECT_THROW(listeners.DoAction(Vessa::FunctionContext()), Vessa::ArgumentNullException);
}

// A handler of the progress item that removes quests mid-dispatch: a quest
// removed is never run later in that dispatch, and the removal is not
// refused as a change of the set under walk.
TEST_F(QuestListeners, AHandlerMayRemoveQuestsDuringADispatch) {
  auto c1 = Cond({"A"});
  auto c2 = Cond({"A"});
  auto c3 = Cond({"A"});
  AddInfo("Q1", {{c1}});
  AddInfo("Q2", {{c2}});
  AddInfo("Q3", {{c3}});
  auto listeners = std::make_shared<ClientQuestListenerCollection>(env);
  auto q1 = Open("Q1");
  auto q2 = Open("Q2");
  auto q3 = Open("Q3");
  listeners->AddQuest(q1);
  listeners->AddQuest(q2);
  listeners->AddQuest(q3);
  // Captures the locals by reference, so it may run only while this test's variables are alive.
  sink->hook = [&](const Item& item) {
    if (item.Quest == "Q1") {
      listeners->RemoveQuest(q1);  // itself
      listeners->RemoveQuest(q2);  // a later one
      // The new object shares c1 and the key "Q1", so running it in this dispatch would show up as
      // a second "Q1/0/1".
      listeners->AddQuest(Open("Q1"));  // a new object is not part of this dispatch
    }
  };
  listeners->DoAction(Event("A"));
  // The snapshot holds q1, q2 and q3. The first sends its message and the hook takes out q1 and
  // q2; q2 then fails the membership test and is skipped, and q3 runs as usual.
  EXPECT_EQ(sink->got, (std::vector<std::string>{"Q1/0/1", "Q3/0/1"}));
  // Shows that the skipped listener's condition was not even asked, rather than asked without a
  // message following.
  EXPECT_EQ(c2->calls, 0);

  // Without this the second dispatch would remove and add quests again instead of showing what the
  // first one left.
  sink->hook = nullptr;
  sink->got.clear();
  listeners->DoAction(Event("A"));
  // The new listener may take a freed place, so only the set is fixed here.
  std::sort(sink->got.begin(), sink->got.end());
  // What is left is the new Q1 object and q3. The old q1 would have added another "Q1/0/1", and q2
  // a "Q2/0/1".
  EXPECT_EQ(sink->got, (std::vector<std::string>{"Q1/0/1", "Q3/0/1"}));
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
