/*
 * Turns what a cast wants shown or heard into calls on the views and effects that the skill and
 * the board carry. The optional interfaces are looked up again for each call and no state is kept
 * here, so a missing one costs its looks. Both flights aim at the same corner of a Main cell, and
 * a projectile that cannot be flown still waits out its duration before landing.
 */
#include "game/skills/kinds/stick_kinds_view.h"

#include <utility>

#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"
#include "game/skills/skill_kind_view.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Game::StickKinds {

// Null when SkillView is empty or its object lacks this interface, so callers must test the
// result.
IStickKindView* ViewOf(const DudodSkill& skill) { return dynamic_cast<IStickKindView*>(skill.SkillView.get()); }

void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v) {
  // The two interfaces are tried in turn, so a view that has both marks the cell once.
  if (IStickKindView* view = ViewOf(skill))
    view->ShowSkillAiming(u, v, true);
  // The battle view carries the plain mark on the kinds' seam; these kinds
  // must mark on it too, or the player would see none of their aiming.
  else if (ISkillKindView* marks = KindViewOf(skill))
    marks->ShowSkillAiming(u, v, true);
}

void ClearAiming(const DudodSkill& skill) {
  if (skill.SkillView) skill.SkillView->ClearSkillAiming();
}

std::string EffectKey(const DudodSkill& skill) {
  if (!skill.Info) return {};
  // Only DefenderSide takes the defending key; any other side gets the attacking one.
  const auto& key = skill.Side == Model::PlayerSides::DefenderSide ? skill.Info->DefendEffectActor
                                                                    : skill.Info->AttackEffectActor;
  return key ? *key : std::string();
}

void PlayCombo(DudodBoard& board) {
  if (board.Effects) board.Effects->PlaySound_Compo();
}

void PlaySound(DudodBoard& board, std::string_view name) {
  if (board.Effects) board.Effects->PlaySound(name);
}

void Impact(const std::shared_ptr<IFlyingEffect>& effect) {
  if (!effect) return;
  effect->SendMessage("Impact");
  effect->DestroyAfter(kImpactLinger);
}

// Call this before the flight starts, since it kills the tweens on the piece's view. Floating
// stops even when no view is there.
void PrepareFlight(DudodBoard& board, const DudodSkill& skill, DudodPiece& piece) {
  IStickKindView* view = ViewOf(skill);
  if (view) view->DetachForFlight(piece);
  piece.StopFloating();
  if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderFlying(piece);
  if (piece.PieceView && piece.PieceView->IsAlive()) piece.PieceView->KillTweens();
}

namespace {

Engine::Vector3 CellCorner(const DudodBoard& board, std::int32_t u, std::int32_t v) {
  // A board without layers has no corner to measure, so the goal falls back to a default vector.
  if (!board.HasLayers()) return {};
  const BoardLayer& main = board.LayerMain();
  return {main.GetX(u), main.GetY(v), 0};
}

}  // namespace

void FlyPieceToCell(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v,
                    float duration, float curvePower, std::function<void()> arrived) {
  // The goal is worked out once and captured by value, so the flight never reads the board again
  // for it.
  const Engine::Vector3 goal = CellCorner(board, u, v);
  PieceActions::FlyPiece(piece, [goal] { return goal; }, duration, curvePower, std::move(arrived));
}

void FlyEffectToCell(DudodBoard& board, const DudodSkill& skill, const std::shared_ptr<IFlyingEffect>& effect,
                     std::int32_t u, std::int32_t v, float duration, float curvePower, std::function<void()> arrived) {
  IStickKindView* view = ViewOf(skill);
  if (view && effect) {
    view->CurveMoveEffectToGoal(effect, CellCorner(board, u, v), 1.0f, duration, curvePower, std::move(arrived));
    return;
  }
  // A null effect also ends up here, so the landing does not depend on having something to draw.
  PieceActions::WaitScaled(duration, std::move(arrived));
}

// Without the delay, `run` has finished before this returns, so a caller must expect its changes
// at once.
void RunAfter(bool delayed, float seconds, std::function<void()> run) {
  if (delayed)
    PieceActions::DelayUnscaled(seconds, std::move(run));
  else if (run)
    run();
}

std::weak_ptr<char> BoardAlive(const DudodBoard& board) { return board.TurnLifeToken(); }

}  // namespace Vavovi::Game::StickKinds
