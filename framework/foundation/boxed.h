#pragma once
// A boxed value (`object`): null, one of the thirteen primitive kinds, an
// enumeration value with its enumeration type, or a reference object with its
// run-time type. Tree values, readers' results, function-context values and
// property exchange all travel as Boxed.
//
// An integer is not an enumeration value, and one enumeration is not another:
// Is<E>() on a boxed int is false, and equality compares the enumeration type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

struct EnumBox {
  const Type* EnumType;
  std::int64_t Value;
  bool operator==(const EnumBox& o) const { return EnumType == o.EnumType && Value == o.Value; }
};

class Boxed;

// A boxed list (a std::vector of any element type, as records box their list
// fields) read element by element without knowing the element type, for the
// walkers that visit a value's parts (the reactive tree's deep writes).
class IBoxedElements {
public:
  virtual std::size_t ElementCount() const = 0;
  virtual Boxed ElementAt(std::size_t index) const = 0;

protected:
  ~IBoxedElements() = default;
};

namespace Internal {
template <class Derived, class T>
class BoxedElementsOf {};
template <class Derived, class E, class A>
class BoxedElementsOf<Derived, std::vector<E, A>> : public IBoxedElements {
public:
  std::size_t ElementCount() const override { return static_cast<const Derived&>(*this).Value.size(); }
  Boxed ElementAt(std::size_t index) const override;
};
}  // namespace Internal

// Holds a C++ value that is not a RootObject (a vector, a callback, ...) so
// it can be boxed by reference like any other object.
template <class T>
class BoxedValue final : public RootObject, public Internal::BoxedElementsOf<BoxedValue<T>, T> {
public:
  explicit BoxedValue(T value) : Value(std::move(value)) {}
  const Type& GetType() const override { return TypeOf<T>(); }
  T Value;
};

class Boxed {
public:
  using Ref = std::shared_ptr<RootObject>;

  Boxed() = default;
  Boxed(std::nullptr_t) {}
  Boxed(bool v) : v_(v) {}
  Boxed(std::int8_t v) : v_(v) {}
  Boxed(std::uint8_t v) : v_(v) {}
  Boxed(std::int16_t v) : v_(v) {}
  Boxed(std::uint16_t v) : v_(v) {}
  Boxed(std::int32_t v) : v_(v) {}
  Boxed(std::uint32_t v) : v_(v) {}
  Boxed(std::int64_t v) : v_(v) {}
  Boxed(std::uint64_t v) : v_(v) {}
  Boxed(float v) : v_(v) {}
  Boxed(double v) : v_(v) {}
  Boxed(DateTime v) : v_(v) {}
  Boxed(std::string v) : v_(std::move(v)) {}
  Boxed(std::string_view v) : v_(std::string(v)) {}
  Boxed(const char* v) { if (v) v_ = std::string(v); }
  Boxed(const NullableString& v) { if (v) v_ = *v; }
  Boxed(EnumBox v) { if (v.EnumType) v_ = v; }
  template <class E>
    requires std::is_enum_v<E> && Internal::HasEnumTraits<E>
  Boxed(E e) : v_(EnumBox{&EnumTraits<E>::StaticType(), static_cast<std::int64_t>(e)}) {}
  template <class T>
    requires std::is_base_of_v<RootObject, T>
  Boxed(std::shared_ptr<T> p) { if (p) v_ = Ref(std::move(p)); }

  // Boxes a reference object held by its root (the constructor above takes
  // typed pointers only).
  static Boxed FromObject(Ref object) { return Boxed(std::move(object)); }

  // Boxes any other C++ value by reference.
  template <class T>
  static Boxed FromValue(T value) {
    return Boxed(Ref(std::make_shared<BoxedValue<T>>(std::move(value))));
  }

  // The zero value of a primitive kind other than text (false, 0, 0.0, the
  // minimum date); null for text and every other kind.
  static Boxed ZeroOf(TypeKind kind);

  bool IsNull() const { return v_.index() == 0; }
  explicit operator bool() const { return !IsNull(); }
  bool IsEnum() const { return std::holds_alternative<EnumBox>(v_); }
  bool IsObject() const { return std::holds_alternative<Ref>(v_); }
  bool IsPrimitive() const { return !IsNull() && !IsEnum() && !IsObject(); }

  // The run-time type; null for a null value.
  const Type* GetType() const;

  // Exact for primitives and enumerations; is-a for reference objects.
  template <class T>
  bool Is() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<U>) {
      const auto* e = std::get_if<EnumBox>(&v_);
      return e && e->EnumType == &TypeOf<U>();
    } else if constexpr (Internal::IsPrimitive<U>) {
      return std::holds_alternative<U>(v_);
    } else {
      return TryGetRef<U>() != nullptr;
    }
  }

  // The value as T; an invalid-cast error when it is not one (null included,
  // except for reference types, which give an empty pointer).
  template <class T>
  T Get() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<U>) {
      if (!Is<U>()) throw InvalidCastException();
      return static_cast<U>(std::get<EnumBox>(v_).Value);
    } else if constexpr (Internal::IsPrimitive<U>) {
      const U* p = std::get_if<U>(&v_);
      if (!p) throw InvalidCastException();
      return *p;
    } else if constexpr (std::is_same_v<U, NullableString>) {
      if (IsNull()) return std::nullopt;
      return Get<std::string>();
    } else {
      static_assert(sizeof(U) == 0, "use GetRef<T>() or GetValue<T>() for reference objects");
    }
  }

  // Pointer access without copying; null when the value is not exactly that kind.
  template <class T>
  const T* TryGet() const { return std::get_if<T>(&v_); }

  const EnumBox* TryGetEnum() const { return std::get_if<EnumBox>(&v_); }
  const Ref* TryGetObject() const { return std::get_if<Ref>(&v_); }

  // A reference object as T (a RootObject subclass); null when the value is
  // null or of another type.
  template <class T>
  std::shared_ptr<T> TryGetRef() const {
    const Ref* r = std::get_if<Ref>(&v_);
    if (!r) return nullptr;
    if constexpr (std::is_base_of_v<RootObject, T>) return std::dynamic_pointer_cast<T>(*r);
    else {
      auto holder = std::dynamic_pointer_cast<BoxedValue<T>>(*r);
      if (!holder) return nullptr;
      return std::shared_ptr<T>(holder, &holder->Value);
    }
  }
  // Like TryGetRef, but a non-null value of another type is an invalid-cast error.
  template <class T>
  std::shared_ptr<T> GetRef() const {
    if (IsNull()) return nullptr;
    auto p = TryGetRef<T>();
    if (!p) throw InvalidCastException();
    return p;
  }

  // Value equality for primitives and enumeration values (same kind or type
  // and same value; NaN equals NaN as the platform's boxed Equals does),
  // identity for reference objects; two nulls are equal.
  bool operator==(const Boxed& o) const;

  // A readable text: "null", numbers invariant, enumeration value names (the
  // decimal value when unnamed), texts as they are, objects by type name.
  std::string ToDebugString() const;

private:
  explicit Boxed(Ref r) { if (r) v_ = std::move(r); }

  std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
               std::uint32_t, std::int64_t, std::uint64_t, float, double, DateTime, std::string, EnumBox, Ref>
      v_;
};

// An element of a boxed list: boxed as itself when Boxed takes it (primitives,
// texts, enumerations, reference objects), else by value.
template <class Derived, class E, class A>
Boxed Internal::BoxedElementsOf<Derived, std::vector<E, A>>::ElementAt(std::size_t index) const {
  const auto& list = static_cast<const Derived&>(*this).Value;
  if (index >= list.size()) throw ArgumentOutOfRangeException("index");
  const E& e = list[index];
  if constexpr (std::is_same_v<E, Boxed>) return e;
  else if constexpr (std::is_constructible_v<Boxed, const E&>) return Boxed(e);
  else return Boxed::FromValue(e);
}

}  // namespace Vessa
