// The hotpot and cooking rows: opening rules, counts, slot lookups, the
// slot pushes and the protection cat. Finish and protection times are the
// server's, so every rule that compares them takes the server clock's now
// from its caller.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"
#include "model/cache/game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/pets/level_curve.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::CookingSlotItem;
using Model::CookingSlotStates;
using Model::HotpotSlotItem;
using Model::HotpotSlotStates;

namespace {

// Only logs, for example "UpdateHotpotSlot: slot index -1 refused". The caller still has to return
// by itself.
void Refuse(const char* operation, std::int32_t index) {
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string(operation) + ": slot index " + std::to_string(index) + " refused"));
}

// A slot whose hotpot was lost can be filled again, so it counts as free just like an empty one.
// IsCookingSlotFull does not use this rule.
bool IsFree(HotpotSlotStates s) { return s == HotpotSlotStates::Empty || s == HotpotSlotStates::HotpotLost; }
bool IsFree(CookingSlotStates s) { return s == CookingSlotStates::Empty || s == CookingSlotStates::HotpotLost; }

// Rows may hold null entries. They are skipped before the predicate runs, so a null slot is never
// counted, neither as free nor as taken.
template <class Slot, class Predicate>
std::int32_t CountIf(const std::vector<std::shared_ptr<Slot>>& row, Predicate predicate) {
  return static_cast<std::int32_t>(
      std::count_if(row.begin(), row.end(), [&](const auto& slot) { return slot && predicate(*slot); }));
}

// Answers the lowest matching index, or -1 when nothing matches. Null entries are passed over but
// still take up an index.
template <class Slot, class Predicate>
std::int32_t IndexIf(const std::vector<std::shared_ptr<Slot>>& row, Predicate predicate) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (row[i] && predicate(*row[i])) return static_cast<std::int32_t>(i);
  return -1;
}

// Null means either an index outside the row or a null entry inside it. The slot returned is
// shared with the save, so a change made through it changes the save.
template <class Slot>
std::shared_ptr<Slot> SlotAt(const std::vector<std::shared_ptr<Slot>>& row, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return nullptr;
  return row[static_cast<std::size_t>(index)];
}

// Grows the row with empty slots until it has one at index; a null entry
// there is replaced by an empty slot.
template <class Slot>
std::shared_ptr<Slot> EnsureAt(std::vector<std::shared_ptr<Slot>>& row, std::int32_t index, const char* operation) {
  // The two bad ranges differ: a negative index throws, while one above MaxServerListIndex is
  // logged and answered with null. Callers must handle both.
  if (index < 0) throw Vessa::ArgumentException(std::string());
  // Bounds the growth below. Without it, one huge index would allocate a slot for every position
  // up to it.
  if (index > GameDataCache::MaxServerListIndex) {
    Refuse(operation, index);
    return nullptr;
  }
  // With 2 slots and index 5 the loop adds four, leaving a size of 6. Slots already in the row are
  // kept.
  const auto i = static_cast<std::size_t>(index);
  while (row.size() <= i) row.push_back(std::make_shared<Slot>());
  if (!row[i]) row[i] = std::make_shared<Slot>();
  return row[i];
}

using CurveOf = std::shared_ptr<Model::ValueLevelUpInfo> (*)(const Model::DudodGameConfig&);

// Looks the config up on each call, so a changed config or curve name takes effect at the next
// query. Null when there is no default config.
std::shared_ptr<Model::ValueLevelUpInfo> Curve(CurveOf which) {
  auto game = Model::DudodGameConfig::Default();
  return game ? which(*game) : nullptr;
}

// The curve's value at a slot that is still shut and has an entry; nothing
// for an open slot, a missing entry or a missing curve.
std::optional<float> ShutSlotValue(CurveOf which, std::int32_t index, std::size_t openCount) {
  // The row holds just the opened slots, so its size is the first shut index. With 3 slots open,
  // index 2 yields nothing and index 3 yields the curve's entry 3.
  if (index < 0 || static_cast<std::size_t>(index) < openCount) return std::nullopt;
  auto curve = Curve(which);
  if (!curve || index >= curve->GetValueCount()) return std::nullopt;
  return curve->GetValue(index);
}

std::shared_ptr<Model::ValueLevelUpInfo> HotpotLevels(const Model::DudodGameConfig& g) {
  return g.GetHotpotSlotOpenLevelsObject();
}
std::shared_ptr<Model::ValueLevelUpInfo> HotpotPrices(const Model::DudodGameConfig& g) {
  return g.GetHotpotSlotOpenPricesObject();
}
std::shared_ptr<Model::ValueLevelUpInfo> CookingLevels(const Model::DudodGameConfig& g) {
  return g.GetCookingSlotOpenLevelsObject();
}
std::shared_ptr<Model::ValueLevelUpInfo> CookingPrices(const Model::DudodGameConfig& g) {
  return g.GetCookingSlotOpenPricesObject();
}

// The fraction is dropped for display, so 12.5 shows as 12. The value -1 stands for no value at
// all.
std::int32_t ShownValue(std::optional<float> value) { return value ? Vessa::TruncateToInt32(*value) : -1; }

}  // namespace

// ---- opening -----------------------------------------------------------------

bool GameDataCache::CanHotpotSlotOpen(std::int32_t index) const {
  // Judges by the character level alone; the price is not looked at. The curve value is compared
  // untruncated: an entry of 12.5 refuses level 12, although GetHotpotSlotOpenLevel shows 12 for
  // it.
  if (!_data) return false;
  const auto level = ShutSlotValue(HotpotLevels, index, _data->HotpotSlots.size());
  return level && *level <= static_cast<float>(_data->CharacterLevel);
}

bool GameDataCache::CanCookingSlotOpen(std::int32_t index) const {
  if (!_data) return false;
  const auto level = ShutSlotValue(CookingLevels, index, _data->CookingSlots.size());
  return level && *level <= static_cast<float>(_data->CharacterLevel);
}

std::int32_t GameDataCache::GetHotpotSlotOpenLevel(std::int32_t index) const {
  return _data ? ShownValue(ShutSlotValue(HotpotLevels, index, _data->HotpotSlots.size())) : -1;
}
std::int32_t GameDataCache::GetCookingSlotOpenLevel(std::int32_t index) const {
  return _data ? ShownValue(ShutSlotValue(CookingLevels, index, _data->CookingSlots.size())) : -1;
}
// Takes the same path as the level queries, so -1 also comes back for a slot that is already open,
// not only for a missing price.
std::int32_t GameDataCache::GetHotpotSlotOpenPrice(std::int32_t index) const {
  return _data ? ShownValue(ShutSlotValue(HotpotPrices, index, _data->HotpotSlots.size())) : -1;
}
std::int32_t GameDataCache::GetCookingSlotOpenPrice(std::int32_t index) const {
  return _data ? ShownValue(ShutSlotValue(CookingPrices, index, _data->CookingSlots.size())) : -1;
}

// ---- queries -----------------------------------------------------------------

bool GameDataCache::IsHotpotSlotFull() const {
  if (!_data) return true;  // no row: nothing free
  // Full means that no slot is free, so a row without slots is full too.
  return CountIf(_data->HotpotSlots, [](const HotpotSlotItem& s) { return IsFree(s.State); }) == 0;
}

bool GameDataCache::IsCookingSlotFull() const {
  // Without data the answer is the opposite of IsHotpotSlotFull's.
  if (!_data) return false;
  // A lost cooking hotpot still holds its slot until it is cleared.
  return CountIf(_data->CookingSlots, [](const CookingSlotItem& s) { return s.State == CookingSlotStates::Empty; }) == 0;
}

std::int32_t GameDataCache::FindEmptyHotpotSlot() const {
  return _data ? IndexIf(_data->HotpotSlots, [](const HotpotSlotItem& s) { return IsFree(s.State); }) : -1;
}
// Uses the wider IsFree rule, so it can name a slot while IsCookingSlotFull is true. For a row of
// one cooking and one lost hotpot, the row is full and this answers 1.
std::int32_t GameDataCache::FindEmptyCookingSlot() const {
  return _data ? IndexIf(_data->CookingSlots, [](const CookingSlotItem& s) { return IsFree(s.State); }) : -1;
}

std::shared_ptr<HotpotSlotItem> GameDataCache::GetHotpotSlotAt(std::int32_t index) const {
  return _data ? SlotAt(_data->HotpotSlots, index) : nullptr;
}
std::shared_ptr<CookingSlotItem> GameDataCache::GetCookingSlotAt(std::int32_t index) const {
  return _data ? SlotAt(_data->CookingSlots, index) : nullptr;
}

std::int32_t GameDataCache::GetIdleHotpotCount() const {
  if (!_data) return 0;
  return CountIf(_data->HotpotSlots, [](const HotpotSlotItem& s) { return s.State == HotpotSlotStates::HasHotpot; });
}
std::int32_t GameDataCache::GetIdleCookingSlotCount() const {
  return _data ? CountIf(_data->CookingSlots, [](const CookingSlotItem& s) { return IsFree(s.State); }) : 0;
}
// Each hotpot needs a cooking slot of its own, so the scarcer side decides: 3 idle hotpots and 2
// free cooking slots give 2.
std::int32_t GameDataCache::GetCookableHotpotCount() const {
  return std::min(GetIdleCookingSlotCount(), GetIdleHotpotCount());
}

std::int32_t GameDataCache::GetFinishedHotpotCount(Vessa::DateTime now) const {
  if (!_data) return 0;
  // Strictly later than the finish time: at the exact finish instant the hotpot does not count
  // yet.
  return CountIf(_data->CookingSlots, [now](const CookingSlotItem& s) {
    return s.State == CookingSlotStates::HasHotPot && s.FinishTime < now;
  });
}

bool GameDataCache::IsAnyHotpotLost() const {
  if (!_data) return false;
  return CountIf(_data->HotpotSlots, [](const HotpotSlotItem& s) { return s.State == HotpotSlotStates::HotpotLost; }) > 0 ||
         CountIf(_data->CookingSlots,
                 [](const CookingSlotItem& s) { return s.State == CookingSlotStates::HotpotLost; }) > 0;
}

std::int32_t GameDataCache::FindProtectingCookingSlot(Vessa::DateTime now) const {
  if (!_data) return -1;
  // Protection has ended at the very instant of ProtectionFinishTime. When several slots are
  // protected, the lowest index is answered.
  return IndexIf(_data->CookingSlots, [now](const CookingSlotItem& s) {
    return s.State == CookingSlotStates::HasHotPot && s.ProtectionFinishTime > now;
  });
}

// ---- updates -----------------------------------------------------------------

std::shared_ptr<HotpotSlotItem> GameDataCache::EnsureHotpotSlotAt(std::int32_t index) {
  if (!RequireData("EnsureHotpotSlotAt")) return nullptr;
  return EnsureAt(_data->HotpotSlots, index, "EnsureHotpotSlotAt");
}

std::shared_ptr<CookingSlotItem> GameDataCache::EnsureCookingSlotAt(std::int32_t index) {
  if (!RequireData("EnsureCookingSlotAt")) return nullptr;
  return EnsureAt(_data->CookingSlots, index, "EnsureCookingSlotAt");
}

void GameDataCache::UpdateHotpotSlot(std::int32_t index, const HotpotSlotItem& slot) {
  // EnsureHotpotSlotAt makes room first, so the index below is valid. A negative index throws out
  // of this call, and one that is too large ends it with no event raised.
  if (!RequireData("UpdateHotpotSlot") || !EnsureHotpotSlotAt(index)) return;
  // A copy: later changes to the caller's record do not reach the save.
  auto stored = std::make_shared<HotpotSlotItem>(slot);
  // Swaps the pointer instead of writing into the old slot, so a slot fetched before this call no
  // longer follows the save.
  _data->HotpotSlots[static_cast<std::size_t>(index)] = stored;
  auto push = std::make_shared<P::HotpotSlotStateNotify>();
  push->Index = index;
  push->Slot = stored;
  // Raised after the row is changed, so a listener that reads the cache already finds the new
  // slot. The push carries the stored object itself.
  OnHotpotSlotUpdated(push);
}

void GameDataCache::UpdateCookingSlot(std::int32_t index, const CookingSlotItem& slot) {
  if (!RequireData("UpdateCookingSlot") || !EnsureCookingSlotAt(index)) return;
  auto stored = std::make_shared<CookingSlotItem>(slot);
  _data->CookingSlots[static_cast<std::size_t>(index)] = stored;
  auto push = std::make_shared<P::CookingSlotStateNotify>();
  push->Index = index;
  push->Slot = stored;
  OnCookingSlotUpdated(push);
}

void GameDataCache::UpdateHotpotSlot(const std::shared_ptr<P::HotpotSlotStateNotify>& notify) {
  if (!RequireData("UpdateHotpotSlot") || !notify) return;
  // Checked before the row is touched. Unlike the local overload, a negative index in a push is
  // logged and dropped and never reaches the throw in EnsureAt. After this test EnsureHotpotSlotAt
  // cannot refuse, so its result is not needed.
  if (notify->Index < 0 || notify->Index > MaxServerListIndex || !notify->Slot) {
    Refuse("UpdateHotpotSlot", notify->Index);
    return;
  }
  EnsureHotpotSlotAt(notify->Index);
  // No copy here: the record's slot becomes the save's slot, and the same record goes on to the
  // listeners.
  _data->HotpotSlots[static_cast<std::size_t>(notify->Index)] = notify->Slot;
  OnHotpotSlotUpdated(notify);
}

void GameDataCache::UpdateCookingSlot(const std::shared_ptr<P::CookingSlotStateNotify>& notify) {
  if (!RequireData("UpdateCookingSlot") || !notify) return;
  if (notify->Index < 0 || notify->Index > MaxServerListIndex || !notify->Slot) {
    Refuse("UpdateCookingSlot", notify->Index);
    return;
  }
  EnsureCookingSlotAt(notify->Index);
  _data->CookingSlots[static_cast<std::size_t>(notify->Index)] = notify->Slot;
  OnCookingSlotUpdated(notify);
}

void GameDataCache::UpdateHotpotSlotToEmpty(std::int32_t index) {
  if (!RequireData("UpdateHotpotSlotToEmpty")) return;
  // An index past the end grows the row, so emptying a slot that does not exist yet creates it.
  auto slot = EnsureHotpotSlotAt(index);
  if (!slot) return;
  slot->State = HotpotSlotStates::Empty;
  slot->Hotpot.reset();
  slot->Duration = 0;
  // The slot was edited in place. This call then stores a copy of it and raises the event. Fields
  // not reset above, such as Rank and Protection, carry over into the copy.
  UpdateHotpotSlot(index, *slot);
}

void GameDataCache::UpdateCookingSlotToEmpty(std::int32_t index, Vessa::DateTime now) {
  if (!RequireData("UpdateCookingSlotToEmpty")) return;
  auto slot = EnsureCookingSlotAt(index);
  if (!slot) return;
  slot->State = CookingSlotStates::Empty;
  slot->Hotpot.reset();
  slot->Rank = 0;
  slot->ProtectionDuration = 0;
  // Ends a running protection at once, because FindProtectingCookingSlot wants a time later than
  // now. FinishTime is left as it was.
  slot->ProtectionFinishTime = now;
  UpdateCookingSlot(index, *slot);
}

// Answers true only after the slot and the cat are both changed and both events raised. Every
// false leaves the two untouched and raises nothing.
bool GameDataCache::ProtectCooking(std::int32_t slotIndex, Vessa::DateTime now) {
  if (!RequireData("ProtectCooking") || !_data->ProtectionCat) return false;
  if (now < _data->ProtectionCat->CoolDownFinishTime) return false;  // the cat is cooling down
  auto slot = GetCookingSlotAt(slotIndex);
  if (!slot || slot->State != CookingSlotStates::HasHotPot || Vessa::IsNullOrEmpty(slot->Hotpot)) return false;

  auto game = Model::DudodGameConfig::Default();
  auto player = Model::PlayerConfig::Default();
  // Applies the config's time scale. Without a config the span passes through unscaled.
  const auto scaled = [&game](Vessa::TimeSpan span) { return game ? game->GetTimeSpan(span) : span; };
  // Protected until an hour after the cooking ends. The span is negative
  // once the cooking ended more than an hour ago; nothing clamps it.
  const Vessa::TimeSpan span = (slot->FinishTime - now) + Vessa::TimeSpan::FromHours(1);
  // Goes through hours and seconds as floats. A cooking that ends in 30 minutes gives a span of
  // 1.5 hours, then 5400 seconds, then 5,400,000 milliseconds.
  const float hours = static_cast<float>(static_cast<double>(span.Ticks) / Vessa::TimeSpan::TicksPerHour);
  const float seconds = hours * 3600.0f;
  // Whole milliseconds, as a span of fractional seconds is made.
  const Vessa::TimeSpan protection =
      Vessa::TimeSpan::FromMilliseconds(std::llround(static_cast<double>(seconds) * 1000.0));
  // Widened: an hour count near the 32-bit limit does not wrap.
  const std::int64_t coolDownSeconds = static_cast<std::int64_t>(player ? player->ProtectionCatCdHour : 0) * 3600;

  Vessa::DateTime protectionEnd;
  Vessa::DateTime coolDownEnd;
  // Both end times are worked out before anything is written, so when either leaves the date range
  // the slot and the cat keep their old values.
  try {
    protectionEnd = now + scaled(protection);
    coolDownEnd = now + scaled(Vessa::TimeSpan::FromSeconds(coolDownSeconds));
  } catch (const Vessa::ArgumentOutOfRangeException&) {
    Vessa::Logs::LogWarning(Vessa::Boxed("ProtectCooking: slot " + std::to_string(slotIndex) +
                                         " times fall outside the date range, not protected"));
    return false;
  }
  slot->ProtectionFinishTime = protectionEnd;
  // Scaled like the end time and kept in whole seconds: 5400 becomes 2700 at double speed. It can
  // be negative, as the span can.
  slot->ProtectionDuration = Vessa::TruncateToInt32(game ? game->GetTimeSpan(seconds) : seconds);
  _data->ProtectionCat->CoolDownFinishTime = coolDownEnd;

  // Slot and cat are both written by now, so a listener to either event sees the finished state.
  // The cat is told first, then the slot. Both records share the save's own objects.
  auto cat = std::make_shared<P::ProtectionCatStateNotify>();
  cat->State = _data->ProtectionCat;
  OnProtectionCatStateUpdated(cat);
  auto push = std::make_shared<P::CookingSlotStateNotify>();
  push->Index = slotIndex;
  push->Slot = slot;
  OnCookingSlotUpdated(push);
  return true;
}

}  // namespace Vavovi::Storage
