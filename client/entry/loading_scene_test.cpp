// The loading components on a headless world with a running shell: the
// login server's registration and its withdrawal, the boot trigger, the
// panel exclusion, the progress text and the single boot start.
#include "client/entry/loading_scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "client/entry/client_components.h"
#include "framework/engine/platform_logins.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

// Covers the edges of the range as well as the rounding. 0.014 gives 1.4 and so "1%". Rates
// outside 0 to 1 are held to the ends: -0.2 reads "0%" and 3.0 reads "100%". NaN must be caught
// before the cast, since converting it to an integer is undefined in C++.
TEST(ProgressText, IsTheRateTimesAHundredCutToAnInteger) {
  const struct {
    float Rate;
    const char* Text;
  } cases[] = {{0.5f, "50%"}, {1.0f, "100%"}, {0.999f, "99%"}, {0.0f, "0%"}, {0.014f, "1%"}, {-0.2f, "0%"}, {3.0f, "100%"},
                 // The product is taken in float: in double these three are cut one lower.
                 {0.57f, "57%"}, {0.29f, "29%"}, {0.58f, "58%"},
                 {std::numeric_limits<float>::quiet_NaN(), "0%"}};
  for (const auto& c : cases) EXPECT_EQ(ProgressText(c.Rate), c.Text) << c.Rate;
}

// Adds nothing to GameDataCache; it gives the login listener test a cache object to fill.
class PlainCache final : public Storage::GameDataCache {};

// Each test gets a world of its own, but Zozad, the global mapper and the cache source are shared
// by the whole process. What a test sets there has to be undone by the test itself or in TearDown,
// or it carries over to the next one.
class LoadingScene : public ::testing::Test {
protected:
  // The component types are registered before a test adds components to the world. The singleton
  // is reset before Instance is called, so that the tick object is made in this world.
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    // The tick object of an earlier suite's world is gone with that world.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    // The listener captures the fixture, so TearDown removes it before anything else. The text is
    // copied because the lines are read long after the message was delivered.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
  }
  // The queue is run while the world still exists, and only then is the world dropped. The
  // singleton's reset follows the world's end, and the application quits last.
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    DudodLoading::CacheSource() = nullptr;
    // Runs what the test left queued, so no boot trigger reaches the next one.
    for (int i = 0; i < 5; ++i) world_->Step(0.02);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // Looks in the global mapper afresh at each call, so a null result shows that no login server is
  // registered at that moment.
  static std::shared_ptr<Vessa::Social::ILoginServer> Server() {
    return Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::ILoginServer>();
  }
  // Counts lines equal to the whole text; a line that merely contains it does not count.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logs_) n += l == line;
    return n;
  }
  std::unique_ptr<Engine::World> world_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> logs_;
};

TEST_F(LoadingScene, TheLoginServerFollowsTheOverrideAndIsWithdrawnOnDestroy) {
  const struct {
    bool Override;
    const char* Address;
    int Port;
    const char* WantAddress;
    int WantPort;
  } cases[] = {{false, "10.0.0.1", 4000, "", 0}, {true, "10.0.0.1", 4000, "10.0.0.1", 4000}};
  for (const auto& c : cases) {
    auto* loading = world_->CreateObject("Loading")->AddComponent<DudodLoading>();
    // The fields can still be set after AddComponent, because the start that reads them runs in
    // the next step.
    loading->OverrideLoginAddress = c.Override;
    loading->LoginAddress = c.Address;
    loading->LoginPort = c.Port;
    world_->Step();
    const auto server = Server();
    ASSERT_TRUE(server) << c.Override;
    EXPECT_EQ(server->LoginAddress(), c.WantAddress);
    EXPECT_EQ(server->LoginPort(), c.WantPort);
    world_->Destroy(&loading->GetSceneObject());
    world_->Step();
    EXPECT_FALSE(Server()) << "a destroyed loading component leaves no server behind";
  }
}

TEST_F(LoadingScene, AnUnnamedServerFallsBackToTheSettings) {
  ClientSettings settings;
  settings.LoginAddress = "127.0.0.1";
  settings.LoginPort = 2100;
  ApplyClientSettings(settings);
  const struct {
    bool Override;
    const char* Address;
    int Port;
    const char* WantAddress;
    int WantPort;
  } cases[] = {{false, "", 0, "127.0.0.1", 2100},
               {false, "10.0.0.1", 4000, "127.0.0.1", 2100},
               {true, "", 4000, "127.0.0.1", 2100},
               {true, "10.0.0.1", 4000, "10.0.0.1", 4000}};
  for (const auto& c : cases) {
    auto* loading = world_->CreateObject("Loading")->AddComponent<DudodLoading>();
    loading->OverrideLoginAddress = c.Override;
    loading->LoginAddress = c.Address;
    loading->LoginPort = c.Port;
    world_->Step();
    const auto server = Server();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->LoginAddress(), c.WantAddress) << c.Override << " " << c.Address;
    EXPECT_EQ(server->LoginPort(), c.WantPort) << c.Override << " " << c.Address;
    world_->Destroy(&loading->GetSceneObject());
    world_->Step();
  }
  ApplyClientSettings(ClientSettings{});
}

TEST_F(LoadingScene, WithoutADownloadTheBarIsHiddenAndTheCaptionShown) {
  auto* caption = world_->CreateUIObject("Caption")->AddComponent<Engine::Text>();
  auto* barObject = world_->CreateUIObject("Bar");
  auto* bar = barObject->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
  auto* game = world_->CreateObject("Game")->AddComponent<GameLoadingComponent>();
  game->Loadtext = caption->GetRefAs<Engine::Text>();
  game->ProgressBar = bar->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
  // Hidden beforehand, so that finding the caption active at the end proves that the component
  // switched it on.
  caption->GetSceneObject().SetActive(false);
  // The choice between bar and caption is made in the update, so two steps leave room for the
  // start and for an update after it.
  world_->Step();
  world_->Step();
  EXPECT_FALSE(barObject->ActiveSelf());
  EXPECT_TRUE(caption->GetSceneObject().ActiveSelf());
}

// Checks the order of the boot: ApplicationStarted becomes true, then SceneEntered runs, then
// StartBoot. The checks inside the SceneEntered listener see the state at that very moment, which
// the counters read at the end could not show.
TEST_F(LoadingScene, TheStartQueuesOneBootAndASecondTriggerIsIgnored) {
  auto* game = world_->CreateObject("Game")->AddComponent<GameLoadingComponent>();
  int boots = 0, entered = 0;
  auto& z = Zozad::Get();
  // The value belongs to the process, and an earlier boot may have left it true; the check in the
  // listener would then prove nothing.
  z.ApplicationStarted.SetValue(false);
  auto b = z.StartBoot.AddActionListener(Vessa::Callback<void()>([&] { ++boots; }));
  auto e = z.SceneEntered.AddActionListener(Vessa::Callback<void()>([&] {
    EXPECT_TRUE(Zozad::Get().ApplicationStarted.Value()) << "started before the scene is entered";
    EXPECT_EQ(boots, 0) << "the scene is entered before the boot";
    ++entered;
  }));
  world_->CreateObject("Loading")->AddComponent<DudodLoading>();
  world_->Step();
  EXPECT_EQ(boots, 0) << "not inside the start";
  for (int i = 0; i < 5; ++i) world_->Step(0.02);
  EXPECT_EQ(Count("DudodLoading : StartLoading"), 1);
  EXPECT_EQ(boots, 1);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(game->BootStarted());
  // Invoked directly, past DudodLoading, so only the component's own guard can stop a second boot.
  z.StartLoading.Invoke();
  EXPECT_EQ(boots, 1) << "a second trigger starts no second boot";
  // The listeners hold references to this function's locals, while Zozad outlives the test, so
  // they are withdrawn before the locals go.
  b->Dispose();
  e->Dispose();
}

// Giving one dialog a value clears the other. No step runs between setting and checking, so the
// exclusion has to happen inside SetValue and not in a later frame.
TEST_F(LoadingScene, ThePanelsExcludeEachOtherAndTheDoorLoadsNothingWithoutADoor) {
  auto* game = world_->CreateObject("Game")->AddComponent<GameLoadingComponent>();
  world_->Step();
  auto& z = Zozad::Get();
  z.CountDownDialog.SetValue(std::make_shared<Vessa::Extensions::Tessel::EmptyVo>());
  z.LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  EXPECT_TRUE(z.LoginDialog.Value());
  EXPECT_FALSE(z.CountDownDialog.Value());
  z.CountDownDialog.SetValue(std::make_shared<Vessa::Extensions::Tessel::EmptyVo>());
  EXPECT_FALSE(z.LoginDialog.Value());
  EXPECT_TRUE(z.CountDownDialog.Value());
  // Leaves both dialogs empty for the next test, as the values outlive this world.
  z.CountDownDialog.SetValue(nullptr);
  z.LoadMainUI.Invoke();
  EXPECT_FALSE(game->IsLoadingScene());
}

// With a door, the door's end loads the main scene, once however often the
// door answers.
TEST_F(LoadingScene, TheClosedDoorLoadsTheMainScene) {
  auto* game = world_->CreateObject("Game")->AddComponent<GameLoadingComponent>();
  world_->Step();
  auto& z = Zozad::Get();
  Vessa::Callback<void()> closed;
  // This door keeps the callback instead of calling it, so the test decides when the door has
  // closed and how often it answers.
  auto door = z.CloseDoor.AddActionListener(
      Vessa::Callback<void(const Vessa::Callback<void()>&)>([&closed](const Vessa::Callback<void()>& done) { closed = done; }));
  z.LoadMainUI.Invoke();
  EXPECT_FALSE(game->IsLoadingScene()) << "not before the door has closed";
  ASSERT_TRUE(closed);
  closed();
  closed();
  EXPECT_TRUE(game->IsLoadingScene());
  ASSERT_NE(game->LoadingAsync(), nullptr);
  EXPECT_EQ(game->LoadingAsync()->SceneName(), "MainUI");
  door->Dispose();
}

TEST_F(LoadingScene, TheLoginListenersOutliveTheComponent) {
  auto cache = std::make_shared<PlainCache>();
  auto data = std::make_shared<Model::GameData>();
  // This is 2^53 + 1, which a double cannot hold: an id passed through one would come out as
  // 9007199254740992.
  data->Id = 9007199254740993;
  cache->SetData(data);
  DudodLoading::CacheSource() = [cache] { return cache; };
  auto* loading = world_->CreateObject("Loading")->AddComponent<DudodLoading>();
  world_->Step();
  auto& z = Zozad::Get();
  EXPECT_FALSE(z.ConsoleVisible.Value());
  z.GameLoggedIn.Invoke();
  EXPECT_FALSE(z.ConsoleVisible.Value());
  EXPECT_EQ(loading->PlayerIdDisplay(), "9007199254740993");
  // Changes the same data object the cache was given; the next login has to read the authority
  // anew to notice it.
  data->Authority.push_back(Model::DevAuthority::ModifyCurrency);
  z.GameLoggedIn.Invoke();
  EXPECT_TRUE(z.ConsoleVisible.Value()) << "the developer authority shows the console";
  world_->Destroy(&loading->GetSceneObject());
  world_->Step();
  // The console is visible at this point, so only a listener that still runs after the component's
  // end can turn the value back to false.
  data->Authority.clear();
  z.GameLoggedIn.Invoke();  // under the sanitizer: reaches nothing of the destroyed component
  EXPECT_FALSE(z.ConsoleVisible.Value()) << "recomputed at every login for the rest of the process";
}

TEST_F(LoadingScene, ANewFadeStopsTheRunningOneAndStartsFromItsOwnColour) {
  auto* object = world_->CreateObject("Fade");
  auto* image = object->AddComponent<Engine::Image>();
  auto* fade = object->AddComponent<BlackFadeScreen>();
  EXPECT_FALSE(object->ActiveSelf()) << "hidden until a fade";
  fade->FadeIn(1.0f);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  // 25 steps of 0.02 s are 0.5 s, half of the fade. The wide bounds leave room for a frame's
  // difference.
  for (int i = 0; i < 25; ++i) world_->Step(0.02);
  const float halfway = image->GetColor().a;
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.8f);
  fade->FadeOut(0.2f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f) << "the colour jumps to the new start";
  // 30 steps are 0.6 s, well past the 0.2 s fade-out. They also reach 1.1 s after the fade-in
  // began, so a fade-in still running would have brought the alpha back up to 1.
  for (int i = 0; i < 30; ++i) world_->Step(0.02);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << "the stopped fade-in no longer runs";
  EXPECT_FALSE(object->ActiveSelf()) << "hidden once faded out";
}

TEST_F(LoadingScene, LogoElementsGrowBackToTheirSideAndTheLogoStartsTheBootAfterThreeSeconds) {
  auto* logo = world_->CreateObject("Logo")->AddComponent<LogoAnimactionComponent>();
  auto* plain = world_->CreateObject("Plain");
  auto* mirrored = world_->CreateObject("Mirrored");
  // The scale of -2 shows that only the side is kept: the element grows to -1, not back to -2.
  mirrored->GetTransform().SetLocalScale({-2, 1, 1});
  logo->LogoElements = {plain->GetRef(), mirrored->GetRef()};
  int triggers = 0;
  auto t = Zozad::Get().StartLoading.AddActionListener(Vessa::Callback<void()>([&] { ++triggers; }));
  world_->Step(0.02);
  EXPECT_FLOAT_EQ(plain->GetTransform().LocalScale().x, 0.0f);
  for (int i = 0; i < 50; ++i) world_->Step(0.02);  // 1 s: the longest delay and the growth are over
  EXPECT_FLOAT_EQ(plain->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(mirrored->GetTransform().LocalScale().x, -1.0f) << "a mirrored element stays mirrored";
  EXPECT_FLOAT_EQ(mirrored->GetTransform().LocalScale().y, 1.0f);
  EXPECT_EQ(triggers, 0);
  // With the 51 steps before, these 110 make 161 steps or 3.22 s, just past the 3 s after which
  // the logo starts the boot.
  for (int i = 0; i < 110; ++i) world_->Step(0.02);
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(logo->GetSceneObject().ActiveSelf());
  t->Dispose();
}

}  // namespace
}  // namespace Vavovi
