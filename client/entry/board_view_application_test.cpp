// The application's part of the battle scene's board view, registered as
// the GUI module registers it: on the real battle scene opened directly, the
// board view takes the in-scene level tester's debug game through it, and
// the player's moves wait while a window of the GUI service's manager is
// open.
#include "client/entry/board_view_application.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "client/viewobjects/gui_service.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/environment.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/debug_keys.h"
#include "game/view/screens/level_tester.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "model/pets/stick_records.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"

namespace Vavovi {
namespace {

using Functions::WindowLayers;

// A window manager that answers a count per layer.
class CountingWindows final : public Functions::IWindowManager {
public:
  // Indexed by the value of WindowLayers: Assist is 0, Normal 1, Dialog 2 and TopDialog 3. All
  // counts start at zero.
  std::array<std::int32_t, 4> Open{};
  std::int32_t GetWindowCount(WindowLayers layer) const override { return Open[static_cast<std::size_t>(layer)]; }
  bool IsWindowPopped(WindowLayers layer) const override { return GetWindowCount(layer) > 0; }
  // Leaves out index 0, so an open assist window does not count as a popped one.
  bool IsAnyWindowPopped() const override { return Open[1] + Open[2] + Open[3] > 0; }
  Engine::Component* GetWindowComponent(const Functions::WindowQuery&) override { return nullptr; }
  Engine::Component* PopUpWindow(const Functions::WindowQuery&, bool, Functions::Valigns) override { return nullptr; }
  void CloseWindow(const Functions::WindowQuery&) override {}
  bool IsWindowPopped(const Functions::WindowQuery&) override { return false; }
};

class FakeGui final : public Vessa::RootObject, public Functions::IGuiService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&Functions::IGuiService::StaticType()};
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Testing.FakeGui", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  Functions::IWindowManager* WindowManager() const override { return Manager; }
  // Borrowed, so the windows must outlive its use. It stays null until a test sets it, which also
  // provides the case of a service without a manager.
  CountingWindows* Manager = nullptr;
};

TEST(BoardViewApplication, CountsTheGuiServicesWindowsByTheBoardsLayers) {
  BoardViewApplication app;
  EXPECT_EQ(app.OpenWindowCount(0), 0) << "no GUI service";
  CountingWindows windows;
  // The 5 stands on the assist layer as a trap: casting the board's 0 straight to WindowLayers
  // would answer 5, where the mapping must answer 1.
  windows.Open = {5, 1, 2, 3};
  auto gui = std::make_shared<FakeGui>();
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<Functions::IGuiService>(
      std::static_pointer_cast<Functions::IGuiService>(gui));
  EXPECT_EQ(app.OpenWindowCount(0), 0) << "a GUI service without a window manager";
  gui->Manager = &windows;
  struct Case {
    std::int32_t layer;
    std::int32_t count;
  };
  // The board asks 0 Normal, 1 Dialog, 2 TopDialog; the Assist layer is
  // never its question.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(app.OpenWindowCount(c.layer), c.count);
  }
  // The mapper is global, so a service left in it would still point at this test's local windows
  // and would spoil checks that expect no GUI service.
  provided->Dispose();
}

TEST(BoardViewApplication, DisablesTheGameClientsReconnectionWhenThereIsOne) {
  VavoviClientGlobal::TestScope scope;
  BoardViewApplication app;
  app.DisableReconnect();  // no client yet
  const auto client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(32, 32);
  VavoviClientGlobal::InitializeClient(client);
  // Switched on first, so that the false read at the end can only come from DisableReconnect.
  client->SetTryReconnect(true);
  app.DisableReconnect();
  EXPECT_FALSE(client->TryReconnect());
}

class DirectBattleStart : public ::testing::Test {
protected:
  void SetUp() override {
    // The device the application's other suites run on: a process keeps the
    // first device installed, so a stand-in here would refuse them theirs.
    Vessa::Environment::InitializeDevice(Vessa::Extensions::Tessel::TesselRezDevice::Instance());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Game::Testing::LoadMovesRules(DUDOD_BOARD_SAMPLE);
    Game::GamePlays::ResetForTests();
    Game::BoardMatching::Register([] { return std::make_unique<Game::Testing::RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(Game::BoardComponent::TimeScalePath), 1.0f);
    // Opened without the loading scene.
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), false);
    // The application and the GUI service are registered before a test loads the scene, because
    // the board view finds both through the global mapper.
    application = ProvideBoardViewApplication();
    gui = std::make_shared<FakeGui>();
    gui->Manager = &windows;
    guiProvided = Vessa::Rez::RezMapper::Global()->Provide<Functions::IGuiService>(
        std::static_pointer_cast<Functions::IGuiService>(gui));

    Engine::WorldSettings settings;
    // One Step advances a sixtieth of a second, so 600 steps make ten seconds of game time.
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
    Game::RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
  }
  void TearDown() override {
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    Vessa::Rez::RezTree::Global()->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    // The world goes before the registrations are disposed, so its components are destroyed while
    // the services they use are still there. The resets of the global battle state follow once no
    // component is left.
    world.reset();
    // A set-up that threw leaves these unset.
    if (guiProvided) guiProvided->Dispose();
    if (application) application->Dispose();
    Game::BoardMatching::Clear();
    Game::GamePlays::ResetForTests();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Null when the scene has no object named Board or that object lacks the component, so a test
  // asserts the result before using it.
  Game::BoardComponent* View() {
    Engine::SceneObject* board = world->Find("Board");
    return board ? board->GetComponent<Game::BoardComponent>() : nullptr;
  }

  // Members are destroyed in reverse order: the world first, and the GUI service before the
  // windows it points to.
  std::shared_ptr<Vessa::IDisposable> application;
  CountingWindows windows;
  std::shared_ptr<FakeGui> gui;
  std::shared_ptr<Vessa::IDisposable> guiProvided;
  std::unique_ptr<Engine::World> world;
};

TEST_F(DirectBattleStart, PlaysTheLevelTestersDebugGameAndWaitsForOpenWindows) {
  ASSERT_TRUE(world->LoadScene("Vavovi"));
  // The tester stands in the scene before the board view starts.
  auto* tester = world->CreateObject("LevelTester")->AddComponent<Game::LevelTestComponent>();
  tester->DebugLevel = "BoardNone";
  tester->StepLimit = 12;
  Game::BoardComponent* view = View();
  ASSERT_NE(view, nullptr);
  // Runs until the board first accepts a move, with a limit of 600 steps so that a board that
  // never becomes ready fails the checks below instead of hanging.
  for (int i = 0; i < 600 && !view->BoardMain()->CanUserMove(); ++i) world->Step();

  const auto setup = Game::GamePlays::Setup();
  ASSERT_NE(setup, nullptr) << "the tester's game became current";
  EXPECT_TRUE(setup->IsDebuging());
  EXPECT_EQ(setup->PlayingLevel()->Key, "BoardNone");
  Game::DudodBoard& board = *view->BoardMain();
  ASSERT_TRUE(board.HasLayers());
  EXPECT_EQ(board.StepRest, 12);
  // The set-up wrote false here, so true shows that the direct start marked the application as
  // started.
  EXPECT_TRUE(Vessa::Rez::RezTree::Global()->GetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted")));
  EXPECT_NE(tester->GetSceneObject().GetComponent<Game::GameDebugComponent>(), nullptr) << "the debug keys";

  // The starting condition for the loop: the board accepts moves with no window open, so each
  // refusal below is due to the window alone.
  ASSERT_TRUE(board.CanUserMove());
  for (const WindowLayers layer : {WindowLayers::Normal, WindowLayers::Dialog, WindowLayers::TopDialog}) {
    SCOPED_TRACE(static_cast<int>(layer));
    windows.Open[static_cast<std::size_t>(layer)] = 1;
    EXPECT_FALSE(board.CanUserMove());
    // Closed again, so that the next layer is tried by itself.
    windows.Open[static_cast<std::size_t>(layer)] = 0;
  }
  windows.Open[static_cast<std::size_t>(WindowLayers::Assist)] = 1;
  EXPECT_TRUE(board.CanUserMove()) << "an assist window does not stop the board";
}

TEST_F(DirectBattleStart, WithoutATesterTheCurrentGameIsKept) {
  auto current = std::make_shared<Game::Testing::BattleSetup>();
  // Copies the level record, so the set-up holds its own and not the one in the shared table.
  current->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
  current->Steps = 7;
  current->Stick = std::make_shared<Model::StickInfo>();
  current->Stick->StickLength = 7;
  current->Stick->IsStartupStick = true;
  // Has to precede LoadScene: the point is that a scene without a tester leaves a game that is
  // already current alone.
  Game::GamePlays::SetupLevel(current);
  ASSERT_TRUE(world->LoadScene("Vavovi"));
  world->Step();
  // Compares pointers, so a new game with equal contents would fail as well.
  EXPECT_EQ(Game::GamePlays::Setup(), current);
}

}  // namespace
}  // namespace Vavovi
