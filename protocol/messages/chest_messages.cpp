/*
 * Defines the runtime types of the chest, replay and profile messages and enters them in a row
 * table and a route table. A message is tied together across the two by its position, so OpenChest
 * is 32 in both. The positions form two separate blocks, 32 to 38 and 126 to 131, and other
 * numbers can't be assumed free from this file alone.
 */
#include "protocol/messages/chest_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(OpenChest, "Vavovi.Protocol.OpenChest", nullptr)
VESSA_DEFINE_TYPE(OpenChestResult, "Vavovi.Protocol.OpenChestResult", nullptr)
VESSA_DEFINE_TYPE(ChestStateNotify, "Vavovi.Protocol.ChestStateNotify", nullptr)
VESSA_DEFINE_TYPE(OpenSiteChest, "Vavovi.Protocol.OpenSiteChest", nullptr)
VESSA_DEFINE_TYPE(OpenSiteChestResult, "Vavovi.Protocol.OpenSiteChestResult", nullptr)
VESSA_DEFINE_TYPE(GetReplay, "Vavovi.Protocol.GetReplay", nullptr)
VESSA_DEFINE_TYPE(GetReplayResult, "Vavovi.Protocol.GetReplayResult", nullptr)
VESSA_DEFINE_TYPE(GetTVReplays, "Vavovi.Protocol.GetTVReplays", nullptr)
VESSA_DEFINE_TYPE(GetTVReplaysResult, "Vavovi.Protocol.GetTVReplaysResult", nullptr)
VESSA_DEFINE_TYPE(GetNewTVReplays, "Vavovi.Protocol.GetNewTVReplays", nullptr)
VESSA_DEFINE_TYPE(GetNewTVReplaysResult, "Vavovi.Protocol.GetNewTVReplaysResult", nullptr)
VESSA_DEFINE_TYPE(GetPlayerPublicInfo, "Vavovi.Protocol.GetPlayerPublicInfo", nullptr)
VESSA_DEFINE_TYPE(GetPlayerPublicInfoByPubId, "Vavovi.Protocol.GetPlayerPublicInfoByPubId", nullptr)

namespace Internal {

std::vector<ProtocolTypeRow> ChestMessageRows() {
  // Unlike the battle rows, whose keys are derived from the full names, these rows spell out their
  // identifier. Renaming a type therefore leaves it unchanged, while a row made by copying another
  // needs an identifier of its own.
  return {
    MessageRow<OpenChest>(32, "069d65b2-f1bc-47ab-b97e-b4165ca0c265"),
    MessageRow<OpenChestResult>(33, "5c0c4f98-5269-4cef-bb76-c63f804b90c8"),
    MessageRow<ChestStateNotify>(34, "ff3d4407-5dfc-49c3-b557-08eb791333ec"),
    MessageRow<OpenSiteChest>(35, "477bb21f-b901-4279-aeec-4d19d6ca55a2"),
    MessageRow<OpenSiteChestResult>(36, "18cd20e7-c17b-42b5-a2df-47d18c02b3ee"),
    MessageRow<GetReplay>(37, "8f54a290-cc1d-4c0e-aa31-5e43257f3424"),
    MessageRow<GetReplayResult>(38, "33650b5f-69d6-4946-9f0c-171d0b2b5031"),
    MessageRow<GetTVReplays>(126, "26e17b39-2f52-4112-9481-41f8289f8d23"),
    MessageRow<GetTVReplaysResult>(127, "2fe12f6d-de39-480a-acb3-cccbbc02470c"),
    MessageRow<GetNewTVReplays>(128, "d32e7518-be00-4009-b2e2-0a1fa6b445df"),
    MessageRow<GetNewTVReplaysResult>(129, "bbbcc8e5-2cef-497d-9906-b5a81b6c290f"),
    MessageRow<GetPlayerPublicInfo>(130, "9cb5aa51-5030-40c2-982e-5936c79e50ee"),
    MessageRow<GetPlayerPublicInfoByPubId>(131, "604f37a9-f285-4cce-80df-5434d6ac85db"),
  };
}

std::vector<MessageRoute> ChestMessageRoutes() {
  // Requests 130 and 131 look a player up by different ids but share one answer,
  // GetPlayerPublicInfoResult, so a change to that record reaches both. ChestStateNotify is a
  // push, and no request here lists it as a notification that comes with its answer.
  return {
    RequestRoute(32, "OpenChest", "OpenChestResult", 1),
    PushRoute(34, "ChestStateNotify"),
    RequestRoute(35, "OpenSiteChest", "OpenSiteChestResult", 1),
    RequestRoute(37, "GetReplay", "GetReplayResult", 1),
    RequestRoute(126, "GetTVReplays", "GetTVReplaysResult", 1),
    RequestRoute(128, "GetNewTVReplays", "GetNewTVReplaysResult", 1),
    RequestRoute(130, "GetPlayerPublicInfo", "GetPlayerPublicInfoResult", 1),
    RequestRoute(131, "GetPlayerPublicInfoByPubId", "GetPlayerPublicInfoResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
