#pragma once
// Rows of the protocol family. Include only from the .cpp of one area's
// messages: it instantiates the record operations (record_io.h) of the
// listed types once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/types/packet_formats.h"
#include "framework/types/record_io.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {

namespace Internal {

template <class T>
std::shared_ptr<Vessa::TypeInfo> RegisterMessageRow(Vessa::TypeFamily& family, std::string_view key) {
  using Ops = Vessa::RecordOps<T>;
  auto info = family.RegisterClassType(&Vessa::TypeOf<T>(), std::string(key), std::nullopt,
                                       Vessa::PacketFormats::Default, &Ops::Read, &Ops::Write, &Ops::Clone,
                                       &Ops::ObjectEquals, &Ops::Exchange);
  Vessa::RecordRegistration<T>::Info = info.get();
  return info;
}

}  // namespace Internal

// A message (or list-item record) with its five operations, no alias and
// no packet conversion: registered under its full class name.
template <class T>
ProtocolTypeRow MessageRow(std::int32_t position, std::string_view key) {
  return ProtocolTypeRow{position, std::string(key), &Internal::RegisterMessageRow<T>};
}

}  // namespace Vavovi::Protocol
