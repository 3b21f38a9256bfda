/*
 * Flies an object along a bent path to a point or a moving object, in local space for one class
 * and world space for the other. Start draws a random bend point around the object and resets the
 * clock; Update refreshes the goal, hands the frame to the shared Step and writes the result back.
 * On arrival the flight stops running first and then calls back. Update does nothing until Start
 * has been called.
 */
#include "game/view/effects/curved_goal_updater.h"

#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

// 2 pi as a float: the upper bound of the bend's angle.
constexpr float kFullTurn = 6.2831855f;
// The bend of a flight in world space.
constexpr float kGlobalCurvePower = 3;

// The share of the flight done. A flight without a positive duration (or
// whose time is not a number) is done: it must land and call back, never
// hang in the air for good.
float Progress(float time, float duration) {
  if (!(duration > 0)) return 1;
  const float t = time / duration;
  // A NaN fails the comparison and so gives 1; std::min(t, 1.0f) would pass it through.
  return t < 1 ? t : 1;
}

// One frame of a flight; `place` and `scale` are the object's, written back.
// Returns true on the frame it arrives.
bool Step(float& time, float duration, float cX, float cY, float& mX, float& mY, Engine::Vector3 goal,
          float goalScale, Engine::Vector3& place, Engine::Vector3& scale, float deltaTime) {
  // The clock moves first, so a flight with zero duration lands in its first update.
  time += deltaTime;
  const float t = Progress(time, duration);
  const float e = t * t;
  // The point m slides from the bend point c to the goal, slowly at first since e is t squared.
  // With t = 0.5, e = 0.25, c = 3 and a goal of 11, m is 5.
  mX = cX + e * (goal.x - cX);
  mY = cY + e * (goal.y - cY);
  if (t >= 1) {
    // Exactly on the goal: c + (g - c) may miss g by a rounding step.
    place = goal;
    scale = {goalScale, goalScale, goalScale};
    return true;
  }
  // Blends from the place of the last frame, not from the origin: at 1 with m = 5 and e = 0.25 the
  // object moves to 2. The path therefore depends on the frame steps. z has no bend and heads
  // straight for the goal.
  place = {place.x + e * (mX - place.x), place.y + e * (mY - place.y), place.z + e * (goal.z - place.z)};
  // The scale follows t rather than e, so it closes in on its goal sooner than the position does.
  scale = {scale.x + t * (goalScale - scale.x), scale.y + t * (goalScale - scale.y),
           scale.z + t * (goalScale - scale.z)};
  return false;
}

}  // namespace

CurvedGoalUpdater::CurvedGoalUpdater(Engine::Vector3 pos, float scale, float duration, float curvePower,
                                     Callback callBack)
    : _goalX(pos.x), _goalY(pos.y), _goalZ(pos.z), _goalScale(scale), _callBack(std::move(callBack)),
      _duration(duration), _curvePower(curvePower) {}

CurvedGoalUpdater::CurvedGoalUpdater(float x, float y, float z, float scale, float duration, float curvePower,
                                     Callback callBack)
    : CurvedGoalUpdater(Engine::Vector3{x, y, z}, scale, duration, curvePower, std::move(callBack)) {}

CurvedGoalUpdater::CurvedGoalUpdater(Engine::SceneObject& goalObject, Engine::Vector3 goalOffset, float scale,
                                     float duration, float curvePower, Callback callBack)
    : CurvedGoalUpdater(goalObject.GetTransform().LocalPosition() + goalOffset, scale, duration, curvePower,
                        std::move(callBack)) {
  // The delegated constructor has already stored the goal's present position, so a goal object
  // that dies before the first update still leaves a usable goal.
  _goalObject = goalObject.GetRef();
  _goalObjectOffset = goalOffset;
}

// The bend point lies on a circle of radius _curvePower around the start: at (1, 1) with power 2
// and angle 0 it is (3, 1). Starting again draws a new angle.
void CurvedGoalUpdater::Start(Engine::SceneObject& obj) {
  const float a = obj.GetWorld().Random().Range(0.0f, kFullTurn);
  const Engine::Vector3 p = obj.GetTransform().LocalPosition();
  _cX = p.x + _curvePower * std::cos(a);
  _cY = p.y + _curvePower * std::sin(a);
  _mX = p.x;
  _mY = p.y;
  OriginX = p.x;
  OriginY = p.y;
  OriginZ = p.z;
  _running = true;
  _time = 0;
}

void CurvedGoalUpdater::Update(Engine::SceneObject& obj) {
  if (!_running) return;
  // Null for a fixed goal as well as for one that is gone; either way the stored coordinates
  // stand.
  if (Engine::SceneObject* g = _goalObject.Get()) {
    const Engine::Vector3 p = g->GetTransform().LocalPosition();
    _goalX = p.x + _goalObjectOffset.x;
    _goalY = p.y + _goalObjectOffset.y;
    _goalZ = p.z + _goalObjectOffset.z;
  }
  Engine::Transform& tr = obj.GetTransform();
  Engine::Vector3 place = tr.LocalPosition(), scale = tr.LocalScale();
  const bool arrived = Step(_time, _duration, _cX, _cY, _mX, _mY, Goal(), _goalScale, place, scale,
                            obj.GetWorld().GetTime().DeltaTime());
  // Written before the callback, which thus finds the object exactly on its goal.
  tr.SetLocalPosition(place);
  tr.SetLocalScale(scale);
  if (!arrived) return;
  // Cleared before the callback, so that a callback that starts this flight again does not have
  // its restart undone.
  _running = false;
  if (_callBack) _callBack();
}

// Leaves the object where it is and does not call back. There is no resuming: Start begins a new
// flight from the current place.
void CurvedGoalUpdater::Stop(Engine::SceneObject&) { _running = false; }

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(Engine::Vector3 position, float scale, float duration,
                                                 Callback callBack)
    : _goalX(position.x), _goalY(position.y), _goalZ(position.z), _goalScale(scale), _callBack(std::move(callBack)),
      _duration(duration) {}

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(float x, float y, float z, float scale, float duration,
                                                 Callback callBack)
    : GlobalCurvedGoalUpdater(Engine::Vector3{x, y, z}, scale, duration, std::move(callBack)) {}

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(Engine::SceneObject& goalObject, float scale, float duration,
                                                 Callback callBack)
    : GlobalCurvedGoalUpdater(goalObject.GetTransform().Position(), scale, duration, std::move(callBack)) {
  _goalObject = goalObject.GetRef();
}

void GlobalCurvedGoalUpdater::Start(Engine::SceneObject& obj) {
  const float a = obj.GetWorld().Random().Range(0.0f, kFullTurn);
  const Engine::Vector3 p = obj.GetTransform().Position();
  _cX = p.x + kGlobalCurvePower * std::cos(a);
  _cY = p.y + kGlobalCurvePower * std::sin(a);
  _mX = p.x;
  _mY = p.y;
  OriginX = p.x;
  OriginY = p.y;
  OriginZ = p.z;
  _running = true;
  _time = 0;
}

void GlobalCurvedGoalUpdater::Update(Engine::SceneObject& obj) {
  if (!_running) return;
  if (Engine::SceneObject* g = _goalObject.Get()) {
    const Engine::Vector3 p = g->GetTransform().Position();
    _goalX = p.x;
    _goalY = p.y;
    _goalZ = p.z;
  }
  Engine::Transform& tr = obj.GetTransform();
  // The position is in world space but the scale is local, so _goalScale is relative to the
  // parent's scale.
  Engine::Vector3 place = tr.Position(), scale = tr.LocalScale();
  const bool arrived = Step(_time, _duration, _cX, _cY, _mX, _mY, Goal(), _goalScale, place, scale,
                            obj.GetWorld().GetTime().DeltaTime());
  tr.SetPosition(place);
  tr.SetLocalScale(scale);
  if (!arrived) return;
  // The same order as in the local flight: a restart from the callback must survive.
  _running = false;
  if (_callBack) _callBack();
}

void GlobalCurvedGoalUpdater::Stop(Engine::SceneObject&) { _running = false; }

}  // namespace Vavovi::Game
