#include "platform/engine/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FileReadFixture : public ::testing::Test {
protected:
  FileReadFixture() {
    char tmpl[] = "/tmp/engine-read-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~FileReadFixture() override { fs::remove_all(dir); }
  void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  fs::path dir;
};

// What stands at the path decides the answer, and nothing in place of a
// file throws or waits: a folder or a pipe there is what a damaged or
// tampered folder of the player's holds.
TEST_F(FileReadFixture, WhatStandsInPlaceOfTheFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    FileReadStatus status;
    std::string bytes;
  };
  const Case cases[] = {
      {"a file", [&](const fs::path& p) { Write(p, std::string("a\0b", 3)); }, FileReadStatus::Read,
       std::string("a\0b", 3)},
      {"an empty file", [&](const fs::path& p) { Write(p, ""); }, FileReadStatus::Read, ""},
      {"a link to a file",
       [&](const fs::path& p) {
         Write(dir / "target", "linked");
         fs::create_symlink(dir / "target", p);
       },
       FileReadStatus::Read, "linked"},
      {"nothing", [](const fs::path&) {}, FileReadStatus::Missing, ""},
      {"a dangling link", [&](const fs::path& p) { fs::create_symlink(dir / "gone", p); }, FileReadStatus::Missing,
       ""},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, FileReadStatus::NotAFile, ""},
      {"a link to a folder",
       [&](const fs::path& p) {
         fs::create_directory(dir / "folder");
         fs::create_directory_symlink(dir / "folder", p);
       },
       FileReadStatus::NotAFile, ""},
      {"a pipe with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       FileReadStatus::NotAFile, ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "entry";
    c.make(file);
    const FileReadResult r = ReadRegularFile(file);
    EXPECT_EQ(r.Status, c.status) << c.name;
    EXPECT_EQ(r.Bytes, c.bytes) << c.name;
    if (r.Ok()) {
      EXPECT_TRUE(r.Error.empty()) << c.name;
    } else {
      EXPECT_NE(r.Error.find(file.string()), std::string::npos) << c.name << ": " << r.Error;
    }
  }
  // A path through a file, as a folder on the way that is a file.
  Write(dir / "plain", "x");
  EXPECT_EQ(ReadRegularFile(dir / "plain" / "inner").Status, FileReadStatus::Missing);
}

TEST_F(FileReadFixture, TheBoundIsTheLargestFileRead) {
  const fs::path file = dir / "bounded";
  Write(file, std::string(100, 'x'));
  EXPECT_EQ(ReadRegularFile(file, 100).Bytes, std::string(100, 'x'));
  const FileReadResult over = ReadRegularFile(file, 99);
  EXPECT_EQ(over.Status, FileReadStatus::TooLarge);
  EXPECT_TRUE(over.Bytes.empty());
  EXPECT_NE(over.Error.find("larger than 99 bytes"), std::string::npos) << over.Error;
  // Past one read's buffer, where the bound is met between two reads.
  Write(file, std::string(200000, 'y'));
  EXPECT_EQ(ReadRegularFile(file, 200000).Bytes.size(), 200000u);
  EXPECT_EQ(ReadRegularFile(file, 150000).Status, FileReadStatus::TooLarge);
}

TEST_F(FileReadFixture, ThePermissionsAreThoseOfTheFileRead) {
  const fs::path file = dir / "private";
  Write(file, "secret");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(ReadRegularFile(file).Permissions, 0640u);
}

}  // namespace
}  // namespace Engine
