#pragma once
// The LZ4 frame of compressed packet bodies and data files: the uncompressed
// length as a signed 32-bit little-endian number, then one raw LZ4 block
// that decodes to exactly that many bytes and ends at the end of the frame.
// No magic, no checksum: the frame's end is given by whatever carries it.
#include <cstdint>
#include <span>
#include <vector>

namespace Vessa {

struct LZ4Codec {
  // The largest content Unpickle accepts. A frame states its own length, so
  // without a cap a few bytes from outside could ask for gigabytes.
  static constexpr std::int32_t MaxUnpickledLength = 256 * 1024 * 1024;

  // Writes the frame of `input` into `output`, which is reused when it is
  // long enough (input length + length / 255 + 16 + 4) and replaced by a new
  // array of exactly that size otherwise. Returns the frame's length; the
  // array may be longer.
  static std::int32_t Pickle(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output);
  static std::vector<std::uint8_t> Pickle(std::span<const std::uint8_t> input);

  // The content of one whole frame. A header shorter than 4 bytes is an
  // out-of-range error naming "startIndex"; a negative length an overflow
  // error; a corrupt block, a block that yields another length or leaves
  // bytes over, or a length beyond what the block could hold or beyond
  // MaxUnpickledLength, the invalid-argument error "LZ4 block is corrupted,
  // or invalid length has been given.".
  static std::vector<std::uint8_t> Unpickle(std::span<const std::uint8_t> input);
  // The same content followed by `spare` zero bytes, for readers that need
  // room past the end of what they read (the JSON parser reads ahead).
  static std::vector<std::uint8_t> Unpickle(std::span<const std::uint8_t> input, std::size_t spare);
  // The same in two steps, for a caller that keeps its own buffer: the
  // length the frame states (refused as Unpickle refuses it), then the
  // content decoded into the first that many bytes of `out`, which must
  // have room for them.
  static std::int32_t UnpickledLength(std::span<const std::uint8_t> input);
  static void UnpickleInto(std::span<const std::uint8_t> input, std::span<std::uint8_t> out);
};

}  // namespace Vessa
