#include "framework/foundation/word_tree.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Vessa::Collections {
namespace {

WordTree TreeOf(std::initializer_list<NullableString> words) {
  WordTree tree;
  for (const NullableString& w : words) tree.Add(w);
  return tree;
}

struct MatchCase {
  std::vector<NullableString> Words;
  NullableString Text;
  bool Expected;
};

TEST(WordTreeTest, MatchesAStoredWordAnywhereInTheText) {
  const MatchCase cases[] = {
      {{"ab"}, "xaby", true},
      {{"ab"}, "ab", true},
      {{"ab"}, "a", false},
      {{"ab"}, "b", false},
      {{"ab"}, "ba", false},
      {{"ab"}, "aXb", false},
      {{"ab"}, "AB", false},  // case-sensitive
      {{"ab"}, "cab", true},  // a word ending at the very end of the text
      {{"ab"}, "ca", false},  // a prefix of a word at the end is not enough
      {{"ab"}, "aab", true},  // a failed start does not hide the next one
      {{"a", "abc"}, "a", true},
      {{"a", "abc"}, "xa", true},
      {{"abc"}, "ab", false},
      {{"abc", "bd"}, "abd", true},
      {{"abc", "b"}, "xbx", true},
      {{"ab"}, "", false},
      {{"ab"}, std::nullopt, false},
      {{}, "anything", false},
      // Units, not bytes: U+00E9 is one unit, U+1F600 two.
      {{"\xC3\xA9"}, "caf\xC3\xA9!", true},
      {{"\xF0\x9F\x98\x80"}, "hi \xF0\x9F\x98\x80", true},
      {{"\xC3\xA9"}, "e", false},
      // A broken sequence is one U+FFFD, as the platform decodes it.
      {{"a\xEF\xBF\xBDx"}, "a\xE2\x82x", true},
      {{"a\xEF\xBF\xBD\xEF\xBF\xBDx"}, "a\xE2\x82x", false},
  };
  for (const MatchCase& c : cases) {
    WordTree tree;
    for (const NullableString& w : c.Words) tree.Add(w);
    EXPECT_EQ(tree.Match(c.Text), c.Expected)
        << "words " << c.Words.size() << " first '" << (c.Words.empty() ? "" : c.Words[0].value_or("<null>"))
        << "' text '" << c.Text.value_or("<null>") << "'";
  }
}

TEST(WordTreeTest, NullAndEmptyWordsStoreNothing) {
  WordTree tree = TreeOf({std::nullopt, ""});
  tree.Add(std::u16string_view());
  EXPECT_EQ(tree.NodeCount(), 0u);
  EXPECT_FALSE(tree.Match("x"));
  EXPECT_FALSE(tree.Match(""));
}

TEST(WordTreeTest, EachUnitOfAWordIsOneNode) {
  WordTree tree = TreeOf({"abc"});
  EXPECT_EQ(tree.NodeCount(), 3u);
  tree.Add("abc");  // again: the same tree
  EXPECT_EQ(tree.NodeCount(), 3u);
  tree.Add("ab");  // a prefix only marks an existing node
  EXPECT_EQ(tree.NodeCount(), 3u);
  EXPECT_TRUE(tree.Match("zab"));
  tree.Add("abd");
  EXPECT_EQ(tree.NodeCount(), 4u);
  tree.Add("\xF0\x9F\x98\x80");  // a surrogate pair is two units
  EXPECT_EQ(tree.NodeCount(), 6u);
}

// Lone surrogates and other unpaired units reach the tree only through the
// UTF-16 entry points; they compare as plain units.
TEST(WordTreeTest, Utf16UnitsCompareExactly) {
  WordTree tree;
  tree.Add(std::u16string_view(u"\xD83D"));
  EXPECT_TRUE(tree.Match(std::u16string_view(u"x\xD83D")));
  EXPECT_TRUE(tree.Match("\xF0\x9F\x98\x80"));  // its high surrogate
  EXPECT_FALSE(tree.Match(std::u16string_view(u"\xDE00")));
}

// Words and texts far longer than any stack: the tree neither recurses to add
// or match nor to destroy its nodes.
TEST(WordTreeTest, VeryLongWordsDoNotRecurse) {
  const std::string longWord(200000, 'q');
  {
    WordTree tree;
    tree.Add(longWord + "!");
    EXPECT_EQ(tree.NodeCount(), longWord.size() + 1);
    EXPECT_TRUE(tree.Match("<" + longWord + "!>"));
    EXPECT_FALSE(tree.Match(std::string(1000, 'q')));
  }
}

TEST(WordTreeTest, CopiesAreIndependent) {
  WordTree tree = TreeOf({"ab"});
  WordTree copy = tree;
  copy.Add("cd");
  EXPECT_TRUE(copy.Match("cd"));
  EXPECT_FALSE(tree.Match("cd"));
  EXPECT_EQ(&tree.GetType(), &WordTree::StaticType());
  EXPECT_EQ(WordTree::StaticType().FullName(), "Vessa.Collections.WordTree");
}

}  // namespace
}  // namespace Vessa::Collections
