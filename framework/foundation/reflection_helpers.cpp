/*
 * Turns .NET-style type names into source spellings and ids, and answers which attributes a type
 * or member carries and which registered types derive from a base. The name functions are pure
 * text work without shared state. Attribute and derived-type lookups each use one process-wide set
 * of tables behind its own mutex: a lookup computes its answer on the first miss and stores it,
 * and registering an attribute or a module empties the stored answers it could change. The tables
 * are keyed by the address of a Type, so a type must be registered and looked up through the same
 * object, which has to outlive them.
 */
#include "framework/foundation/reflection_helpers.h"

#include <algorithm>
#include <exception>
#include <map>
#include <tuple>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"

namespace Vessa::Helpers {
namespace {

std::string ReplacePlus(std::string s) {
  std::replace(s.begin(), s.end(), '+', '.');
  return s;
}

// Splits "[A, M],[B, M]" (the text inside a generic argument list) into the
// full names A and B, dropping each argument's module qualification.
std::vector<std::string> SplitGenericArguments(std::string_view list) {
  // Traced for "[N`1[[X, M]], M],[B, M]": the comma after X sits at depth 3 and is passed over,
  // the one after the inner brackets is at depth 1 and ends the name, so the results are "N`1[[X,
  // M]]" and "B". An argument without a module part ends at its closing bracket instead.
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < list.size()) {
    if (list[i] != '[') { ++i; continue; }
    int depth = 0;
    std::size_t j = i;
    std::size_t nameEnd = std::string_view::npos;
    for (; j < list.size(); ++j) {
      if (list[j] == '[') ++depth;
      else if (list[j] == ']') { if (--depth == 0) break; }
      else if (list[j] == ',' && depth == 1 && nameEnd == std::string_view::npos) nameEnd = j;
    }
    const std::size_t end = nameEnd == std::string_view::npos ? j : nameEnd;
    args.emplace_back(list.substr(i + 1, end - i - 1));
    i = j + 1;
  }
  return args;
}

// Reads the decimal number after the first backtick: "Map`2" gives 2, and a name without a
// backtick gives 0. Pass one nested-type segment at a time, because later backticks are ignored.
int ArityOf(std::string_view segment) {
  const auto tick = segment.find('`');
  if (tick == std::string_view::npos) return 0;
  int n = 0;
  for (std::size_t k = tick + 1; k < segment.size() && segment[k] >= '0' && segment[k] <= '9'; ++k)
    n = n * 10 + (segment[k] - '0');
  return n;
}

std::string_view CutAtTick(std::string_view s) {
  const auto tick = s.find('`');
  return tick == std::string_view::npos ? s : s.substr(0, tick);
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

}  // namespace

std::string TypeDescribeHelper::GetTypeCSCodeName(std::string_view name, bool shortName) {
  // Arrays: the element's code name, then the rank suffix unchanged.
  if (!name.empty() && name.back() == ']') {
    // Only brackets holding nothing but commas count as an array rank. In "L`1[[A, M]]" the last
    // '[' starts "[A, M]]", whose inside has other characters, so the name goes on to the generic
    // branch. For "A[][,]" the last rank is peeled off and the recursion handles "A[]".
    const auto open = name.rfind('[');
    const auto suffix = open == std::string_view::npos ? std::string_view() : name.substr(open);
    if (open != std::string_view::npos && suffix.size() >= 2 &&
        suffix.substr(1, suffix.size() - 2).find_first_not_of(',') == std::string_view::npos)
      return GetTypeCSCodeName(name.substr(0, open), shortName) + std::string(suffix);
  }
  std::vector<std::string> args;
  std::string_view base = name;
  if (const auto gen = name.find("[["); gen != std::string_view::npos) {
    base = name.substr(0, gen);
    // Removes the outer bracket pair: "L`1[[A, M]]" has 11 characters with "[[" at 3, so six
    // characters from position 4 remain, "[A, M]".
    args = SplitGenericArguments(name.substr(gen + 1, name.size() - gen - 2));
  }
  std::vector<std::string_view> segments;
  for (std::size_t start = 0;;) {
    const auto plus = base.find('+', start);
    segments.push_back(base.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  std::string out;
  // Arguments are listed once for the whole nested chain, so this index runs on across segments.
  // "Outer`1+Inner`1[[A, M],[B, M]]" gives A to Outer and B to Inner, spelled "Outer<A>.Inner<B>".
  std::size_t nextArg = 0;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    std::string_view seg = segments[s];
    // Only the first segment can carry a namespace; the nested ones follow a '+'.
    if (s == 0 && shortName) {
      const auto dot = CutAtTick(seg).rfind('.');
      if (dot != std::string_view::npos) seg = seg.substr(dot + 1);
    }
    if (s) out += '.';
    out += CutAtTick(seg);
    int arity = ArityOf(segments[s]);
    // The last segment takes whatever arguments the enclosing ones left.
    if (s + 1 == segments.size() && !args.empty() && nextArg < args.size())
      arity = std::max<int>(arity, static_cast<int>(args.size() - nextArg));
    // Must come before the open-generic branch, where arity - 1 would turn into a huge count for
    // zero.
    if (arity == 0) continue;
    // An open definition has no arguments to print and shows only its commas: "Map`2" becomes
    // "Map<,>".
    if (args.empty()) {
      out += '<';
      out.append(static_cast<std::size_t>(arity - 1), ',');
      out += '>';
    } else {
      std::vector<std::string> codes;
      for (int k = 0; k < arity && nextArg < args.size(); ++k) codes.push_back(GetTypeCSCodeName(args[nextArg++], shortName));
      out += '<' + Join(codes, ",") + '>';
    }
  }
  return ReplacePlus(std::move(out));
}

std::string TypeDescribeHelper::GetTypeId(std::string_view fullName) {
  // Drops every ", " and the run of non-bracket characters after it.
  std::string out;
  // "Ns.List`1[[Ns.Item, Module, Version=1.0]]" becomes "Ns.List`1[[Ns.Item]]". The commas in
  // "],[" and "[,]" have no space after them, so argument separators and array ranks survive.
  for (std::size_t i = 0; i < fullName.size();) {
    if (fullName[i] == ',' && i + 1 < fullName.size() && fullName[i + 1] == ' ') {
      i += 2;
      while (i < fullName.size() && fullName[i] != '[' && fullName[i] != ']') ++i;
      continue;
    }
    out += fullName[i++];
  }
  return out;
}

std::string TypeDescribeHelper::GetTypeKeyword(std::string_view simpleName) {
  // Leading backticks are skipped first; otherwise CutAtTick would cut at position 0 and leave
  // nothing.
  std::size_t start = 0;
  while (start < simpleName.size() && simpleName[start] == '`') ++start;
  return ReplacePlus(std::string(CutAtTick(simpleName.substr(start))));
}

std::string TypeDescribeHelper::GetMemberId(const MemberDescription& m) {
  const std::string id = GetTypeId(m.DeclaringTypeFullName);
  auto ids = [](const std::vector<std::string>& types) {
    std::vector<std::string> out;
    for (const auto& t : types) out.push_back(GetTypeId(t));
    return out;
  };
  switch (m.Kind) {
    // For a type the id comes from Name, which therefore has to hold the full name; the declaring
    // type is not used.
    case MemberKind::Type: return "T:" + GetTypeId(m.Name);
    case MemberKind::Field: return "F:" + id + ":" + m.Name;
    case MemberKind::Event: return "E:" + id + ":" + m.Name;
    case MemberKind::Property: {
      std::string s = "P:" + id + ":" + m.Name;
      if (!m.ParameterTypes.empty()) s += "(" + Join(ids(m.ParameterTypes), ",") + ")";
      return s;
    }
    case MemberKind::Method: {
      std::string s = "M:" + id + ":" + m.Name;
      // A generic definition shows only its parameter count, as in "``2", while a method with
      // known arguments shows the count and each id in brackets, as in "``1[[Ns.Item]]".
      if (m.GenericArity > 0 && m.GenericArguments.empty()) {
        s += "``" + std::to_string(m.GenericArity);
      } else if (!m.GenericArguments.empty()) {
        std::vector<std::string> bracketed;
        for (const auto& a : m.GenericArguments) bracketed.push_back("[" + GetTypeId(a) + "]");
        s += "``" + std::to_string(m.GenericArguments.size()) + "[" + Join(bracketed, ",") + "]";
      }
      if (!m.ParameterTypes.empty()) s += "(" + Join(ids(m.ParameterTypes), ",") + ")";
      return s;
    }
    case MemberKind::Constructor: {
      std::string s = "C:" + id + ":" + (m.IsStatic ? "s" : "i");
      // Constructor parameters are joined with a comma and a space, unlike those of methods and
      // properties, so changing either separator changes existing ids.
      if (!m.ParameterTypes.empty()) s += "(" + Join(ids(m.ParameterTypes), ", ") + ")";
      return s;
    }
    case MemberKind::Other: break;
  }
  throw NotSupportedException("Member Type '" + m.KindCodeName + " not supported");
}

std::string TypeDescribeHelper::GetShortAssemblyName(std::string_view moduleFullName) {
  // Without a comma, find gives npos and substr returns the whole name.
  return std::string(moduleFullName.substr(0, moduleFullName.find(',')));
}

namespace {

using AttributeList = AttributeHelper::AttributeList;
using MemberKey = std::tuple<const Type*, MemberKind, std::string>;

// Own and OwnMembers hold what was registered, in registration order; Merged and MergedMembers
// hold answers computed from them and can be emptied at any time under the lock.
struct AttributeTables {
  std::recursive_mutex Mutex;  // a member's merge asks for its interfaces' lists
  std::map<const Type*, AttributeList> Own;
  std::map<const Type*, AttributeList> Merged;
  std::map<MemberKey, AttributeList, std::less<>> OwnMembers;
  std::map<MemberKey, AttributeList, std::less<>> MergedMembers;
};

AttributeTables& Attributes() {
  // Allocated once and never deleted, so the tables work from static initializers in other files
  // and remain usable while statics are destroyed at exit.
  static AttributeTables* tables = new AttributeTables();
  return *tables;
}

// Modules and Constructed are registered data, while Cache holds computed lists only. The mutex is
// not recursive, so a function holding it must not call another that locks it.
struct DerivedTables {
  std::mutex Mutex;
  std::vector<TypeModule> Modules;
  std::map<const Type*, std::vector<const Type*>> Cache;
  std::map<std::pair<const Type*, const Type*>, const Type*> Constructed;
};

DerivedTables& Derived() {
  static DerivedTables* tables = new DerivedTables();
  return *tables;
}

}  // namespace

void AttributeHelper::Register(const Type& type, std::shared_ptr<const Attribute> attribute) {
  auto& t = Attributes();
  const std::lock_guard<std::recursive_mutex> lock(t.Mutex);
  t.Own[&type].push_back(std::move(attribute));
  // The whole table goes, not just this type's entry, because the lists of derived types include
  // this attribute too. The attribute must not be null, since merging compares through the
  // pointer.
  t.Merged.clear();  // registrations happen at start-up; drop any early answer
}

void AttributeHelper::Register(const Type& declaringType, MemberKind kind, std::string_view memberName,
                               std::shared_ptr<const Attribute> attribute) {
  auto& t = Attributes();
  const std::lock_guard<std::recursive_mutex> lock(t.Mutex);
  t.OwnMembers[MemberKey(&declaringType, kind, std::string(memberName))].push_back(std::move(attribute));
  t.MergedMembers.clear();
}

namespace {
// The interfaces a class implements, each once: its own, then its bases',
// each interface followed by those it extends.
void AddInterfaces(const Type& type, std::vector<const Type*>& out) {
  for (const Type* i : type.Interfaces()) {
    // The search keeps the order of discovery and stops an interface reached by two paths from
    // being listed twice. An entry is added before its own interfaces are visited, so even a cycle
    // would end.
    if (i == nullptr || std::find(out.begin(), out.end(), i) != out.end()) continue;
    out.push_back(i);
    AddInterfaces(*i, out);
  }
}
void AddUnique(AttributeList& list, const AttributeList& more) {
  for (const auto& a : more) {
    // The default AttributeEquals compares only the type, so of two attributes of one class that
    // does not override it, just the first is kept. The list grows during the loop, so repeats
    // inside `more` are dropped as well.
    const bool seen = std::any_of(list.begin(), list.end(), [&](const auto& b) { return a->AttributeEquals(*b); });
    if (!seen) list.push_back(a);
  }
}
}  // namespace

AttributeList AttributeHelper::MergedMember(const Type& declaringType, MemberKind kind, std::string_view memberName) {
  auto& t = Attributes();
  const std::lock_guard<std::recursive_mutex> lock(t.Mutex);
  const MemberKey key(&declaringType, kind, std::string(memberName));
  if (auto it = t.MergedMembers.find(key); it != t.MergedMembers.end()) return it->second;
  AttributeList own;
  for (const Type* k = &declaringType; k != nullptr; k = k->BaseType()) {
    auto found = t.OwnMembers.find(MemberKey(k, kind, std::string(memberName)));
    if (found != t.OwnMembers.end()) own.insert(own.end(), found->second.begin(), found->second.end());
  }
  // An interface's own answer stops at its base chain. The interfaces it extends are collected
  // here for the implementing class, so each contributes once.
  if (!declaringType.IsInterface()) {
    std::vector<const Type*> interfaces;
    for (const Type* k = &declaringType; k != nullptr; k = k->BaseType()) AddInterfaces(*k, interfaces);
    AttributeList contributed;
    for (const Type* i : interfaces) {
      // This call locks the mutex again on the same thread, which is why it is recursive.
      const AttributeList fromInterface = MergedMember(*i, kind, memberName);
      contributed.insert(contributed.end(), fromInterface.begin(), fromInterface.end());
    }
    if (!contributed.empty()) {
      AttributeList merged;
      // Starting from an empty list removes repeats within the class's own chain too. When no
      // interface contributes, this block is skipped and equal attributes from a class and its
      // base both stay.
      AddUnique(merged, own);
      AddUnique(merged, contributed);
      own = std::move(merged);
    }
  }
  // The caller gets a copy, so a later registration that empties the table does not disturb it.
  return t.MergedMembers.emplace(key, std::move(own)).first->second;
}

AttributeList AttributeHelper::Merged(const Type& type) {
  auto& t = Attributes();
  const std::lock_guard<std::recursive_mutex> lock(t.Mutex);
  if (auto it = t.Merged.find(&type); it != t.Merged.end()) return it->second;
  std::vector<std::shared_ptr<const Attribute>> list;
  // Walks from the type up to its root, so when a derived type and its base carry equal
  // attributes, the derived type's one stays.
  for (const Type* k = &type; k != nullptr; k = k->BaseType()) {
    auto own = t.Own.find(k);
    if (own == t.Own.end()) continue;
    for (const auto& a : own->second) {
      const bool seen = std::any_of(list.begin(), list.end(), [&](const auto& b) { return a->AttributeEquals(*b); });
      if (!seen) list.push_back(a);
    }
  }
  return t.Merged.emplace(&type, std::move(list)).first->second;
}

void DerivedTypeHelper::RegisterModule(TypeModule module) {
  auto& t = Derived();
  const std::lock_guard<std::mutex> lock(t.Mutex);
  t.Modules.push_back(std::move(module));
  // A new module may add types to the answer for any base, so no cached list can be kept.
  t.Cache.clear();
}

std::vector<const Type*> DerivedTypeHelper::GetDerivedTypes(const Type& baseType, const TypeModule& module) {
  std::vector<const Type*> out;
  // Held in a named variable so that both choices in the loop below are existing vectors and
  // ExportedTypes is not copied. An empty list from the function counts as the answer;
  // ExportedTypes is not a fallback.
  const std::vector<const Type*> listed = module.ListExportedTypes ? module.ListExportedTypes() : std::vector<const Type*>();
  for (const Type* type : module.ListExportedTypes ? listed : module.ExportedTypes)
    if (type != nullptr && type != &baseType && baseType.IsAssignableFrom(*type)) out.push_back(type);
  return out;
}

std::vector<const Type*> DerivedTypeHelper::GetDerivedTypes(const Type& baseType) {
  auto& t = Derived();
  // Held while the modules are listed, so a ListExportedTypes function must not call back into a
  // member that takes this lock. The overload used below for a single module takes none.
  const std::lock_guard<std::mutex> lock(t.Mutex);
  if (auto it = t.Cache.find(&baseType); it != t.Cache.end()) return it->second;
  std::vector<const Type*> all;
  for (const auto& module : t.Modules) {
    // Dynamic modules are passed over without a warning here; the single-module overload does not
    // look at this flag.
    if (module.IsDynamic) continue;
    std::vector<const Type*> found;
    try {
      found = GetDerivedTypes(baseType, module);
    } catch (...) {
      Logs::LogWarning(Boxed("Assembly is dynamic or not supported : " + module.FullName));
      LogsExtensions::LogWarning(std::current_exception());
      continue;
    }
    // Sorted before appending, so module registration order comes first: modules holding {C, B}
    // and {A} give B, C, A.
    std::stable_sort(found.begin(), found.end(),
                     [](const Type* a, const Type* b) { return a->ShortName() < b->ShortName(); });
    all.insert(all.end(), found.begin(), found.end());
  }
  // The list is stored even when a module failed, so that module is not tried again until
  // RegisterModule or ResetCache empties the cache.
  return t.Cache.emplace(&baseType, std::move(all)).first->second;
}

void DerivedTypeHelper::RegisterConstructedType(const Type& genericDefinition, const Type& genericArgument,
                                                const Type& constructed) {
  auto& t = Derived();
  const std::lock_guard<std::mutex> lock(t.Mutex);
  // Registering the same pair again replaces the earlier type. No cache needs emptying, since
  // derived lists are keyed by the constructed type itself.
  t.Constructed[{&genericDefinition, &genericArgument}] = &constructed;
}

const Type* DerivedTypeHelper::MakeGenericType(const Type& genericDefinition, const Type& genericArgument) {
  auto& t = Derived();
  const std::lock_guard<std::mutex> lock(t.Mutex);
  auto it = t.Constructed.find({&genericDefinition, &genericArgument});
  return it == t.Constructed.end() ? nullptr : it->second;
}

std::vector<const Type*> DerivedTypeHelper::GetGenericDerivedType(const Type& genericDefinition,
                                                                  const Type& genericArgument) {
  // MakeGenericType has released the lock by the time it returns, so GetDerivedTypes can take it.
  const Type* constructed = MakeGenericType(genericDefinition, genericArgument);
  return constructed ? GetDerivedTypes(*constructed) : std::vector<const Type*>();
}

std::vector<const Type*> DerivedTypeHelper::GetGenericDerivedType(const Type& genericDefinition,
                                                                  const Type& genericArgument,
                                                                  const TypeModule& module) {
  const Type* constructed = MakeGenericType(genericDefinition, genericArgument);
  return constructed ? GetDerivedTypes(*constructed, module) : std::vector<const Type*>();
}

void DerivedTypeHelper::ResetCache() {
  auto& t = Derived();
  const std::lock_guard<std::mutex> lock(t.Mutex);
  // Registered modules and constructed types stay, so the next query lists the modules afresh and
  // picks up changes in what their functions return.
  t.Cache.clear();
}

}  // namespace Vessa::Helpers
