// Daily advertising counters, the daily reward indexes, season claims and
// store promotions.
#include <algorithm>
#include <cstdint>

#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/config/season_config.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;

// ---- advertising ---------------------------------------------------------------

bool GameDataCache::CanViewAds() { return RestAdViewTimes() > 0; }

std::int32_t GameDataCache::RestAdViewTimes() {
  auto ads = GetAdsConfig();
  // Without a save or an ads configuration the rest is 0, so CanViewAds() answers false.
  if (!_data || !ads) return 0;
  // In 64 bits: a negative count from a bad save must not wrap the rest.
  const std::int64_t rest = static_cast<std::int64_t>(ads->MaxAdsViewTimesDaily) - _data->AdViewTimesDaily;
  // More views than allowed give 0: a maximum of 5 with 7 viewed is -2 before the clamp. A stored
  // count of INT32_MIN gives 2147483653, which becomes INT32_MAX. The clamp also keeps the
  // narrowing cast from losing bits.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(rest, 0, INT32_MAX));
}

void GameDataCache::UpdateAdViewTimes(std::int32_t commonViewTimes, std::int32_t totalCount) {
  if (!RequireData("UpdateAdViewTimes")) return;
  auto push = std::make_shared<P::AdViewTimesNotify>();
  push->ViewTimes = commonViewTimes;
  push->TotalDailyAdsCount = totalCount;
  // The plain values travel on as a push, so both overloads store and raise in one place.
  UpdateAdViewTimes(push);
}

void GameDataCache::UpdateAdViewTimes(const std::shared_ptr<P::AdViewTimesNotify>& push) {
  if (!RequireData("UpdateAdViewTimes") || !push) return;
  // Both counters are stored before the event, so a listener that asks the cache already gets the
  // new values. There is no comparison with the old ones: equal values are raised again.
  _data->AdViewTimesDaily = push->ViewTimes;
  _data->TotalDailyAdsCount = push->TotalDailyAdsCount;
  OnAdViewTimesUpdated(push);
}

void GameDataCache::UpdateDailyAdsReward(std::int32_t adsRewardClaimIndex, std::int32_t rewardGroup) {
  if (!RequireData("UpdateDailyAdsReward")) return;
  auto push = std::make_shared<P::DailyAdsNotify>();
  push->AdsRewardClaimIndex = adsRewardClaimIndex;
  push->AdsRewardGroup = rewardGroup;
  UpdateDailyAdsReward(push);
}

void GameDataCache::UpdateDailyAdsReward(const std::shared_ptr<P::DailyAdsNotify>& push) {
  if (!RequireData("UpdateDailyAdsReward") || !push) return;
  _data->DailyAdsRewardIndex = push->AdsRewardClaimIndex;
  _data->DailyAdsRewardGroup = push->AdsRewardGroup;
  OnDailyAdsUpdated(push);
}

// Without a save the answer is -1, which keeps "no save" apart from index 0.
std::int32_t GameDataCache::CurrentDailyAdsRewardIndex() const { return _data ? _data->DailyAdsRewardIndex : -1; }

std::int32_t GameDataCache::CurrentDailySignRewardIndex() const { return _data ? _data->DailySignRewardIndex : -1; }

// ---- season ------------------------------------------------------------------

void GameDataCache::UpdateSeasonData(const std::shared_ptr<Model::PlayerSeasonData>& data) {
  if (!RequireData("UpdateSeasonData")) return;
  auto push = std::make_shared<P::SeasonDataNotify>();
  push->Data = data;
  UpdateSeasonData(push);
}

void GameDataCache::UpdateSeasonData(const std::shared_ptr<P::SeasonDataNotify>& push) {
  if (!RequireData("UpdateSeasonData") || !push) return;
  // A null record is stored as it is and clears the season. The claim checks below therefore test
  // SeasonData before reading it.
  _data->SeasonData = push->Data;
  OnSeasonDataUpdated(push);
}

// Shared by both reward tracks; the callers differ only in the claimed level they pass.
bool GameDataCache::CanClaimSeasonLevel(std::int32_t claimedLevel) const {
  auto season = Model::SeasonConfig::Default();
  if (!_data || !_data->SeasonData || !season) return false;
  // In 64 bits: claimed level + 1 must not wrap at the top of the range.
  const std::int64_t next = static_cast<std::int64_t>(claimedLevel) + 1;
  // The next level must be reached and must have a reward. With 10 rewards, claimed 9 at level 12
  // is claimable (next is 10), while claimed 10 is not (next is 11).
  return claimedLevel < _data->SeasonData->Level && next <= static_cast<std::int64_t>(season->ExpRewards.size());
}

bool GameDataCache::CanClaimSeasonLevelReward() const {
  // The checks come first because ClaimedLevel is read to build the argument, before the called
  // method can test anything.
  return _data && _data->SeasonData && CanClaimSeasonLevel(_data->SeasonData->ClaimedLevel);
}

bool GameDataCache::CanClaimSeasonLevelRewardEx() const {
  return _data && _data->SeasonData && CanClaimSeasonLevel(_data->SeasonData->ClaimedLevelEx);
}

bool GameDataCache::CanClaimSeasonChestReward() const {
  auto season = Model::SeasonConfig::Default();
  if (!_data || !season) return false;
  // The chest depends on the count of one inventory item and not on a season record, so it needs
  // only the save and the configuration.
  return season->CanClaimChest(GetInventoryItemCount(Internal::Text(season->ChestInventoryItem)));
}

// ---- promotions --------------------------------------------------------------

std::shared_ptr<Model::PromotionItem> GameDataCache::GetPromotion(std::string_view productName) const {
  if (!_data || productName.empty()) return nullptr;
  // The first exact match wins, and null entries are skipped. The result is the entry held in the
  // save, so callers that change it change the save.
  for (const auto& item : _data->Promotions)
    if (item && item->ProductName == productName) return item;
  return nullptr;
}

bool GameDataCache::GetIsPromotionPurchased(std::string_view productName) const {
  auto item = GetPromotion(productName);
  return item && item->Purchased;
}

bool GameDataCache::GetIsPromotionAvailable(std::string_view productName, Vessa::DateTime now) const {
  auto item = GetPromotion(productName);
  if (!item || item->Purchased) return false;
  // The end is exclusive: at exactly EndTime the promotion is over. Without an end time it stays
  // open until bought.
  return !item->HasEndTime || now < item->EndTime;
}

void GameDataCache::AddPurchasedPromotion(const Vessa::NullableString& productName) {
  if (!RequireData("AddPurchasedPromotion") || Vessa::IsNullOrEmpty(productName)) return;
  auto item = GetPromotion(*productName);
  // A product that is not in the list gets a new entry with only its name; an existing entry keeps
  // its other fields, such as the end time.
  if (!item) {
    item = std::make_shared<Model::PromotionItem>();
    item->ProductName = productName;
    _data->Promotions.push_back(item);
  }
  // A repeated purchase stops here, so one product raises one event however often it is reported.
  if (item->Purchased) return;
  item->Purchased = true;
  auto push = std::make_shared<P::PromotionNotify>();
  push->Promotion = item;
  OnPromotionUpdated(push);
}

void GameDataCache::UpdatePromotion(const std::shared_ptr<Model::PromotionItem>& item) {
  if (!RequireData("UpdatePromotion") || !item || Vessa::IsNullOrEmpty(item->ProductName)) return;
  auto& list = _data->Promotions;
  // All entries of the product go, not just one: GetPromotion() returns the first match, so an
  // older entry left in front would hide the one appended next.
  std::erase_if(list, [&](const auto& entry) { return entry && entry->ProductName == item->ProductName; });
  list.push_back(item);
  auto push = std::make_shared<P::PromotionNotify>();
  push->Promotion = item;
  OnPromotionUpdated(push);
}

}  // namespace Vavovi::Storage
