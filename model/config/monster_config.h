#pragma once
// The monsters that level scripts put on the board, in three grades. Data
// files depend on the field order and the wire names: never reorder or
// rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/numeric.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/linked_config_records.h"

namespace Vavovi::Model {

struct MonsterConfigItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PieceKey;  // key of a piece kind of the rule tables
  std::int32_t Count = 0;
  std::int32_t HpBase = 0;
  float HpIncr = 0;
  Vessa::NullableString HpIncrLvUp;  // key of a ValueLevelUpInfo
  std::int32_t AttackBase = 0;
  float AttackIncr = 0;
  Vessa::NullableString AttackIncrLvUp;  // key of a ValueLevelUpInfo

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MonsterConfigItem;
    return Vessa::FieldList{Field("PieceKey", &T::PieceKey),     Field("Count", &T::Count),
                            Field("HpBase", &T::HpBase),         Field("HpIncr", &T::HpIncr),
                            Field("HpIncrLvUp", &T::HpIncrLvUp), Field("AttackBase", &T::AttackBase),
                            Field("AttackIncr", &T::AttackIncr), Field("AttackIncrLvUp", &T::AttackIncrLvUp)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetHpIncrLvUpObject() const { return ModelData::GetObject<Target>(HpIncrLvUp); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetAttackIncrLvUpObject() const { return ModelData::GetObject<Target>(AttackIncrLvUp); }

  // HpBase plus HpIncr × the hit-point curve at lvUp, the product rounded
  // to the nearest integer, halves to even; HpBase without the curve.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetHp(std::int32_t lvUp) const {
    return WithCurve(HpBase, HpIncr, GetHpIncrLvUpObject<Curve>(), lvUp);
  }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetAttack(std::int32_t lvUp) const {
    return WithCurve(AttackBase, AttackIncr, GetAttackIncrLvUpObject<Curve>(), lvUp);
  }

private:
  // Data can make the product not finite or too large: it saturates rather
  // than overflowing, and the sum wraps, as 32-bit integers do.
  template <class Curve>
  static std::int32_t WithCurve(std::int32_t base, float incr, const std::shared_ptr<Curve>& curve, std::int32_t lvUp) {
    if (!curve) return base;
    const float product = incr * curve->GetValue(lvUp);
    const std::int32_t rounded = Vessa::TruncateToInt32(Vessa::RoundHalfToEven(product));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(rounded));
  }
};

struct MonsterConfigInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<MonsterConfigItem>> MonsterGrade;  // grade 1
  std::vector<std::shared_ptr<MonsterConfigItem>> EliteGrade;    // grade 2
  std::vector<std::shared_ptr<MonsterConfigItem>> BossGrade;     // grade 3

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MonsterConfigInfo;
    return Vessa::FieldList{Field("MonsterGrade", &T::MonsterGrade), Field("EliteGrade", &T::EliteGrade),
                            Field("BossGrade", &T::BossGrade)};
  }

  // The entry at index (from 0) of grade 1, 2 or 3; null for another grade,
  // an index outside the list, or a null entry.
  std::shared_ptr<MonsterConfigItem> GetConfigItem(std::int32_t grade, std::int32_t index) const;
};

}  // namespace Vavovi::Model
