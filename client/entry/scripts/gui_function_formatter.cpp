#include "client/entry/scripts/gui_function_formatter.h"

#include <memory>
#include <string>

#include "client/entry/scripts/gui_function.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"

VESSA_DEFINE_TYPE(VavoviScripts::Functions::GuiFunctionFormatter, "VavoviScripts.Functions.GuiFunctionFormatter", nullptr)

namespace VavoviScripts::Functions {

GuiFunctionFormatter::GuiFunctionFormatter() { Initialize(); }

void GuiFunctionFormatter::Initialize() {
  if (_init) return;
  _init = true;
  // The family holds no types: it marks the catalogue's key in the registry.
  Vessa::ObjectType::RegisterFamily(std::make_shared<Vessa::TypeFamily>(std::string(FamilyKey), std::string(FamilyName)));
  Vessa::ObjectType::RegisterClassType(&GuiFunction::StaticType());
}

}  // namespace VavoviScripts::Functions
