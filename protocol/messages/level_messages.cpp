/*
 * Supplies the level-play area's share of the protocol: type definitions for the structs in the
 * header, a table of type rows and a table of routes. AllMessageRows() and AllMessageRoutes() call
 * the two table functions and join their rows with those of the other areas. The tables share the
 * positions 16 to 31, but nothing here ties them together, so a changed position has to be carried
 * from one to the other by hand.
 */
#include "protocol/messages/level_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

// The quoted name is written out and not taken from the C++ identifier, so renaming a struct in
// code leaves this string as it was.
VESSA_DEFINE_TYPE(StartLevel, "Vavovi.Protocol.StartLevel", nullptr)
VESSA_DEFINE_TYPE(StartLevelResult, "Vavovi.Protocol.StartLevelResult", nullptr)
VESSA_DEFINE_TYPE(FinishLevel, "Vavovi.Protocol.FinishLevel", nullptr)
VESSA_DEFINE_TYPE(FinishLevelResult, "Vavovi.Protocol.FinishLevelResult", nullptr)
VESSA_DEFINE_TYPE(AdsClaimExLevelReward, "Vavovi.Protocol.AdsClaimExLevelReward", nullptr)
VESSA_DEFINE_TYPE(AdsClaimExLevelRewardResult, "Vavovi.Protocol.AdsClaimExLevelRewardResult", nullptr)
VESSA_DEFINE_TYPE(ClaimStoryReward, "Vavovi.Protocol.ClaimStoryReward", nullptr)
VESSA_DEFINE_TYPE(ClaimStoryRewardResult, "Vavovi.Protocol.ClaimStoryRewardResult", nullptr)
VESSA_DEFINE_TYPE(LevelAddNotify, "Vavovi.Protocol.LevelAddNotify", nullptr)
VESSA_DEFINE_TYPE(LevelStateNotify, "Vavovi.Protocol.LevelStateNotify", nullptr)
VESSA_DEFINE_TYPE(LevelPlayingStateNotify, "Vavovi.Protocol.LevelPlayingStateNotify", nullptr)
VESSA_DEFINE_TYPE(StoryRewardUpdateNotify, "Vavovi.Protocol.StoryRewardUpdateNotify", nullptr)
VESSA_DEFINE_TYPE(StartBlackIronActivity, "Vavovi.Protocol.StartBlackIronActivity", nullptr)
VESSA_DEFINE_TYPE(StartBlackIronActivityResult, "Vavovi.Protocol.StartBlackIronActivityResult", nullptr)
VESSA_DEFINE_TYPE(FinishBlackIronActivity, "Vavovi.Protocol.FinishBlackIronActivity", nullptr)
VESSA_DEFINE_TYPE(FinishBlackIronActivityResult, "Vavovi.Protocol.FinishBlackIronActivityResult", nullptr)

namespace Internal {

// Requests sit directly before their results, as FinishLevel at 18 and FinishLevelResult at 19,
// while the pushes fill 24 to 27. Each position and id belongs to its type: a new message needs
// its own pair, not one taken from another row.
std::vector<ProtocolTypeRow> LevelMessageRows() {
  return {
    MessageRow<StartLevel>(16, "9a6914f5-0908-4e70-9f5f-236d4d3b4aac"),
    MessageRow<StartLevelResult>(17, "ef51b084-57f2-4761-a0f4-8d55fceac7e3"),
    MessageRow<FinishLevel>(18, "2d82f791-870e-4873-90a5-3ff07682a9b3"),
    MessageRow<FinishLevelResult>(19, "9316a2dc-e939-4617-b115-31d80abc3144"),
    MessageRow<AdsClaimExLevelReward>(20, "8a580269-fa78-46c8-9257-3d18bb9bd658"),
    MessageRow<AdsClaimExLevelRewardResult>(21, "0c6d452c-e97f-476e-90f0-c32522b085a9"),
    MessageRow<ClaimStoryReward>(22, "12516330-aa42-4540-a74a-7fed8d9a26eb"),
    MessageRow<ClaimStoryRewardResult>(23, "5f3a50d9-acc1-4c32-82df-b7e1c2c3edee"),
    MessageRow<LevelAddNotify>(24, "355b379f-71da-4fd9-a0e2-4482f0cfdd5d"),
    MessageRow<LevelStateNotify>(25, "fb5ab427-75f6-489e-9f25-b42ca3aae335"),
    MessageRow<LevelPlayingStateNotify>(26, "93de9e1d-4289-42e5-b927-2e0a68d4f84b"),
    MessageRow<StoryRewardUpdateNotify>(27, "0b9652dc-ba88-4bad-86d8-44f1f9f14203"),
    MessageRow<StartBlackIronActivity>(28, "da324d1e-371b-4d67-936d-09e1461a2060"),
    MessageRow<StartBlackIronActivityResult>(29, "973ee2f9-9230-4d24-9671-3afb6f21b751"),
    MessageRow<FinishBlackIronActivity>(30, "73969885-2aa4-4f9a-b227-3c349a1bc577"),
    MessageRow<FinishBlackIronActivityResult>(31, "af02ceb8-0fb8-45a3-a86e-89cdf52fa5f8"),
  };
}

// Results get no row of their own but stand as the answer in their request's row, which is why 17,
// 19, 21, 23, 29 and 31 are absent. The names are plain text that the compiler does not compare
// with the structs: a misspelt one still builds, and FindRoute() then answers null for the real
// name.
std::vector<MessageRoute> LevelMessageRoutes() {
  return {
    RequestRoute(16, "StartLevel", "StartLevelResult", 1),
    RequestRoute(18, "FinishLevel", "FinishLevelResult", 1),
    RequestRoute(20, "AdsClaimExLevelReward", "AdsClaimExLevelRewardResult", 1),
    RequestRoute(22, "ClaimStoryReward", "ClaimStoryRewardResult", 1),
    PushRoute(24, "LevelAddNotify"),
    PushRoute(25, "LevelStateNotify"),
    PushRoute(26, "LevelPlayingStateNotify"),
    PushRoute(27, "StoryRewardUpdateNotify"),
    RequestRoute(28, "StartBlackIronActivity", "StartBlackIronActivityResult", 1),
    RequestRoute(30, "FinishBlackIronActivity", "FinishBlackIronActivityResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
