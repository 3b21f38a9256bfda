#pragma once
// The value names of one enumeration as the enumeration field codec looks
// them up (record_io.h): a value's name by an array indexed by value (or a
// sorted one when the values are far apart), and a text's value by a small
// hash of its bytes. Built once from the descriptor's table, and answering
// as that table does: the first name of a value, the first of equal names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "framework/foundation/type.h"

namespace Vessa::Internal {

// Whether the general parse (ObjectType::ParseEnumString) can read `name`
// as nothing but that name: a non-empty ASCII text (valid as it stands)
// without a comma (no list of names) and without a blank at either end
// (nothing to trim). Every name of the families' tables is.
bool IsPlainEnumName(std::string_view name);

class EnumNames {
public:
  explicit EnumNames(std::span<const EnumValueName> table);
  EnumNames(const EnumNames&) = delete;
  EnumNames& operator=(const EnumNames&) = delete;

  // The first name the table gives `value`; null when it has none.
  [[gnu::always_inline]] inline const std::string_view* NameOf(std::int64_t value) const {
    // One compare for a value inside the array; a value past it or below 0
    // (taken unsigned) is looked up in the sorted table, when there is one.
    if (static_cast<std::uint64_t>(value) < dense_.size()) return dense_[static_cast<std::size_t>(value)];
    return dense_.empty() ? SparseNameOf(value) : nullptr;
  }

  // The value of `text` when it is exactly one of the table's names and a
  // plain one, which the general parse reads as that name's value and
  // nothing else; null otherwise (the caller then takes the general parse).
  // The table is built, where it can be, with every name in its own first
  // slot: a name is then found at the first probe, and the probing goes on
  // only for a text that is none of them.
  // Inline in the codecs: a call costs as much again as the lookup.
  [[gnu::always_inline]] inline const std::int64_t* ExactValueOf(std::string_view text) const {
    const std::size_t n = text.size();
    // A keyed length up to the longest name, in one unsigned compare (the
    // empty text wraps past every bound); anything else is rare.
    if (n - 1 >= keyedLength_) [[unlikely]]
      return n > kKeyedLength && n <= maxLength_ ? LongValueOf(text) : nullptr;
    const Key k = KeyOf(text.data(), n);
    for (std::size_t i = Hash(k, n);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      // The match first: a name is nearly always found at its first probe.
      // An empty slot's length 0 is never n.
      if (s.Length == n && s.A == k.A && s.B == k.B) return &s.Value;
      if (s.Length == 0) return nullptr;
    }
  }

private:
  // Texts up to this long are told apart by their key alone.
  static constexpr std::size_t kKeyedLength = 16;
  struct Key {
    std::uint64_t A = 0, B = 0;
  };
  // Every byte of a text of up to 16 bytes, in two words (the two loads
  // overlap for lengths between those of one word and two); the first and
  // last eight of a longer one. Equal keys and lengths up to 16 are equal
  // texts.
  [[gnu::always_inline]] static inline Key KeyOf(const char* p, std::size_t n) {
    Key k;
    if (n >= 8) {
      std::memcpy(&k.A, p, 8);
      std::memcpy(&k.B, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t lo = 0, hi = 0;
      std::memcpy(&lo, p, 4);
      std::memcpy(&hi, p + n - 4, 4);
      k.A = lo | (static_cast<std::uint64_t>(hi) << 32);
    } else {
      const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
      k.A = byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16);
    }
    return k;
  }
  [[gnu::always_inline]] inline std::size_t Hash(const Key& k, std::size_t n) const {
    const std::uint64_t h = (k.A ^ (k.B * 0xC2B2AE3D27D4EB4FULL) ^ n) * multiplier_;
    return static_cast<std::size_t>(h >> shift_);
  }
  // The value sits in the slot beside the key, so that a match needs no
  // second look into the table. Every placed name has a length: 0 marks an
  // empty slot.
  struct Slot {
    std::uint64_t A = 0, B = 0;
    std::int64_t Value = 0;
    std::uint32_t Length = 0;
    std::int32_t Index = -1;  // into table_
  };
  const std::string_view* SparseNameOf(std::int64_t value) const;
  const std::int64_t* LongValueOf(std::string_view text) const;
  // Places the plain names with the current multiplier and size; false
  // when two share a first slot.
  bool Place(bool allowShared);

  std::span<const EnumValueName> table_;
  // By value: the name in table_ (null for none) when the values are small
  // and non-negative, else (value, index) pairs sorted by value.
  std::vector<const std::string_view*> dense_;
  std::vector<std::pair<std::int64_t, std::int32_t>> sparse_;
  // By text: open addressing over the plain names, a power of two of slots.
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  unsigned shift_ = 63;
  std::uint64_t multiplier_ = 0x9E3779B97F4A7C15ULL;
  std::size_t maxLength_ = 0;
  // The longest name up to kKeyedLength: texts of 1 to this many bytes are
  // looked up by their key alone.
  std::size_t keyedLength_ = 0;
};

}  // namespace Vessa::Internal
