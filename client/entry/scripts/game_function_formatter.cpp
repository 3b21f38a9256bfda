#include "client/entry/scripts/game_function_formatter.h"

#include <memory>
#include <string>

#include "client/entry/scripts/game_function.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"

VESSA_DEFINE_TYPE(VavoviScripts::Functions::GameFunctionFormatter, "VavoviScripts.Functions.GameFunctionFormatter", nullptr)

namespace VavoviScripts::Functions {

GameFunctionFormatter::GameFunctionFormatter() { Initialize(); }

void GameFunctionFormatter::Initialize() {
  if (_init) return;
  _init = true;
  // The family holds no types: it marks the catalogue's key in the registry.
  Vessa::ObjectType::RegisterFamily(std::make_shared<Vessa::TypeFamily>(std::string(FamilyKey), std::string(FamilyName)));
  Vessa::ObjectType::RegisterClassType(&GameFunction::StaticType());
}

}  // namespace VavoviScripts::Functions
