// ProtocolSender's send operations of the domains Sites and Season (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Sites VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Season VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
