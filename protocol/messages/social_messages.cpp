/*
 * Defines the runtime types of the sharing and invitation messages and lists their numbers, keys
 * and routes. Rows and routes are separate tables joined by number and name, so both need the same
 * change when a message is added or renumbered.
 */
#include "protocol/messages/social_messages.h"

#include <vector>

#include "model/core/reward_info.h"
#include "model/player/profile_records.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(SocialShareNewCard, "Vavovi.Protocol.SocialShareNewCard", nullptr)
VESSA_DEFINE_TYPE(SocialShareNewCardResult, "Vavovi.Protocol.SocialShareNewCardResult", nullptr)
VESSA_DEFINE_TYPE(GetCardInvitationCode, "Vavovi.Protocol.GetCardInvitationCode", nullptr)
VESSA_DEFINE_TYPE(GetGuildInvitationCode, "Vavovi.Protocol.GetGuildInvitationCode", nullptr)
VESSA_DEFINE_TYPE(GetInvitationCodeResult, "Vavovi.Protocol.GetInvitationCodeResult", nullptr)
VESSA_DEFINE_TYPE(GetInvitationReward, "Vavovi.Protocol.GetInvitationReward", nullptr)
VESSA_DEFINE_TYPE(GetInvitationRewardResult, "Vavovi.Protocol.GetInvitationRewardResult", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h).
std::vector<ProtocolTypeRow> SocialMessageRows() {
  // Answers need rows as much as requests do, since they are records with a type of their own.
  return {
    DerivedKeyRow<SocialShareNewCard>(211),
    DerivedKeyRow<SocialShareNewCardResult>(212),
    DerivedKeyRow<GetCardInvitationCode>(213),
    DerivedKeyRow<GetGuildInvitationCode>(214),
    DerivedKeyRow<GetInvitationCodeResult>(215),
    DerivedKeyRow<GetInvitationReward>(216),
    DerivedKeyRow<GetInvitationRewardResult>(217),
  };
}

std::vector<MessageRoute> SocialMessageRoutes() {
  // Four requests cover all seven rows: 212, 215 and 217 appear only as answers.
  // GetInvitationCodeResult answers both 213 and 214, and all four requests use channel 1.
  return {
    RequestRoute(211, "SocialShareNewCard", "SocialShareNewCardResult", 1),
    RequestRoute(213, "GetCardInvitationCode", "GetInvitationCodeResult", 1),
    RequestRoute(214, "GetGuildInvitationCode", "GetInvitationCodeResult", 1),
    RequestRoute(216, "GetInvitationReward", "GetInvitationRewardResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
