#include "protocol/messages/social_messages.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(SocialShareNewCard, "Vavovi.Protocol.SocialShareNewCard", nullptr)
VESSA_DEFINE_TYPE(SocialShareNewCardResult, "Vavovi.Protocol.SocialShareNewCardResult", nullptr)
VESSA_DEFINE_TYPE(GetCardInvitationCode, "Vavovi.Protocol.GetCardInvitationCode", nullptr)
VESSA_DEFINE_TYPE(GetGuildInvitationCode, "Vavovi.Protocol.GetGuildInvitationCode", nullptr)
VESSA_DEFINE_TYPE(GetInvitationCodeResult, "Vavovi.Protocol.GetInvitationCodeResult", nullptr)
VESSA_DEFINE_TYPE(GetInvitationReward, "Vavovi.Protocol.GetInvitationReward", nullptr)
VESSA_DEFINE_TYPE(GetInvitationRewardResult, "Vavovi.Protocol.GetInvitationRewardResult", nullptr)

}  // namespace Vavovi::Protocol
