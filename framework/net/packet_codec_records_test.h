#pragma once
// The messages the codec tests send: a request with text, number and list
// fields, and a push without fields.
#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/net/packet_formatter.h"
#include "framework/types/record.h"

namespace Vessa::Networking::CodecTest {

struct LoginRequest final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Account;
  std::int32_t Version = 0;
  std::vector<std::int32_t> Numbers;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Account", &LoginRequest::Account), Field("Version", &LoginRequest::Version),
                            Field("Numbers", &LoginRequest::Numbers)};
  }
};

struct Heartbeat final : RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

void RegisterCodecTestFamily();

// An inner codec of fixed output that keeps what it was handed to decode,
// so that the layers around it can be seen on their own. Decode answers
// `DecodeResult` with the key "raw" and no object.
class RawFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  std::vector<std::uint8_t> Output;
  std::vector<std::uint8_t> Received;
  int Decodes = 0;
  bool DecodeResult = true;
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length, NullableString& typeName,
              Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;
};

}  // namespace Vessa::Networking::CodecTest
