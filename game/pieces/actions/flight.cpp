#include "game/pieces/actions/flight.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "game/board/board_views.h"
#include "game/board/dudod_tile.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::PieceActions {

namespace {

// Moves one piece view along a bent path. The bend only shapes the look:
// the landing frame depends on the summed time alone.
class CurvedGoalUpdater final : public Engine::ComponentBase<CurvedGoalUpdater> {
public:
  CurvedGoalUpdater(std::shared_ptr<DudodPiece> piece, std::function<Engine::Vector3()> goal, float duration, float curvePower,
                    std::function<void()> landed)
      : piece_(std::move(piece)), goal_(std::move(goal)), duration_(duration), curvePower_(curvePower),
        landed_(std::move(landed)) {
    if (IPieceView* view = View()) start_ = view->GetLocalPosition();
  }
  std::string_view TypeName() const override { return "CurvedGoalUpdater"; }

  void OnUpdate() override {
    if (!landed_) return;
    elapsed_ += GetWorld().GetTime().DeltaTime();
    const bool arrived = elapsed_ >= duration_;
    const Engine::Vector3 goal = goal_ ? goal_() : start_;
    if (IPieceView* view = View()) view->SetLocalPosition(arrived ? goal : Along(goal));
    if (!arrived) return;
    GetWorld().Destroy(this);
    // Moved out first: the landing may be the last owner of what it names.
    auto land = std::move(landed_);
    landed_ = nullptr;
    land();
  }

private:
  IPieceView* View() const {
    return piece_ && piece_->PieceView && piece_->PieceView->IsAlive() ? piece_->PieceView.get() : nullptr;
  }
  Engine::Vector3 Along(Engine::Vector3 goal) const {
    const float t = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
    const float eased = 1.0f - std::pow(1.0f - t, curvePower_ > 0 ? curvePower_ : 1.0f);
    const float dx = goal.x - start_.x, dy = goal.y - start_.y;
    // Sideways, a little, most in the middle of the way.
    const float bend = 0.2f * std::sin(3.14159265f * eased);
    return {start_.x + dx * eased - dy * bend, start_.y + dy * eased + dx * bend,
            start_.z + (goal.z - start_.z) * eased};
  }

  std::shared_ptr<DudodPiece> piece_;
  std::function<Engine::Vector3()> goal_;
  float duration_;
  float curvePower_;
  std::function<void()> landed_;
  Engine::Vector3 start_;
  float elapsed_ = 0;
};

// The object the flights' updaters are attached to. Each flight still has
// an updater of its own, registered with the world when the flight starts,
// so the flights update (and land) in the order they were sent, among all
// of the world's components, exactly as when each had an object of its own;
// only the making and tearing down of a scene object per flight is saved,
// which was most of a flight's cost. The holder is a root of the active
// scene, so a scene load ends its flights as it ended theirs; one that is
// gone, going or of another world is replaced by a new one. Held by handle,
// never by address.
Engine::SceneObject& FlightHolder(Engine::World& world) {
  thread_local Engine::Ref<Engine::SceneObject> holder;
  Engine::SceneObject* o = holder.Get();
  if (!o || &o->GetWorld() != &world || o->IsPendingDestroy()) {
    o = world.CreateObject("PieceFlights");
    holder = o->GetRef();
  }
  return *o;
}

}  // namespace

void FlyPiece(const std::shared_ptr<DudodPiece>& piece, std::function<Engine::Vector3()> goal, float duration, float curvePower,
              std::function<void()> landed) {
  Engine::World* world = Engine::World::Current();
  if (!world) {
    if (piece && piece->PieceView && piece->PieceView->IsAlive() && goal) piece->PieceView->SetLocalPosition(goal());
    if (landed) landed();
    return;
  }
  FlightHolder(*world).AddComponent<CurvedGoalUpdater>(piece, std::move(goal), duration, curvePower, std::move(landed));
}

void WaitScaled(float seconds, std::function<void()> done) {
  Engine::World* world = Engine::World::Current();
  if (seconds <= 0 || !world) {
    if (done) done();
    return;
  }
  Engine::Tweens::Float(*world, 0, 1, seconds, nullptr)->OnComplete(std::move(done));
}

void DelayUnscaled(float seconds, std::function<void()> done) {
  Engine::World* world = Engine::World::Current();
  if (!world) {
    if (done) done();
    return;
  }
  Engine::Tweens::DelayedCall(*world, seconds, std::move(done), true);
}

}  // namespace Vavovi::Game::PieceActions
