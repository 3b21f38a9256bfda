// The shared model's small helpers: star thresholds, opponent hotpot
// filters, chest qualities and intents, name widths, quest priorities.
#include "model/cache/model_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/pets/hotpot_info.h"

namespace Vavovi::Model {
namespace {

using Vessa::DateTime;
using Vessa::DateTimeKind;

// A fixed time keeps the results independent of the clock and lets a test hit the finish time
// exactly.
const DateTime kNow(2026, 12, 27, 10, 0, 0, 0, DateTimeKind::Utc);

// Builds hotpot configurations and opponent items that are linked by key alone, so a test can also
// leave an item without its configuration.
class ModelHelpers : public Storage::Testing::CacheTest {
protected:
  void AddHotpot(const std::string& key, RareValue rare) {
    auto info = std::make_shared<HotpotInfo>();
    info->Rare = rare;
    data.Add(key, info);
  }
  // A null `hotpot` leaves the item's key unset, which is a different case from an empty key; the
  // filter test uses both.
  static std::shared_ptr<HotpotBattleItem> Item(const char* hotpot, bool cooking, bool hasFinish = false,
                                                DateTime finish = DateTime()) {
    auto item = std::make_shared<HotpotBattleItem>();
    if (hotpot) item->Hotpot = hotpot;
    item->IsCookingHotpot = cooking;
    item->HasFinishTime = hasFinish;
    item->FinishTime = finish;
    return item;
  }
};

TEST_F(ModelHelpers, StarsAreTestedFromTheThirdDown) {
  LevelBasicInfo level;
  level.ScoreStar1 = 100;
  level.ScoreStar2 = 200;
  level.ScoreStar3 = 300;
  // The scores sit just below the first threshold, exactly on it, between the second and third, on
  // the third and far above it.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{99, 0}, {100, 1}, {250, 2}, {300, 3}, {5000, 3}};
  for (const auto& [score, stars] : cases) EXPECT_EQ(VavoviModelExtensions::GetStar(&level, score), stars) << score;
  // With thresholds 100, 200 and 150, a score of 170 meets the third but not the second. Testing
  // from the third down gives 3, where counting up from the first would stop at 1.
  level.ScoreStar3 = 150;
  EXPECT_EQ(VavoviModelExtensions::GetStar(&level, 170), 3) << "a third star below the second wins";
  EXPECT_EQ(VavoviModelExtensions::GetStar(nullptr, 500), 0);
  EXPECT_TRUE(VavoviModelExtensions::IsEpicOrLegend(RareValue::Epic));
  EXPECT_TRUE(VavoviModelExtensions::IsEpicOrLegend(RareValue::Legend));
  EXPECT_FALSE(VavoviModelExtensions::IsEpicOrLegend(RareValue::Rare));
}

TEST_F(ModelHelpers, HotpotFiltersKeepLiveItemsInOrder) {
  AddHotpot("Hotpot_Normal", RareValue::Normal);
  AddHotpot("Hotpot_Rare", RareValue::Rare);
  AddHotpot("Hotpot_Epic", RareValue::Epic);
  AddHotpot("Hotpot_Legend", RareValue::Legend);
  const auto waiting = Item("Hotpot_Normal", false);
  // Its finish time is five hours past, but the flag is false, so it must still count as live.
  const auto staleButTimeless = Item("Hotpot_Rare", false, false, kNow.AddHours(-5));
  // Finishes exactly at kNow and so is expired, while the next item, one second later, is still
  // live.
  const auto finishesNow = Item("Hotpot_Epic", true, true, kNow);
  const auto cooking = Item("Hotpot_Legend", true, true, kNow.AddSeconds(1));
  // No configuration is added for this key. The live filters accept it because they ask only for a
  // key that is not empty; the rarity filters do not.
  const auto unknown = Item("Hotpot_Unknown", true, true, kNow.AddHours(1));
  const auto noKey = Item(nullptr, false);
  const auto emptyKey = Item("", false);
  const HotpotBattleItems items = {waiting, nullptr, staleButTimeless, finishesNow, cooking, unknown, noKey, emptyKey};

  using E = VavoviModelExtensions;
  // The lists are compared by pointer and position, so this also proves that the filters return
  // the same objects in input order.
  EXPECT_EQ(E::AllHotpots(items, kNow), (HotpotBattleItems{waiting, staleButTimeless, cooking, unknown}));
  EXPECT_EQ(E::PreparingHotpots(items, kNow), (HotpotBattleItems{waiting, staleButTimeless}));
  // finishesNow is marked as cooking too, but is missing here because the live test runs first.
  EXPECT_EQ(E::CookingHotpots(items, kNow), (HotpotBattleItems{cooking, unknown}));
  EXPECT_EQ(E::LowLevel(items), (HotpotBattleItems{waiting}));
  EXPECT_EQ(E::MidLevel(items), (HotpotBattleItems{staleButTimeless}));
  // finishesNow is back because the rarity filters do not look at time.
  EXPECT_EQ(E::HighLevel(items), (HotpotBattleItems{finishesNow, cooking}));
  // Chaining the filters removes finishesNow by time and the unknown hotpot by its missing
  // configuration, which leaves one item.
  EXPECT_EQ(E::HighLevel(E::CookingHotpots(items, kNow)), (HotpotBattleItems{cooking}));
}

TEST_F(ModelHelpers, RatesAreClampedAndNaNStays) {
  // Covers a value below the range, one above it, one inside and both ends, which must come back
  // unchanged.
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& [rate, safe] : cases) EXPECT_EQ(VavoviModelExtensions::GetRateValueSafe(rate), safe) << rate;
  // NaN is not equal to itself, so it needs its own check outside the table.
  EXPECT_TRUE(std::isnan(VavoviModelExtensions::GetRateValueSafe(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(ModelHelpers, ChestQualitiesAndIntents) {
  // The cast value 7 is none of the named rarities and exercises the fallback after the switch.
  const std::pair<RareValue, ChestQuality> qualities[] = {
      {RareValue::Normal, ChestQuality::Quality2}, {RareValue::Rare, ChestQuality::Quality3},
      {RareValue::Epic, ChestQuality::Quality4},   {RareValue::Legend, ChestQuality::Quality5},
      {static_cast<RareValue>(7), ChestQuality::Quality3}};
  for (const auto& [rare, quality] : qualities) EXPECT_EQ(RareHelper::GetQuality(rare), quality);

  using I = CurrencyUpdateIntents;
  // Ring, Gold and Vitality are named qualities without an intent of their own, and 40 is no named
  // quality; they all take the default branch.
  const std::pair<ChestQuality, I> intents[] = {
      {ChestQuality::Quality1, I::ShopOpenChestLevel1}, {ChestQuality::Quality2, I::ShopOpenChestLevel2},
      {ChestQuality::Quality3, I::ShopOpenChestLevel3}, {ChestQuality::Quality4, I::ShopOpenChestLevel4},
      {ChestQuality::Quality5, I::ShopOpenChestLevel5}, {ChestQuality::Ring, I::ShopOpenChest},
      {ChestQuality::Gold, I::ShopOpenChest},           {ChestQuality::Vitality, I::ShopOpenChest},
      {ChestQuality::Diamond, I::ShopOpenLimitedChest}, {static_cast<ChestQuality>(40), I::ShopOpenChest}};
  for (const auto& [quality, intent] : intents)
    EXPECT_EQ(RareHelper::GetDiamondActionType(quality), intent) << static_cast<int>(quality);
}

TEST_F(ModelHelpers, NameWidthCountsUtf8Bytes) {
  // Each ideograph takes three bytes in UTF-8, so two of them have width 6.
  const std::string twoIdeographs = "\xE4\xB8\xAD\xE6\x96\x87";  // two CJK ideographs
  EXPECT_EQ(NameHelper::GetWideStringLength("abc"), 3);
  EXPECT_EQ(NameHelper::GetWideStringLength(twoIdeographs), 6);
  EXPECT_EQ(NameHelper::GetWideStringLength("\xC3\xA9"), 2);  // e with acute
  EXPECT_EQ(NameHelper::GetWideStringLength(""), 0);
  EXPECT_EQ(NameHelper::GetWideStringLength(Vessa::NullableString()), 0);
  // Width 6 equals the upper limit and passes; the two names after it, with 3 and 7 bytes, miss
  // the range on either side.
  EXPECT_TRUE(NameHelper::IsTextWidthValid(twoIdeographs, 4, 6));
  EXPECT_FALSE(NameHelper::IsTextWidthValid("abc", 4, 6));
  EXPECT_FALSE(NameHelper::IsTextWidthValid("abcdefg", 4, 6));
  // A null name has width 0, which is allowed here because the minimum is 0.
  EXPECT_TRUE(NameHelper::IsTextWidthValid(Vessa::NullableString(), 0, 6));
}

TEST_F(ModelHelpers, UnlockModesAndQuestPriorities) {
  EXPECT_FALSE(ModeHelper::UnlockInAnyChest(CardUnlockMode::None));
  EXPECT_TRUE(ModeHelper::UnlockInAnyChest(CardUnlockMode::UnlockInCommonChest));
  EXPECT_TRUE(ModeHelper::UnlockInAnyChest(CardUnlockMode::UnlockInSpecificChest));
  EXPECT_FALSE(ModeHelper::UnlockInAnyChest(CardUnlockMode::UnlockInQuest));

  using Q = QuestModel::QuestTypes;
  // Besides the listed types, None and the unnamed value 99 must give the default of 0.
  const std::pair<Q, std::int32_t> priorities[] = {
      {Q::MainQuest, 100}, {Q::DailyAdventure, 95}, {Q::WeeklyOffer, 71}, {Q::DailyOffer, 70},
      {Q::RewardQuest, 60}, {Q::SideQuest, 50},     {Q::Shop, 30},        {Q::AchivementQuest, 10},
      {Q::None, 0},        {static_cast<Q>(99), 0}};
  for (const auto& [type, priority] : priorities)
    EXPECT_EQ(ModeHelper::GetQuestDisplayPriority(type), priority) << static_cast<int>(type);
}

}  // namespace
}  // namespace Vavovi::Model
