#pragma once
// A goal panel of the scene (one of the goal components) as the board view
// drives it: its object, and the set-up that hands the board its goal. The
// panel flies taken pieces with the effects' curved world flight and ends
// tower and boss flights at the board view's tower anchor. It names the
// goal and the board view by handle: once either has gone it answers
// nothing.
#include <functional>
#include <memory>

#include "game/view/board_view/board_view_parts.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class World;
}

namespace Vavovi::Game {

class BoardComponent;
class DudodPiece;
class LevelGoalComponent;

class BoardGoalPanel final : public IBoardGoalPanel {
public:
  BoardGoalPanel(LevelGoalComponent& goal, BoardComponent& boardView);

  Engine::SceneObject* PanelObject() const override;
  std::shared_ptr<ILevelGoal> SetupGoal(DudodBoard& board,
                                        const std::shared_ptr<Infos::LevelWinCondition>& condition) override;

private:
  LevelGoalComponent* Goal() const;
  Engine::Ref<LevelGoalComponent> goal_;
  Engine::Ref<BoardComponent> boardView_;
};

// The curved world flight of a collected piece: its view flies on its own
// updater list to `goal` (world), scaling to `endScale`, and `landed` runs
// on arrival; a piece without a view lands at once.
void StartCurvedGoalFlight(Engine::World& world, const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal,
                           float endScale, float duration, std::function<void()> landed);

}  // namespace Vavovi::Game
