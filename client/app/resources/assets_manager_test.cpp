// Opening bundles by asset name, locally or after a download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/resources/assets_manager.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/loopback_responder_test.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::Ok;
using Testing::Responder;

// Fixture whose tree holds one bundle on disk while the version cache lists four. Preferences,
// path configuration, version cache and download queue are shared by the whole process, so SetUp
// sets them and TearDown clears what would reach the next test.
class AssetsManagerThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test name and process id keep test programs running at once out of each other's folder.
    root = fs::temp_directory_path() /
           ("dudod-am-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Download");
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    ResourceVersionCache::Instance().Clear();
    // Only listed names can be fetched; "nowhere" is absent on purpose. Tests ask by shorter
    // names: "data" opens local.data.bytes and "remote" fetches remote.bytes.
    ResourceVersionCache::Instance().SetVersionMd5(
        {{"local.data.bytes", ""}, {"remote.bytes", ""}, {"slow.bytes", ""}, {"gone.bytes", ""}});
    std::ofstream(root / "data" / "Download" / "local.data.bytes") << "L";
  }
  void TearDown() override {
    // Comes first because queued tasks hold handlers that refer to locals of the finished test,
    // and the queue outlives the fixture.
    FileDownloader::StopAndClearTask();
    ResourceVersionCache::Instance().Clear();
    // AppPrefs was given a raw pointer, so it must let go before the prefs member is destroyed.
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  // Stands in for the frame loop: completions run inside Poll, so no download ends without it.
  // After 20 seconds it gives up, and the caller's expectations report the hang.
  static void RunFrames() {
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
  }
  std::string Bytes(const AssetsManager& m, const std::string& name) const {
    const auto asset = m.GetResource(name);
    return asset ? std::string(asset->Bytes.begin(), asset->Bytes.end()) : std::string("<none>");
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(AssetsManagerThreads, LocalUnknownAndLoadedNames) {
  AssetsManager assets;
  std::vector<std::string> calls;
  const auto ok = [&](const std::string& n) { calls.push_back("ok " + n); };
  const auto err = [&](const std::string& n) { calls.push_back("err " + n); };
  assets.DownloadAsync("data", ok, err);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok data"})) << "a local file succeeds before the call returns";
  EXPECT_EQ(Bytes(assets, "data"), "L");
  assets.DownloadAsync("data", ok, err);
  EXPECT_EQ(calls.size(), 1u) << "a loaded name gets no callback";
  assets.DownloadAsync("nowhere", ok, err);
  EXPECT_EQ(calls.back(), "err nowhere") << "a name the lists do not know fails at once";

  // The error handler went with the failure; the success handler stayed,
  // so a later registration keeps it and adds only a new error handler.
  assets.DownloadAsync("nowhere", [&](const std::string&) { calls.push_back("second ok"); },
                       [&](const std::string&) { calls.push_back("second err"); });
  EXPECT_EQ(calls.back(), "second err");
  // "nowhere" cannot succeed by itself, so the success path is called by hand to show which
  // handler was kept.
  assets.OnSuccess("nowhere");
  EXPECT_EQ(calls.back(), "ok nowhere") << "the first success handler stays";
  EXPECT_EQ(AssetsManager::GetAssetName("ui/atlas/icons"), "icons");
  EXPECT_EQ(AssetsManager::GetAssetName("icons"), "icons");
  EXPECT_EQ(assets.GetResource("missing"), nullptr);
}

TEST_F(AssetsManagerThreads, DownloadsOpenWhenTheyArrive) {
  Responder host({{"/Android/remote.bytes", {Ok("R"), 50ms}}});
  AppPrefs::ResoureUrl(host.Base());
  AssetsManager assets;
  int ok = 0, err = 0, laterOk = 0;
  assets.DownloadAsync("remote", [&](const std::string&) { ++ok; }, [&](const std::string&) { ++err; });
  // No frame has run since the request, so its completion cannot have been handled yet.
  EXPECT_TRUE(assets.IsResLoading("remote"));
  EXPECT_EQ(assets.GetResource("remote"), nullptr);
  // A second request while downloading only registers (and the first
  // handler stays): one download, one success.
  assets.DownloadAsync("remote", [&](const std::string&) { ++laterOk; }, nullptr);
  RunFrames();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(laterOk, 0);
  EXPECT_EQ(Bytes(assets, "remote"), "R");
  EXPECT_FALSE(assets.IsResLoading("remote"));

  int gone = 0;
  // "gone" is in the lists, so it gets past the unknown-name failure and reaches the host, which
  // has no such path. The success handler may be null.
  assets.DownloadAsync("gone", nullptr, [&](const std::string&) { ++gone; });
  RunFrames();
  EXPECT_EQ(gone, 1) << "a 404 fails through the error handler";
}

// What stands at a bundle's place in the download folder: a file (or a link
// to one) opens at once; a folder, or a link to one, is no file, so the
// bundle is fetched again, and a save that cannot replace the folder fails
// through the error handler. Nothing in its place throws: the file's type is
// that of the one open file read, not of a check made before.
TEST_F(AssetsManagerThreads, WhatStandsAtTheBundlesPlace) {
  Responder host({{"/Android/local.data.bytes", {Ok("R"), 1ms}}});
  AppPrefs::ResoureUrl(host.Base());
  const fs::path place = root / "data" / "Download" / "local.data.bytes";
  // Downloads is the expected loading state straight after the request, before any frame. Calls
  // joins every callback, so a second one would show as "okok" or "okerr".
  const struct {
    const char* Name;
    std::function<void()> Make;
    bool Downloads;
    std::string Calls;
    std::string Bytes;
  } cases[] = {
      {"a file", [] {}, false, "ok", "L"},
      {"a link to a file",
       [&] {
         std::ofstream(root / "elsewhere.bytes") << "E";
         fs::remove(place);
         fs::create_symlink(root / "elsewhere.bytes", place);
       },
       false, "ok", "E"},
      {"a folder",
       [&] {
         fs::remove(place);
         // The host still answers with "R", but the save throws on the folder and the downloader
         // turns that into a failure, hence "err" and no open bundle.
         fs::create_directories(place / "inside");
       },
       true, "err", "<none>"},
      {"a link to a folder",
       [&] {
         fs::create_directories(root / "folder");
         fs::remove(place);
         // Unlike the real folder, a link can be replaced by the saved file, so this case ends
         // with the downloaded "R".
         fs::create_directory_symlink(root / "folder", place);
       },
       true, "ok", "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removes a link itself, not its target. Without this, writing "L" would go through the link
    // left by an earlier case.
    fs::remove_all(place);
    std::ofstream(place) << "L";
    c.Make();
    // Each case needs a new manager, because a name that is already loaded gets no callback.
    AssetsManager assets;
    std::string calls;
    assets.DownloadAsync("data", [&](const std::string&) { calls += "ok"; }, [&](const std::string&) { calls += "err"; });
    EXPECT_EQ(assets.IsResLoading("data"), c.Downloads);
    RunFrames();
    EXPECT_EQ(calls, c.Calls);
    EXPECT_EQ(Bytes(assets, "data"), c.Bytes);
  }
}

TEST_F(AssetsManagerThreads, ResetOrDestructionWhileDownloadingMakesTheCompletionANoOp) {
  Responder host({{"/Android/slow.bytes", {Ok("S"), 50ms}}, {"/Android/remote.bytes", {Ok("R"), 50ms}}});
  AppPrefs::ResoureUrl(host.Base());
  int calls = 0;
  AssetsManager assets;
  assets.DownloadAsync("slow", [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; });
  // One frame lets the request get under way, so Reset meets a running download.
  FileDownloader::Poll();
  assets.Reset();
  EXPECT_FALSE(assets.IsResLoading("slow"));
  {
    // Destroyed at the end of the block with its download unfinished, so the completion has no
    // manager left to report to.
    auto doomed = std::make_unique<AssetsManager>();
    doomed->DownloadAsync("remote", [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; });
  }
  // Runs the queue until idle, giving late completions their chance to call a handler. All four
  // handlers raise the same counter, so zero rules out each of them.
  RunFrames();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(assets.IsResLoaded("slow"));
}

}  // namespace
}  // namespace Vavovi
