/*
 * Supplies the messages of the codec tests and an inner codec whose output and answer a test sets.
 * RawFormatter writes its preset bytes whatever the object is and keeps the last body it was
 * given, so a wrapping layer can be looked at alone.
 */
#include "framework/net/packet_codec_records_test.h"

#include "framework/types/binary_data.h"
#include "framework/types/record_io.h"

namespace Vessa::Networking::CodecTest {

VESSA_DEFINE_TYPE(LoginRequest, "NetTest.LoginRequest", nullptr)
VESSA_DEFINE_TYPE(Heartbeat, "NetTest.Heartbeat", nullptr)

VESSA_DEFINE_TYPE(RawFormatter, "NetTest.RawFormatter", &PacketFormatter::StaticType())

bool RawFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                          NullableString& typeName, Boxed& obj) {
  const auto body = Body(data, offset, length);
  Received.assign(body.begin(), body.end());
  ++Decodes;
  typeName = "raw";
  obj = Boxed();
  return DecodeResult;
}

void RawFormatter::Encode(BinaryDataWriter& writer, const Boxed&) { writer.WriteRawBytes(Output); }

void RegisterCodecTestFamily() {
  // The static initialiser runs once per process, so a fixture can call this before each test
  // without registering the family twice.
  static const bool once = [] {
    RegisterRecordFamily("0e7c0dec-0000-0000-0000-000000000001", "NetTest.Family",
                         RecordType<LoginRequest>("k-LoginRequest"), RecordType<Heartbeat>("k-Heartbeat"));
    return true;
  }();
  (void)once;
}

}  // namespace Vessa::Networking::CodecTest
