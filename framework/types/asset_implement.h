#pragma once
// Asset implementations: under an asset key, one entry per service type with
// the implementing class and, optionally, an instance of it.
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/reflection_helpers.h"
#include "framework/foundation/type.h"

namespace Vessa {

class AssetImplementInfo final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  // A null key or service type is an invalid-argument error naming
  // "assetKey" / "serviceType".
  AssetImplementInfo(const NullableString& assetKey, const Type* serviceType, Boxed serviceInstance);

  const std::string& AssetKey() const { return assetKey_; }
  const Type& ServiceType() const { return *serviceType_; }
  Boxed ServiceInstance;

  // The kept instance; with autoCreate, one is made and kept when there is none.
  Boxed GetInstance(bool autoCreate);
  // Always a new instance by the parameterless constructor.
  Boxed CreateInstance() const;
  std::string ToString() const { return std::string(serviceType_->ShortName()); }

private:
  std::string assetKey_;
  const Type* serviceType_;
};

// Declares the asset type a type is known as; attach it at start-up with
// Helpers::AttributeHelper::Register. ObjectType::ResolveAssetDefinition
// masks the declared name; a null name leaves the type's id to stand.
class AssetDefinitionTypeAttribute final : public Helpers::Attribute {
public:
  VESSA_DECLARE_TYPE()
  explicit AssetDefinitionTypeAttribute(NullableString assetTypeName) : AssetTypeName(std::move(assetTypeName)) {}
  const NullableString AssetTypeName;

  bool AttributeEquals(const Helpers::Attribute& other) const override {
    const auto* o = dynamic_cast<const AssetDefinitionTypeAttribute*>(&other);
    return o != nullptr && o->AssetTypeName == AssetTypeName;
  }
};

// The asset type names and their masking.
struct AssetDefinitionCodes {
  static constexpr std::string_view AssetLinkPrefix = "*AssetLink";
  static constexpr std::string_view TypeLibrary = "DTypeLibrary";
  static constexpr std::string_view Type = "DType";
  static constexpr std::string_view Enum = "DEnum";
  static constexpr std::string_view Struct = "DStruct";
  static constexpr std::string_view Side = "DSide";
  static constexpr std::string_view Event = "DEvent";
  static constexpr std::string_view Function = "DFunction";
  static constexpr std::string_view AbstractFunction = "DAbstractFunction";
  static constexpr std::string_view Delegate = "DDelegate";
  static constexpr std::string_view ActionNode = "DActionNode";
  static constexpr std::string_view NativeValueType = "DNativeValueType";
  static constexpr std::string_view LogicModule = "LogicModule";
  static constexpr std::string_view Data = "KeyLink";
  static constexpr std::string_view DataFamily = "DataFamily";
  static constexpr std::string_view Value = "Value";
  static constexpr std::string_view ValueFamily = "ValueFamily";
  static constexpr std::string_view Asset = "DAssetLink";
  static constexpr std::string_view Controller = "DController";

  // "*AssetLink|<name>"; null for a null or empty name.
  static NullableString MaskAssetTypeName(const NullableString& name);
};

}  // namespace Vessa
