#pragma once
// The recorded board of the guild adventure, kept by the game server and
// never changed by the client. The pieces are carried, copied and compared
// unchanged; the client never places them. Saves and packets depend on the
// field order and the wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vavovi::GuildModel {

// One piece of the recorded board, on the cell (U column from the left,
// V row from the top).
struct MapRecordPieceItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t U = 0;
  std::int32_t V = 0;
  Vessa::NullableString PieceKey;
  std::int32_t Hp = 0;
  std::int32_t Attack = 0;
  // The wrap's value name as the rule tables write it; carried as text.
  Vessa::NullableString WrapType;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MapRecordPieceItem;
    return Vessa::FieldList{Field("U", &T::U),   Field("V", &T::V),           Field("PieceKey", &T::PieceKey),
                            Field("Hp", &T::Hp), Field("Attack", &T::Attack), Field("WrapType", &T::WrapType)};
  }
};

struct MapRecordInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<MapRecordPieceItem>> Pieces;
  std::int32_t Seed = 0;  // of the board's generator in a member's battle
  std::int32_t TowerTotal = 0;
  std::int32_t TowerRest = 0;  // the defence tower count of a member's battle
  bool Win = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MapRecordInfo;
    return Vessa::FieldList{Field("Pieces", &T::Pieces), Field("Seed", &T::Seed), Field("TowerTotal", &T::TowerTotal),
                            Field("TowerRest", &T::TowerRest), Field("Win", &T::Win)};
  }

  // The share of the towers destroyed, in float: 1 when won, 0 without
  // towers, else (TowerTotal - TowerRest) / TowerTotal, not clamped (more
  // towers left than in total gives a negative share).
  float GetRate() const;
};

}  // namespace Vavovi::GuildModel
