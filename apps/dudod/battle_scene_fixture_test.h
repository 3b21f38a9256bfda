#pragma once
// The battle scene as the client builds it, for the tests of the windows
// that open over it: every pack loaded and every component of the client
// registered, so the main camera is fitted to the screen as in dudod; and
// the window shapes those windows are fitted at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/rez_component.h"
#include "game/view/battle_view_components.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/world.h"

namespace Vavovi::Testing {

inline const std::filesystem::path kBattleData = DUDOD_DATA_FOLDER;

struct Shape {
  int Width, Height;
};
// dudod's window and the battle tests' own, a window a little wider and one
// a little taller than 9:16, the 2:3 ratio the camera is fitted to and the
// ratio where its widening stops, a tablet, the long phones, a square
// window and a landscape one.
inline constexpr Shape kShapes[] = {{720, 1280}, {360, 640},   {180, 320},   {720, 1260},  {720, 1300},
                                    {1200, 1800}, {720, 1134}, {768, 1024},  {1080, 2340}, {1080, 2400},
                                    {1080, 2520}, {1024, 1024}, {1280, 720}};

class BattleSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::WorldSettings s;
    s.ScenesFolder = (kBattleData / "scenes").string();
    world = std::make_unique<Engine::World>(s);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Vavovi::Game::RegisterBattleViewComponents(world->Components());
    for (const char* pack : {"ui", "builtin", "cards", "battle"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world, kBattleData / "packs" / pack).Loaded) << pack;
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    world->Step();
  }
  void TearDown() override { world.reset(); }

  std::unique_ptr<Engine::World> world;
};

}  // namespace Vavovi::Testing
