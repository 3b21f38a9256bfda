// The GUI script functions that act on the battle: the board that plays
// (the board view's registration) and the custom level's set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/scripts/gui_function.h"
#include "framework/engine/js_interpreter.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/net/network_client_test_support.h"
#include "client/entry/scripts/gui_targets.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/environment.h"
#include "game/view/board_view/board_service.h"
#include "game/view/screens/window_components.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/board/areas_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

// Looks the function up in the script type by the name a script would use. An unknown name throws,
// so a misspelling fails the test instead of passing for a call that did nothing.
Vessa::Boxed Call(std::string_view name, std::vector<Vessa::Boxed> args) {
  const auto* fn = VavoviScripts::Functions::GuiFunction::ScriptType()->FindFunction(name);
  if (!fn) throw std::runtime_error("no function " + std::string(name));
  return (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
}

class GuiBoardFunctions : public AreasTest {
protected:
  void InstallDevice() override {
    Vessa::Environment::InitializeDevice(Vessa::Extensions::Tessel::TesselRezDevice::Instance());
  }
  std::string_view ConfigExtra() const override {
    return "<OptionCanCreateAttackArea>True</OptionCanCreateAttackArea>";
  }
  // Scans u and v from 0 to 7 and counts the cells whose key in the layer area is "AttackArea".
  // With areas put at (0, 3) and (5, 1) the answer is 2.
  std::int32_t AttackCells() const {
    std::int32_t n = 0;
    for (std::int32_t u = 0; u < 8; ++u)
      for (std::int32_t v = 0; v < 8; ++v) n += KeyAt(board->LayerArea(), u, v) == "AttackArea" ? 1 : 0;
    return n;
  }
  // The context that comes first in the script arguments; one boxed value serves the calls of a
  // test.
  const Vessa::Boxed ctx{std::make_shared<Vessa::FunctionContext>()};
};

TEST_F(GuiBoardFunctions, RemoveAllAttackAreaReachesTheBoardThatPlaysOnly) {
  Put("AttackArea", 0, 3);
  Put("AttackArea", 5, 1);
  Call("RemoveAllAttackArea", {ctx});
  EXPECT_EQ(AttackCells(), 2) << "no board view has provided the board";

  // The fixture owns the board; the handle the view would hold does not.
  const std::shared_ptr<DudodBoard> held(board.get(), [](DudodBoard*) {});
  // The result has to be kept, because disposing it is how the test later withdraws the board.
  auto registration = DudodBoardService::Provide(held);
  Call("RemoveAllAttackArea", {ctx});
  EXPECT_EQ(AttackCells(), 0);
  // The exact list shows that clearing two areas updates the border once, and that the call made
  // before the registration recorded nothing.
  EXPECT_EQ(ops->Calls, std::vector<std::string>{"UpdateMyBorder()"});

  // The handle in held still exists after this, so the next call shows that the registration
  // decides whether the board is found, not the life of the handle.
  registration->Dispose();
  Put("AttackArea", 2, 2);
  Call("RemoveAllAttackArea", {ctx});
  EXPECT_EQ(AttackCells(), 1) << "the view that provided it has gone";
}

TEST_F(GuiBoardFunctions, StartCustomLevelSetsTheLevelUpThenClosesTheDoor) {
  std::vector<std::string> journal;
  // The listener reads the level state at the moment the door closes. Had the door closed before
  // the set-up, the entry would lack " with a setup" or name another level.
  auto door = Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([&] {
    const auto& setup = GamePlays::Setup();
    journal.push_back("door after " + GamePlays::LastEnterLevel.value_or("null") + (setup ? " with a setup" : ""));
  }));
  Call("StartCustomLevel", {ctx, std::string("BoardIce")});
  EXPECT_EQ(journal, std::vector<std::string>{"door after BoardIce with a setup"});
  ASSERT_NE(GamePlays::Setup(), nullptr);
  EXPECT_TRUE(GamePlays::IsPlayingLevel());

  // No level: the set-up refuses it, the call fails as a script error and
  // the door stays open.
  journal.clear();
  // The level here is an empty string, not null, and it is refused with the null-argument error.
  // The journal was cleared first, so an entry in it could only come from this call.
  EXPECT_THROW(Call("StartCustomLevel", {ctx, std::string()}), Vessa::ArgumentNullException);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(GamePlays::LastEnterLevel, Vessa::NullableString("BoardIce")) << "the earlier set-up stays";
  // The listener captures the local journal by reference, so it is removed before the journal goes
  // out of scope.
  door->Dispose();
}

// "StartGame" presses the begin window's start; "ShowPetCardTips" reaches
// the board view's hands. Without them nothing happens.
TEST_F(GuiBoardFunctions, TheBattleScreensAreFoundAtEachCall) {
  using VavoviScripts::Functions::ShowBattlePetCardTips;
  using VavoviScripts::Functions::StartBeginWindowLevel;
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  EXPECT_FALSE(StartBeginWindowLevel()) << "no begin window";
  EXPECT_FALSE(ShowBattlePetCardTips(Model::PlayerSides::MySide, "Panda", "hi")) << "no board view";
  {
    // A client that is not connected: the start goes out and is refused.
    VavoviClientGlobal::TestScope scope;
    const auto client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(32, 32);
    VavoviClientGlobal::InitializeClient(client);
    Model::Testing::FakeModelData data;
    data.Add("L1", std::make_shared<Model::LevelBasicInfo>());
    // Declared after the client and the level data, so it is destroyed before them when the block
    // ends.
    Engine::World world;
    auto* begin = world.CreateObject("Begin")->AddComponent<GameBeginWindowScene>();
    world.Step();
    // Matches the key under which the level record was added to the model data above.
    begin->Window()->_currentLevelKey = "L1";
    Call("StartGame", {ctx});
    EXPECT_FALSE(begin->Window()->_buttonEnabled) << "the script's press reached the window";
    // The first press left this false, so it is set again; otherwise the second press would leave
    // no visible change.
    begin->Window()->_buttonEnabled = true;
    // True means that a window was found and pressed, not that the level started.
    EXPECT_TRUE(StartBeginWindowLevel());
    EXPECT_FALSE(begin->Window()->_buttonEnabled) << "the press reached the window and counts once";
    // The begin pointer does not own the component, so it is not used again after this.
    world.Destroy(&begin->GetSceneObject());
    world.Step();
    EXPECT_FALSE(StartBeginWindowLevel()) << "gone with its object";
    client->Dispose();
  }
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
