#pragma once
// Editable maps: placed pieces and the piece kinds they name. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct EditablePieceInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PrimaryPieceKey;
  std::vector<std::shared_ptr<EditablePieceLevelUpInfo>> LevelUps;
  bool IsTower = false;
  bool IsFunctionalTower = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PrimaryPieceKey", &EditablePieceInfo::PrimaryPieceKey),
                            Field("LevelUps", &EditablePieceInfo::LevelUps),
                            Field("IsTower", &EditablePieceInfo::IsTower),
                            Field("IsFunctionalTower", &EditablePieceInfo::IsFunctionalTower)};
  }
  // The piece key at `level`: the LevelUps entry at the level clamped into
  // the list; PrimaryPieceKey when the list is empty or the entry names none.
  Vessa::NullableString GetPieceKey(std::int32_t level) const;
};

struct EditablePieceLevelUpInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PieceKey;
  std::int32_t HP = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PieceKey", &EditablePieceLevelUpInfo::PieceKey),
                            Field("HP", &EditablePieceLevelUpInfo::HP)};
  }
};

struct EditablePieceItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PieceKey;
  std::uint8_t U = 0;
  std::uint8_t V = 0;
  std::int32_t Level = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PieceKey", &EditablePieceItem::PieceKey),
                            Field("U", &EditablePieceItem::U),
                            Field("V", &EditablePieceItem::V),
                            Field("Level", &EditablePieceItem::Level)};
  }

  template <class Target = ::Vavovi::Model::EditablePieceInfo>
  std::shared_ptr<Target> GetPieceKeyObject() const {
    return ModelData::GetObject<Target>(PieceKey);
  }
  // The piece key of this piece's kind at its Level; null without a kind.
  Vessa::NullableString GetPieceKey() const;
};

struct EditableMapInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString MapKey;
  std::vector<std::shared_ptr<EditablePieceItem>> Pieces;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MapKey", &EditableMapInfo::MapKey), Field("Pieces", &EditableMapInfo::Pieces)};
  }
};

}  // namespace Vavovi::Model
