#pragma once
// The registration of a record without fields, for the view-object and the
// GUI-types families. Include only from a registrar's .cpp.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/foundation/errors.h"
#include "framework/types/record_io.h"
#include "model/core/model_formatter.h"

namespace Vavovi::ClientModel::Internal {

// A class without fields: writes nothing and exchanges nothing without
// looking at the value's class; equal when both are present or both null;
// a clone is the given target (of the class) or a new instance.
template <class T>
struct FieldlessOps {
  static Vessa::Boxed Read(Vessa::IDataReader* reader) {
    if (reader == nullptr) throw Vessa::NullReferenceException();
    return Vessa::Boxed(std::make_shared<T>());
  }
  static void Write(Vessa::IDataWriter*, const Vessa::Boxed&) {}
  static Vessa::Boxed Clone(const Vessa::Boxed& source, const Vessa::Boxed& target, bool autoNew) {
    if (source.IsNull()) return autoNew ? Vessa::Boxed(std::make_shared<T>()) : Vessa::Boxed();
    (void)Vessa::Internal::CastRecordPtr<T>(source);
    if (target.IsNull()) return Vessa::Boxed(std::make_shared<T>());
    (void)Vessa::Internal::CastRecordPtr<T>(target);
    return target;
  }
  static bool ObjectEquals(const Vessa::Boxed& a, const Vessa::Boxed& b) { return a.IsNull() == b.IsNull(); }
  static void Exchange(const Vessa::Boxed&, Vessa::IExchange&) {}
};

template <class T>
std::shared_ptr<Vessa::TypeInfo> RegisterFieldless(Vessa::TypeFamily& family, std::string_view key) {
  using Ops = FieldlessOps<T>;
  auto info = family.RegisterClassType(&Vessa::TypeOf<T>(), std::string(key), std::nullopt,
                                       Vessa::PacketFormats::Default, &Ops::Read, &Ops::Write, &Ops::Clone,
                                       &Ops::ObjectEquals, &Ops::Exchange);
  Vessa::RecordRegistration<T>::Info = info.get();
  return info;
}

template <class T>
Model::ModelTypeRow FieldlessRow(std::int32_t row, std::string_view key) {
  static_assert(Vessa::FieldCount<decltype(T::Fields())> == 0);
  return Model::ModelTypeRow{row, std::string(key), &RegisterFieldless<T>};
}

}  // namespace Vavovi::ClientModel::Internal
