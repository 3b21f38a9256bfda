/*
 * Works out the run-time type, equality and debug text of a boxed value from the alternative its
 * variant holds. The type and text methods visit the variant and choose a branch per alternative
 * at compile time, while equality compares the alternatives' indexes before the values.
 */
#include "framework/foundation/boxed.h"

#include <cmath>
#include <cstdio>

namespace Vessa {

// The EnumBox and Ref branches rely on the constructors, which turn a null enumeration type or an
// empty pointer into the null value.
const Type* Boxed::GetType() const {
  return std::visit(
      [](const auto& v) -> const Type* {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, EnumBox>) return v.EnumType;
        else if constexpr (std::is_same_v<V, Ref>) return &v->GetType();
        else return &TypeOf<V>();
      },
      v_);
}

Boxed Boxed::ZeroOf(TypeKind kind) {
  switch (kind) {
    case TypeKind::Boolean: return Boxed(false);
    case TypeKind::SByte: return Boxed(std::int8_t{0});
    case TypeKind::Byte: return Boxed(std::uint8_t{0});
    case TypeKind::Int16: return Boxed(std::int16_t{0});
    case TypeKind::UInt16: return Boxed(std::uint16_t{0});
    case TypeKind::Int32: return Boxed(std::int32_t{0});
    case TypeKind::UInt32: return Boxed(std::uint32_t{0});
    case TypeKind::Int64: return Boxed(std::int64_t{0});
    case TypeKind::UInt64: return Boxed(std::uint64_t{0});
    case TypeKind::Single: return Boxed(0.0f);
    case TypeKind::Double: return Boxed(0.0);
    case TypeKind::DateTime: return Boxed(DateTime());
    default: return Boxed();
  }
}

bool Boxed::operator==(const Boxed& o) const {
  // Different kinds are unequal even for the same number: int32 1 and int64 1 differ. Passing this
  // check also means the std::get calls below cannot throw.
  if (v_.index() != o.v_.index()) return false;
  if (const float* f = std::get_if<float>(&v_)) {
    const float g = std::get<float>(o.v_);
    // NaN compares unequal to itself, so it needs its own test; 0.0 and -0.0 still count as equal.
    return *f == g || (std::isnan(*f) && std::isnan(g));
  }
  if (const double* d = std::get_if<double>(&v_)) {
    const double e = std::get<double>(o.v_);
    return *d == e || (std::isnan(*d) && std::isnan(e));
  }
  // For a Ref this compares the pointers, not the objects' contents.
  return v_ == o.v_;
}

std::string Boxed::ToDebugString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return "null";
        else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else if constexpr (std::is_same_v<V, EnumBox>) {
          if (const auto* n = v.EnumType->FindEnumValue(v.Value)) return std::string(n->Name);
          return std::to_string(v.Value);
        } else if constexpr (std::is_same_v<V, Ref>) return std::string(v->GetType().FullName());
        else if constexpr (std::is_same_v<V, DateTime>) return std::to_string(v.Ticks());
        else if constexpr (std::is_floating_point_v<V>) {
          char buf[40];
          // Nine significant digits for float and 17 for double are enough to tell any two
          // distinct values apart.
          std::snprintf(buf, sizeof buf, "%.*g", std::is_same_v<V, float> ? 9 : 17, static_cast<double>(v));
          return buf;
        } else return std::to_string(v);
      },
      v_);
}

}  // namespace Vessa
