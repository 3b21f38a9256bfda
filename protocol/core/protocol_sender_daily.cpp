// ProtocolSender's send operations of the domains Daily and CustomData (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Daily VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_CustomData VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
