#pragma once
// Rows of the model family for ModelFormatter::AddTypes. Include only from
// the .cpp that lists a group of rows: it instantiates the record operations
// (record_io.h) of the listed types once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/types/record_io.h"
#include "model/core/model_formatter.h"

namespace Vavovi::Model {

namespace Internal {

template <class T>
std::shared_ptr<Vessa::TypeInfo> RegisterRecordRow(Vessa::TypeFamily& family, std::string_view key) {
  using Ops = Vessa::RecordOps<T>;
  auto info = family.RegisterClassType(&Vessa::TypeOf<T>(), std::string(key), std::nullopt,
                                       Vessa::PacketFormats::Default, &Ops::Read, &Ops::Write, &Ops::Clone,
                                       &Ops::ObjectEquals, &Ops::Exchange);
  Vessa::RecordRegistration<T>::Info = info.get();
  return info;
}

template <class E>
std::shared_ptr<Vessa::TypeInfo> RegisterEnumRow(Vessa::TypeFamily& family, std::string_view key) {
  return family.RegisterEnumType(&Vessa::TypeOf<E>(), std::string(key), std::nullopt);
}

}  // namespace Internal

// A record with its five operations, no alias and no packet conversion.
template <class T>
ModelTypeRow RecordRow(std::int32_t row, std::string_view key) {
  return ModelTypeRow{row, std::string(key), &Internal::RegisterRecordRow<T>};
}

// An enumeration, written by value name.
template <class E>
ModelTypeRow EnumRow(std::int32_t row, std::string_view key) {
  return ModelTypeRow{row, std::string(key), &Internal::RegisterEnumRow<E>};
}

}  // namespace Vavovi::Model
