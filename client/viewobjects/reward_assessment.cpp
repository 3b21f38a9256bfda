/*
 * Turns the configured reward pools behind a chest or a hotpot into ranges of smallest and largest
 * amounts. Two folds read the two pool shapes and widen the range the object already holds. A
 * chest picks one pool and folds it straight in, while a hotpot folds four pools into temporaries
 * and sums them. Hotpot gold is scaled once, after the last sum, so that step belongs to the
 * creation functions and the Setup functions leave gold unscaled. A null pool or an absent
 * configuration changes nothing, which leaves a fresh object at zeros.
 */
#include "client/viewobjects/reward_assessment_vo.h"

#include <vector>

#include "framework/foundation/numeric.h"
#include "model/config/game_config.h"
#include "model/guild/guild_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/hotpot_rules.h"

namespace Vavovi::ClientModel {
namespace {

// A field at 0 counts as unset; an item's 0 also sets it (so the order of
// the items matters, as the pools' data has always been read).
void Min(std::int32_t& field, std::int32_t v) {
  // The 0 works as a reset: after 4, 0, 6 the field holds 6, because the 0 replaces the 4 and the
  // 6 then meets a field that looks unset.
  if (field == 0 || v < field) field = v;
}
void Max(std::int32_t& field, std::int32_t v) {
  // Needs no unset case, as the starting 0 is simply the lowest result; a negative amount would
  // not show.
  if (v > field) field = v;
}

}  // namespace

// The pool's type selects the fold. A null pool still yields an object, with zeros, so the result
// itself is not null.
std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::Create(const Model::RewardPoolEx* info) {
  auto v = std::make_shared<RewardAssessmentVo>();
  v->SetupRewardPoolExInfo(info);
  return v;
}

// A bare nullptr fits this overload and the one above equally, so a caller passing null must cast
// it to one pool type.
std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::Create(const Model::RewardPool* info) {
  auto v = std::make_shared<RewardAssessmentVo>();
  v->SetupRewardPoolInfo(info);
  return v;
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateChest(Model::ChestTypes chestType, std::int32_t rankLevel,
                                                                    std::int32_t charLevel, std::int32_t guildLevel) {
  auto v = std::make_shared<RewardAssessmentVo>();
  v->SetupChestDetail(chestType, rankLevel, charLevel, guildLevel);
  return v;
}

// Forwards the record's fields, so both entry points give the same numbers.
std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateChest(const ChestDetailVo& value) {
  return CreateChest(value.ChestType, value.RankLevel, value.CharacterLevel, value.GuildLevel);
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpot(std::int32_t rare, std::int32_t rankLV,
                                                                     Model::HotpotTypes type) {
  // Must return here: CreateHotpotAll has already scaled the gold, and falling through would scale
  // it again.
  if (type == Model::HotpotTypes::All) return CreateHotpotAll(rare, rankLV);
  auto v = std::make_shared<RewardAssessmentVo>();
  v->SetupHotpotDetail(rare, rankLV, type);
  // Scaling waits for the sum because it truncates. Two pools of 1 gold at rate 1.5 give 3 when
  // summed first, but 1 + 1 = 2 when scaled singly.
  v->ScaleGold();
  return v;
}

// Quality is passed on as the rarity index, which GetHotpotRare later maps.
std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpot(const HotpotDetailVo& value) {
  return CreateHotpot(value.Quality, value.RankLV, value.Type);
}

std::shared_ptr<RewardAssessmentVo> RewardAssessmentVo::CreateHotpotAll(std::int32_t rare, std::int32_t rankLv) {
  auto v = std::make_shared<RewardAssessmentVo>();
  // Each pass adds onto v, so a type without a matching hotpot leaves the others' sums intact.
  for (Model::HotpotTypes type : {Model::HotpotTypes::Ring, Model::HotpotTypes::Vitality,
                                  Model::HotpotTypes::Experience, Model::HotpotTypes::Diamond})
    v->SetupHotpotDetail(rare, rankLv, type);
  v->ScaleGold();
  return v;
}

void RewardAssessmentVo::SetupRewardPoolExInfo(const Model::RewardPoolEx* info) {
  if (info == nullptr) return;
  for (const auto& item : info->PoolItems) {
    if (!item) continue;  // a null entry of bad data adds nothing
    Min(HotpotMin, item->HotpotMin);
    Max(HotpotMax, item->HotpotMax);
    // One count feeds both ends, so they differ only between items: counts 4 and 2 give 2 to 4.
    Min(CardMin, item->PetCardCount);
    Max(CardMax, item->PetCardCount);
    Min(GoldMin, item->GoldMin);
    Max(GoldMax, item->GoldMax);
    Min(RingMin, item->RingMin);
    Max(RingMax, item->RingMax);
    Min(VitalityMin, item->VitalityMin);
    Max(VitalityMax, item->VitalityMax);
    Min(ExperienceMin, item->ExperienceMin);
    Max(ExperienceMax, item->ExperienceMax);
    Min(DiamondMin, item->DiamondMin);
    Max(DiamondMax, item->DiamondMax);
    // Both ends of each rarity come from its minimum count, the SSR one too:
    // PetCardMaxSSR is not read.
    Min(RCardMin, item->PetCardMinR);
    Max(RCardMax, item->PetCardMinR);
    Min(SRCardMin, item->PetCardMinSR);
    Max(SRCardMax, item->PetCardMinSR);
    Min(SSRCardMin, item->PetCardMinSSR);
    Max(SSRCardMax, item->PetCardMinSSR);
  }
}

void RewardAssessmentVo::SetupRewardPoolInfo(const Model::RewardPool* info) {
  if (info == nullptr) return;
  // Borrowed pointers into the pool, valid because the pool outlives this call. They are gathered
  // over all items since the rarity ranges need the whole list.
  std::vector<const Model::RewardPoolCard*> cards;
  for (const auto& item : info->PoolItems) {
    if (!item) continue;
    Min(HotpotMin, item->HotpotMin);
    Max(HotpotMax, item->HotpotMax);
    for (const auto& card : item->Cards) {
      if (!card) continue;
      // Cards of every rarity count here, Normal included. An item without cards adds nothing, not
      // even a 0.
      Min(CardMin, card->Min);
      Max(CardMax, card->Max);
      cards.push_back(card.get());
    }
    Min(GoldMin, item->GoldMin);
    Max(GoldMax, item->GoldMax);
    Min(RingMin, item->RingMin);
    Max(RingMax, item->RingMax);
    Min(VitalityMin, item->VitalityMin);
    Max(VitalityMax, item->VitalityMax);
    // Drops experience left by an earlier fold, but only once a non-null item is reached.
    ExperienceMin = 0;
    ExperienceMax = 0;
    Min(DiamondMin, item->DiamondMin);
    Max(DiamondMax, item->DiamondMax);
  }
  // Per rarity a plain smallest and largest, where 0 counts like any value.
  auto range = [&](Model::RareValue rare, std::int32_t& lo, std::int32_t& hi) {
    // Separates the first matching card from later ones. That first card overwrites lo and hi
    // instead of widening them; with no match both keep their old values.
    bool any = false;
    for (const Model::RewardPoolCard* c : cards) {
      if (c->Rare != rare) continue;
      if (!any || c->Min < lo) lo = c->Min;
      if (!any || c->Max > hi) hi = c->Max;
      any = true;
    }
  };
  range(Model::RareValue::Rare, RCardMin, RCardMax);
  range(Model::RareValue::Epic, SRCardMin, SRCardMax);
  range(Model::RareValue::Legend, SSRCardMin, SSRCardMax);
}

void RewardAssessmentVo::SetupChestDetail(Model::ChestTypes chestType, std::int32_t /*rankLevel*/,
                                          std::int32_t charLevel, std::int32_t guildLevel) {
  using Model::ChestTypes;
  // A lambda, so only the cases that use the game configuration ask for it.
  auto game = [] { return Model::DudodGameConfig::Default(); };
  switch (chestType) {
    case ChestTypes::Timer:
      if (auto c = game()) SetupRewardPoolInfo(c->GetTimerChestRewardObject().get());
      break;
    case ChestTypes::Challenge:
      if (auto c = game()) SetupRewardPoolInfo(c->GetChallengeChestRewardObject().get());
      break;
    case ChestTypes::GoldBuying:
      if (auto c = game()) SetupRewardPoolInfo(c->GetGoldChestRewardObject().get());
      break;
    case ChestTypes::Ring:
      // This pool and the guild one are of the Ex shape, so they can bring experience, which the
      // plain fold clears.
      if (auto c = game()) SetupRewardPoolExInfo(c->GetRingChestRewardPool(charLevel).get());
      break;
    case ChestTypes::Level:
      if (auto c = game()) SetupRewardPoolInfo(c->GetLevelChestRewardObject().get());
      break;
    case ChestTypes::Guild:
      if (auto g = GuildModel::GuildConfig::Default())
        SetupRewardPoolExInfo(g->GetGuildWeeklyChestRewardPool(charLevel, guildLevel).get());
      break;
    default:
      break;
  }
}

void RewardAssessmentVo::SetupHotpotDetail(std::int32_t rare, std::int32_t rankLV, Model::HotpotTypes type) {
  const auto hotpot = Model::GetHotpotInfo(type, GetHotpotRare(rare));
  if (!hotpot) return;
  // rankLV counts from 1; the pool lookups clamp the index into their lists.
  const std::int32_t index = static_cast<std::int32_t>(static_cast<std::uint32_t>(rankLV) - 1u);
  // Four temporaries make the pools add up instead of merging: ranges 1 to 2 and 100 to 200 give
  // 101 to 202, where one shared fold would give 1 to 200.
  RewardAssessmentVo a, b, c, d;
  a.SetupRewardPoolExInfo(Model::GetRewardPoolA(*hotpot, index).get());
  b.SetupRewardPoolExInfo(Model::GetRewardPoolB(*hotpot, index).get());
  c.SetupRewardPoolExInfo(Model::GetRewardPoolC(*hotpot, index).get());
  d.SetupRewardPoolExInfo(Model::GetRewardPoolD(*hotpot, index).get());
  Add(a);
  Add(b);
  Add(c);
  Add(d);
}

Model::RareValue RewardAssessmentVo::GetHotpotRare(std::int32_t index) {
  // The cast relies on Rare, Epic and Legend having the values 1, 2 and 3; renumbering the enum
  // would change the mapping.
  if (index >= 1 && index <= 3) return static_cast<Model::RareValue>(index);
  return Model::RareValue::Normal;
}

void RewardAssessmentVo::Add(const RewardAssessmentVo& other) {
  // Sums wrap as 32-bit arithmetic does (no undefined overflow).
  auto add = [](std::int32_t& a, std::int32_t b) {
    a = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  };
  // Walks the Fields() list, so an amount missing from that list would not be summed.
  Vessa::ApplyFields([&](const auto&... f) { (add(this->*f.Member, other.*f.Member), ...); }, Fields());
}

void RewardAssessmentVo::ScaleGold() {
  const auto game = Model::DudodGameConfig::Default();
  if (!game) return;  // without the configuration there is no rate to apply
  const float rate = game->HotpotGoldRate;
  GoldMin = ScaledGold(GoldMin, rate);
  GoldMax = ScaledGold(GoldMax, rate);
}

std::int32_t RewardAssessmentVo::ScaledGold(std::int32_t gold, float rate) {
  // A float holds integers exactly only up to 16777216, so larger gold may round before the
  // multiplication: 16777217 at rate 1 gives 16777216.
  const float product = static_cast<float>(gold) * rate;
  return Vessa::TruncateToInt32(product);
}

}  // namespace Vavovi::ClientModel
