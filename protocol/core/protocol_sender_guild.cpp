// ProtocolSender's send operations of the domain Guild (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Guild VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
