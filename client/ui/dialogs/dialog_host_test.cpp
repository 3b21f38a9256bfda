/*
 * Checks that a DialogHost turns its list of names into cloned windows, that the ui pack's windows
 * start without an error, and that a scene lacking a button reports which one. The fixture
 * registers the component types and gathers the engine's log; `Host` parses a description, builds
 * it under a canvas and activates it, which is when the host makes its windows. Components start
 * later, in world steps, so a test that takes no step sees the creation alone. The last test needs
 * just a bare world to look up two sound clips.
 */
#include "client/ui/dialogs/dialog_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

class HostTest : public ::testing::Test {
protected:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    // Keeps warnings, errors and exceptions and lets plain Log lines pass, so a component start
    // that throws shows up as an entry in `logs`.
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      // The bound captions read the game's text store, which this test leaves empty.
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).rfind("ClientTextInfo not found", 0) != 0)
        logs.push_back(std::string(m.Text));
    });
  }
  // The listener captures this fixture, so it is removed first; the world then goes before the
  // singleton is reset and the application quits.
  void TearDown() override {
    Engine::RemoveLogListener(logId);
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // Returns the DialogHost on the root object of the description, or null when the root has none.
  // The builder's warnings must equal `expectedWarnings` exactly, so with the default a single
  // warning fails the test.
  DialogHost* Host(const std::string& json, const std::vector<std::string>& expectedWarnings = {}) {
    auto desc = Engine::ParseSceneJson(json);
    EXPECT_TRUE(desc);
    std::vector<std::string> warnings;
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    // Built inactive, so the host is created when the tree is placed.
    auto* built = world->BuildTemplate(*desc, warnings);
    EXPECT_EQ(warnings, expectedWarnings);
    built->SetParent(canvas, false);
    built->SetActive(true);
    return built->GetComponent<DialogHost>();
  }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::uint64_t logId = 0;
  std::vector<std::string> logs;
};

TEST_F(HostTest, TheHostMakesEachListedWindowUnderItselfKeepingItsPlaceAndSkipsAMissingOneOnce) {
  // The template has IsOpen false, so a clone that reads true can have got it from Settings alone.
  auto desc = Engine::ParseSceneJson(R"({"name":"Box","rect":{"position":[10,20]},"components":[
    {"type":"DoorComponent","IsOpen":false}]})");
  ASSERT_TRUE(desc);
  std::vector<std::string> warnings;
  auto* box = world->BuildTemplate(*desc, warnings);
  Engine::WorldResources(*world).AddTemplate("Dialogs/Box", box->GetRef());
  auto* host = Host(R"({"name":"Dialogs","rect":{},"components":[{"type":"DialogHost",
    "Windows":["Dialogs/Box","Dialogs/Later","Dialogs/Box"],
    "Settings":{"Dialogs/Box":{"DoorComponent":{"IsOpen":true}}}}]})");
  ASSERT_NE(host, nullptr);
  // Three names, one of them not loaded: 3 - 1 = 2. The name listed twice gives two separate
  // clones.
  ASSERT_EQ(host->Made().size(), 2u);
  for (const auto& made : host->Made()) {
    auto* obj = made.Get();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Parent(), &host->GetSceneObject());
    EXPECT_EQ(obj->GetTransform().LocalPosition().x, 10);
    EXPECT_EQ(obj->GetTransform().LocalPosition().y, 20);
    EXPECT_TRUE(obj->GetComponent<DoorComponent>()->IsOpen) << "the scene's setting";
  }
  // Comparing the whole list proves one warning for the missing name and none about the Settings,
  // whose window and component both exist.
  EXPECT_EQ(logs, std::vector<std::string>{"DialogHost : no window template \"Dialogs/Later\" is loaded"});
}

// The pack's windows start with every reference set: no start throws.
TEST_F(HostTest, TheSampleWindowsStartWithEveryReferenceSet) {
  // Loaded before the host is built, since the host looks its templates up once, while it is being
  // created.
  const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
  ASSERT_TRUE(pack.Loaded);
  auto* host = Host(R"({"name":"Dialogs","rect":{},"components":[{"type":"DialogHost",
    "Windows":["Dialogs/Door","Dialogs/CommonDialog","Dialogs/UserNameInput","Dialogs/WatchAdDialog",
               "Dialogs/YesNoDialog","Dialogs/OkDialog","Dialogs/ReconnectDialog"]}]})");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Made().size(), 7u);
  for (int i = 0; i < 4; ++i) world->Step(0.25);
  // gtest evaluates the streamed part on failure only, so front() is not called on an empty list.
  EXPECT_TRUE(logs.empty()) << logs.front();
  EXPECT_NE(world->FindFirstOfType<OkDialog>(true), nullptr);
  EXPECT_NE(world->FindFirstOfType<DoorComponent>(true), nullptr);
}

// A scene that forgot a reference: the dialog's start fails naming the
// field, and the window still loads.
TEST_F(HostTest, AMissingButtonInTheSceneFailsTheStartNamingTheField) {
  std::vector<std::string> errors;
  const auto id = Engine::AddLogListener([&errors](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Exception) errors.push_back(std::string(m.Text));
  });
  // This host lists no windows and makes none; the dialog sits on the same object. The absent
  // button shows twice: as a warning while building, then as an exception when the dialog starts.
  Host(R"({"name":"OkDialog","rect":{},"components":[{"type":"PopUpWindowComponent","Layer":3},
    {"type":"OkDialog","MessageText":"OkDialog/Message"},{"type":"DialogHost"}],
    "children":[{"name":"Message","rect":{},"components":[{"type":"Text"}]}]})",
       {"OkDialog on \"OkDialog\" needs \"OkButton\", which the scene leaves out"});
  for (int i = 0; i < 2; ++i) world->Step(0.25);
  Engine::RemoveLogListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("(Parameter 'OkButton')"), std::string::npos) << errors[0];
}

// The door asks for these tones as "UI_OpenDoor" and "UI_CloseDoor", without the folder that the
// pack's names carry.
TEST(DoorTones, TheSoundsPackHoldsBothDoorTones) {
  Engine::World world;
  const auto pack = Engine::LoadResourcePack(world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "sounds");
  ASSERT_TRUE(pack.Loaded);
  for (const char* name : {"Audio2/UI_OpenDoor", "Audio2/UI_CloseDoor"}) {
    const auto clip = Engine::WorldResources(world).FindAudioClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length, 0.0f) << name;
  }
}

}  // namespace
}  // namespace Vavovi
