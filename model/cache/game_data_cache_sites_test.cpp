// Sites and quests in the cache: the site and quest pushes, the progress
// arithmetic, the quest notifications and their order, and the five site,
// quest and guild raisers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/cache/vavovi_exception.h"
#include "model/quests/site_records.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using QuestModel::PlayerQuest;
using QuestModel::QuestTypes;
using QuestPtr = std::shared_ptr<PlayerQuest>;
using Log = std::vector<std::string>;

// Writes every notification of sites and quests into one log, in order, and
// records what reached OnNotify.
class LoggingCache final : public GameDataCache {
public:
  using GameDataCache::OnGuildDataUpdated;
  using GameDataCache::OnPlayerGuildDataUpdated;
  using GameDataCache::OnQuestProgressUpdated;
  using GameDataCache::OnQuestStatusUpdated;
  using GameDataCache::OnSiteStatusUpdated;

  // Filled by the listeners that the fixture's Listen attaches, not by the class itself; a cache
  // without them keeps an empty log.
  Log log;
  std::vector<Vessa::Boxed> notified;

protected:
  // Keeps the boxed push and does not call the base, so the raiser test can count the calls and
  // compare the object inside.
  void OnNotify(const Vessa::Boxed& notify) override { notified.push_back(notify); }
};

// A missing quest needs a word of its own, since the raiser test sends a status push without one
// through the logging listeners.
std::string Key(const QuestPtr& q) { return q ? q->Quest.value_or("-") : "null"; }

class CacheSites : public CacheTest {
protected:
  // The three configurations all tests count on: Q1 is Isle's main quest with target 10, Q2 an
  // Isle offer with targets 10 and 4, Q3 Bay's side quest with target 1.
  void SetUp() override {
    CacheTest::SetUp();
    AddInfo("Q1", "Isle", QuestTypes::MainQuest, {10});
    AddInfo("Q2", "Isle", QuestTypes::DailyOffer, {10, 4});
    AddInfo("Q3", "Bay", QuestTypes::SideQuest, {1});
    // An empty save stands in for a login, as the changing methods do nothing without one. It is
    // set before Listen, so nothing from this step can reach a test's log.
    cache.SetData(Save({}));
    Listen();
  }
  void TearDown() override {
    // Lets go of the listeners while the cache and its log, which they write to, still exist.
    for (auto& h : handles) h->Dispose();
    CacheTest::TearDown();
  }

  // One condition item is made per target, in order, so a position in `maxes` is also the index
  // the progress calls use.
  void AddInfo(const std::string& key, const std::string& site, QuestTypes type, std::vector<int> maxes) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    info->OwnerSite = site;
    info->Type = type;
    for (int max : maxes) {
      auto item = std::make_shared<QuestModel::QuestConditionItem>();
      item->ValueMax = max;
      info->Items.push_back(item);
    }
    data.Add(key, info);
  }
  // A quest with the given progress entries (progress, completed).
  static QuestPtr QuestOf(const std::string& key, std::vector<std::pair<int, bool>> progress = {}) {
    auto q = Quest(key);
    for (auto [value, done] : progress) {
      auto entry = std::make_shared<QuestModel::PlayerQuestProgress>();
      entry->Progress = value;
      entry->Completed = done;
      q->Progress.push_back(entry);
    }
    return q;
  }
  static std::shared_ptr<Model::GameData> Save(std::vector<QuestPtr> quests) {
    auto save = std::make_shared<Model::GameData>();
    save->Quests = std::move(quests);
    return save;
  }
  static std::shared_ptr<P::QuestStatusNotify> Status(QuestPtr quest, bool removed = false) {
    auto push = std::make_shared<P::QuestStatusNotify>();
    push->Quest = std::move(quest);
    push->IsRemoved = removed;
    return push;
  }
  static std::shared_ptr<QuestModel::PlayerSiteItem> Site(const std::string& id) {
    auto site = std::make_shared<QuestModel::PlayerSiteItem>();
    site->Site = id;
    return site;
  }

  // Each kind of notification gets its own wording, so a test can check content and order in one
  // comparison: "item Q1[0] 10 done" is item 0 of Q1 at 10 and completed, "added Q2 init" an
  // addition with the init flag set.
  void Listen() {
    // The listeners hold a reference to this one vector, so it may be emptied but must stay the
    // same object.
    auto& log = cache.log;
    handles.push_back(cache.QuestAdded.Add([&log](const QuestPtr& q, bool init) {
      log.push_back("added " + Key(q) + (init ? " init" : ""));
    }));
    handles.push_back(cache.QuestRemoved.Add([&log](const QuestPtr& q) { log.push_back("removed " + Key(q)); }));
    handles.push_back(cache.QuestCompleted.Add([&log](const QuestPtr& q) { log.push_back("completed " + Key(q)); }));
    handles.push_back(cache.QuestProgress.Add([&log](const QuestPtr& q) { log.push_back("progress " + Key(q)); }));
    handles.push_back(cache.QuestStatusUpdated.AddListener([&log](const std::shared_ptr<P::QuestStatusNotify>& p) {
      log.push_back("status " + Key(p->Quest) + (p->IsRemoved ? " removed" : ""));
    }));
    handles.push_back(cache.QuestProgressUpdated.AddListener([&log](const std::shared_ptr<P::QuestProgressNotify>& p) {
      log.push_back("item " + p->Quest.value_or("-") + "[" + std::to_string(p->ItemIndex) + "] " +
                    std::to_string(p->Progress) + (p->Completed ? " done" : ""));
    }));
    handles.push_back(cache.SiteStatusUpdated.AddListener([&log](const std::shared_ptr<P::SiteItemNotify>& p) {
      log.push_back("site " + (p->Site ? p->Site->Site.value_or("-") : "null") + (p->IsOpened ? " opened" : " closed"));
    }));
    handles.push_back(cache.SiteAdded.AddListener([&log](const std::shared_ptr<QuestModel::PlayerSiteItem>& s) {
      log.push_back("site added " + s->Site.value_or("-"));
    }));
    handles.push_back(cache.SiteRemoved.AddListener([&log](const std::shared_ptr<QuestModel::PlayerSiteItem>& s) {
      log.push_back("site removed " + s->Site.value_or("-"));
    }));
  }
  // Reads the save's own list in its order, which shows both leftovers and a quest that moved.
  std::vector<std::string> SaveKeys() const {
    std::vector<std::string> out;
    for (const auto& q : cache.Data()->Quests) out.push_back(Key(q));
    return out;
  }
  Log Take() {
    Log out;
    // Swapping empties the vector in place, which keeps the listeners' reference good. Tests also
    // call Take just to drop the lines of their preparation.
    out.swap(cache.log);
    return out;
  }

  LoggingCache cache;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
};

// ---- the five raisers ------------------------------------------------------

TEST_F(CacheSites, SiteQuestAndGuildRaisersTellTheEventThenOnNotifyAndNoPath) {
  // With a tree attached, any path a raiser touched would show up; the test expects none, so
  // `touched` must stay empty for all five.
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  cache.SetRez(tree);
  std::vector<std::string> touched;
  auto updates = tree->PathUpdate.Add([&](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) {
    touched.push_back(e.Path.ToString());
  });
  auto sets = tree->PathSet.Add([&](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathValueEventArgs& e) {
    touched.push_back(e.Path.ToString());
  });
  // Raises `push` through `raiser`: the event hears it before OnNotify and
  // the tree, OnNotify once.
  const auto check = [&](auto& event, auto push, auto raiser) {
    using Push = typename decltype(push)::element_type;
    touched.clear();
    cache.notified.clear();
    std::vector<std::shared_ptr<Push>> heard;
    // If OnNotify ran first, `notified` would already hold the push here; that is how the order is
    // checked.
    auto listener = event.AddListener([&](const std::shared_ptr<Push>& p) {
      EXPECT_TRUE(cache.notified.empty());
      heard.push_back(p);
    });
    (cache.*raiser)(push);
    // Must go before the lambda returns, because the listener writes into the local `heard`.
    listener->Dispose();
    // Compares pointers, so the very push that was raised has to arrive, exactly once.
    EXPECT_EQ(heard, std::vector<std::shared_ptr<Push>>{push});
    EXPECT_EQ(cache.notified.size(), 1u);
    if (!cache.notified.empty()) {
      EXPECT_EQ(cache.notified[0].template TryGetRef<Push>(), push);
    }
    return touched;
  };
  struct Case {
    const char* name;
    std::function<std::vector<std::string>()> raise;
  };
  // Events and pushes differ in type from case to case; wrapping each call in a function brings
  // them into one table and delays it until the loop runs it.
  const Case cases[] = {
      {"site", [&] { return check(cache.SiteStatusUpdated, std::make_shared<P::SiteItemNotify>(), &LoggingCache::OnSiteStatusUpdated); }},
      {"quest status", [&] { return check(cache.QuestStatusUpdated, std::make_shared<P::QuestStatusNotify>(), &LoggingCache::OnQuestStatusUpdated); }},
      {"quest progress", [&] { return check(cache.QuestProgressUpdated, std::make_shared<P::QuestProgressNotify>(), &LoggingCache::OnQuestProgressUpdated); }},
      {"guild", [&] { return check(cache.GuildDataUpdated, std::make_shared<P::GuildDataNotify>(), &LoggingCache::OnGuildDataUpdated); }},
      {"player guild", [&] { return check(cache.PlayerGuildDataUpdated, std::make_shared<P::PlayerGuildDataNotify>(), &LoggingCache::OnPlayerGuildDataUpdated); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.raise().empty()) << c.name;
  updates->Dispose();
  sets->Dispose();
}

// ---- quests ----------------------------------------------------------------

TEST_F(CacheSites, AQuestPushReplacesTheOldObjectAndMovesItToTheEnd) {
  // Q1, Q2 and then Q1 again: the second Q1 must leave its first place and end up behind Q2.
  auto old = QuestOf("Q1");
  cache.UpdateQuest(Status(old));
  cache.UpdateQuest(Status(QuestOf("Q2")));
  Take();
  auto fresh = QuestOf("Q1");
  cache.UpdateQuest(Status(fresh));
  EXPECT_EQ(Take(), (Log{"removed Q1", "added Q1", "status Q1"}));
  EXPECT_EQ(SaveKeys(), (std::vector<std::string>{"Q2", "Q1"}));
  EXPECT_EQ(cache.GetQuest("Q1"), fresh);
  const auto isle = cache.GetQuestsBySite(Vessa::NullableString("Isle"));
  EXPECT_EQ(isle.size(), 2u);
  // The count of 2 alone would not show a swap of Q2 for the old object, so the old pointer is
  // searched for as well.
  EXPECT_EQ(std::count(isle.begin(), isle.end(), old), 0) << "the old object left the site's set";
}

TEST_F(CacheSites, QuestPushesWithoutAQuestOrItsConfigurationChangeNothing) {
  // Q3 is configured but was never added, so only the status line comes and no "removed Q3".
  cache.UpdateQuest(Status(QuestOf("Q3"), true));
  EXPECT_EQ(Take(), (Log{"status Q3 removed"})) << "removing an unknown quest still tells";
  // Three separate early exits: no configuration, a push without a quest, and no push at all.
  cache.UpdateQuest(Status(QuestOf("Unknown")));
  cache.UpdateQuest(Status(nullptr));
  cache.UpdateQuest(std::shared_ptr<P::QuestStatusNotify>());
  EXPECT_TRUE(Take().empty());
  // Its single item is done, so the whole quest is complete on arrival, and the completed line
  // falls between added and status.
  cache.UpdateQuest(Status(QuestOf("Q3", {{1, true}})));
  EXPECT_EQ(Take(), (Log{"added Q3", "completed Q3", "status Q3"}));
  cache.UpdateQuest(Status(QuestOf("Q3"), true));
  EXPECT_EQ(Take(), (Log{"removed Q3", "status Q3 removed"}));
  EXPECT_FALSE(cache.ContainsQuest(Vessa::NullableString("Q3")));
  EXPECT_TRUE(cache.Data()->Quests.empty());
}

TEST_F(CacheSites, TheLocalQuestFormRepairsAndRefusesWhatItCannotStore) {
  // The typed null pointer and the second argument pick the local overload; the push overload
  // would return silently on null.
  EXPECT_THROW(cache.UpdateQuest(QuestPtr(), false), Vessa::ArgumentNullException);
  try {
    cache.UpdateQuest(QuestOf("Unknown"), false);
    ADD_FAILURE() << "no error";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Quest not found : Unknown");
  }
  EXPECT_TRUE(cache.Data()->Quests.empty());
  // One entry is given for two items. The repair adds the second and marks the first done, as 12
  // is past its target of 10. The second is still open, so the log has no completed line.
  auto q = QuestOf("Q2", {{12, false}});
  cache.UpdateQuest(q, true);
  ASSERT_EQ(q->Progress.size(), 2u) << "an entry per condition item";
  EXPECT_TRUE(q->Progress[0]->Completed) << "a progress at its target is complete";
  EXPECT_EQ(Take(), (Log{"added Q2 init", "status Q2"}));
}

TEST_F(CacheSites, RemoveQuestAlwaysTellsWithARecordOfTheKeyAlone) {
  std::shared_ptr<P::QuestStatusNotify> told;
  // Keeps the push itself, since the log shows only its key and flag.
  handles.push_back(cache.QuestStatusUpdated.AddListener([&](const std::shared_ptr<P::QuestStatusNotify>& p) { told = p; }));
  cache.RemoveQuest(Vessa::NullableString("Q1"), false);
  EXPECT_EQ(Take(), (Log{"status Q1 removed"}));
  ASSERT_TRUE(told && told->Quest);
  EXPECT_EQ(told->Quest->Quest, "Q1");
  EXPECT_TRUE(told->Quest->Progress.empty());
  cache.UpdateQuest(Status(QuestOf("Q1")));
  Take();
  // The flag is true here and false above, yet the status line is the same; only the quest being
  // held adds "removed Q1".
  cache.RemoveQuest(Vessa::NullableString("Q1"), true);
  EXPECT_EQ(Take(), (Log{"removed Q1", "status Q1 removed"}));
}

TEST_F(CacheSites, ModifyQuestProgressAddsOrRaisesWithinTheTarget) {
  struct Case {
    const char* name;
    int before;
    int value;
    bool incr;
    int after;
    bool done;
    Log log;
  };
  // All cases run against Q1's target of 10. Its one item completes the whole quest, which is why
  // "completed Q1" appears and stands before the item line. The INT_MAX case would overflow if 8
  // were added to it in 32 bits.
  const Case cases[] = {
      {"increment below zero", 3, -5, true, 0, false, {"item Q1[0] 0", "progress Q1"}},
      {"increment reaches target", 8, 5, true, 10, true, {"completed Q1", "item Q1[0] 10 done", "progress Q1"}},
      {"increment cannot wrap", 8, INT_MAX, true, 10, true, {"completed Q1", "item Q1[0] 10 done", "progress Q1"}},
      {"set above target", 8, 12, false, 12, true, {"completed Q1", "item Q1[0] 12 done", "progress Q1"}},
      {"set never lowers", 8, 5, false, 8, false, {"item Q1[0] 8", "progress Q1"}},
  };
  for (const Case& c : cases) {
    auto q = QuestOf("Q1", {{c.before, false}});
    // Each round replaces the previous Q1, so no case starts from a completed item; the lines this
    // makes are dropped before the call under test.
    cache.UpdateQuest(Status(q));
    Take();
    cache.ModifyQuestProgress(Vessa::NullableString("Q1"), 0, c.value, c.incr);
    EXPECT_EQ(q->Progress[0]->Progress, c.after) << c.name;
    EXPECT_EQ(q->Progress[0]->Completed, c.done) << c.name;
    EXPECT_EQ(Take(), c.log) << c.name;
  }
  cache.UpdateQuest(Status(QuestOf("Q1", {{10, true}})));
  Take();
  // Without the early return for completed items this would lower 10 to 6.
  cache.ModifyQuestProgress(Vessa::NullableString("Q1"), 0, -4, true);
  EXPECT_TRUE(Take().empty()) << "a completed item stays as it is";
  EXPECT_EQ(cache.GetQuest("Q1")->Progress[0]->Progress, 10);
}

TEST_F(CacheSites, ModifyQuestProgressReportsWhatItCannotFind) {
  // Stored without any progress entries, so the failures below come from the bad keys and indexes
  // alone.
  cache.UpdateQuest(Status(QuestOf("Q2")));
  Take();
  // Q9 was never added; Q2 has indexes 0 and 1 only, so 2 lies just past the end and -1 below the
  // start.
  const std::pair<const char*, int> cases[] = {{"Q9", 0}, {"Q2", 2}, {"Q2", -1}};
  for (auto [key, index] : cases) {
    try {
      cache.ModifyQuestProgress(Vessa::NullableString(key), index, 1, true);
      ADD_FAILURE() << key << index;
    } catch (const VavoviException& e) {
      EXPECT_EQ(e.StatusCode(), "DataNotFound");
    }
  }
  // A failed call must throw before any listener hears of it.
  EXPECT_TRUE(Take().empty());
}

TEST_F(CacheSites, AProgressPushIsStoredAsItIs) {
  auto q = QuestOf("Q2", {{10, true}, {5, true}});
  cache.UpdateQuest(Status(q));
  Take();
  // Item 1 goes down from 5 to 2 and loses its completion, which the local arithmetic would
  // refuse.
  cache.UpdateQuestProgress(Vessa::NullableString("Q2"), 1, 2, false);
  EXPECT_EQ(q->Progress[1]->Progress, 2);
  EXPECT_FALSE(q->Progress[1]->Completed);
  EXPECT_EQ(Take(), (Log{"item Q2[1] 2", "progress Q2"}));
  cache.UpdateQuestProgress(Vessa::NullableString("Q2"), 1, 4, true);
  // Item 0 is still done from the start, so finishing item 1 completes the quest. Here the
  // completed line comes last, the reverse of ModifyQuestProgress.
  EXPECT_EQ(Take(), (Log{"item Q2[1] 4 done", "progress Q2", "completed Q2"}));
  // An index past the end and an unknown quest are dropped quietly, where ModifyQuestProgress
  // throws for both.
  cache.UpdateQuestProgress(Vessa::NullableString("Q2"), 2, 4, true);
  cache.UpdateQuestProgress(Vessa::NullableString("Q9"), 0, 4, true);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CacheSites, QuestsAreFoundBySiteOfferAndType) {
  for (const char* key : {"Q1", "Q2", "Q3"}) cache.UpdateQuest(Status(QuestOf(key)));
  const auto keys = [](const std::vector<QuestPtr>& quests) {
    std::vector<std::string> out;
    for (const auto& q : quests) out.push_back(Key(q));
    // Sorted so that the test does not depend on the order in which the site index returns its
    // quests.
    std::sort(out.begin(), out.end());
    return out;
  };
  const Vessa::NullableString isle("Isle"), bay("Bay"), none("None");
  EXPECT_EQ(keys(cache.GetQuestsBySite(isle)), (std::vector<std::string>{"Q1", "Q2"}));
  // Q2 counts as an offer by its DailyOffer type, Q1 as a main quest does not; the two filtered
  // lists together make up the unfiltered one.
  EXPECT_EQ(keys(cache.GetQuestsBySite(isle, true)), (std::vector<std::string>{"Q2"}));
  EXPECT_EQ(keys(cache.GetQuestsBySite(isle, false)), (std::vector<std::string>{"Q1"}));
  EXPECT_EQ(keys(cache.GetQuestsBySite(bay, QuestTypes::SideQuest)), (std::vector<std::string>{"Q3"}));
  EXPECT_TRUE(cache.GetQuestsBySite(none).empty());
  EXPECT_EQ(cache.GetQuestCountBySide(isle), 2);
  EXPECT_EQ(cache.GetQuestCountBySide(none), 0);
  EXPECT_TRUE(cache.ContainsMainQuest(isle));
  EXPECT_FALSE(cache.ContainsSideQuest(isle));
  EXPECT_TRUE(cache.ContainsSideQuest(bay));
  EXPECT_FALSE(cache.ContainsQuest(Vessa::NullableString("")));
}

TEST_F(CacheSites, OfferedKeysListTheDailyOffersFirstAndRepeats) {
  auto& d = *cache.Data();
  // Q3 is dropped because it belongs to Bay, Unknown because it has no configuration. Q1 stays
  // although it is a main quest, as only the site is compared. The weekly Q2 then follows as a
  // repeat.
  d.DailyQuestsOffer = {"Q2", "Q3", "Unknown", "Q1"};
  d.WeeklyQuestsOffer = {"Q2"};
  EXPECT_EQ(cache.GetQuestOfferKeysBySite(Vessa::NullableString("Isle")),
            (std::vector<Vessa::NullableString>{"Q2", "Q1", "Q2"}));
}

TEST_F(CacheSites, AnotherLoginLeavesEachQuestListenerOnce) {
  // A client quest listener per quest, made as the quest comes and let go
  // as it leaves, as the support module keeps them.
  std::multimap<std::string, std::shared_ptr<Vessa::IDisposable>> perQuest;
  // Counts progress calls per quest; a listener left over from the first login would make Q1's
  // count 2.
  std::map<std::string, int> counted;
  handles.push_back(cache.QuestAdded.Add([&](const QuestPtr& q, bool) {
    const std::string key = Key(q);
    // The key is captured by value, since the local string is gone by the time progress is told.
    perQuest.emplace(key, cache.QuestProgress.Add([&counted, key](const QuestPtr& p) {
      if (Key(p) == key) ++counted[key];
    }));
  }));
  handles.push_back(cache.QuestRemoved.Add([&](const QuestPtr& q) {
    auto it = perQuest.find(Key(q));
    if (it == perQuest.end()) return;
    it->second->Dispose();
    perQuest.erase(it);
  }));
  cache.SetData(Save({QuestOf("Q1"), QuestOf("Q3")}));
  Take();
  cache.SetData(Save({QuestOf("Q1")}));
  // Q1 is in both saves and is still removed and added again, because the second login brings a
  // new object. Both removals come before the first addition, which lets the per-quest listeners
  // be dropped and made anew.
  EXPECT_EQ(Take(), (Log{"removed Q1", "removed Q3", "added Q1 init"}));
  cache.UpdateQuestProgress(Vessa::NullableString("Q1"), 0, 4, false);
  EXPECT_EQ(counted["Q1"], 1);
  EXPECT_EQ(perQuest.size(), 1u);
  // These handles are not in the fixture's list, so TearDown would not dispose them, and their
  // callbacks write to the local `counted`.
  for (auto& [key, handle] : perQuest) handle->Dispose();
}

// ---- sites -----------------------------------------------------------------

TEST_F(CacheSites, SiteStatusOpensOnceAndClosesTheFirst) {
  const Vessa::NullableString isle("Isle");
  cache.UpdateSiteStatus(isle, true);
  cache.UpdateSiteStatus(isle, true);
  // An empty id is ignored and must leave no line in the log and no record in the save.
  cache.UpdateSiteStatus(Vessa::NullableString(""), true);
  EXPECT_EQ(Take(), (Log{"site Isle opened", "site added Isle"}));
  EXPECT_EQ(cache.Data()->Sites.size(), 1u);
  EXPECT_TRUE(cache.GetIsSiteOpened(isle));
  // IsOpened is left at its default, which closes the site; the second send finds it gone and adds
  // nothing to the log.
  auto push = std::make_shared<P::SiteStatusNotify>();
  push->SiteId = "Isle";
  cache.UpdateSiteStatus(push);
  cache.UpdateSiteStatus(push);
  EXPECT_EQ(Take(), (Log{"site Isle closed", "site removed Isle"}));
  EXPECT_FALSE(cache.GetIsSiteOpened(isle));
}

TEST_F(CacheSites, ASiteRecordReplacesInPlaceAndClosesWithTheGivenRecord) {
  cache.UpdateSiteItem(Site("Bay"), true);
  cache.UpdateSiteItem(Site("Isle"), true);
  // The third line for Bay is "opened" without "added": the record changes but the site was
  // already open. It also keeps place 0, ahead of Isle.
  auto replacement = Site("Bay");
  replacement->OfferEnabled = true;
  cache.UpdateSiteItem(replacement, true);
  EXPECT_EQ(Take(), (Log{"site Bay opened", "site added Bay", "site Isle opened", "site added Isle", "site Bay opened"}));
  ASSERT_EQ(cache.Data()->Sites.size(), 2u);
  EXPECT_EQ(cache.Data()->Sites[0], replacement);
  std::shared_ptr<QuestModel::PlayerSiteItem> removed;
  handles.push_back(cache.SiteRemoved.AddListener([&](const std::shared_ptr<QuestModel::PlayerSiteItem>& s) { removed = s; }));
  // A record of its own, distinct from the stored replacement, so the check below can tell which
  // of the two the removal hands out.
  auto closing = Site("Bay");
  auto push = std::make_shared<P::SiteItemNotify>();
  push->Site = closing;
  cache.UpdateSiteItem(push);
  EXPECT_EQ(removed, closing);
  cache.UpdateSiteItem(push);  // gone already
  cache.UpdateSiteItem(std::shared_ptr<QuestModel::PlayerSiteItem>(), true);
  EXPECT_EQ(Take(), (Log{"site Bay closed", "site removed Bay"}));
}

TEST_F(CacheSites, ASiteIsOutOfTimeOnlyOutsideItsWindow) {
  const Vessa::DateTime start(2026, 12, 1), end(2026, 12, 31);
  auto timed = Site("Isle");
  timed->TimeEnabled = true;
  timed->StartTime = start;
  timed->EndTime = end;
  cache.UpdateSiteItem(timed, true);
  cache.UpdateSiteItem(Site("Bay"), true);
  struct Case {
    const char* site;
    Vessa::DateTime now;
    bool out;
  };
  // Both ends of the window belong to it: start and end are in time, one tick before or after is
  // not. Bay has no window enabled and never runs out; Cove was never opened and so is out at any
  // moment.
  const Case cases[] = {
      {"Isle", start, false},  {"Isle", end, false},         {"Isle", start.AddTicks(-1), true},
      {"Isle", end.AddTicks(1), true}, {"Bay", Vessa::DateTime::MaxValue(), false}, {"Cove", start, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cache.GetIsSiteOutOfTime(Vessa::NullableString(c.site), c.now), c.out) << c.site << c.now.Ticks();
  EXPECT_TRUE(cache.GetSiteShopItems(Vessa::NullableString("Cove")).empty());
}

TEST_F(CacheSites, PushesBeforeLoginAreIgnored) {
  // No SetData is called, so this cache has no save. It has no logging listeners either, which is
  // why the check uses `notified` and not the log.
  LoggingCache fresh;
  fresh.UpdateSiteStatus(Vessa::NullableString("Isle"), true);
  fresh.UpdateQuest(Status(QuestOf("Q1")));
  fresh.UpdateQuestProgress(Vessa::NullableString("Q1"), 0, 1, true);
  fresh.RemoveQuest(Vessa::NullableString("Q1"), false);
  EXPECT_TRUE(fresh.notified.empty());
  // One warning for each of the four calls: they are ignored, but not silently.
  EXPECT_EQ(Warnings().size(), 4u);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
