#pragma once
// Answers about the program's own types, from the descriptors of type.h and
// the type lists registered at start-up (there is no run-time reflection).
// The type registry names asset definition types through AttributeHelper and
// TypeDescribeHelper::GetTypeId; the development inspector labels entries
// with GetTypeCSCodeName.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/type.h"

namespace Vessa::Helpers {

// A member as the documentation-style id sees it.
enum class MemberKind { Type, Field, Event, Property, Method, Constructor, Other };

struct MemberDescription {
  MemberKind Kind = MemberKind::Other;
  std::string Name;
  std::string DeclaringTypeFullName;       // .NET-style full name of the declaring type
  std::vector<std::string> ParameterTypes;  // full names, index parameters for properties
  std::vector<std::string> GenericArguments;  // full names; empty for a generic definition
  int GenericArity = 0;                     // number of generic parameters of a method
  bool IsStatic = false;                    // constructors
  std::string KindCodeName;                 // the member object's kind, for the not-supported message
};

class TypeDescribeHelper {
public:
  // The type as source code spells it. The text form takes the platform's
  // full-name syntax: "Ns.List`1[[Ns.Item, Module, Version=1.0]]", nested
  // types after "+", arrays ending in "[]" or "[,]".
  static std::string GetTypeCSCodeName(std::string_view fullName, bool shortName);
  static std::string GetTypeCSCodeName(const Type& type, bool shortName) {
    return GetTypeCSCodeName(type.FullName(), shortName);
  }
  // The full name without module, version, culture and key qualifications.
  static std::string GetTypeId(std::string_view fullName);
  static std::string GetTypeId(const Type& type) { return GetTypeId(type.FullName()); }
  // The simple name without its arity ("List`1" gives "List").
  static std::string GetTypeKeyword(std::string_view simpleName);
  // A documentation-style id ("T:", "F:", "M:" ...); a kind without an id is
  // a not-supported error "Member Type '{0} not supported".
  static std::string GetMemberId(const MemberDescription& member);
  // The text before the first comma of a module's full name.
  static std::string GetShortAssemblyName(std::string_view moduleFullName);
};

// Attributes attached to types and to their members: registered at start-up,
// merged and cached.
//  - A type's list: its own attributes, then those of its base types (an
//    inherited attribute follows the type's own; equal ones are kept once).
//  - A member's list (a member is its declaring type, kind and name): its own
//    attributes, then those of the member of that kind and name on the base
//    types; then, for a member of a class, the merged lists of the member of
//    that kind and name on each interface the class implements (its own
//    interfaces first, then its bases', each followed by the interfaces it
//    extends). When an interface contributes any, repeats are removed, the
//    first occurrence staying.
class Attribute : public RootObject {
public:
  // Attribute equality for de-duplication: same type and equal values.
  virtual bool AttributeEquals(const Attribute& other) const { return &GetType() == &other.GetType(); }
};

class AttributeHelper {
public:
  using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

  static void Register(const Type& type, std::shared_ptr<const Attribute> attribute);
  static void Register(const Type& declaringType, MemberKind kind, std::string_view memberName,
                       std::shared_ptr<const Attribute> attribute);

  template <class T>
  static std::vector<std::shared_ptr<const T>> GetAttributesCached(const Type& type) {
    return OfType<T>(Merged(type));
  }
  template <class T>
  static std::shared_ptr<const T> GetAttributeCached(const Type& type) {
    return FirstOfType<T>(Merged(type));
  }
  template <class T>
  static bool HasAttributeCached(const Type& type) { return GetAttributeCached<T>(type) != nullptr; }

  template <class T>
  static std::vector<std::shared_ptr<const T>> GetAttributesCached(const Type& declaringType, MemberKind kind,
                                                                   std::string_view memberName) {
    return OfType<T>(MergedMember(declaringType, kind, memberName));
  }
  template <class T>
  static std::shared_ptr<const T> GetAttributeCached(const Type& declaringType, MemberKind kind,
                                                     std::string_view memberName) {
    return FirstOfType<T>(MergedMember(declaringType, kind, memberName));
  }
  template <class T>
  static bool HasAttributeCached(const Type& declaringType, MemberKind kind, std::string_view memberName) {
    return GetAttributeCached<T>(declaringType, kind, memberName) != nullptr;
  }

private:
  template <class T>
  static std::vector<std::shared_ptr<const T>> OfType(const AttributeList& list) {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& a : list)
      if (auto t = std::dynamic_pointer_cast<const T>(a)) out.push_back(std::move(t));
    return out;
  }
  template <class T>
  static std::shared_ptr<const T> FirstOfType(const AttributeList& list) {
    for (const auto& a : list)
      if (auto t = std::dynamic_pointer_cast<const T>(a)) return t;
    return nullptr;
  }
  static AttributeList Merged(const Type& type);
  static AttributeList MergedMember(const Type& declaringType, MemberKind kind, std::string_view memberName);
};

// A module: a named list of exported types in its own order.
struct TypeModule {
  std::string FullName;  // "Name, Version=..., Culture=..., PublicKeyToken=..."
  std::vector<const Type*> ExportedTypes;
  bool IsDynamic = false;
  // When set, lists the exported types in place of ExportedTypes, and may
  // fail (a module whose types cannot be loaded).
  std::function<std::vector<const Type*>()> ListExportedTypes;
};

class DerivedTypeHelper {
public:
  static void RegisterModule(TypeModule module);
  // The exported types of every registered module that derive from or
  // implement `baseType` (never `baseType` itself), each module's sorted by
  // simple name (ordinal; equal names keep the module's order); cached. A
  // module whose types cannot be listed is skipped after two warnings: its
  // name, then the error.
  static std::vector<const Type*> GetDerivedTypes(const Type& baseType);
  // The same within one module, in the module's order; not cached. A failure
  // to list the module's types reaches the caller.
  static std::vector<const Type*> GetDerivedTypes(const Type& baseType, const TypeModule& module);

  // Generic types made from a definition and one argument. With no run-time
  // generics, each constructed type is registered at start-up with what it
  // was made from.
  static void RegisterConstructedType(const Type& genericDefinition, const Type& genericArgument,
                                      const Type& constructed);
  // The registered type made from the two; null when none was registered.
  static const Type* MakeGenericType(const Type& genericDefinition, const Type& genericArgument);
  // GetDerivedTypes of the type made from the definition and the argument;
  // empty when no such type is registered, for nothing can derive from it.
  static std::vector<const Type*> GetGenericDerivedType(const Type& genericDefinition, const Type& genericArgument);
  static std::vector<const Type*> GetGenericDerivedType(const Type& genericDefinition, const Type& genericArgument,
                                                        const TypeModule& module);
  static void ResetCache();
};

}  // namespace Vessa::Helpers
