// The framework family's registrations and the operations of the types that
// do not follow the record rules as they stand.
#include "framework/types/vessa_formatter.h"

#include <algorithm>
#include <cstring>

#include "framework/foundation/text.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/types/binary_data.h"
#include "framework/types/error_result.h"
#include "framework/types/object_prototype.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"
#include "framework/types/type_info_descriptor.h"
#include "framework/types/view_value.h"

namespace Vessa {

VESSA_DEFINE_TYPE(VessaFormatter, "Vessa.VessaFormatter", nullptr)
VESSA_DEFINE_TYPE(ErrorResult, "Vessa.ErrorResult", nullptr)
VESSA_DEFINE_TYPE(EmptyResult, "Vessa.EmptyResult", nullptr)
VESSA_DEFINE_TYPE(TypeInfoDescriptor, "Vessa.TypeInfoDescriptor", nullptr)
VESSA_DEFINE_TYPE(FieldDescriptor, "Vessa.FieldDescriptor", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(ObjectPrototype, "Vessa.ObjectPrototype", nullptr)

namespace Views {
// Private constructors: the shared statics are the only instances.
const Type& ButtonValue::StaticType() {
  static const Type type(Type::Init{"Vessa.Views.ButtonValue", TypeKind::Class});
  return type;
}
const Type& LabelValue::StaticType() {
  static const Type type(Type::Init{"Vessa.Views.LabelValue", TypeKind::Class});
  return type;
}
}  // namespace Views

namespace {

using Views::ButtonValue;
using Views::LabelValue;

// The class of `obj` must be exactly T (or derived); null stays null.
template <class T>
std::shared_ptr<T> Cast(const Boxed& obj) {
  return Internal::CastRecord<T>(obj);
}

// ---- ErrorResult: write and exchange ignore an object of another class ----

void WriteErrorResult(IDataWriter* writer, const Boxed& obj) {
  auto v = obj.TryGetRef<ErrorResult>();
  if (!v) return;
  RecordOps<ErrorResult>::WriteFields(*writer, *v);
}

void ExchangeErrorResult(const Boxed& obj, IExchange& ex) {
  auto v = obj.TryGetRef<ErrorResult>();
  if (!v) return;
  RecordOps<ErrorResult>::ExchangeFields(*v, ex);
}

// ---- ByteArray: the written bytes as one byte-array value ----

Boxed ReadByteArray(IDataReader* reader) {
  if (reader == nullptr) throw NullReferenceException();
  // Written position at the end of the bytes, read position at their start.
  return Boxed(std::make_shared<ByteArray>(reader->ReadBytes()));
}

void WriteByteArray(IDataWriter* writer, const Boxed& obj) {
  auto v = Cast<ByteArray>(obj);
  if (!v) return;
  writer->WriteBytes(v->Buffer().first(static_cast<std::size_t>(v->Offset())));
}

Boxed CloneByteArray(const Boxed& source, const Boxed& target, bool autoNew) {
  auto s = Cast<ByteArray>(source);
  auto t = Cast<ByteArray>(target);
  if (!s) return autoNew ? Boxed(std::make_shared<ByteArray>()) : Boxed();
  if (!t) t = std::make_shared<ByteArray>();
  if (t == s) return Boxed(t);
  const std::int32_t n = s->Offset();
  t->SetOffset(n);
  t->EnsureBufferOffset();
  std::copy_n(s->Buffer().begin(), n, t->MutableBuffer().begin());
  return Boxed(t);
}

bool EqualsByteArray(const Boxed& a, const Boxed& b) {
  auto x = Cast<ByteArray>(a);
  auto y = Cast<ByteArray>(b);
  if (!x || !y) return !x && !y;
  if (x->Offset() != y->Offset()) return false;
  const auto n = static_cast<std::size_t>(x->Offset());
  return std::equal(x->Buffer().begin(), x->Buffer().begin() + n, y->Buffer().begin());
}

// ---- EmptyResult and LabelValue: no fields, one shared instance ----

template <class T>
Boxed ReadShared(IDataReader*) {
  return Boxed(T::Empty());
}
template <class T>
void WriteNothing(IDataWriter*, const Boxed& obj) {
  (void)Cast<T>(obj);
}
template <class T>
Boxed CloneShared(const Boxed& source, const Boxed& target, bool) {
  (void)Cast<T>(source);
  (void)Cast<T>(target);
  return Boxed(T::Empty());
}
template <class T>
bool EqualsPresence(const Boxed& a, const Boxed& b) {
  return (Cast<T>(a) == nullptr) == (Cast<T>(b) == nullptr);
}
template <class T>
void ExchangeNothing(const Boxed& obj, IExchange&) {
  (void)Cast<T>(obj);
}

// ---- ButtonValue: one of two shared instances ----

Boxed ReadButtonValue(IDataReader* reader) {
  const bool clicked = reader != nullptr && ObjectType::ReadBoolean(&reader->Node("IsClicked"));
  return Boxed(clicked ? ButtonValue::Clicked() : ButtonValue::Empty());
}

void WriteButtonValue(IDataWriter* writer, const Boxed& obj) {
  auto v = Cast<ButtonValue>(obj);
  if (!v) return;
  writer->Node("IsClicked").WriteBoolean(v->IsClicked());
}

// Immutable and shared: the source itself, null for null whatever autoNew.
Boxed CloneButtonValue(const Boxed& source, const Boxed& target, bool) {
  (void)Cast<ButtonValue>(target);
  return Boxed(Cast<ButtonValue>(source));
}

bool EqualsButtonValue(const Boxed& a, const Boxed& b) {
  auto x = Cast<ButtonValue>(a);
  auto y = Cast<ButtonValue>(b);
  if (!x || !y) return !x && !y;
  return x->IsClicked() == y->IsClicked();
}

// ---- ObjectPrototype: the registry's type-independent operations ----

Boxed ReadObjectPrototype(IDataReader* reader) {
  Boxed v = ObjectType::ReadObject(reader, nullptr);
  return v.TryGetRef<ObjectPrototype>() ? v : Boxed();
}

void WriteObjectPrototype(IDataWriter* writer, const Boxed& obj) { ObjectType::WriteObject(writer, obj, false); }

Boxed CloneObjectPrototype(const Boxed& source, const Boxed& target, bool autoNew) {
  Boxed v = ObjectType::CloneObject(source, target, autoNew);
  return v.TryGetRef<ObjectPrototype>() ? v : Boxed();
}

bool EqualsObjectPrototype(const Boxed& a, const Boxed& b) { return ObjectType::ObjectEquals(a, b); }
void ExchangeObjectPrototype(const Boxed& obj, IExchange& ex) { ObjectType::ExchangeObject(obj, ex); }

template <class T>
ClassTypeInfo* Register(const char* key, ObjectType::ReadDelegate read, ObjectType::WriteDelegate write,
                        ObjectType::CloneDelegate clone, ObjectType::EqualsDelegate equals,
                        ObjectType::ExchangeDelegate exchange) {
  auto info = ObjectType::RegisterClassType(&TypeOf<T>(), std::string(key), std::nullopt, PacketFormats::Default,
                                            std::move(read), std::move(write), std::move(clone), std::move(equals),
                                            std::move(exchange));
  RecordRegistration<T>::Info = info.get();
  return info.get();
}

template <class T>
ClassTypeInfo* RegisterRecord(const char* key) {
  return Register<T>(key, &RecordOps<T>::Read, &RecordOps<T>::Write, &RecordOps<T>::Clone,
                     &RecordOps<T>::ObjectEquals, &RecordOps<T>::Exchange);
}

}  // namespace

VessaFormatter::VessaFormatter() { Initialize(); }

void VessaFormatter::Initialize() {
  // A plain flag, set first: registration runs on the main thread at
  // start-up, and a registration that reaches the registry's own first use
  // must not come back here.
  static bool init = false;
  if (init) return;
  init = true;

  ByteArrayTypeInfo = Register<ByteArray>("ByteArray", &ReadByteArray, &WriteByteArray, &CloneByteArray,
                                          &EqualsByteArray, &ExchangeNothing<ByteArray>);
  ByteArrayTypeInfo->SetWritesValue(true);
  TypeInfoDescriptorTypeInfo = RegisterRecord<TypeInfoDescriptor>("TypeInfoDescriptor");
  FieldDescriptorTypeInfo = RegisterRecord<FieldDescriptor>("FieldDescriptor");
  EmptyResultTypeInfo =
      Register<EmptyResult>("EmptyResult", &ReadShared<EmptyResult>, &WriteNothing<EmptyResult>,
                            &CloneShared<EmptyResult>, &EqualsPresence<EmptyResult>, &ExchangeNothing<EmptyResult>);
  ErrorResultTypeInfo =
      Register<ErrorResult>("ErrorResult", &RecordOps<ErrorResult>::Read, &WriteErrorResult,
                            &RecordOps<ErrorResult>::Clone, &RecordOps<ErrorResult>::ObjectEquals, &ExchangeErrorResult);
  ButtonValueTypeInfo = Register<ButtonValue>("ButtonValue", &ReadButtonValue, &WriteButtonValue, &CloneButtonValue,
                                              &EqualsButtonValue, &ExchangeNothing<ButtonValue>);
  LabelValueTypeInfo =
      Register<LabelValue>("LabelValue", &ReadShared<LabelValue>, &WriteNothing<LabelValue>,
                           &CloneShared<LabelValue>, &EqualsPresence<LabelValue>, &ExchangeNothing<LabelValue>);
  ObjectPrototypeTypeInfo =
      Register<ObjectPrototype>("ObjectPrototype", &ReadObjectPrototype, &WriteObjectPrototype,
                                &CloneObjectPrototype, &EqualsObjectPrototype, &ExchangeObjectPrototype);
}

// ---- the records' own rules ----

std::string ErrorResult::ToString() const {
  std::string out = "Status:";
  if (StatusCode) out += *StatusCode;
  out += " Message:";
  if (Message) out += *Message;
  out += " Location:";
  if (Location) out += *Location;
  return out;
}

const std::shared_ptr<EmptyResult>& EmptyResult::Empty() {
  static const std::shared_ptr<EmptyResult> empty = std::make_shared<EmptyResult>();
  return empty;
}

void LogError(const ErrorResult& err) { Logs::LogError(Boxed(err.ToString())); }
void LogWarning(const ErrorResult& err) { Logs::LogWarning(Boxed(err.ToString())); }

namespace Views {

const std::shared_ptr<ButtonValue>& ButtonValue::Empty() {
  static const std::shared_ptr<ButtonValue> empty(new ButtonValue(false));
  return empty;
}

const std::shared_ptr<ButtonValue>& ButtonValue::Clicked() {
  static const std::shared_ptr<ButtonValue> clicked(new ButtonValue(true));
  return clicked;
}

bool ButtonValue::TryParse(std::string_view text, std::shared_ptr<ButtonValue>& value) {
  const std::optional<bool> parsed = ParseBooleanText(text);
  value = parsed.value_or(false) ? Clicked() : Empty();
  return parsed.has_value();
}

const std::shared_ptr<LabelValue>& LabelValue::Empty() {
  static const std::shared_ptr<LabelValue> empty(new LabelValue());
  return empty;
}

}  // namespace Views
}  // namespace Vessa
