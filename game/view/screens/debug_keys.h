#pragma once
// GameDebugComponent: a development tool for testing levels on a desktop.
// Released keys put pieces, dishes and rainbows on the board, charge the
// pets, wear down the buffs, change the battle speed or win at once. Only
// the level tester adds it; no shipped scene carries it. Every key that
// changes the game marks it as a debug game, so the server can tell.
//
// Threads: main thread only.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/input.h"

namespace Vavovi::Game {

class BoardComponent;

enum class DebugAction : std::int32_t {
  Piece0, Piece1, Piece2, Piece3, Piece4, Piece5, SlowMotion, Area, Stone, Garbage, Donut, HotStone, Ice, TianGou,
  DishLine, DishCross, Rainbow, GarbageDish, Boar, Lock, Small, EnergyBalls, Win, WearBuffs, FillEnergy,
};

struct DebugKey {
  Engine::KeyCode Key;
  DebugAction Action;
};

// The keys in the order they are checked in one frame.
std::span<const DebugKey> DebugKeys();
// The actions of the keys released this frame, in the keys' order.
std::vector<DebugAction> ReleasedDebugActions(const Engine::Input& input);
// Slow motion on and off: 0.2 from 1, else 1.
float NextDebugTimeScale(float current);

class GameDebugComponent final : public Engine::ComponentBase<GameDebugComponent> {
public:
  std::string_view TypeName() const override { return "GameDebugComponent"; }

  // The first board view of the scene, found at the start.
  Engine::Ref<BoardComponent> Board;
  bool DebugEnabled = false;

  void Perform(DebugAction action);

protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace Vavovi::Game
