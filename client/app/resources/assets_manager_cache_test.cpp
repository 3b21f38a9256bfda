// Loading bundles through the engine's versioned bundle cache: the routine's
// log lines, cache hits without the network, failures, and loads that
// outlive a Reset or the manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/resources/assets_manager.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/loopback_responder_test.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "client/texts/coroutine_helper.h"
#include "platform/engine/bundle_cache.h"
#include "platform/engine/http/cached_bundle_request.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::Ok;
using Testing::Responder;

// Gives each test its own folders, preferences, version lists and bundle cache. The lists, the
// preferences pointer, the paths and the downloader settings are shared by the whole process, so
// SetUp fills them afresh for each test. The cache is handed to managers through UseBundleCache,
// which lets two of them share it and keeps the default cache folder out of the tests.
class AssetsManagerCacheThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test name and process id keep test processes running side by side out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("dudod-amc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // Removes what a run that never reached TearDown may have left under the same name; an old
    // cache entry would turn an expected download into a hit.
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Download");
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    // AsyncLoadCoroutine hands these same settings to its requests, so the timeout applies to the
    // cache route as well.
    FileDownloader::Settings().StallTimeout = 1000ms;
    ResourceVersionCache::Instance().Clear();
    // The tests ask by short name: "atlas" stands for ui.atlas.bytes and "gone" for gone.bytes. A
    // name outside this list fails before any request is made.
    ResourceVersionCache::Instance().SetVersionMd5(
        {{"ui.atlas.bytes", ""}, {"plain.bytes", ""}, {"gone.bytes", ""}, {"slow.bytes", ""}});
    // plain.bytes has no number here, which the failures test uses to reach version 1.
    ResourceVersionCache::Instance().SetVersionNum({{"ui.atlas.bytes", 7}, {"gone.bytes", 2}, {"slow.bytes", 3}});
    cache = std::make_shared<Engine::BundleCache>(root / "cache");
  }
  void TearDown() override {
    FileDownloader::Settings() = Engine::HttpSettings{};
    ResourceVersionCache::Instance().Clear();
    // Cleared while prefs still exists, because the fixture's members are destroyed only after
    // TearDown.
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  // Steps until the routine ends; the deadline only guards against a hang.
  static int Run(const std::function<bool()>& step) {
    // Counts only the steps that answered true, so a routine that ends at its first step gives 0.
    int steps = 0;
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (step()) {
      ++steps;
      if (std::chrono::steady_clock::now() > guard) {
        ADD_FAILURE() << "the routine never ended";
        // Leaves the loop after recording the failure, so the test's remaining checks still run.
        break;
      }
      std::this_thread::sleep_for(1ms);
    }
    return steps;
  }
  std::vector<std::string> Lines(Vessa::LogMessageType type) const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(type)) out.push_back(e.Message.Get<std::string>());
    return out;
  }
  std::string Bytes(const AssetsManager& m, const std::string& name) const {
    const auto asset = m.GetResource(name);
    return asset ? std::string(asset->Bytes.begin(), asset->Bytes.end()) : std::string("<none>");
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
  std::shared_ptr<Engine::BundleCache> cache;
};

TEST_F(AssetsManagerCacheThreads, AFirstLoadDownloadsAndASecondComesFromTheCache) {
  // Declared outside the block because the cache is keyed by URL and version: the second manager
  // must ask for exactly this address after the host has gone.
  std::string url;
  {
    Responder host({{"/Android/ui.atlas.bytes", {Ok("ATLAS"), 20ms}}});
    AppPrefs::ResoureUrl(host.Base());
    url = PathConfig::ConverToUrl("ui.atlas.bytes");
    AssetsManager assets;
    assets.UseBundleCache(cache);
    std::vector<std::string> calls;
    // Each handler writes its kind and the name, so one list shows which ran, how often and in
    // what order.
    const auto step = assets.AsyncLoadCoroutine("atlas", [&](const std::string& n) { calls.push_back("ok " + n); },
                                                [&](const std::string& n) { calls.push_back("err " + n); });
    EXPECT_TRUE(assets.IsResLoading("atlas")) << "the request is recorded when the routine starts";
    ASSERT_NE(assets.GetLoadingWWW("atlas"), nullptr);
    EXPECT_EQ(assets.GetLoadingWWW("atlas")->Url(), url);
    EXPECT_EQ(assets.GetLoadingWWW("atlas")->Version(), 7) << "the listed version of the bundle file";
    // Compared before the first step, which shows that both lines are written by the call that
    // makes the routine.
    EXPECT_EQ(Lines(Vessa::LogMessageType::Debug),
              (std::vector<std::string>{"WWW AsyncLoad name =" + url + " versionNum = 7",
                                        "Version Is not Cached, which will download from net!"}));
    Run(step);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok atlas"}));
    EXPECT_EQ(Bytes(assets, "atlas"), "ATLAS");
    EXPECT_EQ(assets.GetResource("atlas")->Name, "atlas");
    EXPECT_FALSE(assets.IsResLoading("atlas"));
    EXPECT_EQ(assets.GetLoadingWWW("atlas"), nullptr);
    EXPECT_TRUE(cache->IsVersionCached(url, 7));
    EXPECT_FALSE(fs::exists(root / "data" / "Download" / "ui.atlas.bytes")) << "the cache is not the download folder";
  }
  // The server is gone: only the cache can answer.
  device->ClearLogs();
  // A new manager holds no assets, so the bytes found below must have come through the shared
  // cache.
  AssetsManager again;
  again.UseBundleCache(cache);
  int ok = 0;
  // No error handler is given; a failed load would show as ok staying 0.
  const int steps = Run(again.AsyncLoadCoroutine("atlas", [&](const std::string&) { ++ok; }));
  EXPECT_EQ(steps, 0) << "a cache hit is done at its first step";
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(Bytes(again, "atlas"), "ATLAS");
  EXPECT_EQ(Lines(Vessa::LogMessageType::Debug),
            (std::vector<std::string>{"WWW AsyncLoad name =" + url + " versionNum = 7"}))
      << "a cached version logs no download line";

  // A new version in the list misses the cache and goes to the (absent)
  // server: the load fails with the reason.
  ResourceVersionCache::Instance().SetVersionNum({{"ui.atlas.bytes", 8}});
  again.UnrefAsset("atlas");
  int err = 0;
  // The null success handler takes no slot, and the error handler alone reports the result.
  Run(again.AsyncLoadCoroutine("atlas", nullptr, [&](const std::string&) { ++err; }));
  EXPECT_EQ(err, 1);
  // Stops the test here if there is no line, since the next checks read element 0.
  ASSERT_EQ(Lines(Vessa::LogMessageType::Error).size(), 1u);
  EXPECT_TRUE(Lines(Vessa::LogMessageType::Error)[0].starts_with("AssetBundle error: "));
  EXPECT_GT(Lines(Vessa::LogMessageType::Error)[0].size(), std::string("AssetBundle error: ").size())
      << "the line carries the request's reason";
}

TEST_F(AssetsManagerCacheThreads, FailuresRunTheErrorHandlerAndEndTheLoad) {
  // Serves plain.bytes alone. "gone" is in the version list but has no answer here, so it fails
  // while being polled, whereas "nowhere" fails on its name.
  Responder host({{"/Android/plain.bytes", {Ok("P")}}});
  AppPrefs::ResoureUrl(host.Base());
  AssetsManager assets;
  assets.UseBundleCache(cache);
  struct Case {
    const char* Name;
    std::optional<std::int32_t> Version;  // none: the name fails before any request
    const char* Error;                    // the start of the error line
  };
  const Case cases[] = {
      {"gone", 2, "AssetBundle error: "},
      {"nowhere", std::nullopt, "AssetBundle error: \"nowhere\" is in no version list"},
  };
  // The cases share one manager, so an entry or handler left behind by the first would disturb
  // what follows.
  for (const auto& c : cases) {
    // Logs are emptied for each case, so the count of one error line below belongs to this case
    // alone.
    device->ClearLogs();
    std::vector<std::string> calls;
    // For "nowhere" the error handler has already run when this call returns, and the step only
    // answers false.
    const auto step = assets.AsyncLoadCoroutine(c.Name, [&](const std::string& n) { calls.push_back("ok " + n); },
                                                [&](const std::string& n) { calls.push_back("err " + n); });
    if (c.Version) {
      ASSERT_NE(assets.GetLoadingWWW(c.Name), nullptr) << c.Name;
      EXPECT_EQ(assets.GetLoadingWWW(c.Name)->Version(), *c.Version) << c.Name;
    }
    Run(step);
    EXPECT_EQ(calls, (std::vector<std::string>{"err " + std::string(c.Name)}));
    ASSERT_EQ(Lines(Vessa::LogMessageType::Error).size(), 1u) << c.Name;
    EXPECT_TRUE(Lines(Vessa::LogMessageType::Error)[0].starts_with(c.Error)) << Lines(Vessa::LogMessageType::Error)[0];
    EXPECT_FALSE(assets.IsResLoading(c.Name)) << c.Name << ": a failed load is over, so it can be asked again";
    EXPECT_FALSE(assets.IsResLoaded(c.Name)) << c.Name;
    if (c.Version) {
      EXPECT_FALSE(cache->IsVersionCached(PathConfig::ConverToUrl(std::string(c.Name) + ".bytes"), *c.Version))
          << "a failed download leaves nothing in the cache";
    }
  }

  // A name without a number in the list is version 1.
  device->ClearLogs();
  int ok = 0, laterOk = 0;
  const auto step = assets.AsyncLoadCoroutine("plain", [&](const std::string&) { ++ok; });
  EXPECT_EQ(Lines(Vessa::LogMessageType::Debug)[0],
            "WWW AsyncLoad name =" + PathConfig::ConverToUrl("plain.bytes") + " versionNum = 1");
  // A second routine for a name already loading ends at once and leaves
  // the first one's request in place.
  // A folder download asked for meanwhile only registers, as it does for a
  // name that downloads to the folder.
  const auto second = assets.AsyncLoadCoroutine("plain", [&](const std::string&) { ++laterOk; });
  // Ends without polling the first request. Its handler was dropped as well, because the slot for
  // "plain" was taken.
  EXPECT_FALSE(second());
  EXPECT_NE(assets.GetLoadingWWW("plain"), nullptr);
  // IsResLoading also covers loads through the bundle cache, so this returns before it looks in
  // the folder or adds a download task.
  assets.DownloadAsync("plain", [&](const std::string&) { ++laterOk; }, nullptr);
  EXPECT_FALSE(FileDownloader::IsDownloading());
  Run(step);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(laterOk, 0) << "the first handler stays and runs once";
  EXPECT_TRUE(cache->IsVersionCached(PathConfig::ConverToUrl("plain.bytes"), 1));
}

TEST_F(AssetsManagerCacheThreads, ALoadOutlivingResetOrItsManagerEndsQuietly) {
  Responder host({{"/Android/slow.bytes", {Ok("S"), 50ms}}});
  AppPrefs::ResoureUrl(host.Base());
  // One counter serves all the handlers of this test, so a call to either kind, from either
  // manager, shows in the last checks.
  int calls = 0;
  AssetsManager assets;
  assets.UseBundleCache(cache);
  const auto step =
      assets.AsyncLoadCoroutine("slow", [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; });
  // Comes before the first step, so the routine is cut off while its request is still held by the
  // step itself.
  assets.Reset();
  EXPECT_FALSE(assets.IsResLoading("slow"));
  EXPECT_FALSE(step()) << "a routine of a reset manager ends";
  // Declared outside the block so that the routine outlives the manager that made it.
  std::function<bool()> orphan;
  {
    auto doomed = std::make_unique<AssetsManager>();
    doomed->UseBundleCache(cache);
    orphan = doomed->AsyncLoadCoroutine("slow", [&](const std::string&) { ++calls; },
                                        [&](const std::string&) { ++calls; });
  }
  // The step tests its weak pointer before it uses the manager, which has been destroyed by now.
  EXPECT_FALSE(orphan()) << "a routine whose manager is gone ends without reaching it";
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(assets.IsResLoaded("slow"));
}

TEST_F(AssetsManagerCacheThreads, TheRoutineHostAdvancesTheLoadEachFrame) {
  Responder host({{"/Android/ui.atlas.bytes", {Ok("ATLAS"), 20ms}}});
  AppPrefs::ResoureUrl(host.Base());
  Engine::World world;
  AssetsManager assets;
  assets.UseBundleCache(cache);
  int ok = 0;
  auto* helper = Client::CoroutineHelper::Instance();
  ASSERT_NE(helper, nullptr);
  // Taken as a baseline, so the last check holds even if the host already runs other routines.
  const std::size_t before = helper->RoutineCount();
  helper->StartRoutine(assets.AsyncLoadCoroutine("atlas", [&](const std::string&) { ++ok; }));
  const auto guard = std::chrono::steady_clock::now() + 20s;
  // The name stops loading within the same step that runs the handler, so ok is settled when the
  // loop ends. If the deadline ends it instead, the check on ok fails.
  while (assets.IsResLoading("atlas") && std::chrono::steady_clock::now() < guard) {
    world.RunFrames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(Bytes(assets, "atlas"), "ATLAS");
  // One more frame lets the host drop the finished routine before the count is compared.
  world.RunFrames(1);
  EXPECT_EQ(helper->RoutineCount(), before) << "the routine ended with the load";
}

}  // namespace
}  // namespace Vavovi
