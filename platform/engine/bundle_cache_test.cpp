// The versioned bundle cache on disk: hits, misses by version, replacement,
// and entries that must read as not cached.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/engine/bundle_cache.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Copies by length, not up to a NUL. A literal holding "\0" must therefore come in as a
// std::string with its size given, or it would be cut at the NUL before it gets here.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Gives each test a folder of its own, named by test and process id, so that runs side by side do
// not see each other's entries. Raw and WriteRaw go around the cache to the entry file itself.
class BundleCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("dudod-bc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // Only clears the path and does not create it, so the first Store of a test also has to
    // succeed with no folder there.
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Raw(const BundleCache& cache, std::string_view url) const {
    std::ifstream in(cache.EntryFile(url), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteRaw(const BundleCache& cache, std::string_view url, const std::string& raw) const {
    fs::create_directories(folder);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // test reads the entry.
    std::ofstream(cache.EntryFile(url), std::ios::binary) << raw;
  }
  fs::path folder;
};

TEST_F(BundleCacheTest, AVersionIsCachedUntilAnotherReplacesIt) {
  BundleCache cache(folder);
  const std::string url = "http://res.example/Android/ui.atlas.bytes";
  EXPECT_FALSE(cache.IsVersionCached(url, 1)) << "nothing stored yet";
  ASSERT_TRUE(cache.Store(url, 3, Bytes(std::string("A\0B\n", 4))));
  EXPECT_TRUE(cache.IsVersionCached(url, 3));
  EXPECT_EQ(cache.Read(url, 3), Bytes(std::string("A\0B\n", 4))) << "bytes come back as stored, NUL and line break too";
  EXPECT_FALSE(cache.IsVersionCached(url, 2)) << "an older version is another entry";
  EXPECT_FALSE(cache.IsVersionCached(url, 4));
  EXPECT_FALSE(cache.IsVersionCached(url + "x", 3)) << "another URL";

  ASSERT_TRUE(cache.Store(url, 4, Bytes("new")));
  // The file name comes from the URL alone, so version 4 went into the file that held version 3.
  EXPECT_FALSE(cache.IsVersionCached(url, 3)) << "one version is kept per URL";
  EXPECT_EQ(cache.Read(url, 4), Bytes("new"));
  EXPECT_FALSE(fs::exists(cache.EntryFile(url).string() + ".tmp")) << "no temporary file left behind";

  // The header states length 0 and no bytes follow it, so Read returns an empty vector rather than
  // no value.
  ASSERT_TRUE(cache.Store(url, 5, {}));
  EXPECT_EQ(cache.Read(url, 5), std::vector<std::uint8_t>{}) << "an empty bundle is still a cached one";
  // A second cache on the same folder (the next run) finds it.
  EXPECT_TRUE(BundleCache(folder).IsVersionCached(url, 5));
}

TEST_F(BundleCacheTest, DamagedOrForeignEntriesReadAsNotCached) {
  BundleCache cache(folder);
  const std::string url = "http://res.example/Android/data.bytes";
  ASSERT_TRUE(cache.Store(url, 2, Bytes("payload")));
  const std::string good = Raw(cache, url);
  struct Case {
    const char* What;
    std::string Raw;
  };
  // Changes the first match, and the header stands before the body. The line breaks in a pattern
  // pin it to a whole line: "\n2\n" finds the version line, not the 2 that ends the first line,
  // which follows a space.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string raw = good;
    const auto at = raw.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? raw : raw.replace(at, from.size(), to);
  };
  std::string changedByte = good;
  // "payload" becomes "payloaD": still 7 bytes, so only the digest check can turn it away.
  changedByte.back() = 'D';
  // Each case but the last few breaks one check of Read. A cut at 20 characters leaves the 15 of
  // the first line and "http:", which has no line break to end it; "-7" fails because the length
  // is parsed as unsigned.
  const Case cases[] = {
      {"cut inside the body", good.substr(0, good.size() - 2)},
      {"longer than the stated length", good + "!"},
      {"cut inside the header", good.substr(0, 20)},
      {"no header at all", "payload"},
      {"the header of another URL with the same file", replaced(url, "http://other/")},
      {"a version that is no number", replaced("\n2\n", "\ntwo\n")},
      {"a length that is no number", replaced("\n7\n", "\n-7\n")},
      {"a byte of the body changed, the length still right", changedByte},
      {"a digest that is not the body's", replaced("\n7\n", "\n7\n0")},
      {"an entry of the first format, which has no digest", "dudod-bundle 1\n" + url + "\n2\n7\npayload"},
      {"an empty file", ""},
  };
  for (const auto& c : cases) {
    WriteRaw(cache, url, c.Raw);
    EXPECT_FALSE(cache.IsVersionCached(url, 2)) << c.What;
    EXPECT_FALSE(cache.Read(url, 2).has_value()) << c.What;
  }
  // A folder where the entry belongs (left by a crash or another program).
  fs::remove(cache.EntryFile(url));
  // The child keeps the folder from being empty. The entry file had to go first, since a folder
  // cannot be made where a file stands.
  fs::create_directories(cache.EntryFile(url) / "inside");
  EXPECT_FALSE(cache.Read(url, 2).has_value()) << "a folder reads as not cached";
  EXPECT_FALSE(cache.Store(url, 2, Bytes("payload"))) << "nothing can replace a folder";
  EXPECT_FALSE(cache.Read(url, 2).has_value());
  fs::remove_all(cache.EntryFile(url));
  // Putting the untouched bytes back shows that the misses above came from the changes and not
  // from the way entries are written here.
  WriteRaw(cache, url, good);
  EXPECT_EQ(cache.Read(url, 2), Bytes("payload")) << "the good entry still reads";
}

TEST_F(BundleCacheTest, AFailedStoreKeepsTheOldEntry) {
  BundleCache cache(folder);
  const std::string url = "http://res.example/Android/a.bytes";
  ASSERT_TRUE(cache.Store(url, 1, Bytes("old")));
  EXPECT_FALSE(cache.Store("http://res.example/\nforged", 1, Bytes("x"))) << "a URL with a line break is refused";
  // A file size limit makes the write fail halfway, as a full disk does.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // returns an error that Store can report.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard one stays, so the old value can be set again without
  // privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that the test's own output is not written under the
  // limit.
  const bool stored = cache.Store(url, 2, std::vector<std::uint8_t>(4096, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(stored);
  // Version 1 must still read in full after the failed write of version 2.
  EXPECT_EQ(cache.Read(url, 1), Bytes("old"));
  EXPECT_NE(cache.EntryFile("http://a/"), cache.EntryFile("http://b/"));
  EXPECT_EQ(BundleCache::DefaultFolder().filename(), "bundles");
}

}  // namespace
}  // namespace Engine
