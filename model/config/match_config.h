/*
 * Keeps the tuning values for matching as one plain record and resolves the curves it links to.
 * Fields() pairs the data members with their wire names, so the record can be handled without
 * naming each member by hand. Links are stored as string keys and looked up through ModelData on
 * each call, so a getter follows the key's current value. The name generator stands apart: it is
 * static and reads nothing from the record.
 */
#pragma once
// The player-versus-player matching configuration. Data files depend on the
// field order and the wire names (`NpcDifficaltyDecreaseByHours` included):
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/linked_config_records.h"
#include "model/core/configuration_default.h"
#include "model/core/hotpot_records.h"
#include "model/pets/model_random.h"

namespace Vavovi::Model {

// Passing itself to ConfigurationDefault gives this type an instantiation of that base of its own,
// apart from those of other configurations.
struct MatchConfig final : Vessa::RootObject, ConfigurationDefault<MatchConfig> {
  VESSA_DECLARE_TYPE()
  std::int32_t AssessmentTimeLimit = 0;
  std::int32_t InitBattleTimeLimit = 0;
  std::int32_t ProlongBattleTimeLimit = 0;
  std::int32_t ProlongTimeSpan = 0;             // seconds between two prolongation requests
  std::int32_t RefreshBattleResetTimeSpan = 0;  // seconds
  std::int32_t ChallengeKeepTime = 0;
  // Only the key is stored, and it starts out null; GetRefreshingBattlePricesObject turns it into
  // the curve.
  Vessa::NullableString RefreshingBattlePrices;  // key of a ValueLevelUpInfo
  std::int32_t NotifyItemMax = 0;
  std::int32_t MatchRetryCount = 0;
  std::int32_t PlayerDefenseLevelCount = 0;
  std::int32_t PlayerDefenseLevelCountElected = 0;
  std::int32_t CandidateStoreMax = 0;
  std::int32_t CandidateRefreshVal = 0;
  float NpcLevelHotpotRate = 0;
  std::int32_t NpcTowerInitial = 0;
  std::int32_t NpcTowerIncrement = 0;
  std::int32_t NpcTowerDecrement = 0;
  std::int32_t NpcTowerIncrementMax = 0;
  // This key and the two after it are independent links, each with a getter of its own, so one may
  // be set while the others stay null.
  Vessa::NullableString NpcRankModRateUp;  // key of a ValueLevelUpInfo
  Vessa::NullableString NpcScoreRateUp;    // key of a ValueLevelUpInfo
  Vessa::NullableString NpcScoreRateDown;  // key of a ValueLevelUpInfo
  std::int32_t NpcDifficaltyDecreaseByHours = 0;
  std::int32_t NpcScoreRandomOffset = 0;
  std::int32_t NpcRewardMaxTime = 0;
  // Null until something fills it, so test it before reading through it. Copies of the record
  // share the same object.
  std::shared_ptr<HotpotRareConfig> NpcHotpotConfig;
  float DefendScoreIsolationRate = 0;

  // Never part of the record's data.
  static constexpr bool Option_ShowNpcSuffix = true;

  // A member added to the record is not in this list until it gets an entry here, in the same
  // position as its declaration. Option_ShowNpcSuffix has no entry, being a static constant with
  // the same value for all records.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MatchConfig;
    return Vessa::FieldList{Field("AssessmentTimeLimit", &T::AssessmentTimeLimit),
                            Field("InitBattleTimeLimit", &T::InitBattleTimeLimit),
                            Field("ProlongBattleTimeLimit", &T::ProlongBattleTimeLimit),
                            Field("ProlongTimeSpan", &T::ProlongTimeSpan),
                            Field("RefreshBattleResetTimeSpan", &T::RefreshBattleResetTimeSpan),
                            Field("ChallengeKeepTime", &T::ChallengeKeepTime),
                            Field("RefreshingBattlePrices", &T::RefreshingBattlePrices),
                            Field("NotifyItemMax", &T::NotifyItemMax),
                            Field("MatchRetryCount", &T::MatchRetryCount),
                            Field("PlayerDefenseLevelCount", &T::PlayerDefenseLevelCount),
                            Field("PlayerDefenseLevelCountElected", &T::PlayerDefenseLevelCountElected),
                            Field("CandidateStoreMax", &T::CandidateStoreMax),
                            Field("CandidateRefreshVal", &T::CandidateRefreshVal),
                            Field("NpcLevelHotpotRate", &T::NpcLevelHotpotRate),
                            Field("NpcTowerInitial", &T::NpcTowerInitial),
                            Field("NpcTowerIncrement", &T::NpcTowerIncrement),
                            Field("NpcTowerDecrement", &T::NpcTowerDecrement),
                            Field("NpcTowerIncrementMax", &T::NpcTowerIncrementMax),
                            Field("NpcRankModRateUp", &T::NpcRankModRateUp),
                            Field("NpcScoreRateUp", &T::NpcScoreRateUp),
                            Field("NpcScoreRateDown", &T::NpcScoreRateDown),
                            Field("NpcDifficaltyDecreaseByHours", &T::NpcDifficaltyDecreaseByHours),
                            Field("NpcScoreRandomOffset", &T::NpcScoreRandomOffset),
                            Field("NpcRewardMaxTime", &T::NpcRewardMaxTime),
                            Field("NpcHotpotConfig", &T::NpcHotpotConfig),
                            Field("DefendScoreIsolationRate", &T::DefendScoreIsolationRate)};
  }

  // Target is a parameter so that the body is compiled only where the getter is called; the
  // calling source must include the full definition of the record. The result can be null, so
  // callers have to test it before reading a value.
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRefreshingBattlePricesObject() const {
    return ModelData::GetObject<Target>(RefreshingBattlePrices);
  }
  // Works like the getter above, from the key NpcRankModRateUp.
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetNpcRankModRateUpObject() const {
    return ModelData::GetObject<Target>(NpcRankModRateUp);
  }
  // The upward and downward score rates come from separate keys, so finding one curve says nothing
  // about the other.
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetNpcScoreRateUpObject() const {
    return ModelData::GetObject<Target>(NpcScoreRateUp);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetNpcScoreRateDownObject() const {
    return ModelData::GetObject<Target>(NpcScoreRateDown);
  }

  // A name for a computer opponent: a whole number below 10000 in decimal,
  // one draw.
  static std::string GetRandomFakePlayerName(IModelRandom& rnd) {
    // The result runs from "0" to "9999" without leading zeros: a draw of 7 gives "7", not "0007".
    // Names can repeat between calls, so they do not identify an opponent. The draw advances the
    // caller's generator, so adding or dropping a call shifts the numbers drawn after it.
    return std::to_string(NextBelow(rnd, 10000));
  }
};

}  // namespace Vavovi::Model
