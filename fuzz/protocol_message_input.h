#pragma once
// How the message fuzz target reads an input: the first two bytes (little
// endian, modulo the number of messages) choose the message type, the low
// bit of the third the encoding (0 binary, 1 BSON), and the rest is the body,
// read as the packet codec reads a body whose type tag it already knows. One
// type per input keeps each run short, so the fuzzer goes deep into one
// message instead of wide over all of them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Vessa {
class ClassTypeInfo;
}

namespace Vavovi::Fuzz {

inline constexpr std::size_t kMessageHeaderSize = 3;

enum class MessageEncoding : std::uint8_t { Binary = 0, Bson = 1 };

// The game-server family's message registrations in registration order,
// after registering the families as the start-up does (once).
const std::vector<const Vessa::ClassTypeInfo*>& MessageTypes();

struct MessageInput {
  const Vessa::ClassTypeInfo* Type = nullptr;
  MessageEncoding Encoding = MessageEncoding::Binary;
  std::span<const std::uint8_t> Body;
};

// Null Type for an input shorter than the header.
MessageInput SplitMessageInput(std::span<const std::uint8_t> input);

// The header that selects types[index] in the given encoding.
std::vector<std::uint8_t> MessageHeader(std::size_t index, MessageEncoding encoding);

}  // namespace Vavovi::Fuzz
