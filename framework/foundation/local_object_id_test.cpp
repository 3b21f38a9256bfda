/*
 * Checks generated ids by their length, prefix and alphabet, since their characters are random,
 * and checks comparison with fixed ids. Ordering against another Loid uses the bare ids, while
 * ordering against a text uses the parenthesised form.
 */
#include "framework/foundation/local_object_id.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

// Accepts the empty text too, as it has no character outside the alphabet.
bool InDrawnAlphabet(const std::string& s) {
  return s.find_first_not_of(Loid::Chars.substr(0, 35)) == std::string::npos;
}

TEST(LoidTest, CreateWithPrefix) {
  const Loid id = Loid::Create("dlg", 6);
  // Three for "dlg", one for the dash and six drawn characters make 10.
  ASSERT_EQ(id.Id().size(), 10u);
  EXPECT_EQ(id.Id().substr(0, 4), "dlg-");
  EXPECT_TRUE(InDrawnAlphabet(id.Id().substr(4)));
  EXPECT_EQ(id.ToString(), "(" + id.Id() + ")");

  EXPECT_EQ(Loid::Create(std::nullopt, 3).Id().substr(0, 1), "-");
  // Without the prefix overload no dash is added, so zero length gives the empty id.
  EXPECT_EQ(Loid::Create(0), Loid::Empty);
  EXPECT_THROW(Loid::Create(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(Loid::Create("p", -1), ArgumentOutOfRangeException);
}

// Ids draw from the letters and the digits 1 to 9, never 0.
TEST(LoidTest, GeneratedCharactersCoverTheFirst35OnlyOfChars) {
  std::set<char> seen;
  // 400 ids of 20 characters make 8000 draws, about 228 per character, so missing one by chance is
  // negligible.
  for (int k = 0; k < 400; ++k) {
    const Loid id = Loid::Create(20);
    seen.insert(id.Id().begin(), id.Id().end());
  }
  EXPECT_EQ(seen.size(), 35u);
  EXPECT_EQ(seen.count('0'), 0u);
  EXPECT_EQ(seen.count('9'), 1u);
  EXPECT_EQ(seen.count('a'), 1u);
}

TEST(LoidTest, NullAndEmpty) {
  EXPECT_EQ(Loid(std::nullopt), Loid::Empty);
  EXPECT_EQ(Loid(""), Loid::Empty);
  EXPECT_EQ(Loid(), Loid::Empty);
  EXPECT_EQ(Loid::Empty.Id(), "");
  EXPECT_EQ(Loid::Empty.ToString(), "()");
}

TEST(LoidTest, EqualityOrderAndHash) {
  const Loid a("abc"), a2("abc"), b("abd");
  EXPECT_EQ(a, a2);
  EXPECT_TRUE(a.Equals(a2));
  EXPECT_NE(a, b);
  EXPECT_EQ(a.GetHashCode(), a2.GetHashCode());
  EXPECT_EQ(a.CompareTo(a2), 0);
  EXPECT_EQ(a.CompareTo(b), -1);
  EXPECT_EQ(b.CompareTo(a), 1);
  EXPECT_LT(a, b);

  // Against another object's text form, and against null.
  EXPECT_EQ(a.CompareTo(NullableString("(abc)")), 0);
  // "(abc)" sorts before "(abd)": the first difference is c against d.
  EXPECT_EQ(a.CompareTo(NullableString(b.ToString())), -1);
  EXPECT_EQ(a.CompareTo(NullableString(std::nullopt)), -1);

  std::map<Loid, int> byId{{b, 2}, {a, 1}};
  // The map orders by id, so a comes first although b was listed first.
  EXPECT_EQ(byId.begin()->first, a);
}

}  // namespace
}  // namespace Vessa
