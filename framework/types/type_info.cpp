#include "framework/types/type_info.h"

#include <array>

#include "framework/foundation/errors.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"
#include "framework/types/data_exception.h"
#include "framework/types/type_family.h"

namespace Vessa {

VESSA_DEFINE_ABSTRACT_TYPE(TypeInfo, "Vessa.TypeInfo", &ResourceObject::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(ClassTypeInfo, "Vessa.ClassTypeInfo", &TypeInfo::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(EnumTypeInfo, "Vessa.EnumTypeInfo", &TypeInfo::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(PrimaryTypeInfo, "Vessa.PrimaryTypeInfo", &ClassTypeInfo::StaticType())

TypeInfo::TypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName) {
  if (type == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "type");
  type_ = type;
  if (IsNullOrEmpty(key)) throw ArgumentException(std::string(ErrorMessages::Argument), "key");
  SetKey(key);
  if (IsNullOrEmpty(aliasName)) {
    name_ = std::string(type->FullName());
  } else {
    aliasName_ = aliasName;
    name_ = *aliasName;
  }
}

std::string TypeInfo::FullName() const {
  return type_->FullName().empty() ? name_ : std::string(type_->FullName());
}

namespace {
template <class D>
D NotImplemented() {
  return [](auto&&...) -> typename D::result_type { throw NotImplementedException(); };
}
}  // namespace

ClassTypeInfo::ClassTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName,
                             PacketFormats packetFormat, ReadDelegate reader, WriteDelegate writer,
                             CloneDelegate cloner, EqualsDelegate equalChecker, ExchangeDelegate exchanger,
                             GetPropertyDelegate propGetter, SetPropertyDelegate propSetter)
    : TypeInfo(type, key, aliasName), packetFormat_(packetFormat) {
  asClass_ = this;
  OriginReader = reader ? std::move(reader) : NotImplemented<ReadDelegate>();
  OriginWriter = writer ? std::move(writer) : NotImplemented<WriteDelegate>();
  Cloner = cloner ? std::move(cloner) : NotImplemented<CloneDelegate>();
  EqualChecker = equalChecker ? std::move(equalChecker) : NotImplemented<EqualsDelegate>();
  Exchanger = exchanger ? std::move(exchanger) : NotImplemented<ExchangeDelegate>();
  PropertyGetter = std::move(propGetter);
  PropertySetter = std::move(propSetter);
  Reader = OriginReader;
  Writer = OriginWriter;
  if (packetFormat_ != PacketFormats::Default) {
    Reader = [this](IDataReader* r) { return ConvertedReader(r); };
    Writer = [this](IDataWriter* w, const Boxed& obj) { ConvertedWriter(w, obj); };
  }
}

ClassTypeInfo::ClassTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName)
    : TypeInfo(type, key, aliasName), bare_(true) {
  asClass_ = this;
}

namespace {
// Outside input must not be able to exhaust the stack through nesting: every
// nested read through the registry counts one level.
thread_local int readDepth = 0;
thread_local int writeDepth = 0;
// Writes share it: what is written must read back.
constexpr int kMaxReadDepth = 128;
}  // namespace

ReadDepthGuard::ReadDepthGuard() {
  if (++readDepth > kMaxReadDepth) {
    --readDepth;
    throw DataException("Data is nested too deeply.");
  }
}
ReadDepthGuard::~ReadDepthGuard() { --readDepth; }

WriteDepthGuard::WriteDepthGuard() {
  if (++writeDepth > kMaxReadDepth) {
    --writeDepth;
    throw DataException("Data is nested too deeply.");
  }
}
WriteDepthGuard::~WriteDepthGuard() { --writeDepth; }

Boxed ClassTypeInfo::Read(IDataReader* reader) const {
  if (reader == nullptr || reader->ReadIsEmpty()) return Boxed();
  if (!Reader) throw NotImplementedException();
  ReadDepthGuard guard;
  return Reader(reader);
}

void ClassTypeInfo::Write(IDataWriter* writer, const Boxed& obj) const {
  if (obj.IsNull()) {
    writer->WriteEmpty(true);
    return;
  }
  writer->WriteEmpty(false);
  if (!Writer) throw NotImplementedException();
  WriteDepthGuard guard;
  Writer(writer, obj);
}

Boxed ClassTypeInfo::Clone(const Boxed& source, const Boxed& target, bool autoNew) const {
  if (!Cloner) throw NotImplementedException();
  return Cloner(source, target, autoNew);
}

bool ClassTypeInfo::ObjectEquals(const Boxed& obj1, const Boxed& obj2) const {
  if (!EqualChecker) throw NotImplementedException();
  return EqualChecker(obj1, obj2);
}

EnumTypeInfo::EnumTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName)
    : TypeInfo(type, key, aliasName) {
  asEnum_ = this;
  if (!type->IsEnum()) return;
  bool first = true;
  for (const auto& v : type->EnumValues()) {
    byName_.emplace(v.Name, v.Value);
    byValue_.emplace(v.Value, v.Name);
    if (first || static_cast<std::uint64_t>(v.Value) < static_cast<std::uint64_t>(firstValue_)) firstValue_ = v.Value;
    first = false;
  }
  hasValues_ = !first;
}

const std::int64_t* EnumTypeInfo::FindName(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const std::string_view* EnumTypeInfo::FindValue(std::int64_t value) const {
  auto it = byValue_.find(value);
  return it == byValue_.end() ? nullptr : &it->second;
}

// ---- primitive kinds ----

namespace {

struct PrimitiveRow {
  TypeKind Kind;
  std::string_view Key;
  std::string_view Alias;  // empty: the full name is the registered name
};

constexpr std::array<PrimitiveRow, 13> kPrimitives{{
    {TypeKind::Boolean, "Boolean", "bool"},
    {TypeKind::SByte, "SByte", "sbyte"},
    {TypeKind::Byte, "Byte", "byte"},
    {TypeKind::Int16, "Int16", "short"},
    {TypeKind::UInt16, "UInt16", "ushort"},
    {TypeKind::Int32, "Int32", "int"},
    {TypeKind::UInt32, "UInt32", "uint"},
    {TypeKind::Int64, "Int64", "long"},
    {TypeKind::UInt64, "UInt64", "ulong"},
    {TypeKind::Single, "Single", "float"},
    {TypeKind::Double, "Double", "double"},
    {TypeKind::DateTime, "DateTime", ""},
    {TypeKind::String, "String", "string"},
}};

template <class T, auto ReadOp, auto WriteOp>
std::pair<ObjectTypeDelegates::ReadDelegate, ObjectTypeDelegates::WriteDelegate> MakeOps() {
  ObjectTypeDelegates::ReadDelegate read = [](IDataReader* r) -> Boxed {
    if constexpr (std::is_same_v<T, DateTime>) {
      if (!r) throw NullReferenceException();
    } else if (!r) {
      return Boxed(T{});
    }
    return Boxed((r->*ReadOp)());
  };
  ObjectTypeDelegates::WriteDelegate write = [](IDataWriter* w, const Boxed& obj) {
    const T* v = obj.TryGet<T>();
    if (!v) throw InvalidCastException();
    (w->*WriteOp)(*v);
  };
  return {std::move(read), std::move(write)};
}

struct PrimitiveOps {
  std::array<ObjectTypeDelegates::ReadDelegate, 16> Readers;
  std::array<ObjectTypeDelegates::WriteDelegate, 16> Writers;

  template <class T, auto R, auto W>
  void Set(TypeKind k) {
    auto [r, w] = MakeOps<T, R, W>();
    Readers[static_cast<std::size_t>(k)] = std::move(r);
    Writers[static_cast<std::size_t>(k)] = std::move(w);
  }

  PrimitiveOps() {
    Set<bool, &IDataReader::ReadBoolean, &IDataWriter::WriteBoolean>(TypeKind::Boolean);
    Set<std::int8_t, &IDataReader::ReadSByte, &IDataWriter::WriteSByte>(TypeKind::SByte);
    Set<std::uint8_t, &IDataReader::ReadByte, &IDataWriter::WriteByte>(TypeKind::Byte);
    Set<std::int16_t, &IDataReader::ReadInt16, &IDataWriter::WriteInt16>(TypeKind::Int16);
    Set<std::uint16_t, &IDataReader::ReadUInt16, &IDataWriter::WriteUInt16>(TypeKind::UInt16);
    Set<std::int32_t, &IDataReader::ReadInt32, &IDataWriter::WriteInt32>(TypeKind::Int32);
    Set<std::uint32_t, &IDataReader::ReadUInt32, &IDataWriter::WriteUInt32>(TypeKind::UInt32);
    Set<std::int64_t, &IDataReader::ReadInt64, &IDataWriter::WriteInt64>(TypeKind::Int64);
    Set<std::uint64_t, &IDataReader::ReadUInt64, &IDataWriter::WriteUInt64>(TypeKind::UInt64);
    Set<float, &IDataReader::ReadSingle, &IDataWriter::WriteSingle>(TypeKind::Single);
    Set<double, &IDataReader::ReadDouble, &IDataWriter::WriteDouble>(TypeKind::Double);
    Set<DateTime, &IDataReader::ReadDateTime, &IDataWriter::WriteDateTime>(TypeKind::DateTime);
    // Text is the one kind that accepts null.
    Readers[static_cast<std::size_t>(TypeKind::String)] = [](IDataReader* r) -> Boxed {
      return r ? Boxed(r->ReadString()) : Boxed();
    };
    Writers[static_cast<std::size_t>(TypeKind::String)] = [](IDataWriter* w, const Boxed& obj) {
      if (obj.IsNull()) return w->WriteString(std::nullopt);
      const std::string* s = obj.TryGet<std::string>();
      if (!s) throw InvalidCastException();
      w->WriteString(*s);
    };
  }
};

const PrimitiveOps& Ops() {
  static const PrimitiveOps ops;
  return ops;
}

}  // namespace

PrimaryTypeInfo::PrimaryTypeInfo(const Vessa::Type* type, const NullableString& name,
                                 const NullableString& aliasName, ReadDelegate reader, WriteDelegate writer,
                                 CloneDelegate cloner, EqualsDelegate equalChecker, ExchangeDelegate exchanger)
    : ClassTypeInfo(type, name, aliasName, PacketFormats::Default, std::move(reader), std::move(writer),
                    std::move(cloner), std::move(equalChecker), std::move(exchanger)) {}

std::shared_ptr<PrimaryTypeInfo> PrimaryTypeInfo::Create(TypeKind kind) {
  for (const auto& row : kPrimitives) {
    if (row.Kind != kind) continue;
    return std::make_shared<PrimaryTypeInfo>(
        PrimitiveTypeOf(kind), std::string(row.Key),
        row.Alias.empty() ? NullableString() : NullableString(std::string(row.Alias)), GetReader(kind),
        GetWriter(kind),
        // Values are immutable: a clone is the value itself.
        [](const Boxed& source, const Boxed&, bool) { return source; },
        [](const Boxed& a, const Boxed& b) { return a == b; }, [](const Boxed&, IExchange&) {});
  }
  return nullptr;
}

const ObjectTypeDelegates::ReadDelegate& PrimaryTypeInfo::GetReader(TypeKind kind) {
  static const ReadDelegate none;
  const auto i = static_cast<std::size_t>(kind);
  return i < Ops().Readers.size() ? Ops().Readers[i] : none;
}

const ObjectTypeDelegates::WriteDelegate& PrimaryTypeInfo::GetWriter(TypeKind kind) {
  static const WriteDelegate none;
  const auto i = static_cast<std::size_t>(kind);
  return i < Ops().Writers.size() ? Ops().Writers[i] : none;
}

std::span<const TypeKind> PrimaryTypeInfo::Kinds() {
  static const std::array<TypeKind, 13> kinds = [] {
    std::array<TypeKind, 13> k{};
    for (std::size_t i = 0; i < kPrimitives.size(); ++i) k[i] = kPrimitives[i].Kind;
    return k;
  }();
  return kinds;
}

// ---- TypeFamily ----

VESSA_DEFINE_ABSTRACT_TYPE(TypeFamily, "Vessa.TypeFamily", &Object::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(FunctionInfo, "Vessa.FunctionInfo", nullptr)

TypeFamily::TypeFamily(const NullableString& key, const NullableString& name) : name_(name) {
  if (!key) throw ArgumentException(std::string(ErrorMessages::Argument), "key");
  key_ = *key;
}

std::shared_ptr<ClassTypeInfo> TypeFamily::RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                             const NullableString& aliasName, ReadDelegate reader,
                                                             WriteDelegate writer, CloneDelegate cloner,
                                                             EqualsDelegate comparer, ExchangeDelegate exchanger,
                                                             GetPropertyDelegate propGetter,
                                                             SetPropertyDelegate propSetter) {
  return RegisterClassType(type, id, aliasName, PacketFormats::Default, std::move(reader), std::move(writer),
                           std::move(cloner), std::move(comparer), std::move(exchanger), std::move(propGetter),
                           std::move(propSetter));
}

std::shared_ptr<ClassTypeInfo> TypeFamily::RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                             const NullableString& aliasName,
                                                             PacketFormats packetFormat, ReadDelegate reader,
                                                             WriteDelegate writer, CloneDelegate cloner,
                                                             EqualsDelegate comparer, ExchangeDelegate exchanger,
                                                             GetPropertyDelegate propGetter,
                                                             SetPropertyDelegate propSetter) {
  if (type == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "type");
  if (IsNullOrEmpty(id)) throw ArgumentException(std::string(ErrorMessages::Argument), "id");
  auto info = std::make_shared<ClassTypeInfo>(type, id, aliasName, packetFormat, std::move(reader),
                                              std::move(writer), std::move(cloner), std::move(comparer),
                                              std::move(exchanger), std::move(propGetter), std::move(propSetter));
  RegisterTypeInfo(info);
  return info;
}

std::shared_ptr<ClassTypeInfo> TypeFamily::RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                             const NullableString& aliasName) {
  auto info = std::make_shared<ClassTypeInfo>(type, id, aliasName);
  RegisterTypeInfo(info);
  return info;
}

std::shared_ptr<EnumTypeInfo> TypeFamily::RegisterEnumType(const Vessa::Type* type, const NullableString& typeName,
                                                           const NullableString& aliasName, PacketFormats) {
  if (type == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "type");
  if (IsNullOrEmpty(typeName)) throw ArgumentException(std::string(ErrorMessages::Argument), "typeName");
  auto info = std::make_shared<EnumTypeInfo>(type, typeName, aliasName);
  RegisterTypeInfo(info);
  return info;
}

void TypeFamily::RegisterTypeInfo(std::shared_ptr<TypeInfo> typeInfo) {
  if (typeInfo) typeInfo->SetFamily(this);
  typeInfos_.push_back(std::move(typeInfo));
}

void TypeFamily::RegisterPrimaryInfos() {
  for (TypeKind k : PrimaryTypeInfo::Kinds()) RegisterTypeInfo(PrimaryTypeInfo::Create(k));
}

std::shared_ptr<FunctionInfo> TypeFamily::RegisterFunction(const NullableString& name, FunctionDelegate handler) {
  if (!name) throw ArgumentNullException("name");
  if (!handler) throw ArgumentNullException("handler");
  auto info = std::make_shared<FunctionInfo>(*name, std::move(handler));
  functionInfos_.push_back(info);
  return info;
}

}  // namespace Vessa
