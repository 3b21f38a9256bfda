/*
 * Enters the three script catalogues into the type registry, each as an empty family followed by
 * the catalogue class. Constructing a registrar and calling its Initialize take the same path, and
 * a static flag for each class lets only the first call through to RegisterCatalogue.
 */
#include "framework/engine/platform_formatters.h"

#include <memory>
#include <string>

#include "framework/engine/platform_catalogues.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"

namespace Vessa::Extensions {

// These names belong to the registrars, not the catalogues, and need not follow the C++ namespace:
// VessaPlatformFormatter lives in Vessa::Extensions but is named directly under Vessa.
VESSA_DEFINE_TYPE(ControllerPlatformFormatter, "Vessa.Extensions.ControllerPlatformFormatter", nullptr)
VESSA_DEFINE_TYPE(VessaPlatformFormatter, "Vessa.VessaPlatformFormatter", nullptr)
VESSA_DEFINE_TYPE(Tessel::TesselPlatformFormatter, "Vessa.Extensions.Tessel.TesselPlatformFormatter", nullptr)

namespace {

// The family holds no types: it marks the catalogue's key in the registry.
// The catalogue itself is registered bare, under its full name.
void RegisterCatalogue(std::string_view familyKey, std::string_view familyName, const Type& catalogue) {
  ObjectType::RegisterFamily(std::make_shared<TypeFamily>(std::string(familyKey), std::string(familyName)));
  // The registry receives the address of the type, so callers must pass one that lives on, as the
  // StaticType objects do.
  ObjectType::RegisterClassType(&catalogue);
}

}  // namespace

ControllerPlatformFormatter::ControllerPlatformFormatter() { Initialize(); }

void ControllerPlatformFormatter::Initialize() {
  if (_init) return;
  _init = true;
  RegisterCatalogue(FamilyKey, FamilyName, ControllerPlatform::StaticType());
}

VessaPlatformFormatter::VessaPlatformFormatter() { Initialize(); }

void VessaPlatformFormatter::Initialize() {
  if (_init) return;
  _init = true;
  RegisterCatalogue(FamilyKey, FamilyName, VessaPlatform::StaticType());
}

namespace Tessel {

TesselPlatformFormatter::TesselPlatformFormatter() { Initialize(); }

void TesselPlatformFormatter::Initialize() {
  if (_init) return;
  _init = true;
  RegisterCatalogue(FamilyKey, FamilyName, TesselPlatform::StaticType());
}

}  // namespace Tessel
}  // namespace Vessa::Extensions
