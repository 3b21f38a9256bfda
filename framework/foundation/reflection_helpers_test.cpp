#include "framework/foundation/reflection_helpers.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace ReflectionFixture {
class Shape : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
};
class Square : public Shape {
public:
  VESSA_DECLARE_TYPE()
};
class Circle : public Shape {
public:
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_ABSTRACT_TYPE(Shape, "Geo.Shape", nullptr)
VESSA_DEFINE_TYPE(Square, "Geo.Square", &Shape::StaticType())
VESSA_DEFINE_TYPE(Circle, "Geo.Circle", &Shape::StaticType())

class NameAttribute : public Vessa::Helpers::Attribute {
public:
  explicit NameAttribute(std::string name = {}) : Name(std::move(name)) {}
  VESSA_DECLARE_TYPE()
  bool AttributeEquals(const Attribute& other) const override {
    auto* o = dynamic_cast<const NameAttribute*>(&other);
    return o && o->Name == Name;
  }
  std::string Name;
};
VESSA_DEFINE_TYPE(NameAttribute, "Geo.NameAttribute", nullptr)
}  // namespace ReflectionFixture

namespace Vessa::Helpers {
namespace {
using namespace ReflectionFixture;

TEST(TypeDescribeHelper, CodeNames) {
  struct Case { const char* name; bool shortName; const char* expected; };
  const Case cases[] = {
      {"Ns.List`1[[Ns.Item, Module, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]", true, "List<Item>"},
      {"Ns.List`1[[Ns.Item, Module, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]", false, "Ns.List<Ns.Item>"},
      {"Ns.Map`2", true, "Map<,>"},
      {"Ns.Outer`1+Inner[[Ns.Item, Module]]", true, "Outer<Item>.Inner"},
      {"Ns.Outer+Inner", false, "Ns.Outer.Inner"},
      {"Ns.Item[,]", true, "Item[,]"},
      {"Ns.Item[]", false, "Ns.Item[]"},
      {"Ns.Map`2[[Ns.A, M],[Ns.List`1[[Ns.B, M]], M]]", true, "Map<A,List<B>>"},
      {"Plain", true, "Plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeDescribeHelper::GetTypeCSCodeName(c.name, c.shortName), c.expected) << c.name;
  EXPECT_EQ(TypeDescribeHelper::GetTypeCSCodeName(Square::StaticType(), true), "Square");
}

TEST(TypeDescribeHelper, IdsKeywordsAndModules) {
  EXPECT_EQ(TypeDescribeHelper::GetTypeId("Ns.List`1[[Ns.Item, Module, Version=1.0.0.0, Culture=neutral]]"),
            "Ns.List`1[[Ns.Item]]");
  EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword("List`1"), "List");
  EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword("Outer+Inner"), "Outer.Inner");
  EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName("Vessa, Version=1.0, Culture=neutral"), "Vessa");
  EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName("Vessa"), "Vessa");
}

TEST(TypeDescribeHelper, MemberIds) {
  using K = MemberKind;
  struct Case { MemberDescription m; const char* expected; };
  const Case cases[] = {
      {{K::Type, "Ns.Item", "", {}, {}, 0, false, ""}, "T:Ns.Item"},
      {{K::Field, "Count", "Ns.Item", {}, {}, 0, false, ""}, "F:Ns.Item:Count"},
      {{K::Property, "Item", "Ns.Map", {"System.Int32", "System.String"}, {}, 0, false, ""},
       "P:Ns.Map:Item(System.Int32,System.String)"},
      {{K::Method, "Run", "Ns.Item", {}, {}, 0, false, ""}, "M:Ns.Item:Run"},
      {{K::Method, "Get", "Ns.Item", {"System.Int32"}, {}, 1, false, ""}, "M:Ns.Item:Get``1(System.Int32)"},
      {{K::Method, "Get", "Ns.Item", {}, {"Ns.A, M"}, 1, false, ""}, "M:Ns.Item:Get``1[[Ns.A]]"},
      {{K::Constructor, ".ctor", "Ns.Item", {"System.Int32", "System.String"}, {}, 0, false, ""},
       "C:Ns.Item:i(System.Int32, System.String)"},
      {{K::Constructor, ".cctor", "Ns.Item", {}, {}, 0, true, ""}, "C:Ns.Item:s"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeDescribeHelper::GetMemberId(c.m), c.expected);
  try {
    TypeDescribeHelper::GetMemberId({K::Other, "x", "Ns.Item", {}, {}, 0, false, "RuntimeMethodInfo"});
    FAIL();
  } catch (const NotSupportedException& e) {
    EXPECT_EQ(e.Message(), "Member Type 'RuntimeMethodInfo not supported");
  }
}

TEST(AttributeHelper, InheritedOnceAndMissingIsNull) {
  // Registrations last for the process: make them once so the test can repeat.
  static const bool registered = [] {
    EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Circle::StaticType()), nullptr);
    AttributeHelper::Register(Shape::StaticType(), std::make_shared<NameAttribute>("shape"));
    AttributeHelper::Register(Square::StaticType(), std::make_shared<NameAttribute>("square"));
    AttributeHelper::Register(Square::StaticType(), std::make_shared<NameAttribute>("shape"));
    return true;
  }();
  ASSERT_TRUE(registered);
  const auto list = AttributeHelper::GetAttributesCached<NameAttribute>(Square::StaticType());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Name, "square");
  EXPECT_EQ(list[1]->Name, "shape");
  EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Circle::StaticType())->Name, "shape");
  EXPECT_TRUE(AttributeHelper::HasAttributeCached<NameAttribute>(Circle::StaticType()));
}

TEST(DerivedTypeHelper, ListsDerivedSortedPerModuleNeverTheBase) {
  static const bool registered = [] {
    DerivedTypeHelper::RegisterModule({"Geo, Version=1.0", {&Square::StaticType(), &Shape::StaticType(), &Circle::StaticType()}, false});
    DerivedTypeHelper::RegisterModule({"Dyn", {&Square::StaticType()}, true});
    return true;
  }();
  ASSERT_TRUE(registered);
  const auto all = DerivedTypeHelper::GetDerivedTypes(Shape::StaticType());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &Circle::StaticType());
  EXPECT_EQ(all[1], &Square::StaticType());
  const TypeModule m{"Geo", {&Square::StaticType(), &Circle::StaticType()}, false};
  const auto inModule = DerivedTypeHelper::GetDerivedTypes(Shape::StaticType(), m);
  ASSERT_EQ(inModule.size(), 2u);
  EXPECT_EQ(inModule[0], &Square::StaticType());  // the module's order, unsorted
  EXPECT_TRUE(DerivedTypeHelper::GetDerivedTypes(Square::StaticType()).empty());
}

}  // namespace
}  // namespace Vessa::Helpers
