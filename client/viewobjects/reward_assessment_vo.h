#pragma once
// The reward preview of a chest or a hotpot: for each kind of reward the
// smallest and the largest amount, estimated from the reward pools'
// configured minimums and maximums (no random draw). The detail window
// builds one with the creation operations and reads the twenty numbers; it is
// never handed to the mapper. A 0 means none of this kind.
#include <cstdint>
#include <memory>
#include <tuple>

#include "client/viewobjects/chest_vos.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/rare_value.h"
#include "model/core/reward_pool.h"
#include "model/pets/record_enums.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::ClientModel {

struct RewardAssessmentVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t HotpotMin = 0;
  std::int32_t HotpotMax = 0;
  std::int32_t CardMin = 0;
  std::int32_t CardMax = 0;
  std::int32_t GoldMin = 0;
  std::int32_t GoldMax = 0;
  std::int32_t RingMin = 0;
  std::int32_t RingMax = 0;
  std::int32_t VitalityMin = 0;
  std::int32_t VitalityMax = 0;
  std::int32_t ExperienceMin = 0;
  std::int32_t ExperienceMax = 0;
  std::int32_t DiamondMin = 0;
  std::int32_t DiamondMax = 0;
  std::int32_t RCardMin = 0;  // Rare
  std::int32_t RCardMax = 0;
  std::int32_t SRCardMin = 0;  // Epic
  std::int32_t SRCardMax = 0;
  std::int32_t SSRCardMin = 0;  // Legend
  std::int32_t SSRCardMax = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RewardAssessmentVo;
    return Vessa::FieldList{Field("HotpotMin", &T::HotpotMin),     Field("HotpotMax", &T::HotpotMax),
                            Field("CardMin", &T::CardMin),         Field("CardMax", &T::CardMax),
                            Field("GoldMin", &T::GoldMin),         Field("GoldMax", &T::GoldMax),
                            Field("RingMin", &T::RingMin),         Field("RingMax", &T::RingMax),
                            Field("VitalityMin", &T::VitalityMin), Field("VitalityMax", &T::VitalityMax),
                            Field("ExperienceMin", &T::ExperienceMin), Field("ExperienceMax", &T::ExperienceMax),
                            Field("DiamondMin", &T::DiamondMin),   Field("DiamondMax", &T::DiamondMax),
                            Field("RCardMin", &T::RCardMin),       Field("RCardMax", &T::RCardMax),
                            Field("SRCardMin", &T::SRCardMin),     Field("SRCardMax", &T::SRCardMax),
                            Field("SSRCardMin", &T::SSRCardMin),   Field("SSRCardMax", &T::SSRCardMax)};
  }

  // ---- creation (each gives a new assessment) ----
  static std::shared_ptr<RewardAssessmentVo> Create(const Model::RewardPoolEx* info);
  static std::shared_ptr<RewardAssessmentVo> Create(const Model::RewardPool* info);
  static std::shared_ptr<RewardAssessmentVo> CreateChest(Model::ChestTypes chestType, std::int32_t rankLevel,
                                                         std::int32_t charLevel, std::int32_t guildLevel);
  static std::shared_ptr<RewardAssessmentVo> CreateChest(const ChestDetailVo& value);
  // Type All is CreateHotpotAll; the others one hotpot's pools, then gold-scaled.
  static std::shared_ptr<RewardAssessmentVo> CreateHotpot(std::int32_t rare, std::int32_t rankLV,
                                                          Model::HotpotTypes type);
  static std::shared_ptr<RewardAssessmentVo> CreateHotpot(const HotpotDetailVo& value);
  // The Ring, Vitality, Experience and Diamond hotpots summed, then gold-scaled.
  static std::shared_ptr<RewardAssessmentVo> CreateHotpotAll(std::int32_t rare, std::int32_t rankLv);

  // ---- folding into this assessment ----
  // Minimum rule: a field at 0 counts as unset, so any value sets it, 0
  // included (5, 0, 3 gives 3; 5, 3, 0 gives 0). Maximum rule: the maximum.
  // A null pool changes nothing.
  void SetupRewardPoolExInfo(const Model::RewardPoolEx* info);
  void SetupRewardPoolInfo(const Model::RewardPool* info);
  // Picks the chest's pool by type; rankLevel is not used. None and
  // GuildAdventure change nothing.
  void SetupChestDetail(Model::ChestTypes chestType, std::int32_t rankLevel, std::int32_t charLevel,
                        std::int32_t guildLevel);
  // Adds the sum of the hotpot's four pools at index rankLV - 1; nothing
  // without a hotpot of that type and rarity.
  void SetupHotpotDetail(std::int32_t rare, std::int32_t rankLV, Model::HotpotTypes type);
  // 1, 2 and 3 stay; everything else is Normal.
  static Model::RareValue GetHotpotRare(std::int32_t index);
  // Field by field.
  void Add(const RewardAssessmentVo& other);
  // gold x rate formed in single precision from the integer converted to
  // float, truncated toward zero (saturated at the int32 range).
  static std::int32_t ScaledGold(std::int32_t gold, float rate);

private:
  // Gold only, by DudodGameConfig's HotpotGoldRate, in single precision,
  // truncated toward zero.
  void ScaleGold();
};

}  // namespace Vavovi::ClientModel
