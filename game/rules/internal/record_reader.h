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
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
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
  const std::string text = Formatters::TextContent(element);
  if (const auto value = EnumFromName<E>(text)) return *value;
  // An empty element is what the writer leaves for a value without a name.
  if (diag != nullptr && !text.empty()) {
    diag->Report(pathName, "\"" + text + "\" is not a value of " + std::string(EnumInfo<E>::TypeName));
  }
  return def;
}

template <class R>
std::shared_ptr<R> ReadRecord(pugi::xml_node element, std::shared_ptr<R> def, std::string_view pathName,
                              RuleDiagnostics* diag);

// Whether the NUL-terminated `name` is exactly `field`. Written out rather
// than measured and compared: names are short, most differ in their first
// character, and the loop stops at the first difference, so it never reads
// past the end of `name`.
inline bool NameIs(const char* name, std::string_view field) {
  for (std::size_t k = 0; k < field.size(); ++k) {
    if (name[k] != field[k]) return false;
  }
  return name[field.size()] == '\0';
}

// Whether the node's name is exactly `name`.
inline bool IsNamed(pugi::xml_node node, std::string_view name) { return NameIs(node.name(), name); }

// A path joined from a base, a period and a tail. Paths are short, so the
// text is kept on the stack: building a nested record's path costs no
// allocation.
class PathText {
public:
  PathText() = default;
  PathText(const PathText&) = delete;
  PathText& operator=(const PathText&) = delete;

  std::string_view Join(std::string_view base, std::string_view tail) {
    const std::size_t size = base.size() + 1 + tail.size();
    if (size <= sizeof inline_) {
      std::memcpy(inline_, base.data(), base.size());
      inline_[base.size()] = '.';
      std::memcpy(inline_ + base.size() + 1, tail.data(), tail.size());
      return {inline_, size};
    }
    heap_.assign(base);
    heap_ += '.';
    heap_ += tail;
    return heap_;
  }

private:
  char inline_[120];
  std::string heap_;
};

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

// The child nodes of an element that a list reads, gathered in one walk so
// that the records among them can be counted before any is allocated. A slot
// that reads as no record holds an empty node.
class SlotNodes {
public:
  template <class IsRecord>
  SlotNodes(pugi::xml_node parent, IsRecord isRecord) {
    for (pugi::xml_node child = parent.first_child(); child.type() != pugi::node_null; child = child.next_sibling()) {
      const bool record = isRecord(child);
      records_ += record ? 1 : 0;
      if (size_ < kInline) {
        // A copy of a node handle is trivial; only its default constructor
        // is a call into the library, so the buffer is left unconstructed.
        new (&storage_.nodes[size_]) pugi::xml_node(child);
        storage_.record[size_] = record;
      } else {
        more_.push_back({child, record});
      }
      ++size_;
    }
  }
  std::size_t Size() const { return size_; }
  std::size_t Records() const { return records_; }
  // Whether slot i reads as a record, and its node.
  bool IsRecord(std::size_t i) const { return i < kInline ? storage_.record[i] : more_[i - kInline].second; }
  pugi::xml_node operator[](std::size_t i) const { return i < kInline ? storage_.nodes[i] : more_[i - kInline].first; }

private:
  static constexpr std::size_t kInline = 32;
  struct Inline {
    Inline() {}
    union {
      pugi::xml_node nodes[kInline];
    };
    bool record[kInline];
  } storage_;
  std::vector<std::pair<pugi::xml_node, bool>> more_;
  std::size_t size_ = 0;
  std::size_t records_ = 0;
};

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

template <class T>
std::vector<std::shared_ptr<T>> ReadRecordArray(pugi::xml_node element, std::string_view pathName,
                                                RuleDiagnostics* diag) {
  if (!element) return {};
  const SlotNodes slots(element, IsRecordItem);
  RecordBlock<T> block(slots.Records());
  std::vector<std::shared_ptr<T>> out(slots.Size());
  PathText itemPath;
  for (std::size_t index = 0; index < slots.Size(); ++index) {
    if (!slots.IsRecord(index)) continue;  // no record: the slot stays null
    const pugi::xml_node child = slots[index];
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    const std::string_view path = itemPath.Join(pathName, std::string_view(digits, end - digits));
    out[index] = block.Next();
    SetPath(*out[index], path, diag);
    ReadFields(child, *out[index], path, diag);
  }
  return out;
}

// The path of a field, built only where it is needed: by a nested record
// (its PathName) or by a problem to report.
struct FieldPath {
  std::string_view Base;
  std::string_view Name;
  PathText& Buffer;
  std::string_view Get() const { return Buffer.Join(Base, Name); }
};

inline void ReportBadText(RuleDiagnostics* diag, const FieldPath& path, std::string_view text,
                          std::string_view expected) {
  if (diag == nullptr) return;
  diag->Report(path.Get(), "\"" + std::string(text) + "\" is not " + std::string(expected));
}

template <class M>
void ReadValue(pugi::xml_node element, M& value, const FieldPath& path, RuleDiagnostics* diag) {
  using Formatters::ValueFormatter;
  // Scalars parse the text in place; the common row reads no copy of it.
  std::string scratch;
  if constexpr (std::is_same_v<M, bool>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!ValueFormatter::ParseBoolean(text, value)) ReportBadText(diag, path, text, "a Boolean");
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    std::int64_t wide = 0;
    if (ValueFormatter::ParseInt64(text, wide) && wide >= INT32_MIN && wide <= INT32_MAX) {
      value = static_cast<std::int32_t>(wide);
    } else {
      ReportBadText(diag, path, text, "an Int32");
    }
  } else if constexpr (std::is_same_v<M, float>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!ValueFormatter::ParseSingle(text, value)) ReportBadText(diag, path, text, "a Single");
  } else if constexpr (std::is_same_v<M, std::string>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (!text.empty()) value.assign(text);
  } else if constexpr (std::is_enum_v<M>) {
    const std::string_view text = Formatters::TextView(element, scratch);
    if (const auto named = EnumFromName<M>(text)) {
      value = *named;
    } else if (!text.empty()) {  // an empty element is what the writer leaves for a value without a name
      ReportBadText(diag, path, text, "a value of " + std::string(EnumInfo<M>::TypeName));
    }
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    // A string item never fails to read, so the array's path is not needed.
    value = ValueFormatter::XmlReadStringArray(element, {}, diag);
  } else if constexpr (IsSharedVector<M>::value) {
    value = ReadRecordArray<typename IsSharedVector<M>::Item>(element, path.Get(), diag);
  } else if constexpr (std::is_same_v<M, std::shared_ptr<LevelWinCondition>>) {
    value = ReadWinCondition(element, value, path.Get(), diag);
  } else {
    static_assert(sizeof(M) == 0, "no reader for this field type");
  }
}

// The field names of R in table order.
template <class R>
constexpr auto FieldNames() {
  return std::apply([](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.Name...}; },
                    R::Fields());
}

// Reads field I of R from its element.
template <class R, std::size_t I>
void ReadFieldAt(pugi::xml_node child, R& record, std::string_view pathName, PathText& buffer,
                 RuleDiagnostics* diag) {
  static constexpr auto field = std::get<I>(R::Fields());
  ReadValue(child, record.*(field.Member), FieldPath{pathName, field.Name, buffer}, diag);
}

template <class R>
using FieldReader = void (*)(pugi::xml_node, R&, std::string_view, PathText&, RuleDiagnostics*);

template <class R, std::size_t... I>
constexpr auto FieldReaders(std::index_sequence<I...>) {
  return std::array<FieldReader<R>, sizeof...(I)>{&ReadFieldAt<R, I>...};
}

// A cheap mix of a name's length and three of its characters (first, middle,
// last). Field names of one record differ there almost always; the table
// below resolves the rest by probing, and every hit is confirmed by a full
// comparison, so the mix only has to be quick, not unique.
constexpr std::uint32_t NameMix(const char* name, std::size_t size) {
  if (size == 0) return 0;
  const auto at = [name](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(name[k])); };
  std::uint32_t hash = static_cast<std::uint32_t>(size) * 0x9E3779B1u;
  hash ^= at(0) * 0x85EBCA77u;
  hash ^= at(size / 2) * 0xC2B2AE3Du;
  hash ^= at(size - 1) * 0x27D4EB2Fu;
  return hash ^ (hash >> 15);
}

// An open-addressing table from field name to field position, built at
// compile time: a child's field is found by measuring and mixing its name
// once instead of comparing it with the names of the table.
template <class R>
struct FieldIndex {
  static constexpr auto Names = FieldNames<R>();
  static constexpr std::size_t Count = Names.size();
  static constexpr std::size_t Slots = [] {
    std::size_t slots = 16;
    while (slots < 4 * Count) slots *= 2;
    return slots;
  }();
  static constexpr std::size_t None = SIZE_MAX;
  // Slot value: field position + 1, or 0 for an empty slot.
  static constexpr auto Table = [] {
    std::array<std::uint16_t, Slots> table{};
    for (std::size_t i = 0; i < Count; ++i) {
      std::size_t slot = NameMix(Names[i].data(), Names[i].size()) & (Slots - 1);
      while (table[slot] != 0) slot = (slot + 1) & (Slots - 1);
      table[slot] = static_cast<std::uint16_t>(i + 1);
    }
    return table;
  }();

  static std::size_t Find(const char* name) {
    const std::size_t size = std::strlen(name);
    for (std::size_t slot = NameMix(name, size) & (Slots - 1); Table[slot] != 0; slot = (slot + 1) & (Slots - 1)) {
      const std::size_t i = Table[slot] - 1u;
      if (Names[i].size() == size && std::memcmp(Names[i].data(), name, size) == 0) return i;
    }
    return None;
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
  PathText fieldPath;
  // Each pugixml node query is a call into the shared library, so the loop
  // asks each child only its kind (which also ends the loop), its name and
  // its next sibling.
  for (pugi::xml_node c = element.first_child();; c = c.next_sibling()) {
    const pugi::xml_node_type type = c.type();
    if (type == pugi::node_null) break;
    if (type != pugi::node_element) continue;
    const std::size_t i = Index::Find(c.name());
    if (i != Index::None && !seen[i]) {
      seen[i] = true;
      readers[i](c, record, pathName, fieldPath, diag);
    }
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
