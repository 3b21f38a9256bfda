#pragma once
// The registrar of the board script catalogue: an empty type family marks
// the catalogue's key, and the catalogue class is registered bare under its
// full name, so the type registry (and through it a script's GetType)
// resolves "VavoviScripts.Functions.GameFunction" too. The start-up does not
// construct it: scripts reach the catalogue through the controller module's
// environment registration.
//
// Main thread.
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/vessa_formatter.h"

namespace VavoviScripts::Functions {

class GameFunctionFormatter final : public Vessa::RootObject, public Vessa::IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "884c526a-1463-4fad-87e4-fb64c946b51b";
  static constexpr std::string_view FamilyName = "VavoviScripts.Functions.GameFunction";

  // Calls Initialize.
  GameFunctionFormatter();
  // Registers the family, then the catalogue class; once per process. The
  // flag is set first: a registration that fails is not retried.
  static void Initialize();
  static bool IsInitialized() { return _init; }

private:
  static inline bool _init = false;
};

}  // namespace VavoviScripts::Functions
