// The board view as the pets see it answers nothing once the board view
// has gone.
#include "game/view/pets/board_pet_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/view/board_view/board_component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

TEST(BoardPetHost, AGoneBoardViewAnswersNothing) {
  Engine::WorldSettings settings;
  settings.FrameDelta = 1.0 / 60.0;
  Engine::World world(settings);
  Engine::SceneObject* obj = world.CreateObject("Board");
  obj->SetActive(false);  // never started: no game begins
  auto* view = obj->AddComponent<BoardComponent>();
  BoardPetHost host(*view);
  EXPECT_EQ(host.View(), view);
  EXPECT_NE(host.BoardMain(), nullptr);
  EXPECT_NE(host.EffectView(), nullptr);
  world.Destroy(obj);
  world.Step();
  EXPECT_EQ(host.View(), nullptr);
  EXPECT_EQ(host.BoardMain(), nullptr);
  EXPECT_EQ(host.EffectView(), nullptr);
  EXPECT_EQ(host.BuffBoard(), nullptr);
  EXPECT_EQ(host.CarriedStickInfo(), nullptr);
  host.ShowSkillText(Model::PlayerSides::MySide, "x");
  host.CalculateAbility();
  host.ResetStickToDefault();
  host.ShowBlackScreen(0.6f, 0.8f);
  host.CheckShowStickHint();
}

}  // namespace
}  // namespace Vavovi::Game
