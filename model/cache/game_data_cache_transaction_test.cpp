// SetData as one step: listeners run only once the new state is whole, a
// failure leaves a whole state behind, the tree shows current values, and a
// cache destroyed by its own listener is not touched again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_updates_test.h"
#include "model/cache/pet_cache_test_support_test.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::GameData;
using QuestPtr = std::shared_ptr<QuestModel::PlayerQuest>;

// A cache whose shop configuration can be made to fail, and whose raisers
// tests may call.
class OpenCache final : public GameDataCache {
public:
  using GameDataCache::OnCurrencyUpdated;
  bool failShop = false;
  std::shared_ptr<Model::ShopConfig> GetShopConfig() override {
    if (failShop) throw std::runtime_error("shop configuration");
    return GameDataCache::GetShopConfig();
  }
};

class CacheTransaction : public PetCacheTest {
protected:
  void SetUp() override {
    PetCacheTest::SetUp();
    // The first three equip slots open for free at login, so the rebuild
    // has slot and equip events to hold back.
    game->OpenEquipPetSlotLevel = "Curve_SlotLevels";
    game->OpenEquipPetSlotPrices = "Curve_SlotPrices";
    AddCurve("Curve_SlotLevels", {1, 1, 1, 1, 1, 1});
    AddCurve("Curve_SlotPrices", {0, 0, 0, 100, 100, 100});
    for (const char* key : {"P1", "P2", "P3"}) AddPetInfo(key);
    for (const char* key : {"Q1", "Q2", "Q3", "Q4", "QA"}) AddQuest(key);
    cache.SetRez(tree);
  }
  void TearDown() override {
    for (auto& handle : handles) handle->Dispose();
    PetCacheTest::TearDown();
  }

  static std::shared_ptr<GameData> Account(std::int64_t id, std::vector<std::string> quests, int slots = 0) {
    auto save = SaveWith({"P1", "P2", "P3"}, slots);
    save->Id = id;
    for (const auto& key : quests) save->Quests.push_back(Quest(key));
    return save;
  }
  static std::vector<std::string> Keys(const std::vector<QuestPtr>& quests) {
    std::vector<std::string> out;
    for (const auto& q : quests) out.push_back(Internal::Text(q->Quest));
    return out;
  }

  OpenCache cache;
  std::shared_ptr<Vessa::Rez::RezTree> tree = std::make_shared<Vessa::Rez::RezTree>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
};

// Regression: a quest listener that added or removed quests during the table
// rebuild freed the list the rebuild walked (heap-use-after-free), or lost
// the removal.
TEST_F(CacheTransaction, AQuestListenerChangingQuestsDuringTheRebuildFreesNothing) {
  std::vector<std::string> heard;
  handles.push_back(cache.QuestAdded.Add([&](const QuestPtr& q, bool init) {
    heard.push_back(Internal::Text(q->Quest) + (init ? " init" : ""));
    if (q->Quest == "Q1" && init) {
      cache.RemoveQuest("Q2", false);
      cache.UpdateQuest(Quest("Q4"), false);
    }
  }));
  cache.SetData(Account(1, {"Q1", "Q2", "Q3"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Q1 init", "Q4", "Q3 init"})) << "a quest taken out is not told it came";
  EXPECT_EQ(Keys(cache.Data()->Quests), (std::vector<std::string>{"Q1", "Q3", "Q4"}));
  for (const char* key : {"Q1", "Q3", "Q4"}) EXPECT_TRUE(cache.ContainsQuest(key)) << key;
  EXPECT_FALSE(cache.ContainsQuest("Q2")) << "the save and the table agree";
}

// Regression: a listener that threw during the rebuild left the second
// login's save with the first login's tree and unrepaired decks.
TEST_F(CacheTransaction, AThrowingListenerLeavesTheCacheWholeWithTheNewSave) {
  auto first = Account(1, {"QA"});
  first->Gold = 100;
  cache.SetData(first);
  handles.push_back(cache.QuestAdded.Add([](const QuestPtr&, bool) { throw std::runtime_error("listener"); }));
  int slotEvents = 0;
  handles.push_back(cache.EquipPetOpenSlotUpdated.AddListener(
      [&](const std::shared_ptr<P::EquipPetOpenSlotNotify>&) { ++slotEvents; }));
  auto second = Account(2, {"Q1"});
  second->Gold = 500;
  EXPECT_THROW(cache.SetData(second), std::runtime_error);
  EXPECT_EQ(cache.Data(), second);
  EXPECT_EQ(second->CardDecks.size(), 3u) << "repaired before any listener ran";
  EXPECT_EQ(tree->GetData<std::shared_ptr<GameData>>("GameData"), second);
  EXPECT_EQ(tree->GetData<std::int32_t>("GameData.Gold"), 500);
  EXPECT_TRUE(cache.ContainsQuest("Q1"));
  EXPECT_FALSE(cache.ContainsQuest("QA"));
  EXPECT_GT(slotEvents, 0) << "the other announcements still run";
}

TEST_F(CacheTransaction, AFailureWhileBuildingLeavesTheOldStateWhole) {
  auto first = Account(1, {"QA"});
  cache.SetData(first);
  const auto pet = cache.GetPetItem("P1");
  int told = 0;
  handles.push_back(cache.QuestRemoved.Add([&](const QuestPtr&) { ++told; }));
  handles.push_back(cache.QuestAdded.Add([&](const QuestPtr&, bool) { ++told; }));
  cache.failShop = true;
  EXPECT_THROW(cache.SetData(Account(2, {"Q1"})), std::runtime_error);
  EXPECT_EQ(cache.Data(), first);
  EXPECT_EQ(cache.GetPetItem("P1"), pet);
  EXPECT_TRUE(cache.ContainsQuest("QA"));
  EXPECT_FALSE(cache.ContainsQuest("Q1"));
  EXPECT_EQ(told, 0) << "nothing is announced of a state that never came";
  EXPECT_EQ(tree->GetData<std::shared_ptr<GameData>>("GameData"), first);
}

// Regression: the second login re-sent the first save's open slot count to
// the tree's listeners while it rebuilt.
TEST_F(CacheTransaction, ASecondLoginNeverResendsTheFirstSavesValues) {
  cache.SetData(Account(1, {}, 5));
  std::vector<std::int32_t> heard;
  handles.push_back(tree->AddDataListener<std::int32_t>("GameData.EquipPetAttackSlots",
                                                        [&](const std::int32_t& slots) { heard.push_back(slots); }));
  cache.SetData(Account(2, {}, 0));
  ASSERT_FALSE(heard.empty());
  for (std::int32_t slots : heard) EXPECT_EQ(slots, 3);
}

// Regression: a refresh re-sent the value stored at the last login (100)
// while the save held 500, and a pushed protection cat as the old record.
TEST_F(CacheTransaction, ATreeRefreshPublishesTheCurrentValue) {
  auto save = Account(1, {});
  save->Gold = 100;
  cache.SetData(save);
  std::vector<std::int32_t> gold;
  handles.push_back(tree->AddDataListener<std::int32_t>("GameData.Gold", [&](const std::int32_t& g) { gold.push_back(g); }));
  cache.UpdateCurrency(Model::CurrencyTypes::Gold, 500, Model::CurrencyUpdateIntents::None);
  EXPECT_EQ(gold, (std::vector<std::int32_t>{500}));

  std::vector<std::shared_ptr<Model::ProtectionCatState>> cats;
  handles.push_back(tree->AddDataListener<std::shared_ptr<Model::ProtectionCatState>>(
      "GameData.ProtectionCat", [&](const auto& cat) { cats.push_back(cat); }));
  auto push = std::make_shared<P::ProtectionCatStateNotify>();
  push->State = std::make_shared<Model::ProtectionCatState>();
  push->State->ProtectionLevel = 4;
  cache.UpdateProtectionCatState(push);
  ASSERT_EQ(cats.size(), 1u);
  EXPECT_EQ(cats[0], cache.Data()->ProtectionCat);
  EXPECT_EQ(tree->GetData<std::int32_t>("GameData.ProtectionCat.ProtectionLevel"), 4) << "published deep";
}

// Regression: a listener that destroyed the cache left the announcer
// reading freed memory (heap-use-after-free).
TEST_F(CacheTransaction, ACacheDestroyedInsideItsOwnEventTouchesNothingFreed) {
  auto owned = std::make_unique<OpenCache>();
  owned->SetRez(tree);
  owned->SetData(Account(1, {}));
  handles.push_back(owned->CurrencyUpdated.AddListener(
      [&](const std::shared_ptr<P::CurrencyUpdateNotify>&) { owned.reset(); }));
  auto push = std::make_shared<P::CurrencyUpdateNotify>();
  push->CurrencyType = Model::CurrencyTypes::Gold;
  owned->OnCurrencyUpdated(push);
  EXPECT_EQ(owned, nullptr);

  // The same inside SetData's announcements.
  auto again = std::make_unique<OpenCache>();
  again->SetRez(tree);
  handles.push_back(again->QuestAdded.Add([&](const QuestPtr&, bool) { again.reset(); }));
  again->SetData(Account(2, {"Q1", "Q2"}));
  EXPECT_EQ(again, nullptr);
}

TEST_F(CacheTransaction, TheChestTimeWithoutATimeReadsTheDeviceClock) {
  cache.SetData(Account(1, {}));
  const Vessa::DateTime now(2026, 12, 28, 8, 30, 0, 0, Vessa::DateTimeKind::Utc);
  device->SetUtcNow(now);
  Heard<P::ChestStateNotify> chests(cache.ChestUpdated);
  cache.UpdateChestTime();
  EXPECT_EQ(cache.Data()->TimerChest->StartTime, now);
  ASSERT_EQ(chests.Count(), 1u);
  EXPECT_EQ(chests.Last().Type, Model::ChestTypes::Timer);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
