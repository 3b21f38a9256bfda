#pragma once
// The player configuration: the numbers of every character level, deck
// limits, the tutorial's queues, vitality, the cats and the chests. Data
// files depend on the field order and the wire names
// (`TutorialChallangeLevels` and `MaxCardCeckCount` included): never reorder
// or rename.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/game_config.h"
#include "model/config/linked_config_records.h"
#include "model/core/configuration_default.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_pool.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct PlayerConfig final : Vessa::RootObject, ConfigurationDefault<PlayerConfig> {
  VESSA_DECLARE_TYPE()
  // The tutorial levels as a set, made on the first membership test from
  // TutorialChallangeLevels as it then stands and kept for the life of the
  // object. Not data: never written, compared, cloned or exchanged.
  std::optional<std::set<std::string>> _tutorialChallengeLevels;

  std::uint64_t PlayerIdBegin = 0;
  Vessa::NullableString GameInitData;  // key of a GameData
  std::vector<std::shared_ptr<CharacterLevelConfig>> CharacterLevelConfigs;  // level L at L - 1
  std::vector<CardProfession> CardDeckProfessions;
  Vessa::NullableString DefaultNewCardConfig;  // key of a NewCardRateConfig
  std::int32_t MaxNewCardDaily = 0;
  std::vector<Vessa::NullableString> TutorialChallangeLevels;
  std::vector<std::shared_ptr<HotpotSlotItem>> TutorialHotpots;
  std::int32_t VitalityRecoverTime = 0;  // seconds
  std::int32_t VitalityRecoverNum = 0;
  std::int32_t BattleVitality = 0;
  std::int32_t MaxMailCount = 0;
  std::int32_t MaxCardCeckCount = 0;
  std::int32_t ProtectionCatCdHour = 0;
  std::int32_t GoldCatStorageMaxTimes = 0;
  std::int32_t RingCatStorageMaxTimes = 0;
  std::int32_t CurrencyBankingMax = 0;         // rings that fill the ring chest
  std::int32_t CurrencyBankingStorageMax = 0;  // the full mark of a chest's ring or sauce bar
  std::vector<std::shared_ptr<ChallengeCatConfig>> ChallengeCatConfigs;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerConfig;
    return Vessa::FieldList{Field("PlayerIdBegin", &T::PlayerIdBegin),
                            Field("GameInitData", &T::GameInitData),
                            Field("CharacterLevelConfigs", &T::CharacterLevelConfigs),
                            Field("CardDeckProfessions", &T::CardDeckProfessions),
                            Field("DefaultNewCardConfig", &T::DefaultNewCardConfig),
                            Field("MaxNewCardDaily", &T::MaxNewCardDaily),
                            Field("TutorialChallangeLevels", &T::TutorialChallangeLevels),
                            Field("TutorialHotpots", &T::TutorialHotpots),
                            Field("VitalityRecoverTime", &T::VitalityRecoverTime),
                            Field("VitalityRecoverNum", &T::VitalityRecoverNum),
                            Field("BattleVitality", &T::BattleVitality),
                            Field("MaxMailCount", &T::MaxMailCount),
                            Field("MaxCardCeckCount", &T::MaxCardCeckCount),
                            Field("ProtectionCatCdHour", &T::ProtectionCatCdHour),
                            Field("GoldCatStorageMaxTimes", &T::GoldCatStorageMaxTimes),
                            Field("RingCatStorageMaxTimes", &T::RingCatStorageMaxTimes),
                            Field("CurrencyBankingMax", &T::CurrencyBankingMax),
                            Field("CurrencyBankingStorageMax", &T::CurrencyBankingStorageMax),
                            Field("ChallengeCatConfigs", &T::ChallengeCatConfigs)};
  }

  template <class Target = ::Vavovi::Model::GameData>
  std::shared_ptr<Target> GetGameInitDataObject() const { return ModelData::GetObject<Target>(GameInitData); }
  std::shared_ptr<NewCardRateConfig> GetDefaultNewCardConfigObject() const;

  // Row level - 1, or null outside the list (or for a null row).
  std::shared_ptr<CharacterLevelConfig> GetCharLevelConfig(std::int32_t level) const;
  // The same with the index clamped into the list; null for an empty list.
  std::shared_ptr<CharacterLevelConfig> GetCharLevelConfigMinMax(std::int32_t level) const;
  std::int32_t CharacterLevelMax() const { return static_cast<std::int32_t>(CharacterLevelConfigs.size()); }
  // GameStep / StepShield of the clamped row; 10 without one.
  std::int32_t GetPlayerGameStepLimit(std::int32_t level) const;
  std::int32_t GetPlayerGameStepShield(std::int32_t level) const;
  // False for a null or empty key; else whether the tutorial levels, as
  // they stood at the first call, hold the key.
  bool ContainsTutorialChallengeLevel(const Vessa::NullableString& key);

  // The challenge chest after `times` openings: exhausted once there is no
  // row `times` (a negative count, which no server sends, reads as 0) or
  // the player's level is below that row's CharacterLevel; else it needs
  // the Star of that row, and can be claimed with the ChallengeCat system
  // open and that many stars.
  bool IsChallengeCatExhausted(std::int32_t times, std::int32_t characterLevel) const;
  // Star of the row, its index clamped into the list; 0 without rows.
  std::int32_t GetChallengeCatStar(std::int32_t times) const;
  bool CanClaimChallengeChest(std::int32_t times, std::int32_t characterLevel, std::int32_t stars,
                              bool challengeCatOpen) const;

  // A bar of `amount` against CurrencyBankingMax (the ring chest) or
  // CurrencyBankingStorageMax (a chest's ring or sauce reward): amount ÷
  // mark. A mark of 0 or below (data that lacks it) shows the bar full,
  // logged as a warning: no division by it.
  float GetRingChestProgress(std::int32_t rings) const;
  float GetCurrencyBankingStorageProgress(std::int32_t amount) const;
};

}  // namespace Vavovi::Model
