// The level tester from a scene description: its fields, and the debug game
// the board view's direct start takes from it.
#include "game/view/screens/level_tester.h"

#include <gtest/gtest.h>

#include "framework/engine/tessel_rez_application.h"
#include "game/rules/level_records.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PlayerSides;

class LevelTester : public SettlementTest {
public:
  void SetUp() override {
    SettlementTest::SetUp();
    // Reset on both sides of a test, so that what one world left in the singleton does not reach
    // the next.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    world = std::make_unique<Engine::World>();
    // Shipped builds cannot name it in a scene; the test registers it itself.
    world->Components().Register<LevelTestComponent>("LevelTestComponent");
  }
  void TearDown() override {
    // The world and its components go first, then the singleton, then the fixture that SetUp built
    // beneath them.
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    SettlementTest::TearDown();
  }
  // Wraps one component's JSON in a scene with a single object, loads it and steps one frame, so
  // the component has started when a test asks for the setup.
  void Load(const std::string& tester) {
    // The static count gives each description a name of its own, Tester1, Tester2 and so on, so
    // one test can load several into the same world.
    static int scenes = 0;
    const std::string name = "Tester" + std::to_string(++scenes);
    std::string error;
    ASSERT_TRUE(world->Scenes().AddDescription(
        R"({"format": 1, "name": ")" + name + R"(", "objects": [{"name": "Tester", "components": [)" + tester + "]}]}",
        &error))
        << error;
    ASSERT_TRUE(world->LoadScene(name));
    world->Step();
  }
  std::unique_ptr<Engine::World> world;
};

TEST_F(LevelTester, TheDirectStartPlaysTheTestersLevelAsADebugGame) {
  // Asked before a scene is loaded, which takes the quiet null return.
  EXPECT_EQ(SceneLevelTestSetup(), nullptr) << "no tester in the scene";
  // Slot 2 is left out, so the pets of slots 1 and 3 must come back as entries 0 and 1.
  // DefenderPet1 is filled, so the defender's empty list can only come from the switch.
  Load(R"({"type": "LevelTestComponent", "DebugLevel": "BoardNone", "TargetScore": 900, "StepLimit": 12,
           "MyCharacterLevel": 7, "DefenderCharacterLevel": 3, "MyPet1": "Panda", "MyPet1Level": 4,
           "MyPet3": "Fox", "MyPet3Level": 2, "DefenderPetEnabled": false, "DefenderPet1": "Boar"})");
  const auto setup = SceneLevelTestSetup();
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->IsDebuging());
  EXPECT_EQ(setup->PlayingLevel()->Key, "BoardNone");
  EXPECT_EQ(setup->StepCount(), 12);
  EXPECT_EQ(setup->GetCharacterLevel(PlayerSides::MySide), 7);
  EXPECT_EQ(setup->GetCharacterLevel(PlayerSides::DefenderSide), 3);
  const auto mine = setup->GetPets(PlayerSides::MySide);
  ASSERT_EQ(mine.size(), 2u) << "the filled slots in slot order";
  EXPECT_EQ(mine[0]->Pet, "Panda");
  EXPECT_EQ(mine[0]->Level, 4);
  EXPECT_EQ(mine[1]->Pet, "Fox");
  EXPECT_EQ(mine[1]->Level, 2);
  EXPECT_TRUE(setup->GetPets(PlayerSides::DefenderSide).empty()) << "the defender's pets are off";
}

TEST_F(LevelTester, ATesterWithoutAPlayableLevelGivesNoGame) {
  // One tester for each error return: an empty name, and a name that the level table does not
  // hold.
  for (const char* tester : {R"({"type": "LevelTestComponent", "DebugLevel": ""})",
                             R"({"type": "LevelTestComponent", "DebugLevel": "NoSuchLevel"})"}) {
    SCOPED_TRACE(tester);
    Load(tester);
    std::shared_ptr<GameSetups::DudodGameSetup> setup;
    EXPECT_NO_THROW(setup = SceneLevelTestSetup());
    EXPECT_EQ(setup, nullptr);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
