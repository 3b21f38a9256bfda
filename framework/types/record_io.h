#pragma once
// The five operations of every record, written once over its field table
// (record.h), and the entries of a family registrar. Include only from the
// .cpp that registers a family: it instantiates the templates once for the
// family's records.
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/internal/enum_names.h"
#include "framework/types/json_record_reader.h"
#include "framework/types/object_type.h"
#include "framework/types/record.h"
#include "framework/types/record_walk.h"

namespace Vessa {

namespace Internal {

// The registry's class entry for T, looked up again only after a new
// registration: a walk asks it of every record and list it meets, and the
// registry's table by type cost more than the rest of the question. Kept
// per thread, as the walks run on the threads that read and serve records.
template <class T>
ClassTypeInfo* ClassInfoOf() {
  thread_local std::uint64_t seen = 0;
  thread_local ClassTypeInfo* info = nullptr;
  const std::uint64_t now = ObjectType::Registrations();
  if (now != seen) {
    info = ObjectType::GetClassTypeInfo(&TypeOf<T>());
    seen = now;
  }
  return info;
}

template <class T>
std::shared_ptr<T> CastRecord(const Boxed& b) {
  if (b.IsNull()) return nullptr;
  const auto* ref = b.TryGetObject();
  if (ref == nullptr) throw InvalidCastException();
  if (&(*ref)->GetType() == &TypeOf<T>()) return std::static_pointer_cast<T>(*ref);
  auto p = std::dynamic_pointer_cast<T>(*ref);
  if (!p) throw InvalidCastException();
  return p;
}

// The same check without taking a reference: for operations that only look.
template <class T>
T* CastRecordPtr(const Boxed& b) {
  if (b.IsNull()) return nullptr;
  const auto* ref = b.TryGetObject();
  if (ref == nullptr) throw InvalidCastException();
  RootObject* p = ref->get();
  if (&p->GetType() == &TypeOf<T>()) return static_cast<T*>(p);
  T* t = dynamic_cast<T*>(p);
  if (t == nullptr) throw InvalidCastException();
  return t;
}

// A boxed view of a record for the length of one call that only looks at it
// (write, equality): no reference is taken, which saves two atomic updates
// per nested record. Never for an operation that may keep what it is given.
template <class T>
Boxed Borrow(const std::shared_ptr<T>& p) {
  if (!p) return Boxed();
  return Boxed::FromObject(std::shared_ptr<RootObject>(std::shared_ptr<RootObject>(), p.get()));
}

// The boxes of one list's elements, made in place in the walk's frame and
// only as many as the list holds: no heap block, and none of a kilobyte or
// more, which would first make the allocator sweep every small block freed
// since the last one.
template <std::size_t N>
class StackBoxes {
public:
  StackBoxes() = default;
  StackBoxes(const StackBoxes&) = delete;
  StackBoxes& operator=(const StackBoxes&) = delete;
  ~StackBoxes() { std::destroy_n(Data(), size_); }
  void Add(Boxed value) {
    std::construct_at(Data() + size_, std::move(value));
    ++size_;
  }
  Boxed& operator[](std::size_t i) { return Data()[i]; }

private:
  Boxed* Data() { return std::launder(reinterpret_cast<Boxed*>(storage_)); }
  alignas(Boxed) std::byte storage_[N * sizeof(Boxed)];
  std::size_t size_ = 0;
};

template <class T>
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNotRegistered() {
  throw InvalidOperationException("Class type formatter not found : " + std::string(TypeOf<T>().FullName()) + ".");
}

// The test is inline and the message's building out of line: with the
// building in it, the compiler called this out of line at every nested
// record and list.
template <class T>
ClassTypeInfo& RegistrationOf() {
  ClassTypeInfo* info = RecordRegistration<T>::Info;
  if (info == nullptr) [[unlikely]] ThrowNotRegistered<T>();
  return *info;
}

// The value kinds: C++ type and the name of the reader's and writer's
// operations for it.
#define VESSA_VALUE_KINDS(X)    \
  X(bool, Boolean)              \
  X(std::uint8_t, Byte)         \
  X(std::int8_t, SByte)         \
  X(std::int16_t, Int16)        \
  X(std::uint16_t, UInt16)      \
  X(std::int32_t, Int32)        \
  X(std::uint32_t, UInt32)      \
  X(std::int64_t, Int64)        \
  X(std::uint64_t, UInt64)      \
  X(float, Single)              \
  X(double, Double)             \
  X(DateTime, DateTime)

template <class M>
struct PrimitiveIo;
#define VESSA_PRIMITIVE_IO(Cpp, Kind)                                          \
  template <>                                                                  \
  struct PrimitiveIo<Cpp> {                                                    \
    using Value = Cpp;                                                         \
    template <class W>                                                         \
    static void Write(W& w, Cpp v) { w.Write##Kind(v); }                       \
    template <class R>                                                         \
    static Cpp Read(R& r) { return r.Read##Kind(); }                           \
  };
VESSA_VALUE_KINDS(VESSA_PRIMITIVE_IO)
#undef VESSA_PRIMITIVE_IO

template <class M>
concept ValueKind = requires { typename PrimitiveIo<M>::Value; };

// The kinds the one-pass JSON read converts itself; the others are read
// field by field. A null value is an absent one: the kind's zero.
template <class M>
struct JsonDirect : std::false_type {};
#define VESSA_JSON_DIRECT(Cpp, Kind)                                                        \
  template <>                                                                              \
  struct JsonDirect<Cpp> : std::true_type {                                                \
    static Cpp Read(const JsonRecords::Value* v) { return v ? JsonRecords::Read##Kind(*v) : Cpp{}; } \
  };
VESSA_VALUE_KINDS(VESSA_JSON_DIRECT)
VESSA_JSON_DIRECT(NullableString, String)
#undef VESSA_JSON_DIRECT
#undef VESSA_VALUE_KINDS
template <class E>
  requires std::is_enum_v<E> && HasEnumTraits<E>
struct JsonDirect<E> : std::true_type {
  static E Read(const JsonRecords::Value* v) {
    return static_cast<E>(JsonRecords::ReadEnum(v, TypeOf<E>(), EnumRegistration<E>::Info));
  }
};

template <class M>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

}  // namespace Internal

// How one field kind is written, read, cloned, compared and exchanged. A
// field is written on Node(name) of its record's node (a list on
// Nodes(name, count)); list elements use the same rules on Item(). The
// writes take the writer by its own type W: for the binary writer, whose
// value writers are final, that makes every call a direct one.
template <class M>
struct FieldCodec;
template <class T>
struct RecordOps;

template <class M>
struct FieldCodecBase {
  template <class W>
  static void WriteField(W& w, std::string_view name, const M& v) {
    FieldCodec<M>::Write(w.Node(name), v);
  }
  template <class R>
  static void ReadField(R& r, std::string_view name, M& v) {
    FieldCodec<M>::Read(r.Node(name), v);
  }
};

// Numbers and date-times.
template <class M>
  requires Internal::ValueKind<M>
struct FieldCodec<M> : FieldCodecBase<M> {
  template <class W>
  static void Write(W& w, const M& v) {
    Internal::PrimitiveIo<M>::Write(w, v);
  }
  template <class R>
  static void Read(R& r, M& v) {
    v = Internal::PrimitiveIo<M>::Read(r);
  }
  static void Clone(const M& s, M& d, bool) { d = s; }
  // IEEE equality for floats: a NaN field is unequal even to itself.
  static bool Equals(const M& a, const M& b) { return a == b; }
  static Boxed Box(const M& v) { return Boxed(v); }
  static void Unbox(const Boxed& b, M& v) {
    if (b.IsNull()) throw NullReferenceException();
    v = b.Get<M>();
  }
};

template <>
struct FieldCodec<NullableString> : FieldCodecBase<NullableString> {
  template <class W>
  static void Write(W& w, const NullableString& v) {
    // The binary form writes null as the empty text; its inline writer
    // keeps the text in registers, where the out-of-line call spilled it
    // and read it back at once.
    if constexpr (std::is_same_v<W, BinaryDataWriter>)
      w.WriteStringBytes(v ? std::string_view(*v) : std::string_view());
    else
      w.WriteString(v);
  }
  template <class R>
  static void Read(R& r, NullableString& v) {
    v = r.ReadString();
  }
  static void Clone(const NullableString& s, NullableString& d, bool) { d = s; }
  static bool Equals(const NullableString& a, const NullableString& b) { return a == b; }
  static Boxed Box(const NullableString& v) { return Boxed(v); }
  static void Unbox(const Boxed& b, NullableString& v) {
    if (b.IsNull()) {
      v.reset();
      return;
    }
    const std::string* s = b.TryGet<std::string>();
    if (!s) throw InvalidCastException();
    v = *s;
  }
};

template <class E>
  requires std::is_enum_v<E> && Internal::HasEnumTraits<E>
struct FieldCodec<E> : FieldCodecBase<E> {
  // The enumeration's names as the codec looks them up, built once from its
  // descriptor's table (the registration holds the same names and values).
  static const Internal::EnumNames& Names() {
    static const Internal::EnumNames names(TypeOf<E>().EnumValues());
    return names;
  }
  // A value with a name of its own is written as that name, straight from
  // the table; flag combinations and unnamed values take the general text.
  template <class W>
  static void Write(W& w, const E& v) {
    const auto value = static_cast<std::int64_t>(v);
    if (const std::string_view* name = Names().NameOf(value)) {
      if constexpr (std::is_same_v<W, BinaryDataWriter>) w.WriteStringBytes(*name);
      else w.WriteString(*name);
      return;
    }
    w.WriteString(ObjectType::EnumToString(TypeOf<E>(), EnumRegistration<E>::Info, value));
  }
  // The binary reader shows the name in place: a plain name of the table
  // read exactly is the answer without a copy. Anything else (blanks,
  // commas, numbers, unknown or malformed text, the empty text) is read
  // again as a text and takes the general parse, as every reader's text does.
  template <class R>
  static void Read(R& r, E& v) {
    if constexpr (std::is_same_v<R, BinaryDataReader>) {
      const std::int32_t at = r.Offset();
      if (const std::int64_t* exact = Names().ExactValueOf(r.ReadStringBytes())) {
        v = static_cast<E>(*exact);
        return;
      }
      r.SetOffset(at);
    }
    const Boxed b = ObjectType::ParseEnumString(TypeOf<E>(), EnumRegistration<E>::Info, r.ReadString());
    const auto* e = b.TryGetEnum();
    v = static_cast<E>(e ? e->Value : 0);
  }
  static void Clone(const E& s, E& d, bool) { d = s; }
  static bool Equals(const E& a, const E& b) { return a == b; }
  static Boxed Box(const E& v) { return Boxed(v); }
  // A value of the enumeration or of its underlying 32-bit integer.
  static void Unbox(const Boxed& b, E& v) {
    if (b.IsNull()) throw NullReferenceException();
    if (const auto* i = b.TryGet<std::int32_t>()) {
      v = static_cast<E>(*i);
      return;
    }
    v = b.Get<E>();
  }
};

namespace Internal {
// T's own operations as the unit that generates them for T's registrar
// compiled them, entered before main (RecordOps<T>::kOwnEntered). A record
// that nests T calls these rather than compile T's operations into its own
// unit: the linker keeps one copy of each, and could take that one, built
// in another unit with other inlining, for T's own registration too.
template <class T>
struct OwnRecordOps {
  using ReadFn = Boxed (*)(IDataReader*);
  using WriteFn = void (*)(IDataWriter*, const Boxed&);
  // The registrable read and write these stand for.
  static inline ReadFn Read = nullptr;
  static inline WriteFn Write = nullptr;
  // A present T read from the binary reader; T's fields written.
  static inline std::shared_ptr<T> (*ReadBinary)(BinaryDataReader&) = nullptr;
  static inline void (*WriteBinary)(BinaryDataWriter&, const T&) = nullptr;
  static inline void (*WriteAny)(IDataWriter&, const T&) = nullptr;

  // Whether `info` reads (writes) with T's own operations, so that they
  // may stand in for it.
  static bool ReadsOwn(const ClassTypeInfo& info) {
    const ReadFn* fn = info.Reader.template target<ReadFn>();
    return fn != nullptr && Read != nullptr && *fn == Read;
  }
  static bool WritesOwn(const ClassTypeInfo& info) {
    const WriteFn* fn = info.Writer.template target<WriteFn>();
    return fn != nullptr && Write != nullptr && *fn == Write;
  }
};
}  // namespace Internal

// A nested record of a concrete registered type: present flag, then fields.
template <class T>
  requires(!IsAbstractRecord<T>::value)
struct FieldCodec<std::shared_ptr<T>> : FieldCodecBase<std::shared_ptr<T>> {
  using Own = Internal::OwnRecordOps<T>;
  // A registration that writes with T's own operations is bypassed: the
  // present flag its Write would put first, then T's fields straight to
  // this writer.
  template <class W>
  static void Write(W& w, const std::shared_ptr<T>& v) {
    ClassTypeInfo& info = Internal::RegistrationOf<T>();
    if (Own::WritesOwn(info)) {
      w.WriteEmpty(!v);
      if (v) {
        WriteDepthGuard nested;
        if constexpr (std::is_same_v<W, BinaryDataWriter>) Own::WriteBinary(w, *v);
        else Own::WriteAny(w, *v);
      }
      return;
    }
    info.Write(&w, Internal::Borrow(v));
  }
  // A list of them, as Write above element by element, with the
  // registration asked and a level of nesting counted once for the list:
  // per element they were a fifth of a replay's binary write.
  template <class A>
  static void WriteItems(A& a, const std::vector<std::shared_ptr<T>>& items) {
    ClassTypeInfo& info = Internal::RegistrationOf<T>();
    // Most lists of a record are empty (a replay's steps carry none), and
    // asking the registration's writer for its target is a fifth of such a
    // record's write.
    if (items.empty()) return;
    WriteEach(a, info, items);
  }
  // Out of line, so that the record holding an empty list saves no registers
  // for this loop.
  template <class A>
  [[gnu::noinline]] static void WriteEach(A& a, ClassTypeInfo& info, const std::vector<std::shared_ptr<T>>& items) {
    if (!Own::WritesOwn(info)) {
      for (const auto& v : items) info.Write(&a.Item(), Internal::Borrow(v));
      return;
    }
    std::optional<WriteDepthGuard> nested;
    for (const auto& v : items) {
      auto& w = a.Item();
      w.WriteEmpty(!v);
      if (!v) continue;
      if (!nested) nested.emplace();
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(w)>, BinaryDataWriter>) Own::WriteBinary(w, *v);
      else Own::WriteAny(w, *v);
    }
  }
  // The same for a binary read: what the registration's Read does (the
  // present flag, one level of nesting counted, a new T read), without the
  // boxed result and the cast back.
  template <class R>
  static void Read(R& r, std::shared_ptr<T>& v) {
    ClassTypeInfo& info = Internal::RegistrationOf<T>();
    if constexpr (std::is_same_v<R, BinaryDataReader>) {
      if (Own::ReadsOwn(info)) {
        if (r.ReadIsEmpty()) {
          v = nullptr;
          return;
        }
        ReadDepthGuard nested;
        v = Own::ReadBinary(r);
        return;
      }
    }
    v = Internal::CastRecord<T>(info.Read(&r));
  }
  // The target's previous nested object is dropped, never filled.
  static void Clone(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, bool autoNew) {
    d = Internal::CastRecord<T>(Internal::RegistrationOf<T>().Clone(Boxed(s), Boxed(), autoNew));
  }
  static bool Equals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return Internal::RegistrationOf<T>().ObjectEquals(Internal::Borrow(a), Internal::Borrow(b));
  }
  static Boxed Box(const std::shared_ptr<T>& v) { return Boxed(v); }
  static void Unbox(const Boxed& b, std::shared_ptr<T>& v) { v = b.GetRef<T>(); }
};

// A field typed by an abstract base: any registered subclass, type-tagged.
template <class T>
  requires IsAbstractRecord<T>::value
struct FieldCodec<std::shared_ptr<T>> : FieldCodecBase<std::shared_ptr<T>> {
  template <class W>
  static void Write(W& w, const std::shared_ptr<T>& v) {
    ObjectType::WriteObject(&w, Internal::Borrow(v), false);
  }
  template <class R>
  static void Read(R& r, std::shared_ptr<T>& v) {
    v = Internal::CastRecord<T>(ObjectType::ReadObject(&r, nullptr));
  }
  static void Clone(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, bool autoNew) {
    d = ObjectType::Clone<T>(s, nullptr, autoNew);
  }
  static bool Equals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return ObjectType::ObjectEquals(Internal::Borrow(a), Internal::Borrow(b));
  }
  static Boxed Box(const std::shared_ptr<T>& v) { return Boxed(v); }
  static void Unbox(const Boxed& b, std::shared_ptr<T>& v) { v = b.GetRef<T>(); }
};

// Lists. A list is a value of its record here (never null): it is exchanged
// as a boxed copy, and a null given back by an exchange empties it.
template <class E>
struct FieldCodec<std::vector<E>> {
  using List = std::vector<E>;
  template <class W>
  static void WriteField(W& w, std::string_view name, const List& v) {
    if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw OverflowException();
    auto& a = w.Nodes(name, static_cast<std::int32_t>(v.size()));
    if constexpr (requires { FieldCodec<E>::WriteItems(a, v); })
      FieldCodec<E>::WriteItems(a, v);
    else
      for (const E& e : v) FieldCodec<E>::Write(a.Item(), e);
    a.Finish();
  }
  template <class R>
  static void ReadField(R& r, std::string_view name, List& v) {
    v.clear();
    if constexpr (std::is_same_v<R, BinaryDataReader>) {
      // The binary list is its count and the elements in line: read so, it
      // needs no cursor object.
      for (std::int32_t n = r.ReadLength(); n > 0; --n) {
        E x{};
        FieldCodec<E>::Read(r, x);
        v.push_back(std::move(x));
      }
      return;
    }
    for (IDataReader* e : r.Nodes(name)) {
      E x{};
      FieldCodec<E>::Read(*e, x);
      v.push_back(std::move(x));
    }
  }
  static void Clone(const List& s, List& d, bool autoNew) {
    List out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      E x{};
      FieldCodec<E>::Clone(s[i], x, autoNew);
      out.push_back(std::move(x));
    }
    // Built aside, so that a record cloned into itself keeps its elements.
    d = std::move(out);
  }
  static bool Equals(const List& a, const List& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!FieldCodec<E>::Equals(a[i], b[i])) return false;
    return true;
  }
  static Boxed Box(const List& v) { return Boxed::FromValue(v); }
  static void Unbox(const Boxed& b, List& v) {
    if (b.IsNull()) {
      v.clear();
      return;
    }
    auto list = b.TryGetRef<List>();
    if (!list) throw InvalidCastException();
    if (list.get() != &v) v = *list;
  }
};

// How the parts of a field of kind M, boxed as its codec boxes it, are walked
// (record_walk.h): plain values have none, a record of a concrete type walks
// its own field table, a list its elements; anything else by its run-time type.
template <class M>
struct PartsOf {
  static constexpr PartsWalk Walk = &WalkParts;
};
template <class M>
  requires Internal::ValueKind<M> || std::is_same_v<M, NullableString> || std::is_enum_v<M>
struct PartsOf<M> {
  static constexpr PartsWalk Walk = nullptr;
};
template <class T>
  requires(!IsAbstractRecord<T>::value)
struct PartsOf<std::shared_ptr<T>> {
  static void Walk(const Boxed& value, IRecordWalkSink& sink) { RecordOps<T>::WalkRecord(value, sink); }
};
template <class E>
struct PartsOf<std::vector<E>> {
  using List = std::vector<E>;
  // An element boxed as a boxed list hands it out.
  static Boxed BoxElement(const E& e) {
    if constexpr (std::is_same_v<E, Boxed>) return e;
    else if constexpr (std::is_constructible_v<Boxed, const E&>) return Boxed(e);
    else return Boxed::FromValue(e);
  }
  static void Walk(const Boxed& value, IRecordWalkSink& sink) {
    const auto* ref = value.TryGetObject();
    const RootObject* object = ref ? ref->get() : nullptr;
    // A list type registered as a class answers for its own parts.
    if (object == nullptr || typeid(*object) != typeid(BoxedValue<List>) ||
        Internal::ClassInfoOf<List>() != nullptr) {
      WalkParts(value, sink);
      return;
    }
    // The elements are boxed before the first is handed over: the box is
    // shared with whoever reads the value, and may change meanwhile.
    const List& list = static_cast<const BoxedValue<List>&>(*object).Value;
    const std::size_t n = list.size();
    // The lists of a save hold some tens of entries at most: their boxes
    // stay on the stack.
    constexpr std::size_t kOnStack = 64;
    if (n <= kOnStack) {
      Internal::StackBoxes<kOnStack> elements;
      for (const E& e : list) elements.Add(BoxElement(e));
      for (std::size_t i = 0; i < n; ++i) sink.Element(i, elements[i], PartsOf<E>::Walk);
    } else {
      std::vector<Boxed> boxes;
      boxes.reserve(n);
      for (const E& e : list) boxes.push_back(BoxElement(e));
      for (std::size_t i = 0; i < n; ++i) sink.Element(i, boxes[i], PartsOf<E>::Walk);
    }
  }
};

// The five operations of record T, in the delegate signatures the registry
// calls, over T::Fields().
template <class T>
struct RecordOps {
  static constexpr auto kFields = RecordFields<T>::Get();

  template <class W>
  static void WriteFields(W& w, const T& v) {
    if constexpr (std::is_same_v<W, BinaryDataWriter>) {
      std::uint8_t* run = nullptr;
      WriteFieldsInRows(w, v, run, std::make_index_sequence<Vessa::FieldCount<decltype(kFields)>>());
    } else {
      Vessa::ApplyFields([&](const auto&... f) {
        (FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::WriteField(w, f.Name, v.*f.Member), ...);
      }, kFields);
    }
  }
  // The binary write: the fixed-width fields in a row take their room at
  // once and are stored at their places in it (StoreFixed); the others are
  // written as every writer writes them. The bytes are the same.
  template <std::size_t I>
  using MemberAt = typename std::remove_cvref_t<decltype(Vessa::FieldAt<I>(kFields))>::MemberType;
  template <std::size_t I>
  static constexpr std::size_t FixedWidthAt() {
    if constexpr (I >= Vessa::FieldCount<decltype(kFields)>) return 0;
    else return kBinaryFixedWidth<MemberAt<I>>;
  }
  // The bytes of the row of fixed-width fields from I on.
  template <std::size_t I>
  static constexpr std::size_t FixedRunFrom() {
    if constexpr (FixedWidthAt<I>() == 0) return 0;
    else return FixedWidthAt<I>() + FixedRunFrom<I + 1>();
  }
  // Where field I stands in its row.
  template <std::size_t I>
  static constexpr std::size_t PlaceInRun() {
    if constexpr (I == 0) return 0;
    else if constexpr (FixedWidthAt<I - 1>() == 0) return 0;
    else return PlaceInRun<I - 1>() + FixedWidthAt<I - 1>();
  }
  template <std::size_t... I>
  VESSA_BINARY_INLINE static void WriteFieldsInRows(BinaryDataWriter& w, const T& v, std::uint8_t*& run,
                                                    std::index_sequence<I...>) {
    (WriteBinaryField<I>(w, v, run), ...);
  }
  template <std::size_t I>
  VESSA_BINARY_INLINE static void WriteBinaryField(BinaryDataWriter& w, const T& v, std::uint8_t*& run) {
    constexpr const auto& f = Vessa::FieldAt<I>(kFields);
    if constexpr (FixedWidthAt<I>() > 0) {
      if constexpr (PlaceInRun<I>() == 0) run = w.Reserve(FixedRunFrom<I>());
      StoreFixed(run + PlaceInRun<I>(), v.*f.Member);
    } else {
      FieldCodec<MemberAt<I>>::WriteField(w, f.Name, v.*f.Member);
    }
  }
  template <class R>
  static void ReadFields(R& r, T& v) {
    Vessa::ApplyFields([&](const auto&... f) {
      (FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::ReadField(r, f.Name, v.*f.Member), ...);
    }, kFields);
  }
  static void CloneFields(const T& s, T& d, bool autoNew) {
    Vessa::ApplyFields([&](const auto&... f) {
      (FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::Clone(s.*f.Member, d.*f.Member, autoNew),
       ...);
    }, kFields);
  }
  static bool EqualFields(const T& a, const T& b) {
    return Vessa::ApplyFields([&](const auto&... f) {
      return (FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::Equals(a.*f.Member, b.*f.Member) &&
              ...);
    }, kFields);
  }
  static void ExchangeFields(T& v, IExchange& ex) {
    Vessa::ApplyFields([&](const auto&... f) {
      ((FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::Unbox(
           ex.Exchange(f.Name,
                       FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::Box(v.*f.Member)),
           v.*f.Member)),
       ...);
    }, kFields);
  }

  // ---- the typed walk of the parts (record_walk.h) ----
  // Only while T's registration is the one the registry answers, exchanges
  // with this field table and has no property getter of its own: the walk
  // then hands over exactly what the exchange would.
  static bool WalksTyped() {
    const ClassTypeInfo* info = RecordRegistration<T>::Info;
    if (info == nullptr || info->PropertyGetter) return false;
    using Fn = void (*)(const Boxed&, IExchange&);
    const Fn* fn = info->Exchanger.template target<Fn>();
    return fn != nullptr && *fn == &RecordOps<T>::Exchange && Internal::ClassInfoOf<T>() == info;
  }
  template <std::size_t... I>
  static void WalkFields(const T& v, IRecordWalkSink& sink, std::index_sequence<I...>) {
    // Every field is boxed before the first is handed over, as the exchange
    // walk collects them: a sink whose listeners change the record still
    // hands over the values of one moment.
    if constexpr (sizeof...(I) > 0) {
      std::array<Boxed, kFieldCount> values{
          FieldCodec<typename std::remove_cvref_t<decltype(Vessa::FieldAt<I>(kFields))>::MemberType>::Box(
              v.*Vessa::FieldAt<I>(kFields).Member)...};
      (sink.Field(I, Vessa::FieldAt<I>(kFields).Name, values[I],
                  PartsOf<typename std::remove_cvref_t<decltype(Vessa::FieldAt<I>(kFields))>::MemberType>::Walk),
       ...);
    } else {
      (void)v;
      (void)sink;
    }
  }
  static void WalkRecord(const Boxed& value, IRecordWalkSink& sink) {
    const auto* ref = value.TryGetObject();
    if (ref == nullptr || &(*ref)->GetType() != &TypeOf<T>()) {
      // A subclass in a field of T: its own walk, by its run-time type.
      WalkParts(value, sink);
      return;
    }
    if constexpr (std::is_base_of_v<IBoxedElements, T>) {
      sink.Untyped(value);  // both fields and elements: the reader's own walk
    } else {
      if (!WalksTyped()) {
        sink.Untyped(value);
        return;
      }
      WalkFields(static_cast<const T&>(**ref), sink, std::make_index_sequence<kFieldCount>());
    }
  }
  // Entered before main for every record whose operations some registrar
  // hands the registry (the exchange below names it), whichever registrar
  // that is.
  static inline const bool kWalkEntered = (RegisterPartsWalk(TypeOf<T>(), &RecordOps<T>::WalkRecord), true);

  // What records nesting T call (Internal::OwnRecordOps), entered before
  // main by the unit that hands T's operations to a registrar: Read and
  // Write name the entry.
  static std::shared_ptr<T> ReadBinaryRecord(BinaryDataReader& r) {
    auto v = std::make_shared<T>();
    ReadFields(r, *v);
    return v;
  }
  static void WriteBinaryFields(BinaryDataWriter& w, const T& v) { WriteFields(w, v); }
  static void WriteAnyFields(IDataWriter& w, const T& v) { WriteFields(w, v); }
  static bool EnterOwn() {
    using Own = Internal::OwnRecordOps<T>;
    Own::Read = &RecordOps<T>::Read;
    Own::Write = &RecordOps<T>::Write;
    Own::ReadBinary = &RecordOps<T>::ReadBinaryRecord;
    Own::WriteBinary = &RecordOps<T>::WriteBinaryFields;
    Own::WriteAny = &RecordOps<T>::WriteAnyFields;
    return true;
  }
  static inline const bool kOwnEntered = EnterOwn();

  static Boxed Read(IDataReader* reader) {
    (void)kOwnEntered;
    if (reader == nullptr) throw NullReferenceException();
    auto v = std::make_shared<T>();
    if (BinaryDataReader* binary = BinaryDataReader::Exactly(reader)) ReadFields(*binary, *v);
    else if (!JsonRecords::ReadRecord(*reader, JsonTable(), v.get())) ReadFields(*reader, *v);
    return Boxed(std::move(v));
  }

  // ---- the one-pass JSON read (json_record_reader.h) ----
  static constexpr std::size_t kFieldCount = Vessa::FieldCount<decltype(kFields)>;

  template <std::size_t I>
  static void ReadJsonField(const JsonRecords::Value* value, IDataReader& reader, void* record) {
    constexpr const auto& f = Vessa::FieldAt<I>(kFields);
    using M = typename std::remove_cvref_t<decltype(f)>::MemberType;
    M& member = static_cast<T*>(record)->*f.Member;
    if constexpr (Internal::JsonDirect<M>::value) member = Internal::JsonDirect<M>::Read(value);
    else FieldCodec<M>::ReadField(reader, f.Name, member);
  }
  template <std::size_t... I>
  static constexpr std::array<std::string_view, kFieldCount> JsonNames(std::index_sequence<I...>) {
    return {Vessa::FieldAt<I>(kFields).Name...};
  }
  template <std::size_t... I>
  static constexpr std::array<JsonRecords::FieldReadFn, kFieldCount> JsonReads(std::index_sequence<I...>) {
    return {&ReadJsonField<I>...};
  }
  static const JsonRecords::FieldTable& JsonTable() {
    static constexpr std::array<std::string_view, kFieldCount> names = JsonNames(std::make_index_sequence<kFieldCount>());
    static constexpr std::array<JsonRecords::FieldReadFn, kFieldCount> reads =
        JsonReads(std::make_index_sequence<kFieldCount>());
    static const JsonRecords::FieldTable table(names.data(), reads.data(), kFieldCount);
    return table;
  }
  static void Write(IDataWriter* writer, const Boxed& obj) {
    (void)kOwnEntered;
    if (obj.IsNull()) return;
    const T& v = *Internal::CastRecordPtr<T>(obj);
    if (BinaryDataWriter* binary = BinaryDataWriter::Exactly(writer)) WriteFields(*binary, v);
    else WriteFields(*writer, v);
  }
  static Boxed Clone(const Boxed& source, const Boxed& target, bool autoNew) {
    if (source.IsNull()) return autoNew ? Boxed(std::make_shared<T>()) : Boxed();
    auto s = Internal::CastRecord<T>(source);
    auto d = target.IsNull() ? std::make_shared<T>() : Internal::CastRecord<T>(target);
    CloneFields(*s, *d, autoNew);
    return Boxed(std::move(d));
  }
  static bool ObjectEquals(const Boxed& obj1, const Boxed& obj2) {
    const T* a = Internal::CastRecordPtr<T>(obj1);
    const T* b = Internal::CastRecordPtr<T>(obj2);
    if (!a || !b) return !a && !b;
    return EqualFields(*a, *b);
  }
  static void Exchange(const Boxed& obj, IExchange& ex) {
    (void)kWalkEntered;
    if (obj.IsNull()) return;
    ExchangeFields(*Internal::CastRecordPtr<T>(obj), ex);
  }
};

// ---- family registrars ----

template <class T>
struct RecordEntry {
  std::string_view Key;
};
template <class E>
struct EnumEntry {
  std::string_view Key;
};

// (type, key) pairs of a registrar, in the family's order.
template <class T>
constexpr RecordEntry<T> RecordType(std::string_view key) { return {key}; }
template <class E>
constexpr EnumEntry<E> EnumType(std::string_view key) { return {key}; }

namespace Internal {
template <class T>
void RegisterEntry(TypeFamily& family, RecordEntry<T> e) {
  auto info = family.RegisterClassType(&TypeOf<T>(), std::string(e.Key), std::nullopt, PacketFormats::Default,
                                       &RecordOps<T>::Read, &RecordOps<T>::Write, &RecordOps<T>::Clone,
                                       &RecordOps<T>::ObjectEquals, &RecordOps<T>::Exchange);
  RecordRegistration<T>::Info = info.get();
}
template <class E>
void RegisterEntry(TypeFamily& family, EnumEntry<E> e) {
  EnumRegistration<E>::Info = family.RegisterEnumType(&TypeOf<E>(), std::string(e.Key), std::nullopt).get();
}
}  // namespace Internal

// Builds the family, adds the entries in order and registers it.
template <class... Entries>
std::shared_ptr<TypeFamily> RegisterRecordFamily(std::string_view key, std::string_view name, Entries... entries) {
  auto family = std::make_shared<TypeFamily>(std::string(key), std::string(name));
  (Internal::RegisterEntry(*family, entries), ...);
  ObjectType::RegisterFamily(family);
  return family;
}

}  // namespace Vessa
