/*
 * Gives the editable-map records their out-of-class type definitions and resolves a placed piece
 * to a piece key: the item looks up its kind by key, then the kind chooses the key for the item's
 * level.
 */
#include "model/pets/editable_maps.h"

#include <algorithm>

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(EditablePieceInfo, "Vavovi.Model.EditablePieceInfo", nullptr)
VESSA_DEFINE_TYPE(EditablePieceLevelUpInfo, "Vavovi.Model.EditablePieceLevelUpInfo", nullptr)
VESSA_DEFINE_TYPE(EditablePieceItem, "Vavovi.Model.EditablePieceItem", nullptr)
VESSA_DEFINE_TYPE(EditableMapInfo, "Vavovi.Model.EditableMapInfo", nullptr)


Vessa::NullableString EditablePieceInfo::GetPieceKey(std::int32_t level) const {
  // Has to leave before the clamp below, where size() - 1 would wrap around for an empty list.
  if (LevelUps.empty()) return PrimaryPieceKey;
  std::size_t i = 0;
  // The level is used as a zero-based index: with three entries, level 1 reads LevelUps[1], level
  // 9 reads LevelUps[2], and zero or a negative level reads LevelUps[0].
  if (level > 0) i = std::min(static_cast<std::size_t>(level), LevelUps.size() - 1);
  const std::shared_ptr<EditablePieceLevelUpInfo>& entry = LevelUps[i];
  if (!entry || Vessa::IsNullOrEmpty(entry->PieceKey)) return PrimaryPieceKey;
  return entry->PieceKey;
}

Vessa::NullableString EditablePieceItem::GetPieceKey() const {
  const std::shared_ptr<EditablePieceInfo> kind = GetPieceKeyObject();
  if (!kind) return std::nullopt;
  return kind->GetPieceKey(Level);
}

}  // namespace Vavovi::Model
