// Outside bytes unpickled as an LZ4 frame; what does unpickle must pickle
// and unpickle to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/foundation/errors.h"
#include "framework/types/lz4_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto content = Vessa::LZ4Codec::Unpickle(std::span<const std::uint8_t>(data, size));
    if (Vessa::LZ4Codec::Unpickle(Vessa::LZ4Codec::Pickle(content)) != content) std::abort();
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
