#pragma once
// The cell filter that gives the target options and flags of a request
// their meaning. It changes nothing and draws nothing. Beside it, what the
// placers share (one definition, so their files can be batched together).
#include <memory>
#include <string_view>

#include "game/board/dudod_board.h"
#include "game/pieces/actions/action_request.h"

namespace Vavovi::Infos {
struct GameConfigInfo;
struct PieceInfo;
}  // namespace Vavovi::Infos

namespace Vavovi::Game::PieceActions {

struct PieceActionHelper {
  // False for a cell whose Main piece is being operated on, whatever the
  // option; Defender, FixedPosition and unknown options never pass (a fixed
  // position is resolved before the filter is used).
  static bool PieceFindFilter(const DudodBoard& board, Int2 pos, Model::PieceFindOptions placeOption,
                              PieceFindAdditonalFlags placeFlag);
};

// Named with their namespace where used: files with helpers of their own
// under these names are batched beside the placers.
namespace Placing {

constexpr float kCurvePower = 3.0f;

// The loaded configuration, or one of defaults when none is.
const Infos::GameConfigInfo& Config();
// The piece's view while it is alive, else null.
IPieceView* LiveView(const PiecePtr& piece);
void PlaySound(DudodBoard& board, std::string_view sound);
// The bounce of a piece that has just been placed.
void Pulse(const PiecePtr& piece);
// A piece of a row looked up once for many pieces. The board makes nothing
// for a missing (unknown key) or Void row; that fails the start with the
// argument error "key".
PiecePtr MakeRow(DudodBoard& board, const std::shared_ptr<const Infos::PieceInfo>& row);

}  // namespace Placing

}  // namespace Vavovi::Game::PieceActions
