/*
 * Links a goal component in the scene to the board. Set-up installs two hooks on the component, a
 * flight function and a tower anchor lookup, then passes it the board and the win condition. Both
 * components are held by handle and looked up again at each use, so a null result is a normal
 * outcome here.
 */
#include "game/view/board_view/board_goal_panels.h"

#include "game/board/board_views.h"
#include "game/board/dudod_tile.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/goals/level_goals.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

void StartCurvedGoalFlight(Engine::World&, const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal,
                           float endScale, float duration, std::function<void()> landed) {
  // A null piece, a missing view and a dead view all end as a null `obj`, so `landed` then runs
  // before this function returns.
  IPieceView* view = piece ? piece->PieceView.get() : nullptr;
  Engine::SceneObject* obj = view && view->IsAlive() ? view->ViewObject() : nullptr;
  if (!obj) {
    if (landed) landed();
    return;
  }
  // The flight holds the piece until it lands, as the goal's own did.
  GetOrAddFxUpdateComponent(*obj).AddUpdater(std::make_shared<GlobalCurvedGoalUpdater>(
      goal, endScale, duration, [piece, landed = std::move(landed)] {
        if (landed) landed();
      }));
}

BoardGoalPanel::BoardGoalPanel(LevelGoalComponent& goal, BoardComponent& boardView)
    : goal_(goal.GetRefAs<LevelGoalComponent>()), boardView_(boardView.GetRefAs<BoardComponent>()) {}

LevelGoalComponent* BoardGoalPanel::Goal() const {
  LevelGoalComponent* goal = goal_.Get();
  // A handle may still resolve while its component is being torn down, so that state also counts
  // as gone.
  return goal && !goal->IsDestroyed() && !goal->IsPendingDestroy() ? goal : nullptr;
}

Engine::SceneObject* BoardGoalPanel::PanelObject() const {
  LevelGoalComponent* goal = Goal();
  return goal ? &goal->GetSceneObject() : nullptr;
}

std::shared_ptr<ILevelGoal> BoardGoalPanel::SetupGoal(DudodBoard& board,
                                                      const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  LevelGoalComponent* goal = Goal();
  if (!goal) return nullptr;
  goal->Flight = StartCurvedGoalFlight;
  // Read when the goal is set up; a board view gone by then leaves the
  // anchor at the origin rather than reaching a freed view.
  Engine::Ref<BoardComponent> view = boardView_;
  // Captures a copy of the handle, not `this`, so the hook doesn't depend on the panel's lifetime.
  goal->TowerAnchor = [view]() -> Engine::Vector3 {
    BoardComponent* v = view.Get();
    return v ? v->GetOriginPosition(OriginPositionTypes::Tower, Model::PlayerSides::MySide, true)
             : Engine::Vector3{};
  };
  goal->SetupGoal(&board, condition);
  // The result shares ownership with the component's existing owner.
  return std::dynamic_pointer_cast<LevelGoalComponent>(goal->shared_from_this());
}

}  // namespace Vavovi::Game
