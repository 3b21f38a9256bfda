#pragma once
// Curved flights: an object flies on a bent path to a goal (a point, or an
// object that may move), scaling to a goal scale on the way, and calls back
// once on arrival. The bend's direction is drawn from the world's effect
// random, so it never reaches the game's outcome: when and where a flight
// lands depends only on its goal, its duration and the frame clock.
#include <functional>

#include "game/board/flight_landing.h"
#include "game/view/effects/fx_updater.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class CurvedGoalUpdater : public IFxUpdater {
public:
  using Callback = FlightLanding;

  // A fixed goal in the object's parent space.
  CurvedGoalUpdater(Engine::Vector3 pos, float scale, float duration, float curvePower, Callback callBack);
  CurvedGoalUpdater(float x, float y, float z, float scale, float duration, float curvePower, Callback callBack);
  // A goal that follows `goalObject`'s local position plus `goalOffset`;
  // once that object is gone the flight keeps the last goal it had.
  CurvedGoalUpdater(Engine::SceneObject& goalObject, Engine::Vector3 goalOffset, float scale, float duration,
                    float curvePower, Callback callBack);

  void Start(Engine::SceneObject& obj) override;
  void Update(Engine::SceneObject& obj) override;
  void Stop(Engine::SceneObject& obj) override;

  bool IsRunning() const { return _running; }
  Engine::Vector3 Goal() const { return {_goalX, _goalY, _goalZ}; }
  float ElapsedTime() const { return _time; }

  float OriginX = 0, OriginY = 0, OriginZ = 0;

private:
  float _goalX = 0, _goalY = 0, _goalZ = 0;
  Engine::Ref<Engine::SceneObject> _goalObject;
  Engine::Vector3 _goalObjectOffset;
  float _goalScale = 1;
  Callback _callBack;
  float _cX = 0, _cY = 0;
  float _mX = 0, _mY = 0;
  bool _running = false;
  // Summed in float, frame by frame: the frame on which a flight lands is
  // part of the battle's timing (a landing pops what it reaches).
  float _time = 0;
  float _duration = 0;
  float _curvePower = 0;
};

// The same flight in world positions, bent through a point 3 units from the
// start; the goal object is followed by its world position, without offset.
class GlobalCurvedGoalUpdater : public IFxUpdater {
public:
  using Callback = FlightLanding;

  GlobalCurvedGoalUpdater(Engine::Vector3 position, float scale, float duration, Callback callBack);
  GlobalCurvedGoalUpdater(float x, float y, float z, float scale, float duration, Callback callBack);
  GlobalCurvedGoalUpdater(Engine::SceneObject& goalObject, float scale, float duration, Callback callBack);

  void Start(Engine::SceneObject& obj) override;
  void Update(Engine::SceneObject& obj) override;
  void Stop(Engine::SceneObject& obj) override;

  bool IsRunning() const { return _running; }
  Engine::Vector3 Goal() const { return {_goalX, _goalY, _goalZ}; }

  float OriginX = 0, OriginY = 0, OriginZ = 0;

private:
  float _goalX = 0, _goalY = 0, _goalZ = 0;
  Engine::Ref<Engine::SceneObject> _goalObject;
  float _goalScale = 1;
  Callback _callBack;
  float _cX = 0, _cY = 0;
  float _mX = 0, _mY = 0;
  bool _running = false;
  float _time = 0;
  float _duration = 0;
};

}  // namespace Vavovi::Game
