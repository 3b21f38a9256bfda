#pragma once
// The registrar of the GUI script catalogue: an empty type family marks the
// catalogue's key, and the catalogue class is registered bare under its full
// name, so the type registry (and through it a script's GetType) resolves
// "VavoviScripts.Functions.GuiFunction". The start-up constructs it first of
// all registrars.
//
// Main thread, at start-up.
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/vessa_formatter.h"

namespace VavoviScripts::Functions {

class GuiFunctionFormatter final : public Vessa::RootObject, public Vessa::IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "0b24ac58-1ee0-4ece-a2e3-4da4844d293a";
  static constexpr std::string_view FamilyName = "VavoviScripts.Functions.GuiFunction";

  // Calls Initialize.
  GuiFunctionFormatter();
  // Registers the family, then the catalogue class; once per process. The
  // flag is set first: a registration that fails is not retried.
  static void Initialize();
  static bool IsInitialized() { return _init; }

private:
  static inline bool _init = false;
};

}  // namespace VavoviScripts::Functions
