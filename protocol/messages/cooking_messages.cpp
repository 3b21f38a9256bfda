/*
 * Sets up the cooking and hotpot slot messages: their runtime types, their rows at positions 78 to
 * 89, and the routes that link requests, answers and slot notifications. Rows and routes agree
 * only through the numbers and names written in both, so they have to be edited together. The slot
 * notifications appear twice among the routes, as pushes of their own and in the lists of the
 * requests they belong to.
 */
#include "protocol/messages/cooking_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(StartCooking, "Vavovi.Protocol.StartCooking", nullptr)
VESSA_DEFINE_TYPE(StartCookingResult, "Vavovi.Protocol.StartCookingResult", nullptr)
VESSA_DEFINE_TYPE(ProtectCookingSlot, "Vavovi.Protocol.ProtectCookingSlot", nullptr)
VESSA_DEFINE_TYPE(ProtectCookingSlotResult, "Vavovi.Protocol.ProtectCookingSlotResult", nullptr)
VESSA_DEFINE_TYPE(GetCookingReward, "Vavovi.Protocol.GetCookingReward", nullptr)
VESSA_DEFINE_TYPE(GetCookingRewardResult, "Vavovi.Protocol.GetCookingRewardResult", nullptr)
VESSA_DEFINE_TYPE(ClearLostHotpot, "Vavovi.Protocol.ClearLostHotpot", nullptr)
VESSA_DEFINE_TYPE(ClearLostHotpotResult, "Vavovi.Protocol.ClearLostHotpotResult", nullptr)
VESSA_DEFINE_TYPE(OpenHotpotSlot, "Vavovi.Protocol.OpenHotpotSlot", nullptr)
VESSA_DEFINE_TYPE(OpenCookingSlot, "Vavovi.Protocol.OpenCookingSlot", nullptr)
VESSA_DEFINE_TYPE(HotpotSlotStateNotify, "Vavovi.Protocol.HotpotSlotStateNotify", nullptr)
VESSA_DEFINE_TYPE(CookingSlotStateNotify, "Vavovi.Protocol.CookingSlotStateNotify", nullptr)

namespace Internal {

std::vector<ProtocolTypeRow> CookingMessageRows() {
  // OpenHotpotSlot and OpenCookingSlot sit side by side at 86 and 87 because neither has a result
  // type; the earlier requests leave the next number to their result, as 78 does for 79.
  return {
    MessageRow<StartCooking>(78, "cf0966a5-1f3a-42de-aab0-db6d84f04a83"),
    MessageRow<StartCookingResult>(79, "1693b8b1-9ee6-4164-9852-91d3178dba40"),
    MessageRow<ProtectCookingSlot>(80, "dd1e8cf2-2fc5-4ff4-a28b-3dc9598b9aea"),
    MessageRow<ProtectCookingSlotResult>(81, "2730ac88-28b2-4a2c-bd42-0461d1e845e3"),
    MessageRow<GetCookingReward>(82, "59ea91b1-b08a-4d78-b6e2-bef8c87183eb"),
    MessageRow<GetCookingRewardResult>(83, "75605d28-be2b-45c2-baae-7dd59d2e2cad"),
    MessageRow<ClearLostHotpot>(84, "da52f3a3-801c-4345-b3e4-f4a987d7364f"),
    MessageRow<ClearLostHotpotResult>(85, "e768ba7b-b284-49e1-a14a-9de97ea9a779"),
    MessageRow<OpenHotpotSlot>(86, "fe13ceb2-4f7f-479f-8bf6-e8126e7ffc54"),
    MessageRow<OpenCookingSlot>(87, "09e1a2a6-1de8-4189-b990-51d5289022e0"),
    MessageRow<HotpotSlotStateNotify>(88, "07d7150d-6530-48d2-9bed-f15e886cdc8c"),
    MessageRow<CookingSlotStateNotify>(89, "d9783b28-5a96-4bb5-8b78-7733ca48d0df"),
  };
}

std::vector<MessageRoute> CookingMessageRoutes() {
  // The lists differ by the slots a request concerns: StartCooking and ClearLostHotpot name both
  // notifications, GetCookingReward only the one for cooking slots. The two open requests are
  // answered by EmptyResult, which has no fields from this family, so the new slot state can be
  // had only from the notification they list.
  return {
    RequestRoute(78, "StartCooking", "StartCookingResult", 1, {"HotpotSlotStateNotify", "CookingSlotStateNotify"}),
    RequestRoute(80, "ProtectCookingSlot", "ProtectCookingSlotResult", 1, {"CookingSlotStateNotify"}),
    RequestRoute(82, "GetCookingReward", "GetCookingRewardResult", 1, {"CookingSlotStateNotify"}),
    RequestRoute(84, "ClearLostHotpot", "ClearLostHotpotResult", 1, {"HotpotSlotStateNotify", "CookingSlotStateNotify"}),
    RequestRoute(86, "OpenHotpotSlot", "EmptyResult", 1, {"HotpotSlotStateNotify"}),
    RequestRoute(87, "OpenCookingSlot", "EmptyResult", 1, {"CookingSlotStateNotify"}),
    PushRoute(88, "HotpotSlotStateNotify"),
    PushRoute(89, "CookingSlotStateNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
