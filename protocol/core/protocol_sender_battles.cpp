// ProtocolSender's send operations of the domains Battles, Debug and Ads (see internal/protocol_sender_sends.h).
#define VAVOVI_PROTOCOL_SENDS_Battles VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Debug VAVOVI_PROTOCOL_SEND_DEFINE
#define VAVOVI_PROTOCOL_SENDS_Ads VAVOVI_PROTOCOL_SEND_DEFINE
#include "protocol/core/internal/protocol_sender_sends.h"
