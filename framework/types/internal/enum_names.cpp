#include "framework/types/internal/enum_names.h"

#include <algorithm>
#include <bit>

namespace Vessa::Internal {

namespace {
// Values up to this are indexed directly, when every value of the table is
// non-negative and below it.
constexpr std::int64_t kDenseLimit = 256;
}  // namespace

bool IsPlainEnumName(std::string_view name) {
  if (name.empty()) return false;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  if (blank(name.front()) || blank(name.back())) return false;
  for (const char c : name)
    if (c == ',' || static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

EnumNames::EnumNames(std::span<const EnumValueName> table) : table_(table) {
  const auto count = static_cast<std::int32_t>(table.size());

  bool dense = !table.empty();
  std::int64_t top = 0;
  for (const EnumValueName& v : table) {
    if (v.Value < 0 || v.Value >= kDenseLimit) dense = false;
    top = std::max(top, v.Value);
  }
  if (dense) {
    dense_.assign(static_cast<std::size_t>(top) + 1, nullptr);
    for (const EnumValueName& v : table) {
      const std::string_view*& at = dense_[static_cast<std::size_t>(v.Value)];
      if (at == nullptr) at = &v.Name;
    }
  } else {
    for (std::int32_t i = 0; i < count; ++i) sparse_.emplace_back(table[static_cast<std::size_t>(i)].Value, i);
    // Stable by value, so the first of equal values leads its run.
    std::stable_sort(sparse_.begin(), sparse_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  std::size_t plain = 0;
  for (const EnumValueName& v : table)
    if (IsPlainEnumName(v.Name)) ++plain;
  if (plain == 0) return;
  // The first multiplier and size (up to eight slots a name) under which
  // no two names share a first slot; failing all, the smallest size, with
  // shared slots probed on.
  const std::size_t least = std::max<std::size_t>(4, std::bit_ceil(plain * 2));
  std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
  for (std::size_t slots = least; slots <= least * 4; slots *= 2) {
    for (int attempt = 0; attempt < 64; ++attempt) {
      // splitmix64: a fixed sequence of odd multipliers.
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      multiplier_ = (z ^ (z >> 31)) | 1;
      slots_.assign(slots, Slot{});
      mask_ = slots - 1;
      shift_ = 64u - static_cast<unsigned>(std::countr_zero(slots));
      if (Place(false)) return;
    }
  }
  slots_.assign(least, Slot{});
  mask_ = least - 1;
  shift_ = 64u - static_cast<unsigned>(std::countr_zero(least));
  multiplier_ = 0x9E3779B97F4A7C15ULL;
  Place(true);
}

bool EnumNames::Place(bool allowShared) {
  maxLength_ = 0;
  keyedLength_ = 0;
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const std::string_view name = table_[i].Name;
    if (!IsPlainEnumName(name)) continue;
    const Key k = KeyOf(name.data(), name.size());
    const std::size_t first = Hash(k, name.size());
    for (std::size_t at = first;; at = (at + 1) & mask_) {
      Slot& s = slots_[at];
      if (s.Length == 0) {
        if (at != first && !allowShared) return false;
        s = Slot{k.A, k.B, table_[i].Value, static_cast<std::uint32_t>(name.size()), static_cast<std::int32_t>(i)};
        maxLength_ = std::max(maxLength_, name.size());
        keyedLength_ = std::min(maxLength_, kKeyedLength);
        break;
      }
      // A name given twice answers with its first value.
      if (table_[static_cast<std::size_t>(s.Index)].Name == name) break;
    }
  }
  return true;
}

const std::int64_t* EnumNames::LongValueOf(std::string_view text) const {
  const Key k = KeyOf(text.data(), text.size());
  for (std::size_t i = Hash(k, text.size());; i = (i + 1) & mask_) {
    const Slot& s = slots_[i];
    if (s.Length == 0) return nullptr;
    if (s.Length == text.size() && s.A == k.A && s.B == k.B && table_[static_cast<std::size_t>(s.Index)].Name == text)
      return &s.Value;
  }
}

const std::string_view* EnumNames::SparseNameOf(std::int64_t value) const {
  const auto it = std::lower_bound(sparse_.begin(), sparse_.end(), value,
                                   [](const auto& e, std::int64_t v) { return e.first < v; });
  if (it == sparse_.end() || it->first != value) return nullptr;
  return &table_[static_cast<std::size_t>(it->second)].Name;
}

}  // namespace Vessa::Internal
