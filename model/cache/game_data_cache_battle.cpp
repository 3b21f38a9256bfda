// Player-versus-player battle state: the vitality a battle costs, the price
// of refreshing the opponent, the current match, the battle notifications
// with their revenge state and cap, and the battle protection end time.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"
#include "model/cache/game_data_cache.h"
#include "model/config/match_config.h"
#include "model/pets/level_curve.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;

namespace {

// The one test for which notifications belong to an opponent and level, shared by both finders and
// UpdateRevengeState so that they agree. Only Defend items qualify. The opponent's id comes from
// the replay, so an item without a replay never matches. Callers check the item itself for null.
bool Matches(const Model::BattleNotifyItem& item, std::int64_t playerId, const Vessa::NullableString& levelKey) {
  return item.BattleType == Model::BattleNotifyTypes::Defend && item.Replay && item.Replay->PlayerId == playerId &&
         item.Level == levelKey;
}

// Returns void, so a void method can log and leave in one statement with `return Refuse(...)`.
void Refuse(const char* operation, const char* why) {
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string(operation) + ": " + why + ": ignored"));
}

}  // namespace

std::int32_t GameDataCache::GetBattleVitiality() const {
  // Summed wide: a sum past the 32-bit range reads as its largest value.
  std::int64_t sum = 0;
  // Two pets costing 2000000000 each make 4000000000 here, which the clamp below turns into
  // 2147483647; a 32-bit sum would overflow.
  for (const auto& pet : GetAttackPets()) sum += pet->GetSkillEnergy(Model::PlayerSides::MySide, 0);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// Looks up the price on the configured curve by the number of refreshes already made. It only
// reads: when the reset span has run out the stored count stays, and the price is simply taken at
// index 0.
std::int32_t GameDataCache::GetRefreshBattlePrice(Vessa::DateTime now) const {
  if (!_data) return 0;
  auto config = Model::MatchConfig::Default();
  auto curve = config ? config->GetRefreshingBattlePricesObject() : nullptr;
  // A curve exists only if the configuration does, so this check also covers the use of `config`
  // further down.
  if (!curve) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("GetRefreshBattlePrice: no refresh price curve; the server's price")));
    return _data->RefreshBattleGold;
  }
  std::int32_t index = 0;
  if (_data->RefreshBattleTimes != 0) {
    const double elapsed = (now - _data->RefreshBattleResetTime).TotalSeconds();
    // With 3 refreshes and a span of 3600 seconds, 3599 elapsed seconds give index 3 and exactly
    // 3600 give index 0. A `now` before the reset time makes `elapsed` negative, which also keeps
    // the count.
    if (elapsed < static_cast<double>(config->RefreshBattleResetTimeSpan)) index = _data->RefreshBattleTimes;
  }
  return Vessa::TruncateToInt32(curve->GetValue(index));
}

// Packs the values into a record and hands it to the overload below, so that both ways in store
// and announce alike.
void GameDataCache::UpdateRefreshBattleTimes(std::int32_t times, Vessa::DateTime resetTime, std::int32_t refreshGold) {
  if (!RequireData("UpdateRefreshBattleTimes")) return;
  auto notify = std::make_shared<P::RefreshBattlePriceNotify>();
  notify->Times = times;
  notify->ResetTime = resetTime;
  notify->RefreshGold = refreshGold;
  UpdateRefreshBattleTimes(notify);
}

void GameDataCache::UpdateRefreshBattleTimes(const std::shared_ptr<P::RefreshBattlePriceNotify>& notify) {
  if (!RequireData("UpdateRefreshBattleTimes")) return;
  if (!notify) return Refuse("UpdateRefreshBattleTimes", "no record");
  _data->RefreshBattleTimes = notify->Times;
  _data->RefreshBattleResetTime = notify->ResetTime;
  _data->RefreshBattleGold = notify->RefreshGold;
  // Raised after the fields are stored, so a handler that reads the cache sees the new values.
  OnRefreshBattlePriceUpdated(notify);
}

// A null match is accepted here and means that there is no current opponent.
void GameDataCache::UpdateBattleMatch(std::shared_ptr<Model::BattleMatchInfo> match) {
  if (!RequireData("UpdateBattleMatch")) return;
  auto notify = std::make_shared<P::RefreshBattleNotify>();
  notify->Match = std::move(match);
  UpdateBattleMatch(notify);
}

void GameDataCache::UpdateBattleMatch(const std::shared_ptr<P::RefreshBattleNotify>& notify) {
  if (!RequireData("UpdateBattleMatch")) return;
  // A missing record is refused, but a record whose Match is null goes through and clears the
  // stored match.
  if (!notify) return Refuse("UpdateBattleMatch", "no record");
  _data->CurrentBattleMatch = notify->Match;
  OnBattleRefreshed(notify);
}

void GameDataCache::ClearBattleMatch() {
  if (!RequireData("ClearBattleMatch")) return;
  // With nothing to clear, no event is raised.
  if (!_data->CurrentBattleMatch) return;
  // The typed empty pointer selects the match overload. A bare nullptr would fit both overloads
  // and not compile.
  UpdateBattleMatch(std::shared_ptr<Model::BattleMatchInfo>());
}

// Returns all matches in list order. The pointers are shared with the cache, so changing an item
// through them changes the cached one.
std::vector<std::shared_ptr<Model::BattleNotifyItem>> GameDataCache::FindBattleNotifyItems(
    std::int64_t playerId, const Vessa::NullableString& levelKey) const {
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> out;
  for (const auto& item : _battleNotifyItemList)
    if (item && Matches(*item, playerId, levelKey)) out.push_back(item);
  return out;
}

// Returns the first match in list order, or null when there is none.
std::shared_ptr<Model::BattleNotifyItem> GameDataCache::FindBattleNotifyItem(
    std::int64_t playerId, const Vessa::NullableString& levelKey) const {
  for (const auto& item : _battleNotifyItemList)
    if (item && Matches(*item, playerId, levelKey)) return item;
  return nullptr;
}

void GameDataCache::UpdateRevengeState(std::int64_t playerId, const Vessa::NullableString& levelKey,
                                       Vessa::DateTime revengeEndTime) {
  if (!RequireData("UpdateRevengeState")) return;
  auto notify = std::make_shared<P::RevengeStateNotify>();
  notify->PlayerId = playerId;
  notify->Level = levelKey;
  // This overload can only start a revenge; the record overload can set the flag either way.
  notify->RevengeStarted = true;
  notify->RevengeEndTime = revengeEndTime;
  UpdateRevengeState(notify);
}

void GameDataCache::UpdateRevengeState(const std::shared_ptr<P::RevengeStateNotify>& notify) {
  if (!RequireData("UpdateRevengeState")) return;
  if (!notify) return Refuse("UpdateRevengeState", "no record");
  // Every matching item is updated, not just the first, since the same opponent may appear several
  // times for one level.
  for (const auto& item : _battleNotifyItemList) {
    if (!item || !Matches(*item, notify->PlayerId, notify->Level)) continue;
    item->RevengeStarted = notify->RevengeStarted;
    item->RevengeEndTime = notify->RevengeEndTime;
  }
  // Raised even when no item matched, so handlers cannot take it as proof that the list changed.
  OnRevengeStateUpdated(notify);
}

void GameDataCache::AddBattleNotify(std::shared_ptr<Model::BattleNotifyItem> item) {
  if (!RequireData("AddBattleNotify")) return;
  if (!item) return Refuse("AddBattleNotify", "no notification");
  auto config = Model::MatchConfig::Default();
  // Without the configuration the list is still bounded, by the largest list
  // a server may make the cache hold; a negative maximum keeps nothing.
  std::int32_t max = MaxServerListIndex;
  if (config)
    max = std::max<std::int32_t>(config->NotifyItemMax, 0);
  else
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("AddBattleNotify: no match configuration; capped at ") +
                                         std::to_string(MaxServerListIndex)));
  // The pointer is copied, not moved, because `item` is still needed for the event below.
  _battleNotifyItemList.push_back(item);
  const auto cap = static_cast<std::size_t>(max);
  // Trimming after the append drops entries from the front, so the newest stay. With a cap of 3
  // and 3 items held, the new one makes 4 and the first is erased. With a cap of 0 the new item
  // goes too.
  if (_battleNotifyItemList.size() > cap)
    _battleNotifyItemList.erase(_battleNotifyItemList.begin(),
                                _battleNotifyItemList.begin() +
                                    static_cast<std::ptrdiff_t>(_battleNotifyItemList.size() - cap));
  auto notify = std::make_shared<P::BattleNotify>();
  notify->Notify = std::move(item);
  // The event carries the new item even when the cap has just removed it from the list.
  OnBattleNotifyAdded(notify);
}

void GameDataCache::UpdateProtectionEndTime(Vessa::DateTime endTime) {
  if (!RequireData("UpdateProtectionEndTime")) return;
  auto notify = std::make_shared<P::BattleProtectEndTimeNotify>();
  notify->EndTime = endTime;
  UpdateProtectionEndTime(notify);
}

void GameDataCache::UpdateProtectionEndTime(const std::shared_ptr<P::BattleProtectEndTimeNotify>& notify) {
  if (!RequireData("UpdateProtectionEndTime")) return;
  // The time overload always passes a record, so this refusal concerns only direct callers.
  if (!notify) return Refuse("UpdateProtectionEndTime", "no record");
  _data->BattleProtectEndTime = notify->EndTime;
  OnBattleProtectEndTimeUpdated(notify);
}

bool GameDataCache::IsInBattleProtectingTime(Vessa::DateTime now) const {
  // The comparison is strict: at the end time itself the protection is already over. Without
  // loaded data the answer is false.
  return _data && _data->BattleProtectEndTime > now;
}

}  // namespace Vavovi::Storage
