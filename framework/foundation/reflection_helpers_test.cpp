/*
 * Tests how type names become C# code names and ids, how attributes are found through base types
 * and interfaces, and how derived types are listed per module. The sample types come in two forms:
 * classes whose types are set up by macros, and bare Type objects held in function-local statics.
 * Attributes, constructed types and modules are registered for the whole process, so a test that
 * registers does so in the initializer of a local static, which runs once even if the test is
 * repeated. Types are compared by address, which is why there is one object for each.
 */
#include "framework/foundation/reflection_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "testing/manual_device.h"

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
// The last argument is the base type. Shape passes null, so its described chain ends there
// although the C++ class derives from RootObject; Square and Circle must name Shape themselves.
VESSA_DEFINE_ABSTRACT_TYPE(Shape, "Geo.Shape", nullptr)
VESSA_DEFINE_TYPE(Square, "Geo.Square", &Shape::StaticType())
VESSA_DEFINE_TYPE(Circle, "Geo.Circle", &Shape::StaticType())

class NameAttribute : public Vessa::Helpers::Attribute {
public:
  explicit NameAttribute(std::string name = {}) : Name(std::move(name)) {}
  VESSA_DECLARE_TYPE()
  bool AttributeEquals(const Attribute& other) const override {
    // The cast gives null for another attribute class, so attributes of different classes are
    // unequal. Comparing by Name matters because the tests register separate objects with the same
    // name and expect them to count as duplicates.
    auto* o = dynamic_cast<const NameAttribute*>(&other);
    return o && o->Name == Name;
  }
  std::string Name;
};
VESSA_DEFINE_TYPE(NameAttribute, "Geo.NameAttribute", nullptr)

// IDrawable (extends IPaintable) is implemented by Canvas; Sketch derives
// from Canvas; Widget implements nothing.
inline const Vessa::Type& Paintable() {
  // Built on the first call and kept for the process, so every caller gets the same address.
  static const Vessa::Type type(Vessa::Type::Init{"Geo.IPaintable", Vessa::TypeKind::Interface});
  return type;
}
inline const Vessa::Type& Drawable() {
  // The array is static as well, so it lives as long as the type that is built from it.
  static const Vessa::Type* const bases[] = {&Paintable()};
  static const Vessa::Type type(Vessa::Type::Init{"Geo.IDrawable", Vessa::TypeKind::Interface, nullptr, bases});
  return type;
}
inline const Vessa::Type& Canvas() {
  // Only IDrawable is listed. IPaintable can be reached from Canvas only through IDrawable's own
  // bases, which the merge tests rely on.
  static const Vessa::Type* const interfaces[] = {&Drawable()};
  static const Vessa::Type type(Vessa::Type::Init{"Geo.Canvas", Vessa::TypeKind::Class, nullptr, interfaces});
  return type;
}
inline const Vessa::Type& Sketch() {
  // Names Canvas as its base and lists no interfaces, so anything it gets from IDrawable has to
  // come by way of Canvas.
  static const Vessa::Type type(Vessa::Type::Init{"Geo.Sketch", Vessa::TypeKind::Class, &Canvas()});
  return type;
}
}  // namespace ReflectionFixture

namespace Vessa::Helpers {
namespace {
using namespace ReflectionFixture;

TEST(TypeDescribeHelper, CodeNames) {
  struct Case { const char* name; bool shortName; const char* expected; };
  // The arity after the backtick is dropped and each argument is cut at its first comma, so the
  // module details vanish. An open type shows one comma fewer than its arity: two parameters give
  // "<,>". For a nested type the arguments stand at the very end but belong to the level that has
  // the arity, hence Outer<Item>.Inner. Single brackets are array ranks and stay as they are.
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
  // The input name is streamed so that a failure tells which case it was.
  for (const auto& c : cases) EXPECT_EQ(TypeDescribeHelper::GetTypeCSCodeName(c.name, c.shortName), c.expected) << c.name;
  // The overload taking a Type works from its registered name: "Geo.Square" loses the namespace.
  EXPECT_EQ(TypeDescribeHelper::GetTypeCSCodeName(Square::StaticType(), true), "Square");
}

TEST(TypeDescribeHelper, IdsKeywordsAndModules) {
  // Unlike a code name, an id keeps the arity and the double brackets; only the module part of
  // each argument goes.
  EXPECT_EQ(TypeDescribeHelper::GetTypeId("Ns.List`1[[Ns.Item, Module, Version=1.0.0.0, Culture=neutral]]"),
            "Ns.List`1[[Ns.Item]]");
  // A keyword drops the arity without adding angle brackets, and a nested type's plus sign becomes
  // a dot.
  EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword("List`1"), "List");
  EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword("Outer+Inner"), "Outer.Inner");
  // The short name ends at the first comma; a name without one comes back whole.
  EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName("Vessa, Version=1.0, Culture=neutral"), "Vessa");
  EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName("Vessa"), "Vessa");
}

TEST(TypeDescribeHelper, MemberIds) {
  using K = MemberKind;
  struct Case { MemberDescription m; const char* expected; };
  // The values are kind, name, declaring type, parameter types, generic arguments, generic arity,
  // static flag and the kind's display name. A type has no declaring type, so its id is built from
  // the name alone. Parentheses appear only when there are parameters, joined by "," for methods
  // and properties but by ", " for constructors. A constructor's name is replaced by i for an
  // instance one or s for a static one.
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
  // EXPECT_THROW would not give access to the message, so the exception is caught by hand; FAIL is
  // reached only when nothing was thrown.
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
    // Asked before anything is registered, so that a miss may already be cached. The same query
    // must find "shape" at the end, which means a registration has to take effect after a lookup.
    EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Circle::StaticType()), nullptr);
    AttributeHelper::Register(Shape::StaticType(), std::make_shared<NameAttribute>("shape"));
    AttributeHelper::Register(Square::StaticType(), std::make_shared<NameAttribute>("square"));
    // Equal to the attribute on Shape: three registrations can reach Square, but only two distinct
    // values.
    AttributeHelper::Register(Square::StaticType(), std::make_shared<NameAttribute>("shape"));
    return true;
  }();
  ASSERT_TRUE(registered);
  // Square's own attributes come first in registration order, and the equal one inherited from
  // Shape is not added again.
  const auto list = AttributeHelper::GetAttributesCached<NameAttribute>(Square::StaticType());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Name, "square");
  EXPECT_EQ(list[1]->Name, "shape");
  // Circle has no attribute of its own, so this one is inherited from Shape.
  EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Circle::StaticType())->Name, "shape");
  EXPECT_TRUE(AttributeHelper::HasAttributeCached<NameAttribute>(Circle::StaticType()));
}

TEST(AttributeHelper, MembersMergeTheAttributesOfTheInterfaceMembersTheyImplement) {
  using K = MemberKind;
  static const bool registered = [] {
    // Five attributes are registered for the method Draw over the three types. "shared" occurs on
    // both Canvas and IDrawable, so the merged list has four.
    AttributeHelper::Register(Drawable(), K::Method, "Draw", std::make_shared<NameAttribute>("drawable"));
    AttributeHelper::Register(Drawable(), K::Method, "Draw", std::make_shared<NameAttribute>("shared"));
    AttributeHelper::Register(Paintable(), K::Method, "Draw", std::make_shared<NameAttribute>("paintable"));
    AttributeHelper::Register(Canvas(), K::Method, "Draw", std::make_shared<NameAttribute>("canvas"));
    AttributeHelper::Register(Canvas(), K::Method, "Draw", std::make_shared<NameAttribute>("shared"));
    AttributeHelper::Register(Canvas(), K::Property, "Size", std::make_shared<NameAttribute>("size"));
    // Registered twice with equal values on purpose, to show that duplicates within one member's
    // own list survive.
    AttributeHelper::Register(Canvas(), K::Field, "Count", std::make_shared<NameAttribute>("count"));
    AttributeHelper::Register(Canvas(), K::Field, "Count", std::make_shared<NameAttribute>("count"));
    AttributeHelper::Register(Paintable(), K::Property, "Color", std::make_shared<NameAttribute>("color"));
    return true;
  }();
  ASSERT_TRUE(registered);
  // Reduces a lookup to its names in the order returned, so one comparison checks both content and
  // order.
  auto names = [](const Type& type, K kind, std::string_view member) {
    std::vector<std::string> out;
    for (const auto& a : AttributeHelper::GetAttributesCached<NameAttribute>(type, kind, member)) out.push_back(a->Name);
    return out;
  };
  using V = std::vector<std::string>;
  // The class's own first, then the interfaces' in order; "shared" once.
  EXPECT_EQ(names(Canvas(), K::Method, "Draw"), (V{"canvas", "shared", "drawable", "paintable"}));
  // A derived class inherits the member, and the interfaces with it.
  EXPECT_EQ(names(Sketch(), K::Method, "Draw"), (V{"canvas", "shared", "drawable", "paintable"}));
  // An interface member keeps its own; members of interfaces merge no further.
  EXPECT_EQ(names(Drawable(), K::Method, "Draw"), (V{"drawable", "shared"}));
  // Only a member of the same kind and name contributes.
  EXPECT_EQ(names(Canvas(), K::Property, "Size"), (V{"size"}));
  // Draw is registered only as a method, so asking for a property of that name finds nothing.
  EXPECT_EQ(names(Canvas(), K::Property, "Draw"), V{});
  // Canvas registers nothing for Color; the value comes from IPaintable, two steps away through
  // IDrawable.
  EXPECT_EQ(names(Canvas(), K::Property, "Color"), (V{"color"}));
  // Without an interface contribution the own list stands as registered.
  EXPECT_EQ(names(Canvas(), K::Field, "Count"), (V{"count", "count"}));
  // An unknown member gives null, not an error.
  EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Canvas(), K::Method, "Missing"), nullptr);
  EXPECT_TRUE(AttributeHelper::HasAttributeCached<NameAttribute>(Sketch(), K::Property, "Color"));
  // Member attributes are not the type's.
  EXPECT_EQ(AttributeHelper::GetAttributeCached<NameAttribute>(Canvas()), nullptr);
}

TEST(DerivedTypeHelper, ConstructedGenericTypesAndModulesThatCannotBeListed) {
  // Installed before the modules are walked, so that their warnings are recorded on this device.
  const auto device = Testing::ManualDevice::Install();
  // The types are static because the registrations below hold their addresses for the rest of the
  // process.
  static const Type listDefinition(Type::Init{"Geo.List`1"});
  static const Type listOfShape(Type::Init{"Geo.List`1[[Geo.Shape, Geo]]"});
  static const Type shapes(Type::Init{"Geo.Shapes", TypeKind::Class, &listOfShape});
  static const Type moreShapes(Type::Init{"Geo.MoreShapes", TypeKind::Class, &listOfShape});
  static const bool registered = [] {
    // Records which type stands for the definition applied to Shape; the type's name alone does
    // not make that link.
    DerivedTypeHelper::RegisterConstructedType(listDefinition, Shape::StaticType(), listOfShape);
    // A module is a name, its types, a dynamic flag and an optional loader that supplies the types
    // when called. This one also lists listOfShape, the base itself, which must not show up among
    // the results.
    DerivedTypeHelper::RegisterModule({"Lists, Version=1.0", {&shapes, &listOfShape}, false, {}});
    DerivedTypeHelper::RegisterModule({"Broken, Version=2.0", {}, false, []() -> std::vector<const Type*> {
                                         throw std::runtime_error("types cannot be loaded");
                                       }});
    DerivedTypeHelper::RegisterModule({"Late", {}, false, [] { return std::vector<const Type*>{&moreShapes}; }});
    return true;
  }();
  ASSERT_TRUE(registered);
  // Registration happens once per process, but each run has a new device. Lists cached by an
  // earlier run would produce no warnings for it, so the cache is dropped.
  DerivedTypeHelper::ResetCache();
  EXPECT_EQ(DerivedTypeHelper::MakeGenericType(listDefinition, Shape::StaticType()), &listOfShape);
  // Only the exact argument registered is found: Square derives from Shape, yet has no constructed
  // list.
  EXPECT_EQ(DerivedTypeHelper::MakeGenericType(listDefinition, Square::StaticType()), nullptr);
  // The module that throws is passed over and the walk goes on to the next. Modules keep their
  // registration order, so Geo.Shapes precedes Geo.MoreShapes although its name sorts later.
  EXPECT_EQ(DerivedTypeHelper::GetGenericDerivedType(listDefinition, Shape::StaticType()),
            (std::vector<const Type*>{&shapes, &moreShapes}));
  EXPECT_TRUE(DerivedTypeHelper::GetGenericDerivedType(listDefinition, Square::StaticType()).empty());
  const auto warnings = device->Logs(LogMessageType::Warning);
  // The failing module accounts for both warnings: one with its name, one with the exception. The
  // assertion also guards the indexing below.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].Message, Boxed("Assembly is dynamic or not supported : Broken, Version=2.0"));
  // The second warning carries an exception object instead of text, so it is fetched by type and
  // checked for null before use.
  const auto error = warnings[1].Message.TryGetRef<LoggedException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Message(), "types cannot be loaded");

  // Within one module the failure reaches the caller.
  const TypeModule broken{"Broken", {}, false, []() -> std::vector<const Type*> { throw std::runtime_error("no"); }};
  EXPECT_THROW(DerivedTypeHelper::GetGenericDerivedType(listDefinition, Shape::StaticType(), broken), std::runtime_error);
  // This module is passed in directly and never registered. Only its own types count, so
  // moreShapes is absent, and listOfShape is left out as the base.
  const TypeModule lists{"Lists", {&listOfShape, &shapes}, false, {}};
  EXPECT_EQ(DerivedTypeHelper::GetGenericDerivedType(listDefinition, Shape::StaticType(), lists),
            (std::vector<const Type*>{&shapes}));
}

TEST(DerivedTypeHelper, ListsDerivedSortedPerModuleNeverTheBase) {
  static const bool registered = [] {
    // Shape is listed too, to show that the base is left out of its own results.
    DerivedTypeHelper::RegisterModule(
        {"Geo, Version=1.0", {&Square::StaticType(), &Shape::StaticType(), &Circle::StaticType()}, false, {}});
    // Square appears again in a module flagged as dynamic, yet the full list below must still hold
    // it once.
    DerivedTypeHelper::RegisterModule({"Dyn", {&Square::StaticType()}, true, {}});
    return true;
  }();
  ASSERT_TRUE(registered);
  const auto all = DerivedTypeHelper::GetDerivedTypes(Shape::StaticType());
  ASSERT_EQ(all.size(), 2u);
  // Circle comes first although the module lists Square first: the result is sorted by name.
  EXPECT_EQ(all[0], &Circle::StaticType());
  EXPECT_EQ(all[1], &Square::StaticType());
  const TypeModule m{"Geo", {&Square::StaticType(), &Circle::StaticType()}, false, {}};
  const auto inModule = DerivedTypeHelper::GetDerivedTypes(Shape::StaticType(), m);
  ASSERT_EQ(inModule.size(), 2u);
  EXPECT_EQ(inModule[0], &Square::StaticType());  // the module's order, unsorted
  // Square has no derived types and does not count as its own.
  EXPECT_TRUE(DerivedTypeHelper::GetDerivedTypes(Square::StaticType()).empty());
}

}  // namespace
}  // namespace Vessa::Helpers
