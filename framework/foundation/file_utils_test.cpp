/*
 * Tests the file and directory helpers against real folders, and the stream and encoding helpers
 * in memory. The fixture gives each file test its own folder under the temp directory. Its Put and
 * Get move raw bytes without using the helpers under test, so expected contents are compared byte
 * for byte rather than through the same encoding code twice.
 */
#include "framework/foundation/file_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "framework/foundation/atomic_file.h"
#include "framework/foundation/directory_utility.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/stream_helper.h"
#include "testing/manual_device.h"

namespace fs = std::filesystem;

namespace Vessa::Helpers {
namespace {

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes that run side by side out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("vessa_files_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    // The error_code overloads keep a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    // Owner rights come back first, since a folder without them could not be emptied.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }
  std::string P(const std::string& rel) const { return (root / rel).string(); }
  void Put(const std::string& rel, const std::string& content) const {
    fs::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the content is in the file when
    // Put returns.
    std::ofstream(root / rel, std::ios::binary) << content;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Get(const std::string& rel) const {
    std::ifstream in(root / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Keeps the order of the walk, which the tests compare, and uses forward slashes on every
  // platform.
  std::vector<std::string> Names(const FileSequence& files) const {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(fs::relative(f.path(), root).generic_string());
    return out;
  }
  fs::path root;
};

TEST_F(FilesTest, ReadAndWriteWholeTexts) {
  FileUtils::Write(P("new/dir/a.txt"), "h\xC3\xA9llo");  // the missing folder is made
  EXPECT_EQ(Get("new/dir/a.txt"), "h\xC3\xA9llo");     // UTF-8 without a mark
  EXPECT_EQ(FileUtils::Read(P("new/dir/a.txt")), "h\xC3\xA9llo");
  FileUtils::Write(P("new/dir/a.txt"), "second");
  EXPECT_EQ(FileUtils::Read(P("new/dir/a.txt")), "second");
  FileUtils::Write(P("u16.txt"), "x\xC3\xA9", TextEncoding::Unicode);
  // Little-endian mark FF FE, then two bytes for each character. The explicit length is needed
  // because the literal contains zero bytes.
  EXPECT_EQ(Get("u16.txt"), std::string("\xFF\xFEx\0\xE9\0", 6));
  EXPECT_EQ(FileUtils::Read(P("u16.txt")), "x\xC3\xA9");  // the mark wins over the default
  // The literal is split because "\xBFabc" would be read as one long hexadecimal escape.
  Put("bom.txt", "\xEF\xBB\xBF" "abc");
  EXPECT_EQ(FileUtils::Read(P("bom.txt"), TextEncoding::ASCII), "abc");
  Put("bad.txt", "a\xFF");
  // FF can never occur in UTF-8, so it decodes to the replacement character U+FFFD instead of
  // failing the read.
  EXPECT_EQ(FileUtils::Read(P("bad.txt")), "a\xEF\xBF\xBD");
  try {
    (void)FileUtils::Read(P("missing.txt"));
    ADD_FAILURE() << "no error";
  } catch (const IOException& e) {
    EXPECT_EQ(e.Message(), "File not found:" + P("missing.txt"));
  }
  EXPECT_THROW((void)FileUtils::Read(root.string()), IOException);  // a folder is no file
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
  FileUtils::Write(P("save.json"), "old");
  fs::create_directories(root / "save.json.d");
  // Writing over a folder fails at the rename; the temp file must not linger.
  EXPECT_THROW(FileUtils::Write(P("save.json.d"), "new"), IOException);
  EXPECT_TRUE(fs::is_directory(root / "save.json.d"));
  {
    // The inner scope destroys the writer before the checks below look at the folder.
    AtomicFileWriter w(root / "save.json");
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    w.Write(bytes);
    // dropped without Commit, as when the writer fails halfway
  }
  EXPECT_EQ(Get("save.json"), "old");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // Neither failed attempt may leave a temporary file, so the folder holds exactly the two entries
  // made above.
  EXPECT_EQ(left, (std::vector<std::string>{"save.json", "save.json.d"}));
  EXPECT_THROW(FileUtils::Write(P("save.json/inner.txt"), "x"), IOException);  // a file stands where the folder goes
}

TEST_F(FilesTest, RewriteKeepsPermissions) {
  FileUtils::Write(P("private.json"), "a");
  // The write puts a new file in the old one's place, so the narrow mode survives only if it is
  // carried over.
  fs::permissions(root / "private.json", fs::perms::owner_read | fs::perms::owner_write);
  FileUtils::Write(P("private.json"), "b");
  EXPECT_EQ(fs::status(root / "private.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Get("private.json"), "b");
}

TEST_F(FilesTest, AutoNewFileName) {
  const std::string base = P("save");
  EXPECT_EQ(FileUtils::GetAutoNewFileName(base, "txt"), base + ".txt");
  Put("save.txt", "");
  Put("save1.txt", "");
  // The plain name and number 1 are taken, so the search moves on to 2.
  EXPECT_EQ(FileUtils::GetAutoNewFileName(base, "txt"), base + "2.txt");
}

TEST_F(FilesTest, GetAllFilesListsLazilyFilesFirstThenEachSubdirectory) {
  Put("top.txt", "");
  Put("sub/inner.txt", "");
  Put("sub/deeper/deep.txt", "");
  const FileSequence flat = DirectoryUtility::GetAllFiles(root.string(), false);
  const FileSequence all = DirectoryUtility::GetAllFiles(fs::directory_entry(root), true);
  EXPECT_EQ(Names(flat), (std::vector<std::string>{"top.txt"}));
  // A folder's own files come before those of its subdirectories, at every depth shown here.
  EXPECT_EQ(Names(all), (std::vector<std::string>{"top.txt", "sub/inner.txt", "sub/deeper/deep.txt"}));
  Put("later.txt", "");  // each walk lists anew
  EXPECT_EQ(Names(flat).size(), 2u);
  const FileSequence missing = DirectoryUtility::GetAllFiles(P("none"), true);  // nothing listed yet
  // The missing folder is reported when the walk starts, not when the sequence is made.
  EXPECT_THROW(missing.begin(), IOException);
  // A trailing slash on the folder name must not change the paths that come out.
  EXPECT_TRUE(Names(DirectoryUtility::GetAllFiles(P("sub/deeper/"), false)) ==
              std::vector<std::string>{"sub/deeper/deep.txt"});
}

TEST_F(FilesTest, CopyDirectory) {
  Put("src/a.txt", "A");
  Put("src/skip.log", "L");
  Put("src/sub/b.txt", "B");
  EXPECT_FALSE(DirectoryUtility::CopyDirectory(P("none"), P("dst"), true));
  // The filter is given a path and answers true for files to copy.
  const auto noLogs = [](const std::string& path) { return path.find(".log") == std::string::npos; };
  EXPECT_TRUE(DirectoryUtility::CopyDirectory(P("src"), P("dst"), false, noLogs));
  EXPECT_EQ(Get("dst/a.txt"), "A");
  EXPECT_EQ(Get("dst/sub/b.txt"), "B");
  EXPECT_FALSE(fs::exists(root / "dst/skip.log"));

  Put("src/a.txt", "A2");
  EXPECT_FALSE(DirectoryUtility::CopyDirectory(P("src"), P("dst"), false));  // target exists: nothing copied
  EXPECT_EQ(Get("dst/a.txt"), "A");
  // No filter is passed this time, so skip.log arrives as well.
  EXPECT_TRUE(DirectoryUtility::CopyDirectory(P("src"), P("dst"), true));
  EXPECT_EQ(Get("dst/a.txt"), "A2");
  EXPECT_EQ(Get("dst/skip.log"), "L");

  // A copy into the source itself would copy its own output without end.
  EXPECT_THROW(DirectoryUtility::CopyDirectory(P("src"), P("src/sub/copy"), true), ArgumentException);
  EXPECT_THROW(DirectoryUtility::CopyDirectory(P("src"), P("src"), true), ArgumentException);
  // The refusal comes before any folder has been created.
  EXPECT_FALSE(fs::exists(root / "src/sub/copy"));
}

// A link back into the source once made the copy nest itself 41 times and
// then fail half way; the walk of GetAllFiles went round the same way.
TEST_F(FilesTest, DirectoryLinksAreCopiedAsLinksAndNotWalked) {
  Put("src/a.txt", "A");
  Put("src/sub/b.txt", "B");
  Put("elsewhere/c.txt", "C");
  // The target ".." is resolved from the link's own folder, src/sub, so the link leads to src.
  fs::create_directory_symlink("..", root / "src/sub/up");                 // back into the source
  fs::create_directory_symlink(root / "elsewhere", root / "src/outside");  // absolute, out of it
  // The second pass meets the links made by the first and must cope with them already being there.
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "again, overwriting" : "first copy");
    ASSERT_TRUE(DirectoryUtility::CopyDirectory(P("src"), P("dst"), overwrite));
    EXPECT_EQ(Get("dst/sub/b.txt"), "B");
    EXPECT_TRUE(fs::is_symlink(root / "dst/sub/up"));
    EXPECT_EQ(fs::read_symlink(root / "dst/sub/up"), fs::path(".."));
    EXPECT_TRUE(fs::is_symlink(root / "dst/outside"));
    EXPECT_EQ(fs::read_symlink(root / "dst/outside"), root / "elsewhere");
  }
  // A real directory where the link would go is left alone.
  fs::create_directories(root / "dst2/outside");
  // The copy still succeeds as a whole, and the other entries arrive.
  ASSERT_TRUE(DirectoryUtility::CopyDirectory(P("src"), P("dst2"), true));
  EXPECT_FALSE(fs::is_symlink(root / "dst2/outside"));
  EXPECT_EQ(Get("dst2/sub/b.txt"), "B");

  std::vector<std::string> names;
  for (const auto& f : DirectoryUtility::GetAllFiles(P("src"), true)) names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  // c.txt is missing from the list because it can only be reached through a link, and the links
  // themselves are not listed as files.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(FilesTest, CleanUpDirectoryEmptiesAndLogsTheFirstFailure) {
  // The device collects the log entries that are examined below.
  const auto device = Testing::ManualDevice::Install();
  Put("work/a.txt", "");
  Put("work/sub/b.txt", "");
  // The link is made before its target exists; the Put below creates the target folder.
  fs::create_directory_symlink(root / "outside", root / "work/link");
  Put("outside/kept.txt", "");
  DirectoryUtility::CleanUpDirectory(P("work"));
  EXPECT_TRUE(fs::is_directory(root / "work"));
  EXPECT_TRUE(fs::is_empty(root / "work"));
  EXPECT_EQ(Get("outside/kept.txt"), "");  // a link is removed, not followed
  EXPECT_TRUE(device->Logs().empty());

  // A missing folder is not thrown to the caller but ends up as a single error in the log.
  DirectoryUtility::CleanUpDirectory(P("missing"));
  const auto logs = device->Logs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].Type, LogMessageType::Error);
  // The log entry carries the exception object itself, so its type can be checked and not just its
  // text.
  const auto logged = logs[0].Message.TryGetRef<LoggedException>();
  ASSERT_NE(logged, nullptr);
  EXPECT_NE(logged->As<IOException>(), nullptr);
}

TEST_F(FilesTest, EnsureDirectoryReplacesAFile) {
  Put("place", "a file");
  DirectoryUtility::EnsureDirectory(P("place"));
  EXPECT_TRUE(fs::is_directory(root / "place"));
  DirectoryUtility::EnsureDirectory(P("place/x/y"));
  EXPECT_TRUE(fs::is_directory(root / "place/x/y"));
  DirectoryUtility::EnsureDirectory(P("place"));  // already there: unchanged
  EXPECT_TRUE(fs::is_directory(root / "place/x/y"));
}

TEST(StreamHelper, CopyAndReadTheRest) {
  std::istringstream empty;
  std::ostringstream out;
  // An empty source must leave the output stream usable, since the same stream is written again
  // below.
  StreamHelper::CopyTo(empty, out);
  EXPECT_TRUE(out.str().empty());

  // Two full buffers and 17 bytes more make the copy go round several times and finish with a
  // partly filled block.
  const std::string big(StreamHelper::BufferSize * 2 + 17, 'z');
  std::istringstream in("skip" + big);
  in.ignore(4);
  StreamHelper::CopyTo(in, out);
  EXPECT_EQ(out.str(), big);

  std::istringstream bytes(std::string("\x01\x00\x02", 3));
  EXPECT_EQ(StreamHelper::ReadAllBytes(bytes), (std::vector<std::uint8_t>{1, 0, 2}));
  EXPECT_TRUE(StreamHelper::ReadAllBytes(bytes).empty());  // the rest of an ended stream is nothing

  // After "xx" come the big-endian mark FE FF, then 00 61 for "a", then D8 3D, the first half of a
  // surrogate pair with no second half.
  std::istringstream text(std::string("xx\xFE\xFF\0a\xD8\x3D", 8));
  text.ignore(2);  // the mark is looked for at the current position
  EXPECT_EQ(StreamHelper::ReadAllText(text), "a\xEF\xBF\xBD");  // a lone high surrogate at the end
  std::istringstream plain("abc");
  EXPECT_EQ(StreamHelper::ReadAllText(plain), "abc");
}

TEST(TextEncoding, RoundTripsAndMarks) {
  // Characters of one, two and four UTF-8 bytes; the last needs a surrogate pair in UTF-16.
  const std::string text = "A\xC3\xA9\xF0\x9F\x98\x80";
  for (const auto e : {TextEncoding::UTF8, TextEncoding::Unicode, TextEncoding::BigEndianUnicode, TextEncoding::UTF32}) {
    // ASCII is named on purpose: the text survives only if the mark overrides it.
    EXPECT_EQ(DecodeText(EncodeText(text, e, true), TextEncoding::ASCII), text) << static_cast<int>(e);
    // With neither mark nor detection, the named encoding alone must be enough.
    EXPECT_EQ(DecodeText(EncodeText(text, e, false), e, false), text) << static_cast<int>(e);
  }
  // Each character outside ASCII becomes one question mark, even the one that takes two UTF-16
  // units, and no mark is written although one was asked for.
  EXPECT_EQ(DecodeText(EncodeText(text, TextEncoding::ASCII, true), TextEncoding::ASCII), "A??");
  const std::vector<std::uint8_t> be32{0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41};
  EXPECT_EQ(DecodeText(be32, TextEncoding::UTF8), "A");
  // The third byte is half a UTF-16 unit and becomes one replacement character.
  const std::vector<std::uint8_t> oddUtf16{0x41, 0x00, 0x42};
  EXPECT_EQ(DecodeText(oddUtf16, TextEncoding::Unicode, false), "A\xEF\xBF\xBD");
  // Read little-endian, these are D800, a lone surrogate, and 110000, one past the last code
  // point. Each gives one replacement character.
  const std::vector<std::uint8_t> badUtf32{0x00, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00};
  EXPECT_EQ(DecodeText(badUtf32, TextEncoding::UTF32, false), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Vessa::Helpers
