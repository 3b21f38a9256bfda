/*
 * Checks through the registry's lookups what constructing each registrar leaves behind, and that
 * constructing it again changes nothing. The three registrars run through one table-driven test;
 * the system catalogue has its own, because its registrar can't be constructed and enters nothing.
 */
#include "framework/engine/platform_formatters.h"

#include <gtest/gtest.h>

#include "framework/engine/platform_catalogues.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"

namespace Vessa::Extensions {
namespace {

// One row of the table. The keys and names are spelled out again instead of being read from the
// registrar's constants, so a changed constant fails the test.
struct Registrar {
  const char* Name;
  void (*Construct)();
  bool (*IsInitialized)();
  std::string_view FamilyKey;
  std::string_view FamilyName;
  const Type& Catalogue;
};

// Lambdas without captures convert to plain function pointers, which lets a row hold the
// construction of its own registrar type.
const Registrar kRegistrars[] = {
    {"ControllerPlatformFormatter", [] { ControllerPlatformFormatter f; }, &ControllerPlatformFormatter::IsInitialized,
     "bb93301e-fc10-43f3-96ff-9f72910fda65", "Vessa.Extensions.ControllerPlatform", ControllerPlatform::StaticType()},
    {"TesselPlatformFormatter", [] { Tessel::TesselPlatformFormatter f; },
     &Tessel::TesselPlatformFormatter::IsInitialized, "9bd1c3eb-8086-4585-a25d-337f3e41de3d",
     "Vessa.Extensions.Tessel.TesselPlatform", Tessel::TesselPlatform::StaticType()},
    {"VessaPlatformFormatter", [] { VessaPlatformFormatter f; }, &VessaPlatformFormatter::IsInitialized,
     "1bd5b5e9-1493-4964-818c-f19cae008088", "Vessa.VessaPlatform", VessaPlatform::StaticType()},
};

TEST(PlatformFormatters, EachRegistersAnEmptyFamilyAndItsCatalogueOnce) {
  for (const auto& r : kRegistrars) {
    SCOPED_TRACE(r.Name);
    r.Construct();
    EXPECT_TRUE(r.IsInitialized());
    TypeFamily* family = ObjectType::GetFamily(r.FamilyKey);
    // A failed ASSERT leaves the whole test, so the rows after it are not checked; the trace above
    // names the row that failed.
    ASSERT_TRUE(family);
    EXPECT_EQ(family->Key(), r.FamilyKey);
    EXPECT_EQ(family->GetName(), NullableString(std::string(r.FamilyName)));
    EXPECT_TRUE(family->TypeInfos().empty());

    TypeInfo* info = ObjectType::GetTypeInfo(r.Catalogue.FullName());
    ASSERT_TRUE(info);
    EXPECT_EQ(&info->Type(), &r.Catalogue);
    EXPECT_EQ(info->Key(), NullableString(std::string(r.Catalogue.FullName())));
    ASSERT_TRUE(info->AsClass());
    EXPECT_TRUE(info->AsClass()->IsBare());
    EXPECT_EQ(info->Family(), nullptr);

    // A second registrar object registers nothing again: the very family
    // object stays in the registry.
    r.Construct();
    // Comparing addresses is what proves the point: RegisterCatalogue makes a new TypeFamily on
    // each run, so an equal key and name alone would not show that it was skipped.
    EXPECT_EQ(ObjectType::GetFamily(r.FamilyKey), family);
    EXPECT_EQ(ObjectType::GetTypeInfo(r.Catalogue.FullName()), info);
  }
}

TEST(PlatformFormatters, TheSystemCatalogueStaysOutOfTheRegistry) {
  SystemPlatformFormatter::Initialize();
  EXPECT_TRUE(SystemPlatformFormatter::IsInitialized());
  EXPECT_EQ(ObjectType::GetTypeInfo("Vessa.Extensions.SystemPlatform"), nullptr);
}

}  // namespace
}  // namespace Vessa::Extensions
