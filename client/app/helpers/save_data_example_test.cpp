// The save-store demonstration run from a scene description: the file it
// leaves and the values it logs after reading them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "client/app/helpers/save_data_example.h"
#include "client/app/resources/save_data.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

// Drives the example component through a whole world and checks what it logs and stores. SetUp
// turns engine log output into two lists and points the streaming folder at a temp path whose name
// holds the test's name and the process id, so parallel runs do not meet. Play loads a one-object
// scene with the file name under test and runs one frame; the tests then read the lists and the
// folder. The log sink captures the fixture, so TearDown has to put the previous one back before
// the fixture goes.
class SaveDataExampleScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    root = fs::temp_directory_path() /
           ("dudod-sde-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root);
    previous = Engine::SetLogSink([this](Engine::LogType type, std::string_view text) {
      (type == Engine::LogType::Error ? errors : lines).emplace_back(text);
    });
    world = std::make_unique<Engine::World>();
    world->Application().StreamingAssetsPath = root / "streaming";
    world->Components().Register<SaveDataExample>("SaveDataExample");
  }
  void TearDown() override {
    // The world goes while the sink is still in place, so whatever it logs on its way out lands in
    // this fixture's lists; the folder is removed last.
    world.reset();
    Engine::SetLogSink(previous);
    fs::remove_all(root);
  }
  // The name is pasted into the JSON as it is, so it must hold no quote or backslash. A failed
  // ASSERT here leaves Play, not the test that called it.
  void Play(const std::string& fileName) {
    const std::string scene = R"({"format":1,"name":"SaveDemo","objects":[{"name":"Demo","components":[
        {"type":"SaveDataExample","fileName":")" + fileName + R"("}]}]})";
    std::string error;
    ASSERT_TRUE(world->Scenes().AddDescription(scene, &error)) << error;
    ASSERT_TRUE(world->LoadScene("SaveDemo"));
    world->Step();
  }
  std::vector<std::string> ExampleLines() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.starts_with("SaveDataExample: ")) out.push_back(l);
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  Engine::LogSink previous;
  std::unique_ptr<Engine::World> world;
  std::vector<std::string> lines, errors;
};

TEST_F(SaveDataExampleScene, StartingSavesTheSamplesAndLogsThemAsReadBack) {
  Play("DemoStore");
  // The streamed front() is evaluated only when the expectation fails, and then the list has an
  // element.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(ExampleLines(), (std::vector<std::string>{
                                "SaveDataExample: playerName = \"Dudod\"",
                                "SaveDataExample: greeting = \"Hello, store\"",
                                "SaveDataExample: soundOn = true",
                                "SaveDataExample: coins = 120",
                                "SaveDataExample: position = (1.5, 2, -3)",
                                "SaveDataExample: rotation = (0, 0, 0.70710677, 0.70710677)",
                            }));
  // The file is the store's own form, named from the setting, in the
  // streaming-assets folder the example made.
  const fs::path file = root / "streaming" / "DemoStore.uml";
  ASSERT_TRUE(fs::is_regular_file(file));
  const auto store = SaveData::Load(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->fileName, "DemoStore");
  EXPECT_EQ(store->GetValue<std::int32_t>("coins"), 120);
  std::shared_ptr<SavedQuaternion> rotation;
  ASSERT_TRUE(store->TryGetValue("rotation", rotation));
  // Exact comparison works: 0.70710678f and the logged 0.70710677 name the same float, the log
  // showing a shorter-rounded text of it.
  EXPECT_EQ(rotation->w, 0.70710678f);
  EXPECT_FALSE(store->TryGetValue("position", rotation)) << "a position is not a rotation";
}

TEST_F(SaveDataExampleScene, ANameThatLeavesTheFolderOrAFolderInTheWayIsAnErrorLine) {
  struct Case {
    const char* FileName;
    const char* Error;  // the start of the one error line
  };
  // The last prefix stops at the opening quote, so for a blocked save the test fixes who reports
  // the error but not the wording.
  const Case cases[] = {
      {"../escape", "SaveDataExample: \"../escape\" is no file name"},
      {"", "SaveDataExample: \"\" is no file name"},
      {"Blocked", "SaveDataExample: \""},
  };
  // A folder where the file should go makes the save fail.
  fs::create_directories(root / "streaming" / "Blocked.uml");
  // One world plays all the cases, so both lists are emptied before each.
  for (const auto& c : cases) {
    errors.clear();
    lines.clear();
    Play(c.FileName);
    ASSERT_EQ(errors.size(), 1u) << c.FileName;
    EXPECT_TRUE(errors[0].starts_with(c.Error)) << errors[0];
    EXPECT_TRUE(ExampleLines().empty()) << c.FileName;
  }
  // From the streaming folder, "../escape" would have landed here, one level up.
  EXPECT_FALSE(fs::exists(root / "escape.uml"));
}

}  // namespace
}  // namespace Vavovi
