// An update against the loopback resource host when the network misbehaves:
// each fault ends in one outcome callback, leaves the accepted lists and
// the earlier files as they were, no temporary file and no request running.
// The 404 and the announced length longer than the body are also covered
// by resource_update_test.cpp over the in-process responder; bytes past the
// announced length fail the file as a cut body does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/data_sub_system.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_download_manager.h"
#include "client/app/zozad.h"
#include "client/texts/md5_helper.h"
#include "platform/engine/preferences.h"
#include "servers/loopback/http_resource_host.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Servers::HttpFault;
using Servers::HttpFaultKind;
using Servers::HttpResourceHost;

std::string FaultDigest(const std::string& content) {
  const std::string hex = Client::MD5Helper::ComputeMD5(content);
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) out += (i ? "-" : "") + hex.substr(i, 2);
  return out;
}
std::string FaultNumXml(int num) {
  return "<?xml version=\"1.0\"?><VersionNum><Item FileName=\"a.bytes\" Num=\"" + std::to_string(num) +
         "\"/><Item FileName=\"b.bytes\" Num=\"" + std::to_string(num) + "\"/></VersionNum>";
}
std::string Md5Xml(const std::string& a, const std::string& b) {
  return "<?xml version=\"1.0\"?><VersionMD5><Item FileName=\"a.bytes\" MD5=\"" + FaultDigest(a) +
         "\"/><Item FileName=\"b.bytes\" MD5=\"" + FaultDigest(b) + "\"/></VersionMD5>";
}
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFaultFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

class DownloadFaultsThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The process id too: two trees' suites run at once on one machine
    // would otherwise share the folder and wipe each other's host files.
    root = fs::temp_directory_path() /
           ("dudod-faults-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(root);
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    // The stall limit counts whole seconds; the trickles below are timed
    // around it, with room for a machine busy with other test programs.
    FileDownloader::Settings().StallTimeout = 2000ms;
    FileDownloader::Settings().ConnectTimeout = 2000ms;
    FileDownloader::Settings().MaxBodyBytes = 4096;
    host = std::make_unique<HttpResourceHost>(root / "host");
    WriteFaultFile(root / "host" / "Android" / "Version" / "VersionNum.xml", FaultNumXml(2));
    WriteFaultFile(root / "host" / "Android" / "Version" / "VersionMD5.xml", Md5Xml(kA, kB));
    WriteFaultFile(root / "host" / "Android" / "a.bytes", kA);
    WriteFaultFile(root / "host" / "Android" / "b.bytes", kB);
    host->Start();
    AppPrefs::ResoureUrl(host->Base());
  }
  void TearDown() override {
    FileDownloader::StopAndClearTask();
    FileDownloader::Settings() = Engine::HttpSettings{};
    ResourceVersionCache::Instance().Clear();
    host.reset();
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  // The accepted state of an earlier update: version 1 of both files.
  void AcceptEarlierUpdate() {
    fs::remove_all(Download());
    WriteFaultFile(Download() / "Version" / "VersionNum.xml", FaultNumXml(1));
    WriteFaultFile(Download() / "Version" / "VersionMD5.xml", Md5Xml("old a", "old b"));
    WriteFaultFile(Download() / "a.bytes", "old a");
    WriteFaultFile(Download() / "b.bytes", "old b");
    ResourceVersionCache::Instance().Clear();
    ASSERT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
  }
  // Frames until the queue is idle; the deadline only guards against a hang.
  static void RunFrames() {
    const auto guard = std::chrono::steady_clock::now() + 30s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
  }
  fs::path Download() const { return root / "data" / "Download"; }

  struct Outcome {
    int Success = 0;
    int Failure = 0;
  };
  // The list fetch, then (when it succeeds) the files.
  void Update(Outcome& lists, Outcome& files) {
    manager = std::make_shared<ResourceDownloadManager>();
    manager->DownLoadVersionInfo([&] { ++lists.Success; }, [&] { ++lists.Failure; });
    RunFrames();
    if (lists.Success != 1) return;
    manager->DownloadAssetFiles([&] { ++files.Success; }, [&] { ++files.Failure; });
    RunFrames();
  }

  const std::string kA = "new a";
  const std::string kB = std::string(1000, 'b');
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
  std::unique_ptr<HttpResourceHost> host;
  std::shared_ptr<ResourceDownloadManager> manager;
};

TEST_F(DownloadFaultsThreads, EveryFaultEndsInOneCallbackAndKeepsTheEarlierUpdate) {
  struct Case {
    const char* what;
    std::string path;  // under the host's "Android/"; empty: the host is down
    HttpFault fault;
    bool listsFail;
    bool filesSucceed = false;
  };
  const Case cases[] = {
      {"a refused connection", "", {}, true},
      {"500 for the number list", "Version/VersionNum.xml", {HttpFaultKind::Status, 500}, true},
      {"500 for a file", "b.bytes", {HttpFaultKind::Status, 500}, false},
      {"a truncated body", "b.bytes", {HttpFaultKind::TruncatedChunked}, false},
      {"an announced length shorter than the body", "b.bytes", {HttpFaultKind::ShorterLength, 500, 10}, false},
      {"a trickle within the stall limit", "b.bytes", {HttpFaultKind::Trickle, 500, 250, 150ms}, false, true},
      {"a trickle beyond the stall limit", "b.bytes", {HttpFaultKind::Trickle, 500, 400, 4500ms}, false},
      {"never answering", "b.bytes", {HttpFaultKind::NeverAnswer}, false},
      {"an oversized body", "b.bytes", {HttpFaultKind::None}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcceptEarlierUpdate();
    host->ClearFaults();
    if (c.path.empty()) host->Stop();
    else host->SetFault("Android/" + c.path, c.fault);
    const bool oversized = std::string(c.what) == "an oversized body";
    if (oversized) WriteFaultFile(root / "host" / "Android" / "b.bytes", std::string(8192, 'b'));

    Outcome lists, files;
    Update(lists, files);
    EXPECT_FALSE(FileDownloader::IsDownloading()) << "no request still running";
    EXPECT_EQ(lists.Success + lists.Failure, 1);
    EXPECT_EQ(lists.Failure, c.listsFail ? 1 : 0);
    if (!c.listsFail) {
      EXPECT_EQ(files.Success + files.Failure, 1);
      EXPECT_EQ(files.Success, c.filesSucceed ? 1 : 0);
    }
    if (c.filesSucceed) {
      EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
      EXPECT_EQ(Read(Download() / "b.bytes"), kB);
      EXPECT_EQ(Read(Download() / "Version" / "VersionNum.xml"), FaultNumXml(2));
    } else {
      EXPECT_EQ(Read(Download() / "Version" / "VersionNum.xml"), FaultNumXml(1)) << "the accepted lists stay";
      EXPECT_EQ(Read(Download() / "Version" / "VersionMD5.xml"), Md5Xml("old a", "old b"));
      EXPECT_EQ(Read(Download() / "b.bytes"), "old b") << "the earlier file stays";
    }
    for (const auto& e : fs::recursive_directory_iterator(Download()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    if (c.path.empty()) host->Start();
    if (oversized) WriteFaultFile(root / "host" / "Android" / "b.bytes", kB);
  }
}

// The host serves a file that is not what the digest list says: the
// download itself succeeds, the check after it fails, the folder is wiped,
// and the next data load finds no bundle (the data-corrupted path).
TEST_F(DownloadFaultsThreads, ADigestMismatchAfterTheDownloadWipesTheFolder) {
  AcceptEarlierUpdate();
  WriteFaultFile(root / "host" / "Android" / "b.bytes", "tampered");
  Outcome lists, files;
  Update(lists, files);
  ASSERT_EQ(files.Success, 1);
  EXPECT_FALSE(ResourceDownloadManager::Md5ConsistencyCheck());
  manager->DeleteAllFilesAndReset();
  for (const auto& e : fs::recursive_directory_iterator(Download()))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
  EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo());

  auto data = std::make_shared<DataSubSystem>();
  data->Attach();
  Zozad::Get().Login_NonResMode.SetValue(false);
  data->DownloadAssetbundle();
  EXPECT_EQ(data->LastLoadOutcome(), DataLoadOutcome::BundleFailed);
  EXPECT_FALSE(Zozad::Get().IsAssetBundleLoaded.Value());
  data->Detach();
}

}  // namespace
}  // namespace Vavovi
