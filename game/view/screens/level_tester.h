#pragma once
// LevelTestComponent: the parameters of a test level for a battle scene
// started on its own, and the developer keys it brings on a desktop. The
// debug keys mark every game they change as a debug game.
//
// InputComponent and MainTouchComponent only hold touch state; nothing
// reads them.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/pets/record_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class BoardComponent;

class LevelTestComponent final : public Engine::ComponentBase<LevelTestComponent> {
public:
  std::string_view TypeName() const override { return "LevelTestComponent"; }

  std::string DebugLevel = "SideLevel.S_001_01";
  std::int32_t TargetScore = 10000;
  std::int32_t StepLimit = 30;
  Model::CardProfession MyProfession{};
  std::int32_t MyCharacterLevel = 1;
  bool MyPetEnabled = true;
  std::array<std::string, 6> MyPets{};
  std::array<std::int32_t, 6> MyPetLevels{1, 1, 1, 1, 1, 1};
  Model::CardProfession DefenderProfession{};
  std::int32_t DefenderCharacterLevel = 1;
  bool DefenderPetEnabled = true;
  std::array<std::string, 6> DefenderPets{};
  std::array<std::int32_t, 6> DefenderPetLevels{1, 1, 1, 1, 1, 1};

  // Phones never get the developer keys.
  static bool IsPhonePlatform() { return false; }

protected:
  void OnStart() override;
};

class InputComponent final : public Engine::ComponentBase<InputComponent> {
public:
  std::string_view TypeName() const override { return "InputComponent"; }
  Engine::Ref<BoardComponent> Board;
  std::int32_t DownU = 0, DownV = 0, LastU = 0, LastV = 0;
  bool PressingMoved = false;
};

class MainTouchComponent final : public Engine::ComponentBase<MainTouchComponent> {
public:
  std::string_view TypeName() const override { return "MainTouchComponent"; }
  Engine::Vector2 OriginTouch{}, LastTouch{};
  Engine::Vector3 OriginMain{}, totalTouch{};
  Engine::Ref<Engine::SceneObject> MainPanel;
  float LeftOrRight = 0;
  float MoveAbs = 0;
};

}  // namespace Vavovi::Game
