// A whole update against a loopback resource host: lists, comparison,
// cleanup, downloads, acceptance, and the manager's lifetime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/loopback_responder_test.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_download_manager.h"
#include "client/texts/md5_helper.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::Ok;
using Testing::Responder;

// The digest form of the lists: 16 hex pairs joined by "-".
std::string Digest(const std::string& content) {
  // The 32 hex digits become 16 pairs with 15 dashes, 47 characters in all. Letter case stays as
  // ComputeMD5 gives it, which matters because digests are compared as exact text.
  const std::string hex = Client::MD5Helper::ComputeMD5(content);
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (i) out += '-';
    out += hex.substr(i, 2);
  }
  return out;
}

// Names go in unescaped, so a test must not pass one with XML special characters. The root's name
// is free, since the parser does not read it.
std::string NumXml(const std::vector<std::pair<std::string, int>>& items) {
  std::string xml = "<?xml version=\"1.0\"?><VersionNum>";
  for (const auto& [name, num] : items) xml += "<Item FileName=\"" + name + "\" Num=\"" + std::to_string(num) + "\"/>";
  return xml + "</VersionNum>";
}
// The second string of each pair is the file's content, not its digest; the digest is worked out
// here, so a served file and its list entry agree when both are given the same text.
std::string Md5Xml(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string xml = "<?xml version=\"1.0\"?><VersionMD5>";
  for (const auto& [name, content] : items) xml += "<Item FileName=\"" + name + "\" MD5=\"" + Digest(content) + "\"/>";
  return xml + "</VersionMD5>";
}

// Runs the real downloader against a local host. The test thread plays the main loop: it starts a
// stage on the manager, then polls until the downloader is idle.
class ResourceUpdateThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    root = fs::temp_directory_path() /
           ("dudod-up-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root);
    // Only Download is made, not its Version folder, so the first-start test also shows that an
    // update creates that folder itself.
    fs::create_directories(root / "data" / "Download");
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    // AppPrefs is given a bare pointer while the fixture keeps the ownership, so the pointer has
    // to be withdrawn before prefs is destroyed.
    AppPrefs::SetPreferences(prefs.get());
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    ResourceVersionCache::Instance().Clear();
  }
  void TearDown() override {
    // Comes first, so that no download is left running while the lists, the preferences and the
    // folder are taken away.
    FileDownloader::StopAndClearTask();
    ResourceVersionCache::Instance().Clear();
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  static void RunFrames() {
    // A limit of 20 seconds turns a download that hangs into a failed test instead of a run that
    // never ends.
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      // Gives the transfer time between two polls without keeping a processor busy.
      std::this_thread::sleep_for(1ms);
    }
    // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
    ASSERT_FALSE(FileDownloader::IsDownloading());
  }
  fs::path Download() const { return root / "data" / "Download"; }

  // Counts rather than flags, so a callback that runs twice shows up as 2.
  struct Outcome {
    int Success = 0;
    int Failure = 0;
  };
  // Runs the list fetch and, when it succeeds, the file download.
  Outcome Update(ResourceDownloadManager& manager, Outcome* files = nullptr) {
    // The list callbacks write into this local by reference, so they have to run while RunFrames
    // is still polling.
    Outcome lists;
    manager.DownLoadVersionInfo([&] { ++lists.Success; }, [&] { ++lists.Failure; });
    RunFrames();
    // The file stage needs the comparison made by the list stage, so it runs only after exactly
    // one success, and only when the caller asked for it by passing `files`.
    if (files && lists.Success == 1) {
      // The lambdas copy the pointer, not the counts, so the results land in the caller's Outcome.
      manager.DownloadAssetFiles([=] { ++files->Success; }, [=] { ++files->Failure; });
      RunFrames();
    }
    return lists;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(ResourceUpdateThreads, FirstStartThenNothingChanged) {
  // The lists are requested under Version and the files directly under the platform folder. The
  // number list also names nodigest.bytes, for which the host has no reply, so the update succeeds
  // only if that file is not requested.
  Responder host({
      {"/Android/Version/VersionNum.xml", {Ok(NumXml({{"data.bytes", 1}, {"Text.bytes", 1}, {"nodigest.bytes", 1}}))}},
      {"/Android/Version/VersionMD5.xml", {Ok(Md5Xml({{"data.bytes", "D"}, {"Text.bytes", "T"}}))}},
      {"/Android/data.bytes", {Ok("D")}},
      {"/Android/Text.bytes", {Ok("T")}},
  });
  AppPrefs::ResoureUrl(host.Base());
  // Named by no list, so the update has to remove it.
  std::ofstream(Download() / "stale.bytes") << "x";
  EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo());

  auto manager = std::make_shared<ResourceDownloadManager>();
  Outcome files;
  const Outcome lists = Update(*manager, &files);
  EXPECT_EQ(lists.Success, 1);
  EXPECT_EQ(lists.Failure, 0);
  EXPECT_EQ(files.Success, 1);
  EXPECT_EQ(files.Failure, 0);
  EXPECT_FALSE(fs::exists(Download() / "stale.bytes"));
  EXPECT_FALSE(fs::exists(Download() / "nodigest.bytes")) << "a file without a digest entry";
  EXPECT_TRUE(fs::exists(Download() / "Version" / "VersionNum.xml"));
  // Emptying the cache makes the next line prove that the accepted lists can be read back from
  // disk, not just that they are still in memory.
  ResourceVersionCache::Instance().Clear();
  EXPECT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
  EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());

  // The next boot: nothing changed, nothing is fetched, no copy is written.
  fs::remove(Download() / "Version" / "VersionMD5.xml");
  // The fetched digest list is still directly in Download after acceptance, so it can serve as the
  // source. The accepted copy is removed first because copy_file fails when its target exists.
  fs::copy_file(Download() / "VersionMD5.xml", Download() / "Version" / "VersionMD5.xml");
  // An unchanged write time is the sign that the second update did not accept the lists again.
  const auto stamp = fs::last_write_time(Download() / "Version" / "VersionNum.xml");
  auto next = std::make_shared<ResourceDownloadManager>();
  Outcome again;
  EXPECT_EQ(Update(*next, &again).Success, 1);
  EXPECT_TRUE(next->UpdatingFiles().empty());
  EXPECT_FALSE(next->IsNewVersion());
  // With nothing to download, the file stage still reports success, and does so once.
  EXPECT_EQ(again.Success, 1);
  EXPECT_EQ(fs::last_write_time(Download() / "Version" / "VersionNum.xml"), stamp);
}

TEST_F(ResourceUpdateThreads, ASecondListFetchDoesNotQueueFilesTwice) {
  Responder host({
      {"/Android/Version/VersionNum.xml", {Ok(NumXml({{"data.bytes", 1}}))}},
      {"/Android/Version/VersionMD5.xml", {Ok(Md5Xml({{"data.bytes", "D"}}))}},
  });
  AppPrefs::ResoureUrl(host.Base());
  auto manager = std::make_shared<ResourceDownloadManager>();
  // No `files` argument, so only the lists are fetched and data.bytes stays wanted. The second
  // fetch finds the same file again, and the queue must still hold it once.
  EXPECT_EQ(Update(*manager).Success, 1);
  EXPECT_EQ(Update(*manager).Success, 1);
  EXPECT_EQ(manager->UpdatingFiles(), (std::vector<std::string>{"data.bytes"}));
}

TEST_F(ResourceUpdateThreads, FailuresReachOneCallbackAndLeaveTheAcceptedListsAlone) {
  struct Case {
    const char* What;
    std::map<std::string, Responder::Reply> Replies;
    // Tells which stage has to fail: the list fetch, or the file download after a good list fetch.
    bool ListsFail;
  };
  // The host offers number 2 with new digests, while the accepted lists written below hold number
  // 1 with the digests of "old".
  const std::string num = NumXml({{"a.bytes", 2}, {"b.bytes", 2}});
  const std::string md5 = Md5Xml({{"a.bytes", "A"}, {"b.bytes", "B"}});
  // In the last row the host announces 9 bytes but sends one. That byte, "B", even has the listed
  // digest, so the failure has to come from the length.
  const Case cases[] = {
      {"no number list", {}, true},
      {"no digest list", {{"/Android/Version/VersionNum.xml", {Ok(num)}}}, true},
      {"an unreadable number list",
       {{"/Android/Version/VersionNum.xml", {Ok("<r><i FileName=\"a.bytes\" Num=\"two\"/></r>")}}}, true},
      {"a list naming a path",
       {{"/Android/Version/VersionNum.xml", {Ok(NumXml({{"../../a.bytes", 1}}))}}}, true},
      {"a file missing on the host",
       {{"/Android/Version/VersionNum.xml", {Ok(num)}}, {"/Android/Version/VersionMD5.xml", {Ok(md5)}},
        {"/Android/a.bytes", {Ok("A")}}},
       false},
      {"a file cut short",
       {{"/Android/Version/VersionNum.xml", {Ok(num)}}, {"/Android/Version/VersionMD5.xml", {Ok(md5)}},
        {"/Android/a.bytes", {Ok("A")}}, {"/Android/b.bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nB"}}},
       false},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so each rebuilds it and starts from the same accepted lists and
    // the same old b.bytes.
    fs::remove_all(Download());
    fs::create_directories(Download() / "Version");
    std::ofstream(Download() / "Version" / "VersionNum.xml") << NumXml({{"a.bytes", 1}, {"b.bytes", 1}});
    std::ofstream(Download() / "Version" / "VersionMD5.xml") << Md5Xml({{"a.bytes", "old"}, {"b.bytes", "old"}});
    std::ofstream(Download() / "b.bytes") << "old";
    // The accepted lists are not loaded into the cache here; what the test watches is the files on
    // disk.
    ResourceVersionCache::Instance().Clear();
    // Each case has its own host, so the address must be set again before the manager starts.
    Responder host(c.Replies);
    AppPrefs::ResoureUrl(host.Base());
    auto manager = std::make_shared<ResourceDownloadManager>();
    Outcome files;
    const Outcome lists = Update(*manager, &files);
    if (c.ListsFail) {
      // Exact counts on both sides: one failure call, and no success call beside it.
      EXPECT_EQ(lists.Failure, 1) << c.What;
      EXPECT_EQ(lists.Success, 0) << c.What;
    } else {
      EXPECT_EQ(lists.Success, 1) << c.What;
      EXPECT_EQ(files.Failure, 1) << c.What;
      EXPECT_EQ(files.Success, 0) << c.What;
    }
    std::ifstream accepted(Download() / "Version" / "VersionNum.xml");
    std::string text((std::istreambuf_iterator<char>(accepted)), std::istreambuf_iterator<char>());
    // The accepted list must keep number 1 byte for byte, even when both new lists and a.bytes
    // arrived in good order.
    EXPECT_EQ(text, NumXml({{"a.bytes", 1}, {"b.bytes", 1}})) << c.What;
    std::ifstream old(Download() / "b.bytes");
    std::string b((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    // Neither a missing nor a shortened download may replace the copy that was there.
    EXPECT_EQ(b, "old") << c.What;
    // The place the bad list aims at: "../../a.bytes" taken from root/data/Download leads to
    // root/a.bytes.
    EXPECT_FALSE(fs::exists(root / "a.bytes")) << c.What;
    // Looks through the subfolders too, so that a failed download leaves no temporary file behind.
    for (const auto& e : fs::recursive_directory_iterator(Download()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << c.What << ": " << e.path();
  }
}

TEST_F(ResourceUpdateThreads, ATaskOfAnEarlierManagerReachesNoManager) {
  // The delay of 50 ms keeps the number list on its way while the first manager is dropped.
  Responder host({
      {"/Android/Version/VersionNum.xml", {Ok(NumXml({{"data.bytes", 1}})), 50ms}},
      {"/Android/Version/VersionMD5.xml", {Ok(Md5Xml({{"data.bytes", "D"}}))}},
  });
  AppPrefs::ResoureUrl(host.Base());
  int first = 0;
  auto manager = std::make_shared<ResourceDownloadManager>();
  // Both callbacks raise the same counter, so a call of either kind after the reset is noticed.
  manager->DownLoadVersionInfo([&] { ++first; }, [&] { ++first; });
  FileDownloader::Poll();
  manager.reset();  // a second boot makes a new manager while the download runs
  auto next = std::make_shared<ResourceDownloadManager>();
  // The task left behind must still run to its end, or the downloader would stay busy and
  // RunFrames would fail.
  RunFrames();
  EXPECT_EQ(first, 0);
  // This manager was never asked to fetch, so a file in its queue could only come from the earlier
  // manager's task.
  EXPECT_TRUE(next->UpdatingFiles().empty());
}

}  // namespace
}  // namespace Vavovi
