#pragma once
// The two-way visitor protocol of the framework's tools: an object shows its
// properties by name (IPropertySync) and a list its elements by index
// (IIndexSync) to a visitor that reads them, writes them, or both. On both
// sides of every call the object offers its current value to the visitor's
// Sync and stores whatever Sync returns; the visitor's Mode says whether it
// only reads (and returns the offered value) or writes.
//
// A typed Sync per type would need a virtual template; here a visitor
// implements one boxed SyncValue and the typed Sync<T> boxes and unboxes
// around it. A value
// that comes back of another type than T is an InvalidCastException.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Synchonizing {

// Wire and tool files depend on these values: never renumber.
enum class SyncMode : std::int32_t {
  Initialize = 0,
  RequestElementType = 1,
  Get = 2,
  Set = 3,
  GetAll = 4,
  SetAll = 5,
  Insert = 6,
  RemoveAt = 7,
  CreateNew = 8,
};

enum class SyncIntent : std::int32_t {
  None = 0,
  Serialize = 1,
  View = 2,
  DataExport = 3,
  Clone = 4,
  Visit = 5,
};

enum class SyncFlag : std::int32_t {
  None = 0,
  ReadOnly = 1,
  NotNull = 2,
  ByRef = 4,
  AffectsOthers = 8,
  AffectsParent = 16,
  AttributeMode = 32,
  Element = 64,
  PathHidden = 128,
  NoSerialize = 256,
};

constexpr SyncFlag operator|(SyncFlag a, SyncFlag b) {
  return static_cast<SyncFlag>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr SyncFlag operator&(SyncFlag a, SyncFlag b) {
  return static_cast<SyncFlag>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

namespace Internal {

template <class T>
struct IsSharedPtr : std::false_type {
  using Element = void;
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
// A shared pointer to a reference object, which a boxed value holds as such.
template <class T>
constexpr bool IsObjectPtr = IsSharedPtr<T>::value && std::is_base_of_v<RootObject, typename IsSharedPtr<T>::Element>;

// The descriptor handed to the visitor beside a value: the declared type of
// the property or element (null for a plain object).
template <class T>
const Type* DeclaredType() {
  if constexpr (std::is_same_v<T, Boxed>) return nullptr;
  else if constexpr (std::is_same_v<T, NullableString>) return &TypeOf<std::string>();
  else if constexpr (IsSharedPtr<T>::value) return &TypeOf<typename IsSharedPtr<T>::Element>();
  else return &TypeOf<T>();
}

template <class T>
Boxed Box(const T& v) {
  if constexpr (std::is_same_v<T, Boxed>) return v;
  else if constexpr (std::is_same_v<T, NullableString> || std::is_same_v<T, std::string>) return Boxed(v);
  else if constexpr (Vessa::Internal::IsPrimitive<T> || std::is_enum_v<T>) return Boxed(v);
  else if constexpr (IsObjectPtr<T>) {
    Boxed boxed = v;
    return boxed;
  }
  else return Boxed::FromValue(v);
}

template <class T>
T Unbox(const Boxed& b) {
  if constexpr (std::is_same_v<T, Boxed>) return b;
  else if constexpr (std::is_same_v<T, NullableString>) return b.Get<NullableString>();
  else if constexpr (std::is_same_v<T, std::string>) return b.IsNull() ? std::string() : b.Get<std::string>();
  else if constexpr (Vessa::Internal::IsPrimitive<T> || std::is_enum_v<T>) return b.Get<T>();
  else if constexpr (IsObjectPtr<T>) {
    return b.GetRef<typename IsSharedPtr<T>::Element>();
  } else {
    if (b.IsNull()) return T{};
    auto p = b.TryGetRef<T>();
    if (!p) throw InvalidCastException();
    return *p;
  }
}

template <class T>
bool IsNullElement(const T& v) {
  if constexpr (std::is_same_v<T, Boxed>) return v.IsNull();
  else return Collections::IsNull(v);
}

}  // namespace Internal

class ISyncContext {
public:
  virtual ~ISyncContext() = default;
  // The service-provider side: the service of `type`, or null.
  virtual Boxed GetService(const Type& type) const = 0;
  virtual Boxed Parent() const = 0;
};

class IPropertySync {
public:
  virtual ~IPropertySync() = default;
  virtual SyncMode Mode() const = 0;
  virtual SyncIntent Intent() const = 0;
  // The property meant by Get and Set.
  virtual NullableString Name() const = 0;
  virtual Collections::Enumerable<NullableString> Names() const = 0;
  virtual Boxed Value() const = 0;
  // Offers `obj` (declared as `type`, null for a plain object) under `name`;
  // returns the value the object stores.
  virtual Boxed SyncValue(const NullableString& name, const Type* type, const Boxed& obj, SyncFlag flag,
                          const Boxed& defaultValue) = 0;

  template <class T>
  T Sync(const NullableString& name, const T& obj, SyncFlag flag, const T& defaultValue) {
    return Internal::Unbox<T>(
        SyncValue(name, Internal::DeclaredType<T>(), Internal::Box(obj), flag, Internal::Box(defaultValue)));
  }
};

class IIndexSync {
public:
  virtual ~IIndexSync() = default;
  virtual SyncMode Mode() const = 0;
  virtual SyncIntent Intent() const = 0;
  // The number of elements that SetAll brings.
  virtual std::int32_t Count() const = 0;
  // The element meant by Get, Set, Insert and RemoveAt.
  virtual std::int32_t Index() const = 0;
  virtual Boxed Value() const = 0;
  virtual Boxed SyncValue(std::int32_t index, const Type* type, const Boxed& obj, SyncFlag flag) = 0;
  virtual NullableString SyncAttribute(const NullableString& name, const NullableString& value) = 0;

  template <class T>
  T Sync(std::int32_t index, const T& obj, SyncFlag flag) {
    return Internal::Unbox<T>(SyncValue(index, Internal::DeclaredType<T>(), Internal::Box(obj), flag));
  }
  // Offers a value whose answer the caller does not use (a reading step).
  template <class T>
  void Offer(std::int32_t index, const T& obj, SyncFlag flag) {
    SyncValue(index, Internal::DeclaredType<T>(), Internal::Box(obj), flag);
  }
};

class ISyncObject {
public:
  virtual ~ISyncObject() = default;
  virtual void Sync(IPropertySync& sync, ISyncContext& context) = 0;
};

class ISyncList {
public:
  virtual ~ISyncList() = default;
  virtual std::int32_t Count() const = 0;
  virtual void Sync(IIndexSync& sync, ISyncContext& context) = 0;
};

class ISyncNode : public ISyncObject {
public:
  virtual std::shared_ptr<ISyncList> GetList() = 0;
};

// A collection that is not a plain list performs each elementary step itself.
class IIndexSyncOperation {
public:
  virtual ~IIndexSyncOperation() = default;
  virtual const Type* GetElementType(IIndexSync& sync) = 0;
  virtual std::int32_t Count() const = 0;
  virtual Boxed GetItem(IIndexSync& sync, std::int32_t index) = 0;
  virtual void SetItem(IIndexSync& sync, std::int32_t index, const Boxed& value) = 0;
  virtual void Insert(IIndexSync& sync, std::int32_t index, const Boxed& value) = 0;
  virtual void RemoveAt(IIndexSync& sync, std::int32_t index) = 0;
  virtual void Clear(IIndexSync& sync) = 0;
  virtual Boxed CreateNew(IIndexSync& sync) = 0;
};

// The context to pass when there is none: no parent, no services.
class EmptySyncContext final : public ISyncContext {
public:
  static const std::shared_ptr<EmptySyncContext>& Empty();
  Boxed GetService(const Type&) const override { return {}; }
  Boxed Parent() const override { return {}; }
};

struct SyncExtensions {
  template <class T>
  using Check = std::function<bool(const T&)>;
  template <class T>
  using Factory = std::function<T()>;
  template <class T>
  using Notify = std::function<void(const T&)>;

  // Attributes travel as texts: "True"/"False", decimal integers, value names.
  static bool SyncBooleanAttribute(IPropertySync& sync, const NullableString& name, bool value);
  static std::int32_t SyncInt32Attribute(IPropertySync& sync, const NullableString& name, std::int32_t value);
  template <class E>
    requires std::is_enum_v<E>
  static E SyncEnumAttribute(IPropertySync& sync, const NullableString& name, E value);

  static void SyncIList(IIndexSync* sync, std::vector<Boxed>* list, const Type* elementType,
                        const Check<Boxed>& check = {}, const Factory<Boxed>& createNew = {},
                        const Notify<Boxed>& added = {}, const Notify<Boxed>& removed = {});
  template <class T>
  static void SyncGenericIList(IIndexSync* sync, std::vector<T>* list, const Type* elementType = nullptr,
                               const Check<T>& check = {}, const Factory<T>& createNew = {},
                               const Notify<T>& added = {}, const Notify<T>& removed = {});
  template <class T>
  static void SyncGenericIListReadOnly(IIndexSync* sync, const std::vector<T>* list);
  static void SyncListOperation(IIndexSync* sync, IIndexSyncOperation* list);

  static bool IsSingleSetterOf(const IPropertySync& sync, const NullableString& propertyName);
  static bool IsSingleGetterOf(const IPropertySync& sync, const NullableString& propertyName);
  static bool IsSetterOf(const IPropertySync& sync, const NullableString& propertyName);
  static bool IsGetterOf(const IPropertySync& sync, const NullableString& propertyName);
  static bool IsSetter(const IPropertySync& sync) { return IsSetterMode(sync.Mode()); }
  static bool IsGetter(const IPropertySync& sync) { return IsGetterMode(sync.Mode()); }
  static bool IsSetter(const IIndexSync& sync) { return IsSetterMode(sync.Mode()); }
  static bool IsGetter(const IIndexSync& sync) { return IsGetterMode(sync.Mode()); }
  static bool IsSetterOf(const IIndexSync& sync, std::int32_t index);
  static bool IsGetterOf(const IIndexSync& sync, std::int32_t index);
  static bool IsSetterMode(SyncMode mode);
  static bool IsGetterMode(SyncMode mode);

  // The context's service of type T; one of another type counts as none.
  template <class T>
  static std::shared_ptr<T> GetService(const ISyncContext& context) {
    return context.GetService(TypeOf<T>()).template TryGetRef<T>();
  }

  // A new instance of `type` by its parameterless constructor; the primitive
  // kinds give their default value. NotSupportedException when there is none.
  static Boxed CreateInstance(const Type& type);
  // The decimal text of an integer without sign or white-space surprises:
  // optional white space around, an optional sign, digits; null otherwise.
  static std::optional<std::int64_t> ParseInteger(const NullableString& text);
  static std::optional<bool> ParseBoolean(const NullableString& text);
  // Offers an attribute text; an answer that is not a text counts as null.
  static NullableString AttributeText(IPropertySync& sync, const NullableString& name, const std::string& text);

private:
  [[noreturn]] static void ThrowIndex();
  template <class T>
  static bool InRange(const std::vector<T>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
  }
  template <class T>
  static T NewElement(const Type* elementType, const Factory<T>& createNew);
};

// ---- templates ---------------------------------------------------------

template <class E>
  requires std::is_enum_v<E>
E SyncExtensions::SyncEnumAttribute(IPropertySync& sync, const NullableString& name, E value) {
  const Type& type = TypeOf<E>();
  const auto raw = static_cast<std::int64_t>(value);
  const EnumValueName* named = type.IsEnum() ? type.FindEnumValue(raw) : nullptr;
  const std::string text = named ? std::string(named->Name) : std::to_string(raw);
  const NullableString back = AttributeText(sync, name, text);
  if (!back) return value;
  if (type.IsEnum()) {
    if (const EnumValueName* byName = type.FindEnumName(*back)) return static_cast<E>(byName->Value);
  }
  if (const auto number = ParseInteger(back)) return static_cast<E>(*number);
  return value;
}

template <class T>
T SyncExtensions::NewElement(const Type* elementType, const Factory<T>& createNew) {
  if (createNew) return createNew();
  if (elementType) return Internal::Unbox<T>(CreateInstance(*elementType));
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, NullableString>) {
    return std::string();
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, DateTime>) {
    return T{};
  } else if constexpr (Internal::IsSharedPtr<T>::value) {
    using U = typename Internal::IsSharedPtr<T>::Element;
    if constexpr (std::is_base_of_v<RootObject, U>) {
      return Internal::Unbox<T>(CreateInstance(TypeOf<U>()));
    } else if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>) {
      return std::make_shared<U>();
    } else {
      throw NotSupportedException("No parameterless constructor defined for this object.");
    }
  } else {
    return T{};
  }
}

template <class T>
void SyncExtensions::SyncGenericIList(IIndexSync* sync, std::vector<T>* list, const Type* elementType,
                                      const Check<T>& check, const Factory<T>& createNew, const Notify<T>& added,
                                      const Notify<T>& removed) {
  if (!sync) throw ArgumentNullException("sync");
  if (!list) throw ArgumentNullException("list");
  const std::int32_t index = sync->Index();
  const bool inside = index >= 0 && static_cast<std::size_t>(index) < list->size();
  switch (sync->Mode()) {
    case SyncMode::RequestElementType:
      sync->Offer<const Type*>(0, elementType ? elementType : Internal::DeclaredType<T>(), SyncFlag::None);
      break;
    case SyncMode::Get:
      if (inside) sync->Offer<T>(index, (*list)[static_cast<std::size_t>(index)], SyncFlag::None);
      break;
    case SyncMode::Set: {
      T v = sync->Sync<T>(index, inside ? (*list)[static_cast<std::size_t>(index)] : T{}, SyncFlag::None);
      if (check && !check(v)) return;
      // The callbacks may have changed the list: look again before each step.
      if (removed && InRange(*list, index) && !Internal::IsNullElement((*list)[static_cast<std::size_t>(index)])) {
        removed((*list)[static_cast<std::size_t>(index)]);
      }
      if (index < 0) ThrowIndex();
      if (list->size() < static_cast<std::size_t>(index) + 1) list->resize(static_cast<std::size_t>(index) + 1);
      (*list)[static_cast<std::size_t>(index)] = v;
      if (added) added(v);
      break;
    }
    case SyncMode::GetAll:
      for (std::size_t i = 0; i < list->size(); ++i) sync->Offer<T>(static_cast<std::int32_t>(i), (*list)[i], SyncFlag::None);
      break;
    case SyncMode::SetAll: {
      if (removed) {
        for (const T& e : *list) removed(e);
      }
      list->clear();
      const std::int32_t count = sync->Count();
      for (std::int32_t i = 0; i < count; ++i) {
        T v = sync->Sync<T>(i, T{}, SyncFlag::None);
        if (check && !check(v)) continue;
        list->push_back(v);
        if (added) added(v);
      }
      break;
    }
    case SyncMode::Insert: {
      T v = sync->Sync<T>(index, T{}, SyncFlag::None);
      if (check && !check(v)) return;
      if (index < 0 || static_cast<std::size_t>(index) > list->size()) ThrowIndex();
      list->insert(list->begin() + index, v);
      if (added) added(v);
      break;
    }
    case SyncMode::RemoveAt: {
      if (!inside) ThrowIndex();
      T e = (*list)[static_cast<std::size_t>(index)];
      if (removed && !Internal::IsNullElement(e)) removed(e);
      if (!InRange(*list, index)) ThrowIndex();
      list->erase(list->begin() + index);
      break;
    }
    case SyncMode::CreateNew:
      sync->Offer<T>(0, NewElement<T>(elementType, createNew), SyncFlag::None);
      break;
    default:
      break;
  }
}

template <class T>
void SyncExtensions::SyncGenericIListReadOnly(IIndexSync* sync, const std::vector<T>* list) {
  if (!sync) throw ArgumentNullException("sync");
  if (!list) throw ArgumentNullException("list");
  const std::int32_t index = sync->Index();
  switch (sync->Mode()) {
    case SyncMode::Get:
      if (index >= 0 && static_cast<std::size_t>(index) < list->size()) {
        sync->Offer<T>(index, (*list)[static_cast<std::size_t>(index)], SyncFlag::None);
      }
      break;
    case SyncMode::GetAll:
      for (std::size_t i = 0; i < list->size(); ++i) sync->Offer<T>(static_cast<std::int32_t>(i), (*list)[i], SyncFlag::None);
      break;
    default:
      break;
  }
}

}  // namespace Vessa::Synchonizing

VESSA_DECLARE_ENUM(Vessa::Synchonizing::SyncMode)
VESSA_DECLARE_ENUM(Vessa::Synchonizing::SyncIntent)
VESSA_DECLARE_ENUM(Vessa::Synchonizing::SyncFlag)
