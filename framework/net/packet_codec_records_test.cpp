#include "framework/net/packet_codec_records_test.h"

#include "framework/types/record_io.h"

namespace Vessa::Networking::CodecTest {

VESSA_DEFINE_TYPE(LoginRequest, "NetTest.LoginRequest", nullptr)
VESSA_DEFINE_TYPE(Heartbeat, "NetTest.Heartbeat", nullptr)

void RegisterCodecTestFamily() {
  static const bool once = [] {
    RegisterRecordFamily("0e7c0dec-0000-0000-0000-000000000001", "NetTest.Family",
                         RecordType<LoginRequest>("k-LoginRequest"), RecordType<Heartbeat>("k-Heartbeat"));
    return true;
  }();
  (void)once;
}

}  // namespace Vessa::Networking::CodecTest
