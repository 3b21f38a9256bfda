// Daily tasks, mail, shop lists, chests, custom data, client triggers and
// game systems in the cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/cache/cache_updates_test.h"
#include "model/player/daily_tasks.h"
#include "model/player/mail_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::ChestTypes;
using Model::DailyTaskSlotItem;

// The tests fill the save, log in and then attach a listener, so what they count comes from the
// calls under test and not from preparing the cache.
class CacheShop : public CacheUpdateTest {
protected:
  // A task of the level-cleared kind under `key`.
  void AddClearTask(const std::string& key, std::int32_t maxValue) {
    // The level-cleared condition ties the task to the Vavovi.LevelCleared event used below, and
    // the maximum is where its counting stops and where it becomes a finished task.
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->Type = std::make_shared<Model::DTCondition_ClearLevel>();
    info->MaxValue = maxValue;
    data.Add(key, info);
  }
  // The slot refers to its task by key alone. Tests can thus name a task that was never added and
  // see how the cache treats it.
  static std::shared_ptr<DailyTaskSlotItem> Slot(const std::string& task, std::int32_t value, bool claimed = false) {
    auto slot = std::make_shared<DailyTaskSlotItem>();
    slot->DailyTask = task;
    slot->Value = value;
    slot->IsClaimed = claimed;
    return slot;
  }
};

// Index 5 on an empty list gives six entries, five null ones followed by the slot. The task is not
// configured in this test, and the slot is stored and raised all the same.
TEST_F(CacheShop, ADailyTaskAtAnIndexPastTheEndPadsWithEmptySlots) {
  Login();
  Heard<P::DailyTaskNotify> heard(cache.DailyTaskUpdated);
  auto slot = Slot("Task_Clear", 0);
  cache.UpdateDailyTask(5, slot);
  ASSERT_EQ(save->DailyTaskSlots.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(save->DailyTaskSlots[static_cast<std::size_t>(i)], nullptr);
  EXPECT_EQ(save->DailyTaskSlots[5], slot);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Index, 5);
  EXPECT_EQ(heard.Last().Item, slot);
  // Index 1 lies inside the list, so it is the null slot alone that stops this call. No event
  // follows.
  cache.UpdateDailyTask(1, nullptr);
  EXPECT_EQ(heard.Count(), 1u) << "a null slot does nothing";
}

TEST_F(CacheShop, ServerIndexesOutsideTheBoundAreRefusedAndLogged) {
  Login();
  // One past the bound is the smallest index refused at the upper end; the bound itself would
  // still be accepted.
  const std::int32_t past = GameDataCache::MaxServerListIndex + 1;
  // Each case pairs an update with the length of the list it writes, so one loop can put the four
  // lists through the same checks.
  struct Case {
    const char* name;
    std::function<void(std::int32_t)> update;
    std::function<std::size_t()> size;
  };
  const auto item = std::make_shared<Model::ShopCardItem>();
  // The name doubles as the start of the expected log line, so it has to match the operation text
  // the cache passes on, as in "UpdateDailyTask: index -1 refused".
  const Case cases[] = {
      {"UpdateDailyTask", [&](std::int32_t i) { cache.UpdateDailyTask(i, Slot("T", 0)); },
       [&] { return save->DailyTaskSlots.size(); }},
      {"UpdateShopCardItem", [&](std::int32_t i) { cache.UpdateShopCardItem(i, item); },
       [&] { return save->ShopCardItems.size(); }},
      {"UpdateShopCardStrengthen", [&](std::int32_t i) { cache.UpdateShopCardStrengthen(i, item); },
       [&] { return save->ShopCardStrengthen.size(); }},
      {"UpdateShopChest", [&](std::int32_t i) { cache.UpdateShopChest(i, std::make_shared<Model::PlayerShopChestItem>()); },
       [&] { return save->ShopChests.size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The length is measured and not taken as zero, since a login can already have filled a list:
    // the shop chests come to five entries.
    const std::size_t before = c.size();
    // The three indexes lie just below the range, just above it and at the largest value the type
    // can hold, for which padding would mean an enormous allocation.
    for (std::int32_t index : {-1, past, INT32_MAX}) {
      c.update(index);
      EXPECT_EQ(c.size(), before);
      EXPECT_EQ(Warnings().back(), std::string(c.name) + ": index " + std::to_string(index) + " refused");
    }
  }
}

// The slot starts at 2 with a maximum of 3. The first event takes it to 3 and is raised; the
// second finds it full, so neither the value nor the number of pushes moves.
TEST_F(CacheShop, AGameEventCountsEachFiledTaskOnceUpToItsMaximum) {
  AddClearTask("Task_Clear", 3);
  save->DailyTaskSlots = {Slot("Task_Clear", 2)};
  Login();
  Heard<P::DailyTaskNotify> heard(cache.DailyTaskUpdated);
  cache.HandleDailyTaskEvent("Vavovi.LevelCleared");
  EXPECT_EQ(save->DailyTaskSlots[0]->Value, 3);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Index, 0);
  cache.HandleDailyTaskEvent("Vavovi.LevelCleared");
  EXPECT_EQ(save->DailyTaskSlots[0]->Value, 3);
  EXPECT_EQ(heard.Count(), 1u);
  // An event of another kind and an empty key match no filed task, and they must pass without
  // touching the slot.
  cache.HandleDailyTaskEvent("Vavovi.HotpotCook");
  cache.HandleDailyTaskEvent("");
  EXPECT_EQ(heard.Count(), 1u);
}

// Both slots are filed under the same event although only the second is in the list. One event
// takes the first from 0 to 1 and the second from 1 to 2, but a single push is raised, for the
// slot that still has a position.
TEST_F(CacheShop, AReplacedSlotStillCountsButSilently) {
  AddClearTask("Task_Clear", 5);
  auto first = Slot("Task_Clear", 0);
  save->DailyTaskSlots = {first};
  Login();
  auto second = Slot("Task_Clear", 1);
  cache.UpdateDailyTask(0, second);
  // The listener is attached after the replacement, as UpdateDailyTask raises a push of its own
  // that would spoil the count.
  Heard<P::DailyTaskNotify> heard(cache.DailyTaskUpdated);
  cache.HandleDailyTaskEvent("Vavovi.LevelCleared");
  EXPECT_EQ(first->Value, 1);
  EXPECT_EQ(second->Value, 2);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Item, second);
}

TEST_F(CacheShop, ClearingDailyTasksEmptiesSlotsAndIndex) {
  AddClearTask("Task_Clear", 5);
  save->DailyTaskSlots = {Slot("Task_Clear", 0)};
  Login();
  Heard<P::DailyTaskClearNotify> cleared(cache.DailyTaskCleared);
  cache.ClearDailyTask();
  EXPECT_TRUE(save->DailyTaskSlots.empty());
  // The index is checked apart from the list, because slots left in it would go on counting events
  // after the clear.
  EXPECT_EQ(cache.DailyTasks().KeyCount(), 0u);
  ASSERT_EQ(cleared.Count(), 1u);
  // The pointers are compared: the push is the shared empty one, not a new object.
  EXPECT_EQ(cleared.pushes[0], P::DailyTaskClearNotify::Empty());
}

TEST_F(CacheShop, DailyTaskRewardsCountOnceTheRingCatIsOpen) {
  for (const char* task : {"Task_A", "Task_B", "Task_C", "Task_D"}) AddClearTask(task, 3);
  // Finished, beyond the maximum, claimed, unfinished, unconfigured.
  save->DailyTaskSlots = {Slot("Task_A", 3), Slot("Task_B", 4), Slot("Task_C", 3, true), Slot("Task_D", 2),
                          Slot("Task_Unknown", 9)};
  Login();
  cache.UpdateDailyTask(7, Slot("Task_Unknown", 0));  // leaves empty slots 5 and 6
  // Two slots already qualify at this point, so the 0 comes from the closed RingCat system and not
  // from the slots.
  EXPECT_EQ(cache.CountDailyTaskReward(), 0);
  cache.UnlockGameSystem(Model::GameSystemEnum::RingCat);
  // Task_A at 3 and Task_B at 4 reach the maximum of 3. Task_C is claimed, Task_D stands at 2, and
  // Task_Unknown has no configuration, which leaves two. The empty slots 5 and 6 are passed over.
  EXPECT_EQ(cache.CountDailyTaskReward(), 2);
}

TEST_F(CacheShop, MailStatesChangeOnlyInsideTheList) {
  save->Mails = {std::make_shared<Model::MailState>(), nullptr};
  Login();
  Heard<P::MailStateNotify> heard(cache.MailStateUpdated);
  // The list has two entries, so 2 is the first index past the end. Together with -1 and the null
  // entry at 1, this covers the three ways a call is ignored, and none of them raises a push.
  cache.UpdateMailState(2, true, true);
  cache.UpdateMailState(-1, true, true);
  cache.UpdateMailState(1, true, true);
  EXPECT_EQ(heard.Count(), 0u);
  // The flags differ on purpose, so that exchanging them in the record or the push would show.
  cache.UpdateMailState(0, true, false);
  EXPECT_TRUE(save->Mails[0]->MailChecked);
  EXPECT_FALSE(save->Mails[0]->RewardClaimed);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Index, 0);
  EXPECT_TRUE(heard.Last().MailChecked);
  EXPECT_FALSE(heard.Last().RewardClaimed);
}

TEST_F(CacheShop, ShopListsArePaddedAndRaisedEvenWhenUnchanged) {
  Login();
  Heard<P::ShopCardItemNotify> cards(cache.ShopCardItemUpdated);
  auto item = std::make_shared<Model::ShopCardItem>();
  // The first call makes three entries, the item after two null ones. The second changes nothing
  // and is raised nevertheless, which gives the count of two.
  cache.UpdateShopCardItem(2, item);
  cache.UpdateShopCardItem(2, item);
  ASSERT_EQ(save->ShopCardItems.size(), 3u);
  EXPECT_EQ(save->ShopCardItems[0], nullptr);
  EXPECT_EQ(save->ShopCardItems[2], item);
  EXPECT_EQ(cards.Count(), 2u);
  cache.UpdateShopCardItem(2, nullptr);
  EXPECT_EQ(save->ShopCardItems[2], nullptr) << "a null item is stored too";

  Heard<P::ShopCardStrengthNotify> strengthen(cache.ShopCardStrengthUpdated);
  auto push = std::make_shared<P::ShopCardStrengthNotify>();
  push->Index = 1;
  push->Item = item;
  // This uses the form that takes a push, as a message from the server would. The same object has
  // to reach the listener.
  cache.UpdateShopCardStrengthen(push);
  ASSERT_EQ(strengthen.Count(), 1u);
  EXPECT_EQ(strengthen.pushes[0], push) << "the push itself is raised";
  // Access through at makes a list that is too short throw instead of reading beyond its end.
  EXPECT_EQ(save->ShopCardStrengthen.at(1), item);

  // The save has one chest item per configured shop chest (5).
  Heard<P::ShopChestNotify> chests(cache.ShopChestUpdated);
  auto chest = std::make_shared<Model::PlayerShopChestItem>();
  // Index 1 lies inside the five entries, so the item replaces one of them and the length stays.
  cache.UpdateShopChest(1, chest);
  EXPECT_EQ(save->ShopChests.size(), 5u);
  EXPECT_EQ(save->ShopChests[1], chest);
  EXPECT_EQ(chests.Count(), 1u);
}

TEST_F(CacheShop, ChestUpdatesWriteTheirRecordAndRaiseIt) {
  Login();  // the save has no chest records: the local forms make them
  Heard<P::ChestStateNotify> heard(cache.ChestUpdated);
  cache.UpdateChestChallenge(7, 2);
  // The record must exist before its fields are read, so a missing one ends the test here.
  ASSERT_NE(save->ChallengeChest, nullptr);
  EXPECT_EQ(save->ChallengeChest->Value, 7);
  EXPECT_EQ(save->ChallengeChest->Times, 2);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Type, ChestTypes::Challenge);
  EXPECT_EQ(heard.Last().Chest, save->ChallengeChest);

  cache.UpdateChestRing(40);
  EXPECT_EQ(save->RingChest->Value, 40);
  EXPECT_EQ(heard.Last().Type, ChestTypes::Ring);

  // The time is set three hours ahead of the device, so a record filled from the device's clock by
  // mistake would not match.
  const Vessa::DateTime serverNow = device->UtcNow() + Vessa::TimeSpan::FromHours(3);
  cache.UpdateChestTime(serverNow);
  EXPECT_EQ(save->TimerChest->StartTime, serverNow);
  EXPECT_EQ(heard.Last().Type, ChestTypes::Timer);

  // Both values are written although no event is asked for. The count stays at three: one push
  // each for the challenge, ring and timer chests.
  cache.UpdateChestGoldBuying(3, 120, false);
  EXPECT_EQ(save->GoldBuyingChest->Times, 3);
  EXPECT_EQ(save->GoldBuyingChest->Price, 120);
  EXPECT_EQ(heard.Count(), 3u) << "not asked to notify";
  cache.UpdateChestGoldBuying(4, 130, true);
  EXPECT_EQ(heard.Count(), 4u);
  EXPECT_EQ(heard.Last().Type, ChestTypes::GoldBuying);
}

TEST_F(CacheShop, ChestStatePushesReplaceTheStoredKinds) {
  Login();
  Heard<P::ChestStateNotify> heard(cache.ChestUpdated);
  auto state = std::make_shared<Model::ChestState>();
  // The record in the save becomes the very object that was pushed, not a copy of its fields.
  cache.UpdateChestState(ChestTypes::Timer, state);
  EXPECT_EQ(save->TimerChest, state);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Chest, state);

  auto guild = std::make_shared<Model::ChestState>();
  // The save has no field for a guild chest, so the records it does hold must stay as they are
  // while the listener still gets the push.
  cache.UpdateChestState(ChestTypes::Guild, guild);
  EXPECT_EQ(save->TimerChest, state);
  EXPECT_NE(save->ChallengeChest, guild);
  EXPECT_EQ(heard.Count(), 2u) << "a guild chest stores nothing and is raised";

  cache.UpdateChestState(ChestTypes::Timer, nullptr);
  EXPECT_EQ(save->TimerChest, state) << "a push without a record keeps the one held";
  EXPECT_EQ(heard.Count(), 2u);
}

TEST_F(CacheShop, CustomDataIsAddedChangedAndRaisedOnAChange) {
  save->CustomDatas = {Custom("Seen", "1")};
  Login();
  Heard<P::CustomDataNotify> heard(cache.CustomDataUpdated);
  // Seen already holds 1, so writing 1 again stays silent, and the change to 2 below is the first
  // to be raised.
  cache.UpdateCustomData(Vessa::NullableString("Seen"), Vessa::NullableString("1"));
  EXPECT_EQ(heard.Count(), 0u);
  cache.UpdateCustomData(Vessa::NullableString("Seen"), Vessa::NullableString("2"));
  EXPECT_EQ(cache.GetCustomData("Seen"), "2");
  ASSERT_EQ(heard.Count(), 1u);
  cache.UpdateCustomData(Vessa::NullableString("New"), Vessa::NullableString("x"));
  // A new key is appended to the save's list after Seen and not just put into the lookup table;
  // otherwise it would not be saved.
  ASSERT_EQ(save->CustomDatas.size(), 2u);
  EXPECT_EQ(save->CustomDatas[1]->Key, "New");
  ASSERT_EQ(heard.Count(), 2u);
  EXPECT_EQ(heard.Last().Key, "New");
  EXPECT_EQ(heard.Last().Value, "x");
  // A null key and an empty one are both dropped before anything is stored or raised.
  cache.UpdateCustomData(Vessa::NullableString(), Vessa::NullableString("x"));
  cache.UpdateCustomData(Vessa::NullableString(""), Vessa::NullableString("x"));
  EXPECT_EQ(heard.Count(), 2u);
  // An entry whose value is null counts as absent.
  cache.UpdateCustomData(Vessa::NullableString("New"), Vessa::NullableString());
  // The entry for New is still in the save with a null value; it merely reads as absent. Seen
  // shows that a key with a value is not affected.
  EXPECT_FALSE(cache.HasCustomData("New"));
  EXPECT_TRUE(cache.HasCustomData("Seen"));
  EXPECT_FALSE(cache.GetCustomData("Never").has_value());
}

TEST_F(CacheShop, TriggersRaiseOnlyOnARealChange) {
  save->DisabledClientGlobalTriggers = {Vessa::NullableString("Twice"), Vessa::NullableString("Twice")};
  Login();
  Heard<P::ClientGlobalTriggerNotify> heard(cache.ClientGlobalTriggerUpdated);
  EXPECT_TRUE(cache.GetClientGlobalTriggerEnabled("Unseen"));
  // Enabling a trigger that was never disabled changes nothing, so it must not be raised.
  cache.UpdateClientGlobalTriggerEnabled(Vessa::NullableString("Unseen"), true);
  EXPECT_EQ(heard.Count(), 0u);
  cache.UpdateClientGlobalTriggerEnabled(Vessa::NullableString("T"), false);
  cache.UpdateClientGlobalTriggerEnabled(Vessa::NullableString("T"), false);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_FALSE(heard.Last().Enabled);
  EXPECT_FALSE(cache.GetClientGlobalTriggerEnabled("T"));
  // The save began with two copies of Twice. Disabling T twice added a single entry, which makes
  // three.
  EXPECT_EQ(save->DisabledClientGlobalTriggers.size(), 3u);

  cache.UpdateClientGlobalTriggerEnabled(Vessa::NullableString("Twice"), true);
  ASSERT_EQ(heard.Count(), 2u);
  EXPECT_TRUE(heard.Last().Enabled);
  // Enabling Twice removes both copies and leaves T, so the list goes from three entries to one
  // while a single push is raised.
  EXPECT_EQ(save->DisabledClientGlobalTriggers, std::vector<Vessa::NullableString>{Vessa::NullableString("T")})
      << "every copy of the key leaves the save";
}

TEST_F(CacheShop, AnOpenedGameSystemIsNotAddedAgain) {
  Login();
  Heard<P::OpenGameSystemNotify> heard(cache.OpenGameSystemUpdated);
  cache.UnlockGameSystem(Model::GameSystemEnum::Guild);
  auto push = std::make_shared<P::OpenGameSystemNotify>();
  push->GameSystem = Model::GameSystemEnum::Guild;
  // The second attempt takes the other way in, with a push of its own, and still must find the
  // system open. One entry and one event remain.
  cache.AddOpenedGameSystem(push);
  EXPECT_EQ(save->OpenedGameSystem, std::vector<Model::GameSystemEnum>{Model::GameSystemEnum::Guild});
  ASSERT_EQ(heard.Count(), 1u);
  // The push can be reused because the earlier one was refused, and the event heard so far came
  // from the separate push made by UnlockGameSystem. With a system not yet open, the same object
  // is now accepted and passed on.
  push->GameSystem = Model::GameSystemEnum::GoldCat;
  cache.AddOpenedGameSystem(push);
  ASSERT_EQ(heard.Count(), 2u);
  EXPECT_EQ(heard.pushes[1], push);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
