#pragma once
// Descriptions of registered types for tools and display. They are
// configuration data: a descriptor is stored in the data store under the key
// of the registration it describes (TypeInfo descriptor lookups, data
// storage). Registered by VessaFormatter.
//
// The wire names bind data files: never rename or reorder a field.
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vessa {

struct FieldDescriptor final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Name;
  NullableString Description;
  NullableString Type;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Name", &FieldDescriptor::Name), Field("Description", &FieldDescriptor::Description),
                            Field("Type", &FieldDescriptor::Type)};
  }
};

struct TypeInfoDescriptor final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Kind;
  NullableString Description;
  NullableString Icon;
  NullableString Category;
  NullableString Side;
  bool IsValueType = false;
  // The described type's fields in order; never null.
  std::vector<std::shared_ptr<FieldDescriptor>> Fields;
};

// A record with a field named Fields keeps its field table here.
template <>
struct RecordFields<TypeInfoDescriptor> {
  static constexpr auto Get() {
    return Vessa::FieldList{Field("Kind", &TypeInfoDescriptor::Kind),
                            Field("Description", &TypeInfoDescriptor::Description),
                            Field("Icon", &TypeInfoDescriptor::Icon),
                            Field("Category", &TypeInfoDescriptor::Category),
                            Field("Side", &TypeInfoDescriptor::Side),
                            Field("IsValueType", &TypeInfoDescriptor::IsValueType),
                            Field("Fields", &TypeInfoDescriptor::Fields)};
  }
};

}  // namespace Vessa
