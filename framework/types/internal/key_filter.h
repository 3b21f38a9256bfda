#pragma once
// A 64-bit filter over names: one bit per name, from its length and its
// first and last letters. A name whose bit is clear was never added, so most
// names are turned away without a comparison. Used wherever a small set of
// member names is checked (repeated members of a document, the field names
// of a record).
#include <cstdint>
#include <string_view>

namespace Vessa::Internal {

struct KeyFilter {
  std::uint64_t Bits = 0;

  static std::uint64_t BitOf(std::string_view key) {
    if (key.empty()) return 1;
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << ((key.size() * 7 + first * 3 + last) & 63);
  }
  bool MayHold(std::string_view key) const { return (Bits & BitOf(key)) != 0; }
  void Add(std::string_view key) { Bits |= BitOf(key); }
};

}  // namespace Vessa::Internal
