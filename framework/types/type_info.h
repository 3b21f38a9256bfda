#pragma once
// Registrations of the type registry: what a type is registered as (its key,
// registered name and family) and, for classes, its five operations.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/packet_formats.h"
#include "framework/types/type_delegates.h"

namespace Vessa {

class TypeFamily;
class ClassTypeInfo;
class EnumTypeInfo;
struct TypeInfoDescriptor;

class TypeInfo : public ResourceObject {
public:
  VESSA_DECLARE_TYPE()

  // type must be given (invalid-argument error naming "type"), key must not
  // be null or empty ("key"). A null or empty alias leaves AliasName null and
  // makes the registered name the type's full name.
  TypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName);

  const Vessa::Type& Type() const { return *type_; }
  TypeFamily* Family() const { return family_; }
  void SetFamily(TypeFamily* family) { family_ = family; }
  const NullableString& AliasName() const { return aliasName_; }

  // The short name of the type.
  std::string ToString() const override { return std::string(type_->ShortName()); }
  // The registered name: the alias when one was given, else the full name.
  NullableString GetName() const override { return name_; }
  const std::string& RegisteredName() const { return name_; }
  virtual bool IsEnum() const { return false; }
  virtual bool IsClass() const { return false; }
  virtual bool IsPrimitive() const { return false; }
  virtual std::string FullName() const;
  virtual PacketFormats PacketFormat() const { return PacketFormats::Default; }

  // The descriptor stored in the configuration data store under Key, looked
  // up anew on each call; null when the store holds none. Its Description,
  // or the empty text. (Defined with the data store.)
  std::shared_ptr<TypeInfoDescriptor> Descriptor() const;
  std::string Description() const;

  // Without a dynamic cast: the registration as a class or enumeration one.
  ClassTypeInfo* AsClass() { return asClass_; }
  const ClassTypeInfo* AsClass() const { return asClass_; }
  EnumTypeInfo* AsEnum() { return asEnum_; }
  const EnumTypeInfo* AsEnum() const { return asEnum_; }

protected:
  ClassTypeInfo* asClass_ = nullptr;
  EnumTypeInfo* asEnum_ = nullptr;

private:
  std::string name_;
  const Vessa::Type* type_;
  TypeFamily* family_ = nullptr;
  NullableString aliasName_;
};

class ClassTypeInfo : public TypeInfo, public ObjectTypeDelegates {
public:
  VESSA_DECLARE_TYPE()

  // A full registration: operations that are not given fail with a
  // not-implemented error when called; getter and setter stay as given.
  ClassTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName,
                PacketFormats packetFormat, ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                EqualsDelegate equalChecker, ExchangeDelegate exchanger, GetPropertyDelegate propGetter = nullptr,
                SetPropertyDelegate propSetter = nullptr);
  // A bare registration: no operations (marker classes).
  ClassTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName);

  bool IsClass() const override { return true; }
  PacketFormats PacketFormat() const override { return packetFormat_; }
  bool IsBare() const { return bare_; }
  // Whether the Writer writes one value on its node rather than fields (the
  // primitive kinds, and ByteArray's bytes). Type-tagged, such a value goes on
  // the child node "Value": a tag and a bare value cannot share a JSON object.
  bool WritesValue() const { return IsPrimitive() || writesValue_; }
  void SetWritesValue(bool v) { writesValue_ = v; }

  // Null for a null reader or an absent value; otherwise the Reader.
  Boxed Read(IDataReader* reader) const;
  // Present flag, then the Writer; a null obj writes only the flag.
  void Write(IDataWriter* writer, const Boxed& obj) const;
  Boxed Clone(const Boxed& source, const Boxed& target, bool autoNew) const;
  bool ObjectEquals(const Boxed& obj1, const Boxed& obj2) const;

  // The registration's own encoding carried inside another (packet formats).
  Boxed ConvertedReader(IDataReader* reader) const;
  void ConvertedWriter(IDataWriter* writer, const Boxed& obj) const;

  ReadDelegate OriginReader;
  WriteDelegate OriginWriter;
  ReadDelegate Reader;
  WriteDelegate Writer;
  CloneDelegate Cloner;
  EqualsDelegate EqualChecker;
  ExchangeDelegate Exchanger;
  GetPropertyDelegate PropertyGetter;
  SetPropertyDelegate PropertySetter;

private:
  PacketFormats packetFormat_ = PacketFormats::Default;
  bool bare_ = false;
  bool writesValue_ = false;
};

class EnumTypeInfo : public TypeInfo {
public:
  VESSA_DECLARE_TYPE()
  EnumTypeInfo(const Vessa::Type* type, const NullableString& key, const NullableString& aliasName);
  bool IsEnum() const override { return true; }

  // Value names indexed once at registration, so that reading an enumeration
  // of a hundred values costs one probe.
  const std::int64_t* FindName(std::string_view name) const;
  const std::string_view* FindValue(std::int64_t value) const;
  bool HasValues() const { return hasValues_; }
  // The first value in ascending unsigned order.
  std::int64_t FirstValue() const { return firstValue_; }

private:
  std::unordered_map<std::string_view, std::int64_t> byName_;
  std::unordered_map<std::int64_t, std::string_view> byValue_;
  std::int64_t firstValue_ = 0;
  bool hasValues_ = false;
};

// One of the thirteen primitive kinds.
class PrimaryTypeInfo : public ClassTypeInfo {
public:
  VESSA_DECLARE_TYPE()
  PrimaryTypeInfo(const Vessa::Type* type, const NullableString& name, const NullableString& aliasName,
                  ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner, EqualsDelegate equalChecker,
                  ExchangeDelegate exchanger);
  bool IsPrimitive() const override { return true; }

  // The registration of one primitive kind; null for any other kind.
  static std::shared_ptr<PrimaryTypeInfo> Create(TypeKind kind);
  // The kind's read and write operations, made once and shared.
  static const ReadDelegate& GetReader(TypeKind kind);
  static const WriteDelegate& GetWriter(TypeKind kind);
  // The thirteen kinds in registration order.
  static std::span<const TypeKind> Kinds();
};

// Counts nested reads through the registry on this thread; past the limit a
// DataException, so that nesting in outside input cannot exhaust the stack.
class ReadDepthGuard {
public:
  ReadDepthGuard();
  ~ReadDepthGuard();
  ReadDepthGuard(const ReadDepthGuard&) = delete;
  ReadDepthGuard& operator=(const ReadDepthGuard&) = delete;
};

// The same count for nested writes through the registry, with the readers'
// limit and error: a record nested past what can be read back is refused
// when written, instead of recursing until the stack runs out (a value
// from outside, or a record that holds itself, can be that deep).
class WriteDepthGuard {
public:
  WriteDepthGuard();
  ~WriteDepthGuard();
  WriteDepthGuard(const WriteDepthGuard&) = delete;
  WriteDepthGuard& operator=(const WriteDepthGuard&) = delete;
};

}  // namespace Vessa
