/*
 * Chooses foods at random, lifts them off the board and lets them fly to the focus, where each is
 * destroyed on arrival. The callbacks hold shared pointers, so a piece lives on until its flight
 * is over. Finding no food is not an error: the cast then just runs out its delay.
 */
#include "game/skills/kinds/dskill_pickup_food.h"

#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_PickupFood::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  std::vector<PiecePtr> pieces;
  for (DudodPiece* p : board.FindMainPieces([](const DudodPiece& piece) { return piece.IsFood() && !piece.IsOperating; },
                                            Model::AreaModes::All))
    pieces.push_back(p->shared_from_this());
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  // Cutting after the shuffle makes the choice random: of 10 foods with a SkillValue of 3, the
  // first 3 of the shuffled list are taken.
  if (static_cast<std::int32_t>(pieces.size()) > SkillValue) pieces.resize(static_cast<std::size_t>(SkillValue));
  ISupportKindHost* host = SupportKindHostOf(board);
  for (const PiecePtr& piece : pieces) {
    piece->Pickup(board);
    // A board without a host loses only the change of render order; the flight goes ahead.
    if (host) host->SetRenderOrderFlying(*piece);
    SupportKinds::FlyToOrigin(board, piece, FocusPosition(), Side, 0.5f, 1.0f, CurvePower(),
                              SupportKinds::WhileBoardAlive(board, [piece](DudodBoard& b) {
                                // Gone already (the board was cleared): nothing more to end.
                                if (!piece->Popped) piece->Destroy(b);
                              }));
  }
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
