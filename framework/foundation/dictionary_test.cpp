#include "framework/foundation/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/text.h"

namespace Vessa::Collections {
namespace {

template <class D>
std::vector<typename D::key_type> DictionaryKeys(const D& d) {
  std::vector<typename D::key_type> out;
  for (const auto& kv : d) out.push_back(kv.first);
  return out;
}

template <class S>
std::vector<typename S::value_type> ElementsOf(const S& s) {
  std::vector<typename S::value_type> out;
  for (const auto& v : s) out.push_back(v);
  return out;
}

// Key modes of the container matrix: each turns a small number into a key.
struct IntKeys {
  using Key = int;
  static Key Make(int i) { return i * 7; }
};
struct TextKeys {
  using Key = std::string;
  static Key Make(int i) { return "k" + std::to_string(i); }
};
struct NullableTextKeys {
  using Key = NullableString;
  static Key Make(int i) { return "n" + std::to_string(i); }
};
// A hasher that puts every key in one chain, so chain unlinking is exercised.
struct Collide {
  std::size_t operator()(int) const { return 42; }
};
struct CollidingKeys {
  using Key = int;
  using Hash = Collide;
  static Key Make(int i) { return i; }
};

template <class Mode>
struct MapOf {
  using type = Dictionary<typename Mode::Key, int>;
};
template <>
struct MapOf<CollidingKeys> {
  using type = Dictionary<int, int, Collide>;
};

template <class Mode>
class DictionaryMatrix : public ::testing::Test {
protected:
  using Map = typename MapOf<Mode>::type;
  static auto K(int i) { return Mode::Make(i); }
  static std::vector<typename Map::key_type> Ks(std::initializer_list<int> is) {
    std::vector<typename Map::key_type> out;
    for (int i : is) out.push_back(K(i));
    return out;
  }
};
using Modes = ::testing::Types<IntKeys, TextKeys, NullableTextKeys, CollidingKeys>;
TYPED_TEST_SUITE(DictionaryMatrix, Modes);

TYPED_TEST(DictionaryMatrix, AddFindSetRemoveClear) {
  typename TestFixture::Map d;
  for (int i = 0; i < 5; ++i) d.Add(this->K(i), i);
  EXPECT_EQ(d.Count(), 5);
  EXPECT_EQ(DictionaryKeys(d), this->Ks({0, 1, 2, 3, 4}));
  EXPECT_TRUE(d.ContainsKey(this->K(3)));
  EXPECT_FALSE(d.ContainsKey(this->K(9)));
  EXPECT_EQ(d[this->K(2)], 2);
  EXPECT_THROW((void)d[this->K(9)], KeyNotFoundException);
  int out = -1;
  EXPECT_FALSE(d.TryGetValue(this->K(9), out));
  EXPECT_EQ(out, 0);

  try {
    d.Add(this->K(1), 100);
    FAIL() << "duplicate accepted";
  } catch (const DuplicateKeyException& e) {
    EXPECT_EQ(e.Message(), ErrorMessages::DuplicateKey);
  }
  EXPECT_EQ(d[this->K(1)], 1);

  d.Set(this->K(1), 100);  // replaces in place
  EXPECT_EQ(d[this->K(1)], 100);
  EXPECT_EQ(DictionaryKeys(d), this->Ks({0, 1, 2, 3, 4}));

  EXPECT_TRUE(d.Remove(this->K(1)));
  EXPECT_FALSE(d.Remove(this->K(1)));
  EXPECT_EQ(d.Count(), 4);
  EXPECT_FALSE(d.ContainsKey(this->K(1)));
  EXPECT_EQ(d[this->K(4)], 4);  // the rest of the chain is still found

  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.ContainsKey(this->K(0)));
  d.Add(this->K(8), 8);
  EXPECT_EQ(DictionaryKeys(d), this->Ks({8}));
}

TYPED_TEST(DictionaryMatrix, FreedSlotsAreReusedMostRecentFirst) {
  typename TestFixture::Map d;
  for (int i = 0; i < 5; ++i) d.Add(this->K(i), i);
  d.Remove(this->K(1));
  d.Remove(this->K(3));
  d.Add(this->K(10), 10);  // takes 3's slot
  d.Add(this->K(11), 11);  // then 1's
  d.Add(this->K(12), 12);  // then goes last
  EXPECT_EQ(DictionaryKeys(d), this->Ks({0, 11, 2, 10, 4, 12}));
  d.Set(this->K(13), 13);  // an indexer add goes last too
  d.Remove(this->K(0));
  d.Set(this->K(14), 14);  // an indexer add takes the freed slot
  EXPECT_EQ(DictionaryKeys(d), this->Ks({14, 11, 2, 10, 4, 12, 13}));
}

TYPED_TEST(DictionaryMatrix, ClearStartsTheSlotsAfresh) {
  typename TestFixture::Map d;
  for (int i = 0; i < 4; ++i) d.Add(this->K(i), i);
  d.Remove(this->K(2));
  d.Clear();
  for (int i = 5; i < 8; ++i) d.Add(this->K(i), i);
  EXPECT_EQ(DictionaryKeys(d), this->Ks({5, 6, 7}));
}

TYPED_TEST(DictionaryMatrix, EveryChangeDuringAWalkFailsTheWalk) {
  using Map = typename TestFixture::Map;
  struct Change {
    const char* name;
    void (*apply)(Map&);
  };
  const Change changes[] = {
      {"Add", [](Map& d) { d.Add(TestFixture::K(50), 1); }},
      {"Set existing", [](Map& d) { d.Set(TestFixture::K(0), 9); }},
      {"Set new", [](Map& d) { d.Set(TestFixture::K(51), 9); }},
      {"Remove", [](Map& d) { d.Remove(TestFixture::K(2)); }},
      {"Clear", [](Map& d) { d.Clear(); }},
  };
  for (const auto& change : changes) {
    for (int at : {0, 2}) {  // at the first and at the last element
      Map d;
      for (int i = 0; i < 3; ++i) d.Add(this->K(i), i);
      int seen = 0;
      try {
        for (const auto& kv : d) {
          (void)kv;
          if (seen++ == at) change.apply(d);
        }
        ADD_FAILURE() << change.name << " at " << at << " was not noticed";
      } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), ErrorMessages::CollectionModified) << change.name;
      }
      EXPECT_EQ(seen, at + 1) << change.name;
    }
  }
}

TYPED_TEST(DictionaryMatrix, ChangesThatChangeNothingKeepAWalkGoing) {
  typename TestFixture::Map d;
  for (int i = 0; i < 3; ++i) d.Add(this->K(i), i);
  int seen = 0;
  for (const auto& kv : d) {
    (void)kv;
    ++seen;
    d.Remove(this->K(40));  // missing key
    EXPECT_THROW(d.Add(this->K(0), 1), DuplicateKeyException);
  }
  EXPECT_EQ(seen, 3);
  typename TestFixture::Map empty;
  for (const auto& kv : empty) (void)kv;
  empty.Clear();
}

TYPED_TEST(DictionaryMatrix, KeysAndValuesAreLiveViews) {
  typename TestFixture::Map d;
  auto keys = d.Keys();
  auto values = d.Values();
  EXPECT_FALSE(keys.Any());
  d.Add(this->K(1), 10);
  d.Add(this->K(2), 20);
  EXPECT_EQ(keys.ToList(), this->Ks({1, 2}));
  EXPECT_EQ(values.ToList(), (std::vector<int>{10, 20}));
  try {
    for (const auto& k : keys) {
      (void)k;
      d.Remove(this->K(1));
    }
    ADD_FAILURE() << "change during a Keys walk was not noticed";
  } catch (const InvalidOperationException&) {
  }
}

TEST(Dictionary, NullKeysAreRefused) {
  Dictionary<NullableString, int> d;
  auto expectRefused = [](auto&& op) {
    try {
      op();
      ADD_FAILURE() << "null key accepted";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "key");
    }
  };
  expectRefused([&] { d.Add(std::nullopt, 1); });
  expectRefused([&] { d.Set(std::nullopt, 1); });
  expectRefused([&] { (void)d.ContainsKey(std::nullopt); });
  expectRefused([&] { d.Remove(std::nullopt); });
  Dictionary<std::shared_ptr<int>, int> p;
  expectRefused([&] { p.Add(nullptr, 1); });
  d.Add(std::string(), 1);  // empty text is a key like any other
  EXPECT_TRUE(d.ContainsKey(std::string()));
}

TEST(Dictionary, PointerKeysCompareByIdentity) {
  Dictionary<std::shared_ptr<int>, int> d;
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(1);
  d.Add(a, 1);
  d.Add(b, 2);
  EXPECT_EQ(d[a], 1);
  EXPECT_EQ(d[b], 2);
}

TEST(Dictionary, TextKeysAreFoundByViewsAndLiterals) {
  Dictionary<std::string, int> d{{"Bootstrap.Actions.StartBoot", 1}};
  const std::string_view view = "Bootstrap.Actions.StartBoot";
  ASSERT_NE(d.Find(view), nullptr);
  EXPECT_EQ(*d.Find(view), 1);
  EXPECT_TRUE(d.ContainsKey("Bootstrap.Actions.StartBoot"));
  EXPECT_FALSE(d.ContainsKey(std::string_view("Bootstrap")));
  EXPECT_TRUE(d.Remove(view));
  EXPECT_EQ(d.Count(), 0);
  HashSet<std::string> s{"a"};
  EXPECT_TRUE(s.Contains(std::string_view("a")));
}

TEST(Dictionary, RemoveHandsOutTheValue) {
  Dictionary<int, std::string> d{{1, "one"}, {2, "two"}};
  std::string v = "x";
  EXPECT_TRUE(d.Remove(1, v));
  EXPECT_EQ(v, "one");
  EXPECT_FALSE(d.Remove(1, v));
  EXPECT_EQ(v, "");
}

TEST(Dictionary, CopiesAreIndependentAndKeepTheOrder) {
  Dictionary<int, int> a;
  for (int i = 0; i < 4; ++i) a.Add(i, i);
  a.Remove(1);
  Dictionary<int, int> b = a;
  a.Add(9, 9);
  b.Add(8, 8);
  EXPECT_EQ(DictionaryKeys(a), (std::vector<int>{0, 9, 2, 3}));
  EXPECT_EQ(DictionaryKeys(b), (std::vector<int>{0, 8, 2, 3}));
}

// The walk order of a long random run against the plainest statement of the
// rule: a slot array and a stack of freed slots.
TEST(Dictionary, OrderMatchesTheSlotModelOverARandomRun) {
  // VESSA_TEST_SEED replays a failed run.
  const char* given = std::getenv("VESSA_TEST_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::stoul(given)) : std::random_device{}();
  SCOPED_TRACE("VESSA_TEST_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  Dictionary<int, int> d;
  HashSet<int> s;
  std::vector<std::optional<int>> slots;
  std::vector<int> freed;
  for (int step = 0; step < 4000; ++step) {
    const int key = static_cast<int>(rng() % 300);
    const int op = static_cast<int>(rng() % 10);
    auto where = std::find(slots.begin(), slots.end(), std::optional<int>(key));
    if (op < 6) {
      const bool had = where != slots.end();
      if (!had) {
        if (!freed.empty()) {
          slots[freed.back()] = key;
          freed.pop_back();
        } else {
          slots.push_back(key);
        }
      }
      d.Set(key, step);
      EXPECT_EQ(s.Add(key), !had);
    } else if (op < 9) {
      const bool had = where != slots.end();
      if (had) {
        freed.push_back(static_cast<int>(where - slots.begin()));
        where->reset();
      }
      EXPECT_EQ(d.Remove(key), had);
      EXPECT_EQ(s.Remove(key), had);
    } else if (rng() % 20 == 0) {
      slots.clear();
      freed.clear();
      d.Clear();
      s.Clear();
    }
  }
  std::vector<int> expected;
  for (const auto& k : slots) {
    if (k) expected.push_back(*k);
  }
  EXPECT_EQ(DictionaryKeys(d), expected);
  EXPECT_EQ(ElementsOf(s), expected);
  EXPECT_EQ(d.Count(), static_cast<int>(expected.size()));
}

TEST(HashSet, AddRemoveOrderAndWalkChecks) {
  HashSet<std::string> s;
  EXPECT_TRUE(s.Add("a"));
  EXPECT_TRUE(s.Add("b"));
  EXPECT_TRUE(s.Add("c"));
  EXPECT_FALSE(s.Add("b"));
  EXPECT_TRUE(s.Remove("a"));
  EXPECT_FALSE(s.Remove("a"));
  EXPECT_TRUE(s.Add("d"));  // a's slot
  EXPECT_EQ(ElementsOf(s), (std::vector<std::string>{"d", "b", "c"}));
  EXPECT_TRUE(s.Contains("d"));
  EXPECT_FALSE(s.Contains("a"));
  EXPECT_EQ(s.UnionWith(std::vector<std::string>{"b", "e"}), 1);
  EXPECT_THROW(
      {
        for (const auto& v : s) {
          if (v == "b") s.Add("f");
        }
      },
      InvalidOperationException);
  HashSet<NullableString> n;
  EXPECT_TRUE(n.Add(std::nullopt));  // unlike a map key, a null element is allowed
  EXPECT_FALSE(n.Add(std::nullopt));
  EXPECT_TRUE(n.Contains(std::nullopt));
  EXPECT_TRUE(n.Remove(std::nullopt));
}

}  // namespace
}  // namespace Vessa::Collections
