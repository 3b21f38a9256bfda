#pragma once
// The parameters of one piece action, and the fixed targets a skill can
// hand it. Plain records: every factory builds a fresh request per action.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/board_records.h"
#include "game/board/dudod_tile.h"
#include "game/board/tile_actions.h"
#include "game/board/pop_modes.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game::PieceActions {

// Extra conditions on a target cell; a bit set. Values are part of the
// skills' data: never renumber.
enum class PieceFindAdditonalFlags : std::int32_t { None = 0, LayerUpEmpty = 1, NotEnergy = 2, Floating = 4, Small = 8 };

constexpr PieceFindAdditonalFlags operator|(PieceFindAdditonalFlags a, PieceFindAdditonalFlags b) {
  return static_cast<PieceFindAdditonalFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(PieceFindAdditonalFlags set, PieceFindAdditonalFlags flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

class PieceActionRequest {
public:
  OriginPositionTypes OriginPosition = OriginPositionTypes::None;
  // Read only where OriginPosition is FixedPosition.
  Engine::Vector3 FixedOriginLocalPosition;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  Model::PieceFindOptions FindOption = Model::PieceFindOptions::None;
  PieceFindAdditonalFlags AdditionalFlag = PieceFindAdditonalFlags::None;
  Int2 FixedPosition;
  Model::AreaModes AreaMode = Model::AreaModes::All;
  PopSiblingMode SiblingMode = PopSiblingMode::ByPiece;
  Model::SkillOpenAreaMode OpenAreaMode = Model::SkillOpenAreaMode::One;
  Infos::DishTypes DishType = Infos::DishTypes::None;
  Infos::PieceWrapType WrapType = Infos::PieceWrapType::None;
  Model::MakeIntent Intent = Model::MakeIntent::Any;
  bool DoCollect = true;
  bool SkipDefendArea = false;
  std::int32_t Count = 1;
  std::int32_t Power = 1;
  NullableKey TypeHint;
  float Duration = 1.0f;
  float Delay = 0;
  NullableKey Sound;
  float ScoreAdd = 0;
  NullableKey EffectActorKey;
};

// Fixed targets set by a skill after construction. An absent list is not
// an empty one: only a present list replaces the search.
class MultiplePieceActionRequest {
public:
  std::optional<std::vector<Int2>> Positions;
  std::optional<std::vector<Infos::DishTypes>> DishTypes;
};

}  // namespace Vavovi::Game::PieceActions
