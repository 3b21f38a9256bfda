#pragma once
// Copying and reading the rest of byte streams. Streams are left open; a
// stream that fails to read or write is an IOException.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Vessa::Helpers {

class StreamHelper {
public:
  StreamHelper() = delete;

  static constexpr std::size_t BufferSize = 32768;

  // Copies the rest of `input` to `output` through one buffer of BufferSize
  // bytes, each read written out at once, until a read gives nothing.
  static void CopyTo(std::istream& input, std::ostream& output);
  // The rest of `input` as text: UTF-8, or the encoding that a byte-order
  // mark at the current position names.
  static std::string ReadAllText(std::istream& input);
  static std::vector<std::uint8_t> ReadAllBytes(std::istream& input);
};

}  // namespace Vessa::Helpers
