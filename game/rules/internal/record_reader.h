#pragma once
// The one generic record reader of the rule document, walking a record's
// field table. Included only by the .cpp files that instantiate it.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/level_records.h"
#include "game/rules/rule_enums.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Infos::Internal {

using Formatters::RuleDiagnostics;

// Reads a polymorphic win condition by its "type" attribute (win_condition.cpp).
std::shared_ptr<LevelWinCondition> ReadWinCondition(pugi::xml_node element, std::shared_ptr<LevelWinCondition> def,
                                                    std::string_view pathName, RuleDiagnostics* diag);

template <class T>
struct IsSharedVector : std::false_type {};
template <class T>
struct IsSharedVector<std::vector<std::shared_ptr<T>>> : std::true_type {
  using Item = T;
};

template <class E>
E ReadEnum(pugi::xml_node element, E def, std::string_view pathName, RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string text = Formatters::TextContent(element, pathName);
  if (const auto value = EnumFromName<E>(text)) return *value;
  // An empty element is what the writer leaves for a value without a name.
  if (diag != nullptr && !text.empty()) {
    diag->Report(pathName,
                 "\"" + Formatters::Clip(text) + "\" is not a value of " + std::string(EnumInfo<E>::TypeName));
  }
  return def;
}

template <class R>
std::shared_ptr<R> ReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                              RuleDiagnostics* diag);

// Whether the node's name is exactly `name`, without measuring the name
// first: most names differ in their first characters.
inline bool IsNamed(pugi::xml_node node, std::string_view name) {
  const char* own = node.name();
  return std::strncmp(own, name.data(), name.size()) == 0 && own[name.size()] == '\0';
}

// Gives a new record its path: a piece of the read's shared path text when
// there are diagnostics to hold it, else a text of its own.
template <class R>
void SetPath(R& record, std::string_view path, RuleDiagnostics* diag) {
  if (diag != nullptr) {
    record.PathName = RulePath::Append(diag->PathText, path);
  } else {
    record.PathName = path;
  }
}

// The records of one list (an array field or a section) share one
// allocation: each is handed out as a shared_ptr into the block, which keeps
// the block alive. A type that must own its control block
// (enable_shared_from_this) is allocated alone.
template <class R>
class RecordBlock {
public:
  static constexpr bool Shared = !std::is_base_of_v<std::enable_shared_from_this<R>, R>;

  explicit RecordBlock(std::size_t count) {
    if constexpr (Shared) {
      if (count > 0) block_ = std::make_shared<R[]>(count);
      count_ = count;
    }
  }
  // A new default record: the next one of the block.
  std::shared_ptr<R> Next() {
    if constexpr (Shared) {
      if (used_ == count_) throw std::logic_error("record block overrun");
      return std::shared_ptr<R>(block_, &block_[used_++]);
    } else {
      return std::make_shared<R>();
    }
  }

private:
  std::shared_ptr<R[]> block_;
  std::size_t count_ = 0;
  std::size_t used_ = 0;
};

// Whether a list's child reads as a record: an element that is neither the
// null item "e" nor null-marked.
inline bool IsRecordItem(pugi::xml_node child) {
  return child.type() == pugi::node_element && !IsNamed(child, "e") && !Formatters::IsNullMarked(child);
}

template <class R>
void ReadFields(pugi::xml_node element, R& record, std::string_view pathName, RuleDiagnostics* diag);

// A path joined on the stack when it fits, as nearly every one does: a
// read builds one for each list of a record and each item of a list, and
// a buffer from the heap for each would cost as much as the reading.
class JoinedPath {
public:
  JoinedPath(std::string_view base, std::string_view name) {
    const std::size_t size = base.size() + 1 + name.size();
    if (size <= small_.size()) {
      std::memcpy(small_.data(), base.data(), base.size());
      small_[base.size()] = '.';
      std::memcpy(small_.data() + base.size() + 1, name.data(), name.size());
      view_ = std::string_view(small_.data(), size);
    } else {
      large_.reserve(size);
      large_.append(base).append(1, '.').append(name);
      view_ = large_;
    }
  }
  JoinedPath(const JoinedPath&) = delete;
  JoinedPath& operator=(const JoinedPath&) = delete;
  std::string_view View() const { return view_; }

private:
  std::array<char, 160> small_;
  std::string large_;
  std::string_view view_;
};

// The decimal digits of an index, for an item's path.
struct IndexText {
  explicit IndexText(std::size_t index) {
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), index);
    size = ec == std::errc() ? static_cast<std::size_t>(end - digits.data()) : 0;
  }
  std::string_view View() const { return std::string_view(digits.data(), size); }
  std::array<char, 24> digits;
  std::size_t size;
};

template <class T>
std::vector<std::shared_ptr<T>> ReadRecordArray(pugi::xml_node element, std::string_view pathName,
                                                RuleDiagnostics* diag) {
  if (!element) return {};
  // Counted first, so that the array and its records are allocated once (a
  // slot left null leaves its record in the block unused).
  const std::size_t slots = Formatters::ChildCount(element);
  RecordBlock<T> block(slots);
  std::vector<std::shared_ptr<T>> out;
  out.reserve(slots);
  std::size_t index = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    if (!IsRecordItem(child)) {  // no record: the slot stays null
      if (child.type() != pugi::node_element) Formatters::ReportNonElementSlot(diag, child, pathName, index);
      out.emplace_back();
      continue;
    }
    const JoinedPath path(pathName, IndexText(index).View());
    std::shared_ptr<T> record = block.Next();
    SetPath(*record, path.View(), diag);
    ReadFields(child, *record, path.View(), diag);
    out.push_back(std::move(record));
  }
  return out;
}

// The path of a field: the record's path, a period, the field's name. Built
// only where it is needed (a nested record's PathName, a problem, an error),
// since most fields read without one.
struct FieldPath {
  std::string_view Base;
  std::string_view Name;
  std::string Text() const {
    std::string path;
    path.reserve(Base.size() + 1 + Name.size());
    path.append(Base).append(1, '.').append(Name);
    return path;
  }
};

inline void ReportBadText(RuleDiagnostics* diag, const FieldPath& path, std::string_view text,
                          std::string_view expected) {
  if (diag == nullptr) return;
  diag->Report(path.Text(), "\"" + Formatters::Clip(text) + "\" is not " + std::string(expected));
}

template <class M>
void ReadValue(pugi::xml_node element, M& value, const FieldPath& path, RuleDiagnostics* diag) {
  using Formatters::ValueFormatter;
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> || std::is_same_v<M, float> ||
                std::is_same_v<M, std::string> || std::is_enum_v<M>) {
    // Scalars parse the text in place; the common field reads no copy of it.
    std::string scratch;
    const std::optional<std::string_view> read = Formatters::TryTextView(element, scratch);
    if (!read) Formatters::ThrowTooDeep(path.Text());
    const std::string_view text = *read;
    if constexpr (std::is_same_v<M, bool>) {
      if (!ValueFormatter::ParseBoolean(text, value)) ReportBadText(diag, path, text, "a Boolean");
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
      std::int64_t wide = 0;
      if (ValueFormatter::ParseInt64(text, wide) && wide >= INT32_MIN && wide <= INT32_MAX) {
        value = static_cast<std::int32_t>(wide);
      } else {
        ReportBadText(diag, path, text, "an Int32");
      }
    } else if constexpr (std::is_same_v<M, float>) {
      if (!ValueFormatter::ParseSingle(text, value)) ReportBadText(diag, path, text, "a Single");
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!text.empty()) value.assign(text);
    } else if (const auto named = EnumFromName<M>(text)) {
      value = *named;
    } else if (!text.empty()) {  // an empty element is what the writer leaves for a value without a name
      ReportBadText(diag, path, text, "a value of " + std::string(EnumInfo<M>::TypeName));
    }
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    value = ValueFormatter::XmlReadStringArray(element, JoinedPath(path.Base, path.Name).View(), diag);
  } else if constexpr (IsSharedVector<M>::value) {
    value = ReadRecordArray<typename IsSharedVector<M>::Item>(element, JoinedPath(path.Base, path.Name).View(), diag);
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    value = ReadWinCondition(element, value, JoinedPath(path.Base, path.Name).View(), diag);
  } else {
    static_assert(sizeof(M) == 0, "no reader for this field type");
  }
}

// The field names of R in table order.
template <class R>
constexpr auto FieldNames() {
  return Vessa::ApplyFields([](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.Name...}; },
                            R::Fields());
}

// Reads field I of R from its element.
template <class R, std::size_t I>
void ReadFieldAt(pugi::xml_node child, R& record, std::string_view pathName, RuleDiagnostics* diag) {
  static constexpr auto field = Vessa::FieldAt<I>(R::Fields());
  ReadValue(child, record.*(field.Member), FieldPath{pathName, field.Name}, diag);
}

template <class R>
using FieldReader = void (*)(pugi::xml_node, R&, std::string_view, RuleDiagnostics*);

template <class R, std::size_t... I>
constexpr auto FieldReaders(std::index_sequence<I...>) {
  return std::array<FieldReader<R>, sizeof...(I)>{&ReadFieldAt<R, I>...};
}

// Finds a child's field by its name. Documents list a record's fields in
// table order, leaving out those at their defaults, so the search runs on
// from the field after the last one found and wraps round to the start.
template <class R>
struct FieldIndex {
  static constexpr auto Names = FieldNames<R>();
  static constexpr std::size_t Count = Names.size();

  // Whether `name` is field i's name. A document leaves most fields out, so
  // most of the names a search passes differ: in their size or their first
  // character, which are told apart without a call.
  static bool Is(std::string_view name, std::size_t i) {
    const std::string_view own = Names[i];
    return own.size() == name.size() && !own.empty() && own[0] == name[0] && own == name;
  }
  // The position of the field named `name`, or Count.
  static std::size_t Find(std::string_view name, std::size_t from) {
    for (std::size_t i = from; i < Count; ++i) {
      if (Is(name, i)) return i;
    }
    for (std::size_t i = 0; i < from && i < Count; ++i) {
      if (Is(name, i)) return i;
    }
    return Count;
  }
};

// Reads the fields of `record` from `element`'s children in one pass: each
// child is read into the field of its name, unless an earlier child of that
// name was (the first one wins). Fields without a child keep the defaults
// the new record holds.
template <class R>
void ReadFields(pugi::xml_node element, R& record, std::string_view pathName, RuleDiagnostics* diag) {
  using Index = FieldIndex<R>;
  static constexpr auto readers = FieldReaders<R>(std::make_index_sequence<Index::Count>());
  std::array<bool, Index::Count> seen{};
  std::size_t next = 0;
  // A node past the last child has the type node_null, so each child is
  // asked its type once, for both tests.
  for (pugi::xml_node child = element.first_child();; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();
    if (type == pugi::node_null) break;
    if (type != pugi::node_element) continue;
    const std::size_t i = Index::Find(child.name(), next);
    if (i == Index::Count || seen[i]) continue;
    seen[i] = true;
    next = i + 1;
    readers[i](child, record, pathName, diag);
  }
}

template <class R>
std::shared_ptr<R> ReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                              RuleDiagnostics* diag) {
  if (!element || Formatters::IsNullMarked(element)) return def;
  auto record = std::make_shared<R>();
  SetPath(*record, pathName, diag);
  ReadFields(element, *record, pathName, diag);
  return record;
}

}  // namespace Vavovi::Infos::Internal
