// Sites and quests: the sites the player has opened (GameData.Sites, searched
// in order), the quests by key and by owning site, their pushes and the
// progress arithmetic of a quest's condition items. The quest notifications
// are plain callbacks; the pushes are announced through the raisers.
#include <algorithm>
#include <string>
#include <utility>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/errors.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/cache/vavovi_exception.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using QuestModel::PlayerQuest;
using QuestModel::PlayerSiteItem;
using QuestPtr = std::shared_ptr<PlayerQuest>;

namespace {

// Null records in the list never match, so the searches below can run over it without a check of
// their own.
bool SameSite(const std::shared_ptr<PlayerSiteItem>& item, const Vessa::NullableString& siteId) {
  return item && item->Site == siteId;
}

std::shared_ptr<P::SiteItemNotify> SiteNotify(const std::shared_ptr<PlayerSiteItem>& site, bool opened) {
  auto push = std::make_shared<P::SiteItemNotify>();
  push->Site = site;
  push->IsOpened = opened;
  return push;
}

}  // namespace

// ---- sites -----------------------------------------------------------------

std::shared_ptr<PlayerSiteItem> GameDataCache::GetSiteItem(const Vessa::NullableString& siteId) const {
  // Before login there is no save, and the query answers as if no site were open, without a
  // warning.
  if (!_data) return nullptr;
  const auto& sites = _data->Sites;
  auto it = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return SameSite(s, siteId); });
  return it == sites.end() ? nullptr : *it;
}

bool GameDataCache::GetIsSiteOpened(const Vessa::NullableString& siteId) const { return GetSiteItem(siteId) != nullptr; }

// A site that is not open counts as out of time, so a caller needs no separate check; an open one
// decides by its own window.
bool GameDataCache::GetIsSiteOutOfTime(const Vessa::NullableString& siteId, Vessa::DateTime now) const {
  auto site = GetSiteItem(siteId);
  return !site || site->GetIsOutOfTime(now);
}

const std::vector<std::shared_ptr<QuestModel::SiteShopItem>>& GameDataCache::GetSiteShopItems(
    const Vessa::NullableString& siteId) const {
  // The method returns a reference, so the empty answer must outlive the call; hence the static. A
  // found list belongs to the site's record and is valid only as long as that record lives, so
  // copy it before closing or replacing the site.
  static const std::vector<std::shared_ptr<QuestModel::SiteShopItem>> none;
  auto site = GetSiteItem(siteId);
  return site ? site->ShopItems : none;
}

// Repeating a status changes nothing and tells nobody: opening an open site and closing a closed
// one both return before the raisers. The new record carries the id alone.
void GameDataCache::UpdateSiteStatus(const Vessa::NullableString& siteId, bool opened) {
  if (!RequireData("UpdateSiteStatus") || Vessa::IsNullOrEmpty(siteId)) return;
  auto& sites = _data->Sites;
  auto it = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return SameSite(s, siteId); });
  if (opened) {
    if (it != sites.end()) return;
    auto site = std::make_shared<PlayerSiteItem>();
    site->Site = siteId;
    sites.push_back(site);
    OnSiteStatusUpdated(SiteNotify(site, true));
    OnSiteAdded(site);
  } else {
    if (it == sites.end()) return;
    // The pointer is copied out first because erase ends the iterator, and both notifications
    // still need the record.
    auto removed = *it;
    sites.erase(it);
    OnSiteStatusUpdated(SiteNotify(removed, false));
    OnSiteRemoved(removed);
  }
}

void GameDataCache::UpdateSiteStatus(const std::shared_ptr<P::SiteStatusNotify>& push) {
  if (push) UpdateSiteStatus(push->SiteId, push->IsOpened);
}

// Takes a whole record instead of an id. An open site is replaced at its place in the list, so the
// search order holds; SiteStatusUpdated is told again but SiteAdded only for a new site.
void GameDataCache::UpdateSiteItem(const std::shared_ptr<PlayerSiteItem>& site, bool opened) {
  if (!RequireData("UpdateSiteItem") || !site || Vessa::IsNullOrEmpty(site->Site)) return;
  auto& sites = _data->Sites;
  auto it = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return SameSite(s, site->Site); });
  if (opened) {
    // Settled before push_back, which may move the list's storage and leave the iterator unusable
    // for the later test.
    const bool added = it == sites.end();
    if (added)
      sites.push_back(site);
    else
      *it = site;
    OnSiteStatusUpdated(SiteNotify(site, true));
    if (added) OnSiteAdded(site);
  } else {
    if (it == sites.end()) return;
    sites.erase(it);
    // Listeners get the record that came with the call, not the stored one that was just erased;
    // closing by id above hands out the stored one.
    OnSiteStatusUpdated(SiteNotify(site, false));
    OnSiteRemoved(site);
  }
}

void GameDataCache::UpdateSiteItem(const std::shared_ptr<P::SiteItemNotify>& push) {
  if (push) UpdateSiteItem(push->Site, push->IsOpened);
}

// ---- quest queries -----------------------------------------------------------

bool GameDataCache::ContainsQuest(const Vessa::NullableString& questKey) const {
  return !Vessa::IsNullOrEmpty(questKey) && _quests.contains(*questKey);
}

std::vector<QuestPtr> GameDataCache::GetQuestsBySite(const Vessa::NullableString& siteId) const {
  if (!siteId) return {};
  return GetQuestsOfSite(*siteId);
}

// The filter works on the list returned by value, so erasing here leaves the site index untouched.
// The overload by type does the same, and also drops quests whose configuration is gone.
std::vector<QuestPtr> GameDataCache::GetQuestsBySite(const Vessa::NullableString& siteId, bool isOffer) const {
  auto quests = GetQuestsBySite(siteId);
  std::erase_if(quests, [isOffer](const QuestPtr& q) { return q->GetIsOffer() != isOffer; });
  return quests;
}

std::vector<QuestPtr> GameDataCache::GetQuestsBySite(const Vessa::NullableString& siteId,
                                                     QuestModel::QuestTypes questType) const {
  auto quests = GetQuestsBySite(siteId);
  std::erase_if(quests, [questType](const QuestPtr& q) {
    auto info = q->GetQuestObject();
    return !info || info->Type != questType;
  });
  return quests;
}

std::int32_t GameDataCache::GetQuestCountBySide(const Vessa::NullableString& siteId) const {
  return siteId ? _questsBySite.GetValueCount(*siteId) : 0;
}

bool GameDataCache::ContainsMainQuest(const Vessa::NullableString& siteId) const {
  return !GetQuestsBySite(siteId, QuestModel::QuestTypes::MainQuest).empty();
}

bool GameDataCache::ContainsSideQuest(const Vessa::NullableString& siteId) const {
  return !GetQuestsBySite(siteId, QuestModel::QuestTypes::SideQuest).empty();
}

// Goes by the offer lists of the save, not by the quests the player holds. Daily keys come before
// weekly ones, and a key in both lists appears twice. Only the owner site is compared, never the
// quest's type.
std::vector<Vessa::NullableString> GameDataCache::GetQuestOfferKeysBySite(const Vessa::NullableString& siteId) const {
  std::vector<Vessa::NullableString> out;
  if (!_data) return out;
  for (const auto* offers : {&_data->DailyQuestsOffer, &_data->WeeklyQuestsOffer})
    for (const auto& key : *offers) {
      auto info = Model::ModelData::GetObject<QuestModel::QuestInfo>(key);
      if (info && info->OwnerSite == siteId) out.push_back(key);
    }
  return out;
}

// ---- quest changes -----------------------------------------------------------

void GameDataCache::TakeOutQuest(const std::string& key) {
  auto it = _quests.find(key);
  if (it == _quests.end()) return;
  // Keeps the old object alive past the erase; the site index is cleared by this very object,
  // whatever its configuration says now, and the listeners receive it.
  const QuestPtr old = it->second;
  _quests.erase(it);
  std::erase_if(_data->Quests, [&](const QuestPtr& q) { return q && q->Quest == key; });
  _questsBySite.RemoveAllValues(old);
  OnQuestRemoved(old);
}

// The server's form. An old quest of the same key is always taken out first, so an update reads to
// listeners as removed, added, perhaps completed, then status.
void GameDataCache::UpdateQuest(const std::shared_ptr<P::QuestStatusNotify>& push) {
  if (!push || !RequireData("UpdateQuest") || !push->Quest) return;
  const QuestPtr& quest = push->Quest;
  auto info = quest->GetQuestObject();
  // A quest without configuration stops here, before anything is taken out or told, and this holds
  // for a removal too.
  if (!info) return;
  TakeOutQuest(Internal::Text(quest->Quest));
  if (!push->IsRemoved) {
    _quests.insert_or_assign(Internal::Text(quest->Quest), quest);
    _data->Quests.push_back(quest);
    if (!Vessa::IsNullOrEmpty(info->OwnerSite)) _questsBySite.Add(*info->OwnerSite, quest);
    OnQuestAdded(quest, false);
    if (quest->GetIsCompleted()) OnQuestCompleted(quest);
  }
  OnQuestStatusUpdated(push);
}

// The local form, which throws where the push form returns silently. Both argument checks come
// before RequireData, so a bad quest throws even without a save. isInit only travels on to the
// QuestAdded listeners.
void GameDataCache::UpdateQuest(const QuestPtr& playerQuest, bool isInit) {
  if (!playerQuest) throw Vessa::ArgumentNullException("playerQuest");
  if (!playerQuest->GetQuestObject())
    throw Vessa::InvalidOperationException("Quest not found : " + Internal::Text(playerQuest->Quest));
  if (!RequireData("UpdateQuest")) return;
  // Repaired before the quest is stored, so listeners see one progress entry per condition item.
  // It may complete an item: 12 against a target of 10 comes out completed.
  playerQuest->EnsureProgressValid();
  // No server condition reads the cache in this build; the model's cache
  // type is not this one.
  playerQuest->CheckStaticCondition(nullptr);
  auto info = playerQuest->GetQuestObject();
  const std::string key = Internal::Text(playerQuest->Quest);
  TakeOutQuest(key);
  _quests.insert_or_assign(key, playerQuest);
  _data->Quests.push_back(playerQuest);
  if (!Vessa::IsNullOrEmpty(info->OwnerSite)) _questsBySite.Add(*info->OwnerSite, playerQuest);
  OnQuestAdded(playerQuest, isInit);
  if (playerQuest->GetIsCompleted()) OnQuestCompleted(playerQuest);
  auto push = std::make_shared<P::QuestStatusNotify>();
  push->Quest = playerQuest;
  OnQuestStatusUpdated(push);
}

// Tells the removal even when the quest was not held; QuestRemoved, raised in TakeOutQuest, is
// told only when it was.
void GameDataCache::RemoveQuest(const Vessa::NullableString& questKey, bool /*isInit*/) {
  if (!RequireData("RemoveQuest")) return;
  TakeOutQuest(Internal::Text(questKey));
  auto push = std::make_shared<P::QuestStatusNotify>();
  // A fresh record with nothing but the key, because the quest may be unknown and the listeners of
  // the push read its key.
  push->Quest = std::make_shared<PlayerQuest>();
  push->Quest->Quest = questKey;
  push->IsRemoved = true;
  OnQuestStatusUpdated(push);
}

namespace {

QuestPtr FirstQuest(const Model::GameData& data, const Vessa::NullableString& key) {
  auto it = std::find_if(data.Quests.begin(), data.Quests.end(), [&](const QuestPtr& q) { return q && q->Quest == key; });
  return it == data.Quests.end() ? nullptr : *it;
}

// The quest of `key`, its condition item at `index` and, with the list
// repaired, the progress entry there; false when any of them is missing.
bool FindProgress(const Model::GameData& data, const Vessa::NullableString& key, std::int32_t index, QuestPtr& quest,
                  std::shared_ptr<QuestModel::QuestConditionItem>& item,
                  std::shared_ptr<QuestModel::PlayerQuestProgress>& entry) {
  quest = FirstQuest(data, key);
  auto info = quest ? quest->GetQuestObject() : nullptr;
  item = info ? Vessa::Collections::ArrayHelper::GetListItemSafe(info->Items, index) : nullptr;
  if (!item) return false;
  // The repair must come before the lookup: a quest may arrive with fewer entries than its
  // configuration has items, and a valid index would then find nothing.
  quest->EnsureProgressValid();
  entry = Vessa::Collections::ArrayHelper::GetListItemSafe(quest->Progress, index);
  return entry != nullptr;
}

}  // namespace

// Increment mode adds and stops at 0 and at the target; the other mode sets, but only upwards. A
// missing quest, configuration or index throws DataNotFound.
void GameDataCache::ModifyQuestProgress(const Vessa::NullableString& questKey, std::int32_t index, std::int32_t value,
                                        bool incrMode) {
  if (!RequireData("ModifyQuestProgress")) return;
  QuestPtr quest;
  std::shared_ptr<QuestModel::QuestConditionItem> item;
  std::shared_ptr<QuestModel::PlayerQuestProgress> entry;
  if (!FindProgress(*_data, questKey, index, quest, item, entry)) throw VavoviException(Model::VavoviStatusCode::DataNotFound);
  // A completed item is final here: no change and no notification, even for a negative increment.
  if (entry->Completed) return;
  if (incrMode) {
    // Taken in 64 bits: a large increment reaches the target, never wraps.
    const std::int64_t sum = std::max<std::int64_t>(0, std::int64_t{entry->Progress} + value);
    // With target 10, progress 8 and value 5 the sum is 13, so 10 is stored and the item is done.
    // With progress 3 and value -5 the sum was already raised to 0.
    if (sum >= item->ValueMax) {
      entry->Progress = item->ValueMax;
      entry->Completed = true;
      if (quest->GetIsCompleted()) OnQuestCompleted(quest);
    } else {
      entry->Progress = static_cast<std::int32_t>(sum);
    }
  } else {
    // A set value is not cut to the target: 12 against 10 stays 12 and completes the item, while 5
    // over a stored 8 is ignored.
    if (value > entry->Progress) entry->Progress = value;
    if (entry->Progress >= item->ValueMax) {
      entry->Completed = true;
      if (quest->GetIsCompleted()) OnQuestCompleted(quest);
    }
  }
  // Built after the arithmetic, so it carries the stored result and not the value passed in.
  // QuestCompleted has already been raised by now.
  auto push = std::make_shared<P::QuestProgressNotify>();
  push->Quest = questKey;
  push->ItemIndex = index;
  push->Progress = entry->Progress;
  push->Completed = entry->Completed;
  OnQuestProgressUpdated(push);
  OnQuestProgress(quest);
}

void GameDataCache::UpdateQuestProgress(const Vessa::NullableString& questKey, std::int32_t index, std::int32_t value,
                                        bool completed) {
  auto push = std::make_shared<P::QuestProgressNotify>();
  push->Quest = questKey;
  push->ItemIndex = index;
  push->Progress = value;
  push->Completed = completed;
  UpdateQuestProgress(push);
}

// The server's word is stored unchecked: it may lower a progress or undo a completion, which
// ModifyQuestProgress never does. Anything not found is ignored instead of thrown.
void GameDataCache::UpdateQuestProgress(const std::shared_ptr<P::QuestProgressNotify>& push) {
  if (!RequireData("UpdateQuestProgress") || !push) return;
  QuestPtr quest;
  std::shared_ptr<QuestModel::QuestConditionItem> item;
  std::shared_ptr<QuestModel::PlayerQuestProgress> entry;
  if (!FindProgress(*_data, push->Quest, push->ItemIndex, quest, item, entry)) return;
  entry->Progress = push->Progress;
  entry->Completed = push->Completed;
  OnQuestProgressUpdated(push);
  OnQuestProgress(quest);
  // Told last, unlike in ModifyQuestProgress, and after every push that leaves the whole quest
  // complete, not only the one that finished it.
  if (quest->GetIsCompleted()) OnQuestCompleted(quest);
}

}  // namespace Vavovi::Storage
