// Descriptors of the shared test message types.
#include "framework/net/network_test_support.h"

namespace Vessa::Networking::Testing {

VESSA_DEFINE_TYPE(Ping, "Test.Protocol.Ping", nullptr)
VESSA_DEFINE_TYPE(Pong, "Test.Protocol.Pong", nullptr)
VESSA_DEFINE_TYPE(PongChild, "Test.Protocol.PongChild", &Pong::StaticType())
VESSA_DEFINE_TYPE(Notice, "Test.Protocol.Notice", nullptr)

}  // namespace Vessa::Networking::Testing
