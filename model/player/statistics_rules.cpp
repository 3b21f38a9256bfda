// The rules of the statistics, brief and periodic counter records.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "model/config/game_config.h"
#include "model/core/model_data.h"
#include "model/pets/hotpot_info.h"
#include "model/player/statistics_records.h"

namespace Vavovi::Model {

namespace {

// Counters that belong to one record alone and are never summed across.
constexpr std::array<std::string_view, 4> NotSummed = {"BattleDebugTimes", "ChallengeNpcSuccessTimes",
                                                       "ChallengeNpcFailTimes", "ShopOpenChestTimes"};

// Compares the wire name given in Fields(), not the C++ member name, so a name changed there but
// not in NotSummed would silently join the sum.
bool IsSummed(std::string_view name) {
  for (const auto skip : NotSummed)
    if (skip == name) return false;
  return true;
}

// Adds as unsigned because signed overflow is undefined in C++; the largest 64-bit value plus 1
// becomes the smallest.
std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Drops the high half instead of clamping: 4294967301 becomes 5, and 2147483648 turns negative.
std::int32_t Low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The sum is taken in 64 bits, where two 32-bit values cannot overflow, and only then clamped:
// 2147483647 + 1 stays 2147483647.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// The order decides the result: the periodic methods stop at the first rarity that triggers, so
// Legend wins over Epic and Epic over Rare. Each entry needs a counter in HotpotCounter and
// CardCounter, whose results are dereferenced unchecked in the loops.
constexpr std::array<RareValue, 3> TriedRarities = {RareValue::Legend, RareValue::Epic, RareValue::Rare};

}  // namespace

// ---- PlayerStatsInfo ----

void PlayerStatsInfo::AddFrom(const PlayerStatsInfo& other) {
  // Walking the field table keeps the sum in step with the record when a
  // counter is added to it.
  Vessa::ApplyFields(
      [&](const auto&... field) {
        (
            [&](const auto& f) {
              using M = typename std::decay_t<decltype(f)>::MemberType;
              // Decided at compile time for each field, so the CardUsedMost list never reaches
              // WrapAdd, which would not compile for it. A counter of any other width would be
              // left out without an error.
              if constexpr (std::is_same_v<M, std::int64_t>) {
                if (IsSummed(f.Name)) this->*f.Member = WrapAdd(this->*f.Member, other.*f.Member);
              }
            }(field),
            ...);
      },
      Fields());
}

// A key that finds no kind still raises the totals, because it is passed on as Normal.
void PlayerStatsInfo::AddHotpot(const Vessa::NullableString& hotpotKey, bool grab) {
  const auto info = ModelData::GetObject<HotpotInfo>(hotpotKey);
  AddHotpot(info ? info->Rare : RareValue::Normal, grab);
}

// Totals rise before the rarity is looked at, so Normal hotpots are in them too. An Epic one with
// grab set raises HotpotObtains, HotpotGrabs, HotpotEpicObtains and HotpotEpicGrabs by one each.
void PlayerStatsInfo::AddHotpot(RareValue rare, bool grab) {
  HotpotObtains = WrapAdd(HotpotObtains, 1);
  if (grab) HotpotGrabs = WrapAdd(HotpotGrabs, 1);
  std::int64_t* obtained = nullptr;
  std::int64_t* grabbed = nullptr;
  switch (rare) {
    case RareValue::Rare: obtained = &HotpotRareObtains, grabbed = &HotpotRareGrabs; break;
    case RareValue::Epic: obtained = &HotpotEpicObtains, grabbed = &HotpotEpicGrabs; break;
    case RareValue::Legend: obtained = &HotpotLegendObtains, grabbed = &HotpotLegendGrabs; break;
    // Normal has no counters of its own; leaving here keeps the null pointers from being
    // dereferenced below.
    default: return;
  }
  *obtained = WrapAdd(*obtained, 1);
  if (grab) *grabbed = WrapAdd(*grabbed, 1);
}

// ---- PlayerBriefInfo ----

void PlayerBriefInfo::CompareSet(std::int32_t inValue, std::int32_t& outValue, bool& changed) {
  // The flag is only ever raised, never cleared, so one variable can gather the result of a whole
  // chain of calls. The comparison must come before the assignment.
  if (outValue != inValue) changed = true;
  outValue = inValue;
}

bool PlayerBriefInfo::CopyFrom(const PlayerStatsInfo& info) {
  bool changed = false;
  CompareSet(Low32(info.BattleTimes), BattleTimes, changed);
  CompareSet(Low32(info.WinTimes), WinTimes, changed);
  CompareSet(Low32(info.WinStar3Times), WinStar3Times, changed);
  CompareSet(Low32(info.LoseTimes), LoseTimes, changed);
  CompareSet(Low32(info.ProtectedTimes), ProtectedTimes, changed);
  CompareSet(Low32(info.PerfectProtectedTimes), PerfectProtectedTimes, changed);
  CompareSet(Low32(info.HotpotObtains), HotpotObtainTimes, changed);
  CompareSet(Low32(info.HotpotGrabs), HotpotGrabTimes, changed);
  CompareSet(Low32(info.HotpotOpenTimes), HotpotCookTimes, changed);
  // Big hotpots are Epic and Legend together: 3 Epic and 2 Legend give 5. The sum is made in 64
  // bits and cut to 32 afterwards.
  CompareSet(Low32(WrapAdd(info.HotpotEpicObtains, info.HotpotLegendObtains)), BigHotpotObtainTimes, changed);
  CompareSet(Low32(WrapAdd(info.HotpotEpicGrabs, info.HotpotLegendGrabs)), BigHotpotGrabTimes, changed);
  CompareSet(Low32(info.HighestRank), HighestRank, changed);
  CompareSet(Low32(info.AdWatchTimes), AdWatchTimes, changed);
  // Done by hand because CompareSet takes 32-bit values and this field keeps all 64 bits.
  if (PurchaseTimes != info.PurchaseTimes) changed = true;
  PurchaseTimes = info.PurchaseTimes;
  CompareSet(Low32(info.DiamondIncome), GemsObtained, changed);
  CompareSet(Low32(info.DiamondCharge), GemsCharge, changed);
  CompareSet(Low32(info.DiamondConsume), GemsSpent, changed);
  CardUsedMost = info.CardUsedMost;
  return changed;
}

// ---- PlayerPeriodicInfo ----

PlayerPeriodicInfo::Thresholds PlayerPeriodicInfo::ReadThresholds(const DudodGameConfig* config) {
  Thresholds t;
  // Zero thresholds mean off, so a null configuration disables all rarities without a separate
  // check in the callers.
  if (!config) return t;
  for (const RareValue rare : TriedRarities) {
    // The enum's number is the array index, so the tried rarities must stay within 0 to 3. The
    // Normal slot is never filled.
    const auto i = static_cast<std::size_t>(rare);
    t.Hotpot[i] = config->GetHotpotPeriodic(rare);
    t.Card[i] = config->GetCardPeriodic(rare);
  }
  return t;
}

std::shared_ptr<DudodGameConfig> PlayerPeriodicInfo::DefaultGameConfig() { return DudodGameConfig::Default(); }

// Returns a pointer into this record so that callers change the counter in place; null means the
// rarity has no counter.
std::int32_t* PlayerPeriodicInfo::HotpotCounter(RareValue rare) {
  switch (rare) {
    case RareValue::Rare: return &HotpotPeriodicRare;
    case RareValue::Epic: return &HotpotPeriodicEpic;
    case RareValue::Legend: return &HotpotPeriodicLegend;
    default: return nullptr;
  }
}

std::int32_t* PlayerPeriodicInfo::CardCounter(RareValue rare) {
  switch (rare) {
    case RareValue::Rare: return &CardPeriodicRare;
    case RareValue::Epic: return &CardPeriodicEpic;
    case RareValue::Legend: return &CardPeriodicLegend;
    default: return nullptr;
  }
}

RareValue PlayerPeriodicInfo::IncreaseHotpotPeriodic(const DudodGameConfig* config) {
  const Thresholds t = ReadThresholds(config);
  for (const RareValue rare : TriedRarities) {
    const std::int32_t threshold = t.Hotpot[static_cast<std::size_t>(rare)];
    if (threshold <= 0) continue;
    std::int32_t& counter = *HotpotCounter(rare);
    counter = SaturatingAdd(counter, 1);
    // Strictly above: with a threshold of 10, a counter at 0 triggers on the 11th call. Returning
    // at once leaves the rarer-first order intact and the lower rarities uncounted for this call.
    if (counter > threshold) {
      counter = 0;
      return rare;
    }
  }
  return RareValue::Normal;
}

// The temporary shared pointer lives until the full expression ends, so the raw pointer stays
// valid during the call.
RareValue PlayerPeriodicInfo::IncreaseHotpotPeriodic() { return IncreaseHotpotPeriodic(DefaultGameConfig().get()); }

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(RareValue hotpotRare, const DudodGameConfig* config) {
  // Without a configuration the 0 is later raised to 1, but no counter moves because every
  // threshold is then 0.
  const std::int32_t points = config ? config->GetCardHotpotPoints(hotpotRare) : 0;
  return IncreaseCardPeriodic(points, hotpotRare, config);
}

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(RareValue hotpotRare) {
  return IncreaseCardPeriodic(hotpotRare, DefaultGameConfig().get());
}

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(std::int32_t points, RareValue hotpotRare,
                                                   const DudodGameConfig* config) {
  if (points < 1) points = 1;
  const Thresholds t = ReadThresholds(config);
  for (const RareValue rare : TriedRarities) {
    const std::int32_t threshold = t.Card[static_cast<std::size_t>(rare)];
    if (threshold <= 0) continue;
    std::int32_t& counter = *CardCounter(rare);
    counter = SaturatingAdd(counter, points);
    // A Normal hotpot still adds to the Legend counter but cannot trigger it. With a threshold of
    // 100, a counter at 99 and 5 points, it reaches 104 and the loop goes on to Epic; the next
    // hotpot above Normal then answers Legend.
    const bool allowed = rare != RareValue::Legend || hotpotRare > RareValue::Normal;
    // The counter stays above its threshold, so until ResetCardPeriodic is called a later call can
    // answer the same rarity again.
    if (allowed && counter > threshold) return rare;
  }
  return RareValue::Normal;
}

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(std::int32_t points, RareValue hotpotRare) {
  return IncreaseCardPeriodic(points, hotpotRare, DefaultGameConfig().get());
}

// Normal gives a null counter, which makes the call do nothing.
void PlayerPeriodicInfo::ResetHotpotPeriodic(RareValue rare) {
  if (std::int32_t* counter = HotpotCounter(rare)) *counter = 0;
}

void PlayerPeriodicInfo::ResetCardPeriodic(RareValue rare) {
  if (std::int32_t* counter = CardCounter(rare)) *counter = 0;
}

void PlayerPeriodicInfo::InitializeRandomValue(IModelRandom& rnd, const DudodGameConfig* config) {
  const Thresholds t = ReadThresholds(config);
  // The indices 1, 2 and 3 must match the numbers of Rare, Epic and Legend used in ReadThresholds.
  // With a threshold of 10 the start is 0 to 9, so the first trigger comes after 2 to 11 counted
  // hotpots. Reordering these lines would hand the same random sequence to different counters.
  HotpotPeriodicRare = NextBelow(rnd, t.Hotpot[1]);
  HotpotPeriodicEpic = NextBelow(rnd, t.Hotpot[2]);
  HotpotPeriodicLegend = NextBelow(rnd, t.Hotpot[3]);
  CardPeriodicRare = NextBelow(rnd, t.Card[1]);
  CardPeriodicEpic = NextBelow(rnd, t.Card[2]);
  CardPeriodicLegend = NextBelow(rnd, t.Card[3]);
}

void PlayerPeriodicInfo::InitializeRandomValue(IModelRandom& rnd) {
  // The named pointer keeps the configuration alive while the other form reads it.
  const auto config = DefaultGameConfig();
  InitializeRandomValue(rnd, config.get());
}

}  // namespace Vavovi::Model
