#include "framework/foundation/type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "framework/foundation/datetime.h"

namespace Vessa {

const EnumValueName* Type::FindEnumValue(std::int64_t value) const {
  for (const auto& v : enumValues_)
    if (v.Value == value) return &v;
  return nullptr;
}

const EnumValueName* Type::FindEnumName(std::string_view name) const {
  for (const auto& v : enumValues_)
    if (v.Name == name) return &v;
  return nullptr;
}

bool Type::IsAssignableFrom(const Type& other) const {
  for (const Type* t = &other; t != nullptr; t = t->base_) {
    if (t == this) return true;
    if (kind_ == TypeKind::Interface)
      for (const Type* i : t->interfaces_)
        if (i != nullptr && IsAssignableFrom(*i)) return true;
  }
  return false;
}

namespace Internal {

// Names of C++ types that have no descriptor of their own, demangled once and
// kept for the process so the descriptor can hold a view of them.
std::string_view InternTypeName(const std::type_info& info) {
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>>* names = new std::map<std::string, std::string, std::less<>>();
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = names->find(info.name());
  if (it == names->end()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : info.name();
    std::free(demangled);
    it = names->emplace(info.name(), std::move(text)).first;
  }
  return it->second;
}

}  // namespace Internal

#define VESSA_PRIMITIVE_DEF(Cpp, Kind, Name)                               \
  const Type& PrimitiveType<Cpp>::Get() {                                  \
    static const Type type(Type::Init{Name, TypeKind::Kind});              \
    return type;                                                           \
  }
VESSA_PRIMITIVE_DEF(bool, Boolean, "System.Boolean")
VESSA_PRIMITIVE_DEF(std::int8_t, SByte, "System.SByte")
VESSA_PRIMITIVE_DEF(std::uint8_t, Byte, "System.Byte")
VESSA_PRIMITIVE_DEF(std::int16_t, Int16, "System.Int16")
VESSA_PRIMITIVE_DEF(std::uint16_t, UInt16, "System.UInt16")
VESSA_PRIMITIVE_DEF(std::int32_t, Int32, "System.Int32")
VESSA_PRIMITIVE_DEF(std::uint32_t, UInt32, "System.UInt32")
VESSA_PRIMITIVE_DEF(std::int64_t, Int64, "System.Int64")
VESSA_PRIMITIVE_DEF(std::uint64_t, UInt64, "System.UInt64")
VESSA_PRIMITIVE_DEF(float, Single, "System.Single")
VESSA_PRIMITIVE_DEF(double, Double, "System.Double")
VESSA_PRIMITIVE_DEF(DateTime, DateTime, "System.DateTime")
VESSA_PRIMITIVE_DEF(std::string, String, "System.String")
#undef VESSA_PRIMITIVE_DEF

const Type& RootObjectType() {
  static const Type type(Type::Init{"System.Object", TypeKind::Class});
  return type;
}

const Type* PrimitiveTypeOf(TypeKind k) {
  switch (k) {
    case TypeKind::Boolean: return &TypeOf<bool>();
    case TypeKind::SByte: return &TypeOf<std::int8_t>();
    case TypeKind::Byte: return &TypeOf<std::uint8_t>();
    case TypeKind::Int16: return &TypeOf<std::int16_t>();
    case TypeKind::UInt16: return &TypeOf<std::uint16_t>();
    case TypeKind::Int32: return &TypeOf<std::int32_t>();
    case TypeKind::UInt32: return &TypeOf<std::uint32_t>();
    case TypeKind::Int64: return &TypeOf<std::int64_t>();
    case TypeKind::UInt64: return &TypeOf<std::uint64_t>();
    case TypeKind::Single: return &TypeOf<float>();
    case TypeKind::Double: return &TypeOf<double>();
    case TypeKind::DateTime: return &TypeOf<DateTime>();
    case TypeKind::String: return &TypeOf<std::string>();
    default: return nullptr;
  }
}

}  // namespace Vessa
