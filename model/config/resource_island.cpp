/*
 * Computes how far an island's defence, attack and claim windows have run, and draws a random
 * reward by weight. Each window getter passes its own length to one shared function; the static
 * forms fetch the default configuration first and fall back to a plain deadline test without it.
 * The reward table and its weight sum are shared by the whole process. CreateCache fills them from
 * the data store and has to run before a draw, which finds nothing in an empty table.
 */
#include "model/config/resource_island.h"

#include <cmath>

#include "framework/foundation/logs.h"
#include "framework/data/data_storage.h"
#include "model/config/default_or_warn.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kABFactionSide[] = {{"FactionA", 0}, {"FactionB", 1}};
}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::ABFactionSide, "Vavovi.Model.ABFactionSide", Vavovi::Model::kABFactionSide)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ResourceIslandConfig, "Vavovi.Model.ResourceIslandConfig", nullptr)
VESSA_DEFINE_TYPE(IslandPositionInfo, "Vavovi.Model.IslandPositionInfo", nullptr)
VESSA_DEFINE_TYPE(ResourceIslandRewardItem, "Vavovi.Model.ResourceIslandRewardItem", nullptr)

// ---- ResourceIslandConfig ----

namespace {

// Without a window length: whether the deadline has passed.
float ProgressWithoutConfig(Vessa::TimeSpan rest) { return rest.Ticks <= 0 ? 1.0f : 0.0f; }

float Progress(Vessa::TimeSpan rest, float lengthM, const char* window) {
  // Written as a negation so that NaN, which fails every comparison, takes this branch too;
  // infinity needs the second test.
  if (!(lengthM > 0) || !std::isfinite(lengthM)) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("ResourceIslandConfig: the ") + window + " window is " +
                                         std::to_string(lengthM) + " minutes long; its progress shows only whether "
                                         "its deadline has passed."));
    return ProgressWithoutConfig(rest);
  }
  // The minutes are a double turned into a float; the division is in float.
  const float restM = static_cast<float>(static_cast<double>(rest.Ticks) / Vessa::TimeSpan::TicksPerMinute);
  // With a 60-minute window and 15 minutes left this is 1 - 15 / 60 = 0.75. Nothing clamps it: 90
  // minutes left give -0.5.
  return 1.0f - restM / lengthM;
}

}  // namespace

float ResourceIslandConfig::GetDefendProgress(Vessa::TimeSpan rest) const {
  return Progress(rest, DefendTimeSpanM, "defence");
}
float ResourceIslandConfig::GetAttackProgress(Vessa::TimeSpan rest) const {
  // A 60-minute defence with 10 minutes of rest leaves 50 minutes; a rest as long as the defence
  // leaves 0 and takes the fallback.
  return Progress(rest, DefendTimeSpanM - AttackRestM, "attack");
}
float ResourceIslandConfig::GetClaimProgress(Vessa::TimeSpan rest) const {
  return Progress(rest, DefendTimeSpanM + ClaimTimeSpanH * 60.0f, "claim");
}

std::int32_t ResourceIslandConfig::GetDefaultMaxCount() {
  const auto config = DefaultOrWarn<ResourceIslandConfig>("the player has no island slots.");
  return config ? config->MaxCount : 0;
}
float ResourceIslandConfig::GetDefaultDefendProgress(Vessa::TimeSpan rest) {
  const auto config = DefaultOrWarn<ResourceIslandConfig>("island windows show only whether their deadline has passed.");
  return config ? config->GetDefendProgress(rest) : ProgressWithoutConfig(rest);
}
float ResourceIslandConfig::GetDefaultAttackProgress(Vessa::TimeSpan rest) {
  const auto config = DefaultOrWarn<ResourceIslandConfig>("island windows show only whether their deadline has passed.");
  return config ? config->GetAttackProgress(rest) : ProgressWithoutConfig(rest);
}
float ResourceIslandConfig::GetDefaultClaimProgress(Vessa::TimeSpan rest) {
  const auto config = DefaultOrWarn<ResourceIslandConfig>("island windows show only whether their deadline has passed.");
  return config ? config->GetClaimProgress(rest) : ProgressWithoutConfig(rest);
}

// ---- ResourceIslandRewardItem ----

const float* ResourceIslandRewardItem::WinCurrencyFactor(CurrencyTypes type) const {
  // The pointers refer to fields of this record, so they must not outlive it.
  switch (type) {
    case CurrencyTypes::Experience: return &WinExp;
    case CurrencyTypes::Gold: return &WinGold;
    case CurrencyTypes::Diamond: return &WinDiamond;
    case CurrencyTypes::Ring: return &WinRing;
    case CurrencyTypes::Wasabi: return &WinWasabi;
    case CurrencyTypes::Ketchup: return &WinKetchup;
    case CurrencyTypes::Beer: return &WinBeer;
    case CurrencyTypes::Sala: return &WinSala;
    case CurrencyTypes::SoySauce: return &WinSoySauce;
    case CurrencyTypes::Jam: return &WinJam;
    default: return nullptr;
  }
}

const float* ResourceIslandRewardItem::WinCardFactor(RareValue rare) const {
  switch (rare) {
    case RareValue::Normal: return &WinCardNormal;
    case RareValue::Rare: return &WinCardRare;
    case RareValue::Epic: return &WinCardEpic;
    case RareValue::Legend: return &WinCardLegend;
  }
  return nullptr;
}

namespace {

// Kept together because a draw relies on AllWeight being the sum of exactly the weights in Table.
struct RewardCache {
  ResourceIslandRewardItem::CacheTable Table;
  float AllWeight = 0;
};

// A plain static of the main thread, made on first use.
RewardCache& TheCache() {
  static RewardCache cache;
  return cache;
}

}  // namespace

const ResourceIslandRewardItem::CacheTable& ResourceIslandRewardItem::Cache() { return TheCache().Table; }
float ResourceIslandRewardItem::AllWeight() { return TheCache().AllWeight; }

void ResourceIslandRewardItem::CreateCache() {
  RewardCache& cache = TheCache();
  // Emptied first, so that a rebuild replaces the rows and does not add them a second time.
  cache.Table.clear();
  cache.AllWeight = 0;
  for (const auto& item : Vessa::DataStorage::GetObjects<ResourceIslandRewardItem>()) {
    if (!item) continue;
    const Vessa::NullableString dataId = Vessa::DataStorage::GetDataId(Vessa::Boxed(item));
    if (!dataId) continue;  // only records loaded as rows have a data id to name them by
    // Weight and row are added together after both skips; counting the weight of a skipped record
    // would leave part of the range with no item to land on.
    cache.AllWeight += item->RandomWeight;
    cache.Table.emplace_back(*dataId, item);
  }
}

Vessa::NullableString ResourceIslandRewardItem::GetRandomIslandKey(Vessa::Helpers::SeededRandom& random) {
  const RewardCache& cache = TheCache();
  float r = random.NextFloat() * cache.AllWeight;
  for (const auto& [dataId, item] : cache.Table) {
    // Weights 1, 3 and 6 with r = 3.5: 1 is not above 3.5, so 2.5 is left; 3 is above that, and
    // the second item is drawn. The comparison is strict so that an item of weight 0 is passed
    // over even when r is 0.
    if (item->RandomWeight > r) return dataId;
    r -= item->RandomWeight;
  }
  // Reached when the table is empty or its weights are all 0, so callers have to expect null.
  return std::nullopt;
}

}  // namespace Vavovi::Model
