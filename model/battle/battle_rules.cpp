// The rules of the battle records that read the battle, match, player and
// game configurations: defence choice, stars and their rewards, grabbable
// hotpots, the defender's share of a level and the replay's pets.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/numeric.h"
#include "model/battle/battle_data.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/core/hotpot_records.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"

namespace Vavovi::Model {

namespace {

using Setups = std::vector<std::shared_ptr<PlayerDefenseInfo>>;
using HotpotList = std::vector<std::shared_ptr<HotpotBattleItem>>;

// Most towers first; a stable sort keeps the list order among equals.
Setups StrongestFirst(const Setups& setups) {
  Setups out;
  // Null entries are dropped before the sort because the comparison reads TowerCount through both
  // pointers.
  for (const auto& s : setups)
    if (s) out.push_back(s);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->TowerCount > b->TowerCount; });
  return out;
}

// Makes one draw over the whole list. An empty list returns null before the random source is
// touched, so callers can try several lists and advance the source only for the one that has
// items.
template <class T>
std::shared_ptr<T> Pick(const std::vector<std::shared_ptr<T>>& items, IModelRandom& random) {
  if (items.empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(std::min<std::size_t>(items.size(), INT32_MAX));
  // The clamp keeps the index inside the list whatever number the random source hands back.
  return items[static_cast<std::size_t>(std::clamp(random.Next(count), 0, count - 1))];
}

// An item without a key is an empty place. One without a finish time stays live for good, and one
// with a finish time stops being live at that exact moment, not after it.
bool IsLive(const HotpotBattleItem& item, Vessa::DateTime now) {
  return !Vessa::IsNullOrEmpty(item.Hotpot) && (!item.HasFinishTime || now < item.FinishTime);
}

enum class HotpotLevel { Low, Mid, High };

// Sorts the four rarities into three levels, with Epic and Legend sharing High. A rarity outside
// the switch belongs to no level, just like an unknown kind.
bool IsOfLevel(const HotpotBattleItem& item, HotpotLevel level) {
  const auto kind = item.GetHotpotObject();
  if (!kind) return false;  // an unknown kind belongs to no level
  switch (kind->Rare) {
    case RareValue::Normal: return level == HotpotLevel::Low;
    case RareValue::Rare: return level == HotpotLevel::Mid;
    case RareValue::Epic:
    case RareValue::Legend: return level == HotpotLevel::High;
  }
  return false;
}

HotpotList LiveOfLevel(const HotpotList& items, Vessa::DateTime now, HotpotLevel level, bool cooking) {
  HotpotList out;
  for (const auto& item : items)
    if (item && IsLive(*item, now) && item->IsCookingHotpot == cooking && IsOfLevel(*item, level))
      out.push_back(item);
  return out;
}

// The waiting hotpots of the level, else its cooking ones.
std::shared_ptr<HotpotBattleItem> PickOfLevel(const HotpotList& items, Vessa::DateTime now, HotpotLevel level,
                                              IModelRandom& random) {
  // The cooking list is built only when no waiting hotpot qualifies, so the two groups are never
  // mixed in one draw.
  HotpotList candidates = LiveOfLevel(items, now, level, false);
  if (candidates.empty()) candidates = LiveOfLevel(items, now, level, true);
  return Pick(candidates, random);
}

// A null level means that rarity does not matter; items of an unknown kind then count as well.
bool AnyLive(const HotpotList& items, Vessa::DateTime now, const HotpotLevel* level) {
  return std::any_of(items.begin(), items.end(), [&](const auto& item) {
    return item && IsLive(*item, now) && (!level || IsOfLevel(*item, *level));
  });
}

// Null stands for a missing configuration as well as a missing star row. The reward rules below
// turn it into 0.
std::shared_ptr<BattleStarConfig> StarTable(std::int32_t star) {
  const auto config = BattleConfig::Default();
  return config ? config->GetStarConfig(star) : nullptr;
}

template <class Pets>
std::shared_ptr<PlayerPetItem> PetAt(const Pets& pets, std::int32_t index) {
  return Vessa::Collections::ArrayHelper::GetListItemSafe(pets, index);
}

}  // namespace

// Reaching the maximum is enough: with a maximum of 3, three lost hotpots give true and two give
// false. Without a configuration row for the character level there is no limit and the answer is
// false.
bool PlayerBattleData::IsHotpotLostMaxReached() const {
  const auto config = PlayerConfig::Default();
  const auto row = config ? config->GetCharLevelConfig(CharacterLevel) : nullptr;
  return row && HotpotLost >= row->MaxGrabbedHotpotCount;
}

// Draws among the setups with the most towers, as many as the match configuration elects. With 3
// elected and tower counts 5, 9, 7 and 2, the draw is among 9, 7 and 5. With only two setups the
// result is null and nothing is drawn.
std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetRandomDefenseInfo(IModelRandom& random) const {
  const auto match = MatchConfig::Default();
  if (!match) return nullptr;
  const std::int32_t elected = match->PlayerDefenseLevelCountElected;
  Setups ordered = StrongestFirst(DefenseInfos);
  // Past this check the resize can only shorten the list, so it never adds null setups to the
  // draw.
  if (elected <= 0 || ordered.size() < static_cast<std::size_t>(elected)) return nullptr;
  ordered.resize(static_cast<std::size_t>(elected));
  return Pick(ordered, random);
}

// Draws from the stronger half, rounded down: five setups leave two candidates, and three or two
// leave one. A single setup is kept as it is, and an empty list gives null.
std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetRandomDefenseInfoHigher(IModelRandom& random) const {
  Setups ordered = StrongestFirst(DefenseInfos);
  if (ordered.size() >= 2) ordered.resize(ordered.size() / 2);
  // A lone candidate is returned without a draw, so the random source does not advance.
  // GetRandomDefenseInfo does draw even when just one setup is elected.
  if (ordered.size() == 1) return ordered.front();
  return Pick(ordered, random);
}

std::string BattleMatchInfo::GetPlayerDisplayName() const { return PlayerDisplayName(PlayerName, PlayerId); }

// The match's own Score is the reference against which the reached score is rated.
std::int32_t BattleMatchInfo::GetScoreStar(std::int32_t score) const {
  return BattleConfig::GetDefaultScoreStar(static_cast<float>(score), static_cast<float>(Score));
}

std::int32_t BattleMatchInfo::GetScoreByScoreStar(std::int32_t star) const {
  return BattleConfig::GetDefaultScoreByScoreStar(star, static_cast<float>(Score));
}

// The rate is applied to the gold first, then exRate, and the fraction is cut once at the end. A
// GoldRate of 0.25 on 1001 gold with exRate 2 gives 250.25, then 500.5, then 500. Truncating after
// the first step would lose fractions that exRate can still lift.
std::int32_t BattleMatchInfo::GetGoldByScoreStar(std::int32_t star, float exRate) const {
  const auto table = StarTable(star);
  if (!table) return 0;
  const float share = table->GoldRate * static_cast<float>(Gold);
  return Vessa::TruncateToInt32(share * exRate);
}

std::int32_t BattleMatchInfo::GetRingByScoreStar(std::int32_t star, float exRate) const {
  const auto table = StarTable(star);
  if (!table) return 0;
  const float share = table->RingRate * static_cast<float>(Ring);
  return Vessa::TruncateToInt32(share * exRate);
}

Vessa::TimeSpan BattleMatchInfo::GetProtectingTimeSpan(std::int32_t star) const {
  const auto table = StarTable(star);
  // A missing star row gives a zero span, which still passes through the game configuration's
  // conversion when there is one.
  const Vessa::TimeSpan span = Vessa::TimeSpan::FromSeconds(table ? table->ProtectingTime : 0);
  const auto game = DudodGameConfig::Default();
  return game ? game->GetTimeSpan(span) : span;
}

std::int32_t BattleMatchInfo::GetRankWin(std::int32_t myLevel, std::int32_t star) const {
  const auto config = BattleConfig::Default();
  // The opponent's level goes first and the caller's second; both are plain integers, so the
  // compiler would not notice a swap.
  return config ? config->GetRankWin(PlayerCharLevel, myLevel, star) : 0;
}

// Waiting and cooking hotpots of every level share this one draw. The overload with a star
// separates them.
std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots(IModelRandom& random, Vessa::DateTime now) const {
  HotpotList live;
  for (const auto& item : Hotpots)
    if (item && IsLive(*item, now)) live.push_back(item);
  return Pick(live, random);
}

// Stars of 3 and above start at High, 2 at Mid and 1 at Low. With 2 stars and no live Mid hotpot
// the search goes on to Low, but never up to High. The result can therefore be null while
// HasHotpot(now) is true, as with 1 star and only rare hotpots.
std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots(IModelRandom& random, std::int32_t star,
                                                                    Vessa::DateTime now) const {
  if (star <= 0) return nullptr;
  // From the star's own level down to the lowest: a miss draws nothing.
  const HotpotLevel top = star >= 3 ? HotpotLevel::High : star == 2 ? HotpotLevel::Mid : HotpotLevel::Low;
  for (int level = static_cast<int>(top); level >= 0; --level)
    if (auto pick = PickOfLevel(Hotpots, now, static_cast<HotpotLevel>(level), random)) return pick;
  return nullptr;
}

bool BattleMatchInfo::HasHotpot(Vessa::DateTime now) const { return AnyLive(Hotpots, now, nullptr); }

// Looks at the star's own level alone, without the walk down that GetRandomHotpots makes. True
// means that the draw for the same star, time and list finds something; false does not mean that
// it finds nothing.
bool BattleMatchInfo::HasHotpot(Vessa::DateTime now, std::int32_t star) const {
  if (star <= 0) return false;
  const HotpotLevel level = star >= 3 ? HotpotLevel::High : star == 2 ? HotpotLevel::Mid : HotpotLevel::Low;
  return AnyLive(Hotpots, now, &level);
}

// Stops at the first bad pet. A null entry is an error here, while the hotpot and setup lists skip
// theirs.
void BattleMatchInfo::AssertPetsValid() const {
  for (const auto& pet : PlayerPets) {
    if (!pet) throw Vessa::InvalidOperationException("Pet is not defined : ");
    pet->AssertIsValid();
  }
}

std::int32_t BattleBriefInfo::GetStar() const {
  return BattleConfig::GetDefaultScoreStar(static_cast<float>(Score), static_cast<float>(ScoreMax));
}

void BattleNotifyItem::RemoveHotpot(PlayerBattleData& battleData) const {
  if (!Hotpot) return;
  // The index alone is not enough, because waiting and cooking hotpots are numbered in separate
  // slot lists. Every entry that matches in flag, index and key goes, duplicates included; finish
  // times are not compared.
  std::erase_if(battleData.Hotpots, [this](const std::shared_ptr<HotpotBattleItem>& item) {
    return item && item->IsCookingHotpot == Hotpot->IsCookingHotpot && item->Index == Hotpot->Index &&
           item->Hotpot == Hotpot->Hotpot;
  });
}

// The vectors are const but the slots they point to are changed. A slot is marked lost only while
// it still holds the same hotpot in the has-hotpot state, so a repeated call changes nothing and a
// slot refilled with another kind is left alone.
void BattleNotifyItem::GrabHotpot(const std::vector<std::shared_ptr<HotpotSlotItem>>& hotpotSlots,
                                  const std::vector<std::shared_ptr<CookingSlotItem>>& cookingSlots) const {
  if (!Hotpot) return;
  if (Hotpot->IsCookingHotpot) {
    const auto slot = Vessa::Collections::ArrayHelper::GetListItemSafe(cookingSlots, Hotpot->Index);
    if (slot && slot->Hotpot == Hotpot->Hotpot && slot->State == CookingSlotStates::HasHotPot)
      slot->State = CookingSlotStates::HotpotLost;
  } else {
    const auto slot = Vessa::Collections::ArrayHelper::GetListItemSafe(hotpotSlots, Hotpot->Index);
    if (slot && slot->Hotpot == Hotpot->Hotpot && slot->State == HotpotSlotStates::HasHotpot)
      slot->State = HotpotSlotStates::HotpotLost;
  }
}

std::shared_ptr<PlayerPetItem> PlayerReplayItem::GetPlayerPet(std::int32_t index) const {
  return PetAt(PlayerPets, index);
}
std::shared_ptr<PlayerPetItem> PlayerReplayItem::GetDefenderPet(std::int32_t index) const {
  return PetAt(DefenderPets, index);
}

// Truncating each part separately shows in the result: with both rates 0.5, a defender score of 3,
// one step left and one defeated pet, each part is 1.5 and becomes 1, so the sum is 2, not 3. With
// StepRest 0 the pets' part still counts.
std::int32_t FinishLevelInfo::GetScoreFromDefender(std::int32_t defenderScore) const {
  if (StepRest < 0) return 0;
  const auto config = BattleConfig::Default();
  if (!config) return 0;
  const auto score = static_cast<float>(defenderScore);
  const float steps = (config->StepBonusScoreRate * score) * static_cast<float>(StepRest);
  const float pets = (config->PetDefeatedScoreRate * score) * static_cast<float>(DefeatedDefendPets.size());
  // The first operand is widened to double so that two large parts cannot overflow an integer
  // addition.
  return Vessa::TruncateToInt32(static_cast<double>(Vessa::TruncateToInt32(steps)) + Vessa::TruncateToInt32(pets));
}

}  // namespace Vavovi::Model
