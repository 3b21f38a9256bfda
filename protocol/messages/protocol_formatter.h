#pragma once
// ProtocolFormatter registers the type family of the game-server protocol:
// every request, result and push (and the two list-item records) of
// Vavovi.Protocol with its fixed key, under its full class name, which is
// the type tag a message body carries on the wire. The codec, the updaters
// and the generic record operations all find a message through it.
//
// The rows come from the message files of each area (login_messages.cpp,
// level_messages.cpp, ...), each with its position in the family; Initialize
// registers them merged in position order, whatever order they arrive in.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/object.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"
#include "framework/types/type_info.h"

namespace Vavovi::Protocol {

// The family's marker: a static class without members, registered on its
// own (outside the family) under its full name, which equals the family's.
class Protocol final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Protocol() = delete;
};

// One row of the family: the type's position (0 to 250: the registration
// order and the order of the family's type list), its key and its
// registration (protocol_rows_io.h makes them). The row keeps its own copy
// of the key.
struct ProtocolTypeRow {
  std::int32_t Position = 0;
  std::string Key;
  std::shared_ptr<Vessa::TypeInfo> (*Register)(Vessa::TypeFamily& family, std::string_view key) = nullptr;
};

class ProtocolFormatter {
public:
  static constexpr std::string_view FamilyKey = "192053a9-f07f-4ad0-8459-6c10a1fc022a";
  static constexpr std::string_view FamilyName = "Vavovi.Protocol.Protocol";
  static constexpr std::string_view NamePrefix = "Vavovi.Protocol.";

  // Its only effect is the registration (once).
  ProtocolFormatter() { Initialize(); }

  // Registers the family once: the message files' rows and the added ones
  // in position order, the family itself, then the marker class Protocol.
  // Later calls do nothing. The flag is set first, so a registration that
  // fails part-way is not retried. The nested model records travel through
  // the model family's registrations: construct the ModelFormatter first,
  // as the start-up does.
  static void Initialize();
  static bool IsInitialized();

  // Adds rows of types registered elsewhere. Only before Initialize (an
  // invalid-operation error after it); the rows are copied.
  static void AddTypes(std::span<const ProtocolTypeRow> rows);

  // The rows in registration order (by position, stably). A position or a
  // key given twice is an invalid-argument error naming it.
  static std::vector<ProtocolTypeRow> OrderRows(std::vector<ProtocolTypeRow> rows);

  // The family, null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  // The registration of a message, null before Initialize.
  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
};

}  // namespace Vavovi::Protocol
