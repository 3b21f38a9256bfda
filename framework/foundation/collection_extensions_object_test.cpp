/*
 * Checks boxing a whole map, viewing untyped elements as a class, and finding the common base of
 * several types. A small class family with registered type descriptors supplies the cases: two
 * siblings under one base, and one class outside it. The descriptors are compared by address,
 * since a type is identified by its descriptor object.
 */
#include "framework/foundation/collection_extensions_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/list.h"
#include "framework/foundation/type.h"

namespace ObjectExtensionsFixture {
class Shape : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
};
class Round : public Shape {
public:
  VESSA_DECLARE_TYPE()
};
class Square : public Shape {
public:
  VESSA_DECLARE_TYPE()
};
class Unrelated : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
};
// The last argument is the base type's descriptor. Round and Square name Shape and so can meet
// there; Shape and Unrelated name none, so they meet only at the root object type.
VESSA_DEFINE_TYPE(Shape, "Tests.Collections.Shape", nullptr)
VESSA_DEFINE_TYPE(Round, "Tests.Collections.Round", &Shape::StaticType())
VESSA_DEFINE_TYPE(Square, "Tests.Collections.Square", &Shape::StaticType())
VESSA_DEFINE_TYPE(Unrelated, "Tests.Collections.Unrelated", nullptr)
}  // namespace ObjectExtensionsFixture

namespace Vessa::Collections {
namespace {

using namespace CollectionExtensions;
using namespace ObjectExtensionsFixture;

TEST(ObjectExtensions, ConvertToObjectDictionaryBoxesEachValueInOrder) {
  // The keys are deliberately out of alphabetical order, so a result that sorted them would fail.
  Dictionary<std::string, int> d{{"b", 2}, {"a", 1}};
  const auto boxed = ConvertToObjectDictionary(d);
  std::vector<std::string> keys;
  for (const auto& kv : boxed) keys.push_back(kv.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(boxed["a"].Get<std::int32_t>(), 1);
  auto round = std::make_shared<Round>();
  Dictionary<int, std::shared_ptr<Round>> objects{{1, round}, {2, nullptr}};
  const auto boxedObjects = ConvertToObjectDictionary(objects);
  EXPECT_EQ(boxedObjects[1].TryGetRef<Round>(), round);
  // A null pointer becomes a null box, and its key is kept.
  EXPECT_TRUE(boxedObjects[2].IsNull());
  // A vector has no boxed kind of its own, so it is carried by reference and read back through
  // TryGetRef as a pointer to the vector.
  const auto lists = ConvertToObjectDictionary(Dictionary<int, std::vector<int>>{{1, {4, 5}}});
  EXPECT_EQ(*lists[1].TryGetRef<std::vector<int>>(), (std::vector<int>{4, 5}));
  EXPECT_EQ(d.Count(), 2);
}

TEST(ObjectExtensions, AsViewsUntypedElements) {
  auto round = std::make_shared<Round>();
  // A derived object, an unrelated one, a null box and a number: only the first is a Shape. The
  // others become null and keep their places.
  Collections::List<Boxed> source{Boxed(round), Boxed(std::make_shared<Unrelated>()), Boxed(), Boxed(3)};
  EXPECT_EQ(As<Shape>(source).ToList(), (std::vector<std::shared_ptr<Shape>>{round, nullptr, nullptr, nullptr}));
}

TEST(ObjectExtensions, GetCommonType) {
  const Type* shape = &Shape::StaticType();
  const Type* roundT = &Round::StaticType();
  const Type* square = &Square::StaticType();
  struct Case {
    std::vector<const Type*> types;
    const Type* common;
  };
  // For {Round, Square} the candidate starts as Round, which does not accept Square, and moves up
  // to Shape, which does. With Shape first it accepts Round at once, so either order gives Shape.
  for (const Case& c : {Case{{}, nullptr}, Case{{roundT}, roundT}, Case{{roundT, square}, shape},
                        Case{{shape, roundT}, shape}, Case{{roundT, roundT}, roundT}, Case{{roundT, shape}, shape}}) {
    EXPECT_EQ(GetCommonType(c.types), c.common);
  }
  EXPECT_THROW(GetCommonType(std::vector<const Type*>{roundT, nullptr}), NullReferenceException);
  // Unrelated classes, and a class with a value kind, meet at the root object type.
  const Type* root = &RootObjectType();
  EXPECT_EQ(GetCommonType(std::vector<const Type*>{roundT, &Unrelated::StaticType()}), root);
  // The integer type already lifts the candidate to the root, and the Square after it cannot bring
  // it down again.
  EXPECT_EQ(GetCommonType(std::vector<const Type*>{roundT, &TypeOf<std::int32_t>(), square}), root);
  EXPECT_EQ(GetCommonType(std::vector<const Type*>{root, roundT}), root);
  // An interface has no chain of base types to walk.
  static const Type anInterface(Type::Init{"Fixture.IShape", TypeKind::Interface});
  EXPECT_THROW(GetCommonType(std::vector<const Type*>{&anInterface, roundT}), NullReferenceException);
  // An equal type is accepted before the base chain is needed, so a repeated interface is its own
  // common type.
  EXPECT_EQ(GetCommonType(std::vector<const Type*>{&anInterface, &anInterface}), &anInterface);
  std::vector<Boxed> values{Boxed(std::make_shared<Square>()), Boxed(std::make_shared<Round>())};
  // The run-time types Square and Round are gathered from the boxes first, then compared as above.
  EXPECT_EQ(GetCommonType(values), shape);
  values.push_back(Boxed());
  EXPECT_THROW(GetCommonType(values), NullReferenceException);
}

}  // namespace
}  // namespace Vessa::Collections
