#include "framework/foundation/stream_helper.h"

#include "framework/foundation/io_exception.h"
#include "framework/foundation/text_encoding.h"

namespace Vessa::Helpers {
namespace {

// Reads up to `size` bytes; 0 at the end. The end of the input is no failure
// of the stream, so its fail flag is cleared again.
std::size_t ReadSome(std::istream& input, char* buffer, std::size_t size) {
  if (input.eof()) return 0;
  input.read(buffer, static_cast<std::streamsize>(size));
  if (input.bad()) throw IOException("Could not read from the stream.");
  const auto n = static_cast<std::size_t>(input.gcount());
  if (input.eof()) input.clear(std::ios::eofbit);
  return n;
}

}  // namespace

void StreamHelper::CopyTo(std::istream& input, std::ostream& output) {
  std::vector<char> buffer(BufferSize);
  for (;;) {
    const std::size_t n = ReadSome(input, buffer.data(), buffer.size());
    if (n == 0) break;
    output.write(buffer.data(), static_cast<std::streamsize>(n));
    if (!output) throw IOException("Could not write to the stream.");
  }
}

std::string StreamHelper::ReadAllText(std::istream& input) {
  return DecodeText(ReadAllBytes(input), TextEncoding::UTF8, true);
}

std::vector<std::uint8_t> StreamHelper::ReadAllBytes(std::istream& input) {
  std::vector<std::uint8_t> out;
  std::vector<char> chunk(BufferSize);
  for (;;) {
    const std::size_t n = ReadSome(input, chunk.data(), chunk.size());
    if (n == 0) break;
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return out;
}

}  // namespace Vessa::Helpers
