#pragma once
// LevelTestComponent: the parameters of a test level for a battle scene
// started on its own, and the developer keys it brings on a desktop. The
// debug keys mark every game they change as a debug game. It is in the
// mapper while it lives, where the board view's direct start finds it
// (SceneLevelTestSetup).
//
// InputComponent and MainTouchComponent only hold touch state; nothing
// reads them.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "game/board/setups/debug_setup.h"
#include "model/pets/record_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class BoardComponent;

class LevelTestComponent final : public Engine::ComponentBase<LevelTestComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "LevelTestComponent"; }
  LevelTestComponent() = default;
  LevelTestComponent(const LevelTestComponent&) = default;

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

  // What the debug game's setup reads; an empty pet key is an empty slot.
  GameSetups::LevelTestSettings Settings() const;

  // The scene's fields: DebugLevel, TargetScore, StepLimit, MyProfession,
  // MyCharacterLevel, MyPetEnabled, MyPet1..MyPet6, MyPet1Level..MyPet6Level,
  // and the same for the defender.
  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnStart() override;
};

// The debug game of the scene's level tester, found through the mapper;
// null without a tester, and, with one error line, for a tester without a
// level or naming a level the level table does not hold.
std::shared_ptr<GameSetups::DudodGameSetup> SceneLevelTestSetup();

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
