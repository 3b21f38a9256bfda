/*
 * Defines the runtime types of the item, vitality, cat, currency, inventory, character and defence
 * messages, and supplies their rows and routes to message_areas.cpp. A row ties a C++ type to a
 * position and a GUID; a route uses the same position to say whether the message is a push or a
 * request, and which reply belongs to the request. Position, type and names must agree across the
 * definitions, the rows and the routes.
 */
#include "protocol/messages/item_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

// One definition for each record in item_messages.h, under its full name. The routes below use the
// short name, without the namespace.
VESSA_DEFINE_TYPE(CharacterAbilityNotify, "Vavovi.Protocol.CharacterAbilityNotify", nullptr)
VESSA_DEFINE_TYPE(UseMagicItem, "Vavovi.Protocol.UseMagicItem", nullptr)
VESSA_DEFINE_TYPE(UseMagicItemResult, "Vavovi.Protocol.UseMagicItemResult", nullptr)
VESSA_DEFINE_TYPE(MagicItemStateNotify, "Vavovi.Protocol.MagicItemStateNotify", nullptr)
VESSA_DEFINE_TYPE(VitalityRecover, "Vavovi.Protocol.VitalityRecover", nullptr)
VESSA_DEFINE_TYPE(VitalityRecoverResult, "Vavovi.Protocol.VitalityRecoverResult", nullptr)
VESSA_DEFINE_TYPE(GoldCatReceive, "Vavovi.Protocol.GoldCatReceive", nullptr)
VESSA_DEFINE_TYPE(GoldCatReceiveResult, "Vavovi.Protocol.GoldCatReceiveResult", nullptr)
VESSA_DEFINE_TYPE(RingCatReceive, "Vavovi.Protocol.RingCatReceive", nullptr)
VESSA_DEFINE_TYPE(RingCatReceiveResult, "Vavovi.Protocol.RingCatReceiveResult", nullptr)
VESSA_DEFINE_TYPE(CurrencyUpdateNotify, "Vavovi.Protocol.CurrencyUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(DiamondActionNotify, "Vavovi.Protocol.DiamondActionNotify", nullptr)
VESSA_DEFINE_TYPE(InventoryUpdateNotify, "Vavovi.Protocol.InventoryUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(GoldCatStateNotify, "Vavovi.Protocol.GoldCatStateNotify", nullptr)
VESSA_DEFINE_TYPE(RingCatStateNotify, "Vavovi.Protocol.RingCatStateNotify", nullptr)
VESSA_DEFINE_TYPE(ProtectionCatStateNotify, "Vavovi.Protocol.ProtectionCatStateNotify", nullptr)
VESSA_DEFINE_TYPE(CharacterLevelUpNotify, "Vavovi.Protocol.CharacterLevelUpNotify", nullptr)
VESSA_DEFINE_TYPE(CharacterRankUpNotify, "Vavovi.Protocol.CharacterRankUpNotify", nullptr)
VESSA_DEFINE_TYPE(DefenseUpdateNotify, "Vavovi.Protocol.DefenseUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(AverageDefendTowerCountNotify, "Vavovi.Protocol.AverageDefendTowerCountNotify", nullptr)

namespace Internal {

// The positions are not continuous: 45, then 57 to 65, 67 to 74, and 76 and 77. They are fixed
// numbers, so do not renumber the rows to close the gaps.
std::vector<ProtocolTypeRow> ItemMessageRows() {
  // Each row spells out its GUID, whereas the island messages derive their keys from the full
  // names. Renaming a type leaves the GUID here unchanged, and a row copied for a new message
  // needs a GUID of its own.
  return {
    MessageRow<CharacterAbilityNotify>(45, "6a836d44-a62f-4add-abed-d8e59a63c5de"),
    MessageRow<UseMagicItem>(57, "9db50b8c-464d-4f9c-ae05-86c40de28b12"),
    MessageRow<UseMagicItemResult>(58, "90435537-4584-4a15-8500-3978b21dbbd1"),
    MessageRow<MagicItemStateNotify>(59, "c10e9bb8-1adb-4ebd-9961-7c3f76d0785d"),
    MessageRow<VitalityRecover>(60, "35f75c9a-ec4e-403d-878b-bacb14c16c18"),
    MessageRow<VitalityRecoverResult>(61, "7677386e-14be-4a7b-9553-8bfae5127be8"),
    MessageRow<GoldCatReceive>(62, "a312e3d6-7a15-4d03-a9b5-7300c06297f5"),
    MessageRow<GoldCatReceiveResult>(63, "73e10806-693f-4e34-a6dc-9fcaea98e601"),
    MessageRow<RingCatReceive>(64, "91219976-31e5-4960-a87e-28b5fcc3e033"),
    MessageRow<RingCatReceiveResult>(65, "15729609-56eb-4f14-990b-8df185b2e029"),
    MessageRow<CurrencyUpdateNotify>(67, "182ae39e-f9d6-448b-8499-99cb292d0d69"),
    MessageRow<DiamondActionNotify>(68, "a2599c1b-c305-4b98-b9ed-8fcdad9eeeb9"),
    MessageRow<InventoryUpdateNotify>(69, "8c91d287-3555-452d-9ccb-6897b15d6f38"),
    MessageRow<GoldCatStateNotify>(70, "04bc6b81-6683-49bf-aaf5-0d9c0e4fd033"),
    MessageRow<RingCatStateNotify>(71, "7bee3805-5955-4cbf-b333-42c9ada28599"),
    MessageRow<ProtectionCatStateNotify>(72, "89509b5f-2919-4f85-a67f-5eb7d817aec1"),
    MessageRow<CharacterLevelUpNotify>(73, "e1a8799d-c06a-425e-a0c1-86a73e987bed"),
    MessageRow<CharacterRankUpNotify>(74, "4c869c3e-764e-40bd-ae19-2d2fa3cdcea1"),
    MessageRow<DefenseUpdateNotify>(76, "007ff508-dcdf-43c2-bba1-3ad51d393d45"),
    MessageRow<AverageDefendTowerCountNotify>(77, "f7e518c0-3f7d-4716-95c6-82c21e23dc26"),
  };
}

// Sixteen routes cover the twenty rows: twelve pushes with one row each and four requests with
// two. A reply has no route of its own; UseMagicItem at 57, for example, names UseMagicItemResult,
// whose row is 58.
std::vector<MessageRoute> ItemMessageRoutes() {
  // The last argument differs between requests: 1 for UseMagicItem, 2 for the vitality and cat
  // requests. Check it when copying a line.
  return {
    PushRoute(45, "CharacterAbilityNotify"),
    RequestRoute(57, "UseMagicItem", "UseMagicItemResult", 1),
    PushRoute(59, "MagicItemStateNotify"),
    RequestRoute(60, "VitalityRecover", "VitalityRecoverResult", 2),
    RequestRoute(62, "GoldCatReceive", "GoldCatReceiveResult", 2),
    RequestRoute(64, "RingCatReceive", "RingCatReceiveResult", 2),
    PushRoute(67, "CurrencyUpdateNotify"),
    PushRoute(68, "DiamondActionNotify"),
    PushRoute(69, "InventoryUpdateNotify"),
    PushRoute(70, "GoldCatStateNotify"),
    PushRoute(71, "RingCatStateNotify"),
    PushRoute(72, "ProtectionCatStateNotify"),
    PushRoute(73, "CharacterLevelUpNotify"),
    PushRoute(74, "CharacterRankUpNotify"),
    PushRoute(76, "DefenseUpdateNotify"),
    PushRoute(77, "AverageDefendTowerCountNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
