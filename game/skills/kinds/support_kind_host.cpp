/*
 * Gives support skills their board queries, stick inserts, flights and the gathering of pieces
 * into energy. Flights go to the host interface of the board's view; without one, their landing
 * callback is queued, so the cast goes on without a picture. Gathering runs in two steps: pieces
 * are picked up now, then a popper timer removes them, fills the energy and calls the
 * continuation.
 */
#include "game/skills/kinds/support_kind_host.h"

#include "framework/foundation/action_queue.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_stick.h"
#include "game/skills/buff_list.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "game/pieces/actions/action_factories.h"

namespace Vavovi::Game {

// The host is found on the board's own view, not on a skill's; null when that view does not
// implement it.
ISupportKindHost* SupportKindHostOf(const DudodBoard& board) {
  return dynamic_cast<ISupportKindHost*>(board.BoardView().get());
}

namespace SupportKinds {

std::vector<PiecePtr> PlainFoods(const DudodBoard& board) {
  std::vector<PiecePtr> out;
  // Energy pieces are left out even when they count as food. The raw pointers found become shared
  // ones, so the list keeps its pieces alive if the board drops them later.
  for (DudodPiece* piece : board.FindMainPieces(
           [](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }, Model::AreaModes::All))
    out.push_back(piece->shared_from_this());
  return out;
}

std::shared_ptr<DudodBuffList> BuffListOf(const DudodBoard& board, Model::PlayerSides side) {
  return std::dynamic_pointer_cast<DudodBuffList>(board.GetBuffList(side));
}

// Only an ArgumentException becomes false; any other exception goes on to the caller. The piece
// must not be null, as the log line reads its type.
bool InsertOnStick(DudodStick& stick, const PiecePtr& piece, const char* who) {
  try {
    stick.InternalInsert(piece, false);
    return true;
  } catch (const Vessa::ArgumentException&) {
    Vessa::Logs::LogError(std::string(who) + ": the stick refused " + piece->TypeId() + ", which is no food");
    return false;
  }
}

// The raw board pointer is used only after the token is found alive, which is tested on each run,
// not when the callable is made.
std::function<void()> WhileBoardAlive(DudodBoard& board, std::function<void(DudodBoard&)> action) {
  std::weak_ptr<char> alive = board.TurnLifeToken();
  DudodBoard* target = &board;
  return [alive, target, action = std::move(action)]() {
    if (alive.lock() && action) action(*target);
  };
}

namespace {
// Without a view nothing flies: the landing waits for the next drain, as a
// flight would wait for a later frame.
void LandLater(std::function<void()> arrived) {
  // An empty callback is not queued, so callers may pass none.
  if (arrived) Vessa::QueuedAction::Do(std::move(arrived));
}
}  // namespace

void FlyToOrigin(DudodBoard& board, const PiecePtr& piece, OriginPositionTypes type, Model::PlayerSides side,
                 float scale, float duration, float curvePower, std::function<void()> arrived) {
  if (ISupportKindHost* host = SupportKindHostOf(board))
    host->CurveMoveToOriginPosition(piece, type, side, scale, duration, curvePower, std::move(arrived));
  else
    LandLater(std::move(arrived));
}

void FlyNewPieceToUV(DudodBoard& board, const PiecePtr& piece, OriginPositionTypes from, Model::PlayerSides side,
                     std::int32_t u, std::int32_t v, float scale, float duration, float curvePower,
                     std::function<void()> arrived) {
  if (ISupportKindHost* host = SupportKindHostOf(board))
    host->FlyNewPieceToUV(piece, from, side, u, v, scale, duration, curvePower, std::move(arrived));
  else
    LandLater(std::move(arrived));
}

void FlyEffectToPiece(DudodBoard& board, const DudodSkill& skill, const PiecePtr& piece, float scale, float duration,
                      float curvePower, std::function<void()> arrived) {
  if (ISupportKindHost* host = SupportKindHostOf(board))
    host->CurveMoveEffectToPiece(skill, piece, scale, duration, curvePower, std::move(arrived));
  else
    LandLater(std::move(arrived));
}

// An empty list still starts the timer, so the energy is filled and `then` is called with nothing
// to pop.
void GatherToEnergy(DudodBoard& board, Model::PlayerSides side, OriginPositionTypes timerOrigin,
                    std::vector<PiecePtr> pieces, std::int32_t balls, std::function<void(DudodBoard&)> then) {
  ISupportKindHost* host = SupportKindHostOf(board);
  Engine::Vector3 centre;
  if (host) centre = host->GetOriginPosition(OriginPositionTypes::BoardCenter, side, true);
  // The goal is the anchor shifted by half a unit on two axes: a centre of (3, 4, 0) sends the
  // pieces to (2.5, 4.5, 0).
  centre = centre + Engine::Vector3(-0.5f, 0.5f, 0);
  for (const PiecePtr& piece : pieces) {
    // Pickup is done with or without a host, since it changes the board and not just the looks.
    piece->Pickup(board);
    if (host) {
      host->SetRenderOrderHighLight(*piece);
      host->MoveWorld(*piece, centre, 0.5f, Engine::Ease::InOutQuad);
    }
  }
  // The timer lives in the board's popper queue, so the board is there when it fires.
  DudodBoard* target = &board;
  // The timer's 0.5 matches the length of the move above, so pieces pop as they reach the centre;
  // change both together. The captured list keeps them alive until then.
  PopperExtension::CreatePopperTimer(
      board, timerOrigin, side, 0.5f,
      [target, side, pieces = std::move(pieces), balls, then = std::move(then)]() {
        for (const PiecePtr& piece : pieces) {
          // Destroyed meanwhile (the board was cleared): its view is gone.
          if (piece->Popped) continue;
          if (target->AreaEffects)
            target->AreaEffects->ScaleInPop(*piece, true, 0);
          else
            piece->Destroy(*target);
        }
        // The fill uses `balls` as passed, whatever the loop skipped: with 5 pieces, 2 of them
        // already popped, and `balls` 5, it still asks for 5. `then` comes last, after the pops
        // and the fill have been started.
        if (target->Sides) target->Sides->AniFillEnergyBall(side, OriginPositionTypes::BoardCenter, balls, 0.6f);
        if (then) then(*target);
      });
}

}  // namespace SupportKinds

}  // namespace Vavovi::Game
