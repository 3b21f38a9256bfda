// The site rules: the time window of an opened site, the purchase cap of an
// offer, link getters, and deep clones of the site records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/types/object_type.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::QuestModel {
namespace {

using Vessa::DateTime;
using Vessa::DateTimeKind;

// Nothing is added to the shared quest fixture; the class only gives these tests a suite name of
// their own.
class SiteRules : public Testing::QuestTest {};

TEST_F(SiteRules, TimeWindowIncludesBothEndsAndIgnoresKinds) {
  const DateTime start(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  const DateTime end(2026, 1, 8, 0, 0, 0, 0, DateTimeKind::Utc);
  struct Case {
    const char* What;
    bool Enabled;
    DateTime Now;
    bool NotStarted, Ended, OutOfTime;
  };
  // The row of unspecified kind has the ticks of the start under another kind, so it fails if a
  // comparison ever takes the kind into account. The last two rows lie 30 days outside the window
  // and still expect false throughout, because TimeEnabled is off.
  const Case cases[] = {
      {"before the start", true, start.AddTicks(-1), true, false, true},
      {"at the start", true, start, false, false, false},
      {"at the start, unspecified kind", true, DateTime::SpecifyKind(start, DateTimeKind::Unspecified), false, false,
       false},
      {"inside", true, start.AddDays(3), false, false, false},
      {"at the end", true, end, false, false, false},
      {"one tick after the end", true, end.AddTicks(1), false, true, true},
      {"no window, before the start", false, start.AddDays(-30), false, false, false},
      {"no window, after the end", false, end.AddDays(30), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PlayerSiteItem site;
    site.TimeEnabled = c.Enabled;
    site.StartTime = start;
    site.EndTime = end;
    EXPECT_EQ(site.GetIsNotStartedYet(c.Now), c.NotStarted);
    EXPECT_EQ(site.GetIsEnded(c.Now), c.Ended);
    EXPECT_EQ(site.GetIsOutOfTime(c.Now), c.OutOfTime);
  }
}

TEST_F(SiteRules, PurchaseCapStopsOnlyFromOneUp) {
  struct Case {
    std::int32_t Times, Limit;
    bool Want;
  };
  // A limit of 0 or -1 is no cap even after 100 purchases. From 1 up the count has to reach the
  // limit: 2 of 3 is still open, 3 of 3 is stopped, and 4 of 3 stays stopped, which a test for
  // equality would miss.
  const Case cases[] = {{100, 0, false}, {100, -1, false}, {3, 3, true}, {2, 3, false}, {4, 3, true}, {0, 1, false}};
  for (const Case& c : cases) {
    SiteShopItem item;
    item.BuyTimes = c.Times;
    item.BuyTimesLimit = c.Limit;
    EXPECT_EQ(item.IsBuyTimesExceedLimit(), c.Want) << c.Times << " of " << c.Limit;
  }
}

TEST_F(SiteRules, LinkGettersAnswerOnlyTheirType) {
  Model::Testing::FakeModelData data;
  auto strategy = std::make_shared<RewardStrategyInfo>();
  auto npc = std::make_shared<NpcInfo>();
  auto curve = std::make_shared<Model::ValueLevelUpInfo>();
  data.Add("strategy", strategy);
  data.Add("npc", npc);
  data.Add("curve", curve);
  // No pointer to this record is kept, so the check on it below asks only for an answer that is
  // not null.
  data.Add("site", std::make_shared<SiteInfo>());

  SiteShopItem item;
  item.CustomRewardHandler = "strategy";
  item.PriceLevelUp = "curve";
  // The key exists but names an NpcInfo, not a ClientTextInfo, so the getter has to answer null.
  item.Text = "npc";
  EXPECT_EQ(item.GetCustomRewardHandlerObject(), strategy);
  EXPECT_EQ(item.GetPriceLevelUpObject(), curve);
  EXPECT_EQ(item.GetTextObject(), nullptr);

  SiteInfo info;
  info.SiteNpc = "npc";
  info.CustomChestStrategy = "npc";
  EXPECT_EQ(info.GetSiteNpcObject(), npc);
  EXPECT_EQ(info.GetCustomChestStrategyObject(), nullptr);
  // CustomChestName was never set: a null key gives null, as it does for the player's Site below
  // until that is assigned.
  EXPECT_EQ(info.GetCustomChestNameObject(), nullptr);

  PlayerSiteItem player;
  EXPECT_EQ(player.GetSiteObject(), nullptr);
  player.Site = "site";
  EXPECT_NE(player.GetSiteObject(), nullptr);
}

TEST_F(SiteRules, CloneIntoATargetRefillsItsListsWithNewRecords) {
  auto source = std::make_shared<SiteShopItem>();
  auto price = std::make_shared<Model::CurrencyValue>();
  price->CurrencyType = Model::CurrencyTypes::Gold;
  price->Value = 30;
  source->Prices = {price};
  source->Reward = std::make_shared<Model::RewardInfo>();

  auto target = std::make_shared<SiteShopItem>();
  // The target starts with more than the source holds. Two prices must become one and the single
  // item cost must go, so a clone that only appended or overwrote by index would be caught.
  target->Prices = {std::make_shared<Model::CurrencyValue>(), std::make_shared<Model::CurrencyValue>()};
  target->InventoryItemCosts = {std::make_shared<Model::PlayerInventoryItem>()};
  const auto copy = Vessa::ObjectType::Clone(source, target);
  ASSERT_EQ(copy, target);
  ASSERT_EQ(target->Prices.size(), 1u);
  // A different pointer with the same value shows a deep copy: changing the clone's price leaves
  // the source's alone.
  EXPECT_NE(target->Prices[0], price);
  EXPECT_EQ(target->Prices[0]->Value, 30);
  EXPECT_TRUE(target->InventoryItemCosts.empty());
  EXPECT_NE(target->Reward, source->Reward);
  // The nested records differ by pointer here, so this equality has to look at their contents.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(source), Vessa::Boxed(target)));
}

}  // namespace
}  // namespace Vavovi::QuestModel

namespace Vavovi::QuestModel {
namespace {

// Sets only the type and the owning site, the two fields the rows of the table test differ in.
std::shared_ptr<QuestInfo> Adventure(QuestTypes type, Vessa::NullableString site) {
  auto quest = std::make_shared<QuestInfo>();
  quest->Type = type;
  quest->OwnerSite = std::move(site);
  return quest;
}

class DailyAdventureTable : public Testing::QuestTest {
protected:
  // The table is static and outlasts a test. Rebuilding it from no quests keeps this test's
  // records from showing up in the next one.
  void TearDown() override { SiteInfo::CreateCache(std::vector<std::shared_ptr<QuestInfo>>{}); }
};

TEST_F(DailyAdventureTable, ListsEachSitesDailyAdventuresInLookupOrder) {
  const auto a1 = Adventure(QuestTypes::DailyAdventure, "A");
  const auto a2 = Adventure(QuestTypes::DailyAdventure, "A");
  const auto b1 = Adventure(QuestTypes::DailyAdventure, "B");
  const std::vector<std::shared_ptr<QuestInfo>> quests = {
      a1, Adventure(QuestTypes::DailyAdventure, ""), Adventure(QuestTypes::DailyAdventure, std::nullopt),
      Adventure(QuestTypes::DailyOffer, "A"), b1, a2,
      a1,  // the same record in a second data layer
  };
  // The second run feeds the same quests again: a rebuild that kept the old table would list six
  // quests for site A instead of three.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    SiteInfo::CreateCache(quests);
    const auto* a = SiteInfo::GetDailyAdventures("A");
    ASSERT_NE(a, nullptr);
    // Shared pointers compare by address, so this checks identity and order. The quests without a
    // site and the DailyOffer of A are left out, while a1 stays listed twice because duplicates
    // are not merged.
    EXPECT_EQ(*a, (std::vector<std::shared_ptr<QuestInfo>>{a1, a2, a1}));
    ASSERT_NE(SiteInfo::GetDailyAdventures("B"), nullptr);
    EXPECT_EQ(SiteInfo::GetDailyAdventures("B")->size(), 1u);
    EXPECT_EQ(SiteInfo::GetDailyAdventures("a"), nullptr) << "keys are case-sensitive";
    EXPECT_EQ(SiteInfo::GetDailyAdventures("C"), nullptr);
    EXPECT_EQ(SiteInfo::GetDailyAdventures(""), nullptr);
    EXPECT_EQ(SiteInfo::GetDailyAdventures(std::nullopt), nullptr);
  }
}

}  // namespace
}  // namespace Vavovi::QuestModel
