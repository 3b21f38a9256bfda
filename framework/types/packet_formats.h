#pragma once
#include <cstdint>

namespace Vessa {

// The encodings a record may be embedded in. The network transport uses the
// same values for packet bodies: never renumber.
enum class PacketFormats : std::int32_t { Default = 0, Binary = 1, Bson = 2, Json = 3 };

}  // namespace Vessa
