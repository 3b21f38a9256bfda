#pragma once
// Level unlock conditions: the abstract condition, its 21 kinds, and a
// condition with its reward. Wire and data files depend on the field order,
// the wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

// The counters of the player's statistics that conditions compare with.
struct LevelConditionStats {
  std::int32_t BattleTimes = 0;
  std::int32_t WinTimes = 0;
  std::int32_t WinStar3Times = 0;
  std::int32_t HotpotObtainTimes = 0;
  std::int32_t HotpotGrabTimes = 0;
  std::int32_t HotpotCookTimes = 0;
  std::int32_t BigHotpotObtainTimes = 0;
  std::int32_t BigHotpotGrabTimes = 0;
};

// What the conditions read of the player's data, at the moment they are
// asked. The player data cache answers it (model/cache); the save itself
// lives in a folder built on this one. Without a save every number is 0 and
// every list empty, except the rank level, which fails as the cache's does.
class ILevelConditionData {
public:
  virtual ~ILevelConditionData() = default;
  virtual std::int32_t CharacterLevel() const = 0;
  virtual std::int32_t BattleRank() const = 0;
  // The index of the rank band of BattleRank plus 1.
  virtual std::int32_t GetRankLevel() const = 0;
  virtual bool IsGameSystemOpened(GameSystemEnum system) const = 0;
  // The owned card of a pet key; null for an empty key or a card not owned.
  virtual std::shared_ptr<PlayerPetItem> GetPetItem(std::string_view key) const = 0;
  // Every owned card, in the save's order (null entries of a damaged save
  // included: they are no cards).
  virtual const std::vector<std::shared_ptr<PlayerPetItem>>& Pets() const = 0;
  // The key is in the player's selected attack deck; false for an empty key.
  virtual bool IsPetEquiped(std::string_view key) const = 0;
  virtual LevelConditionStats Stats() const = 0;
};

// The base of the level conditions. Not registered and never written by
// itself: a field typed LevelCondition holds one of the kinds below and is
// written with the kind's type name in front of its body.
struct LevelCondition : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  // Progress from 0 to 1: current clamped into 0..required, required
  // raised to 1, as a float quotient.
  static float GetRate(std::int32_t required, std::int32_t current);
  float GetRate(const ILevelConditionData& data) const;

  // The number the player must reach and the one reached; 0 both for the
  // base. The condition holds when the current number is at least the
  // required one.
  virtual std::int32_t GetNumRequired(const ILevelConditionData& data) const;
  virtual std::int32_t GetNumCurrent(const ILevelConditionData& data) const;
  bool TestCondition(const ILevelConditionData& data) const;

  // The texts of the kind: the client text record filed under the kind's
  // type. The description is its Description formatted with the required
  // value (and, for some kinds, the pet's name and level or the system's
  // text); the brief is its Brief. Both are empty without record or text.
  virtual std::string GetTextDescription(const std::string& valueRequired) const;
  std::string GetTextBrief() const;

protected:
  LevelCondition() = default;
};

struct LvCondition_Empty final : LevelCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_SystemOpen final : LevelCondition {
  VESSA_DECLARE_TYPE()
  GameSystemEnum System{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("System", &LvCondition_SystemOpen::System)};
  }
  std::string GetTextDescription(const std::string& valueRequired) const override;
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_CharacterLevel final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Level = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Level", &LvCondition_CharacterLevel::Level)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_RankValue final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Rank = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Rank", &LvCondition_RankValue::Rank)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_RankLevel final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Level = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Level", &LvCondition_RankLevel::Level)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesHotpotObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesHotpotObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesHotpotGrab final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesHotpotGrab::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesHotpotCook final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesHotpotCook::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesBigHotpotObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesBigHotpotObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesBigHotpotGrab final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesBigHotpotGrab::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesBattle final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesBattle::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesBattleWin final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesBattleWin::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_TimesBattleWinStar3 final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_TimesBattleWinStar3::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Pet", &LvCondition_PetObtain::Pet)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }
  std::string GetTextDescription(const std::string& valueRequired) const override;
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetLevelReach final : LevelCondition {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;
  std::int32_t Level = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Pet", &LvCondition_PetLevelReach::Pet),
                            Field("Level", &LvCondition_PetLevelReach::Level)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }
  std::string GetTextDescription(const std::string& valueRequired) const override;
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_PetsObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsRareObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_PetsRareObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsEpicObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_PetsEpicObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsLegendObtain final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_PetsLegendObtain::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsMaxLevel final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Times", &LvCondition_PetsMaxLevel::Times)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LvCondition_PetsEquip final : LevelCondition {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> Pets;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Pets", &LvCondition_PetsEquip::Pets)};
  }
  std::int32_t GetNumRequired(const ILevelConditionData& data) const override;
  std::int32_t GetNumCurrent(const ILevelConditionData& data) const override;
};

struct LevelConditionInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<LevelCondition> Condition;
  CurrencyTypes RewardType{};
  std::int32_t RewardValue = 0;
  ChestQuality ChestType{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Condition", &LevelConditionInfo::Condition),
                            Field("RewardType", &LevelConditionInfo::RewardType),
                            Field("RewardValue", &LevelConditionInfo::RewardValue),
                            Field("ChestType", &LevelConditionInfo::ChestType)};
  }
  // A real condition: not null and not an LvCondition_Empty.
  bool HasCondition() const;
};

}  // namespace Vavovi::Model
