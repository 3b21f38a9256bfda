// ProtocolSender's send operations of the domains Pets, Vitality and Cooking (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Pets VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Vitality VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Cooking VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
