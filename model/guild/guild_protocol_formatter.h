#pragma once
// GuildProtocolFormatter registers the guild protocol family: the messages
// of the guild-server connection (Vavovi.GuildProtocol) with their fixed
// keys. A packet names its body by the message's full type name. Construct
// it right after the GuildModelFormatter: the login result and the added
// message push read their GuildMessageItem through that family's handle.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"

namespace Vavovi::GuildProtocol {

// The family's marker class; its full name is the family's name.
class GuildProtocol final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  GuildProtocol() = delete;
};

class GuildProtocolFormatter {
public:
  // Also the key of the protocol's updater family.
  static constexpr std::string_view FamilyKey = "3d9da653-73c9-457c-bd5c-ea053b8d5d83";
  static constexpr std::string_view FamilyName = "Vavovi.GuildProtocol.GuildProtocol";

  GuildProtocolFormatter() { Initialize(); }

  // Registers the family once, then the marker class; later calls do
  // nothing. The flag is set first, so a failed registration is not retried.
  static void Initialize();
  static bool IsInitialized();
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
};

}  // namespace Vavovi::GuildProtocol
