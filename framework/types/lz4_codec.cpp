/*
 * Packs bytes into a frame of a 4-byte length and one LZ4 block, and unpacks it again, wrapping
 * the LZ4 library in size checks. Both Unpickle overloads end up in UnpickledLength, which vets
 * the header before the output is allocated, and then in UnpickleInto, which decodes. Nothing is
 * kept between calls, and failures are thrown rather than returned.
 */
#include "framework/types/lz4_codec.h"

#include <lz4.h>

#include <cstring>
#include <limits>
#include <string>

#include "framework/foundation/errors.h"

namespace Vessa {

namespace {
constexpr const char* kCorrupt = "LZ4 block is corrupted, or invalid length has been given.";

// LZ4 literals and match lengths grow by at most 255 bytes per input byte.
constexpr std::int64_t kMaxExpansion = 255;
}  // namespace

std::int32_t LZ4Codec::Pickle(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) {
  if (input.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) throw ArgumentOutOfRangeException("inputLength");
  const auto n = static_cast<std::int64_t>(input.size());
  // Worst case for input that does not compress: n = 1000 gives 1000 + 3 + 16 = 1019, plus 4 for
  // the header.
  const std::int64_t bound = n + n / 255 + 16;
  if (static_cast<std::int64_t>(output.size()) < bound + 4) output.assign(static_cast<std::size_t>(bound + 4), 0);
  // A reused array can be larger than the library's int parameter can express, so the room is
  // clamped before the cast.
  const std::size_t room = std::min<std::size_t>(output.size() - 4, static_cast<std::size_t>(std::numeric_limits<int>::max()));
  const int c = LZ4_compress_default(reinterpret_cast<const char*>(input.data()),
                                     reinterpret_cast<char*>(output.data() + 4), static_cast<int>(n),
                                     static_cast<int>(room));
  if (c <= 0 && n > 0) throw InvalidOperationException();
  const auto length = static_cast<std::int32_t>(n);
  std::memcpy(output.data(), &length, 4);
  return c + 4;
}

std::vector<std::uint8_t> LZ4Codec::Pickle(std::span<const std::uint8_t> input) {
  std::vector<std::uint8_t> out;
  // The inner call runs first and grows out to the worst case; resize then trims it to the frame's
  // length.
  out.resize(static_cast<std::size_t>(Pickle(input, out)));
  return out;
}

std::vector<std::uint8_t> LZ4Codec::Unpickle(std::span<const std::uint8_t> input) { return Unpickle(input, 0); }

std::int32_t LZ4Codec::UnpickledLength(std::span<const std::uint8_t> input) {
  if (input.size() < 4) throw ArgumentOutOfRangeException("startIndex");
  std::int32_t n = 0;
  std::memcpy(&n, input.data(), 4);
  if (n < 0) throw OverflowException();
  if (n == 0) return 0;
  // With a 6-byte block, for example, a stated length above 6 * 255 = 1530 is refused.
  const std::span<const std::uint8_t> block = input.subspan(4);
  // Checked before anything is allocated: the header comes from outside.
  if (n > MaxUnpickledLength || static_cast<std::int64_t>(n) > static_cast<std::int64_t>(block.size()) * kMaxExpansion ||
      block.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw ArgumentException(kCorrupt);
  return n;
}

void LZ4Codec::UnpickleInto(std::span<const std::uint8_t> input, std::span<std::uint8_t> out) {
  const std::int32_t n = UnpickledLength(input);
  if (n == 0) return;
  if (out.size() < static_cast<std::size_t>(n)) throw ArgumentException("out is too small", "out");
  const std::span<const std::uint8_t> block = input.subspan(4);
  // LZ4_decompress_safe stops at the block's end and refuses to write past
  // the output; it reports how much it produced, and fails when the block
  // does not end exactly where its last sequence does.
  const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(out.data()),
                                      static_cast<int>(block.size()), n);
  // Negative for a malformed block, below n when it yields too little; out may already be partly
  // overwritten.
  if (got != n) throw ArgumentException(kCorrupt);
}

std::vector<std::uint8_t> LZ4Codec::Unpickle(std::span<const std::uint8_t> input, std::size_t spare) {
  const std::int32_t n = UnpickledLength(input);
  // The elements start as zero and decoding is capped at n, so the spare bytes stay zero.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n) + spare);
  UnpickleInto(input, out);
  return out;
}

}  // namespace Vessa
