// The registry's tables, registration rules, lookups, enumeration helpers,
// asset implementations and named functions.
#include "framework/types/object_type.h"

#include <gtest/gtest.h>

#include "framework/foundation/controller.h"
#include "framework/foundation/function_context.h"

#include "framework/types/asset_implement.h"
#include "framework/types/binary_data.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/json_data.h"
#include "framework/types/record_io.h"

namespace Vessa {
namespace {

using Fixture::MagicItemTypes;
using Fixture::Marks;
using Fixture::Sides;

// Record types of this file only, registered under keys of their own.
struct Probe final : RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Value = 0;
  // Value is the record's only listed field. Probe is the one type here that goes through
  // FamilyOf, so it gets a working set of RecordOps operations.
  static constexpr auto Fields() { return Vessa::FieldList{Field("Value", &Probe::Value)}; }
};
VESSA_DEFINE_TYPE(Probe, "Probe.Record", nullptr)
struct Service : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(Service, "Probe.Service", nullptr)
struct DerivedService final : Service {
  VESSA_DECLARE_TYPE()
};
// The third argument names the base descriptor. The asset tests depend on it: an entry registered
// as DerivedService has to be found when Service is asked for.
VESSA_DEFINE_TYPE(DerivedService, "Probe.DerivedService", &Service::StaticType())
struct Loner final : RootObject {
  VESSA_DECLARE_TYPE()
};
// No test registers Loner, because ReadAndWriteByType needs a type that the registry cannot find a
// formatter for.
VESSA_DEFINE_TYPE(Loner, "Probe.Loner", nullptr)
struct Relisted final : RootObject {
  VESSA_DECLARE_TYPE()
};
// Relisted belongs to TheKeptAnswerForATypeFollowsEachRegistration alone. That test begins by
// expecting no registration, so registering the type anywhere else would break it.
VESSA_DEFINE_TYPE(Relisted, "Probe.Relisted", nullptr)

template <class T>
std::shared_ptr<TypeFamily> FamilyOf(const char* familyKey, const char* key) {
  // The family is only built here. Its types can be looked up once the caller passes it to
  // ObjectType::RegisterFamily.
  auto f = std::make_shared<TypeFamily>(std::string(familyKey), std::nullopt);
  f->RegisterClassType(&TypeOf<T>(), std::string(key), std::nullopt, &RecordOps<T>::Read, &RecordOps<T>::Write,
                       &RecordOps<T>::Clone, &RecordOps<T>::ObjectEquals, &RecordOps<T>::Exchange);
  return f;
}

// Nothing is registered in this test: it checks what the registry already holds from start-up.
// Alias "int", key "Int32", full name "System.Int32" and the type descriptor must all lead to the
// same TypeInfo object, hence the pointer comparisons.
TEST(ObjectTypeRegistry, PrimitiveFamily) {
  TypeInfo* byAlias = ObjectType::GetTypeInfo("int");
  ASSERT_NE(byAlias, nullptr);
  EXPECT_EQ(ObjectType::GetTypeInfo("Int32"), byAlias);
  EXPECT_EQ(ObjectType::GetTypeInfo("System.Int32"), byAlias);
  EXPECT_EQ(ObjectType::GetTypeInfo(&TypeOf<std::int32_t>()), byAlias);
  // GetName prefers the alias and falls back to the full name: "int" here, but "System.DateTime"
  // below, where no alias was given.
  EXPECT_EQ(byAlias->GetName(), "int");
  EXPECT_EQ(byAlias->FullName(), "System.Int32");
  EXPECT_TRUE(byAlias->IsPrimitive());
  EXPECT_TRUE(byAlias->IsClass());
  TypeInfo* date = ObjectType::GetTypeInfo("DateTime");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->GetName(), "System.DateTime");
  EXPECT_FALSE(date->AliasName());

  TypeFamily* system = ObjectType::GetFamily("*System");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetName(), "*System");
  const char* keys[] = {"Boolean", "SByte", "Byte", "Int16", "UInt16", "Int32", "UInt32",
                        "Int64", "UInt64", "Single", "Double", "DateTime", "String"};
  // This guard keeps the loop's indexes in range; the exact count is checked afterwards so that a
  // wrong key is reported first. TypeInfos keeps registration order, so the position of each key
  // matters.
  ASSERT_GE(system->TypeInfos().size(), 13u);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(system->TypeInfos()[i]->Key(), keys[i]);
  ASSERT_EQ(system->TypeInfos().size(), 14u);
  EXPECT_EQ(&system->TypeInfos()[13]->Type(), &Controlling::Controller::StaticType());
  EXPECT_EQ(system->TypeInfos()[13]->GetName(), "Vessa.Controlling.Controller");
  // This is the masked form of "DController", built the way MaskAssetTypeName turns "DType" into
  // "*AssetLink|DType".
  const std::string controllerKey = "*AssetLink|DController";
  EXPECT_EQ(ObjectType::GetClassTypeInfo(controllerKey), system->TypeInfos()[13]->AsClass());
  // Registered families and types are also asset implementations under their own keys. The base
  // type to ask with is that of the info object, ClassTypeInfo or TypeFamily, not the type it
  // describes.
  EXPECT_TRUE(ObjectType::ContainsAssetImplement(controllerKey, ClassTypeInfo::StaticType()));
  EXPECT_TRUE(ObjectType::ContainsAssetImplement("*System", TypeFamily::StaticType()));
  EXPECT_TRUE(ObjectType::ContainsAssetImplement("Int32", ClassTypeInfo::StaticType()));
  EXPECT_FALSE(ObjectType::GetTypeInfo("char"));
  // The cast selects the overload taking a Type pointer, as a bare nullptr could also be meant for
  // the string_view one.
  EXPECT_FALSE(ObjectType::GetTypeInfo(static_cast<const Type*>(nullptr)));
}

// Registers one type twice under different keys. The tables by type and by full name move on to
// the newer entry, while the table by key holds both, so pointers handed out for "probe-A" still
// agree with the lookup.
TEST(ObjectTypeRegistry, LaterRegistrationsWinPerTable) {
  ObjectType::RegisterFamily(FamilyOf<Probe>("probe-family-a", "probe-A"));
  TypeInfo* a = ObjectType::GetTypeInfo("probe-A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ObjectType::GetTypeInfo("Probe.Record"), a);
  EXPECT_FALSE(a->AliasName()) << "a family registration without alias keeps none";
  EXPECT_EQ(a->GetName(), "Probe.Record");
  ObjectType::RegisterFamily(FamilyOf<Probe>("probe-family-b", "probe-B"));
  TypeInfo* b = ObjectType::GetTypeInfo("probe-B");
  EXPECT_NE(a, b);
  EXPECT_EQ(ObjectType::GetTypeInfo(&TypeOf<Probe>()), b);
  EXPECT_EQ(ObjectType::GetTypeInfo("Probe.Record"), b);
  EXPECT_EQ(ObjectType::GetTypeInfo("probe-A"), a) << "the first key still finds the first registration";
  // The older entry still points to its own family. Both families were passed as temporaries, so
  // the registry's shared ownership is what keeps them alive.
  EXPECT_EQ(a->Family(), ObjectType::GetFamily("probe-family-a"));
}

TEST(ObjectTypeRegistry, FullNameAndAliasLookupsDifferInOrder) {
  // "Probe.Service" is the full name of Service and, here, DerivedService's alias.
  auto direct = ObjectType::RegisterClassType(&TypeOf<Service>(), std::string("svc-key"), std::nullopt,
                                              PacketFormats::Default, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(direct->AliasName(), "Probe.Service") << "a direct registration's alias defaults to the full name";
  auto aliased = ObjectType::RegisterClassType(&TypeOf<DerivedService>(), std::string("derived-key"),
                                               std::string("Probe.Service"), PacketFormats::Default, nullptr,
                                               nullptr, nullptr, nullptr, nullptr);
  // GetTypeInfo tries the full name first, and only Service has this one. GetClassTypeInfo tries
  // key or alias first; there DerivedService, registered later, has taken over the alias that
  // Service got by default. Swapping the two registrations would change the second answer.
  EXPECT_EQ(ObjectType::GetTypeInfo("Probe.Service"), direct.get());
  EXPECT_EQ(ObjectType::GetClassTypeInfo("Probe.Service"), aliased.get());
  // A null delegate is replaced at registration by one that throws, so Reader can be called
  // without testing it for empty.
  EXPECT_THROW(direct->Reader(nullptr), NotImplementedException) << "operations not given fail when called";
  EXPECT_TRUE(ObjectType::ContainsAssetImplement("svc-key", ClassTypeInfo::StaticType()));
}

// The record walks keep the registry's answer for a type between
// registrations: one not registered, registered, then registered again is
// answered as the registry stands each time.
TEST(ObjectTypeRegistry, TheKeptAnswerForATypeFollowsEachRegistration) {
  // Asking before any registration is part of the test: the answer "none" may be kept as well, and
  // the next registration has to displace it.
  EXPECT_EQ(Internal::ClassInfoOf<Relisted>(), nullptr);
  const std::uint64_t before = ObjectType::Registrations();
  auto first = ObjectType::RegisterClassType(&TypeOf<Relisted>(), std::string("relisted-1"), std::nullopt,
                                             PacketFormats::Default, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Only growth is required, not a step of one, because a kept answer is dropped on any change of
  // the count.
  EXPECT_GT(ObjectType::Registrations(), before);
  EXPECT_EQ(Internal::ClassInfoOf<Relisted>(), first.get());
  // Asked again with no registration in between, so this call covers the kept answer rather than a
  // fresh lookup.
  EXPECT_EQ(Internal::ClassInfoOf<Relisted>(), first.get());
  auto second = ObjectType::RegisterClassType(&TypeOf<Relisted>(), std::string("relisted-2"), std::nullopt,
                                              PacketFormats::Default, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Internal::ClassInfoOf<Relisted>(), second.get());
}

TEST(ObjectTypeRegistry, ConstructorChecks) {
  // A null family key is refused, whereas the empty one on the next line is accepted.
  EXPECT_THROW(TypeFamily(std::nullopt, std::nullopt), ArgumentException);
  TypeFamily f(std::string(""), std::nullopt);
  try {
    f.RegisterClassType(&TypeOf<Probe>(), std::string(""), std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr);
    // FAIL is reached only if the call did not throw; without it a missing exception would pass
    // unnoticed.
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "id");
  }
  try {
    // A null key is reported against "typeName", while the empty key above is reported against
    // "id".
    f.RegisterEnumType(&TypeOf<Sides>(), std::nullopt, std::nullopt);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "typeName");
  }
  try {
    ObjectType::RegisterFamily(nullptr);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "family");
  }
}

TEST(ObjectTypeEnums, ParseAndText) {
  // Each test that uses the fixture types makes this call itself, so it can also run alone under a
  // test filter.
  Fixture::RegisterFixtureFamily();
  const Type& kinds = TypeOf<MagicItemTypes>();
  const Type& marks = TypeOf<Marks>();
  // Names and numbers mix within a union: "A, C" is 1 | 4 = 5 and "A,2" is 1 | 2 = 3. One bad part
  // spoils the whole text, so "1,x" gives the first value, 0, and not 1.
  const std::tuple<const Type*, NullableString, std::int64_t> cases[] = {
      {&kinds, std::string("AddStep"), 3},
      {&kinds, std::string(" AddStep "), 3},
      {&kinds, std::string("addstep"), 0},  // exact case
      {&kinds, std::string("4"), 4},
      {&kinds, std::string("77"), 77},      // a number needs no name
      {&kinds, std::string(""), 0},
      {&kinds, std::nullopt, 0},
      {&kinds, std::string("1,x"), 0},
      {&marks, std::string("A, C"), 5},
      {&marks, std::string("A,2"), 3},
      {&TypeOf<Sides>(), std::string("nope"), 0},  // first in unsigned order: 0 before 5 before -1
  };
  for (const auto& [type, text, value] : cases) {
    const Boxed b = ObjectType::ParseEnumString(*type, text);
    // This has to be an ASSERT, since the lines below dereference the result of TryGetEnum.
    ASSERT_TRUE(b.IsEnum()) << text.value_or("<null>");
    EXPECT_EQ(b.TryGetEnum()->Value, value) << text.value_or("<null>");
    EXPECT_EQ(b.TryGetEnum()->EnumType, type);
  }
  EXPECT_EQ(ObjectType::EnumToString(marks, 5), "A, C");
  EXPECT_EQ(ObjectType::EnumToString(marks, 0), "None");
  // 9 is 1 + 8. A covers the 1 but no name covers the 8, so the whole value is written as a number
  // instead of a partial list.
  EXPECT_EQ(ObjectType::EnumToString(marks, 9), "9");
  EXPECT_EQ(ObjectType::EnumToString(kinds, 3), "AddStep");
  // 3 | 4 is 7, which has no name of its own here and is written as a number, not as a joined
  // list.
  EXPECT_EQ(ObjectType::EnumToString(kinds, 3 | 4), "7");
  EXPECT_EQ(ObjectType::CreateObject("Fixture.Sides"), Boxed(Sides::Zero));
  EXPECT_TRUE(ObjectType::CreateObject("No.Such").IsNull());
  EXPECT_EQ(ObjectType::CreateObject("int"), Boxed(std::int32_t{0}));
  // An unregistered name gives null, but a known type without a default instance throws, so
  // callers must handle both outcomes.
  EXPECT_THROW(ObjectType::CreateObject("string"), NotSupportedException);
  EXPECT_TRUE(ObjectType::CreateObject("Fixture.AllKinds").Is<Fixture::AllKinds>());
}

TEST(ObjectTypeHelpers, ReadAndWriteByType) {
  Fixture::RegisterFixtureFamily();
  EXPECT_EQ(ObjectType::ReadInt32(nullptr), 0);
  EXPECT_FALSE(ObjectType::ReadString(nullptr));
  BinaryDataWriter w;
  ObjectType::Write(TypeOf<MagicItemTypes>(), &w, Boxed(MagicItemTypes::AddStep));  // no present flag
  // The leading 7 counts the letters of "AddStep". A class value would have a present flag in
  // front of it.
  EXPECT_EQ(w.ToBytes(), (std::vector<std::uint8_t>{7, 0, 'A', 'd', 'd', 'S', 't', 'e', 'p'}));
  try {
    ObjectType::Write(TypeOf<Loner>(), &w, Boxed(std::make_shared<Loner>()));
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Type formatter not found : Probe.Loner.");
  }
  // The single byte 1 is a present flag. It takes Read past the absent-value case, which would
  // return null, to the search for a class registration that an enumeration does not have.
  const std::vector<std::uint8_t> present{1};
  BinaryDataReader r(present);
  try {
    ObjectType::Read(TypeOf<MagicItemTypes>(), &r);
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Class type formatter not found : Vavovi.Model.MagicItemTypes.");
  }
  BinaryDataWriter p;
  // DateTime belongs to the "*System" family and has its own write helper, yet WritePrimative does
  // not count it as a primitive.
  EXPECT_THROW(ObjectType::WritePrimative(&p, Boxed(DateTime())), NotSupportedException);
  EXPECT_THROW(ObjectType::WritePrimative(&p, Boxed()), NotSupportedException);
  ObjectType::WritePrimative(&p, Boxed(std::int16_t{2}));
  // An Int16 takes two bytes. An offset of exactly 2 also shows that the two refused calls before
  // it wrote nothing.
  EXPECT_EQ(p.Offset(), 2);
  // A kind's writer wants exactly that boxed kind: an Int64 is refused even though its value, 1,
  // would fit an Int32.
  EXPECT_THROW(PrimaryTypeInfo::GetWriter(TypeKind::Int32)(&p, Boxed(std::int64_t{1})), InvalidCastException);
}

TEST(ObjectTypeAssets, ImplementationsPerKey) {
  EXPECT_THROW(ObjectType::RegisterAssetImplement(std::string(""), &TypeOf<Service>(), Boxed()), ArgumentException);
  try {
    ObjectType::RegisterAssetImplement(std::string(""), &TypeOf<Service>(), Boxed());
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "key is emtpy.");
  }
  try {
    ObjectType::UnregisterAssetImplement(std::string(""), &TypeOf<Service>());
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "key is emtpy");
  }
  try {
    // The instance must be of the implementing type or derived from it; Probe is unrelated to
    // DerivedService.
    ObjectType::RegisterAssetImplement(std::string("k"), &TypeOf<DerivedService>(), Boxed(std::make_shared<Probe>()));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Instance type mismatch.");
  }
  // A null instance registers the type alone, leaving the object to be made on demand.
  ObjectType::RegisterAssetImplement(std::string("asset-1"), &TypeOf<DerivedService>(), Boxed());
  EXPECT_TRUE(ObjectType::ContainsAssetImplement("asset-1", TypeOf<Service>()));
  EXPECT_FALSE(ObjectType::ContainsAssetImplement("asset-1", TypeOf<Probe>()));
  // This must come before the call with autoCreate true: that call stores the instance it makes,
  // and from then on there would be something to return.
  EXPECT_TRUE(ObjectType::GetAssetImplement("asset-1", TypeOf<Service>(), false).IsNull());
  const Boxed made = ObjectType::GetAssetImplement("asset-1", TypeOf<Service>(), true);
  ASSERT_TRUE(made.Is<DerivedService>());
  EXPECT_EQ(ObjectType::GetAssetImplement("asset-1", TypeOf<Service>(), true), made) << "kept once made";
  // CreateAssetImplement builds a new object on every call and ignores the kept one. Both objects
  // are field-less, so the inequality rests on identity.
  EXPECT_NE(ObjectType::CreateAssetImplement("asset-1", TypeOf<Service>()), made);
  ObjectType::UnregisterAssetImplement(std::string("asset-1"), &TypeOf<DerivedService>());
  EXPECT_FALSE(ObjectType::ContainsAssetImplement("asset-1", TypeOf<Service>()));
  EXPECT_EQ(AssetDefinitionCodes::MaskAssetTypeName(std::string("DType")), "*AssetLink|DType");
  EXPECT_FALSE(AssetDefinitionCodes::MaskAssetTypeName(std::string("")));
  // Probe has neither a registered definition nor a declared one, so its full name is masked
  // instead.
  EXPECT_EQ(ObjectType::ResolveAssetDefinition(&TypeOf<Probe>()), "*AssetLink|Probe.Record");
}

struct DeclaredAsset : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(DeclaredAsset, "Probe.DeclaredAsset", nullptr)
struct InheritsDeclaration final : DeclaredAsset {
  VESSA_DECLARE_TYPE()
};
// InheritsDeclaration gets no attribute of its own below. It resolves to "*AssetLink|DFunction"
// only through the base named here.
VESSA_DEFINE_TYPE(InheritsDeclaration, "Probe.InheritsDeclaration", &DeclaredAsset::StaticType())
struct DeclaresNull final : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(DeclaresNull, "Probe.DeclaresNull", nullptr)
struct DeclaresEmpty final : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(DeclaresEmpty, "Probe.DeclaresEmpty", nullptr)

TEST(ObjectTypeAssets, DefinitionsUseTheDeclaredAssetTypeName) {
  using Helpers::AttributeHelper;
  // The attributes are attached before the first ResolveAssetDefinition for these types, because
  // resolved names are cached.
  AttributeHelper::Register(TypeOf<DeclaredAsset>(),
                            std::make_shared<AssetDefinitionTypeAttribute>(std::string(AssetDefinitionCodes::Function)));
  AttributeHelper::Register(TypeOf<DeclaresNull>(), std::make_shared<AssetDefinitionTypeAttribute>(std::nullopt));
  AttributeHelper::Register(TypeOf<DeclaresEmpty>(), std::make_shared<AssetDefinitionTypeAttribute>(std::string()));
  struct Case {
    const Type* Definition;
    NullableString Expected;
  };
  const Case cases[] = {
      {&TypeOf<DeclaredAsset>(), "*AssetLink|DFunction"},
      {&TypeOf<InheritsDeclaration>(), "*AssetLink|DFunction"},  // declarations are inherited
      {&TypeOf<DeclaresNull>(), "*AssetLink|Probe.DeclaresNull"},  // a null name leaves the type id
      {&TypeOf<DeclaresEmpty>(), std::nullopt},                    // an empty name masks to nothing
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    const char* name = c.Definition ? c.Definition->FullName().data() : "<null>";
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(c.Definition), c.Expected) << name;
    // The second request covers the cached path, which must repeat an absent result as faithfully
    // as a name.
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(c.Definition), c.Expected) << name << ", asked again";
  }
  // A registered definition wins over the declaration.
  ObjectType::RegisterAssetDefinition(std::string("DEvent"), &TypeOf<DeclaresEmpty>());
  // The loop has already resolved this type to nothing, so the check also shows that a later
  // registration overrides a cached answer.
  EXPECT_EQ(ObjectType::ResolveAssetDefinition(&TypeOf<DeclaresEmpty>()), "*AssetLink|DEvent");
}

struct Marker final : RootObject {
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(Marker, "Probe.Marker", nullptr)

TEST(ObjectTypeProperties, ABareRegistrationHasNoPropertiesToReach) {
  // A bare registration holds no exchange operation; reaching its properties
  // is the caller's error, reported as not implemented.
  ObjectType::RegisterClassType(&TypeOf<Marker>());
  const Boxed marker(std::make_shared<Marker>());
  EXPECT_THROW(ObjectType::GetPropertyNames(marker), NotImplementedException);
  // The missing operation is what gets reported here, not the unknown property name "Any".
  EXPECT_THROW(ObjectType::GetProperty(marker, "Any"), NotImplementedException);
  EXPECT_THROW(ObjectType::SetProperty(marker, "Any", Boxed(1)), NotImplementedException);
  EnumPropertyExchange names;
  EXPECT_THROW(ObjectType::ExchangeObject(marker, names), NotImplementedException);
}

TEST(ObjectTypeFunctions, ByName) {
  FunctionContext context(std::string("event"), Boxed(std::int32_t{40}));
  // Calling a name without a handler yields null instead of an error.
  EXPECT_TRUE(ObjectType::CallFunction(std::string("never"), &context).IsNull());
  ObjectType::RegisterFunction(std::string("fn"), [](FunctionContext*) { return Boxed(std::int32_t{1}); });
  // Registering directly under a used name replaces the handler: 40 + 2 gives 42, where the first
  // handler would have given 1.
  ObjectType::RegisterFunction(std::string("fn"),
                               [](FunctionContext* c) { return Boxed(c->Value().Get<std::int32_t>() + 2); });
  EXPECT_EQ(ObjectType::CallFunction(std::string("fn"), &context), Boxed(std::int32_t{42}));
  // The null context is refused before the handler runs, which lets handlers use their argument
  // unchecked.
  EXPECT_THROW(ObjectType::CallFunction(std::string("fn"), nullptr), ArgumentNullException);
  auto family = std::make_shared<TypeFamily>(std::string("fn-family"), std::nullopt);
  // The family only collects the function; the clash with the "fn" registered above appears when
  // the family itself is registered. Unlike a direct registration, a family may not replace an
  // existing name.
  family->RegisterFunction(std::string("fn"), ObjectType::EmptyDelegate);
  EXPECT_THROW(ObjectType::RegisterFamily(family), DuplicateKeyException);
}

}  // namespace
}  // namespace Vessa
