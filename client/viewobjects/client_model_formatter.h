#pragma once
// ClientModelFormatter registers the view-object family
// "Vavovi.ClientModel.ClientModel": the enumeration CardUseState, then the
// 58 view objects under their keys (no alias, so each is named by its full
// name "Vavovi.ClientModel." + class), then the bare class ClientModel. The
// start-up constructs it right after the platform registrars and right
// before GuiTypesFormatter. Main thread, start-up only.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/vessa_formatter.h"

namespace Vessa {
class TypeFamily;
}

namespace Vavovi::ClientModel {

// The family's marker class; its full name is the family's name.
class ClientModel final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  ClientModel() = delete;
};

class ClientModelFormatter final : public Vessa::RootObject, public Vessa::IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "5a1e8f6a-cd7d-4288-badd-bcddbed00d9e";
  static constexpr std::string_view FamilyName = "Vavovi.ClientModel.ClientModel";

  ClientModelFormatter() { Initialize(); }
  // Registers the family once; later calls return at once. The flag is set
  // first, so a registration that fails part-way is not retried. The model,
  // quest and guild families must be registered before (view objects nest
  // their records).
  static void Initialize();
  static bool IsInitialized();
  // Null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();
};

}  // namespace Vavovi::ClientModel
