#include "framework/foundation/boxed.h"

#include <cmath>
#include <cstdio>

namespace Vessa {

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

bool Boxed::operator==(const Boxed& o) const {
  if (v_.index() != o.v_.index()) return false;
  if (const float* f = std::get_if<float>(&v_)) {
    const float g = std::get<float>(o.v_);
    return *f == g || (std::isnan(*f) && std::isnan(g));
  }
  if (const double* d = std::get_if<double>(&v_)) {
    const double e = std::get<double>(o.v_);
    return *d == e || (std::isnan(*d) && std::isnan(e));
  }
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
          std::snprintf(buf, sizeof buf, "%.*g", std::is_same_v<V, float> ? 9 : 17, static_cast<double>(v));
          return buf;
        } else return std::to_string(v);
      },
      v_);
}

}  // namespace Vessa
