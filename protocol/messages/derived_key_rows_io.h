#pragma once
// A row of the protocol family whose key is derived from the type's full
// name (type_key.h). Include only from the .cpp of one area's messages, like
// protocol_rows_io.h.
#include <cstdint>

#include "framework/foundation/type.h"
#include "protocol/messages/protocol_rows_io.h"
#include "protocol/messages/type_key.h"

namespace Vavovi::Protocol {

template <class T>
ProtocolTypeRow DerivedKeyRow(std::int32_t position) {
  return MessageRow<T>(position, DerivedTypeKey(Vessa::TypeOf<T>().FullName()));
}

}  // namespace Vavovi::Protocol
