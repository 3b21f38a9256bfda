#pragma once
// A group of registrations built completely by a registrar and then handed
// to ObjectType::RegisterFamily, which enters every member.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/types/type_info.h"

namespace Vessa {

class FunctionInfo final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  FunctionInfo(std::string name, ObjectTypeDelegates::FunctionDelegate handler)
      : Name(std::move(name)), Handler(std::move(handler)) {}
  std::string ToString() const { return Name; }
  const std::string Name;
  const ObjectTypeDelegates::FunctionDelegate Handler;
};

class TypeFamily : public Object, public ObjectTypeDelegates {
public:
  VESSA_DECLARE_TYPE()

  // A null key is an invalid-argument error naming "key"; empty is accepted.
  TypeFamily(const NullableString& key, const NullableString& name);

  const std::string& Key() const { return key_; }
  // The display name, or the key when there is none.
  NullableString GetName() const override { return name_ ? name_ : NullableString(key_); }

  std::span<const std::shared_ptr<TypeInfo>> TypeInfos() const { return typeInfos_; }
  std::span<const std::shared_ptr<FunctionInfo>> FunctionInfos() const { return functionInfos_; }

  std::shared_ptr<ClassTypeInfo> RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                   const NullableString& aliasName, ReadDelegate reader,
                                                   WriteDelegate writer, CloneDelegate cloner,
                                                   EqualsDelegate comparer, ExchangeDelegate exchanger,
                                                   GetPropertyDelegate propGetter = nullptr,
                                                   SetPropertyDelegate propSetter = nullptr);
  std::shared_ptr<ClassTypeInfo> RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                   const NullableString& aliasName, PacketFormats packetFormat,
                                                   ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                                                   EqualsDelegate comparer, ExchangeDelegate exchanger,
                                                   GetPropertyDelegate propGetter = nullptr,
                                                   SetPropertyDelegate propSetter = nullptr);
  // A bare registration (a marker class).
  std::shared_ptr<ClassTypeInfo> RegisterClassType(const Vessa::Type* type, const NullableString& id,
                                                   const NullableString& aliasName);
  std::shared_ptr<EnumTypeInfo> RegisterEnumType(const Vessa::Type* type, const NullableString& typeName,
                                                 const NullableString& aliasName,
                                                 PacketFormats packetFormat = PacketFormats::Default);
  void RegisterTypeInfo(std::shared_ptr<TypeInfo> typeInfo);
  // The thirteen primitive kinds, in their fixed order.
  void RegisterPrimaryInfos();

  std::shared_ptr<FunctionInfo> RegisterFunction(const NullableString& name, FunctionDelegate handler);

private:
  std::vector<std::shared_ptr<FunctionInfo>> functionInfos_;
  std::vector<std::shared_ptr<TypeInfo>> typeInfos_;
  NullableString name_;
  std::string key_;
};

}  // namespace Vessa
