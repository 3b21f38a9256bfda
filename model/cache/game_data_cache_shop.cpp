// Shop items, chests, daily tasks, mail, custom data, client global
// triggers and opened game systems.
#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/foundation/environment.h"
#include "framework/foundation/logs.h"
#include "model/cache/game_data_cache.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::ChestTypes;

namespace {

// Entry `index` of a list the server addresses by position, padded with
// null entries up to it. An index below 0 or past MaxServerListIndex is
// refused with a log line: it would reach before the list or allocate
// without bound.
template <class T>
bool SetListEntry(std::vector<std::shared_ptr<T>>& list, std::int32_t index, const std::shared_ptr<T>& item,
                  const char* operation) {
  // The bound itself is accepted, so a list grown here has at most MaxServerListIndex + 1 entries.
  // The callers raise no event after a refusal.
  if (index < 0 || index > GameDataCache::MaxServerListIndex) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string(operation) + ": index " + std::to_string(index) + " refused"));
    return false;
  }
  const auto position = static_cast<std::size_t>(index);
  // The list only ever grows here. Index 5 on an empty list makes six entries, with 0 to 4 null;
  // an index inside the list leaves the length alone. Readers of these lists must therefore expect
  // null entries.
  if (list.size() <= position) list.resize(position + 1);
  // A null item is stored like any other and so empties the entry. A caller that must not store
  // null has to test for it first.
  list[position] = item;
  return true;
}

// Only the push type is named by the caller; the item type follows from the argument. It fits push
// types that have an Index and an Item.
template <class Push, class Item>
std::shared_ptr<Push> IndexedPush(std::int32_t index, const std::shared_ptr<Item>& item) {
  auto push = std::make_shared<Push>();
  push->Index = index;
  push->Item = item;
  return push;
}

}  // namespace

// ---- daily tasks -------------------------------------------------------------

void GameDataCache::UpdateDailyTask(std::int32_t index, const std::shared_ptr<Model::DailyTaskSlotItem>& item) {
  // A null slot is turned away here because SetListEntry would store it and the task collection
  // would then be handed a null.
  if (!RequireData("UpdateDailyTask") || !item) return;
  if (!SetListEntry(_data->DailyTaskSlots, index, item, "UpdateDailyTask")) return;
  // The slot it replaces stays filed, as the server counts tasks by slot
  // and the next login files the save afresh.
  _dailyTaskCollection.AddDailyTask(item);
  // The event comes last, so a listener that reads the cache finds the slot already in the list
  // and in the collection.
  OnDailyTaskUpdated(IndexedPush<P::DailyTaskNotify>(index, item));
}

// The list and the collection have to be emptied together. Slots that were replaced earlier live
// on only in the collection, and clearing just the list would leave them being counted.
void GameDataCache::ClearDailyTask() {
  if (!RequireData("ClearDailyTask")) return;
  _data->DailyTaskSlots.clear();
  _dailyTaskCollection.Clear();
  OnDailyTaskCleared(P::DailyTaskClearNotify::Empty());
}

void GameDataCache::HandleDailyTaskEvent(std::string_view key) {
  if (!RequireData("HandleDailyTaskEvent")) return;
  // The counting is done by the collection, which gets the cache itself along with the event key.
  _dailyTaskCollection.HandleEvent(*this, key);
}

// Counts the rewards waiting to be claimed, and reports none while the RingCat system is closed.
// With a maximum of 3, unclaimed slots at 3 and 4 count and one at 2 does not.
std::int32_t GameDataCache::CountDailyTaskReward() const {
  if (!IsGameSystemOpened(Model::GameSystemEnum::RingCat)) return 0;
  std::int32_t count = 0;
  for (const auto& slot : _data->DailyTaskSlots) {
    // Null slots are normal here, as UpdateDailyTask pads the list with them.
    if (!slot || slot->IsClaimed) continue;
    auto task = slot->GetDailyTaskObject();
    // A slot whose task has no configuration has no maximum to compare with and is not counted,
    // whatever its value.
    if (task && slot->Value >= task->MaxValue) ++count;
  }
  return count;
}

// ---- mail --------------------------------------------------------------------

void GameDataCache::UpdateMailState(std::int32_t index, bool mailChecked, bool rewardClaimed) {
  if (!RequireData("UpdateMailState")) return;
  auto& mails = _data->Mails;
  // Unlike the shop lists, the mail list is never padded: an index past the end is ignored without
  // a log line. The negative test has to come before the cast to an unsigned type.
  if (index < 0 || static_cast<std::size_t>(index) >= mails.size()) return;
  const auto& mail = mails[static_cast<std::size_t>(index)];
  if (!mail) return;
  // Both flags are written as given, so a call can also take a flag back, and the event is raised
  // even when neither changes.
  mail->RewardClaimed = rewardClaimed;
  mail->MailChecked = mailChecked;
  auto push = std::make_shared<P::MailStateNotify>();
  push->Index = index;
  push->MailChecked = mailChecked;
  push->RewardClaimed = rewardClaimed;
  OnMailStateUpdated(push);
}

// ---- shop lists --------------------------------------------------------------

void GameDataCache::UpdateShopCardItem(std::int32_t index, const std::shared_ptr<Model::ShopCardItem>& item) {
  // The form with an index wraps its arguments in a push and hands it to the form below, so local
  // calls and server pushes share one path for the bound, the write and the event.
  if (!RequireData("UpdateShopCardItem")) return;
  UpdateShopCardItem(IndexedPush<P::ShopCardItemNotify>(index, item));
}

void GameDataCache::UpdateShopCardItem(const std::shared_ptr<P::ShopCardItemNotify>& push) {
  if (!RequireData("UpdateShopCardItem") || !push) return;
  if (!SetListEntry(_data->ShopCardItems, push->Index, push->Item, "UpdateShopCardItem")) return;
  // The push received is raised as it is, not rebuilt, and there is no comparison with the old
  // entry: storing the same item twice raises two events.
  OnShopCardItemUpdated(push);
}

void GameDataCache::UpdateShopChest(std::int32_t index, const std::shared_ptr<Model::PlayerShopChestItem>& item) {
  if (!RequireData("UpdateShopChest")) return;
  UpdateShopChest(IndexedPush<P::ShopChestNotify>(index, item));
}

// Works like the card form: the item may be null, and a refused index changes nothing and raises
// nothing.
void GameDataCache::UpdateShopChest(const std::shared_ptr<P::ShopChestNotify>& push) {
  if (!RequireData("UpdateShopChest") || !push) return;
  if (!SetListEntry(_data->ShopChests, push->Index, push->Item, "UpdateShopChest")) return;
  OnShopChestUpdated(push);
}

void GameDataCache::UpdateShopCardStrengthen(std::int32_t index, const std::shared_ptr<Model::ShopCardItem>& item) {
  if (!RequireData("UpdateShopCardStrengthen")) return;
  UpdateShopCardStrengthen(IndexedPush<P::ShopCardStrengthNotify>(index, item));
}

// The items have the same type as the shop cards but live in a list of their own and are announced
// with their own push, so the two must not be mixed up.
void GameDataCache::UpdateShopCardStrengthen(const std::shared_ptr<P::ShopCardStrengthNotify>& push) {
  if (!RequireData("UpdateShopCardStrengthen") || !push) return;
  if (!SetListEntry(_data->ShopCardStrengthen, push->Index, push->Item, "UpdateShopCardStrengthen")) return;
  OnShopCardStrengthUpdated(push);
}

// ---- chests ------------------------------------------------------------------

std::shared_ptr<Model::ChestState>* GameDataCache::ChestOf(ChestTypes type) {
  // The result points at the field inside the save, so a caller can replace the record as well as
  // change it. It is null for a kind the save has no field for, such as Guild. Callers must have
  // checked that a save is loaded, and must not keep the pointer once the save is replaced.
  switch (type) {
    case ChestTypes::Timer: return &_data->TimerChest;
    case ChestTypes::Challenge: return &_data->ChallengeChest;
    case ChestTypes::GoldBuying: return &_data->GoldBuyingChest;
    case ChestTypes::Ring: return &_data->RingChest;
    default: return nullptr;
  }
}

namespace {

// The chest record of a kind the save stores, created when the save lacks it,
// so that a local write never reaches a missing record.
std::shared_ptr<Model::ChestState>& Present(std::shared_ptr<Model::ChestState>* chest) {
  // The argument itself must not be null, so this is for the four kinds ChestOf knows. The
  // reference returned is the save's own pointer, and a record created here is therefore already
  // stored.
  if (!*chest) *chest = std::make_shared<Model::ChestState>();
  return *chest;
}

// The push shares the record with the save and does not copy it. A listener that keeps the push
// will see later changes to the chest.
std::shared_ptr<P::ChestStateNotify> ChestPush(ChestTypes type, const std::shared_ptr<Model::ChestState>& chest) {
  auto push = std::make_shared<P::ChestStateNotify>();
  push->Type = type;
  push->Chest = chest;
  return push;
}

}  // namespace

// The star count goes into Value, the field the ring form uses for its ring count. The other
// fields of an existing record are left as they were.
void GameDataCache::UpdateChestChallenge(std::int32_t star, std::int32_t times) {
  if (!RequireData("UpdateChestChallenge")) return;
  auto& chest = Present(ChestOf(ChestTypes::Challenge));
  chest->Value = star;
  chest->Times = times;
  OnChestUpdated(ChestPush(ChestTypes::Challenge, chest));
}

void GameDataCache::UpdateChestRing(std::int32_t ring) {
  if (!RequireData("UpdateChestRing")) return;
  auto& chest = Present(ChestOf(ChestTypes::Ring));
  chest->Value = ring;
  OnChestUpdated(ChestPush(ChestTypes::Ring, chest));
}

// The time is stored as passed in, with no check against the present or the earlier value.
void GameDataCache::UpdateChestTime(Vessa::DateTime startTime) {
  if (!RequireData("UpdateChestTime")) return;
  auto& chest = Present(ChestOf(ChestTypes::Timer));
  chest->StartTime = startTime;
  OnChestUpdated(ChestPush(ChestTypes::Timer, chest));
}

void GameDataCache::UpdateChestTime() {
  // This form reads the device's clock, not the server's; the client
  // calls the form with a time.
  UpdateChestTime(Vessa::Environment::CurrentDevice().UtcNow());
}

// The record is written in either case; notify decides only whether listeners hear of it.
void GameDataCache::UpdateChestGoldBuying(std::int32_t times, std::int32_t price, bool notify) {
  if (!RequireData("UpdateChestGoldBuying")) return;
  auto& chest = Present(ChestOf(ChestTypes::GoldBuying));
  chest->Times = times;
  chest->Price = price;
  if (notify) OnChestUpdated(ChestPush(ChestTypes::GoldBuying, chest));
}

void GameDataCache::UpdateChestState(ChestTypes type, const std::shared_ptr<Model::ChestState>& state) {
  if (!RequireData("UpdateChestState")) return;
  // The chest records are read without a test by the chest rules and views.
  if (!state) {
    Vessa::Logs::LogWarning(Vessa::Boxed("UpdateChestState: no chest record for type " +
                                         std::to_string(static_cast<std::int32_t>(type)) + "; ignored"));
    return;
  }
  // The whole record is replaced, not copied field by field. A kind without a field, such as
  // Guild, is stored nowhere but still raised below, so for it the event is the only carrier of
  // the state.
  if (auto* chest = ChestOf(type)) *chest = state;
  OnChestUpdated(ChestPush(type, state));
}

// ---- custom data ---------------------------------------------------------------

Vessa::NullableString GameDataCache::GetCustomData(std::string_view key) const {
  // A missing key and an entry holding a null value give the same answer, and HasCustomData
  // inherits that.
  auto item = GetCustomDataItem(key);
  return item ? item->Value : Vessa::NullableString();
}

bool GameDataCache::HasCustomData(std::string_view key) const { return GetCustomData(key).has_value(); }

void GameDataCache::UpdateCustomData(const Vessa::NullableString& key, const Vessa::NullableString& value) {
  if (!RequireData("UpdateCustomData") || Vessa::IsNullOrEmpty(key)) return;
  auto item = GetCustomDataItem(*key);
  if (item) {
    // Writing the value already held ends here without an event.
    if (item->Value == value) return;
    item->Value = value;
  } else {
    item = std::make_shared<Model::KeyValueItem>();
    item->Key = key;
    item->Value = value;
    // The lookup table and the save's list share one item. That is why the branch above can change
    // the value through the table alone and still have it saved; a new key has to go into both.
    _customDatas.emplace(*key, item);
    _data->CustomDatas.push_back(item);
  }
  auto push = std::make_shared<P::CustomDataNotify>();
  push->Key = item->Key;
  push->Value = item->Value;
  OnCustomDataUpdated(push);
}

// ---- client global triggers --------------------------------------------------

bool GameDataCache::GetClientGlobalTriggerEnabled(std::string_view key) const {
  // The table holds the disabled triggers, so a key nobody has touched counts as enabled.
  return !IsClientGlobalTriggerDisabled(key);
}

void GameDataCache::UpdateClientGlobalTriggerEnabled(const Vessa::NullableString& key, bool enabled) {
  // The table cannot hold a null key; an empty one names no trigger.
  if (!RequireData("UpdateClientGlobalTriggerEnabled") || Vessa::IsNullOrEmpty(key)) return;
  auto& list = _data->DisabledClientGlobalTriggers;
  if (enabled) {
    // The table decides whether anything changes. If the key was not disabled, nothing is erased,
    // the list stays untouched and no event is raised.
    if (_disabledClientGlobalTriggers.erase(*key) == 0) return;
    // Every copy goes, so a save listing the key twice does not switch it
    // off again at the next login.
    std::erase(list, key);
  } else {
    // The insert reports whether the key was new. Stopping on a repeat keeps a second copy out of
    // the save's list.
    if (!_disabledClientGlobalTriggers.insert(*key).second) return;
    list.push_back(key);
  }
  auto push = std::make_shared<P::ClientGlobalTriggerNotify>();
  push->Key = key;
  push->Enabled = enabled;
  OnClientGlobalTriggerUpdated(push);
}

// ---- game systems ------------------------------------------------------------

void GameDataCache::UnlockGameSystem(Model::GameSystemEnum system) {
  if (!RequireData("UnlockGameSystem")) return;
  auto push = std::make_shared<P::OpenGameSystemNotify>();
  push->GameSystem = system;
  // The test for an already opened system is left to the form below, so both ways in share it.
  AddOpenedGameSystem(push);
}

void GameDataCache::AddOpenedGameSystem(const std::shared_ptr<P::OpenGameSystemNotify>& push) {
  // The order matters: the push is read only after it is known not to be null. A system that is
  // already open is neither added nor raised again.
  if (!RequireData("AddOpenedGameSystem") || !push || IsGameSystemOpened(push->GameSystem)) return;
  _data->OpenedGameSystem.push_back(push->GameSystem);
  OnOpenGameSystemUpdated(push);
}

}  // namespace Vavovi::Storage
