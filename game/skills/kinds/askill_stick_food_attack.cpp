/*
 * Pairs board cells with pieces taken from the front of the stick. OnDoSkill searches and marks
 * the cells, detaches a piece for each while the stick has any, and starts the attacks at once or
 * spaced in time. PieceAttack flies the piece, or a projectile alone when there is none, and Land
 * pops the cell. _count rises with each attack started and falls with each landing; the landing
 * that brings it to zero clears the marks and finishes the skill.
 */
#include "game/skills/kinds/askill_stick_food_attack.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/stick_kinds_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

std::vector<Int2> ASkill_StickFoodAttack::FindPositions(DudodBoard& board, std::int32_t count) {
  if (count > StickKinds::kMaxFlights) {
    Vessa::Logs::LogError("ASkill_StickFoodAttack: SkillValue " + std::to_string(count) + " searches only " +
                          std::to_string(StickKinds::kMaxFlights) + " stick slots");
    // Capped before the search, so the number of cells, and with it the flights of the cast,
    // follows the limit and not the raw SkillValue.
    count = StickKinds::kMaxFlights;
  }
  std::weak_ptr<DudodStick> weakStick = board.StickMain();
  // Lets the search ask for a food type by slot without holding the stick itself. The weak pointer
  // is locked on each call, and a stick that is gone answers like a slot with no type.
  const StickTypeIdAt typeAt = [weakStick](std::int32_t slot) -> NullableKey {
    auto stick = weakStick.lock();
    return stick ? stick->GetPieceTypeIdAt(slot) : std::nullopt;
  };
  return PieceFinderExtensions::FindStickFoodAttackPositions(board, Random, _attackTarget, count, typeAt);
}

SkillStatusCode ASkill_StickFoodAttack::OnCheckSkill(DudodBoard& board) {
  if (ValueNotValid()) return SkillStatusCode::ValueNotValid;
  return FindPositions(board, SkillValue).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void ASkill_StickFoodAttack::OnShowSkillAiming(DudodBoard& board) {
  if (ValueNotValid()) return;
  for (const Int2 cell : FindPositions(board, SkillValue)) StickKinds::MarkCell(*this, cell.x, cell.y);
}

SkillStatusCode ASkill_StickFoodAttack::OnDoSkill(DudodBoard& board) {
  if (ValueNotValid()) return SkillStatusCode::ValueNotValid;
  const std::vector<Int2> positions = FindPositions(board, SkillValue);
  for (const Int2 cell : positions) StickKinds::MarkCell(*this, cell.x, cell.y);
  if (positions.empty()) return SkillStatusCode::PlaceNotFound;
  const auto stick = board.StickMain();
  const float step = DelayTimeSpan();
  float delay = 0;
  // Positions pair with the stick's entries in the order they come off,
  // not by the slot each position was found for.
  for (const Int2 cell : positions) {
    PiecePtr piece;
    if (stick) {
      // Slot 0 is read on every turn because the piece found there is removed at once. When the
      // stick has nothing left, piece stays null and the cell is still attacked, by the projectile
      // alone.
      if (auto ref = stick->GetPieceRefAt(0)) {
        piece = ref->Piece;
        stick->InternalRemoveAt(0);
        // The piece has left the stick, so it is put under the main layer before it flies.
        if (piece && board.HasLayers()) board.LayerMain().SetParent(*piece);
      }
    }
    // Counted here and not when the flight starts, so delayed attacks are included while they
    // wait. With three cells the count is 3 after the loop, and an early landing lowers it to 2
    // instead of ending the cast.
    ++_count;
    // A step of 0.1 starts three attacks after 0, 0.1 and 0.2; a step of zero or less starts them
    // all in this call.
    if (step > 0) {
      PieceAttackDelayed(board, piece, cell.x, cell.y, delay);
      delay += step;
    } else {
      PieceAttack(board, piece, cell.x, cell.y);
    }
  }
  // The pieces left on the stick are laid out once, after all removals.
  if (stick) stick->StickView().UpdatePiecesPosition(false);
  return SkillStatusCode::Success;
}

void ASkill_StickFoodAttack::PieceAttackDelayed(DudodBoard& board, const PiecePtr& piece, std::int32_t u,
                                                std::int32_t v, float delay) {
  StickKinds::RunAfter(true, delay,
                       StickKinds::Guard<ASkill_StickFoodAttack>(
                           *this, board, [piece, u, v](ASkill_StickFoodAttack& self, DudodBoard& b) {
                             self.PieceAttack(b, piece, u, v);
                           }));
}

void ASkill_StickFoodAttack::PieceAttack(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v) {
  if (piece) StickKinds::PrepareFlight(board, *this, *piece);
  auto* actionView = PieceActions::PieceActionViewOf(board);
  std::shared_ptr<IFlyingEffect> effect = actionView ? actionView->StartAsProjectile(StickKinds::EffectKey(*this)) : nullptr;
  // Both kinds of flight end in this one callback. It holds the piece and the effect by shared
  // pointer, which keeps them alive until the landing, and Land accepts either of them as null.
  auto landed = StickKinds::Guard<ASkill_StickFoodAttack>(
      *this, board,
      [piece, effect, u, v](ASkill_StickFoodAttack& self, DudodBoard& b) { self.Land(b, piece, effect, u, v); });
  if (piece) {
    // The piece is what flies; the projectile rides on it.
    if (effect && actionView) actionView->AttachEffect(*effect, *piece);
    StickKinds::FlyPieceToCell(board, piece, u, v, Duration(), CurvePower(), std::move(landed));
    return;
  }
  if (effect) {
    if (IStickKindView* view = StickKinds::ViewOf(*this)) {
      const Engine::Vector3 stickAnchor =
          view->GetOriginPosition(OriginPositionTypes::Stick, Model::PlayerSides::MySide, true);
      view->PlaceEffect(*effect, &stickAnchor);
    }
  }
  // Reached with a null effect too when no projectile could be started: the callback leads to
  // Land, and without that landing _count would not come back to zero.
  StickKinds::FlyEffectToCell(board, *this, effect, u, v, Duration(), CurvePower(), std::move(landed));
}

void ASkill_StickFoodAttack::Land(DudodBoard& board, const PiecePtr& piece,
                                  const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u, std::int32_t v) {
  if (effect) {
    if (IStickKindView* view = StickKinds::ViewOf(*this)) view->PlaceEffect(*effect, nullptr);
    StickKinds::Impact(effect);
  }
  // The thrown piece is used up by the hit, unless something popped it during the flight.
  if (piece && !piece->Popped) piece->Destroy(board);
  // A cell holds a few stacks and points: a larger power is bad data, and
  // would pop an emptied cell that many times in one frame.
  std::int32_t power = SkillPower;
  if (power > StickKinds::kMaxFlights) {
    Vessa::Logs::LogError("ASkill_StickFoodAttack: SkillPower " + std::to_string(power) + " pops only " +
                          std::to_string(StickKinds::kMaxFlights) + " times");
    power = StickKinds::kMaxFlights;
  }
  // Each piece popped here is reported to the skill's OnPopped with its cell.
  board.PopPositionMultiple(u, v, power, true, Intent, true, [this, &board](DudodPiece& popped, Int2 cell) {
    OnPopped(board, popped, cell);
  });
  StickKinds::PlayCombo(board);
  if (--_count < 1) {
    StickKinds::ClearAiming(*this);
    FinishSkill();
  }
}

}  // namespace Vavovi::Game
