#pragma once
// The hotpot kinds' lookup caches and the picks made from them: by weight,
// by rarity, uniformly, by type, and each kind's reward pools by rank level.
// The caches are rebuilt from the data store by CreateHotpotCaches() at
// every model cache rebuild; the picks take their random source from the
// caller and draw exactly once each (none for a cache they cannot use).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/text.h"
#include "model/core/rare_value.h"
#include "model/core/reward_pool.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/model_random.h"

namespace Vavovi::Model {

// Hotpot kinds by data id, in the order they were added, and the sum of
// their weights.
class HotpotCache {
public:
  void Clear();
  // Stores the kind under its key (an entry of the same key is replaced in
  // place) and adds its weight to AllWeight.
  void Add(const std::string& key, const std::shared_ptr<HotpotInfo>& info);
  const std::vector<std::pair<std::string, std::shared_ptr<HotpotInfo>>>& Cache() const { return _cache; }
  float AllWeight() const { return _allWeight; }

private:
  std::vector<std::pair<std::string, std::shared_ptr<HotpotInfo>>> _cache;
  float _allWeight = 0;
};

// The six caches: every kind, the kinds of weight above 0, and one per
// rarity (weight 0 included).
struct HotpotCaches {
  static HotpotCache& All();
  static HotpotCache& Available();
  // Normal to Legend; null for another value.
  static HotpotCache* ByRarity(RareValue rare);
};

// Rebuilds the six caches from every HotpotInfo of the data store, in the
// store's order, each by its data id (a record without one is left out).
void CreateHotpotCaches();

// Walks the cache in order: the first kind whose weight is above what is
// left of r (weights taken off in float); null past the end.
Vessa::NullableString PickHotpotKey(const HotpotCache& cache, float r);

// A key by weight: r = NextFloat() × AllWeight, one draw.
Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, const HotpotCache& cache);
// By weight among one rarity; a rarity outside Normal to Legend picks
// from every kind.
Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, RareValue rare);
// Uniformly among the available kinds; null (and no draw) when there is none.
Vessa::NullableString GetRandomHotpotKeyNoWeight(IModelRandom& rnd);

// The first kind of that rarity and type; null for another rarity or no match.
std::shared_ptr<HotpotInfo> GetHotpotInfo(HotpotTypes type, RareValue rare);

// The RewardPoolEx of pool list A to D at a rank-level index (callers pass
// the rank level minus 1), clamped into the list; null for an empty list
// or a key the store does not hold.
std::shared_ptr<RewardPoolEx> GetRewardPoolA(const HotpotInfo& info, std::int32_t index);
std::shared_ptr<RewardPoolEx> GetRewardPoolB(const HotpotInfo& info, std::int32_t index);
std::shared_ptr<RewardPoolEx> GetRewardPoolC(const HotpotInfo& info, std::int32_t index);
std::shared_ptr<RewardPoolEx> GetRewardPoolD(const HotpotInfo& info, std::int32_t index);

}  // namespace Vavovi::Model
