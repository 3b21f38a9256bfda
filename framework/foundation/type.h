#pragma once
// Type identity without run-time reflection. Every type the framework handles
// as a value (records, enumerations, the thirteen primitive kinds, framework
// objects) has one static `Type` descriptor; identity is the descriptor's
// address. Reference objects answer their run-time descriptor through
// `RootObject::GetType()`.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Vessa {

class Type;
class RootObject;

// What a descriptor stands for. The primitive kinds keep the order in which
// the type registry registers them.
enum class TypeKind : std::uint8_t {
  Class = 0,  // a reference type (record, framework object, any boxed C++ value)
  Interface,
  Enum,
  Boolean, SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double, DateTime, String,
};

inline constexpr bool IsPrimitiveKind(TypeKind k) { return k >= TypeKind::Boolean; }

// One named value of an enumeration. Values are kept as 64-bit signed numbers;
// the enumeration's own width is `Type::EnumUnsigned`/`EnumSize`.
struct EnumValueName {
  std::string_view Name;
  std::int64_t Value;
};

class Type {
public:
  using Factory = std::shared_ptr<RootObject> (*)();

  struct Init {
    std::string_view FullName;
    TypeKind Kind = TypeKind::Class;
    const Type* Base = nullptr;
    std::span<const Type* const> Interfaces = {};
    std::span<const EnumValueName> EnumValues = {};
    bool EnumIsFlags = false;
    bool Abstract = false;
    Factory Create = nullptr;
  };

  constexpr explicit Type(const Init& init)
      : fullName_(init.FullName),
        shortName_(ShortOf(init.FullName)),
        kind_(init.Kind),
        base_(init.Base),
        interfaces_(init.Interfaces),
        enumValues_(init.EnumValues),
        enumIsFlags_(init.EnumIsFlags),
        abstract_(init.Abstract),
        create_(init.Create) {}

  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;

  // "Vessa.Controlling.Controller"; "System.Int32" for the primitive kinds.
  std::string_view FullName() const { return fullName_; }
  // The last dotted part of the full name ("Controller").
  std::string_view ShortName() const { return shortName_; }
  TypeKind Kind() const { return kind_; }
  const Type* BaseType() const { return base_; }
  std::span<const Type* const> Interfaces() const { return interfaces_; }
  bool IsEnum() const { return kind_ == TypeKind::Enum; }
  bool IsInterface() const { return kind_ == TypeKind::Interface; }
  bool IsPrimitive() const { return IsPrimitiveKind(kind_); }
  // Reference types: null is a valid value of them (the text kind is one too).
  bool IsClass() const { return kind_ == TypeKind::Class || kind_ == TypeKind::Interface || kind_ == TypeKind::String; }
  bool IsAbstract() const { return abstract_ || kind_ == TypeKind::Interface; }
  bool EnumIsFlags() const { return enumIsFlags_; }
  std::span<const EnumValueName> EnumValues() const { return enumValues_; }

  // The value's name, or null when the enumeration has none for it.
  const EnumValueName* FindEnumValue(std::int64_t value) const;
  const EnumValueName* FindEnumName(std::string_view name) const;

  // Whether a value of `other` can be used where this type is expected: the
  // type itself, a derived class, or a class implementing this interface.
  bool IsAssignableFrom(const Type& other) const;
  bool IsSubclassOf(const Type& other) const { return this != &other && other.IsAssignableFrom(*this); }

  // A new instance made by the parameterless constructor; null when the type
  // has none (abstract types, interfaces, enumerations and primitives).
  std::shared_ptr<RootObject> CreateInstance() const { return create_ ? create_() : nullptr; }
  bool CanCreate() const { return create_ != nullptr; }

  bool operator==(const Type& o) const { return this == &o; }

private:
  static constexpr std::string_view ShortOf(std::string_view full) {
    const auto dot = full.rfind('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
  }

  std::string_view fullName_;
  std::string_view shortName_;
  TypeKind kind_;
  const Type* base_;
  std::span<const Type* const> interfaces_;
  std::span<const EnumValueName> enumValues_;
  bool enumIsFlags_;
  bool abstract_;
  Factory create_;
};

// The root of every reference object the framework boxes, registers or
// compares by type: records, messages, framework objects.
class RootObject : public std::enable_shared_from_this<RootObject> {
public:
  virtual ~RootObject() = default;
  virtual const Type& GetType() const = 0;

protected:
  RootObject() = default;
  RootObject(const RootObject&) = default;
  RootObject& operator=(const RootObject&) = default;
};

// TypeOf<T>(): the descriptor of T.
//  - classes declare `static const Vessa::Type& StaticType();` (VESSA_DECLARE_TYPE);
//  - enumerations specialise `Vessa::EnumTraits<E>` (VESSA_DECLARE_ENUM);
//  - the primitive kinds are specialised below;
//  - any other C++ type gets a descriptor named after its C++ type, so that a
//    value of it can still travel in a boxed value.
template <class E>
struct EnumTraits;  // static const Type& StaticType();

namespace Internal {
template <class T>
concept HasStaticType = requires { { T::StaticType() } -> std::same_as<const Type&>; };
template <class T>
concept HasEnumTraits = requires { { EnumTraits<T>::StaticType() } -> std::same_as<const Type&>; };

std::string_view InternTypeName(const std::type_info& info);

template <class T>
struct FallbackType {
  static const Type& Get() {
    static const Type type(Type::Init{InternTypeName(typeid(T)), TypeKind::Class});
    return type;
  }
};
}  // namespace Internal

template <class T>
struct PrimitiveType;  // specialised for the thirteen primitive kinds

#define VESSA_PRIMITIVE_TYPE(Cpp)                                                            \
  template <>                                                                                \
  struct PrimitiveType<Cpp> {                                                                \
    static const Type& Get();                                                                \
  }
VESSA_PRIMITIVE_TYPE(bool);
VESSA_PRIMITIVE_TYPE(std::int8_t);
VESSA_PRIMITIVE_TYPE(std::uint8_t);
VESSA_PRIMITIVE_TYPE(std::int16_t);
VESSA_PRIMITIVE_TYPE(std::uint16_t);
VESSA_PRIMITIVE_TYPE(std::int32_t);
VESSA_PRIMITIVE_TYPE(std::uint32_t);
VESSA_PRIMITIVE_TYPE(std::int64_t);
VESSA_PRIMITIVE_TYPE(std::uint64_t);
VESSA_PRIMITIVE_TYPE(float);
VESSA_PRIMITIVE_TYPE(double);
VESSA_PRIMITIVE_TYPE(std::string);
#undef VESSA_PRIMITIVE_TYPE
class DateTime;
template <>
struct PrimitiveType<DateTime> {
  static const Type& Get();
};

namespace Internal {
template <class T>
concept IsPrimitive = requires { { PrimitiveType<T>::Get() } -> std::same_as<const Type&>; };
}

template <class T>
const Type& TypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (Internal::IsPrimitive<U>) return PrimitiveType<U>::Get();
  else if constexpr (Internal::HasEnumTraits<U>) return EnumTraits<U>::StaticType();
  else if constexpr (Internal::HasStaticType<U>) return U::StaticType();
  else return Internal::FallbackType<U>::Get();
}

// The descriptor of the primitive kind `k` (null for Class/Interface/Enum).
const Type* PrimitiveTypeOf(TypeKind k);

// "System.Object", the root object type: the implied base of every type that
// is not an interface, so it accepts a value of any type. Descriptors name
// no base for it; the walks that need the root (GetCommonType) end there.
const Type& RootObjectType();

}  // namespace Vessa

// In a class body: declares the static descriptor and the virtual answer.
// Define the descriptor in a .cpp with VESSA_DEFINE_TYPE.
#define VESSA_DECLARE_TYPE()                                                 \
  static const ::Vessa::Type& StaticType();                                  \
  const ::Vessa::Type& GetType() const override { return StaticType(); }

// At namespace scope in a .cpp: `VESSA_DEFINE_TYPE(Ns::Foo, "Vessa.Foo", &Base::StaticType())`.
// Types without a parameterless constructor (abstract) use VESSA_DEFINE_ABSTRACT_TYPE.
#define VESSA_DEFINE_TYPE(Cpp, FullNameText, BasePtr)                                         \
  const ::Vessa::Type& Cpp::StaticType() {                                                    \
    static const ::Vessa::Type type(::Vessa::Type::Init{                                      \
        FullNameText, ::Vessa::TypeKind::Class, BasePtr, {}, {}, false, false,                \
        []() -> std::shared_ptr<::Vessa::RootObject> { return std::make_shared<Cpp>(); }});   \
    return type;                                                                              \
  }
#define VESSA_DEFINE_ABSTRACT_TYPE(Cpp, FullNameText, BasePtr)                                \
  const ::Vessa::Type& Cpp::StaticType() {                                                    \
    static const ::Vessa::Type type(::Vessa::Type::Init{                                      \
        FullNameText, ::Vessa::TypeKind::Class, BasePtr, {}, {}, false, true, nullptr});      \
    return type;                                                                              \
  }

// After an `enum class` (at global scope, in its header): VESSA_DECLARE_ENUM(Ns::E);
// in one .cpp: VESSA_DEFINE_ENUM(Ns::E, "Ns.E", kTable) where kTable is a
// constexpr array of EnumValueName in declaration order. Wire formats and
// data files depend on the values: never renumber an enumerator.
#define VESSA_DECLARE_ENUM(Cpp)                                                  \
  template <>                                                                    \
  struct Vessa::EnumTraits<Cpp> {                                                \
    static const ::Vessa::Type& StaticType();                                    \
  };
#define VESSA_DEFINE_ENUM_EX(Cpp, FullNameText, Table, IsFlags)                  \
  const ::Vessa::Type& Vessa::EnumTraits<Cpp>::StaticType() {                    \
    static const ::Vessa::Type type(::Vessa::Type::Init{                         \
        FullNameText, ::Vessa::TypeKind::Enum, nullptr, {}, std::span<const ::Vessa::EnumValueName>(Table), IsFlags}); \
    return type;                                                                 \
  }
#define VESSA_DEFINE_ENUM(Cpp, FullNameText, Table) VESSA_DEFINE_ENUM_EX(Cpp, FullNameText, Table, false)
