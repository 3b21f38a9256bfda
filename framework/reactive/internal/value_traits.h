#pragma once
// How a C++ type travels through the tree as a boxed value, and the rule
// "is this stored value a T": exact for primitives and enumerations (an
// integer is not an enumeration value, one enumeration is not another), is-a
// for reference objects. Null is a T only for class types: records and other
// reference objects, nullable text and Boxed itself; not for interfaces,
// value types, or std::string (use NullableString where null text matters).
#include <memory>
#include <optional>
#include <type_traits>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Rez::Internal {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
  using Element = U;
};

template <class T>
struct ValueTraits {
  static constexpr bool IsPrimitive = Vessa::Internal::IsPrimitive<T>;
  static constexpr bool IsEnum = std::is_enum_v<T> && Vessa::Internal::HasEnumTraits<T>;

  static Boxed ToBoxed(const T& v) {
    if constexpr (IsPrimitive || IsEnum) return Boxed(v);
    else return Boxed::FromValue<T>(v);
  }
  // Null is never one of these.
  static bool IsClassType() { return false; }
  static std::optional<T> Take(const Boxed& b) {
    if constexpr (IsPrimitive) {
      if (const T* p = b.TryGet<T>()) return *p;
      return std::nullopt;
    } else if constexpr (IsEnum) {
      if (b.Is<T>()) return b.Get<T>();
      return std::nullopt;
    } else {
      if (auto p = b.TryGetRef<T>()) return *p;
      return std::nullopt;
    }
  }
};

template <>
struct ValueTraits<Boxed> {
  static Boxed ToBoxed(const Boxed& v) { return v; }
  static bool IsClassType() { return true; }
  static std::optional<Boxed> Take(const Boxed& b) { return b; }
};

template <>
struct ValueTraits<NullableString> {
  static Boxed ToBoxed(const NullableString& v) { return Boxed(v); }
  static bool IsClassType() { return true; }
  static std::optional<NullableString> Take(const Boxed& b) {
    if (b.IsNull()) return NullableString();
    if (const auto* s = b.TryGet<std::string>()) return NullableString(*s);
    return std::nullopt;
  }
};

template <class U>
  requires std::is_base_of_v<RootObject, U>
struct ValueTraits<std::shared_ptr<U>> {
  static Boxed ToBoxed(const std::shared_ptr<U>& v) { return Boxed(std::const_pointer_cast<std::remove_const_t<U>>(v)); }
  // An interface type does not count as a class type: it ignores null.
  static bool IsClassType() {
    const Type& t = TypeOf<std::remove_const_t<U>>();
    return t.IsClass() && !t.IsInterface();
  }
  static std::optional<std::shared_ptr<U>> Take(const Boxed& b) {
    if (b.IsNull()) {
      if (IsClassType()) return std::shared_ptr<U>();
      return std::nullopt;
    }
    if (auto p = b.TryGetRef<std::remove_const_t<U>>()) return std::shared_ptr<U>(std::move(p));
    return std::nullopt;
  }
};

// The typed read of a stored value: the value when it is a T, else T's default.
template <class T>
T ValueOr(const Boxed& b) {
  if (auto v = ValueTraits<T>::Take(b)) return std::move(*v);
  return T{};
}

}  // namespace Vessa::Rez::Internal
