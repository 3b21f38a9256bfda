// The update's work on the download folder: comparison, acceptance, the
// digest check and the cleanups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_download_manager.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

// Runs CompareVersions on plain lists, so this test needs neither a folder nor the process-wide
// cache. IsNewVersion and UpdateList are checked apart because they can differ: a changed number
// alone makes a new version with nothing to download.
TEST(CompareVersions, CandidatesAndDownloads) {
  struct Case {
    const char* What;
    // The InForce lists stand for what the client already holds, the Fetched lists for what the
    // host has just sent.
    VersionList<std::int32_t> InForceNum;
    VersionList<std::string> InForceMd5;
    VersionList<std::int32_t> FetchedNum;
    VersionList<std::string> FetchedMd5;
    bool IsNew;
    // Compared with its order: the first row expects b.bytes before a.bytes, which is the order of
    // the fetched number list and not that of the digest list.
    std::vector<std::string> Update;
  };
  // A file is queued when its number and its digest both differ. With 2 to 3 and "A" to "a" the
  // file is queued, so digests differ by letter case too; with 2 on both sides the new digest "Z"
  // changes nothing.
  const Case cases[] = {
      {"first start: every listed file with a digest", {}, {},
       {{"b.bytes", 1}, {"a.bytes", 1}, {"nodigest.bytes", 1}}, {{"a.bytes", "A"}, {"b.bytes", "B"}},
       true, {"b.bytes", "a.bytes"}},
      {"nothing changed", {{"a.bytes", 2}}, {{"a.bytes", "A"}}, {{"a.bytes", 2}}, {{"a.bytes", "A"}}, false, {}},
      {"only the numbers changed", {{"a.bytes", 2}}, {{"a.bytes", "A"}}, {{"a.bytes", 3}}, {{"a.bytes", "A"}}, true,
       {}},
      {"number and digest changed", {{"a.bytes", 2}}, {{"a.bytes", "A"}}, {{"a.bytes", 3}}, {{"a.bytes", "a"}}, true,
       {"a.bytes"}},
      {"digest changed alone is no candidate", {{"a.bytes", 2}}, {{"a.bytes", "A"}}, {{"a.bytes", 2}},
       {{"a.bytes", "Z"}}, false, {}},
      {"a name only the digest list holds", {}, {}, {}, {{"only.bytes", "O"}}, false, {}},
  };
  for (const Case& c : cases) {
    const auto out = ResourceDownloadManager::CompareVersions(c.InForceNum, c.InForceMd5, c.FetchedNum, c.FetchedMd5);
    EXPECT_EQ(out.IsNewVersion, c.IsNew) << c.What;
    EXPECT_EQ(out.UpdateList, c.Update) << c.What;
  }
}

// Gives each test its own data folder and an empty version cache. The tests then put files on
// disk, set the lists in force, and call the manager.
class DownloadFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test name and the process id keep test processes that run side by side out of each
    // other's folders.
    root = fs::temp_directory_path() /
           ("dudod-dl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // A run that ended early may have left a folder of the same name, and its files would spoil
    // the cleanup tests.
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Download" / "Version");
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    // The cache outlives a test, so lists set by an earlier one would still be in force here.
    ResourceVersionCache::Instance().Clear();
  }
  void TearDown() override {
    ResourceVersionCache::Instance().Clear();
    fs::remove_all(root);
  }
  fs::path Download() const { return root / "data" / "Download"; }
  // The stream is a temporary and closes at the end of its statement, so the text is on disk
  // before the manager reads it. Binary mode keeps the bytes exact for the digests.
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
};

TEST_F(DownloadFolderTest, AcceptedListsLoadWholeOrNotAtAll) {
  ResourceVersionCache& cache = ResourceVersionCache::Instance();
  // A marker list: the three refusals below must leave it untouched, which is checked once after
  // the last of them.
  cache.SetVersionNum({{"old.bytes", 1}});
  EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo()) << "no accepted lists";
  // The number list is valid from here on, so the next two refusals come from the digest list
  // alone and show that a good half is not taken over by itself.
  Write(Download() / "Version" / "VersionNum.xml", "<r><i FileName=\"a.bytes\" Num=\"2\"/></r>");
  Write(Download() / "Version" / "VersionMD5.xml", "");
  EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo()) << "an empty list";
  Write(Download() / "Version" / "VersionMD5.xml", "<r><i FileName=\"../a.bytes\" MD5=\"X\"/></r>");
  EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo()) << "an unsafe name";
  EXPECT_EQ(cache.VersionNum, (VersionList<std::int32_t>{{"old.bytes", 1}})) << "the lists in force stay";
  Write(Download() / "Version" / "VersionMD5.xml", "<r><i FileName=\"a.bytes\" MD5=\"X\"/></r>");
  EXPECT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
  EXPECT_EQ(cache.VersionNum, (VersionList<std::int32_t>{{"a.bytes", 2}}));
  EXPECT_EQ(cache.VersionMD5, (VersionList<std::string>{{"a.bytes", "X"}}));
}

TEST_F(DownloadFolderTest, DigestCheck) {
  // The MD5 of the three bytes "abc", in upper-case pairs joined by "-".
  const std::string abc = "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72";
  ResourceVersionCache& cache = ResourceVersionCache::Instance();
  Write(Download() / "a.bytes", "abc");
  cache.SetVersionMd5({{"a.bytes", abc}});
  EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
  // The check goes by the digest list: one entry without its file fails the whole check, although
  // a.bytes still matches.
  cache.SetVersionMd5({{"a.bytes", abc}, {"missing.bytes", abc}});
  EXPECT_FALSE(ResourceDownloadManager::Md5ConsistencyCheck()) << "a listed file that is missing";
  cache.SetVersionMd5({{"a.bytes", abc}, {"missing.bytes", ""}});
  EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck()) << "an empty digest exempts the file";
  cache.SetVersionMd5({{"a.bytes", "90-01-50-98-3c-d2-4f-b0-d6-96-3f-7d-28-e1-7f-72"}});
  EXPECT_FALSE(ResourceDownloadManager::Md5ConsistencyCheck()) << "compared as exact text";
  // With no entries there is nothing to compare, so the check passes even though a.bytes is still
  // in the folder.
  cache.SetVersionMd5({});
  EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
}

TEST_F(DownloadFolderTest, CleanupsNeverReachOutsideTheFolder) {
  // Lies beside the data folder. It is reached only through the links made below, so its loss
  // would mean that a cleanup had followed one.
  const fs::path outside = root / "outside.bytes";
  Write(outside, "keep");
  fs::create_directories(root / "outsidedir");
  Write(root / "outsidedir" / "deep.bytes", "keep");
  Write(Download() / "listed.bytes", "1");
  Write(Download() / "stale.bytes", "1");
  Write(Download() / "VersionNum.xml", "1");
  Write(Download() / "Version" / "VersionMD5.xml", "1");
  Write(Download() / "sub" / "stale2.bytes", "1");
  fs::create_symlink(outside, Download() / "link.bytes");
  fs::create_directory_symlink(root / "outsidedir", Download() / "linkdir");

  // Only the number list is set. It keeps listed.bytes, while the two list files survive without
  // being listed, both in the folder itself and under Version.
  ResourceVersionCache::Instance().SetVersionNum({{"listed.bytes", 1}});
  ResourceDownloadManager::DeleteUnusedFiles();
  EXPECT_TRUE(fs::exists(Download() / "listed.bytes"));
  EXPECT_TRUE(fs::exists(Download() / "VersionNum.xml"));
  EXPECT_TRUE(fs::exists(Download() / "Version" / "VersionMD5.xml"));
  EXPECT_FALSE(fs::exists(Download() / "stale.bytes"));
  // Subfolders are searched as well, so an unlisted file does not survive by lying deeper.
  EXPECT_FALSE(fs::exists(Download() / "sub" / "stale2.bytes"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(root / "outsidedir" / "deep.bytes"));

  auto manager = std::make_shared<ResourceDownloadManager>();
  // Works on what the first cleanup left. This one spares neither listed files nor the accepted
  // lists, and it empties the lists in memory as well.
  manager->DeleteAllFilesAndReset();
  EXPECT_FALSE(fs::exists(Download() / "listed.bytes"));
  EXPECT_FALSE(fs::exists(Download() / "Version" / "VersionMD5.xml"));
  EXPECT_TRUE(fs::is_directory(Download() / "Version")) << "folders stay";
  EXPECT_TRUE(fs::is_directory(Download() / "sub"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(root / "outsidedir" / "deep.bytes"));
  EXPECT_TRUE(ResourceVersionCache::Instance().VersionNum.empty());
}

}  // namespace
}  // namespace Vavovi
