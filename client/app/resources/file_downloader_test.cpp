// The download queue against a small responder of its own on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/loopback_responder_test.h"
#include "client/app/resources/path_config.h"
#include "client/texts/coroutine_helper.h"
#include "platform/engine/world.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Testing::Ok;
using Testing::Responder;

// Every test gets its own folder, preferences and path configuration, but the queue, its settings
// and the paths are process-wide statics. SetUp therefore points them at this test's objects, and
// TearDown empties the queue, restores the default settings and detaches the preferences before
// the members are destroyed.
class FileDownloaderThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test name and process id keep test processes running side by side apart. The folder is
    // still removed first, because a run that was killed may have left one under the same name.
    root = fs::temp_directory_path() /
           ("dudod-fd-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    // Headless selects the "Android/" folder, which is why the responders' paths below start with
    // "/Android/".
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    // One second is shorter than the three seconds a responder holds the half-sent body open, so
    // that request ends by stalling and not by the connection closing.
    FileDownloader::Settings().StallTimeout = 1000ms;
  }
  void TearDown() override {
    // Handlers capture locals of the test body by reference, so a task left over from a test that
    // ended early must not reach the next test's polls. Dropping it runs no handler.
    FileDownloader::StopAndClearTask();
    FileDownloader::Settings() = Engine::HttpSettings{};
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  void Serve(const Responder& host) { AppPrefs::ResoureUrl(host.Base()); }
  // Frames until the queue is idle; the deadline only guards against a hang.
  static void RunFrames() {
    const auto guard = std::chrono::steady_clock::now() + 20s;
    // Poll is called directly, so no world or routine host is needed. The short sleep leaves time
    // for the responder's thread.
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_FALSE(FileDownloader::IsDownloading());
  }
  fs::path Download() const { return root / "data" / "Download"; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> DownloadFolder() const {
    std::vector<std::string> names;
    // Paths are taken relative to the download folder, so a file in a wrong sub-folder or a
    // leftover temporary file shows up in the comparison. Sorting is needed because directory
    // iteration has no fixed order.
    for (const auto& e : fs::recursive_directory_iterator(Download()))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), Download()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(FileDownloaderThreads, OneAtATimeInOrderAndAHandlersTaskWaits) {
  Responder host({{"/Android/a.bytes", {Ok("A")}},
                  {"/Android/b.bytes", {Ok("B")}},
                  {"/Android/c.bytes", {Ok("C")}},
                  {"/Android/Version/VersionNum.xml", {Ok("<r/>")}}});
  Serve(host);
  std::vector<std::string> order;
  int finished = 0;
  FileDownloader::AddFinishAll([&] { ++finished; });
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.0f);
  // The finished task still counts as current while its result handler runs, so the queue reports
  // downloading even for the last one. The handler may release the request itself.
  const auto record = [&](DownloadTask& t) {
    order.push_back(*t.Name);
    EXPECT_TRUE(FileDownloader::IsDownloading());
    t.www.reset();
  };
  FileDownloader::AddDownloadAndSaveTask("a.bytes", [&](DownloadTask& t) {
    record(t);
    // Added while "a" is current: it waits behind "b".
    FileDownloader::AddDownloadAndSaveTask("c.bytes", record, nullptr);
  }, nullptr);
  FileDownloader::AddDownloadAndSaveTask("b.bytes", record, nullptr);
  // The name and the save path differ here: the order list below records the full name, while the
  // file lands directly in the download folder without "Version/".
  FileDownloader::AddDownloadAndSaveTask("Version/VersionNum.xml", "VersionNum.xml", record, nullptr);
  RunFrames();
  EXPECT_EQ(order, (std::vector<std::string>{"a.bytes", "b.bytes", "Version/VersionNum.xml", "c.bytes"}));
  EXPECT_EQ(finished, 1);
  // The sort is by character code, so the capital "V" comes before the lower-case names.
  EXPECT_EQ(DownloadFolder(), (std::vector<std::string>{"VersionNum.xml", "a.bytes", "b.bytes", "c.bytes"}));
  EXPECT_EQ(Read(Download() / "c.bytes"), "C");
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.0f) << "the lists are emptied when the queue runs dry";

  // The finish handlers were taken out: a second run does not call them.
  FileDownloader::AddDownloadAndSaveTask("a.bytes", nullptr, nullptr);
  RunFrames();
  EXPECT_EQ(finished, 1);
}

TEST_F(FileDownloaderThreads, AFailureRunsItsHandlerOnceDropsTheQueueAndKeepsEarlierFiles) {
  // The header promises ten bytes but only three follow, and with no hold time the connection
  // closes at once: a download cut in the middle.
  Responder host({{"/Android/a.bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nnew"}},
                  {"/Android/retry.bytes", {Ok("R")}}});
  Serve(host);
  fs::create_directories(Download());
  // The temporary stream is closed at the end of this statement, so "old" is on disk before the
  // download starts.
  std::ofstream(Download() / "a.bytes") << "old";
  int errors = 0, dropped = 0, retried = 0;
  FileDownloader::AddDownloadAndSaveTask("a.bytes", [&](DownloadTask&) { ADD_FAILURE() << "a cut body succeeded"; },
                                         [&](DownloadTask& t) {
                                           ++errors;
                                           // The queue has already stopped when the error handler
                                           // runs, yet the failed request is still attached to the
                                           // task for the handler to inspect.
                                           EXPECT_FALSE(FileDownloader::IsDownloading());
                                           EXPECT_TRUE(t.www);
                                           // The retry starts at once.
                                           FileDownloader::AddDownloadAndSaveTask(
                                               "retry.bytes", [&](DownloadTask&) { ++retried; }, nullptr);
                                         });
  // Both handlers count into the same variable, so zero proves that neither the result nor the
  // error handler of the waiting task ran.
  FileDownloader::AddDownloadAndSaveTask("b.bytes", [&](DownloadTask&) { ++dropped; },
                                         [&](DownloadTask&) { ++dropped; });
  RunFrames();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(dropped, 0) << "a waiting task of the failed run never runs";
  EXPECT_EQ(retried, 1);
  EXPECT_EQ(Read(Download() / "a.bytes"), "old");
  EXPECT_EQ(DownloadFolder(), (std::vector<std::string>{"a.bytes", "retry.bytes"})) << "no temporary file is left";
}

TEST_F(FileDownloaderThreads, SavePathsStayInsideTheDownloadFolder) {
  Responder host({{"/Android/x.bytes", {Ok("X")}}});
  Serve(host);
  // The responder does serve this file, so the failure can only come from the save path. The third
  // path goes down one folder and up two, which ends beside the download folder just like the
  // first.
  for (const char* savePath : {"../x.bytes", "/tmp/x.bytes", "a/../../x.bytes", "a\\x.bytes"}) {
    int errors = 0;
    FileDownloader::AddDownloadAndSaveTask("x.bytes", savePath, [&](DownloadTask&) { ADD_FAILURE() << savePath; },
                                           [&](DownloadTask&) { ++errors; });
    // Each path gets its own run, since one failure would drop the tasks queued behind it.
    RunFrames();
    EXPECT_EQ(errors, 1) << savePath;
  }
  EXPECT_FALSE(fs::exists(root / "data" / "x.bytes"));
  EXPECT_FALSE(fs::exists(root / "x.bytes"));
}

TEST_F(FileDownloaderThreads, TotalProgressCountsTheCurrentFraction) {
  // Five of ten bytes arrive and then nothing more, which holds the current fraction at 0.5 until
  // the stall time-out.
  Responder host({{"/Android/a.bytes", {Ok("A")}},
                  {"/Android/half.bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345", 3000ms}}});
  Serve(host);
  FileDownloader::AddDownloadAndSaveTask("a.bytes", nullptr, nullptr);
  FileDownloader::AddDownloadAndSaveTask("half.bytes", nullptr, nullptr);
  FileDownloader::AddDownloadAndSaveTask("later.bytes", nullptr, nullptr);
  const auto guard = std::chrono::steady_clock::now() + 10s;
  while (FileDownloader::CurrentProgress() < 0.5f && std::chrono::steady_clock::now() < guard) {
    FileDownloader::Poll();
    std::this_thread::sleep_for(1ms);
  }
  // One finished, half of the second and none of the third: (1 + 0.5) / 3 = 0.5, which a float
  // holds exactly.
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.5f);
  // The stalled one fails and takes the batch with it. A stop would keep the
  // dropped tasks listed, and the next test's progress would count them.
  RunFrames();
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.0f);
}

TEST_F(FileDownloaderThreads, TheEngineLoopPollsAndOutlivesItsRoutineHost) {
  Responder host({{"/Android/a.bytes", {Ok("A")}}, {"/Android/b.bytes", {Ok("B")}}});
  Serve(host);
  Engine::World world;
  // Only the world is stepped and Poll is never called from here, so a download can finish only
  // through the routine that the queue runs on its host.
  const auto frames = [&] {
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      world.RunFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(FileDownloader::IsDownloading());
  };
  int done = 0;
  FileDownloader::AddDownloadAndSaveTask("a.bytes", [&](DownloadTask&) { ++done; }, nullptr);
  // The routine host goes (as a real host can) while a download runs;
  // the queue starts a routine on the next host with the next task.
  world.Destroy(&Client::CoroutineHelper::Instance()->GetSceneObject());
  world.RunFrames(1);
  // Drops "a" without running its handler, so the count of one below belongs to "b" alone.
  FileDownloader::StopAndClearTask();
  FileDownloader::AddDownloadAndSaveTask("b.bytes", [&](DownloadTask&) { ++done; }, nullptr);
  frames();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(fs::exists(Download() / "b.bytes"));
}

}  // namespace
}  // namespace Vavovi
