/*
 * Checks type descriptors and the Boxed value type against a small set of fixtures: two
 * enumerations and a base class with one subclass. The fixtures are registered through the type
 * macros first, because the tests look them up with TypeOf. The Boxed tests then cover the
 * separation of kinds, the handling of null, empty text and NaN, and reference identity with typed
 * access.
 */
#include "framework/foundation/boxed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace BoxedFixture {
// Colour and Shape share the same numbers and underlying type, so a test that tells them apart can
// only be relying on the enumeration type.
enum class Colour : std::int32_t { Red = 0, Green = 1 };
enum class Shape : std::int32_t { Round = 0, Square = 1 };

class Animal : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
};
class Cat : public Animal {
public:
  VESSA_DECLARE_TYPE()
};
}  // namespace BoxedFixture

VESSA_DECLARE_ENUM(BoxedFixture::Colour)
VESSA_DECLARE_ENUM(BoxedFixture::Shape)

namespace BoxedFixture {
constexpr Vessa::EnumValueName kColours[] = {{"Red", 0}, {"Green", 1}};
constexpr Vessa::EnumValueName kShapes[] = {{"Round", 0}, {"Square", 1}};
// Animal is abstract and the root of the pair; Cat names it as its base, which the assignability
// and subclass checks depend on.
VESSA_DEFINE_ABSTRACT_TYPE(Animal, "Test.Animal", nullptr)
VESSA_DEFINE_TYPE(Cat, "Test.Cat", &Animal::StaticType())
}  // namespace BoxedFixture
VESSA_DEFINE_ENUM(BoxedFixture::Colour, "Test.Colour", BoxedFixture::kColours)
VESSA_DEFINE_ENUM(BoxedFixture::Shape, "Test.Shape", BoxedFixture::kShapes)

namespace Vessa {
namespace {
using namespace BoxedFixture;

TEST(Type, NamesKindsAndAssignability) {
  EXPECT_EQ(TypeOf<std::int32_t>().FullName(), "System.Int32");
  EXPECT_EQ(TypeOf<std::int32_t>().ShortName(), "Int32");
  EXPECT_EQ(TypeOf<DateTime>().Kind(), TypeKind::DateTime);
  EXPECT_EQ(PrimitiveTypeOf(TypeKind::String), &TypeOf<std::string>());
  EXPECT_EQ(TypeOf<Colour>().FindEnumValue(1)->Name, "Green");
  EXPECT_EQ(TypeOf<Colour>().FindEnumName("Blue"), nullptr);
  EXPECT_TRUE(TypeOf<Animal>().IsAssignableFrom(TypeOf<Cat>()));
  EXPECT_FALSE(TypeOf<Cat>().IsAssignableFrom(TypeOf<Animal>()));
  EXPECT_TRUE(TypeOf<Cat>().IsSubclassOf(TypeOf<Animal>()));
  // An abstract type yields a null instance instead of throwing.
  EXPECT_EQ(TypeOf<Animal>().CreateInstance(), nullptr);
  auto cat = TypeOf<Cat>().CreateInstance();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(&cat->GetType(), &TypeOf<Cat>());
}

TEST(Boxed, KindsStayApart) {
  const Boxed i = 1;
  const Boxed green = Colour::Green;
  const Boxed square = Shape::Square;
  EXPECT_FALSE(i.Is<Colour>());  // an integer is not an enumeration value
  EXPECT_TRUE(green.Is<Colour>());
  EXPECT_FALSE(square.Is<Colour>());
  EXPECT_NE(green, square);  // same number, other enumeration
  // Integer widths are separate kinds, with no numeric conversion in the comparison.
  EXPECT_NE(i, Boxed(std::int64_t{1}));
  EXPECT_NE(i, green);
  EXPECT_THROW(i.Get<Colour>(), InvalidCastException);
  // Null is an error for a primitive, unlike for NullableString below, where it becomes nullopt.
  EXPECT_THROW(Boxed().Get<std::int32_t>(), InvalidCastException);
  EXPECT_EQ(green.Get<Colour>(), Colour::Green);
  EXPECT_EQ(green.ToDebugString(), "Green");
  // Colour has no name for 7, so the text falls back to the decimal value.
  EXPECT_EQ(Boxed(EnumBox{&TypeOf<Colour>(), 7}).ToDebugString(), "7");
}

TEST(Boxed, NullsTextsAndNaN) {
  EXPECT_TRUE(Boxed(NullableString()).IsNull());
  // An empty text is still a text; only an absent one boxes as null.
  EXPECT_FALSE(Boxed(NullableString("")).IsNull());
  EXPECT_EQ(Boxed().Get<NullableString>(), std::nullopt);
  EXPECT_EQ(Boxed(""), Boxed(std::string()));
  EXPECT_EQ(Boxed(), Boxed(nullptr));
  // An empty typed pointer becomes the null value, not a Ref holding nothing.
  EXPECT_EQ(Boxed(std::shared_ptr<Cat>()), Boxed());
  EXPECT_EQ(Boxed(std::numeric_limits<double>::quiet_NaN()), Boxed(std::nan("")));
  EXPECT_EQ(Boxed().GetType(), nullptr);
}

TEST(Boxed, ReferencesByIdentityAndType) {
  auto a = std::make_shared<Cat>();
  auto b = std::make_shared<Cat>();
  const Boxed ba = a;
  EXPECT_EQ(ba, Boxed(a));
  // Two separate cats are unequal, since references compare by address.
  EXPECT_NE(ba, Boxed(b));
  EXPECT_TRUE(ba.Is<Animal>());
  EXPECT_EQ(ba.GetType(), &TypeOf<Cat>());
  EXPECT_EQ(ba.TryGetRef<Animal>(), a);

  const Boxed list = Boxed::FromValue(std::vector<int>{1, 2});
  ASSERT_NE(list.TryGetRef<std::vector<int>>(), nullptr);
  EXPECT_EQ(list.TryGetRef<std::vector<int>>()->size(), 2u);
  // The holder is cast to BoxedValue of the exact vector type, so another element type does not
  // match.
  EXPECT_EQ(list.TryGetRef<std::vector<float>>(), nullptr);
  // GetRef throws for a wrong type but passes null through as an empty pointer, as the next line
  // shows.
  EXPECT_THROW(list.GetRef<Cat>(), InvalidCastException);
  EXPECT_EQ(Boxed().GetRef<Cat>(), nullptr);
}

}  // namespace
}  // namespace Vessa
