// A boot against a login server that is not there (a port with nothing
// listening), through the real first scene with its dialogs: one dialog line,
// the scene's common dialog shown, and its button runs the boot's callback
// (for a failed account login: the login choices).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/own_process_test_support.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

// The world, the preferences and the boot are static because they are built once for the suite;
// lines_ therefore gathers across everything the suite does and is not cleared between tests.
class FailedBootDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Leaving here keeps world_ null, which TearDownTestSuite reads as nothing having been set up.
    if (!Testing::OwnProcessSuite::RunsHere("FailedBootDialog")) return;
    folder_ = std::filesystem::temp_directory_path() /
              ("dudod-failed-boot-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder_);
    // Set before any settings, preferences or scene exist, so code that finds its user folders
    // through these variables lands in the temporary folder.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      setenv(v, (folder_ / v).c_str(), 1);
    ClientSettings client;
    client.LoginAddress = "127.0.0.1";
    client.LoginPort = 1;
    ApplyClientSettings(client);
    world_ = new Engine::World();
    prefs_ = std::make_unique<Engine::Preferences>(folder_ / "preferences.json");
    AppPrefs::SetPreferences(prefs_.get());
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    RegisterDialogComponents(world_->Components());
    world_->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    const std::filesystem::path data(DUDOD_DATA_FOLDER);
    Engine::LoadResourcePack(*world_, data / "packs" / "builtin");
    Engine::LoadResourcePack(*world_, data / "packs" / "ui");
    // Added before LoadScene so that a dialog shown while the scene is still loading is recorded
    // too.
    shownId_ = Dialogs::Shown().Add([](const ShownDialog& s) { lines_.push_back(Dialogs::ConsoleLine(s)); });
    // The result is kept rather than checked here; the test asserts it before it runs any frame.
    loaded_ = world_->LoadScene("GameBegin");
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance()->Initialize();
  }
  static void TearDownTestSuite() {
    if (!world_) return;
    Dialogs::Shown().Remove(shownId_);
    TesselRezApplication::Quit();
    delete world_;
    world_ = nullptr;
    // AppPrefs holds a raw pointer, so it is cleared before prefs_ frees the object behind it.
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    // Puts the default settings back, so the loopback address and port do not outlive the suite.
    ApplyClientSettings(ClientSettings{});
    // With an error code remove_all reports a failure instead of throwing, so a folder that cannot
    // be removed does not fail the run.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void SetUp() override { Testing::OwnProcessSuite::ReportCopy("FailedBootDialog"); }

  // Frames until `count` dialog lines were shown, or the budget is spent.
  static bool RunUntilLines(std::size_t count, std::chrono::milliseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (std::chrono::steady_clock::now() < end && lines_.size() < count) {
      world_->Step();
      // The boot's failure arrives in real time, not after a number of frames; the short sleep
      // keeps the loop from spinning while it waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return lines_.size() >= count;
  }

  static inline std::filesystem::path folder_;
  static inline Engine::World* world_ = nullptr;
  static inline std::unique_ptr<Engine::Preferences> prefs_;
  static inline std::uint64_t shownId_ = 0;
  static inline std::vector<std::string> lines_;
  static inline bool loaded_ = false;
};

TEST_F(FailedBootDialog, OneLineTheCommonDialogShownAndItsButtonRunsTheBootsCallback) {
  ASSERT_TRUE(loaded_);
  ASSERT_TRUE(RunUntilLines(1, std::chrono::seconds(20))) << "no dialog";
  // Thirty further frames give a second dialog the chance to appear; the count must still be
  // exactly one after them.
  for (int i = 0; i < 30; ++i) world_->Step();
  ASSERT_EQ(lines_.size(), 1u);
  auto* common = world_->FindFirstOfType<CommonDialogComponent>(true);
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(common->GetSceneObject().ActiveInHierarchy());
  int offered = 0;
  // The listener writes to a local by reference, so it is disposed before the test ends. No ASSERT
  // stands between the two, since a failing one would return early and skip the Dispose.
  auto choices = Zozad::Get().ShowSocialLoginDialog.AddActionListener(Vessa::Callback<void()>([&offered] { ++offered; }));
  common->UpdateBtn.Get()->Press();
  choices->Dispose();
  EXPECT_FALSE(common->GetSceneObject().ActiveSelf());
  EXPECT_EQ(offered, 1);
  // A second press on the dialog, now hidden, must not bring up another line; the listener is gone
  // by then, so only the lines are checked.
  common->UpdateBtn.Get()->Press();
  EXPECT_EQ(lines_.size(), 1u);
}

}  // namespace
}  // namespace Vavovi
