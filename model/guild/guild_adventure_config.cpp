/*
 * Computes what one participant earns in the guild adventure from the configured base rewards. The
 * outer GetReward picks the difficulty's part, looks up the two curves by their keys and hands all
 * three to the part's own GetReward, which scales the amounts and wraps them in a pool of one
 * item. Nothing is cached or changed here, so each call builds a new pool that its caller may
 * alter.
 */
#include "model/guild/guild_adventure_config.h"

#include "framework/foundation/numeric.h"
#include "model/config/player_config.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(GuildAdventureDifficultyConfig, "Vavovi.GuildModel.GuildAdventureDifficultyConfig", nullptr)
VESSA_DEFINE_TYPE(GuildAdventureConfig, "Vavovi.GuildModel.GuildAdventureConfig", nullptr)

namespace {

// Base rewards come from data: a product beyond 32 bits saturates instead of
// an undefined conversion.
std::int32_t Trunc(float v) { return Vessa::TruncateToInt32(v); }

}  // namespace

std::shared_ptr<Model::RewardPoolEx> GuildAdventureDifficultyConfig::GetReward(
    std::int32_t characterLevel, std::int32_t playRanking, const Model::ValueLevelUpInfo& rankingLevelUp,
    const Model::ValueLevelUpInfo& goldLevelUp) const {
  const float r = rankingLevelUp.GetValue(playRanking);
  // The lowest level minus one would wrap to the highest index; the curve
  // clamps the index, so the lowest level reads the first entry.
  const float g = goldLevelUp.GetValue(characterLevel == INT32_MIN ? INT32_MIN : characterLevel - 1);

  auto item = std::make_shared<Model::RewardPoolExItem>();
  // Minimum and maximum are equal, so the amount is fixed. Truncation comes after both factors:
  // base 7, ranking 1.5 and gold rate 2 give 21, where truncating 10.5 first would give 20.
  item->GoldMin = item->GoldMax = Trunc(g * (r * static_cast<float>(GoldReward)));
  item->DiamondMin = item->DiamondMax = Trunc(r * static_cast<float>(DiamondReward));
  item->RingMin = item->RingMax = Trunc(r * static_cast<float>(RingReward));
  const std::int32_t cards = CardNormalReward + CardRareReward + CardEpicReward;  // int32, wraps like the server
  item->PetCardCount = Trunc(r * static_cast<float>(cards));
  item->PetCardMinR = Trunc(r * static_cast<float>(CardRareReward));
  item->PetCardMinSR = Trunc(r * static_cast<float>(CardEpicReward));
  // Counts the rarities by their unscaled base amounts, so a rarity still counts when its scaled
  // share truncates to 0. Bases of 2, 0 and 1 give 2.
  item->PetCardTypeMax = (CardNormalReward >= 1 ? 1 : 0) + (CardRareReward >= 1 ? 1 : 0) + (CardEpicReward >= 1 ? 1 : 0);

  auto pool = std::make_shared<Model::RewardPoolEx>();
  pool->Rare = Model::RareValue::Epic;
  pool->PoolItems.push_back(std::move(item));
  pool->PoolSegmentBy = Model::SegmentalBasis::ByCharacterLevel;
  if (const auto player = Model::PlayerConfig::Default()) pool->NewCardConfig = player->DefaultNewCardConfig;
  return pool;
}

std::shared_ptr<GuildAdventureDifficultyConfig> GuildAdventureConfig::GetDifficultyConfig(
    Model::LevelDifficulty difficulty) const {
  switch (difficulty) {
    case Model::LevelDifficulty::Easy: return ConfigEasy;
    case Model::LevelDifficulty::Normal: return ConfigNormal;
    case Model::LevelDifficulty::Hard: return ConfigHard;
    case Model::LevelDifficulty::VeryHard: return ConfigVeryHard;
  }
  return nullptr;
}

std::shared_ptr<Model::RewardPoolEx> GuildAdventureConfig::GetReward(std::int32_t characterLevel,
                                                                     std::int32_t playRanking,
                                                                     Model::LevelDifficulty difficulty) const {
  const auto config = GetDifficultyConfig(difficulty);
  const auto ranking = GetRewardAmountByRankingObject();
  const auto gold = GetGoldRewardRateObject();
  // Both curves are dereferenced in the call below, so this test has to come first.
  if (!config || !ranking || !gold) return nullptr;
  return config->GetReward(characterLevel, playRanking, *ranking, *gold);
}

}  // namespace Vavovi::GuildModel
