// ProtocolSender's send operations of the domains Login and Levels (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Login VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Levels VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
