#pragma once
// What a record declares: its public fields, in their fixed order, and one
// constexpr table of (wire name, member pointer) pairs beside them:
//
//   struct MagicItemDiamondConsume final : Vessa::RootObject {
//     VESSA_DECLARE_TYPE()
//     MagicItemTypes MagicItemType{};
//     std::int32_t Diamond = 0;
//     static constexpr auto Fields() {
//       return Vessa::FieldList{Vessa::Field("MagicItemType", &MagicItemDiamondConsume::MagicItemType),
//                               Vessa::Field("Diamond", &MagicItemDiamondConsume::Diamond)};
//     }
//   };
//
// The five operations (read, write, clone, equality, exchange) are written
// once over that table in record_io.h, which only the .cpp of a family's
// registrar includes. Field kinds: bool and the integer and float kinds,
// NullableString, DateTime, registered enumerations, std::shared_ptr of a
// concrete record (present flag, then its fields), std::shared_ptr of an
// abstract record base (type-tagged), and std::vector of any of these.
//
// The wire names bind data files and packets (the binary encoding binds the
// order too): never rename or reorder a field without the data.
#include <memory>
#include <string_view>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Vessa {

class ClassTypeInfo;
class EnumTypeInfo;

template <class C, class M>
struct FieldInfo {
  using Class = C;
  using MemberType = M;
  std::string_view Name;
  M C::*Member;
};

template <class C, class M>
constexpr FieldInfo<C, M> Field(std::string_view name, M C::*member) {
  return FieldInfo<C, M>{name, member};
}

// A record's field table. Not a std::tuple: libstdc++ nests one base per
// element, each with constructors constrained over the elements after it,
// so every unit that sees a record's table paid with the square of its
// field count (most of what a header of records costs to compile). Here
// every field is a direct base, told apart by its index.
namespace Internal {
template <std::size_t I, class F>
struct FieldSlot {
  F Value;
};
template <class Indices, class... Fs>
struct FieldSlots;
template <std::size_t... I, class... Fs>
struct FieldSlots<std::index_sequence<I...>, Fs...> : FieldSlot<I, Fs>... {
  constexpr explicit FieldSlots(const Fs&... fields) : FieldSlot<I, Fs>{fields}... {}
  template <class Fn>
  constexpr decltype(auto) Apply(Fn&& fn) const {
    return static_cast<Fn&&>(fn)(static_cast<const FieldSlot<I, Fs>&>(*this).Value...);
  }
};
template <std::size_t I, class F>
constexpr const F& SlotAt(const FieldSlot<I, F>& slot) {
  return slot.Value;
}
}  // namespace Internal

template <class... Fs>
struct FieldList : Internal::FieldSlots<std::index_sequence_for<Fs...>, Fs...> {
  static constexpr std::size_t Size = sizeof...(Fs);
  constexpr explicit FieldList(const Fs&... fields)
      : Internal::FieldSlots<std::index_sequence_for<Fs...>, Fs...>(fields...) {}
};
template <class... Fs>
FieldList(Fs...) -> FieldList<Fs...>;

// fn(field...) over a table, as std::apply over a tuple.
template <class Fn, class... Fs>
constexpr decltype(auto) ApplyFields(Fn&& fn, const FieldList<Fs...>& fields) {
  return fields.Apply(static_cast<Fn&&>(fn));
}
// The table's field I.
template <std::size_t I, class... Fs>
constexpr const auto& FieldAt(const FieldList<Fs...>& fields) {
  return Internal::SlotAt<I>(fields);
}
// How many fields a table has.
template <class L>
inline constexpr std::size_t FieldCount = std::remove_cvref_t<L>::Size;

// A record base whose fields hold any registered subclass, written
// type-tagged: a C++-abstract class, or one that says so with
// `static constexpr bool AbstractRecord = true;`.
template <class T>
struct IsAbstractRecord : std::bool_constant<std::is_abstract_v<T>> {};
template <class T>
  requires requires { T::AbstractRecord; }
struct IsAbstractRecord<T> : std::bool_constant<T::AbstractRecord> {};

// The registration of T that generated operations of other records use, set
// by the family registrar that registers T. Fields reach their nested types
// through it without a lookup.
template <class T>
struct RecordRegistration {
  static inline ClassTypeInfo* Info = nullptr;
};
// The same for enumeration E, so that its fields read and write value names
// without looking the registration up. Null until a registrar registers E:
// the descriptor's own table then answers, with the same names and values.
template <class E>
struct EnumRegistration {
  static inline const EnumTypeInfo* Info = nullptr;
};

// The field table of record T: T::Fields(), unless the record has a field
// named Fields; its table is then an explicit specialisation of this trait.
template <class T>
struct RecordFields;
template <class T>
  requires requires { T::Fields(); }
struct RecordFields<T> {
  static constexpr auto Get() { return T::Fields(); }
};

template <class T>
concept Record = requires { RecordFields<T>::Get(); };

}  // namespace Vessa
