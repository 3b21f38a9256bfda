/*
 * Exercises resolver registration and lookup with three small object types. The fixture registers
 * one resolver for Script that builds according to the prefix of the text and records its calls,
 * so the tests can tell how far a table walk went and which key it passed on. Tests that need
 * another resolver for Script set up a registry of their own, because a type can be registered
 * once per registry.
 */
#include "framework/data/raw_data_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vessa {
namespace {

class Script : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  std::string Source;
};
class FastScript final : public Script {
public:
  VESSA_DECLARE_TYPE()
};
class Unrelated final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
};

}  // namespace
}  // namespace Vessa

// FastScript names Script as its base here; the type check in ResolveFromRawData depends on that
// link to accept a FastScript for Script.
VESSA_DEFINE_TYPE(Vessa::Script, "Tests.Script", nullptr)
VESSA_DEFINE_TYPE(Vessa::FastScript, "Tests.FastScript", &Vessa::Script::StaticType())
VESSA_DEFINE_TYPE(Vessa::Unrelated, "Tests.Unrelated", nullptr)

namespace Vessa {
namespace {

RawStringDataPtr Raw(const char* name, const char* data) { return std::make_shared<RawStringData>(name, data); }

// Builds a script from texts that start with "script:", a FastScript from
// "fast:", an unrelated object from "other:", and none otherwise; counts calls.
class RawDataResolverTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The lambda captures the fixture, which owns the registry holding it, so the captured pointer
    // stays valid for as long as the resolver can be called.
    registry.RegisterRawDataResolver<Script>([this](std::string_view key, const RawStringDataPtr& data) -> std::shared_ptr<Script> {
      ++calls;
      keys.emplace_back(key);
      // The text is dereferenced unchecked, so entries given to this resolver must carry a text
      // that is not null.
      const std::string& text = *data->Data();
      if (text.rfind("script:", 0) == 0) {
        auto s = std::make_shared<Script>();
        // The prefix "script:" has 7 characters, so "script:second" leaves "second".
        s->Source = text.substr(7);
        return s;
      }
      if (text.rfind("fast:", 0) == 0) return std::make_shared<FastScript>();
      return nullptr;
    });
  }

  RawDataResolverRegistry registry;
  int calls = 0;
  std::vector<std::string> keys;
};

TEST_F(RawDataResolverTest, FirstRawTextThatBuildsAnObjectOfTheTypeAnswers) {
  const std::vector<RawStringDataPtr> table{Raw("a", "nothing"), Raw("b", "script:second"), Raw("c", "script:third")};
  auto found = std::dynamic_pointer_cast<Script>(registry.ResolveFromRawData("Scripts", &table, Script::StaticType()));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Source, "second");
  // "nothing" builds no object and "script:second" ends the walk, so the third text is not tried.
  EXPECT_EQ(calls, 2);
  // The resolver receives the key that was looked up, not the names "a" and "b" of the entries.
  EXPECT_EQ(keys, (std::vector<std::string>{"Scripts", "Scripts"}));

  // Nothing is cached: the same lookup builds again.
  auto again = registry.ResolveFromRawData("Scripts", &table, Script::StaticType());
  EXPECT_NE(again, found);
  EXPECT_EQ(calls, 4);
}

TEST_F(RawDataResolverTest, DerivedObjectsCountUnrelatedOnesDoNot) {
  RawDataResolverRegistry other;
  other.RegisterRawDataResolver<Script>([](std::string_view, const RawStringDataPtr&) -> std::shared_ptr<Script> {
    return std::make_shared<FastScript>();
  });
  const std::vector<RawStringDataPtr> table{Raw("a", "x")};
  auto found = other.ResolveFromRawData("T", &table, Script::StaticType());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->GetType(), &FastScript::StaticType());

  // A resolver registered under a type answering an object that is not one.
  RawDataResolverRegistry wrong;
  wrong.RegisterRawDataResolver<Unrelated>([](std::string_view, const RawStringDataPtr&) -> std::shared_ptr<Unrelated> {
    return std::make_shared<Unrelated>();
  });
  EXPECT_NE(wrong.CreateObjectFromRawData("T", table[0], Unrelated::StaticType()), nullptr);
  // `other` has a resolver for Script alone, so this ends before the text is looked at.
  EXPECT_EQ(other.ResolveFromRawData("T", &table, Unrelated::StaticType()), nullptr);
}

TEST_F(RawDataResolverTest, NoResolverOrNoTableAnswersNone) {
  const std::vector<RawStringDataPtr> table{Raw("a", "script:x")};
  EXPECT_EQ(registry.ResolveFromRawData("T", nullptr, Script::StaticType()), nullptr);
  // Exactly the type: a resolver for the base does not serve the derived type.
  EXPECT_EQ(registry.ResolveFromRawData("T", &table, FastScript::StaticType()), nullptr);
  // Both lookups above return before the resolver runs.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(registry.ContainsRawDataResolver(Script::StaticType()));
  EXPECT_FALSE(registry.ContainsRawDataResolver(FastScript::StaticType()));
  EXPECT_EQ(registry.CreateObjectFromRawData("T", table[0], Unrelated::StaticType()), nullptr);
}

TEST_F(RawDataResolverTest, TypedCreation) {
  auto script = registry.CreateObjectFromRawData<Script>("k", Raw("a", "script:typed"));
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->Source, "typed");
  // The typed lookup is exact as well: the Script resolver could build a FastScript from this
  // text, but nothing is registered under FastScript.
  EXPECT_EQ(registry.CreateObjectFromRawData<FastScript>("k", Raw("a", "fast:")), nullptr);
  EXPECT_EQ(registry.Find(Script::StaticType())->DataType(), Script::StaticType());
}

TEST_F(RawDataResolverTest, Errors) {
  // Gives the parameter name carried by the exception, or "none" when the call returns normally;
  // exceptions of other types pass through.
  const auto param = [](auto&& call) {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("none");
  };
  EXPECT_EQ(param([&] { registry.RegisterRawDataResolver<Unrelated>(nullptr); }), "creation");
  // The resolver's constructor checks the function itself, so building one without a registry is
  // covered too.
  EXPECT_EQ(param([&] { RawStringDataResolver<Unrelated> r(nullptr); }), "creation");
  EXPECT_EQ(param([&] { registry.CreateObjectFromRawData("k", nullptr, Script::StaticType()); }), "data");
  EXPECT_EQ(param([&] { registry.CreateObjectFromRawData<Script>("k", nullptr); }), "data");

  EXPECT_THROW(registry.RegisterRawDataResolver<Script>(
                   [](std::string_view, const RawStringDataPtr&) { return std::make_shared<Script>(); }),
               DuplicateKeyException);
  // The first resolver stays.
  EXPECT_EQ(registry.CreateObjectFromRawData<Script>("k", Raw("a", "script:first"))->Source, "first");

  RawDataResolverRegistry failing;
  failing.RegisterRawDataResolver<Script>([](std::string_view, const RawStringDataPtr&) -> std::shared_ptr<Script> {
    throw FormatException("bad script");
  });
  const std::vector<RawStringDataPtr> table{Raw("a", "x")};
  EXPECT_THROW(failing.ResolveFromRawData("T", &table, Script::StaticType()), FormatException);
}

}  // namespace
}  // namespace Vessa
