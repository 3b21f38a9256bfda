#pragma once
// The process-wide registry of serialisable types and the type-independent
// operations over registered values: field helpers, type-tagged values,
// clone, equality, exchange, property access, packet-format conversion,
// asset implementations and named functions.
//
// Registration happens at start-up on the main thread; afterwards the type
// tables are only read, from any thread. Lookups are single hash probes
// (two for a lookup by name) and answer null when nothing matches.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/asset_implement.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"
#include "framework/types/exchange.h"
#include "framework/types/type_family.h"
#include "framework/types/type_info.h"

namespace Vessa {

// A list of values of one element type as a boxed object: what WriteObject
// takes and what a type-tagged list reads back as.
class ObjectList final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  ObjectList() = default;
  explicit ObjectList(const Type* elementType, std::vector<Boxed> items = {})
      : ElementType(elementType), Items(std::move(items)) {}
  const Type* ElementType = nullptr;
  std::vector<Boxed> Items;
};

class ObjectType : public ObjectTypeDelegates {
public:
  ObjectType() = delete;

  // ---- registration ----
  static void RegisterFamily(const std::shared_ptr<TypeFamily>& family);
  // A bare registration keyed and aliased by the full name.
  static std::shared_ptr<ClassTypeInfo> RegisterClassType(const Type* type);
  template <class T>
  static std::shared_ptr<ClassTypeInfo> RegisterClassType() { return RegisterClassType(&TypeOf<T>()); }
  static std::shared_ptr<ClassTypeInfo> RegisterClassType(const Type* type, const NullableString& typeName,
                                                          const NullableString& aliasName);
  // A full registration without a family; a null or empty alias becomes the
  // full name.
  static std::shared_ptr<ClassTypeInfo> RegisterClassType(const Type* type, const NullableString& typeName,
                                                          const NullableString& aliasName,
                                                          PacketFormats packetFormat, ReadDelegate reader,
                                                          WriteDelegate writer, CloneDelegate cloner,
                                                          EqualsDelegate equalsMatcher, ExchangeDelegate syncer,
                                                          GetPropertyDelegate propGetter = nullptr,
                                                          SetPropertyDelegate propSetter = nullptr);
  static std::shared_ptr<EnumTypeInfo> RegisterEnumType(const Type* type, const NullableString& typeName,
                                                        const NullableString& aliasName);

  // ---- lookups ----
  static std::vector<std::shared_ptr<TypeFamily>> Families();
  static TypeFamily* GetFamily(std::string_view familyName);
  static TypeInfo* GetTypeInfo(const Type* type);
  // Full name first, then key or alias.
  static TypeInfo* GetTypeInfo(std::string_view typeName);
  static ClassTypeInfo* GetClassTypeInfo(const Type* type);
  // Counts the registrations entered so far, from 1: an answer looked up by
  // type stands until this changes.
  static std::uint64_t Registrations();
  // Key or alias first, then full name.
  static ClassTypeInfo* GetClassTypeInfo(std::string_view typeName);
  static EnumTypeInfo* GetEnumTypeInfo(const Type* type);
  static EnumTypeInfo* GetEnumTypeInfo(std::string_view typeName);
  // A default instance of the named type; null when it is not registered.
  static Boxed CreateObject(std::string_view typeName);

  // ---- field helpers (a null reader yields the kind's default) ----
  static bool ReadBoolean(IDataReader* r) { return r ? r->ReadBoolean() : false; }
  static std::uint8_t ReadByte(IDataReader* r) { return r ? r->ReadByte() : 0; }
  static std::int8_t ReadSByte(IDataReader* r) { return r ? r->ReadSByte() : 0; }
  static std::int16_t ReadInt16(IDataReader* r) { return r ? r->ReadInt16() : 0; }
  static std::uint16_t ReadUInt16(IDataReader* r) { return r ? r->ReadUInt16() : 0; }
  static std::int32_t ReadInt32(IDataReader* r) { return r ? r->ReadInt32() : 0; }
  static std::uint32_t ReadUInt32(IDataReader* r) { return r ? r->ReadUInt32() : 0; }
  static std::int64_t ReadInt64(IDataReader* r) { return r ? r->ReadInt64() : 0; }
  static std::uint64_t ReadUInt64(IDataReader* r) { return r ? r->ReadUInt64() : 0; }
  static float ReadSingle(IDataReader* r) { return r ? r->ReadSingle() : 0.0f; }
  static double ReadDouble(IDataReader* r) { return r ? r->ReadDouble() : 0.0; }
  static NullableString ReadString(IDataReader* r) { return r ? r->ReadString() : std::nullopt; }
  // No null default: every reader's Node returns a reader.
  static DateTime ReadDateTime(IDataReader* r);

  static void WriteBoolean(IDataWriter* w, bool v) { w->WriteBoolean(v); }
  static void WriteByte(IDataWriter* w, std::uint8_t v) { w->WriteByte(v); }
  static void WriteSByte(IDataWriter* w, std::int8_t v) { w->WriteSByte(v); }
  static void WriteInt16(IDataWriter* w, std::int16_t v) { w->WriteInt16(v); }
  static void WriteUInt16(IDataWriter* w, std::uint16_t v) { w->WriteUInt16(v); }
  static void WriteInt32(IDataWriter* w, std::int32_t v) { w->WriteInt32(v); }
  static void WriteUInt32(IDataWriter* w, std::uint32_t v) { w->WriteUInt32(v); }
  static void WriteInt64(IDataWriter* w, std::int64_t v) { w->WriteInt64(v); }
  static void WriteUInt64(IDataWriter* w, std::uint64_t v) { w->WriteUInt64(v); }
  static void WriteSingle(IDataWriter* w, float v) { w->WriteSingle(v); }
  static void WriteDouble(IDataWriter* w, double v) { w->WriteDouble(v); }
  static void WriteString(IDataWriter* w, TextArg v) { w->WriteString(v); }
  static void WriteDateTime(IDataWriter* w, DateTime v) { w->WriteDateTime(v); }

  // An enumeration value read as its value name (ParseEnumString).
  static Boxed ReadEnum(IDataReader* reader, const Type& enumType);
  // Writes the value name: a defined name; for a flags enumeration the names
  // of a combination joined by ", "; otherwise the decimal number.
  static void WriteEnum(IDataWriter* writer, const EnumBox& value);
  template <class E>
    requires std::is_enum_v<E>
  static void WriteEnum(IDataWriter* writer, E value) {
    WriteEnum(writer, EnumBox{&TypeOf<E>(), static_cast<std::int64_t>(value)});
  }
  // The value name as WriteEnum writes it.
  static std::string EnumToString(const Type& enumType, std::int64_t value);
  // The same with the enumeration's registration at hand (null: the
  // descriptor's table), for callers that looked it up once.
  static std::string EnumToString(const Type& enumType, const EnumTypeInfo* info, std::int64_t value);
  // Names or decimal numbers, comma-separated for a union; an empty text or
  // a failed parse gives the first value in unsigned order; null when the
  // enumeration has no values.
  static Boxed ParseEnumString(const Type& enumType, const NullableString& text);
  static Boxed ParseEnumString(const Type& enumType, const EnumTypeInfo* info, const NullableString& text);
  static Boxed ParseEnum(const Type& enumType, const Boxed& obj);
  // The first value of the enumeration in ascending unsigned order.
  static Boxed FirstEnumValue(const Type& enumType);

  static Boxed Read(IDataReader* reader, const ReadDelegate& readOperation);
  static void Write(IDataWriter* writer, const WriteDelegate& writeOperation, const Boxed& obj);
  // Null for a null reader or an absent value, else the class registration's
  // Reader; "Class type formatter not found : {0}." without one.
  static Boxed Read(const Type& type, IDataReader* reader);
  template <class T>
  static std::shared_ptr<T> Read(IDataReader* reader) {
    return Read(TypeOf<T>(), reader).template GetRef<T>();
  }
  // Present flag and Writer for a class, the value name for an enumeration;
  // "Type formatter not found : {0}." otherwise.
  static void Write(const Type& type, IDataWriter* writer, const Boxed& obj);
  // A boxed primitive by the helper of its kind; not-supported otherwise.
  static void WritePrimative(IDataWriter* writer, const Boxed& value);

  // ---- type-tagged values ----
  static void WriteObject(IDataWriter* writer, const Boxed& obj, bool forceFullName = false);
  static void WriteObjects(IDataWriter* writer, const Type& type, std::span<const Boxed> objs,
                           bool forceFullName = false);
  static Boxed ReadObject(IDataReader* reader, const Type* hintType = nullptr);
  static bool TryReadObject(IDataReader* reader, NullableString& typeName, Boxed& obj, bool& isArray);

  // ---- clone, equality, exchange, properties ----
  static Boxed CloneObject(const Boxed& source, const Boxed& target = Boxed(), bool autoNew = false);
  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source, const std::shared_ptr<T>& target = nullptr,
                                  bool autoNew = false) {
    bool registered = false;
    Boxed result = CloneObjectImpl(Boxed(source), Boxed(target), autoNew, registered);
    if (registered) return result.template GetRef<T>();
    return result.template TryGetRef<T>();
  }
  static bool ObjectEquals(const Boxed& objA, const Boxed& objB);
  static void ExchangeObject(const Boxed& obj, IExchange& exchange);
  static std::vector<std::string> GetPropertyNames(const Boxed& obj);
  static Boxed GetProperty(const Boxed& obj, std::string_view name);
  static void SetProperty(const Boxed& obj, std::string_view name, const Boxed& value);
  static IObjectResolver* ObjectResolver();
  static void SetObjectResolver(IObjectResolver* resolver);

  // ---- packet-format conversion ----
  using WriteAction = std::function<void(IDataWriter&)>;
  static void ConvertWriter(IDataWriter* writer, PacketFormats packetFormat, const WriteAction& writeAction);
  // The reader itself, or a new one over the embedded value (which it owns).
  static std::shared_ptr<IDataReader> ConvertReader(IDataReader* reader, PacketFormats packetFormat);

  // ---- asset implementations and definitions ----
  static void RegisterAssetImplement(const NullableString& key, const Type* implementType, const Boxed& instance);
  static void UnregisterAssetImplement(const NullableString& key, const Type* implementType);
  // Only while the registration still holds exactly `instance`: an owner
  // letting go of what it registered leaves a later owner's registration.
  static void UnregisterAssetImplement(const NullableString& key, const Type* implementType, const Boxed& instance);
  static bool ContainsAssetImplement(std::string_view key, const Type& baseType);
  static const Type* ResolveAssetImplementType(std::string_view key, const Type& baseType);
  static AssetImplementInfo* ResolveAssetImplementInfo(std::string_view key, const Type& baseType);
  static Boxed GetAssetImplement(std::string_view key, const Type& serviceType, bool autoCreate);
  template <class T>
  static std::shared_ptr<T> GetAssetImplement(std::string_view key, bool autoCreate) {
    return GetAssetImplement(key, TypeOf<T>(), autoCreate).template GetRef<T>();
  }
  static Boxed CreateAssetImplement(std::string_view key, const Type& serviceType);
  template <class T>
  static std::shared_ptr<T> CreateAssetImplement(std::string_view key) {
    return CreateAssetImplement(key, TypeOf<T>()).template GetRef<T>();
  }
  // The entries under one key in insertion order; null when there are none.
  static const std::vector<std::shared_ptr<AssetImplementInfo>>* GetAssetImplements(const NullableString& typeName);
  static void RegisterAssetDefinition(const NullableString& assetTypeName, const Type* serviceType);
  // The masked asset type name registered for the type, else its masked full
  // name (cached).
  static NullableString ResolveAssetDefinition(const Type* definitionType);

  // ---- named functions ----
  static void RegisterFunction(const NullableString& name, FunctionDelegate handler);
  static Boxed CallFunction(const NullableString& name, FunctionContext* context);
  static Boxed EmptyDelegate(FunctionContext*) { return Boxed(); }

private:
  static Boxed CloneObjectImpl(const Boxed& source, const Boxed& target, bool autoNew, bool& registered);
};

}  // namespace Vessa
