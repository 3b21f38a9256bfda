#include "game/rules/rule_path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vavovi::Infos {
namespace {

TEST(RulePathTest, OwnTextsCopyAndCompareAsText) {
  RulePath path = "LevelInfo.L";
  RulePath copy = path;
  path = std::string("PieceInfo.P");
  EXPECT_EQ(path, "PieceInfo.P");
  EXPECT_EQ(copy, "LevelInfo.L");
  EXPECT_EQ(copy.str(), "LevelInfo.L");
  path = "";
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(path, "");
  EXPECT_EQ(RulePath(), "");
}

// A shared text is never grown once records point into it: when a piece does
// not fit, a new text takes its place, and views taken before stay valid.
TEST(RulePathTest, PiecesOfASharedTextNeverMove) {
  std::shared_ptr<std::string> store;
  std::vector<RulePath> paths;
  std::vector<std::string_view> views;
  std::vector<std::string> expected;
  for (int i = 0; i < 400; ++i) {
    expected.push_back("LevelInfo.Level" + std::to_string(i) + ".Pieces." + std::string(i % 50, 'p'));
    paths.push_back(RulePath::Append(store, expected.back()));
    views.push_back(paths.back());
  }
  // One piece longer than a whole shared text gets a text of its own size.
  const std::string huge(10000, 'h');
  const RulePath big = RulePath::Append(store, huge);
  store.reset();  // the paths alone keep their texts
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i], expected[i]);
    EXPECT_EQ(views[i], expected[i]);
  }
  EXPECT_EQ(big, huge);
  EXPECT_TRUE(RulePath::Append(store, "").empty());
}

}  // namespace
}  // namespace Vavovi::Infos
