#include "framework/data/data_table_splitter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vessa::DataIndex {

namespace {

// Bit i of each mask stands for byte i of a block of 64 bytes.
struct BlockMasks {
  std::uint64_t Quote = 0;
  std::uint64_t Backslash = 0;
  std::uint64_t Open = 0;   // '{' or '['
  std::uint64_t Close = 0;  // '}' or ']'
};

constexpr std::size_t kBlock = 64;

// '{' and '[' differ only in the bit 0x20, as do '}' and ']': with that bit
// set, one comparison finds both.
BlockMasks Classify(const char* block) {
  BlockMasks m;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
  const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), fold = _mm_set1_epi8(0x20);
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    const __m128i folded = _mm_or_si128(bytes, fold);
    auto bits = [&](__m128i equal) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(equal)) & 0xFFFFu) << (16 * k);
    };
    m.Quote |= bits(_mm_cmpeq_epi8(bytes, quote));
    m.Backslash |= bits(_mm_cmpeq_epi8(bytes, backslash));
    m.Open |= bits(_mm_cmpeq_epi8(folded, open));
    m.Close |= bits(_mm_cmpeq_epi8(folded, close));
  }
#else
  for (std::size_t i = 0; i < kBlock; ++i) {
    const char c = block[i];
    const char folded = static_cast<char>(c | 0x20);
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c == '"') m.Quote |= bit;
    if (c == '\\') m.Backslash |= bit;
    if (folded == '{') m.Open |= bit;
    if (folded == '}') m.Close |= bit;
  }
#endif
  return m;
}

// The bytes a backslash escapes. `pending` says whether the block starts
// with a byte escaped by the block before, and says on return whether this
// one ends with a backslash that escapes the next block's first byte. A
// block with no backslash costs a test.
std::uint64_t Escaped(std::uint64_t backslash, bool& pending) {
  std::uint64_t escaped = 0;
  if (pending) {
    escaped = 1;
    backslash &= ~std::uint64_t{1};  // an escaped backslash escapes nothing
    pending = false;
  }
  while (backslash != 0) {
    const int i = std::countr_zero(backslash);
    if (i == 63) {
      pending = true;
      break;
    }
    escaped |= std::uint64_t{2} << i;
    backslash &= ~(std::uint64_t{3} << i);
  }
  return escaped;
}

// Bit i is set when an odd number of the bits 0..i of x are.
std::uint64_t PrefixXor(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view SkipSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

// Whether `s` is exactly `parts` with white space before, between and after.
bool IsFrame(std::string_view s, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    s = SkipSpace(s);
    if (s.substr(0, part.size()) != part) return false;
    s.remove_prefix(part.size());
  }
  return SkipSpace(s).empty();
}

}  // namespace

bool SplitTables(std::string_view json, std::vector<std::string_view>& tables) {
  // The document's brackets outside strings are found 64 bytes at a time;
  // a table is what lies between a bracket that opens the third level and
  // the one that closes it. Nothing is parsed here, and the scan trusts the
  // text: each table found is parsed whole before anything of it is used,
  // and the text around the tables is compared with the plain form itself,
  // so a text that is not that form, or not JSON, never gets past both.
  // (simdjson's structural index, which On-Demand builds for the same walk,
  // lists every value and separator too, and took three times as long.)
  const char* const text = json.data();
  const std::size_t size = json.size();
  std::size_t depth = 0;
  // Where the current table starts, where the one before ended (the frame
  // before the first table starts at 0), and the array's and root's ends.
  std::size_t tableStart = 0, glueStart = 0, arrayEnd = 0, rootEnd = 0;
  bool inString = false, escapePending = false, rootClosed = false;
  for (std::size_t base = 0; base < size; base += kBlock) {
    char tail[kBlock];
    const char* block = text + base;
    if (size - base < kBlock) {
      // The last bytes are copied out, so the scan never reads past the text.
      std::memset(tail, ' ', kBlock);
      std::memcpy(tail, block, size - base);
      block = tail;
    }
    const BlockMasks m = Classify(block);
    const std::uint64_t quotes = m.Quote & ~Escaped(m.Backslash, escapePending);
    const std::uint64_t strings = PrefixXor(quotes) ^ (inString ? ~std::uint64_t{0} : 0);
    inString = (strings >> 63) != 0;
    for (std::uint64_t brackets = (m.Open | m.Close) & ~strings; brackets != 0; brackets &= brackets - 1) {
      const int bit = std::countr_zero(brackets);
      const std::size_t at = base + static_cast<std::size_t>(bit);
      if (rootClosed) return false;  // anything after the root object
      if ((m.Open >> bit) & 1) {
        if (++depth == 3) {
          if (text[at] != '{') return false;  // a table that is no object
          tableStart = at;
        }
        continue;
      }
      switch (depth) {
        case 0: return false;
        case 1:
          rootEnd = at;
          rootClosed = true;
          break;
        case 2: arrayEnd = at; break;
        case 3: {
          // The first table follows the frame's opening; each later one the
          // comma after the one before.
          const std::string_view glue = json.substr(glueStart, tableStart - glueStart);
          if (tables.empty() ? !IsFrame(glue, {"{", "\"DataCollection\"", ":", "["}) : !IsFrame(glue, {","})) {
            return false;
          }
          tables.push_back(json.substr(tableStart, at + 1 - tableStart));
          glueStart = at + 1;
          break;
        }
        default: break;
      }
      --depth;
    }
  }
  return rootClosed && !inString && !tables.empty() && arrayEnd >= glueStart &&
         IsFrame(json.substr(glueStart, arrayEnd - glueStart), {}) && text[arrayEnd] == ']' &&
         IsFrame(json.substr(arrayEnd + 1, rootEnd - arrayEnd - 1), {}) && text[rootEnd] == '}' &&
         IsFrame(json.substr(rootEnd + 1), {});
}

}  // namespace Vessa::DataIndex
