// The rules of a player's quest over its configuration: progress repair,
// fractions, completion, time-out, creation, names and the offer pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"
#include "model/core/model.h"
#include <limits>
#include "model/config/client_text_info.h"
#include "model/config/effect_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/site_records.h"
#include "testing/manual_device.h"

namespace Vavovi::QuestModel {
namespace {

using Model::Testing::FakeModelData;
using Vessa::DateTime;

// The item has a target and no conditions, so CheckStaticCondition leaves its entry alone until a
// test adds some.
std::shared_ptr<QuestConditionItem> Item(std::int32_t valueMax) {
  auto item = std::make_shared<QuestConditionItem>();
  item->ValueMax = valueMax;
  return item;
}

// Takes contradictory pairs as well, such as a count of 1 marked completed for a target of 5,
// which the repair tests need.
std::shared_ptr<PlayerQuestProgress> Entry(std::int32_t count, bool completed) {
  auto entry = std::make_shared<PlayerQuestProgress>();
  entry->Progress = count;
  entry->Completed = completed;
  return entry;
}

// Quests are resolved by key through the fake data, so a key that was not added, such as
// "missing", stands for a quest without configuration.
class QuestRules : public Testing::QuestTest {
protected:
  // A quest "q" with items of the given targets, stored in the fake data.
  std::shared_ptr<QuestInfo> AddQuest(const std::vector<std::int32_t>& targets, const std::string& key = "q") {
    auto info = std::make_shared<QuestInfo>();
    for (std::int32_t t : targets) info->Items.push_back(Item(t));
    data.Add(key, info);
    // The stored record itself is handed back, not a copy, so a test can change it afterwards and
    // the next lookup sees the change.
    return info;
  }
  // Builds the state by hand instead of through Create, so the list can be short, too long or hold
  // nulls, and no times are set.
  static std::shared_ptr<PlayerQuest> Quest(std::vector<std::shared_ptr<PlayerQuestProgress>> progress,
                                            const std::string& key = "q") {
    auto quest = std::make_shared<PlayerQuest>();
    quest->Quest = key;
    quest->Progress = std::move(progress);
    return quest;
  }

  // googletest builds a new fixture for each test, so records do not carry over between tests;
  // loops over several cases have to clear the data themselves.
  FakeModelData data;
};

TEST_F(QuestRules, ProgressRepairKeepsTheInvariants) {
  struct Case {
    const char* What;
    std::int32_t ValueMax;
    std::int32_t Count;
    bool Completed;
    std::int32_t WantCount;
    bool WantCompleted;
  };
  // With a target of -2, a count of 0 already satisfies 0 >= -2, so the entry completes though
  // nothing was counted. The row with 7 of 5 shows that the repair does not cut a count down to
  // its target.
  const Case cases[] = {
      {"negative count raised to 0, still open", 3, -4, false, 0, false},
      {"completed entry raised to the target", 5, 1, true, 5, true},
      {"count past the target completes, count kept", 5, 7, false, 7, true},
      {"a target of 0 completes at once", 0, 0, false, 0, true},
      {"a negative target completes at once", -2, 0, false, 0, true},
      {"open entry below the target unchanged", 5, 4, false, 4, false},
      {"count equal to the target completes", 5, 5, false, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The rows all use the key "q", so the quest of the previous row is removed first.
    data.Clear();
    AddQuest({c.ValueMax});
    auto quest = Quest({Entry(c.Count, c.Completed)});
    quest->EnsureProgressValid();
    ASSERT_EQ(quest->Progress.size(), 1u);
    EXPECT_EQ(quest->Progress[0]->Progress, c.WantCount);
    EXPECT_EQ(quest->Progress[0]->Completed, c.WantCompleted);
  }
}

TEST_F(QuestRules, ProgressRepairFillsMissingEntriesAndKeepsSurplusOnes) {
  auto info = AddQuest({2, 2, 2});
  auto empty = Quest({});
  empty->EnsureProgressValid();
  ASSERT_EQ(empty->Progress.size(), 3u);
  for (const auto& e : empty->Progress) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Progress, 0);
    EXPECT_FALSE(e->Completed);
  }

  // Five entries meet three items. The repair ends with the last item, so -9 is not raised to 0
  // and 99 is not measured against any target.
  auto surplus = Quest({Entry(0, false), Entry(0, false), Entry(0, false), Entry(-9, false), Entry(99, false)});
  surplus->EnsureProgressValid();
  ASSERT_EQ(surplus->Progress.size(), 5u);
  EXPECT_EQ(surplus->Progress[3]->Progress, -9) << "entries beyond the items are left alone";
  EXPECT_FALSE(surplus->Progress[4]->Completed);

  // A null entry is replaced; an absent item keeps its entry as it is.
  info->Items[1] = nullptr;
  // Slot 0 has an item but no entry, slot 1 an entry but no item, and slot 2 has both, where 3
  // passes the target of 2.
  auto holes = Quest({nullptr, Entry(-1, false), Entry(3, false)});
  holes->EnsureProgressValid();
  ASSERT_NE(holes->Progress[0], nullptr);
  EXPECT_EQ(holes->Progress[1]->Progress, -1);
  EXPECT_TRUE(holes->Progress[2]->Completed);

  auto unknown = Quest({Entry(-1, false)}, "missing");
  unknown->EnsureProgressValid();
  EXPECT_EQ(unknown->Progress[0]->Progress, -1) << "nothing changes without a QuestInfo";
}

TEST_F(QuestRules, FractionsOfOneItemAndOfTheWholeQuest) {
  AddQuest({5, 4, 0});
  // The entries stand at 7 of 5, 2 of 4 and 0 of 0, all open. The repair is deliberately not run:
  // it would complete the first and the third and turn their fractions into 1.
  auto quest = Quest({Entry(7, false), Entry(2, false), Entry(0, false)});
  EXPECT_FLOAT_EQ(quest->GetProgress(0), 1.4f) << "the quest's fraction of an open entry is not limited";
  EXPECT_FLOAT_EQ(quest->Progress[0]->GetProgress(data.GetObject("q", QuestInfo::StaticType())
                                                      .TryGetRef<QuestInfo>()->Items[0].get()),
                  1.0f)
      << "the entry's own fraction is limited to 1";
  EXPECT_FLOAT_EQ(quest->GetProgress(1), 0.5f);
  EXPECT_FLOAT_EQ(quest->GetProgress(2), 0.0f) << "a target below 1 gives 0 while open";
  for (int index : {-1, 3, 100}) EXPECT_EQ(quest->GetProgress(index), 0.0f) << index;

  // The first entry counts as 1 through its flag alone, its count being 0 of 5.
  auto mixed = Quest({Entry(0, true), Entry(2, false), Entry(0, false)});
  EXPECT_FLOAT_EQ(mixed->GetTotalProgress(), 0.5f) << "mean of 1, 0.5 and 0";
  EXPECT_EQ(mixed->Progress[0]->GetProgress(nullptr), 0.0f);

  auto negative = Quest({Entry(-5, false)});
  data.Clear();
  // The state above was built while "q" still had three items. It now answers for a target of 10,
  // because the key is resolved at each call.
  AddQuest({10});
  EXPECT_FLOAT_EQ(negative->Progress[0]->GetProgress(Item(10).get()), 0.0f) << "limited below at 0";
  EXPECT_FLOAT_EQ(negative->GetProgress(0), -0.5f);

  data.Clear();
  AddQuest({});
  // An empty item list must be answered before the mean is taken, which would otherwise divide by
  // 0.
  EXPECT_EQ(Quest({})->GetTotalProgress(), 0.0f) << "no items";
  EXPECT_EQ(Quest({}, "missing")->GetTotalProgress(), 0.0f);
}

TEST_F(QuestRules, CompletionNeedsEveryItemsEntryCompleted) {
  struct Case {
    const char* What;
    std::vector<std::int32_t> Targets;
    std::vector<std::shared_ptr<PlayerQuestProgress>> Progress;
    bool Want;
  };
  // The open entry at 5 of 1 has passed its target, yet the quest stays open because only the flag
  // decides. These lists are not repaired before the question is asked.
  const std::vector<Case> cases = {
      {"no items", {}, {}, true},
      {"all completed", {1, 1}, {Entry(1, true), Entry(1, true)}, true},
      {"one open", {1, 1}, {Entry(1, true), Entry(5, false)}, false},
      {"fewer entries than items", {1, 1}, {Entry(1, true)}, false},
      {"a null entry", {1}, {nullptr}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    data.Clear();
    AddQuest(c.Targets);
    EXPECT_EQ(Quest(c.Progress)->GetIsCompleted(), c.Want);
  }
  // The same empty list as in the first row gives the opposite answer, as the missing record is
  // noticed before the items are walked.
  EXPECT_FALSE(Quest({}, "missing")->GetIsCompleted());
}

TEST_F(QuestRules, AMissingQuestInfoAnswersTheSafeValues) {
  auto quest = Quest({Entry(3, true)}, "missing");
  // The time asked about equals the unset EndTime, so a comparison of ticks would say the quest is
  // still in time; only the missing record makes this true.
  EXPECT_TRUE(quest->GetIsOutOfTime(DateTime(0)));
  EXPECT_FALSE(quest->GetIsOffer());
  EXPECT_EQ(quest->GetQuestType(), QuestTypes::None);
  EXPECT_EQ(quest->GetProgress(0), 0.0f);
  EXPECT_EQ(quest->GetQuestObject(), nullptr);
  // A null cache does no harm here, since the method returns before it reaches a condition.
  quest->CheckStaticCondition(nullptr);
  quest->DebugForceComplete();
  EXPECT_EQ(quest->Progress[0]->Progress, 3);
}

TEST_F(QuestRules, TimeOutIsStrictlyAfterTheEndOnTicksAlone) {
  auto info = AddQuest({1});
  auto quest = Quest({});
  const DateTime end(2026, 3, 1, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);
  quest->EndTime = end;
  // The time-out check uses only the sign of the limit and takes the moment itself from EndTime,
  // so any positive value would do.
  info->TimeLimitDays = 1;
  EXPECT_FALSE(quest->GetIsOutOfTime(end)) << "still in time at the end itself";
  // The same ticks under another kind: a comparison that converted kinds would make the answer
  // depend on the time zone of the machine.
  EXPECT_FALSE(quest->GetIsOutOfTime(DateTime::SpecifyKind(end, Vessa::DateTimeKind::Local)));
  EXPECT_TRUE(quest->GetIsOutOfTime(end.AddTicks(1)));
  // EndTime still holds the date set above, so these rows show that it is ignored without a limit,
  // even for the latest time there is.
  for (float days : {0.0f, -1.0f}) {
    info->TimeLimitDays = days;
    EXPECT_FALSE(quest->GetIsOutOfTime(DateTime::MaxValue())) << days;
  }
}

TEST_F(QuestRules, CreateStartsNowOnTheDeviceClockWithTheLimitToTheMillisecond) {
  // Create reads the current device's clock, so the manual device has to be installed before the
  // first call for StartTime to be predictable.
  auto device = Vessa::Testing::ManualDevice::Install();
  const DateTime now(2026, 5, 4, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  device->SetUtcNow(now);
  struct Case {
    float Days;
    std::int64_t WantTicksAfterStart;  // -1: no end
  };
  // Half a day is 43,200,000 ms, the twelve hours of the first row. Zero and negative limits both
  // take the path that leaves EndTime alone.
  const Case cases[] = {
      {0.5f, 12 * Vessa::TimeSpan::TicksPerHour},
      {0.0f, -1},
      {-1.0f, -1},
      // 1e-8 days is 0.864 ms: rounded to 1 ms.
      {1e-8f, Vessa::TimeSpan::TicksPerMillisecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Days);
    data.Clear();
    AddQuest({3, 0})->TimeLimitDays = c.Days;
    auto quest = PlayerQuest::Create("q");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(*quest->Quest, "q");
    EXPECT_TRUE(quest->IsNew);
    EXPECT_EQ(quest->StartTime, now);
    EXPECT_EQ(quest->ShopItem, nullptr);
    ASSERT_EQ(quest->Progress.size(), 2u);
    EXPECT_FALSE(quest->Progress[0]->Completed);
    EXPECT_TRUE(quest->Progress[1]->Completed) << "a target of 0 is complete from the start";
    if (c.WantTicksAfterStart < 0) {
      // An unset EndTime lies before any real date; the next check makes sure that it is not taken
      // for an end long past.
      EXPECT_EQ(quest->EndTime.Ticks(), 0);
      EXPECT_FALSE(quest->GetIsOutOfTime(DateTime::MaxValue()));
    } else {
      EXPECT_EQ(quest->EndTime.Ticks() - now.Ticks(), c.WantTicksAfterStart);
    }
  }
}

TEST_F(QuestRules, CreateRefusesAnUnknownQuestAndAnEndBeyondTheCalendar) {
  Vessa::Testing::ManualDevice::Install();
  // The error is caught by hand because its message is checked too, not just its type.
  try {
    PlayerQuest::Create("nope");
    FAIL() << "no error";
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Side quest not found : nope");
  }
  // 4.0e6 days is 3.456e14 ms, which would fit a 64-bit integer but lies beyond the last date.
  // Infinity is above 0, so it enters the limit branch and has to be stopped before the cast,
  // whose result C++ leaves undefined for it.
  for (float days : {4.0e6f, std::numeric_limits<float>::infinity()}) {
    data.Clear();
    AddQuest({1})->TimeLimitDays = days;
    EXPECT_THROW(PlayerQuest::Create("q"), Vessa::ArgumentOutOfRangeException) << days;
  }
}

TEST_F(QuestRules, StaticConditionCompletesWithCountOneAtTheFirstServerConditionThatHolds) {
  auto info = AddQuest({5, 5, 5});
  auto no = std::make_shared<Testing::StubServerCondition>();
  auto yes = std::make_shared<Testing::StubServerCondition>();
  yes->Complete = true;
  // The condition that fails comes first, so item 0 completes only if the search goes on to the
  // next one. Item 2 has no conditions yet and must stay open.
  info->Items[0]->ServerConditions = {no, yes};
  info->Items[1]->ServerConditions = {no};
  // The count of 2 makes visible that an item without a fulfilled condition keeps what it had,
  // instead of being reset to 0.
  auto quest = Quest({Entry(0, false), Entry(2, false), Entry(0, false)});
  quest->CheckStaticCondition(nullptr);
  EXPECT_EQ(quest->Progress[0]->Progress, 1) << "1, not the target";
  EXPECT_TRUE(quest->Progress[0]->Completed);
  EXPECT_EQ(quest->Progress[1]->Progress, 2);
  EXPECT_FALSE(quest->Progress[1]->Completed);
  EXPECT_FALSE(quest->Progress[2]->Completed);

  // An unrepaired list is the caller's error, reported, never read past.
  info->Items[2]->ServerConditions = {yes};
  // One entry faces three items, so the walk fails at index 1: the length is checked before an
  // item's conditions are asked. Item 0 has already been completed by then, as the error undoes
  // nothing.
  EXPECT_THROW(Quest({Entry(0, false)})->CheckStaticCondition(nullptr), Vessa::ArgumentOutOfRangeException);
}

TEST_F(QuestRules, DebugForceCompleteMarksEveryItemsEntryAndKeepsCounts) {
  AddQuest({5, 5});
  auto quest = Quest({Entry(1, false), Entry(2, false), Entry(0, false)});
  quest->DebugForceComplete();
  EXPECT_TRUE(quest->Progress[0]->Completed);
  // Flag and count disagree after the call, completed at 1 of 5, until the next
  // EnsureProgressValid raises the count to 5.
  EXPECT_EQ(quest->Progress[0]->Progress, 1);
  EXPECT_TRUE(quest->Progress[1]->Completed);
  EXPECT_FALSE(quest->Progress[2]->Completed) << "beyond the items";
}

TEST_F(QuestRules, TypePropertiesByQuestType) {
  struct Case {
    QuestTypes Type;
    bool Offer;
    bool Stored;
  };
  // No type is both an offer and kept in the completed list, and None, Shop, RewardQuest and
  // DailyAdventure are neither. A new quest type needs a row here.
  const Case cases[] = {
      {QuestTypes::None, false, false},      {QuestTypes::MainQuest, false, true},
      {QuestTypes::SideQuest, false, true},  {QuestTypes::AchivementQuest, false, true},
      {QuestTypes::DailyOffer, true, false}, {QuestTypes::WeeklyOffer, true, false},
      {QuestTypes::Shop, false, false},      {QuestTypes::RewardQuest, false, false},
      {QuestTypes::DailyAdventure, false, false},
  };
  auto info = AddQuest({});
  auto quest = Quest({});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    // This changes the stored record, so the quest's getters see the new type through their own
    // lookup although the state is built only once.
    info->Type = c.Type;
    EXPECT_EQ(info->IsOffer(), c.Offer);
    EXPECT_EQ(quest->GetIsOffer(), c.Offer);
    EXPECT_EQ(info->ShouldStoreInCompletedList(), c.Stored);
    EXPECT_EQ(quest->GetQuestType(), c.Type);
  }
}

TEST_F(QuestRules, NameCarriesTheStepInBrackets) {
  auto info = AddQuest({});
  // The link is a plain key, so it may be set before the text record is added; it is resolved when
  // the name is asked for.
  info->Text = "T.quest";
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = "Find the crab";
  text->Description = "Somewhere";
  struct Case {
    std::int32_t Step;
    const char* Want;
  };
  const Case cases[] = {{0, "Find the crab"}, {-3, "Find the crab"}, {1, "Find the crab(1)"}, {3, "Find the crab(3)"},
                        {12, "Find the crab(12)"}};
  data.Add("T.quest", text);
  for (const Case& c : cases) {
    info->QuestStep = c.Step;
    EXPECT_EQ(info->GetQuestName(), c.Want) << c.Step;
  }
  EXPECT_EQ(info->GetQuestDescription(), "Somewhere");
  // QuestStep is still 12 from the loop, so the empty name shows that the missing text record is
  // noticed before a step is appended.
  info->Text = "T.none";
  EXPECT_EQ(info->GetQuestName(), "");
  EXPECT_EQ(info->GetQuestDescription(), "");
}

TEST_F(QuestRules, LinkGettersLookUpOnEveryCallAndAnswerOnlyTheirType) {
  auto info = AddQuest({1});
  info->OwnerSite = "site";
  info->IntroDialog = "site";  // a key of a record of another type
  // An empty key finds nothing, just like the key of SiteIntroDialog, which is not set at all.
  info->BindingSideLevel = "";
  auto site = std::make_shared<SiteInfo>();
  data.Add("site", site);
  EXPECT_EQ(info->GetOwnerSiteObject(), site);
  EXPECT_EQ(info->GetIntroDialogObject(), nullptr);
  EXPECT_EQ(info->GetBindingSideLevelObject(), nullptr);
  EXPECT_EQ(info->GetSiteIntroDialogObject(), nullptr);

  auto quest = Quest({});
  // The lookups above have already moved the counter, so only the difference is meaningful.
  const int before = data.Lookups();
  quest->GetQuestObject();
  quest->GetQuestObject();
  EXPECT_EQ(data.Lookups() - before, 2) << "nothing is cached";
  data.Clear();
  EXPECT_EQ(quest->GetQuestObject(), nullptr) << "a record gone from the data is gone for the quest";

  auto claimed = std::make_shared<PlayerClaimedQuest>();
  claimed->Quest = "q";
  EXPECT_EQ(claimed->GetQuestObject(), nullptr);
  // The claimed quest that found nothing a moment ago now finds the record, with no change to the
  // claimed quest itself.
  data.Add("q", info);
  EXPECT_EQ(claimed->GetQuestObject(), info);
}

// ---- the offer pools ----

std::shared_ptr<QuestInfo> Offer(QuestTypes type, Vessa::NullableString site) {
  auto info = std::make_shared<QuestInfo>();
  info->Type = type;
  info->OwnerSite = std::move(site);
  return info;
}

// The pools are process-wide and outlive a fixture, so each test ends by rebuilding them from an
// empty list; otherwise its offers would still be there for the next test.
class OfferPools : public Testing::QuestTest {
protected:
  void TearDown() override { QuestInfo::CreateCache(std::vector<QuestInfo::PoolEntry>{}); }
};

TEST_F(OfferPools, HoldEachSitesOffersOnceInTheOrderMet) {
  // d2 and d3 have no site, m1 is not an offer, and the second d1 repeats an id already held,
  // which leaves d1 and d5 for site "A". Site keys are told apart by case, so d6 belongs to "a"
  // alone.
  const std::vector<QuestInfo::PoolEntry> quests = {
      {"d1", Offer(QuestTypes::DailyOffer, "A")},   {"w1", Offer(QuestTypes::WeeklyOffer, "A")},
      {"d2", Offer(QuestTypes::DailyOffer, "")},    {"d3", Offer(QuestTypes::DailyOffer, std::nullopt)},
      {"m1", Offer(QuestTypes::MainQuest, "A")},    {"d4", Offer(QuestTypes::DailyOffer, "B")},
      {"d5", Offer(QuestTypes::DailyOffer, "A")},   {"d1", Offer(QuestTypes::DailyOffer, "A")},
      {"d6", Offer(QuestTypes::DailyOffer, "a")},
  };
  // The second run rebuilds over pools that are already filled and must end with the same lists.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    QuestInfo::CreateCache(quests);
    EXPECT_EQ(QuestInfo::GetDailyOfferQuests("A").ToList(), (std::vector<std::string>{"d1", "d5"}));
    EXPECT_EQ(QuestInfo::GetWeeklyOfferQuests("A").ToList(), (std::vector<std::string>{"w1"}));
    EXPECT_EQ(QuestInfo::GetDailyOfferQuests("B").ToList(), (std::vector<std::string>{"d4"}));
    EXPECT_EQ(QuestInfo::GetDailyOfferQuests("a").ToList(), (std::vector<std::string>{"d6"}));
    // d2 names the empty string as its site, yet that key finds nothing, because such quests are
    // dropped during the rebuild.
    EXPECT_TRUE(QuestInfo::GetDailyOfferQuests("").ToList().empty());
    EXPECT_TRUE(QuestInfo::GetWeeklyOfferQuests("C").ToList().empty());
  }
}

TEST_F(OfferPools, AreLiveViewsAndRefuseANullSiteWhenWalked) {
  QuestInfo::CreateCache({{"d1", Offer(QuestTypes::DailyOffer, "A")}});
  // Taken before the second rebuild and walked after it: finding d2 shows that the view reads the
  // pool at the time of the walk and keeps no copy of d1.
  const auto view = QuestInfo::GetDailyOfferQuests("A");
  QuestInfo::CreateCache({{"d2", Offer(QuestTypes::DailyOffer, "A")}});
  EXPECT_EQ(view.ToList(), (std::vector<std::string>{"d2"}));
  // Asking with a null site must succeed; the error belongs to the walk in the next line.
  const auto bad = QuestInfo::GetWeeklyOfferQuests(std::nullopt);
  EXPECT_THROW(bad.ToList(), Vessa::ArgumentNullException);
}

TEST_F(OfferPools, AreBuiltFromTheDataStoreByDataId) {
  // The data store is shared by the whole process, so it is emptied before the load and again at
  // the end.
  Vessa::DataStorage::Clear(true);
  // One daily and one weekly offer for the same site, so a mix-up of the two pools would show. The
  // "@type" text is the name that QuestInfo is defined under.
  Vessa::DataStorage::Load(
      R"({"DataCollection":[{"Key":"Quests","TableId":"Q","Data":[)"
      R"({"Key":"q1","LocalId":"1","Component":[{"@type":"Vavovi.QuestModel.QuestInfo","Type":"DailyOffer","OwnerSite":"A"}]},)"
      R"({"Key":"q2","LocalId":"2","Component":[{"@type":"Vavovi.QuestModel.QuestInfo","Type":"WeeklyOffer","OwnerSite":"A"}]})"
      R"(]}]})",
      Vessa::DataConflictMode::Override);
  const auto q1 = Vessa::DataStorage::GetObject<QuestInfo>("q1");
  const auto q2 = Vessa::DataStorage::GetObject<QuestInfo>("q2");
  // Stops the test if a record did not load, since the ids expected below are taken from these two
  // records.
  ASSERT_NE(q1, nullptr);
  ASSERT_NE(q2, nullptr);
  // Goes through the model's rebuild rather than QuestInfo::CreateCache, which also proves that
  // the model's rebuild fills the offer pools.
  Model::Model::CreateCache();
  // The expected id is asked from the store, so the test does not assume that a data id equals the
  // key "q1".
  EXPECT_EQ(QuestInfo::GetDailyOfferQuests("A").ToList(),
            (std::vector<std::string>{*Vessa::DataStorage::GetDataId(Vessa::Boxed(q1))}));
  EXPECT_EQ(QuestInfo::GetWeeklyOfferQuests("A").ToList(),
            (std::vector<std::string>{*Vessa::DataStorage::GetDataId(Vessa::Boxed(q2))}));
  Vessa::DataStorage::Clear(true);
}

}  // namespace
}  // namespace Vavovi::QuestModel
