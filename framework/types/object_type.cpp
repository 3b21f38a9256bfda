/*
 * Keeps one process-wide registry of type descriptions and runs work on boxed values through it:
 * tagged reading and writing, enum text, cloning, equality and property access, besides assets and
 * functions found by key. State() builds the registry with the primitive family and then lets the
 * formatter add its own. Registration enters one description in several tables; a lookup does not
 * make missing ones, so a type must be registered before it is read or written. Cloning, equality
 * and property access try the type's description first, then an interface of the object, then an
 * optional resolver.
 */
#include "framework/types/object_type.h"

#include "framework/types/internal/text_forms.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "framework/foundation/controller.h"
#include "framework/foundation/key_code.h"
#include "framework/foundation/logs.h"
#include "framework/types/data_exception.h"
#include "framework/types/vessa_formatter.h"

namespace Vessa {

VESSA_DEFINE_TYPE(ObjectList, "Vessa.ObjectList", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(AssetImplementInfo, "Vessa.AssetImplementInfo", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(AssetDefinitionTypeAttribute, "Vessa.AssetDefinitionTypeAttribute", nullptr)

namespace {

// Hashes std::string keys and std::string_view lookups alike, so find can take a view without
// building a string. This needs both is_transparent here and std::equal_to<> in the map.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;


// The registry's state. Created at first use, with the primitive family
// already entered; never destroyed, so registrations outlive every static
// that refers to them.
struct Registry {
  // A family registered again under its key takes over the old slot. The indexes in families rely
  // on that, so entries must not be erased or reordered.
  std::vector<std::shared_ptr<TypeFamily>> familyOrder;  // first registration order
  TextMap<std::size_t> families;                          // key -> index in familyOrder
  // This table and the next two hold plain pointers; keep owns the descriptions behind them.
  std::unordered_map<const Type*, TypeInfo*> typeInfos;
  // Holds keys and aliases together, so one description may be found here under two names.
  TextMap<TypeInfo*> typeInfosById;
  // Keyed by the type's own full name, whatever name it was registered under.
  TextMap<TypeInfo*> typeInfosByTypeName;
  TextMap<std::shared_ptr<FunctionInfo>> functions;
  // Entries under one key stand in registration order, which decides the winner when several fit a
  // lookup.
  TextMap<std::vector<std::shared_ptr<AssetImplementInfo>>> assetImplements;
  // The masked asset key of a type, either registered explicitly or worked out and cached by
  // ResolveAssetDefinition.
  std::unordered_map<const Type*, std::string> serviceTypeNames;
  // Not owned: whoever sets it must keep it alive for as long as it is set.
  IObjectResolver* objectResolver = nullptr;
  // Every registration ever entered: tables hand out plain pointers, and an
  // entry that a later registration replaced may still be held elsewhere.
  std::vector<std::shared_ptr<TypeInfo>> keep;
  // Goes up by one for each type description entered, replacements included; assets and functions
  // do not count.
  std::atomic<std::uint64_t> registrations{1};

  Registry();
};

Registry& State() {
  // A static local is initialized once even if several threads arrive together. The constructor
  // must not call back into State(), which would re-enter this initialization; it therefore works
  // on its own object.
  static Registry* registry = new Registry();
  // The framework family is the last step of the registry's set-up. It
  // registers through the registry, so it runs after the tables exist; the
  // flag is set first, so those registrations do not come back here.
  static std::atomic<bool> framework{false};
  // The load keeps the usual path to a plain read, and the exchange picks the one caller that runs
  // the set-up.
  if (!framework.load(std::memory_order_acquire) && !framework.exchange(true)) VessaFormatter::Initialize();
  return *registry;
}

// A miss gives a value-initialized result, which is null for the pointer tables, and leaves the
// map unchanged, as operator[] would not.
template <class M>
auto Find(const M& map, std::string_view key) -> typename M::mapped_type {
  auto it = map.find(key);
  return it == map.end() ? typename M::mapped_type{} : it->second;
}

// Enters one description in the type tables; its key must not be null. A later registration
// overwrites the pointers under the same type and names, and the older description lives on in
// keep. Names are overwritten one by one: if a type is registered under key A and then under key
// B, A still leads to the older description.
void RegisterTypeIn(Registry& r, const std::shared_ptr<TypeInfo>& info) {
  r.keep.push_back(info);
  TypeInfo* p = info.get();
  r.typeInfos[&p->Type()] = p;
  r.typeInfosById[*p->Key()] = p;
  r.typeInfosByTypeName[std::string(p->Type().FullName())] = p;
  // Aliases share the table of keys, so an alias can take over a name that another type registered
  // earlier.
  if (!IsNullOrEmpty(p->AliasName())) r.typeInfosById[*p->AliasName()] = p;
  r.registrations.fetch_add(1, std::memory_order_relaxed);
}

// Adds an implementation under the key, or replaces the one that has the same type there. An
// instance, if given, must be assignable to implementType; without one, the entry can create its
// instance when asked.
void RegisterAssetImplementIn(Registry& r, const NullableString& key, const Type* implementType,
                              const Boxed& instance) {
  if (implementType == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "implementType");
  if (IsNullOrEmpty(key)) throw ArgumentException("key is emtpy.", "key");
  if (!instance.IsNull()) {
    const Type* t = instance.GetType();
    if (t == nullptr || !implementType->IsAssignableFrom(*t))
      throw ArgumentException("Instance type mismatch.", "instance");
  }
  // operator[] creates a missing list, so the checks come first: a refused call leaves no empty
  // list behind.
  auto& entries = r.assetImplements[*key];
  auto info = std::make_shared<AssetImplementInfo>(key, implementType, instance);
  for (auto& e : entries) {
    if (&e->ServiceType() == implementType) {
      e = std::move(info);  // replaced in place: the entry keeps its position
      return;
    }
  }
  entries.push_back(std::move(info));
}

Boxed BoxInfo(const std::shared_ptr<TypeInfo>& info) { return Boxed(info); }

// Enters a family and then its members one by one. Replacing a family does not remove the types
// that only the old one had. A throw part of the way leaves what was entered before it in place.
void RegisterFamilyIn(Registry& r, const std::shared_ptr<TypeFamily>& family) {
  if (!family) throw ArgumentException(std::string(ErrorMessages::Argument), "family");
  auto it = r.families.find(family->Key());
  if (it == r.families.end()) {
    // The index is taken before the push, so it is the position the family is about to get.
    r.families.emplace(family->Key(), r.familyOrder.size());
    r.familyOrder.push_back(family);
  } else {
    r.familyOrder[it->second] = family;
  }
  for (const auto& info : family->TypeInfos()) {
    if (!info) continue;
    RegisterTypeIn(r, info);
    // A description is also an asset under its own key, filed by its kind, so classes and enums
    // can be resolved by key like other assets.
    if (info->AsClass()) RegisterAssetImplementIn(r, info->Key(), &ClassTypeInfo::StaticType(), BoxInfo(info));
    else if (info->AsEnum()) RegisterAssetImplementIn(r, info->Key(), &EnumTypeInfo::StaticType(), BoxInfo(info));
  }
  for (const auto& fn : family->FunctionInfos()) {
    if (!fn) continue;
    // Stricter than RegisterFunction, which overwrites. Registering a family with functions a
    // second time therefore throws here, after its types have been entered again.
    if (r.functions.contains(fn->Name)) throw DuplicateKeyException();
    r.functions.emplace(fn->Name, fn);
  }
  RegisterAssetImplementIn(r, family->Key(), &TypeFamily::StaticType(),
                           Boxed(family));
}

Registry::Registry() {
  // The family has to be filled before it is registered, because RegisterFamilyIn enters just what
  // the family holds at that moment.
  auto system = std::make_shared<TypeFamily>(std::string("*System"), std::nullopt);
  system->RegisterPrimaryInfos();
  // The controller class, a bare registration under the Controller asset key.
  system->RegisterClassType(&Controlling::Controller::StaticType(),
                            AssetDefinitionCodes::MaskAssetTypeName(std::string(AssetDefinitionCodes::Controller)),
                            std::nullopt);
  RegisterFamilyIn(*this, system);
}

// Being noreturn, it lets callers use the pointer they have just tested without a further branch.
[[noreturn]] void ThrowTypeFormatterNotFound(const Type& type) {
  throw InvalidOperationException("Type formatter not found : " + std::string(type.FullName()) + ".");
}

// Recognizes the suffix that WriteObjects puts after an element's name to mark a list. The text
// "[]" alone passes too and leaves an empty name once it is cut.
bool EndsWithArray(std::string_view s) { return s.size() >= 2 && s.substr(s.size() - 2) == "[]"; }

// Accepts a boxed enum and nothing else; a number or a name has to go through ParseEnum first.
std::int64_t EnumValueOf(const Boxed& obj) {
  if (const auto* e = obj.TryGetEnum()) return e->Value;
  throw InvalidCastException();
}

}  // namespace

// ---- registration ----

void ObjectType::RegisterFamily(const std::shared_ptr<TypeFamily>& family) { RegisterFamilyIn(State(), family); }

// The full name serves as both key and alias. The null check has to come first, since the name is
// read from the type.
std::shared_ptr<ClassTypeInfo> ObjectType::RegisterClassType(const Type* type) {
  if (type == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "type");
  const std::string name(type->FullName());
  return RegisterClassType(type, name, name);
}

std::shared_ptr<ClassTypeInfo> ObjectType::RegisterClassType(const Type* type, const NullableString& typeName,
                                                             const NullableString& aliasName) {
  // Built before the tables are touched, so if the constructor throws, no half-made registration
  // remains.
  auto info = std::make_shared<ClassTypeInfo>(type, typeName, aliasName);
  auto& r = State();
  RegisterTypeIn(r, info);
  RegisterAssetImplementIn(r, info->Key(), &ClassTypeInfo::StaticType(), BoxInfo(info));
  return info;
}

std::shared_ptr<ClassTypeInfo> ObjectType::RegisterClassType(const Type* type, const NullableString& typeName,
                                                             const NullableString& aliasName,
                                                             PacketFormats packetFormat, ReadDelegate reader,
                                                             WriteDelegate writer, CloneDelegate cloner,
                                                             EqualsDelegate equalsMatcher, ExchangeDelegate syncer,
                                                             GetPropertyDelegate propGetter,
                                                             SetPropertyDelegate propSetter) {
  NullableString alias = aliasName;
  // Without an alias the type is entered under its full name in the key table too, so the lookups
  // that start there find it at once. A null type is left to the constructor below instead of
  // being dereferenced here.
  if (IsNullOrEmpty(alias) && type != nullptr) alias = std::string(type->FullName());
  auto info = std::make_shared<ClassTypeInfo>(type, typeName, alias, packetFormat, std::move(reader),
                                              std::move(writer), std::move(cloner), std::move(equalsMatcher),
                                              std::move(syncer), std::move(propGetter), std::move(propSetter));
  auto& r = State();
  RegisterTypeIn(r, info);
  RegisterAssetImplementIn(r, info->Key(), &ClassTypeInfo::StaticType(), BoxInfo(info));
  return info;
}

// Both the type and its name are checked here, before the description is built; the class forms
// that take a name leave this to the constructor.
std::shared_ptr<EnumTypeInfo> ObjectType::RegisterEnumType(const Type* type, const NullableString& typeName,
                                                           const NullableString& aliasName) {
  if (type == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "type");
  if (IsNullOrEmpty(typeName)) throw ArgumentException(std::string(ErrorMessages::Argument), "typeName");
  auto info = std::make_shared<EnumTypeInfo>(type, typeName, aliasName);
  auto& r = State();
  RegisterTypeIn(r, info);
  RegisterAssetImplementIn(r, info->Key(), &EnumTypeInfo::StaticType(), BoxInfo(info));
  return info;
}

// ---- lookups ----

std::vector<std::shared_ptr<TypeFamily>> ObjectType::Families() { return State().familyOrder; }

// Unlike a type description, a replaced family is not kept by the registry. The pointer may dangle
// after the next registration under this key unless the caller holds the family, for example
// through Families().
TypeFamily* ObjectType::GetFamily(std::string_view familyName) {
  auto& r = State();
  auto it = r.families.find(familyName);
  return it == r.families.end() ? nullptr : r.familyOrder[it->second].get();
}

// Goes by the identity of the type alone: an unregistered derived class gives null even when its
// base is registered.
TypeInfo* ObjectType::GetTypeInfo(const Type* type) {
  if (type == nullptr) return nullptr;
  auto& m = State().typeInfos;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

// Full names win over keys and aliases here, while the class and enum lookups by name search the
// other way round. The order matters when one type's key is another type's full name.
TypeInfo* ObjectType::GetTypeInfo(std::string_view typeName) {
  auto& r = State();
  if (TypeInfo* t = Find(r.typeInfosByTypeName, typeName)) return t;
  return Find(r.typeInfosById, typeName);
}

ClassTypeInfo* ObjectType::GetClassTypeInfo(const Type* type) {
  TypeInfo* t = GetTypeInfo(type);
  return t ? t->AsClass() : nullptr;
}

// The number only grows, so a caller that keeps looked-up descriptions can store it and look again
// once it has changed.
std::uint64_t ObjectType::Registrations() { return State().registrations.load(std::memory_order_relaxed); }

// A description of the wrong kind does not end the search: if the name is an enum's key, the table
// of full names is still tried for a class.
ClassTypeInfo* ObjectType::GetClassTypeInfo(std::string_view typeName) {
  auto& r = State();
  if (TypeInfo* t = Find(r.typeInfosById, typeName); t && t->AsClass()) return t->AsClass();
  if (TypeInfo* t = Find(r.typeInfosByTypeName, typeName); t && t->AsClass()) return t->AsClass();
  return nullptr;
}

EnumTypeInfo* ObjectType::GetEnumTypeInfo(const Type* type) {
  TypeInfo* t = GetTypeInfo(type);
  return t ? t->AsEnum() : nullptr;
}

EnumTypeInfo* ObjectType::GetEnumTypeInfo(std::string_view typeName) {
  auto& r = State();
  if (TypeInfo* t = Find(r.typeInfosById, typeName); t && t->AsEnum()) return t->AsEnum();
  if (TypeInfo* t = Find(r.typeInfosByTypeName, typeName); t && t->AsEnum()) return t->AsEnum();
  return nullptr;
}

// Gives an enum its first value, a primitive its zero, and constructs other types. An unknown name
// gives null, but a known type that cannot be created throws, so the two can be told apart.
Boxed ObjectType::CreateObject(std::string_view typeName) {
  TypeInfo* info = GetTypeInfo(typeName);
  if (info == nullptr) return Boxed();
  const Type& type = info->Type();
  // An enum without values gives the number 0 in its own type, not null, which would look like an
  // unknown name.
  if (type.IsEnum()) return FirstEnumValue(type).IsNull() ? Boxed(EnumBox{&type, 0}) : FirstEnumValue(type);
  // A kind without a zero value gives null here and goes on to the constructor below.
  if (Boxed zero = Boxed::ZeroOf(type.Kind()); !zero.IsNull()) return zero;
  // Text, abstract classes and interfaces have no parameterless constructor.
  if (!type.CanCreate()) throw NotSupportedException();
  return Boxed::FromObject(type.CreateInstance());
}

// ---- field helpers ----

DateTime ObjectType::ReadDateTime(IDataReader* r) {
  // Unlike the object and enum readers here, a missing reader is an error, since no empty result
  // is defined for a date.
  if (r == nullptr) throw NullReferenceException();
  return r->ReadDateTime();
}

namespace {
// The value that stands in when an enum text is absent or unreadable. The description answers if
// there is one, otherwise the type's own values are searched; null means that the enum has no
// values.
Boxed FirstEnumValueOf(const Type& enumType, const EnumTypeInfo* info) {
  if (info) {
    if (!info->HasValues()) return Boxed();
    return Boxed(EnumBox{&enumType, info->FirstValue()});
  }
  const auto values = enumType.EnumValues();
  if (values.empty()) return Boxed();
  std::int64_t first = values.front().Value;
  // Compared as unsigned, so negative values count as the largest: of -1, 2 and 5 the result is 2.
  for (const auto& v : values)
    if (static_cast<std::uint64_t>(v.Value) < static_cast<std::uint64_t>(first)) first = v.Value;
  return Boxed(EnumBox{&enumType, first});
}
}  // namespace

Boxed ObjectType::FirstEnumValue(const Type& enumType) {
  return FirstEnumValueOf(enumType, GetEnumTypeInfo(&enumType));
}

namespace {
// Answers a pointer so that an unknown name, null, differs from a name whose value is 0.
const std::int64_t* FindEnumName(const Type& type, const EnumTypeInfo* info, std::string_view name) {
  if (info) return info->FindName(name);
  const EnumValueName* v = type.FindEnumName(name);
  return v ? &v->Value : nullptr;
}
}  // namespace

Boxed ObjectType::ParseEnumString(const Type& enumType, const NullableString& text) {
  return ParseEnumString(enumType, GetEnumTypeInfo(&enumType), text);
}

// Parses names and decimal numbers separated by commas and joins them with OR. With Read = 1 and
// Write = 2, "Read, Write" gives 3 and "Read, 4" gives 5. Bad text does not throw: one bad part
// discards the others as well, so "Read," with its empty last part gives the enum's first value,
// not 1.
Boxed ObjectType::ParseEnumString(const Type& enumType, const EnumTypeInfo* info, const NullableString& text) {
  if (!IsNullOrEmpty(text)) {
    std::string_view rest = *text;
    std::int64_t value = 0;
    bool ok = true;
    while (ok) {
      const auto comma = rest.find(',');
      // Without a comma the count is npos, which takes the whole rest, so the last part needs no
      // case of its own.
      const std::string_view part = Internal::Trim(rest.substr(0, comma));
      if (part.empty()) {
        ok = false;
        break;
      }
      if (const std::int64_t* v = FindEnumName(enumType, info, part)) {
        value |= *v;
      } else if (part.front() == '-' || part.front() == '+' || (part.front() >= '0' && part.front() <= '9')) {
        // from_chars takes a leading minus but no plus, so "+5" is cut to "5" first.
        std::string_view digits = part.front() == '+' ? part.substr(1) : part;
        std::int32_t n = 0;  // enumerations are 32-bit
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The end check refuses trailing characters, as in "12x", and ec refuses numbers beyond 32
        // bits, such as 3000000000. An accepted negative number widens with its sign, so -1 sets
        // all 64 bits of value.
        if (ec != std::errc() || end != digits.data() + digits.size()) ok = false;
        else value |= n;
      } else {
        ok = false;
      }
      // Has to come before the cut below: npos + 1 wraps to 0, which would leave rest as it is and
      // repeat the last part forever.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (ok) return Boxed(EnumBox{&enumType, value});
  }
  return FirstEnumValueOf(enumType, info);
}

// A value of exactly this enum passes unchanged, even if its number has no name. Other values go
// through their text, so what cannot be parsed ends as the enum's first value.
Boxed ObjectType::ParseEnum(const Type& enumType, const Boxed& obj) {
  if (const auto* e = obj.TryGetEnum(); e && e->EnumType == &enumType) return obj;
  if (obj.IsNull()) return ParseEnumString(enumType, std::nullopt);
  if (const auto* s = obj.TryGet<std::string>()) return ParseEnumString(enumType, *s);
  return ParseEnumString(enumType, obj.ToDebugString());
}

// A missing reader counts as absent text and gives the enum's first value.
Boxed ObjectType::ReadEnum(IDataReader* reader, const Type& enumType) {
  return ParseEnumString(enumType, reader ? reader->ReadString() : std::nullopt);
}

std::string ObjectType::EnumToString(const Type& enumType, std::int64_t value) {
  return EnumToString(enumType, GetEnumTypeInfo(&enumType), value);
}

// Tries an exact name, then a list of flag names, then the plain number. For a flags enum with
// Read = 1 and Write = 2, 3 gives "Read, Write", or "All" if a value All = 3 exists. 9 gives "9",
// because no name covers bit 8.
std::string ObjectType::EnumToString(const Type& enumType, const EnumTypeInfo* info, std::int64_t value) {
  auto nameOf = [&](std::int64_t v) -> const std::string_view* {
    if (info) return info->FindValue(v);
    const EnumValueName* n = enumType.FindEnumValue(v);
    return n ? &n->Name : nullptr;
  };
  if (const std::string_view* name = nameOf(value)) return std::string(*name);
  // Zero has no bits to look for, so a zero without a name goes straight to "0".
  if (enumType.EnumIsFlags() && value != 0) {
    // The platform's rule: the largest named values first, each taken when
    // all of its bits are set; the names listed in ascending order.
    std::vector<EnumValueName> values(enumType.EnumValues().begin(), enumType.EnumValues().end());
    // The stable sort keeps the type's order among names with equal values: the first one takes
    // the bits, and the others no longer match.
    std::stable_sort(values.begin(), values.end(), [](const EnumValueName& a, const EnumValueName& b) {
      return static_cast<std::uint64_t>(a.Value) > static_cast<std::uint64_t>(b.Value);
    });
    std::uint64_t remaining = static_cast<std::uint64_t>(value);
    std::vector<std::string_view> names;
    for (const auto& v : values) {
      const auto bits = static_cast<std::uint64_t>(v.Value);
      // A value of 0 would pass the mask test whatever remains, so it is ruled out by itself.
      if (bits != 0 && (remaining & bits) == bits) {
        remaining &= ~bits;
        names.push_back(v.Name);
      }
    }
    // If bits are left over, the names found would say less than the value holds, so they are
    // dropped in favour of the number.
    if (remaining == 0 && !names.empty()) {
      std::string text;
      for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!text.empty()) text += ", ";
        text += *it;
      }
      return text;
    }
  }
  return std::to_string(value);
}

void ObjectType::WriteEnum(IDataWriter* writer, const EnumBox& value) {
  writer->WriteString(EnumToString(*value.EnumType, value.Value));
}

// Consumes the empty flag itself and runs the operation only for a present value, so the operation
// must not read the flag again.
Boxed ObjectType::Read(IDataReader* reader, const ReadDelegate& readOperation) {
  if (reader == nullptr || reader->ReadIsEmpty()) return Boxed();
  return readOperation(reader);
}

// Writes the flag ahead of the content, in the order the matching Read expects; the operation
// never sees a null object.
void ObjectType::Write(IDataWriter* writer, const WriteDelegate& writeOperation, const Boxed& obj) {
  if (obj.IsNull()) {
    writer->WriteEmpty(true);
    return;
  }
  writer->WriteEmpty(false);
  writeOperation(writer, obj);
}

// The flag is read before the description is looked up, so an empty value gives null even for an
// unregistered type. No type name is read: the caller has to pass the type that was written.
Boxed ObjectType::Read(const Type& type, IDataReader* reader) {
  if (reader == nullptr || reader->ReadIsEmpty()) return Boxed();
  ClassTypeInfo* info = GetClassTypeInfo(&type);
  if (info == nullptr)
    throw InvalidOperationException("Class type formatter not found : " + std::string(type.FullName()) + ".");
  // Stays in scope while the reader runs, so nested reads through here each hold a guard of their
  // own.
  ReadDepthGuard guard;
  return info->Reader(reader);
}

void ObjectType::Write(const Type& type, IDataWriter* writer, const Boxed& obj) {
  if (obj.IsNull()) {
    writer->WriteEmpty(true);
    return;
  }
  TypeInfo* info = GetTypeInfo(&type);
  if (info && info->AsClass()) {
    writer->WriteEmpty(false);
    WriteDepthGuard guard;
    info->AsClass()->Writer(writer, obj);
  } else if (info && info->AsEnum()) {
    // ParseEnum lets obj be a text or a number as well, which EnumValueOf alone would refuse.
    writer->WriteString(EnumToString(type, EnumValueOf(ParseEnum(type, obj))));
  } else {
    ThrowTypeFormatterNotFound(type);
  }
}

// Writes the bare value with neither flag nor type name, so whoever reads it must know the type
// beforehand. A value that holds none of the types listed throws.
void ObjectType::WritePrimative(IDataWriter* writer, const Boxed& value) {
  if (auto* v = value.TryGet<bool>()) return writer->WriteBoolean(*v);
  if (auto* v = value.TryGet<std::uint8_t>()) return writer->WriteByte(*v);
  if (auto* v = value.TryGet<std::int8_t>()) return writer->WriteSByte(*v);
  if (auto* v = value.TryGet<std::int16_t>()) return writer->WriteInt16(*v);
  if (auto* v = value.TryGet<std::uint16_t>()) return writer->WriteUInt16(*v);
  if (auto* v = value.TryGet<std::int32_t>()) return writer->WriteInt32(*v);
  if (auto* v = value.TryGet<std::uint32_t>()) return writer->WriteUInt32(*v);
  if (auto* v = value.TryGet<std::int64_t>()) return writer->WriteInt64(*v);
  if (auto* v = value.TryGet<std::uint64_t>()) return writer->WriteUInt64(*v);
  if (auto* v = value.TryGet<float>()) return writer->WriteSingle(*v);
  if (auto* v = value.TryGet<double>()) return writer->WriteDouble(*v);
  if (auto* v = value.TryGet<std::string>()) return writer->WriteString(*v);
  throw NotSupportedException();
}

// ---- type-tagged values ----
//
// One content form, shared by the writer and both readers, in every encoding:
//  - a single record: its fields on the node itself;
//  - a single primitive or enumeration value, or a class that writes one
//    value (ByteArray): on the child node "Value"
//    (in the binary encoding a child node is the same stream, so the bytes
//    are those of a bare value);
//  - a list: the "Array" list node; record elements carry their own present
//    flag, primitive and enumeration elements are bare values, as in the
//    list fields of generated records.

void ObjectType::WriteObject(IDataWriter* writer, const Boxed& obj, bool forceFullName) {
  // Writes the flag, the type name and the content in the order ReadObject takes them. A list is
  // handed on with its element type. An unregistered type throws before any output, so no
  // half-written value is left.
  if (obj.IsNull()) {
    writer->WriteEmpty(true);
    return;
  }
  if (auto list = obj.TryGetRef<ObjectList>()) {
    if (list->ElementType == nullptr) throw ArgumentNullException("ElementType");
    WriteObjects(writer, *list->ElementType, list->Items, false);
    return;
  }
  const Type* type = obj.GetType();
  TypeInfo* info = GetTypeInfo(type);
  if (info == nullptr) ThrowTypeFormatterNotFound(*type);
  // ReadObject looks this name up again, so the type must be registered under it on the reading
  // side too, unless a hint type is passed there.
  const std::string tag = forceFullName ? info->FullName() : info->RegisteredName();
  if (ClassTypeInfo* cls = info->AsClass()) {
    writer->WriteEmpty(false);
    writer->WriteTypeName(tag);
    // ReadTaggedContent picks the node by the same WritesValue test; the two must change together,
    // or the value is looked for on the wrong node.
    IDataWriter* content = cls->WritesValue() ? &writer->Node("Value") : writer;
    WriteDepthGuard guard;
    cls->Writer(content, obj);
  } else if (info->AsEnum()) {
    writer->WriteEmpty(false);
    writer->WriteTypeName(tag);
    writer->Node("Value").WriteString(EnumToString(*type, EnumValueOf(obj)));
  }
}

// One type name, the element's plus "[]", stands for the whole list. The items carry no names of
// their own, so each has to fit the given type.
void ObjectType::WriteObjects(IDataWriter* writer, const Type& type, std::span<const Boxed> objs,
                              bool forceFullName) {
  TypeInfo* info = GetTypeInfo(&type);
  if (info == nullptr) ThrowTypeFormatterNotFound(type);
  const std::string name = (forceFullName ? info->FullName() : info->RegisteredName()) + "[]";
  // The array node takes a 32-bit count. The check runs before any output, so a list that is too
  // long throws instead of being written with a wrong count.
  if (objs.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw OverflowException();
  const auto count = static_cast<std::int32_t>(objs.size());
  if (ClassTypeInfo* cls = info->AsClass()) {
    writer->WriteEmpty(false);
    writer->WriteTypeName(name);
    IDataArrayWriter& a = writer->Nodes("Array", count);
    for (const Boxed& item : objs) {
      // The choice on IsPrimitive is repeated in ReadTaggedContent. If only one side changed, a
      // reader would take an element's flag for its value or the reverse.
      if (cls->IsPrimitive()) cls->Writer(&a.Item(), item);
      else cls->Write(&a.Item(), item);
    }
    a.Finish();
  } else if (info->AsEnum()) {
    writer->WriteEmpty(false);
    writer->WriteTypeName(name);
    IDataArrayWriter& a = writer->Nodes("Array", count);
    // A null item is not kept as null: ParseEnum turns it into the enum's first value.
    for (const Boxed& item : objs) a.Item().WriteString(EnumToString(type, EnumValueOf(ParseEnum(type, item))));
    a.Finish();
  }
}

namespace {

// Expects the flag and the type name to be consumed already. Whatever is not a class is read as an
// enum, so callers must first make sure that the description is one of the two.
Boxed ReadTaggedContent(IDataReader* reader, TypeInfo& info, bool isArray) {
  const Type& type = info.Type();
  if (ClassTypeInfo* cls = info.AsClass()) {
    if (!isArray) {
      if (cls->WritesValue()) return cls->Reader(&reader->Node("Value"));
      return cls->Reader(reader);
    }
    // The list remembers its element type, which WriteObject needs to write it again, even when it
    // is empty.
    auto list = std::make_shared<ObjectList>(&type);
    for (IDataReader* e : reader->Nodes("Array"))
      list->Items.push_back(cls->IsPrimitive() ? cls->Reader(e) : cls->Read(e));
    return Boxed(list);
  }
  // An enum name that is no longer known does not fail the read; it gives the enum's first value.
  if (!isArray) return ObjectType::ParseEnumString(type, reader->Node("Value").ReadString());
  auto list = std::make_shared<ObjectList>(&type);
  for (IDataReader* e : reader->Nodes("Array")) list->Items.push_back(ObjectType::ParseEnumString(type, e->ReadString()));
  return Boxed(list);
}

}  // namespace

// The stored name decides the type, and the hint steps in when the name is empty or not
// registered. "Demo.Item[]" is cut to "Demo.Item" and read as a list, in which case the hint
// stands for the element type. With neither name nor hint the result is null, not an error.
Boxed ObjectType::ReadObject(IDataReader* reader, const Type* hintType) {
  if (reader == nullptr || reader->ReadIsEmpty()) return Boxed();
  NullableString tag = reader->ReadTypeName();
  if (IsNullOrEmpty(tag) && hintType == nullptr) return Boxed();
  std::string name = tag.value_or(std::string());
  bool isArray = false;
  if (EndsWithArray(name)) {
    name.resize(name.size() - 2);
    isArray = true;
  }
  // A stored name of "[]" alone is empty by now, so only the hint can supply the element type.
  TypeInfo* info = name.empty() ? nullptr : GetTypeInfo(name);
  if (info == nullptr && hintType != nullptr) info = GetTypeInfo(hintType);
  if (info == nullptr) throw InvalidOperationException("ReadObject failed, type name not found : " + name + ".");
  // Checked here because ReadTaggedContent would take any other description for an enum.
  if (!info->AsClass() && !info->AsEnum()) throw InvalidOperationException("ReadObject failed.");
  // Lookup errors above leave unchanged; failures in the content are wrapped with the type name
  // and keep their cause. A failure inside nested tagged values is wrapped once per level, so the
  // chain shows the way to it.
  try {
    ReadDepthGuard guard;
    return ReadTaggedContent(reader, *info, isArray);
  } catch (...) {
    throw DataException("ReadObject failed : " + name, std::current_exception());
  }
}

// Reads like ReadObject, but without a hint, and reports content failures by answering false. True
// with a null obj means that an empty value was read. Errors from reading the flag or the type
// name still come through, as they lie outside the try. After false the reader is not moved back,
// so it may stand in the middle of the value.
bool ObjectType::TryReadObject(IDataReader* reader, NullableString& typeName, Boxed& obj, bool& isArray) {
  // The outputs are reset before the first return, so no early exit leaves old values in them. An
  // unknown type still reports its name and whether it was a list.
  typeName.reset();
  obj = Boxed();
  isArray = false;
  if (reader == nullptr) return false;
  if (reader->ReadIsEmpty()) return true;
  typeName = reader->ReadTypeName();
  if (IsNullOrEmpty(typeName)) return false;
  if (EndsWithArray(*typeName)) {
    isArray = true;
    typeName->resize(typeName->size() - 2);
  }
  try {
    TypeInfo* info = GetTypeInfo(*typeName);
    if (info == nullptr || (!info->AsClass() && !info->AsEnum())) return false;
    ReadDepthGuard guard;
    obj = ReadTaggedContent(reader, *info, isArray);
    return true;
  } catch (...) {
    obj = Boxed();
    return false;
  }
}

// ---- clone, equality, exchange, properties ----

Boxed ObjectType::CloneObjectImpl(const Boxed& source, const Boxed& target, bool autoNew, bool& registered) {
  // Tells the caller whether a class description handled the value, which a null result alone
  // would not show.
  registered = false;
  if (source.IsNull()) return Boxed();
  if (ClassTypeInfo* cls = GetClassTypeInfo(source.GetType())) {
    registered = true;
    // Only this way of cloning receives target and autoNew; the two fallbacks below are given
    // nothing but the source.
    return cls->Clone(source, target, autoNew);
  }
  if (const auto* ref = source.TryGetObject()) {
    if (const auto* c = dynamic_cast<const ICloneable*>(ref->get())) return c->CloneSelf();
  }
  if (IObjectResolver* resolver = State().objectResolver) return resolver->Clone(source);
  // No way to copy was found: the answer is null, not the source itself.
  return Boxed();
}

Boxed ObjectType::CloneObject(const Boxed& source, const Boxed& target, bool autoNew) {
  bool registered = false;
  return CloneObjectImpl(source, target, autoNew, registered);
}

// Two nulls are equal, and a null equals nothing else. The types must be identical, so a 32-bit 3
// and a 64-bit 3 differ, and a derived object never equals one of its base type.
bool ObjectType::ObjectEquals(const Boxed& objA, const Boxed& objB) {
  if (objA.IsNull() || objB.IsNull()) return objA.IsNull() && objB.IsNull();
  const Type* type = objA.GetType();
  if (type != objB.GetType()) return false;
  if (ClassTypeInfo* cls = GetClassTypeInfo(type)) return cls->ObjectEquals(objA, objB);
  if (objA.IsEnum() || objA.IsPrimitive()) return objA == objB;
  if (const auto* ref = objA.TryGetObject()) {
    if (const auto* c = dynamic_cast<const IComparable*>(ref->get())) return c->CompareTo(objB) == 0;
  }
  if (IObjectResolver* resolver = State().objectResolver) return resolver->ObjectEquals(objA, objB);
  // Without a rule for the type, the values count as unequal, even if both sides are the same
  // object.
  return false;
}

namespace {
// The object stays owned by its boxes, so the pointer is good only while one of them lives. Null
// covers both a value that is not an object and an object without the interface.
IExchangableObject* AsExchangable(const Boxed& obj) {
  const auto* ref = obj.TryGetObject();
  return ref ? dynamic_cast<IExchangableObject*>(ref->get()) : nullptr;
}

// Property access that finds no way to the object leaves a warning and goes on, reading null or
// changing nothing.
void WarnNoResolver() { Logs::LogWarning(Boxed("ObjectType.PropertyResolver is not set.")); }

// A bare registration has no exchange operation: using one is the caller's
// error, reported as the framework's, not as an empty callable.
const decltype(ClassTypeInfo::Exchanger)& ExchangerOf(const ClassTypeInfo& cls) {
  if (!cls.Exchanger) throw NotImplementedException();
  return cls.Exchanger;
}
}  // namespace

// A null object is an error here, while the property methods below treat it as having no
// properties. There is no resolver step, so an object with neither a description nor the interface
// is left untouched.
void ObjectType::ExchangeObject(const Boxed& obj, IExchange& exchange) {
  if (obj.IsNull()) throw ArgumentNullException("obj");
  if (ClassTypeInfo* cls = GetClassTypeInfo(obj.GetType())) {
    return ExchangerOf(*cls)(obj, exchange);
  }
  if (IExchangableObject* e = AsExchangable(obj)) e->ExchangeProperty(exchange);
}

// Runs the type's own exchange with an object that gathers names, so no separate list of
// properties has to be kept in step with it.
std::vector<std::string> ObjectType::GetPropertyNames(const Boxed& obj) {
  if (obj.IsNull()) return {};
  if (ClassTypeInfo* cls = GetClassTypeInfo(obj.GetType())) {
    EnumPropertyExchange ex;
    ExchangerOf(*cls)(obj, ex);
    // A member of a local is not moved by a plain return, so the move spares a copy of the names.
    return std::move(ex.Names);
  }
  if (IExchangableObject* e = AsExchangable(obj)) return ExchangeExtensions::GetPropertyNames(*e);
  if (IObjectResolver* resolver = State().objectResolver) return resolver->GetPropertyNames(obj);
  return {};
}

// A registered getter is used directly; without one, the type's whole exchange is run to pick out
// a single property. A description with neither throws and does not go on to the interface or the
// resolver.
Boxed ObjectType::GetProperty(const Boxed& obj, std::string_view name) {
  if (obj.IsNull()) return Boxed();
  if (ClassTypeInfo* cls = GetClassTypeInfo(obj.GetType())) {
    if (cls->PropertyGetter) return cls->PropertyGetter(obj, name);
    GetPropertyExchange ex{std::string(name)};
    ExchangerOf(*cls)(obj, ex);
    return ex.Value;
  }
  if (IExchangableObject* e = AsExchangable(obj)) return ExchangeExtensions::GetProperty(*e, name);
  if (IObjectResolver* resolver = State().objectResolver) return resolver->GetProperty(obj, name);
  WarnNoResolver();
  return Boxed();
}

// Follows the same order of sources as GetProperty. Change both together, or a property could be
// read from one place and written to another.
void ObjectType::SetProperty(const Boxed& obj, std::string_view name, const Boxed& value) {
  if (obj.IsNull()) return;
  if (ClassTypeInfo* cls = GetClassTypeInfo(obj.GetType())) {
    if (cls->PropertySetter) return cls->PropertySetter(obj, name, value);
    SetPropertyExchange ex{std::string(name), value};
    ExchangerOf(*cls)(obj, ex);
    return;
  }
  if (IExchangableObject* e = AsExchangable(obj)) return ExchangeExtensions::SetProperty(*e, name, value);
  if (IObjectResolver* resolver = State().objectResolver) return resolver->SetProperty(obj, name, value);
  WarnNoResolver();
}

IObjectResolver* ObjectType::ObjectResolver() { return State().objectResolver; }
// Passing null switches the resolver step off again.
void ObjectType::SetObjectResolver(IObjectResolver* resolver) { State().objectResolver = resolver; }

// ---- asset implementations ----

AssetImplementInfo::AssetImplementInfo(const NullableString& assetKey, const Type* serviceType,
                                       Boxed serviceInstance)
    : ServiceInstance(std::move(serviceInstance)) {
  // Both checks come before the key is dereferenced. An empty key passes here; it is
  // RegisterAssetImplementIn that refuses it.
  if (!assetKey) throw ArgumentNullException("assetKey");
  if (serviceType == nullptr) throw ArgumentNullException("serviceType");
  assetKey_ = *assetKey;
  serviceType_ = serviceType;
}

// The first instance created is stored, so later calls share it. If creation throws, nothing is
// stored and the next call tries again.
Boxed AssetImplementInfo::GetInstance(bool autoCreate) {
  if (!ServiceInstance.IsNull()) return ServiceInstance;
  if (!autoCreate) return Boxed();
  ServiceInstance = CreateInstance();
  return ServiceInstance;
}

// Does not store what it makes, so each call gives a new object and the shared instance stays as
// it was.
Boxed AssetImplementInfo::CreateInstance() const {
  if (!serviceType_->CanCreate()) throw NotSupportedException();
  return Boxed::FromObject(serviceType_->CreateInstance());
}

// An empty name gives null, not the bare prefix, so callers can tell that there is no key.
NullableString AssetDefinitionCodes::MaskAssetTypeName(const NullableString& name) {
  if (IsNullOrEmpty(name)) return std::nullopt;
  return KeyCode::Combine(std::string(AssetLinkPrefix), name);
}

void ObjectType::RegisterAssetImplement(const NullableString& key, const Type* implementType,
                                        const Boxed& instance) {
  RegisterAssetImplementIn(State(), key, implementType, instance);
}

namespace {

// Removes the entries of this type that the predicate accepts and keeps the order of the rest. An
// unknown key is no error. The key stays after its last entry is gone, so GetAssetImplements then
// answers an empty list, not null.
template <class Matches>
void UnregisterAssetImplementIf(const NullableString& key, const Type* implementType, Matches matches) {
  if (implementType == nullptr) throw ArgumentException(std::string(ErrorMessages::Argument), "implementType");
  if (IsNullOrEmpty(key)) throw ArgumentException("key is emtpy", "key");
  auto& r = State();
  auto it = r.assetImplements.find(*key);
  if (it == r.assetImplements.end()) return;
  auto& entries = it->second;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return &e->ServiceType() == implementType && matches(*e); }),
                entries.end());
}

}  // namespace

void ObjectType::UnregisterAssetImplement(const NullableString& key, const Type* implementType) {
  UnregisterAssetImplementIf(key, implementType, [](const AssetImplementInfo&) { return true; });
}

void ObjectType::UnregisterAssetImplement(const NullableString& key, const Type* implementType,
                                          const Boxed& instance) {
  UnregisterAssetImplementIf(key, implementType,
                             [&](const AssetImplementInfo& e) { return e.ServiceInstance == instance; });
}

// Points into the registry, so later changes show through it. The list stays in place when the map
// grows, but registering or removing under the same key invalidates iterators into it.
const std::vector<std::shared_ptr<AssetImplementInfo>>* ObjectType::GetAssetImplements(const NullableString& typeName) {
  if (IsNullOrEmpty(typeName)) return nullptr;
  auto& r = State();
  auto it = r.assetImplements.find(*typeName);
  return it == r.assetImplements.end() ? nullptr : &it->second;
}

// The first entry that baseType can hold wins, not the closest one: with Cat and then Dog under a
// key, asking for Animal gives Cat. Registering Cat again keeps its place and so its priority. The
// entry remains owned by the registry.
AssetImplementInfo* ObjectType::ResolveAssetImplementInfo(std::string_view key, const Type& baseType) {
  auto& r = State();
  auto it = r.assetImplements.find(key);
  if (it == r.assetImplements.end()) return nullptr;
  for (const auto& e : it->second)
    if (baseType.IsAssignableFrom(e->ServiceType())) return e.get();
  return nullptr;
}

bool ObjectType::ContainsAssetImplement(std::string_view key, const Type& baseType) {
  return ResolveAssetImplementInfo(key, baseType) != nullptr;
}

const Type* ObjectType::ResolveAssetImplementType(std::string_view key, const Type& baseType) {
  AssetImplementInfo* info = ResolveAssetImplementInfo(key, baseType);
  return info ? &info->ServiceType() : nullptr;
}

// Null means either that no entry fits or that the entry has no instance yet and autoCreate is
// false. A created instance is stored on the entry, so requests through different base types share
// it.
Boxed ObjectType::GetAssetImplement(std::string_view key, const Type& serviceType, bool autoCreate) {
  AssetImplementInfo* info = ResolveAssetImplementInfo(key, serviceType);
  return info ? info->GetInstance(autoCreate) : Boxed();
}

// Makes a new object on every call, even if the entry already holds an instance.
Boxed ObjectType::CreateAssetImplement(std::string_view key, const Type& serviceType) {
  AssetImplementInfo* info = ResolveAssetImplementInfo(key, serviceType);
  return info ? info->CreateInstance() : Boxed();
}

// Overwrites a name that ResolveAssetDefinition has cached, so an explicit registration takes
// effect even after the type was first resolved.
void ObjectType::RegisterAssetDefinition(const NullableString& assetTypeName, const Type* serviceType) {
  // Needed for the dereference below: MaskAssetTypeName answers null for an empty name.
  if (IsNullOrEmpty(assetTypeName)) throw ArgumentException("assetTypeName is empty", "assetTypeName");
  if (serviceType == nullptr) throw ArgumentNullException("serviceType");
  State().serviceTypeNames[serviceType] = *AssetDefinitionCodes::MaskAssetTypeName(assetTypeName);
}

// Takes the registered or cached key first, then the name declared on the type, then its type id.
// The key found is cached; a null result is not, so the next call searches again.
NullableString ObjectType::ResolveAssetDefinition(const Type* definitionType) {
  if (definitionType == nullptr) return std::nullopt;
  auto& r = State();
  if (auto it = r.serviceTypeNames.find(definitionType); it != r.serviceTypeNames.end()) return it->second;
  NullableString name;
  if (auto declared = Helpers::AttributeHelper::GetAttributeCached<AssetDefinitionTypeAttribute>(*definitionType))
    name = declared->AssetTypeName;
  // Only a missing name falls back to the type id. A declared but empty name stays empty and makes
  // the result null.
  if (!name) name = Helpers::TypeDescribeHelper::GetTypeId(*definitionType);
  NullableString masked = AssetDefinitionCodes::MaskAssetTypeName(name);
  if (!masked) return std::nullopt;
  r.serviceTypeNames[definitionType] = *masked;
  return masked;
}

// ---- named functions ----

void ObjectType::RegisterFunction(const NullableString& name, FunctionDelegate handler) {
  if (IsNullOrEmpty(name)) throw ArgumentException(std::string(ErrorMessages::Argument), "name");
  if (!handler) throw ArgumentNullException("handler");
  // Replaces a function of the same name, including one that came with a family.
  State().functions[*name] = std::make_shared<FunctionInfo>(*name, std::move(handler));
}

// A null name or context throws, while an unknown name gives null, which looks the same as a
// handler that answers null.
Boxed ObjectType::CallFunction(const NullableString& name, FunctionContext* context) {
  if (!name) throw ArgumentNullException("name");
  if (context == nullptr) throw ArgumentNullException("context");
  auto& r = State();
  auto it = r.functions.find(*name);
  if (it == r.functions.end()) return Boxed();
  return it->second->Handler(context);
}

}  // namespace Vessa
